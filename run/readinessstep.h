// The readiness step of a run: the checks of the model before anything is built or written
// (run/readiness.h: LogReadinessChecks), each failure a line of the run log.
//
// Reads: the model it is given. Writes: the run log's lines of the checks, refusal and
// refusalReason (the first blocking line; cleared when the model is ready). Fails (false) with
// RunRefusal::CraneBeams when the crane loads the model asks for cannot be computed,
// RunRefusal::Readiness when another blocking check fails: the run is refused and goes no further.
#pragma once
#include "run/runstate.h"

namespace vek {

// True when the model `m` is ready for the analysis.
bool RunReadinessStep(RunState& run, const TModel& m);

}  // namespace vek
