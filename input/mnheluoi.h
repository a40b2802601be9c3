// The point grid dialog: the spacing lists along X and along Z, edited one direction at a time
// (Y keeps what the model file gave). "Thêm" appends equal spacings at the end of the list or
// inserts one spacing inside it, "Sửa" changes the spacing last picked, "Xoá" removes one. Both
// lists are kept in the dialog while it is open: OK stores them and rebuilds the grid points
// (Z-major) with the plane of the model; Cancel leaves the model untouched. Enter is "Thêm";
// Esc has no binding.
#pragma once
#include <array>
#include <cstdint>

#include "common/ui/vekdialog.h"
#include "input/framelayout.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vek {

class TfrmHeluoi : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmHeluoi(QWidget* parent = nullptr);

  QWidget* RadioGroup1 = nullptr;  // the direction being edited: item 0 X, item 1 Z
  QRadioButton* RadioX = nullptr;
  QRadioButton* RadioZ = nullptr;
  QWidget* Headings = nullptr;     // the column headings over the list
  QLabel* Label1 = nullptr;        // row number
  QLabel* Label2 = nullptr;        // coordinate
  QLabel* Label3 = nullptr;        // spacing
  QListWidget* ListBox = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* EdTen = nullptr;      // position
  QLabel* Label5 = nullptr;
  QLineEdit* EdSoluong = nullptr;  // number of equal spacings
  QLabel* Label6 = nullptr;
  QLineEdit* EdTongKc = nullptr;   // total distance, or the one spacing
  QPushButton* BitBtThem = nullptr;
  QPushButton* BitBtSua = nullptr;
  QPushButton* BitBtXoa = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;  // no action

  // The list of a direction (0 X, 1 Z) as the dialog holds it.
  const GridSpacingList& Spacings(int direction) const { return lists_[direction]; }
  int Direction() const { return direction_; }

  void Capnhatds();
  void ListBoxClick();
  void BitBtThemClick();
  void BitBtSuaClick();
  void BitBtXoaClick();
  void RadioGroup1Click(int direction);
  void BtnOKClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The empty-list or last-row rule of the opening and of a direction change.
  void FocusStart(bool resetCounts);
  void PlaceHeadings();
  GridSpacingList& Current() { return lists_[direction_]; }

  std::array<GridSpacingList, 2> lists_;
  int direction_ = 0;
  std::int32_t position_ = 0;  // the position last taken, for "Sửa"
  bool shown_ = false;
};

// Shows the grid dialog modally; true after OK.
bool RunTfrmHeluoi(QWidget* parent = nullptr);

}  // namespace vek
