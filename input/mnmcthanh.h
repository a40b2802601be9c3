// The output-sections dialog: the number of sections (2 to 22) at which results are given along
// every selected bar. OK stores it as the bar's output-section count, deselects the bars and marks
// the model modified. The help button does nothing.
#pragma once
#include "input/barcountform.h"

namespace vek {

class TfrmMCThanh : public BarCountForm {
  Q_OBJECT

 public:
  explicit TfrmMCThanh(QWidget* parent = nullptr);
};

inline constexpr int kMinOutputSections = 2;
inline constexpr int kMaxOutputSections = 22;

// Shows the output-sections dialog modally; true after OK.
bool RunTfrmMCThanh(QWidget* parent = nullptr);

}  // namespace vek
