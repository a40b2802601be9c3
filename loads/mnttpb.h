// The uniform bar-load dialog: a uniform load from a start to an end point of the selected bars,
// with three components in the bar's local axes or in the global axes.
#pragma once
#include <array>

#include "loads/barloadframe.h"

class QRadioButton;

namespace vek {

class TfrmTTPB : public BarLoadDialog {
  Q_OBJECT

 public:
  explicit TfrmTTPB(QWidget* parent = nullptr);

  QLabel* Label2;
  QComboBox* ComboBox2;  // local (kind 13) or global (kind 14) components
  QLabel* Label3;
  QLabel* Label4;
  QLineEdit* Edit1;      // start
  QLabel* Label5;
  QLineEdit* Edit2;      // end
  QLabel* Label6;
  std::array<QLabel*, 3> ComponentLabels;  // "X", "Y", "Z" or "1", "2", "3"
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QRadioButton* RadioButton3;  // relative distances
  QRadioButton* RadioButton4;  // absolute distances

  void ComboBox2Change();
  void RadioButton3Click();
  void RadioButton4Click();

 protected:
  bool ReadLoad(TBarLoad& load, BarLoadPlacement& placement) override;
  QLineEdit* DistanceEdit(int i) override { return i == 1 ? Edit1 : Edit2; }
};

bool RunTfrmTTPB(QWidget* parent);

}  // namespace vek
