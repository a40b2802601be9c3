#include "input/mnmcthanh.h"

#include <QLabel>
#include <QPushButton>

#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

TfrmMCThanh::TfrmMCThanh(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmMCThanh");
  setWindowTitle(QString::fromUtf8("#10000:Mặt cắt thanh"));
  Label1 = new QLabel(QString::fromUtf8("#10001:Số mặt cắt"), this);
  Label1->setObjectName("Label1");
  Edit1 = new BoundedSpinBox(kMinOutputSections, kMaxOutputSections, kMinOutputSections, this);
  Edit1->setObjectName("Edit1");
  Edit1->setFixedWidth(70);
  Label1->setBuddy(Edit1);
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  LayOutOneValue(this, Label1, Edit1, {BtnOK, BtnCancel, BtnHelp});

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);

  TranslateNewForm();
}

void TfrmMCThanh::BtnOKClick() {
  Edit1->interpretText();  // a typed number outside 2..22 goes to the nearest bound
  const auto count = static_cast<std::uint8_t>(Edit1->value());
  TModel& m = Model();
  bool changed = false;
  for (TGraphLine& bar : m.Bars) {
    if (bar.Selected == 0) continue;
    bar.Shape = count;
    bar.Selected = 0;
    changed = true;
  }
  if (changed) ModelChanged();
  accept();
}

bool RunTfrmMCThanh(QWidget* parent) {
  TfrmMCThanh dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
