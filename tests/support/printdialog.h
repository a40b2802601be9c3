// Answers the print dialog of a printout offscreen, as the user would: the printer (or the PDF
// file) chosen and Print pressed, or Cancel.
#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <string>

#include "tests/common/ui/guitest.h"

namespace vek::testsupport {

struct PrintDialogAnswer {
  bool print = true;       // Print, or Cancel
  std::string file;        // the PDF file named in the dialog ("" keeps the one proposed)
  std::string* proposed = nullptr;  // receives the file the dialog proposed
  bool* shown = nullptr;            // set when the print dialog came up
};

// Answers the next modal box, which must be the print dialog.
inline void AnswerNextPrintDialog(PrintDialogAnswer answer) {
  OnNextModalBox([answer](QDialog* box) {
    auto* dialog = qobject_cast<QPrintDialog*>(box);
    if (!dialog) {
      ADD_FAILURE() << "not the print dialog: " << box->objectName().toStdString();
      box->reject();
      return;
    }
    if (answer.shown) *answer.shown = true;
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (answer.proposed && file) *answer.proposed = file->text().toStdString();
    if (!answer.file.empty()) {
      // The PDF entry of the printer list, then the file's name.
      if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
        printers->setCurrentIndex(printers->count() - 1);
      if (file) file->setText(QString::fromStdString(answer.file));
    }
    if (answer.print) dialog->accept();
    else dialog->reject();
  });
}

}  // namespace vek::testsupport
