// CHOLMOD (SuiteSparse), opened when a large system first needs it: the solver library itself
// links neither CHOLMOD nor its BLAS, LAPACK and OpenMP runtimes, so that loading it for a small
// frame costs no relocation of theirs.
#pragma once

#ifdef VEK_HAVE_CHOLMOD
#include <cholmod.h>

namespace sapsolver {

// The entries the solver uses (the `int` index variants), and the OpenMP runtime's
// active-levels pair of the library CHOLMOD runs its parallel regions on (both null when it
// runs none).
struct CholmodLibrary {
  decltype(&::cholmod_start) start = nullptr;
  decltype(&::cholmod_finish) finish = nullptr;
  decltype(&::cholmod_analyze) analyze = nullptr;
  decltype(&::cholmod_factorize) factorize = nullptr;
  decltype(&::cholmod_solve) solve = nullptr;
  decltype(&::cholmod_free_factor) freeFactor = nullptr;
  decltype(&::cholmod_free_dense) freeDense = nullptr;
  int (*getMaxActiveLevels)() = nullptr;
  void (*setMaxActiveLevels)(int) = nullptr;
};

// The library, opened on the first call ("libcholmod.so.<major version of the header>" from the
// system's library folders) and kept until the solver is unloaded; null when it is not installed
// or lacks an entry.
const CholmodLibrary* Cholmod();

}  // namespace sapsolver
#endif
