// The connection step of a run: the connection library computes the joints of the analysed
// frame from ".vel", ".th" and ".tdt" into ".con".
//
// Reads: the run options of the model it is given (RunConnections, AnalysisPassed), the run's
// hand-over file and work folder, the joints the library tells it did not pass. Writes: ".con" (an
// earlier run's is removed first), the run log's lines of the step and of each failed joint,
// parts.jointsComputed and parts.jointsFailed, the model's ModelLocked when it went through.
// Fails (RunState::Failed(RunStep::Connections), with its log lines) when the old ".con" stays,
// the analysis left no ".th" or ".tdt", the hand-over file cannot be written, the library or one
// of its entries is missing, the scheme does not read or the library throws.
#pragma once
#include "run/runstate.h"

namespace vek {

// Nothing unless the model `m` asks for the connections and holds an accepted analysis.
void RunConnectionStep(RunState& run, TModel& m);

}  // namespace vek
