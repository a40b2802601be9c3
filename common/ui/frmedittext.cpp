#include "common/ui/frmedittext.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/tcvn3.h"
#include "common/textfile.h"
#include "common/ui/untranslation.h"

namespace vek {

QPointer<TFrmEditText> FrmEditText;

TFrmEditText::TFrmEditText(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("FrmEditText");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(800, 600);
  Editor = new QPlainTextEdit(this);
  Editor->setObjectName("Editor");
  Editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Editor);
  TranslateNewForm();
}

bool TFrmEditText::LoadFile(const std::string& fileName) {
  EditFileName = fileName;
  std::string bytes;
  const bool ok = ReadFileBytes(fileName, bytes);
  if (!ok) bytes.clear();
  QString text = QString::fromStdString(Tcvn3ToUtf8(bytes));
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  Editor->setPlainText(text);
  Editor->document()->setModified(false);
  return ok;
}

}  // namespace vek
