// The layout check of a dialog shown offscreen: every visible control shows its whole text, none
// overlaps another and all lie inside the dialog; Tab goes round the controls in reading order. The picture of the dialog is saved in a folder
// (when one is given) as <object name>-vi.png or -en.png, to be looked at.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/untranslation.h"

namespace vek::testsupport {

// The text a label or button shows fits in it: it is given at least the size it asks for.
inline void ExpectTextFits(QWidget* w) {
  if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) return;
  EXPECT_GE(w->width(), w->sizeHint().width())
      << w->window()->objectName().toStdString() << "." << w->objectName().toStdString()
      << " clips its text";
  EXPECT_GE(w->height(), w->sizeHint().height()) << w->objectName().toStdString();
}

// The width of a text as drawn (the widest of its lines; a mnemonic "&" is not drawn).
inline int DrawnWidth(const QFont& font, QString text, bool mnemonic) {
  if (mnemonic) text.replace(QRegularExpression("&(.)"), "\\1");
  const QFontMetrics fm(font);
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// Every label, check box, radio button, push button, group box title and column heading of a
// shown form has room for its text (QFontMetrics against the widget's contents rectangle), and the
// form is wide enough that its title is not elided in a title bar.
inline void ExpectTextsFit(const QWidget& form) {
  const std::string where = form.objectName().toStdString() + " (" +
                            (LanguageCode == kLanguageEnglish ? "en" : "vi") + ")";
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  // The title bar's icon and its three buttons take about 140 pixels.
  EXPECT_LE(QFontMetrics(titleFont).horizontalAdvance(form.windowTitle()) + 140, form.width())
      << where << ": the title \"" << form.windowTitle().toStdString() << "\" is elided";
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&form) || w->window() != &form) continue;
    const std::string name = where + "." + w->objectName().toStdString();
    const QRect room = w->contentsRect();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
      if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
      EXPECT_LE(DrawnWidth(l->font(), l->text(), l->buddy()), room.width() - 2 * l->margin())
          << name << " clips \"" << l->text().toStdString() << "\"";
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
      if (b->text().isEmpty()) continue;
      int used = 8;  // the button frame's margins
      if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        const QStyle::PixelMetric indicator = qobject_cast<const QCheckBox*>(b)
                                                  ? QStyle::PM_IndicatorWidth
                                                  : QStyle::PM_ExclusiveIndicatorWidth;
        used = b->style()->pixelMetric(indicator, nullptr, b) +
               b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
      }
      EXPECT_LE(DrawnWidth(b->font(), b->text(), true) + used, room.width())
          << name << " clips \"" << b->text().toStdString() << "\"";
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
      EXPECT_LE(DrawnWidth(g->font(), g->title(), true) + 16, room.width())
          << name << " clips its title \"" << g->title().toStdString() << "\"";
    } else if (auto* h = qobject_cast<const QHeaderView*>(w)) {
      if (h->orientation() != Qt::Horizontal || !h->model()) continue;
      for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i)) continue;
        const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
        if (text.isEmpty()) continue;
        EXPECT_LE(DrawnWidth(h->font(), text, false) + 4, h->sectionSize(i))
            << name << " clips the heading \"" << text.toStdString() << "\"";
      }
    }
  }
}

// A letter of a text that an English text does not have: a letter beyond ASCII other than a Greek
// one (engineering symbols such as alpha, gamma, psi or mu are English too).
inline bool HasVietnameseLetter(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u > 0x7F && c.isLetter() && !(u >= 0x0370 && u <= 0x03FF)) return true;
  }
  return false;
}

// The texts of a shown form that hold a Vietnamese letter, each as "control: text": the title,
// labels, buttons, group box titles, combo box and list items, tab texts and column headings of
// its visible controls (values the user typed or the model holds are not looked at).
inline std::vector<std::string> VietnameseTexts(const QWidget& form) {
  std::vector<std::string> found;
  const auto look = [&](const QObject* w, const QString& text) {
    if (HasVietnameseLetter(text))
      found.push_back(w->objectName().toStdString() + ": " + text.toStdString());
  };
  look(&form, form.windowTitle());
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&form) || w->window() != &form) continue;
    look(w, w->toolTip());
    if (auto* l = qobject_cast<const QLabel*>(w)) {
      look(w, l->text());
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
      look(w, b->text());
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
      look(w, g->title());
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i) look(w, c->itemText(i));
    } else if (auto* list = qobject_cast<const QListWidget*>(w)) {
      for (int i = 0; i < list->count(); ++i) look(w, list->item(i)->text());
    } else if (auto* t = qobject_cast<const QTabWidget*>(w)) {
      for (int i = 0; i < t->count(); ++i) look(w, t->tabText(i));
    } else if (auto* h = qobject_cast<const QHeaderView*>(w)) {
      if (!h->model()) continue;
      for (int i = 0; i < h->count(); ++i) look(w, h->model()->headerData(i, h->orientation()).toString());
    }
  }
  return found;
}

// A control Tab stops at: it takes Tab focus and hands it to no other widget.
inline bool IsTabStop(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr;
}

// The controls Tab reaches in a shown form, in the order Tab visits them from the form.
inline std::vector<QWidget*> TabStops(QWidget& form) {
  std::vector<QWidget*> stops;
  for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
    if (w->window() == &form && IsTabStop(w) && w->isVisibleTo(&form) && w->isEnabled())
      stops.push_back(w);
  return stops;
}

// Whether Tab going from a to b goes back: b is read before a, as the boxes of the two children of
// their nearest common container that hold them lie. Back is up (b wholly above a) or, within a
// row (the boxes overlapping by more than half of the shorter one), to the left (b wholly left of a).
inline bool TabGoesBack(const QWidget* a, const QWidget* b) {
  std::vector<const QWidget*> up;
  for (const QWidget* w = a; w; w = w->parentWidget()) up.push_back(w);
  const QWidget* inB = b;
  for (const QWidget* w = b; w; w = w->parentWidget()) {
    const auto at = std::find(up.begin(), up.end(), w);
    if (at == up.end()) {
      inB = w;
      continue;
    }
    if (at == up.begin() || inB == w) return false;  // one holds the other
    const QRect ra = (*(at - 1))->geometry();
    const QRect rb = inB->geometry();
    if (rb.bottom() < ra.top()) return true;
    const int overlap = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top()) + 1;
    return 2 * overlap > std::min(ra.height(), rb.height()) && rb.right() < ra.left();
  }
  return false;
}

// A field one types into.
inline bool IsTypingField(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->focusProxy() == nullptr;
  if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
  return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// The keyboard of a shown form: Tab reaches every button (of exclusive ones the checked one),
// edit, list and box, goes round them in reading order (top to bottom, left to right; a group box
// read as one block), and the form opens on its first field to type into (without one on its
// first control that is not a push button, without that on its first control; never on a list
// without a current row).
inline void ExpectReadingTabOrder(QWidget& form) {
  const std::string where = form.objectName().toStdString() + " (" +
                            (LanguageCode == kLanguageEnglish ? "en" : "vi") + ")";
  const std::vector<QWidget*> stops = TabStops(form);
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (w->window() != &form || !w->isVisibleTo(&form) || !w->isEnabled()) continue;
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractItemView*>(w);
    // Of exclusive buttons Tab reaches the checked one; the arrows go to the others.
    if (auto* r = qobject_cast<QAbstractButton*>(w); r && r->autoExclusive() && !r->isChecked())
      continue;
    const QWidget* parent = w->parentWidget();
    if (!control || qobject_cast<const QAbstractButton*>(parent) ||
        qobject_cast<const QTabBar*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
        qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractItemView*>(parent))
      continue;  // the parts of a compound control go with it
    const QWidget* target = w;
    while (target->focusProxy()) target = target->focusProxy();
    EXPECT_NE(std::find(stops.begin(), stops.end(), target), stops.end())
        << where << ": Tab never reaches " << w->objectName().toStdString();
  }
  if (stops.empty()) return;
  // Read in order, Tab goes back once: from the last control to the first.
  std::size_t first = 0;
  int backs = 0;
  std::string steps;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    QWidget* from = stops[i];
    QWidget* to = stops[(i + 1) % stops.size()];
    steps += from->objectName().toStdString() + " ";
    if (stops.size() > 1 && TabGoesBack(from, to)) {
      ++backs;
      first = (i + 1) % stops.size();
    }
  }
  EXPECT_LE(backs, 1) << where << ": Tab goes " << steps;
  std::vector<QWidget*> read(stops.begin() + static_cast<std::ptrdiff_t>(first), stops.end());
  read.insert(read.end(), stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(first));
  // A list without a current row is not opened on: the focus would pick its first row.
  std::erase_if(read, [](const QWidget* w) {
    auto* list = qobject_cast<const QAbstractItemView*>(w);
    return list && !list->currentIndex().isValid();
  });
  if (read.empty()) return;
  auto start = std::find_if(read.begin(), read.end(), IsTypingField);
  if (start == read.end())
    start = std::find_if(read.begin(), read.end(),
                         [](const QWidget* w) { return !qobject_cast<const QPushButton*>(w); });
  if (start == read.end()) start = read.begin();
  EXPECT_EQ(form.focusWidget(), *start)
      << where << ": opens on "
      << (form.focusWidget() ? form.focusWidget()->objectName().toStdString() : "nothing")
      << " before " << (*start)->objectName().toStdString() << "; Tab goes " << steps;
}

// Tab and Shift+Tab leave every table and list of a shown form for the control before or after it
// (the arrow keys go from cell to cell): a table that kept Tab for its own cells would hold the
// keyboard and leave the buttons below it out of reach.
inline void ExpectTabLeavesEveryTable(QWidget& form) {
  const std::string where = form.objectName().toStdString() + " (" +
                            (LanguageCode == kLanguageEnglish ? "en" : "vi") + ")";
  for (QAbstractItemView* view : form.findChildren<QAbstractItemView*>()) {
    if (view->window() != &form || !view->isVisibleTo(&form) || !view->isEnabled() ||
        !IsTabStop(view))
      continue;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
      view->setFocus(Qt::OtherFocusReason);
      ASSERT_EQ(form.focusWidget(), view) << where;
      QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      QApplication::sendEvent(view, &press);
      EXPECT_NE(form.focusWidget(), view)
          << where << ": " << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab") << " stays in "
          << view->objectName().toStdString();
    }
  }
}

// Every field of a shown dialog one can type into has a caption, by which a refused number in it
// is named.
inline void ExpectEveryFieldCaptioned(QWidget& d) {
  for (QLineEdit* edit : d.findChildren<QLineEdit*>()) {
    if (edit->isReadOnly() || !edit->isVisibleTo(&d)) continue;
    EXPECT_FALSE(FieldCaption(edit).empty())
        << d.objectName().toStdString() << "/" << edit->objectName().toStdString();
  }
}

inline void CheckDialogLayout(QWidget& d, const QString& pictureFolder = {}) {
  d.show();
  const QList<QWidget*> controls = d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* w : controls) {
    if (!w->isVisible()) continue;
    ExpectTextFits(w);
    for (QWidget* other : controls) {
      if (other == w || !other->isVisible()) continue;
      EXPECT_FALSE(w->geometry().intersects(other->geometry()))
          << d.objectName().toStdString() << ": " << w->objectName().toStdString()
          << " overlaps " << other->objectName().toStdString();
    }
    EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
  }
  if (pictureFolder.isEmpty()) return;
  QDir().mkpath(pictureFolder);
  d.grab().save(pictureFolder + "/" + d.objectName() +
                (LanguageCode == kLanguageEnglish ? "-en" : "-vi") + ".png");
}

}  // namespace vek::testsupport
