// The progress window over the run engine, offscreen.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "run/rundriver.h"
#include "run/ui/mntiendo.h"
#include "runwindows.h"

namespace vek {
namespace {

using namespace runtest;

TEST_F(RunWindows, ProgressWindowRunsAndSavesOnlyWhenDone) {
  RunFolders f;
  Open(f);
  TfrmTiendo w;
  int savesDuringRun = -1;
  bool huyShown = false, nhanShown = true;
  QTimer::singleShot(0, &w, [&] {
    huyShown = w.Bt_Huy->isVisibleTo(&w);
    nhanShown = w.Bt_Nhan->isVisibleTo(&w);
    PressEnter(&w);  // Enter while the run works saves nothing
    w.FormActivate();  // a second start while running does nothing
    savesDuringRun = saves;
  });
  w.FormActivate();
  EXPECT_TRUE(huyShown);
  EXPECT_FALSE(nhanShown);
  EXPECT_EQ(savesDuringRun, 0);
  EXPECT_EQ(w.Outcome(), RunOutcome::Finished);
  ASSERT_GT(w.ListBox1->count(), 10);
  EXPECT_EQ(w.ListBox1->item(w.ListBox1->count() - 1)->text().toStdString(), RunLogRuledLine());
  EXPECT_EQ(w.ListBox1->currentRow(), w.ListBox1->count() - 1);
  EXPECT_EQ(w.ListBox1->findItems("Kiểm tra file số liệu", Qt::MatchStartsWith).size(), 1);
  EXPECT_TRUE(w.Bt_Nhan->isVisibleTo(&w));
  EXPECT_FALSE(w.Bt_Huy->isVisibleTo(&w));
  PressEnter(&w);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(RunWindows, CancelButtonStopsTheRunAndClosesWithoutSaving) {
  RunFolders f;
  Open(f);
  Model().RunCount = 5;
  const TModel before = Model();
  TfrmTiendo w;
  QTimer::singleShot(0, &w, [&] { w.Bt_Huy->click(); });
  w.FormActivate();
  EXPECT_EQ(w.Outcome(), RunOutcome::Cancelled);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(Model() == before);
  EXPECT_EQ(w.ListBox1->item(w.ListBox1->count() - 2)->text().toStdString(), RunCancelledLine());
}

}  // namespace
}  // namespace vek
