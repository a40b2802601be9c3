// The process's memory as the system sees it.
#pragma once
#include <cstddef>

namespace vek {

// Whether the process may still map `bytes` more of address space (its limit, as `ulimit -v`
// sets it, or what the system has): a block of that size is reserved, without touching it, and
// given back at once. A step that hands a large job to a library that cannot fail cleanly when
// its allocations fail asks first.
bool AddressSpaceHasRoom(std::size_t bytes);

// Hands the pages the allocator holds free back to the system. A step that frees much before the
// next step allocates much (the solver before the design-check library) calls it, so that the
// freed room of the one is not kept beside the new room of the other. Nothing where the C library
// has no such call.
void ReturnFreedMemory();

// Gives every block of 16 MB or more its own mapping, returned whole when freed, and lets the
// allocator hand back free room at the top of its heap as it goes. Without it the C library raises
// both limits after the first large block is freed (up to 32 and 64 MB), and the big frames of a
// run leave tens of MB of freed room held beside what the next step makes. Once per process is
// enough; nothing where the C library has no such setting.
void KeepLargeBlocksApart();

}  // namespace vek
