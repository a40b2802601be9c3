// The run options dialog, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "common/fieldranges.h"
#include "common/texts.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "run/ui/mnluachon.h"
#include "runwindows.h"

namespace vek {
namespace {

using namespace runtest;

TEST_F(RunWindows, OptionsDialogShowsStoresAndStartsTheRun) {
  RunFolders f;
  Open(f);
  TModel& m = Model();
  m.IterationCount = 3;
  m.RunConnections = 1;
  m.CheckOverallStability = 1;
  // A model holding both kinds shows the displacement box alone: the boxes are set in the order
  // TT, CB, CV, and the displacement box, set last, clears the stability box as a click would.
  m.CheckDisplacements = 1;
  TfrmLuachon d;
  int progress = 0;
  d.showProgress = [&] { ++progress; };
  d.LoadOptions();
  EXPECT_EQ(d.Ed_SoLanLap->value(), 3);
  EXPECT_TRUE(d.Ck_TinhLK->isChecked());
  EXPECT_FALSE(d.Ck_TkeKtra->isChecked());
  EXPECT_FALSE(d.Ck_ODTT->isChecked());
  EXPECT_FALSE(d.Ck_ODCB->isChecked());
  EXPECT_TRUE(d.CK_ChuyenVi->isChecked());
  d.Ck_ODCB->setChecked(true);
  EXPECT_FALSE(d.CK_ChuyenVi->isChecked());
  d.Ed_SoLanLap->setValue(4);
  PressEnter(&d);
  EXPECT_EQ(progress, 1);
  // The model that has a file is saved by the run (once its journal keeps the file), not here.
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(m.IterationCount, 4);
  EXPECT_EQ(m.CheckLocalStability, 1);
  EXPECT_EQ(m.CheckOverallStability, 0);
  EXPECT_EQ(m.CheckDisplacements, 0);
  EXPECT_EQ(m.RunConnections, 1);
  // One click, one change: the box clicked takes its state, a box of the other kind checked before
  // is cleared; clearing a box clears nothing else.
  d.Ck_ODTT->setChecked(true);
  d.CK_ChuyenVi->click();
  EXPECT_FALSE(d.Ck_ODTT->isChecked());
  EXPECT_FALSE(d.Ck_ODCB->isChecked());
  EXPECT_TRUE(d.CK_ChuyenVi->isChecked());
  d.Ck_ODCB->click();
  EXPECT_TRUE(d.Ck_ODCB->isChecked());
  EXPECT_FALSE(d.CK_ChuyenVi->isChecked());
  d.Ck_ODTT->click();
  EXPECT_TRUE(d.Ck_ODTT->isChecked());
  EXPECT_TRUE(d.Ck_ODCB->isChecked());
  d.Ck_ODCB->click();
  EXPECT_FALSE(d.Ck_ODCB->isChecked());
  EXPECT_TRUE(d.Ck_ODTT->isChecked());
}

TEST_F(RunWindows, OptionsDialogWithoutAFileNameStaysOpenAndEscStoresNothing) {
  ResetModel();
  Model().DataFileName.clear();
  TfrmLuachon d;
  int progress = 0;
  d.showProgress = [&] { ++progress; };
  d.LoadOptions();
  EXPECT_EQ(d.Ed_SoLanLap->value(), 1);  // a new model's one pass
  d.Ck_TinhLK->setChecked(true);
  d.BtnOK->click();
  EXPECT_EQ(progress, 0);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Model().RunConnections, 1);  // stored before the save
  d.Ck_XuatBV->setChecked(true);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&d, &esc);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(Model().RunDrawings, 0);
}

// A number of passes beyond the run's range stays as typed ("21", not the "2" its first digit
// left) and OK refuses it naming the field and the range: the dialog stays open, nothing is saved
// or run, and the model keeps its passes. Within the range it is stored as typed.
TEST_F(RunWindows, OptionsDialogRefusesPassesBeyondTheRangeAsTyped) {
  RunFolders f;
  Open(f);
  Model().IterationCount = 3;
  TfrmLuachon d;
  int progress = 0;
  d.showProgress = [&] { ++progress; };
  d.show();
  d.LoadOptions();
  for (const char* typed : {"21", "0", "99999999999"}) {
    SCOPED_TRACE(typed);
    messages.messages.clear();
    d.Ed_SoLanLap->setFocus();
    d.Ed_SoLanLap->selectAll();
    QTest::keyClicks(d.Ed_SoLanLap, typed);
    EXPECT_EQ(d.Ed_SoLanLap->text().toStdString(), typed);
    d.BtnOK->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find(d.Label1->text().toStdString()), std::string::npos)
        << messages.messages[0];
    EXPECT_NE(messages.messages[0].find(FieldRangeText(ranges::kPasses)), std::string::npos)
        << messages.messages[0];
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(saves, 0);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(Model().IterationCount, 3);
  }
  messages.messages.clear();
  d.Ed_SoLanLap->selectAll();
  QTest::keyClicks(d.Ed_SoLanLap, "20");
  d.BtnOK->click();
  EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(Model().IterationCount, 20);
}

// Passes typed with a decimal comma ("1,5") stay as typed when Tab leaves the box or Enter is
// pressed in it, and OK refuses them with the hint to write decimals with a point: nothing is
// stored, saved or run (the one pass typed before the comma is never taken).
TEST_F(RunWindows, OptionsDialogRefusesPassesWithADecimalComma) {
  RunFolders f;
  Open(f);
  Model().IterationCount = 5;
  TfrmLuachon d;
  int progress = 0;
  d.showProgress = [&] { ++progress; };
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(leave);
    messages.messages.clear();
    d.Ed_SoLanLap->setFocus();
    d.Ed_SoLanLap->selectAll();
    QTest::keyClicks(d.Ed_SoLanLap, "1,5");
    QTest::keyClick(d.Ed_SoLanLap, leave);
    EXPECT_EQ(d.Ed_SoLanLap->text().toStdString(), "1,5");
    if (leave == Qt::Key_Tab) {
      EXPECT_FALSE(d.Ed_SoLanLap->hasFocus());
      QTest::keyClick(&d, Qt::Key_Return);
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Sai kiểu dữ liệu nhập: " + d.Label1->text().toStdString() +
                                        " '1,5' (số thập phân viết với dấu chấm), " +
                                        FieldRangeText(ranges::kPasses) + ".");
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(saves, 0);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(Model().IterationCount, 5);
  }
}

// The dialog in either language: its buttons keep apart from each other and from the edges, and
// the boxes and the number of passes lie inside the frame with room to spare.
TEST_F(RunWindows, OptionsDialogKeepsRoomAroundItsControls) {
  for (const std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    TfrmLuachon d;
    d.show();
    QApplication::processEvents();
    SCOPED_TRACE(d.windowTitle().toStdString());
    constexpr int kRoom = 4;
    const QRect inner = d.rect().adjusted(kRoom, kRoom, -kRoom, -kRoom);
    const std::vector<QWidget*> buttons{d.BtnOK, d.BtnCancel, d.BtnHelp};
    for (QWidget* b : buttons) {
      EXPECT_TRUE(inner.contains(b->geometry())) << b->objectName().toStdString();
      for (QWidget* other : buttons) {
        if (other == b) continue;
        EXPECT_FALSE(b->geometry().adjusted(-kRoom, -kRoom, kRoom, kRoom).intersects(other->geometry()))
            << b->objectName().toStdString() << " touches " << other->objectName().toStdString();
      }
      EXPECT_GE(b->y(), d.Bevel2->geometry().bottom() + kRoom) << b->objectName().toStdString();
    }
    EXPECT_TRUE(inner.contains(d.Bevel2->geometry()));
    const QRect room = d.Bevel2->contentsRect().adjusted(2, 2, -2, -2);
    for (QWidget* w : std::vector<QWidget*>{d.Ck_KieuTinhToan, d.Ck_ToHop, d.Ck_TkeKtra, d.Ck_TinhLK,
                                            d.Ck_XuatBV, d.Ck_ODTT, d.Ck_ODCB, d.CK_ChuyenVi,
                                            d.Label1, d.Ed_SoLanLap}) {
      EXPECT_EQ(w->parentWidget(), d.Bevel2) << w->objectName().toStdString();
      EXPECT_TRUE(room.contains(w->geometry())) << w->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace vek
