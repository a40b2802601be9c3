// The copy dialog: n translated copies of every selected bar, copy c moved by c times (dX, dY,
// dZ). The copies join nodes that already stand at their ends; a copy that would lie on an
// existing bar is refused with a message naming its source bar. Enter is OK, Esc Cancel.
#pragma once

#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TfrmCopyPT : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmCopyPT(QWidget* parent = nullptr);

  QLabel* Label4 = nullptr;
  QLineEdit* Edit4 = nullptr;  // number of copies
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // dX
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;  // dY
  QLabel* Label3 = nullptr;
  QLineEdit* Edit3 = nullptr;  // dZ
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;

  // Reads n, dX, dY, dZ (a failed read keeps the dialog open) and makes the copies; closes with
  // OK. Copies that would need numbers beyond 65,535 are refused with a message, nothing made,
  // and the dialog stays open.
  void BtnOKClick();
};

// Shows the copy dialog modally; true after OK. The selection is left to the caller.
bool RunTfrmCopyPT(QWidget* parent = nullptr);

}  // namespace vek
