#include "run/analysisstep.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/idtext.h"
#include "common/platform/files.h"
#include "common/texts.h"
#include "model/connectioninput.h"
#include "model/globalmodel.h"
#include "model/membersizes.h"
#include "run/analysispass.h"
#include "run/buildmodel.h"
#include "run/passprep.h"
#include "run/passrebuild.h"
#include "run/readiness.h"
#include "run/readinessstep.h"
#include "run/runloglines.h"
#include "run/runtexts.h"
#include "run/sections.h"

namespace vek {

namespace {

// A design whose sections no longer progress, and the members that still fail.
constexpr IdText kTextDesignCreeps{
    3260,
    " + Thiết kế dừng: qua %1 lần lặp liên tiếp không tiết diện nào thay đổi quá 1 mm; phần tử "
    "còn thay đổi: %2."};
constexpr IdText kTextDesignStands{
    3261, " + Thiết kế dừng: qua %1 lần lặp liên tiếp tiết diện không thay đổi."};
constexpr IdText kTextMembersFailing{3262, "   Phần tử chưa đạt: %1."};
// A check problem whose members fail: its verdict and the members, with their ratios and checks.
constexpr IdText kTextCheckFails{3286,
                                 "   Kết cấu không thoả mãn kiểm tra; phần tử không đạt: %1."};
constexpr IdText kTextMorePassesUseless{
    3263, "   Tăng thêm số lần lặp không giúp được: thiết kế không còn tiến triển."};

std::string NumberList(const std::vector<int>& numbers) {
  std::string list;
  for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
  return list;
}

// Whether the section results beside the model are its own. Another model's (copied with it, or
// cut short) are removed with a log line, so that the run starts from the model's own sections.
bool OwnSectionResults(const RunState& run) {
  if (SectionResultsOwnerOf(run.File(".td"), run.stamp) != SectionResultsOwner::Foreign)
    return true;
  Log(3, " + Tệp kết quả tiết diện " + run.File(".td") +
             " không phải của mô hình này: tính từ tiết diện của mô hình.");
  run.DiscardSectionResults();
  return false;
}

// After a design pass that was not accepted: whether the design no longer progresses
// (DesignProgress); then the stop is logged, naming the members still changing.
bool DesignStandsStill(RunState& run) {
  if (!run.progress.StandsStill(SectionSizesOf(run.File(".tdt")), run.failing)) return false;
  const std::vector<int>& creeping = run.progress.Creeping();
  const std::string count = std::to_string(run.progress.PassesWithoutProgress());
  Log(3, creeping.empty() ? FormatTextOf(kTextDesignStands, {count})
                          : FormatTextOf(kTextDesignCreeps, {count, NumberList(creeping)}));
  run.parts.designStopped = true;
  run.parts.creepingMembers = creeping;
  return true;
}

void EndAnalysisLines(RunState& run, TModel& m, bool ok) {
  run.endedAccepted = ok && m.AnalysisPassed && run.acceptedNow;
  if (ok && m.AnalysisPassed) {
    Log(3, kLogAnalysisDone);
    Log(3, RunLogRuledLine());
    m.ModelLocked = 1;
  } else if (ok) {
    Log(3, RunLogBlankLine());
    Log(3, kLogPassesEndedAt + std::to_string(m.RunCount) + ".");
    Log(3, run.parts.designStopped ? TextOf(kTextMorePassesUseless) : std::string(kLogMorePasses));
    if (!run.failing.empty())
      Log(3, FormatTextOf(kTextMembersFailing, {FailingMemberList(run.failing)}));
    if (m.IsDesignProblem) run.LogDisplacements(DesignChecksOf(m));
    Log(3, RunLogRuledLine());
  } else {
    run.LogStopped(m);
    Log(3, RunLogBlankLine());
    Log(3, kLogAnalysisError);
    Log(3, RunLogRuledLine());
  }
}

// A model beyond the design-check library's numbers: refused, with its reason.
void RefuseLibraryNumbers(RunState& run, const LibraryLimitExcess& excess) {
  run.refusal = RunRefusal::LibraryNumbers;
  run.refusalReason = excess.Said();
  run.libraryExcess = excess;
  Log(5, " + " + run.refusalReason);
}

// The analysis model of the first pass and the connection input ".vel". False when the step ends
// here: a model beyond the library's numbers (refused before anything is written: its joints and
// elements are counted, not made), or a ".vel" that cannot be written (the step failed).
bool BuildFirstAnalysisModel(RunState& run, TModel& m) {
  run.Checkpoint();
  BuildAnalysisModel(m, run.model);
  run.stamp = SectionResultsStamp(*run.model, DesignedModelDigest(m));
  if (const LibraryLimitExcess excess = LibraryLimitProblemBeforeDivision(*run.model)) {
    RefuseLibraryNumbers(run, excess);
    run.model.reset();
    return false;
  }
  // A run that asks for joints lists the nodes it will compute none at, for the sheet to flag.
  const std::vector<int> untyped = m.RunConnections ? NodesWithoutJointType(m) : std::vector<int>{};
  if (std::string why; !WriteConnectionInputFile(m, run.File(".vel"), &why, untyped)) {
    Log(1, kLogConnectionInputError);
    // Which file and why (a read-only folder, a folder in the file's place), in the run log and
    // where the run's diagnostics go (standard error, without a window).
    LogDiagnostic(run.File(".vel") + ": " + why);
    run.Failed(RunStep::Analysis);
    run.model.reset();
    return false;
  }
  return true;
}

// The first preparation of the pass input: from scratch, from the model's own section results,
// or from its own sections where those beside it are another model's (olderSections then tells
// whether there were such results); then the library's numbers counted again and the hand-over
// file written. False, logged, when any of it fails.
bool PrepareFirstPass(RunState& run, TModel& m, bool design, bool& olderSections) {
  if (!design) {
    m.RunFromScratch = 1;
    m.IterationCount = 1;
  }
  run.Checkpoint();
  // Section results of the model before it was changed (their stamp another model's).
  const bool hadSections = !m.RunFromScratch && Exists(run.File(".td"));
  try {
    if (m.RunFromScratch) {
      if (design) DeleteRunFiles(run.Scope(), true, true);
      m.RunCount = 0;
      m.AnalysisPassed = 0;
      PrepareAnalysisFiles(*run.model, run.Path());
    } else if (Exists(run.File(".td")) && OwnSectionResults(run)) {
      if (!run.hooks.rebuildAfterDesign) throw std::runtime_error("rebuild not available");
      run.hooks.rebuildAfterDesign(m, *run.model, run.Path());
    } else {
      olderSections = hadSections;  // not the model's: its own would be rebuilt from
      PrepareAnalysisFiles(*run.model, run.Path());
    }
    // Passes that analyse start from the model's own sections here: drawing data an earlier
    // run left are of other sections (the model has changed since, or were never its own).
    if (m.RunCombine && !Exists(run.File(".td")) && !run.RemoveOldResults(".khu"))
      throw std::runtime_error("the earlier frame drawing data stay");
  } catch (...) {
    LogCaughtException("the preparation of the first pass");
    Log(1, kLogTransferError);
    run.DiscardSectionResults();
    return false;
  }
  // The sections of an earlier run may have divided the bars otherwise: counted again.
  if (const LibraryLimitExcess excess = LibraryLimitProblem(*run.model)) {
    RefuseLibraryNumbers(run, excess);
    run.DiscardSectionResults();
    return false;
  }
  // Without the hand-over file the libraries would read the model named by an old one.
  if (!run.HandOver()) {
    Log(1, kLogTransferError);
    return false;
  }
  return true;
}

// Whether the run's options ask for passes that analyse the frame; without them the run makes
// only its connections or drawings, on the previous analysis.
bool AsksForPasses(const TModel& m) {
  return m.RunCombine || m.RunDesign || m.CheckOverallStability || m.CheckLocalStability ||
         (!m.RunConnections && !m.RunDrawings);
}

// After a pass that accepted the structure: drawing data written from the accepted sections where
// there are none. A structure accepted in the pass that the first preparation made has none yet
// (the preparation removed an earlier run's). Data that could not be written are removed, so that
// no drawing is made from older ones.
void WriteAcceptedFrameDrawing(RunState& run, TModel& m) {
  if (!run.hooks.writeFrameDrawing || Exists(run.File(".khu"))) return;
  try {
    run.hooks.writeFrameDrawing(m, *run.model, run.Path());
  } catch (...) {
    LogCaughtException("writing the frame drawing data");
    Log(1, kLogFrameDrawingError);
    RemoveFile(run.File(".khu"));
  }
}

// A load case with no load: %1 its number, %2 its name.
constexpr IdText kTextEmptyLoadCase{3349, " + Trường hợp tải %1 \"%2\" không có tải trọng nào."};

// The lines of a structure accepted by `rule`, and the mark of its acceptance.
void Accept(RunState& run, TModel& m, int rule) {
  const DesignChecks checks = DesignChecksOf(m);
  Log(3, RunLogBlankLine());
  Log(3, AcceptanceLine(rule));
  // An accepted structure is never shown without the checks it did not get.
  if (const std::string unchecked = UncheckedStabilityLine(checks); !unchecked.empty())
    Log(3, unchecked);
  run.LogDisplacements(checks);
  m.AnalysisPassed = 1;
  run.acceptedNow = true;
}

// One pass and what the run makes of it: the drawing data of a completed check, the acceptance
// rule that holds (0: none), the members of a check problem, the drawing data of an accepted
// structure. False, with the section results discarded, when the pass failed.
bool PassAndItsRule(RunState& run, TModel& m, bool design, int pass, int& rule) {
  rule = 0;
  if (pass >= 2) {
    try {
      BuildAnalysisModel(m, run.model);
    } catch (...) {
      LogCaughtException("the analysis model of a later pass");
      Log(1, kLogTransferError);
      run.DiscardSectionResults();
      return false;
    }
  }
  const bool ok = RunAnalysisPass(run, m, pass);
  if (!ok) run.DiscardSectionResults();
  // The drawing data of a checked frame come from the sections of a completed check only.
  if (ok && !design && Exists(run.File(".td")) && run.hooks.rebuildAfterCheck)
    run.hooks.rebuildAfterCheck(m, *run.model, run.Path());
  // A design whose checks took other sections than the pass analysed is checked again on their
  // own forces in the next pass: its flags tell nothing of the frame as it now stands.
  if (ok && (!design || run.parts.changedSections.empty()))
    rule = AcceptanceRule(DesignChecksOf(m), run.flags);
  // A check problem's members met every check the run made only when a rule holds.
  if (!design && m.RunDesign) run.parts.membersChecked = rule != 0;
  if (rule) WriteAcceptedFrameDrawing(run, m);
  // A check whose members fail says so, naming them, and its displacements as well.
  if (ok && !rule && !design && m.RunDesign) {
    if (!run.failing.empty())
      Log(3, FormatTextOf(kTextCheckFails, {FailingMemberList(run.failing)}));
    run.LogDisplacements(DesignChecksOf(m));
  }
  run.model.reset();
  return ok;
}

// The passes, up to an accepted structure, their number or a design that stands still. False
// when a pass failed.
bool RunPasses(RunState& run, TModel& m, bool design) {
  // The mark tells what passes that analyse find, never what an earlier run found: the
  // connection and drawing steps then go on only from an analysis this run accepted.
  if (m.RunCombine) m.AnalysisPassed = 0;
  run.lastPassDesigned = false;
  run.progress.Restart();
  for (int pass = 1; pass <= m.IterationCount; ++pass) {
    run.Checkpoint();
    int rule = 0;
    if (!PassAndItsRule(run, m, design, pass, rule)) return false;
    if (rule) {
      Accept(run, m, rule);
      break;
    }
    // A design that no longer progresses ends here: more passes would repeat this one.
    if (design && run.lastPassDesigned && pass < m.IterationCount && DesignStandsStill(run))
      break;
  }
  return true;
}

// The end of the analysis once its first pass was prepared (ok false: the preparation or a pass
// failed): the work files go, a check problem's completed passes accept the structure, and the
// end lines say how the analysis ended.
void AcceptAnalysis(RunState& run, TModel& m, bool design, bool ok, bool passes) {
  run.model.reset();
  UnloadModule(kDesignCheckLibrary);
  DeleteRunFiles(run.Scope(), true, false);
  if (!design && ok && passes) {
    m.AnalysisPassed = 1;
    run.acceptedNow = true;
  }
  run.analysisOk = ok;
  if (!ok && run.refusal == RunRefusal::None) run.Failed(RunStep::Analysis);
  EndAnalysisLines(run, m, ok);
}

}  // namespace

bool RunAnalysisStep(RunState& run, TModel& m) {
  const bool design = m.IsDesignProblem != 0;
  if (!RunReadinessStep(run, m) || !BuildFirstAnalysisModel(run, m)) {
    EndAnalysisLines(run, m, false);
    return false;
  }
  // A limit of 0 switches its displacement check off: every run that checks the members says so.
  if (AsksForPasses(m)) {
    for (const std::string& line : UncheckedDisplacementLines(DesignChecksOf(m))) Log(3, line);
    // A load case left empty (typed before a crane's transfer made its own, say) is named.
    for (int k : LoadCasesWithoutLoads(m))
      Log(3, FormatTextOf(kTextEmptyLoadCase, {std::to_string(k), m.LoadCases[k].Name}));
  }
  bool olderSections = false;
  const bool prepared = PrepareFirstPass(run, m, design, olderSections);
  const bool passes = prepared && AsksForPasses(m);
  if (prepared && !passes) {
    run.model.reset();
    // An analysis of the model before it was changed is no analysis of this one: no
    // connection or drawing step goes on from it.
    if (olderSections) m.AnalysisPassed = 0;
    run.endedAccepted = m.AnalysisPassed != 0;
    return true;  // connections or drawings only, on the previous analysis
  }
  // A file of the run refused to a reader of a pass (another stands at its name) fails the
  // analysis, whatever the reader made of it.
  const bool ok = passes && RunPasses(run, m, design) && FirstRefusedRead().empty();
  AcceptAnalysis(run, m, design, ok, passes);
  return true;
}

}  // namespace vek
