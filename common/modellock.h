// The lock of an open model: a small file beside the model, as office programs keep one, that
// tells other windows of the program (and other users of a shared folder) that the model is open
// and by whom. Its name is ".~lock." + the model's file name + "#"; it holds one line: the user,
// the computer and the process number, separated by commas.
//
// A window opens a model only when it gets its lock; a model held by another live window is not
// opened (its text says by whom). A lock whose process no longer runs on this computer (the
// program was killed) is taken over. A folder where no lock can be written (a read-only share)
// opens the model without one.
#pragma once
#include <string>

namespace vek {

// Who holds a lock.
struct ModelLockHolder {
  std::string user;
  std::string host;
  long pid = 0;
};

// The lock file of a model.
std::string ModelLockFile(const std::string& modelPath);

// The line of a lock file for a holder, and the holder a line names (nothing read from a line that
// is not one: pid stays 0).
std::string ModelLockLine(const ModelLockHolder& holder);
ModelLockHolder ParseModelLockLine(const std::string& line);

// This process as a holder.
ModelLockHolder ThisProcessAsHolder();

// The lock a window holds on its model; released when it ends.
class ModelLock {
 public:
  ModelLock() = default;
  ~ModelLock();
  ModelLock(const ModelLock&) = delete;
  ModelLock& operator=(const ModelLock&) = delete;
  ModelLock(ModelLock&& other) noexcept;
  ModelLock& operator=(ModelLock&& other) noexcept;

  // Takes the lock of the model at modelPath. False when another live process holds it; holder
  // then tells who. A lock of this process is its own, a stale one is taken over, and a folder
  // where no lock can be written gives true without a lock.
  bool Take(const std::string& modelPath, ModelLockHolder* holder = nullptr);
  // Removes the lock file, when this object wrote it and it still names this process.
  void Release();
  // The lock file held ("" when none).
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};

// The message for a model held elsewhere (text 1990, in the user's language).
std::string ModelHeldText(const std::string& modelPath, const ModelLockHolder& holder);

}  // namespace vek
