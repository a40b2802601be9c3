// The fixity-depth dialog: the one fixity depth of the model (BaseLevel, from which wind heights
// are measured). It shows the depth when it is above 0, else "0"; OK stores a number of at least
// 0 and marks the model modified; Cancel keeps the depth. The help button does nothing.
#pragma once
#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TfrmCSngam : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmCSngam(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BtnOKClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

// Shows the fixity-depth dialog modally; true after OK.
bool RunTfrmCSngam(QWidget* parent = nullptr);

}  // namespace vek
