// The self-weight dialog: the factors of the selected bars' own weight along X, Y and Z.
#pragma once
#include "loads/barloadframe.h"

namespace vek {

class TfrmTTBT : public BarLoadDialog {
  Q_OBJECT

 public:
  explicit TfrmTTBT(QWidget* parent = nullptr);

  QLabel* Label2;
  QLineEdit* Edit1;  // factor along X
  QLabel* Label3;
  QLineEdit* Edit2;  // along Y
  QLabel* Label4;
  QLineEdit* Edit3;  // along Z

 protected:
  bool ReadLoad(TBarLoad& load, BarLoadPlacement& placement) override;
  QLineEdit* DistanceEdit(int) override { return Edit1; }
};

bool RunTfrmTTBT(QWidget* parent);

}  // namespace vek
