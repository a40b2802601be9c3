// The drawing step of a run: the conversion library makes the connection drawing data ".lke" from
// ".con", the drawing library draws the frame (".khu") and its connections into the run's
// drawing control, and the drawing is saved beside the model as ".dxf".
//
// Reads: the run options of the model it is given (RunDrawings, AnalysisPassed) and its nodes,
// bars and length unit (where the drawing data's segments lie), ".khu", ".tdt", the run's hooks
// (the drawing control), hand-over file and work folder. Writes: ".lke" (an earlier run's is
// removed first), ".dxf", the run log's lines of the step, parts.drawingSaved, ModelLocked when
// saved. Fails (RunState::Failed(RunStep::Drawing), with its log lines) when a library or entry is
// missing or fails, the drawing data are missing or of other sections than the check accepted,
// or the drawing cannot be saved.
#pragma once
#include "run/runstate.h"

namespace vek {

// Nothing unless the model `m` asks for the drawings and holds an accepted analysis.
void RunDrawingStep(RunState& run, TModel& m);

}  // namespace vek
