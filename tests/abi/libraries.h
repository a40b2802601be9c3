// The shared libraries of the build and their entries as abi/ gives them.
#pragma once
#include <string>
#include <vector>

#include "abi/dllsaputility.h"
#include "abi/vekbeam.h"
#include "abi/vekdwg.h"
#include "abi/vekktradll.h"
#include "abi/veklketdll.h"
#include "abi/vekslvlkdll.h"

namespace vek::abitest {

// Pairs a library with the entry names its abi header exports; the bare-host test loads each by
// name and looks every entry up.
struct LibraryEntries {
  const char* name;  // lib<name>.so in the program folder
  std::vector<std::string> entries;
};

// N is taken from the array's type, so every string of an export list is copied, none dropped.
template <std::size_t N>
std::vector<std::string> Names(const char* const (&list)[N]) {
  return std::vector<std::string>(list, list + N);
}

// Six libraries, each with its header's kExports.
inline std::vector<LibraryEntries> BuiltLibraries() {
  return {{abi::vekbeam::kLibrary, Names(abi::vekbeam::kExports)},
          {abi::vekktradll::kLibrary, Names(abi::vekktradll::kExports)},
          {abi::dllsaputility::kLibrary, Names(abi::dllsaputility::kExports)},
          {abi::vekdwg::kLibrary, Names(abi::vekdwg::kExports)},
          {abi::veklketdll::kLibrary, Names(abi::veklketdll::kExports)},
          {abi::vekslvlkdll::kLibrary, Names(abi::vekslvlkdll::kExports)}};
}

// A name x gives VEK_BIN_DIR + "/libx.so".
inline std::string LibraryPath(const char* name) {
  return std::string(VEK_BIN_DIR) + "/lib" + name + ".so";
}

}  // namespace vek::abitest
