// Type 20: a column carrying a welded crane-beam bracket on its right side: a top plate from the
// upper column's left flange to the end plate at the tip, a sloping bottom plate, a rib pair under
// the crane beam and a web plate in the bracket's middle plane; stiffeners close the column at the
// bracket's bottom. The elevation with the crane beam's section, the plan n-n, and the top and web
// plates drawn apart 800 mm below.
#include <cmath>

#include "drawing/bracketdetail.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"

namespace vek::dwg {

namespace {

DetailRecord20& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type20, Index);
}

// The depth over the flanges of the column the bracket is welded to: the lower column, whose
// right flange carries the web and the bottom plate. The bracket's projection, its plates and
// every view and dimension of the detail are taken from this column's faces, whatever the depth
// of the upper column standing on the top plate.
double ColumnDepth(const DetailRecord20& r) {
  return r.LowerInnerDepth + 2.0 * r.LowerFlangeThickness;
}

Bracket BracketOf(const DetailRecord20& r) {
  return {.dir = 1, .tp = double(r.TopPlateThickness), .tb = double(r.BottomPlateThickness),
          .tr = double(r.RibThickness), .te = double(r.EndPlateThickness), .r = double(r.Rise),
          .d = double(r.TipDepth), .p = double(r.Projection), .e = double(r.BeamOffset)};
}

BracketColumn ColumnOf(const DetailRecord20& r) {
  return {.tU = double(r.UpperFlangeThickness), .hU = double(r.UpperInnerDepth),
          .aUL = double(r.UpperLeftAngle), .aUR = double(r.UpperRightAngle),
          .tL = double(r.LowerFlangeThickness), .hL = double(r.LowerInnerDepth),
          .aLL = double(r.LowerLeftAngle), .DR = double(r.RootDepth),
          .tp = double(r.TopPlateThickness), .aS1 = double(r.LeftStubAngle),
          .aS2 = double(r.RightStubAngle), .tb = double(r.BottomPlateThickness)};
}

// The top plate's length, whole millimetres: from the inner face of the column's left flange
// across the column to the end plate, as the elevation draws it (the lower column's left flange,
// tL thick across its lean, stands between the column's outer face and the top plate). The
// callout, the row, the plate drawn apart and its dimension all take this one length.
double TopPlateLength(const DetailRecord20& r) {
  return RoundHalfEven(ColumnDepth(r) + r.Projection - r.EndPlateThickness -
                       r.LowerFlangeThickness * CosDeg(r.LowerLeftAngle));
}

}  // namespace

void DrawDetail20(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  DetailRecord20& r = Record(cx, Index);
  // A bracket with a plate of no size (no outstand beyond its end plate) is neither drawn nor
  // listed.
  if (!BracketOf(r).HasPositiveSizes() || r.BracketWidth <= 0 || TopPlateLength(r) <= 0) return;
  const double tw = r.BracketWebThickness, hL = r.LowerInnerDepth, tL = r.LowerFlangeThickness;
  const double tp = r.TopPlateThickness, te = r.EndPlateThickness;
  const double g = r.RibGap, ts = r.StiffenerThickness, D = ColumnDepth(r), p = r.Projection;
  const double e = r.BeamOffset, B = r.BracketWidth, d = r.TipDepth;
  // The lower column's web and flange width (a file without them: the bracket's).
  const double twL = r.LowerWebThickness > 0 ? r.LowerWebThickness : tw;
  const double bL = r.LowerFlangeWidth > 0 ? r.LowerFlangeWidth : B;
  const std::string& outline = cx.OutlineLayer();

  DrawTitleMark(cx, r.DetailMark, X, Y);

  // The elevation: column stubs, top plate, crane beam, ribs, end and bottom plates, stiffeners.
  const BracketColumn c = ColumnOf(r);
  const BracketColumnPoints pts = DrawBracketColumn(cx, c, X, Y);
  DimColumnStep(cx, c, pts, X, Y);
  const double xL = pts.xL;
  const double SLL = SinDeg(r.LowerLeftAngle), CLL = CosDeg(r.LowerLeftAngle);

  const double xR = xL + cx.U(D + p - te), LT = TopPlateLength(r);
  const double xA = pts.xA;
  DrawQuad(ctl, outline, xA, Y, xA + SLL * cx.U(tp), Y - CLL * cx.U(tp), xR, Y - CLL * cx.U(tp), xR,
           Y);
  const int mA = NewPlateMark(cx, 1, tp, B, LT, xR, Y, 1);

  const double xm = DrawCraneBeamSection(cx, xL + cx.U(D + p - e - r.BeamWidth / 2.0), 1,
                                         r.BeamWidth, r.BeamDepth, r.BeamPlateThickness, Y);
  DrawLateralGirderNote(cx, xm, Y + cx.U(r.BeamDepth), r.BeamWidth, 1);
  const Bracket b = BracketOf(r);
  const double ribWidth = B / 2 - g / 2;
  int ribHeight = 0;
  const int mB = DrawBracketRibs(cx, b, xm, Y, ribWidth, -2, 1, ribHeight);
  r.RibHeight = ribHeight;

  const double xe1 = xm + cx.U(e);
  const double xe2 = DrawBracketEndPlate(cx, b, xm, Y, -1);
  const int mC = NewPlateMark(cx, 1, te, B, d, xe1, Y - cx.U(d), 4);

  const double SLR = SinDeg(r.LowerRightAngle);
  DrawBracketBottomPlate(cx, {xe2, Y - cx.U(d)}, {pts.K2.x + SLR * cx.U(ts), pts.K2.y + cx.U(b.tb)},
                         pts.K2, -cx.U(b.tb), 0, b.tb, B, 4);
  DrawBracketStiffeners(cx, pts.K2, tL, hL, ts, r.LowerLeftAngle, r.LowerRightAngle, bL, twL,
                        false, 2);

  const int view = NewViewNumber(cx);
  DrawCutLabel(cx, view, pts.xA - 8, Y - 3, 1);
  DrawCutLabel(cx, view, X + cx.U(p + D) + 28, Y - 3, 1);

  // The plan n-n, cut through the column under the bracket: the lower column's section, the
  // bracket's web from its face, the end plate and the ribs, about the bracket's middle line.
  const double x0 = X + cx.U(p + D) + 76, xw0 = x0 + cx.U(D), xw9 = xw0 + cx.U(p - te);
  const double xq = x0 + cx.U(D + p - e), yB = Y - cx.U(B);
  const double yw1 = Y - cx.U(B / 2 - tw / 2), yw2 = yw1 - cx.U(tw);
  DrawRectangle(ctl, outline, x0, Y, x0 + cx.U(D + p), yB);
  DrawLowerColumnPlan(cx, x0, Y - cx.U(B) / 2, tL, bL, hL, twL);
  const auto ticks = [&](int side, double x1, double y1, double x2, double y2) {
    DrawWeldTicks(ctl, outline, side, x1, y1, x2, y2, 0.5);
  };

  DrawLine(ctl, outline, xw0, yw1, xw9, yw1);
  ticks(1, xw0, yw1, xw9, yw1);
  DrawLine(ctl, outline, xw0, yw2, xw9, yw2);
  ticks(0, xw0, yw2, xw9, yw2);
  const BracketWeb web{.t = tw, .w = b.WebLength(), .deep = b.WebRootDepth(),
                       .shallow = b.WebTipDepth()};
  const int mF = web.NewRow(cx);
  RepeatMark(cx, web.Text(), mF, xw9 - 2, (yw1 + yw2) / 2, 1);

  DrawLine(ctl, outline, xw9, Y, xw9, yB);
  RepeatMark(cx, PlateText(te, B, d), mC, xw9, yB + 1, 4);
  ticks(0, xw9, yw1, xw9, Y);
  ticks(0, xw9, yw2, xw9, yB);
  ticks(1, xw0, yw1, xw0, Y);
  ticks(1, xw0, yw2, xw0, yB);

  const double xa = xq - cx.U(b.tr / 2), xb = xq + cx.U(b.tr / 2);
  for (const auto& [x, side] : {std::pair{xa, 0}, std::pair{xb, 1}}) {
    DrawLine(ctl, outline, x, yw1, x, Y);
    ticks(side, x, yw1, x, Y);
    DrawLine(ctl, outline, x, yw2, x, yB);
    ticks(side, x, yw2, x, yB);
  }
  RepeatMark(cx, PlateText(b.tr, ribWidth, r.RibHeight), mB, xq, Y, 2);
  DrawViewTitle(cx, view, x0 + cx.U(D + p) / 2, yB - 18);

  // The top plate and the web plate drawn apart.
  const double y0 = Y - cx.U(800);
  DrawRectangle(ctl, outline, x0, y0, x0 + cx.U(LT), y0 - cx.U(B));
  RepeatMark(cx, PlateText(tp, B, LT), mA, x0 + cx.U(LT) / 2, y0, 1);
  DrawBracketWebPlate(cx, x0 + cx.U(D + p) + 35, y0, web, mF);

  DimDetail20(cx, Index, X, Y);
}

void DimDetail20(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord20& r = Record(cx, Index);
  const Bracket b = BracketOf(r);
  const long long D = std::llround(ColumnDepth(r)), p = r.Projection;
  const long long e = r.BeamOffset, B = r.BracketWidth, rr = r.Rise, d = r.TipDepth;
  // The column's outer left face at the top plate, from which the elevation stands out.
  const BracketColumn c = ColumnOf(r);
  const double xc =
      X - LowerColumnShift(cx, c) - cx.U(r.LowerFlangeThickness * CosDeg(r.LowerLeftAngle));
  const double xr = xc + cx.U(D + p) + 36;
  const double yr = Y - cx.U(d + rr + 400);
  const double x0 = X + cx.U(p + D) + 76, y0 = Y - cx.U(800), yB = Y - cx.U(B);
  DimBracketHeights(cx, xr, Y, d, r.BeamDepth, rr);
  DimInt(cx, xc, yr - 6, xc + cx.U(D), yr - 6, D);
  DimInt(cx, xc + cx.U(D), yr - 6, xc + cx.U(D + p), yr - 6, p);
  DimInt(cx, xc + cx.U(D + p - e), yr, xc + cx.U(D + p), yr, e);
  const double LT = TopPlateLength(r);
  DimInt(cx, x0, y0 - cx.U(B) - 6, x0 + cx.U(LT), y0 - cx.U(B) - 6, static_cast<long long>(LT));
  const double xB = x0 + cx.U(D + p) + 6;
  DimInt(cx, xB, y0 - cx.U(B), xB, y0, B);
  const long long deep = std::llround(b.WebRootDepth()), shallow = std::llround(b.WebTipDepth());
  DimBracketWebPlate(cx, xB + 29, y0, std::llround(b.WebLength()), deep, shallow,
                     deep - shallow);
  DimInt(cx, x0, yB - 6, x0 + cx.U(D), yB - 6, D);
  DimInt(cx, x0 + cx.U(D), yB - 6, x0 + cx.U(D + p), yB - 6, p);
  DimInt(cx, x0 + cx.U(D + p) + 36, yB, x0 + cx.U(D + p) + 36, Y, B);
}

}  // namespace vek::dwg
