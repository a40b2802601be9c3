#include "common/ui/vekdialog.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

#include "common/globalstate.h"
#include "common/ui/formkit.h"
#include "common/ui/textfit.h"

namespace vek {

namespace {
std::function<void(int)>& HelpHandler() {
  static std::function<void(int)> handler;
  return handler;
}

void ResetHelpHandler() { HelpHandler() = nullptr; }
[[maybe_unused]] const bool kHelpHandlerReset = RegisterStateReset(&ResetHelpHandler);
}  // namespace

void SetHelpHandler(std::function<void(int)> handler) { HelpHandler() = std::move(handler); }

void ShowHelpTopic(int topic) {
  if (HelpHandler()) HelpHandler()(topic);
}

VekDialog::VekDialog(QWidget* parent) : QDialog(parent) {
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void VekDialog::SetFrameButtons(QAbstractButton* ok, QAbstractButton* cancel) {
  ok_ = ok;
  cancel_ = cancel;
}

void VekDialog::showEvent(QShowEvent* e) {
  // Enter belongs to the frame, not to the button that has the focus.
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->window() != this) continue;
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  QDialog::showEvent(e);
}

bool VekDialog::event(QEvent* e) {
  if (e->type() != QEvent::Show) return QDialog::event(e);
  // After the form's own showEvent, which may fill its texts.
  const bool handled = QDialog::event(e);
  GrowFormToTexts(this);
  // Tab in reading order, from the first field (not again when the window system shows it back).
  if (!e->spontaneous()) SetReadingOrder(this);
  return handled;
}

void VekDialog::keyPressEvent(QKeyEvent* e) {
  const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
  if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    if (ok_) ok_->click();
    e->accept();
    return;
  }
  if (plain && e->key() == Qt::Key_Escape) {
    // Without a Cancel button Esc closes the window, as its title bar's Close does.
    if (cancel_) {
      cancel_->click();
    } else {
      close();
    }
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace vek
