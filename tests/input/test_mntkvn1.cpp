/*
 * Drives the steel design-type parameter dialog TfrmTKVN1 and the design-type list TfrmDnTK1
 * through their widgets, then checks what reaches Model().DesignDefsWork. A dialog built with true
 * and 0 adds a new entry. One built with false and 1 edits the first working entry, so each test
 * seeds the working list before constructing it. Every refused OK is expected to post exactly one
 * message to a RecordingMessageSink and to leave the entry equal to a copy taken beforehand. The
 * list test nests dialogs with ActOnNext and checks that a rename reaches the bars once the list
 * run ends.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/messagesink.h"
#include "input/mndntk1.h"
#include "input/mntkvn1.h"
#include "input/steeltypeparts.h"
#include "inputtest.h"

namespace vek {
namespace {

using inputtest::ActOnNext;
using inputtest::Bar;
using inputtest::BuildBars;

// Copies the visible texts of a list widget in row order, so a test can compare the rolled-section
// catalogue as plain strings.
std::vector<std::string> Items(const QListWidget* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
  return items;
}

// Builds a beam entry whose factors, kind and thickness differ from the new-entry defaults checked
// below, so a reopened dialog showing 0.95 or 1.1 can only have read them from the entry; Name and
// OldName start equal.
TTKeThep DesignType(const std::string& name, const std::string& ktd) {
  TTKeThep d;
  d.Name = d.OldName = name;
  d.KTD = ktd;
  d.KIEU = "DAM";
  d.GM = 0.95;
  d.PX = 1.2;
  d.PY = 0.7;
  d.HSTD = 1.1;
  d.FIXD = "TD";
  return d;
}

TEST(DesignTypeParameters, ANewTypeAcceptedAtOnce) {
  auto& work = Model().DesignDefsWork;
  TfrmTKVN1 d(nullptr, true, 0);
  d.show();
  // Only the name is typed, so every other field checked below must come from the dialog's
  // defaults for a new entry.
  d.TypeName->setText("COT1");
  d.BtnOK->click();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  ASSERT_EQ(work.size(), 1u);
  const TTKeThep& t = work[0];
  EXPECT_EQ(t.Name, "COT1");
  EXPECT_EQ(t.OldName, "COT1");
  EXPECT_EQ(t.KIEU, "COT");
  EXPECT_EQ(t.GM, 1);
  EXPECT_EQ(t.PX, 1);
  EXPECT_EQ(t.PY, 1);
  EXPECT_EQ(t.HSTD, 1.05);
  EXPECT_EQ(t.KTD, "ITH");
  EXPECT_EQ(t.FIXH, 0);
  EXPECT_EQ(t.FIXB, 0);
  EXPECT_EQ(t.FIXD, "TD");
  // All three proportion ratios start at zero; the sum checks them in one assertion.
  EXPECT_EQ(t.TLBH + t.TLDBH + t.TLDCH, 0);
}

TEST(DesignTypeParameters, BoxesOfTheBuiltUpSection) {
  TfrmTKVN1 d(nullptr, true, 0);
  d.show();
  // Before any box is ticked, the height edit and the rolled list are both disabled; ticking
  // HeightGiven enables only its own edit.
  EXPECT_FALSE(d.Height->isEnabled());
  EXPECT_FALSE(d.RolledList->isEnabled());
  d.HeightGiven->setChecked(true);
  EXPECT_TRUE(d.Height->isEnabled());
  d.WidthGiven->setChecked(true);  // the width box excludes the height box
  EXPECT_FALSE(d.HeightGiven->isChecked());
  EXPECT_FALSE(d.Height->isEnabled());
  EXPECT_TRUE(d.Width->isEnabled());
  d.ThicknessesGiven->setChecked(true);
  EXPECT_TRUE(d.Thicknesses->isEnabled() && d.AddThickness->isEnabled());
  // ">>" appends a thickness that reads as a whole number.
  RecordingMessageSink sink;
  // Of the three entries, "x" is refused with one type message and the other two are appended with
  // a comma, giving "8,10"; one sink spans the loop, so the message list proves the count.
  for (const char* t : {"8", "x", "10"}) {
    d.Thickness->setText(t);
    d.AddThickness->click();
  }
  EXPECT_EQ(d.Thicknesses->text(), "8,10");
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Sai kiểu dữ liệu: Chiều dầy thép sử dụng (mm)."});
  // The rolled option disables every built-up control.
  d.RolledSection->setChecked(true);
  // The rolled list is enabled only with RolledSection; the loop names each widget in the failure
  // output through objectName.
  EXPECT_TRUE(d.RolledList->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{d.ThicknessesGiven, d.WidthGiven, d.HeightGiven, d.ProportionsGiven,
                                                    d.Width, d.Thicknesses, d.AddThickness})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST(DesignTypeParameters, ValuesThatDoNotReadLeaveTheWorkingCopy) {
  RecordingMessageSink sink;
  auto& work = Model().DesignDefsWork;
  // The entry is seeded at index 0 and copied, so each refused OK below can be compared field by
  // field with ==.
  work.push_back(DesignType("KEO1", "ITH"));
  const TTKeThep before = work[0];
  TfrmTKVN1 d(nullptr, false, 1);
  d.show();
  d.TypeName->setText("KEO2");
  d.InPlaneFactor->setText("-1");  // factors not above 0 are refused, as the model file does
  // Three OK clicks fail in turn, each on a different field, with the earlier fields already
  // corrected: the range check on the factor, the thickness text with a space, then a flange ratio
  // that is not a number.
  d.BtnOK->click();
  d.InPlaneFactor->setText("0.5");
  d.ThicknessesGiven->setChecked(true);
  d.Thicknesses->setText("8, 10");  // a blank would not come back from the file
  d.BtnOK->click();
  d.Thicknesses->setText("8,10");
  d.ProportionsGiven->setChecked(true);
  d.WidthRatio->setText("0.3");
  d.FlangeRatio->setText("abc");
  d.BtnOK->click();
  // One message per refused click, in click order, and none of the refused clicks wrote any field
  // of the working entry.
  EXPECT_EQ(sink.messages,
            (std::vector<std::string>{
                "Ngoài khoảng: Hệ số chiều dài tính toán trong mặt phẳng (Mx) (trên 0 đến 100).",
                "Sai kiểu dữ liệu: Chiều dầy thép sử dụng (mm).", "Sai kiểu dữ liệu: dtc/H."}));
  EXPECT_TRUE(work[0] == before);
  d.FlangeRatio->setText("0.02");
  d.WebRatio->setText("0.01");
  // With every field readable the same dialog accepts: the new name goes to Name while OldName
  // keeps KEO1, and each edit lands in its own field, e.g. WidthRatio 0.3 in TLBH, FlangeRatio
  // 0.02 in TLDCH and WebRatio 0.01 in TLDBH.
  d.BtnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(work[0].Name, "KEO2");
  EXPECT_EQ(work[0].OldName, "KEO1");
  EXPECT_EQ(work[0].PX, 0.5);
  EXPECT_EQ(work[0].FIXD, "8,10");
  EXPECT_EQ(work[0].TLBH, 0.3);
  EXPECT_EQ(work[0].TLDCH, 0.02);
  EXPECT_EQ(work[0].TLDBH, 0.01);
}

TEST(DesignTypeParameters, ABuiltUpTypeReopened) {
  auto& work = Model().DesignDefsWork;
  TTKeThep t = DesignType("KEO1", "ITH");
  // A nonzero FIXH ticks HeightGiven on opening, and nonzero ratios tick ProportionsGiven.
  t.FIXH = 0.6;
  t.FIXD = "8";  // one character: not a restriction
  t.TLBH = 0.3;
  t.TLDCH = 0.02;
  t.TLDBH = 0.01;
  work.push_back(t);
  TfrmTKVN1 d(nullptr, false, 1);
  d.show();
  EXPECT_TRUE(d.BeamKind->isChecked());
  EXPECT_EQ(d.ConditionFactor->text(), "0.95");
  EXPECT_EQ(d.SectionIncrease->text(), "1.1");
  EXPECT_TRUE(d.HeightGiven->isChecked());
  EXPECT_EQ(d.Height->text(), "0.6");
  // With a one-character FIXD the thickness box stays unticked, yet the edit still shows the
  // stored text.
  EXPECT_FALSE(d.ThicknessesGiven->isChecked());
  EXPECT_EQ(d.Thicknesses->text(), "8");
  EXPECT_TRUE(d.ProportionsGiven->isChecked());
  EXPECT_EQ(d.FlangeRatio->text(), "0.02");
  // Without the proportions box the entry keeps its proportions; the thickness becomes "TD".
  d.ProportionsGiven->setChecked(false);
  d.BtnOK->click();
  EXPECT_EQ(work[0].FIXD, "TD");
  // FIXH stays 0.6 because HeightGiven is still ticked.
  EXPECT_EQ(work[0].FIXH, 0.6);
  EXPECT_EQ(work[0].TLBH, 0.3);
  EXPECT_EQ(work[0].TLDBH, 0.01);
}

TEST(DesignTypeParameters, RolledSections) {
  RecordingMessageSink sink;
  auto& work = Model().DesignDefsWork;
  {
    TfrmTKVN1 d(nullptr, true, 0);
    d.show();
    d.TypeName->setText("XA1");
    d.RolledSection->setChecked(true);
    const auto items = Items(d.RolledList);
    // The catalogue holds 23 sections, I10 first and I60 last, and it opens with no row chosen.
    ASSERT_EQ(items.size(), 23u);
    EXPECT_EQ(items.front(), "I10");
    EXPECT_EQ(items.back(), "I60");
    EXPECT_EQ(d.RolledList->currentRow(), -1);
    d.BtnOK->click();  // no row chosen
    // The refused OK posts one message and adds nothing, so the entry is created only by the
    // second OK.
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Chưa chọn tiết diện thép định hình"});
    EXPECT_TRUE(work.empty());
    // Selects the row by its text rather than by a fixed index, so the test does not depend on the
    // catalogue's order.
    d.RolledList->setCurrentRow(static_cast<int>(
        std::find(items.begin(), items.end(), "I30a") - items.begin()));
    d.BtnOK->click();
  }
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].KTD, "I30A");  // in capitals, as the model file gives it back
  EXPECT_EQ(work[0].FIXD, "TD");   // a new entry: no sizes, no proportions
  EXPECT_EQ(work[0].FIXH + work[0].FIXB + work[0].TLBH + work[0].TLDBH + work[0].TLDCH, 0);
  {
    // Reopening the stored entry matches I30A against the catalogue regardless of case and selects
    // the row shown as I30a.
    TfrmTKVN1 d(nullptr, false, 1);
    d.show();
    EXPECT_TRUE(d.RolledSection->isChecked());
    ASSERT_NE(d.RolledList->currentItem(), nullptr);
    EXPECT_EQ(d.RolledList->currentItem()->text(), "I30a");
  }
  // A section the run does not know opens with no row chosen.
  work[0].KTD = "I70B";
  TfrmTKVN1 d(nullptr, false, 1);
  d.show();
  EXPECT_TRUE(d.RolledSection->isChecked());
  // Such an entry is still shown as rolled; only the row selection is empty.
  EXPECT_EQ(d.RolledList->currentRow(), -1);
}

TEST(DesignTypeParameters, ThicknessLists) {
  // Accepted lists are empty, TD in either case, or comma-separated whole numbers above zero;
  // refused lists have empty items, spaces, other separators, signs, decimals, zero, or a leading
  // zero as in 6,00.
  for (const char* good : {"", "TD", "td", "8", "6,8,10,12"}) EXPECT_TRUE(IsThicknessList(good)) << good;
  for (const char* bad : {"8,", ",8", "8,,10", "8 10", " 8", "8;10", "-8", "8.5", "TDX", "0",
                          "0,8", "6,00"})
    EXPECT_FALSE(IsThicknessList(bad)) << bad;
}

// The working-condition factor is taken above 0 and up to 1.2, as the model file takes it: a
// factor outside is refused with the field focused and the working copy left as it was.
TEST(DesignTypeParameters, ConditionFactorAboveZeroUpTo1_2) {
  RecordingMessageSink sink;
  auto& work = Model().DesignDefsWork;
  work.push_back(DesignType("KEO1", "ITH"));
  const TTKeThep before = work[0];
  TfrmTKVN1 d(nullptr, false, 1);
  d.show();
  // The sink is cleared on each pass, so each bad value must yield exactly one message; 0 and 1.21
  // sit just outside the bounds, and 1.2 after the loop shows that the upper bound is included.
  for (const char* bad : {"0", "-1", "1.21", "10"}) {
    SCOPED_TRACE(bad);
    sink.messages.clear();
    d.ConditionFactor->setText(bad);
    d.BtnOK->click();
    EXPECT_EQ(sink.messages, std::vector<std::string>{
                                 "Ngoài khoảng: Hệ số điều kiện làm việc (Gm) (trên 0 đến 1.2)."});
    EXPECT_TRUE(work[0] == before);
  }
  d.ConditionFactor->setText("1.2");
  d.BtnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(work[0].GM, 1.2);
}

TEST(DesignTypeList, NamesMustDifferAndTheBarsFollowARename) {
  // Two bars and two entries: bar 1 uses COT1 as its design type, while bar 2 names KEO1 only as
  // its check type.
  BuildBars({1, 2});
  TModel& m = Model();
  m.DesignDefs.push_back(DesignType("COT1", "ITH"));
  m.DesignDefs.push_back(DesignType("KEO1", "ITH"));
  Bar(1).DesignDef = "COT1";
  Bar(2).CheckDef = "KEO1";  // the check type field does not count
  ActOnNext<TfrmDnTK1>([](TfrmDnTK1& list) {
    // The delete button turns on for row 1, KEO1, which no bar uses as a design type.
    EXPECT_FALSE(list.BtnXoa->isEnabled());
    list.ListBox->setCurrentRow(1);
    EXPECT_TRUE(list.BtnXoa->isEnabled());
    list.ListBox->setCurrentRow(0);
    // ActOnNext queues the callback for the next TfrmTKVN1 to open, so it is set before BtnXem
    // opens the parameter dialog for row 0; the duplicate name is refused, then COT2 is accepted.
    ActOnNext<TfrmTKVN1>([](TfrmTKVN1& d) {
      RecordingMessageSink sink;
      d.TypeName->setText("KEO1");
      d.BtnOK->click();
      EXPECT_EQ(sink.messages,
                std::vector<std::string>{"Tên kiểu thiết kế thép đã tồn tại, mời bạn nhập lại"});
      d.TypeName->setText("COT2");
      d.BtnOK->click();
    });
    list.BtnXem->click();
    list.SpeedButton1->click();
  });
  // The run reports true, the rename of COT1 reaches bar 1, and the committed entry's OldName
  // becomes COT2, so a later rename starts from that name.
  EXPECT_TRUE(RunTfrmDnTK1(nullptr, ListCommand::Define));
  EXPECT_EQ(Bar(1).DesignDef, "COT2");
  EXPECT_EQ(m.DesignDefs[0].OldName, "COT2");
}

TEST(DesignTypeList, NoParameterDialogForAnUnknownDesignCode) {
  // With SteelCode 4 the add button brings up no parameter dialog, so no working entry appears.
  Model().SteelCode = 4;
  TfrmDnTK1 list;
  list.show();
  list.BtnThem->click();  // nothing comes up
  EXPECT_TRUE(Model().DesignDefsWork.empty());
}

}  // namespace
}  // namespace vek
