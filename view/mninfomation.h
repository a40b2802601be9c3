// The bar information of a double click on a bar (ViewState().PickedNumber): its end nodes with
// their coordinates and its length.
#pragma once
#include <string>

#include "common/ui/vekdialog.h"

class QLabel;
class QPushButton;

namespace vek {

// A coordinate as the dialog shows it: 3 decimals right-aligned in 8 characters.
std::string InformationCoordinate(double v);

class TfrmInformation : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmInformation(QWidget* parent = nullptr);

  QLabel* Label1;  // "Thông số hình học"
  QLabel* Label3;  // start node
  QLabel* Label4;  // end node
  QLabel* Label5;  // length
  QLabel* lbNutDau;
  QLabel* lbNutCuoi;
  QLabel* lbX1;
  QLabel* lbY1;
  QLabel* lbZ1;
  QLabel* lbX2;
  QLabel* lbY2;
  QLabel* lbZ2;
  QLabel* lbChieuDai;
  QPushButton* btThoat;
  QPushButton* BtnHelp;
};

bool RunTfrmInformation(QWidget* parent);

}  // namespace vek
