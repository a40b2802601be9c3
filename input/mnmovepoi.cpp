#include "input/mnmovepoi.h"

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
constexpr std::int32_t kTextCannotMove = 10204;
constexpr std::int32_t kTextNodeExists = 10205;
}  // namespace

TfrmMoveNut::TfrmMoveNut(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmMoveNut");
  // The title has no text id: the same in both languages.
  setWindowTitle(QString::fromUtf8("Dịch chuyển nút"));
  const FormParts parts(this);
  Label1 = parts.Label("Label1", "#10201:Phương X");
  Edit1 = parts.Edit("Edit1", 90);
  Label2 = parts.Label("Label2", "#10202:Phương Y");
  Edit2 = parts.Edit("Edit2", 90);
  Label3 = parts.Label("Label3", "#10203:Phương Z");
  Edit3 = parts.Edit("Edit3", 90);
  BtnOK = parts.Button("BtnOK", "#21:Đồ&ng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = parts.Button("BtnHelp", "#3:&Trợ giúp");
  LayOutRows(this, {{Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}},
             {BtnOK, BtnCancel, BtnHelp});

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

void TfrmMoveNut::BtnOKClick() {
  double dx = 0, dy = 0, dz = 0;
  bool ok = false;
  for (auto [edit, value] : {std::pair{Edit1, &dx}, {Edit2, &dy}, {Edit3, &dz}}) {
    ReadEditReal(edit, *value, ok);
    if (!ok) return;
  }
  for (std::uint16_t node : MoveNodes(Model(), dx, dy, dz))
    ShowMessageBox(GetText(kTextCannotMove) + std::to_string(node) + GetText(kTextNodeExists));
  accept();
}

bool RunTfrmMoveNut(QWidget* parent) {
  TfrmMoveNut dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
