// A library of the run opened by name for one step (lib<Name>.so in the program folder).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/libraryhost.h"
#include "common/platform/sharedlibrary.h"

namespace vek {

// A library opened by name for one step. It stays loaded until it is released by name
// (UnloadModule), at the end of its step or of the run. The host's services lent to it
// (AttachHost) are taken back at the end of the use: when it is unloaded or when this object
// ends, whichever comes first.
class RunLibrary {
 public:
  explicit RunLibrary(const std::string& name);
  ~RunLibrary();
  RunLibrary(const RunLibrary&) = delete;
  RunLibrary& operator=(const RunLibrary&) = delete;

  bool Loaded() const { return lib_.Loaded(); }
  template <typename F>
  F Entry(const char* symbol) const {
    return lib_.Entry<F>(symbol);
  }
  // Lends the library the program's message box, the program folder and the folder of the run's
  // hand-over file, when it takes them.
  void AttachHost(const std::string& handOverDir);
  // Takes the joints the attached library tells it did not pass (LibraryAttachment).
  void TakeJointVerdicts(std::function<void(const VekJointVerdict&)> take);
  void Unload();

 private:
  std::string name_;
  SharedLibrary lib_;
  std::optional<LibraryAttachment> attachment_;
};

}  // namespace vek
