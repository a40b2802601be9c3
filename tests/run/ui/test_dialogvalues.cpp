// What a dialog takes, the model file keeps and a run takes: each dialog that names something or
// holds a bounded number is given its bounds and odd inputs (a blank name, a name with a blank, a
// decimal comma, a number beyond its range in a spin box) and OK is pressed. A value the dialog
// took is saved, read back unchanged by the reader and run through the analysis without a
// refusal; a value it refused leaves the model as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/ui/formkit.h"
#include "input/definitionlist.h"
#include "input/mnchuyenvichophep.h"
#include "input/mndnvl1.h"
#include "input/mnchangetietdien.h"
#include "input/mnlkcung.h"
#include "input/mnlkdh.h"
#include "input/mntrucdp.h"
#include "input/mntkvn1.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "loads/frm_dncautruc.h"
#include "loads/mnsltentai.h"
#include "loads/mnttmai.h"
#include "loads/mnttnut.h"
#include "loads/mnttpb.h"
#include "run/rundriver.h"
#include "run/ui/mnluachon.h"
#include "runwindows.h"
#include "tests/support/runlog.h"

namespace vek {
namespace {

using namespace runtest;

// Sets a field of a dialog and presses its OK; whether the dialog accepted.
using DialogEdit = std::function<bool(const QString& text)>;

bool Material(QLineEdit* TfrmDnVL1::*field, const QString& text) {
  TModel& m = Model();
  TfrmDnVL1 d(nullptr, false, 1);
  d.show();
  (d.*field)->setText(text);
  d.BtDongy->click();
  if (d.result() != QDialog::Accepted) return false;
  CommitDefinitionList(m.Materials, m.MaterialsWork, &TGraphLine::Material, ListCommand::Define,
                       -1);
  return true;
}

bool DesignType(QLineEdit* TfrmTKVN1::*field, const QString& text) {
  TModel& m = Model();
  TfrmTKVN1 d(nullptr, false, 1);
  d.show();
  (d.*field)->setText(text);
  d.BtnOK->click();
  if (d.result() != QDialog::Accepted) return false;
  CommitDefinitionList(m.DesignDefs, m.DesignDefsWork, &TGraphLine::DesignDef,
                       ListCommand::Define, -1);
  return true;
}

// The first design type with its section's fields as typed (false when the dialog refused one
// already), and OK.
bool DesignTypeWith(const std::function<bool(TfrmTKVN1&)>& type) {
  TModel& m = Model();
  TfrmTKVN1 d(nullptr, false, 1);
  d.show();
  if (!type(d)) return false;
  d.BtnOK->click();
  if (d.result() != QDialog::Accepted) return false;
  CommitDefinitionList(m.DesignDefs, m.DesignDefsWork, &TGraphLine::DesignDef,
                       ListCommand::Define, -1);
  return true;
}

// The crane dialog: the row changed (Sua) and OK; a row Sua refused (saying why) is not taken.
bool Crane(QLineEdit* TFrmDnCauTruc::*field, const QString& text,
           const std::vector<std::string>& said) {
  TFrmDnCauTruc d;
  d.grdDamSelectCell(1);
  (d.*field)->setText(text);
  d.BtnSua->click();
  if (!said.empty()) return false;
  d.BtnOKClick();
  return d.result() == QDialog::Accepted;
}

bool AllowedDrift(QLineEdit* TFrmChuyenViChoPhep::*field, const QString& text) {
  TFrmChuyenViChoPhep d;
  d.show();
  (d.*field)->setText(text);
  d.BtnOK->click();
  return d.result() == QDialog::Accepted;
}

// The connection settings: the weld's, the bolts' and the anchor bolts' dialogs.
bool Weld(const std::function<void(TfrmTSHan&)>& type) {
  TfrmTSHan d;
  d.show();
  type(d);
  d.BtnOK->click();
  return d.result() == QDialog::Accepted;
}

bool Bolts(const QString& text) {
  TfrmTSBulong d;
  d.show();
  d.Edit5->setText(text);
  d.SpeedButton1->click();
  return d.result() == QDialog::Accepted;
}

bool AnchorBolts(const QString& text) {
  TfrmTSBLNeo d;
  d.show();
  d.Edit2->setText(text);
  d.SpeedButton1->click();
  return d.result() == QDialog::Accepted;
}

// A uniform load on the first bar (selected for every case).
bool UniformLoad(const QString& text) {
  TfrmTTPB d;
  d.show();
  d.Edit7->setText(text);
  d.BitBtThem->click();
  return d.result() == QDialog::Accepted;
}

// A nodal force along X on the first node.
bool NodalForce(const QString& text) {
  TfrmTTNut d;
  d.show();
  d.Edits[0]->setText(text);
  d.BitBtThem->click();
  return d.result() == QDialog::Accepted;
}

// The main factor of the first load case in its basic combinations: changed (Sua) and OK; a
// change Sua refused (saying why) is not taken.
bool CaseFactor(const QString& text, const std::vector<std::string>& said) {
  TfrmSlTentai d;
  d.show();
  d.lstht->setCurrentRow(0);
  d.lsthtClick();
  d.edhs1->setText(text);
  d.btThaydoi->click();
  if (!said.empty()) return false;
  d.btDongy->click();
  if (d.result() != QDialog::Accepted) return false;
  // What the command does after OK.
  TModel& m = Model();
  const auto& defs = d.Definitions();
  for (std::size_t i = 0; i < defs.size(); ++i) m.LoadCaseDefs[static_cast<int>(i) + 1] = defs[i];
  m.CombinationMode = kCombinationByKind;
  return true;
}

// A uniform load of 1 on the first bar from a distance given in the length unit to its end.
bool LoadFrom(const QString& text) {
  TfrmTTPB d;
  d.show();
  d.RadioButton4->click();
  d.Edit1->setText(text);
  d.Edit2->setText("0");
  d.Edit7->setText("-1");
  d.BitBtThem->click();
  return d.result() == QDialog::Accepted;
}

// A roof's weight (T/m2) gathered over a spacing (m) into a load along the first bar.
bool AreaLoad(QLineEdit* TfrmTTMai::*field, const QString& text) {
  TfrmTTMai d;
  d.show();
  d.Edit1->setText("0.1");
  d.Edit2->setText("6");
  (d.*field)->setText(text);
  d.BitBtThem->click();
  return d.result() == QDialog::Accepted;
}

// The rigid zones of the first bar: 0.2 m at each end, a factor of 1, and the field typed.
bool RigidZones(QLineEdit* TfrmLKCung::*field, const QString& text) {
  TfrmLKCung d;
  d.show();
  d.StartLength->setText("0.2");
  d.EndLength->setText("0.2");
  d.ZoneFactor->setText("1");
  (d.*field)->setText(text);
  d.BtnOK->click();
  return d.result() == QDialog::Accepted;
}

// The local axes of the first bar: turned by an angle, or set by a point (X typed, Y 0, Z 1).
bool AxisAngle(const QString& text) {
  TfrmTrucDP d;
  d.show();
  d.RadioButton1->click();
  d.Edit1->setText(text);
  d.BtnOK->click();
  return d.result() == QDialog::Accepted;
}

bool AxisPoint(const QString& text) {
  TfrmTrucDP d;
  d.show();
  d.RadioButton2->click();
  d.Edit2->setText(text);
  d.Edit3->setText("0");
  d.Edit4->setText("1");
  d.BtnOK->click();
  return d.result() == QDialog::Accepted;
}

// Springs added to the first node: along X (the first field) or about Y (the fifth).
bool Spring(QLineEdit* TfrmLKDH::*field, const QString& text) {
  TfrmLKDH d;
  d.show();
  for (QLineEdit* e : {d.Edit1, d.Edit2, d.Edit3, d.Edit4, d.Edit5, d.Edit6}) e->setText("0");
  (d.*field)->setText(text);
  d.BitBtThem->click();
  return d.result() == QDialog::Accepted;
}

// A design type of a built-up section with a fixed depth, or with one thickness added to its list.
bool FixedDepth(const QString& text) {
  return DesignTypeWith([&text](TfrmTKVN1& d) {
    d.BuiltUpSection->click();
    if (!d.HeightGiven->isChecked()) d.HeightGiven->click();
    d.Height->setText(text);
    return true;
  });
}

// The thickness added with ">>" and OK; a thickness ">>" refuses is not taken and OK not pressed.
bool ThicknessAdded(const QString& text) {
  return DesignTypeWith([&text](TfrmTKVN1& d) {
    d.BuiltUpSection->click();
    if (!d.ThicknessesGiven->isChecked()) d.ThicknessesGiven->click();
    d.Thicknesses->setText("");
    d.Thickness->setText(text);
    d.AddThickness->click();
    return !d.Thicknesses->text().isEmpty();
  });
}

// A spin box's number typed as a user types it, and OK.
template <class Form>
bool TypedCount(Form& d, const QString& text) {
  d.show();
  d.Count->setFocus();
  d.Count->selectAll();
  QTest::keyClicks(d.Count, text);
  d.BtnOK->click();
  return d.result() == QDialog::Accepted;
}

// The section changes of the first bar.
bool SectionChanges(const QString& text) {
  TfrmChangeTD d;
  return TypedCount(d, text);
}

// The run options: the pass count typed as a user types it.
bool Passes(const QString& text) {
  TfrmLuachon d;
  bool started = false;
  d.showProgress = [&] { started = true; };
  d.show();
  d.LoadOptions();
  d.Ed_SoLanLap->setFocus();
  d.Ed_SoLanLap->selectAll();
  QTest::keyClicks(d.Ed_SoLanLap, text);
  d.BtnOK->click();
  return started;
}

class DialogValues : public RunWindows {};

TEST_F(DialogValues, WhatADialogTakesIsSavedReadAgainAndRun) {
  const char* const portal = "portal-24m.vef";
  const char* const crane = "portal-24m-crane.vef";
  const DialogEdit materialName = [](const QString& t) { return Material(&TfrmDnVL1::Edit6, t); };
  const DialogEdit modulus = [](const QString& t) { return Material(&TfrmDnVL1::Edit1, t); };
  const DialogEdit poisson = [](const QString& t) { return Material(&TfrmDnVL1::Edit2, t); };
  const DialogEdit typeName = [](const QString& t) {
    return DesignType(&TfrmTKVN1::TypeName, t);
  };
  const DialogEdit condition = [](const QString& t) {
    return DesignType(&TfrmTKVN1::ConditionFactor, t);
  };
  const DialogEdit inPlane = [](const QString& t) {
    return DesignType(&TfrmTKVN1::InPlaneFactor, t);
  };
  const DialogEdit outOfPlane = [](const QString& t) {
    return DesignType(&TfrmTKVN1::OutOfPlaneFactor, t);
  };
  const DialogEdit craneName = [this](const QString& t) {
    return Crane(&TFrmDnCauTruc::Ed_TenCauTruc, t, messages.messages);
  };
  const DialogEdit spacing = [this](const QString& t) {
    return Crane(&TFrmDnCauTruc::Ed_BuocKhung, t, messages.messages);
  };
  const DialogEdit eccentricity = [this](const QString& t) {
    return Crane(&TFrmDnCauTruc::Ed_LechTam, t, messages.messages);
  };
  const DialogEdit driftX = [](const QString& t) {
    return AllowedDrift(&TFrmChuyenViChoPhep::Ed_CVNgang, t);
  };
  const DialogEdit growth = [](const QString& t) {
    return DesignType(&TfrmTKVN1::SectionIncrease, t);
  };
  const DialogEdit weldCondition = [](const QString& t) {
    return Weld([&t](TfrmTSHan& d) { d.ComboBox11->setEditText(t); });
  };
  const DialogEdit weldLeg = [](const QString& t) {
    return Weld([&t](TfrmTSHan& d) { d.Edit1->setText(t); });
  };
  const DialogEdit bolts = &Bolts;
  const DialogEdit anchorBolts = &AnchorBolts;
  const DialogEdit uniformLoad = &UniformLoad;
  const DialogEdit sectionChanges = &SectionChanges;
  const DialogEdit strength = [](const QString& t) { return Material(&TfrmDnVL1::Edit4, t); };
  const DialogEdit unitWeight = [](const QString& t) { return Material(&TfrmDnVL1::Edit3, t); };
  const DialogEdit expansion = [](const QString& t) { return Material(&TfrmDnVL1::Edit5, t); };
  const DialogEdit loadFrom = &LoadFrom;
  const DialogEdit roofWeight = [](const QString& t) { return AreaLoad(&TfrmTTMai::Edit1, t); };
  const DialogEdit roofSpacing = [](const QString& t) { return AreaLoad(&TfrmTTMai::Edit2, t); };
  const DialogEdit rigidStart = [](const QString& t) {
    return RigidZones(&TfrmLKCung::StartLength, t);
  };
  const DialogEdit rigidFactor = [](const QString& t) {
    return RigidZones(&TfrmLKCung::ZoneFactor, t);
  };
  const DialogEdit axisAngle = &AxisAngle;
  const DialogEdit axisPoint = &AxisPoint;
  const DialogEdit springX = [](const QString& t) { return Spring(&TfrmLKDH::Edit1, t); };
  const DialogEdit springRY = [](const QString& t) { return Spring(&TfrmLKDH::Edit5, t); };
  const DialogEdit fixedDepth = &FixedDepth;
  const DialogEdit nodalForce = &NodalForce;
  const DialogEdit caseFactor = [this](const QString& t) {
    return CaseFactor(t, messages.messages);
  };
  const DialogEdit thickness = &ThicknessAdded;
  const struct Case {
    const char* example;
    const DialogEdit* edit;
    const char* typed;
    bool taken;
    bool design = false;  // the run designs the members too (the factors of a design type)
    const char* saved = nullptr;  // the text the file holds, when not the one typed
  } cases[] = {
      {portal, &materialName, "THEPCUONGDOCAOCCT380", true},  // 20 characters
      {portal, &materialName, "", false},
      {portal, &materialName, "BCT 3", false},
      {portal, &materialName, "THEPCUONGDOCAOCCT380X", false},
      {portal, &modulus, "1E11", true, false, "E=100000000000"},
      {portal, &modulus, "0.001", true},
      {portal, &modulus, "0", false},
      {portal, &modulus, "2,1E7", false},
      {portal, &poisson, "0", true},
      {portal, &poisson, "0.4999", true},
      {portal, &poisson, "0.5", false},
      {portal, &poisson, "0,3", false},
      {portal, &typeName, "COTCHINH", true, true},
      {portal, &typeName, " ", false},
      {portal, &typeName, "COT 1", false},
      {portal, &condition, "1.2", true, true},
      {portal, &condition, "0.001", true, true},
      {portal, &condition, "1,5", false},
      {portal, &inPlane, "100", true, true},
      {portal, &inPlane, "0.001", true, true},
      {portal, &outOfPlane, "100", true, true},
      {portal, &outOfPlane, "0.001", true, true},
      {portal, &driftX, "0", true},
      {portal, &driftX, "1000", true},
      {portal, &driftX, "1000.01", false},
      {portal, &driftX, "1,5", false},
      {crane, &craneName, "CAUTRUC5TANNHAXUONG1", true},  // 20 characters
      {crane, &craneName, "CT 5T", false},
      {crane, &craneName, "", false},
      {crane, &spacing, "5", true},
      {crane, &spacing, "15", true},
      {crane, &spacing, "30", false},  // within the field's range, but no runway beam sizes
      {crane, &spacing, "1,5", false},
      {crane, &spacing, "-0", false},
      {crane, &eccentricity, "0.75", true},
      {crane, &eccentricity, "3", true},
      {crane, &eccentricity, "3.01", false},
      {crane, &eccentricity, "1E11", false},
      {crane, &eccentricity, "-0.01", false},
      {crane, &eccentricity, "0,5", false},
      {portal, &growth, "1.01", true, true},
      {portal, &growth, "2", true, true},
      {portal, &growth, "2.01", false},
      {portal, &growth, "1E11", false},
      {portal, &growth, "0.99", false},
      {portal, &growth, "1,1", false},
      // The weld's working condition: the factors the file keeps, as the file keeps them.
      {portal, &weldCondition, "0.80", true, false, "DKLV=0 "},
      {portal, &weldCondition, "0.8", true, false, "DKLV=0 "},
      {portal, &weldCondition, "1.10", false},
      {portal, &weldCondition, "0.5", false},
      {portal, &weldCondition, "0,8", false},
      {portal, &weldLeg, "100", true, false, "HHAN=100 "},
      {portal, &weldLeg, "0.01", true, false, "HHAN=0.01 "},
      {portal, &weldLeg, "100.01", false},
      {portal, &weldLeg, "0", false},
      {portal, &weldLeg, "8,5", false},
      // Diameter lists: blanks around the commas are dropped, a blank between two numbers is
      // refused, as is a diameter outside 10 to 120 mm.
      {portal, &bolts, "20, 36", true, false, "  20,36 LOAI="},
      {portal, &bolts, " 10 ,120 ", true, false, "  10,120 LOAI="},
      {portal, &bolts, "24 36", false},
      {portal, &bolts, "24,,27", false},
      {portal, &bolts, "9", false},
      {portal, &bolts, "24,5", false},
      {portal, &bolts, "24.5", false},
      // An emptied list, a list with an empty item; items written otherwise than as whole
      // numbers are saved as the whole numbers they are.
      {portal, &bolts, "", false},
      {portal, &bolts, "24,", false},
      {portal, &bolts, "+24,1e1,0024,24.0", true, false, "  24,10,24,24 LOAI="},
      {portal, &anchorBolts, "", false},
      {portal, &anchorBolts, "24, 36, 42", true, false, "  24,36,42 RK="},
      {portal, &anchorBolts, "121", false},
      {portal, &anchorBolts, "24 36", false},
      // A uniform load: a million tonnes per metre, said in the model's units.
      {portal, &uniformLoad, "1000000", true},
      {portal, &uniformLoad, "-1000000", true},
      {portal, &uniformLoad, "1000001", false},
      {portal, &uniformLoad, "1,5", false},
      {"two-span-kn-cm.vef", &uniformLoad, "100000", true},
      {"two-span-kn-cm.vef", &uniformLoad, "100001", false},
      {portal, &sectionChanges, "1,5", false},
      {portal, &sectionChanges, "1.5", false},
      {portal, &sectionChanges, "3", false},
      // A material's strength, unit weight and expansion; in kN and cm the strength's bound is
      // 1E8 x 10 / 100^2 = 1E5 kN/cm2 and the unit weight's 1E6 x 10 / 100^3 = 10 kN/cm3.
      {portal, &strength, "100000000", true, false, "R=100000000 "},
      {portal, &strength, "0", true, false, "R=0 "},
      {portal, &strength, "-1", false},
      {portal, &strength, "1,5", false},
      {"two-span-kn-cm.vef", &strength, "100000", true, false, "R=100000 "},
      {"two-span-kn-cm.vef", &strength, "100001", false},
      {portal, &unitWeight, "1000000", true, false, "TLR=1000000 "},
      {portal, &unitWeight, "1000001", false},
      {"two-span-kn-cm.vef", &unitWeight, "10", true, false, "TLR=10 "},
      {"two-span-kn-cm.vef", &unitWeight, "10.01", false},
      {portal, &expansion, "0.001", true, false, "ALP=0.001"},
      {portal, &expansion, "0.0011", false},
      {portal, &expansion, "-1E-6", false},
      // Loads: a distance from the bar's start in the length unit, a roof's weight and spacing.
      {portal, &loadFrom, "0", true},
      {portal, &loadFrom, "100001", false},
      {portal, &loadFrom, "-1", false},
      {portal, &loadFrom, "0,5", false},
      {portal, &roofWeight, "10000", true},
      {portal, &roofWeight, "10001", false},
      {portal, &roofWeight, "0,1", false},
      {portal, &roofSpacing, "100", true},
      {portal, &roofSpacing, "100.1", false},
      // A bar's rigid zones and local axes.
      {portal, &rigidStart, "100", true, false, "LKC=100,0.2,1"},
      {portal, &rigidStart, "100.01", false},
      {portal, &rigidStart, "-0.1", false},
      {portal, &rigidStart, "0,2", false},
      {portal, &rigidFactor, "0", true, false, "LKC=0.2,0.2,0"},
      {portal, &rigidFactor, "1.01", false},
      {portal, &axisAngle, "360", true, false, "BETA=360"},
      {portal, &axisAngle, "360.1", false},
      {portal, &axisAngle, "-30", false},
      {portal, &axisAngle, "30,5", false},
      {portal, &axisPoint, "100000", true, false, "DP=100000,0,1"},
      {portal, &axisPoint, "100001", false},
      {portal, &axisPoint, "1,5", false},
      // A support's springs: 1E11 T/m along X, 1E11 T.m/rad about Y.
      {portal, &springX, "1E11", true, false, "K=100000000000,0,0,0,0,0"},
      {portal, &springX, "1.01E11", false},
      {portal, &springX, "-1", false},
      {portal, &springX, "1,5", false},
      {portal, &springRY, "1E11", true, false, "K=0,0,0,0,100000000000,0"},
      {portal, &springRY, "2E11", false},
      // A design type's fixed depth (10 m) and the plate thicknesses it takes (whole mm).
      {portal, &fixedDepth, "10", true, true, "FIXH=10 "},
      {portal, &fixedDepth, "10.01", false},
      {portal, &fixedDepth, "0,5", false},
      {portal, &thickness, "100", true, true, "FIXD=100 "},
      {portal, &thickness, "101", false},
      {portal, &thickness, "0", false},
      // A nodal force of a million tonnes.
      {portal, &nodalForce, "1000000", true, false, "F=1000000,"},
      {portal, &nodalForce, "1000001", false},
      {portal, &nodalForce, "1,5", false},

      // A load case's factor in the basic combinations.
      {portal, &caseFactor, "100", true, false, "HSTH=100.00,"},
      {portal, &caseFactor, "-100", true, false, "HSTH=-100.00,"},
      {portal, &caseFactor, "100.5", false},
      {portal, &caseFactor, "1,2", false},
  };
  testsupport::RecordingRunLog log;
  const DialogEdit passes = &Passes;
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const char* typed : {"1", "20"}) all.push_back({portal, &passes, typed, true});
  for (const char* typed : {"0", "21", "99999999999", "1,5", "1.5"})
    all.push_back({portal, &passes, typed, false});
  for (const Case& c : all) {
    SCOPED_TRACE(std::string(c.example) + " '" + c.typed + "'");
    RunFolders f;
    const std::string path = f.Model(c.example);
    fs::copy_file(std::string(VEK_EXAMPLES_DIR) + "/" + c.example, path);
    ASSERT_TRUE(OpenModelFile(path));
    Model().IterationCount = 2;  // the pass count a dialog case leaves is one of its bounds
    Model().MaterialsWork = Model().Materials;  // the copies the list dialogs edit
    Model().DesignDefsWork = Model().DesignDefs;
    Model().Bars[0].Selected = 1;  // the bar the bar dialogs act on
    Model().Nodes[0].Selected = 1;  // the node the node dialogs act on
    const TModel before = Model();
    messages.messages.clear();
    const bool taken = (*c.edit)(QString::fromUtf8(c.typed));
    EXPECT_EQ(taken, c.taken) << (messages.messages.empty() ? "" : messages.messages.front());
    if (!taken) {
      EXPECT_FALSE(messages.messages.empty());  // refused saying why
      EXPECT_TRUE(Model() == before);
      continue;
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
    EXPECT_FALSE(Model() == before);  // the value typed is stored
    const TModel saved = Model();
    ASSERT_TRUE(WriteModelFile(path));
    ASSERT_TRUE(OpenModelFile(path));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
    const std::string bytes = ModelFileBytes(saved, path);
    EXPECT_NE(bytes.find(c.saved ? c.saved : c.typed), std::string::npos);
    EXPECT_EQ(ModelFileBytes(Model(), path), bytes);
    TModel& m = Model();
    m.RunFromScratch = 1;
    m.IterationCount = 1;
    m.RunDesign = c.design;
    m.RunConnections = 0;
    m.RunDrawings = 0;
    RunDriver run;
    EXPECT_EQ(run.Run(), RunOutcome::Finished);
    EXPECT_EQ(run.Refusal(), RunRefusal::None) << run.RefusalReason();
    EXPECT_FALSE(run.StepFailed());
    log.lines.clear();
  }
}

// Springs added to those a node holds: a sum beyond the range is refused as the value itself
// would be, so the file keeps what the node holds (6E10 + 6E10 T/m would no longer open).
TEST_F(DialogValues, SpringsAddedStayWithinTheirRange) {
  RunFolders f;
  const std::string path = f.Model("portal-24m.vef");
  fs::copy_file(std::string(VEK_EXAMPLES_DIR) + "/portal-24m.vef", path);
  ASSERT_TRUE(OpenModelFile(path));
  for (const bool taken : {true, false}) {
    messages.messages.clear();
    Model().Nodes[0].Selected = 1;
    EXPECT_EQ(Spring(&TfrmLKDH::Edit1, "6E10"), taken);
    EXPECT_EQ(messages.messages.empty(), taken);
  }
  EXPECT_EQ(Model().Nodes[0].Springs.Values[0], 6e10);
  ASSERT_TRUE(WriteModelFile(path));
  EXPECT_TRUE(OpenModelFile(path));
  EXPECT_EQ(Model().Nodes[0].Springs.Values[0], 6e10);
}

}  // namespace
}  // namespace vek
