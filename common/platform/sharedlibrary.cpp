#include "common/platform/sharedlibrary.h"

#include <dlfcn.h>

#include <utility>

#include "common/companion.h"
#include "common/programdir.h"

namespace vek {

std::string LibraryFile(const std::string& name) {
  return JoinPath(ProgramDir(), "lib" + name + ".so");
}

SharedLibrary SharedLibrary::ByName(const std::string& name) { return FromFile(LibraryFile(name)); }

SharedLibrary SharedLibrary::FromFile(const std::string& path) {
  SharedLibrary lib;
  lib.handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib.handle_) {
    const char* why = ::dlerror();
    lib.error_ = why ? why : "cannot load " + path;
  }
  return lib;
}

SharedLibrary::~SharedLibrary() { Close(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

void* SharedLibrary::Symbol(const char* name) const {
  return handle_ ? ::dlsym(handle_, name) : nullptr;
}

void SharedLibrary::Close() {
  if (handle_) ::dlclose(handle_);
  handle_ = nullptr;
}

void UnloadModule(const std::string& name) {
  const std::string file = LibraryFile(name);
  // Each round takes one more reference and gives back two; a library that the loader keeps
  // for good (or that is no longer open) ends the loop.
  for (int round = 0; round < 256; ++round) {
    void* h = ::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return;
    ::dlclose(h);
    if (::dlclose(h) != 0) return;
  }
}

bool ModuleLoaded(const std::string& name) {
  void* h = ::dlopen(LibraryFile(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!h) return false;
  ::dlclose(h);
  return true;
}

}  // namespace vek
