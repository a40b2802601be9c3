// The user's folders of the program on this desktop (common/userfiles.h): "VEK" in the user's
// configuration and data locations, the same for every program of the system.
#pragma once

namespace vek {

// Points the configuration and data folders at the desktop's standard locations.
void UseStandardUserFolders();

}  // namespace vek
