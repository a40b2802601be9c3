// What the main program uses of the design-check library VEKKTRADLL besides its entries (which
// are in abi/vekktradll.h): the marker files and the fixed-size records of the result files that
// the main program reads back.
#pragma once

#include "common/resultrecords.h"

namespace vek {

// Marker files in the folder of the model.
inline constexpr const char* kMarkerCombined = "XONGTH.TXT";
inline constexpr const char* kMarkerDesigned = "XONGTD.TXT";

// The records of the result files that the main program reads back (the node displacement file
// ".c" + load case, the design result file ".pt", ...): their layout and serialisers are shared
// with the design-check library (common/resultrecords.h). The main program keeps the design
// result records whole.
using rec::TDesignResultRec;
using rec::TNodeResultRec;

}  // namespace vek
