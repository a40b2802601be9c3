#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/editvalidation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/ui/untranslation.h"

namespace vek {

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  auto* w = new QLabel(QString::fromUtf8(text), parent);
  w->setObjectName(name);
  return w;
}

QLabel* NewFieldLabel(QWidget* parent, const char* name, const char* text, QWidget* field) {
  QLabel* w = NewLabel(parent, name, text);
  w->setBuddy(field);
  return w;
}

void AppendUnit(QWidget* caption, const std::string& unit) {
  // After the text without the blanks some texts end with.
  const auto withUnit = [&unit](QString text) {
    while (text.endsWith(' ')) text.chop(1);
    return text + QString::fromStdString(unit);
  };
  if (auto* label = qobject_cast<QLabel*>(caption)) label->setText(withUnit(label->text()));
  else if (auto* button = qobject_cast<QAbstractButton*>(caption))
    button->setText(withUnit(button->text()));
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text, int width) {
  auto* w = new QLineEdit(QString::fromUtf8(text), parent);
  w->setObjectName(name);
  if (width > 0) w->setFixedWidth(width);
  SelectAllOnClick(w);
  return w;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
  auto* w = new QPushButton(QString::fromUtf8(text), parent);
  w->setObjectName(name);
  w->setMinimumSize(80, 25);
  return w;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const char* text) {
  auto* w = new QRadioButton(QString::fromUtf8(text), parent);
  w->setObjectName(name);
  return w;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text) {
  auto* w = new QCheckBox(QString::fromUtf8(text), parent);
  w->setObjectName(name);
  return w;
}

QListWidget* NewList(QWidget* parent, const char* name) {
  auto* w = new QListWidget(parent);
  w->setObjectName(name);
  return w;
}

QComboBox* NewCombo(QWidget* parent, const char* name) {
  auto* w = new QComboBox(parent);
  w->setObjectName(name);
  return w;
}

void AddLabelledRow(QGridLayout* grid, int row, int column, QWidget* label, QWidget* field) {
  if (auto* l = qobject_cast<QLabel*>(label)) l->setBuddy(field);
  else CaptionField(field, label);
  grid->addWidget(label, row, column);
  grid->addWidget(field, row, column + 1);
}

QGridLayout* LabelledRows(const std::vector<LabelledRow>& rows) {
  auto* grid = new QGridLayout;
  int row = 0;
  for (const auto& [label, field] : rows) AddLabelledRow(grid, row++, 0, label, field);
  grid->setColumnStretch(1, 1);
  return grid;
}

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

// A number with a fraction being typed (an optional sign, digits, one decimal point or comma,
// digits): no whole number, but kept as typed so that the reader says why it refuses it.
bool IsDecimalText(const QString& t) {
  int i = (!t.isEmpty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  bool separator = false;
  bool digit = false;
  for (; i < t.size(); ++i) {
    if (t[i].isDigit()) {
      digit = true;
    } else if ((t[i] == '.' || t[i] == ',') && !separator) {
      separator = true;
    } else {
      return false;
    }
  }
  return separator && digit;
}

}  // namespace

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

bool ReadEditValues(void (*read)(QLineEdit*, double&, bool&),
                    std::initializer_list<std::pair<QLineEdit*, double*>> edits) {
  for (const auto& [edit, value] : edits) {
    bool ok = false;
    read(edit, *value, ok);
    if (!ok) return false;
  }
  return true;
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

void LayOutRows(QDialog* dialog, const std::vector<LabelledRow>& rows,
                std::initializer_list<QPushButton*> buttons) {
  LayOutGridAndButtons(dialog, LabelledRows(rows), buttons);
}

namespace {
// The range the spin box holds a typed number in: wide enough for anything typed into a field of
// a few digits, so that the number stays as typed.
constexpr int kTypedLimit = 999999999;
}  // namespace

BoundedSpinBox::BoundedSpinBox(int min, int max, int value, QWidget* parent)
    : QSpinBox(parent), least_(min), most_(max) {
  setRange(-kTypedLimit, kTypedLimit);
  setValue(value);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QValidator::State BoundedSpinBox::validate(QString& text, int& pos) const {
  (void)pos;
  const QString t = text.trimmed();
  if (t.isEmpty() || t == "-" || t == "+" || IsDecimalText(t)) return QValidator::Intermediate;
  if (!IsWholeNumberText(t)) return QValidator::Invalid;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  // A number of more digits than the box holds stays as typed, for ReadInRange to refuse.
  return ok && v >= -kTypedLimit && v <= kTypedLimit ? QValidator::Acceptable
                                                     : QValidator::Intermediate;
}

void BoundedSpinBox::fixup(QString& text) const {
  // A text that is no number (empty, a sign alone) goes back to the number before it; a number
  // with a fraction stays, for ReadInRange to refuse.
  const QString t = text.trimmed();
  if (!IsWholeNumberText(t) && !IsDecimalText(t)) text = QString::number(value());
}

void BoundedSpinBox::stepBy(int steps) {
  const qlonglong next = static_cast<qlonglong>(value()) + steps;
  setValue(static_cast<int>(std::clamp<qlonglong>(next, least_, most_)));
  selectAll();
}

template <class Handle>
void BoundedSpinBox::KeepingTypedFraction(Handle handle) {
  QLineEdit* edit = lineEdit();
  const QString typed = edit->text();
  handle();
  if (!IsDecimalText(typed.trimmed()) || edit->text() == typed) return;
  // The spin box's own correction would leave the whole number typed before the fraction: the
  // text typed stays, so that reading it refuses it and says why.
  const bool selected = edit->hasSelectedText();
  edit->setText(typed);
  if (selected) edit->selectAll();
}

void BoundedSpinBox::focusOutEvent(QFocusEvent* event) {
  KeepingTypedFraction([&] { QSpinBox::focusOutEvent(event); });
}

void BoundedSpinBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    QSpinBox::keyPressEvent(event);
    return;
  }
  KeepingTypedFraction([&] { QSpinBox::keyPressEvent(event); });
}

QAbstractSpinBox::StepEnabled BoundedSpinBox::stepEnabled() const {
  StepEnabled e = StepNone;
  if (value() < most_) e |= StepUpEnabled;
  if (value() > least_) e |= StepDownEnabled;
  return e;
}

bool BoundedSpinBox::ReadInRange(int& number) {
  const FieldRange range{"", static_cast<double>(least_), static_cast<double>(most_)};
  // The number as typed, of any length; a text that is no number shows the number before it. A
  // number with a fraction is refused: with the hint to write decimals with a point when it has a
  // comma, else as no whole number.
  const QString t = cleanText().trimmed();
  if (IsDecimalText(t)) {
    QLineEdit* edit = findChild<QLineEdit*>();
    ShowMessageBox(HasDecimalComma(t.toStdString()) ? DecimalCommaMessage(edit, range)
                                                   : RefusalMessage(edit, false));
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
  }
  const bool whole = IsWholeNumberText(t);
  bool fits = false;
  const qlonglong typed = whole ? t.toLongLong(&fits) : 0;
  if (!whole) interpretText();
  const qlonglong v = whole ? typed : value();
  if ((fits || !whole) && v >= least_ && v <= most_) {
    interpretText();
    number = static_cast<int>(v);
    return true;
  }
  ShowMessageBox(OutOfRangeMessage(findChild<QLineEdit*>(), range));
  setFocus(Qt::OtherFocusReason);
  selectAll();
  return false;
}

void MakeNameEdit(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const auto clean = [](const QString& t) {
      // The letters the model file's reader puts in capitals: a Vietnamese capital with a tone
      // mark has no code of its own in the file's code page.
      QString upper = t;
      for (QChar& c : upper)
        if (c >= QChar('a') && c <= QChar('z')) c = c.toUpper();
      return upper;
    };
    if (clean(text) == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(clean(text));
    edit->setCursorPosition(cursor);
  });
}

void SetControlEnabled(QWidget* control, bool enabled) {
  control->setEnabled(enabled);
  QPalette pal = control->palette();
  const QColor base =
      enabled ? QApplication::palette().color(QPalette::Active, QPalette::Base) : QColor(230, 230, 230);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    pal.setColor(group, QPalette::Base, base);
  control->setPalette(pal);
}

QString RealQ(double x) { return QString::fromStdString(FormatRealTrimmed(x)); }

std::string EditText(const QLineEdit* edit) { return edit->text().toStdString(); }

void PlaceColumnHeadings(QWidget* headings, const QListWidget* list,
                         std::initializer_list<std::pair<QLabel*, int>> columns) {
  const double character = QFontMetricsF(list->font()).horizontalAdvance(QString(10, '0')) / 10;
  const int origin = list->geometry().left() - headings->geometry().left() + list->frameWidth() +
                     list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2;
  int left = 0;
  for (auto [label, column] : columns) {
    const int width = label->sizeHint().width();
    const int x = std::max(left, origin + static_cast<int>(std::lround(column * character)) - width);
    label->setGeometry(x, 0, width, headings->height());
    left = x + width + static_cast<int>(character);
  }
}

QHBoxLayout* FormParts::ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

NumberRowsForm::NumberRowsForm(QWidget* parent, const char* name, const char* caption,
                               std::initializer_list<Row> rows, int editWidth, int helpTopic)
    : VekDialog(parent) {
  setObjectName(name);
  setWindowTitle(QString::fromUtf8(caption));
  auto* grid = new QGridLayout;
  for (const Row& row : rows) {
    const int i = static_cast<int>(labels_.size());
    const QByteArray label = QStringLiteral("Label%1").arg(i + 1).toLatin1();
    const QByteArray edit = QStringLiteral("Edit%1").arg(i + 1).toLatin1();
    labels_.push_back(NewLabel(this, label.constData(), row.text));
    edits_.push_back(NewEdit(this, edit.constData(), "", editWidth));
    readers_.push_back(row.read);
    labels_.back()->setBuddy(edits_.back());
    grid->addWidget(labels_.back(), i, 0);
    grid->addWidget(edits_.back(), i, 1);
  }
  grid->setColumnStretch(0, 1);
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");
  LayOutGridAndButtons(this, grid, {BtnOK, BtnCancel, BtnHelp});

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  if (helpTopic > 0)
    connect(BtnHelp, &QPushButton::clicked, this, [helpTopic] { ShowHelpTopic(helpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

void NumberRowsForm::BtnOKClick() {
  std::vector<double> values(edits_.size(), 0.0);
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    bool ok = false;
    readers_[i](edits_[i], values[i], ok);
    if (!ok) return;
  }
  Take(values);
  accept();
}

namespace {
constexpr int kRelativePointHelp = 38;
}  // namespace

TfrmNhapPT::TfrmNhapPT(QWidget* parent, const std::string& unit)
    : NumberRowsForm(parent, "frmNhapPT", "#10600:Toạ độ tương đối nút cuối",
                     {{"#10601:Phương X", ReadEditReal},
                      {"#10602:Phương Y", ReadEditReal},
                      {"#10603:Phương Z", ReadEditReal}},
                     100, kRelativePointHelp),
      LabelX(RowLabel(0)),
      LabelY(RowLabel(1)),
      LabelZ(RowLabel(2)),
      OffsetX(RowEdit(0)),
      OffsetY(RowEdit(1)),
      OffsetZ(RowEdit(2)) {
  for (QLabel* label : {LabelX, LabelY, LabelZ}) AppendUnit(label, unit);
}

void TfrmNhapPT::Take(const std::vector<double>& values) {
  DeltaX = values[0];
  DeltaY = values[1];
  DeltaZ = values[2];
}

bool RunTfrmNhapPT(QWidget* parent, double& dx, double& dy, double& dz,
                   const std::string& unit) {
  TfrmNhapPT dialog(parent, unit);
  if (dialog.exec() != QDialog::Accepted) return false;
  dx = dialog.DeltaX;
  dy = dialog.DeltaY;
  dz = dialog.DeltaZ;
  return true;
}

}  // namespace vek
