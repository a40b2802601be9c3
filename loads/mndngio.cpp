#include "loads/mndngio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "common/realformat.h"
#include "common/thuvien.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

namespace {

constexpr std::array<const char*, 5> kRegions = {"I", "II", "III", "IV", "V"};
constexpr std::array<const char*, 2> kSubZones = {"A", "B"};

// The list position of text among names (blanks ignored); -1 when absent.
template <std::size_t N>
int PositionOf(const std::string& text, const std::array<const char*, N>& names) {
  const std::string t = Trimmed(text);
  for (std::size_t i = 0; i < N; ++i)
    if (t == names[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

TfrmDNGio::TfrmDNGio(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmDNGio");
  setWindowTitle(QString::fromUtf8("#6600:Tải trọng gió TCVN2737-95"));
  Label1 = NewLabel(this, "Label1", "#6601:Vùng áp lực gió");
  ComboBox1 = NewCombo(this, "ComboBox1");
  for (const char* r : kRegions) ComboBox1->addItem(QString(" ") + r);
  ComboBox2 = NewCombo(this, "ComboBox2");
  for (const char* z : kSubZones) ComboBox2->addItem(QString(" ") + z);
  Label2 = NewLabel(this, "Label2", "#6602:Dạng địa hình");
  ComboBox3 = NewCombo(this, "ComboBox3");
  for (const char* t : {" A", " B", " C"}) ComboBox3->addItem(t);
  Label3 = NewLabel(this, "Label3", "#6603:Hệ số vượt tải");
  Edit1 = NewEdit(this, "Edit1", "");
  Label3->setBuddy(Edit1);
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(ComboBox1, 0, 1);
  fields->addWidget(ComboBox2, 0, 2);
  fields->addWidget(Label2, 1, 0);
  fields->addWidget(ComboBox3, 1, 1);
  fields->addWidget(Label3, 2, 0);
  fields->addWidget(Edit1, 2, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BtnOK, BtnCancel, BtnHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
  FormShow();
}

void TfrmDNGio::FormShow() {
  const TModel& m = Model();
  int region = -1, subZone = -1;
  if (m.TerrainType >= kTerrainA && m.TerrainType <= kTerrainC) {
    const std::vector<std::string> parts = ListItems(m.WindZone, ',');
    if (parts.size() == 2) {
      region = PositionOf(parts[0], kRegions);
      subZone = PositionOf(parts[1], kSubZones);
    }
  }
  if (region < 0 || subZone < 0) {
    ComboBox1->setCurrentIndex(1);
    ComboBox2->setCurrentIndex(1);
    ComboBox3->setCurrentIndex(kTerrainC - 1);
    Edit1->setText("1.2");
    return;
  }
  ComboBox1->setCurrentIndex(region);
  ComboBox2->setCurrentIndex(subZone);
  ComboBox3->setCurrentIndex(m.TerrainType - 1);
  Edit1->setText(QString::fromStdString(FormatRealTrimmed(m.WindCsn)));
}

void TfrmDNGio::BtnOKClick() {
  double factor = 0;
  bool ok = false;
  // Above 0: the sign of a wind load is that of its aerodynamic coefficient.
  ReadEditInRange(Edit1, factor, ok, ranges::kWindLoadFactor);
  if (!ok) return;
  TModel& m = Model();
  m.WindZone = std::string(kRegions[static_cast<std::size_t>(ComboBox1->currentIndex())]) + "," +
               kSubZones[static_cast<std::size_t>(ComboBox2->currentIndex())];
  m.TerrainType = static_cast<std::int16_t>(ComboBox3->currentIndex() + 1);
  m.WindCsn = factor;
  ModelChanged();
  accept();
}

bool RunTfrmDNGio(QWidget* parent) {
  TfrmDNGio dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
