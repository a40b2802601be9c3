// The units dialog, the first step of a new model: the force and length units, the problem kind
// (always a plane frame: the box is disabled and set to its first item when the dialog shows) and
// the project name. OK sets them in the model and writes the units panel; the new-model command
// then empties the model, which keeps them. Nothing is validated.
#pragma once
#include "common/ui/vekdialog.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TfrmDonvi : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmDonvi(QWidget* parent = nullptr);

  QGroupBox* RadioGroup1;  // force unit: Tấn, Kg, KN, N
  QGroupBox* RadioGroup2;  // length unit: Mét, Cm, Mm
  QButtonGroup* ForceItems;
  QButtonGroup* LengthItems;
  QComboBox* ComboBox1;  // problem kind
  QLabel* Label1;
  QLineEdit* Edit1;  // project name
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BtnOKClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

bool RunTfrmDonvi(QWidget* parent = nullptr);

}  // namespace vek
