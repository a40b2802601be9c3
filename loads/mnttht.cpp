#include "loads/mnttht.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/formkit.h"
#include "loads/mntttt.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 1;
}  // namespace

TfrmTTHT::TfrmTTHT(QWidget* parent)
    : BarLoadDialog(parent, "#15601:Trường hợp tải trọng", 27, kHelpTopic) {
  setObjectName("frmTTHT");
  setWindowTitle(QString::fromUtf8("#15000:Tải trọng phân bố không đều trên phần tử thanh"));
  Label2 = NewLabel(this, "Label2", "#15602:Phương");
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
  RadioButton3 = NewRadio(this, "RadioButton3", "#15607:Khoảng cách tương đối");
  RadioButton4 = NewRadio(this, "RadioButton4", "#15608:Khoảng cách chính xác");
  RadioButton3->setChecked(true);
  auto* distanceGroup = new QButtonGroup(this);
  distanceGroup->addButton(RadioButton3);
  distanceGroup->addButton(RadioButton4);

  auto* directionRow = new QHBoxLayout;
  directionRow->addWidget(Label2);
  directionRow->addWidget(ComboBox2);
  directionRow->addStretch();
  auto* grid = FourPointGrid(Label3, Label4, DistanceEdits, ValueEdits);
  auto* distanceRow = DistanceModeRow(RadioButton3, RadioButton4);
  auto* fields = new QVBoxLayout;
  fields->addLayout(directionRow);
  fields->addLayout(grid);
  fields->addLayout(distanceRow);

  connect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
  connect(RadioButton4, &QRadioButton::clicked, this, [this] { RadioButton4Click(); });
  FinishFrame(fields);
  // The values are forces per length.
  ShowUnit(Label4, ForcePerLengthUnitSuffix(Model()));
  ShowUnit(Label3, DistanceUnit(false));
}

void TfrmTTHT::RadioButton3Click() {
  ResetDistances(DistanceEdits, false);
  ShowUnit(Label3, DistanceUnit(false));
}

void TfrmTTHT::RadioButton4Click() {
  ResetDistances(DistanceEdits, true);
  ShowUnit(Label3, DistanceUnit(true));
}

bool TfrmTTHT::ReadLoad(TBarLoad& load, BarLoadPlacement& placement) {
  placement.Absolute = RadioButton4->isChecked();
  placement.DistanceCount = 4;
  std::array<double, 4> d{}, v{};
  if (!ReadDistancesAndValues(DistanceEdits, placement.Absolute, ValueEdits, d, v)) return false;
  const auto direction = static_cast<LoadDirection>(std::max(ComboBox2->currentIndex(), 0));
  load = PiecewiseLoad(direction, d, v);
  return true;
}

bool RunTfrmTTHT(QWidget* parent) {
  TfrmTTHT dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
