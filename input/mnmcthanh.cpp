/*
 * Builds the output-sections dialog on the shared bar-count form, limited to 2 to 22 and tied to
 * the bar's Shape member.
 */
#include "input/mnmcthanh.h"

namespace vek {

TfrmMCThanh::TfrmMCThanh(QWidget* parent)
    : BarCountForm(parent, "frmMCThanh", "#10000:Mặt cắt thanh", "#10001:Số mặt cắt",
                   kMinOutputSections, kMaxOutputSections, &TGraphLine::Shape) {}

bool RunTfrmMCThanh(QWidget* parent) {
  TfrmMCThanh dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
