// What the output-sections and section-changes dialogs share: one whole number for every selected
// bar, in a spin box that brings a typed number outside its range to the nearest bound, with OK,
// Cancel and Help below (Help does nothing). OK stores the number in the bar's field, deselects
// the bars and marks the model modified.
#pragma once
#include <cstdint>

#include "common/ui/vekdialog.h"
#include "model/globalmodel.h"

class QLabel;
class QPushButton;

namespace vek {

class BoundedSpinBox;

class BarCountForm : public VekDialog {
  Q_OBJECT

 public:
  QLabel* CountLabel;     // "Label1"
  BoundedSpinBox* Count;  // "Edit1"
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BtnOKClick();

 protected:
  // The form's object name, caption and label (tagged texts), the range of the number (it opens
  // at min) and the field of the bar it goes to.
  BarCountForm(QWidget* parent, const char* name, const char* caption, const char* label, int min,
               int max, std::uint8_t TGraphLine::*field);

 private:
  std::uint8_t TGraphLine::*field_;
};

}  // namespace vek
