// The diagnostic log: the technical detail of a failure that the user-facing message leaves out,
// such as the exception a guarded step caught. Lines go to standard error unless a sink is
// installed (tests record them).
#pragma once
#include <string>
#include <string_view>

#include "common/said.h"

namespace vek {

class DiagnosticSink {
 public:
  virtual ~DiagnosticSink() = default;
  virtual void AddDiagnostic(const std::string& line) = 0;
  // A line carried as a value (common/said.h), said here: by default in the table now loaded.
  // A sink that passes lines on passes the value.
  virtual void AddSaidDiagnostic(const Said& line) { AddDiagnostic(Say(line)); }
};

// Installs the sink (not owned); nullptr sends the lines to standard error again.
void InstallDiagnosticSink(DiagnosticSink* sink);
DiagnosticSink* InstalledDiagnosticSink();

// While it lives, every diagnostic line is also a line of the run log (common/runlog.h), so
// that a run's log carries the reason the system gave (the file and "No space left on device",
// "Permission denied", ...) beside the step that failed. The lines still go where they went
// before.
class RunLogDiagnostics : public DiagnosticSink {
 public:
  RunLogDiagnostics();
  ~RunLogDiagnostics() override;
  RunLogDiagnostics(const RunLogDiagnostics&) = delete;
  RunLogDiagnostics& operator=(const RunLogDiagnostics&) = delete;
  void AddDiagnostic(const std::string& line) override;
  // Said in the run log's language there, passed on as the value.
  void AddSaidDiagnostic(const Said& line) override;

 private:
  DiagnosticSink* previous_;
};

void LogDiagnostic(std::string_view text);
// The same of a line carried as a value, said where it is written (standard error, when no sink
// is installed, in the table now loaded).
void LogSaidDiagnostic(const Said& line);

// Inside a catch block: the text of the exception being handled, "unknown exception" for one that
// is not a std::exception; "" outside a catch block.
std::string CurrentExceptionText();

// Inside a catch block: logs "<where>: <the exception's text>".
void LogCaughtException(std::string_view where);

}  // namespace vek
