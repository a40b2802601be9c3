// The weld parameter dialog: the welding method, weld height, butt-weld and fillet-weld strengths
// and the factors of the model's weld settings (SlHan). Every opening starts from the default
// choices (grade "BCT3KP2-G", electrode "E42, E42A", ordinary inspection, manual welding); OK
// reads every field and only then stores them all and marks the model modified.
#pragma once
#include "input/connectionparams.h"

namespace vek {

class TfrmTSHan : public ConnectionParamsDialog {
  Q_OBJECT

 public:
  explicit TfrmTSHan(QWidget* parent = nullptr);

  QComboBox* ComboBox2;   // steel grade
  QComboBox* ComboBox9;   // electrode
  QComboBox* ComboBox10;  // inspection: "Thông thường", "Vật lý"
  QLineEdit* Edit6;       // butt weld, tension
  QLineEdit* Edit7;       // butt weld, compression
  QLineEdit* Edit9;       // butt weld, shear
  QLineEdit* Edit10;      // fillet weld, weld metal
  QLineEdit* Edit11;      // fillet weld, fusion boundary
  QLineEdit* Edit1;       // weld height (mm)
  QComboBox* ComboBox11;  // working-condition factor
  QComboBox* ComboBox12;  // Bêta H
  QComboBox* ComboBox13;  // Bêta B
  QComboBox* ComboBox1;   // welding method
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  // The recompute of the default mode.
  void WeldDefaultsByGrade();
  void BitBtn1Click();

 protected:
  void Recompute() override { WeldDefaultsByGrade(); }

 private:
  // Working values in the model's units.
  double run_ = 0, r_ = 0, rs_ = 0, tension_ = 0, weldMetal_ = 0, fusion_ = 0;
};

// Shows the weld parameter dialog modally; true after OK.
bool RunTfrmTSHan(QWidget* parent = nullptr);

}  // namespace vek
