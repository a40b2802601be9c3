// The wind definition, the wind items on bars and the floor, roof and wall loads: what each
// dialog stores, its refusals, and what it remembers between openings.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/realformat.h"
#include "common/ui/editvalidation.h"
#include "common/ui/vekdialog.h"
#include "tests/support/bytes.h"
#include "loadfixture.h"
#include "loads/mndngio.h"
#include "loads/mnttgio.h"
#include "loads/mnttmai.h"

namespace vek::loadstest {
namespace {

TEST(WindDefinition, DefaultsStoredByOkAndShownAgain) {
  BuildThreeCaseModel();
  {
    TfrmDNGio d;
    EXPECT_EQ(d.ComboBox1->currentText().toStdString(), " II");
    EXPECT_EQ(d.ComboBox2->currentText().toStdString(), " B");
    EXPECT_EQ(d.ComboBox3->currentText().toStdString(), " C");
    EXPECT_EQ(d.Edit1->text().toStdString(), "1.2");
    d.BtnOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  const TModel& m = Model();
  EXPECT_EQ(m.WindZone, "II,B");
  EXPECT_EQ(m.TerrainType, 3);
  EXPECT_EQ(m.WindCsn, 1.2);
  EXPECT_EQ(m.Modified, 1);

  Model().WindZone = "IV,A";
  Model().TerrainType = kTerrainA;
  Model().WindCsn = 1.35;
  TfrmDNGio again;
  EXPECT_EQ(again.ComboBox1->currentIndex(), 3);
  EXPECT_EQ(again.ComboBox2->currentIndex(), 0);
  EXPECT_EQ(again.ComboBox3->currentIndex(), 0);
  EXPECT_EQ(again.Edit1->text().toStdString(), "1.35");
}

TEST(WindDefinition, FailedFactorStoresNothingAndUnreadableZoneOpensWithDefaults) {
  UseVietnamese();
  BuildThreeCaseModel();
  TModel& m = Model();
  m.WindZone = "I,A";
  m.TerrainType = kTerrainA;
  m.WindCsn = 1.1;
  m.Modified = 0;
  {
    RecordingMessageSink sink;
    TfrmDNGio d;
    d.ComboBox1->setCurrentIndex(4);
    d.ComboBox3->setCurrentIndex(2);
    d.Edit1->setText("1,3");
    d.BtnOKClick();
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"Sai kiểu dữ liệu nhập: Hệ số vượt tải '1,3' (số thập "
                                       "phân viết với dấu chấm), trên 0 đến 3."});
    // The factor has no sign: a wind load takes its sign from its coefficient (the model file
    // refuses the same value, tests/input/test_fieldranges.cpp).
    sink.messages.clear();
    d.Edit1->setText("-1.2");
    d.BtnOKClick();
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"Ngoài khoảng: Hệ số vượt tải (trên 0 đến 3)."});
    d.BtnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  EXPECT_EQ(m.WindZone, "I,A");
  EXPECT_EQ(m.TerrainType, kTerrainA);
  EXPECT_EQ(m.WindCsn, 1.1);
  EXPECT_EQ(m.Modified, 0);

  m.WindZone = "VII,Q";
  TfrmDNGio d;
  EXPECT_EQ(d.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(d.ComboBox2->currentIndex(), 1);
  EXPECT_EQ(d.ComboBox3->currentIndex(), 2);
  EXPECT_EQ(d.Edit1->text().toStdString(), "1.2");
}

TEST(WindLoads, DirectionGivesKindAndTheDialogRemembersDirectionAndWidth) {
  struct Case {
    int direction;
    TBarLoadKind kind;
  };
  for (const Case& c : {Case{0, 27}, Case{1, 29}}) {
    BuildThreeCaseModel();
    WindMemory() = WindLoadMemory{};
    Model().CurrentLoadCase = 3;
    SelectBars({1, 3});
    {
      TfrmTTGio d;
      EXPECT_EQ(d.ChosenCase(), 3);
      EXPECT_EQ(d.Edit2->text().toStdString(), "0.8");
      EXPECT_EQ(d.Edit3->text().toStdString(), "6");
      d.ComboBox2->setCurrentIndex(c.direction);
      d.Edit2->setText("-0.6");
      d.Edit3->setText("4.5");
      d.BitBtThemClick();
      EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    for (int bar : {1, 3}) {
      ASSERT_EQ(LoadsOf(bar, 3).size(), 1u);
      EXPECT_EQ(LoadsOf(bar, 3)[0], (TBarLoad{c.kind, 0, -0.6, 0, 4.5, 0, 0, 0, 0}));
    }
    EXPECT_EQ(Model().Bars[0].Selected, 0);
    EXPECT_EQ(Model().Modified, 1);
    TfrmTTGio next;
    EXPECT_EQ(next.ComboBox2->currentIndex(), c.direction);
    EXPECT_EQ(next.Edit2->text().toStdString(), "0.8");  // the coefficient is always proposed
    EXPECT_EQ(next.Edit3->text().toStdString(), "4.5");
    ExpectModelFileRoundTrip();
  }
}

TEST(WindLoads, ReplaceLeavesOnlyTheWindItemAndEraseEmptiesTheCase) {
  BuildThreeCaseModel();
  SelectBars({2});
  {
    TfrmTTGio d;
    d.BitBtChenClick();
  }
  ASSERT_EQ(LoadsOf(2, 1).size(), 1u);
  EXPECT_EQ(LoadsOf(2, 1)[0].Kind, 27);
  SelectBars({2});
  {
    TfrmTTGio d;
    d.BitBtXoaClick();
  }
  EXPECT_TRUE(LoadsOf(2, 1).empty());
  EXPECT_EQ(LoadsOf(2, 2).size(), 1u);
}

TEST(WindLoads, RefusalsChangeNothing) {
  UseVietnamese();
  struct Case {
    const char* coefficient;
    const char* width;
    std::string message;
  };
  for (const Case& c : {Case{"0", "6", "Bạn chưa nhập hệ số khí động"},
                        Case{"0.8", "0", "Sai kiểu dữ liệu: Bề rộng đón gió (m)."},
                        Case{"", "6", "Bạn chưa vào dữ liệu: Hệ số khí động."}}) {
    BuildThreeCaseModel();
    SelectBars({1});
    const TModel before = Model();
    RecordingMessageSink sink;
    TfrmTTGio d;
    d.Edit2->setText(c.coefficient);
    d.Edit3->setText(c.width);
    d.BitBtThemClick();
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(Model() == before) << c.coefficient << " " << c.width;
  }
}

// The help button opens the wind-load page, which states the sign rule in both languages: a
// coefficient acts along the axis chosen, so roof suction on the up-pointing axis 2 is entered
// positive.
// The help topics a dialog asks for when its (shown) help button is clicked.
template <class Dialog>
std::vector<int> HelpTopicsOfItsButton() {
  std::vector<int> topics;
  SetHelpHandler([&topics](int topic) { topics.push_back(topic); });
  {
    Dialog d;
    EXPECT_FALSE(d.BtnHelp->isHidden());
    d.BtnHelp->click();
  }
  SetHelpHandler({});
  return topics;
}

std::string ShippedHelpPage(int topic) {
  return testsupport::ReadBytes(std::string(VEK_BIN_DIR) + "/help/" + std::to_string(topic) +
                                ".html");
}

TEST(WindLoads, HelpPageStatesTheSignRuleInBothLanguages) {
  BuildThreeCaseModel();
  ASSERT_EQ(HelpTopicsOfItsButton<TfrmTTGio>(), std::vector<int>{87});
  const std::string page = ShippedHelpPage(87);
  EXPECT_NE(page.find("hút trên mái (c = -0,6 trong tiêu chuẩn) nhập là +0,6"), std::string::npos);
  EXPECT_NE(page.find("roof suction (c = -0.6 in the standard)"), std::string::npos);
  EXPECT_NE(page.find("entered as +0.6</b> along axis 2"), std::string::npos);
  EXPECT_NE(page.find("Pressure acts toward a surface and suction away from it"), std::string::npos);
  EXPECT_NE(page.find("Áp lực (đẩy) hướng vào bề mặt, hút hướng ra khỏi bề mặt"),
            std::string::npos);
}

TEST(WindLoads, AFiftyFirstLoadIsRefusedBeforeAnyBarChanges) {
  UseVietnamese();
  BuildThreeCaseModel();
  for (int i = 1; i < kMaxLoadsPerCase; ++i)
    Model().Bars[1].Loads[1].push_back(examplemodels::Uniform(kLoadUniformGlobal, 0, 0, -i));
  ASSERT_TRUE(LoadsOf(2, 1).full());
  SelectBars({1, 2});
  const TModel before = Model();
  RecordingMessageSink sink;
  TfrmTTGio d;
  d.BitBtThemClick();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], GetText(16010) + "2");
  EXPECT_TRUE(Model() == before);
}

// A floor or roof puts w s / 2 on its bar (half a bay on one side per Add); a wall stands whole on
// its bar and puts w h on it (TCVN 2737-1995, section 3, weight of the structures: the whole wall
// per metre of the beam that carries it). Hand values:
//   floor, 0.06 T/m2 x 6 m / 2 = 0.18 T/m; the same in T*10 and cm scaled by the factors;
//   solid brick wall 200 mm, 0.4 T/m2 x 3.6 m = 1.44 T/m;
//   hollow brick wall 200 mm, 0.33 T/m2 x 3 m = 0.99 T/m (half of it, 0.495, was the old value).
TEST(FloorLoads, UnitWeightInModelUnitsHalfTheSpacingOrTheWholeWall) {
  struct Case {
    int force, length;
    int material;
    const char* spacing;
    bool wall;
    double shown, z;
    const char* perAdd;  // the line load the dialog shows before the load is put on the bars
  };
  for (const Case& c : {Case{1, 1, 2, "6", false, 0.06, -0.18, "-0.18 T/m"},
                        Case{10, 1, 2, "6", false, 0.6, -1.8, "-1.8 kN/m"},
                        Case{10, 100, 2, "6", false, 6e-5, -0.018, "-0.018 kN/cm"},
                        Case{1, 1, 12, "3.6", true, 0.4, -1.44, "-1.44 T/m"},
                        Case{1, 1, 13, "3", true, 0.33, -0.99, "-0.99 T/m"},
                        Case{10, 100, 13, "3", true, 3.3e-4, -0.099, "-0.099 kN/cm"}}) {
    BuildThreeCaseModel();
    Model().ForceUnitFactor = c.force;
    Model().LengthUnitFactor = c.length;
    Model().CurrentLoadCase = 2;
    SelectBars({2, 3});
    TfrmTTMai d;
    EXPECT_EQ(d.ChosenCase(), 2);
    EXPECT_EQ(d.findChild<QComboBox*>("ComboBox2"), d.ComboBox1);
    EXPECT_EQ(d.findChild<QComboBox*>("ComboBox1"), d.MaterialList);
    EXPECT_EQ(d.Edit1->text().toStdString(), FormatRealTrimmed(0.025 * c.force / c.length / c.length));
    d.MaterialList->setCurrentIndex(c.material);
    EXPECT_NEAR(*ParseEditReal(d.Edit1->text().toStdString()), c.shown, 1e-15);
    if (c.wall) {
      d.CD_Radio2->click();
      EXPECT_EQ(d.Label1->text().toStdString(), "Chiều cao tường (m)");
    } else {
      EXPECT_EQ(d.Label1->text().toStdString(), "Bước khung một bên, lấy một nửa (m)");
    }
    d.Edit2->setText(c.spacing);
    EXPECT_EQ(d.LineLoadLabel->text().toStdString(),
              std::string("Mỗi lần Thêm, mỗi thanh nhận: qZ = ") + c.perAdd);
    d.BitBtChenClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    for (int bar : {2, 3}) {
      ASSERT_EQ(LoadsOf(bar, 2).size(), 1u);
      const TBarLoad& l = LoadsOf(bar, 2)[0];
      EXPECT_EQ(l.Kind, kLoadUniformGlobal);
      EXPECT_EQ((std::array{l.Pos1, l.Val1, l.Pos2, l.Val2, l.Pos3, l.Pos4, l.Val4}),
                (std::array{0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0}));
      EXPECT_NEAR(l.Val3, c.z, 1e-12 * std::fabs(c.z));
    }
  }
}

// The help button opens the floor and wall page, which gives both rules in both languages.
TEST(FloorLoads, HelpPageGivesTheFloorAndTheWallRuleInBothLanguages) {
  BuildThreeCaseModel();
  SelectBars({2});
  ASSERT_EQ(HelpTopicsOfItsButton<TfrmTTMai>(), std::vector<int>{88});
  const std::string page = ShippedHelpPage(88);
  EXPECT_NE(page.find("q = g × B / 2"), std::string::npos);
  EXPECT_NE(page.find("q = g × h"), std::string::npos);
  EXPECT_NE(page.find("q = w × s / 2"), std::string::npos);
  EXPECT_NE(page.find("q = w × h"), std::string::npos);
  EXPECT_NE(page.find("0.33 × 3 = 0.99 T/m"), std::string::npos);
}

TEST(FloorLoads, TypedWeightAddsAndBadFieldsAssignNothing) {
  UseVietnamese();
  BuildThreeCaseModel();
  SelectBars({2});
  {
    TfrmTTMai d;
    d.Edit1->setText("0.1");
    d.BitBtThemClick();
  }
  ASSERT_EQ(LoadsOf(2, 1).size(), 2u);
  EXPECT_DOUBLE_EQ(LoadsOf(2, 1)[1].Val3, -0.3);

  SelectBars({2});
  const TModel before = Model();
  RecordingMessageSink sink;
  TfrmTTMai d;
  d.Edit2->setText("");
  d.BitBtThemClick();
  EXPECT_EQ(sink.messages, std::vector<std::string>{
                               "Bạn chưa vào dữ liệu: Bước khung một bên, lấy một nửa (m)."});
  EXPECT_EQ(d.LineLoadLabel->text().toStdString(), "Mỗi lần Thêm, mỗi thanh nhận: qZ = ?");
  EXPECT_TRUE(Model() == before);
}

}  // namespace
}  // namespace vek::loadstest
