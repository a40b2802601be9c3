// The bar force report of the results mode: for the current load case the moment, shear and
// axial force of the queried members at their first, middle and last station, as the design
// results hold them (the model's units), printable.
#pragma once
#include "common/ui/vekdialog.h"

class QPushButton;
class QTableWidget;

namespace vek {

class TfrmQueryThanh_NL : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmQueryThanh_NL(QWidget* parent = nullptr);

  // Fills the grid from the model's design results: nothing for a load case outside 1 to the
  // case count or beyond the 30 cases a record holds.
  void FillGrid();
  void btInClick();

  QTableWidget* grdChiTietTK;
  QPushButton* btIn;
  QPushButton* btThoat;
  QPushButton* BtnHelp;
};

bool RunTfrmQueryThanh_NL(QWidget* parent);

}  // namespace vek
