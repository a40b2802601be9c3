/*
 * Builds the relative end-point dialog from three labelled edits in a grid with OK, Cancel and
 * Help below, and hands back the three offsets only after OK has read all of them.
 */
#include "input/mnnhappt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/editvalidation.h"
#include "common/ui/untranslation.h"
#include "input/inputedits.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 38;
}  // namespace

TfrmNhapPT::TfrmNhapPT(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmNhapPT");
  setWindowTitle(QString::fromUtf8("#10600:Toạ độ tương đối nút cuối"));
  QLabel* labels[3];
  QLineEdit* edits[3];
  auto* grid = new QGridLayout;
  AddLabelledEdits(this, grid, {"#10601:Phương X", "#10602:Phương Y", "#10603:Phương Z"}, 100,
                   labels, edits);
  grid->setColumnStretch(0, 1);
  Label1 = labels[0];
  Label2 = labels[1];
  Label3 = labels[2];
  Edit1 = edits[0];
  Edit2 = edits[1];
  Edit3 = edits[2];
  BtnOK = NewDialogButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewDialogButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewDialogButton(this, "BtnHelp", "#3:&Trợ giúp");
  LayOutGridAndButtons(this, grid, {BtnOK, BtnCancel, BtnHelp});

  // OK closes only after BtnOKClick's reads succeed, while Cancel rejects at once.
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);

  TranslateNewForm();
}

void TfrmNhapPT::BtnOKClick() {
  double dx = 0, dy = 0, dz = 0;
  bool ok = false;
  // The reads stop at the first edit that fails, so the Delta fields keep their earlier values
  // (zero in a new dialog) until all three have read.
  ReadEditReal(Edit1, dx, ok);
  if (!ok) return;
  ReadEditReal(Edit2, dy, ok);
  if (!ok) return;
  ReadEditReal(Edit3, dz, ok);
  if (!ok) return;
  DeltaX = dx;
  DeltaY = dy;
  DeltaZ = dz;
  accept();
}

// The caller's variables are written only after OK; after Cancel they keep whatever the caller put
// in them.
bool RunTfrmNhapPT(QWidget* parent, double& dx, double& dy, double& dz) {
  TfrmNhapPT dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  dx = dialog.DeltaX;
  dy = dialog.DeltaY;
  dz = dialog.DeltaZ;
  return true;
}

}  // namespace vek
