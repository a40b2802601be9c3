// The design settings made in the dialogs reach the model file and come back from it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/messagesink.h"
#include "designcheck/steeltables.h"
#include "input/mndnkt1.h"
#include "input/mndntk1.h"
#include "input/mndnvl.h"
#include "input/mndnvl1.h"
#include "input/mnktvn1.h"
#include "input/mntkvn1.h"
#include "input/mntruckt.h"
#include "inputtest.h"
#include "model/modelfile.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using inputtest::ActOnNext;
using inputtest::Bar;

// The model as written and read back under path, and the model before.
struct RoundTrip {
  // before is copied just after writing, so it is exactly the model that went into the file.
  TModel before, after;
};

// Writes the current model, keeps a copy of it, and then reopens the file, which replaces Model()
// with what was read. A recording sink is active during the open, so any message from reading
// shows up as a test failure.
RoundTrip WriteAndRead(const std::string& path) {
  RoundTrip r;
  EXPECT_TRUE(WriteModelFile(path));
  r.before = Model();
  RecordingMessageSink sink;
  EXPECT_TRUE(OpenModelFile(path));
  EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
  r.after = Model();
  return r;
}

TEST(DesignSettingsFile, MaterialsTypesAxesAndAllowedDisplacementsRoundTrip) {
  testsupport::ScratchDir dir;
  // One pass uses a design problem with DesignDefs and one uses a check problem (IsDesignProblem
  // 0) with CheckDefs. This way both kinds of type list, and the flag, go through the file.
  for (bool design : {true, false}) {
    SCOPED_TRACE(design);
    Model() = TModel();
    inputtest::BuildBars({1, 2, 3});
    TModel& m = Model();
    m.Materials.push_back(inputtest::Material("CCT34"));
    TVlThanh& v = m.Materials.back();
    v.R = 23000;
    v.RC = 13000;
    v.RCHAY = 23500;
    v.TLR = 7.85;
    v.HSPX = 0.3;
    v.ALP = 0.000001;
    for (TGraphLine& b : m.Bars) b.Material = "CCT34";
    if (design) {
      TTKeThep built;
      built.Name = built.OldName = "COT1";
      built.KIEU = "COT";
      built.KTD = "ITH";
      built.GM = 1;
      built.PX = 1.5;
      built.PY = 0.5;
      built.HSTD = 1.05;
      built.FIXB = 0.25;
      built.FIXD = "6,8,10";
      built.TLBH = 0.3;
      built.TLDBH = 0.01;
      built.TLDCH = 0.02;
      // The second type differs from the first in KTD and FIXD, so both forms of these fields are
      // written and read back.
      TTKeThep rolled = built;
      rolled.Name = rolled.OldName = "DAM1";
      rolled.KIEU = "DAM";
      rolled.KTD = "I30A";
      rolled.FIXB = 0;
      rolled.FIXD = "TD";
      m.DesignDefs = {built, rolled};
      Bar(1).DesignDef = "COT1";
      Bar(2).DesignDef = Bar(3).DesignDef = "DAM1";
    } else {
      m.IsDesignProblem = 0;
      TKTraThep tapered;
      tapered.Name = tapered.OldName = "KT1";
      tapered.KIEU = "DAM";
      tapered.KTD = "ITH";
      tapered.GM = 0.95;
      tapered.PX = 1;
      tapered.PY = 1;
      tapered.BTD = 0.2;
      tapered.H1TD = 0.8;
      tapered.H2TD = 0.4;
      tapered.DBUNG = 0.006;
      tapered.DCANH = 0.01;
      TKTraThep rolled = tapered;
      rolled.Name = rolled.OldName = "KT2";
      rolled.KTD = "I18A";
      m.CheckDefs = {tapered, rolled};
      Bar(1).CheckDef = "KT1";
      Bar(3).CheckDef = "KT2";
    }
    m.ArchAxes = {TTrucKT{"1", "A", 2}, TTrucKT{"3", "B1", 3}};
    m.AllowedDriftX = 4.8;
    m.AllowedDriftY = 12;
    const RoundTrip r = WriteAndRead(dir.File("settings.vef"));
    EXPECT_TRUE(r.after.Materials == r.before.Materials);
    EXPECT_TRUE(r.after.DesignDefs == r.before.DesignDefs);
    EXPECT_TRUE(r.after.CheckDefs == r.before.CheckDefs);
    EXPECT_TRUE(r.after.ArchAxes == r.before.ArchAxes);
    EXPECT_EQ(r.after.AllowedDriftX, 4.8);
    EXPECT_EQ(r.after.AllowedDriftY, 12);
    EXPECT_EQ(r.after.IsDesignProblem, design ? 1 : 0);
    // Each bar's three definition names are compared one by one: material, design type and check
    // type.
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(r.after.Bars[i].Material, r.before.Bars[i].Material);
      EXPECT_EQ(r.after.Bars[i].DesignDef, r.before.Bars[i].DesignDef);
      EXPECT_EQ(r.after.Bars[i].CheckDef, r.before.Bars[i].CheckDef);
    }
  }
}

// A material, a rolled I30a design type and an axis added through the dialogs to the example
// portal frame, saved and read back.
TEST(DesignSettingsFile, SettingsAddedToTheExamplePortalFrameReadBackEqual) {
  testsupport::ScratchDir dir;
  ASSERT_TRUE(OpenModelFile(testsupport::ExampleFile("portal-24m.vef")));
  TModel& m = Model();
  // These counts fix the indexes used below: the new material must land at Materials[1] and the
  // new type at DesignDefs[2].
  ASSERT_EQ(m.Materials.size(), 1u);
  ASSERT_EQ(m.DesignDefs.size(), 2u);
  Bar(2).Selected = 1;
  Bar(3).Selected = 1;

  // The detail dialog's action is set up inside the list dialog's action, before BtnThem is
  // clicked. It can therefore act on the dialog that BtnThem opens.
  ActOnNext<TfrmDnVL>([](TfrmDnVL& list) {
    ActOnNext<TfrmDnVL1>([](TfrmDnVL1& d) {
      d.Edit6->setText("CCT38");
      d.ComboBox->setCurrentText("BCT3KPC51-T");
      // setCurrentText does not emit activated in Qt, so the signal is sent by hand. This runs the
      // handler for a chosen grade, which is where the R value checked below is filled in.
      emit d.ComboBox->activated(d.ComboBox->currentIndex());
      d.BtDongy->click();
    });
    list.BtnThem->click();
    list.SpeedButton1->click();
  });
  // Define only adds the material. The selected bars keep the steel they already have, as checked
  // further down.
  ASSERT_TRUE(RunTfrmDnVL(nullptr, ListCommand::Define));

  std::vector<std::string> offered;
  ActOnNext<TfrmDnTK1>([&offered](TfrmDnTK1& list) {
    ActOnNext<TfrmTKVN1>([&offered](TfrmTKVN1& d) {
      d.TypeName->setText("KEOI30");
      d.BeamKind->setChecked(true);
      d.RolledSection->setChecked(true);
      for (int i = 0; i < d.RolledList->count(); ++i)
        offered.push_back(d.RolledList->item(i)->text().toStdString());
      // findItems returns an empty list if the text is not offered, and value(0) then yields a
      // null item.
      d.RolledList->setCurrentItem(d.RolledList->findItems("I30a", Qt::MatchExactly).value(0));
      d.BtnOK->click();
    });
    list.BtnThem->click();
    list.SpeedButton1->click();  // the new type stays chosen: given to bars 2 and 3
  });
  ASSERT_TRUE(RunTfrmDnTK1(nullptr, ListCommand::Assign));

  ActOnNext<TfrmTrucKT>([](TfrmTrucKT& d) {
    d.Edit1->setText("1");
    d.Edit2->setText("A");
    d.Rd_CanTrai->setChecked(true);
    d.BitBtThem->click();
    d.BtnOK->click();
  });
  ASSERT_TRUE(RunTfrmTrucKT(nullptr));

  // The rolled list holds exactly the sections the design check can size.
  const auto& known = dc::BuiltInRolledSections();
  ASSERT_EQ(offered.size(), known.size());
  for (std::size_t i = 0; i < known.size(); ++i) EXPECT_EQ(offered[i], "I" + std::string(known[i].Name));

  ASSERT_EQ(m.Materials.size(), 2u);
  EXPECT_EQ(m.Materials[1].R, 24000);
  ASSERT_EQ(m.DesignDefs.size(), 3u);
  EXPECT_EQ(m.DesignDefs[2].KTD, "I30A");
  EXPECT_EQ(Bar(2).Material, "BCT3KPC61-T");  // defined only: the bar keeps the example's steel
  EXPECT_EQ(Bar(2).DesignDef, "KEOI30");
  EXPECT_EQ(Bar(3).DesignDef, "KEOI30");
  EXPECT_EQ(Bar(1).DesignDef, "COT1");
  EXPECT_EQ(m.Modified, 1);

  const RoundTrip r = WriteAndRead(dir.File("portal.vef"));
  EXPECT_TRUE(r.after.Materials == r.before.Materials);
  EXPECT_TRUE(r.after.DesignDefs == r.before.DesignDefs);
  EXPECT_TRUE(r.after.ArchAxes == r.before.ArchAxes);
  // The whole bars are compared, so the assignments made through the dialogs must survive the file
  // as well.
  EXPECT_TRUE(r.after.Bars == r.before.Bars);
  EXPECT_EQ(r.after.AllowedDriftX, r.before.AllowedDriftX);
  EXPECT_EQ(r.after.AllowedDriftY, r.before.AllowedDriftY);
}

}  // namespace
}  // namespace vek
