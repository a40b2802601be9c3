#include "input/mncsngam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/realformat.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

TfrmCSngam::TfrmCSngam(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmCSngam");
  setWindowTitle(QString::fromUtf8("#5600:Chiều sâu ngàm"));
  Label1 = new QLabel(QString::fromUtf8("#5601:Chiều sâu ngàm"), this);
  Label1->setObjectName("Label1");
  Edit1 = new QLineEdit("0", this);
  Edit1->setObjectName("Edit1");
  Edit1->setFixedWidth(90);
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

void TfrmCSngam::showEvent(QShowEvent* e) {
  const double depth = Model().BaseLevel;
  if (depth > 0) Edit1->setText(QString::fromStdString(FormatRealTrimmed(depth)));
  VekDialog::showEvent(e);
}

void TfrmCSngam::BtnOKClick() {
  double depth = 0;
  bool ok = false;
  ReadEditNonNegReal(Edit1, depth, ok);
  if (!ok) return;
  TModel& m = Model();
  m.BaseLevel = depth;
  ModelChanged();
  accept();
}

bool RunTfrmCSngam(QWidget* parent) {
  TfrmCSngam dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
