// The support dialog: one restraint code for every selected node. Six boxes UX UY UZ RX RY RZ
// (only UX, UZ and RY are shown, as suits a plane frame in the XZ plane) start unticked; nine
// preset buttons (seven shown) set all six at once. OK composes the code ("1" for a ticked box),
// finds it in the model's table of support codes or appends it ("000000" is never stored: it is
// index 0 unless a model file brought it into the table), gives its index to every selected node
// and deselects it.
#pragma once
#include <array>
#include <string>

#include "common/ui/vekdialog.h"

class QCheckBox;
class QPushButton;
class QToolButton;

namespace vek {

class TfrmDKBNut : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmDKBNut(QWidget* parent = nullptr);

  QCheckBox* CheckBox1;  // UX
  QCheckBox* CheckBox2;  // UY (hidden)
  QCheckBox* CheckBox3;  // UZ
  QCheckBox* CheckBox4;  // RX (hidden)
  QCheckBox* CheckBox5;  // RY
  QCheckBox* CheckBox6;  // RZ (hidden)
  // Presets: 3 "111111", 4 "111000", 10 "100000", 5 "010000" (hidden), 6 "001000",
  // 7 "100111", 8 "010111" (hidden), 12 "001111", 9 "000000".
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton12;
  QPushButton* SpeedButton1;  // OK
  QPushButton* SpeedButton2;  // Cancel

  // The code the six boxes compose, in the order UX UY UZ RX RY RZ.
  std::string ComposedCode() const;
  // Ticks the six boxes after a code.
  void SetBoxes(const std::string& code);

  void SpeedButton1Click();

 private:
  std::array<QCheckBox*, 6> boxes_{};
};

// Shows the support dialog modally; true after OK.
bool RunTfrmDKBNut(QWidget* parent = nullptr);

// The index of a restraint code in the model's table of support codes, appending it when no
// entry equals it: the first equal entry counted from 1; 0 for "000000" when the table has no
// such entry (it is not stored); -1 when the code is new and the table is full (nothing added).
int SupportCodeIndex(const std::string& code);

}  // namespace vek
