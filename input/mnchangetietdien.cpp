#include "input/mnchangetietdien.h"

#include <QLabel>
#include <QPushButton>

#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

TfrmChangeTD::TfrmChangeTD(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmChangeTD");
  setWindowTitle(QString::fromUtf8("#16053:Số lần thay đổi tiết diện"));
  Label1 = new QLabel(QString::fromUtf8("#16054:Số lần thay đổi tiết diện"), this);
  Label1->setObjectName("Label1");
  Edit1 = new BoundedSpinBox(1, 2, 1, this);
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

void TfrmChangeTD::BtnOKClick() {
  Edit1->interpretText();  // a typed number outside 1..2 goes to the nearest bound
  const auto count = static_cast<std::uint8_t>(Edit1->value());
  TModel& m = Model();
  bool changed = false;
  for (TGraphLine& bar : m.Bars) {
    if (bar.Selected == 0) continue;
    bar.NTD = count;
    bar.Selected = 0;
    changed = true;
  }
  if (changed) ModelChanged();
  accept();
}

bool RunTfrmChangeTD(QWidget* parent) {
  TfrmChangeTD dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  Program().ShowSectionLines = 0;
  return true;
}

}  // namespace vek
