#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "common/ui/formkit.h"

namespace vek {

namespace {

// A control Tab stops at (a part of a compound control hands its focus to the control). Of a set
// of exclusive buttons Tab stops at the checked one only; each has its place all the same, for the
// time it is the checked one.
bool TakesTab(const QWidget* w) {
  if (w->focusProxy() != nullptr) return false;
  if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) return true;
  auto* b = qobject_cast<const QAbstractButton*>(w);
  return b && b->autoExclusive() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
}

// Two boxes share a row when they overlap by more than half of the shorter one's height.
bool ShareRow(const QRect& a, const QRect& b) {
  const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
  return 2 * overlap > std::min(a.height(), b.height());
}

// Whether a is read before b.
bool ReadBefore(const QRect& a, const QRect& b) {
  if (ShareRow(a, b)) return a.left() < b.left() || (a.left() == b.left() && a.top() < b.top());
  return a.center().y() < b.center().y();
}

bool HoldsStops(const QWidget* w) {
  if (TakesTab(w)) return true;
  for (QObject* o : w->children()) {
    auto* child = qobject_cast<QWidget*>(o);
    if (child && !child->isWindow() && HoldsStops(child)) return true;
  }
  return false;
}

// The children of one container that Tab stops at or in, in reading order: each time the one
// that nothing left is read before (the topmost, then leftmost of several); hidden ones last, as
// they were made.
std::vector<QWidget*> InReadingOrder(const QWidget* container) {
  std::vector<QWidget*> shown, hidden;
  for (QObject* o : container->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || !HoldsStops(w)) continue;
    (w->isHidden() ? hidden : shown).push_back(w);
  }
  std::vector<QWidget*> order;
  while (!shown.empty()) {
    auto first = shown.end();
    for (auto it = shown.begin(); it != shown.end(); ++it) {
      const QRect r = (*it)->geometry();
      const bool preceded = std::any_of(shown.begin(), shown.end(), [&](const QWidget* o) {
        return o != *it && ReadBefore(o->geometry(), r);
      });
      if (preceded) continue;
      if (first == shown.end() || r.top() < (*first)->y() ||
          (r.top() == (*first)->y() && r.left() < (*first)->x()))
        first = it;
    }
    // Boxes read before one another in a ring: the topmost, then leftmost.
    if (first == shown.end())
      first = std::min_element(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
      });
    order.push_back(*first);
    shown.erase(first);
  }
  order.insert(order.end(), hidden.begin(), hidden.end());
  return order;
}

void CollectStops(const QWidget* container, std::vector<QWidget*>& stops) {
  for (QWidget* w : InReadingOrder(container)) {
    if (TakesTab(w)) stops.push_back(w);
    // A container is read as a block; the parts of a compound control hand their focus to it or
    // take none, so only the part that takes it comes in.
    CollectStops(w, stops);
  }
}

bool IsTypingField(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
      qobject_cast<const QPlainTextEdit*>(w))
    return !(qobject_cast<const QPlainTextEdit*>(w) &&
             qobject_cast<const QPlainTextEdit*>(w)->isReadOnly());
  if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
  return false;
}

}  // namespace

void SetReadingOrder(QWidget* form) {
  // A table or list is one stop: Tab goes on to the next control, the arrow keys go from cell to
  // cell (a table would otherwise keep Tab for its own cells and never let it go).
  for (QAbstractItemView* view : form->findChildren<QAbstractItemView*>())
    if (view->window() == form) view->setTabKeyNavigation(false);
  std::vector<QWidget*> stops;
  CollectStops(form, stops);
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
  // A list without a current row would take its first row with the focus: it is not started on.
  const auto open = [form](const QWidget* w) {
    const auto* list = qobject_cast<const QAbstractItemView*>(w);
    return w->isEnabled() && w->isVisibleTo(form) &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           !(list && !list->currentIndex().isValid());
  };
  auto start = std::find_if(stops.begin(), stops.end(), [&](const QWidget* w) {
    return open(w) && IsTypingField(w);
  });
  if (start == stops.end())
    start = std::find_if(stops.begin(), stops.end(), [&](const QWidget* w) {
      return open(w) && !qobject_cast<const QPushButton*>(w);
    });
  if (start == stops.end()) start = std::find_if(stops.begin(), stops.end(), open);
  if (start != stops.end()) (*start)->setFocus(Qt::TabFocusReason);
}

}  // namespace vek
