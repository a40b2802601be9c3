#include "input/mnchuyenvichophep.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

TFrmChuyenViChoPhep::TFrmChuyenViChoPhep(QWidget* parent) : VekDialog(parent) {
  setObjectName("FrmChuyenViChoPhep");
  setWindowTitle(QString::fromUtf8("#16050:Chuyển vị cho phép"));
  FormParts parts(this);
  Label1 = parts.Label("Label1", "#16051:Chuyển vị ngang cho phép(cm)");
  Ed_CVNgang = parts.Edit("Ed_CVNgang", 80, "8.00");
  Label2 = parts.Label("Label2", "#16052:Chuyển vị đứng cho phép(cm)");
  ed_CVDung = parts.Edit("ed_CVDung", 80, "8.00");
  BtnOK = parts.Button("BtnOK", "#21:Đồng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:&Huỷ bỏ");
  for (QLineEdit* e : {Ed_CVNgang, ed_CVDung}) e->setAlignment(Qt::AlignRight);

  auto* fields = new QGridLayout;
  AddLabelledRow(fields, 0, 0, Label1, Ed_CVNgang);
  AddLabelledRow(fields, 1, 0, Label2, ed_CVDung);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addSpacing(6);
  layout->addLayout(FormParts::ButtonRow({BtnOK, BtnCancel}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Enter and Esc do nothing here.
  SetFrameButtons(nullptr, nullptr);
  TranslateNewForm();
}

void TFrmChuyenViChoPhep::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TFrmChuyenViChoPhep::FormShow() {
  const TModel& m = Model();
  Ed_CVNgang->setText(RealQ(m.AllowedDriftX));
  ed_CVDung->setText(RealQ(m.AllowedDriftY));
}

void TFrmChuyenViChoPhep::BtnOKClick() {
  double dx = 0, dy = 0;
  bool ok = false;
  // 0 sets a test off.
  ReadEditInRange(Ed_CVNgang, dx, ok, ranges::kAllowedDrift);
  if (!ok) return;
  ReadEditInRange(ed_CVDung, dy, ok, ranges::kAllowedDrift);
  if (!ok) return;
  TModel& m = Model();
  m.AllowedDriftX = dx;
  m.AllowedDriftY = dy;
  ModelChanged();
  accept();
}

bool RunTFrmChuyenViChoPhep(QWidget* parent) {
  TFrmChuyenViChoPhep dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
