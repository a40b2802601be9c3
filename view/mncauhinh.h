// The settings dialog: the seven view colours, the four drawing scales, the text height, the
// animation speed (0 to 20) and the print factor. OK reads every field first; a rejected field
// stores nothing. Then the settings take effect and "Vek.ini" beside the program is written whole
// (through a temporary file); a file that cannot be written is reported, and the settings hold
// for the rest of the run.
#pragma once
#include <array>

#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TColorButton;

class TfrmCauhinh : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmCauhinh(QWidget* parent = nullptr);

  // Grid, nodes, bars, supports, node names, bar names, background.
  std::array<TColorButton*, 7> ColorButton{};
  std::array<QLabel*, 7> ColorLabel{};
  // Diagram, displacement, distributed-load and point-load scales, text height, speed.
  std::array<QLineEdit*, 6> Edit{};
  std::array<QLabel*, 6> EditLabel{};
  QLineEdit* EditInAn;  // print factor
  QLabel* LabelInAn;
  QPushButton* BtnMauMacDinh;
  QPushButton* BtnTyLeMacDinh;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BtnMauMacDinhClick();
  void BtnTyLeMacDinhClick();
  void BtnOKClick();
};

bool RunTfrmCauhinh(QWidget* parent = nullptr);

}  // namespace vek
