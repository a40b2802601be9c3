// The rigid-zone dialog: the rigid lengths at the start and at the end (numbers of at least 0)
// and the rigid-zone factor (0 to 1) of every selected bar. OK stores the three values, deselects
// the bars and marks the model modified. Help opens topic 44.
#pragma once
#include <vector>

#include "common/ui/formkit.h"

namespace vek {

class TfrmLKCung : public NumberRowsForm {
  Q_OBJECT

 public:
  explicit TfrmLKCung(QWidget* parent = nullptr);

  QLabel* StartLabel;
  QLabel* EndLabel;
  QLabel* FactorLabel;
  QLineEdit* StartLength;  // rigid length at the start, "Edit1"
  QLineEdit* EndLength;    // rigid length at the end, "Edit2"
  QLineEdit* ZoneFactor;   // rigid-zone factor, "Edit3"

 protected:
  void Take(const std::vector<double>& values) override;
};

inline constexpr int kRigidZoneHelpTopic = 44;

// Shows the rigid-zone dialog modally; true after OK.
bool RunTfrmLKCung(QWidget* parent = nullptr);

}  // namespace vek
