#include "input/mntsbln.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/connectiondefaults.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "common/ui/editvalidation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

TfrmTSBLNeo::TfrmTSBLNeo(QWidget* parent) : ConnectionParamsDialog(parent) {
  setObjectName("frmTSBLNeo");
  setWindowTitle(QString::fromUtf8("#16042:Thông số bu lông neo"));
  ComboBox18 = GradeCombo("ComboBox18");
  ComboBox17 = ChoiceCombo("ComboBox17", {"0.80", "0.90", "0.95", "1.05", "1.00", "1.10"}, true);
  Edit12 = StrengthEdit("Edit12");
  ComboBox3 = ChoiceCombo("ComboBox3",
                       {"20", "22", "24", "27", "30", "36", "42", "48", "56", "64", "72", "80", "90",
                        "100"},
                       false);
  ComboBox3->setMinimumWidth(60);
  SpeedButton5 = new QToolButton(this);
  SpeedButton5->setText(">>");
  SpeedButton5->setObjectName("SpeedButton5");
  SpeedButton5->setMinimumWidth(30);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  Edit2->setMinimumWidth(200);
  SpeedButton1 = NewButton(this, "SpeedButton1", "#21:Đồ&ng ý");
  SpeedButton2 = NewButton(this, "SpeedButton2", "#22:&Huỷ bỏ");

  auto* grid = new QGridLayout;
  AddChoice(GridRow(grid, 0, 0, "Label1", "#16014:Mác thép", ComboBox18), ComboBox18);
  GridRow(grid, 1, 0, "Label2", "#16024:Hệ số ĐKLV", ComboBox17);
  GridRow(grid, 2, 0, "Label3", "#16017:Cường độ chịu kéo", Edit12);
  grid->addWidget(NewFieldLabel(this, "Label4", "#16043:Đường kính ", Edit2), 3, 0);
  auto* diameters = new QHBoxLayout;
  diameters->addWidget(ComboBox3);
  diameters->addWidget(SpeedButton5);
  diameters->addStretch(1);
  grid->addLayout(diameters, 3, 1);
  grid->addWidget(Edit2, 4, 0, 1, 2);
  AddStrength(Edit12);
  LayOut(grid, SpeedButton1, SpeedButton2);

  connect(ComboBox18, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);

  {
    const QSignalBlocker block(ComboBox18);
    ComboBox18->setCurrentIndex(0);
  }
  ChooseValue(ComboBox17, kResetAnchorCondition);
  ComboBox3->setCurrentIndex(0);
  // A model without a list shows the list the connection step then takes.
  const std::string& stored = Model().SlBuLongNeo.Diameters;
  Edit2->setText(QString::fromStdString(stored.empty() ? DiameterListText(kResetAnchorDiameters)
                                                       : stored));
  TranslateNewForm();
  // Bolt diameters in millimetres.
  AppendUnit(findChild<QLabel*>("Label4"), " (mm)");
  StartInDefaultMode();
  // The model's anchor bolts as they stand, typed.
  const TSlBuLongNeo& a = Model().SlBuLongNeo;
  ComboBox17->setEditText(RealQ(a.DKLV));
  tension_ = a.RK;
  ShowEnteredValues();
}

void TfrmTSBLNeo::AnchorBoltDefaults() {
  if (DefaultMode()) {
    const int grade = ComboBox18->currentIndex();
    if (grade >= 0 && grade < static_cast<int>(kConnectionSteels.size()))
      run_ = kConnectionSteels[static_cast<std::size_t>(grade)].Run * StressFactor();
    tension_ = kAnchorBoltFactor * run_;
  }
  ShowValue(Edit12, tension_);
}

void TfrmTSBLNeo::SpeedButton5Click() { AppendDiameter(Edit2, ComboBox3); }

void TfrmTSBLNeo::BitBtn1Click() {
  // Both numbers are read before the settings change.
  TSlBuLongNeo w = Model().SlBuLongNeo;
  if (!ReadReals({{Edit12, &w.RK}}) ||
      !StrengthsInRange(AnchorStrengthAtReset(w.RK), {{Edit12, w.RK}}) ||
      !ReadFactors({{ComboBox17->lineEdit(), &w.DKLV, ranges::kConnectionFactor}}) ||
      !DiametersRead(Edit2, w.Diameters))
    return;
  TModel& m = Model();
  m.SlBuLongNeo = w;
  ModelChanged();
  accept();
}

bool RunTfrmTSBLNeo(QWidget* parent) {
  TfrmTSBLNeo dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
