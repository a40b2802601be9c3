// Builders of the global model for tests: a node or a bar with the reset values of one read from
// a model file, appended to the model.
#pragma once
#include <cstdint>
#include <utility>

#include "model/globalmodel.h"
#include "model/modelupkeep.h"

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

}  // namespace vek::testsupport
