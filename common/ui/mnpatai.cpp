#include "common/ui/mnpatai.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/texts.h"
#include "common/ui/untranslation.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 1;
constexpr std::int32_t kTextCombination = 10805;
}  // namespace

std::string DiagramLoadCaseLine(const DiagramLoadCase& c) {
  return c.CraneBar != 0 ? c.Name + std::to_string(c.CraneBar) : c.Name;
}

TfrmPATai::TfrmPATai(const std::vector<DiagramLoadCase>& cases, bool showForceDiagram,
                     DiagramOptions& options, QWidget* parent)
    : VekDialog(parent), options_(options) {
  setObjectName("frmPATai");
  setWindowTitle(QString::fromUtf8("#9857:Chọn các thông số biểu đồ"));
  Label1 = new QLabel("#10801:Phương án tải trọng", this);
  Label1->setObjectName("Label1");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setMinimumSize(147, 111);
  Label2 = new QLabel("#10802:Biểu đồ", this);
  Label2->setObjectName("Label2");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Q", "M", "P"});
  chGtbd = new QCheckBox("#10803:Hiện giá trị", this);
  chGtbd->setObjectName("chGtbd");
  btDongy = new QPushButton("#21:&Đồng ý", this);
  btDongy->setObjectName("btDongy");
  SpeedButton2 = new QPushButton("#22:&Huỷ bỏ", this);
  SpeedButton2->setObjectName("SpeedButton2");
  BtnHelp = new QPushButton("#3:&Trợ giúp", this);
  BtnHelp->setObjectName("BtnHelp");
  for (QPushButton* b : {btDongy, SpeedButton2, BtnHelp}) b->setFixedSize(80, 25);

  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addWidget(ListBox1, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(Label2);
  right->addWidget(ComboBox1);
  right->addWidget(chGtbd);
  right->addStretch();
  right->addWidget(btDongy);
  right->addWidget(SpeedButton2);
  right->addWidget(BtnHelp);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  connect(btDongy, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(btDongy, SpeedButton2);

  TranslateNewForm();

  for (const auto& c : cases) ListBox1->addItem(QString::fromStdString(DiagramLoadCaseLine(c)));
  if (showForceDiagram) ListBox1->addItem(TextQ(kTextCombination));
  const int row = options.CurrentLoadCase - 1;
  if (row >= 0 && row < ListBox1->count())
    ListBox1->setCurrentRow(row);
  else
    ListBox1->setCurrentRow(-1);
  // The box opens on the diagram shown; force diagrams not chosen yet open on M. Without force
  // diagrams no item is selected, and OK without a choice stores 0.
  int kind = options.DiagramKind;
  if (showForceDiagram && !(kind >= 1 && kind <= ComboBox1->count())) kind = 2;
  ComboBox1->setCurrentIndex(kind >= 1 && kind <= ComboBox1->count() ? kind - 1 : -1);
  Label2->setEnabled(showForceDiagram);
  ComboBox1->setEnabled(showForceDiagram);
  chGtbd->setChecked(options.ShowLoadValues);
}

void TfrmPATai::OnOK() {
  const auto selected = ListBox1->selectedItems();
  options_.CurrentLoadCase = selected.isEmpty() ? 0 : ListBox1->row(selected.front()) + 1;
  options_.DiagramKind = static_cast<std::uint8_t>(ComboBox1->currentIndex() + 1);
  options_.ShowLoadValues = chGtbd->isChecked();
  accept();
}

}  // namespace vek
