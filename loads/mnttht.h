// The piecewise linear bar-load dialog: four ordinates of a distributed load along a local or
// global direction, at relative or absolute distances along the selected bars.
#pragma once
#include <array>

#include "loads/barloadframe.h"

class QRadioButton;

namespace vek {

class TfrmTTHT : public BarLoadDialog {
  Q_OBJECT

 public:
  explicit TfrmTTHT(QWidget* parent = nullptr);

  QLabel* Label2;
  QComboBox* ComboBox2;  // direction 1, 2, 3, X, Y, Z
  QLabel* Label3;
  std::array<QLineEdit*, 4> DistanceEdits;  // Edit1..Edit4
  QLabel* Label4;
  std::array<QLineEdit*, 4> ValueEdits;     // Edit5..Edit8
  QRadioButton* RadioButton3;  // relative distances
  QRadioButton* RadioButton4;  // absolute distances

  void RadioButton3Click();
  void RadioButton4Click();

 protected:
  bool ReadLoad(TBarLoad& load, BarLoadPlacement& placement) override;
  QLineEdit* DistanceEdit(int i) override { return DistanceEdits[static_cast<std::size_t>(i - 1)]; }
};

bool RunTfrmTTHT(QWidget* parent);

}  // namespace vek
