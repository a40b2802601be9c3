// A run without a window: `VEK2005 --run <model.vef> [<passes>]` opens the model as the open
// command does (taking its lock), runs it with the run options it was saved with (with a number of
// passes: that many, from scratch, as the run options dialog sets them), saves it as the OK button
// of the progress window does and writes the run log to standard output. For scripts and for
// checking an installed copy of the program. It needs no display: without one (over ssh, in cron,
// on a build server) the program runs on Qt's offscreen platform.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/messagesink.h"

namespace vek {

class RunDriver;
enum class RunOutcome;

// The exit status of a run without a window. 0 only when everything the run was asked to do was
// done and passed; otherwise the first of these that holds.
inline constexpr int kRunExitPassed = 0;
inline constexpr int kRunExitCraneBeams = 4;  // a crane runway beam could not be computed
inline constexpr int kRunExitMembers = 1;     // the members not accepted (or the run failed)
inline constexpr int kRunExitJoints = 3;      // joints that fail or were not computed
inline constexpr int kRunExitDrawing = 5;     // the drawing asked for was not made
// The model could not be opened (or is open in another window), may not be written by this user,
// or could not be saved; or the arguments are not a run's.
inline constexpr int kRunExitFiles = 2;

// What a finished run (`outcome` of `run`, over the global model) failed to do, one line each for
// standard error in the order of the exit statuses above, and the exit status; no lines and 0
// when everything the run was asked to do was done and passed.
struct RunVerdict {
  int status = kRunExitPassed;
  std::vector<std::string> lines;
};
RunVerdict VerdictOfRun(const RunDriver& run, RunOutcome outcome);

// What a run without a window says on standard error while it lives (installed as the message and
// diagnostic sink, the sinks before it put back after): each line after the model's name and ": "
// (a line that begins with it as it stands), in English whatever the language of the run's table
// `runTable`. A message carried as a value (Said) and a library's message are said in English and
// the run's table loaded again; a finished text as it stands (the program's own are said in
// English once the run log ends). Questions are answered No.
class StandardErrorMessages : public MessageSink, public DiagnosticSink {
 public:
  StandardErrorMessages(std::string model, std::uint8_t runTable);
  ~StandardErrorMessages() override;
  StandardErrorMessages(const StandardErrorMessages&) = delete;
  StandardErrorMessages& operator=(const StandardErrorMessages&) = delete;

  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ShowSaid(const Said& said) override;
  // The system's reason for a step that failed (a file it could not write, a full disk).
  void AddDiagnostic(const std::string& line) override;
  void AddSaidDiagnostic(const Said& line) override;
  void ShowLibraryMessage(const std::string& tagged) override;

 private:
  void Write(const std::string& text) const;

  std::string model_;
  std::uint8_t runTable_;
  MessageSink* previous_;
  DiagnosticSink* previousDiagnostics_;
};

// Runs the model and returns the exit status above; passes below 1 keeps the saved options.
int RunModelWithoutWindow(const std::string& path, int passes = 0);

}  // namespace vek
