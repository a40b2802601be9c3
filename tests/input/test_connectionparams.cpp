// The weld, bolt and anchor-bolt parameter dialogs: the default strengths by grade, electrode,
// inspection, bolt type and class in the model's units, the entered mode, the diameter lists and
// the reading of every field before anything is stored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "common/messagesink.h"
#include "common/ui/editvalidation.h"
#include "input/mnlkcot.h"
#include "input/mnlkthanh.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "inputtest.h"
#include "model/modelfile.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using inputtest::BuildFrame;
using inputtest::NodeNo;
using inputtest::SelectNodes;

void SetUnits(int force, int length) {
  Model().ForceUnitFactor = force;
  Model().LengthUnitFactor = length;
}

// The dialog opens on the model's values, typed; Default values then OK stores the tables' values.
// A model without a weld leg shows the reset leg, 10 mm (common/connectiondefaults.h), the one the
// connection step takes.
TEST(WeldDialog, OkAtOnceStoresTheDefaultsInTheModelsUnits) {
  BuildFrame();
  Model().SlHan.HHAN = 0;
  Model().SlHan.RK = 17000;
  Model().SlHan.PPHAN = 1;
  {
    TfrmTSHan d;
    d.show();
    EXPECT_EQ(d.Edit1->text().toStdString(), "10");
    EXPECT_TRUE(d.CD_Radio2->isChecked());
    EXPECT_FALSE(d.Edit6->isReadOnly());
    EXPECT_EQ(d.Edit6->text().toStdString(), "17000");
    EXPECT_EQ(d.ComboBox1->currentIndex(), 1);
    d.CD_Radio1->setChecked(true);
    EXPECT_TRUE(d.Edit6->isReadOnly());
    d.ComboBox1->setCurrentIndex(0);
    d.BtnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  const TSlHan& w = Model().SlHan;
  EXPECT_EQ(w.PPHAN, 0);
  EXPECT_EQ(w.HHAN, 10);
  EXPECT_EQ(w.RK, 18275);
  EXPECT_EQ(w.RN, 21500);
  EXPECT_EQ(w.RC, 12500);
  EXPECT_EQ(w.RGH, 18000);
  EXPECT_EQ(w.RGT, 16425);
  EXPECT_EQ(w.DKLV, 1);
  EXPECT_EQ(w.BH, 0.7);
  EXPECT_EQ(w.BB, 1);
  EXPECT_EQ(Model().Modified, 1);

  SetUnits(10, 100);
  Model().SlHan.HHAN = 12;
  TfrmTSHan d;
  d.show();
  EXPECT_EQ(d.Edit1->text().toStdString(), "12");
  d.CD_Radio1->setChecked(true);
  d.BtnOK->click();
  EXPECT_NEAR(Model().SlHan.RK, 18.275, 1e-12);
  EXPECT_NEAR(Model().SlHan.RGT, 16.425, 1e-12);
  EXPECT_EQ(Model().SlHan.HHAN, 12);
}

TEST(WeldDialog, GradeElectrodeInspectionAndFactors) {
  BuildFrame();
  TfrmTSHan d;
  d.show();
  d.CD_Radio1->setChecked(true);
  d.ComboBox2->setCurrentText("14G2-G");
  d.ComboBox10->setCurrentText(QString::fromUtf8("Vật lý"));
  d.ComboBox9->setCurrentText("E46, E46A");
  EXPECT_EQ(d.Edit6->text().toStdString(), "32000");
  EXPECT_EQ(d.Edit7->text().toStdString(), "32000");
  EXPECT_EQ(d.Edit9->text().toStdString(), "18500");
  EXPECT_EQ(d.Edit10->text().toStdString(), "20000");
  EXPECT_EQ(d.Edit11->text().toStdString(), "20700");
  d.ComboBox9->setCurrentIndex(4);  // the empty electrode keeps the weld-metal strength
  EXPECT_EQ(d.Edit10->text().toStdString(), "20000");
  d.ComboBox11->setCurrentText("0.80");  // kept as DKLV=0
  d.ComboBox1->setCurrentIndex(2);
  d.ComboBox12->setCurrentText("0.9");
  d.BtnOK->click();
  EXPECT_EQ(Model().SlHan.DKLV, 0);
  EXPECT_EQ(Model().SlHan.PPHAN, 2);
  EXPECT_EQ(Model().SlHan.BH, 0.9);
  EXPECT_EQ(Model().SlHan.RGT, 20700);
}

TEST(WeldDialog, EnteredModeAndAFieldThatDoesNotReadLeavesTheSettings) {
  BuildFrame();
  RecordingMessageSink sink;
  const TSlHan before = Model().SlHan;
  TfrmTSHan d;
  d.show();
  d.CD_Radio2->setChecked(true);
  EXPECT_FALSE(d.ComboBox2->isEnabled());
  EXPECT_FALSE(d.Edit6->isReadOnly());
  d.Edit6->setText("17000");
  d.Edit9->setText("12x");
  d.BtnOK->click();
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Sai kiểu dữ liệu: Cường độ chịu cắt (T/m2)."});
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(Model().SlHan, before);
  EXPECT_EQ(Model().Modified, 0);
  d.Edit9->setText("12000");
  d.ComboBox13->setCurrentText("");
  d.BtnOK->click();
  EXPECT_EQ(sink.messages.back(), "Bạn chưa vào dữ liệu: Hệ số Bêta B.");
  EXPECT_EQ(Model().SlHan, before);
  d.ComboBox13->setCurrentText("1.1");
  // A weld size of 0 is none the connections can size from, nor one the model file takes.
  const QString size = d.Edit1->text();
  d.Edit1->setText("0");
  d.BtnOK->click();
  EXPECT_EQ(sink.messages.back(), "Ngoài khoảng: Chiều cao (mm) (trên 0 đến 100).");
  EXPECT_EQ(Model().SlHan, before);
  d.Edit1->setText(size);
  d.BtnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Model().SlHan.RK, 17000);
  EXPECT_EQ(Model().SlHan.RC, 12000);
  EXPECT_EQ(Model().SlHan.BB, 1.1);
  // Back in the default mode the lists work again.
  TfrmTSHan again;
  again.CD_Radio2->setChecked(true);
  again.CD_Radio1->setChecked(true);
  EXPECT_TRUE(again.ComboBox2->isEnabled());
  EXPECT_EQ(again.Edit6->text().toStdString(), "18275");
}

TEST(BoltDialog, StrengthsByTypeGradeAndClass) {
  BuildFrame();
  Model().SlBuLong.LOAI = 1;
  TfrmTSBulong d;
  d.show();
  d.CD_Radio1->setChecked(true);
  EXPECT_EQ(d.ComboBox15->currentText().toStdString(), "5.6");
  EXPECT_EQ(d.Edit4->text().toStdString(), "21000");
  EXPECT_EQ(d.Edit8->text().toStdString(), "19000");
  EXPECT_EQ(d.Edit3->text().toStdString(), "37000");
  EXPECT_FALSE(d.ComboBox4->isEnabled());
  d.ComboBox1->setCurrentIndex(1);
  EXPECT_EQ(d.Edit3->text().toStdString(), "40500");
  d.ComboBox14->setCurrentText("10XCHD-G");
  EXPECT_EQ(d.Edit3->text().toStdString(), "74000");
  d.ComboBox1->setCurrentIndex(2);
  EXPECT_EQ(d.Edit4->text().toStdString(), "37100");
  EXPECT_EQ(d.Edit8->text().toStdString(), "19000");
  EXPECT_EQ(d.Edit3->text().toStdString(), "74000");  // left from the previous type
  EXPECT_FALSE(d.Edit8->isEnabled());
  EXPECT_TRUE(d.ComboBox4->isEnabled());
  EXPECT_TRUE(d.ComboBox7->isEnabled());
  d.ComboBox4->setCurrentText("0.90");
  d.SpeedButton1->click();
  const TSlBuLong& b = Model().SlBuLong;
  EXPECT_EQ(b.LOAI, 3);
  EXPECT_EQ(b.RK, 37100);
  EXPECT_EQ(b.RC, 19000);
  EXPECT_EQ(b.REM, 74000);
  EXPECT_EQ(b.DKLV, 0.9);
  EXPECT_EQ(b.HSMS, 0.5);
  EXPECT_EQ(b.HSTC, 1.02);
  EXPECT_EQ(Model().Modified, 1);
}

// The classes of TCVN 5575's table, 10.9 with them (f_vb 400, f_tb 500 MPa: 40000 and 50000 T/m2),
// are those the drawing names by their shear strength.
TEST(BoltDialog, OffersTheClassesTheDrawingNames) {
  BuildFrame();
  Model().SlBuLong.LOAI = 1;
  TfrmTSBulong d;
  d.show();
  d.CD_Radio1->setChecked(true);
  struct Case {
    const char *cls, *tension, *shear;
  };
  for (const Case& c : {Case{"8.8", "40000", "32000"}, Case{"10.9", "50000", "40000"},
                        Case{"4.6", "17500", "15000"}}) {
    d.ComboBox15->setCurrentText(c.cls);
    EXPECT_EQ(d.ComboBox15->currentText().toStdString(), c.cls);
    EXPECT_EQ(d.Edit4->text().toStdString(), c.tension) << c.cls;
    EXPECT_EQ(d.Edit8->text().toStdString(), c.shear) << c.cls;
  }
}

TEST(BoltDialog, DiameterListChangesOnlyOnOk) {
  BuildFrame();
  Model().SlBuLong.Diameters = "24,27";
  {
    TfrmTSBulong d;
    d.show();
    EXPECT_EQ(d.Edit5->text().toStdString(), "24,27");
    d.ComboBox6->setCurrentText("30");
    d.SpeedButton3->click();
    EXPECT_EQ(d.Edit5->text().toStdString(), "24,27,30");
    EXPECT_TRUE(d.ComboBox6->hasFocus() || !d.isActiveWindow());
    d.SpeedButton2->click();
  }
  EXPECT_EQ(Model().SlBuLong.Diameters, "24,27");
  Model().SlBuLong.Diameters = "";
  {
    TfrmTSBulong d;
    // A model without a list: the list the connection step then takes.
    EXPECT_EQ(d.Edit5->text().toStdString(), "24,27,30");
    d.Edit5->clear();
    d.ComboBox6->setCurrentText("20");
    d.SpeedButton3->click();
    EXPECT_EQ(d.Edit5->text().toStdString(), "20");
    d.SpeedButton1->click();
  }
  EXPECT_EQ(Model().SlBuLong.Diameters, "20");
}

// An emptied list is refused naming the field (the model would hold no diameter to choose from),
// a list with an empty item saying so (not with the decimal-point hint); the model keeps its list.
// Items typed as "+24" or "1e1" are stored as the whole numbers they are.
TEST(BoltDialog, EmptyListsAndItemsAreRefusedAndItemsStoredWhole) {
  BuildFrame();
  Model().SlBuLong.Diameters = Model().SlBuLongNeo.Diameters = "24,27";
  RecordingMessageSink sink;
  TfrmTSBulong bolts;
  TfrmTSBLNeo anchors;
  bolts.show();
  anchors.show();
  const struct {
    QLineEdit* list;
    QAbstractButton* ok;
    const char* typed;
    const char* said;
  } cases[] = {
      {bolts.Edit5, bolts.SpeedButton1, "", "Bạn chưa vào dữ liệu: Đường kính (mm)."},
      {bolts.Edit5, bolts.SpeedButton1, " , ", ""},
      {bolts.Edit5, bolts.SpeedButton1, "24,",
       "Đường kính (mm) '24,' có một mục trống: viết các đường kính cách nhau bằng dấu phẩy, mỗi "
       "đường kính là một số nguyên mm."},
      {bolts.Edit5, bolts.SpeedButton1, "24,,27", ""},
      {anchors.Edit2, anchors.SpeedButton1, "  ", ""},
      {anchors.Edit2, anchors.SpeedButton1, ",36", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    sink.messages.clear();
    c.list->setText(c.typed);
    c.ok->click();
    ASSERT_EQ(sink.messages.size(), 1u);
    if (*c.said) {
      EXPECT_EQ(sink.messages[0], c.said);
    }
    const bool empty = std::string(c.typed).find_first_not_of(' ') == std::string::npos;
    EXPECT_NE(sink.messages[0].find(empty ? "Bạn chưa vào dữ liệu" : "có một mục trống"),
              std::string::npos)
        << sink.messages[0];
    EXPECT_EQ(Model().SlBuLong.Diameters, "24,27");
    EXPECT_EQ(Model().SlBuLongNeo.Diameters, "24,27");
  }
  bolts.Edit5->setText("+24, 1e1,0024 ,24.0");
  bolts.SpeedButton1->click();
  EXPECT_EQ(bolts.result(), QDialog::Accepted);
  EXPECT_EQ(Model().SlBuLong.Diameters, "24,10,24,24");
  anchors.Edit2->setText("36.0,+100");
  anchors.SpeedButton1->click();
  EXPECT_EQ(anchors.result(), QDialog::Accepted);
  EXPECT_EQ(Model().SlBuLongNeo.Diameters, "36,100");
}

TEST(BoltDialog, OkReadsEveryFieldBeforeStoring) {
  BuildFrame();
  RecordingMessageSink sink;
  const TSlBuLong before = Model().SlBuLong;
  TfrmTSBulong d;
  d.show();
  d.CD_Radio2->setChecked(true);
  d.Edit4->setText("30000");
  d.Edit3->setText("");
  d.SpeedButton1->click();
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Bạn chưa vào dữ liệu: Cường độ ép mặt (T/m2)."});
  d.Edit3->setText("41000");
  d.ComboBox8->setCurrentText("1,2");
  d.SpeedButton1->click();
  EXPECT_EQ(sink.messages.back(),
            "Sai kiểu dữ liệu nhập: Hệ số tin cậy '1,2' (số thập phân viết với dấu chấm), trên 0 "
            "đến 2.");
  EXPECT_EQ(Model().SlBuLong, before);
  EXPECT_TRUE(d.isVisible());
  d.ComboBox8->setCurrentText("1.2");
  d.SpeedButton1->click();
  EXPECT_EQ(Model().SlBuLong.RK, 30000);
  EXPECT_EQ(Model().SlBuLong.REM, 41000);
  EXPECT_EQ(Model().SlBuLong.HSTC, 1.2);
  EXPECT_EQ(Model().SlBuLong.LOAI, before.LOAI);
}

TEST(AnchorBoltDialog, TensionByGradeDiametersAndOk) {
  BuildFrame();
  Model().SlBuLongNeo.Diameters = "";
  TfrmTSBLNeo d;
  d.show();
  EXPECT_EQ(d.Edit2->text().toStdString(), "24,36,42,48,64,72,90,100");
  EXPECT_EQ(d.Edit12->text().toStdString(), "14600");
  d.CD_Radio1->setChecked(true);
  d.ComboBox18->setCurrentText("09G2-G");
  EXPECT_EQ(d.Edit12->text().toStdString(), "17600");
  d.ComboBox3->setCurrentText("56");
  d.SpeedButton5->click();
  EXPECT_EQ(Model().SlBuLongNeo.Diameters, "");
  d.ComboBox17->setCurrentText("0.90");
  d.SpeedButton1->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Model().SlBuLongNeo.RK, 17600);
  EXPECT_EQ(Model().SlBuLongNeo.DKLV, 0.9);
  EXPECT_EQ(Model().SlBuLongNeo.Diameters, "24,36,42,48,64,72,90,100,56");
  EXPECT_EQ(Model().Modified, 1);

  SetUnits(10, 100);
  RecordingMessageSink sink;
  TfrmTSBLNeo e;
  EXPECT_EQ(e.Edit12->text().toStdString(), "17600");  // the model's, as stored
  e.CD_Radio1->setChecked(true);
  EXPECT_EQ(e.Edit12->text().toStdString(), "14.6");
  e.CD_Radio2->setChecked(true);
  EXPECT_EQ(e.Edit12->text().toStdString(), "17600");  // the value typed comes back
  e.Edit12->setText("abc");
  e.SpeedButton1->click();
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Sai kiểu dữ liệu: Cường độ chịu kéo (kN/cm2)."});
  EXPECT_EQ(Model().SlBuLongNeo.RK, 17600);
}

// A number typed into a list of factors or diameters stays as typed: no item of the list that
// begins with it takes its place, in any of the three dialogs; the anchor bolts' factor "1" is
// stored as 1.
TEST(ConnectionParams, ATypedNumberIsNotCompleted) {
  BuildFrame();
  TfrmTSHan weld;
  TfrmTSBulong bolt;
  TfrmTSBLNeo anchor;
  for (QDialog* d : std::initializer_list<QDialog*>{&weld, &bolt, &anchor}) {
    d->show();
    for (QComboBox* combo : d->findChildren<QComboBox*>()) {
      if (!combo->isEditable()) continue;
      SCOPED_TRACE(d->objectName().toStdString() + "." + combo->objectName().toStdString());
      for (const char* typed : {"1", "0.9", "2"}) {
        combo->lineEdit()->clear();
        combo->setFocus();
        QTest::keyClicks(combo->lineEdit(), typed);
        EXPECT_EQ(combo->currentText().toStdString(), typed);
      }
    }
  }
  anchor.ComboBox17->lineEdit()->clear();
  QTest::keyClicks(anchor.ComboBox17->lineEdit(), "1");
  anchor.SpeedButton1->click();
  EXPECT_EQ(anchor.result(), QDialog::Accepted);
  EXPECT_EQ(Model().SlBuLongNeo.DKLV, 1);
}

}  // namespace
}  // namespace vek
