#include "input/steeltypeparts.h"

#include <QLineEdit>
#include <QListWidget>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/ui/editvalidation.h"

namespace vek {

void FillRolledList(QListWidget* list, const std::vector<std::string>& choices) {
  list->clear();
  for (const std::string& c : choices) list->addItem(QString::fromStdString(c));
  list->setCurrentRow(-1);
}

bool ReadRolledChoice(QListWidget* list, const std::vector<std::string>& choices,
                      std::string& ktd) {
  const int row = list->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= choices.size()) {
    ShowMessageBox(GetText(kTextNoRolledSection));
    list->setFocus(Qt::OtherFocusReason);
    return false;
  }
  ktd = UpperAscii(choices[static_cast<std::size_t>(row)]);
  return true;
}

bool IsThicknessList(const std::string& text) {
  if (text.empty() || UpperAscii(text) == "TD") return true;
  bool digits = false;  // the item being read has a digit
  for (char c : text) {
    if (c == ',') {
      if (!digits) return false;
      digits = false;
    } else if (c >= '0' && c <= '9') {
      digits = true;
    } else {
      return false;
    }
  }
  return digits;
}

void ShowTypeNameTaken(QLineEdit* nameEdit) {
  ShowMessageBox(GetText(kTextTypeNameTaken));
  nameEdit->setFocus(Qt::OtherFocusReason);
}

bool ThicknessListReads(QLineEdit* edit) {
  if (IsThicknessList(edit->text().toStdString())) return true;
  ShowMessageBox(kMsgBadInput);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  return false;
}

TTKeThep NewDesignType() {
  TTKeThep d;
  d.FIXD = "TD";
  return d;
}

TKTraThep NewCheckType() { return TKTraThep{}; }

}  // namespace vek
