// Type 13: an I-member running through the joint with a second member bolted under it through two
// plates under its bottom flange; two stiffener pairs in the upper member's web over the lower
// member's flanges. A side view, a front view of the plate with the lower member's section and the
// bolts, and a view of the plate with its holes.
#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing/detailframe.h"
#include "drawing/detailparts.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

const DetailRecord13& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type13, Index);
}

Point2 Dir(double deg) { return {CosDeg(deg), SinDeg(deg)}; }
double Angle(const Point2& v) { return AngleDeg(v.x, v.y); }

void Line(const DetailContext& cx, const Point2& a, const Point2& b) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLine(ctl, cx.OutlineLayer(), a.x, a.y, b.x, b.y);
}

// A segment of the side view.
struct Segment {
  Point2 a, b;
  // The segment moved by D (OffsetSegment).
  Segment Offset(double D) const {
    Segment s;
    OffsetPoints(a, b, D, s.a, s.b);
    return s;
  }
};

}  // namespace

UpperOver UpperOverAtJoint(const DrawingModel& sheet, int connection) {
  SegmentEnd left, right;
  if (!SegmentsAtJoint(sheet, connection, left, right) || !left.segment || !right.segment)
    return {};
  const auto flange = [](const SegmentEnd& e) {
    const Doan_dam& s = *e.segment;
    return e.first ? std::pair(s.bf1, s.tf1) : std::pair(s.bf2, s.tf2);
  };
  const auto [bL, tfL] = flange(left);
  const auto [bR, tfR] = flange(right);
  const bool leftOver = joint::LeftRunsOver(bL, tfL, bR, tfR);
  return {std::round((leftOver ? left : right).segment->tw * 1000),
          std::round((leftOver ? tfL : tfR) * 1000), (leftOver ? bL : bR) * 1000};
}

joint::UnderChord JointOf(const DrawingModel& sheet, const DetailRecord13& r,
                         const UpperOver& over) {
  const DetailLegs legs = LegsOnSheet(sheet, &r);
  joint::UnderChord u;
  const joint::PlateSide& p = u.post = PlateSideOf(r, r.MemberDepth, r.LowerFlangeThickness);
  u.section = r.WebHeight + 2.0 * r.LowerFlangeThickness;
  // Over the plates the upper member's bottom flange that runs over them, the frame's; where the
  // frame does not say, the thicker of the record's two. The record does not carry the upper
  // member's web: the frame's, else the lower member's stands for it (the stiffeners' outstand
  // is measured from it).
  u.tfU = over.flange > 0 ? over.flange
                          : std::max(r.UpperFlangeThickness, r.RightFlangeThickness);
  u.twU = over.web > 0 ? over.web : r.WebThickness;
  u.bU = over.width > 0 ? over.width : u.twU + 2.0 * r.StiffenerWidth;
  u.bs = r.StiffenerWidth;
  u.hf0 = legs.starting;
  u.ts = r.StiffenerThickness;
  u.stiffenerFoot = p.hfWeb;
  u.clear = joint::UnderChordClearHeight(r.UpperMemberDepth, r.UpperFlangeThickness, u.tfU);
  u.lean = TanDeg(r.SlopePlate - r.SlopeColumn);
  return u;
}

void DrawDetail13(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  const DetailRecord13& r = Record(cx, Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength, h = r.MemberDepth;
  const double d = r.BoltDiameter, g = r.BoltGauge;
  const int tf1 = r.UpperFlangeThickness, tf2 = r.LowerFlangeThickness;
  const int tf3 = r.RightFlangeThickness;
  const double a1 = r.SlopeTop, a2 = r.SlopePlate, S = cx.StubLength();
  const double k1 = (L - h) / 2, k2 = (L + h) / 2;
  const Point2 T = Dir(a1), J = Dir(a2), ref{X, Y};

  // The joint's parts: the member's plate and the plate under the upper member's flange on the
  // zLo side (the flange over them from z = 0 on), the stiffener pairs inside the upper member at
  // their levels down the zone the member's depth takes on the plates (k1 along the joint line).
  const joint::JointParts parts =
      PartsOf(cx.sheet, r, UpperOverAtJoint(cx.sheet, r.ConnectionNumber));
  const std::vector<joint::Box> plates = PlatesOf(parts);
  const joint::Box flange = BoxesOf(parts, joint::PartKind::Flange, 1).front();

  DrawTitleMark(cx, r.DetailMark, X, Y);

  // The upper member's top flange from 400 mm left of the joint to 400 mm right of the plates.
  const Point2 P1 = ref + cx.U(L + 400) * T, P2 = ref - S * T;
  Line(cx, P1, P2);
  const Segment O = Segment{P1, P2}.Offset(a1 != 0 ? cx.U(tf1) : -cx.U(tf1));
  const Point2 in1{P1.x, O.a.y}, in2{P2.x, O.b.y};
  DrawWeldedFace(cx, in1, in2, a1 != 0 ? 1 : 0, tf1, AngleDeg(P1.x - P2.x, O.a.y - O.b.y), 0, 2,
                 0, -2);

  // The joint line (the bottom flange's upper face) the upper member's depth less that flange
  // below the top edge, the flange under it: over the plates the flange of the side that runs
  // over them (the bolts grip one flange), butt-welded at the plates' end to the other side's.
  const double tfJ = Thickness(flange), dJ = cx.U(r.UpperMemberDepth - tfJ);
  Point2 G, unused;
  OffsetPoints(ref, P2, a1 != 0 ? dJ : -dJ, G, unused);
  const Point2 H = G + cx.U(L) * J;
  const Segment joint{G, H};
  auto below = [&](double w) { return joint.Offset(-cx.U(w)); };
  const Segment A = below(tfJ);
  Line(cx, G, H);
  Line(cx, A.a, A.b);
  Line(cx, A.a, G);
  Line(cx, A.b, H);

  // The two plates under the flange, each as thick as its box: one mark for the pair.
  const Segment B = A.Offset(-cx.U(Thickness(plates[1]))),
                C = B.Offset(-cx.U(Thickness(plates[0])));
  for (const Segment& s : {B, C}) Line(cx, s.a, s.b);
  Line(cx, A.a, B.a);
  Line(cx, A.b, B.b);
  Line(cx, C.a, B.a);
  Line(cx, C.b, B.b);
  const int plateMark = NewPlateMark(cx, 2, t, b, L, C.b.x, C.b.y, 4);
  const std::string plate = PlateText(t, b, L);

  // The bolts of the joint's parts, one of each row seen from the side: the parts' zLo face is
  // the lower plate's, their axis up through both plates and the flange.
  const double grip = flange.z1 - plates.front().z0;
  const Point2 K = below(grip).a;
  int boltAngle = r.SlopePlate + 90;
  if (boltAngle < 0) boltAngle += 360;
  const std::vector<joint::Bolt> bolts = BoltsOf(parts);
  for (std::size_t i = 0; i < bolts.size(); i += 2)
    DrawBoltAlong(cx, bolts[i], K + cx.U(k1 + bolts[i].y) * J, boltAngle);

  // The bottom flange left of the plates (a positive slope lowers its far end) and right of them
  // (a positive slope raises its far end), each with its break line up to the top edge.
  const double tanL = TanDeg(r.SlopeBottomLeft), tanR = TanDeg(r.SlopeBottomRight);
  const Point2 BL{P2.x, G.y - std::fabs(G.x - P2.x) * tanL};
  DrawWeldedFace(cx, G, BL, r.SlopeBottomLeft == 0 ? 1 : 0, tf1, Angle(G - BL), 0, -2, 0, 2);
  const Point2 A1 = below(tf1).a;
  const Point2 outerL{P2.x, A1.y - std::fabs(A1.x - P2.x) * tanL};
  Line(cx, A1, outerL);
  DrawBreakLine(ctl, cx.OutlineLayer(), outerL.x, outerL.y, P2.x, P2.y);
  const Point2 BR{P1.x, H.y + std::fabs(P1.x - H.x) * tanR};
  DrawWeldedFace(cx, H, BR, 1, tf3, Angle(BR - H), 0, -2, 0, 2);
  const Point2 A3 = below(tf3).b;
  const Point2 outerR{P1.x, A3.y + std::fabs(P1.x - A3.x) * tanR};
  Line(cx, outerR, A3);
  DrawBreakLine(ctl, cx.OutlineLayer(), outerR.x, outerR.y, P1.x, P1.y);

  // The stiffeners over the lower member's flanges, up to the top flange: a pair on each side of
  // the upper member's web, its outstand wide and as high as the web between the flanges; each
  // pair at its level in the parts, its face at the zone's end first (ticks towards the
  // stiffener), standing along the lower member's axis from the joint line to the top flange's
  // inner face (in line with the lower member's faces).
  const std::vector<joint::Box> pairs = StiffenerPairsOf(parts);
  const Point2 up = Dir(90 + r.SlopeColumn);
  const auto face = [&](double c, int side) {
    const Point2 s = G + cx.U(c) * J;
    // Where the line from s along `up` meets the top flange's inner face (in1-in2).
    const Point2 e = in2 - in1, w = s - in1;
    const double cross = up.x * e.y - up.y * e.x;
    const double along = std::fabs(cross) > 1e-12 ? (e.x * w.y - e.y * w.x) / cross : 0;
    DrawTickedLine(cx, s, s + along * up, side);
  };
  for (const joint::Box& p : pairs) {
    const bool upper = 2 * p.y0 < h - Length(p);
    face(k1 + (upper ? p.y0 : p.y1), upper ? 0 : 1);
    face(k1 + (upper ? p.y1 : p.y0), upper ? 1 : 0);
  }
  if (r.StiffenerWidth > 0 && !pairs.empty()) {
    const joint::Box& p = pairs.back();
    const double ts = Length(p);
    const Point2 s = G + cx.U(k1 + p.y1 - ts / 2.0) * J + cx.U(Thickness(p) / 2) * up;
    NewPlateMark(cx, 4, ts, r.StiffenerWidth, Thickness(p), s.x, s.y, 1);
  }

  // The lower member, 400 mm down from the lower plate, leaning by a3.
  auto E = [&](double c) { return K + cx.U(c) * J; };
  const double yE = E(k1).y - S, lean = S * TanDeg(r.SlopeColumn);
  auto F = [&](double c) { return Point2{E(c).x + lean, yE}; };
  Line(cx, E(k1), F(k1));
  Line(cx, E(k2), F(k2));
  const Point2 leftIn = E(k1 + tf2), rightIn = E(k2 - tf2);
  DrawWeldedFace(cx, leftIn, F(k1 + tf2), 1, tf2, Angle(leftIn - F(k1 + tf2)), -2, 0, 2, 0);
  DrawWeldedFace(cx, rightIn, F(k2 - tf2), 0, tf2, Angle(rightIn - F(k2 - tf2)), 2, 0, -2, 0);
  DrawBreakLine(ctl, cx.OutlineLayer(), F(k1).x, F(k1).y, F(k2).x, F(k2).y);

  const int view = NewViewNumber(cx);
  DrawCutLabel(cx, view, G.x - 10, G.y - 10, 1);
  DrawCutLabel(cx, view, H.x + 10, H.y - 10, 1);

  // The plate seen from below with the lower member's section and the bolts, and with its holes.
  const double x0 = X + cx.U(L + 400) + 35, yT = Y - cx.U(k1), yB = Y - cx.U(k2);
  DrawRectangle(ctl, cx.OutlineLayer(), x0, Y, x0 + cx.U(b), Y - cx.U(L));
  // The lower member's section centred on the zone its depth on the plates takes (its flanges
  // (h - section)/2 inside the zone's ends, where the calculation measures the bolts' rooms).
  const double inset = BoxesOf(parts, joint::PartKind::Web, -1).front().y0;
  DrawWeldedSection(cx, x0 + cx.U((b - r.SectionWidth) / 2), yT - cx.U(inset), r.FlangeWidth, tf2,
                    r.WebHeight, r.WebThickness);
  RepeatMark(cx, plate, plateMark, x0 + cx.U(b), Y - 2, 1);
  DrawViewTitle(cx, view, x0 + cx.U(b) / 2, Y - cx.U(L) - 18);
  DrawFrontViewBoltsOf(cx, bolts, x0, Y, b, L, g, yT, d, grip, yT - 1, yB + cx.U(tf1) + 1);
  DrawHoleViewOf(cx, bolts, x0 + 70, Y, b, L, plate, plateMark, g, yT, r.HoleDiameter);

  DimDetail13(cx, Index, X, Y);
}

void DimDetail13(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord13& r = Record(cx, Index);
  const double b = r.PlateWidth, g = r.BoltGauge, L = r.PlateLength, h = r.MemberDepth;
  const double x0 = X + cx.U(L + 400) + 35, x1 = x0 + 70;
  DimPlateFront(cx, x0, Y, L, b, r.SectionWidth, h, 12, 6);
  DimGauge(cx, x0, Y, b, g);
  DimGauge(cx, x1, Y, b, g);
  DimBoltChain(cx, x1 - 6, Y, L, (L - h) / 2 + r.BoltEdgeDistance,
               BoltPitch(h, r.BoltEdgeDistance, r.BoltsPerRow), r.BoltsPerRow);
}

}  // namespace vek::dwg
