// Type 13: an I-member running through the joint with a second member bolted under it through two
// plates under its bottom flange; two stiffener pairs in the upper member's web over the lower
// member's flanges. A side view, a front view of the plate with the lower member's section and the
// bolts, and a view of the plate with its holes.
#include <algorithm>
#include <cmath>
#include <numbers>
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

namespace {

// The upper member at a joint as the elevation draws it from the member pieces (drawn): the slope
// of its top, of its bottom face each side of the node and of the plates under it, along the +X
// side's bottom face (degrees, rising towards +X), and its depth at the node (mm, square to its
// top, the deeper side's: the depth of the section, as the elevation lays the plates under it).
// Where the frame does not hold both sides with their depths, the record's, its depth at the
// plates' left end.
struct ChordBottom {
  double top = 0, left = 0, right = 0, plates = 0, depth = 0;
  bool drawn = false;
};
ChordBottom ChordBottomOf(const DrawingModel& sheet, const DetailRecord13& r) {
  ChordBottom c{static_cast<double>(r.SlopeTop),         static_cast<double>(r.SlopeBottomLeft),
                static_cast<double>(r.SlopeBottomRight),  static_cast<double>(r.SlopePlate),
                static_cast<double>(r.UpperMemberDepth), false};
  SegmentEnd left, right;
  if (!SegmentsAtJoint(sheet, r.ConnectionNumber, left, right) || !left.segment ||
      !right.segment)
    return c;
  // A side's depth is square to its top and changes evenly along it: its bottom face runs from
  // the node's depth under the node to its far end's under that end (n the downward normal).
  const double run = std::hypot(right.dx, right.dy);
  const double nx = right.dy / run, ny = -right.dx / run;
  const auto slope = [&](const SegmentEnd& e) {
    const Doan_dam& s = *e.segment;
    const double atNode = e.first ? s.h1 : s.h2, atEnd = e.first ? s.h2 : s.h1;
    const double gain = atEnd - atNode;
    return std::atan((e.dy + gain * ny) / (e.dx + gain * nx)) * 180 / std::numbers::pi;
  };
  const auto depth = [](const SegmentEnd& e) {
    return (e.first ? e.segment->h1 : e.segment->h2) * 1000;
  };
  if (!(depth(left) > 0 && depth(right) > 0)) return c;
  return {std::atan2(right.dy, right.dx) * 180 / std::numbers::pi,
          slope(left),
          slope(right),
          slope(right),
          std::max(depth(left), depth(right)),
          true};
}

// A face from a to b (a flange's or a member's inner face) welded on `side`, its texts "D="
// thickness and "Hh=" the detail's leg at their offsets as DrawWeldedFace's, reading along
// `angle`: beside it as the sheet places a part's texts, slid along the member from `from` to `to`
// where something stands at the face's middle. Its own lines: the face with its ticks and the
// member's outer line `outer` across it (along the texts' up direction; negative: below).
void WeldedFace(const DetailContext& cx, const Point2& a, const Point2& b, int side, int thickness,
                double angle, double outer, const Point2& from, const Point2& to,
                const Point2& dD, const Point2& hD) {
  DrawTickedLine(cx, a, b, side);
  const Point2 m = Mid(a, b), d = Dir(angle);
  const auto along = [&](const Point2& p) { return (p.x - m.x) * d.x + (p.y - m.y) * d.y; };
  const PartEdge edge{m,
                      std::min(along(from), along(to)),
                      std::max(along(from), along(to)),
                      std::min(outer, 0.0) - kWeldTickReach,
                      std::max(outer, 0.0) + kWeldTickReach};
  DrawPartTexts(cx, edge, angle, thickness, cx.legs.first, dD.x, dD.y, hD.x, hD.y);
}

// Where the line through p along d meets the line through q along e: the multiple of d (0 where
// they run parallel).
double Meets(const Point2& p, const Point2& d, const Point2& q, const Point2& e) {
  const double cross = d.x * e.y - d.y * e.x;
  if (std::fabs(cross) < 1e-12) return 0;
  const Point2 w = q - p;
  return (w.x * e.y - w.y * e.x) / cross;
}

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
  // The member over the joint as the elevation draws it.
  const ChordBottom bottom = ChordBottomOf(cx.sheet, r);
  const double a1 = bottom.top, S = cx.StubLength();
  const double k1 = (L - h) / 2, k2 = (L + h) / 2;
  const Point2 T = Dir(a1), ref{X, Y};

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
  const Segment O = Segment{P1, P2}.Offset(a1 != 0 ? cx.U(tf1) : -cx.U(tf1));
  const Point2 in1{P1.x, O.a.y}, in2{P2.x, O.b.y};
  // The member over the joint as the elevation draws it: its top flange's inner face right of the
  // node, where its right side's flange is another thickness, that one's.
  const Point2 top = ref + cx.U(L / 2) * T, inR = top + cx.U(tf3) * Point2{T.y, -T.x};
  // The joint line G-H (the bottom flange's upper face over the plates) along the plates. As the
  // elevation draws the member pieces: the node halfway along the plates, the member's depth
  // square under its top there (Nb its bottom face), each side's bottom face from there at its
  // own slope, the plates under the +X side's face as the elevation lays them (the post's faces
  // cut along it). Over the plates the flange that runs over them (the bolts grip one flange),
  // butt-welded at the plates' end to the other side's flange. From the record alone: G the
  // member's depth less the flange over the plates under the top, square to it.
  const double tfJ = Thickness(flange);
  const Point2 J = Dir(bottom.plates), JL = Dir(bottom.left), down{T.y, -T.x};
  const Point2 Nb = top + cx.U(bottom.depth) * down;
  const Point2 G = bottom.drawn ? Nb + cx.U(tfJ) * Point2{-J.y, J.x} - cx.U(L / 2) * J
                                : ref + cx.U(bottom.depth - tfJ) * down;
  const Point2 H = G + cx.U(L) * J;
  // The flanges' upper faces: over the plates the one that runs over them (OL, OR at the node),
  // each side's own from the plates' end on that side (QL, QR, where they start; at the node
  // where it is the one over the plates).
  const Point2 nL{-JL.y, JL.x}, nR{-J.y, J.x};
  const Point2 OL = bottom.drawn ? Nb + cx.U(tfJ) * nL : G;
  const Point2 OR = bottom.drawn ? Nb + cx.U(tfJ) * nR : H;
  const bool stepL = bottom.drawn && tf1 != tfJ, stepR = bottom.drawn && tf3 != tfJ;
  const Point2 QL = !bottom.drawn ? G
                    : stepL      ? Nb + cx.U(tf1) * nL - cx.U(L / 2) * JL
                                 : OL;
  const Point2 QR = !bottom.drawn ? H
                    : stepR      ? Nb + cx.U(tf3) * nR + cx.U(L / 2) * J
                                 : OR;
  // The stiffeners over the lower member's flanges, up to the top flange: a pair on each side of
  // the upper member's web, its outstand wide and as high as the web between the flanges; each
  // pair at its level in the parts, its face at the zone's end first (ticks towards the
  // stiffener), standing along the lower member's axis from the joint line to the top flange's
  // inner face (in line with the lower member's faces).
  const std::vector<joint::Box> pairs = StiffenerPairsOf(parts);
  const Point2 up = Dir(90 + r.SlopeColumn);
  // A stiffener's face c along the plates from G stands on the flange over the plates, on its
  // side's bottom face (foot), and reaches up to the top flange's inner face (in1-in2; right of
  // the node, drawn from the pieces, the right side's, tf3 under the top) by rise: upright, the
  // clear depth across the member over the cosine of its slope.
  const auto foot = [&](double c) {
    const Point2 s = G + cx.U(c) * J;
    if (!bottom.drawn) return s;
    return 2 * c < L ? s + Meets(s, up, OL, JL) * up : s + Meets(s, up, OR, J) * up;
  };
  const auto rise = [&](double c) {
    return bottom.drawn && 2 * c >= L ? Meets(foot(c), up, inR, T)
                                      : Meets(foot(c), up, in1, in2 - in1);
  };
  const auto face = [&](double c, int side) {
    const Point2 s = foot(c);
    DrawTickedLine(cx, s, s + rise(c) * up, side);
  };
  // Each pair's thickness and its welds to the upper member's web (the leg the parts hold, the
  // rooms' one) beside it, reading up along it, "D=" on its left and "Hh=" on its right.
  const int leg = StiffenerLegOf(parts) > 0 ? StiffenerLegOf(parts) : cx.legs.first;
  const double th = cx.TextHeight(), upAngle = 90 + r.SlopeColumn;
  const Point2 textUp = Dir(upAngle + 90);
  const auto texts = [&](const joint::Box& p) {
    const double c = k1 + (p.y0 + p.y1) / 2, height = rise(c);
    const Point2 m = foot(c) + (height / 2) * up;
    const double across = cx.U(Length(p)) / 2 + kWeldTickReach;
    // The offset that centres a text's box `v` across the pair (DrawTextShifted's box stands
    // h / 2 right of and under its point, its centre h / 2 up from its baseline).
    const auto offset = [&](double v) {
      return v * textUp - Point2{th / 2, -th / 2} - (th / 2) * textUp;
    };
    const double v = across + 0.7 * th;
    // On a leader the texts may stand in the web beside the pair, up to the lower member's
    // depth away, where the flanges' lines leave no room beside it.
    const double reach = std::max(across, cx.U(h));
    const PartEdge edge{m, -height / 2, height / 2, -across, across, -reach, reach};
    DrawPartTexts(cx, edge, upAngle, static_cast<int>(std::lround(Length(p))), leg,
                  offset(v).x, offset(v).y, offset(-v).x, offset(-v).y);
  };
  // The pairs' texts first: a pair is short and leaves its texts little room; the faces' texts
  // slide along their members clear of them.
  for (const joint::Box& p : pairs) texts(p);

  // The top flange's inner face, welded.
  Line(cx, P1, P2);
  const double topAngle = AngleDeg(P1.x - P2.x, O.a.y - O.b.y);
  if (bottom.drawn && tf3 != tf1) {
    const Point2 inL = top + cx.U(tf1) * Point2{T.y, -T.x};
    WeldedFace(cx, inL, in2, a1 != 0 ? 1 : 0, tf1, topAngle, cx.U(tf1), P2, P1, {0, 2}, {0, -2});
    DrawTickedLine(cx, P1 + cx.U(tf3) * Point2{T.y, -T.x}, inR, a1 != 0 ? 1 : 0);
    Line(cx, inL, inR);
  } else {
    WeldedFace(cx, in1, in2, a1 != 0 ? 1 : 0, tf1, topAngle, cx.U(tf1), P2, P1, {0, 2}, {0, -2});
  }

  const Segment joint{G, H};
  auto below = [&](double w) { return joint.Offset(-cx.U(w)); };
  const Segment A = below(tfJ);
  if (!bottom.drawn) {
    Line(cx, G, H);
    Line(cx, A.a, G);
    Line(cx, A.b, H);
  }
  Line(cx, A.a, A.b);
  // The two plates under the flange, each as thick as its box: one mark for the pair.
  const Segment B = A.Offset(-cx.U(Thickness(plates[1]))),
                C = B.Offset(-cx.U(Thickness(plates[0])));
  for (const Segment& s : {B, C}) Line(cx, s.a, s.b);
  Line(cx, A.a, B.a);
  Line(cx, A.b, B.b);
  Line(cx, C.a, B.a);
  Line(cx, C.b, B.b);
  // Its callout from the lower plate's underside a little in from its +X end, clear below the
  // weld texts of the flange that starts there.
  const Point2 plateNote = C.a + 0.9 * (C.b - C.a);
  const int plateMark = NewPlateMark(cx, 2, t, b, L, plateNote.x, plateNote.y, 4);
  const std::string plate = PlateText(t, b, L);

  // The bolts of the joint's parts, one of each row seen from the side: the parts' zLo face is
  // the lower plate's, their axis up through both plates and the flange.
  const double grip = flange.z1 - plates.front().z0;
  const Point2 K = below(grip).a;
  int boltAngle = static_cast<int>(std::lround(bottom.plates)) + 90;
  if (boltAngle < 0) boltAngle += 360;
  const std::vector<joint::Bolt> bolts = BoltsOf(parts);
  for (std::size_t i = 0; i < bolts.size(); i += 2)
    DrawBoltAlong(cx, bolts[i], K + cx.U(k1 + bolts[i].y) * J, boltAngle);

  // The bottom flange left of the node (a positive slope lowers its far end) and right of it (a
  // positive slope raises its far end), each with its break line up to the top edge.
  const double tanL = TanDeg(bottom.left), tanR = TanDeg(bottom.right);
  const Point2 BL{P2.x, QL.y - std::fabs(QL.x - P2.x) * tanL};
  const int sideL = bottom.left == 0.0 ? 1 : 0;
  WeldedFace(cx, QL, BL, sideL, tf1, Angle(QL - BL), -cx.U(tf1), BL, QL, {0, -2}, {0, 2});
  // The flange over the plates to their end and its butt weld to the side's own.
  if (stepL) {
    const Point2 end = OL - cx.U(L / 2) * JL;
    DrawTickedLine(cx, OL, end, sideL);
    Line(cx, end, QL);
  }
  const Point2 A1 = bottom.drawn ? Nb : below(tf1).a;
  const Point2 outerL{P2.x, A1.y - std::fabs(A1.x - P2.x) * tanL};
  Line(cx, A1, outerL);
  DrawBreakLine(ctl, cx.OutlineLayer(), outerL.x, outerL.y, P2.x, P2.y);
  const Point2 BR{P1.x, QR.y + std::fabs(P1.x - QR.x) * tanR};
  WeldedFace(cx, QR, BR, 1, tf3, Angle(BR - QR), -cx.U(tf3), QR, BR, {0, -2}, {0, 2});
  if (stepR) {
    const Point2 end = OR + cx.U(L / 2) * J;
    DrawTickedLine(cx, OR, end, 1);
    Line(cx, end, QR);
  }
  const Point2 A3 = bottom.drawn ? Nb : below(tf3).b;
  const Point2 outerR{P1.x, A3.y + std::fabs(P1.x - A3.x) * tanR};
  Line(cx, outerR, A3);
  if (bottom.drawn) Line(cx, OL, OR);
  DrawBreakLine(ctl, cx.OutlineLayer(), outerR.x, outerR.y, P1.x, P1.y);

  for (const joint::Box& p : pairs) {
    const bool upper = 2 * p.y0 < h - Length(p);
    face(k1 + (upper ? p.y0 : p.y1), upper ? 0 : 1);
    face(k1 + (upper ? p.y1 : p.y0), upper ? 1 : 0);
  }
  // Each pair as long as it stands, at its middle, whole millimetres: one mark for both pairs
  // where they are as long, else one each.
  if (r.StiffenerWidth > 0 && !pairs.empty()) {
    const auto height = [&](const joint::Box& p) {
      return static_cast<double>(std::lround(rise(k1 + (p.y0 + p.y1) / 2) / cx.U(1)));
    };
    const bool oneSize = height(pairs.front()) == height(pairs.back());
    for (std::size_t i = oneSize ? pairs.size() - 1 : 0; i < pairs.size(); ++i) {
      const joint::Box& p = pairs[i];
      const double ts = Length(p), c = k1 + p.y1 - ts / 2.0;
      // Its leader from high on the pair, whose callout then stands clear above the member.
      const Point2 s = foot(c) + (0.75 * rise(c)) * up;
      NewPlateMark(cx, oneSize ? 2 * static_cast<int>(pairs.size()) : 2, ts, r.StiffenerWidth,
                   height(p), s.x, s.y, 1);
    }
  }

  // The lower member, 400 mm down from the lower plate, leaning by a3.
  auto E = [&](double c) { return K + cx.U(c) * J; };
  const double yE = E(k1).y - S, lean = S * TanDeg(r.SlopeColumn);
  auto F = [&](double c) { return Point2{E(c).x + lean, yE}; };
  Line(cx, E(k1), F(k1));
  Line(cx, E(k2), F(k2));
  const Point2 leftIn = E(k1 + tf2), rightIn = E(k2 - tf2);
  WeldedFace(cx, leftIn, F(k1 + tf2), 1, tf2, Angle(leftIn - F(k1 + tf2)), cx.U(tf2), leftIn,
             F(k1 + tf2), {-2, 0}, {2, 0});
  WeldedFace(cx, rightIn, F(k2 - tf2), 0, tf2, Angle(rightIn - F(k2 - tf2)), -cx.U(tf2), rightIn,
             F(k2 - tf2), {2, 0}, {-2, 0});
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
