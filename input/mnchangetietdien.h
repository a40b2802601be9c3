// The section-changes dialog: how many times the section changes along every selected bar (1 or
// 2). OK stores it, deselects the bars and marks the model modified. The help button does nothing.
#pragma once
#include "common/ui/vekdialog.h"

class QLabel;
class QPushButton;

namespace vek {

class BoundedSpinBox;

class TfrmChangeTD : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmChangeTD(QWidget* parent = nullptr);

  QLabel* Label1;
  BoundedSpinBox* Edit1;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BtnOKClick();
};

// Shows the section-changes dialog modally; after OK the section lines of the last run, which no
// longer match, are no longer shown (ShowSectionLines 0) and the result is true.
bool RunTfrmChangeTD(QWidget* parent = nullptr);

}  // namespace vek
