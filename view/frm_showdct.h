// The crane runway beam of a crane bar (ViewState().PickedNumber): its crane reactions in the
// model's force unit, eccentricity and the four plate sizes, in a grid of one row per crane
// runway beam of the model of which the first shows the picked bar's beam; under the grid, the
// lateral girder that the beam's sizing counts on (plate thickness and width, edge member).
#pragma once
#include "common/ui/vekdialog.h"

#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vek {

class TfrmshowDCT : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmshowDCT(QWidget* parent = nullptr);

  QTableWidget* grdDam;
  QLabel* lbDamHam;  // the lateral girder of the picked bar's beam (empty when none is sized)
  QPushButton* btThoat;
  QPushButton* BtnHelp;
};

bool RunTfrmshowDCT(QWidget* parent);

// The line that names the lateral girder of a runway beam of flange width b (mm), in the user's
// language: plate thickness and width in mm, edge member area in cm2 and its distance from the
// beam axis in mm. The plate width follows the sized flange, so it is given as "about".
std::string LateralGirderText(double flangeWidthMm);

}  // namespace vek
