// The process's memory as the system sees it.
#pragma once

namespace vek {

// Hands the pages the allocator holds free back to the system. A step that frees much before the
// next step allocates much (the solver before the design-check library) calls it, so that the
// freed room of the one is not kept beside the new room of the other. Nothing where the C library
// has no such call.
void ReturnFreedMemory();

}  // namespace vek
