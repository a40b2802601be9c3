#include "input/mntvki1.h"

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

TfrmTVKI1::TfrmTVKI1(QWidget* parent) : TemplateForm(parent) {
  setObjectName("frmTVKI1");
  setWindowTitle(QString::fromUtf8("#17000:Thư viện khung phẳng"));
  const SideSpanFrame& kept = KeptSideSpanFrame();
  Label8 = NewLabel(this, "Label8", "#17001:Số nhịp");
  Edit7 = DimensionEdit("Edit7", 1, 1);
  Label4 = NewLabel(this, "Label4", "#17002:Khoảng cách  L");
  Edit1 = DimensionEdit("Edit1", kept.L, 12);
  Label5 = NewLabel(this, "Label5", "#17003:Khoảng cách  L1");
  Edit2 = DimensionEdit("Edit2", kept.L1, 6);
  Label6 = NewLabel(this, "Label6", "#17004:Chiều cao  A");
  Edit3 = DimensionEdit("Edit3", kept.A, 6);
  Label3 = NewLabel(this, "Label3", "#17005:Chiều cao  B");
  Edit4 = DimensionEdit("Edit4", kept.B, 7);
  Label7 = NewLabel(this, "Label7", "#17006:Chiều cao  C");
  Edit5 = DimensionEdit("Edit5", kept.C, 9);
  Label1 = NewLabel(this, "Label1", "#17007:Chiều cao  D");
  Edit6 = DimensionEdit("Edit6", kept.D, 10);
  Ck_DoDoc = NewSlopeBox("Ck_DoDoc");
  LayOut(FrameTemplate::SideSpans,
         {{Label8, Edit7}, {Label4, Edit1}, {Label5, Edit2}, {Label6, Edit3}, {Label3, Edit4},
          {Label7, Edit5}, {Label1, Edit6}},
         Ck_DoDoc);

  connect(Ck_DoDoc, &QCheckBox::clicked, this, [this] { Ck_DoDocClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  TranslateNewForm();
}

void TfrmTVKI1::Ck_DoDocClick() {
  const bool slope = Ck_DoDoc->isChecked();
  Label3->setText(slope ? QString::fromUtf8("Dốc mái để tính B(%)")
                        : HeightText(17005, "Chiều cao  B"));
  Label1->setText(slope ? QString::fromUtf8("Dốc mái để tính D(%)")
                        : HeightText(17007, "Chiều cao  D"));
}

void TfrmTVKI1::BtnOKClick() {
  SideSpanFrame f;
  const bool slope = Ck_DoDoc->isChecked();
  if (!ReadEditValues(ReadEditPositiveReal,
                      {{Edit1, &f.L}, {Edit2, &f.L1}, {Edit3, &f.A}, {Edit4, &f.B}}))
    return;
  if (slope) f.B = HeightFromSlope(f.B, f.L1, f.A);
  if (!ReadEditValues(ReadEditPositiveReal, {{Edit5, &f.C}, {Edit6, &f.D}})) return;
  if (slope) f.D = HeightFromSlope(f.D, f.L / 2, f.C);
  bool ok = false;
  ReadEditNonNegInt(Edit7, f.Bays, ok);
  if (!ok) return;
  KeptSideSpanFrame() = f;
  if (!MakeSideSpanFrame(Model(), f)) ShowMessageBox(GetText(kTextOutOfTemplate));
  accept();
}

bool RunTfrmTVKI1(QWidget* parent) {
  TfrmTVKI1 dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
