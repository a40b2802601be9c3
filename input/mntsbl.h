// The bolt parameter dialog: bolt type, strengths, factors and the diameters of the model's bolt
// settings (SlBuLong). ">>" appends the chosen diameter to the dialog's list only; OK reads every
// field and only then stores them all, the list included, and marks the model modified.
#pragma once
#include "input/connectionparams.h"

class QToolButton;

namespace vek {

class TfrmTSBulong : public ConnectionParamsDialog {
  Q_OBJECT

 public:
  explicit TfrmTSBulong(QWidget* parent = nullptr);

  QComboBox* ComboBox14;  // steel grade
  QComboBox* ComboBox1;   // bolt type: "Thường, thô", "Tinh", "Cường độ cao"
  QComboBox* ComboBox15;  // property class
  QLineEdit* Edit4;       // tension
  QLineEdit* Edit8;       // shear
  QLineEdit* Edit3;       // bearing
  QLabel* Label8;         // label of the shear field
  QLabel* Label3;         // label of the bearing field
  QComboBox* ComboBox8;   // reliability factor
  QComboBox* ComboBox4;   // working-condition factor (high-strength bolts)
  QComboBox* ComboBox7;   // friction coefficient (high-strength bolts)
  QComboBox* ComboBox6;   // diameter to append
  QToolButton* SpeedButton3;  // ">>"
  QLineEdit* Edit5;       // the diameter list
  QPushButton* SpeedButton1;  // OK
  QPushButton* SpeedButton2;  // Cancel

  void BoltDefaultsByGrade();
  void ComboBox1Change();
  void SpeedButton3Click();
  void BitBtn1Click();

 protected:
  void Recompute() override { BoltDefaultsByGrade(); }

 private:
  double run_ = 0, tension_ = 0, shear_ = 0, bearing_ = 0;
};

// Shows the bolt parameter dialog modally; true after OK.
bool RunTfrmTSBulong(QWidget* parent = nullptr);

}  // namespace vek
