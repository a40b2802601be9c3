// The window of the member design program: one I-section beam or column (welded or rolled), its
// effective-length factors, forces, steel and design code; "Tính toán" designs or checks it, writes
// "Dam.kq" or "Cot.kq" and shows the report in a print preview.
#pragma once
#include <functional>

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrintPreviewDialog;
class QPushButton;
class QRadioButton;

namespace vek::member {

// The user language of the program as the main program keeps it: key NGONNGU of "Vek.ini" in the
// program folder; Vietnamese when the file or the key is missing.
void ReadLanguageSetting();

class TfrmsltkDam : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmsltkDam(QWidget* parent = nullptr);

  // General member data.
  QGroupBox* GrNhip;
  QComboBox* cbKCK;
  QLineEdit* edl;
  QLineEdit* edMuyX;
  QLineEdit* edmuyY;
  QLineEdit* edGama;
  QComboBox* CbMC;
  QRadioButton* rdbtTk;
  QRadioButton* rdBtKt;
  QComboBox* cbTieuchuan;
  // Welded section sizes and the rolled section number (one group shown at a time).
  QGroupBox* grDIth;
  QLineEdit* edh;
  QLineEdit* Edb;
  QLineEdit* Eddtb;
  QLineEdit* Eddtc;
  QGroupBox* grDIdh;
  QComboBox* cbIdh;
  QLabel* lbshmc;
  // Forces.
  QGroupBox* GrNoiLuc;
  QLineEdit* edQy;
  QLineEdit* edMx;
  QLineEdit* edN;
  QLineEdit* edMo;
  QLineEdit* edMa;
  QLineEdit* edMb;
  QLineEdit* EdMc;
  QLineEdit* EdM025;
  QLineEdit* EdM050;
  QLineEdit* edM075;
  // Steel.
  QGroupBox* GrVatLieu;
  QComboBox* cbnct;
  QLineEdit* EdRkn;
  QLineEdit* EdRc;
  QLineEdit* EdFy;
  QLineEdit* edE;
  QLineEdit* edhsPx;
  QPushButton* btTinh;
  QPushButton* BtKetthuc;

  // Handlers.
  void FormShow();
  void cbnctChange();
  void cbKCKChange();
  void rdbttkClick();
  void CbMCChange();
  void cbTieuchuanChange();
  void BtKetthucClick();
  void btTinhClick();
  void Xemkq();

  // The input readers of a beam and a column: every edit into Member, CodeIndex set; ok false
  // (after the message of an empty or non-numeric edit, or silently for a value out of range)
  // with the focus on the failing edit.
  void NhapslMCDTI(bool& ok);
  void NhapslMCCTI(bool& ok);

  // The edit the last failed reading gave the focus (nullptr before).
  QLineEdit* FocusedEdit() const { return focused_; }

  // Tests take the preview dialog, ready to be shown, in place of its modal run.
  static void SetPreviewHook(std::function<void(QPrintPreviewDialog&, const QString& text)> hook);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ReadInput(bool column, bool& ok);
  void ReadEditNumber(QLineEdit* edit, double& value, bool& ok);
  void FocusEdit(QLineEdit* edit);
  void SetEditState(QLineEdit* edit, bool enabled);

  QLabel* lbH_;
  QLabel* lbB_;
  QLabel* lbDtb_;
  QLabel* lbDtc_;
  QLineEdit* focused_ = nullptr;
  bool shown_ = false;
};

}  // namespace vek::member
