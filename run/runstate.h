// What the steps of one run share (run/rundriver.cpp runs them in order): the run's hooks, the
// files of the model it runs over, the analysis model of the pass under way, the run's work folder
// and the earlier run's files, and what the steps found (flags, refusal, failed step, parts). Each
// step reads and writes only the members its header names, and the model the driver passes it;
// the run's helpers below are the same for every step.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "abi/vekktradll.h"
#include "common/handover.h"
#include "common/platform/files.h"
#include "common/runlog.h"
#include "model/globalmodel.h"
#include "run/designprogress.h"
#include "run/readiness.h"
#include "run/runjournal.h"
#include "run/rundriver.h"

namespace vek {

// Thrown at a step boundary when the user asked the run to stop.
struct RunCancelled {};

// A line of the run log (AddRunReportLine).
void Log(std::uint8_t kind, const std::string& text);

// Whether a file or folder of that path exists (false when that cannot be told).
bool Exists(const std::string& path);

struct RunState {
  RunHooks hooks;
  // The files of the model the run is over, taken when it starts (Restart): the model file, the
  // base name of the solver's files and the number of load cases.
  std::string modelPath;
  std::string baseName;
  int loadCases = 0;
  std::atomic<bool> cancel{false};
  RunResultFlags flags;
  bool analysisOk = false;
  bool endedAccepted = false;  // the last run ended with the structure accepted
  bool acceptedNow = false;    // a pass of this run accepted the structure
  RunRefusal refusal = RunRefusal::None;
  std::string refusalReason;
  // The number beyond the design-check library's limit of a refusal for its numbers.
  LibraryLimitExcess libraryExcess;
  // The step the run stopped at because it failed.
  RunStep failedStep = RunStep::None;
  // Why the run was not started (its earlier files could not be kept); nothing said otherwise.
  Said notStarted;
  RunParts parts;
  // The last pass went through every step of the design-check library, the section search too.
  bool lastPassDesigned = false;
  // The stop rule over the design passes of the run.
  DesignProgress progress;
  // The members failing the check of the last design pass, and its largest displacements
  // (run/designprogress.h, abi VekCheckRecord).
  std::vector<FailingMember> failing;
  // The elements the search of the last design pass changed, told to the next pass (abi
  // VekDesignSearchedBefore).
  std::vector<VekSearchedElement> searched;
  VekDisplacementRecord horizontal{}, vertical{};
  std::unique_ptr<TTructure> model;
  // The run's own folder of the hand-over file, and whether the file has been written there.
  // It holds the files of the earlier run too, kept to the end of the run (EndRun).
  std::unique_ptr<RunWorkFolder> work;
  bool handedOver = false;
  // The model's folder, held from the run's start until its files are let go or put back
  // (EndRun): the model's save in between is made in it, whatever is renamed meanwhile.
  std::unique_ptr<RunFilesBesideModel> folder;
  EarlierRunFiles earlier;
  // A step of this run failed (or the run ended before its end): the earlier run's files are put
  // back when it ends (EndRun).
  bool stepFailed = false;
  // The model as it was when the run started: given back when the run is cancelled, and when it
  // ends unsaved after a failed step (EndRun).
  std::optional<TModel> before;
  // What ties the section results ".td" to this model (run/passrebuild.h).
  std::string stamp;
  // The solver's work files that stood beside the model when the run began: the user's, unless
  // the run writes them again.
  std::vector<std::pair<std::string, FileStamp>> standingSolverFiles;

  // What an earlier run of the driver found and kept is cleared for a new run over the model `m`,
  // whose files the run takes (the hooks, the design progress and the model of the pass stay).
  void Restart(const TModel& m);

  // A step failed: the run ends at it.
  void Failed(RunStep step);

  // Writes the hand-over file naming the model into the run's folder (once a run); false, with
  // the reason in the diagnostic log, when it cannot be written.
  bool HandOver();
  std::string WorkDir() const;

  std::string Path() const;
  std::string File(const char* ext) const;

  // Throws RunCancelled when the user asked the run to stop.
  void Checkpoint() const;

  RunFileScope Scope() const;

  // Removes the file that a step makes, left by an earlier run, before the step does anything
  // else: a step that fails on the way never leaves old results beside the model. False, with the
  // reason in the diagnostic log, when the file stays.
  bool RemoveOldResults(const char* ext) const;

  // After a failed pass the section results may be half written or not match the model: they are
  // removed, so that neither a later pass nor a later run starts from them.
  void DiscardSectionResults() const;

  // Where a failed step leaves out steps the run options `m` asked for, the step's closing lines
  // begin with the line that says where the run stopped.
  void LogStopped(const TModel& m) const;

  // The lines of the largest displacements of the last pass, for the limits that apply under
  // `checks` (DisplacementLines).
  void LogDisplacements(const DesignChecks& checks) const;
};

}  // namespace vek
