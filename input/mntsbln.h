// The anchor-bolt parameter dialog: the tension strength, the working-condition factor and the
// diameters of the model's anchor-bolt settings (SlBuLongNeo). ">>" appends the chosen diameter to
// the dialog's list only; OK reads every field and only then stores them all and marks the model
// modified.
#pragma once
#include "input/connectionparams.h"

class QToolButton;

namespace vek {

class TfrmTSBLNeo : public ConnectionParamsDialog {
  Q_OBJECT

 public:
  explicit TfrmTSBLNeo(QWidget* parent = nullptr);

  QComboBox* ComboBox18;  // steel grade
  QComboBox* ComboBox17;  // working-condition factor
  QLineEdit* Edit12;      // tension
  QComboBox* ComboBox3;   // diameter to append
  QToolButton* SpeedButton5;  // ">>"
  QLineEdit* Edit2;       // the diameter list
  QPushButton* SpeedButton1;  // OK
  QPushButton* SpeedButton2;  // Cancel

  void AnchorBoltDefaults();
  void SpeedButton5Click();
  void BitBtn1Click();

 protected:
  void Recompute() override { AnchorBoltDefaults(); }

 private:
  double run_ = 0, tension_ = 0;
};

// Shows the anchor-bolt parameter dialog modally; true after OK.
bool RunTfrmTSBLNeo(QWidget* parent = nullptr);

}  // namespace vek
