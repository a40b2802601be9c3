// The relative-coordinate dialog of the bar tool: after the first point of a bar has been picked
// in a view, a right click asks here for the end point as offsets from the first point along the
// global axes (model length unit; any sign, zero allowed). The edits open empty; OK reads the
// three offsets in order and closes only when all three are numbers, otherwise the failing edit
// keeps the focus and the dialog stays open.
#pragma once
#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TfrmNhapPT : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmNhapPT(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  // The offsets read by OK.
  double DeltaX = 0;
  double DeltaY = 0;
  double DeltaZ = 0;

  void BtnOKClick();
};

// Shows the dialog modally; true with the three offsets after OK.
bool RunTfrmNhapPT(QWidget* parent, double& dx, double& dy, double& dz);

}  // namespace vek
