#include "run/runstate.h"

#include "common/companion.h"
#include "common/diagnostics.h"
#include "common/idtext.h"
#include "common/platform/files.h"
#include "common/texts.h"
#include "model/globalmodel.h"

namespace vek {

namespace {

// The line of a run that stopped at a failed step (%1 the step), before the step's closing
// lines, and the steps' names.
constexpr IdText kTextRunStopped{
    3280, " + Lần chạy dừng ở bước %1 bị lỗi; các bước sau không chạy."};
constexpr IdText kTextStepAnalysis{3281, "phân tích tính toán"};
constexpr IdText kTextStepConnections{3282, "tính toán liên kết"};

}  // namespace

void Log(std::uint8_t kind, const std::string& text) { AddRunReportLine(kind, text); }

bool Exists(const std::string& path) { return NameStands(path); }

void RunState::Restart(const TModel& m) {
  modelPath = m.DataFileName;
  baseName = m.BaseName;
  loadCases = m.LoadCaseCount;
  cancel = false;
  flags = {};
  analysisOk = false;
  endedAccepted = false;
  acceptedNow = false;
  refusal = RunRefusal::None;
  refusalReason.clear();
  libraryExcess = {};
  failedStep = RunStep::None;
  notStarted = Said();
  parts = {};
  failing.clear();
  searched.clear();
  handedOver = false;
  stepFailed = false;
  // A run of this driver that was not ended changed nothing: its files are put back.
  earlier.PutBack();
  before.reset();
  work.reset();
}

void RunState::Failed(RunStep step) {
  stepFailed = true;
  if (failedStep == RunStep::None) failedStep = step;
}

bool RunState::HandOver() {
  if (handedOver) return true;
  if (!work || work->Path().empty()) {
    LogDiagnostic(work ? work->Error() : std::string("the run has no work folder"));
    return false;
  }
  if (const std::string why = WriteHandOver(work->Path(), Path()); !why.empty()) {
    LogDiagnostic(why);
    return false;
  }
  handedOver = true;
  return true;
}

std::string RunState::WorkDir() const { return work ? work->Path() : std::string(); }

std::string RunState::Path() const { return modelPath; }
std::string RunState::File(const char* ext) const { return Companion(Path(), ext); }

void RunState::Checkpoint() const {
  if (cancel.load()) throw RunCancelled{};
}

RunFileScope RunState::Scope() const {
  return RunFileScope{baseName, DirOf(baseName), loadCases, standingSolverFiles};
}

bool RunState::RemoveOldResults(const char* ext) const {
  const std::string old = File(ext);
  const std::string reason = RemoveFile(old);
  if (reason.empty()) return true;
  LogDiagnostic("cannot remove " + old + ": " + reason);
  return false;
}

void RunState::DiscardSectionResults() const {
  RemoveFile(File(".td"));
}

void RunState::LogStopped(const TModel& m) const {
  const bool leftOut =
      (failedStep == RunStep::Analysis && (m.RunConnections || m.RunDrawings)) ||
      (failedStep == RunStep::Connections && m.RunDrawings);
  if (!leftOut) return;
  Log(3, FormatTextOf(kTextRunStopped, {TextOf(failedStep == RunStep::Analysis
                                                   ? kTextStepAnalysis
                                                   : kTextStepConnections)}));
}

void RunState::LogDisplacements(const DesignChecks& checks) const {
  for (const std::string& line :
       DisplacementLines(checks, horizontal, vertical, parts.largestHorizontalAt,
                         parts.largestVerticalAt, Model().LengthUnitFactor))
    Log(3, line);
}

}  // namespace vek
