#include "input/mnchangetietdien.h"

namespace vek {

TfrmChangeTD::TfrmChangeTD(QWidget* parent)
    : BarCountForm(parent, "frmChangeTD", "#14106:Số lần thay đổi tiết diện",
                   "#14106:Số lần thay đổi tiết diện", 1, 2, &TGraphLine::NTD) {}

bool RunTfrmChangeTD(QWidget* parent) {
  TfrmChangeTD dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  Program().ShowSectionLines = 0;
  return true;
}

}  // namespace vek
