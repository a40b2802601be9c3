// The crane runway beam of a crane bar (ViewState().PickedNumber): its crane reactions in the
// model's force unit, eccentricity and the four plate sizes, in a grid of one row per crane
// runway beam of the model of which the first shows the picked bar's beam.
#pragma once
#include "common/ui/vekdialog.h"

class QPushButton;
class QTableWidget;

namespace vek {

class TfrmshowDCT : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmshowDCT(QWidget* parent = nullptr);

  QTableWidget* grdDam;
  QPushButton* btThoat;
  QPushButton* BtnHelp;
};

bool RunTfrmshowDCT(QWidget* parent);

}  // namespace vek
