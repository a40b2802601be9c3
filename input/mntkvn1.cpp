/*
 * Builds the steel design-type form on SteelTypeForm's shared fields and adds a section-increase
 * factor and a built-up group: a fixed height or width, a plate-thickness list and three section
 * proportions. Each check box gates its edits through UpdateBuiltUpControls, which also follows
 * IsBuiltUp. ShowEntry fills the form from the edited TTKeThep of the model's working design list,
 * and StoreEntry reads it back, refusing any field outside its range, before passing it to Store.
 */
#include "input/mntkvn1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <utility>

#include "common/tcvn3.h"
#include "common/thuvien.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "common/ui/rangededit.h"
#include "model/modelranges.h"

namespace vek {

namespace {
constexpr double kSizeGiven = 0.000001;   // a fixed height or width above this is given
// A positive B/H that StoreEntry writes is above kRatioStored and so above this, so its box
// reopens checked.
constexpr double kRatioShown = 0.00001;   // proportions above this reopen with their box checked
constexpr double kRatioStored = 0.0001;   // proportions are stored when B/H exceeds this
}  // namespace

TfrmTKVN1::TfrmTKVN1(QWidget* parent, bool adding, std::uint16_t editIndex)
    : SteelTypeForm(parent, adding, editIndex,
                    {"frmTKVN1", "#9853:Thông số thiết kế cấu kiện", "#13801:Tên kiểu thiết kế",
                     "Label4", "Label5"}) {
  FormParts parts(this);
  IncreaseLabel = parts.Label("Label3", "#14105:Hệ số tăng tiết diện");
  // The factor opens at 1.05; ShowEntry replaces it with the entry's HSTD when there is an entry
  // to edit.
  SectionIncrease = parts.Edit("Ed_HsTangTD", 70, "1.05");
  HeightGiven = parts.Box("CheckBox3", "#14115:Chiều cao (h)");
  Height = parts.Edit("Ed_ChieuCao", 70);
  WidthGiven = parts.Box("CheckBox2", "#14116:Chiều rộng (b)");
  Width = parts.Edit("Ed_ChieuRong", 70);
  ThicknessesGiven = parts.Box("CheckBox1", "#14117:Chiều dầy thép sử dụng (mm)");
  Thickness = parts.Edit("Ed_ChieuDayThep", 40);
  AddThickness = new QPushButton(">>", this);
  AddThickness->setObjectName("SpeedButton1");
  AddThickness->setFixedWidth(32);
  Thicknesses = parts.Edit("Ed_ListChieuDay", 120);
  // Removes any cap on the list's width, so the stretch of 1 given in its row below can widen it.
  Thicknesses->setMaximumWidth(QWIDGETSIZE_MAX);
  // The thickness and the list stand under their check box, which names them.
  for (QLineEdit* edit : {Thickness, Thicknesses})
    NameField(edit, "#14117:Chiều dầy thép sử dụng (mm)");
  ProportionsGiven = parts.Box("chTyLeTD", "#14118:Nhập tỷ lệ tiết diện (nếu cần)");
  WidthRatioLabel = parts.Label("Label6", "B/H");
  WidthRatio = parts.Edit("edbh", 50);
  WebRatioLabel = parts.Label("Label7", "dtb/H");
  WebRatio = parts.Edit("eddtbh", 50);
  FlangeRatioLabel = parts.Label("Label8", "dtc/H");
  FlangeRatio = parts.Edit("eddtch", 50);

  QGridLayout* built = BuiltUpGrid();
  AddLabelledRow(built, 1, 0, HeightGiven, Height);
  AddLabelledRow(built, 2, 0, WidthGiven, Width);
  built->addWidget(ThicknessesGiven, 3, 0, 1, 2);
  auto* thickRow = new QHBoxLayout;
  thickRow->addSpacing(18);
  thickRow->addWidget(Thickness);
  thickRow->addWidget(AddThickness);
  thickRow->addWidget(Thicknesses, 1);
  built->addLayout(thickRow, 4, 0, 1, 2);
  built->addWidget(ProportionsGiven, 5, 0, 1, 2);
  auto* ratioRow = new QHBoxLayout;
  ratioRow->addSpacing(18);
  for (auto [label, edit] : {std::pair{WidthRatioLabel, WidthRatio}, {WebRatioLabel, WebRatio},
                             {FlangeRatioLabel, FlangeRatio}}) {
    label->setBuddy(edit);
    ratioRow->addWidget(label);
    ratioRow->addWidget(edit);
  }
  ratioRow->addStretch(1);
  built->addLayout(ratioRow, 6, 0, 1, 2);

  // Height and width exclude each other.
  for (auto [box, other] : {std::pair{HeightGiven, WidthGiven}, {WidthGiven, HeightGiven}}) {
    connect(box, &QCheckBox::toggled, this, [this, other](bool on) {
      if (on) other->setChecked(false);
      UpdateBuiltUpControls();
    });
  }
  connect(ThicknessesGiven, &QCheckBox::toggled, this, [this] { UpdateBuiltUpControls(); });
  connect(ProportionsGiven, &QCheckBox::toggled, this, [this] { UpdateBuiltUpControls(); });
  connect(AddThickness, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  // The form opens with every box unchecked and its edits empty and disabled.
  Finish({{ConditionLabel, ConditionFactor},
          {IncreaseLabel, SectionIncrease},
          {InPlaneLabel, InPlaneFactor},
          {OutOfPlaneLabel, OutOfPlaneFactor}});
  // h and b in the model's length unit.
  for (QCheckBox* box : {HeightGiven, WidthGiven})
    box->setText(box->text() + QString::fromStdString(LengthUnitSuffix(Model())));
}

// Every built-up control follows IsBuiltUp first and its own check box second, so leaving the
// built-up case disables them all while the boxes keep their check states.
void TfrmTKVN1::UpdateBuiltUpControls() {
  const bool built = IsBuiltUp();
  for (QWidget* w :
       std::initializer_list<QWidget*>{ThicknessesGiven, WidthGiven, HeightGiven, ProportionsGiven})
    w->setEnabled(built);
  SetControlEnabled(Height, built && HeightGiven->isChecked());
  SetControlEnabled(Width, built && WidthGiven->isChecked());
  const bool thick = built && ThicknessesGiven->isChecked();
  SetControlEnabled(Thickness, thick);
  SetControlEnabled(Thicknesses, thick);
  AddThickness->setEnabled(thick);
  const bool ratios = built && ProportionsGiven->isChecked();
  for (QLineEdit* e : {WidthRatio, WebRatio, FlangeRatio}) SetControlEnabled(e, ratios);
}

// Nothing changes without an edited entry; when ShowCommon returns false only the section factor
// has been filled and the built-up controls stay as they were.
void TfrmTKVN1::ShowEntry() {
  const TTKeThep* d = EditedEntry(Model().DesignDefsWork);
  if (!d) return;
  SectionIncrease->setText(RealQ(d->HSTD));
  if (!ShowCommon(*d)) return;
  if (d->FIXH > kSizeGiven) {
    HeightGiven->setChecked(true);
    Height->setText(RealQ(d->FIXH));
  }
  if (d->FIXB > kSizeGiven) {
    WidthGiven->setChecked(true);
    Width->setText(RealQ(d->FIXB));
  }
  // The box is checked only for a list: "TD" in any case, or an empty or one-character text,
  // leaves it unchecked, while "8,10" checks it; the text is shown either way.
  if (Utf8Length(d->FIXD) > 1 && UpperAscii(d->FIXD) != "TD") ThicknessesGiven->setChecked(true);
  Thicknesses->setText(QString::fromStdString(d->FIXD));
  // The three proportions are shown together, only when B/H is above kRatioShown; otherwise their
  // edits keep their text.
  if (d->TLBH > kRatioShown) {
    ProportionsGiven->setChecked(true);
    WidthRatio->setText(RealQ(d->TLBH));
    FlangeRatio->setText(RealQ(d->TLDCH));
    WebRatio->setText(RealQ(d->TLDBH));
  }
}

// Appends one thickness to the comma list: "8,10" with 12 becomes "8,10,12", an empty list becomes
// "12". A value that does not read, or lies outside the plate-thickness range, is refused and
// nothing is added.
void TfrmTKVN1::SpeedButton1Click() {
  std::int32_t thickness = 0;
  bool ok = false;
  ReadEditNonNegInt(Thickness, thickness, ok);
  if (!ok) return;
  if (!InFieldRange(thickness, ranges::kPlateThickness)) {
    RefuseOutOfRange(Thickness, ranges::kPlateThickness);
    return;
  }
  QString list = Thicknesses->text();
  if (!list.isEmpty()) list += ',';
  Thicknesses->setText(list + QString::number(thickness));
  Thickness->setFocus(Qt::OtherFocusReason);
}

// A false from StartEntry, or from ReadCommon with the section factor in its growth range, stops
// here with nothing stored.
bool TfrmTKVN1::StoreEntry() {
  auto& work = Model().DesignDefsWork;
  TTKeThep d;
  std::string name;
  if (!StartEntry(work, NewDesignType(), d, name) ||
      !ReadCommon(d, {{SectionIncrease, &d.HSTD, ranges::kSectionGrowth}}))
    return false;
  // Outside the built-up case KTD, the fixed sizes, the thickness list and the proportions keep
  // the values d had after StartEntry.
  if (IsBuiltUp()) {
    d.KTD = "ITH";
    double fixH = 0, fixB = 0;
    // The size range is converted to the model's length unit, the unit the height and width boxes
    // show.
    const FieldRange size = InModelUnits(ranges::kFixedSectionSize, Model());
    // An unchecked size stays 0, which ShowEntry takes as not given because it is not above
    // kSizeGiven.
    if (HeightGiven->isChecked() && !ReadEditsInRange({{Height, &fixH, size}})) return false;
    if (WidthGiven->isChecked() && !ReadEditsInRange({{Width, &fixB, size}})) return false;
    // The thickness list as the model file and the run take it: empty, "TD" (any thickness), or
    // whole numbers of millimetres separated by ","; anything else would not come back from the
    // file as typed, so it is refused.
    std::string fixD = "TD";
    // With the box unchecked the list is stored as "TD" whatever the edit holds.
    if (ThicknessesGiven->isChecked()) {
      if (!ThicknessListReads(Thicknesses)) return false;
      fixD = EditText(Thicknesses);
    }
    double bh = 0, dtc = 0, dtb = 0;
    if (ProportionsGiven->isChecked() &&
        !ReadEditsInRange({{WidthRatio, &bh, ranges::kSectionProportion},
                           {FlangeRatio, &dtc, ranges::kSectionProportion},
                           {WebRatio, &dtb, ranges::kSectionProportion}}))
      return false;
    d.FIXH = fixH;
    d.FIXB = fixB;
    d.FIXD = fixD;
    // The proportions are written only when B/H is given; otherwise the entry keeps its own.
    if (std::fabs(bh) > kRatioStored) {
      d.TLBH = bh;
      d.TLDCH = dtc;
      d.TLDBH = dtb;
    }
  }
  return Store(work, d, name);
}

}  // namespace vek
