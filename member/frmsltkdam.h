// The window of the member design program: one I-section beam or column (welded or rolled), its
// effective-length factors, forces, steel and design code; "Tính toán" designs or checks it, writes
// "Dam.kq" or "Cot.kq" and shows the report in a print preview.
#pragma once
#include <functional>
#include <string>

#include <QStringList>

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
  // with the focus on the failing edit after a message in the user's language that names the
  // edit, its unit and its range (an empty edit, one that is not a number with '.', a value out
  // of its range, or flanges or a web no section can have). Ranges (units m, T, T.m, T/m2):
  // L 0.1 to 60; every force and moment -10000 to 10000 (N of a beam or a column, compression
  // above 0); Rkn, Rc and Fy 1000 to 100000; H 0.05 to 3, B 0.03 to 1.5, dtb and dtc 0.002 to
  // 0.1, with 2 dtc < H and dtb < B. The length factors (above 0 up to 100), gamma (above 0 up
  // to 1.2), E (above 0 to 1E11) and Poisson's ratio (0 to below 0.5) are the main program's
  // ranges of its design types and materials (common/fieldranges.h).
  void NhapslMCDTI(bool& ok);
  void NhapslMCCTI(bool& ok);

  // The edit the last failed reading gave the focus (nullptr before).
  QLineEdit* FocusedEdit() const { return focused_; }

  // Tests take the preview dialog, ready to be shown, in place of its modal run.
  static void SetPreviewHook(std::function<void(QPrintPreviewDialog&, const QString& text)> hook);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The parts of the window, made once by the constructor.
  void BuildMemberGroup();
  void BuildSizeGroups();
  void BuildForceGroup();
  void BuildSteelGroup();
  void BuildButtons();
  void LayOutGroups();
  void ConnectHandlers();

  void ReadInput(bool column, bool& ok);
  // The range of an edit's value and how a message names the edit (its label with the unit).
  struct Range {
    std::string name;
    double min = 0, max = 0;
    bool aboveMin = false;  // the least value is excluded
    bool belowMax = false;  // the largest value is excluded
  };
  void ReadEditNumber(QLineEdit* edit, double& value, bool& ok, const Range& range);
  void FocusEdit(QLineEdit* edit);
  void SetEditState(QLineEdit* edit, bool enabled);

  QLabel* picture_;
  QStringList sizesOfCheck_;  // the size edits' texts while design mode leaves them empty
  bool sizesHeld_ = false;
  QLabel* lbH_;
  QLabel* lbB_;
  QLabel* lbDtb_;
  QLabel* lbDtc_;
  QLineEdit* focused_ = nullptr;
  bool shown_ = false;
};

}  // namespace vek::member
