// The text editor window: a text file of the system (the model file, a report of a run) shown for
// reading and editing in a window of its own, beside the main window and not modal. Several may
// be open; each is released when the user closes it.
#pragma once
#include <string>

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace vek {

class TFrmEditText : public QWidget {
  Q_OBJECT

 public:
  explicit TFrmEditText(QWidget* parent = nullptr);

  // Remembers fileName and shows the whole file (8-bit TCVN3 text) in the editor, unmodified.
  // False, with the editor emptied, when the file cannot be read.
  bool LoadFile(const std::string& fileName);

  QPlainTextEdit* Editor = nullptr;
  std::string EditFileName;
};

// The editor window created last (empty once it is closed).
extern QPointer<TFrmEditText> FrmEditText;

}  // namespace vek
