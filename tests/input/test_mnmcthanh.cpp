// The output-sections and section-changes dialogs: their spin boxes bring a typed number outside
// their range to the nearest bound.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/ui/formkit.h"
#include "common/ui/vekdialog.h"
#include "guitest.h"
#include "input/mnchangetietdien.h"
#include "input/mnmcthanh.h"
#include "inputtest.h"

namespace vek {
namespace {

using namespace inputtest;

// Types text into a dialog's spin box (replacing what it shows) and presses OK; the stored value
// of bar 2.
template <class Dialog>
int TypeAndAccept(const char* text, std::uint8_t TGraphLine::*field) {
  BuildFrame();
  SelectBars({2});
  Dialog d;
  d.show();
  d.Count->selectAll();
  QTest::keyClicks(d.Count, text);
  d.BtnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(BarNo(2).Selected, 0);
  EXPECT_EQ(BarNo(1).*field, 0);  // not selected
  return BarNo(2).*field;
}

TEST(OutputSectionsDialog, StoresTheCountWithinTwoToTwentyTwo) {
  {
    TfrmMCThanh d;
    EXPECT_EQ(d.Count->value(), 2);
    EXPECT_EQ(d.Count->minimum(), 2);
    EXPECT_EQ(d.Count->maximum(), 22);
  }
  const struct {
    const char* typed;
    int stored;
  } cases[] = {{"7", 7}, {"22", 22}, {"25", 22}, {"999999999999", 22}, {"1", 2}, {"0", 2}};
  for (const auto& c : cases)
    EXPECT_EQ(TypeAndAccept<TfrmMCThanh>(c.typed, &TGraphLine::Shape), c.stored) << c.typed;
  EXPECT_EQ(Model().Modified, 1);
}

TEST(SectionChangesDialog, StoresOneOrTwo) {
  {
    TfrmChangeTD d;
    EXPECT_EQ(d.Count->value(), 1);
    EXPECT_EQ(d.windowTitle().toStdString(), "Số lần thay đổi tiết diện");
  }
  const struct {
    const char* typed;
    int stored;
  } cases[] = {{"2", 2}, {"1", 1}, {"3", 2}, {"0", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(TypeAndAccept<TfrmChangeTD>(c.typed, &TGraphLine::NTD), c.stored) << c.typed;
}

TEST(SectionChangesDialog, OkSwitchesTheSectionLinesOff) {
  BuildFrame();
  SelectBars({3});
  Program().ShowSectionLines = 1;
  OnNextModalBox([](QDialog* d) {
    static_cast<TfrmChangeTD*>(d)->Count->setValue(2);
    d->findChild<QPushButton*>("BtnOK")->click();
  });
  EXPECT_TRUE(RunTfrmChangeTD());
  EXPECT_EQ(BarNo(3).NTD, 2);
  EXPECT_EQ(Program().ShowSectionLines, 0);
  // Cancel leaves the display as it is.
  Program().ShowSectionLines = 1;
  OnNextModalBox([](QDialog* d) { d->findChild<QPushButton*>("BtnCancel")->click(); });
  EXPECT_FALSE(RunTfrmChangeTD());
  EXPECT_EQ(Program().ShowSectionLines, 1);
}

TEST(BoundedSpinBox, EnterTakesTheBoundedNumber) {
  BoundedSpinBox box(2, 22, 2);
  box.show();
  box.selectAll();
  QTest::keyClicks(&box, "30");
  EXPECT_EQ(box.text().toStdString(), "30");  // typed as it stands
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.value(), 22);
  EXPECT_EQ(box.text().toStdString(), "22");
  box.selectAll();
  QTest::keyClicks(&box, "a5");  // a letter is not taken
  EXPECT_EQ(box.text().toStdString(), "5");
}

}  // namespace
}  // namespace vek
