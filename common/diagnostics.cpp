#include "common/diagnostics.h"

#include <cstdio>
#include <exception>

#include "common/globalstate.h"

namespace vek {

namespace {
DiagnosticSink* g_sink = nullptr;

void ResetDiagnosticSink() { g_sink = nullptr; }
[[maybe_unused]] const bool kSinkReset = RegisterStateReset(&ResetDiagnosticSink);
}  // namespace

void InstallDiagnosticSink(DiagnosticSink* sink) { g_sink = sink; }

void LogDiagnostic(std::string_view text) {
  if (g_sink) {
    g_sink->AddDiagnostic(std::string(text));
    return;
  }
  std::fprintf(stderr, "vek: %.*s\n", static_cast<int>(text.size()), text.data());
}

std::string CurrentExceptionText() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return {};
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void LogCaughtException(std::string_view where) {
  LogDiagnostic(std::string(where) + ": " + CurrentExceptionText());
}

}  // namespace vek
