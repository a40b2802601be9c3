/*
 * Shared base of the steel design-type and check-type dialogs. The constructor creates the common
 * controls, and a subclass adds its built-up controls to builtGrid_ before calling Finish. Finish
 * lays everything out, sets the starting state and wires the buttons. On the first show, the
 * factors reset to 1 and, when editing, ShowEntry fills the fields. OK accepts only when
 * StoreEntry succeeds. Free helpers fill and read the rolled-section list, validate
 * plate-thickness lists and create empty types.
 */
#include "input/steeltypeparts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "input/rolledibeams.h"

namespace vek {

// No row is left selected, so the user must pick one. ReadRolledChoice refuses row -1.
void FillRolledList(QListWidget* list, const std::vector<std::string>& choices) {
  list->clear();
  for (const std::string& c : choices) list->addItem(QString::fromStdString(c));
  list->setCurrentRow(-1);
}

bool ReadRolledChoice(QListWidget* list, const std::vector<std::string>& choices,
                      std::string& ktd) {
  const int row = list->currentRow();
  // No selection, or a row beyond the choices, shows a message and returns focus to the list.
  if (row < 0 || static_cast<std::size_t>(row) >= choices.size()) {
    ShowMessageBox(GetText(kTextNoRolledSection));
    list->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // The choice is stored in capitals. For example, "I30a" becomes "I30A".
  ktd = UpperAscii(choices[static_cast<std::size_t>(row)]);
  return true;
}

bool IsThicknessList(const std::string& text) {
  // An empty text, or "TD" in any case, is accepted as it stands. NewDesignType stores "TD".
  if (text.empty() || UpperAscii(text) == "TD") return true;
  // Every item a whole number of mm within the plates' range: the model file takes no other.
  std::size_t start = 0;
  // Splits the text at commas. For example, "8,10,12" is checked as 8, 10 and 12.
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    // An empty item, such as in "8,,10" or after a trailing comma, is refused. Only up to six
    // plain digits reach stod, and its value must fall within the plate-thickness range.
    if (item.empty() || item.size() > 6 ||
        item.find_first_not_of("0123456789") != std::string::npos ||
        !InFieldRange(std::stod(item), ranges::kPlateThickness))
      return false;
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

void ShowTypeNameTaken(QLineEdit* nameEdit) {
  ShowMessageBox(GetText(kTextTypeNameTaken));
  nameEdit->setFocus(Qt::OtherFocusReason);
}

bool ThicknessListReads(QLineEdit* edit) {
  if (IsThicknessList(edit->text().toStdString())) return true;
  RefuseField(edit, false);
  return false;
}

TTKeThep NewDesignType() {
  TTKeThep d;
  d.FIXD = "TD";
  return d;
}

TKTraThep NewCheckType() { return TKTraThep{}; }

// The controls are created here but laid out in Finish, so a subclass can add its fields in
// between.
SteelTypeForm::SteelTypeForm(QWidget* parent, bool adding, std::uint16_t editIndex,
                             const Names& names)
    : VekDialog(parent), adding_(adding), editIndex_(editIndex) {
  setObjectName(names.form);
  setWindowTitle(QString::fromUtf8(names.caption));
  FormParts parts(this);
  NameLabel = parts.Label("Label1", names.nameText);
  TypeName = parts.Edit("Edit14", 160);
  TypeName->setMaximumWidth(QWIDGETSIZE_MAX);
  MakeNameEdit(TypeName);
  ColumnKind = parts.Radio("Radio_KieuCot", "#14100:Cấu kiện cột");
  BeamKind = parts.Radio("Radio_KieuDam", "#14101:Cấu kiện dầm");
  ConditionLabel = parts.Label("Label2", "#13805:Hệ số điều kiện làm việc (Gm)");
  ConditionFactor = parts.Edit("Ed_HsoDKLV", 70, "1");
  InPlaneLabel =
      parts.Label(names.inPlaneLabel, "#13806:Hệ số chiều dài tính toán trong mặt phẳng (Mx)");
  InPlaneFactor = parts.Edit("Ed_Px", 70, "1");
  OutOfPlaneLabel =
      parts.Label(names.outOfPlaneLabel, "#13807:Hệ số chiều dài tính toán ngoài mặt phẳng(My)");
  OutOfPlaneFactor = parts.Edit("Ed_Py", 70, "1");
  RolledSection = parts.Radio("RadioButton1", "#14102:Tiết diện thép định hình");
  RolledList = parts.List("ListBox2");
  RolledList->setFixedWidth(120);
  BuiltUpSection = parts.Radio("RadioButton2", "#14103:Tiết diện thép tổ hợp");
  BtnOK = parts.Button("BtnOK", "#21:Đồ&ng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = parts.Button("BtnHelp", "#3:&Trợ giúp");
  // The built-up box's grid starts with its radio button on row 0. A subclass's rows go below it.
  builtGrid_ = new QGridLayout;
  builtGrid_->addWidget(BuiltUpSection, 0, 0, 1, 2);
}

void SteelTypeForm::Finish(std::initializer_list<std::pair<QLabel*, QLineEdit*>> factors) {
  // Layout: name, member kind, factors, then the two section kinds side by side.
  auto* nameRow = new QHBoxLayout;
  NameLabel->setBuddy(TypeName);
  nameRow->addWidget(NameLabel);
  nameRow->addWidget(TypeName, 1);
  auto* kindBox = new QGroupBox(this);
  kindBox->setObjectName("GroupBox1");
  auto* kindRow = new QHBoxLayout(kindBox);
  kindRow->addWidget(ColumnKind);
  kindRow->addWidget(BeamKind);
  kindRow->addStretch(1);
  auto* factorGrid = new QGridLayout;
  int row = 0;
  for (const auto& [label, edit] : factors) AddLabelledRow(factorGrid, row++, 0, label, edit);
  factorGrid->setColumnStretch(0, 1);

  auto* rolledBox = new QGroupBox(this);
  rolledBox->setObjectName("GroupBox2");
  auto* rolled = new QVBoxLayout(rolledBox);
  rolled->addWidget(RolledSection);
  rolled->addWidget(RolledList, 1);
  auto* builtBox = new QGroupBox(this);
  builtBox->setObjectName("GroupBox3");
  builtBox->setLayout(builtGrid_);
  // The stretch goes after the rows present when Finish runs, so the built-up rows must be added
  // before Finish.
  builtGrid_->setRowStretch(builtGrid_->rowCount(), 1);
  auto* sections = new QHBoxLayout;
  sections->addWidget(rolledBox);
  sections->addWidget(builtBox, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(kindBox);
  layout->addLayout(factorGrid);
  layout->addLayout(sections, 1);
  layout->addLayout(FormParts::ButtonRow({BtnOK, BtnCancel, BtnHelp}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* kinds = new QButtonGroup(this);
  kinds->addButton(ColumnKind);
  kinds->addButton(BeamKind);
  auto* sectionKinds = new QButtonGroup(this);
  sectionKinds->addButton(RolledSection);
  sectionKinds->addButton(BuiltUpSection);
  // Starting state: a column, built up.
  ColumnKind->setChecked(true);
  BuiltUpSection->setChecked(true);
  // The rolled list stays disabled until a rolled section is chosen.
  SetControlEnabled(RolledList, false);
  UpdateBuiltUpControls();

  // toggled fires on both checking and unchecking, and the handler reads the current state each
  // time.
  connect(RolledSection, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

void SteelTypeForm::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  // The first show alone fills the fields, so a later show keeps the user's edits.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void SteelTypeForm::RadioButton1Click() {
  const bool rolled = RolledSection->isChecked();
  if (rolled) {
    // The choices are rebuilt each time a rolled section is chosen, and rolled_ keeps them for
    // ShowSection.
    rolled_ = RolledSectionChoices();
    FillRolledList(RolledList, rolled_);
  }
  SetControlEnabled(RolledList, rolled);
  UpdateBuiltUpControls();
}

bool SteelTypeForm::IsBuiltUp() const { return BuiltUpSection->isChecked(); }

std::string SteelTypeForm::KindChosen() const { return ColumnKind->isChecked() ? "COT" : "DAM"; }

void SteelTypeForm::FormShow() {
  // The factors reset to 1 first. When editing, ShowEntry then overwrites them with the entry's
  // values.
  for (QLineEdit* e : {ConditionFactor, InPlaneFactor, OutOfPlaneFactor}) e->setText("1");
  if (!adding_) ShowEntry();
}

void SteelTypeForm::ShowCommonFields(const std::string& name, double gm, double px, double py,
                                     const std::string& kind) {
  TypeName->setText(QString::fromStdString(name));
  ConditionFactor->setText(RealQ(gm));
  InPlaneFactor->setText(RealQ(px));
  OutOfPlaneFactor->setText(RealQ(py));
  // A kind other than "COT" or "DAM" leaves the member-kind radios as they were.
  if (kind == "COT") ColumnKind->setChecked(true);
  if (kind == "DAM") BeamKind->setChecked(true);
}

bool SteelTypeForm::ShowSection(const std::string& ktd) {
  // "ITH" means built up, which leaves the section radios unchanged and returns true.
  if (ktd == "ITH") return true;
  // If this check changes the radio, toggled fills rolled_ before the lookup below. An unmatched
  // name selects no row.
  RolledSection->setChecked(true);
  RolledList->setCurrentRow(RolledChoiceOfSection(rolled_, ktd));
  return false;
}

// The extra fields are read only when the three common factors have read within their ranges.
bool SteelTypeForm::ReadFactors(double& gm, double& px, double& py,
                                std::initializer_list<RangedField> more) const {
  // The factors within the ranges the model file takes.
  return ReadEditsInRange({{ConditionFactor, &gm, ranges::kConditionFactor},
                           {InPlaneFactor, &px, ranges::kInPlaneFactor},
                           {OutOfPlaneFactor, &py, ranges::kOutOfPlaneFactor}}) &&
         ReadEditsInRange(more);
}

bool SteelTypeForm::ReadName(std::string& name) const {
  if (!ReadEditName(TypeName, name)) return false;
  // A name that reads but is empty is refused with its own message, and focus returns to the name
  // field.
  if (!name.empty()) return true;
  ShowMessageBox(GetText(kTextNoTypeName));
  TypeName->setFocus(Qt::OtherFocusReason);
  return false;
}

void SteelTypeForm::BtnOKClick() {
  if (StoreEntry()) accept();
}

}  // namespace vek
