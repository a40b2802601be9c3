// The bar-load dialogs: the load each one makes, "Thêm", "Chèn" and "Xoá" on the selected bars of
// the chosen case, relative and absolute distances, and refusals that change nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/ui/editvalidation.h"
#include "loadfixture.h"
#include "loads/mnttbt.h"
#include "loads/mnttht.h"
#include "loads/mnttpb.h"
#include "loads/mntttt.h"

namespace vek::loadstest {
namespace {

// Sets the four edits in order from the four texts; callers pass a dialog's four distance edits or
// its four value edits.
void SetTexts(const std::array<QLineEdit*, 4>& edits, std::array<const char*, 4> texts) {
  for (std::size_t i = 0; i < 4; ++i) edits[i]->setText(texts[i]);
}

// Case 2 is current, and the dialog opens on it with Z chosen and the first distance focused. The
// distances keep what the dialog puts there, so the pairs come out at 0, 0.25, 0.75 and 1 with the
// values 0, 10, 10 and 0, giving kind 9.
TEST(ConcentratedLoads, FourPairsAlongZOnTheCurrentCase) {
  BuildThreeCaseModel();
  Model().CurrentLoadCase = 2;
  SelectBars({1});
  ASSERT_TRUE(RunWith<TfrmTTTT>(&RunTfrmTTTT, [](TfrmTTTT& d) {
    EXPECT_EQ(d.ChosenCase(), 2);
    EXPECT_EQ(d.ComboBox2->currentText().trimmed().toStdString(), "Z");
    EXPECT_EQ(d.focusWidget(), d.DistanceEdits[0]);
    SetTexts(d.ValueEdits, {"0", "10", "10", "0"});
    QTest::keyClick(d.ValueEdits[3], Qt::Key_Return);  // Enter is "Thêm"
  }));
  ASSERT_EQ(LoadsOf(1, 2).size(), 1u);
  EXPECT_EQ(LoadsOf(1, 2)[0], (TBarLoad{9, 0, 0, 0.25, 10, 0.75, 10, 1, 0}));
  // Adding clears the bar's selection and marks the model modified.
  EXPECT_EQ(Model().Bars[0].Selected, 0);
  EXPECT_EQ(Model().Modified, 1);
  ExpectModelFileRoundTrip();
}

TEST(ConcentratedLoads, KindFollowsForceOrMomentAndDirection) {
  struct Case {
    bool moment;
    int direction;
    int kind;
  };
  // Each row pairs force or moment and a direction index with the load kind expected.
  for (const Case& c : {Case{false, 0, 1}, Case{false, 4, 8}, Case{true, 1, 5}, Case{true, 5, 12},
                        Case{false, 3, 7}, Case{true, 3, 10}}) {
    // The model is rebuilt each time, so bar 1 holds only the fixture's case-1 self weight and the
    // new load is second in its list.
    BuildThreeCaseModel();
    SelectBars({1});
    TfrmTTTT d;
    d.show();
    (c.moment ? d.RadioButton2 : d.RadioButton1)->setChecked(true);
    d.ComboBox2->setCurrentIndex(c.direction);
    d.ValueEdits[0]->setText("1");
    d.BitBtThem->click();
    ASSERT_EQ(LoadsOf(1, 1).size(), 2u);
    EXPECT_EQ(LoadsOf(1, 1)[1].Kind, c.kind) << c.moment << " " << c.direction;
  }
}

TEST(ConcentratedLoads, AddReplaceAndEraseOnTheChosenCase) {
  BuildThreeCaseModel();
  // Run twice on bars 1 and 3, which have no case-3 loads in the fixture, so each ends with two;
  // the selection is set again each time because adding clears it.
  auto add = [](TfrmTTTT& d) {
    d.ComboBox1->setCurrentIndex(2);  // case 3, not the current one
    d.ValueEdits[1]->setText("5");
    d.BitBtThem->click();
  };
  for (int i = 0; i < 2; ++i) {
    SelectBars({1, 3});
    ASSERT_TRUE(RunWith<TfrmTTTT>(&RunTfrmTTTT, add));
  }
  EXPECT_EQ(LoadsOf(1, 3).size(), 2u);
  EXPECT_EQ(LoadsOf(3, 3).size(), 2u);
  // The views now show the case the loads went to.
  EXPECT_EQ(Model().CurrentLoadCase, 3);
  // The other bar keeps its load of that case.
  EXPECT_EQ(LoadsOf(2, 3).size(), 1u);
  // "Chèn" replaces bar 1's case-3 list with the one new load of value -3.
  SelectBars({1});
  ASSERT_TRUE(RunWith<TfrmTTTT>(&RunTfrmTTTT, [](TfrmTTTT& d) {
    d.ComboBox1->setCurrentIndex(2);
    d.ValueEdits[0]->setText("-3");
    d.BitBtChen->click();
  }));
  ASSERT_EQ(LoadsOf(1, 3).size(), 1u);
  EXPECT_EQ(LoadsOf(1, 3)[0].Val1, -3);
  ExpectModelFileRoundTrip();
}

// "Xoá" of every bar-load dialog empties the chosen case's list of the selected bars, whatever
// kinds it holds, and reads no field.
TEST(BarLoadDialogs, EraseEmptiesLoadsOfEveryKind) {
  // Bar 2's case-1 list gets point, piecewise and wind loads beside the fixture's uniform load, so
  // erasing has several kinds to remove.
  auto mixed = [] {
    BuildThreeCaseModel();
    using namespace examplemodels;
    AddLoad(2, 1, Points(kLoadPointFirst + 8, {{0.5, -2}}));
    AddLoad(2, 1, Points(kLoadPiecewiseFirst + 1, {{0, 1}, {1, 2}}));
    AddLoad(2, 1, Wind(kLoadWindFirst + 3, 6, 0.8));
    SelectBars({2});
  };
  // Every line edit holds a non-number, yet erasing must still succeed and accept the dialog.
  auto erase = [](BarLoadDialog& d) {
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) e->setText("x");
    d.BitBtXoaClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  };
  {
    // Each block rebuilds the model, so every dialog erases a full list; none of these dialogs is
    // shown.
    mixed();
    TfrmTTTT d;
    erase(d);
  }
  EXPECT_TRUE(LoadsOf(2, 1).empty());
  // Only the chosen case is emptied; case 2 keeps the fixture's one load.
  EXPECT_EQ(LoadsOf(2, 2).size(), 1u);
  {
    mixed();
    TfrmTTPB d;
    erase(d);
  }
  EXPECT_TRUE(LoadsOf(2, 1).empty());
  {
    mixed();
    TfrmTTHT d;
    erase(d);
  }
  EXPECT_TRUE(LoadsOf(2, 1).empty());
  {
    mixed();
    TfrmTTBT d;
    erase(d);
  }
  EXPECT_TRUE(LoadsOf(2, 1).empty());
  EXPECT_EQ(Model().Bars[1].Selected, 0);
  ExpectModelFileRoundTrip();
}

TEST(BarLoadDialogs, AbsoluteDistancesBecomeFractionsOfEachBar) {
  BuildThreeCaseModel();
  SelectBars({1});  // 4 m
  // On bar 1 (4 m), switching to absolute distances resets the end field to "0". Then 1 m and 3 m
  // become 1/4 = 0.25 and 3/4 = 0.75, and -2 lands in the third value slot of kind 14.
  ASSERT_TRUE(RunWith<TfrmTTPB>(&RunTfrmTTPB, [](TfrmTTPB& d) {
    d.RadioButton4->click();
    EXPECT_EQ(d.Edit2->text().toStdString(), "0");
    d.Edit1->setText("1");
    d.Edit2->setText("3");
    d.Edit7->setText("-2");
    d.BitBtThem->click();
  }));
  EXPECT_EQ(LoadsOf(1, 1).back(), (TBarLoad{14, 0.25, 0, 0.75, 0, 0, -2, 0, 0}));

  SelectBars({2});  // 6 m
  // On bar 2 (6 m), 2, 4 and 6 m become 1/3, 2/3 and 1; "Chèn" replaces the fixture's uniform
  // load, so the point load is first in the list.
  ASSERT_TRUE(RunWith<TfrmTTTT>(&RunTfrmTTTT, [](TfrmTTTT& d) {
    d.RadioButton4->click();
    SetTexts(d.DistanceEdits, {"0", "2", "4", "6"});
    SetTexts(d.ValueEdits, {"1", "1", "1", "1"});
    d.BitBtChen->click();
  }));
  const TBarLoad& p = LoadsOf(2, 1)[0];
  EXPECT_DOUBLE_EQ(p.Pos2, 1.0 / 3);
  EXPECT_DOUBLE_EQ(p.Pos3, 2.0 / 3);
  EXPECT_EQ(p.Pos4, 1.0);
  ExpectModelFileRoundTrip();
}

TEST(BarLoadDialogs, ADistanceBeyondOneSelectedBarChangesNoBar) {
  BuildThreeCaseModel();
  // The last distance, 6 m, fits bar 2 but lies beyond the end of bar 3.
  SelectBars({2, 3});  // 6 m and 5 m
  const TModel old = Model();
  RecordingMessageSink sink;
  TfrmTTTT d;
  d.show();
  d.RadioButton4->click();
  SetTexts(d.DistanceEdits, {"0", "2", "4", "6"});
  SetTexts(d.ValueEdits, {"1", "1", "1", "1"});
  d.BitBtThem->click();
  EXPECT_EQ(sink.messages, std::vector<std::string>{TextOf(kMsgBadDistance)});
  EXPECT_EQ(d.focusWidget(), d.DistanceEdits[3]);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(Model() == old);  // bar 2 fits, but neither bar changed nor deselected
}

TEST(BarLoadDialogs, AFullListRefusesTheFiftyFirstLoad) {
  BuildThreeCaseModel();
  // Bar 1's case-2 list is filled to the limit; bar 2 keeps the fixture's one uniform load in that
  // case.
  for (int i = 0; i < kMaxLoadsPerCase; ++i)
    Model().Bars[0].Loads[2].push_back(examplemodels::SelfWeight(0, 0, -1));
  SelectBars({1, 2});
  const TModel old = Model();
  RecordingMessageSink sink;
  TfrmTTBT d;
  d.show();
  d.ComboBox1->setCurrentIndex(1);
  // Adding is refused with bar 1's number appended to the message, and no bar gets the load, bar 2
  // included.
  d.BitBtThem->click();
  EXPECT_EQ(sink.messages, std::vector<std::string>{GetText(kTextBarLoadsFull) + "1"});
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(Model() == old);
  // Replacing the list is allowed.
  d.BitBtChen->click();
  EXPECT_EQ(LoadsOf(1, 2).size(), 1u);
  EXPECT_EQ(LoadsOf(2, 2).size(), 1u);
}

TEST(BarLoadDialogs, UniformPiecewiseAndSelfWeightRecords) {
  BuildThreeCaseModel();
  SelectBars({3});
  // The uniform dialog opens on global directions, with the third component labelled Z. With no
  // distances entered the load spans 0 to 1, giving kind 14 with -2 in the third value slot.
  ASSERT_TRUE(RunWith<TfrmTTPB>(&RunTfrmTTPB, [](TfrmTTPB& d) {
    EXPECT_EQ(d.ComboBox2->currentIndex(), 1);  // global
    EXPECT_EQ(d.ComponentLabels[2]->text().toStdString(), "Z");
    d.Edit7->setText("-2");
    d.BitBtThem->click();
  }));
  EXPECT_EQ(LoadsOf(3, 1).back(), (TBarLoad{14, 0, 0, 1, 0, 0, -2, 0, 0}));

  SelectBars({3});
  ASSERT_TRUE(RunWith<TfrmTTPB>(&RunTfrmTTPB, [](TfrmTTPB& d) {
    d.ComboBox2->setCurrentIndex(0);  // local: labels 1, 2, 3
    EXPECT_EQ(d.ComponentLabels[0]->text().toStdString(), "1");
    // Local components give kind 13, and the value 3 from Edit6 lands in the second value slot.
    d.Edit1->setText("0.8");
    d.Edit2->setText("0.2");  // kept as entered
    d.Edit6->setText("3");
    d.BitBtThem->click();
  }));
  EXPECT_EQ(LoadsOf(3, 1).back(), (TBarLoad{13, 0.8, 0, 0.2, 3, 0, 0, 0, 0}));

  SelectBars({3});
  // Local direction 2 gives piecewise kind 16, with the four values at 0, 0.25, 0.75 and 1.
  ASSERT_TRUE(RunWith<TfrmTTHT>(&RunTfrmTTHT, [](TfrmTTHT& d) {
    d.ComboBox2->setCurrentIndex(1);  // local 2
    SetTexts(d.ValueEdits, {"1", "2", "3", "4"});
    d.BitBtThem->click();
  }));
  EXPECT_EQ(LoadsOf(3, 1).back(), (TBarLoad{16, 0, 1, 0.25, 2, 0.75, 3, 1, 4}));

  SelectBars({3});
  // Accepting the self-weight dialog as it opens gives kind 25 with -1.1; bar 3 had no case-1
  // loads, so it now holds four.
  ASSERT_TRUE(RunWith<TfrmTTBT>(&RunTfrmTTBT, [](TfrmTTBT& d) { d.BitBtThem->click(); }));
  EXPECT_EQ(LoadsOf(3, 1).back(), (TBarLoad{25, 0, 0, 0, 0, 0, -1.1, 0, 0}));
  EXPECT_EQ(LoadsOf(3, 1).size(), 4u);
  ExpectModelFileRoundTrip();
}

TEST(BarLoadDialogs, ZeroValuesAndBadFieldsAreRefused) {
  // Some expected messages below are literal Vietnamese text, so that language table is loaded
  // first.
  UseVietnamese();
  struct Case {
    std::function<void()> run;
    std::string message;
  };
  auto zeroPoint = [] {
    TfrmTTTT d;
    d.show();
    d.BitBtThem->click();
    EXPECT_EQ(d.focusWidget(), d.ValueEdits[0]);
  };
  auto zeroUniform = [] {
    TfrmTTPB d;
    d.show();
    d.BitBtChen->click();
    EXPECT_EQ(d.focusWidget(), d.Edit5);
  };
  auto zeroPiecewise = [] {
    TfrmTTHT d;
    d.show();
    d.ComboBox2->setCurrentIndex(3);
    d.BitBtThem->click();
  };
  auto zeroSelfWeight = [] {
    TfrmTTBT d;
    d.show();
    d.Edit3->setText("0");
    d.BitBtThem->click();
    EXPECT_EQ(d.focusWidget(), d.Edit1);
  };
  auto fractionAboveOne = [] {
    TfrmTTTT d;
    d.show();
    d.DistanceEdits[2]->setText("1.5");
    d.BitBtThem->click();
    EXPECT_EQ(d.focusWidget(), d.DistanceEdits[2]);
  };
  auto negativeAbsolute = [] {
    TfrmTTPB d;
    d.show();
    d.RadioButton4->click();
    d.Edit2->setText("-1");
    d.BitBtThem->click();
  };
  auto emptyValue = [] {
    TfrmTTHT d;
    d.show();
    d.ValueEdits[1]->setText("");
    d.BitBtThem->click();
  };
  const Case cases[] = {
      {zeroPoint, GetText(16009)},      {zeroUniform, GetText(16009)},
      {zeroPiecewise, GetText(16009)},  {zeroSelfWeight, GetText(14404)},
      {fractionAboveOne, "Sai kiểu dữ liệu: Khoảng cách."},
      {negativeAbsolute, "Ngoài khoảng: Khoảng cách (m), Cuối (0 đến 100000)."},
      {emptyValue, "Bạn chưa vào dữ liệu: Giá trị (T/m)."},
  };
  // Each case starts from a fresh model with all three bars selected, and must raise exactly its
  // one message and leave the model unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    BuildThreeCaseModel();
    SelectBars({1, 2, 3});
    const TModel old = Model();
    RecordingMessageSink sink;
    c.run();
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(Model() == old);
  }
}

TEST(BarLoadDialogs, CaseListShowsNamesCraneBarsAndNumbers) {
  BuildThreeCaseModel();
  TModel& m = Model();
  // Case 2 gets a name and the number 12; case 3 has no name.
  m.LoadCases[2] = TLoadCase{"CAUTRUCDMAX", 12};
  m.LoadCases[3].Name.clear();
  m.CurrentLoadCase = 0;  // no current case: the first is chosen
  TfrmTTPB pb;
  // A named case shows after one space, with its number, if any, right after the name. An unnamed
  // case shows its number padded with spaces: 22 here and 27 in the self-weight dialog.
  EXPECT_EQ(pb.ComboBox1->itemText(0).toStdString(), " TINHTAI");
  EXPECT_EQ(pb.ComboBox1->itemText(1).toStdString(), " CAUTRUCDMAX12");
  EXPECT_EQ(pb.ComboBox1->itemText(2).toStdString(), std::string(22, ' ') + "3");
  EXPECT_EQ(pb.ChosenCase(), 1);
  TfrmTTBT bt;
  EXPECT_EQ(bt.ComboBox1->itemText(2).toStdString(), std::string(27, ' ') + "3");
  // A model without a case offers no action.
  ResetModel();
  TfrmTTTT tt;
  EXPECT_EQ(tt.ChosenCase(), 0);
  EXPECT_FALSE(tt.BitBtThem->isEnabled());
}

}  // namespace
}  // namespace vek::loadstest
