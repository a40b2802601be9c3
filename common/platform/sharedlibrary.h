// Shared libraries loaded by name: lib<Name>.so from the program folder only (never a search
// path), every symbol bound at load, entries found by name.
#pragma once
#include <string>

namespace vek {

// The file of a library loaded by name: ProgramDir() + "/lib" + name + ".so".
std::string LibraryFile(const std::string& name);

// One reference to a loaded library; closed when it ends, unless kept.
class SharedLibrary {
 public:
  SharedLibrary() = default;
  // Opens LibraryFile(name).
  static SharedLibrary ByName(const std::string& name);
  // Opens the library at that path.
  static SharedLibrary FromFile(const std::string& path);

  ~SharedLibrary();
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // Why the library did not load ("" when it did).
  const std::string& Error() const { return error_; }

  // The address of an exported symbol; null when the library lacks it or did not load.
  void* Symbol(const char* name) const;
  // An entry as its function type (abi/), null when absent.
  template <typename Fn>
  Fn Entry(const char* name) const {
    return reinterpret_cast<Fn>(Symbol(name));
  }

  // Gives the reference back now.
  void Close();
  // Gives up this reference without giving it back: the library stays loaded until it is
  // released by name (UnloadModule).
  void Keep() { handle_ = nullptr; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// Releases the library of that name until no instance of it remains loaded in the process
// (however often it was opened). Nothing happens when it is not loaded.
void UnloadModule(const std::string& name);

// True while a library of that name is loaded in the process.
bool ModuleLoaded(const std::string& name);

}  // namespace vek
