// The design result grids of the results mode, from the model's design results:
//  - TFrmQuuerryThanh_TKT: for the queried members at their first, middle and last station the
//    section, the normal and shear stresses (kG/cm2) with their ratios to the design strengths,
//    the overall and local stability verdicts and the governing M, Q, N (the model's units), and
//    a last row with the largest stresses;
//  - TFrmQuuerryThanh_TrongLuong: the weights of the queried beams and columns with their
//    largest stresses.
#pragma once
#include <string>

#include "common/resultrecords.h"
#include "view/resultgrid.h"

namespace vek {

// The text of a verdict cell in the language of the loaded text table ("Đạt" or "Không" in
// Vietnamese).
std::string VerdictText(bool met);

// The section text of a station: "ITH" and depth, flange width, flange thickness and web
// thickness in millimetres joined by "x".
std::string SectionText(const rec::PositionRec& p, double sizeFactor);

class TFrmQuuerryThanh_TKT : public TResultGridForm {
  Q_OBJECT

 public:
  explicit TFrmQuuerryThanh_TKT(QWidget* parent = nullptr);
  void FillGrid();

  QTableWidget* grdChiTietTK;
};

class TFrmQuuerryThanh_TrongLuong : public TResultGridForm {
  Q_OBJECT

 public:
  explicit TFrmQuuerryThanh_TrongLuong(QWidget* parent = nullptr);
  void FillGrid();

  QTableWidget* grdChiTietTK;
};

bool RunTFrmQuuerryThanh_TKT(QWidget* parent);
bool RunTFrmQuuerryThanh_TrongLuong(QWidget* parent);

}  // namespace vek
