// The display options dialog: check boxes for the layers of the model view, bound to the display
// flags of the model and the program. OK stores every box (the section lines only when the last
// run's ".td" exists and the model carries its section data); Cancel changes nothing. The box
// "Giá trị nội lực" is inert.
#pragma once
#include <array>

#include "common/ui/vekdialog.h"

class QCheckBox;
class QPushButton;

namespace vek {

class TfrmThamSo : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmThamSo(QWidget* parent = nullptr);

  // The check boxes in tab order: CheckBox[0] to CheckBox[20] (object names CheckBox1 ...).
  std::array<QCheckBox*, 21> CheckBox{};
  QPushButton* SpeedButton1;  // OK
  QPushButton* SpeedButton2;  // Cancel
  QPushButton* BtnHelp;

  void SpeedButton1Click();
};

bool RunTfrmThamSo(QWidget* parent = nullptr);

}  // namespace vek
