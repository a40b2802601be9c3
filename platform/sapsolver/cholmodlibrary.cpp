#include "platform/sapsolver/cholmodlibrary.h"

#ifdef VEK_HAVE_CHOLMOD
#include <string>

#include "common/platform/sharedlibrary.h"

namespace sapsolver {
namespace {

struct Opened {
  vek::SharedLibrary lib;
  CholmodLibrary entries;
  bool complete = false;

  Opened() {
    // By its versioned name: the one the header describes.
    lib = vek::SharedLibrary::FromFile("libcholmod.so." + std::to_string(CHOLMOD_MAIN_VERSION));
    if (!lib.Loaded()) return;
    auto& e = entries;
    e.start = lib.Entry<decltype(e.start)>("cholmod_start");
    e.finish = lib.Entry<decltype(e.finish)>("cholmod_finish");
    e.analyze = lib.Entry<decltype(e.analyze)>("cholmod_analyze");
    e.factorize = lib.Entry<decltype(e.factorize)>("cholmod_factorize");
    e.solve = lib.Entry<decltype(e.solve)>("cholmod_solve");
    e.freeFactor = lib.Entry<decltype(e.freeFactor)>("cholmod_free_factor");
    e.freeDense = lib.Entry<decltype(e.freeDense)>("cholmod_free_dense");
    complete = e.start && e.finish && e.analyze && e.factorize && e.solve && e.freeFactor &&
               e.freeDense;
    // Looked up through CHOLMOD's handle: found in the OpenMP runtime it depends on, whichever
    // that is; absent when it was built without OpenMP.
    e.getMaxActiveLevels = lib.Entry<decltype(e.getMaxActiveLevels)>("omp_get_max_active_levels");
    e.setMaxActiveLevels = lib.Entry<decltype(e.setMaxActiveLevels)>("omp_set_max_active_levels");
    if (!e.getMaxActiveLevels || !e.setMaxActiveLevels)
      e.getMaxActiveLevels = nullptr, e.setMaxActiveLevels = nullptr;
  }
};

}  // namespace

const CholmodLibrary* Cholmod() {
  static const Opened opened;
  return opened.complete ? &opened.entries : nullptr;
}

}  // namespace sapsolver
#endif
