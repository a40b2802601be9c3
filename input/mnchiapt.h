// The division dialog: cuts every selected bar into N segments, of equal length ("Máy tính tự
// chọn") or with the lengths of segments 1 to N - 1 given by the user ("Người sử dụng chọn", N up
// to 5), and gives each segment its share of the bar's loads (input/bardivision.h). Input errors
// keep the dialog open and the model unchanged.
#pragma once
#include <array>

#include "common/ui/vekdialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vek {

inline constexpr int kMaxUserSegments = 5;

class TFrmChiaPT : public VekDialog {
  Q_OBJECT

 public:
  explicit TFrmChiaPT(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;  // the number of segments N
  QRadioButton* RadioButton1;  // equal segments
  QRadioButton* RadioButton2;  // segments of given lengths
  QGroupBox* GroupBox1;
  std::array<QLabel*, 4> LengthLabels;  // Label2 .. Label5
  std::array<QLineEdit*, 4> LengthEdits;  // Edit2 .. Edit5
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  // Enables the length edits that the mode and N call for; in user mode a wrong N is reported.
  void RadioGroup1Click();
  void BtnOKClick();

 private:
  // A segment length: a number above 0 (messages 4009, 4010 and the focus otherwise).
  bool ReadLength(QLineEdit* edit, double& value);
};

// Shows the division dialog modally; true after OK.
bool RunTFrmChiaPT(QWidget* parent = nullptr);

}  // namespace vek
