#include "loads/mnttmai.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "common/idtext.h"
#include "common/realformat.h"
#include "common/ui/editvalidation.h"
#include "common/ui/rangededit.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

const std::array<AreaLoadMaterial, 14> kAreaLoadMaterials = {{
    {"Mái FBXM đòn tay gỗ", 0.025},
    {"Mái FBXM đòn tay thép hình", 0.03},
    {"Mái ngói đỏ đòn tay gỗ", 0.06},
    {"Mái tôn thiếc đòn tay gỗ", 0.015},
    {"Mái tôn thiếc đòn tay thép hình", 0.02},
    {"Trần ván ép dầm gỗ", 0.03},
    {"Trần gỗ dán dầm gỗ", 0.02},
    {"Trần lưới sắt đắp vữa", 0.09},
    {"Sàn dầm gỗ, ván sàn gỗ", 0.04},
    {"Sàn đan BTCT với 1 cm dày", 0.025},
    {"Tường 10 gạch thẻ", 0.2},
    {"Tường 10 gạch ống", 0.18},
    {"Tường 20 gạch thẻ", 0.4},
    {"Tường 20 gạch ống", 0.33},
}};

namespace {

constexpr int kTextFrameSpacing = 18872;  // the bay on one side, halved
constexpr int kTextWallHeight = 7207;
constexpr int kTextFirstMaterial = 7220;
constexpr int kHelpTopic = 88;  // what a floor, roof and wall put on their bar

// The label of the spacing or height edit in the user's language, with its unit: metres whatever
// the model's units (AreaLineLoad).
QString SpacingText(int id) {
  return QString::fromStdString(
      TextOr(id, id == kTextWallHeight ? "Chiều cao tường" : "Bước khung một bên, lấy một nửa") +
      " (m)");
}

}  // namespace

TBarLoad AreaLineLoad(double w, double s, int lengthUnitFactor, bool wall) {
  const double perLength = w * (s * lengthUnitFactor);
  return UniformLoad(true, 0, 1.0, {0, 0, wall ? -perLength : -perLength / 2.0});
}

TfrmTTMai::TfrmTTMai(QWidget* parent)
    : BarLoadDialog(parent, "#15601:Trường hợp tải trọng", 22, kHelpTopic) {
  setObjectName("frmTTMai");
  setWindowTitle(QString::fromUtf8("#7201:Tự động dồn tải trọng sàn, tường"));
  ComboBox1->setObjectName("ComboBox2");
  RadioButton1 = NewRadio(this, "RadioButton1", "#7202:Tải trọng sàn, mái");
  CD_Radio2 = NewRadio(this, "CD_Radio2", "#7203:Tải trọng tường");
  RadioButton1->setChecked(true);
  auto* kindGroup = new QButtonGroup(this);
  kindGroup->addButton(RadioButton1);
  kindGroup->addButton(CD_Radio2);
  Label2 = NewLabel(this, "Label2", "#7204:Loại vật liệu");
  MaterialList = NewCombo(this, "ComboBox1");
  // The list shows each material in the user's language; its place in the list picks the weight.
  for (std::size_t i = 0; i < kAreaLoadMaterials.size(); ++i) {
    const std::string name(kAreaLoadMaterials[i].Name);
    MaterialList->addItem(TaggedText(kTextFirstMaterial + static_cast<int>(i), name.c_str()));
  }
  Label3 = NewLabel(this, "Label3", "#7205:Trọng lượng");
  Edit1 = NewEdit(this, "Edit1", "0");
  // Its text follows the kind of load, so it carries no tag that a later form would restore.
  Label1 = NewLabel(this, "Label1", "");
  Edit2 = NewEdit(this, "Edit2", "6");

  auto* kinds = new QHBoxLayout;
  kinds->addWidget(RadioButton1);
  kinds->addWidget(CD_Radio2);
  kinds->addStretch();
  QGridLayout* grid = LabelledRows({{Label2, MaterialList}, {Label3, Edit1}, {Label1, Edit2}});
  // The line load each "Thêm" puts on each chosen bar, as the fields now stand.
  LineLoadLabel = NewLabel(this, "LabelLineLoad", "");
  auto* fields = new QVBoxLayout;
  fields->addLayout(kinds);
  fields->addLayout(grid);
  fields->addWidget(LineLoadLabel);

  connect(MaterialList, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
  connect(CD_Radio2, &QRadioButton::clicked, this, [this] { CD_Radio2Click(); });
  for (QLineEdit* e : {Edit1, Edit2})
    connect(e, &QLineEdit::textChanged, this, [this] { ShowLineLoad(); });
  FinishFrame(fields);
  // The weight per area in the model's units.
  AppendUnit(Label3, StressUnitSuffix(Model()));
  Label1->setText(SpacingText(kTextFrameSpacing));
  // Wide enough for the longer of its two texts.
  Label1->setMinimumWidth(std::max(Label1->sizeHint().width(),
                                   Label1->fontMetrics().horizontalAdvance(
                                       SpacingText(kTextWallHeight)) + 4));
  // This dialog has no keys of its own.
  SetFrameButtons(nullptr, nullptr);
  MaterialList->setCurrentIndex(0);
  ComboBox1Change();
  ShowLineLoad();
}

void TfrmTTMai::ShowLineLoad() {
  const std::optional<double> w = ParseEditReal(Edit1->text().toStdString());
  const std::optional<double> s = ParseEditReal(Edit2->text().toStdString());
  std::string value = "?";
  if (w && s) {
    const double z = AreaLineLoad(*w, *s, Model().LengthUnitFactor, CD_Radio2->isChecked()).Val3;
    std::string unit = ForcePerLengthUnitSuffix(Model());  // " (T/m)"
    unit = unit.substr(2, unit.size() - 3);
    value = FormatRealTrimmed(z == 0 ? 0.0 : z) + " " + unit;
  }
  std::string text = TextOf(kTextLineLoadPerAdd);
  if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
  LineLoadLabel->setText(QString::fromStdString(text));
}

void TfrmTTMai::ComboBox1Change() {
  const TModel& m = Model();
  const int item = std::max(0, MaterialList->currentIndex());
  const double w = kAreaLoadMaterials[static_cast<std::size_t>(item)].Weight *
                   m.ForceUnitFactor / m.LengthUnitFactor / m.LengthUnitFactor;
  Edit1->setText(QString::fromStdString(FormatRealTrimmed(w)));
  Edit2->setFocus(Qt::OtherFocusReason);
}

void TfrmTTMai::RadioButton1Click() {
  RadioButton1->setChecked(true);
  Label1->setText(SpacingText(kTextFrameSpacing));
  ShowLineLoad();
}

void TfrmTTMai::CD_Radio2Click() {
  CD_Radio2->setChecked(true);
  Label1->setText(SpacingText(kTextWallHeight));
  ShowLineLoad();
}

bool TfrmTTMai::ReadLoad(TBarLoad& load, BarLoadPlacement& placement) {
  placement.Absolute = false;
  placement.DistanceCount = 0;
  double w = 0, s = 0;
  bool ok = false;
  ReadEditInRange(Edit1, w, ok, InModelUnits(ranges::kAreaLoadValue, Model()));
  if (!ok) return false;
  // The spacing is typed in metres whatever the model's units.
  ReadEditInRange(Edit2, s, ok, ranges::kAreaLoadWidth);
  if (!ok) return false;
  load = AreaLineLoad(w, s, Model().LengthUnitFactor, CD_Radio2->isChecked());
  return true;
}

bool RunTfrmTTMai(QWidget* parent) {
  TfrmTTMai dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
