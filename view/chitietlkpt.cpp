/*
 * Builds the member-connection detail dialog on the shared frame and shows it modally; it returns
 * false at once when no connection results are loaded.
 */
#include "view/chitietlkpt.h"

#include "view/viewstate.h"

namespace vek {

TfrmChitietLKPT::TfrmChitietLKPT(TReadDataConjunction& results, QWidget* parent)
    : TConnDetailDialog(results, true, parent) {}

bool RunTfrmChitietLKPT(QWidget* parent) {
  auto& results = ViewState().ConnectionResults;
  if (!results) return false;
  TfrmChitietLKPT dialog(*results, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
