/*
 * Builds the weld parameter dialog and fills it from the model's weld settings. While the dialog
 * is in default mode, it recomputes the five strength fields from the chosen steel grade,
 * electrode and inspection method. The constructor first sets the default choices, then translates
 * the form and enters default mode. Only after that does it overwrite the welding method, the
 * factors and the working strengths with the model's stored values. Changing any of the three
 * lists calls Recompute, which runs WeldDefaultsByGrade. OK builds a copy of the settings field by
 * field and replaces the model's settings only when every read succeeds.
 */
#include "input/mntshan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "common/connectiondefaults.h"
#include "common/messagesink.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "common/steelgrades.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

namespace {
// Index of the first inspection item in ComboBox10. The default mode applies the butt-weld
// ordinary-inspection factor to the tension strength only while this index is selected.
constexpr int kOrdinaryInspection = 0;
// The working-condition factors the file keeps, as the list offers them: item i stands for
// DKLV=i (ranges::kWeldConditionFactors).
// The list's text when it names one of those factors: its DKLV, else nothing.
std::optional<std::uint8_t> WeldCondition(const std::string& text) {
  // The comparison is exact, on the parsed double. "0.80" and "0.8" both parse to the same value,
  // so both match the factor at position 0.
  const auto v = ParseEditReal(text);
  // Empty or non-numeric text gives nothing, the same as a number that is not kept. BitBtn1Click
  // parses again to tell the two cases apart.
  if (!v) return std::nullopt;
  for (std::uint8_t i = 0; i < std::size(ranges::kWeldConditionFactors); ++i)
    if (*v == ranges::kWeldConditionFactors[i]) return i;
  return std::nullopt;
}
}  // namespace

TfrmTSHan::TfrmTSHan(QWidget* parent) : ConnectionParamsDialog(parent) {
  setObjectName("frmTSHan");
  setWindowTitle(QString::fromUtf8("#16013:Thông số đường hàn"));
  ComboBox2 = GradeCombo("ComboBox2");
  // The electrode list is filled in kElectrodes order, so a list index is also a kElectrodes index
  // in WeldDefaultsByGrade.
  ComboBox9 = ChoiceCombo("ComboBox9", {}, false);
  for (const TElectrode& e : kElectrodes) ComboBox9->addItem(QString::fromUtf8(e.Name));
  ComboBox10 = ChoiceCombo("ComboBox10", {"#16027:Thông thường", "#16028:Vật lý"}, false);
  Edit6 = StrengthEdit("Edit6");
  Edit7 = StrengthEdit("Edit7");
  Edit9 = StrengthEdit("Edit9");
  Edit10 = StrengthEdit("Edit10");
  Edit11 = StrengthEdit("Edit11");
  Edit1 = StrengthEdit("Edit1");
  // The three factor lists are editable, so a typed value can differ from every item. ComboBox11's
  // items sit at the positions of the DKLV values they stand for.
  ComboBox11 = ChoiceCombo("ComboBox11", {"0.80", "1.00"}, true);
  ComboBox12 = ChoiceCombo("ComboBox12", {"0.7", "0.8", "0.9", "1.1"}, true);
  ComboBox13 = ChoiceCombo("ComboBox13", {"1", "1.05", "1.1", "1.15"}, true);
  ComboBox1 = ChoiceCombo("ComboBox1", {"#16029:Tay", "#16030:Bán tự động", "#16031:Tự động"}, false);
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:&Huỷ bỏ");

  auto* grid = new QGridLayout;
  AddChoice(GridRow(grid, 0, 0, "Label1", "#16014:Mác thép", ComboBox2), ComboBox2);
  AddChoice(GridRow(grid, 1, 0, "Label2", "#16015:Que hàn", ComboBox9), ComboBox9);
  AddChoice(GridRow(grid, 2, 0, "Label3", "#16016:PP kiểm tra hàn", ComboBox10), ComboBox10);
  GridRow(grid, 3, 0, "Label4", "#16017:Cường độ chịu kéo", Edit6);
  GridRow(grid, 4, 0, "Label5", "#16018:Cường độ chịu nén", Edit7);
  GridRow(grid, 5, 0, "Label6", "#16019:Cường độ chịu cắt", Edit9);
  GridRow(grid, 6, 0, "Label7", "#16020:Cường độ góc hàn", Edit10);
  GridRow(grid, 7, 0, "Label8", "#16021:Cường độ góc thép", Edit11);
  GridRow(grid, 0, 3, "Label9", "#16022:PP Hàn", ComboBox1);
  GridRow(grid, 1, 3, "Label10", "#16023:Chiều cao (mm)", Edit1);
  GridRow(grid, 2, 3, "Label11", "#16024:Hệ số ĐKLV", ComboBox11);
  GridRow(grid, 3, 3, "Label12", "#16025:Hệ số Bêta H", ComboBox12);
  GridRow(grid, 4, 3, "Label13", "#16026:Hệ số Bêta B", ComboBox13);
  grid->setColumnMinimumWidth(2, 20);
  for (QLineEdit* e : {Edit6, Edit7, Edit9, Edit10, Edit11}) AddStrength(e);
  LayOut(grid, BtnOK, BtnCancel);

  // Only grade, electrode and inspection feed the default strengths, so only these three lists
  // trigger a recompute.
  for (QComboBox* list : {ComboBox2, ComboBox9, ComboBox10})
    connect(list, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The choice lists start from the default choices (common/connectiondefaults.h); the values
  // are the model's, typed. A model holds a leg above 0: one without (0) shows the reset leg, the
  // one the connection step takes where its input gives none.
  const double height = Model().SlHan.HHAN;
  Edit1->setText(RealQ(height != 0 ? height : kResetWeldLeg));
  ComboBox2->setCurrentIndex(0);
  ComboBox9->setCurrentIndex(0);
  ComboBox10->setCurrentIndex(kOrdinaryInspection);
  ComboBox1->setCurrentIndex(0);
  // The defaults are set before StartInDefaultMode, so default mode starts from the reset choices.
  // The model's method and factors are applied afterwards.
  ComboBox11->setCurrentIndex(kResetWeldCondition);
  ChooseValue(ComboBox12, kResetWeldBh);
  ChooseValue(ComboBox13, kResetWeldBb);
  TranslateNewForm();
  StartInDefaultMode();
  const TSlHan& h = Model().SlHan;
  // A stored value past the list is clamped to its last item. For example, PPHAN 5 with three
  // methods selects index 2.
  ComboBox1->setCurrentIndex(std::min<int>(h.PPHAN, ComboBox1->count() - 1));
  ComboBox11->setCurrentIndex(std::min<int>(h.DKLV, ComboBox11->count() - 1));
  ComboBox12->setEditText(RealQ(h.BH));
  ComboBox13->setEditText(RealQ(h.BB));
  // The stored strengths seed the working values that WeldDefaultsByGrade shows. Outside default
  // mode they stay as the model holds them.
  tension_ = h.RK;
  r_ = h.RN;
  rs_ = h.RC;
  weldMetal_ = h.RGH;
  fusion_ = h.RGT;
  ShowEnteredValues();
}

// In default mode it derives the working values from the tables, scaled by StressFactor. In either
// mode it then writes all five values to their edits.
void TfrmTSHan::WeldDefaultsByGrade() {
  if (DefaultMode()) {
    const double f = StressFactor();
    const int grade = ComboBox2->currentIndex();
    // With no valid grade (for example -1 on an empty list), run_, r_ and rs_ keep their previous
    // values.
    if (grade >= 0 && grade < kSteelGradeCount) {
      const auto g = static_cast<std::size_t>(grade);
      run_ = kConnectionSteels[g].Run * f;
      r_ = kSteelGrades[g].R * f;
      rs_ = kSteelGrades[g].Rc * f;
    }
    // For grade 0 (R 21500) under physical inspection, tension becomes 21500 × f. Under ordinary
    // inspection it is further multiplied by kButtWeldOrdinaryInspection.
    tension_ = ComboBox10->currentIndex() == kOrdinaryInspection ? kButtWeldOrdinaryInspection * r_
                                                                 : r_;
    const int electrode = ComboBox9->currentIndex();
    // An electrode out of range, or one with no positive Strength, leaves weldMetal_ as it was.
    if (electrode >= 0 && electrode < static_cast<int>(kElectrodes.size()) &&
        kElectrodes[static_cast<std::size_t>(electrode)].Strength > 0)
      weldMetal_ = kElectrodes[static_cast<std::size_t>(electrode)].Strength * f;
    // The fusion-boundary strength follows run_, so it changes with the grade and not with the
    // electrode.
    fusion_ = kFusionBoundaryFactor * run_;
  }
  ShowValue(Edit6, tension_);
  ShowValue(Edit7, r_);
  ShowValue(Edit9, rs_);
  ShowValue(Edit10, weldMetal_);
  ShowValue(Edit11, fusion_);
}

void TfrmTSHan::BitBtn1Click() {
  // Every field is read before the settings change: a field that does not read leaves them as
  // they were, with the dialog open and the field focused.
  TSlHan w = Model().SlHan;
  // The weld size above 0: the connections size their welds from it.
  if (!ReadFactors({{Edit1, &w.HHAN, ranges::kWeldLeg}})) return;
  // The range check runs only after all five strengths have read, and it compares them against the
  // strengths at reset.
  if (!ReadReals({{Edit6, &w.RK},
                  {Edit7, &w.RN},
                  {Edit9, &w.RC},
                  {Edit10, &w.RGH},
                  {Edit11, &w.RGT}}) ||
      !StrengthsInRange(WeldStrengthsAtReset(w.RK, w.RN, w.RC, w.RGH, w.RGT),
                        {{Edit6, w.RK}, {Edit7, w.RN}, {Edit9, w.RC}, {Edit10, w.RGH},
                         {Edit11, w.RGT}}))
    return;
  // The working-condition factor: one of the factors the file keeps (0.8 as DKLV=0, 1 as
  // DKLV=1); another is refused naming the choices.
  QLineEdit* factor = ComboBox11->lineEdit();
  const auto condition = WeldCondition(factor->text().toStdString());
  if (!condition) {
    // Empty or unparseable text is refused as a bad field. A number that is simply not one of the
    // factors is refused with the list items joined, for example "0.80, 1.00".
    if (factor->text().trimmed().isEmpty() || !ParseEditReal(factor->text().toStdString())) {
      RefuseField(factor, factor->text().trimmed().isEmpty());
      return;
    }
    QStringList choices;
    for (int i = 0; i < ComboBox11->count(); ++i) choices << ComboBox11->itemText(i);
    RefuseChoice(factor, choices.join(QStringLiteral(", ")).toStdString());
    return;
  }
  if (!ReadFactors({{ComboBox12->lineEdit(), &w.BH, ranges::kConnectionFactor},
                    {ComboBox13->lineEdit(), &w.BB, ranges::kConnectionFactor}}))
    return;
  w.DKLV = *condition;
  // With no method selected the index is -1, which std::max stores as 0.
  w.PPHAN = static_cast<std::uint8_t>(std::max(0, ComboBox1->currentIndex()));
  TModel& m = Model();
  // The whole settings struct is replaced in one assignment, and only after every read above has
  // succeeded.
  m.SlHan = w;
  ModelChanged();
  accept();
}

// The dialog lives on the stack for the modal run only. The model has already been updated by
// BitBtn1Click before exec returns Accepted.
bool RunTfrmTSHan(QWidget* parent) {
  TfrmTSHan dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
