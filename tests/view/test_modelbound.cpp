/*
 * Checks the model-bound helpers that turn distances on a bar into ratios, place symbol points on
 * a bar or between two nodes, and edit the result diagram options through a dialog. Each test
 * fills the global Model() through AddNode and AddBar, so a bar is addressed by its index in
 * Model().Bars while its end nodes are named by number.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "common/messagesink.h"
#include "common/ui/editvalidation.h"
#include "common/ui/mnpatai.h"
#include "view/modelbound.h"
#include "guitest.h"
#include "model/modelerrors.h"

namespace vek {
namespace {

void AddNode(std::uint16_t n, float x, float y, float z) {
  TGraphPoint p;
  p.Number = n;
  p.X = x;
  p.Y = y;
  p.Z = z;
  Model().Nodes.push_back(p);
}

void AddBar(std::uint16_t n, std::uint16_t a, std::uint16_t b, double beta = 0) {
  TGraphLine l;
  l.Number = n;
  l.StartNode = a;
  l.EndNode = b;
  l.Beta() = beta;
  Model().Bars.push_back(l);
}

// A column of length 4 (bar 1, nodes 7 and 3), a rafter of length 5 (bar 2) and a bar whose two
// nodes coincide (bar 3).
void SmallFrame() {
  // Nodes are stored in the order 7, 3, 9, 5, so a node's number is not its index; nodes 9 and 5
  // share (3, 0, 8), which leaves bar 3 with no length.
  AddNode(7, 0, 0, 0);
  AddNode(3, 0, 0, 4);
  AddNode(9, 3, 0, 8);
  AddNode(5, 3, 0, 8);
  AddBar(1, 7, 3);
  AddBar(2, 3, 9, 90);
  AddBar(3, 9, 5);
}

TEST(ModelBound, DistancesToRatiosOnTheModelsBars) {
  SmallFrame();
  RecordingMessageSink rec;
  double r[4] = {};
  int failed = -1;
  // On bar index 0 (length 4) the distances 1 and 2 become 0.25 and 0.5, while 5 exceeds the
  // length, so failed holds 3, the 1-based position of that distance.
  DistancesToRatios(0, r[0], r[1], r[2], r[3], failed, 1, 2, 5, 3);  // length 4
  EXPECT_EQ(failed, 3);
  EXPECT_DOUBLE_EQ(r[0], 0.25);
  EXPECT_DOUBLE_EQ(r[1], 0.5);
  // Here 5 / 5 gives 1 and every distance fits, so failed returns to 0.
  DistancesToRatios(1, r[0], r[1], r[2], r[3], failed, 1, 2.5, 5, 0);  // length 5
  EXPECT_EQ(failed, 0);
  EXPECT_DOUBLE_EQ(r[2], 1);
  DistancesToRatios(2, r[0], r[1], r[2], r[3], failed, 0, 0, 0, 0);  // no length
  EXPECT_EQ(failed, 1);
  // Two bad-distance messages: one for the distance beyond the first bar, one for the bar without
  // length.
  EXPECT_EQ(rec.messages, std::vector<std::string>(2, TextOf(kMsgBadDistance)));
}

TEST(ModelBound, SymbolPointsOnBarsAndBetweenNodes) {
  SmallFrame();
  TGraphPoint p0, pa, p2, p3;
  // The arguments are the bar index, whether the position is absolute, the position, then the
  // offsets along the bar, on axis 2 and on axis 3; the column's midpoint is (0, 0, 2).
  BarPointWithAxes(0, false, 0.5, 1, 2, 3, p0, pa, p2, p3);  // the column: axis 2 is X
  EXPECT_FLOAT_EQ(p0.Z, 2);
  EXPECT_FLOAT_EQ(pa.Z, 3);
  EXPECT_FLOAT_EQ(p2.X, 2);
  EXPECT_FLOAT_EQ(p3.Y, 3);
  // The rafter from (0,0,4) to (3,0,8) with Beta 90: axis 2 turns into the bar's axis 3 (-Y).
  BarPointWithAxes(1, true, 2.5, 0, 1, 0, p0, pa, p2, p3);
  EXPECT_FLOAT_EQ(p0.X, 1.5);
  EXPECT_FLOAT_EQ(p0.Z, 6);
  EXPECT_NEAR(p2.Y, -1, 1e-6);
  EXPECT_NEAR(p2.X, 1.5, 1e-6);
  p0.X = 42;
  BarPointWithAxes(2, false, 0.5, 0, 0, 0, p0, pa, p2, p3);  // no length: nothing set
  EXPECT_FLOAT_EQ(p0.X, 42);
  // Nodes are given by number here; all four outputs take the midpoint of (0, 0, 0) and (3, 0, 8).
  NodePairPointWithAxes(7, 9, 0.5, p0, pa, p2, p3);
  for (const auto* p : {&p0, &pa, &p2, &p3}) {
    EXPECT_FLOAT_EQ(p->X, 1.5);
    EXPECT_FLOAT_EQ(p->Z, 4);
  }
  EXPECT_THROW(NodePairPointWithAxes(7, 100, 0.5, p0, pa, p2, p3), ModelLookupError);
}

TEST(ModelBound, ResultDiagramOptionsOverTheModel) {
  TModel& m = Model();
  m.LoadCaseCount = 2;
  m.LoadCases[1].Name = "TINHTAI";
  m.LoadCases[2].Name = "CAUTRUCDmax";
  m.LoadCases[2].CraneBar = 12;
  m.CurrentLoadCase = 1;
  Program().ShowForceDiagram = 1;
  Program().DiagramKind = 2;
  Program().ShowLoadValues = 0;

  // Cancelling the dialog must leave the current load case and the diagram kind as they were.
  OnNextModalBox([](QDialog* box) { box->reject(); });
  EXPECT_FALSE(ShowResultDiagramOptions());
  EXPECT_EQ(m.CurrentLoadCase, 1);
  EXPECT_EQ(Program().DiagramKind, 2);

  std::vector<std::string> lines;
  OnNextModalBox([&lines](QDialog* box) {
    auto* d = qobject_cast<TfrmPATai*>(box);
    if (!d) {
      ADD_FAILURE() << "not the diagram options dialog";
      box->reject();
      return;
    }
    for (int i = 0; i < d->ListBox1->count(); ++i)
      lines.push_back(d->ListBox1->item(i)->text().toStdString());
    d->ListBox1->setCurrentRow(2);  // the combination envelope
    // Combo index 2 is stored as diagram kind 3.
    d->ComboBox1->setCurrentIndex(2);
    d->chGtbd->setChecked(true);
    d->btDongy->click();
  });
  EXPECT_TRUE(ShowResultDiagramOptions());
  ASSERT_EQ(lines.size(), 3u);
  // A crane load case is listed with its crane bar number directly after its name.
  EXPECT_EQ(lines[1], "CAUTRUCDmax12");
  EXPECT_EQ(m.CurrentLoadCase, 3);  // LoadCaseCount + 1
  EXPECT_EQ(Program().DiagramKind, 3);
  EXPECT_EQ(Program().ShowLoadValues, 1);
  EXPECT_TRUE(CurrentDrawTarget().ShowLoadValues);
}

}  // namespace
}  // namespace vek
