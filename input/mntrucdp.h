// The local-axis dialog for every selected bar, in one of three modes: the angle β (a number of
// at least 0; the other two axis values stay), an auxiliary point X, Y, Z, or the reversal of
// axis 1, which turns each bar end for end with everything at its ends (model/barreversal.h).
// Each changed bar is deselected and the model marked modified. The help button does nothing.
#pragma once
#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vek {

class TfrmTrucDP : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmTrucDP(QWidget* parent = nullptr);

  QRadioButton* RadioButton1;  // angle β (default)
  QRadioButton* RadioButton2;  // auxiliary point
  QRadioButton* RadioButton3;  // reverse axis 1
  QLineEdit* Edit1;            // β
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLineEdit* Edit2;  // X
  QLineEdit* Edit3;  // Y
  QLineEdit* Edit4;  // Z
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  // Enables the edits of the chosen mode.
  void RadioButton1Click();
  void BtnOKClick();
};

// Shows the local-axis dialog modally; true after OK.
bool RunTfrmTrucDP(QWidget* parent = nullptr);

}  // namespace vek
