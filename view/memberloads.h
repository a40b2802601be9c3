// The member-load layer of a view: every bar load of one load case on the bars visible in the
// active view, as arrows, moment arcs, load outlines and texts (TGraph3D::DrawMemberLoads). The
// largest load of each family gets a fixed share of the longest shown bar: a concentrated force
// or moment one third of it (the concentrated-load scale that the node-load layer found), a
// distributed intensity one sixth of it, each times the user's load scale of "Vek.ini".
#pragma once
#include <array>
#include <cstdint>

#include "model/globalmodel.h"

namespace vek {

// How the scale pass treats a bar-load kind 13..37.
enum class LoadClass : std::uint8_t {
  None = 0,        // no bar load (21..24)
  SelfWeight = 1,  // 25: noted, no value
  Uniform = 2,     // 13, 14: the three components count
  Piecewise = 3,   // 15..20: the four ordinates count
  Wind = 4,        // 26..31: the two end intensities of the wind profile count
  Crane = 5,       // 32..37: the concentrated scale becomes 0.3
};

// The class of kinds 13..37, indexed by kind - 13.
extern const std::array<LoadClass, 25> LoadClassTable;

// The class of any kind (None for the concentrated kinds 1..12 and outside 13..37).
LoadClass LoadClassOf(int kind);

// What the scale pass finds for a load case.
struct MemberLoadScales {
  double Conc = 0;           // concentrated scale: as given, or 0.3 with a crane item
  double Dist = 0;           // distributed scale: MaxLen / (6 MaxQ) x DistLoadScale, 0 without
  double MaxQ = 0;           // the largest distributed intensity (model units)
  double MaxLen = 1;         // the longest shown bar (1 when there is none)
  bool SelfWeight = false;   // a self-weight item was met
  bool AnythingToDraw = false;
};

// The scale pass over the bars visible in the active view for loadCase (1..50), starting from the
// concentrated-load scale concScale of the master draw.
MemberLoadScales FindMemberLoadScales(int loadCase, double concScale);

// The wind profile of wind item `item` (1-based) of loadCase on bar, in the model's force per
// length unit: the start and end positions in Pos1, Pos2 and the intensities in Val1, Val2. False
// when the model has no complete wind definition (then no wind is drawn).
bool BarWindProfile(const TGraphLine& bar, int loadCase, int item, TBarLoad& profile);

}  // namespace vek
