// The output-sections and section-changes dialogs: a number typed into their spin boxes stays as
// typed, and one outside their range is refused naming the range, never brought to a bound.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/messagesink.h"
#include "common/ui/formkit.h"
#include "common/ui/vekdialog.h"
#include "guitest.h"
#include "input/mnchangetietdien.h"
#include "input/mnmcthanh.h"
#include "inputtest.h"

namespace vek {
namespace {

using namespace inputtest;

// How the user leaves the spin box for OK: OK clicked while the box keeps the focus, Tab to the
// next control and then OK, or Enter in the box (the dialog's default button).
enum class Leave { Click, Tab, Enter };

// Types text into a dialog's spin box (replacing what it shows) and presses OK: the stored value
// of bar 2, or -1 when the dialog refused the number with the message refusal (the dialog open,
// the number as typed, the bar unchanged and still selected).
template <class Dialog>
int TypeAndAccept(const char* text, std::uint8_t TGraphLine::*field,
                  const std::string& refusal = {}, Leave leave = Leave::Click) {
  BuildFrame();
  SelectBars({2});
  RecordingMessageSink sink;
  Dialog d;
  d.show();
  d.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
  d.Count->setFocus();
  d.Count->selectAll();
  QTest::keyClicks(d.Count, text);
  if (leave == Leave::Tab) {
    QTest::keyClick(d.Count, Qt::Key_Tab);
    EXPECT_FALSE(d.Count->hasFocus());
    EXPECT_EQ(d.Count->text().toStdString(), text);
  }
  if (leave == Leave::Enter)
    QTest::keyClick(d.Count, Qt::Key_Return);
  else
    d.BtnOK->click();
  EXPECT_EQ(BarNo(1).*field, 0);  // not selected
  if (d.result() != QDialog::Accepted) {
    EXPECT_EQ(sink.messages, std::vector<std::string>{refusal});
    EXPECT_EQ(d.Count->text().toStdString(), text);
    EXPECT_EQ(BarNo(2).Selected, 1);
    EXPECT_EQ(BarNo(2).*field, 0);
    return -1;
  }
  EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
  EXPECT_EQ(BarNo(2).Selected, 0);
  EXPECT_EQ(Model().Modified, 1);
  return BarNo(2).*field;
}

TEST(OutputSectionsDialog, StoresTheCountWithinTwoToTwentyTwo) {
  {
    TfrmMCThanh d;
    EXPECT_EQ(d.Count->value(), 2);
    EXPECT_EQ(d.Count->Least(), 2);
    EXPECT_EQ(d.Count->Most(), 22);
  }
  const std::string refusal = "Ngoài khoảng: Số mặt cắt (2 đến 22).";
  const struct {
    const char* typed;
    int stored;
  } cases[] = {{"7", 7}, {"22", 22}, {"25", -1}, {"999999999999", -1}, {"1", -1}, {"0", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(TypeAndAccept<TfrmMCThanh>(c.typed, &TGraphLine::Shape, refusal), c.stored)
        << c.typed;
}

TEST(SectionChangesDialog, StoresOneOrTwo) {
  {
    TfrmChangeTD d;
    EXPECT_EQ(d.Count->value(), 1);
    EXPECT_EQ(d.windowTitle().toStdString(), "Số lần thay đổi tiết diện");
  }
  const std::string refusal = "Ngoài khoảng: Số lần thay đổi tiết diện (1 đến 2).";
  const struct {
    const char* typed;
    int stored;
  } cases[] = {{"2", 2}, {"1", 1}, {"3", -1}, {"0", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(TypeAndAccept<TfrmChangeTD>(c.typed, &TGraphLine::NTD, refusal), c.stored)
        << c.typed;
}

// A number with a fraction is refused as typed however the user leaves the box for OK, never
// taken as the whole number typed before its comma or point: "2,5" with the hint to write
// decimals with a point, "1.5" as no whole number. The same box serves the run options' passes.
TEST(SectionChangesDialog, RefusesANumberWithAFractionAsTyped) {
  const std::string comma =
      "Sai kiểu dữ liệu nhập: Số lần thay đổi tiết diện '2,5' (số thập phân viết với dấu chấm), "
      "1 đến 2.";
  const std::string point = "Sai kiểu dữ liệu: Số lần thay đổi tiết diện.";
  const struct {
    const char* typed;
    Leave leave;
    const std::string& refusal;
  } cases[] = {{"2,5", Leave::Click, comma}, {"2,5", Leave::Tab, comma},
               {"2,5", Leave::Enter, comma}, {"1.5", Leave::Tab, point},
               {"1.5", Leave::Enter, point}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.leave));
    EXPECT_EQ(TypeAndAccept<TfrmChangeTD>(c.typed, &TGraphLine::NTD, c.refusal, c.leave), -1)
        << c.typed;
  }
  // A whole number is still taken however the box is left.
  for (const Leave leave : {Leave::Tab, Leave::Enter})
    EXPECT_EQ(TypeAndAccept<TfrmChangeTD>("2", &TGraphLine::NTD, {}, leave), 2);
  // The output sections' box is the same.
  EXPECT_EQ(TypeAndAccept<TfrmMCThanh>("7,5", &TGraphLine::Shape,
                                       "Sai kiểu dữ liệu nhập: Số mặt cắt '7,5' (số thập phân viết "
                                       "với dấu chấm), 2 đến 22.",
                                       Leave::Tab),
            -1);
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

// A number typed stays as typed, Enter included; the arrows step within the range; the reader
// refuses a number outside it naming the field and the range, and takes one within.
TEST(BoundedSpinBox, ATypedNumberStaysAsTypedAndOutsideTheRangeIsRefused) {
  RecordingMessageSink sink;
  QWidget form;
  auto* label = new QLabel("Count", &form);
  auto* box = new BoundedSpinBox(2, 22, 2, &form);
  label->setBuddy(box);
  form.show();
  box->selectAll();
  QTest::keyClicks(box, "30");
  EXPECT_EQ(box->text().toStdString(), "30");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(box->text().toStdString(), "30");
  int value = 0;
  EXPECT_FALSE(box->ReadInRange(value));
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Ngoài khoảng: Count (2 đến 22)."});
  box->stepBy(1);  // back into the range
  EXPECT_EQ(box->value(), 22);
  EXPECT_TRUE(box->ReadInRange(value));
  EXPECT_EQ(value, 22);
  box->selectAll();
  QTest::keyClicks(box, "a5");  // a letter is not taken
  EXPECT_EQ(box->text().toStdString(), "5");
  EXPECT_TRUE(box->ReadInRange(value));
  EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace vek
