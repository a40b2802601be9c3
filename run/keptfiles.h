// The files of a run beside the model: the run's own work folder, and the files an earlier run
// left there (and the model file), kept in a journal when the run starts and let go or put back
// when it ends (run/runjournal.h: EarlierRunFiles).
//
// KeepEarlierRunFiles reads the path, base name and load cases of the model it is given; writes
// standingSolverFiles, work (with the user's steel tables beside the model copied into it),
// earlier and notStarted. It fails (false, the reason in notStarted, no folder left) when the work
// folder cannot be made or the earlier files cannot be kept: the run is not started.
// EndKeptFiles reads stepFailed, refusal and before; removes the work folder, lets the kept
// files go (saved) or puts them back (not saved, a reason that a file could not be put back
// shown), and gives the model `m` back as it was after a failed step or a refusal, or where asked
// (`modelBack`: a run ended unsaved by the user). Kept files that cannot be let go are put back
// as for an unsaved end. What the end left (RunDriver::EndRun).
#pragma once
#include "run/runstate.h"

namespace vek {

bool KeepEarlierRunFiles(RunState& run, const TModel& m);
RunFilesLeft EndKeptFiles(RunState& run, TModel& m, bool modelSaved, bool modelBack = false);

}  // namespace vek
