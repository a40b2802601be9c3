// The program's yes/no box: a title "Query" / "Thông báo", the question centred and wrapped in
// bold, a yes button and a no button. Enter answers yes, Esc answers no; closing the window is no.
// The save box asks the same way with three buttons: save (Enter), don't save, and cancel (Esc,
// or closing the window), which goes back to the program. The box whose safe answer is no (asked
// before a file is replaced) has the buttons yes and no, and Enter answers no as Esc does.
#pragma once
#include <string>

#include "common/ui/vekdialog.h"

class QLabel;
class QPushButton;

namespace vek {

class TfmCDQuery : public VekDialog {
  Q_OBJECT

 public:
  enum class Kind { YesNo, Save, YesNoDefaultNo };
  // The result of the save box's don't-save button (save is Accepted, cancel Rejected).
  static constexpr int kDontSave = 2;

  explicit TfmCDQuery(QWidget* parent = nullptr, Kind kind = Kind::YesNo);
  void SetText(const std::string& text);

  QLabel* _Message;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnDontSave = nullptr;  // the save box's middle button

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  Kind kind_;
};

}  // namespace vek
