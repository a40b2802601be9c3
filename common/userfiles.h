// Where the program keeps its files. What it reads ships beside the main program (ProgramDir():
// the tables, the help, the libraries); what it writes goes to the user's own folders, and a file
// the user has there is read before the one beside the program, so that the program runs from a
// folder the user cannot write:
//   - the configuration folder: the settings "Vek.ini" (the recent-file list "Vekcfg.ini" lies
//     there too, app/mrulist.h);
//   - the data folder: the steel tables that the member program writes when they are missing;
//   - a scratch folder of this process under the temporary folder, removed when the process ends:
//     the scratch files of the result views, so that two windows never read each other's.
// The program sets the two folders at its start from the desktop's standard locations; unset (the
// tests, a library used alone) all three are the program folder.
#pragma once
#include <string>

#include "common/platform/process.h"

namespace vek {

// Sets the configuration and data folders; "" is the program folder.
void SetUserFolders(const std::string& configDir, const std::string& dataDir);

// Where the program writes a settings file: in the configuration folder, which is created when
// needed. A file the user does not have yet starts as a copy of the one beside the program, so
// that changing one setting keeps the others.
std::string WritableConfigFile(const std::string& name);
// Where the program reads a settings file: the user's, else the one beside the program.
std::string ConfigFileToRead(const std::string& name);

// Where the program writes a data file (the data folder, created when needed) and where it reads
// one (the user's, else the one beside the program).
std::string WritableDataFile(const std::string& name);
std::string DataFileToRead(const std::string& name);

// A scratch file of this process: in a folder of its own under the temporary folder, made at the
// first use and removed with the process (the program folder when no folder can be made).
std::string ProcessScratchFile(const std::string& name);

// The scratch folder of a process: "vek-XXXXXX" under the temporary folder, held while the
// process lives; the folders of processes ended by a signal or killed (held by no process, the
// user's, untouched for a minute) are removed when the next one is made.
class ProcessScratchFolder : public HeldScratchFolder {
 public:
  ProcessScratchFolder();
};

}  // namespace vek
