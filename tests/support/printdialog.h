// Answers the print dialog of a printout offscreen, as the user would: the printer (or the PDF
// file) chosen and Print pressed, or Cancel.
#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <string>

#include "tests/common/ui/guitest.h"

namespace vek::testsupport {

// Answers the next modal box, which must be the print dialog: Print (or Cancel), with the PDF
// file named (an empty name keeps the one proposed); `proposed` receives the file the dialog
// proposed and `shown` is set when the dialog came up.
inline void AnswerNextPrintDialog(bool print = true, const std::string& file = "",
                                  std::string* proposed = nullptr, bool* shown = nullptr) {
  struct {
    bool print;
    std::string file;
    std::string* proposed;
    bool* shown;
  } answer{print, file, proposed, shown};
  OnNextModalBox([answer](QDialog* box) {
    auto* dialog = qobject_cast<QPrintDialog*>(box);
    if (!dialog) {
      ADD_FAILURE() << "not the print dialog: " << box->objectName().toStdString();
      box->reject();
      return;
    }
    if (answer.shown) *answer.shown = true;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (answer.proposed && name) *answer.proposed = name->text().toStdString();
    if (!answer.file.empty()) {
      // The PDF entry of the printer list, then the file's name.
      if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
        printers->setCurrentIndex(printers->count() - 1);
      if (name) name->setText(QString::fromStdString(answer.file));
    }
    if (answer.print) dialog->accept();
    else dialog->reject();
  });
}

}  // namespace vek::testsupport
