#include "model/barreversal.h"

#include <utility>

#include "model/structurecodes.h"

namespace vek {

void ReverseBarLoad(TBarLoad& load) {
  const int kind = load.Kind;
  if (IsPointLoadKind(kind) || IsPiecewiseLoadKind(kind)) {
    const TBarLoad old = load;
    for (int i = 1; i <= 4; ++i) {
      load.Pos(i) = 1.0 - old.Pos(5 - i);
      load.Val(i) = old.Val(5 - i);
    }
    return;
  }
  if (IsUniformLoadKind(kind)) {
    const double start = load.Pos1;
    load.Pos1 = 1.0 - load.Pos2;
    load.Pos2 = 1.0 - start;
    return;
  }
  switch (kind) {
    case kLoadCraneDmaxAtStart: load.Kind = kLoadCraneDmaxAtEnd; break;
    case kLoadCraneDmaxAtEnd: load.Kind = kLoadCraneDmaxAtStart; break;
    case kLoadCraneT1PlusX: load.Kind = kLoadCraneT2PlusX; break;
    case kLoadCraneT2PlusX: load.Kind = kLoadCraneT1PlusX; break;
    case kLoadCraneT1MinusX: load.Kind = kLoadCraneT2MinusX; break;
    case kLoadCraneT2MinusX: load.Kind = kLoadCraneT1MinusX; break;
    default: break;
  }
}

void ReverseBar(TGraphLine& bar) {
  std::swap(bar.StartNode, bar.EndNode);
  if (!IsSpecialBarKind(bar.StartCode)) std::swap(bar.StartCode, bar.EndCode);
  std::swap(bar.RigidZones[0], bar.RigidZones[1]);
  std::swap(bar.StartOffsets, bar.EndOffsets);
  if (bar.Loads.Unallocated()) return;
  for (int c = 1; c <= kMaxLoadCases; ++c)
    for (TBarLoad& load : bar.Loads[c]) ReverseBarLoad(load);
}

}  // namespace vek
