// What a dialog takes, the model file keeps and a run takes: each dialog that names something or
// holds a bounded number is given its bounds and odd inputs (a blank name, a name with a blank, a
// decimal comma, a number beyond its range in a spin box) and OK is pressed. A value the dialog
// took is saved, read back unchanged by the reader and run through the analysis without a
// refusal; a value it refused leaves the model as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/ui/formkit.h"
#include "input/definitionlist.h"
#include "input/mnchuyenvichophep.h"
#include "input/mndnvl1.h"
#include "input/mnchangetietdien.h"
#include "input/mntkvn1.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "loads/frm_dncautruc.h"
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

}  // namespace
}  // namespace vek
