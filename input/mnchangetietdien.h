// The section-changes dialog: how many times the section changes along every selected bar (1 or
// 2). OK stores it, deselects the bars and marks the model modified. The help button does nothing.
#pragma once
#include "input/barcountform.h"

namespace vek {

class TfrmChangeTD : public BarCountForm {
  Q_OBJECT

 public:
  explicit TfrmChangeTD(QWidget* parent = nullptr);
};

// Shows the section-changes dialog modally; after OK the section lines of the last run, which no
// longer match, are no longer shown (ShowSectionLines 0) and the result is true.
bool RunTfrmChangeTD(QWidget* parent = nullptr);

}  // namespace vek
