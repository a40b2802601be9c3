// Helpers of the design-setting tests: a small frame in the global model and the driving of modal
// dialogs.
#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <string>

#include "model/globalmodel.h"
#include "tests/common/ui/guitest.h"
#include "tests/support/modelbuilders.h"

namespace vek::inputtest {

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
