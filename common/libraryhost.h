// The two sides of a library's attach entry (abi/libraryhost.h).
#pragma once
#include <functional>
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
  // The same with the folder of the run's hand-over file (common/handover.h).
  LibraryAttachment(abi::AttachHostFn attach, std::string programDir, std::string handOverDir);
  ~LibraryAttachment();
  LibraryAttachment(const LibraryAttachment&) = delete;
  LibraryAttachment& operator=(const LibraryAttachment&) = delete;

  // Detaches now (the destructor then does nothing).
  void Detach();

  // Takes the joints the library tells (VekHostServices::jointVerdict); none is taken without.
  void TakeJointVerdicts(std::function<void(const VekJointVerdict&)> take);

 private:
  // VekHostServices::jointVerdict, with the attachment as its context.
  static void JointVerdict(void* context, const VekJointVerdict* verdict);

  abi::AttachHostFn attach_;
  std::string programDir_;
  std::string handOverDir_;
  std::function<void(const VekJointVerdict&)> takeVerdict_;
  int runFolder_ = -1;  // the folder the host's run holds (VekHostServices::runFolder)
  VekHostServices services_{};
};

// Library side: what the attach entry of a library does with its copy of the foundation. With
// services, installs a message sink that passes every message and question to the host, a run log
// sink and a diagnostic sink that pass every run log and diagnostic line (unless the library
// shares the host's logs), tells the host of every file the library's writers make (the hook of
// common/platform/files.h, unless the library shares the host's writers), points ProgramDir() at
// the host's folder and HandOverDir() at the host's run folder; with null, returns all to their
// defaults.
void AttachLibraryToHost(const VekHostServices* host);

// Library side: tells the attached host a joint the library did not pass (nothing when detached
// or when the host takes none).
void TellHostJointVerdict(const VekJointVerdict& verdict);

}  // namespace vek
