#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "input/mndnvl.h"
#include "input/mndnvl1.h"
#include "inputtest.h"

namespace vek {
namespace {

using inputtest::ActOnNext;
using inputtest::Bar;
using inputtest::BuildBars;
using inputtest::Material;

double Value(const QLineEdit* e) { return ParseReal(e->text().toStdString()).value_or(-1); }

struct UnitCase {
  int force, length;
  double e, r, rc, ry, weight;
};

TEST(MaterialParameters, ANewMaterialShowsBCT3KPC61TInTheModelUnits) {
  const UnitCase cases[] = {{1, 1, 21000000, 23000, 13000, 23500, 7.85},
                            {10, 100, 21000, 23, 13, 23.5, 7.85e-5}};
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.force);
    Model().ForceUnitFactor = c.force;
    Model().LengthUnitFactor = c.length;
    TfrmDnVL1 d(nullptr, true, 0);
    d.show();
    EXPECT_EQ(d.ComboBox->currentText(), "BCT3KPC61-T");
    EXPECT_EQ(d.ComboBox->count(), 12);
    EXPECT_EQ(d.ComboBox->itemText(0), "BCT3KP2-T");
    EXPECT_TRUE(d.Edit6->text().isEmpty());
    EXPECT_DOUBLE_EQ(Value(d.Edit1), c.e);
    EXPECT_DOUBLE_EQ(Value(d.Edit4), c.r);
    EXPECT_DOUBLE_EQ(Value(d.Edit7), c.rc);
    EXPECT_DOUBLE_EQ(Value(d.Edit8), c.ry);
    EXPECT_NEAR(Value(d.Edit3), c.weight, c.weight * 1e-12);
    EXPECT_DOUBLE_EQ(Value(d.Edit2), 0.3);
    EXPECT_DOUBLE_EQ(Value(d.Edit5), 0.000001);
  }
  EXPECT_EQ(TfrmDnVL1(nullptr, true, 0).Edit1->text(), "");  // filled only when shown
}

TEST(MaterialParameters, ChoosingAGradeOverwritesTheValues) {
  Model().MaterialsWork.push_back(Material("CCT34", 123));
  TfrmDnVL1 d(nullptr, false, 1);
  d.show();
  EXPECT_EQ(d.Edit6->text(), "CCT34");
  EXPECT_EQ(d.Edit1->text(), "123");  // as stored
  std::vector<QString> values;
  for (const char* grade : {"BCT3KPC62-T", "BCT3KPC52-T"}) {
    d.ComboBox->setCurrentText(grade);
    emit d.ComboBox->activated(d.ComboBox->currentIndex());
    values.push_back(d.Edit4->text() + "/" + d.Edit7->text() + "/" + d.Edit8->text());
  }
  EXPECT_EQ(values[0], "27000/15500/27500");
  EXPECT_EQ(values[0], values[1]);
  EXPECT_EQ(d.Edit1->text(), "21000000");
}

// The list shows the grade whose values a material holds, and none for values of no grade (or
// once a value is typed); a key over the closed list chooses no grade, so no key replaces the
// values unseen.
TEST(MaterialParameters, TheListShowsTheGradeOfTheValuesAndKeysReplaceNone) {
  Model().ForceUnitFactor = 1;
  Model().LengthUnitFactor = 1;
  {
    TfrmDnVL1 added(nullptr, true, 0);
    added.show();  // BCT3KPC61-T's values
    added.Edit6->setText("THEP61");
    added.BtDongy->click();
  }
  auto& work = Model().MaterialsWork;
  const auto added = static_cast<std::uint16_t>(work.size());
  work.push_back(Material("CCT34", 123));
  TfrmDnVL1 d(nullptr, false, added);
  d.show();
  ASSERT_EQ(d.Edit6->text(), "THEP61");
  EXPECT_EQ(d.ComboBox->currentText(), "BCT3KPC61-T");
  const QString r = d.Edit4->text();
  for (const Qt::Key key : {Qt::Key_B, Qt::Key_Down, Qt::Key_End}) QTest::keyClick(d.ComboBox, key);
  EXPECT_EQ(d.ComboBox->currentText(), "BCT3KPC61-T");
  EXPECT_EQ(d.Edit4->text(), r);
  QTest::keyClicks(d.Edit4, "1");
  EXPECT_EQ(d.ComboBox->currentIndex(), -1);
  TfrmDnVL1 other(nullptr, false, static_cast<std::uint16_t>(added + 1));
  other.show();
  EXPECT_EQ(other.ComboBox->currentIndex(), -1);  // E = 123 is no grade's
}

TEST(MaterialParameters, OkChangesTheWorkingCopyOnlyWhenEverythingReads) {
  RecordingMessageSink sink;
  auto& work = Model().MaterialsWork;
  work.push_back(Material("CCT34"));
  {
    TfrmDnVL1 d(nullptr, true, 0);
    d.show();
    d.BtDongy->click();  // no name
    d.Edit6->setText("CCT34");
    d.BtDongy->click();  // name taken
    d.Edit6->setText("CCT38");
    d.Edit5->setText("1E-6x");
    d.BtDongy->click();  // a value that does not read
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"Thiếu tên vật liệu",
                                                       "Tên vật liệu đã tồn tại, mời bạn nhập lại",
                                                       "Sai kiểu dữ liệu: Hệ số dãn nở nhiệt (1/°C)."}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(work.size(), 1u);
    sink.messages.clear();
    d.Edit5->setText("-0.5");  // no material shrinks as it warms
    d.BtDongy->click();
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"Ngoài khoảng: Hệ số dãn nở nhiệt (1/°C) (0 đến 0.001)."});
    EXPECT_EQ(work.size(), 1u);
    d.Edit5->setText("1.2E-5");
    d.BtDongy->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(work.size(), 2u);
    EXPECT_EQ(work[1].Name, "CCT38");
    EXPECT_EQ(work[1].OldName, "CCT38");
    EXPECT_EQ(work[1].E, 21000000);
    EXPECT_EQ(work[1].ALP, 1.2e-5);
  }
  // Editing: a value that does not read leaves the entry as it was, the earlier values too.
  const TVlThanh before = work[0];
  TfrmDnVL1 d(nullptr, false, 1);
  d.show();
  d.Edit6->setText("CCT40");
  d.Edit1->setText("2E7");
  d.Edit8->setText("");
  d.BtDongy->click();
  EXPECT_EQ(sink.messages.back(), "Bạn chưa vào dữ liệu: Giới hạn chảy (T/m2).");
  EXPECT_TRUE(work[0] == before);
  d.Edit8->setText("24000");
  d.BtDongy->click();
  EXPECT_EQ(work[0].Name, "CCT40");
  EXPECT_EQ(work[0].OldName, "CCT34");  // for the commit
  EXPECT_EQ(work[0].E, 2E7);
  EXPECT_EQ(work[0].RCHAY, 24000);
}

// The analysis divides by E and by 1 + the Poisson's ratio; the dialog refuses a modulus or a
// ratio outside the range the model file takes, naming the range, and leaves the list as it was.
TEST(MaterialParameters, AModulusOrAPoissonRatioOutOfRangeIsRefused) {
  RecordingMessageSink sink;
  auto& work = Model().MaterialsWork;
  TfrmDnVL1 d(nullptr, true, 0);
  d.show();
  d.Edit6->setText("CCT38");
  for (const auto& [e, nu] :
       {std::pair{"0", "0.3"}, {"-2E7", "0.3"}, {"2E7", "-1"}, {"2E7", "0.5"}}) {
    d.Edit1->setText(e);
    d.Edit2->setText(nu);
    d.BtDongy->click();
    EXPECT_TRUE(d.isVisible()) << e << " " << nu;
  }
  EXPECT_TRUE(work.empty());
  // The bound of the modulus in the form the file writes it; 0.5, the incompressible bound that
  // the analysis refuses, is refused too.
  const std::string modulus = "Ngoài khoảng: Modul đàn hồi (T/m2) (trên 0 đến 1E11).";
  const std::string ratio = "Ngoài khoảng: Hệ số Poát xông (0 đến dưới 0.5).";
  EXPECT_EQ(sink.messages, (std::vector<std::string>{modulus, modulus, ratio, ratio}));
  d.Edit2->setText("0.3");
  d.BtDongy->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(work.size(), 1u);
}

// A name is typed in capitals; a blank stays where it was typed and is refused saying why (the
// model file separates its items by blanks), as is a name longer than 20 characters; the list
// stays as it was until the name is one the file holds.
TEST(MaterialParameters, NamesAreTypedInCapitalsAndRefusedWhenTheFileCannotHoldThem) {
  RecordingMessageSink sink;
  auto& work = Model().MaterialsWork;
  TfrmDnVL1 d(nullptr, true, 0);
  d.show();
  d.Edit6->setFocus();
  QTest::keyClicks(d.Edit6, "bct 3 x");
  EXPECT_EQ(d.Edit6->text(), "BCT 3 X");
  d.BtDongy->click();
  d.Edit6->setText(" THEPCUONGDOCAOCCT380X ");
  d.BtDongy->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(work.empty());
  EXPECT_EQ(sink.messages,
            (std::vector<std::string>{
                "Tên vật liệu 'BCT 3 X' không được có dấu cách: tệp số liệu phân cách các mục "
                "bằng dấu cách.",
                "Tên vật liệu 'THEPCUONGDOCAOCCT380X' dài quá 20 ký tự."}));
  d.Edit6->setText(" BCT3X ");  // blanks at the ends are not seen, and dropped
  d.BtDongy->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].Name, "BCT3X");
}

class MaterialList : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildBars({1, 2, 3, 4});
    TModel& m = Model();
    m.Materials.push_back(Material("CCT34"));
    m.Materials.push_back(Material("THEP2"));
    for (std::uint16_t b : {1, 2, 3}) Bar(b).Material = "CCT34";
  }
};

TEST_F(MaterialList, ARenameReachesTheBarsOnOkOnly) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    ActOnNext<TfrmDnVL>([ok](TfrmDnVL& list) {
      list.ListBox->setCurrentRow(0);
      ActOnNext<TfrmDnVL1>([](TfrmDnVL1& d) {
        d.Edit6->setText("CCT38");
        d.BtDongy->click();
      });
      list.BtnXemClick();
      EXPECT_EQ(list.ListBox->item(0)->text(), "CCT38");
      EXPECT_EQ(list.ListBox->currentRow(), 0);
      (ok ? list.SpeedButton1 : list.SpeedButton2)->click();
    });
    EXPECT_EQ(RunTfrmDnVL(nullptr, ListCommand::Define), ok);
    const std::string expected = ok ? "CCT38" : "CCT34";
    for (std::uint16_t b : {1, 2, 3}) EXPECT_EQ(Bar(b).Material, expected);
    EXPECT_EQ(Model().Materials[0].Name, expected);
    EXPECT_EQ(Model().Materials[0].OldName, expected);
    EXPECT_EQ(Model().Modified, ok ? 1 : 0);
  }
}

TEST_F(MaterialList, AssignAddsAMaterialAndGivesItToTheSelectedBars) {
  Bar(4).Selected = 1;
  ActOnNext<TfrmDnVL>([](TfrmDnVL& list) {
    EXPECT_EQ(list.windowTitle().toStdString(), "Gán vật liệu cho phần tử thanh");
    ActOnNext<TfrmDnVL1>([](TfrmDnVL1& d) {
      d.Edit6->setText("CCT38");
      d.BtDongy->click();
    });
    list.BtnThem->click();
    EXPECT_EQ(list.ListBox->count(), 3);
    EXPECT_EQ(list.ListBox->currentRow(), 2);  // the new entry
    list.SpeedButton1->click();
  });
  EXPECT_TRUE(RunTfrmDnVL(nullptr, ListCommand::Assign));
  EXPECT_EQ(Model().Materials.size(), 3u);
  EXPECT_EQ(Bar(4).Material, "CCT38");
  EXPECT_EQ(Bar(4).Selected, 0);
  EXPECT_EQ(Bar(1).Material, "CCT34");
}

TEST_F(MaterialList, DeleteFollowsTheBarsThatNameTheEntry) {
  TModel& m = Model();
  m.MaterialsWork = m.Materials;
  m.MaterialsWork[0].Name = "CCT38";  // renamed since the list was opened: still in use
  TfrmDnVL list;
  list.show();
  EXPECT_EQ(list.ListBox->currentRow(), 0);
  EXPECT_FALSE(list.BtnXoa->isEnabled());
  list.BtnXoaClick();
  EXPECT_EQ(m.MaterialsWork.size(), 2u);
  list.ListBox->setCurrentRow(1);
  EXPECT_TRUE(list.BtnXoa->isEnabled());
  list.BtnXoa->click();
  EXPECT_EQ(m.MaterialsWork.size(), 1u);
  EXPECT_EQ(list.ListBox->currentRow(), 0);  // the new last entry
  // Without bars nothing is in use.
  m.Bars.clear();
  list.ListBoxClick();
  EXPECT_TRUE(list.BtnXoa->isEnabled());
}

TEST_F(MaterialList, AddIsRefusedWithTwentyMaterials) {
  TModel& m = Model();
  m.MaterialsWork.clear();
  for (int i = 0; i < 19; ++i)
    m.MaterialsWork.push_back(Material(std::string(1, 'M').append(std::to_string(i))));
  TfrmDnVL list;
  list.show();
  EXPECT_TRUE(list.BtnThem->isEnabled());
  m.MaterialsWork.push_back(Material("M19"));
  list.Capnhatds();
  EXPECT_FALSE(list.BtnThem->isEnabled());
  list.BtnThemClick();  // no dialog comes up
  EXPECT_EQ(m.MaterialsWork.size(), 20u);
}

}  // namespace
}  // namespace vek
