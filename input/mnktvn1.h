// The check-type parameter dialog: adds a check type to the working copy CheckDefsWork or edits
// one of its entries. A type is a column or a beam with its working-condition and effective-length
// factors and the section to check: a built-up welded I-section given by its width, its heights at
// the element's start and end, its web and flange thicknesses, or a rolled I-beam of the series.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vek {

class TfrmKTVN1 : public VekDialog {
  Q_OBJECT

 public:
  // adding: a new entry; otherwise entry editIndex (counted from 1) of CheckDefsWork is edited.
  TfrmKTVN1(QWidget* parent, bool adding, std::uint16_t editIndex);

  QLabel* Label1 = nullptr;
  QLineEdit* Edit14 = nullptr;  // name
  QRadioButton* Radio_KieuCot = nullptr;
  QRadioButton* Radio_KieuDam = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Ed_HsoDKLV = nullptr;  // GM
  QLabel* Label3 = nullptr;
  QLineEdit* Ed_Px = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Ed_Py = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // rolled
  QRadioButton* RadioButton2 = nullptr;  // built-up
  QListWidget* ListBox2 = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* Ed_ChieuRongDam = nullptr;  // BTD
  QLabel* Label6 = nullptr;
  QLineEdit* Ed_ChieuCaoDauPTDam = nullptr;  // H1TD
  QLabel* Label7 = nullptr;
  QLineEdit* Ed_ChieuCaoCuoiPTDam = nullptr;  // H2TD
  QLabel* Label8 = nullptr;
  QLineEdit* ed_ChieuDayBanBungDam = nullptr;  // DBUNG
  QLabel* Label9 = nullptr;
  QLineEdit* Ed_ChieuDayBanCanhDam = nullptr;  // DCANH
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;

  // Shows the entry being edited, or the defaults of a new one (done when first shown).
  void FormShow();
  // The section kind: the rolled list or the five section sizes.
  void RadioButton1Click();
  // Reads everything and only then adds or changes the entry.
  void BtnOKClick();

  // The rolled sections listed ("I" + name; those a run can check).
  const std::vector<std::string>& RolledChoices() const { return rolled_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool adding_;
  std::uint16_t editIndex_;
  bool shown_ = false;
  std::vector<std::string> rolled_;
};

}  // namespace vek
