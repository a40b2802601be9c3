// The plates of a welded section as a check definition gives them.
#pragma once
#include "model/globalmodel.h"

namespace vek {

// A check definition of a welded I section ("ITH"): its plates are the sizes it gives.
inline bool IsBuiltUpCheckSection(const TKTraThep& d) { return d.KTD == "ITH"; }

// Every plate size of the definition (flange width, the two depths, web and flange thickness)
// is above zero (NaN is not).
inline bool HasPlateSizes(const TKTraThep& d) {
  return d.BTD > 0 && d.H1TD > 0 && d.H2TD > 0 && d.DBUNG > 0 && d.DCANH > 0;
}

}  // namespace vek
