// What the program asks the system about itself and its fellow processes: fresh private folders,
// the process number, the host and user names, and whether a process still lives.
#pragma once
#include <string>

namespace vek {

// The temporary folder of the user: TMPDIR as it stands, else the system's.
std::string TemporaryFolder();

// Makes a fresh folder named prefix + six characters in parent, readable only by the user; its
// path, or "" with the reason in error.
std::string MakeFreshFolder(const std::string& parent, const std::string& prefix,
                            std::string& error);

// The number of this process.
long CurrentProcessId();
// The name of this machine ("" when the system does not tell).
std::string HostName();
// The name of the user running the program ("" when the system does not tell).
std::string UserName();
// False only when no process of that number exists on this machine.
bool ProcessAlive(long pid);

}  // namespace vek

namespace vek {

// Creates a file that must not exist yet, whole with its bytes, in one step: two processes never
// both create it, and nobody sees it half written. 0 when created, else the system's error
// number (EEXIST when the file is there).
int CreateNewFile(const std::string& path, const std::string& bytes);

}  // namespace vek
