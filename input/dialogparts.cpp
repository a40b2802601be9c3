/*
 * Builds the small parts of the setting dialogs: name cleaning, the grey of disabled controls,
 * real text, and FormParts, which creates each control as a child of its form with its object
 * name. PlaceColumnHeadings reads both widgets' current geometry, so it is of use only once they
 * are laid out.
 */
#include "input/dialogparts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "common/realformat.h"

namespace vek {

QString NameText(const QString& typed) {
  QString out;
  for (QChar c : typed)
    if (!c.isSpace()) out += c;
  return out.toUpper();
}

void MakeNameEdit(QLineEdit* edit) {
  // textEdited fires on typing and pasting but not on setText, so the rewrite does not run itself
  // again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString clean = NameText(text);
    if (clean == text) return;
    // The cursor moves to the cleaned length of the text before it: "ab c" with the cursor at 4
    // becomes "ABC" with the cursor at 3.
    const int cursor = static_cast<int>(NameText(text.left(edit->cursorPosition())).size());
    edit->setText(clean);
    edit->setCursorPosition(cursor);
  });
}

void SetControlEnabled(QWidget* control, bool enabled) {
  control->setEnabled(enabled);
  QPalette pal = control->palette();
  const QColor base =
      enabled ? QApplication::palette().color(QPalette::Active, QPalette::Base) : QColor(230, 230, 230);
  // Set in all three groups, since a disabled control draws from the Disabled one.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    pal.setColor(group, QPalette::Base, base);
  control->setPalette(pal);
}

QString RealQ(double x) { return QString::fromStdString(FormatRealTrimmed(x)); }

std::string EditText(const QLineEdit* edit) { return edit->text().toStdString(); }

void PlaceColumnHeadings(QWidget* headings, const QListWidget* list,
                         std::initializer_list<std::pair<QLabel*, int>> columns) {
  // A character is the mean advance of ten zeros in the list's font.
  const double character = QFontMetricsF(list->font()).horizontalAdvance(QString(10, '0')) / 10;
  // Where row text starts, in the headings' coordinates: the offset between the widgets, plus the
  // list frame, the focus margin and two pixels.
  const int origin = list->geometry().left() - headings->geometry().left() + list->frameWidth() +
                     list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2;
  int left = 0;
  for (auto [label, column] : columns) {
    const int width = label->sizeHint().width();
    // With a 7-pixel character, origin 5, column 10 and a 40-pixel heading, x is 35 and the next
    // heading may start at 82.
    const int x = std::max(left, origin + static_cast<int>(std::lround(column * character)) - width);
    label->setGeometry(x, 0, width, headings->height());
    left = x + width + static_cast<int>(character);
  }
}

QLabel* FormParts::Label(const char* name, const char* text) const {
  auto* w = new QLabel(QString::fromUtf8(text), form_);
  w->setObjectName(name);
  return w;
}

QLineEdit* FormParts::Edit(const char* name, int width, const char* text) const {
  auto* w = new QLineEdit(QString::fromUtf8(text), form_);
  w->setObjectName(name);
  w->setFixedWidth(width);
  SelectAllOnClick(w);
  return w;
}

QRadioButton* FormParts::Radio(const char* name, const char* text) const {
  auto* w = new QRadioButton(QString::fromUtf8(text), form_);
  w->setObjectName(name);
  return w;
}

QCheckBox* FormParts::Box(const char* name, const char* text) const {
  auto* w = new QCheckBox(QString::fromUtf8(text), form_);
  w->setObjectName(name);
  return w;
}

QListWidget* FormParts::List(const char* name) const {
  auto* w = new QListWidget(form_);
  w->setObjectName(name);
  return w;
}

QPushButton* FormParts::Button(const char* name, const char* text) const {
  auto* w = new QPushButton(QString::fromUtf8(text), form_);
  w->setObjectName(name);
  w->setMinimumSize(80, 25);
  return w;
}

QHBoxLayout* FormParts::ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  // The stretch pushes the buttons right; the row has no parent until the caller adds it.
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

}  // namespace vek
