// Type 7: a beam whose end plate is bolted to the column flange where the column steps from its
// upper to its lower section; the lower column keeps its depth up to the joint, where the upper
// column stands on it, and two pairs of stiffeners cross it at the beam's flange levels. An elevation, a front view of the end
// plate with the beam section and the bolts, and a view of the plate with its holes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/detailcolumn.h"
#include "drawing/detailframe.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"

namespace vek::dwg {

namespace {

DetailRecord7& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type7, Index);
}

double Angle(const Point2& v) { return AngleDeg(v.x, v.y); }

void Line(const DetailContext& cx, const Point2& a, const Point2& b) {
  DrawLine(cx.ctl, cx.OutlineLayer(), a.x, a.y, b.x, b.y);
}
void Quad(const DetailContext& cx, const Point2& a, const Point2& b, const Point2& c, const Point2& d) {
  DrawQuad(cx.ctl, cx.OutlineLayer(), a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}
// A column flange or the inclined plate: its inner face a-b welded on side, with its texts
// rotated by angle ("D=" moved dDx across, "Hh=" the other way, or beyond the "D=" where
// weldOutside: a bearing rib stands on the inner face with its own weld), and its outer face D
// away.
void SideFace(const DetailContext& cx, const Point2& a, const Point2& b, int side, int thickness,
              double angle, double dDx, double D, Point2& a1, Point2& b1,
              bool weldOutside = false) {
  DrawWeldedFace(cx, a, b, side, thickness, angle, dDx, 0,
                 weldOutside ? FlangeWeldOutside(cx, dDx) : -dDx, 0);
  OffsetPoints(a, b, D, a1, b1);
  Line(cx, a1, b1);
}
// A column flange: its side face and the closing line at a.
void ColumnFlange(const DetailContext& cx, const Point2& a, const Point2& b, int side, int thickness,
                  double angle, double dDx, double D, Point2& a1, Point2& b1,
                  bool weldOutside = false) {
  SideFace(cx, a, b, side, thickness, angle, dDx, D, a1, b1, weldOutside);
  Line(cx, a, a1);
}

// The derived places of a record (drawing units).
struct StepJoint {
  StepJoint(const DetailContext& context, const DetailRecord7& r, double X, double Y)
      : cx(context) {
    const double L = r.PlateLength, h = r.MemberDepth;
    P0 = {X, Y};
    F = {SinDeg(r.SlopeFace), -CosDeg(r.SlopeFace)};
    A1 = P0 + cx.U(L) * F;
    // The upper column stands on the lower one's axis: its flanges' inner faces set in by
    // `near` less its flange and plus the lower one's from the lower column's (P0, K3).
    near = StepInset(r.LowerDepth, r.UpperDepth);
    U0 = {X + cx.U(static_cast<double>(near) + r.UpperFlangeThickness - r.LowerFlangeThickness), Y};
    P3 = U0 + Point2{cx.U(r.UpperDepth - 2.0 * r.UpperFlangeThickness), 0};
    K0 = {
        X + SinDeg(r.SlopeUpperLeft) * cx.U(L) + cx.U(r.LowerDepth - 2.0 * r.LowerFlangeThickness),
        Y - CosDeg(r.SlopeUpperLeft) * cx.U(L)};
    K3 = K0 - cx.U(L) * Point2{SinDeg(r.SlopeUpperLeft), -CosDeg(r.SlopeUpperLeft)};
    zT = L / 2 - h / 2;
    zB = L / 2 + h / 2;
    ePrime = zT + r.BoltEdgeDistance;
    p = BoltPitch(h, r.BoltEdgeDistance, r.BoltsPerRow);
    x0 = X + cx.StubLength() + 70;
    x1 = x0 + 70;
    yT = Y - cx.U(zT);
    yB = Y - cx.U(zB);
  }
  Point2 S(double z) const { return P0 + cx.U(z) * F; }
  // The stiffeners' far ends, on the lower column's far flange K3-K0, exist only when it drops
  // below P0.
  bool HasStiffeners() const { return std::fabs(K0.y - K3.y) > 1e-9; }
  Point2 E(double z) const {
    const Point2 s = S(z);
    return {K3.x + (K0.x - K3.x) * (s.y - K3.y) / (K0.y - K3.y), s.y};
  }
  Point2 P0, F, A1, P3, K0;
  Point2 K3;  // the lower column's far flange at the joint's level (inner face)
  Point2 U0;  // the upper column's flange on the beam's side at the joint (inner face)
  long long near = 0;  // the step on the beam's side, outer face to outer face (mm)
  double zT, zB, ePrime, p, x0, x1, yT, yB;
  const DetailContext& cx;  // the detail drawn: its scale
};

// The measured length of the stiffener at depth z (mm) at the detail scale.
int StiffenerLengthAt(const StepJoint& j, double z, int scale) {
  return static_cast<int>(RoundHalfEven(std::fabs(j.E(z).x - j.S(z).x) * scale));
}

// --- the elevation ---

// The upper column's flanges, 400 mm up from the joint, and the break line across them; a narrow
// column's flange welds labelled outside it (ColumnWeldsOutside).
void DrawUpperColumn(const DetailContext& cx, const DetailRecord7& r, const StepJoint& j) {
  const int tU = r.UpperFlangeThickness;
  const double S = cx.StubLength();
  const double aUL = r.SlopeUpperLeft, aUR = r.SlopeUpperRight;
  const bool weldsOutside = ColumnWeldsOutside(cx, std::fabs(j.P3.x - j.U0.x));
  const Point2 P2 = j.U0 + S * Point2{-SinDeg(aUL), CosDeg(aUL)};
  Point2 Q1, Q2, Q3, Q4;
  ColumnFlange(cx, j.U0, P2, aUL == 0 ? 1 : 0, tU, Angle(P2 - j.U0), -2,
               aUL == 0 ? -cx.U(tU) : cx.U(tU), Q1, Q2, weldsOutside);
  const Point2 P4 = j.P3 + S * Point2{-SinDeg(aUR), CosDeg(aUR)};
  ColumnFlange(cx, j.P3, P4, aUR == 0 ? 0 : 1, tU, Angle(P4 - j.P3), 2,
               aUR == 0 ? cx.U(tU) : -cx.U(tU), Q3, Q4, weldsOutside);
  DrawBreakLine(cx.ctl, cx.OutlineLayer(), Q2.x, Q2.y, Q4.x, Q4.y);
}

// The end plate where the elevation draws it: its outer face's top C0, its mark, and where the
// joint's parts stand (from the column flange's outer face).
struct PlateOnFace {
  Point2 C0;
  int mark = 0;
  StepFrame frame;
  // The point of the plate's outer face z down the face from P0.
  Point2 C(const StepJoint& j, double z) const { return C0 + frame.cx.U(z) * j.F; }
};

// The column flange along the joint over the end plate's length, the end plate on it (marked)
// and the bolts through both, square to the face: each row of the parts (the two bolts of a row
// stand one behind the other here).
PlateOnFace DrawFaceAndPlate(const DetailContext& cx, const DetailRecord7& r, const StepJoint& j,
                             const joint::JointParts& parts) {
  const joint::Box endPlate = EndPlateOf(parts), face = FaceFlangeOf(parts);
  const double t = Thickness(endPlate), b = Width(endPlate), L = Length(endPlate);
  Point2 B0, B1, C0, C1;
  const Point2 plateTop = j.S(j.zT + endPlate.y0), plateBottom = j.S(j.zT + endPlate.y1);
  OffsetPoints(plateTop, plateBottom, -cx.U(Thickness(face)), B0, B1);
  Quad(cx, plateTop, plateBottom, B1, B0);
  // The step on the beam's side: the lower column's top from its face to the upper column's.
  if (j.near != 0) Line(cx, B0, {j.U0.x - cx.U(r.UpperFlangeThickness), j.P0.y});
  OffsetPoints(B0, B1, -cx.U(t), C0, C1);
  Quad(cx, C0, C1, B1, B0);
  const PlateOnFace plate{C0, NewPlateMark(cx, 2, t, b, L, C0.x, C0.y, 2),
                          StepFrame{cx, B0.x, j.S(j.zT), j.F}};

  const int boltAngle = r.SlopeFace < 0 ? r.SlopeFace + 360 : r.SlopeFace;
  for (const joint::Bolt& bolt : parts.bolts) {
    if (bolt.x < 0) continue;
    const Point2 at = plate.C(j, j.zT + bolt.y);
    DrawBolt(cx, boltAngle, at.x, at.y, bolt.zHi - bolt.zLo, bolt.d);
  }
  return plate;
}

// The beam's flanges where the parts hold them, 400 mm out from the end plate, and the break line
// across them.
void DrawBeam(const DetailContext& cx, const DetailRecord7& r, const StepJoint& j,
              const joint::JointParts& parts, const PlateOnFace& plate) {
  const double S = cx.StubLength();
  const std::vector<joint::Box> beamFlanges = BeamFlangesOf(parts);
  const joint::Box top = beamFlanges.empty() ? joint::Box{} : beamFlanges.front();
  const joint::Box bottom = beamFlanges.empty() ? joint::Box{} : beamFlanges.back();
  const Point2 dirT{-CosDeg(r.SlopeBeamTop), SinDeg(r.SlopeBeamTop)};
  const Point2 dirB{-CosDeg(r.SlopeBeamBottom), SinDeg(r.SlopeBeamBottom)};
  const Point2 topOut = plate.C(j, j.zT + top.y0), bottomOut = plate.C(j, j.zT + bottom.y1);
  const Point2 topFar = topOut + S * dirT, bottomFar = bottomOut + S * dirB;
  const Point2 topIn = plate.C(j, j.zT + top.y1), bottomIn = plate.C(j, j.zT + bottom.y0);
  DrawWeldedFlange(cx, topOut, topFar, topIn, topIn + S * dirT, r.SlopeBeamTop == 0 ? 0 : 1);
  const Point2 mt = Mid(topIn, topIn + S * dirT);
  DrawFlangeTexts(cx, r.BeamFlangeThickness, mt.x, mt.y, Angle(-S * dirT), 0, 2, 0, -2);
  DrawWeldedFlange(cx, bottomOut, bottomFar, bottomIn, bottomIn + S * dirB,
                   r.SlopeBeamBottom == 0 ? 1 : 0);
  const Point2 mb = Mid(bottomIn, bottomIn + S * dirB);
  DrawFlangeTexts(cx, r.BeamFlangeThickness, mb.x, mb.y, Angle(-S * dirB), 0, -2, 0, 2);
  DrawBreakLine(cx.ctl, cx.OutlineLayer(), topFar.x, topFar.y, bottomFar.x, bottomFar.y);
}

// The lower column's flanges, 400 mm down from the joint, and the break line across them; its far
// flange up to the joint's level, at its own depth (the elevation's and the schedule's), and the
// step where the upper column stands on it. Returns whether bearing ribs stand under the upper
// flanges (the far flange's weld text then stands off its inner face, as a narrow column's flange
// welds do: ColumnWeldsOutside).
bool DrawLowerColumn(const DetailContext& cx, const DetailRecord7& r, const StepJoint& j,
                     const joint::JointParts& parts) {
  const int tL = r.LowerFlangeThickness;
  const double S = cx.StubLength();
  const double aLL = r.SlopeLowerLeft, aLR = r.SlopeLowerRight;
  const bool weldsOutside = ColumnWeldsOutside(cx, cx.U(r.LowerDepth - 2 * tL));
  const Point2 G1 = j.A1 + S * Point2{-SinDeg(aLL), -CosDeg(aLL)};
  Point2 H0, H1, M0, M1;
  ColumnFlange(cx, j.A1, G1, 1, tL, Angle(j.A1 - G1), -2, -cx.U(tL), H0, H1, weldsOutside);
  const Point2 K1 = j.K0 + S * Point2{-SinDeg(aLR), -CosDeg(aLR)};
  ColumnFlange(cx, j.K0, K1, 0, tL, Angle(j.K0 - K1), 2, cx.U(tL), M0, M1, weldsOutside);
  DrawBreakLine(cx.ctl, cx.OutlineLayer(), H1.x, H1.y, M1.x, M1.y);

  Point2 I0, I1;
  bool ribs = false;
  for (const joint::Part& p : parts.parts)
    ribs = ribs || (p.kind == joint::PartKind::Rib && p.box.y1 > p.box.y0);
  ribs = ribs && j.HasStiffeners() && RibsCanBeWelded(r.Ribs);
  SideFace(cx, j.K3, j.K0, 0, tL, Angle(j.K3 - j.K0), 2, cx.U(tL), I0, I1, ribs || weldsOutside);
  if (std::fabs(j.K3.x - j.P3.x) > 1e-9)
    Line(cx, j.P3 + Point2{cx.U(r.UpperFlangeThickness), 0}, j.K3 + Point2{cx.U(tL), 0});
  return ribs;
}

// The stiffeners at the beam's flanges, from the face to the far flange line, each pair's length
// measured (into the record) and marked (one mark when they are alike), and the bearing ribs under
// the upper flanges. Without a far flange line below the joint there is none. The pairs stand
// where the parts hold them: the top pair's upper face and the bottom pair's lower one flush with
// the beam's flanges.
void DrawStiffeners(const DetailContext& cx, DetailRecord7& r, const StepJoint& j,
                    const joint::JointParts& parts, const StepFrame& frame, bool ribs) {
  const std::vector<joint::Box> pairs = StiffenerPairsOf(parts);
  if (!j.HasStiffeners() || pairs.size() != 2) return;
  const int ts = r.StiffenerThickness;
  auto stiffener = [&](double z, int side) {
    DrawTickedLine(cx, j.S(z), j.E(z), side);
    return Mid(j.S(z), j.E(z));
  };
  const double zTop = j.zT + pairs[0].y0, zBottom = j.zT + pairs[1].y1;
  const double widthS = Width(pairs[0]);
  const double angle = AngleDeg(j.E(zTop).x - j.S(zTop).x, 0);
  const Point2 m1 = stiffener(zTop, 1);
  r.StiffenerLength = StiffenerLengthAt(j, zTop, cx.sheet.DetailScale);
  const int lengthBottom = StiffenerLengthAt(j, zBottom, cx.sheet.DetailScale);
  const bool oneSize = lengthBottom == r.StiffenerLength;
  const Point2 eT = j.E(zTop);
  const int mark =
      NewPlateMark(cx, oneSize ? 4 : 2, ts, widthS, r.StiffenerLength, eT.x, eT.y, 1);
  // Beside the stiffener between the column's faces, between the bearing ribs' labels where
  // they stand inside the column (upright beside each rib's inner edge).
  double xFrom = std::min(j.S(zTop).x, j.E(zTop).x), xTo = std::max(j.S(zTop).x, j.E(zTop).x);
  if (const std::vector<joint::Box> sides = StepRibsOf(parts); ribs && sides.size() == 2) {
    const double th = cx.TextHeight();
    xFrom = frame.X(sides[0].z1) + 2 + 1.2 * th;
    xTo = frame.X(sides[1].z0) - 2 - 0.5 * th;
  }
  // The stiffeners' welds to the lower column's web: the leg the parts hold (the rooms' and the
  // texts' one), else the flange leg as before.
  const int leg = StiffenerLegOf(parts) > 0 ? StiffenerLegOf(parts) : cx.legs.first;
  const auto texts = [&](Point2 m, double dDy, double hDy) {
    if (ribs) m.x = StiffenerTextsX(cx, (j.U0.x + j.P3.x) / 2);
    const double across = cx.U(ts) + kWeldTickReach;
    // On a leader the texts may stand anywhere in the panel from the top pair to the bottom one.
    const double upY = CosDeg(angle);
    const double vTop = (j.S(zTop).y - m.y) * upY, vEnd = (j.S(zBottom).y - m.y) * upY;
    const PartEdge edge{m,
                        xFrom - m.x,
                        xTo - m.x,
                        -across,
                        across,
                        std::min({vTop, vEnd, -across}),
                        std::max({vTop, vEnd, across})};
    DrawPartTexts(cx, edge, angle, ts, leg, 0, dDy, 0, hDy);
  };
  texts(m1, -3, 2);
  stiffener(j.zT + pairs[0].y1, 0);
  const Point2 m3 = stiffener(zBottom, 0);
  const Point2 eB = j.E(zBottom);
  // One mark per size: the pair at the bottom flange has its own when the inclined plate makes
  // it longer.
  if (oneSize)
    RepeatMark(cx, PlateText(ts, widthS, lengthBottom), mark, eB.x, eB.y, 4);
  else
    NewPlateMark(cx, 2, ts, widthS, lengthBottom, eB.x, eB.y, 4);
  texts(m3, -2, 3);
  stiffener(j.zT + pairs[1].y0, 1);
  // The upper flanges stand on the top stiffeners, the bearing ribs under them.
  DrawStepRibs(cx, r.Ribs, r.UpperFlangeThickness, parts, frame, j.P0.y, j.S(zTop).y);
}

// --- the views of the end plate ---

// The cut through the joint, the end plate seen from the beam (section n-n, the beam's section and
// the bolts, the plate's mark) and the plate with its holes, each where the parts hold them, the
// member's top at j.yT.
void DrawPlateViews(const DetailContext& cx, const DetailRecord7& r, const StepJoint& j,
                    const joint::JointParts& parts, int plateMark) {
  const double X = j.P0.x, Y = j.P0.y;
  const joint::Box endPlate = EndPlateOf(parts);
  const double t = Thickness(endPlate), b = Width(endPlate), L = Length(endPlate);
  const double h = r.MemberDepth, tf = r.BeamFlangeThickness;
  const int view = NewViewNumber(cx);
  DrawCutLabel(cx, view, X - 8, Y + 10, 2);
  DrawCutLabel(cx, view, X - 8, Y - cx.U(L) - 10, 2);

  const double x0 = j.x0;
  const std::string plate = PlateText(t, b, L);
  DrawRectangle(cx.ctl, cx.OutlineLayer(), x0, Y, x0 + cx.U(b), Y - cx.U(L));
  DrawWeldedSection(cx, x0 + cx.U((b - r.SectionWidth) / 2), j.yT, r.BeamFlangeWidth, tf,
                    h - 2 * tf, r.BeamWebThickness);
  RepeatMark(cx, plate, plateMark, x0 + cx.U(b), Y - 2, 1);
  DrawViewTitle(cx, view, x0 + cx.U(b) / 2, Y - cx.U(L) - 18);
  const std::vector<joint::Bolt> bolts = BoltsOf(parts);
  DrawFrontViewBoltsOf(cx, bolts, x0, Y, b, L, r.BoltGauge, j.yT, r.BoltDiameter,
                       t + r.LowerFlangeThickness, j.yT - 1, j.yB + cx.U(tf) + 1);
  DrawHoleViewOf(cx, bolts, j.x1, Y, b, L, plate, plateMark, r.BoltGauge, j.yT, r.HoleDiameter);
}

}  // namespace

void DrawDetail7(const DetailContext& cx, int Index, double X, double Y) {
  DetailRecord7& r = Record(cx, Index);
  const StepJoint j(cx, r, X, Y);
  // The joint's parts as the calculation checked their rooms: across the column from the lower
  // column's outer face, down the face from the beam's top (j.zT along it from P0).
  const joint::JointParts parts = PartsOf(cx.sheet, r);

  DrawTitleMark(cx, r.DetailMark, X, Y);
  DrawUpperColumn(cx, r, j);
  const PlateOnFace plate = DrawFaceAndPlate(cx, r, j, parts);
  DrawBeam(cx, r, j, parts, plate);
  const bool ribs = DrawLowerColumn(cx, r, j, parts);
  DrawStiffeners(cx, r, j, parts, plate.frame, ribs);
  DrawPlateViews(cx, r, j, parts, plate.mark);
  DimDetail7(cx, Index, X, Y);
}

void DimDetail7(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord7& r = Record(cx, Index);
  const StepJoint j(cx, r, X, Y);
  // The upper column's step on the far side, outer face to outer face, over the joint.
  DimColumnStepAt(cx, j.P3.x + cx.U(r.UpperFlangeThickness), j.K3.x + cx.U(r.LowerFlangeThickness), Y,
                  r.LowerDepth - r.UpperDepth - j.near);
  const double b = r.PlateWidth, g = r.BoltGauge;
  DimPlateFront(cx, j.x0, Y, r.PlateLength, b, r.SectionWidth, r.MemberDepth, 12, 6);
  DimGauge(cx, j.x0, Y, b, g);
  DimGauge(cx, j.x1, Y, b, g);
  // The end distances e' stay dimensioned without bolts: the chain of a row of one.
  DimBoltChain(cx, j.x1 - 6, Y, r.PlateLength, j.ePrime, j.p, r.BoltsPerRow < 1 ? 1 : r.BoltsPerRow);
}

}  // namespace vek::dwg
