// The local-axis dialog: angle, auxiliary point and reversal of axis 1.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/messagesink.h"
#include "common/ui/editvalidation.h"
#include "input/mntrucdp.h"
#include "inputtest.h"

namespace vek {
namespace {

using namespace inputtest;

TEST(LocalAxisDialog, ModesEnableTheirEdits) {
  TfrmTrucDP d;
  d.show();
  EXPECT_TRUE(d.RadioButton1->isChecked());
  // Renders the enabled state of Edit1 to Edit4 as a string of 1s and 0s, e.g. "0111" for the
  // point mode, and checks that every edit stays empty.
  const auto enabled = [&d] {
    std::string s;
    for (QLineEdit* e : {d.Edit1, d.Edit2, d.Edit3, d.Edit4}) {
      s += e->isEnabled() ? '1' : '0';
      EXPECT_TRUE(e->text().isEmpty());
    }
    return s;
  };
  // RadioButton1 enables only the angle edit, RadioButton2 the three coordinates and RadioButton3
  // none; clicking back restores the first pattern.
  EXPECT_EQ(enabled(), "1000");
  d.RadioButton2->click();
  EXPECT_EQ(enabled(), "0111");
  d.RadioButton3->click();
  EXPECT_EQ(enabled(), "0000");
  d.RadioButton1->click();
  EXPECT_EQ(enabled(), "1000");
}

TEST(LocalAxisDialog, AngleKeepsTheOtherTwoValues) {
  BuildFrame();
  // The bar starts in point mode; once the angle is accepted, the code becomes 0 and only the
  // first value is replaced, so {1,2,3} becomes {30,2,3}, the bar is deselected and the model is
  // marked modified.
  BarNo(2).LocalAxisCode = 1;
  BarNo(2).AxisValues = {1, 2, 3};
  SelectBars({2});
  TfrmTrucDP d;
  d.show();
  d.Edit1->setText("30");
  QTest::keyClick(d.Edit1, Qt::Key_Return);  // Enter is OK
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(BarNo(2).LocalAxisCode, 0);
  EXPECT_EQ(BarNo(2).AxisValues, (std::array<double, 3>{30, 2, 3}));
  EXPECT_EQ(BarNo(2).Selected, 0);
  EXPECT_EQ(Model().Modified, 1);
}

TEST(LocalAxisDialog, AuxiliaryPoint) {
  BuildFrame();
  SelectBars({1, 3});
  TfrmTrucDP d;
  d.show();
  d.RadioButton2->click();
  d.Edit2->setText("-1");
  d.Edit3->setText("2.5");
  // "1e1" is read as 10, so exponent notation is accepted.
  d.Edit4->setText("1e1");
  d.BtnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  for (std::uint16_t b : {1, 3}) {
    EXPECT_EQ(BarNo(b).LocalAxisCode, 1);
    EXPECT_EQ(BarNo(b).AxisValues, (std::array<double, 3>{-1, 2.5, 10}));
  }
  // Bar 2 was not selected and keeps its zero values.
  EXPECT_EQ(BarNo(2).AxisValues, (std::array<double, 3>{0, 0, 0}));
}

TEST(LocalAxisDialog, RefusedNumbersChangeNothing) {
  const struct {
    bool point;
    const char* texts[4];
    const char* message;
  } cases[] = {
      {false, {"-30", "", "", ""}, "Ngoài khoảng: Góc Bê ta (°) (0 đến 360)."},
      {true, {"", "1", "2", "-100001"}, "Ngoài khoảng: Z (m) (-100000 đến 100000)."},
      {false, {"", "", "", ""}, "Bạn chưa vào dữ liệu: Góc Bê ta (°)."},
      {true, {"", "1", "x", "3"}, "Sai kiểu dữ liệu: Y (m)."},
      {true, {"", "1", "2", ""}, "Bạn chưa vào dữ liệu: Z (m)."},
  };
  // Each case rebuilds the frame and seeds bar 2 with {5,0,0}; a refused OK leaves the dialog
  // open, posts only the first failing field's message and changes neither the bar, its selection
  // nor the modified flag. In the Y case, Z is never checked.
  for (const auto& c : cases) {
    BuildFrame();
    BarNo(2).AxisValues = {5, 0, 0};
    SelectBars({2});
    RecordingMessageSink sink;
    TfrmTrucDP d;
    d.show();
    if (c.point) d.RadioButton2->click();
    QLineEdit* const edits[] = {d.Edit1, d.Edit2, d.Edit3, d.Edit4};
    for (int i = 0; i < 4; ++i) edits[i]->setText(c.texts[i]);
    d.BtnOK->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(BarNo(2).LocalAxisCode, 0);
    EXPECT_EQ(BarNo(2).AxisValues, (std::array<double, 3>{5, 0, 0}));
    EXPECT_EQ(BarNo(2).Selected, 1);
    EXPECT_EQ(Model().Modified, 0);
  }
}

// Selects the given bars, picks reversal and expects the dialog to accept.
void Reverse(std::initializer_list<std::uint16_t> bars) {
  SelectBars(bars);
  TfrmTrucDP d;
  d.show();
  d.RadioButton3->click();
  d.BtnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(LocalAxisDialog, ReversalKeepsEveryAttributeAtItsEnd) {
  BuildFrame();
  TGraphLine& bar = BarNo(2);  // from node 2 to node 3
  bar.StartCode = "111110";
  bar.RigidZones = {0.5, 0, 0.8};
  bar.Loads[1].push_back(TBarLoad{kLoadPointFirst + 8, 0.25, -3, 0, 0, 0, 0, 0, 0});
  bar.Loads[2].push_back(TBarLoad{kLoadUniformGlobal, 0, 0, 0.5, 0, 0, -1, 0, 0});
  const TGraphLine before = bar;

  Reverse({2});
  EXPECT_EQ(bar.StartNode, 3);
  EXPECT_EQ(bar.EndNode, 2);
  // Reversal swaps the end codes and the first two rigid zones, and it leaves the third zone at
  // 0.8.
  EXPECT_EQ(bar.StartCode, "111111");
  EXPECT_EQ(bar.EndCode, "111110");
  EXPECT_EQ(bar.RigidZones, (std::array<double, 3>{0, 0.5, 0.8}));
  // The point load stays 1.5 m from node 2: at 0.75 of the bar from node 3.
  EXPECT_EQ(bar.Loads[1][0].Pos4, 0.75);
  EXPECT_EQ(bar.Loads[1][0].Val4, -3);
  // The uniform load over the half at node 2 stays there.
  EXPECT_EQ(bar.Loads[2][0].Pos1, 0.5);
  EXPECT_EQ(bar.Loads[2][0].Pos2, 1);
  EXPECT_EQ(bar.Selected, 0);
  EXPECT_EQ(Model().Modified, 1);

  // A second reversal restores every field, so the mapping is its own inverse.
  Reverse({2});
  EXPECT_TRUE(bar == before);
}

}  // namespace
}  // namespace vek
