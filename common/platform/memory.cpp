#include "common/platform/memory.h"

#include <cstdlib>  // (says whether the C library is glibc)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vek {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  // Setting the threshold fixes it, and the trim threshold with it, at their starting values.
  mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
#endif
}

}  // namespace vek
