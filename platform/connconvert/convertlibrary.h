// The steps of the conversion as the run calls them, and the state they share for one use.
#pragma once

namespace vek::connconvert {

// Forgets everything, takes the model's base name from line 1 of "vekin.sys" in the program
// folder and removes an old ".lke". A failure is kept for ReadResults.
void AssignFiles();
// Reads ".con"; false on a kept failure or a file whose frame does not read. A missing ".con" gives
// no connections (and says so).
bool ReadResults();
// Writes ".lke" whole; false when it cannot be written.
bool Convert();

}  // namespace vek::connconvert
