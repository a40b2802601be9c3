// The end-release dialog: the components released at the chosen ends of every selected bar. The
// boxes N, Q2, Q3, M1, M2, M3 start unticked (Q3, M1 and M2 are disabled: a plane frame releases
// N, Q2 and M3 only); OK composes the release code ("0" for a ticked box) and gives it to the
// start ("Đầu phần tử") and/or the end ("Cuối phần tử") of each selected bar. A start release
// replaces a special-bar kind; a release of the end alone first sets the start back to "111111".
// Every selected bar is deselected and the model is marked modified. The help button does nothing.
#pragma once
#include <array>
#include <string>

#include "common/ui/vekdialog.h"

class QCheckBox;
class QPushButton;

namespace vek {

class TfrmDKBThanh : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmDKBThanh(QWidget* parent = nullptr);

  QCheckBox* CheckBox1;  // N
  QCheckBox* CheckBox2;  // Q2
  QCheckBox* CheckBox3;  // Q3 (disabled)
  QCheckBox* CheckBox4;  // M1 (disabled)
  QCheckBox* CheckBox5;  // M2 (disabled)
  QCheckBox* CheckBox6;  // M3
  QCheckBox* CheckBox7;  // start
  QCheckBox* CheckBox8;  // end
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  // The release code of the six component boxes, N Q2 Q3 M1 M2 M3.
  std::string ComposedCode() const;

  void BtnOKClick();

 private:
  std::array<QCheckBox*, 6> components_{};
};

// Shows the end-release dialog modally; true after OK.
bool RunTfrmDKBThanh(QWidget* parent = nullptr);

}  // namespace vek
