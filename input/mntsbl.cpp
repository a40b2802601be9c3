#include "input/mntsbl.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/connectiondefaults.h"
#include "common/boltweld.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

namespace {
constexpr int kOrdinary = 0, kPrecise = 1, kHighStrength = 2;
}  // namespace

TfrmTSBulong::TfrmTSBulong(QWidget* parent) : ConnectionParamsDialog(parent) {
  setObjectName("frmTSBulong");
  setWindowTitle(QString::fromUtf8("#16032:Thông số bu lông"));
  ComboBox14 = GradeCombo("ComboBox14");
  ComboBox1 = ChoiceCombo("ComboBox1", {"#16039:Thường, thô", "#16040:Tinh", "#16041:Cường độ cao"}, false);
  ComboBox15 = ChoiceCombo("ComboBox15", {}, false);
  for (const BoltClass& c : BoltClasses()) ComboBox15->addItem(QString::fromLatin1(c.name));
  Edit4 = StrengthEdit("Edit4");
  Edit8 = StrengthEdit("Edit8");
  Edit3 = StrengthEdit("Edit3");
  ComboBox8 = ChoiceCombo("ComboBox8",
                       {"1.02", "1.06", "1.12", "1.17", "1.20", "1.25", "1.30", "1.35", "1.50", "1.70"},
                       true);
  ComboBox4 = ChoiceCombo("ComboBox4", {"0.85", "0.90", "1.00"}, true);
  ComboBox7 = ChoiceCombo("ComboBox7", {"0.25", "0.35", "0.42", "0.50", "0.58"}, true);
  ComboBox6 = ChoiceCombo("ComboBox6", {"16", "18", "20", "22", "24", "27", "30", "36", "42", "48"},
                       false);
  ComboBox6->setMinimumWidth(60);
  SpeedButton3 = new QToolButton(this);
  SpeedButton3->setText(">>");
  SpeedButton3->setObjectName("SpeedButton3");
  SpeedButton3->setMinimumWidth(30);
  Edit5 = new QLineEdit(this);
  Edit5->setObjectName("Edit5");
  Edit5->setMinimumWidth(200);
  SpeedButton1 = NewButton(this, "SpeedButton1", "#21:Đồ&ng ý");
  SpeedButton2 = NewButton(this, "SpeedButton2", "#22:&Huỷ bỏ");

  auto* grid = new QGridLayout;
  AddChoice(GridRow(grid, 0, 0, "Label1", "#16014:Mác thép", ComboBox14), ComboBox14);
  AddChoice(GridRow(grid, 1, 0, "Label2", "#16033:Loại bu lông", ComboBox1), ComboBox1);
  AddChoice(GridRow(grid, 2, 0, "Label4", "#16034:Độ bền lớp", ComboBox15), ComboBox15);
  GridRow(grid, 3, 0, "Label5", "#16017:Cường độ chịu kéo", Edit4);
  Label8 = GridRow(grid, 4, 0, "Label8", "#16019:Cường độ chịu cắt", Edit8);
  Label3 = GridRow(grid, 5, 0, "Label3", "#16035:Cường độ ép mặt", Edit3);
  GridRow(grid, 0, 3, "Label6", "#16036:Hệ số tin cậy", ComboBox8);
  GridRow(grid, 1, 3, "Label7", "#16024:Hệ số ĐKLV", ComboBox4);
  GridRow(grid, 2, 3, "Label9", "#16037:Hệ số ma sát", ComboBox7);
  grid->addWidget(NewLabel(this, "Label10", "#16038:Đường kính"), 3, 3);
  auto* diameters = new QHBoxLayout;
  diameters->addWidget(ComboBox6);
  diameters->addWidget(SpeedButton3);
  diameters->addStretch(1);
  grid->addLayout(diameters, 3, 4);
  grid->addWidget(Edit5, 4, 3, 1, 2);
  grid->setColumnMinimumWidth(2, 20);
  for (QLineEdit* e : {Edit4, Edit8, Edit3}) AddStrength(e);
  LayOut(grid, SpeedButton1, SpeedButton2);

  for (QComboBox* list : {ComboBox14, ComboBox15})
    connect(list, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);

  {
    const QSignalBlocker b1(ComboBox14), b2(ComboBox1), b3(ComboBox15);
    ComboBox14->setCurrentIndex(0);
    ComboBox1->setCurrentIndex(kOrdinary);
    ComboBox15->setCurrentIndex(ComboBox15->findText(QString::fromLatin1(kResetBoltClass)));
  }
  // The defaults of common/connectiondefaults.h, chosen by their values.
  ChooseValue(ComboBox4, kResetBoltCondition);
  ComboBox6->setCurrentIndex(0);
  ChooseValue(ComboBox7, kResetFriction);
  ChooseValue(ComboBox8, kResetBoltHstc);
  // A model without a list (a file whose line begins with its first key) shows the list the
  // connection step then takes.
  const std::string& stored = Model().SlBuLong.Diameters;
  Edit5->setText(QString::fromStdString(stored.empty() ? DiameterListText(kResetBoltDiameters)
                                                       : stored));
  TranslateNewForm();
  // Bolt diameters in millimetres; the label names the list of them below it.
  auto* diameterLabel = findChild<QLabel*>("Label10");
  diameterLabel->setBuddy(Edit5);
  AppendUnit(diameterLabel, " (mm)");
  StartInDefaultMode();
  // The model's bolts as they stand, typed.
  const TSlBuLong& b = Model().SlBuLong;
  {
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(std::clamp(static_cast<int>(b.LOAI) - 1, kOrdinary, kHighStrength));
  }
  ComboBox8->setEditText(RealQ(b.HSTC));
  ComboBox4->setEditText(RealQ(b.DKLV));
  ComboBox7->setEditText(RealQ(b.HSMS));
  tension_ = b.RK;
  shear_ = b.RC;
  bearing_ = b.REM;
  ShowEnteredValues();
  ComboBox1Change();
}

void TfrmTSBulong::BoltDefaultsByGrade() {
  if (DefaultMode()) {
    const double f = StressFactor();
    const int grade = ComboBox14->currentIndex();
    const int type = ComboBox1->currentIndex();
    if (grade >= 0 && grade < static_cast<int>(kConnectionSteels.size())) {
      const TConnectionSteel& s = kConnectionSteels[static_cast<std::size_t>(grade)];
      run_ = s.Run * f;
      // High-strength bolts keep the bearing of the previous recompute.
      if (type == kPrecise) bearing_ = s.BearingPrecise * f;
      if (type == kOrdinary) bearing_ = s.BearingOrdinary * f;
    }
    const int cls = ComboBox15->currentIndex();
    if (cls >= 0 && cls < static_cast<int>(BoltClasses().size())) {
      const BoltClass& c = BoltClasses()[static_cast<std::size_t>(cls)];
      shear_ = c.fvb * kTonnesPerSquareMetreInMpa * f;
      tension_ = c.ftb * kTonnesPerSquareMetreInMpa * f;
    }
    if (type == kHighStrength) tension_ = kFrictionGripTensionFactor * run_;
  }
  ShowValue(Edit4, tension_);
  ShowValue(Edit8, shear_);
  ShowValue(Edit3, bearing_);
}

void TfrmTSBulong::ComboBox1Change() {
  const bool highStrength = ComboBox1->currentIndex() == kHighStrength;
  SetControlEnabled(Edit8, !highStrength);
  SetControlEnabled(Edit3, !highStrength);
  Label8->setEnabled(!highStrength);
  Label3->setEnabled(!highStrength);
  ComboBox4->setEnabled(highStrength);
  ComboBox7->setEnabled(highStrength);
  Recompute();
}

void TfrmTSBulong::SpeedButton3Click() { AppendDiameter(Edit5, ComboBox6); }

void TfrmTSBulong::BitBtn1Click() {
  // Every field is read before the settings change: a field that does not read leaves them as
  // they were, with the dialog open and the field focused.
  TSlBuLong w = Model().SlBuLong;
  if (!ReadReals({{Edit4, &w.RK}, {Edit8, &w.RC}, {Edit3, &w.REM}}) ||
      !StrengthsInRange(BoltStrengthsAtReset(w.RK, w.RC, w.REM),
                        {{Edit4, w.RK}, {Edit8, w.RC}, {Edit3, w.REM}}) ||
      !ReadFactors({{ComboBox8->lineEdit(), &w.HSTC, ranges::kConnectionFactor},
                    {ComboBox4->lineEdit(), &w.DKLV, ranges::kConnectionFactor},
                    {ComboBox7->lineEdit(), &w.HSMS, ranges::kFriction}}) ||
      !DiametersRead(Edit5, w.Diameters))
    return;
  w.LOAI = static_cast<std::uint8_t>(std::max(0, ComboBox1->currentIndex()) + 1);
  TModel& m = Model();
  m.SlBuLong = w;
  ModelChanged();
  accept();
}

bool RunTfrmTSBulong(QWidget* parent) {
  TfrmTSBulong dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
