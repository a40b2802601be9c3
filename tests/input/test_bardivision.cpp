// Division of bars: the division dialog (equal or given segments), the division at crossings and
// at marked section stations, and the loads and model file that result.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "input/bardivision.h"
#include "input/mnchiapt.h"
#include "inputtest.h"
#include "model/modelfile.h"
#include "tests/support/examplemodels.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using namespace inputtest;
using testsupport::AddBar;
using testsupport::AddNode;
using testsupport::ScratchDir;

// The messages of the division dialog (Vietnamese, the language of the tests).
const std::string kNoInput = "Bạn chưa vào dữ liệu";
const std::string kBadInput = "Sai kiểu dữ liệu";
const std::string kAtMostFive = "Chương trình chỉ cho phép bạn tự chia phần tử ra đến 5 đoạn !";
const std::string kNotIntoOne = "Không chia cắt phần tử thành 1 phần tử";
const std::string kLengthsTooLong = "Chiều dài các đoạn chia chưa hợp lý, xin mời bạn vào lại !";
const std::string kCraneBeam = "Không được chia cắt dầm cầu trục !";
const std::string kNumbersUsedUp = "Số hiệu nút hoặc thanh mới vượt quá 65535, không chia cắt được !";

// A bar 1 along X from node 1 at 0 to node 2 at `length`, with a material and releases.
void BuildOneBar(double length) {
  ResetModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, length, 0, 0);
  TGraphLine& b = AddBar(1, 1, 2);
  b.Material = "CCT34";
  b.StartCode = "111110";
  b.EndCode = "111100";
  b.Selected = 1;
  Model().Modified = 0;
}

void ExpectAt(std::uint16_t node, double x, double y, double z) {
  const TGraphPoint& n = NodeNo(node);
  EXPECT_NEAR(n.X, x, 1e-6 * std::max(1.0, std::fabs(x))) << "node " << node;
  EXPECT_NEAR(n.Y, y, 1e-6 * std::max(1.0, std::fabs(y))) << "node " << node;
  EXPECT_NEAR(n.Z, z, 1e-6 * std::max(1.0, std::fabs(z))) << "node " << node;
}

void ExpectEnds(std::uint16_t bar, std::uint16_t start, std::uint16_t end) {
  EXPECT_EQ(BarNo(bar).StartNode, start) << "bar " << bar;
  EXPECT_EQ(BarNo(bar).EndNode, end) << "bar " << bar;
}

// Types the number of segments and the lengths into the dialog and presses OK; the dialog is
// left as it ended.
struct DialogRun {
  bool userMode = false;
  const char* segments = "";
  std::vector<const char*> lengths;
};

void RunDialog(TFrmChiaPT& d, const DialogRun& r) {
  d.show();
  d.Edit1->setText(r.segments);
  if (r.userMode) d.RadioButton2->click();
  for (std::size_t i = 0; i < r.lengths.size(); ++i) d.LengthEdits[i]->setText(r.lengths[i]);
  d.BtnOK->click();
}

TEST(DivisionDialog, EqualSegmentsGetTheNextNumbersAndCopyTheBar) {
  BuildOneBar(9);
  TModel& m = Model();
  m.LastNodeNumber = 10;
  m.LastBarNumber = 20;
  RecordingMessageSink sink;
  TFrmChiaPT d;
  RunDialog(d, {false, "3", {}});
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(sink.messages.empty());
  ASSERT_EQ(m.Nodes.size(), 4u);
  ExpectAt(11, 3, 0, 0);
  ExpectAt(12, 6, 0, 0);
  ASSERT_EQ(m.Bars.size(), 3u);
  ExpectEnds(1, 1, 11);
  ExpectEnds(21, 11, 12);
  ExpectEnds(22, 12, 2);
  for (const TGraphLine& b : m.Bars) {
    EXPECT_EQ(b.Material, "CCT34");
    EXPECT_EQ(b.StartCode, "111110");
    EXPECT_EQ(b.EndCode, "111100");
  }
  EXPECT_EQ(m.LastNodeNumber, 12);
  EXPECT_EQ(m.LastBarNumber, 22);
  EXPECT_EQ(m.Modified, 1);
}

TEST(DivisionDialog, BarsAreDividedOneAfterTheOtherInListOrder) {
  BuildFrame();
  SelectBars({2, 1});
  TFrmChiaPT d;
  RunDialog(d, {false, "3", {}});
  ASSERT_EQ(d.result(), QDialog::Accepted);
  ExpectAt(6, 0, 0, 2);  // bar 1 first: nodes 6, 7 and bars 5, 6
  ExpectAt(7, 0, 0, 4);
  ExpectEnds(1, 1, 6);
  ExpectEnds(5, 6, 7);
  ExpectEnds(6, 7, 2);
  ExpectAt(8, 2, 0, 6);  // then bar 2: nodes 8, 9 and bars 7, 8
  ExpectAt(9, 4, 0, 6);
  ExpectEnds(2, 2, 8);
  ExpectEnds(7, 8, 9);
  ExpectEnds(8, 9, 3);
  EXPECT_EQ(Model().Bars.size(), 8u);
}

// GCC 12 at -O3 takes the vectors of this table of cases for maybe uninitialized when the table
// is destroyed, a known false warning of that compiler (the table is initialized whole): the
// warning is set aside for this test alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST(DivisionDialog, UserLengthsAndTheirChecks) {
  const struct {
    DialogRun run;
    double length;              // of the selected bar
    std::vector<double> cuts;   // division points along X; empty: nothing divided
    std::string message;        // "" none
    bool accepted;
  } cases[] = {
      {{true, "3", {"2", "3"}}, 10, {2, 5}, "", true},
      {{true, "2", {"10"}}, 10, {}, kLengthsTooLong, false},     // up to the bar's end
      {{true, "3", {"4", "7"}}, 10, {}, kLengthsTooLong, false},  // beyond it
      {{true, "3", {"2", "0"}}, 10, {}, kBadInput, false},
      {{true, "3", {"2", ""}}, 10, {}, kNoInput, false},
      {{true, "6", {}}, 10, {}, kAtMostFive, false},
      {{false, "1", {}}, 10, {}, kNotIntoOne, false},
      {{false, "0", {}}, 10, {}, "", false},
      {{false, "", {}}, 10, {}, kNoInput + ": Số đoạn chia.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.run.segments) + (c.run.userMode ? " user" : " equal"));
    BuildOneBar(c.length);
    RecordingMessageSink sink;
    TFrmChiaPT d;
    RunDialog(d, c.run);
    EXPECT_EQ(sink.messages.empty() ? "" : sink.messages.back(), c.message);  // OK's message
    EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(d.isVisible(), !c.accepted);
    ASSERT_EQ(Model().Nodes.size(), 2 + c.cuts.size());
    for (std::size_t i = 0; i < c.cuts.size(); ++i)
      ExpectAt(static_cast<std::uint16_t>(3 + i), c.cuts[i], 0, 0);
    EXPECT_EQ(Model().Bars.size(), 1 + c.cuts.size());
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(DivisionDialog, UserModeEnablesTheLengthsThatNCallsFor) {
  BuildOneBar(10);
  RecordingMessageSink sink;
  TFrmChiaPT d;
  d.show();
  const auto enabled = [&] {
    std::vector<bool> e;
    for (QLineEdit* edit : d.LengthEdits) e.push_back(edit->isEnabled());
    return e;
  };
  EXPECT_TRUE(d.RadioButton1->isChecked());
  EXPECT_EQ(enabled(), std::vector<bool>(4, false));
  d.Edit1->setText("4");
  EXPECT_EQ(enabled(), std::vector<bool>(4, false));  // equal mode
  d.RadioButton2->click();
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, false}));
  d.Edit1->setText("2");
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(sink.messages.empty());
  d.Edit1->setText("7");
  EXPECT_EQ(sink.messages, std::vector<std::string>{kAtMostFive});
  d.RadioButton1->click();
  EXPECT_EQ(enabled(), std::vector<bool>(4, false));
}

TEST(DivisionDialog, LengthsTooLongForOneSelectedBarChangeNoBar) {
  ResetModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 10, 0, 0);
  AddNode(3, 10, 0, 4);
  AddBar(1, 1, 2).Selected = 1;
  AddBar(2, 2, 3).Selected = 1;
  const TModel before = Model();
  RecordingMessageSink sink;
  TFrmChiaPT d;
  RunDialog(d, {true, "3", {"2", "3"}});
  EXPECT_EQ(sink.messages, std::vector<std::string>{kLengthsTooLong});
  EXPECT_TRUE(Model() == before);
}

TEST(DivisionDialog, CraneBeamsAndUsedUpNumbersChangeNothing) {
  const struct {
    const char* what;
    std::function<void(TModel&)> set;
    std::string message;
  } cases[] = {
      {"crane beam", [](TModel& m) { m.Bars[0].StartCode = '5'; }, kCraneBeam},
      {"bar numbers", [](TModel& m) { m.LastBarNumber = 65534; }, kNumbersUsedUp},
      {"node numbers", [](TModel& m) { m.LastNodeNumber = 65534; }, kNumbersUsedUp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildOneBar(9);
    c.set(Model());
    const TModel before = Model();
    RecordingMessageSink sink;
    TFrmChiaPT d;
    RunDialog(d, {false, "3", {}});
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], c.message);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Model() == before);
  }
}

TEST(DivisionDialog, APointOnAnExistingNodeTakesThatNode) {
  BuildOneBar(9);
  AddNode(7, 3, 0, 0);  // free node at the first third
  TFrmChiaPT d;
  RunDialog(d, {false, "3", {}});
  ASSERT_EQ(Model().Nodes.size(), 4u);
  ExpectEnds(1, 1, 7);
  ExpectEnds(2, 7, 8);
  ExpectEnds(3, 8, 2);
  ExpectAt(8, 6, 0, 0);
}

TEST(DivisionDialog, NoClippedTextsNoOverlapsInEitherLanguage) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    TFrmChiaPT d;
    d.show();
    EXPECT_EQ(d.windowTitle().toStdString(),
              language == kLanguageEnglish ? "Divide frame element" : "Chia cắt phần tử");
    for (QWidget* w : d.findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
      }
      for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == w || !other->isVisible()) continue;
        EXPECT_FALSE(w->geometry().intersects(other->geometry()))
            << w->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
      }
    }
#ifdef VEK_BUILD_DIR
    const QString folder = QString(VEK_BUILD_DIR) + "/input-dialogs";
    QDir().mkpath(folder);
    d.grab().save(folder + "/FrmChiaPT" + (language == kLanguageEnglish ? "-en" : "-vi") + ".png");
#endif
  }
}

// ---- Crossings ----------------------------------------------------------------------------------

// Two selected bars crossing at their middles (1, 0, 1): bar 1 from node 1 at the origin to node 2
// at (2, 0, 2), bar 2 from node 3 at (0, 0, 2) to node 4 at (2, 0, 0).
void BuildCrossing() {
  ResetModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 2, 0, 2);
  AddNode(3, 0, 0, 2);
  AddNode(4, 2, 0, 0);
  AddBar(1, 1, 2).Selected = 1;
  AddBar(2, 3, 4).Selected = 1;
}

// The two bars of BuildCrossing cut at node `at` standing at the crossing; their second halves
// are bars `next` and `next` + 1.
void ExpectCrossingCut(std::uint16_t at, std::uint16_t next) {
  ExpectAt(at, 1, 0, 1);
  ExpectEnds(1, 1, at);
  ExpectEnds(2, 3, at);
  ExpectEnds(next, at, 2);
  ExpectEnds(static_cast<std::uint16_t>(next + 1), at, 4);
}

TEST(DivisionAtCrossings, CrossingsAreCutOnceAndEndsNotAtAll) {
  BuildCrossing();
  EXPECT_TRUE(DivideBarsAtIntersections());
  ASSERT_EQ(Model().Nodes.size(), 5u);
  ASSERT_EQ(Model().Bars.size(), 4u);
  ExpectCrossingCut(5, 3);
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(Model().Modified, 1);

  // Meeting at a common end: nothing split, both deselected.
  BuildFrame();
  SelectBars({1, 2});
  EXPECT_FALSE(DivideBarsAtIntersections());
  EXPECT_EQ(Model().Bars.size(), 4u);
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(Model().Modified, 0);

  // Three bars through one point: each split once at one new node.
  ResetModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 4, 0, 4);
  AddNode(3, 0, 0, 4);
  AddNode(4, 4, 0, 0);
  AddNode(5, 2, 0, 0);
  AddNode(6, 2, 0, 4);
  AddBar(1, 1, 2).Selected = 1;
  AddBar(2, 3, 4).Selected = 1;
  AddBar(3, 5, 6).Selected = 1;
  EXPECT_TRUE(DivideBarsAtIntersections());
  ASSERT_EQ(Model().Nodes.size(), 7u);
  ExpectAt(7, 2, 0, 2);
  ASSERT_EQ(Model().Bars.size(), 6u);
  for (std::uint16_t b = 1; b <= 3; ++b) EXPECT_EQ(BarNo(b).EndNode, 7);
  for (std::uint16_t b = 4; b <= 6; ++b) EXPECT_EQ(BarNo(b).StartNode, 7);
}

TEST(DivisionAtCrossings, ANodeAtTheCrossingIsTakenAndLoadsShared) {
  BuildCrossing();
  AddNode(9, 1, 0, 1.000004f);  // within 1e-5 of the crossing
  Model().LoadCaseCount = 1;
  TBarLoad uniform;
  uniform.Kind = kLoadUniformGlobal;
  uniform.Pos1 = 0.25;
  uniform.Pos2 = 1;
  uniform.Val3 = -2;
  BarNo(1).Loads[1].push_back(uniform);
  EXPECT_TRUE(DivideBarsAtIntersections());
  EXPECT_EQ(Model().Nodes.size(), 5u);
  ExpectEnds(1, 1, 9);
  ExpectEnds(3, 9, 2);
  ASSERT_EQ(BarNo(1).Loads[1].size(), 1u);
  EXPECT_NEAR(BarNo(1).Loads[1][0].Pos1, 0.5, 1e-5);
  EXPECT_NEAR(BarNo(3).Loads[1][0].Pos1, 0, 1e-9);
  EXPECT_TRUE(BarNo(2).Loads[1].empty());
}

// A crane runway beam through the crossing of two selected bars: left whole while the two are cut
// when it is not selected; when it is, the command stops with its message and changes nothing.
TEST(DivisionAtCrossings, ACraneBeamIsLeftWholeUnlessSelected) {
  LoadLanguageTable(kTableVietnamese);
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    BuildCrossing();
    AddNode(5, 0, 0, 1);
    AddNode(6, 2, 0, 1);
    TGraphLine& crane = AddBar(3, 5, 6);
    crane.StartCode = "5";
    crane.Selected = selected ? 1 : 0;
    const TModel before = Model();
    RecordingMessageSink sink;
    if (selected) {
      EXPECT_FALSE(DivideBarsAtIntersections());
      EXPECT_EQ(sink.messages, std::vector<std::string>{kCraneBeam});
      EXPECT_TRUE(Model() == before);
      continue;
    }
    EXPECT_TRUE(DivideBarsAtIntersections());
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(Model().Nodes.size(), 7u);
    ASSERT_EQ(Model().Bars.size(), 5u);
    ExpectCrossingCut(7, 4);
    ExpectEnds(3, 5, 6);
  }
}

// ---- Section stations ---------------------------------------------------------------------------

// Bar 1 from 0 to 10 along X with stations 0..n, the listed ones marked.
void BuildStations(std::size_t n, std::vector<std::size_t> marked, std::size_t flagCount = 0) {
  BuildOneBar(10);
  TGraphLine& b = BarNo(1);
  b.SectionPoints.resize(n + 1);
  b.SectionPointFlags.assign(flagCount == 0 ? n + 1 : flagCount, 0);
  for (std::size_t h : marked) b.SectionPointFlags[h] = 1;
  Program().ShowSectionLines = 1;
}

TEST(DivisionAtStations, MarkedStationsCutTheBar) {
  BuildStations(10, {4, 8});
  RecordingMessageSink sink;
  EXPECT_TRUE(DivideBarsAtSectionStations());
  EXPECT_TRUE(sink.messages.empty());
  ExpectAt(3, 4, 0, 0);
  ExpectAt(4, 8, 0, 0);
  ExpectEnds(1, 1, 3);
  ExpectEnds(2, 3, 4);
  ExpectEnds(3, 4, 2);
  EXPECT_EQ(BarNo(3).SectionPointFlags, BarNo(1).SectionPointFlags);  // copied
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(Program().ShowSectionLines, 0);
}

TEST(DivisionAtStations, WrongMarksAreReportedAndChangeNothing) {
  const struct {
    const char* what;
    std::size_t n;
    std::vector<std::size_t> marked;
    std::size_t flagCount;
    const char* message;
  } cases[] = {
      {"five marks", 10, {1, 2, 3, 4, 5}, 0, kMsgTooManyStations},
      {"station 0", 10, {0, 5}, 0, kMsgStationAtBarEnd},
      {"last station", 10, {10}, 0, kMsgStationAtBarEnd},
      {"end of a short list", 10, {10}, 12, kMsgStationAtBarEnd},
      {"beyond the list", 10, {11}, 13, kMsgRecomputeFirst},
      {"no stations", 0, {1}, 3, kMsgRecomputeFirst},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildStations(c.n, c.marked, c.flagCount);
    const TModel before = Model();
    RecordingMessageSink sink;
    EXPECT_FALSE(DivideBarsAtSectionStations());
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(Model() == before);
    EXPECT_EQ(Program().ShowSectionLines, 1);
  }
}

// ---- Loads and the model file -------------------------------------------------------------------

// What the loads of a case amount to on a bar, by kind and component: point loads by their
// values, distributed loads by value times loaded length, self weight and wind by factor times
// length.
std::map<std::pair<int, int>, double> LoadTotals(const TModel& m, const TGraphLine& bar, int c) {
  std::map<std::pair<int, int>, double> t;
  const double len = BarLength(m, bar);
  for (const TBarLoad& l : bar.Loads[c]) {
    const int k = l.Kind;
    if (IsPointLoadKind(k)) {
      for (int i = 1; i <= 4; ++i) t[{k, 0}] += l.Val(i);
    } else if (IsPiecewiseLoadKind(k)) {
      for (int i = 1; i <= 3; ++i)
        if (l.Pos(i + 1) > l.Pos(i))
          t[{k, 0}] += (l.Pos(i + 1) - l.Pos(i)) * len * (l.Val(i) + l.Val(i + 1)) / 2;
    } else {
      const double share = IsUniformLoadKind(k) ? (l.Pos2 - l.Pos1) * len : len;
      for (int i = 1; i <= 3; ++i) t[{k, i}] += share * l.Val(i);
    }
  }
  return t;
}

void ExpectSameTotals(const std::map<std::pair<int, int>, double>& a,
                      const std::map<std::pair<int, int>, double>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [key, value] : a) {
    ASSERT_TRUE(b.count(key)) << "kind " << key.first;
    EXPECT_NEAR(b.at(key), value, 1e-6 * std::max(1.0, std::fabs(value)))
        << "kind " << key.first << " component " << key.second;
  }
}

std::map<std::pair<int, int>, double> Sum(const TModel& m, std::vector<std::uint16_t> bars, int c) {
  std::map<std::pair<int, int>, double> total;
  for (std::uint16_t number : bars)
    for (const auto& [key, value] : LoadTotals(m, m.Bars[BarIndexByNumber(m, number)], c))
      total[key] += value;
  return total;
}

TEST(DividedLoads, APortalRafterDividedInThreeKeepsItsLoadsThroughTheModelFile) {
  ScratchDir dir;
  const std::string path = dir.File("portal.vef");
  std::filesystem::copy_file(std::string(VEK_EXAMPLES_DIR) + "/portal-24m.vef", path);
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(path));
  TModel& m = Model();
  // More loads on the rafter than the example gives: point loads and a piecewise load.
  TBarLoad points;
  points.Kind = 9;
  points.Pos1 = 0.2, points.Val1 = -1;
  points.Pos2 = 0.5, points.Val2 = -2;
  points.Pos3 = 1.0 / 3, points.Val3 = -3;
  points.Pos4 = 1, points.Val4 = -4;
  TBarLoad ramp;
  ramp.Kind = 20;
  ramp.Pos1 = 0, ramp.Val1 = 0;
  ramp.Pos2 = 0.1, ramp.Val2 = -0.5;
  ramp.Pos3 = 0.9, ramp.Val3 = -0.5;
  ramp.Pos4 = 1, ramp.Val4 = 0;
  BarNo(2).Loads[1].push_back(points);
  BarNo(2).Loads[2].push_back(ramp);
  const TModel original = m;

  SelectBars({2});
  TFrmChiaPT d;
  RunDialog(d, {false, "3", {}});
  ASSERT_EQ(d.result(), QDialog::Accepted);
  ASSERT_TRUE(WriteModelFile(path));
  ASSERT_TRUE(OpenModelFile(path));
  EXPECT_TRUE(sink.messages.empty());

  ASSERT_EQ(Model().Bars.size(), 6u);
  ExpectAt(6, 4, 0, 7.9);
  ExpectAt(7, 8, 0, 8.3);
  ExpectEnds(2, 2, 6);
  ExpectEnds(5, 6, 7);
  ExpectEnds(6, 7, 3);
  for (int c = 1; c <= original.LoadCaseCount; ++c) {
    SCOPED_TRACE("case " + std::to_string(c));
    ExpectSameTotals(LoadTotals(original, original.Bars[1], c), Sum(Model(), {2, 5, 6}, c));
  }
}

// The loads of a list in order of kind (the model file groups them by kind), the points of a
// point or piecewise load that carry nothing after the last one with a value cleared (the model
// file leaves them out).
std::vector<TBarLoad> ByKind(const TBarLoadList& list) {
  std::vector<TBarLoad> v(list.begin(), list.end());
  for (TBarLoad& l : v) {
    if (!IsPointLoadKind(l.Kind) && !IsPiecewiseLoadKind(l.Kind)) continue;
    int last = 0;
    for (int p = 1; p <= 4; ++p)
      if (l.Val(p) != 0 || (p > 1 && l.Val(p - 1) != 0)) last = p;
    for (int p = last + 1; p <= 4; ++p) l.Pos(p) = l.Val(p) = 0;
  }
  std::stable_sort(v.begin(), v.end(),
                   [](const TBarLoad& a, const TBarLoad& b) { return a.Kind < b.Kind; });
  return v;
}

TEST(DividedLoads, ADividedLoadedModelReadsBackAsWritten) {
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  TModel& m = Model();
  TBarLoad points;
  points.Kind = 3;
  points.Pos1 = 0.3, points.Val1 = 2;
  points.Pos2 = 0.7, points.Val2 = 5;
  points.Pos3 = 1, points.Pos4 = 1;
  BarNo(3).Loads[2].push_back(points);
  SelectBars({1, 3});
  ASSERT_TRUE(DivideSelectedBars(2, {}));
  for (TGraphLine& b : m.Bars) b.Selected = 0;
  SelectBars({2, 6});
  ASSERT_TRUE(DivideSelectedBars(3, {1, 2.5}));
  ScratchDir dir;
  const std::string path = dir.File("divided.vef");
  ASSERT_TRUE(WriteModelFile(path));
  const TModel written = m;
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(path));
  EXPECT_TRUE(sink.messages.empty());
  const TModel& read = Model();
  ASSERT_EQ(read.Nodes.size(), written.Nodes.size());
  ASSERT_EQ(read.Bars.size(), written.Bars.size());
  for (const TGraphLine& w : written.Bars) {
    SCOPED_TRACE("bar " + std::to_string(w.Number));
    const TGraphLine& r = read.Bars[BarIndexByNumber(read, w.Number)];
    EXPECT_EQ(r.StartNode, w.StartNode);
    EXPECT_EQ(r.EndNode, w.EndNode);
    EXPECT_EQ(r.Material, w.Material);
    EXPECT_EQ(r.DesignDef, w.DesignDef);
    for (int c = 1; c <= written.LoadCaseCount; ++c) {
      const std::vector<TBarLoad> rl = ByKind(r.Loads[c]), wl = ByKind(w.Loads[c]);
      ASSERT_EQ(rl.size(), wl.size()) << "case " << c;
      for (std::size_t i = 0; i < wl.size(); ++i) {
        EXPECT_EQ(rl[i].Kind, wl[i].Kind);
        for (int p = 1; p <= 4; ++p) {
          EXPECT_NEAR(rl[i].Pos(p), wl[i].Pos(p), 1e-12);
          EXPECT_NEAR(rl[i].Val(p), wl[i].Val(p), 1e-12);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vek
