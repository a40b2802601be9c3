#include "loads/mntttt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 1;
constexpr int kMsgNoLoad = 16009;
constexpr int kDirectionZ = 5;
}  // namespace

void FillDirections(QComboBox* combo) {
  for (const char* d : {"  1", "  2", "  3", "  X", "  Y", "  Z"}) combo->addItem(d);
  combo->setCurrentIndex(kDirectionZ);
}

bool ReadDistancesAndValues(const std::array<QLineEdit*, 4>& distances, bool absolute,
                            const std::array<QLineEdit*, 4>& values, std::array<double, 4>& d,
                            std::array<double, 4>& v) {
  bool ok = false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (absolute)
      ReadEditInRange(distances[i], d[i], ok, InModelUnits(ranges::kLoadDistance, Model()));
    else
      ReadEditFraction(distances[i], d[i], ok);
    if (!ok) return false;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    ReadEditInRange(values[i], v[i], ok, InModelUnits(ranges::kLoadValue, Model()));
    if (!ok) return false;
  }
  if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) {
    ShowMessageBox(GetText(kMsgNoLoad));
    values[0]->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

QGridLayout* FourPointGrid(QLabel* distanceLabel, QLabel* valueLabel,
                           const std::array<QLineEdit*, 4>& distances,
                           const std::array<QLineEdit*, 4>& values) {
  auto* grid = new QGridLayout;
  grid->addWidget(distanceLabel, 0, 0);
  grid->addWidget(valueLabel, 1, 0);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    grid->addWidget(distances[k], 0, i + 1);
    grid->addWidget(values[k], 1, i + 1);
    // Each label names the four fields of its row.
    CaptionField(distances[k], distanceLabel);
    CaptionField(values[k], valueLabel);
  }
  return grid;
}

QHBoxLayout* DistanceModeRow(QRadioButton* relative, QRadioButton* absolute) {
  auto* row = new QHBoxLayout;
  row->addWidget(relative);
  row->addWidget(absolute);
  row->addStretch();
  return row;
}

void ResetDistances(const std::array<QLineEdit*, 4>& distances, bool absolute) {
  const char* relative[] = {"0.00", "0.25", "0.75", "1.00"};
  for (std::size_t i = 0; i < 4; ++i) distances[i]->setText(absolute ? "0" : relative[i]);
  distances[0]->setFocus(Qt::OtherFocusReason);
}

void FourPointLoadDialog::MakeFourPointFields(const char* directionText, const char* relativeText,
                                              const char* absoluteText) {
  Label2 = NewLabel(this, "Label2", directionText);
  ComboBox2 = NewCombo(this, "ComboBox2");
  FillDirections(ComboBox2);
  Label3 = NewLabel(this, "Label3", "#16005:Khoảng cách");
  Label4 = NewLabel(this, "Label4", "#16006:Giá trị");
  const char* distanceNames[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
  const char* distanceTexts[] = {"0", "0.25", "0.75", "1"};
  const char* valueNames[] = {"Edit5", "Edit6", "Edit7", "Edit8"};
  for (std::size_t i = 0; i < 4; ++i) {
    DistanceEdits[i] = NewEdit(this, distanceNames[i], distanceTexts[i]);
    ValueEdits[i] = NewEdit(this, valueNames[i], "0");
  }
  RadioButton3 = NewRadio(this, "RadioButton3", relativeText);
  RadioButton4 = NewRadio(this, "RadioButton4", absoluteText);
  RadioButton3->setChecked(true);
  auto* distanceGroup = new QButtonGroup(this);
  distanceGroup->addButton(RadioButton3);
  distanceGroup->addButton(RadioButton4);
  connect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
  connect(RadioButton4, &QRadioButton::clicked, this, [this] { RadioButton4Click(); });
}

void FourPointLoadDialog::RadioButton3Click() {
  ResetDistances(DistanceEdits, false);
  ShowUnits();
}

void FourPointLoadDialog::RadioButton4Click() {
  ResetDistances(DistanceEdits, true);
  ShowUnits();
}

bool FourPointLoadDialog::ReadLoad(TBarLoad& load, BarLoadPlacement& placement) {
  placement.Absolute = RadioButton4->isChecked();
  placement.DistanceCount = 4;
  std::array<double, 4> d{}, v{};
  if (!ReadDistancesAndValues(DistanceEdits, placement.Absolute, ValueEdits, d, v)) return false;
  load = LoadOf(static_cast<LoadDirection>(std::max(ComboBox2->currentIndex(), 0)), d, v);
  return true;
}

TfrmTTTT::TfrmTTTT(QWidget* parent)
    : FourPointLoadDialog(parent, "#16001:Trường hợp tải trọng", 27, kHelpTopic) {
  setObjectName("frmTTTT");
  setWindowTitle(QString::fromUtf8("#16000:Tải trọng tập trung trên phần tử thanh"));
  RadioButton1 = NewRadio(this, "RadioButton1", "#16002:Lực");
  RadioButton2 = NewRadio(this, "RadioButton2", "#16003:Mô men");
  RadioButton1->setChecked(true);
  auto* kindGroup = new QButtonGroup(this);
  kindGroup->addButton(RadioButton1);
  kindGroup->addButton(RadioButton2);
  MakeFourPointFields("#16004:Phương", "#16007:Khoảng cách tương đối",
                      "#16008:Khoảng cách chính xác");

  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(RadioButton1);
  kindRow->addWidget(RadioButton2);
  kindRow->addStretch();
  kindRow->addWidget(Label2);
  kindRow->addWidget(ComboBox2);
  auto* grid = FourPointGrid(Label3, Label4, DistanceEdits, ValueEdits);
  auto* distanceRow = DistanceModeRow(RadioButton3, RadioButton4);
  auto* fields = new QVBoxLayout;
  fields->addLayout(kindRow);
  fields->addLayout(grid);
  fields->addLayout(distanceRow);

  connect(RadioButton1, &QRadioButton::clicked, this, [this] { ShowUnits(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { ShowUnits(); });
  FinishFrame(fields);
  ShowUnits();
}

void TfrmTTTT::ShowUnits() {
  ShowUnit(Label3, DistanceUnit(RadioButton4->isChecked()));
  ShowUnit(Label4, RadioButton2->isChecked() ? MomentUnitSuffix(Model()) : ForceUnitSuffix(Model()));
}

TBarLoad TfrmTTTT::LoadOf(LoadDirection direction, const std::array<double, 4>& d,
                          const std::array<double, 4>& v) {
  return PointLoad(RadioButton2->isChecked(), direction, d, v);
}

bool RunTfrmTTTT(QWidget* parent) {
  TfrmTTTT dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
