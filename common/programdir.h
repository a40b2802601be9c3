// The folder of the main program: where "vekin.sys", "Table.txt", "Vek.ini" and the shipped data
// live. Found from the running process, so a library loaded into the program finds the same folder.
#pragma once
#include <string>

namespace vek {

// The folder of the running executable, without a trailing '/'.
std::string ProgramDir();

// A file beside the main program.
std::string ProgramFile(const std::string& name);

// Tests point the program folder somewhere else; an empty text returns to the executable's folder.
void SetProgramDirOverride(const std::string& dir);

}  // namespace vek
