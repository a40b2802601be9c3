#include "input/inputedits.h"

#include <algorithm>

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vek {

namespace {

// The digits of a typed whole number (an optional sign, then digits only); false for other text.
bool IsWholeNumberText(const QString& t) {
  if (t.isEmpty()) return false;
  int i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (!t[i].isDigit()) return false;
  return true;
}

}  // namespace

QPushButton* NewDialogButton(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setMinimumSize(80, 25);
  return b;
}

void LayOutOneValue(QDialog* dialog, QLabel* label, QWidget* edit,
                    std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addStretch();
  row->addWidget(edit);
  auto* buttonRow = new QHBoxLayout;
  for (QPushButton* b : buttons) buttonRow->addWidget(b);
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(row);
  layout->addSpacing(6);
  layout->addLayout(buttonRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QGridLayout* LabelledRows(const std::vector<std::pair<QLabel*, QWidget*>>& rows) {
  auto* grid = new QGridLayout;
  int row = 0;
  for (const auto& [label, edit] : rows) {
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  }
  return grid;
}

bool ReadEditValues(void (*read)(QLineEdit*, double&, bool&),
                    std::initializer_list<std::pair<QLineEdit*, double*>> edits) {
  for (const auto& [edit, value] : edits) {
    bool ok = false;
    read(edit, *value, ok);
    if (!ok) return false;
  }
  return true;
}

void AddLabelledEdits(QWidget* form, QGridLayout* grid, std::initializer_list<const char*> texts,
                      int editWidth, QLabel** labels, QLineEdit** edits) {
  int i = 0;
  for (const char* text : texts) {
    auto* label = new QLabel(QString::fromUtf8(text), form);
    label->setObjectName(QString("Label%1").arg(i + 1));
    auto* edit = new QLineEdit(form);
    edit->setObjectName(QString("Edit%1").arg(i + 1));
    edit->setFixedWidth(editWidth);
    SelectAllOnClick(edit);
    label->setBuddy(edit);
    grid->addWidget(label, i, 0);
    grid->addWidget(edit, i, 1);
    labels[i] = label;
    edits[i] = edit;
    ++i;
  }
}

void LayOutGridAndButtons(QDialog* dialog, QGridLayout* grid,
                          std::initializer_list<QPushButton*> buttons) {
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  for (QPushButton* b : buttons) buttonRow->addWidget(b);
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addLayout(buttonRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LayOutRows(QDialog* dialog, const std::vector<std::pair<QLabel*, QWidget*>>& rows,
                std::initializer_list<QPushButton*> buttons) {
  LayOutGridAndButtons(dialog, LabelledRows(rows), buttons);
}

BoundedSpinBox::BoundedSpinBox(int min, int max, int value, QWidget* parent) : QSpinBox(parent) {
  setRange(min, max);
  setValue(value);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State BoundedSpinBox::validate(QString& text, int& pos) const {
  const QString t = text.trimmed();
  if (t.isEmpty() || t == "-" || t == "+") return QValidator::Intermediate;
  if (!IsWholeNumberText(t)) return QValidator::Invalid;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  return ok && v >= minimum() && v <= maximum() ? QValidator::Acceptable
                                                : QValidator::Intermediate;
}

void BoundedSpinBox::fixup(QString& text) const {
  const QString t = text.trimmed();
  if (!IsWholeNumberText(t)) {
    text = QString::number(value());
    return;
  }
  bool ok = false;
  qlonglong v = t.toLongLong(&ok);
  // Too many digits for a number: the bound on its side.
  if (!ok) v = t.startsWith('-') ? minimum() : maximum();
  text = QString::number(std::clamp<qlonglong>(v, minimum(), maximum()));
}

}  // namespace vek
