/*
 * Gable frame template. TemplateForm supplies the bays, span, heights A and B, and the slope box.
 * This file only lays out those four rows with the gable picture. OK reads the dimensions,
 * converts B from a slope when the box is ticked, reads the bay count, keeps the frame in
 * KeptGableFrame and closes with the generated frame.
 */
#include "input/mntvki2.h"

#include <QCheckBox>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "model/globalmodel.h"
#include "common/ui/rangededit.h"
#include "model/modelranges.h"

namespace vek {

TfrmTVKI2::TfrmTVKI2(QWidget* parent)
    : TemplateForm(parent, {"frmTVKI2",
                            "#17200:Thư viện khung phẳng",
                            {"Label4", "#17201:Số nhịp", "Edit4", 1, 1},
                            {"Label1", "#17202:Khoảng cách  L", "Edit1", KeptGableFrame().L, 18},
                            {"Label2", "#17203:Chiều cao  A", "Edit2", KeptGableFrame().A, 8},
                            {"Label3", "#17204:Chiều cao  B", "Edit3", KeptGableFrame().B, 10},
                            "CK_DoDocMai"}) {
  LayOut(FrameTemplate::Gable,
         {{BaysLabel, Bays}, {SpanLabel, Span}, {HeightALabel, HeightA}, {HeightBLabel, HeightB}},
         {{HeightBLabel, 14123, "Độ dốc mái(%)", 17204, "Chiều cao  B"}});
}

void TfrmTVKI2::BtnOKClick() {
  GableFrame f;
  const FieldRange size = InModelUnits(ranges::kFrameDimension, Model());
  // All three sizes must fall within the frame-dimension range, expressed in the model's units.
  if (!ReadEditsInRange({{Span, &f.L, size}, {HeightA, &f.A, size}, {HeightB, &f.B, size}}))
    return;
  // The slope runs over half the span. For example, L = 18 gives a run of 9, starting from the
  // column top A.
  if (FromSlope->isChecked()) f.B = HeightFromSlope(f.B, f.L / 2, f.A);
  bool ok = false;
  ReadEditNonNegInt(Bays, f.Bays, ok);
  if (!ok) return;
  // The frame is stored for the next opening before generation, whatever the result of generation.
  KeptGableFrame() = f;
  Close(MakeGableFrame(Model(), f));
}

bool RunTfrmTVKI2(QWidget* parent) {
  TfrmTVKI2 dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
