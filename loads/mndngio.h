// The wind definition: the wind pressure region with its sub-zone, the terrain type and the wind
// load factor of the model (WindZone, TerrainType, WindCsn), from which the wind items on the bars
// get their pressures. Nothing is stored until every field reads; OK then marks the model
// modified.
#pragma once
#include "common/ui/vekdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TfrmDNGio : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmDNGio(QWidget* parent = nullptr);

  QLabel* Label1;
  QComboBox* ComboBox1;  // region I..V
  QComboBox* ComboBox2;  // sub-zone A, B
  QLabel* Label2;
  QComboBox* ComboBox3;  // terrain A, B, C
  QLabel* Label3;
  QLineEdit* Edit1;      // load factor
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  // Fills the fields from the model: its definition, or region II, sub-zone B, terrain C and 1.2
  // when it has none or its region does not read.
  void FormShow();
  void BtnOKClick();
};

// Shows the dialog; true when it ended with OK (the definition stored).
bool RunTfrmDNGio(QWidget* parent);

}  // namespace vek
