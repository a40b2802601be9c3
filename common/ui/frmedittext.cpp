/*
 * Builds a non-modal text editor window around a plain-text edit whose viewport is shifted right
 * so a child gutter widget can paint block numbers beside the text. Text comes in through
 * LoadFile, which converts the file's bytes with Tcvn3ToUtf8 and turns CR LF into LF. It goes back
 * out through TextBytes, which converts each block with Utf8ToTcvn3 and ends it with CR LF. New,
 * Open and closing the window all pass through SaveChangesFirst, which depends on the document's
 * modified flag; loading, clearing and every successful save reset that flag. Printing and preview
 * both draw each page through PaintPage, which lays out the editor's current text again for every
 * page.
 */
#include "common/ui/frmedittext.h"

#include <algorithm>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>

#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/ui/dtopen.h"
#include "common/ui/printout.h"
#include "common/ui/untranslation.h"
#include "common/ui/vekdialog.h"

namespace vek {

// A QPointer, so it reads as null once the window it points at is deleted; the window deletes
// itself on close.
QPointer<TFrmEditText> FrmEditText;

namespace {

// Save1Click treats exactly this name as "no name chosen yet" and sends the save to SaveAs1Click
// instead.
constexpr const char* kUnnamed = "khongten.txt";
constexpr int kTextSaveAsTitle = 3440;
constexpr int kTextTitlePrefix = 3441;
constexpr int kTextChanged = 3442;
constexpr int kTextSaveQuestion = 3443;
constexpr int kTextOpenTitle = 3444;
constexpr int kTextFilter = 3445;
constexpr int kTextCannotPrint = 3446;
constexpr int kTextBadCharacter = 3447;  // followed by the line number
constexpr int kTextCannotWrite = 2900;

// The handler is a function-local static, so it exists before its first use. The bool initialiser
// below exists only so that ResetAboutHandler is passed to RegisterStateReset during static
// initialisation.
std::function<void(QWidget*)>& AboutHandler() {
  static std::function<void(QWidget*)> handler;
  return handler;
}
void ResetAboutHandler() { AboutHandler() = nullptr; }
[[maybe_unused]] const bool kAboutHandlerReset = RegisterStateReset(&ResetAboutHandler);

// The editor and the printout share this face; PaintPage replaces the point size with a pixel size
// that suits the printer's resolution.
QFont EditorFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setPointSize(10);
  return f;
}

// The gutter is a child of the editor that sits over the left viewport margin. Its geometry is set
// in TLineNumberEdit::resizeEvent, and it hands all of its painting back to the editor.
class Gutter : public QWidget {
 public:
  explicit Gutter(TLineNumberEdit* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* e) override { editor_->PaintGutter(e); }

 private:
  TLineNumberEdit* editor_;
};

// Converts centimetres to device pixels. For example, 1.5 cm at 300 dpi is 1.5 / 2.54 * 300, or
// about 177 px.
double Cm(int dpi, double cm) { return cm / 2.54 * dpi; }

}  // namespace

void SetEditorAboutHandler(std::function<void(QWidget*)> handler) {
  AboutHandler() = std::move(handler);
}

// ---------------------------------------------------------------------------------------------
// The editor control.

TLineNumberEdit::TLineNumberEdit(QWidget* parent) : QPlainTextEdit(parent) {
  gutter_ = new Gutter(this);
  gutter_->setObjectName("Gutter");
  // A new digit in the line count can widen the gutter (for example, going from 999 to 1000
  // lines), so the left margin is recomputed whenever the block count changes.
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
  // When the view scrolls by dy, the gutter scrolls by the same amount so the numbers stay level
  // with their lines; any other update repaints only the matching horizontal band of the gutter.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
    if (dy != 0) gutter_->scroll(0, dy);
    else gutter_->update(0, r.y(), gutter_->width(), r.height());
  });
  setViewportMargins(GutterWidth(), 0, 0, 0);
}

int TLineNumberEdit::GutterWidth() const {
  int digits = 1;
  // Counts the decimal digits of the block count. For 1234 blocks, n runs 1234 → 123 → 12 → 1,
  // giving 4 digits. At least 3 digit widths are always reserved, so the width stays the same up
  // to 999 lines.
  for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void TLineNumberEdit::resizeEvent(QResizeEvent* e) {
  QPlainTextEdit::resizeEvent(e);
  const QRect cr = contentsRect();
  // Puts the gutter inside the frame, over the margin set with setViewportMargins, for the full
  // height of the contents.
  gutter_->setGeometry(QRect(cr.left(), cr.top(), GutterWidth(), cr.height()));
}

void TLineNumberEdit::PaintGutter(QPaintEvent* e) {
  QPainter p(gutter_);
  p.fillRect(e->rect(), palette().color(QPalette::AlternateBase));
  p.setPen(palette().color(QPalette::PlaceholderText));
  QTextBlock block = firstVisibleBlock();
  // Converts the first visible block's document position into viewport y. The loop then walks down
  // the blocks until it passes the bottom of the dirty rectangle and skips any block that ends
  // above its top.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= e->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= e->rect().top())
      p.drawText(0, top, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                 QString::number(block.blockNumber() + 1));
    block = block.next();
    top += height;
  }
}

// ---------------------------------------------------------------------------------------------
// The window.

TFrmEditText::TFrmEditText(QWidget* parent) : QMainWindow(parent, Qt::Window) {
  setObjectName("FrmEditText");
  // Once a close is accepted, Qt deletes the window, and every QPointer to it becomes null.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(800, 600);
  setWindowState(Qt::WindowMaximized);
  Editor = new TLineNumberEdit(this);
  Editor->setObjectName("Editor");
  Editor->setFont(EditorFont());
  Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  setCentralWidget(Editor);

  // A WindowShortcut fires only while this window is active, so several open editors do not
  // compete for the same keys.
  auto item = [this](QMenu* menu, const char* name, int id, const char* text,
                     const QKeySequence& key = {}) {
    auto* a = new QAction(TaggedText(id, text), this);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(a);
    return a;
  };
  auto menu = [this](const char* name, int id, const char* text) {
    auto* m = new QMenu(TaggedText(id, text), this);
    m->setObjectName(name);
    menuBar()->addMenu(m);
    return m;
  };
  QMenu* file = menu("File1", 3400, "&Tệp");
  New1 = item(file, "New1", 3401, "&Mới", QKeySequence(Qt::CTRL | Qt::Key_N));
  Open1 = item(file, "Open1", 3403, "&Mở...", QKeySequence(Qt::CTRL | Qt::Key_O));
  Save1 = item(file, "Save1", 3405, "&Ghi", QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAs1 = item(file, "SaveAs1", 3407, "Ghi với &tên khác...", QKeySequence(Qt::CTRL | Qt::Key_K));
  file->addSeparator();
  Print1 = item(file, "Print1", 3409, "&In", QKeySequence(Qt::CTRL | Qt::Key_P));
  PrintSetup1 = item(file, "PrintSetup1", 3411, "&Chọn máy in...");
  PrintSetup1->setVisible(false);
  PrintSetup1->setEnabled(false);
  file->addSeparator();
  Exit1 = item(file, "Exit1", 3413, "&Thoát", QKeySequence(Qt::ALT | Qt::Key_X));
  QMenu* edit = menu("Edit1", 3415, "&Sửa");
  Undo1 = item(edit, "Undo1", 3416, "&Hoàn lại", QKeySequence::Undo);
  edit->addSeparator();
  Cut2 = item(edit, "Cut2", 3418, "&Cắt", QKeySequence::Cut);
  Copy2 = item(edit, "Copy2", 3420, "&Sao chép", QKeySequence::Copy);
  Paste2 = item(edit, "Paste2", 3422, "&Dán", QKeySequence::Paste);
  SelectAll1 = item(edit, "SelectAll1", 3424, "Chọn &tất cả", QKeySequence::SelectAll);
  QMenu* window = menu("Window1", 3426, "&Cửa sổ");
  Tile1 = item(window, "Tile1", 3427, "&Xếp ngang");
  Cascade1 = item(window, "Cascade1", 3429, "Xếp &chồng");
  ArrangeAll1 = item(window, "ArrangeAll1", 3431, "&Sắp xếp");
  for (QAction* a : {Tile1, Cascade1, ArrangeAll1}) a->setEnabled(false);
  QMenu* help = menu("Help1", 3433, "&Trợ giúp");
  Contents1 = item(help, "Contents1", 3434, "&Nội dung", QKeySequence(Qt::Key_F1));
  About1 = item(help, "About1", 3436, "&Thông tin về chương trình");

  Toolbar971 = addToolBar(QString());
  Toolbar971->setObjectName("Toolbar971");
  Toolbar971->setMovable(false);
  // Toolbar actions carry only an icon and a tooltip; the connections below wire them to the same
  // handlers as the matching menu items.
  auto button = [this](const char* name, int id, const char* hint, QStyle::StandardPixmap icon) {
    auto* a = new QAction(style()->standardIcon(icon), QString(), this);
    a->setObjectName(name);
    a->setToolTip(TaggedText(id, hint));
    Toolbar971->addAction(a);
    return a;
  };
  QAction* open = button("ToolbarButton971", 3404, "Mở tệp tin", QStyle::SP_DialogOpenButton);
  QAction* save = button("ToolbarButton972", 3406, "Ghi tệp tin", QStyle::SP_DialogSaveButton);
  QAction* saveAs = button("ToolbarButton973", 3408, "Ghi với tên khác", QStyle::SP_DriveFDIcon);
  button("ToolbarButton974", 3402, "Tệp mới", QStyle::SP_FileIcon)->setEnabled(false);
  Toolbar971->addSeparator();
  QAction* cut = button("Cut1", 3419, "Cắt", QStyle::SP_DialogDiscardButton);
  QAction* copy = button("Copy1", 3421, "Sao chép", QStyle::SP_FileDialogDetailedView);
  QAction* paste = button("Paste1", 3423, "Dán", QStyle::SP_DialogApplyButton);
  button("ToolbarButton975", 3425, "Chọn tất cả", QStyle::SP_FileDialogContentsView)->setEnabled(false);
  Toolbar971->addSeparator();
  QAction* print = button("ToolbarButton977", 3410, "In", QStyle::SP_ComputerIcon);
  QAction* preview = button("ToolbarButton978", 3439, "Xem trước khi in",
                            QStyle::SP_FileDialogInfoView);
  QAction* close = button("ToolbarButton979", 3414, "Đóng cửa sổ", QStyle::SP_DialogCloseButton);

  for (QAction* a : {New1}) connect(a, &QAction::triggered, this, [this] { New1Click(); });
  for (QAction* a : {Open1, open}) connect(a, &QAction::triggered, this, [this] { Open1Click(); });
  for (QAction* a : {Save1, save}) connect(a, &QAction::triggered, this, [this] { Save1Click(); });
  for (QAction* a : {SaveAs1, saveAs})
    connect(a, &QAction::triggered, this, [this] { SaveAs1Click(); });
  for (QAction* a : {Print1, print}) connect(a, &QAction::triggered, this, [this] { Print1Click(); });
  connect(preview, &QAction::triggered, this, [this] { PreviewClick(); });
  // Both Exit and the close button go through QWidget::close, so they reach closeEvent and its
  // save question.
  for (QAction* a : {Exit1, close}) connect(a, &QAction::triggered, this, &QWidget::close);
  connect(Undo1, &QAction::triggered, Editor, &QPlainTextEdit::undo);
  for (QAction* a : {Cut2, cut}) connect(a, &QAction::triggered, Editor, &QPlainTextEdit::cut);
  for (QAction* a : {Copy2, copy}) connect(a, &QAction::triggered, Editor, &QPlainTextEdit::copy);
  for (QAction* a : {Paste2, paste})
    connect(a, &QAction::triggered, Editor, &QPlainTextEdit::paste);
  connect(SelectAll1, &QAction::triggered, Editor, &QPlainTextEdit::selectAll);
  connect(Contents1, &QAction::triggered, this, [] { ShowHelpTopic(0); });
  connect(About1, &QAction::triggered, this, [this] {
    if (AboutHandler()) AboutHandler()(this);
  });
  TranslateNewForm();
}

void TFrmEditText::SetTitle(const QString& title) { setWindowTitle(title); }

bool TFrmEditText::LoadFile(const std::string& fileName) {
  // The name is kept even when the read fails, so a later Save writes to that name.
  EditFileName = fileName;
  std::string bytes;
  const bool ok = ReadFileBytes(fileName, bytes);
  // On a failed read the editor shows empty text rather than a partial read.
  if (!ok) bytes.clear();
  QString text = QString::fromStdString(Tcvn3ToUtf8(bytes));
  // Only CR LF pairs are turned into LF, so text saved by TextBytes loads back without stray CRs.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  Editor->setPlainText(text);
  // Marks a freshly loaded text as unchanged, so SaveChangesFirst does not ask about it.
  Editor->document()->setModified(false);
  return ok;
}

std::string TFrmEditText::TextBytes(int& badLine) const {
  badLine = 0;
  std::string out;
  int number = 0;
  // Every kept block gets CR LF. For example, "a\nb" and "a\nb\n" both produce "a\r\nb\r\n": the
  // trailing empty block of the second one is dropped by the check below.
  for (QTextBlock b = Editor->document()->begin(); b.isValid(); b = b.next()) {
    ++number;
    const std::string utf8 = b.text().toStdString();
    // The last line of a text that ends with a line end is empty and holds no line of the file.
    if (!b.next().isValid() && utf8.empty() && number > 1) break;
    const std::string line = Utf8ToTcvn3(utf8);
    // A line is flagged when converting it added '?' characters that its UTF-8 form did not hold.
    // Only the first such line is recorded.
    if (badLine == 0 && std::count(line.begin(), line.end(), '?') >
                            std::count(utf8.begin(), utf8.end(), '?'))
      badLine = number;
    out += line + "\r\n";
  }
  // An empty document is a single empty block that would produce a lone "\r\n"; clearing it makes
  // empty text save as zero bytes.
  if (number == 1 && out == "\r\n") out.clear();
  return out;
}

bool TFrmEditText::Save1Click() {
  // SaveAs1Click chooses a name and then calls back into this method to do the actual write.
  if (EditFileName == kUnnamed) return SaveAs1Click();
  int badLine = 0;
  const std::string bytes = TextBytes(badLine);
  // Nothing is written if any line is flagged, and the text stays marked as modified.
  if (badLine != 0) {
    ShowMessageBox(GetText(kTextBadCharacter) + std::to_string(badLine));
    return false;
  }
  // An empty reason means the write succeeded; otherwise the reason is shown together with the
  // file name.
  const std::string reason = WriteFileAtomically(EditFileName, bytes);
  if (!reason.empty()) {
    ShowMessageBox(GetText(kTextCannotWrite) + " (" + EditFileName + ": " + reason + ")");
    return false;
  }
  Editor->document()->setModified(false);
  return true;
}

bool TFrmEditText::SaveAs1Click() {
  TfmOpen dlg(this);
  // Proposed: the file's own name in its own folder, among the files of its kind (model files,
  // or all files for any other text).
  const QFileInfo file(QString::fromStdString(EditFileName));
  dlg.SetFilter(GetText(kTextFilter));
  // A file without the suffix "vef" (in any letter case) starts the dialog on the last entry of
  // the file-type list.
  if (file.suffix().compare(QLatin1String("vef"), Qt::CaseInsensitive) != 0)
    dlg.cbFileType->setCurrentIndex(dlg.cbFileType->count() - 1);
  if (!EditFileName.empty() && file.dir().exists()) dlg.SetDirectory(file.absolutePath().toStdString());
  dlg.PrepareSave(file.fileName().toStdString(), EditFileName);
  dlg.setWindowTitle(TextQ(kTextSaveAsTitle));
  dlg.bbOK->setText(TextQ(12));
  dlg.bbCancel->setText(TextQ(22));
  // A cancel returns false, so a caller that arrived through SaveChangesFirst keeps the text.
  if (dlg.exec() != QDialog::Accepted) return false;
  // The new name and the title are set before writing, so they remain even if the following
  // Save1Click refuses or fails.
  EditFileName = dlg.FileName;
  SetTitle(TextQ(kTextTitlePrefix) + QString::fromStdString(EditFileName));
  return Save1Click();
}

bool TFrmEditText::SaveChangesFirst() {
  if (!Editor->document()->isModified()) return true;
  std::string name = EditFileName;
  // Only the part after the last '/' or '\' goes into the question, after passing through
  // UpperAscii.
  if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
    name = name.substr(slash + 1);
  name = UpperAscii(name);
  std::string question = GetText(kTextChanged) + "\r" + GetText(kTextSaveQuestion);
  // Only the first "%s" in the joined question text is replaced.
  if (const auto at = question.find("%s"); at != std::string::npos) question.replace(at, 2, name);
  // When AskYesNo returns false, the result is true, and the caller goes on to discard the changed
  // text.
  if (!AskYesNo(question)) return true;
  return Save1Click();
}

void TFrmEditText::New1Click() {
  if (!SaveChangesFirst()) return;
  Editor->clear();
  Editor->document()->setModified(false);
}

void TFrmEditText::Open1Click() {
  if (!SaveChangesFirst()) return;
  TfmOpen dlg(this);
  dlg.setWindowTitle(TextQ(kTextOpenTitle));
  dlg.bbOK->setText(TextQ(23));
  dlg.bbCancel->setText(TextQ(22));
  dlg.SetFilter(GetText(kTextFilter));
  if (dlg.exec() != QDialog::Accepted) return;
  // The title is set before loading, and LoadFile's result is ignored, so a file that cannot be
  // read still shows its name over an empty editor.
  SetTitle(TextQ(kTextTitlePrefix) + QString::fromStdString(dlg.FileName));
  LoadFile(dlg.FileName);
}

void TFrmEditText::closeEvent(QCloseEvent* e) {
  if (!SaveChangesFirst()) {
    // Ignoring the event keeps the window open, along with its unsaved text.
    e->ignore();
    return;
  }
  Editor->clear();
  e->accept();
  // The signal is emitted only after the close has been accepted.
  if (ReloadModelOnClose) emit ModelFileClosed();
}

// ---------------------------------------------------------------------------------------------
// Printing.

bool TFrmEditText::PaintPage(QPainter& painter, const QRect& page, int index, int dpi) const {
  // Left and top margins are 1.5 cm, and right and bottom are 1 cm (2.5 cm total on each axis),
  // with a further 0.6 cm kept free for the footer. For A4 at 300 dpi (about 2480 px wide), the
  // body is about 2185 px wide.
  const QRectF body(page.left() + Cm(dpi, 1.5), page.top() + Cm(dpi, 1.5),
                    page.width() - Cm(dpi, 2.5), page.height() - Cm(dpi, 2.5) - Cm(dpi, 0.6));
  QTextDocument doc;
  QFont font = EditorFont();
  // 10 pt converted to pixels: 10 / 72 * dpi, which is about 42 px at 300 dpi. The result is never
  // less than 1.
  font.setPixelSize(std::max(1, qRound(10.0 / 72.0 * dpi)));
  doc.setDefaultFont(font);
  doc.setDocumentMargin(0);
  doc.setPlainText(Editor->toPlainText());
  doc.setPageSize(body.size());
  // The whole text is laid out on each call, and the page count comes from that layout. It is at
  // least 1, so empty text still prints one page.
  const int pages = std::max(1, doc.pageCount());
  painter.save();
  // Shifts the tall laid-out document up by index page heights, so that page index's slice lands
  // in the body. For index 2, the shift is 2 * body.height(). The clip keeps out the slices before
  // and after it.
  painter.translate(body.topLeft() - QPointF(0, body.height() * index));
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = QRectF(0, body.height() * index, body.width(), body.height());
  painter.setClipRect(ctx.clip);
  ctx.palette.setColor(QPalette::Text, Qt::black);
  doc.documentLayout()->draw(&painter, ctx);
  painter.restore();
  QFont footer = font;
  footer.setItalic(true);
  painter.setFont(footer);
  painter.setPen(Qt::black);
  // The footer band starts at the body's bottom edge and is 1.1 cm tall, which reaches 0.1 cm into
  // the bottom margin.
  const QRectF foot(body.left(), body.bottom(), body.width(), Cm(dpi, 0.6) + Cm(dpi, 0.5));
  painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                   QString::asprintf("Trang %d", index + 1));
  return index + 1 < pages;
}

void TFrmEditText::Print1Click() {
  // The text goes to the printer as it stands; the clipboard is left as the user had it.
  PrintJob job;
  job.Title = EditFileName;
  job.PdfPath = PrintPdfPathBeside(EditFileName);
  const PrintOutcome out = PrintPages(job, [this](QPainter& p, const QRect& page, int index) {
    // The page callback returns More while PaintPage reports that further pages follow, and Last
    // otherwise.
    return PaintPage(p, page, index, p.device()->logicalDpiX()) ? PageEnd::More : PageEnd::Last;
  });
  // A cancelled print shows no message.
  if (!out.Ok && !out.Cancelled)
    ShowMessageBox(GetText(kTextCannotPrint) + " (" + out.File + ": " + out.Error + ")");
}

void TFrmEditText::PreviewClick() {
  QPrinter printer(QPrinter::HighResolution);
  // With zero margins, the full paper rectangle passed below is the page PaintPage divides into
  // its own margins.
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName("PP");
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* pr) {
    QPainter p(pr);
    const QRect page = pr->pageLayout().fullRectPixels(pr->resolution());
    for (int i = 0;; ++i) {
      // Pages are painted until PaintPage reports the last one; a new page is started only when
      // another page will follow.
      if (!PaintPage(p, page, i, pr->resolution())) break;
      pr->newPage();
    }
  });
  preview.exec();
}

}  // namespace vek
