/*
 * Builds the measure dialog: two radio buttons with the first checked, and OK and Cancel wired
 * straight to accept and reject, so the dialog itself changes nothing. RunTfrmDim runs it modally
 * and copies the choice out afterwards.
 */
#include "view/mndim.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"

namespace vek {

TfrmDim::TfrmDim(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmDim");
  setWindowTitle(QString::fromUtf8("#6000:Đo khoảng cách"));
  RadioButton1 = new QRadioButton(QString::fromUtf8("#6001:Đo khoảng cách giữa 2 nút"), this);
  RadioButton1->setObjectName("RadioButton1");
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton(QString::fromUtf8("#6002:Xoá các khoảng cách"), this);
  RadioButton2->setObjectName("RadioButton2");
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");
  auto* grid = new QGridLayout;
  grid->addWidget(RadioButton1, 0, 0);
  grid->addWidget(RadioButton2, 1, 0);
  LayOutGridAndButtons(this, grid, {BtnOK, BtnCancel, BtnHelp});
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(37); });
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

bool RunTfrmDim(QWidget* parent, bool& measure) {
  TfrmDim dialog(parent);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // measure is set from the first radio button whatever the outcome, so it is also filled after
  // Cancel; the return value tells whether the choice was confirmed.
  measure = dialog.RadioButton1->isChecked();
  return ok;
}

}  // namespace vek
