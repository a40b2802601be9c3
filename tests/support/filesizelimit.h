// Writes cut short part way, as on a full disk: for a scope no file of the process grows beyond a
// given size, and a write past it fails (its signal is ignored) instead of ending the process.
#pragma once
#include <signal.h>
#include <sys/resource.h>

namespace vek::testsupport {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // False when the limit could not be set.
  bool Set() const { return set_; }

 private:
  rlimit old_{};
  sighandler_t handler_ = SIG_DFL;
  bool set_ = false;
};

}  // namespace vek::testsupport
