// One pass of a run's analysis: the input of a later pass, the frame solver on ".s2k" and the
// design-check library's steps (combination, displacements, reactions, the design input, the
// section check and, with design, the section search), then its flags and check record.
//
// Reads: the run options of the model it is given, the analysis model of the pass (run.model),
// the run's hooks (the rebuild of a later pass), lastPassDesigned, stamp. Writes: the pass's files
// beside the model (".s2k", ".OUT", ".td" and the library's results), the model's RunCount, the
// run log's lines of the pass, flags, failing, parts.failingMembers, failingRatios and
// changedSections, horizontal and vertical, lastPassDesigned, the stamp of ".td". Fails (false,
// with its log lines) when the input of a later pass cannot be made, the solver refuses the input
// or leaves no output, or a library step is missing or fails; RunCancelled between its steps.
#pragma once
#include "run/runstate.h"

namespace vek {

// Pass number `pass` (1 for the first) of the run over the model `m`; true when it went through
// every step its options asked for.
bool RunAnalysisPass(RunState& run, TModel& m, int pass);

}  // namespace vek
