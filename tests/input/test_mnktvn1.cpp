/*
 * Drives the steel check-type parameter dialog TfrmKTVN1 and the check-type list TfrmDnKT1 against
 * Model().CheckDefsWork. Each accepted OK appends one entry to that vector, and a refused OK
 * appends nothing and leaves one message in the sink. The later reopening dialogs depend on the
 * entries that the earlier blocks of the same test appended. They pass false with 1 or 2, and
 * these open work[0] and work[1].
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/messagesink.h"
#include "input/mndnkt1.h"
#include "input/mnktvn1.h"
#include "inputtest.h"

namespace vek {
namespace {

using inputtest::Bar;
using inputtest::BuildBars;

// A new dialog with only a name typed is accepted at once. The entry keeps the name in OldName and
// the dialog's starting values in every other field.
TEST(CheckTypeParameters, ANewTypeAcceptedAtOnce) {
  auto& work = Model().CheckDefsWork;
  TfrmKTVN1 d(nullptr, true, 0);
  d.show();
  d.TypeName->setText("KT1");
  d.BtnOK->click();
  ASSERT_EQ(work.size(), 1u);
  const TKTraThep& t = work[0];
  EXPECT_EQ(t.OldName, "KT1");
  EXPECT_EQ(t.KIEU, "COT");
  EXPECT_EQ(t.KTD, "ITH");
  EXPECT_EQ(t.GM, 1);
  EXPECT_EQ(t.PX, 1);
  EXPECT_EQ(t.PY, 1);
  EXPECT_EQ(t.BTD, 0.5);
  EXPECT_EQ(t.H1TD, 1);
  EXPECT_EQ(t.H2TD, 1);
  EXPECT_EQ(t.DBUNG, 0.01);
  EXPECT_EQ(t.DCANH, 0.01);
}

TEST(CheckTypeParameters, ATaperedBeamAndARolledColumn) {
  RecordingMessageSink sink;
  auto& work = Model().CheckDefsWork;
  {
    TfrmKTVN1 d(nullptr, true, 0);
    d.show();
    d.TypeName->setText("KT1");
    d.BeamKind->setChecked(true);
    d.StartDepth->setText("0.8");
    d.EndDepth->setText("0.4");
    d.FlangeThickness->setText("-0.01");
    d.BtnOK->click();
    EXPECT_TRUE(work.empty());
    d.FlangeThickness->setText("0");  // a plate of no size makes no section
    d.BtnOK->click();
    EXPECT_TRUE(work.empty());
    d.FlangeThickness->setText("0.11");  // a plate is at most 100 mm thick
    d.BtnOK->click();
    EXPECT_TRUE(work.empty());
    d.FlangeThickness->setText("0.01");
    d.BtnOK->click();
  }
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].KIEU, "DAM");
  EXPECT_EQ(work[0].H1TD, 0.8);
  EXPECT_EQ(work[0].H2TD, 0.4);
  EXPECT_EQ(work[0].DCANH, 0.01);
  {
    TfrmKTVN1 d(nullptr, true, 0);
    d.show();
    d.TypeName->setText("KT2");
    // A rolled section disables Width and lists 23 sections. OK with no row chosen is refused with
    // its own message, the fourth in the sink.
    d.RolledSection->setChecked(true);
    EXPECT_FALSE(d.Width->isEnabled());
    EXPECT_EQ(d.RolledList->count(), 23);
    d.BtnOK->click();
    EXPECT_EQ(work.size(), 1u);  // no row chosen
    d.RolledList->setCurrentRow(0);
    d.BtnOK->click();
  }
  ASSERT_EQ(work.size(), 2u);
  EXPECT_EQ(work[1].KTD, "I10");
  // A rolled entry stores its section name in KTD. All five plate sizes stay 0, which the zero sum
  // checks.
  EXPECT_EQ(work[1].BTD + work[1].H1TD + work[1].H2TD + work[1].DBUNG + work[1].DCANH, 0);
  EXPECT_EQ(sink.messages,
            (std::vector<std::string>{"Ngoài khoảng: Chiều dày bản cánh (m) (trên 0 đến 0.1).",
                                      "Ngoài khoảng: Chiều dày bản cánh (m) (trên 0 đến 0.1).",
                                      "Ngoài khoảng: Chiều dày bản cánh (m) (trên 0 đến 0.1).",
                                      "Chưa chọn tiết diện thép định hình"}));
  // Reopened: the stored row is chosen; the tapered beam shows its sizes.
  TfrmKTVN1 rolled(nullptr, false, 2);
  // Constructed with 2, this dialog shows work[1], the rolled entry appended second.
  rolled.show();
  EXPECT_TRUE(rolled.RolledSection->isChecked());
  EXPECT_EQ(rolled.RolledList->currentRow(), 0);
  // Constructed with 1, this one shows work[0], the tapered beam, with its depths back in the
  // edits.
  TfrmKTVN1 tapered(nullptr, false, 1);
  tapered.show();
  EXPECT_TRUE(tapered.BeamKind->isChecked());
  EXPECT_EQ(tapered.StartDepth->text(), "0.8");
  EXPECT_EQ(tapered.EndDepth->text(), "0.4");
}

// Row 0, KT1, is named only by a bar's DesignDef and can be deleted. Row 1, KT2, is a bar's
// CheckDef, so selecting it disables BtnXoa.
TEST(CheckTypeList, InUseByTheBarsCheckTypes) {
  BuildBars({1});
  TModel& m = Model();
  for (const char* name : {"KT1", "KT2"}) {
    TKTraThep t;
    t.Name = t.OldName = name;
    m.CheckDefsWork.push_back(t);
  }
  Bar(1).CheckDef = "KT2";
  Bar(1).DesignDef = "KT1";  // the design type field does not count
  TfrmDnKT1 list;
  list.show();
  EXPECT_TRUE(list.BtnXoa->isEnabled());
  list.ListBox->setCurrentRow(1);
  EXPECT_FALSE(list.BtnXoa->isEnabled());
}

}  // namespace
}  // namespace vek
