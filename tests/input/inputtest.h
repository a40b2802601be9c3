// Helpers of the structure-input tests: the small frame (a portal of two columns and a beam with a
// fourth, free node) and the selection of nodes and bars by number; a row of bars for the design
// settings; the driving of modal dialogs.
//
//   2 ---- bar 2 ---- 3          node 1 (0, 0, 0)   node 2 (0, 0, 6)
//   |                 |          node 3 (6, 0, 6)   node 4 (6, 0, 0)
// bar 1             bar 3        node 5 (12, 0, 6)
//   |                 |          bar 1: 1 -> 2, bar 2: 2 -> 3, bar 3: 4 -> 3
//   1                 4          bar 4: 5 -> 3 (runs towards -X)
#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "tests/common/ui/guitest.h"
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

// Nodes 1..n + 1 on a line and bars numbered as given, bar k from node k to node k + 1 (T, M).
inline void BuildBars(std::initializer_list<std::uint16_t> numbers) {
  std::uint16_t node = 1;
  testsupport::AddNode(node, 0, 0, 0);
  for (std::uint16_t number : numbers) {
    testsupport::AddNode(static_cast<std::uint16_t>(node + 1), node, 0, 0);
    testsupport::AddBar(number, node, static_cast<std::uint16_t>(node + 1));
    ++node;
  }
}

inline TGraphLine& Bar(std::uint16_t number) {
  for (TGraphLine& b : Model().Bars)
    if (b.Number == number) return b;
  throw std::runtime_error("no bar " + std::to_string(number));
}

inline TVlThanh Material(const std::string& name, double e = 21000000) {
  TVlThanh v;
  v.Name = v.OldName = name;
  v.E = e;
  return v;
}

// Runs the modal dialog of `run` and acts on it as `act` says; `act` receives the dialog as its
// type (the test fails when it is another type).
template <class Dialog>
void ActOnNext(std::function<void(Dialog&)> act) {
  OnNextModalBox([act = std::move(act)](QDialog* box) {
    auto* d = qobject_cast<Dialog*>(box);
    if (d == nullptr) {
      ADD_FAILURE() << "another dialog came up: " << box->objectName().toStdString();
      box->reject();
      return;
    }
    act(*d);
  });
}

}  // namespace vek::inputtest
