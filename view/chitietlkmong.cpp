/*
 * Builds the column-base detail dialog on the shared frame and shows it modally; it returns false
 * at once when no connection results are loaded.
 */
#include "view/chitietlkmong.h"

#include "view/viewstate.h"

namespace vek {

TfrmChitietLKMONG::TfrmChitietLKMONG(TReadDataConjunction& results, QWidget* parent)
    : TConnDetailDialog(results, false, parent) {}

bool RunTfrmChitietLKMONG(QWidget* parent) {
  auto& results = ViewState().ConnectionResults;
  if (!results) return false;
  TfrmChitietLKMONG dialog(*results, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
