/*
 * Routes diagnostic lines to the one installed sink or, when there is none, to standard error
 * prefixed "vek: ". A RunLogDiagnostics object installs itself on construction and forwards each
 * line to the sink it displaced. Sinks therefore form a chain that unwinds in destructor order.
 */
#include "common/diagnostics.h"

#include <cstdio>
#include <exception>

#include "common/globalstate.h"
#include "common/runlog.h"

namespace vek {

namespace {
DiagnosticSink* g_sink = nullptr;

void ResetDiagnosticSink() { g_sink = nullptr; }
// Registered with RegisterStateReset so that a state reset drops the installed sink pointer.
[[maybe_unused]] const bool kSinkReset = RegisterStateReset(&ResetDiagnosticSink);
}  // namespace

void InstallDiagnosticSink(DiagnosticSink* sink) { g_sink = sink; }
DiagnosticSink* InstalledDiagnosticSink() { return g_sink; }

namespace {
void ToSink(DiagnosticSink* sink, std::string_view text) {
  if (sink) {
    sink->AddDiagnostic(std::string(text));
    return;
  }
  std::fprintf(stderr, "vek: %.*s\n", static_cast<int>(text.size()), text.data());
}

void SaidToSink(DiagnosticSink* sink, const Said& line) {
  if (sink)
    sink->AddSaidDiagnostic(line);
  else
    ToSink(nullptr, Say(line));
}
}  // namespace

void LogDiagnostic(std::string_view text) { ToSink(g_sink, text); }

void LogSaidDiagnostic(const Said& line) { SaidToSink(g_sink, line); }

RunLogDiagnostics::RunLogDiagnostics() : previous_(g_sink) { g_sink = this; }

RunLogDiagnostics::~RunLogDiagnostics() {
  // The previous sink is restored only while this one is still installed, so a sink installed
  // after it is not overwritten.
  if (g_sink == this) g_sink = previous_;
}

void RunLogDiagnostics::AddDiagnostic(const std::string& line) {
  AddRunReportLine(3, "   " + line);
  ToSink(previous_, line);
}

void RunLogDiagnostics::AddSaidDiagnostic(const Said& line) {
  AddRunReportLine(3, "   " + Say(line));
  SaidToSink(previous_, line);
}

std::string CurrentExceptionText() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return {};
  try {
    // Rethrowing the current exception is how its what() text is reached from outside its catch
    // clause.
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
