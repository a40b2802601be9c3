// The move dialog: every selected node moved by (dX, dY, dZ), the selection as one group. A node
// whose new position is taken (by a node that stays, or by another moving node's new position),
// or that the vector does not move, stays and is named in a message. Enter is OK, Esc Cancel.
#pragma once

#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TfrmMoveNut : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmMoveNut(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // dX
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;  // dY
  QLabel* Label3 = nullptr;
  QLineEdit* Edit3 = nullptr;  // dZ
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;

  // Reads dX, dY, dZ (a failed read keeps the dialog open), moves the nodes and closes with OK.
  void BtnOKClick();
};

// Shows the move dialog modally; true after OK. The selection is left to the caller.
bool RunTfrmMoveNut(QWidget* parent = nullptr);

}  // namespace vek
