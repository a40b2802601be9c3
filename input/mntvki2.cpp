#include "input/mntvki2.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"

namespace vek {

namespace {
constexpr std::int32_t kTextOutOfTemplate = 17205;
}  // namespace

TfrmTVKI2::TfrmTVKI2(QWidget* parent) : TemplateForm(parent) {
  setObjectName("frmTVKI2");
  setWindowTitle(QString::fromUtf8("#17200:Thư viện khung phẳng"));
  const GableFrame& kept = KeptGableFrame();
  Label4 = NewLabel(this, "Label4", "#17201:Số nhịp");
  Edit4 = DimensionEdit("Edit4", 1, 1);
  Label1 = NewLabel(this, "Label1", "#17202:Khoảng cách  L");
  Edit1 = DimensionEdit("Edit1", kept.L, 18);
  Label2 = NewLabel(this, "Label2", "#17203:Chiều cao  A");
  Edit2 = DimensionEdit("Edit2", kept.A, 8);
  Label3 = NewLabel(this, "Label3", "#17204:Chiều cao  B");
  Edit3 = DimensionEdit("Edit3", kept.B, 10);
  CK_DoDocMai = NewSlopeBox("CK_DoDocMai");
  LayOut(FrameTemplate::Gable, {{Label4, Edit4}, {Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}},
         CK_DoDocMai);

  connect(CK_DoDocMai, &QCheckBox::clicked, this, [this] { CK_DoDocMaiClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  TranslateNewForm();
}

void TfrmTVKI2::CK_DoDocMaiClick() {
  Label3->setText(CK_DoDocMai->isChecked() ? QString::fromUtf8("Độ dốc mái(%)")
                                           : HeightText(17204, "Chiều cao  B"));
}

void TfrmTVKI2::BtnOKClick() {
  GableFrame f;
  if (!ReadEditValues(ReadEditPositiveReal, {{Edit1, &f.L}, {Edit2, &f.A}, {Edit3, &f.B}}))
    return;
  if (CK_DoDocMai->isChecked()) f.B = HeightFromSlope(f.B, f.L / 2, f.A);
  bool ok = false;
  ReadEditNonNegInt(Edit4, f.Bays, ok);
  if (!ok) return;
  KeptGableFrame() = f;
  if (!MakeGableFrame(Model(), f)) ShowMessageBox(GetText(kTextOutOfTemplate));
  accept();
}

bool RunTfrmTVKI2(QWidget* parent) {
  TfrmTVKI2 dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
