/*
 * Builds the units dialog. RadioGroup makes each boxed set of radio buttons, with ids that follow
 * their order, and BtnOKClick maps the checked ids through the factor tables into the current
 * model. The units panel text is refreshed from the new factors before the problem kind and the
 * project name are written. showEvent puts the disabled problem-kind box back on its first item at
 * each show.
 */
#include "view/mndonvi.h"

#include <array>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/ui/appshell.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {
namespace {

constexpr int kHelpTopic = 6;
// One factor per force radio button, indexed by its id, so the order must match the texts Tấn, Kg,
// KN, N given in the constructor.
constexpr std::array<int, 4> kForceFactors = {1, 1000, 10, 10000};
// One factor per length radio button, indexed by its id, in the order Mét, Cm, Mm.
constexpr std::array<int, 3> kLengthFactors = {1, 100, 1000};
// Indexed by the problem-kind box's index and stored as the model's problem-kind text.
constexpr std::array<const char*, 3> kProblemWords = {"PHANG", "KHONGGIAN", "DAN"};

// items receives the new button group. Button i gets id i and grid cell (i / columns, i %
// columns), so four items in four columns fill a single row.
QGroupBox* RadioGroup(QWidget* owner, const char* name, const char* caption, const char* hint,
                      QButtonGroup*& items, std::initializer_list<const char*> texts,
                      int columns) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), owner);
  box->setObjectName(name);
  box->setToolTip(QString::fromUtf8(hint));
  items = new QButtonGroup(box);
  auto* grid = new QGridLayout(box);
  int i = 0;
  for (const char* text : texts) {
    auto* r = new QRadioButton(QString::fromUtf8(text), box);
    r->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(name)).arg(i));
    items->addButton(r, i);
    grid->addWidget(r, i / columns, i % columns);
    ++i;
  }
  // The first button starts checked, so each group has a choice before any click. texts must not
  // be empty, since button 0 is looked up here.
  items->button(0)->setChecked(true);
  return box;
}

}  // namespace

TfrmDonvi::TfrmDonvi(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmDonvi");
  setWindowTitle(QString::fromUtf8("#8400:Đơn vị sử dụng"));
  RadioGroup1 = RadioGroup(this, "RadioGroup1", "#8401: Đơn vị lực ", "#16240:Đơn vị lực",
                           ForceItems, {"#8406:Tấn", "Kg", "KN", "N"}, 4);
  RadioGroup2 = RadioGroup(this, "RadioGroup2", "#8403: Đơn vị dài ", "#16241:Đơn vị dài",
                           LengthItems, {"#8407:Mét", "Cm", "Mm"}, 3);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({QString::fromUtf8("#8408:Phẳng"), QString::fromUtf8("#8409:Không gian"),
                       QString::fromUtf8("#8410:Dàn")});
  // Disabled, so the user cannot change the problem kind.
  ComboBox1->setEnabled(false);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setMinimumWidth(200);
  Label1 = new QLabel(QString::fromUtf8("#8405:Tên công trình"), this);
  Label1->setObjectName("Label1");
  Label1->setBuddy(Edit1);

  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* grid = new QGridLayout;
  grid->addWidget(RadioGroup1, 0, 0, 1, 2);
  grid->addWidget(RadioGroup2, 1, 0, 1, 2);
  grid->addWidget(ComboBox1, 2, 0, 1, 2);
  grid->addWidget(Label1, 3, 0);
  grid->addWidget(Edit1, 3, 1);
  LayOutGridAndButtons(this, grid, {BtnOK, BtnCancel, BtnHelp});

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

void TfrmDonvi::showEvent(QShowEvent* e) {
  ComboBox1->setCurrentIndex(0);
  VekDialog::showEvent(e);
}

void TfrmDonvi::BtnOKClick() {
  TModel& m = Model();
  // checkedId is -1 when no button is checked; max(0, ...) then takes the first factor instead of
  // indexing with -1.
  const auto force = static_cast<std::size_t>(std::max(0, ForceItems->checkedId()));
  const auto length = static_cast<std::size_t>(std::max(0, LengthItems->checkedId()));
  m.ForceUnitFactor = kForceFactors[force];
  m.LengthUnitFactor = kLengthFactors[length];
  // UnitsPanelText reads the model, so the two factors are set first.
  Shell().SetUnitsPanelText(UnitsPanelText(m));
  const auto kind = static_cast<std::size_t>(std::max(0, ComboBox1->currentIndex()));
  m.ProblemKindText = kProblemWords[kind];
  // Kinds are numbered from 1: index 0 gives kind 1 and the text PHANG.
  m.ProblemKind = static_cast<std::uint8_t>(kind + 1);
  // The project name is taken as typed, an empty one included.
  m.ModelTitle = Edit1->text().toStdString();
  accept();
}

// True only after OK; Cancel leaves the model untouched.
bool RunTfrmDonvi(QWidget* parent) {
  TfrmDonvi dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
