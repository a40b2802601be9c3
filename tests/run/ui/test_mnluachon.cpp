// The run options dialog, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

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
  m.CheckDisplacements = 1;  // never together with a stability check
  TfrmLuachon d;
  int progress = 0;
  d.showProgress = [&] { ++progress; };
  d.LoadOptions();
  EXPECT_EQ(d.Ed_SoLanLap->value(), 3);
  EXPECT_TRUE(d.Ck_TinhLK->isChecked());
  EXPECT_FALSE(d.Ck_TkeKtra->isChecked());
  EXPECT_FALSE(d.Ck_ODTT->isChecked());
  EXPECT_FALSE(d.Ck_ODCB->isChecked());
  EXPECT_FALSE(d.CK_ChuyenVi->isChecked());
  d.Ck_ODCB->setChecked(true);
  d.Ed_SoLanLap->setValue(4);
  PressEnter(&d);
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(m.IterationCount, 4);
  EXPECT_EQ(m.CheckLocalStability, 1);
  EXPECT_EQ(m.CheckOverallStability, 0);
  EXPECT_EQ(m.CheckDisplacements, 0);
  EXPECT_EQ(m.RunConnections, 1);
  // Checking the displacement box beside a stability box leaves all three clear (the clearing
  // of the stability box clears the displacement box again); on its own it stays checked.
  d.Ck_ODTT->setChecked(true);
  d.CK_ChuyenVi->setChecked(true);
  EXPECT_FALSE(d.Ck_ODTT->isChecked());
  EXPECT_FALSE(d.Ck_ODCB->isChecked());
  EXPECT_FALSE(d.CK_ChuyenVi->isChecked());
  d.CK_ChuyenVi->setChecked(true);
  EXPECT_TRUE(d.CK_ChuyenVi->isChecked());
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

}  // namespace
}  // namespace vek
