// Type 25: a column base with traverses: two traverse plates along the column depth outside the
// flange tips, reaching the pedestal's full width, a chair plate at each end of the pair carrying
// two anchor bolts (or two rows of two: eight anchors), gussets in the web's plane, a middle
// stiffener and short ribs to the plate's edges. A plan of the base plate and above it the
// elevation n-n with an 800 mm column stub; every plate is marked there.
#include <algorithm>
#include <cmath>

#include "common/boltweld.h"
#include "drawing/columnbase.h"
#include "drawing/details.h"
#include "drawing/detailstatus.h"
#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"

namespace vek::dwg {

namespace {

const DetailRecord25& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type25, Index);
}

constexpr double kStubHeight = 800;  // mm

void Ticks(const DetailContext& cx, int side, double x1, double y1, double x2, double y2) {
  TVDRAW4* const ctl = cx.ctl;
  DrawWeldTicks(ctl, cx.OutlineLayer(), side, x1, y1, x2, y2, 0.5);
}

// A rib tf wide from x1 to x2 (x1 < x2) between the levels y1 and y2, welded along both long
// edges: on side leftSide at x1 and the other side at x2.
void DrawRib(const DetailContext& cx, double x1, double x2, double y1, double y2, int leftSide) {
  TVDRAW4* const ctl = cx.ctl;
  DrawRectangle(ctl, cx.OutlineLayer(), x1, y1, x2, y2);
  Ticks(cx, leftSide, x1, y1, x1, y2);
  Ticks(cx, 1 - leftSide, x2, y1, x2, y2);
}

// The anchors' rows at each end: two where the record counts eight anchors.
int AnchorRows(const DetailRecord25& r) { return r.AnchorCount == 8 ? 2 : 1; }

// The pitch of two rows on a chair, as the calculation set it out (AnchorRowPitch); none with one
// row.
double RowPitch(const DetailRecord25& r) {
  return AnchorRows(r) > 1 ? AnchorRowPitch(r.HoleDiameter) : 0.0;
}

// The traverses' length as designed: the (inner) anchors stand L / 2 + 2 d either side of the
// column's axis, in the middle of a row tc wide at the traverses' ends, so that the traverses are
// L + 4 d + tc long; a second row stands the pitch further out on a chair the wider by it (the
// record's tc), so that they reach it twice further. The record's P is the pedestal's width (the
// foundation under which the concrete was checked), wider than the traverses.
double TraverseLength(const DetailRecord25& r) {
  return r.BasePlateLength + 4.0 * r.AnchorBoltDiameter + r.ChairPlateThickness + RowPitch(r);
}

// How far the traverses reach beyond the plate's left end: half their overhang, the odd
// millimetre on the left, so that the anchors stand x_b = L / 2 + 2 d either side of the column's
// axis (the plate's middle) in whole millimetres from the traverses' ends.
double TraverseLeftEnd(const DetailRecord25& r) {
  return std::ceil((TraverseLength(r) - r.BasePlateLength) / 2 - 1e-9);
}

// The chairs' edges and holes along the plan, from the left traverse end (P mm long), each chair
// tc wide: the left chair's hole and inner edge, the right chair's inner edge and hole, the holes
// P - tc = 2 x_b apart and as near the chairs' middles as whole millimetres allow. Two rows a
// pitch pr apart: the outer in the middle of the chair's outer tc - pr, the inner pr further in.
std::vector<double> ChairHolesAlong(double tc, double P, double pr = 0) {
  const double first = std::ceil((tc - pr) / 2 - 1e-9);
  if (pr <= 0) return {first, tc, P - tc, first + P - tc};
  return {first, first + pr, tc, P - tc, first + P - tc, first + pr + P - tc};
}

// The holes' places along the plan (ChairHolesAlong without the chairs' inner edges).
std::vector<double> AnchorsAlong(const DetailRecord25& r) {
  const double tc = r.ChairPlateThickness, P = TraverseLength(r);
  std::vector<double> along = ChairHolesAlong(tc, P, RowPitch(r));
  std::erase_if(along, [&](double x) { return x == tc || x == P - tc; });
  return along;
}

// The least distance of the chairs' holes from the chairs' edges: across them, (bf + 2 tt - c) / 2
// (c apart on chairs bf + 2 tt long), and along them, half a row's width (the chair's tc less the
// pitch of its rows).
double ChairHoleEdge(const DetailRecord25& r) {
  const double length = r.FlangeWidth + 2.0 * r.TraverseThickness;
  return std::min((length - r.BoltSpacing) / 2, (r.ChairPlateThickness - RowPitch(r)) / 2.0);
}

bool ChairHolesFit(const DetailRecord25& r) {
  return ChairHoleEdge(r) >= LeastEdgeAcross(r.HoleDiameter) - 1e-9;
}

// The rib and the middle stiffener across the plate's middle, tf thick: their left face from the
// plate's left end in whole millimetres.
double MiddleRibAt(double L, double tf) { return std::floor((L - tf) / 2 + 1e-9); }

// The two holes of a chair across the plan, c apart on the chair bf + 2 tt long, from its lower
// end in whole millimetres.
std::vector<double> ChairHolesAcross(double bf, double tt, double c) {
  const double length = bf + 2 * tt;
  return WholeMmHoles({(length - c) / 2, (length + c) / 2});
}

}  // namespace

void DrawDetail25(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  const DetailRecord25& r = Record(cx, Index);
  const double h = r.ColumnDepth, tf = r.FlangeThickness, tw = r.WebThickness;
  const double bf = r.FlangeWidth, B = r.BasePlateWidth, L = r.BasePlateLength;
  const double t = r.BasePlateThickness, P = TraverseLength(r), HT = r.TraverseHeight;
  const double hg = r.GussetHeight, tc = r.ChairPlateThickness, ge = r.GussetEndHeight;
  const double ec = r.TraverseEndCut, hc = r.ChairHeight, tt = r.TraverseThickness;
  const double oc = r.ChairStiffenerOffset, gf = r.GussetFlatLength;
  const double d = r.AnchorBoltDiameter, dh = r.HoleDiameter, c = r.BoltSpacing;
  const double Ye = BaseElevationTop(cx, Y, t), xE = X + cx.U(L), yE = Y - cx.U(B);
  const double xc1 = X + cx.U(L / 2 - h / 2), xc2 = X + cx.U(L / 2 + h / 2);
  const double xe1 = X - cx.U(TraverseLeftEnd(r)), xe2 = xe1 + cx.U(P);
  const double yw1 = Y - cx.U(B / 2 - tw / 2), yw2 = Y - cx.U(B / 2 + tw / 2);
  const double yf1 = Y - cx.U(B / 2 - bf / 2), yf2 = Y - cx.U(B / 2 + bf / 2);
  const double yo1 = yf1 + cx.U(tt), yo2 = yf2 - cx.U(tt);
  const double xm1 = X + cx.U(MiddleRibAt(L, tf)), xm2 = xm1 + cx.U(tf);
  const std::string& outline = cx.OutlineLayer();
  const std::string hidden = "khuat";  // the hidden lines of the plan

  DrawBaseTitle(cx, r.DetailMark, X, Y);
  DrawBasePlatePlan(cx, X, Y, t, B, L);
  DrawBaseColumnSection(cx, xc1, yf1, h, tf, bf, tw);
  DrawBaseWebWeld(cx, X + cx.U(L) / 4, yw2, 15);

  // Gussets in the web's plane.
  DrawRectangle(ctl, outline, X, yw1, xc1, yw2);
  Ticks(cx, 1, X, yw1, xc1, yw1);
  Ticks(cx, 0, X, yw2, xc1, yw2);
  DrawRectangle(ctl, outline, xc2, yw1, xE, yw2);
  Ticks(cx, 1, xc2, yw1, xE, yw1);
  Ticks(cx, 0, xc2, yw2, xE, yw2);

  // The traverses against the flange tips, hidden where they pass under the chairs.
  DrawRectangle(ctl, outline, xe1 + cx.U(tc), yo1, xe2 - cx.U(tc), yf1);
  DrawLine(ctl, hidden, xe1 + cx.U(tc), yf1, xe1, yf1);
  DrawLine(ctl, hidden, xe2 - cx.U(tc), yf1, xe2, yf1);
  DrawRectangle(ctl, outline, xe1 + cx.U(tc), yf2, xe2 - cx.U(tc), yo2);
  DrawLine(ctl, hidden, xe1, yf2, xe1 + cx.U(tc), yf2);
  DrawLine(ctl, hidden, xe2, yf2, xe2 - cx.U(tc), yf2);
  // Their welds on the base plate: outside in four pieces between the ribs, inside beside the
  // column.
  const double pieces[4][2] = {{X, xc1}, {xc1 + cx.U(tf), xm1 - cx.U(tf) / 2},
                               {xm2 + cx.U(tf) / 2, xc2 - cx.U(tf)}, {xc2, xE}};
  for (const auto& p : pieces) Ticks(cx, 1, p[0], yo1, p[1], yo1);
  Ticks(cx, 0, X, yf1, xc1, yf1);
  Ticks(cx, 0, xc2, yf1, xE, yf1);
  for (const auto& p : pieces) Ticks(cx, 0, p[0], yo2, p[1], yo2);
  Ticks(cx, 1, X, yf2, xc1, yf2);
  Ticks(cx, 1, xc2, yf2, xE, yf2);

  // The ribs from the traverses to the plate's edges: the flanges' and the middle stiffener's.
  for (const auto& [y1, y2] : {std::pair{yo1, Y}, std::pair{yE, yo2}}) {
    DrawRib(cx, xc1, xc1 + cx.U(tf), y1, y2, 0);
    DrawRib(cx, xm1, xm2, y1, y2, 0);
    DrawRib(cx, xc2 - cx.U(tf), xc2, y1, y2, 0);
  }
  // The middle stiffener between the flanges, either side of the web, that halves the plate's
  // panels between them ((h - 3 tf) / 2 long, as the plate was checked): whole millimetres wide
  // from the web.
  const double ws = std::floor((bf - tw) / 2 + 1e-9);
  DrawRib(cx, xm1, xm2, yw1 + cx.U(ws), yw1, 0);
  DrawRib(cx, xm1, xm2, yw2, yw2 - cx.U(ws), 0);

  // The chairs, their holes and the hidden stiffener lines across the column's width.
  DrawRectangle(ctl, outline, xe1, yo1, xe1 + cx.U(tc), yo2);
  DrawRectangle(ctl, outline, xe2, yo1, xe2 - cx.U(tc), yo2);
  // The holes set out in whole millimetres from the chairs' edges.
  const std::vector<double> across = ChairHolesAcross(bf, tt, c);
  std::vector<double> xbs;
  for (const double x : AnchorsAlong(r)) xbs.push_back(xe1 + cx.U(x));
  const double yb1 = yo2 + cx.U(across[1]), yb2 = yo2 + cx.U(across[0]);
  // Holes the chairs cannot hold are not drawn: the detail is failed with the reason.
  const bool fit = ChairHolesFit(r);
  if (fit && xbs.size() == 2)
    DrawFourAnchorHoles(cx, xbs[0], xbs[1], yb1, yb2, dh);
  else if (fit) {
    for (const double x : xbs)
      for (const double y : {yb1, yb2}) DrawAnchorHole(cx, x, y, dh);
    DrawAnchorHoleLabel(cx, xbs.back(), yb2, dh);
  } else {
    cx.NoteMisfit({JointPart::AnchorChair, dh, ChairHoleEdge(r)});
  }
  DrawLine(ctl, hidden, xe1 + cx.U(oc), yf1, xe1 + cx.U(oc), yf2);
  DrawLine(ctl, hidden, xe2 - cx.U(oc), yf1, xe2 - cx.U(oc), yf2);
  const int view = DrawBaseCut(cx, xe1, xe2, Y, B);

  // The elevation n-n: plate, pedestal, the bolts through the chairs, the column stub.
  DrawBaseAndPedestal(cx, X, Ye, L, t, r.PedestalWidth);
  if (fit)
    DrawAnchorBolts(cx, xbs, Ye + cx.U(HT + hc), Ye, t, d, hc, 4 * AnchorRows(r), outline);
  DrawBaseColumnStub(cx, xc1, xc2, Ye, tf, r.LeftFlangeAngle, r.RightFlangeAngle, kStubHeight);
  // The traverse's outline, its lower edge level on the base plate and cut up beyond it towards
  // its ends (a traverse no longer than the plate stands on it whole).
  const bool cut = P > L;
  const double yCut = cut ? Ye + cx.U(HT / 2 - ec / 2) : Ye, yT = Ye + cx.U(HT);
  const double xf1 = cut ? X : xe1, xf2 = cut ? xE : xe2;
  DrawClosedOutline(ctl, outline,
                    {{xe1, yT}, {xe2, yT}, {xe2, yCut}, {xf2, Ye}, {xf1, Ye}, {xe1, yCut}});
  DrawRectangle(ctl, outline, xe1, yT, xe1 + cx.U(tc), yT + cx.U(hc));
  DrawRectangle(ctl, outline, xe2, yT, xe2 - cx.U(tc), yT + cx.U(hc));
  // The gussets and the middle stiffener.
  const double yg = Ye + cx.U(ge), yh = Ye + cx.U(hg);
  DrawGussetOutlines(cx, X, Ye, L, h, hg, ge, gf);
  DrawRectangle(ctl, outline, xm1, Ye, xm2, yh);
  DrawLine(ctl, outline, xm1, yg, xm2, yg);
  // The marks: the traverse pair (as its outline: HT high over the plate, (HT + ec) / 2 at its
  // ends), the chairs (hc thick, tc wide, across the flanges and traverses), the gusset pair in
  // the web's plane (hg at the column, ge at the end) and the six ribs (the flanges' and the
  // middle stiffener's, from the traverses to the edges).
  NewTraverseMark(cx, 2, tt, HT, cut ? (HT + ec) / 2 : HT, std::min(L, P), P,
                  TraverseLeftEnd(r), (xe1 + xe2) / 2, yT, 1);
  NewPlateMark(cx, 2, hc, tc, bf + 2 * tt, xe1 + cx.U(tc) / 2, yT + cx.U(hc), 2);
  NewGussetMark(cx, 2, tw, hg, ge, gf, std::floor((L - h) / 2 + 1e-9), xE, yg, 4);  // whole mm
  NewPlateMark(cx, 6, tf, std::floor(B / 2 - bf / 2 - tt), hg, xm2, yh, 1);  // whole mm
  NewPlateMark(cx, 2, tf, ws, hg, xm2, yw1 + cx.U(ws) / 2, 1);
  DrawViewTitle(cx, view, X + cx.U(L) / 2, Ye + cx.U(kStubHeight) + 10);
  // The welds: the column's, the traverses' and the gussets' were sized with the joint's leg;
  // the ribs and the middle stiffener (tf thick, between plates no thicker than those) take it as
  // well; the chairs, which no check sizes, take at least the least leg of the thicker of chair
  // and traverse, and are named apart when that differs.
  const int leg = cx.legs.second;
  const int chairLeg = UncheckedFilletLeg(leg, hc, tt);
  if (chairLeg != leg) {
    std::string text = "Hh=";
    text.append(IntText(chairLeg));
    DrawTextCentred(ctl, kNoteLayer, text, xe1 - 5, yT + cx.U(hc) / 2, cx.TextHeight(), 0);
  }
  DrawUnmarkedWeldsNote(cx, X + cx.U(L) / 2, yE - 45, leg);

  DimDetail25(cx, Index, X, Y);
}

void DimDetail25(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord25& r = Record(cx, Index);
  const double h = r.ColumnDepth, tf = r.FlangeThickness, bf = r.FlangeWidth;
  const double B = r.BasePlateWidth, L = r.BasePlateLength, t = r.BasePlateThickness;
  const double P = TraverseLength(r), HT = r.TraverseHeight, tc = r.ChairPlateThickness;
  const double tt = r.TraverseThickness, gf = r.GussetFlatLength;
  const double Ye = BaseElevationTop(cx, Y, t), xE = X + cx.U(L), yB = Y - cx.U(B);
  const double xe1 = X - cx.U(TraverseLeftEnd(r)), xe2 = xe1 + cx.U(P);
  const double yo1 = Y - cx.U(B / 2 - bf / 2) + cx.U(tt), yo2 = Y - cx.U(B / 2 + bf / 2) - cx.U(tt);
  const double xm = MiddleRibAt(L, tf);
  const double yt = Ye + cx.U(HT) + 15;
  const auto R = [](double v) { return static_cast<long long>(RoundHalfEven(v)); };
  DimBaseLengthChain(cx, X, Y, L, B, h);
  // The middle stiffener set out across the plate, under the plate's length: the chain through
  // its thickness closes on L.
  DimInt(cx, X, yB - 36, X + cx.U(xm), yB - 36, R(xm));
  DimInt(cx, X + cx.U(xm), yB - 36, X + cx.U(xm + tf), yB - 36, R(tf));
  DimInt(cx, X + cx.U(xm + tf), yB - 36, xE, yB - 36, R(L - xm - tf));
  DimInt(cx, xE + 30, Y, xE + 30, yB, r.BasePlateWidth);
  DimInt(cx, xE + 24, yo1, xE + 24, yo2, r.FlangeWidth + 2 * r.TraverseThickness);
  DimInt(cx, xE + 24, Y, xE + 24, yo1, R(B / 2 - bf / 2 - tt));
  DimInt(cx, xE + 24, yo2, xE + 24, yB, R(B / 2 - bf / 2 - tt));
  // The holes from the chairs' edges: across them right of the plan, along them (each chair's
  // two halves, and the space between the chairs) under it.
  if (ChairHolesFit(r)) {
    DimHoleChain(cx, xE + 18, yo2, xE + 18, yo1, bf + 2 * tt,
                 ChairHolesAcross(bf, tt, r.BoltSpacing));
    DimHoleChain(cx, xe1, yB - 12, xe2, yB - 12, P, ChairHolesAlong(tc, P, RowPitch(r)));
  } else {
    DimHoleChain(cx, xe1, yB - 12, xe2, yB - 12, P, {tc, P - tc});
  }
  // The traverses' length next to the plan, the pedestal's width above it under the elevation.
  DimInt(cx, xe1, Y + 6, xe2, Y + 6, R(P));
  const double xp = X - cx.U(r.PedestalWidth - L) / 2;
  DimInt(cx, xp, Y + 12, xp + cx.U(r.PedestalWidth), Y + 12, r.PedestalWidth);
  DimInt(cx, xe1 - 6, Ye - cx.U(t), xe1 - 6, Ye, r.BasePlateThickness);
  DimInt(cx, xe1 - 6, Ye, xe1 - 6, Ye + cx.U(HT), r.TraverseHeight);
  DimGussetTops(cx, X, yt, L, h, gf);
}

}  // namespace vek::dwg
