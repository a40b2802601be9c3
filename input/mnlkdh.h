// The spring dialog: six spring stiffnesses UX UY UZ RX RY RZ (only UX, UZ and RY are shown; the
// hidden edits keep "0") for every selected node. "Thêm" adds them to the nodes' springs, "Sửa"
// replaces the springs by them, "Xoá" clears the springs; each deselects the nodes, marks the
// model modified and closes the dialog. Stiffnesses are numbers of at least 0; all six 0 is
// refused with text 9607. Enter is "Thêm"; there is no OK button.
#pragma once
#include <array>
#include <optional>

#include "common/fieldranges.h"
#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TfrmLKDH : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmLKDH(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLineEdit* Edit1;  // UX
  QLineEdit* Edit2;  // UY (hidden)
  QLineEdit* Edit3;  // UZ
  QLineEdit* Edit4;  // RX (hidden)
  QLineEdit* Edit5;  // RY
  QLineEdit* Edit6;  // RZ (hidden)
  QPushButton* BitBtThem;
  QPushButton* BitBtChen;
  QPushButton* BitBtXoa;
  QPushButton* BtnCancel;

  void BitBtThemClick();
  void BitBtChenClick();
  void BitBtXoaClick();

 private:
  // The six values, or nothing when an edit is refused or all are 0 (the message was shown).
  std::optional<std::array<double, 6>> ReadValues();
  static FieldRange SpringRange(std::size_t i);
  // Writes the values into the selected nodes' springs (added or replacing) and closes.
  void Commit(const std::array<double, 6>& values, bool add);

  std::array<QLineEdit*, 6> edits_{};
};

// Shows the spring dialog modally; true after "Thêm", "Sửa" or "Xoá".
bool RunTfrmLKDH(QWidget* parent = nullptr);

}  // namespace vek
