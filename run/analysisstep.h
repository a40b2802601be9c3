// The analysis of a run: the readiness checks, the analysis model, the connection input ".vel",
// the first preparation of the pass input, the passes up to an accepted structure (or their
// number, or a design that stands still) and the end lines of the analysis.
//
// Reads: the model it is given (the run's model) and its run options, the run's hooks, the section
// results beside the model. Writes: the analysis files beside the model (".vel", ".s2k", ".tat",
// ".td", ".khu" and the libraries' results), the model's RunCount, AnalysisPassed, RunFromScratch,
// IterationCount and ModelLocked, the run log's lines, refusal and refusalReason, analysisOk,
// endedAccepted, acceptedNow, parts (membersChecked, designStopped, creepingMembers), progress.
// Fails: a refusal (readiness, crane loads, the library's numbers) ends the run at once (false); a
// failed preparation or pass marks RunStep::Analysis failed (RunState::Failed) and the run goes no
// further.
#pragma once
#include "run/runstate.h"

namespace vek {

// The readiness step, the first analysis model and ".vel", the first preparation, the passes and
// their acceptance, on the model `m` the run analyses. False when the run must end at once (no
// connection or drawing step).
bool RunAnalysisStep(RunState& run, TModel& m);

}  // namespace vek
