// The view-region dialog: limits the active view to the part of the model that lies in one plane
// XY, XZ or YZ, either the plane through a node or a band of levels (one level picked from the
// sorted list of the levels the nodes occupy). OK marks the nodes, grid points and bars the
// active view shows, sets the region's plane and its level text and enables the plane steps;
// Cancel changes nothing.
#pragma once
#include "common/ui/vekdialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vek {

class TfrmView : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmView(QWidget* parent = nullptr);

  QRadioButton* RadioButton1;  // XY
  QRadioButton* RadioButton2;  // XZ
  QRadioButton* RadioButton3;  // YZ
  QCheckBox* CheckBox2;        // a band of levels
  QLineEdit* Edit2;
  QLabel* Label1;
  QLineEdit* Edit3;
  QLabel* lbtd;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;  // the plane through a node
  QLineEdit* Edit1;
  QPushButton* SpeedButton1;  // OK
  QPushButton* SpeedButton2;  // Cancel
  QPushButton* BtnHelp;

  void CheckBox1Click();
  void CheckBox2Click();
  void PlaneClick(int plane);
  void ComboBox1Change();
  void SpeedButton1Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  int TickedPlane() const;
  void SetRangeMode(bool range);
  bool activated_ = false;
};

}  // namespace vek
