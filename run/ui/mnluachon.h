// The run options dialog: the model's run options and number of passes; OK stores them and opens
// the progress window, which saves the model (once the run's journal keeps the model file) and
// runs the whole analysis and design before the dialog closes.
#pragma once
#include "common/ui/vekdialog.h"
#include "run/rundriver.h"
#include "run/ui/mntiendo.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QFrame;

namespace vek {
class BoundedSpinBox;
}

namespace vek {

class TfrmLuachon : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmLuachon(QWidget* parent = nullptr, RunHooks hooks = StandardRunHooks());

  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;
  QFrame* Bevel2 = nullptr;
  QCheckBox* Ck_KieuTinhToan = nullptr;  // NEW
  QCheckBox* Ck_ToHop = nullptr;         // TH
  QLabel* Label1 = nullptr;
  QCheckBox* Ck_TkeKtra = nullptr;  // TK
  QCheckBox* Ck_TinhLK = nullptr;   // LK
  QCheckBox* Ck_XuatBV = nullptr;   // BV
  BoundedSpinBox* Ed_SoLanLap = nullptr;  // passes
  QCheckBox* Ck_ODTT = nullptr;
  QCheckBox* Ck_ODCB = nullptr;
  QCheckBox* CK_ChuyenVi = nullptr;

  // Sets the boxes and the number of passes from the global model (done when shown).
  void LoadOptions();
  void BtnOKClick();

  // The model and its file before the run's saves (the run button's of a new model, the run's):
  // put back when the run ends unsaved, and when the dialog is closed without a run (Cancel, Esc,
  // its close button).
  ModelBeforeRun& BeforeRun() { return before_; }
  void reject() override;

  // Tests replace the progress window: called in place of showing it (the run still happens
  // inside the call when the replacement runs it).
  std::function<void()> showProgress;
  // The hooks of the run OK starts: the dialog's, and the model's save (ExecuteRunSaveCommand)
  // made by the run once its journal keeps the earlier run's files and the model file.
  RunHooks ProgressHooks() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  RunHooks hooks_;
  ModelBeforeRun before_;
  bool ran_ = false;  // OK started the run: the progress window ends it
};

}  // namespace vek
