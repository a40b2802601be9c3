// The crane load dialog: on the selected crane bars "Chèn" either replaces each bar's crane cases
// by six new ones (the automatic transfer) or puts one chosen crane action into the target case,
// and records or clears the crane-column values of the columns under the crane bars; "Xoá"
// removes the crane bars' cases or empties the selected bars' loads in the target case. Every
// check runs before anything changes.
#pragma once
#include "common/ui/vekdialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TFrmTuDongTruyenTaiCauTruc : public VekDialog {
  Q_OBJECT

 public:
  explicit TFrmTuDongTruyenTaiCauTruc(QWidget* parent = nullptr);

  QLabel* Label1;
  QComboBox* ComboBox1;   // load cases
  QLabel* Label2;
  QComboBox* Cb_CauTruc;  // the crane
  QLabel* Label3;
  QComboBox* CB_KieuTai;  // crane action of the manual insert
  QCheckBox* Ck_TuDong;
  QCheckBox* Ck_XoaTHTai;
  QCheckBox* Ck_CauTrucCoCot;
  QGroupBox* GroupBox1;   // "Thông số cột đỡ dầm cầu trục"
  QCheckBox* Ck_GtriNguoiSd;
  QLabel* Label4;
  QLineEdit* Ed_ChieuRongDam;
  QLabel* Label5;
  QLineEdit* Ed_ChieuCaoDauPTDam;
  QLabel* Label6;
  QLineEdit* ed_ChieuDayBanBungDam;
  QLabel* Label7;
  QLineEdit* Ed_ChieuDayBanCanhDam;
  QLabel* Label8;
  QLineEdit* Ed_Kcach;
  QLabel* Label9;
  QLineEdit* Ed_MomenQT;
  QPushButton* BitBtChen;
  QPushButton* BitBtXoa;
  QPushButton* BtnCancel;

  void Ck_CauTrucCoCotClick();
  void Ck_GtriNguoiSdClick();
  void PlateSizeExit();  // leaving any of the five edits
  void BitBtChenClick();
  void BitBtXoaClick();

  // The case the manual insert and the emptying act on (0 when the model has none).
  int TargetCase() const { return target_; }

 private:
  // The crane-column values (distance, inertia) read from the group; false after a message.
  bool ReadColumnValues(double& distance, double& inertia);
  int target_ = 0;
};

// Shows the dialog; true when it ended with OK.
bool RunTFrmTuDongTruyenTaiCauTruc(QWidget* parent);

}  // namespace vek
