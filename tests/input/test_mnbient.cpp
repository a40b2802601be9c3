// The end-release dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "common/ui/untranslation.h"
#include "common/texts.h"
#include "input/mnbient.h"
#include "inputtest.h"

namespace vek {
namespace {

using namespace inputtest;

TEST(ReleaseDialog, CodesGoToTheChosenEnds) {
  const struct {
    const char* what;
    std::vector<QCheckBox* TfrmDKBThanh::*> components;
    bool start, end;
    const char* startBefore;
    const char* endBefore;
    const char* startAfter;
    const char* endAfter;
  } cases[] = {
      {"M3 at both ends", {&TfrmDKBThanh::CheckBox6}, true, true, "111111", "111111", "111110",
       "111110"},
      // The end alone: the start goes back to no release, also on a truss bar.
      {"N at the end of a truss bar", {&TfrmDKBThanh::CheckBox1}, false, true, "2", "111111",
       "111111", "011111"},
      {"N at the end after a start release", {&TfrmDKBThanh::CheckBox1}, false, true, "111110",
       "111111", "111111", "011111"},
      // A crane bar given a start release becomes an ordinary bar.
      {"M3 at the start of a crane bar", {&TfrmDKBThanh::CheckBox6}, true, false, "5", "011111",
       "111110", "011111"},
      {"N, Q2 and M3 at the start",
       {&TfrmDKBThanh::CheckBox1, &TfrmDKBThanh::CheckBox2, &TfrmDKBThanh::CheckBox6}, true,
       false, "111111", "111110", "001110", "111110"},
      {"no end chosen", {&TfrmDKBThanh::CheckBox6}, false, false, "4", "011111", "4", "011111"},
      {"no component at the end", {}, false, true, "111110", "011111", "111111", "111111"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildFrame();
    BarNo(2).StartCode = c.startBefore;
    BarNo(2).EndCode = c.endBefore;
    SelectBars({2});
    TfrmDKBThanh d;
    d.show();
    for (auto box : c.components) (d.*box)->setChecked(true);
    d.CheckBox7->setChecked(c.start);
    d.CheckBox8->setChecked(c.end);
    d.BtnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(BarNo(2).StartCode, c.startAfter);
    EXPECT_EQ(BarNo(2).EndCode, c.endAfter);
    EXPECT_EQ(BarNo(2).Selected, 0);
    EXPECT_EQ(BarNo(1).StartCode, "111111");  // not selected
    EXPECT_EQ(Model().Modified, 1);
  }
}

TEST(ReleaseDialog, OnlyInPlaneComponentsAndModifiedWithoutSelection) {
  BuildFrame();
  TfrmDKBThanh d;
  d.show();
  for (QCheckBox* b : {d.CheckBox1, d.CheckBox2, d.CheckBox6, d.CheckBox7, d.CheckBox8}) {
    EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(b->isChecked());
  }
  for (QCheckBox* b : {d.CheckBox3, d.CheckBox4, d.CheckBox5}) EXPECT_FALSE(b->isEnabled());
  EXPECT_EQ(d.ComposedCode(), "111111");
  QTest::keyClick(&d, Qt::Key_Return);  // Enter is OK
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Model().Modified, 1);
}

TEST(ReleaseDialog, CancelChangesNothing) {
  BuildFrame();
  SelectBars({2});
  TfrmDKBThanh d;
  d.show();
  d.CheckBox6->setChecked(true);
  d.CheckBox7->setChecked(true);
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(BarNo(2).StartCode, "111111");
  EXPECT_EQ(BarNo(2).Selected, 1);
  EXPECT_EQ(Model().Modified, 0);
}

TEST(ReleaseDialog, Translates) {
  LanguageCode = kLanguageEnglish;
  TfrmDKBThanh d;
  EXPECT_EQ(d.windowTitle().toStdString(), "Frame Release");
  EXPECT_EQ(d.CheckBox1->text().toStdString(), "Axial N");
  EXPECT_EQ(d.CheckBox7->text().toStdString(), "End I");
  EXPECT_EQ(d.CheckBox8->text().toStdString(), "End J");
}

}  // namespace
}  // namespace vek
