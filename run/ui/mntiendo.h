// The progress window of a run: the run log in a list, the cancel button while the run works and
// the OK button afterwards. The run itself is the engine of run/rundriver.h, started the first
// time the window is shown; every log line is added to the list and pending events are processed
// so that the window repaints and its cancel button works in the middle of the run. A line longer
// than the list is wide goes on in the next rows (at its blanks, or anywhere in a word wider than
// the list), so every line is read whole without scrolling sideways.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/runlog.h"
#include "common/ui/vekdialog.h"
#include "run/rundriver.h"

class QFont;
class QListWidget;
class QPushButton;
class QString;

namespace vek {
namespace vdraw {
class VdrawView;
}

// The save command the run's windows execute: the shell's (the main window's save: "vekin.sys"
// and the model file, or a name asked for a model that has none); without one a model that has a
// file name is saved and one without a name is left unsaved. Whether the model was saved.
bool ExecuteRunSaveCommand();

// The model and its file as they were before the saves of a run in the window (the run's own save
// of the model before its steps, RunHooks::saveModel), so that a run that ends unsaved, or the run
// options closed without a run, leaves both as they were before the run button: the file with the
// bytes it held, the model in memory as the user had it, marked changed when it was. Nothing is
// kept for a model without a file (the run button's save as made the file).
class ModelBeforeRun {
 public:
  // Keeps the model and its file's bytes, unless they are kept already.
  void Keep();
  bool Kept() const { return model_ != nullptr; }
  // Puts the file's bytes back where the saves changed them, and the model. Empty when done, else
  // the message that says what the file holds.
  std::string PutBack();

 private:
  std::shared_ptr<const TModel> model_;
  std::string path_;
  std::optional<std::string> bytes_;  // none: the model had no file there
};

// The height of a run log line laid out in rows of at most `width` pixels in font, as the list
// shows it (at least one row).
int RunLogLineHeight(const QFont& font, const QString& line, int width);

class TfrmTiendo : public VekDialog, private RunLogSink {
  Q_OBJECT

 public:
  // The run works with hooks, except that it always lends this window's drawing control.
  explicit TfrmTiendo(QWidget* parent = nullptr, RunHooks hooks = StandardRunHooks());
  ~TfrmTiendo() override;

  QListWidget* ListBox1 = nullptr;
  QPushButton* Bt_Nhan = nullptr;
  QPushButton* Bt_Huy = nullptr;
  // The drawing control that the run lends the drawing library and whose document it saves; it
  // lies outside the window's client area and is never shown.
  vdraw::VdrawView* VDRAW = nullptr;

  // The run (steps 1 to 11); called once when the window is first shown. A second call while a
  // run is under way does nothing.
  void FormActivate();
  bool Running() const { return running_; }
  RunOutcome Outcome() const { return outcome_; }
  RunDriver& Driver() { return *driver_; }
  // The model and its file before the run's saves, put back when the run ends unsaved (the
  // run options dialog keeps them; none: only the journal's model file is put back).
  void SetModelBeforeRun(ModelBeforeRun* before) { before_ = before; }
  // Closing the window (Esc, its close button) after a run a step of which failed ends it as the OK
  // button does; after any other run not yet ended, it ends the run unsaved: the model is not
  // saved, the earlier run's files and model file are put back and the model in memory is given
  // back as it was before the run, and the user is told so.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void AddLine(const std::string& line) override;
  void Bt_NhanClick();
  void Bt_HuyClick();
  // Ends a run a step of which failed, unsaved, and tells the user so, or a refused run, unsaved
  // (it changed nothing); false (nothing done) for any other run or one already ended.
  bool EndFailedRun();
  // After an end without a save: the model and its file as they were before the run's saves.
  void PutBackModelBeforeRun();

  std::unique_ptr<RunDriver> driver_;
  bool started_ = false;
  bool running_ = false;
  bool ended_ = false;  // the run's end has been made (EndRun)
  RunOutcome outcome_ = RunOutcome::Finished;
  ModelBeforeRun* before_ = nullptr;
};

}  // namespace vek
