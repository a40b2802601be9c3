#include "run/rundriver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "abi/dllsaputility.h"
#include "abi/vekdwg.h"
#include "abi/vekktradll.h"
#include "abi/veklketdll.h"
#include "abi/vekslvlkdll.h"
#include "common/bytelines.h"
#include "common/companion.h"
#include "common/connresults.h"
#include "common/diagnostics.h"
#include "common/globalstate.h"
#include "common/handover.h"
#include "common/idtext.h"
#include "common/libraryhost.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/platform/memory.h"
#include "common/platform/scratchfiles.h"
#include "common/platform/sharedlibrary.h"
#include "common/platform/termination.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/platform/runjournal.h"
#include "common/runlog.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "model/connectioninput.h"
#include "model/globalmodel.h"
#include "model/membersizes.h"
#include "run/analysispass.h"
#include "run/buildmodel.h"
#include "run/connectionstep.h"
#include "run/designprogress.h"
#include "run/drawingstep.h"
#include "run/drawingtarget.h"
#include "run/drawnsections.h"
#include "run/framedrawing.h"
#include "run/passprep.h"
#include "run/passrebuild.h"
#include "run/readiness.h"
#include "run/runlibrary.h"
#include "run/runloglines.h"
#include "run/runstate.h"
#include "run/runtexts.h"
#include "run/sections.h"

namespace vek {
namespace {


std::atomic<bool> gRunning{false};

// Cleared by the run that set it; the program starts with no run.
void ResetRunning() { gRunning = false; }
[[maybe_unused]] const bool kRunningReset = RegisterStateReset(&ResetRunning);

// A design whose sections no longer progress, and the members that still fail.
constexpr IdText kTextDesignCreeps{
    3260,
    " + Thiết kế dừng: qua %1 lần lặp liên tiếp không tiết diện nào thay đổi quá 1 mm; phần tử "
    "còn thay đổi: %2."};
constexpr IdText kTextDesignStands{
    3261, " + Thiết kế dừng: qua %1 lần lặp liên tiếp tiết diện không thay đổi."};
constexpr IdText kTextMembersFailing{3262, "   Phần tử chưa đạt: %1."};
constexpr IdText kTextMorePassesUseless{
    3263, "   Tăng thêm số lần lặp không giúp được: thiết kế không còn tiến triển."};

std::string NumberList(const std::vector<int>& numbers) {
  std::string list;
  for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
  return list;
}

// The largest displacement of a direction against its limit: %1 node, %2 combination, %3 the
// displacement and %5 the limit in cm, %4 "<=" or ">".
constexpr IdText kTextLargestDx{
    3264, "   Chuyển vị ngang lớn nhất: nút %1, tổ hợp %2: %3 cm %4 DX = %5 cm."};
constexpr IdText kTextLargestDy{
    3265, "   Chuyển vị đứng lớn nhất: nút %1, tổ hợp %2: %3 cm %4 DY = %5 cm."};

// The checks an accepted structure did not get (text tables).
constexpr int kTextNoStabilityChecked = 3158;
constexpr int kTextNoOverallStabilityChecked = 3159;
constexpr int kTextNoLocalStabilityChecked = 3160;


}  // namespace

void WriteStandardFrameDrawing(TTructure& model, const std::string& modelPath) {
  const std::string file = Companion(modelPath, ".khu");
  if (model.IsDesignProblem)
    WriteFrameDrawingFile(model, file);
  else
    WriteCheckFrameDrawingFile(model, file);
}

RunHooks StandardRunHooks() {
  RunHooks h;
  h.rebuildAfterDesign = [](TTructure& model, const std::string& path) {
    RebuildAfterDesign(Model(), model, path);
  };
  h.rebuildAfterCheck = [](TTructure& model, const std::string& path) {
    RebuildAfterCheck(Model(), model, path);
  };
  h.writeFrameDrawing = &WriteStandardFrameDrawing;
  h.drawing = MakeInMemoryDrawingTarget();
  return h;
}

std::string RunLogRuledLine() { return std::string(5, ' ') + std::string(47, '='); }
std::string RunLogBlankLine() { return std::string(47, ' '); }
std::string RunCancelledLine() { return kLogCancelled; }

int AcceptanceRule(const RunResultFlags& f) {
  const TModel& m = Model();
  if (!m.RunDesign || !f.capacity) return 0;
  const bool tt = m.CheckOverallStability != 0, cb = m.CheckLocalStability != 0,
             cv = m.CheckDisplacements != 0;
  if (!tt && !cb && !cv) return 1;
  if (!tt && !cb && cv) return f.horizontal && f.vertical ? 2 : 0;
  // A stability design holds the model's displacement limits as well (both with CV).
  if (DisplacementLimitApplies(true) && !f.horizontal) return 0;
  if (DisplacementLimitApplies(false) && !f.vertical) return 0;
  if (tt && cb) return f.overall && f.local ? 3 : 0;
  if (tt) return f.overall ? 4 : 0;
  return f.local ? 5 : 0;
}

std::string AcceptanceLine(int rule) {
  switch (rule) {
    case 1: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực       ";
    case 2: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực + chuyển vị       ";
    case 3: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực + ổn định       ";
    case 4: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực + ổn địnhTT      ";
    case 5: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực + ổn địnhCB      ";
    default: return "";
  }
}

bool DisplacementLimitApplies(bool horizontal) {
  const TModel& m = Model();
  if (!m.RunDesign) return false;
  if (m.CheckDisplacements) return true;
  const double limit = horizontal ? m.AllowedDriftX : m.AllowedDriftY;
  return (m.CheckOverallStability || m.CheckLocalStability) && limit > 0;
}

std::vector<std::string> DisplacementLines(const VekDisplacementRecord& horizontal,
                                           const VekDisplacementRecord& vertical) {
  std::vector<std::string> lines;
  const auto line = [&lines](const IdText& text, const VekDisplacementRecord& r) {
    if (r.node <= 0 || !(r.limit > 0)) return;
    const std::string combination(r.combination, ::strnlen(r.combination, sizeof r.combination));
    lines.push_back(FormatTextOf(text, {std::to_string(r.node), combination,
                                        FormatFixed(2, r.value),
                                        std::fabs(r.value) > r.limit ? ">" : "<=",
                                        FormatFixed(2, r.limit)}));
  };
  if (DisplacementLimitApplies(true)) line(kTextLargestDx, horizontal);
  if (DisplacementLimitApplies(false)) line(kTextLargestDy, vertical);
  return lines;
}

std::string UncheckedStabilityLine() {
  const TModel& m = Model();
  const bool tt = m.CheckOverallStability != 0, cb = m.CheckLocalStability != 0;
  if (tt && cb) return "";
  return GetText(!tt && !cb ? kTextNoStabilityChecked
                            : !tt ? kTextNoOverallStabilityChecked : kTextNoLocalStabilityChecked);
}

struct RunDriver::State : RunState {
  // Whether the section results beside the model are its own. Another model's (copied with it, or
  // cut short) are removed with a log line, so that the run starts from the model's own sections.
  bool OwnSectionResults() const {
    if (SectionResultsOwnerOf(File(".td"), stamp) != SectionResultsOwner::Foreign) return true;
    Log(3, " + Tệp kết quả tiết diện " + File(".td") +
               " không phải của mô hình này: tính từ tiết diện của mô hình.");
    DiscardSectionResults();
    return false;
  }

  // After a design pass that was not accepted: whether the design no longer progresses
  // (DesignProgress); then the stop is logged, naming the members still changing.
  bool DesignStandsStill() {
    if (!progress.StandsStill(SectionSizesOf(File(".tdt")), failing)) return false;
    const std::vector<int>& creeping = progress.Creeping();
    const std::string count = std::to_string(progress.PassesWithoutProgress());
    Log(3, creeping.empty() ? FormatTextOf(kTextDesignStands, {count})
                            : FormatTextOf(kTextDesignCreeps, {count, NumberList(creeping)}));
    parts.designStopped = true;
    parts.creepingMembers = creeping;
    return true;
  }

  void EndAnalysisLines(bool ok) {
    TModel& m = Model();
    endedAccepted = ok && m.AnalysisPassed && acceptedNow;
    if (ok && m.AnalysisPassed) {
      Log(3, kLogAnalysisDone);
      Log(3, RunLogRuledLine());
      m.ModelLocked = 1;
    } else if (ok) {
      Log(3, RunLogBlankLine());
      Log(3, kLogPassesEndedAt + std::to_string(m.RunCount) + ".");
      Log(3, parts.designStopped ? TextOf(kTextMorePassesUseless) : std::string(kLogMorePasses));
      if (!failing.empty())
        Log(3, FormatTextOf(kTextMembersFailing, {FailingMemberList(failing)}));
      if (m.IsDesignProblem) LogDisplacements();
      Log(3, RunLogRuledLine());
    } else {
      LogStopped();
      Log(3, RunLogBlankLine());
      Log(3, kLogAnalysisError);
      Log(3, RunLogRuledLine());
    }
  }

  // Steps 3 to 8: readiness, building, ".vel", preparation, the passes and the end of the
  // analysis. False when the run must end at once (no connection or drawing step).
  bool Analysis() {
    TModel& m = Model();
    const bool design = m.IsDesignProblem != 0;
    bool craneLoadsMissing = false;
    bool ok = LogReadinessChecks(&craneLoadsMissing, &refusalReason);
    // A model without the crane loads it asks for is neither analysed nor detailed: an earlier
    // analysis it holds may have been made without them as well.
    if (craneLoadsMissing) {
      refusal = RunRefusal::CraneBeams;
      EndAnalysisLines(false);
      return false;
    }
    // A model the checks refuse is neither built nor written, nor gone on from.
    if (!ok) {
      refusal = RunRefusal::Readiness;
      EndAnalysisLines(false);
      return false;
    }
    refusalReason.clear();
    bool passes = false;
    if (ok) {
      Checkpoint();
      BuildAnalysisModel(Model(), model);
      // A model beyond the design-check library's numbers is refused before anything is
      // written: its joints and elements are counted, not made.
      stamp = SectionResultsStamp(*model, DesignedModelDigest(Model()));
      if (const std::string why = LibraryLimitProblemBeforeDivision(*model); !why.empty()) {
        Log(5, " + " + why);
        refusal = RunRefusal::LibraryNumbers;
        refusalReason = why;
        model.reset();
        EndAnalysisLines(false);
        return false;
      }
      if (std::string why; !WriteConnectionInputFile(File(".vel"), &why)) {
        Log(1, kLogConnectionInputError);
        // Which file and why (a read-only folder, a folder in the file's place).
        Log(3, "   " + File(".vel") + ": " + why);
        Failed(RunStep::Analysis);
        model.reset();
        EndAnalysisLines(false);
        return false;
      }
      if (!design) {
        m.RunFromScratch = 1;
        m.IterationCount = 1;
      }
      Checkpoint();
      // Section results of the model before it was changed (their stamp another model's).
      bool olderSections = false;
      const bool hadSections = !m.RunFromScratch && Exists(File(".td"));
      try {
        if (m.RunFromScratch) {
          if (design) DeleteRunFiles(Scope(), true, true);
          m.RunCount = 0;
          m.AnalysisPassed = 0;
          PrepareAnalysisFiles(*model, Path());
        } else if (Exists(File(".td")) && OwnSectionResults()) {
          if (!hooks.rebuildAfterDesign) throw std::runtime_error("rebuild not available");
          hooks.rebuildAfterDesign(*model, Path());
        } else {
          olderSections = hadSections;  // not the model's: its own would be rebuilt from
          PrepareAnalysisFiles(*model, Path());
        }
        // Passes that analyse start from the model's own sections here: drawing data an earlier
        // run left are of other sections (the model has changed since, or were never its own).
        if (m.RunCombine && !Exists(File(".td")) && !RemoveOldResults(".khu"))
          throw std::runtime_error("the earlier frame drawing data stay");
      } catch (...) {
        LogCaughtException("the preparation of the first pass");
        Log(1, kLogTransferError);
        DiscardSectionResults();
        ok = false;
      }
      // The sections of an earlier run may have divided the bars otherwise: counted again.
      if (ok) {
        if (const std::string why = LibraryLimitProblem(*model); !why.empty()) {
          Log(5, " + " + why);
          refusal = RunRefusal::LibraryNumbers;
          refusalReason = why;
          DiscardSectionResults();
          ok = false;
        }
      }
      // Without the hand-over file the libraries would read the model named by an old one.
      if (ok && !HandOver()) {
        Log(1, kLogTransferError);
        ok = false;
      }
      if (ok) {
        passes = m.RunCombine || m.RunDesign || m.CheckOverallStability ||
                 m.CheckLocalStability || (!m.RunConnections && !m.RunDrawings);
        if (!passes) {
          model.reset();
          // An analysis of the model before it was changed is no analysis of this one: no
          // connection or drawing step goes on from it.
          if (olderSections) m.AnalysisPassed = 0;
          endedAccepted = m.AnalysisPassed != 0;
          return true;  // connections or drawings only, on the previous analysis
        }
        // The mark tells what passes that analyse find, never what an earlier run found: the
        // connection and drawing steps then go on only from an analysis this run accepted.
        if (m.RunCombine) m.AnalysisPassed = 0;
        lastPassDesigned = false;
        progress.Restart();
        for (int pass = 1; pass <= m.IterationCount; ++pass) {
          Checkpoint();
          if (pass >= 2) {
            try {
              BuildAnalysisModel(Model(), model);
            } catch (...) {
              LogCaughtException("the analysis model of a later pass");
              Log(1, kLogTransferError);
              DiscardSectionResults();
              ok = false;
              break;
            }
          }
          ok = RunAnalysisPass(*this, pass);
          if (!ok) DiscardSectionResults();
          // The drawing data of a checked frame come from the sections of a completed check only.
          if (ok && !design && Exists(File(".td")) && hooks.rebuildAfterCheck)
            hooks.rebuildAfterCheck(*model, Path());
          const int rule = ok ? AcceptanceRule(flags) : 0;
          // A check problem's members met every check the run made only when a rule holds.
          if (!design && m.RunDesign) parts.membersChecked = rule != 0;
          // A structure accepted in the pass that the first preparation made has no drawing
          // data yet (the preparation removed an earlier run's): they are written from the
          // accepted sections. Data that could not be written are removed, so that no drawing is
          // made from older ones.
          if (rule && hooks.writeFrameDrawing && !Exists(File(".khu"))) {
            try {
              hooks.writeFrameDrawing(*model, Path());
            } catch (...) {
              LogCaughtException("writing the frame drawing data");
              Log(1, kLogFrameDrawingError);
              RemoveFile(File(".khu"));
            }
          }
          // A check whose members fail names its displacements as well.
          if (ok && !rule && !design && m.RunDesign) LogDisplacements();
          model.reset();
          if (!ok) break;
          // A design that no longer progresses ends here: more passes would repeat this one.
          if (!rule && design && lastPassDesigned && pass < m.IterationCount &&
              DesignStandsStill())
            break;
          if (rule) {
            Log(3, RunLogBlankLine());
            Log(3, AcceptanceLine(rule));
            // An accepted structure is never shown without the checks it did not get.
            if (const std::string unchecked = UncheckedStabilityLine(); !unchecked.empty())
              Log(3, unchecked);
            LogDisplacements();
            m.AnalysisPassed = 1;
            acceptedNow = true;
            break;
          }
        }
      }
    }
    model.reset();
    UnloadModule(kDesignCheckLibrary);
    DeleteRunFiles(Scope(), true, false);
    if (!design && ok && passes) {
      m.AnalysisPassed = 1;
      acceptedNow = true;
    }
    analysisOk = ok;
    if (!ok && refusal == RunRefusal::None) Failed(RunStep::Analysis);
    EndAnalysisLines(ok);
    return true;
  }

};

RunDriver::RunDriver(RunHooks hooks) : state_(std::make_unique<State>()) {
  state_->hooks = std::move(hooks);
}

RunDriver::~RunDriver() = default;

bool RunDriver::AnyRunning() { return gRunning.load(); }

void RunDriver::EndRun(bool modelSaved) {
  State& s = *state_;
  // The set of files beside the model changes here, in one step: to the run's own, or back to
  // the earlier run's when the model was not saved.
  // The run's folder goes first: a run killed from here on is the journal's to complete.
  s.work.reset();
  if (!modelSaved) {
    if (const std::string why = s.earlier.PutBack(); !why.empty()) ShowMessageBox(why);
    // The model in memory reads as the model file put back does.
    if ((s.stepFailed || s.refusal != RunRefusal::None) && s.before) Model() = *s.before;
  }
  s.earlier.Drop();
  s.before.reset();
}

bool RunDriver::StepFailed() const { return state_->stepFailed; }

void RunDriver::RequestCancel() { state_->cancel = true; }
bool RunDriver::CancelRequested() const { return state_->cancel.load(); }
const RunResultFlags& RunDriver::Flags() const { return state_->flags; }
bool RunDriver::AnalysisSucceeded() const { return state_->analysisOk; }
bool RunDriver::EndedAccepted() const { return state_->endedAccepted; }
RunRefusal RunDriver::Refusal() const { return state_->refusal; }
const std::string& RunDriver::RefusalReason() const { return state_->refusalReason; }
RunStep RunDriver::FailedStep() const { return state_->failedStep; }
const std::string& RunDriver::NotStartedReason() const { return state_->notStarted; }
const RunParts& RunDriver::Parts() const { return state_->parts; }

RunOutcome RunDriver::Run() {
  bool expected = false;
  if (!gRunning.compare_exchange_strong(expected, true)) return RunOutcome::Busy;
  struct Release {
    ~Release() { gRunning = false; }
  } release;

  KeepLargeBlocksApart();
  // What the system said of a file that could not be written reaches the run log.
  const RunLogDiagnostics diagnostics;
  // The files the run makes beside the model are its own: a co-worker's run of the same model
  // replaces them, and they take the model's group and permission bits.
  const RunFilesBesideModel runFiles(Model().DataFileName);
  State& s = *state_;
  s.cancel = false;
  s.flags = {};
  s.analysisOk = false;
  s.endedAccepted = false;
  s.acceptedNow = false;
  s.refusal = RunRefusal::None;
  s.refusalReason.clear();
  s.failedStep = RunStep::None;
  s.notStarted.clear();
  s.parts = {};
  s.handedOver = false;
  s.stepFailed = false;
  s.earlier.Drop();
  s.before.reset();
  s.work.reset();
  // A run of this model that was killed before its end is rolled back (or completed) first.
  const std::string recovered = RecoverInterruptedRun(Model().DataFileName);
  s.standingSolverFiles = StandingSolverFiles(Model().BaseName);
  s.work = std::make_unique<RunWorkFolder>();
  // Without its own folder the run would write its work files elsewhere (the current folder):
  // it is not started.
  if (s.work->Path().empty()) {
    s.notStarted = s.work->Error().empty() ? std::string("the run's work folder cannot be made")
                                           : s.work->Error();
    s.work.reset();
    return RunOutcome::NotStarted;
  }
  {
    // The user's steel tables beside the model, where there are any, are the ones the design
    // reads; the tables the library writes stay in the run's folder.
    for (const char* table : {"theptam.dat", "ldfilt.dat"}) {
      std::error_code ec;
      std::filesystem::copy_file(JoinPath(DirOf(Model().DataFileName), table),
                                 JoinPath(s.work->Path(), table), ec);
    }
  }
  // What the earlier run left beside the model (and the model file), before this run replaces
  // any of it: the scratch files of fixed names an earlier version of the program left there too.
  std::vector<std::string> fixedNames = {kNoilucFile};
  for (int n = 1; n <= Model().LoadCaseCount; ++n)
    fixedNames.push_back(kChuyenviFile + std::to_string(n));
  // A run whose earlier files could not be kept could neither be cancelled nor fail without
  // mixing two runs' files: it is not started, and its folder goes.
  s.notStarted = s.earlier.Keep(Model().DataFileName, fixedNames, s.WorkDir());
  if (!s.notStarted.empty()) {
    s.work.reset();
    return RunOutcome::NotStarted;
  }
  StopPointForTests("kept");
  // The model as it was, given back when the run is cancelled half way or fails a step.
  s.before = Model();
  ResetRunLog();
  RunOutcome outcome = RunOutcome::Finished;
  try {
    LogRunBanner();
    Log(3, RunLogRuledLine());
    Log(3, "");
    if (!recovered.empty()) Log(3, " + " + recovered);
    Log(1, kLogCheckingModel);
    s.Checkpoint();
    // The run ends at its first failed step.
    if (s.Analysis() && !s.stepFailed) {
      RunConnectionStep(s);
      if (!s.stepFailed) RunDrawingStep(s);
    }
  } catch (const RunCancelled&) {
    outcome = RunOutcome::Cancelled;
  } catch (const std::exception& e) {
    outcome = RunOutcome::Aborted;
    ShowMessageBox(e.what());
  } catch (...) {
    LogCaughtException("the run");
    outcome = RunOutcome::Aborted;
    ShowMessageBox(CurrentExceptionText());
  }
  if (outcome != RunOutcome::Finished) {
    s.stepFailed = true;
    s.model.reset();
    for (const char* lib : {kSolverLibrary, kDesignCheckLibrary, kConnectionLibrary,
                            kConversionLibrary, kDrawingLibrary})
      UnloadModule(lib);
  }
  if (outcome == RunOutcome::Cancelled) {
    Model() = *s.before;
    s.before.reset();
    if (const std::string why = s.earlier.PutBack(); !why.empty()) LogDiagnostic(why);
    Log(3, RunLogBlankLine());
    Log(3, RunCancelledLine());
    Log(3, RunLogRuledLine());
  }
  return outcome;
}

}  // namespace vek
