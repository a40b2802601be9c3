// A library loaded by name in the tests of common/platform: one entry that counts its calls.
#include "abi/libraryhost.h"

extern "C" VEK_ABI_EXPORT int VekProbeCount() {
  static int calls = 0;
  return ++calls;
}
