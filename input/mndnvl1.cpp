/*
 * Edits one material of the working copy MaterialsWork, or adds one. The constructor builds the
 * fields and fills the grade list from kSteelGrades. On the first show, FormShow loads the entry,
 * or the preselected grade for a new one. Choosing a grade makes ComboBoxChange copy that grade's
 * seven values, through GradeTexts, into the edits in ValueEdits order. Typing in any value edit
 * makes ShowGradeOfValues move the list to the matching grade, or to none. BtDongyClick checks the
 * name, reads all seven values into a local copy, checks them with MaterialValuesUsable, and only
 * then writes the copy back or appends it.
 */
#include "input/mndnvl1.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "common/steelgrades.h"
#include "common/units.h"
#include "model/globalmodel.h"
#include "model/modelranges.h"
#include "model/modelfile.h"
#include "model/kindsandgrades.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 42;
constexpr int kTextNoName = 8208;
constexpr int kTextNameTaken = 8209;
constexpr int kTextUnusableValues = 8210;
// The grade list leaves out grade 0: item k is grade k + 1.
constexpr int kFirstListedGrade = 1;
// List item 1 is grade 2 of the table, since item k is grade k + 1.
constexpr int kPreselectedItem = 1;  // "BCT3KPC61-T"

// Over a closed list: the keys that would move its choice (letters, arrows, Home, End, pages)
// and the wheel do nothing; the keys that open it (F4, Alt+Down, Alt+Up, Space) and Tab go on.
class ChoiceFromOpenListOnly : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the event. The wheel is always swallowed; every event other than a key
  // press goes on to the base filter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Wheel) return true;
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_F4:
      case Qt::Key_Space:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return false;
      case Qt::Key_Down:
      case Qt::Key_Up:
        // Plain Up and Down would step the choice, so they are swallowed; with Alt held they pass
        // and open the list.
        return (key->modifiers() & Qt::AltModifier) == 0;
      default:
        // Any other key pressed alone, with Shift or on the keypad is swallowed. Combinations with
        // Ctrl or Alt still reach the combo box.
        return key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier ||
               key->modifiers() == Qt::KeypadModifier;
    }
  }
};
}  // namespace

TfrmDnVL1::TfrmDnVL1(QWidget* parent, bool adding, std::uint16_t editIndex)
    : VekDialog(parent), adding_(adding), editIndex_(editIndex) {
  setObjectName("frmDnVL1");
  setWindowTitle(QString::fromUtf8("#8200:Thông số vật liệu"));
  const auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setFixedWidth(130);
    SelectAllOnClick(e);
    return e;
  };
  // Created in tab order.
  Edit6 = edit("Edit6");
  MakeNameEdit(Edit6);
  ComboBox = new QComboBox(this);
  ComboBox->setObjectName("ComboBox");
  // Starting at kFirstListedGrade keeps list item plus kFirstListedGrade equal to the table index,
  // which GradeTexts relies on.
  for (int g = kFirstListedGrade; g < kSteelGradeCount; ++g) {
    const std::string_view grade = kSteelGrades[static_cast<std::size_t>(g)].Name;
    ComboBox->addItem(QString::fromLatin1(grade.data(), static_cast<qsizetype>(grade.size())));
  }
  Edit1 = edit("Edit1");
  Edit2 = edit("Edit2");
  Edit3 = edit("Edit3");
  Edit4 = edit("Edit4");
  Edit5 = edit("Edit5");
  Edit7 = edit("Edit7");
  Edit8 = edit("Edit8");

  const char* const texts[9] = {"#8201:Tên vật liệu",       "#8202:Loại vật liệu",
                                "#8203:Modul đàn hồi",      "#8204:Hệ số Poát xông",
                                "#8205:Trọng lượng riêng",  "#8206:Cường độ kéo nén",
                                "#8207:Hệ số dãn nở nhiệt", "#8220:Cường độ cắt",
                                "#8221:Giới hạn chảy"};
  // This array is paired with texts by index: label i gets field i as its buddy and sits beside it
  // in grid row i.
  QWidget* const fields[9] = {Edit6, ComboBox, Edit1, Edit2, Edit3, Edit4, Edit5, Edit7, Edit8};
  auto* grid = new QGridLayout;
  for (int i = 0; i < 9; ++i) {
    Labels[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(texts[i]), this);
    Labels[static_cast<std::size_t>(i)]->setObjectName(QString("Label%1").arg(i + 1));
    Labels[static_cast<std::size_t>(i)]->setBuddy(fields[i]);
    grid->addWidget(Labels[static_cast<std::size_t>(i)], i, 0);
    grid->addWidget(fields[i], i, 1);
  }
  grid->setColumnStretch(1, 1);

  const auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    b->setMinimumSize(80, 25);
    return b;
  };
  BtDongy = button("BtDongy", "#21:Đồ&ng ý");
  BtHuybo = button("BtHuybo", "#22:Huỷ bỏ");
  BtnHelp = button("BtnHelp", "#3:&Trợ giúp");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BtDongy);
  buttons->addWidget(BtHuybo);
  buttons->addWidget(BtnHelp);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(ComboBox, &QComboBox::activated, this, [this] { ComboBoxChange(); });
  // The filter object is a child of ComboBox, so it is deleted together with the box.
  ComboBox->installEventFilter(new ChoiceFromOpenListOnly(ComboBox));
  // A value typed that is no longer the grade's shows no grade (or the grade it is).
  for (QLineEdit* e : ValueEdits())
    connect(e, &QLineEdit::textEdited, this, [this] { ShowGradeOfValues(); });
  connect(BtDongy, &QPushButton::clicked, this, [this] { BtDongyClick(); });
  connect(BtHuybo, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtDongy, BtHuybo);
  TranslateNewForm();
  // The values' units: the model's; the thermal coefficient per degree Celsius.
  const TModel& m = Model();
  // Label indexes follow the texts array: 2 is E, 5 is R, 7 is RC and 8 is the yield limit (all
  // stresses); 4 is unit weight and 6 is the thermal coefficient. The Poisson's ratio (3) gets no
  // unit.
  for (const auto& [label, unit] : {std::pair{2, StressUnitSuffix(m)}, {4, UnitWeightUnitSuffix(m)},
                                    {5, StressUnitSuffix(m)}, {6, std::string(" (1/\u00B0C)")},
                                    {7, StressUnitSuffix(m)}, {8, StressUnitSuffix(m)}}) {
    QLabel* l = Labels[static_cast<std::size_t>(label)];
    l->setText(l->text() + QString::fromStdString(unit));
  }
}

void TfrmDnVL1::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  // FormShow runs only on the first show, so hiding and showing the dialog again does not
  // overwrite what was typed.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

std::array<QLineEdit*, 7> TfrmDnVL1::ValueEdits() const {
  // The order matches what GradeTexts returns: E, R, RC, yield limit, unit weight, Poisson's
  // ratio, thermal coefficient.
  return {Edit1, Edit4, Edit7, Edit8, Edit3, Edit2, Edit5};
}

std::array<QString, 7> TfrmDnVL1::GradeTexts(int item) const {
  double e = 0, r = 0, rc = 0, ry = 0, weight = 0, poisson = 0, alpha = 0;
  // The list item is turned into its table grade. Stresses and unit weight are converted with the
  // model's force and length factors; the Poisson's ratio and thermal coefficient are passed
  // through unchanged.
  SteelGradeProperties(item + kFirstListedGrade, e, r, rc, ry, weight, poisson, alpha);
  const TModel& m = Model();
  const double f = m.ForceUnitFactor;
  const double l = m.LengthUnitFactor;
  const auto stress = [f, l](double v) { return units::ModelStress(v, f, l); };
  return {RealQ(stress(e)),  RealQ(stress(r)),  RealQ(stress(rc)), RealQ(stress(ry)),
          RealQ(units::ModelUnitWeight(weight, f, l)), RealQ(poisson), RealQ(alpha)};
}

void TfrmDnVL1::ComboBoxChange() {
  const int item = ComboBox->currentIndex();
  // -1 means no item is chosen; the fields are then left as they are.
  if (item < 0) return;
  const std::array<QString, 7> texts = GradeTexts(item);
  const std::array<QLineEdit*, 7> edits = ValueEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->setText(texts[i]);
}

void TfrmDnVL1::ShowGradeOfValues() {
  const std::array<QLineEdit*, 7> edits = ValueEdits();
  int shown = -1;
  // The first item whose seven values all match wins. Both texts go through ParseEditReal and are
  // compared as numbers. A field that does not parse matches no grade. Fields just filled from a
  // grade match that grade, because both sides come from the same RealQ text.
  for (int item = 0; item < ComboBox->count() && shown < 0; ++item) {
    const std::array<QString, 7> texts = GradeTexts(item);
    bool same = true;
    for (std::size_t i = 0; i < edits.size() && same; ++i) {
      const auto typed = ParseEditReal(edits[i]->text().toStdString());
      const auto grade = ParseEditReal(texts[i].toStdString());
      same = typed && grade && *typed == *grade;
    }
    if (same) shown = item;
  }
  const QSignalBlocker block(ComboBox);
  // A current index of -1 leaves the list showing no grade.
  ComboBox->setCurrentIndex(shown);
}

void TfrmDnVL1::FormShow() {
  const TModel& m = Model();
  if (adding_) {
    // setCurrentIndex does not emit activated, so ComboBoxChange is called directly to fill the
    // fields.
    ComboBox->setCurrentIndex(kPreselectedItem);
    ComboBoxChange();
    return;
  }
  // An edit index outside the list leaves every field empty.
  if (editIndex_ < 1 || editIndex_ > m.MaterialsWork.size()) return;
  const TVlThanh& v = m.MaterialsWork.At1(editIndex_);
  Edit6->setText(QString::fromStdString(v.Name));
  Edit1->setText(RealQ(v.E));
  Edit2->setText(RealQ(v.HSPX));
  Edit3->setText(RealQ(v.TLR));
  Edit4->setText(RealQ(v.R));
  Edit5->setText(RealQ(v.ALP));
  Edit7->setText(RealQ(v.RC));
  Edit8->setText(RealQ(v.RCHAY));
  // After loading, the list shows the grade whose values equal the entry's, if there is one.
  ShowGradeOfValues();
}

void TfrmDnVL1::BtDongyClick() {
  TModel& m = Model();
  auto& work = m.MaterialsWork;
  const bool editing = !adding_;
  // An edit index outside the list, or a full list when adding, returns without a message and
  // keeps the dialog open.
  if (editing && (editIndex_ < 1 || editIndex_ > work.size())) return;
  if (adding_ && work.full()) return;
  std::string name;
  if (!ReadEditName(Edit6, name)) return;
  if (name.empty()) {
    ShowMessageBox(GetText(kTextNoName));
    Edit6->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Names are compared exactly. The entry being edited is skipped, so keeping its own name passes.
  // Example: editing entry 2 and giving it entry 1's name is refused.
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (editing && i + 1 == editIndex_) continue;
    if (work[i].Name == name) {
      ShowMessageBox(GetText(kTextNameTaken));
      Edit6->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  // Every value is read before the entry changes: a value that does not read leaves it as it was.
  TVlThanh v = editing ? work.At1(editIndex_) : TVlThanh{};
  const std::pair<QLineEdit*, double*> reads[] = {{Edit1, &v.E},   {Edit2, &v.HSPX},
                                                  {Edit3, &v.TLR}, {Edit4, &v.R},
                                                  {Edit5, &v.ALP}, {Edit7, &v.RC},
                                                  {Edit8, &v.RCHAY}};
  const TModel& model = Model();
  // Reads run in the order Edit1, 2, 3, 4, 5, 7, 8, and the first one that fails stops the loop.
  // Only the local copy v has changed at that point, so the list is untouched.
  for (const auto& [edit, value] : reads) {
    bool ok = false;
    // Every value within the range the model file takes.
    if (edit == Edit1)
      ReadEditInRange(edit, *value, ok, InModelUnits(ranges::kElasticModulus, model));
    else if (edit == Edit2)
      ReadEditInRange(edit, *value, ok, ranges::kPoissonRatio);
    else if (edit == Edit3)
      ReadEditInRange(edit, *value, ok, InModelUnits(ranges::kUnitWeight, model));
    else if (edit == Edit5)
      ReadEditInRange(edit, *value, ok, ranges::kThermalExpansion);
    else
      ReadEditInRange(edit, *value, ok, InModelUnits(ranges::kMaterialStrength, model));
    if (!ok) return;
  }
  // The analysis divides by E and by 1 + the Poisson's ratio: the model file refuses others.
  if (!MaterialValuesUsable(v)) {
    ShowMessageBox(GetText(kTextUnusableValues));
    (v.E > 0 ? Edit2 : Edit1)->setFocus(Qt::OtherFocusReason);
    return;
  }
  v.Name = name;
  if (editing) {
    work.At1(editIndex_) = v;  // OldName keeps the previous name for the commit
  } else {
    // A new entry's OldName equals its name.
    v.OldName = name;
    work.push_back(v);
  }
  accept();
}

}  // namespace vek
