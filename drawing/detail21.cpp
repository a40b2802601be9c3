// Type 21: a column carrying a welded crane-beam bracket on each side, under one common top
// plate. The elevation with both crane beams' sections, the plan n-n of both brackets, and the
// top plate and both web plates drawn apart 800 mm below.
#include "drawing/bracketdetail.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

DetailRecord21& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type21, Index);
}

// One half of the plan, from the bracket's tip at xEdge towards the column (inward +1 from the
// left tip, -1 from the right one): the web between the faces yw1 and yw2, broken across the ribs,
// the end plate and the ribs above and below the web, with the callouts of the web, end plate
// and ribs.
struct PlanHalf {
  double xEdge;
  int inward;
  double te, e, tr, p;
  int webMark, endMark, ribMark;
  std::string webText, endText, ribText;
  int webDir, endDir;
  double endCalloutY;
};

void DrawPlanHalf(const DetailContext& cx, const PlanHalf& h, double Y, double yw1, double yw2,
                  double yw3, double yB) {
  TVDRAW4* const ctl = cx.ctl;
  const std::string& outline = cx.OutlineLayer();
  const auto at = [&](double mm) { return h.xEdge + h.inward * cx.U(mm); };
  const auto ticks = [&](int side, double x1, double y1, double x2, double y2) {
    DrawWeldTicks(ctl, outline, side, x1, y1, x2, y2, 0.5);
  };
  const auto web = [&](double from, double to, bool welded) {
    DrawLine(ctl, outline, at(from), yw1, at(to), yw1);
    if (welded) ticks(1, at(from), yw1, at(to), yw1);
    DrawLine(ctl, outline, at(from), yw2, at(to), yw2);
    if (welded) ticks(0, at(from), yw2, at(to), yw2);
  };
  const double ribIn = h.e - h.tr / 2, ribOut = h.e + h.tr / 2;
  web(h.te, ribIn, true);
  RepeatMark(cx, h.webText, h.webMark, at(h.te) + h.inward * 2,
             (yw1 + yw2) / 2, h.webDir);
  web(ribIn, ribOut, false);
  web(ribOut, h.p, true);
  // The end plate's line: above the web with its callout, then below it.
  const int endSide = h.inward > 0 ? 1 : 0;
  DrawLine(ctl, outline, at(h.te), Y, at(h.te), yw1);
  ticks(endSide, at(h.te), Y, at(h.te), yw1);
  RepeatMark(cx, h.endText, h.endMark, at(h.te), h.endCalloutY, h.endDir);
  DrawLine(ctl, outline, at(h.te), yw3, at(h.te), yB);
  ticks(endSide, at(h.te), yw3, at(h.te), yB);
  // The ribs: the face nearer the tip welded outwards.
  for (const auto& [mm, side] : {std::pair{ribIn, 1 - endSide}, std::pair{ribOut, endSide}}) {
    DrawLine(ctl, outline, at(mm), Y, at(mm), yw1);
    ticks(side, at(mm), Y, at(mm), yw1);
    DrawLine(ctl, outline, at(mm), yw3, at(mm), yB);
    ticks(side, at(mm), yw3, at(mm), yB);
  }
  RepeatMark(cx, h.ribText, h.ribMark, at(ribIn), yB, 3);
}

}  // namespace

void DrawDetail21(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  DetailRecord21& r = Record(cx, Index);
  const double tw = r.BracketWebThickness, hL = r.LowerInnerDepth, tL = r.LowerFlangeThickness;
  const double hU = r.UpperInnerDepth, tU = r.UpperFlangeThickness;
  // The brackets stand out from the faces of the column they are welded to, the lower column
  // (depth over its flanges D), whatever the depth of the upper column on the top plate.
  const double tp = r.TopPlateThickness, ts = r.StiffenerThickness, D = hL + 2 * tL;
  const double B = r.BracketWidth, twP = r.PlanWebThickness;
  const double pR = r.RightProjection, teR = r.RightEndPlateThickness;
  const double pL = r.LeftProjection, teL = r.LeftEndPlateThickness;
  const double SLL = SinDeg(r.LowerLeftAngle);
  const double ribWidth = (B - tw) / 2;
  // The lower column's web and flange width (a file without them: the bracket's).
  const double twL = r.LowerWebThickness > 0 ? r.LowerWebThickness : tw;
  const double bL = r.LowerFlangeWidth > 0 ? r.LowerFlangeWidth : B;
  const std::string& outline = cx.OutlineLayer();

  DrawTitleMark(cx, r.DetailMark, X + cx.U(D) / 2, Y);

  const BracketColumn c{.tU = tU, .hU = hU, .aUL = double(r.UpperLeftAngle),
                        .aUR = double(r.UpperRightAngle), .tL = tL, .hL = hL,
                        .aLL = double(r.LowerLeftAngle), .DR = double(r.RightRootDepth),
                        .DL = double(r.LeftRootDepth), .tp = tp,
                        .aS1 = double(r.StubAngle), .aS2 = double(r.StubAngle),
                        .tb = double(r.RightBottomPlateThickness), .bothSides = true};
  const BracketColumnPoints pts = DrawBracketColumn(cx, c, X, Y);
  DimColumnStep(cx, c, pts, X, Y);
  const double xL = pts.xL;

  // The common top plate from tip to tip.
  const Bracket right{.dir = 1, .tp = tp, .tb = double(r.RightBottomPlateThickness),
                      .tr = double(r.RightRibThickness), .te = teR, .r = double(r.RightRise),
                      .d = double(r.RightTipDepth), .p = pR, .e = double(r.RightBeamOffset)};
  const Bracket left{.dir = -1, .tp = tp, .tb = double(r.LeftBottomPlateThickness),
                     .tr = double(r.LeftRibThickness), .te = teL, .r = double(r.LeftRise),
                     .d = double(r.LeftTipDepth), .p = pL, .e = double(r.LeftBeamOffset)};
  // A bracket with a plate of no size is neither drawn nor listed.
  if (!right.HasPositiveSizes() || !left.HasPositiveSizes() || B <= 0) return;

  const double xR = xL + cx.U(D + pR - teR), xLe = xL - cx.U(pL - teL);
  const double LT = D + pR - teR + pL - teL;
  DrawQuad(ctl, outline, xR, Y, xLe, Y, xLe, Y - cx.U(tp), xR, Y - cx.U(tp));
  const int m1 = NewPlateMark(cx, 1, tp, B, LT, xR, Y, 1);

  // The right bracket.
  const double xm = DrawCraneBeamSection(cx, xL + cx.U(D + pR - r.RightBeamOffset -
                                                     r.RightBeamWidth / 2.0),
                                         1, r.RightBeamWidth, r.RightBeamDepth,
                                         r.BeamPlateThickness, Y);
  DrawLateralGirderNote(cx, xm, Y + cx.U(r.RightBeamDepth), r.RightBeamWidth, 1);
  int heightR = 0;
  const int m2 = DrawBracketRibs(cx, right, xm, Y, ribWidth, -2, 1, heightR);
  r.RightRibHeight = heightR;
  const double xe2 = DrawBracketEndPlate(cx, right, xm, Y, 0);
  const int m3 = NewPlateMark(cx, 1, teR, B, right.d, xm + cx.U(right.e), Y - cx.U(right.d), 4);
  const double SLR = SinDeg(r.LowerRightAngle);
  DrawBracketBottomPlate(cx, {xe2, Y - cx.U(right.d)},
                         {pts.K2.x + SLR * cx.U(ts), pts.K2.y + cx.U(right.tb)}, pts.K2,
                         -cx.U(right.tb), 0, right.tb, B, 4);

  // The left bracket, from the same outer face of the column.
  const double xmL = DrawCraneBeamSection(cx, xL - cx.U(pL - r.LeftBeamOffset -
                                                      r.LeftBeamWidth / 2.0),
                                          -1, r.LeftBeamWidth, r.LeftBeamDepth,
                                          r.BeamPlateThickness, Y);
  DrawLateralGirderNote(cx, xmL, Y + cx.U(r.LeftBeamDepth), r.LeftBeamWidth, -1);
  int heightL = 0;
  const int m5 = DrawBracketRibs(cx, left, xmL, Y, ribWidth, 3, 2, heightL);
  r.LeftRibHeight = heightL;
  const double xe4 = DrawBracketEndPlate(cx, left, xmL, Y, 1);
  const int m6 = NewPlateMark(cx, 1, teL, B, left.d, xe4, Y, 2);
  // Its bottom plate reaches the column at its own depth there, rL + dL, which the bracket on
  // the right need not share.
  DrawBracketBottomPlate(cx, {xe4, Y - cx.U(left.d)},
                         {pts.Bq.x - SLL * cx.U(ts), pts.Bq.y + cx.U(left.tb)}, pts.Bq,
                         cx.U(left.tb), 1, left.tb, B, 3);

  // A stiffener pair across the column at each bottom plate's level: one pair when both brackets
  // are as deep at the column, a second pair of the same mark under a left bracket of its own
  // depth (its weld size written on the side away from the first pair).
  const int m8 = DrawBracketStiffeners(cx, pts.K2, tL, hL, ts, r.LowerLeftAngle,
                                       r.LowerRightAngle, bL, twL, true, 4);
  if (r.LeftRootDepth != r.RightRootDepth)
    DrawBracketStiffeners(cx, pts.K2L, tL, hL, ts, r.LowerLeftAngle, r.LowerRightAngle, bL, twL,
                          false, 3, m8, r.LeftRootDepth < r.RightRootDepth ? 1 : -1);

  const int view = NewViewNumber(cx);
  DrawCutLabel(cx, view, pts.xA - cx.U(pL) - 28, Y - 3, 1);
  DrawCutLabel(cx, view, X + cx.U(pR + D) + 28, Y - 3, 1);

  // The plan n-n, cut through the column under the brackets: the lower column's section and
  // each bracket's web from its face.
  const double x0 = X + cx.U(D + pR) + 76, x1 = x0 + cx.U(pL + D + pR), yB = Y - cx.U(B);
  const double yw1 = Y - cx.U(B / 2 - twP / 2), yw2 = yw1 - cx.U(twP),
               yw3 = Y - cx.U(B / 2 + twP / 2);
  DrawRectangle(ctl, outline, x0, Y, x0 + cx.U(hL + 2 * tL + pR + pL), yB);
  DrawLowerColumnPlan(cx, x0 + cx.U(pL), Y - cx.U(B) / 2, tL, bL, hL, twL);
  // The web plates: the right one's row, then the left one's.
  const BracketWeb webR{.t = tw, .w = right.WebLength(), .deep = right.WebRootDepth(),
                        .shallow = right.WebTipDepth()};
  const BracketWeb webL{.t = tw, .w = left.WebLength(), .deep = left.WebRootDepth(),
                        .shallow = left.WebTipDepth()};
  const int m9 = webR.NewRow(cx);
  const int m10 = webL.NewRow(cx);
  DrawPlanHalf(cx,
               {x0, 1, teL, left.e, left.tr, pL, m10, m6, m5, webL.Text(),
                PlateText(teL, B, left.d), PlateText(left.tr, ribWidth, r.LeftRibHeight), 2, 1,
                Y},
               Y, yw1, yw2, yw3, yB);
  DrawPlanHalf(cx,
               {x1, -1, teR, right.e, right.tr, pR, m9, m3, m2, webR.Text(),
                PlateText(teR, B, right.d), PlateText(right.tr, ribWidth, r.RightRibHeight), 1, 4,
                yB},
               Y, yw1, yw2, yw3, yB);
  DrawViewTitle(cx, view, x1 - cx.U(D + pR + pL) / 2, yB - 18);

  // The top plate and both web plates drawn apart.
  const double y0 = Y - cx.U(800);
  DrawRectangle(ctl, outline, x0, y0, x0 + cx.U(LT), y0 - cx.U(B));
  RepeatMark(cx, PlateText(tp, B, LT), m1, x0 + cx.U(LT) / 3, y0 - cx.U(B), 1);
  const double xa = x1 + 35;
  DrawBracketWebPlate(cx, xa, y0, webR, m9);
  DrawBracketWebPlate(cx, xa + cx.U(pR) + 35, y0, webL, m10);

  DimDetail21(cx, Index, X, Y);
}

void DimDetail21(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord21& r = Record(cx, Index);
  const long long tL = r.LowerFlangeThickness, tp = r.TopPlateThickness;
  const long long D = r.LowerInnerDepth + 2 * tL;
  const long long B = r.BracketWidth;
  const long long pR = r.RightProjection, teR = r.RightEndPlateThickness, eR = r.RightBeamOffset;
  const long long rR = r.RightRise, dR = r.RightTipDepth;
  const long long pL = r.LeftProjection, teL = r.LeftEndPlateThickness, eL = r.LeftBeamOffset;
  const long long rL = r.LeftRise, dL = r.LeftTipDepth;
  const long long LT = D + pR - teR + pL - teL;
  const double xc = X - LowerColumnShift(cx, {.hU = double(r.UpperInnerDepth),
                                           .hL = double(r.LowerInnerDepth)}) - cx.U(tL);
  const double xr = xc + cx.U(D + pR) + 39, xl = xc - cx.U(pL) - 39;
  const double yr = Y - cx.U(rR + dR + 400), yl = Y - cx.U(rL + dL + 400);
  const double x0 = X + cx.U(D + pR) + 76, x1 = x0 + cx.U(pL + D + pR), y0 = Y - cx.U(800);
  const double yB = Y - cx.U(B), xa = x1 + 35, xb = xa + cx.U(pR) + 35;
  DimBracketHeights(cx, xr, Y, dR, r.RightBeamDepth, rR);
  DimBracketHeights(cx, xl, Y, dL, r.LeftBeamDepth, rL);
  DimInt(cx, xc, yr - 6, xc + cx.U(D), yr - 6, D);
  DimInt(cx, xc + cx.U(D), yr - 6, xc + cx.U(D + pR), yr - 6, pR);
  DimInt(cx, xc + cx.U(D + pR - eR), yr, xc + cx.U(D + pR), yr, eR);
  DimInt(cx, xc - cx.U(pL), yl - 6, xc, yl - 6, pL);
  DimInt(cx, xc - cx.U(pL), yl, xc - cx.U(pL - eL), yl, eL);
  DimInt(cx, x0, y0 - cx.U(B) - 6, x0 + cx.U(LT), y0 - cx.U(B) - 6, LT);
  DimInt(cx, x1 + 6, y0 - cx.U(B), x1 + 6, y0, B);
  // Each web as the elevation holds it: from the column's face to the end plate, between the
  // top plate and the bottom plate.
  const long long tbR = r.RightBottomPlateThickness, tbL = r.LeftBottomPlateThickness;
  DimBracketWebPlate(cx, xa, y0, pR - teR, rR + dR - tbR - tp, dR - tp, rR - tbR);
  DimBracketWebPlate(cx, xb, y0, pL - teL, rL + dL - tbL - tp, dL - tp, rL - tbL);
  DimInt(cx, x0, yB - 12, x0 + cx.U(pL), yB - 12, pL);
  DimInt(cx, x0 + cx.U(pL), yB - 12, x0 + cx.U(pL + D), yB - 12, D);
  DimInt(cx, x0 + cx.U(pL + D), yB - 12, x0 + cx.U(pL + D + pR), yB - 12, pR);
  DimInt(cx, x1 + 36, yB, x1 + 36, Y, B);
}

}  // namespace vek::dwg
