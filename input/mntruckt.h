// The architectural axes dialog: the grid-axis labels of the building (A, B, 1, 2, ...), each
// attached to a bar by its number and placed at the left, in the centre or at the right. It edits
// the working copy ArchAxesWork, which its Run function fills from ArchAxes and commits on OK.
#pragma once
#include <string>

#include "common/ui/vekdialog.h"
#include "model/globalmodel.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vek {

// A list row: the label right-aligned in 3 characters, the bar number in 7 and the alignment text
// ("CanGiua" 1, "CanTrai" 2, "CanPhai" 3, empty for another value) in 10, separated by a blank;
// longer texts run on.
std::string AxisRowText(const TTrucKT& axis);

class TfrmTrucKT : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmTrucKT(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLineEdit* Edit2 = nullptr;  // axis label
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;  // bar number
  QRadioButton* Rd_CanTrai = nullptr;
  QRadioButton* Rd_CanGiua = nullptr;
  QRadioButton* Rd_CanPhai = nullptr;
  QPushButton* BitBtThem = nullptr;
  QPushButton* BitBtChen = nullptr;
  QPushButton* BitBtXoa = nullptr;
  QWidget* Headings = nullptr;  // the column headings over the list
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QListWidget* ListBox = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;

  void Capnhatds();
  // Fills the list (when the model has bars) and the number of the first selected bar.
  void FormShow();
  void ListBoxClick();
  void BitBtThemClick();
  void BitBtChenClick();
  void BitBtXoaClick();
  // Deselects every bar and closes with OK.
  void BtnOKClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The entry the edits and buttons describe; false (with the message shown) when the bar number
  // does not read as a whole number of at least 0 or names no bar of the model.
  bool ReadEntry(TTrucKT& axis);
  void PlaceHeadings();
  bool shown_ = false;
};

// Copies ArchAxes into ArchAxesWork, shows the dialog and commits it on OK (Modified set). True on
// OK; Cancel changes nothing.
bool RunTfrmTrucKT(QWidget* parent);

}  // namespace vek
