// The two sides of a library's attach entry (abi/libraryhost.h).
#pragma once
#include <string>

#include "abi/libraryhost.h"

namespace vek {

// Host side: lends the host's services to a library for one use. Attached on construction,
// detached on destruction (nothing happens for a null entry). The library's messages and questions
// go to the message sink the host has installed at the time of each one; the program folder is
// the one given (by default the host's ProgramDir()).
class LibraryAttachment {
 public:
  explicit LibraryAttachment(abi::AttachHostFn attach);
  LibraryAttachment(abi::AttachHostFn attach, std::string programDir);
  ~LibraryAttachment();
  LibraryAttachment(const LibraryAttachment&) = delete;
  LibraryAttachment& operator=(const LibraryAttachment&) = delete;

  // Detaches now (the destructor then does nothing).
  void Detach();

 private:
  abi::AttachHostFn attach_;
  std::string programDir_;
  VekHostServices services_{};
};

// Library side: what the attach entry of a library does with its copy of the foundation. With
// services, installs a message sink that passes every message and question to the host, a run log
// sink and a diagnostic sink that pass every run log and diagnostic line (unless the library
// shares the host's logs) and points
// ProgramDir() at the host's folder; with null, returns both to their defaults.
void AttachLibraryToHost(const VekHostServices* host);

}  // namespace vek
