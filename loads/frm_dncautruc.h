// The crane table dialog: the model's named overhead cranes (name, capacity, eccentricity of the
// runway beam, frame spacing, duty, steel grade) edited in a grid. OK makes the grid the crane
// table; the crane loads, the crane runway beam records and the selected crane follow their
// cranes (see CommitCranes), and a crane picked in the grid that is kept becomes the selected one.
#pragma once
#include <string>
#include <vector>

#include "common/idtext.h"
#include "common/ui/vekdialog.h"
#include "model/globalmodel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vek {

// The grid row picked last (1-based, 0 none), kept while the program runs.
int& CraneGridRow();

// Warning texts of the dialog.
inline constexpr IdText kMsgNoCraneName{7260, "Bạn chưa vào tên loại cầu trục!"};
inline constexpr IdText kMsgCraneNameTaken{7261, "Lỗi! Tên loại cầu trục đã tồn tại."};
inline constexpr IdText kMsgCraneBadNumber{7262, "Lỗi! Sai kiẻu dữ liệu!"};
inline constexpr IdText kMsgTooManyCranes{7263, "Lỗi! Chỉ được khai báo tối đa 255 loại cầu trục."};
inline constexpr IdText kMsgCraneInUse{
    7264, "Loại cầu trục này đang dùng cho tải trọng cầu trục, không xoá được!"};
// An eccentricity below the least that leaves the crane's runway beams a bracket: %1 the value
// typed, %2 the least (metres).
inline constexpr IdText kMsgCraneNoBracket{
    7267, "Lỗi! Độ lệch tâm dầm %1 m nhỏ hơn %2 m: dầm cầu trục đứng trên cột, không có vai cột đỡ."};
// The name a new crane is offered.
inline constexpr IdText kDefaultCraneName{18871, "CTruc1"};
// "Sửa" or "Xoá" with no crane chosen in the grid.
inline constexpr IdText kMsgNoCraneChosenInGrid{18870, "Hãy chọn một loại cầu trục trong bảng trước."};
// A crane whose runway beam cannot be sized: %1 the crane, %2 the field (its caption), %3 its
// value, %4 what the sizing said.
inline constexpr IdText kMsgCraneNotSizedIn{
    18970, "Không tính được dầm cầu trục của cầu trục %1 với %2 = %3: %4"};

class TFrmDnCauTruc : public VekDialog {
  Q_OBJECT

 public:
  explicit TFrmDnCauTruc(QWidget* parent = nullptr);

  QTableWidget* grdDam;
  QLabel* Label1;
  QLineEdit* Ed_TenCauTruc;
  QLabel* Label2;
  QComboBox* CB_SucTruc;
  QLabel* Label3;
  QLineEdit* Ed_LechTam;
  QLabel* Label4;
  QLineEdit* Ed_BuocKhung;
  QLabel* Label5;
  QComboBox* Cb_CheDoLamViec;
  QLabel* Label6;
  QComboBox* Cb_VatLieu;
  QPushButton* BitBtThem;
  QPushButton* BtnSua;
  QPushButton* BitBtXoa;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  // Row numbers count from 1 (the first crane), as the grid's rows below its header.
  void grdDamSelectCell(int row);
  void BitBtThemClick();
  void BtnSuaClick();
  void BitBtXoaClick();
  void BtnOKClick();
  void BtnCancelClick();

  int RowCount() const;                 // rows below the header (at least 1)
  std::string Cell(int row, int column) const;

 private:
  // Checks the controls for row `row` (0 for a new row); false after the message.
  bool CheckControls(int row);
  void WriteControls(int row);
  // Shows row `row` in the controls and makes it the row "Sửa" and "Xoá" act on.
  void ShowRow(int row);
  int ChosenCraneRow();
  // The row (1-based) of the first crane of the table about to be committed whose runway beam
  // cannot be sized, shown in the controls after the message naming its frame spacing; 0 when
  // every beam is sized (the model is not changed).
  int RowNotSized(const std::vector<TCauTruc>& cranes, const std::vector<int>& origins);
  void SetRow(int row, const std::vector<std::string>& cells);
  void AddRow();

  std::vector<int> origins_;  // per row: its crane's position when the dialog opened, or -1
  std::vector<int> ids_;      // per row: an identity that survives deletions
  int nextId_ = 0;
  int pickedId_ = -1;         // the row picked last, -1 none
  int chosenRow_ = 0;         // the row shown in the controls (1-based), 0 none
};

// Shows the dialog; true when it ended with OK (the table stored, the model marked modified).
bool RunTFrmDnCauTruc(QWidget* parent);

}  // namespace vek
