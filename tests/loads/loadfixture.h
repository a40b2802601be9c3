// The model the load tests start from, and helpers that drive the load dialogs offscreen.
//
// The frame: columns 1 (nodes 1-2, 4 m) and 3 (nodes 4-3, 5 m), beam 2 (nodes 2-3, 6 m). Three
// load cases TINHTAI, HOATTAI1, GIOX=>; in case c bar 2 carries a uniform load -c, node 2 a
// force FZ -10c and node 1 a prescribed displacement UZ -c/1000; bar 1 carries self weight in
// case 1 only. The combination data name the cases: load groups (long-term {1}, independent
// {2, 3}), one user combination {1, 2, 3 (SRSS)}, long-term case 1, one SRSS wind group {3}.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>
#include <functional>
#include <string>

#include "common/messagesink.h"
#include "common/ui/untranslation.h"
#include "common/texts.h"
#include "model/globalmodel.h"
#include "model/kindsandgrades.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "tests/support/bytes.h"
#include "tests/support/examplemodels.h"
#include "tests/support/scratch.h"

namespace vek::loadstest {

inline void BuildThreeCaseModel() {
  using namespace examplemodels;
  ResetModel();
  TModel& m = Model();
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 4);
  AddNode(3, 6, 0, 4);
  AddNode(4, 6, 0, -1);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3);
  AddBar(3, 4, 3);
  for (const char* name : {"TINHTAI", "HOATTAI1", "GIOX=>"}) AddCase(name);
  for (int c = 1; c <= 3; ++c) {
    AddLoad(2, c, Uniform(kLoadUniformGlobal, 0, 0, -c));
    m.Nodes[1].NodeLoads[c].Values[kFZ] = -10.0 * c;
    m.Nodes[0].NodeDisplacements[c].Values[kUZ] = -c / 1000.0;
  }
  AddLoad(1, 1, SelfWeight(0, 0, -1.1));
  m.CurrentLoadCase = 1;
  m.CombinationCaseCount = 3;
  auto member = [](int c) {
    TGroupMember g;
    g.CaseNumber = static_cast<std::uint8_t>(c);
    g.BasicMain = 1;
    return g;
  };
  m.LoadGroups.LongTerm.push_back(member(1));
  m.LoadGroups.Independent.push_back(member(2));
  m.LoadGroups.Independent.push_back(member(3));
  Knhomtai combination;
  combination.Entries.push_back(TCombinationEntry{1, 1.0, 1, 0});
  combination.Entries.push_back(TCombinationEntry{2, 0.9, 1, 0});
  combination.Entries.push_back(TCombinationEntry{3, 0.9, 0, 1});
  m.UserCombinations.push_back(combination);
  m.LongTermCaseNumber = 1;
  TSrssGroup wind;
  wind.Members.push_back(member(3));
  m.SrssWindGroups.push_back(wind);
}

// Selects the bars (nodes) with these numbers and no other.
inline void SelectBars(std::initializer_list<int> numbers) {
  for (TGraphLine& b : Model().Bars) {
    b.Selected = 0;
    for (int n : numbers) b.Selected = b.Selected || b.Number == n;
  }
}
inline void SelectNodes(std::initializer_list<int> numbers) {
  for (TGraphPoint& p : Model().Nodes) {
    p.Selected = 0;
    for (int n : numbers) p.Selected = p.Selected || p.Number == n;
  }
}

inline const TBarLoadList& LoadsOf(int bar, int loadCase) {
  return Model().Bars[BarIndexByNumber(static_cast<std::uint16_t>(bar))].Loads[loadCase];
}
inline const TNodeValueBlock& NodeLoadsOf(int node, int loadCase) {
  return Model().Nodes[NodeIndexByNumber(static_cast<std::uint16_t>(node))].NodeLoads[loadCase];
}

// Runs `run` (a Run... or EditLoadCases call that shows a modal dialog) and acts on the dialog
// with `act` once it is up; `act` must end the dialog. Returns what `run` returned.
template <class Dialog>
bool RunWith(bool (*run)(QWidget*), std::function<void(Dialog&)> act) {
  bool acted = false;
  std::function<void()> poll;
  int tries = 400;
  poll = [&] {
    if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      acted = true;
      act(*d);
      return;
    }
    if (--tries > 0) {
      QTimer::singleShot(5, poll);
      return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  };
  QTimer::singleShot(0, poll);
  const bool result = run(nullptr);
  EXPECT_TRUE(acted) << "the dialog did not come up";
  return result;
}

// The language the tests read their messages in.
inline void UseVietnamese() {
  LanguageCode = kLanguageVietnamese;
  LoadLanguageTable(TableOfLanguage(LanguageCode));
}

// A bar load as the model file keeps it: a point of a concentrated load that carries no value
// keeps no place, nor do the points of a piecewise load after its last segment with a value.
inline TBarLoad AsFileKeepsIt(TBarLoad l) {
  if (IsPointLoadKind(l.Kind) || IsPiecewiseLoadKind(l.Kind)) {
    int last = 0;
    for (int p = 1; p <= 4; ++p)
      if (l.Val(p) != 0 || (IsPiecewiseLoadKind(l.Kind) && p > 1 && l.Val(p - 1) != 0)) last = p;
    for (int p = 1; p <= 4; ++p)
      if (p > last || (IsPointLoadKind(l.Kind) && l.Val(p) == 0)) l.Pos(p) = l.Val(p) = 0;
  }
  return l;
}

// The loads of a list in an order of their own: the file groups equal loads of all bars, so a
// bar's loads come back grouped, not in the order they were added.
inline std::vector<TBarLoad> Sorted(const TBarLoadList& list) {
  std::vector<TBarLoad> loads;
  for (const TBarLoad& l : list) loads.push_back(AsFileKeepsIt(l));
  auto key = [](const TBarLoad& l) {
    return std::tuple(l.Kind, l.Pos1, l.Val1, l.Pos2, l.Val2, l.Pos3, l.Val3, l.Pos4, l.Val4);
  };
  std::sort(loads.begin(), loads.end(),
            [&](const TBarLoad& a, const TBarLoad& b) { return key(a) < key(b); });
  return loads;
}

inline void ExpectSameLoads(const TBarLoadList& after, const TBarLoadList& before) {
  const auto a = Sorted(after), b = Sorted(before);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Kind, b[i].Kind);
    for (int p = 1; p <= 4; ++p) {
      // Written in shortest form to 15 significant digits.
      EXPECT_NEAR(a[i].Pos(p), b[i].Pos(p), 1e-14) << "position " << p;
      EXPECT_NEAR(a[i].Val(p), b[i].Val(p), 1e-12 * std::max(1.0, std::fabs(b[i].Val(p))));
    }
  }
}

// The model written into a scratch file and read back: the loads and cases stand as they stood,
// and the model read back is written again to the same bytes.
inline void ExpectModelFileRoundTrip() {
  const std::string path = testsupport::FreshTestDir() + "/loads.vef";
  ASSERT_TRUE(WriteModelFile(path));
  const std::string bytes = testsupport::ReadBytes(path);
  const TModel before = Model();
  ASSERT_TRUE(OpenModelFile(path));
  const TModel& after = Model();
  ASSERT_EQ(after.LoadCaseCount, before.LoadCaseCount);
  for (int c = 1; c <= before.LoadCaseCount; ++c) {
    SCOPED_TRACE("load case " + std::to_string(c));
    EXPECT_EQ(after.LoadCases[c], before.LoadCases[c]);
    for (std::size_t b = 0; b < before.Bars.size(); ++b) {
      SCOPED_TRACE("bar " + std::to_string(before.Bars[b].Number));
      ExpectSameLoads(after.Bars[b].Loads[c], before.Bars[b].Loads[c]);
    }
    for (std::size_t n = 0; n < before.Nodes.size(); ++n) {
      for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(after.Nodes[n].NodeLoads[c].Values[i], before.Nodes[n].NodeLoads[c].Values[i],
                    1e-9)
            << "node " << before.Nodes[n].Number << " load " << i;
        EXPECT_EQ(after.Nodes[n].NodeDisplacements[c].Values[i],
                  before.Nodes[n].NodeDisplacements[c].Values[i])
            << "node " << before.Nodes[n].Number << " displacement " << i;
      }
    }
  }
  EXPECT_TRUE(ModelFileBytes(path) == bytes);
}

}  // namespace vek::loadstest
