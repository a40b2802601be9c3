#include "input/connectionparams.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/steelgrades.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

const std::array<TConnectionSteel, 13> kConnectionSteels = {{
    {36500, 40500, 37000},  // BCT3KP2-G
    {35500, 39000, 35500},  // BCT3KP2-T
    {36500, 40500, 37000},  // BCT3KPC61-T
    {37000, 42500, 38500},  // BCT3KPC62-T
    {36500, 40500, 37000},  // BCT3KPC51-T
    {38000, 44000, 40000},  // BCT3KPC52-T
    {44000, 55500, 49500},  // 09G2-G
    {36500, 40500, 37000},  // 18KP-G
    {49000, 65500, 58500},  // 2CGp1-T
    {51000, 70000, 62000},  // G2CGp2-T
    {46000, 59500, 53000},  // 14G2-G
    {49000, 65500, 58500},  // 15XCHD-G
    {53000, 74000, 66000},  // 10XCHD-G
}};
static_assert(kConnectionSteels.size() == kSteelGradeCount);

const std::array<TElectrode, 5> kElectrodes = {{{"E42, E42A", 18000},
                                                {"E46, E46A", 20000},
                                                {"E50, E50A", 21500},
                                                {"E60", 24000},
                                                {"", 0}}};

ConnectionParamsDialog::ConnectionParamsDialog(QWidget* parent) : VekDialog(parent) {
  CD_Radio1 = NewRadio(this, "CD_Radio1", "#16011:Giá trị mặc định");
  CD_Radio2 = NewRadio(this, "CD_Radio2", "#16012:Giá trị nhập vào");
  connect(CD_Radio1, &QRadioButton::toggled, this, [this] { CD_Radio1Click(); });
  connect(CD_Radio2, &QRadioButton::toggled, this, [this] { CD_Radio2Click(); });
  SetFrameButtons(nullptr, nullptr);
}

bool ConnectionParamsDialog::DefaultMode() const { return CD_Radio1->isChecked(); }

void ConnectionParamsDialog::CD_Radio1Click() {
  if (!CD_Radio1->isChecked()) return;
  // The values typed are kept for a return to the entered mode.
  typed_.clear();
  for (QLineEdit* field : strengths_) typed_.push_back(field->text());
  ApplyMode(true);
  Recompute();
}

void ConnectionParamsDialog::CD_Radio2Click() {
  if (!CD_Radio2->isChecked()) return;
  ApplyMode(false);
  // Back in the entered mode, the values typed before come back.
  if (typed_.size() == strengths_.size())
    for (std::size_t i = 0; i < strengths_.size(); ++i) strengths_[i]->setText(typed_[i]);
  typed_.clear();
}

void ConnectionParamsDialog::ApplyMode(bool defaultMode) {
  for (auto& [label, list] : choices_) {
    SetControlEnabled(list, defaultMode);
    label->setEnabled(defaultMode);
  }
  for (QLineEdit* field : strengths_) field->setReadOnly(defaultMode);
}

QComboBox* ConnectionParamsDialog::ChoiceCombo(const char* name,
                                               std::initializer_list<const char*> items,
                                               bool typeable) {
  QComboBox* w = NewCombo(this, name);
  w->setEditable(typeable);
  if (typeable) {
    w->setInsertPolicy(QComboBox::NoInsert);
    // The lists one can type into hold numbers: what is typed stays as typed ("1" is not
    // completed to "1.05").
    w->setCompleter(nullptr);
  }
  for (const char* item : items) w->addItem(QString::fromUtf8(item));
  w->setMinimumWidth(125);
  return w;
}

QComboBox* ConnectionParamsDialog::GradeCombo(const char* name) {
  QComboBox* w = ChoiceCombo(name, {}, false);
  for (const TSteelGradeRow& g : kSteelGrades)
    w->addItem(QString::fromLatin1(g.Name.data(), static_cast<qsizetype>(g.Name.size())));
  return w;
}

QLineEdit* ConnectionParamsDialog::StrengthEdit(const char* name) {
  return NewEdit(this, name, "", 110);
}

QLabel* ConnectionParamsDialog::GridRow(QGridLayout* grid, int r, int c, const char* name,
                                        const char* text, QWidget* field) {
  QLabel* label = NewLabel(this, name, text);
  label->setBuddy(field);
  grid->addWidget(label, r, c);
  grid->addWidget(field, r, c + 1);
  return label;
}

void ConnectionParamsDialog::AddChoice(QLabel* label, QComboBox* list) {
  label->setBuddy(list);
  choices_.emplace_back(label, list);
}

void ConnectionParamsDialog::AddStrength(QLineEdit* field) { strengths_.push_back(field); }

bool ConnectionParamsDialog::ReadReals(
    std::initializer_list<std::pair<QLineEdit*, double*>> fields) {
  for (const auto& [edit, value] : fields) {
    bool ok = false;
    ReadEditReal(edit, *value, ok);
    if (!ok) return false;
  }
  return true;
}

bool ConnectionParamsDialog::StrengthsInRange(
    bool atReset, std::initializer_list<std::pair<QLineEdit*, double>> fields) {
  if (atReset) return true;
  const FieldRange range = InModelUnits(ranges::kConnectionStrength, Model());
  for (const auto& [edit, value] : fields) {
    if (InFieldRange(value, range)) continue;
    RefuseOutOfRange(edit, range);
    return false;
  }
  return true;
}

bool ConnectionParamsDialog::DiametersRead(QLineEdit* list, std::string& diameters) {
  const std::string joined = JoinedDiameterList(list->text().toStdString());
  if (joined.empty()) {
    RefuseField(list, true);
    return false;
  }
  std::string bad;
  if (BoltDiameterListReads(joined, &bad)) {
    diameters = WholeDiameterList(joined);
    list->setText(QString::fromStdString(diameters));
    return true;
  }
  if (bad.empty()) {
    ShowMessageBox(FormatTextOf(kMsgEmptyDiameter, {FieldCaption(list), list->text().toStdString()}));
    list->setFocus(Qt::OtherFocusReason);
    list->selectAll();
  } else if (!ParseEditReal(bad)) {
    RefuseField(list, false);
  } else {
    RefuseOutOfRange(list, ranges::kBoltDiameter);
  }
  return false;
}

void ConnectionParamsDialog::ChooseValue(QComboBox* list, double value) {
  for (int i = 0; i < list->count(); ++i)
    if (ParseEditReal(list->itemText(i).toStdString()) == value) return list->setCurrentIndex(i);
}

double ConnectionParamsDialog::StressFactor() {
  const TModel& m = Model();
  return units::StressFactor(m.ForceUnitFactor, m.LengthUnitFactor);
}

void ConnectionParamsDialog::ShowValue(QLineEdit* field, double value) {
  field->setText(RealQ(value));
}

void ConnectionParamsDialog::AppendDiameter(QLineEdit* list, QComboBox* diameters) {
  const QString chosen = diameters->currentText();
  const QString text = list->text();
  list->setText(text.isEmpty() ? chosen : text + QLatin1Char(',') + chosen);
  diameters->setFocus(Qt::OtherFocusReason);
}

void ConnectionParamsDialog::LayOut(QGridLayout* grid, QPushButton* ok, QPushButton* cancel) {
  auto* modes = new QHBoxLayout;
  modes->addWidget(CD_Radio1);
  modes->addSpacing(20);
  modes->addWidget(CD_Radio2);
  modes->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(modes);
  layout->addSpacing(6);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(FormParts::ButtonRow({ok, cancel}));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ConnectionParamsDialog::StartInDefaultMode() {
  {
    const QSignalBlocker block(CD_Radio1);
    CD_Radio1->setChecked(true);
  }
  ApplyMode(true);
  Recompute();
}

void ConnectionParamsDialog::ShowEnteredValues() {
  // The strengths' unit, the model's, after each strength's label.
  for (QLineEdit* field : strengths_)
    for (QLabel* label : findChildren<QLabel*>())
      if (label->buddy() == field)
        label->setText(label->text() + QString::fromStdString(StressUnitSuffix(Model())));
  {
    const QSignalBlocker block(CD_Radio2);
    CD_Radio2->setChecked(true);
  }
  ApplyMode(false);
  Recompute();
}

}  // namespace vek
