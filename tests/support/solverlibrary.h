// The frame solver library as the run loads it: opened by its file name in the program folder,
// its entry AnlSapFile looked up by name. Shared by the tests of every folder that analyses a frame.
#pragma once
#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "abi/dllsaputility.h"

namespace vek::testsupport {

class SolverLibrary {
 public:
  using Entry = abi::dllsaputility::AnlSapFileFn;
  SolverLibrary() {
    handle_ = ::dlopen(VEK_BIN_DIR "/libdllSapUtility.so", RTLD_NOW | RTLD_LOCAL);
    if (handle_) {
      entry_ = reinterpret_cast<Entry>(::dlsym(handle_, abi::dllsaputility::kAnalyse));
      attach_ = reinterpret_cast<abi::AttachHostFn>(::dlsym(handle_, abi::kAttachHost));
    }
  }
  ~SolverLibrary() {
    if (attach_) attach_(nullptr);
    if (handle_) ::dlclose(handle_);
  }
  SolverLibrary(const SolverLibrary&) = delete;
  SolverLibrary& operator=(const SolverLibrary&) = delete;

  bool Loaded() const { return entry_ != nullptr; }
  // Analyses the ".S2K" and leaves ".OUT" beside it; true on success.
  bool Analyse(const std::string& s2k) const {
    return entry_ && entry_(s2k.c_str(), 0, 0, 0, 0, 0, 0) == 1;
  }
  // Lends the library the host services given (null: detached).
  void Attach(const VekHostServices* host) const {
    if (attach_) attach_(host);
  }
  // The raw call, with the six trailing arguments set to `extra`.
  int Call(const char* path, int extra = 0) const {
    const auto b = static_cast<unsigned char>(extra);
    return entry_(path, b, b, extra, extra, b, b);
  }

 private:
  void* handle_ = nullptr;
  Entry entry_ = nullptr;
  abi::AttachHostFn attach_ = nullptr;
};

}  // namespace vek::testsupport
