// The fixity-depth dialog: the one fixity depth of the model (BaseLevel, from which wind heights
// are measured). It shows the depth when it is above 0, else "0"; OK stores a number of at least
// 0 and marks the model modified; Cancel keeps the depth. The help button does nothing.
#pragma once
#include <vector>

#include "common/ui/formkit.h"

namespace vek {

class TfrmCSngam : public NumberRowsForm {
  Q_OBJECT

 public:
  explicit TfrmCSngam(QWidget* parent = nullptr);

  QLabel* DepthLabel;
  QLineEdit* Depth;  // "Edit1"

 protected:
  void showEvent(QShowEvent* e) override;
  void Take(const std::vector<double>& values) override;
};

// Shows the fixity-depth dialog modally; true after OK.
bool RunTfrmCSngam(QWidget* parent = nullptr);

}  // namespace vek
