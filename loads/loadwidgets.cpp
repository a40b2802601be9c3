/*
 * Makes the controls the load dialogs share, each created under its Qt parent with an object name
 * and a UTF-8 text, and supplies the load-kind texts in the user's language, the fixed-pitch font
 * of the case lists and a two-column grid of label and field rows.
 */
#include "loads/loadwidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/texts.h"
#include "common/ui/untranslation.h"

namespace vek {

// The kind list, in kind order.
const char* const kLoadKindTexts[kLoadCaseKindCount] = {
    "Tĩnh tải",      "Hoạt tải 1",    "Hoạt tải 2",    "Gió phương X=>", "Gió phương X<=",
    "Cầu trục Dmax", "Cầu trục DMin", "Cầu trục T1=>", "Cầu trục T1<=",  "Cầu trục T2=>",
    "Cầu trục T2<=", "ĐĐ phương 1=>", "ĐĐ phương 1<="};

namespace {
// The English kind texts, in the same kind order as kLoadKindTexts, so one index serves both
// lists.
const char* const kLoadKindEnglish[kLoadCaseKindCount] = {
    "Dead load",      "Live load 1",     "Live load 2",    "Wind X=>",     "Wind X<=",
    "Crane Dmax",     "Crane Dmin",      "Crane T1=>",     "Crane T1<=",   "Crane T2=>",
    "Crane T2<=",     "Earthquake 1=>",  "Earthquake 1<="};
}  // namespace

QString LoadKindText(int index) {
  // The index is kind - 1, so kind 0 gives index -1 and an empty text, as any index outside 0..12
  // does.
  if (index < 0 || index >= kLoadCaseKindCount) return {};
  return QString::fromUtf8(LanguageCode == kLanguageEnglish ? kLoadKindEnglish[index]
                                                            : kLoadKindTexts[index]);
}

QFont CaseListFont() {
  // The style hint and fixed pitch let Qt pick another monospace font when this family is absent,
  // which keeps the padded numbers of the case lines aligned.
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(name);
  return l;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text) {
  auto* e = new QLineEdit(QString::fromUtf8(text), parent);
  e->setObjectName(name);
  SelectAllOnClick(e);
  return e;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setMinimumWidth(80);
  return b;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const char* text) {
  auto* r = new QRadioButton(QString::fromUtf8(text), parent);
  r->setObjectName(name);
  return r;
}

QComboBox* NewCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  return c;
}

QGridLayout* LabelledRows(std::initializer_list<std::pair<QWidget*, QWidget*>> rows) {
  // The grid has no parent; it is owned only once the caller installs it on a widget or nests it
  // in a layout.
  auto* grid = new QGridLayout;
  int row = 0;
  for (const auto& [label, field] : rows) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    ++row;
  }
  grid->setColumnStretch(1, 1);
  return grid;
}

}  // namespace vek
