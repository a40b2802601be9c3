#include "loads/mnttpb.h"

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
constexpr int kMsgNoLoad = 16009;
constexpr int kGlobalItem = 1;
}  // namespace

TfrmTTPB::TfrmTTPB(QWidget* parent)
    : BarLoadDialog(parent, "#15601:Trường hợp tải trọng", 22, 0) {
  setObjectName("frmTTPB");
  setWindowTitle(QString::fromUtf8("#15600:Tải trọng phân bố đều trên phần tử thanh"));
  Label2 = NewLabel(this, "Label2", "#15602:Phương");
  ComboBox2 = NewCombo(this, "ComboBox2");
  ComboBox2->addItem(QString::fromUtf8("#15609:Địa phương"));
  ComboBox2->addItem(QString::fromUtf8("#15610:Tổng thể"));
  ComboBox2->setCurrentIndex(kGlobalItem);
  Label3 = NewLabel(this, "Label3", "#15603:Khoảng cách");
  Label4 = NewLabel(this, "Label4", "#15604:Đầu");
  Edit1 = NewEdit(this, "Edit1", "0");
  Label5 = NewLabel(this, "Label5", "#15605:Cuối");
  Edit2 = NewEdit(this, "Edit2", "1");
  Label6 = NewLabel(this, "Label6", "#15606:Giá trị lực theo các phương");
  const char* labelNames[] = {"Label7", "Label8", "Label9"};
  for (std::size_t i = 0; i < 3; ++i) ComponentLabels[i] = NewLabel(this, labelNames[i], "");
  Edit5 = NewEdit(this, "Edit5", "0");
  Edit6 = NewEdit(this, "Edit6", "0");
  Edit7 = NewEdit(this, "Edit7", "0");
  RadioButton3 = NewRadio(this, "RadioButton3", "#15607:Khoảng cách tương đối");
  RadioButton4 = NewRadio(this, "RadioButton4", "#15608:Khoảng cách chính xác");
  RadioButton3->setChecked(true);
  auto* distanceGroup = new QButtonGroup(this);
  distanceGroup->addButton(RadioButton3);
  distanceGroup->addButton(RadioButton4);

  auto* axesRow = new QHBoxLayout;
  axesRow->addWidget(Label2);
  axesRow->addWidget(ComboBox2, 1);
  auto* distances = new QGridLayout;
  distances->addWidget(Label3, 0, 0, 1, 4);
  distances->addWidget(Label4, 1, 0);
  distances->addWidget(Edit1, 1, 1);
  distances->addWidget(Label5, 1, 2);
  distances->addWidget(Edit2, 1, 3);
  CaptionField(Edit1, Label4, Label3);
  CaptionField(Edit2, Label5, Label3);
  auto* distanceRow = new QHBoxLayout;
  distanceRow->addWidget(RadioButton3);
  distanceRow->addWidget(RadioButton4);
  distanceRow->addStretch();
  auto* components = new QGridLayout;
  components->addWidget(Label6, 0, 0, 1, 6);
  QLineEdit* edits[] = {Edit5, Edit6, Edit7};
  for (int i = 0; i < 3; ++i) {
    components->addWidget(ComponentLabels[static_cast<std::size_t>(i)], 1, 2 * i);
    components->addWidget(edits[i], 1, 2 * i + 1);
    CaptionField(edits[i], ComponentLabels[static_cast<std::size_t>(i)], Label6);
  }
  auto* fields = new QVBoxLayout;
  fields->addLayout(axesRow);
  fields->addLayout(distances);
  fields->addLayout(distanceRow);
  fields->addLayout(components);

  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
  connect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
  connect(RadioButton4, &QRadioButton::clicked, this, [this] { RadioButton4Click(); });
  ComboBox2Change();
  FinishFrame(fields);
  // The values are forces per length.
  ShowUnit(Label6, ForcePerLengthUnitSuffix(Model()));
  ShowUnit(Label3, DistanceUnit(false));
}

void TfrmTTPB::ComboBox2Change() {
  const bool global = ComboBox2->currentIndex() == kGlobalItem;
  const char* local[] = {"1", "2", "3"};
  const char* axes[] = {"X", "Y", "Z"};
  for (std::size_t i = 0; i < 3; ++i) ComponentLabels[i]->setText(global ? axes[i] : local[i]);
}

void TfrmTTPB::RadioButton3Click() {
  ShowUnit(Label3, DistanceUnit(false));
  Edit1->setText("0");
  Edit2->setText("1");
  Edit1->setFocus(Qt::OtherFocusReason);
}

void TfrmTTPB::RadioButton4Click() {
  ShowUnit(Label3, DistanceUnit(true));
  Edit1->setText("0");
  Edit2->setText("0");
  Edit1->setFocus(Qt::OtherFocusReason);
}

bool TfrmTTPB::ReadLoad(TBarLoad& load, BarLoadPlacement& placement) {
  placement.Absolute = RadioButton4->isChecked();
  placement.DistanceCount = 2;
  double start = 0, end = 0;
  bool ok = false;
  for (auto [edit, value] : {std::pair{Edit1, &start}, std::pair{Edit2, &end}}) {
    if (placement.Absolute)
      ReadEditInRange(edit, *value, ok, InModelUnits(ranges::kLoadDistance, Model()));
    else
      ReadEditFraction(edit, *value, ok);
    if (!ok) return false;
  }
  std::array<double, 3> q{};
  QLineEdit* edits[] = {Edit5, Edit6, Edit7};
  for (std::size_t i = 0; i < 3; ++i) {
    ReadEditInRange(edits[i], q[i], ok, InModelUnits(ranges::kSpreadLoadValue, Model()));
    if (!ok) return false;
  }
  if (q[0] == 0 && q[1] == 0 && q[2] == 0) {
    ShowMessageBox(GetText(kMsgNoLoad));
    Edit5->setFocus(Qt::OtherFocusReason);
    return false;
  }
  load = UniformLoad(ComboBox2->currentIndex() == kGlobalItem, start, end, q);
  return true;
}

bool RunTfrmTTPB(QWidget* parent) {
  TfrmTTPB dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
