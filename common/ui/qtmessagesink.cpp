#include "common/ui/qtmessagesink.h"

#include <QApplication>
#include <cstdio>

#include "common/ui/cdmess.h"
#include "common/ui/cdquery.h"

namespace vek {

namespace {
QWidget* BoxParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}
}  // namespace

void QtMessageSink::ShowMessage(const std::string& text) {
  if (!qApp) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  TfmCDMessage box(BoxParent());
  box.SetText(text);
  box.exec();
}

bool QtMessageSink::AskYesNo(const std::string& text) {
  if (!qApp) {
    std::fprintf(stderr, "%s [No]\n", text.c_str());
    return false;
  }
  TfmCDQuery box(BoxParent());
  box.SetText(text);
  return box.exec() == QDialog::Accepted;
}

void InstallQtMessageSink() {
  static QtMessageSink sink;
  InstallMessageSink(&sink);
}

}  // namespace vek
