#include "loads/mnttht.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/formkit.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 1;
}  // namespace

TfrmTTHT::TfrmTTHT(QWidget* parent)
    : FourPointLoadDialog(parent, "#15601:Trường hợp tải trọng", 27, kHelpTopic) {
  setObjectName("frmTTHT");
  setWindowTitle(QString::fromUtf8("#15000:Tải trọng phân bố không đều trên phần tử thanh"));
  MakeFourPointFields("#15602:Phương", "#15607:Khoảng cách tương đối",
                      "#15608:Khoảng cách chính xác");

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

  FinishFrame(fields);
  ShowUnits();
}

void TfrmTTHT::ShowUnits() {
  ShowUnit(Label4, ForcePerLengthUnitSuffix(Model()));
  ShowUnit(Label3, DistanceUnit(RadioButton4->isChecked()));
}

TBarLoad TfrmTTHT::LoadOf(LoadDirection direction, const std::array<double, 4>& d,
                          const std::array<double, 4>& v) {
  return PiecewiseLoad(direction, d, v);
}

bool RunTfrmTTHT(QWidget* parent) {
  TfrmTTHT dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
