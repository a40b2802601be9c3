#include "input/mncopypt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/untranslation.h"
#include "input/dialogparts.h"
#include "input/framelayout.h"
#include "input/inputedits.h"
#include "model/globalmodel.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 40;
constexpr std::int32_t kTextCannotCopy = 5405;
constexpr std::int32_t kTextBarExists = 5406;
constexpr std::int32_t kTextTooManyCopies = 5407;
}  // namespace

TfrmCopyPT::TfrmCopyPT(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmCopyPT");
  setWindowTitle(QString::fromUtf8("#5400:Sao chép phần tử thanh"));
  const FormParts parts(this);
  Label4 = parts.Label("Label4", "#5401:Số lần sao chép");
  Edit4 = parts.Edit("Edit4", 90, "1");
  Label1 = parts.Label("Label1", "#5402:Phương X");
  Edit1 = parts.Edit("Edit1", 90);
  Label2 = parts.Label("Label2", "#5403:Phương Y");
  Edit2 = parts.Edit("Edit2", 90);
  Label3 = parts.Label("Label3", "#5404:Phương Z");
  Edit3 = parts.Edit("Edit3", 90);
  BtnOK = parts.Button("BtnOK", "#21:Đồ&ng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = parts.Button("BtnHelp", "#3:&Trợ giúp");
  LayOutRows(this, {{Label4, Edit4}, {Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}},
             {BtnOK, BtnCancel, BtnHelp});

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

void TfrmCopyPT::BtnOKClick() {
  std::int32_t copies = 0;
  double dx = 0, dy = 0, dz = 0;
  bool ok = false;
  ReadEditNonNegInt(Edit4, copies, ok);
  if (!ok) return;
  for (auto [edit, value] : {std::pair{Edit1, &dx}, {Edit2, &dy}, {Edit3, &dz}}) {
    ReadEditReal(edit, *value, ok);
    if (!ok) return;
  }
  const CopyResult result = CopyBars(Model(), copies, dx, dy, dz);
  if (result.TooMany) {
    ShowMessageBox(GetText(kTextTooManyCopies));
    Edit4->setFocus(Qt::OtherFocusReason);
    Edit4->selectAll();
    return;
  }
  for (std::uint16_t bar : result.Refused)
    ShowMessageBox(GetText(kTextCannotCopy) + std::to_string(bar) + GetText(kTextBarExists));
  accept();
}

bool RunTfrmCopyPT(QWidget* parent) {
  TfrmCopyPT dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
