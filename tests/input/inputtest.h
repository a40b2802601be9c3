// The small frame of the structure-input tests: a portal of two columns and a beam with a fourth,
// free node, and the selection of nodes and bars by number.
//
//   2 ---- bar 2 ---- 3          node 1 (0, 0, 0)   node 2 (0, 0, 6)
//   |                 |          node 3 (6, 0, 6)   node 4 (6, 0, 0)
// bar 1             bar 3        node 5 (12, 0, 6)
//   |                 |          bar 1: 1 -> 2, bar 2: 2 -> 3, bar 3: 4 -> 3
//   1                 4          bar 4: 5 -> 3 (runs towards -X)
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "tests/support/modelbuilders.h"

namespace vek::inputtest {

inline void BuildFrame() {
  ResetModel();
  using testsupport::AddBar;
  using testsupport::AddNode;
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 6);
  AddNode(3, 6, 0, 6);
  AddNode(4, 6, 0, 0);
  AddNode(5, 12, 0, 6);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3);
  AddBar(3, 4, 3);
  AddBar(4, 5, 3);
  Model().Modified = 0;
}

inline TGraphPoint& NodeNo(std::uint16_t number) {
  return Model().Nodes[NodeIndexByNumber(number)];
}
inline TGraphLine& BarNo(std::uint16_t number) { return Model().Bars[BarIndexByNumber(number)]; }

inline void SelectNodes(std::initializer_list<std::uint16_t> numbers) {
  for (std::uint16_t n : numbers) NodeNo(n).Selected = 1;
}
inline void SelectBars(std::initializer_list<std::uint16_t> numbers) {
  for (std::uint16_t n : numbers) BarNo(n).Selected = 1;
}

inline int SelectedCount() {
  int count = 0;
  for (const TGraphPoint& n : Model().Nodes) count += n.Selected != 0;
  for (const TGraphLine& b : Model().Bars) count += b.Selected != 0;
  return count;
}

}  // namespace vek::inputtest
