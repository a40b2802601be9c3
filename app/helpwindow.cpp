#include "app/helpwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPushButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/globalstate.h"
#include "common/programdir.h"
#include "common/texts.h"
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
  if (topic == kGettingStartedTopic) return ProgramFile("help/getting-started.md");
  const std::string page = topic == 0 ? "index.html" : std::to_string(topic) + ".html";
  // In English the English page, where there is one.
  if (LanguageCode == kLanguageEnglish) {
    const std::string english = ProgramFile("help/en/" + page);
    std::error_code ec;
    if (std::filesystem::exists(english, ec)) return english;
  }
  return ProgramFile("help/" + page);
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

namespace {
// The least useful size of the help window, cut to stay clear of its dialog.
constexpr int kMinHelpWidth = 320;
constexpr int kMinHelpHeight = 240;

long long Area(const QRect& r) {
  return r.isValid() ? static_cast<long long>(r.width()) * r.height() : 0;
}
}  // namespace

QRect HelpWindowPlace(const QSize& frame, const QRect& beside, const QRect& screen,
                      const QRect& keepClear) {
  QRect place(QPoint(0, 0), frame.boundedTo(screen.size()));
  constexpr int kGap = 8;
  const auto onScreen = [&screen](QRect r) {
    r.moveLeft(std::clamp(r.left(), screen.left(), screen.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), screen.top(), screen.bottom() + 1 - r.height()));
    return r;
  };
  if (!beside.isValid()) {
    place.moveCenter(screen.center());
    return onScreen(place);
  }
  // Beside the window that asked, on the side with room, its top level with the other's top.
  if (beside.right() + kGap + place.width() <= screen.right()) {
    place.moveTopLeft({beside.right() + 1 + kGap, beside.top()});
    return onScreen(place);
  }
  if (beside.left() - kGap - place.width() >= screen.left()) {
    place.moveTopRight({beside.left() - 1 - kGap, beside.top()});
    return onScreen(place);
  }
  // Neither side has room: against an edge of the screen, at its full size or cut (not below a
  // useful size) to end before the dialog, or at least before its buttons; the place that covers
  // the least of the dialog and none of its buttons, the larger window of two that cover as
  // little, the sides before the top and bottom.
  const QRect buttons = keepClear.isValid() ? keepClear : QRect();
  const int w = place.width(), h = place.height();
  std::vector<QRect> candidates;
  // Against the left edge: cut to end before the dialog, or before its buttons.
  const auto cutsFromLeft = [&] {
    std::vector<int> out{w, beside.left() - kGap - screen.left()};
    if (buttons.isValid()) out.push_back(buttons.left() - kGap - screen.left());
    return out;
  };
  const auto cutsFromRight = [&] {
    std::vector<int> out{w, screen.right() - beside.right() - kGap};
    if (buttons.isValid()) out.push_back(screen.right() - buttons.right() - kGap);
    return out;
  };
  const auto cutsFromTop = [&] {
    std::vector<int> out{h, beside.top() - kGap - screen.top()};
    if (buttons.isValid()) out.push_back(buttons.top() - kGap - screen.top());
    return out;
  };
  const auto cutsFromBottom = [&] {
    std::vector<int> out{h, screen.bottom() - beside.bottom() - kGap};
    if (buttons.isValid()) out.push_back(screen.bottom() - buttons.bottom() - kGap);
    return out;
  };
  const int levelTop = beside.top();
  const int belowAll = screen.bottom() + 1 - h;
  for (int cut : cutsFromLeft()) {
    const int width = std::min(w, cut);
    if (width < std::min(w, kMinHelpWidth)) continue;
    for (int top : {levelTop, screen.top(), belowAll})
      candidates.push_back(onScreen(QRect(screen.left(), top, width, h)));
  }
  for (int cut : cutsFromRight()) {
    const int width = std::min(w, cut);
    if (width < std::min(w, kMinHelpWidth)) continue;
    for (int top : {levelTop, screen.top(), belowAll})
      candidates.push_back(onScreen(QRect(screen.right() + 1 - width, top, width, h)));
  }
  const int centred = beside.center().x() - w / 2;
  for (int cut : cutsFromBottom()) {
    const int height = std::min(h, cut);
    if (height < std::min(h, kMinHelpHeight)) continue;
    for (int left : {centred, screen.left(), screen.right() + 1 - w})
      candidates.push_back(onScreen(QRect(left, screen.bottom() + 1 - height, w, height)));
  }
  for (int cut : cutsFromTop()) {
    const int height = std::min(h, cut);
    if (height < std::min(h, kMinHelpHeight)) continue;
    for (int left : {centred, screen.left(), screen.right() + 1 - w})
      candidates.push_back(onScreen(QRect(left, screen.top(), w, height)));
  }
  const QRect* best = nullptr;
  bool bestClear = false;
  long long bestCovered = 0, bestArea = 0;
  for (const QRect& c : candidates) {
    const bool clear = !buttons.isValid() || !c.intersects(buttons);
    const long long covered = Area(c.intersected(beside));
    const long long area = Area(c);
    const bool better = !best || (clear != bestClear ? clear
                                  : covered != bestCovered ? covered < bestCovered
                                                           : area > bestArea);
    if (better) {
      best = &c;
      bestClear = clear;
      bestCovered = covered;
      bestArea = area;
    }
  }
  return best ? *best : onScreen(place);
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
  // The buttons of a dialog, which the window never covers.
  QRect buttons;
  if (beside && besideFrame.isValid() && qobject_cast<QDialog*>(beside))
    for (const QPushButton* b : beside->findChildren<QPushButton*>())
      if (b->isVisibleTo(beside))
        buttons |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
  // The move of a window places its frame; a place cut to stay clear of the dialog cuts the
  // window.
  const QRect place = HelpWindowPlace(size().grownBy(frame), besideFrame, available, buttons);
  resize(place.size().shrunkBy(frame));
  move(place.topLeft());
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
  // A window maximised before (or still, when a dialog now asks) comes back at its normal size,
  // so that it stands beside the dialog and not over it and its buttons.
  const bool maximised = (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
  const bool placed = isVisible() && !(maximised && modal);
  Attach(modal ? modal : owner);
  if (maximised && !placed) {
    const QRect normal = normalGeometry();
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal.isValid()) resize(normal.size());
  }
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
