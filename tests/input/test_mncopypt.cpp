// Copying bars and moving nodes through their dialogs: chains of copies that join existing nodes,
// refused copies, the limit of the numbers, the group move and its refusals, Cancel, and the
// results read back from the model file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/texts.h"
#include "input/mncopypt.h"
#include "input/mnmovepoi.h"
#include "inputtest.h"
#include "roundtrip.h"

namespace vek {
namespace {

using namespace inputtest;
using testsupport::AddBar;
using testsupport::AddNode;

void Copy(TfrmCopyPT& d, const char* n, const char* dx, const char* dy, const char* dz) {
  d.show();
  d.Edit4->setText(n);
  d.Edit1->setText(dx);
  d.Edit2->setText(dy);
  d.Edit3->setText(dz);
  d.BtnOK->click();
}

void Move(TfrmMoveNut& d, const char* dx, const char* dy, const char* dz) {
  d.show();
  d.Edit1->setText(dx);
  d.Edit2->setText(dy);
  d.Edit3->setText(dz);
  d.BtnOK->click();
}

using Ends = std::pair<int, int>;
Ends EndsOf(const TGraphLine& b) { return {b.StartNode, b.EndNode}; }

std::string CopyRefusal(int bar) { return GetText(5405) + std::to_string(bar) + GetText(5406); }
std::string MoveRefusal(int node) { return GetText(10204) + std::to_string(node) + GetText(10205); }

// A bar from X 0 to X 6 copied twice by 6: copy 1 starts on node 2, copy 2 on copy 1's new end.
TEST(CopyBars, CopiesChainThroughExistingNodes) {
  ResetModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 6, 0, 0);
  TGraphLine& source = AddBar(1, 1, 2);
  source.Material = "THEP";
  source.StartCode = "011111";
  source.Selected = 1;
  RecordingMessageSink sink;
  TfrmCopyPT d;
  Copy(d, "2", "6", "0", "0");
  ASSERT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(sink.messages.empty());
  const TModel& m = Model();
  ASSERT_EQ(m.Nodes.size(), 4u);
  EXPECT_EQ(m.Nodes[2].Number, 3);
  EXPECT_EQ(m.Nodes[2].X, 12);
  EXPECT_EQ(m.Nodes[3].Number, 4);
  EXPECT_EQ(m.Nodes[3].X, 18);
  ASSERT_EQ(m.Bars.size(), 3u);
  EXPECT_EQ(m.Bars[1].Number, 2);
  EXPECT_EQ(EndsOf(m.Bars[1]), Ends(2, 3));
  EXPECT_EQ(m.Bars[2].Number, 3);
  EXPECT_EQ(EndsOf(m.Bars[2]), Ends(3, 4));
  // A copy takes only the geometry.
  EXPECT_TRUE(m.Bars[1].Material.empty());
  EXPECT_EQ(m.Bars[1].StartCode, "111111");
  EXPECT_EQ(m.Bars[1].Selected + m.Bars[2].Selected, 0);
  EXPECT_EQ(m.Modified, 1);
  const TModel written = Model();
  ExpectSameGeometry(ReadBack(), written);
}

// Adjacent bars copied upwards share their common node; copying onto existing bars is refused
// for each bar without a node left behind.
TEST(CopyBars, RefusedCopiesLeaveNothingBehind) {
  BuildFrame();
  SelectBars({1, 2});
  RecordingMessageSink sink;
  {
    TfrmCopyPT d;
    Copy(d, "1", "0", "0", "0");
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(sink.messages, (std::vector<std::string>{CopyRefusal(1), CopyRefusal(2)}));
  EXPECT_EQ(Model().Nodes.size(), 5u);
  EXPECT_EQ(Model().Bars.size(), 4u);
  EXPECT_EQ(Model().Modified, 0);

  sink.messages.clear();
  {
    TfrmCopyPT d;
    Copy(d, "1", "0", "0", "6");
  }
  EXPECT_TRUE(sink.messages.empty());
  // Bar 1 (0,0)-(0,6) goes to (0,6)-(0,12): node 2 and a new node 6; bar 2 (0,6)-(6,6) goes to
  // (0,12)-(6,12): node 6 again and a new node 7.
  const TModel& m = Model();
  ASSERT_EQ(m.Nodes.size(), 7u);
  EXPECT_EQ(EndsOf(m.Bars[4]), Ends(2, 6));
  EXPECT_EQ(EndsOf(m.Bars[5]), Ends(6, 7));

  // An offset beyond a coordinate's range copies nothing; the dialog stays open.
  sink.messages.clear();
  {
    TfrmCopyPT d;
    Copy(d, "1", "0", "0", "100001");
    EXPECT_TRUE(d.isVisible());
  }
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Ngoài khoảng: Phương Z (m) (-100000 đến 100000)."});
  EXPECT_EQ(Model().Nodes.size(), 7u);
}

// Copies that would pass number 65,535 change nothing; the dialog stays open. No copies at all
// close it with the model as it was. Each copy of the one bar takes two new nodes and a new bar:
// the node numbers run out at the second copy, the bar numbers at the third, after its nodes.
TEST(CopyBars, NumbersBeyondTheLimitAndNoCopies) {
  for (const bool nodes : {true, false}) {
    SCOPED_TRACE(nodes ? "node numbers" : "bar numbers");
    BuildFrame();
    SelectBars({4});
    (nodes ? Model().LastNodeNumber : Model().LastBarNumber) = 65533;
    const TModel before = Model();
    RecordingMessageSink sink;
    TfrmCopyPT d;
    Copy(d, "3", "0", "1", "0");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(sink.messages, std::vector<std::string>{GetText(5407)});
    EXPECT_TRUE(Model() == before);
    sink.messages.clear();
    d.Edit4->setText("0");
    d.BtnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(Model() == before);
  }
}

// Nodes 1 at X 0 and 2 at X 1 moved together by 1: both move.
TEST(MoveNodes, TheSelectionMovesAsOneGroup) {
  ResetModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 1, 0, 0);
  AddNode(3, 0, 0, 5);
  AddBar(1, 1, 3);
  SelectNodes({1, 2});
  RecordingMessageSink sink;
  TfrmMoveNut d;
  Move(d, "1", "0", "0");
  ASSERT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(NodeNo(1).X, 1);
  EXPECT_EQ(NodeNo(2).X, 2);
  EXPECT_EQ(NodeNo(3).X, 0);
  EXPECT_EQ(Model().Modified, 1);
  const TModel written = Model();
  ExpectSameGeometry(ReadBack(), written);
}

TEST(MoveNodes, TakenPlacesAndZeroVectorsAreRefused) {
  const struct {
    const char* dx;
    std::vector<std::uint16_t> refused;  // of nodes 1 (X 0), 2 (X 1), 3 (X 3), all selected
    std::vector<float> x;                // X of nodes 1..4 afterwards
  } cases[] = {
      // Node 4 stays at X 2: node 2 cannot go there, so node 1 cannot take node 2's place.
      {"1", {1, 2}, {0, 1, 4, 2}},
      {"0", {1, 2, 3}, {0, 1, 3, 2}},
      // Node 2 takes the place node 1 leaves; node 3 would land on node 4, which stays.
      {"-1", {3}, {-1, 0, 3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    ResetModel();
    AddNode(1, 0, 0, 0);
    AddNode(2, 1, 0, 0);
    AddNode(3, 3, 0, 0);
    AddNode(4, 2, 0, 0);
    SelectNodes({1, 2, 3});
    RecordingMessageSink sink;
    TfrmMoveNut d;
    Move(d, c.dx, "0", "0");
    std::vector<std::string> expected;
    for (std::uint16_t n : c.refused) expected.push_back(MoveRefusal(n));
    EXPECT_EQ(sink.messages, expected);
    std::vector<float> x;
    for (std::uint16_t n = 1; n <= 4; ++n) x.push_back(NodeNo(n).X);
    EXPECT_EQ(x, c.x);
  }
}

TEST(MoveNodes, CancelChangesNothing) {
  BuildFrame();
  SelectNodes({1, 2});
  const TModel before = Model();
  TfrmMoveNut d;
  d.show();
  d.Edit1->setText("3");
  d.BtnCancel->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_TRUE(Model() == before);
}

}  // namespace
}  // namespace vek
