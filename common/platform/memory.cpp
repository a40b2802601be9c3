#include "common/platform/memory.h"

#include <sys/mman.h>

#include <cstdlib>  // (says whether the C library is glibc)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vek {

bool AddressSpaceHasRoom(std::size_t bytes) {
  if (bytes == 0) return true;
  void* block =
      ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) return false;
  ::munmap(block, bytes);
  return true;
}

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
