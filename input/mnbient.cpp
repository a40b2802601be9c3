#include "input/mnbient.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/structurecodes.h"

namespace vek {

namespace {

}  // namespace

TfrmDKBThanh::TfrmDKBThanh(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmDKBThanh");
  setWindowTitle(QString::fromUtf8("#3600:Giải phóng liên kết thanh"));

  CheckBox1 = NewCheck(this, "CheckBox1", "#3601:Lực dọc N");
  CheckBox2 = NewCheck(this, "CheckBox2", "#3602:Lực cắt Q2");
  CheckBox3 = NewCheck(this, "CheckBox3", "#3603:Lực cắt Q3");
  CheckBox4 = NewCheck(this, "CheckBox4", "#3604:Mô men xoắn M1");
  CheckBox5 = NewCheck(this, "CheckBox5", "#3605:Mô men uốn M2");
  CheckBox6 = NewCheck(this, "CheckBox6", "#3606:Mô men uốn M3");
  CheckBox7 = NewCheck(this, "CheckBox7", "#3607:Đầu phần tử");
  CheckBox8 = NewCheck(this, "CheckBox8", "#3608:Cuối phần tử");
  components_ = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
  // Out-of-plane components stay connected.
  for (QCheckBox* b : {CheckBox3, CheckBox4, CheckBox5}) b->setEnabled(false);

  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* componentBox = new QGroupBox(this);
  componentBox->setObjectName("GroupBox1");
  auto* components = new QGridLayout(componentBox);
  // Forces in the first column, moments in the second.
  components->addWidget(CheckBox1, 0, 0);
  components->addWidget(CheckBox2, 1, 0);
  components->addWidget(CheckBox3, 2, 0);
  components->addWidget(CheckBox4, 0, 1);
  components->addWidget(CheckBox5, 1, 1);
  components->addWidget(CheckBox6, 2, 1);
  auto* endBox = new QGroupBox(this);
  endBox->setObjectName("GroupBox2");
  auto* ends = new QVBoxLayout(endBox);
  ends->addWidget(CheckBox7);
  ends->addWidget(CheckBox8);
  ends->addStretch();

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(componentBox);
  boxes->addWidget(endBox);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {BtnOK, BtnCancel, BtnHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);

  TranslateNewForm();
}

std::string TfrmDKBThanh::ComposedCode() const {
  std::string code;
  for (const QCheckBox* b : components_) code += b->isChecked() ? '0' : '1';
  return code;
}

void TfrmDKBThanh::BtnOKClick() {
  const std::string code = ComposedCode();
  const bool start = CheckBox7->isChecked();
  const bool end = CheckBox8->isChecked();
  TModel& m = Model();
  for (TGraphLine& bar : m.Bars) {
    if (bar.Selected == 0) continue;
    if (start) bar.StartCode = code;
    if (end) {
      if (!start) bar.StartCode = std::string(kNoRelease);
      bar.EndCode = code;
    }
    bar.Selected = 0;
  }
  ModelChanged();
  accept();
}

bool RunTfrmDKBThanh(QWidget* parent) {
  TfrmDKBThanh dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
