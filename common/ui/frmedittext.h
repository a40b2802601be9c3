// The text editor window: a text file of the system (the model file, a report of a run) shown for
// reading and editing in a window of its own, beside the main window and not modal. Several may
// be open; each is released when the user closes it.
//
// Files are 8-bit TCVN3 text; the editor shows them with line numbers in a fixed-pitch font and
// writes them back with CR LF line ends. A character the code page cannot hold is refused at
// save, naming its line. A window whose text was changed asks whether to save it before it
// closes, opens another file or starts a new text; a Yes whose save fails or is cancelled keeps
// the text (and the window).
#pragma once
#include <functional>
#include <string>

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>

class QAction;
class QPainter;
class QRect;
class QToolBar;

namespace vek {

// The editor control: a plain-text edit with the line numbers in a gutter at its left.
class TLineNumberEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TLineNumberEdit(QWidget* parent = nullptr);
  int GutterWidth() const;
  void PaintGutter(QPaintEvent* e);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QWidget* gutter_;
};

class TFrmEditText : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFrmEditText(QWidget* parent = nullptr);

  // Remembers fileName and shows the whole file (8-bit TCVN3 text) in the editor, unmodified.
  // False, with the editor emptied, when the file cannot be read.
  bool LoadFile(const std::string& fileName);

  // The commands of the window.
  void New1Click();
  void Open1Click();
  // True when the text was written (a name asked first for "khongten.txt").
  bool Save1Click();
  bool SaveAs1Click();
  void Print1Click();
  void PreviewClick();

  // The bytes a save writes: TCVN3, each line ended by CR LF. The first line (counted from 1)
  // holding a character the code page cannot hold, 0 when there is none.
  std::string TextBytes(int& badLine) const;
  // Paints page `index` (from 0) of the printed text into `page` (device pixels of a device of
  // `dpi` dots per inch): the text in the editor's fixed-pitch font within margins of 1.5 cm left
  // and top and 1 cm right and bottom, "Trang %d" at the bottom right. True when more pages
  // follow.
  bool PaintPage(QPainter& painter, const QRect& page, int index, int dpi) const;

  TLineNumberEdit* Editor = nullptr;
  std::string EditFileName;
  // Set by the edit-as-text command: closing the window has the model read again.
  bool ReloadModelOnClose = false;

  QAction* New1;
  QAction* Open1;
  QAction* Save1;
  QAction* SaveAs1;
  QAction* Print1;
  QAction* PrintSetup1;
  QAction* Exit1;
  QAction* Undo1;
  QAction* Cut2;
  QAction* Copy2;
  QAction* Paste2;
  QAction* SelectAll1;
  QAction* Tile1;
  QAction* Cascade1;
  QAction* ArrangeAll1;
  QAction* Contents1;
  QAction* About1;
  QToolBar* Toolbar971;

 signals:
  // The window closed while ReloadModelOnClose was set.
  void ModelFileClosed();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // The close question on changed text: false when the text must stay (a Yes whose save failed).
  bool SaveChangesFirst();
  void SetTitle(const QString& title);
};

// The editor window created last (empty once it is closed).
extern QPointer<TFrmEditText> FrmEditText;

// What the help item "About" of the editor shows (the program's about box); nothing without one.
void SetEditorAboutHandler(std::function<void(QWidget*)> handler);

}  // namespace vek
