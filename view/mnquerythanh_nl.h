// The bar force report of the results mode: for the current load case the moment, shear and
// axial force of the queried members at their first, middle and last station, as the design
// results hold them (the model's units), printable.
#pragma once
#include "view/resultgrid.h"

namespace vek {

class TfrmQueryThanh_NL : public TResultGridForm {
  Q_OBJECT

 public:
  explicit TfrmQueryThanh_NL(QWidget* parent = nullptr);

  // Fills the grid from the model's design results: nothing for a load case outside 1 to the
  // case count or beyond the 30 cases a record holds.
  void FillGrid();

  QTableWidget* grdChiTietTK;
};

bool RunTfrmQueryThanh_NL(QWidget* parent);

}  // namespace vek
