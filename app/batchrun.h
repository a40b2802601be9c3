// A run without a window: `VEK2005 --run <model.vef> [<passes>]` opens the model as the open
// command does (taking its lock), runs it with the run options it was saved with (with a number of
// passes: that many, from scratch, as the run options dialog sets them), saves it as the OK button
// of the progress window does and writes the run log to standard output. For scripts and for
// checking an installed copy of the program. It needs no display: without one (over ssh, in cron,
// on a build server) the program runs on Qt's offscreen platform.
#pragma once
#include <string>

namespace vek {

// The exit status: 0 when this run ended with the structure accepted, 1 when it did not (failed,
// stopped or not yet accepted: the model is then saved not marked accepted, whatever an earlier
// run marked), 2 when the model could not be opened (or is open in another window) or saved.
// passes below 1 keeps the saved options.
int RunModelWithoutWindow(const std::string& path, int passes = 0);

}  // namespace vek
