#include "input/mnlkcung.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

TfrmLKCung::TfrmLKCung(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmLKCung");
  setWindowTitle(QString::fromUtf8("#9400:Thanh có vùng cứng"));

  QLabel* labels[3];
  QLineEdit* edits[3];
  auto* grid = new QGridLayout;
  AddLabelledEdits(this, grid,
                   {"#9401:Chiều dài đoạn tuyệt đối cứng đầu phần tử",
                    "#9402:Chiều dài đoạn tuyệt đối cứng cuối phần tử",
                    "#9403:Hệ số giảm vùng cứng"},
                   80, labels, edits);
  Label1 = labels[0];
  Label2 = labels[1];
  Label3 = labels[2];
  Edit1 = edits[0];
  Edit2 = edits[1];
  Edit3 = edits[2];

  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");
  LayOutGridAndButtons(this, grid, {BtnOK, BtnCancel, BtnHelp});

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kRigidZoneHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);

  TranslateNewForm();
}

void TfrmLKCung::BtnOKClick() {
  double start = 0, end = 0, factor = 0;
  bool ok = false;
  ReadEditNonNegReal(Edit1, start, ok);
  if (!ok) return;
  ReadEditNonNegReal(Edit2, end, ok);
  if (!ok) return;
  ReadEditFraction(Edit3, factor, ok);
  if (!ok) return;
  TModel& m = Model();
  bool changed = false;
  for (TGraphLine& bar : m.Bars) {
    if (bar.Selected == 0) continue;
    bar.RigidZones = {start, end, factor};
    bar.Selected = 0;
    changed = true;
  }
  if (changed) ModelChanged();
  accept();
}

bool RunTfrmLKCung(QWidget* parent) {
  TfrmLKCung dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
