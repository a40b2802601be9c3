// The check-type parameter dialog: adds a check type to the working copy CheckDefsWork or edits
// one of its entries. A type is a column or a beam with its working-condition and effective-length
// factors and the section to check: a built-up welded I-section given by its width, its heights at
// the element's start and end, its web and flange thicknesses, or a rolled I-beam of the series.
#pragma once
#include <cstdint>

#include "input/steeltypeparts.h"

namespace vek {

class TfrmKTVN1 : public SteelTypeForm {
  Q_OBJECT

 public:
  // adding: a new entry; otherwise entry editIndex (counted from 1) of CheckDefsWork is edited.
  TfrmKTVN1(QWidget* parent, bool adding, std::uint16_t editIndex);

  QLabel* WidthLabel = nullptr;
  QLineEdit* Width = nullptr;           // BTD, "Ed_ChieuRongDam"
  QLabel* StartDepthLabel = nullptr;
  QLineEdit* StartDepth = nullptr;      // H1TD, "Ed_ChieuCaoDauPTDam"
  QLabel* EndDepthLabel = nullptr;
  QLineEdit* EndDepth = nullptr;        // H2TD, "Ed_ChieuCaoCuoiPTDam"
  QLabel* WebLabel = nullptr;
  QLineEdit* WebThickness = nullptr;    // DBUNG, "ed_ChieuDayBanBungDam"
  QLabel* FlangeLabel = nullptr;
  QLineEdit* FlangeThickness = nullptr; // DCANH, "Ed_ChieuDayBanCanhDam"

 protected:
  void ShowEntry() override;
  void UpdateBuiltUpControls() override;
  bool StoreEntry() override;
};

}  // namespace vek
