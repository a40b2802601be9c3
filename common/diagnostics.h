// The diagnostic log: the technical detail of a failure that the user-facing message leaves out,
// such as the exception a guarded step caught. Lines go to standard error unless a sink is
// installed (tests record them).
#pragma once
#include <string>
#include <string_view>

namespace vek {

class DiagnosticSink {
 public:
  virtual ~DiagnosticSink() = default;
  virtual void AddDiagnostic(const std::string& line) = 0;
};

// Installs the sink (not owned); nullptr sends the lines to standard error again.
void InstallDiagnosticSink(DiagnosticSink* sink);

void LogDiagnostic(std::string_view text);

// Inside a catch block: the text of the exception being handled, "unknown exception" for one that
// is not a std::exception; "" outside a catch block.
std::string CurrentExceptionText();

// Inside a catch block: logs "<where>: <the exception's text>".
void LogCaughtException(std::string_view where);

}  // namespace vek
