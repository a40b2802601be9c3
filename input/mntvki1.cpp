/*
 * Side-span portal frame template. TemplateForm supplies the bays, span, heights A and B, and the
 * slope box. The constructor adds L1, C and D and lays out seven rows with the side-span picture.
 * OK reads the dimensions in two groups, turning slopes into heights when the box is ticked. It
 * then reads the bay count, stores the frame in KeptSideSpanFrame and closes with the generated
 * frame.
 */
#include "input/mntvki1.h"

#include <QCheckBox>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "model/globalmodel.h"
#include "common/ui/rangededit.h"
#include "model/modelranges.h"

namespace vek {

TfrmTVKI1::TfrmTVKI1(QWidget* parent)
    : TemplateForm(parent, {"frmTVKI1",
                            "#17000:Thư viện khung phẳng",
                            {"Label8", "#17001:Số nhịp", "Edit7", 1, 1},
                            {"Label4", "#17002:Khoảng cách  L", "Edit1", KeptSideSpanFrame().L, 12},
                            {"Label6", "#17004:Chiều cao  A", "Edit3", KeptSideSpanFrame().A, 6},
                            {"Label3", "#17005:Chiều cao  B", "Edit4", KeptSideSpanFrame().B, 7},
                            "Ck_DoDoc"}) {
  // The added fields start from the dimensions kept from the last OK.
  const SideSpanFrame& kept = KeptSideSpanFrame();
  std::tie(SideSpanLabel, SideSpan) =
      AddDimension({"Label5", "#17003:Khoảng cách  L1", "Edit2", kept.L1, 6});
  std::tie(HeightCLabel, HeightC) =
      AddDimension({"Label7", "#17006:Chiều cao  C", "Edit5", kept.C, 9});
  std::tie(HeightDLabel, HeightD) =
      AddDimension({"Label1", "#17007:Chiều cao  D", "Edit6", kept.D, 10});
  // B and D are the two fields that can be entered as slopes, so each gets a slope label text and
  // a height label text.
  LayOut(FrameTemplate::SideSpans,
         {{BaysLabel, Bays}, {SpanLabel, Span}, {SideSpanLabel, SideSpan}, {HeightALabel, HeightA},
          {HeightBLabel, HeightB}, {HeightCLabel, HeightC}, {HeightDLabel, HeightD}},
         {{HeightBLabel, 14121, "Dốc mái để tính B(%)", 17005, "Chiều cao  B"},
          {HeightDLabel, 14122, "Dốc mái để tính D(%)", 17007, "Chiều cao  D"}});
}

void TfrmTVKI1::BtnOKClick() {
  SideSpanFrame f;
  const bool slope = FromSlope->isChecked();
  const FieldRange size = InModelUnits(ranges::kFrameDimension, Model());
  // L, L1, A and B are read first because B's slope conversion needs L1 and A.
  if (!ReadEditsInRange({{Span, &f.L, size}, {SideSpan, &f.L1, size}, {HeightA, &f.A, size},
                         {HeightB, &f.B, size}}))
    return;
  // B is read as a slope over the side span L1, rising from the outer column top A.
  if (slope) f.B = HeightFromSlope(f.B, f.L1, f.A);
  if (!ReadEditsInRange({{HeightC, &f.C, size}, {HeightD, &f.D, size}})) return;
  // D's slope runs over half the main span, starting from C. For example, L = 24 gives a run of
  // 12.
  if (slope) f.D = HeightFromSlope(f.D, f.L / 2, f.C);
  bool ok = false;
  // A bay count that does not read as a non-negative integer leaves ok false, and the dialog stays
  // open.
  ReadEditNonNegInt(Bays, f.Bays, ok);
  if (!ok) return;
  // The dimensions are kept before the frame is generated, so the next opening shows them even if
  // generation fails.
  KeptSideSpanFrame() = f;
  Close(MakeSideSpanFrame(Model(), f));
}

bool RunTfrmTVKI1(QWidget* parent) {
  TfrmTVKI1 dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
