// The model's input dialogs open on what the model holds: each one opened on a shipped example
// and closed with OK, nothing touched, leaves the saved model byte for byte as it was. "Edit file"
// asks before it writes unsaved edits.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/commandtable.h"
#include "common/ui/frmedittext.h"
#include "common/ui/untranslation.h"
#include "input/mndnvl1.h"
#include "input/mntkvn1.h"
#include "input/mntsbl.h"
#include "tests/app/apptest.h"

namespace vek::apptest {
namespace {

void RunCommandRow(const char* name) {
  for (const CommandRow& r : CommandTable())
    if (r.handler && std::string(r.name) == name) {
      r.handler();
      return;
    }
  ADD_FAILURE() << "no command " << name;
}

// The commands whose dialogs edit what the whole model holds (no selection needed); the grid
// dialog makes a new grid and is not among them.
constexpr const char* kModelDialogs[] = {
    "MnCSngam",       "MnDNVLieu",      "MnChuyenViChoPhep",
    "MnDnTKThep",       "MnDinhNghiaKiemtra", "MnTsoDuongHan", "MnTsoBuLong",
    "MnTsoBuLongNeo",   "MnTrucKientruc", "MnTruonghoptai", "MnDNTaiGio",
    "MnDncauTruc",
};

TEST_F(AppTest, EveryModelDialogClosedWithOkLeavesTheExampleAsItWas) {
  TMainForm& f = Start();
  for (const char* example : {"portal-24m.vef", "portal-24m-crane.vef", "two-span-kn-cm.vef"}) {
    SCOPED_TRACE(example);
    const std::string path = Example(example);
    ASSERT_TRUE(f.MRUListClick(path));
    // The model as saved without any dialog.
    ASSERT_TRUE(f.FileSaveItemClick());
    const std::string saved = ReadBytes(path);
    for (const char* command : kModelDialogs) {
      SCOPED_TRACE(command);
      sink->messages.clear();
      {
        // OK by Enter, as the user would; any box after it is cancelled.
        ModalDialogs dialogs([](QDialog* d) {
          QApplication::processEvents();
          QTest::keyClick(d, Qt::Key_Return);
          // The connection dialogs bind no key: their OK button.
          if (d->isVisible())
            for (QPushButton* b : d->findChildren<QPushButton*>())
              if (b->isVisible() && b->text() == TextQ(21)) {
                b->click();
                break;
              }
          if (d->isVisible()) {
            ADD_FAILURE() << d->objectName().toStdString() << " stayed open";
            d->reject();
          }
        });
        RunCommandRow(command);
        EXPECT_FALSE(dialogs.Titles.empty());
      }
      EXPECT_TRUE(sink->messages.empty()) << sink->messages.front();
      ASSERT_TRUE(f.FileSaveItemClick());
      EXPECT_EQ(ReadBytes(path), saved);
    }
  }
}

// Friction-grip bolts (LOAI=3, RK=56000) are shown as they are, typed; Default values shows the
// tables' values for the chosen lists.
TEST_F(AppTest, BoltParametersOpenOnTheModelsBolts) {
  Model().SlBuLong.LOAI = 3;
  Model().SlBuLong.RK = 56000;
  Model().SlBuLong.HSMS = 0.42;
  TfrmTSBulong d;
  EXPECT_TRUE(d.CD_Radio2->isChecked());
  EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(d.Edit4->text(), "56000");
  EXPECT_EQ(d.ComboBox7->currentText(), "0.42");
  d.CD_Radio1->setChecked(true);
  EXPECT_EQ(d.Edit4->text(), "25550");  // 0.7 × 36500 of BCT3KP2-G, T/m2
  // The strengths in the model's unit.
  EXPECT_TRUE(d.findChild<QLabel*>("Label5")->text().endsWith(" (T/m2)"));
  Model().ForceUnitFactor = 10;
  Model().LengthUnitFactor = 100;
  TfrmTSBulong inKnCm;
  EXPECT_TRUE(inKnCm.findChild<QLabel*>("Label3")->text().endsWith(" (kN/cm2)"));
}

// The material and design type dialogs name the units of their values, the model's.
TEST_F(AppTest, MaterialAndDesignTypeDialogsShowTheModelsUnits) {
  Model().ForceUnitFactor = 10;
  Model().LengthUnitFactor = 100;
  TfrmDnVL1 material(nullptr, true, 0);
  EXPECT_TRUE(material.findChild<QLabel*>("Label3")->text().endsWith(" (kN/cm2)"));
  EXPECT_TRUE(material.findChild<QLabel*>("Label5")->text().endsWith(" (kN/cm3)"));
  TfrmTKVN1 design(nullptr, true, 0);
  EXPECT_TRUE(design.findChild<QCheckBox*>("CheckBox3")->text().endsWith(" (cm)"));
}

TEST_F(AppTest, EditFileAsksBeforeWritingUnsavedEdits) {
  TMainForm& f = Start();
  const std::string path = Example("portal-24m.vef");
  ASSERT_TRUE(f.MRUListClick(path));
  const std::string bytes = ReadBytes(path);
  for (const SaveAnswer answer : {SaveAnswer::Cancel, SaveAnswer::DontSave, SaveAnswer::Save}) {
    // An edit not saved yet (the file shown without it is read again when the editor closes).
    Model().Nodes.front().X += 10;
    Model().Modified = 1;
    sink->questions.clear();
    sink->saveAnswers = {answer};
    f.MnSuatepClick();
    EXPECT_EQ(sink->questions, std::vector<std::string>{GetText(1217)});
    EXPECT_EQ(ReadBytes(path) == bytes, answer != SaveAnswer::Save);
    EXPECT_EQ(FrmEditText.isNull(), answer == SaveAnswer::Cancel);
    if (FrmEditText) FrmEditText->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace vek::apptest
