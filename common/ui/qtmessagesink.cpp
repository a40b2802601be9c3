#include "common/ui/qtmessagesink.h"

#include <QApplication>
#include <QPushButton>
#include <cstdio>

#include "common/idtext.h"
#include "common/ui/cdmess.h"
#include "common/ui/cdquery.h"

namespace vek {

namespace {
QWidget* BoxParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

// A button caption as shown: the text of a tag "#id:text" in the current table (the text after
// the tag when the table has none), any other caption as it stands.
std::string ShownCaption(const std::string& caption) {
  const auto colon = caption.find(':');
  if (caption.size() > 3 && caption[0] == '#' && colon != std::string::npos && colon >= 2) {
    const std::string digits = caption.substr(1, colon - 1);
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 9)
      return TextOr(std::stoi(digits), caption.substr(colon + 1));
  }
  return caption;
}
}  // namespace

void QtMessageSink::ShowMessage(const std::string& text) { ShowMessageWithButton(text, ""); }

void QtMessageSink::ShowMessageWithButton(const std::string& text, const std::string& button) {
  if (!qApp) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  TfmCDMessage box(BoxParent());
  box.SetText(text);
  if (!button.empty()) box.BtnOK->setText(QString::fromStdString(ShownCaption(button)));
  box.exec();
}

namespace {
bool AskYesOrNo(const std::string& text, TfmCDQuery::Kind kind) {
  if (!qApp) {
    std::fprintf(stderr, "%s [No]\n", text.c_str());
    return false;
  }
  TfmCDQuery box(BoxParent(), kind);
  box.SetText(text);
  return box.exec() == QDialog::Accepted;
}
}  // namespace

bool QtMessageSink::AskYesNo(const std::string& text) {
  return AskYesOrNo(text, TfmCDQuery::Kind::YesNo);
}

bool QtMessageSink::AskYesNoDefaultNo(const std::string& text) {
  return AskYesOrNo(text, TfmCDQuery::Kind::YesNoDefaultNo);
}

SaveAnswer QtMessageSink::AskSave(const std::string& text) {
  if (!qApp) {
    std::fprintf(stderr, "%s [Cancel]\n", text.c_str());
    return SaveAnswer::Cancel;
  }
  TfmCDQuery box(BoxParent(), TfmCDQuery::Kind::Save);
  box.SetText(text);
  const int result = box.exec();
  if (result == QDialog::Accepted) return SaveAnswer::Save;
  if (result == TfmCDQuery::kDontSave) return SaveAnswer::DontSave;
  return SaveAnswer::Cancel;
}

void InstallQtMessageSink() {
  static QtMessageSink sink;
  InstallMessageSink(&sink);
}

}  // namespace vek
