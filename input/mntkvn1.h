// The design-type parameter dialog: adds a design type to the working copy DesignDefsWork or edits
// one of its entries. A type is a column or a beam with its working-condition, section increase
// and effective-length factors, and either a built-up welded I-section (optionally a fixed height
// or width, the plate thicknesses it may use, its proportions) or a rolled I-beam of the series.
#pragma once
#include <cstdint>
#include <string>

#include "input/steeltypeparts.h"

class QCheckBox;

namespace vek {

class TfrmTKVN1 : public SteelTypeForm {
  Q_OBJECT

 public:
  // adding: a new entry; otherwise entry editIndex (counted from 1) of DesignDefsWork is edited.
  TfrmTKVN1(QWidget* parent, bool adding, std::uint16_t editIndex);

  QLabel* IncreaseLabel = nullptr;
  QLineEdit* SectionIncrease = nullptr;  // HSTD, "Ed_HsTangTD"
  QCheckBox* HeightGiven = nullptr;      // "CheckBox3"
  QLineEdit* Height = nullptr;           // FIXH, "Ed_ChieuCao"
  QCheckBox* WidthGiven = nullptr;       // "CheckBox2"
  QLineEdit* Width = nullptr;            // FIXB, "Ed_ChieuRong"
  QCheckBox* ThicknessesGiven = nullptr; // "CheckBox1"
  QLineEdit* Thickness = nullptr;        // one thickness to add, "Ed_ChieuDayThep"
  QPushButton* AddThickness = nullptr;   // ">>", "SpeedButton1"
  QLineEdit* Thicknesses = nullptr;      // FIXD, "Ed_ListChieuDay"
  QCheckBox* ProportionsGiven = nullptr; // "chTyLeTD"
  QLabel* WidthRatioLabel = nullptr;
  QLineEdit* WidthRatio = nullptr;       // TLBH, B/H, "edbh"
  QLabel* WebRatioLabel = nullptr;
  QLineEdit* WebRatio = nullptr;         // TLDBH, web thickness / H, "eddtbh"
  QLabel* FlangeRatioLabel = nullptr;
  QLineEdit* FlangeRatio = nullptr;      // TLDCH, flange thickness / H, "eddtch"

  // Appends the thickness typed to the list of thicknesses.
  void SpeedButton1Click();

 protected:
  void ShowEntry() override;
  void UpdateBuiltUpControls() override;
  bool StoreEntry() override;
};

}  // namespace vek
