// Turning a bar end for end. The bar's start and end nodes change places and everything that
// belongs to one end of the bar goes with that end, so that the structure is the same as before:
// the end-release codes, the rigid end lengths and the end offsets change places, and every load
// keeps its place and its value along the bar.
#pragma once
#include "model/globalmodel.h"

namespace vek {

// Turns one load of a bar whose ends change places. Positions t become 1 - t:
//  - concentrated (1 to 12) and piecewise linear (15 to 20) loads: the four (position, value)
//    pairs in reverse order, so that positions still ascend where they did;
//  - uniform loads (13, 14): start and end change places, the three components stay;
//  - crane loads: Dmax at the start / at the end (32 <-> 33) and the braking forces at the start /
//    at the end (34 <-> 36, 35 <-> 37) change places;
//  - self weight, wind and any other kind carry no position and stay as they are.
// Values stay as they were entered.
void ReverseBarLoad(TBarLoad& load);

// Turns a bar end for end: StartNode and EndNode change places, and with them the two release
// codes (unless StartCode holds a special-bar kind, which stays in StartCode with EndCode
// unchanged), the rigid lengths at the start and at the end (the rigid-zone factor stays), the
// start and end offsets, and the loads of every load case (ReverseBarLoad). The local axis data,
// materials, definitions and section data stay. Turning a bar twice gives it back (positions
// within the rounding of 1 - (1 - t)).
void ReverseBar(TGraphLine& bar);

}  // namespace vek
