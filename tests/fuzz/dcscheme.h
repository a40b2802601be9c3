// The scheme the design-check library's output and design input targets read their input after:
// the column frame of the tests (VEK_FUZZ_SCHEME), read once; each input starts from a copy.
#pragma once
#include "designcheck/datamodel.h"
#include "designcheck/schemereader.h"
#include "fuzzsupport.h"

namespace vek::fuzz {

// The library's state after reading the scheme, put in place of the current state.
inline void StartFromScheme() {
  static const dc::LibraryState scheme = [] {
    dc::ResetLibraryState();
    dc::Lib.S2kPath = VEK_FUZZ_SCHEME;
    dc::ReadStructureScheme();
    if (!dc::Lib.StructureRead) Fault("the scheme " VEK_FUZZ_SCHEME " does not read");
    return dc::Lib;
  }();
  dc::ResetLibraryState();
  dc::Lib = scheme;
}

}  // namespace vek::fuzz
