// The rigid-zone dialog: the rigid lengths at the start and at the end (numbers of at least 0)
// and the rigid-zone factor (0 to 1) of every selected bar. OK stores the three values, deselects
// the bars and marks the model modified. Help opens topic 44.
#pragma once
#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TfrmLKCung : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmLKCung(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit1;  // rigid length at the start
  QLineEdit* Edit2;  // rigid length at the end
  QLineEdit* Edit3;  // rigid-zone factor
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BtnOKClick();
};

inline constexpr int kRigidZoneHelpTopic = 44;

// Shows the rigid-zone dialog modally; true after OK.
bool RunTfrmLKCung(QWidget* parent = nullptr);

}  // namespace vek
