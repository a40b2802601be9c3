// The wind-load dialog: wind items (an aerodynamic coefficient and an exposed width, along the
// bar's local axis 2 or global X) on the selected bars in one load case. The pressure itself is
// worked out from the wind definition whenever it is needed; the bar keeps only the two values.
// The dialog remembers the last direction and width for the rest of the program run.
#pragma once
#include "loads/barloadframe.h"

namespace vek {

// Inputs the wind-load dialog remembers while the program runs (not saved with the model).
struct WindLoadMemory {
  double LastWidth = 0;          // shown again when above 0.001
  int LastDirection = 0;         // the direction list's index
  double LastCoefficient = 0.8;  // always proposed
};
WindLoadMemory& WindMemory();

class TfrmTTGio : public BarLoadDialog {
  Q_OBJECT

 public:
  explicit TfrmTTGio(QWidget* parent = nullptr);

  QLabel* Label2;
  QComboBox* ComboBox2;  // direction "2" (kind 27) or "X" (kind 29)
  QLabel* Label3;
  QLineEdit* Edit2;      // aerodynamic coefficient
  QLabel* Label4;
  QLineEdit* Edit3;      // exposed width

 protected:
  bool ReadLoad(TBarLoad& load, BarLoadPlacement& placement) override;
  QLineEdit* DistanceEdit(int) override { return Edit3; }
};

bool RunTfrmTTGio(QWidget* parent);

}  // namespace vek
