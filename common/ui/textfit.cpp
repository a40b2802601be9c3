#include "common/ui/textfit.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QSpacerItem>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>

namespace vek {

namespace {

// A text as shown: "&&" is one ampersand, a single "&" marks the mnemonic and is not drawn.
QString ShownText(const QString& text, bool mnemonic) {
  if (!mnemonic) return text;
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
    }
    shown += text[i];
  }
  return shown;
}

int WidestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

int LabelShortfall(const QLabel* label) {
  if (label->wordWrap() || label->text().isEmpty()) return 0;
  if (label->textFormat() == Qt::RichText ||
      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
    return 0;
  const QFontMetrics fm(label->font());
  const QString text = ShownText(label->text(), label->buddy() != nullptr);
  int need = WidestLine(fm, text) + 2 * label->margin();
  if (label->indent() > 0) need += label->indent();
  return std::max(0, need - label->contentsRect().width());
}

int ButtonShortfall(const QAbstractButton* b) {
  if (b->text().isEmpty()) return 0;
  if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
    return std::max(0, b->sizeHint().width() - b->width());
  const QFontMetrics fm(b->font());
  int need = WidestLine(fm, ShownText(b->text(), true)) + 12;
  if (!b->icon().isNull()) need += b->iconSize().width() + 4;
  return std::max(0, need - b->width());
}

int GroupShortfall(const QGroupBox* g) {
  if (g->title().isEmpty()) return 0;
  const QFontMetrics fm(g->font());
  int need = fm.horizontalAdvance(ShownText(g->title(), true)) + 24;
  if (g->isCheckable()) need += 20;
  return std::max(0, need - g->width());
}

// Column headings of a list or grid: each section at least as wide as its heading.
void WidenSections(QHeaderView* header) {
  if (header->orientation() != Qt::Horizontal || !header->model()) return;
  const QFontMetrics fm(header->font());
  const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
  for (int i = 0; i < header->count(); ++i) {
    if (header->isSectionHidden(i)) continue;
    const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
    if (text.isEmpty()) continue;
    const int need = WidestLine(fm, text) + margin;
    if (header->sectionSize(i) < need &&
        header->sectionResizeMode(i) != QHeaderView::Stretch)
      header->resizeSection(i, need);
  }
}

void Widen(QWidget* w, int by) {
  const int width = w->width() + by;
  if (w->maximumWidth() < width) w->setMaximumWidth(width);
  if (w->minimumWidth() > 0 && w->minimumWidth() < width && w->minimumWidth() == w->maximumWidth())
    w->setMinimumWidth(width);
  w->setGeometry(w->x(), w->y(), width, w->height());
}

bool IsChildControl(const QWidget* w) { return !w->isWindow(); }

int Fit(QWidget* w);

// A container placed by coordinates: cuts at the right edge of each control short of room.
int FitPlaced(QWidget* c) {
  QList<QWidget*> children;
  for (QObject* o : c->children()) {
    auto* ch = qobject_cast<QWidget*>(o);
    if (ch && IsChildControl(ch) && !ch->isHidden()) children.push_back(ch);
  }
  int total = 0;
  // Left to right, so that a cut never moves a control whose own cut is still to come before it.
  std::stable_sort(children.begin(), children.end(),
                   [](const QWidget* a, const QWidget* b) { return a->x() + a->width() < b->x() + b->width(); });
  for (QWidget* ch : children) {
    const int by = Fit(ch);
    if (by <= 0) continue;
    const int cut = ch->x() + ch->width();
    for (QWidget* s : children) {
      if (s->x() >= cut) {
        s->move(s->x() + by, s->y());
      } else if (s->x() + s->width() >= cut) {
        Widen(s, by);
      }
    }
    total += by;
  }
  return total;
}

int FitLaidOut(QWidget* c) {
  for (QObject* o : c->children()) {
    auto* ch = qobject_cast<QWidget*>(o);
    if (!ch || !IsChildControl(ch)) continue;
    const int by = Fit(ch);
    if (by > 0) {
      const int width = ch->width() + by;
      if (ch->maximumWidth() < width) ch->setMaximumWidth(width);
      ch->setMinimumWidth(width);
    }
  }
  c->layout()->invalidate();
  c->layout()->activate();
  return std::max(0, c->layout()->totalMinimumSize().width() - c->width());
}

int Fit(QWidget* w) {
  for (QHeaderView* h : w->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly)) WidenSections(h);
  if (auto* label = qobject_cast<QLabel*>(w)) return LabelShortfall(label);
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return ButtonShortfall(button);
  int own = 0;
  if (auto* group = qobject_cast<QGroupBox*>(w)) own = GroupShortfall(group);
  if (w->layout()) return std::max(own, FitLaidOut(w));
  // Only plain containers are looked into: a compound control (an edit, a list) keeps its parts.
  const char* kind = w->metaObject()->className();
  const bool container = qobject_cast<QGroupBox*>(w) || qstrcmp(kind, "QWidget") == 0 ||
                         qstrcmp(kind, "QFrame") == 0 || w->isWindow() ||
                         w->inherits("vek::TConnFrame");
  if (!container) {
    for (QHeaderView* h : w->findChildren<QHeaderView*>()) WidenSections(h);
    return 0;
  }
  return std::max(own, FitPlaced(w));
}

}  // namespace

int TitleWidth(const QWidget* window) {
  QFont font = QApplication::font();
  font.setBold(true);
  // The title bar's icon and its three buttons.
  return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 140;
}

namespace {

// A layout that fixes its form's size to its own sets that size again each time it is laid out,
// so a width the form needs beyond it is held by a strut in the layout: an empty item of that
// width (an empty item takes no spacing), spanning the whole width of the layout.
void HoldWidth(QLayout* layout, int width) {
  const QMargins margins = layout->contentsMargins();
  auto* box = qobject_cast<QBoxLayout*>(layout);
  const bool across = box && (box->direction() == QBoxLayout::LeftToRight ||
                              box->direction() == QBoxLayout::RightToLeft);
  // Across a row the strut adds to the width of the items; elsewhere it spans them.
  const int strut = across ? width - layout->totalSizeHint().width()
                           : width - margins.left() - margins.right();
  if (strut <= 0) return;
  auto* item = new QSpacerItem(strut, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    grid->addItem(item, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
  } else {
    layout->addItem(item);
  }
  layout->invalidate();
  layout->activate();
}

}  // namespace

void GrowFormToTexts(QWidget* form) {
  const int by = Fit(form);
  const int width = std::max(form->width() + by, TitleWidth(form));
  if (width <= form->width()) return;
  if (QLayout* layout = form->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
    HoldWidth(layout, width);
    if (form->width() >= width) return;
  }
  if (form->maximumWidth() < width) form->setMaximumWidth(width);
  form->setMinimumWidth(width);
  form->resize(width, form->height());
}

}  // namespace vek
