// The progress window and the run options dialog over the run engine, offscreen.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "model/cranereactions.h"
#include "model/modelupkeep.h"
#include "platform/vdraw/ui/vdrawview.h"
#include "run/ui/enablecontrols.h"
#include "run/ui/mnluachon.h"
#include "run/ui/mntiendo.h"
#include "run18support.h"

namespace vek {
namespace {

using namespace run18;

// One application for the tests, destroyed at the end so that the font database is released.
class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "test_run18_ui";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

class RunWindows : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetCraneBeamSizing(&ComputeCraneBeams);
    LoadLanguageTable(kTableEnglish);
    SetRunSaveCommand([this] { ++saves; });
  }
  void TearDown() override {
    SetRunSaveCommand(nullptr);
    SetCraneBeamSizing(previous_);
  }
  std::string Open(const RunFolders& f) {
    const std::string path = f.Model("portal-24m.vef");
    fs::copy_file(std::string(VEK_EXAMPLES_DIR) + "/portal-24m.vef", path);
    EXPECT_TRUE(OpenModelFile(path));
    Model().RunFromScratch = 1;
    Model().RunDesign = 0;
    return path;
  }
  static void PressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
  RecordingMessageSink messages;
  int saves = 0;
  CraneBeamSizing previous_ = nullptr;
};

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

// The window holds the drawing control out of sight and lends it to the drawing step: the
// library draws into it and the run saves its document beside the model.
TEST_F(RunWindows, ProgressWindowLendsItsDrawingControl) {
  const std::string fakes = VEK_RUN18_FAKES;
  RunFolders f({{"libVekslvlkDll.so", fakes + "/libVekslvlkDll.so"},
                {"libvekdwg.so", fakes + "/libvekdwg.so"}});
  ::setenv("VEK_FAKE_PROGRAM_DIR", f.Prog("").c_str(), 1);
  const std::string path = Open(f);
  TModel& m = Model();
  m.RunFromScratch = m.RunCombine = m.CheckOverallStability = m.CheckLocalStability = 0;
  m.RunConnections = 0;
  m.RunDrawings = m.AnalysisPassed = 1;
  WriteBytes(Companion(path, ".khu"), "TEP TIN SO LIEU VE KHUNG\r\n0 0\r\n");
  TfrmTiendo w;
  ASSERT_NE(w.VDRAW, nullptr);
  EXPECT_EQ(w.VDRAW->objectName(), "VDRAW");
  EXPECT_EQ(w.VDRAW->geometry(), QRect(312, 400, 121, 33));
  w.show();
  w.FormActivate();
  ::unsetenv("VEK_FAKE_PROGRAM_DIR");
  EXPECT_FALSE(w.VDRAW->isVisible());
  const auto& figures = w.VDRAW->Control().Document().Figures();
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].layer, "DuongBao");
  EXPECT_TRUE(w.VDRAW->Control().ViewWindow().has_value());  // the library's zoom to extents
  EXPECT_TRUE(fs::exists(Companion(path, ".dxf")));
}

TEST_F(RunWindows, EnableControlsReachesEveryChild) {
  QWidget group, other;
  auto* inner = new QWidget(&group);
  auto* leaf = new QCheckBox(inner);
  EnableControls({&group, &other}, false);
  EXPECT_TRUE(leaf->testAttribute(Qt::WA_ForceDisabled));  // set on the child itself
  EXPECT_FALSE(other.isEnabled());
  EnableControls({&group}, true);
  EXPECT_TRUE(leaf->isEnabled());
}

}  // namespace
}  // namespace vek
