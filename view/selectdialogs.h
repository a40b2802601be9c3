// The selection dialogs of the Select menu: nodes or bars by their numbers (TfrmChonN,
// TfrmChonT) and nodes or bars lying in a plane (TfrmChonNxy, TfrmChonTxy). Each is made for
// one use and shown modally; OK changes the selection of the model and records it as the last
// selection, Cancel changes nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/ui/vekdialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vek {

// One entry of a comma-separated number list: the number read from the leading characters of
// the entry (its blanks removed), or ok false for an entry that is empty or does not begin with
// a digit or a sign (number 0). Any count of entries.
struct NumberListEntry {
  std::int32_t Number = 0;
  bool Ok = false;
};
std::vector<NumberListEntry> ParseNumberList(const std::string& text);

// The plane a dialog is given, by a node number (byNode ticked: node, 0 or more) or by two levels
// (lo <= hi, in either order as typed); false when a field was refused (message and focus given).
bool ReadPlaneGiven(QCheckBox* byNode, QLineEdit* nodeEdit, QLineEdit* fromEdit,
                    QLineEdit* toEdit, std::int32_t& node, double& lo, double& hi);

// Nodes (bars false) or bars by number.
class TfrmChonNumber : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmChonNumber(bool bars, QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BtnOKClick();

 private:
  bool bars_;
};

// Nodes (bars false) or bars lying in the plane XY, XZ or YZ through a node, or between two
// levels of that plane.
class TfrmChonPlane : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmChonPlane(bool bars, QWidget* parent = nullptr);

  QRadioButton* RadioButton1;  // XY
  QRadioButton* RadioButton2;  // XZ
  QRadioButton* RadioButton3;  // YZ
  QCheckBox* CheckBox1;        // through a node
  QLineEdit* Edit1;
  QCheckBox* CheckBox2;        // a range of levels
  QLineEdit* Edit2;
  QLabel* Label3;
  QLabel* UnitLabel;  // the unit of the two coordinates
  QLineEdit* Edit3;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BtnOKClick();

 private:
  void SetNodeMode(bool nodeMode);
  bool bars_;
};

// The four dialogs of the Select menu.
class TfrmChonN : public TfrmChonNumber {
  Q_OBJECT
 public:
  explicit TfrmChonN(QWidget* parent = nullptr) : TfrmChonNumber(false, parent) {}
};
class TfrmChonT : public TfrmChonNumber {
  Q_OBJECT
 public:
  explicit TfrmChonT(QWidget* parent = nullptr) : TfrmChonNumber(true, parent) {}
};
class TfrmChonNxy : public TfrmChonPlane {
  Q_OBJECT
 public:
  explicit TfrmChonNxy(QWidget* parent = nullptr) : TfrmChonPlane(false, parent) {}
};
class TfrmChonTxy : public TfrmChonPlane {
  Q_OBJECT
 public:
  explicit TfrmChonTxy(QWidget* parent = nullptr) : TfrmChonPlane(true, parent) {}
};

}  // namespace vek
