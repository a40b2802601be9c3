// The node result grid of the results mode: for the current load case the displacements (kind 1,
// BaseName + ".c" + case) or the support reactions (kind 2, ".pl" + case) of the queried nodes,
// in file order, printable.
#pragma once
#include "view/resultgrid.h"

namespace vek {

inline constexpr int kQueryDisplacements = 1;
inline constexpr int kQueryReactions = 2;

class TfrmQueryCV : public TResultGridForm {
  Q_OBJECT

 public:
  explicit TfrmQueryCV(QWidget* parent = nullptr);

  // Fills the grid with kind 1 (displacements) or 2 (reactions). A missing file is reported and
  // leaves the grid empty; so does a file that is not whole records. A record of a node the
  // model does not have is skipped.
  void InCTNut(int kind);

  QTableWidget* grdChiTietNut;
};

// Shows the grid of the kind modally.
bool RunTfrmQueryCV(QWidget* parent, int kind);

}  // namespace vek
