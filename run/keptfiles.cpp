#include "run/keptfiles.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/platform/scratchfiles.h"
#include "common/platform/termination.h"

namespace vek {

bool KeepEarlierRunFiles(RunState& run, const TModel& m) {
  run.standingSolverFiles = StandingSolverFiles(m.BaseName);
  run.work = std::make_unique<RunWorkFolder>();
  // Without its own folder the run would write its work files elsewhere (the current folder):
  // it is not started.
  if (run.work->Path().empty()) {
    run.notStarted = run.work->Error().empty()
                         ? Said("the run's work folder cannot be made")
                         : Said(run.work->Error());
    run.work.reset();
    return false;
  }
  // The user's steel tables beside the model, where there are any, are the ones the design
  // reads; the tables the library writes stay in the run's folder.
  for (const char* table : {"theptam.dat", "ldfilt.dat"}) {
    std::error_code ec;
    std::filesystem::copy_file(PathThroughRunFolder(JoinPath(DirOf(m.DataFileName), table)),
                               JoinPath(run.work->Path(), table), ec);
  }
  // What the earlier run left beside the model (and the model file), before this run replaces
  // any of it: the scratch files of fixed names an earlier version of the program left there too.
  std::vector<std::string> fixedNames = {kNoilucFile};
  for (int n = 1; n <= m.LoadCaseCount; ++n)
    fixedNames.push_back(kChuyenviFile + std::to_string(n));
  // A run whose earlier files could not be kept could neither be cancelled nor fail without
  // mixing two runs' files: it is not started, and its folder goes.
  run.notStarted = run.earlier.Keep(m.DataFileName, fixedNames, run.WorkDir());
  if (!run.notStarted.Empty()) {
    run.work.reset();
    return false;
  }
  return true;
}

RunFilesLeft EndKeptFiles(RunState& run, TModel& m, bool modelSaved, bool modelBack) {
  // The set of files beside the model changes here, in one step: to the run's own, or back to
  // the earlier run's when the model was not saved.
  // The run's folder goes first: a run killed from here on is the journal's to complete.
  run.work.reset();
  RunFilesLeft left = modelSaved ? RunFilesLeft::Run : RunFilesLeft::Earlier;
  if (modelSaved) {
    if (const Said why = run.earlier.Drop(); !why.Empty()) {
      ShowSaidBox(why);
      // Not let go (its end could not be marked): the run's end did not stand, and the earlier
      // files go back as for an unsaved end; where even that fails, the next start puts them back.
      if (run.earlier.Kept()) {
        modelSaved = false;
        modelBack = true;
      } else {
        left = RunFilesLeft::Unsettled;
      }
    }
  }
  if (!modelSaved) {
    left = RunFilesLeft::Earlier;
    if (const Said why = run.earlier.PutBack(); !why.Empty()) {
      ShowSaidBox(why);
      left = RunFilesLeft::Unsettled;
    }
    // The model in memory reads as the model file put back does.
    if ((modelBack || run.stepFailed || run.refusal != RunRefusal::None) && run.before)
      m = *run.before;
  }
  run.before.reset();
  run.folder.reset();
  return left;
}

}  // namespace vek
