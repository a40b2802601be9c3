// The allowed displacements of the model: the horizontal and vertical limits in centimetres that
// the design checks compare the computed displacements with (AllowedDriftX, AllowedDriftY).
#pragma once
#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TFrmChuyenViChoPhep : public VekDialog {
  Q_OBJECT

 public:
  explicit TFrmChuyenViChoPhep(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLineEdit* Ed_CVNgang = nullptr;  // horizontal (cm)
  QLabel* Label2 = nullptr;
  QLineEdit* ed_CVDung = nullptr;  // vertical (cm)
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

  // Shows the two limits (done when first shown).
  void FormShow();
  // Reads both values and only then stores them; the model is then modified.
  void BtnOKClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool shown_ = false;
};

// Shows the dialog; true when the limits were stored.
bool RunTFrmChuyenViChoPhep(QWidget* parent);

}  // namespace vek
