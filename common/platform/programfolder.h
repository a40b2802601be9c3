// The folder of the running executable, found from the process (/proc/self/exe): a library loaded
// into the program finds the program's folder, whatever the current folder.
#pragma once
#include <string>

namespace vek {

// Without a trailing '/'; the current folder when the process cannot tell.
std::string ExecutableDir();

}  // namespace vek
