// Whether a run of a model could save what it makes, asked before it makes anything.
#pragma once
#include <string>

namespace vek {

// Why a run of the model would end with files it cannot save, checked before the run writes
// anything ("" when nothing stands in the way): the model file is one this user may not write
// (another user's 0644 copy, a read-only file), its folder is one this user may not write in, or,
// in a folder with the sticky bit, a file of the model's base name that the run replaces is another
// user's. The reason names the file (or folder) and its owner. A model that is not there or is not
// a regular file is left to the reading of the model.
std::string WhyRunCannotSave(const std::string& modelPath);

}  // namespace vek
