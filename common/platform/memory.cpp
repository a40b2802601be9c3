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

}  // namespace vek
