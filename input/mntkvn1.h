// The design-type parameter dialog: adds a design type to the working copy DesignDefsWork or edits
// one of its entries. A type is a column or a beam with its working-condition, section increase
// and effective-length factors, and either a built-up welded I-section (optionally a fixed height
// or width, the plate thicknesses it may use, its proportions) or a rolled I-beam of the series.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/ui/vekdialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vek {

class TfrmTKVN1 : public VekDialog {
  Q_OBJECT

 public:
  // adding: a new entry; otherwise entry editIndex (counted from 1) of DesignDefsWork is edited.
  TfrmTKVN1(QWidget* parent, bool adding, std::uint16_t editIndex);

  QLabel* Label1 = nullptr;
  QLineEdit* Edit14 = nullptr;  // name
  QRadioButton* Radio_KieuCot = nullptr;
  QRadioButton* Radio_KieuDam = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Ed_HsoDKLV = nullptr;  // GM
  QLabel* Label3 = nullptr;
  QLineEdit* Ed_HsTangTD = nullptr;  // HSTD
  QLabel* Label4 = nullptr;
  QLineEdit* Ed_Px = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* Ed_Py = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // rolled
  QRadioButton* RadioButton2 = nullptr;  // built-up
  QListWidget* ListBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;  // fixed height
  QLineEdit* Ed_ChieuCao = nullptr;
  QCheckBox* CheckBox2 = nullptr;  // fixed width
  QLineEdit* Ed_ChieuRong = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // plate thicknesses
  QLineEdit* Ed_ChieuDayThep = nullptr;
  QPushButton* SpeedButton1 = nullptr;  // ">>"
  QLineEdit* Ed_ListChieuDay = nullptr;
  QCheckBox* chTyLeTD = nullptr;  // proportions
  QLabel* Label6 = nullptr;
  QLineEdit* edbh = nullptr;  // B/H
  QLabel* Label7 = nullptr;
  QLineEdit* eddtbh = nullptr;  // web thickness / H
  QLabel* Label8 = nullptr;
  QLineEdit* eddtch = nullptr;  // flange thickness / H
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;

  // Shows the entry being edited, or the defaults of a new one (done when first shown).
  void FormShow();
  // The section kind: the rolled list or the built-up options.
  void RadioButton1Click();
  // Appends the thickness typed to the list of thicknesses.
  void SpeedButton1Click();
  // Reads everything and only then adds or changes the entry.
  void BtnOKClick();

  // The rolled sections listed ("I" + name; those a run can design).
  const std::vector<std::string>& RolledChoices() const { return rolled_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void UpdateBuiltUpControls();
  bool ReadThicknessList(std::string& list);

  bool adding_;
  std::uint16_t editIndex_;
  bool shown_ = false;
  std::vector<std::string> rolled_;
};

}  // namespace vek
