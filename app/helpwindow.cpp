#include "app/helpwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "common/globalstate.h"
#include "common/programdir.h"
#include "common/ui/untranslation.h"

namespace vek {

namespace {
QPointer<THelpWindow>& Window() {
  static QPointer<THelpWindow> window;
  return window;
}
void ResetHelpWindow() { delete Window().data(); }
[[maybe_unused]] const bool kHelpReset = RegisterStateReset(&ResetHelpWindow);
}  // namespace

std::string HelpPageFile(int topic) {
  return ProgramFile(topic == 0 ? "help/index.html" : "help/" + std::to_string(topic) + ".html");
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  // A window of its own over the main window: its title follows the language like a dialog's.
  MarkAsForm(this);
  setWindowTitle(TaggedText(1118, "Hướng dẫn sử dụng"));
  Browser = new QTextBrowser(this);
  Browser->setObjectName("Browser");
  Browser->setOpenLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);
  resize(640, 520);
  TranslateNewForm();
}

void THelpWindow::ShowTopic(int topic) {
  const std::string file = HelpPageFile(topic);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    pageFile_ = file;
    Browser->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
    return;
  }
  pageFile_.clear();
  const QString index = QUrl::fromLocalFile(QString::fromStdString(HelpPageFile(0))).toString();
  Browser->setHtml(QStringLiteral("<h3>Trợ giúp %1</h3><p>Chưa có trang trợ giúp cho mục này "
                                  "(tệp \"%2\" không có).</p><p>No help page for topic %1.</p>"
                                  "<p><a href=\"%3\">Mục lục / Contents</a></p>")
                       .arg(topic)
                       .arg(QString::fromStdString(file).toHtmlEscaped())
                       .arg(index));
}

void THelpWindow::Attach(QWidget* parent) {
  if (parentWidget() == parent) return;
  // A window changing its parent is hidden and may lose its place: both are kept, the place by
  // the window's frame.
  const bool shown = isVisible();
  const QPoint place = frameGeometry().topLeft();
  const QSize size = this->size();
  setParent(parent, windowFlags());
  resize(size);
  if (shown) {
    move(place);
    show();
  }
}

namespace {
// The width of a window's frame on each side (none before the window is first shown).
QMargins FrameMargins(const QWidget* w) {
  const QRect f = w->frameGeometry(), g = w->geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}
}  // namespace

QRect HelpWindowPlace(const QSize& frame, const QRect& beside, const QRect& screen) {
  QRect place(QPoint(0, 0), frame.boundedTo(screen.size()));
  // Beside the window that asked, on the side with room, else over its middle; its top level
  // with the other's top; wholly within the screen either way.
  constexpr int kGap = 8;
  if (beside.isValid()) {
    if (beside.right() + kGap + place.width() <= screen.right())
      place.moveLeft(beside.right() + 1 + kGap);
    else if (beside.left() - kGap - place.width() >= screen.left())
      place.moveRight(beside.left() - 1 - kGap);
    else
      place.moveLeft(beside.center().x() - place.width() / 2);
    place.moveTop(beside.top());
  } else {
    place.moveCenter(screen.center());
  }
  place.moveLeft(std::clamp(place.left(), screen.left(), screen.right() + 1 - place.width()));
  place.moveTop(std::clamp(place.top(), screen.top(), screen.bottom() + 1 - place.height()));
  return place;
}

void THelpWindow::Place(QWidget* beside) {
  const QScreen* screen = beside ? beside->screen() : this->screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // Until the window has been shown its frame is not known: the frame of the window that asked
  // stands for it, so that the title bar is on the screen to be taken and closed.
  QMargins frame = FrameMargins(this);
  if (frame.isNull() && beside) frame = FrameMargins(beside);
  resize(size().boundedTo(available.size().shrunkBy(frame)));
  const QRect besideFrame = beside && beside->isVisible() ? beside->frameGeometry() : QRect();
  // The move of a window places its frame.
  move(HelpWindowPlace(size().grownBy(frame), besideFrame, available).topLeft());
}

void THelpWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void THelpWindow::ShowInFront(QWidget* owner) {
  owner_ = owner;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == this) modal = nullptr;
  if (dialog_ && dialog_ != modal) dialog_->removeEventFilter(this);
  if (modal && dialog_ != modal) modal->installEventFilter(this);
  dialog_ = modal;
  // Shown anew (the first time, or after it was closed), the window stands beside the window that
  // asked for it.
  const bool placed = isVisible();
  Attach(modal ? modal : owner);
  if (!placed) Place(modal ? modal : owner);
  show();
  raise();
  activateWindow();
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == dialog_ && e->type() == QEvent::Hide) {
    // The dialog has closed: to the dialog under it, if one is still up, or else to the owner.
    dialog_->removeEventFilter(this);
    dialog_ = nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this || modal == watched) modal = nullptr;
    if (modal) {
      modal->installEventFilter(this);
      dialog_ = modal;
    }
    Attach(modal ? modal : owner_.data());
  }
  return QWidget::eventFilter(watched, e);
}

void THelpWindow::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  // The user goes on where help was asked for: the dialog when one is still up, else the owner.
  QWidget* back = dialog_ ? dialog_.data() : owner_.data();
  if (e->isAccepted() && back && back->isVisible()) {
    back->raise();
    back->activateWindow();
  }
}

THelpWindow* OpenHelpWindow(QWidget* owner, int topic) {
  QPointer<THelpWindow>& w = Window();
  if (!w) w = new THelpWindow(owner);
  w->ShowTopic(topic);
  w->ShowInFront(owner);
  return w.data();
}

THelpWindow* OpenedHelpWindow() { return Window().data(); }

}  // namespace vek
