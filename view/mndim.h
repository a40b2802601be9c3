// The measure dialog: measure a distance between two nodes (checked at start) or delete the
// measured distances. OK and Cancel only end it; the command acts on the choice.
#pragma once
#include "common/ui/vekdialog.h"

class QPushButton;
class QRadioButton;

namespace vek {

class TfrmDim : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmDim(QWidget* parent = nullptr);

  QRadioButton* RadioButton1;  // measure between two nodes
  QRadioButton* RadioButton2;  // delete the measured distances
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;
};

// Shows the dialog; true after OK, with measure set to the first choice.
bool RunTfrmDim(QWidget* parent, bool& measure);

}  // namespace vek
