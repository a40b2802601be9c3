// The piecewise linear bar-load dialog: four ordinates of a distributed load along a local or
// global direction, at relative or absolute distances along the selected bars.
#pragma once
#include "loads/mntttt.h"

namespace vek {

class TfrmTTHT : public FourPointLoadDialog {
  Q_OBJECT

 public:
  explicit TfrmTTHT(QWidget* parent = nullptr);

 protected:
  TBarLoad LoadOf(LoadDirection direction, const std::array<double, 4>& d,
                  const std::array<double, 4>& v) override;

 private:
  // The headings' units: the distances' by their kind, the values' forces per length.
  void ShowUnits() override;
};

bool RunTfrmTTHT(QWidget* parent);

}  // namespace vek
