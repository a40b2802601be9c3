#include "input/mnnhappt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(name);
    return l;
  };
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setFixedWidth(100);
    SelectAllOnClick(e);
    return e;
  };
  Label1 = label("Label1", "#10601:Phương X");
  Label2 = label("Label2", "#10602:Phương Y");
  Label3 = label("Label3", "#10603:Phương Z");
  Edit1 = edit("Edit1");
  Edit2 = edit("Edit2");
  Edit3 = edit("Edit3");
  BtnOK = NewDialogButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewDialogButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewDialogButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* grid = new QGridLayout;
  int row = 0;
  for (auto [l, e] : {std::pair{Label1, Edit1}, std::pair{Label2, Edit2}, std::pair{Label3, Edit3}}) {
    l->setBuddy(e);
    grid->addWidget(l, row, 0);
    grid->addWidget(e, row, 1);
    ++row;
  }
  grid->setColumnStretch(0, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BtnOK, BtnCancel, BtnHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);

  TranslateNewForm();
}

void TfrmNhapPT::BtnOKClick() {
  double dx = 0, dy = 0, dz = 0;
  bool ok = false;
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

bool RunTfrmNhapPT(QWidget* parent, double& dx, double& dy, double& dz) {
  TfrmNhapPT dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  dx = dialog.DeltaX;
  dy = dialog.DeltaY;
  dz = dialog.DeltaZ;
  return true;
}

}  // namespace vek
