// The node dialogs: nodal loads and prescribed displacements added, replaced and cleared on the
// selected nodes of the chosen case; crane reactions on a node stay.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "common/ui/editvalidation.h"
#include "loadfixture.h"
#include "loads/mncvnut.h"
#include "loads/mnttnut.h"
#include "model/cranereactions.h"

namespace vek::loadstest {
namespace {

// Runs the nodal-load dialog on node `node` in `loadCase` with FZ (and FX) typed, pressing `button`.
void NodalLoad(int node, int loadCase, const char* fz, void (NodeValueDialog::*button)(),
               const char* fx = "0") {
  SelectNodes({node});
  ASSERT_TRUE(RunWith<TfrmTTNut>(&RunTfrmTTNut, [&](TfrmTTNut& d) {
    d.ComboBox1->setCurrentIndex(loadCase - 1);
    d.Edits[0]->setText(fx);
    d.Edits[2]->setText(fz);
    (d.*button)();
  }));
}

TEST(NodalLoads, AddAccumulatesReplaceAndEraseSetTheCase) {
  BuildThreeCaseModel();
  const TModel old = Model();
  NodalLoad(3, 2, "-5", &NodeValueDialog::BitBtThemClick);
  NodalLoad(3, 2, "-5", &NodeValueDialog::BitBtThemClick);
  EXPECT_EQ(NodeLoadsOf(3, 2).Values, (std::array<double, 6>{0, 0, -10, 0, 0, 0}));
  NodalLoad(3, 2, "-3", &NodeValueDialog::BitBtChenClick, "1");
  EXPECT_EQ(NodeLoadsOf(3, 2).Values, (std::array<double, 6>{1, 0, -3, 0, 0, 0}));
  // The views now show the case the loads went to.
  EXPECT_EQ(Model().CurrentLoadCase, 2);
  ExpectModelFileRoundTrip();
  NodalLoad(3, 2, "0", &NodeValueDialog::BitBtXoaClick);
  EXPECT_EQ(NodeLoadsOf(3, 2), TNodeValueBlock{});
  // Other cases and the displacements were not touched.
  for (int c : {1, 3}) EXPECT_EQ(NodeLoadsOf(3, c), old.Nodes[2].NodeLoads[c]);
  EXPECT_TRUE(Model().Nodes[2].NodeDisplacements == old.Nodes[2].NodeDisplacements);
  EXPECT_EQ(Model().Nodes[2].Selected, 0);
}

TEST(NodalLoads, DisabledFieldsStayZeroAndDisplacementsAreKeptApart) {
  BuildThreeCaseModel();
  SelectNodes({1});
  ASSERT_TRUE(RunWith<TfrmCVNut>(&RunTfrmCVNut, [](TfrmCVNut& d) {
    EXPECT_EQ(d.ChosenCase(), 1);
    for (std::size_t i : {1u, 3u, 5u}) EXPECT_FALSE(d.Edits[i]->isEnabled());
    EXPECT_EQ(d.focusWidget(), d.Edits[0]);
    d.Edits[0]->setText("0.002");
    d.Edits[4]->setText("0.001");
    d.BitBtChen->click();
  }));
  EXPECT_EQ(Model().Nodes[0].NodeDisplacements[1].Values,
            (std::array<double, 6>{0.002, 0, 0, 0, 0.001, 0}));
  ExpectModelFileRoundTrip();
  // Clearing the nodal loads of the node leaves its displacements.
  Model().Nodes[0].NodeLoads[1].Values[kFX] = 4;
  SelectNodes({1});
  ASSERT_TRUE(RunWith<TfrmTTNut>(&RunTfrmTTNut, [](TfrmTTNut& d) { d.BitBtXoa->click(); }));
  EXPECT_EQ(Model().Nodes[0].NodeLoads[1], TNodeValueBlock{});
  EXPECT_EQ(Model().Nodes[0].NodeDisplacements[1].Values[kUX], 0.002);
}

TEST(NodalLoads, AllZeroAndBadFieldsAreRefused) {
  UseVietnamese();
  struct Case {
    bool displacement;
    const char* fx;
    std::string message;
  };
  for (const Case& c : {Case{false, "0", GetText(16009)}, Case{true, "0", GetText(5808)},
                        Case{false, "a", "Sai kiểu dữ liệu: Lực tác dụng theo phương X (T)."},
                        Case{true, "", "Bạn chưa vào dữ liệu: Chuyển vị theo phương X (m)."}}) {
    SCOPED_TRACE(c.message);
    BuildThreeCaseModel();
    SelectNodes({2});
    const TModel old = Model();
    RecordingMessageSink sink;
    auto act = [&](NodeValueDialog& d) {
      d.show();
      d.Edits[0]->setText(c.fx);
      d.BitBtThemClick();
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.focusWidget(), d.Edits[0]);
    };
    if (c.displacement) {
      TfrmCVNut d;
      act(d);
    } else {
      TfrmTTNut d;
      act(d);
    }
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(Model() == old);
  }
}

// Node 3 of the crane frame carries the reactions of the crane bar in case 5 (Dmax): "Thêm" adds
// the node's own load to them, "Chèn" replaces only the own load and "Xoá" clears it, and the
// model file keeps the same split.
TEST(NodalLoads, CraneReactionsOnANodeStay) {
  testsupport::ScratchDir dir;
  const std::string path = dir.File("crane.vef");
  std::filesystem::copy_file(testsupport::ExampleFile("portal-24m-crane.vef"), path);
  ASSERT_TRUE(OpenModelFile(path));
  const TNodeValueBlock crane = NodeLoadsOf(3, 5);
  ASSERT_EQ(crane.Mark, 1);
  ASSERT_LT(crane.Values[kFZ], 0);
  ASSERT_NE(crane.Values[kMY], 0);

  NodalLoad(3, 5, "-2", &NodeValueDialog::BitBtThemClick, "0.5");
  EXPECT_DOUBLE_EQ(NodeLoadsOf(3, 5).Values[kFZ], crane.Values[kFZ] - 2);
  EXPECT_DOUBLE_EQ(NodeLoadsOf(3, 5).Values[kFX], 0.5);
  NodalLoad(3, 5, "-1", &NodeValueDialog::BitBtChenClick);
  EXPECT_DOUBLE_EQ(NodeLoadsOf(3, 5).Values[kFZ], crane.Values[kFZ] - 1);
  EXPECT_EQ(NodeLoadsOf(3, 5).Values[kFX], 0);
  EXPECT_EQ(NodeLoadsOf(3, 5).Values[kMY], crane.Values[kMY]);
  ExpectModelFileRoundTrip();
  NodalLoad(3, 5, "0", &NodeValueDialog::BitBtXoaClick);
  EXPECT_EQ(NodeLoadsOf(3, 5), crane);
  ExpectModelFileRoundTrip();
  EXPECT_EQ(NodeLoadsOf(3, 5), crane);
}

}  // namespace
}  // namespace vek::loadstest
