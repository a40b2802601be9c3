// Builders of the global model for tests: a node or a bar with the reset values of one read from
// a model file, appended to the model.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "model/structurecodes.h"

namespace vek::testsupport {

inline TGraphPoint& AddNode(std::uint16_t number, double x, double y, double z) {
  TGraphPoint n = MakeNode(x, y, z);
  n.Number = number;
  ResetNodeRecord(n);
  auto& m = Model();
  if (number > m.LastNodeNumber) m.LastNodeNumber = number;
  return m.Nodes.emplace_back(std::move(n));
}

inline TGraphLine& AddBar(std::uint16_t number, std::uint16_t start, std::uint16_t end) {
  TGraphLine b;
  b.Number = number;
  b.StartNode = start;
  b.EndNode = end;
  ResetBarRecord(b);
  auto& m = Model();
  if (number > m.LastBarNumber) m.LastBarNumber = number;
  return m.Bars.emplace_back(std::move(b));
}

// Gives the frame's joints connection types by their members: column bases (fixed and pinned in
// turn, on concrete of 900 T/m2), knees and the ridge; with columnTops also the top of an inner
// column between two beams (two end plates on a column top). The number of nodes typed.
inline std::size_t SetConnectionTypes(TModel& m, bool columnTops = false) {
  std::size_t typed = 0, bases = 0;
  for (TGraphPoint& n : m.Nodes) {
    int above = 0, below = 0, left = 0, right = 0;
    for (const TGraphLine& b : m.Bars) {
      if (b.StartCode == kCraneRunwayBar || (b.StartNode != n.Number && b.EndNode != n.Number))
        continue;
      const TGraphPoint& far = m.Nodes[NodeIndexByNumber(m, b.StartNode == n.Number ? b.EndNode
                                                                                : b.StartNode)];
      if (std::abs(far.X - n.X) < 1e-5)
        ++(far.Z > n.Z ? above : below);
      else
        ++(far.X < n.X ? left : right);
    }
    if (above == 1 && below + left + right == 0) {
      n.ConnectionType = bases++ % 2 == 0 ? 24 : 22;
      n.RNBT = 900;
    } else if (below == 1 && above == 0 && left + right == 1) {
      n.ConnectionType = 3;
    } else if (left == 1 && right == 1 && above + below == 0) {
      n.ConnectionType = 2;
    } else if (columnTops && below == 1 && left == 1 && right == 1 && above == 0) {
      n.ConnectionType = 10;
    } else {
      continue;
    }
    ++typed;
  }
  return typed;
}

}  // namespace vek::testsupport
