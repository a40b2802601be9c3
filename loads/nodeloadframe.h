// The frame the two node dialogs share: the case list, six value fields (the Y component and the
// rotations about X and Z disabled at "0", so that a frame in the X-Z plane is given), and the
// buttons "Thêm" (add to the stored values), "Chèn" (replace them), "Xoá" (clear them), "Huỷ bỏ"
// and help. Enter acts as "Thêm", Esc as "Huỷ bỏ".
#pragma once
#include <array>

#include "common/ui/vekdialog.h"
#include "loads/nodeloads.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class NodeValueDialog : public VekDialog {
  Q_OBJECT

 public:
  QLabel* LabelCase;
  QComboBox* ComboBox1;
  std::array<QLabel*, 6> Labels;
  std::array<QLineEdit*, 6> Edits;  // Edit1..Edit6
  QPushButton* BitBtThem;
  QPushButton* BitBtChen;
  QPushButton* BitBtXoa;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BitBtThemClick() { Act(NodeValueAction::Add); }
  void BitBtChenClick() { Act(NodeValueAction::Replace); }
  void BitBtXoaClick() { Act(NodeValueAction::Erase); }

  // The case the buttons act on (1..LoadCaseCount; 0 when the model has no case).
  int ChosenCase() const { return chosen_; }

 protected:
  // Tagged texts: the case label and the six field labels; the text id of the all-zero message;
  // whether the values are nodal loads (else prescribed displacements).
  NodeValueDialog(QWidget* parent, const char* caseLabel, const std::array<const char*, 6>& labels,
                  int zeroMessage, bool nodalLoads);

 private:
  void Act(NodeValueAction action);
  int chosen_ = 0;
  int zeroMessage_;
  bool nodalLoads_;
};

}  // namespace vek
