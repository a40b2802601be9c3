#include "app/childwin.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "app/mainform.h"
#include "common/ui/untranslation.h"
#include "input/framelayout.h"
#include "model/globalmodel.h"
#include "view/graph3d.h"
#include "view/viewcommands.h"

namespace vek {

// Unpacks a settings colour number with red in bits 0–7, green in 8–15 and blue in 16–23, and
// ignores any higher bits. Example: 0x0000FF gives red 255, green 0, blue 0.
QColor ColourOfNumber(std::uint32_t number) {
  return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                static_cast<int>((number >> 16) & 0xFF));
}

// The view windows: each builds a pop-up menu and takes a view widget that fills it through a
// margin-free layout. Key presses reach one handler, HandleKey, by two routes: those sent to the
// window come through keyPressEvent, and those sent to its view come through the event filter that
// SetView installs. Keys that HandleKey does not take go on to the default handling.
// ColourOfNumber turns the settings file's colour numbers into colours.
TMDIChild::TMDIChild(std::uint8_t viewNumber, QWidget* parent)
    : QWidget(parent), viewNumber_(viewNumber) {
  setObjectName("MDIChild");
  MarkAsForm(this);
  setAutoFillBackground(true);
  // The window takes the keys while it is the active one (its view takes no focus).
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  // The pop-up menu of the view (untagged Vietnamese captions).
  Pm = new QMenu(this);
  Pm->setObjectName("Pm");
  // Each action is parented to the window and added to Pm in call order, so the menu shows the
  // items in the order of the calls below.
  auto item = [this](const char* name, const char* text) {
    auto* a = new QAction(QString::fromUtf8(text), this);
    a->setObjectName(name);
    Pm->addAction(a);
    return a;
  };
  Exit1 = item("Exit1", "Thoát");
  Pm->addSeparator();
  ZoomAll = item("ZoomAll", "Tất cả");
  ZoomPre = item("ZoomPre", "Thu phóng");
  ZoomPan = item("ZoomPan", "Di chuyển");
  ZoomRotate = item("ZoomRotate", "Xoay");
  ZoomRotate->setVisible(false);
  ZoomWin = item("ZoomWin", "Cửa sổ");
  TranslateNewForm();
}

// Installing the filter makes the window see the view's key presses before the view does. Without
// it, keys typed while the view had focus would never reach HandleKey.
void TMDIChild::SetView(TGraph3D* view) {
  view_ = view;
  view->setParent(this);
  layout()->addWidget(view);
  view->installEventFilter(this);
  view->show();
}

bool TMDIChild::HandleKey(QKeyEvent* e) {
  // Nothing is handled before MainForm exists, or when Ctrl, Alt or Meta is held, so those
  // combinations go on as shortcuts. Shift is allowed so that "N" and "T" work.
  if (!MainForm || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  if (e->key() == Qt::Key_Delete) {
    // The selected bars go, with those of their end nodes that no remaining bar uses.
    if (!Model().Bars.empty()) DeleteSelectedBars(Model());
    return true;
  }
  // The typed character is compared rather than the key code, so the letter the keyboard layout
  // produces decides the command.
  const QString text = e->text();
  if (text == QLatin1String("n") || text == QLatin1String("N")) {
    MnChonnutDiemClick();
    return true;
  }
  if (text == QLatin1String("t") || text == QLatin1String("T")) {
    MnChonPTThanhDiemClick();
    return true;
  }
  return false;
}

void TMDIChild::keyPressEvent(QKeyEvent* e) {
  if (!HandleKey(e)) QWidget::keyPressEvent(e);
}

bool TMDIChild::eventFilter(QObject* watched, QEvent* e) {
  // Only key presses aimed at the held view are intercepted. Returning true keeps a handled key
  // from reaching the view.
  if (watched == view_ && e->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(e)))
    return true;
  return QWidget::eventFilter(watched, e);
}

void TMDIChild::contextMenuEvent(QContextMenuEvent* e) { Pm->popup(e->globalPos()); }

}  // namespace vek
