// The support dialog: presets, codes and the table of support codes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "input/mndkbnut.h"
#include "inputtest.h"

namespace vek {
namespace {

using namespace inputtest;

// Assigns the code of a preset to the given nodes through the dialog.
void AssignPreset(std::initializer_list<std::uint16_t> nodes, QToolButton* TfrmDKBNut::*preset) {
  SelectNodes(nodes);
  TfrmDKBNut d;
  d.show();
  (d.*preset)->click();
  d.SpeedButton1->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(SupportDialog, PresetsSetAllSixBoxes) {
  const struct {
    QToolButton* TfrmDKBNut::*button;
    const char* code;
    bool shown;
  } presets[] = {
      {&TfrmDKBNut::SpeedButton3, "111111", true},  {&TfrmDKBNut::SpeedButton4, "111000", true},
      {&TfrmDKBNut::SpeedButton10, "100000", true}, {&TfrmDKBNut::SpeedButton5, "010000", false},
      {&TfrmDKBNut::SpeedButton6, "001000", true},  {&TfrmDKBNut::SpeedButton7, "100111", true},
      {&TfrmDKBNut::SpeedButton8, "010111", false}, {&TfrmDKBNut::SpeedButton12, "001111", true},
      {&TfrmDKBNut::SpeedButton9, "000000", true},
  };
  TfrmDKBNut d;
  d.show();
  EXPECT_EQ(d.ComposedCode(), "000000");  // nothing ticked on opening
  // Only UX, UZ and RY are shown.
  EXPECT_TRUE(d.CheckBox1->isVisible() && d.CheckBox3->isVisible() && d.CheckBox5->isVisible());
  EXPECT_FALSE(d.CheckBox2->isVisible() || d.CheckBox4->isVisible() || d.CheckBox6->isVisible());
  int left = -1;
  for (const auto& p : presets) {
    SCOPED_TRACE(p.code);
    QToolButton* b = d.*(p.button);
    EXPECT_EQ(b->isVisible(), p.shown);
    EXPECT_TRUE(b->text().isEmpty());  // pictures only
    EXPECT_FALSE(b->icon().isNull());
    if (p.shown) {  // left to right in table order
      EXPECT_GT(b->x(), left);
      left = b->x();
    }
    b->click();
    EXPECT_EQ(d.ComposedCode(), p.code);
  }
  // A box ticked by hand adds to the code of a preset.
  d.SpeedButton6->click();
  d.CheckBox1->setChecked(true);
  EXPECT_EQ(d.ComposedCode(), "101000");
}

TEST(SupportDialog, OkGivesTheSelectedNodesOneEntryOfTheTable) {
  BuildFrame();
  AssignPreset({1, 4}, &TfrmDKBNut::SpeedButton4);  // both pinned
  AssignPreset({2}, &TfrmDKBNut::SpeedButton3);
  TModel& m = Model();
  ASSERT_EQ(m.SupportCodes.size(), 2u);
  EXPECT_EQ(m.SupportCodes.At1(1), "111000");
  EXPECT_EQ(m.SupportCodes.At1(2), "111111");
  EXPECT_EQ(NodeNo(1).SupportCode, 1);
  EXPECT_EQ(NodeNo(4).SupportCode, 1);
  EXPECT_EQ(NodeNo(2).SupportCode, 2);
  EXPECT_EQ(NodeNo(3).SupportCode, 0);
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(m.Modified, 1);
  // The same code again is the same entry; a code no node uses any more stays in the table.
  AssignPreset({3}, &TfrmDKBNut::SpeedButton3);
  AssignPreset({2}, &TfrmDKBNut::SpeedButton9);
  EXPECT_EQ(NodeNo(3).SupportCode, 2);
  EXPECT_EQ(NodeNo(2).SupportCode, 0);
  EXPECT_EQ(m.SupportCodes.size(), 2u);
}

TEST(SupportDialog, NoBoxTickedFreesTheNodes) {
  BuildFrame();
  TModel& m = Model();
  m.SupportCodes.push_back("111111");
  NodeNo(1).SupportCode = 1;
  SelectNodes({1});
  {
    TfrmDKBNut d;
    d.show();
    QTest::keyClick(&d, Qt::Key_Return);  // Enter is OK
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(NodeNo(1).SupportCode, 0);
  EXPECT_EQ(m.SupportCodes.size(), 1u);  // "000000" is not stored
  // A "000000" read from a model file is used as it stands.
  m.SupportCodes.push_back("000000");
  SelectNodes({1});
  TfrmDKBNut d;
  d.show();
  d.SpeedButton1->click();
  EXPECT_EQ(NodeNo(1).SupportCode, 2);
}

TEST(SupportDialog, FullTableRefusesANewCodeAndChangesNoNode) {
  BuildFrame();
  TModel& m = Model();
  // A model file filled the table with codes of its own.
  for (int k = 0; m.SupportCodes.size() < kMaxSupportCodes; ++k)
    m.SupportCodes.push_back(std::string(1, 'C').append(std::to_string(k)));
  m.SupportCodes.back() = "111111";
  NodeNo(1).SupportCode = 7;
  SelectNodes({1, 2});
  RecordingMessageSink sink;
  TfrmDKBNut d;
  d.show();
  d.SpeedButton4->click();  // "111000" is not in the table
  d.SpeedButton1->click();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], "Bảng mã điều kiện biên đã có đủ 200 mã, không thêm được mã mới");
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(m.SupportCodes.size(), 200u);
  EXPECT_EQ(NodeNo(1).SupportCode, 7);
  EXPECT_EQ(NodeNo(2).SupportCode, 0);
  EXPECT_EQ(SelectedCount(), 2);
  EXPECT_EQ(m.Modified, 0);
  // A code the full table holds is still given.
  d.SpeedButton3->click();
  d.SpeedButton1->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(NodeNo(1).SupportCode, 200);
  EXPECT_EQ(NodeNo(2).SupportCode, 200);
}

TEST(SupportDialog, CancelAndEscChangeNothing) {
  BuildFrame();
  SelectNodes({1});
  TfrmDKBNut d;
  d.show();
  d.SpeedButton3->click();
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(NodeNo(1).SupportCode, 0);
  EXPECT_EQ(NodeNo(1).Selected, 1);
  EXPECT_TRUE(Model().SupportCodes.empty());
}

TEST(SupportDialog, Translates) {
  LanguageCode = kLanguageEnglish;
  TfrmDKBNut d;
  EXPECT_EQ(d.windowTitle().toStdString(), "Support");
  EXPECT_EQ(d.CheckBox1->text().toStdString(), "Translation direction X");
  EXPECT_EQ(d.CheckBox5->text().toStdString(), "Rotation about Y axis");
  EXPECT_EQ(d.SpeedButton1->text().toStdString(), "&Accept");
}

}  // namespace
}  // namespace vek
