// Type 8: a beam on two angle cleats welded to a stepped column, where the
// upper column meets the lower one through a panel as high as the beam and its
// two flange plates: a face plate on the beam's side, the lower column at its
// own depth up to the joint on the far side and two stiffeners across it. The elevation, the
// section 1-1 (the column face seen from the beam) and the plan 2-2. The bolted cleats of type 9
// are the same drawing with its bolts (DrawCleatJoint).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "drawing/detailcolumn.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

namespace {

constexpr double kWeldStep = 0.5;
const std::string kHiddenLayer = "khuat";  // matched without case: the hidden-line layer

// The places of one record (drawing units), as the elevation and the views
// derive them. The record's column depths are outside to outside: P0 and P1, Q and R stand on
// the flanges' inner faces.
struct CleatPlaces {
  CleatPlaces(const DetailContext& cx, const CleatFields& r, double X, double Y)
      : P0{X, Y},
        F{SinDeg(r.SlopeFace), -CosDeg(r.SlopeFace)},
        BT{-CosDeg(r.SlopeBeamTop), SinDeg(r.SlopeBeamTop)},
        BB{-CosDeg(r.SlopeBeamBottom), SinDeg(r.SlopeBeamBottom)},
        near(StepInset(r.LowerDepth, r.UpperDepth)),
        U0{X + cx.U(static_cast<double>(near) + r.UpperFlangeThickness - r.LowerFlangeThickness),
           Y},
        P1{U0.x + cx.U(r.UpperDepth - 2 * r.UpperFlangeThickness), Y},
        Q(P0 + cx.U(r.PanelHeight) * F),
        R(P0 + cx.U(r.PanelHeight) * Point2{SinDeg(r.SlopeUpperLeft), -CosDeg(r.SlopeUpperLeft)} +
          Point2{cx.U(r.LowerDepth - 2 * r.LowerFlangeThickness), 0}),
        R0{X + cx.U(r.LowerDepth - 2 * r.LowerFlangeThickness), Y},
        hT((r.PanelHeight - r.BeamDepth) / 2.0),
        hB((r.PanelHeight + r.BeamDepth) / 2.0),
        x1(X + cx.StubLength() + 70),
        xc(x1 + cx.U(r.FaceWidth / 2.0)),
        ym(Y - cx.U(r.PanelHeight / 2.0)),
        x2(X + cx.StubLength() + 175),
        yc(Y - cx.U(r.UpperFlangeWidth / 2.0)) {}
  Point2 P0, F, BT, BB;
  // The upper column on the lower one's axis: its beam-side flange's inner face U0, set in from
  // the lower column's face by the step `near` (mm, outer face to outer face), its far one's P1.
  long long near;
  Point2 U0, P1, Q, R;
  Point2 R0;  // the lower column's far flange at the joint's level (inner face)
  double hT, hB;      // the beam's top and bottom along the face from P0 (mm)
  double x1, xc, ym;  // section 1-1: left edge, middle, mid-height
  double x2, yc;      // plan 2-2: left edge, middle
};

// Plan 2-2's line of the lower column's face, where the flange plate is welded: the upper column's
// outer face (x2) less the step on the beam's side.
double PlanFace(const DetailContext& cx, const CleatPlaces& c) {
  return c.x2 - cx.U(static_cast<double>(c.near));
}

void Line(const DetailContext& cx, const std::string& layer, const Point2& a, const Point2& b) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLine(ctl, layer, a.x, a.y, b.x, b.y);
}

void Quad(const DetailContext& cx, const Point2& a, const Point2& b, const Point2& c,
          const Point2& d) {
  TVDRAW4* const ctl = cx.ctl;
  DrawQuad(ctl, cx.OutlineLayer(), a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

void Ticks(const DetailContext& cx, int side, double x1, double y1, double x2, double y2) {
  TVDRAW4* const ctl = cx.ctl;
  DrawWeldTicks(ctl, cx.OutlineLayer(), side, x1, y1, x2, y2, kWeldStep);
}

// The lower column's web that the bearing ribs weld to (mm): the record's where it gives it, else
// (an older file) what the ribs leave of the narrower flange, each reaching to its edge.
double RibWebThickness(const CleatFields& r) {
  if (r.ColumnWebThickness > 0) return r.ColumnWebThickness;
  return std::max(0, std::min(r.UpperFlangeWidth, r.FaceWidth) - 2 * r.Ribs.Width);
}

// A weld note: a "Note" line from (x, yLine) 20 units right and "Hh="
// WeldHeight2 10 units right of x at yText + 0.25 text height.
void WeldNote(const DetailContext& cx, double x, double yLine, double yText) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLine(ctl, kNoteLayer, x, yLine, x + 20, yLine);
  DrawTextAt(ctl, cx.OutlineLayer(), "Hh=" + IntText(cx.legs.second), x + 10,
             yText + 0.25 * cx.TextHeight(), cx.TextHeight());
}

}  // namespace

namespace {

// What the views of one cleat joint share: the places of its record, the joint's parts as the
// calculation checked their rooms (across the column from the lower column's outer face, down the
// face from the beam's top), the cleats' leg and the face's flange among them, and the bearing
// ribs where the elevation marked them.
struct CleatViews {
  CleatViews(const DetailContext& cx, const CleatFields& r, const CleatAngles& a, double X,
             double Y)
      : c(cx, r, X, Y), parts(PartsOf(cx.sheet, r, a)), face(FaceFlangeOf(parts)),
        leg(CleatLegOf(parts)), ribBoxes(StepRibsOf(parts)) {}
  const CleatPlaces c;
  const joint::JointParts parts;
  // The cleats' legs as the parts hold them: Width(leg) wide, leg.y0 from the beam's faces,
  // Length(leg) long.
  const joint::Box face, leg;
  const std::vector<joint::Box> ribBoxes;
  int ribMark = 0;  // the bearing ribs' mark, 0 where none are drawn
};

// The bearing ribs in section 1-1 and plan 2-2 (drawing units): their face's offset from the
// lower web's centre and their width, as the joint's parts place them (the record's where the
// parts hold none).
double RibOffset(const DetailContext& cx, const CleatFields& r, const CleatViews& v) {
  return v.ribBoxes.empty() ? cx.U(RibWebThickness(r) / 2.0) : cx.U(v.ribBoxes[0].x0);
}
double RibWidth(const DetailContext& cx, const CleatFields& r, const CleatViews& v) {
  return v.ribBoxes.empty() ? cx.U(r.Ribs.Width) : cx.U(Width(v.ribBoxes[0]));
}

// The elevation: the upper column, the face plate with the cleat (and its bolts) on it, the
// flange plates and the beam, the lower column, the stiffeners under the joint and the bearing
// ribs; the cut of section 1-1 (view) beside it. Returns the ribs' mark (0: none drawn).
int DrawCleatElevation(const DetailContext& cx, CleatFields& r, const CleatAngles& a,
                       const CleatViews& v, int view) {
  TVDRAW4* const ctl = cx.ctl;
  const CleatPlaces& c = v.c;
  const double X = c.P0.x, Y = c.P0.y;
  const std::string& outline = cx.OutlineLayer();
  const double S = cx.StubLength();
  const int tU = r.UpperFlangeThickness, tL = r.LowerFlangeThickness, tb = r.BeamFlangeThickness;
  const double hP = r.PanelHeight, tp = r.FlangePlateThickness;
  const double Lp = r.FlangePlateLength;
  const CleatBolts* bolts = a.Bolts;
  const joint::JointParts& parts = v.parts;
  const joint::Box &face = v.face, &leg = v.leg;
  const double bA = Width(leg);

  DrawColumnAbove(cx, c.U0, c.P1, r.SlopeUpperLeft, r.SlopeUpperRight, tU, false,
                  ColumnWeldsOutside(cx, std::fabs(c.P1.x - c.U0.x)));
  Point2 B, B2;
  OffsetPoints(c.P0, c.Q, -cx.U(Thickness(face)), B, B2);
  Quad(cx, c.P0, c.Q, B2, B);
  // The step on the beam's side: the lower column's top from its face to the upper column's.
  if (c.near != 0) Line(cx, outline, B, {c.U0.x - cx.U(tU), Y});
  Ticks(cx, 1, c.P0.x, c.P0.y, c.Q.x, c.Q.y);
  const StepFrame frame{cx, B.x, c.P0 + cx.U(c.hT) * c.F, c.F};
  bool ribbed = false;
  for (const joint::Part& p : parts.parts)
    ribbed = ribbed || (p.kind == joint::PartKind::Rib && p.box.y1 > p.box.y0);
  ribbed = ribbed && std::fabs(c.R.y - c.R0.y) > 1e-9 && RibsCanBeWelded(r.Ribs);
  // The face's own texts inside it, where no rib stands against it with its own weld: the
  // lower column's flange below carries them (as types 7 and 9 draw the face).
  if (!bolts && !ribbed) {
    const Point2 m{(c.P0.x + c.Q.x) / 2 + 2, (c.P0.y + c.Q.y) / 2};
    DrawTextCentred(ctl, outline, "D=" + IntText(tL) + " Hh=" + IntText(cx.legs.first), m.x,
                    m.y, cx.TextHeight(), AngleDeg(c.P0.x - c.Q.x, c.P0.y - c.Q.y));
  }
  // The cleats where the parts hold them: along the face from the leg's end to its other end,
  // out from the face by the leg's width, its thickness against the face.
  const Point2 A1 = B + cx.U(c.hT + leg.y0) * c.F, A4 = B + cx.U(c.hT + leg.y1) * c.F;
  const auto V = [&](double w) { return Point2{-cx.U(w), cx.U(w) * TanDeg(r.SlopeBeamTop)}; };
  Quad(cx, A1, A1 + V(bA), A4 + V(bA), A4);
  Line(cx, outline, A1 + V(Thickness(leg)), A4 + V(Thickness(leg)));
  if (bolts) {
    // Each row of the parts (the two bolts of a row stand one behind the other here), its head's
    // face on the cleat's leg.
    const int angle = r.SlopeFace < 0 ? r.SlopeFace + 360 : r.SlopeFace;
    for (const joint::Bolt& bolt : parts.bolts) {
      if (bolt.x < 0) continue;
      Point2 C0, C1;
      OffsetPoints(c.P0, c.Q, -cx.U(Thickness(face) - bolt.zLo), C0, C1);
      const Point2 at = C0 + cx.U(c.hT + bolt.y) * c.F;
      DrawBolt(cx, angle, at.x, at.y, bolt.zHi - bolt.zLo, bolt.d);
    }
  }

  // The flange plates and the beam, its end behind the cleat hidden.
  const Point2 Bq = B + cx.U(hP) * c.F;
  Quad(cx, B, B + cx.U(Lp) * c.BT, B + cx.U(Lp) * c.BT - Point2{0, cx.U(tp)}, B + cx.U(tp) * c.F);
  Quad(cx, Bq, Bq + cx.U(Lp) * c.BB, Bq + cx.U(Lp) * c.BB + Point2{0, cx.U(tp)},
       Bq - cx.U(tp) * c.F);
  const Point2 G0 = B + cx.U(r.BeamGap) * c.BT;
  const Point2 T0 = G0 + cx.U(c.hT) * c.F, T1 = G0 + cx.U(c.hB) * c.F;
  const Point2 topFar =
      DrawBeamFlange(cx, T0, T0 + cx.U(tb) * c.F, c.BT, r.SlopeBeamTop == 0 ? 0 : 1, tb, 2);
  const Point2 bottomFar =
      DrawBeamFlange(cx, T1, T1 - cx.U(tb) * c.F, c.BB, r.SlopeBeamBottom == 0 ? 1 : 0, tb, -2);
  DrawBreakLine(ctl, outline, topFar.x, topFar.y, bottomFar.x, bottomFar.y);
  Line(cx, kHiddenLayer, T0, T1);
  // The beam's outline from its end to the break: the column's texts stand outside it.
  const std::array<Point2, 4> beam{T0, topFar, bottomFar, T1};
  RecordPartOutline(beam);

  // The lower column, its far flange at its own depth up to the joint's level, where the upper
  // column stands on it: the depths each side of the joint are the elevation's and the schedule's.
  const bool weldsOutside = ColumnWeldsOutside(cx, cx.U(r.LowerDepth - 2 * tL));
  const Point2 lowLeft = DrawColumnFlange(
      cx, c.Q, c.Q + S * Point2{-SinDeg(r.SlopeLowerLeft), -CosDeg(r.SlopeLowerLeft)}, 1, tL, -2,
      -cx.U(tL), true, weldsOutside);
  const Point2 lowRight = DrawColumnFlange(
      cx, c.R, c.R + S * Point2{-SinDeg(r.SlopeLowerRight), -CosDeg(r.SlopeLowerRight)}, 0, tL, 2,
      cx.U(tL), true, weldsOutside);
  DrawBreakLine(ctl, outline, lowLeft.x, lowLeft.y, lowRight.x, lowRight.y);
  // Where the bearing ribs stand on its inner face, the flange's weld is labelled off it.
  DrawColumnFlange(cx, c.R0, c.R, 0, tL, 2, cx.U(tL), false, ribbed || weldsOutside);
  if (std::fabs(c.R0.x - c.P1.x) > 1e-9)
    Line(cx, outline, c.P1 + Point2{cx.U(tU), 0}, c.R0 + Point2{cx.U(tL), 0});

  // The stiffeners under the joint, across the lower column, welded to its web: the leg the
  // parts hold (the rooms' and the texts' one), else the flange leg.
  // The pairs where the parts hold them: the top pair's upper face and the bottom pair's lower
  // one flush with the beam's flanges.
  const std::vector<joint::Box> pairs = StiffenerPairsOf(parts);
  r.StiffenerLength =
      pairs.size() != 2
          ? 0
          : DrawPanelStiffeners(cx, c.P0, c.F, c.R0, c.R, c.hT + pairs[0].y0,
                                c.hT + pairs[1].y1, r.StiffenerThickness,
                                r.StiffenerWidth, true, StiffenerLegOf(parts), -1,
                                ribbed ? (c.U0.x + c.P1.x) / 2
                                       : std::numeric_limits<double>::quiet_NaN(),
                                0, S, S);
  // The upper flanges stand on the top stiffeners, the bearing ribs under them.
  int ribMark = 0;
  if (r.StiffenerLength > 0) {
    ribMark = DrawStepRibs(cx, r.Ribs, tU, parts, frame, Y, (c.P0 + cx.U(c.hT) * c.F).y);
  }

  DrawCutLabel(cx, view, X - 8, Y + 10, 2);
  DrawCutLabel(cx, view, X - 8, Y - cx.U(hP) - 10, 2);
  return ribMark;
}

// Section 1-1: the column face with the beam's section, the cleats and the flange plates, the
// bolts or the cleats' welds, and the bearing ribs behind the face, hidden; the cut of plan 2-2
// (plan) across it.
void DrawCleatSection(const DetailContext& cx, const CleatFields& r, const CleatAngles& a,
                      const CleatViews& v, int view, int plan) {
  TVDRAW4* const ctl = cx.ctl;
  const CleatPlaces& c = v.c;
  const double Y = c.P0.y;
  const std::string& outline = cx.OutlineLayer();
  const int tL = r.LowerFlangeThickness, tb = r.BeamFlangeThickness;
  const double hP = r.PanelHeight, h = r.BeamDepth, tp = r.FlangePlateThickness;
  const double Lp = r.FlangePlateLength, tw = r.BeamWebThickness;
  const CleatBolts* bolts = a.Bolts;
  const joint::Box& leg = v.leg;
  const double bA = Width(leg), e = leg.y0, LA = Length(leg);

  const double x1 = c.x1, xc = c.xc, ym = c.ym, wF = r.FaceWidth;
  const double yTop = Y + cx.U(200), yBottom = Y - cx.U(hP + 200);
  DrawLine(ctl, outline, x1, yTop, x1, yBottom);
  DrawLine(ctl, outline, x1 + cx.U(wF), yTop, x1 + cx.U(wF), yBottom);
  DrawBreakLine(ctl, outline, x1, yTop, x1 + cx.U(wF), yTop);
  DrawBreakLine(ctl, outline, x1, yBottom, x1 + cx.U(wF), yBottom);
  DrawIPlateOutline(ctl, cx.sheet.DetailScale, outline, x1 + cx.U((wF - r.SectionWidth) / 2),
                    Y - cx.U(tp), tb, r.BeamFlangeWidth, h - 2 * tb, tw, tb, r.BeamFlangeWidth);
  DrawViewTitle(cx, view, xc, yBottom - 18);
  DrawCutLabel(cx, plan, x1 - 10, Y + 8, 1);
  DrawCutLabel(cx, plan, x1 + cx.U(wF) + 10, Y + 8, 1);
  // The cleats' legs on the face, each side of the beam's web, as the parts hold them.
  const double legLength = cx.U(LA), legWidth = cx.U(bA);
  DrawAngleStrip(ctl, outline, 1, xc - cx.U(leg.x0), ym, 90, legLength, legWidth,
                 cx.U(Thickness(leg)));
  DrawAngleStrip(ctl, outline, 0, xc + cx.U(leg.x0), ym, 90, legLength, legWidth,
                 cx.U(Thickness(leg)));
  const double yCleat = ym + cx.U(h / 2 - e);
  if (!bolts) {
    Ticks(cx, 1, xc + cx.U(tw / 2 + bA), yCleat, xc + cx.U(tw / 2 + bA), yCleat - cx.U(LA));
    Ticks(cx, 0, xc - cx.U(tw / 2 + bA), yCleat, xc - cx.U(tw / 2 + bA), yCleat - cx.U(LA));
    WeldNote(cx, xc + cx.U(tw / 2 + bA), ym, ym);
  }
  NewAngleMark(cx, 2, bA, Thickness(leg), LA, xc + cx.U((tw + bA) / 2), Y - cx.U((hP + LA) / 2),
               bolts ? 4 : 1);
  // The bolts where the parts hold them, the beam's top at c.hT below the face's top.
  if (bolts) DrawBoltFacesOf(cx, BoltsOf(v.parts), x1, wF, Y - cx.U(c.hT), bolts->d);
  DrawRectangle(ctl, outline, xc - cx.U(Lp / 2), Y, xc + cx.U(Lp / 2), Y - cx.U(tp));
  Ticks(cx, 1, xc - cx.U(Lp / 2), Y, xc + cx.U(Lp / 2), Y);
  NewPlateMark(cx, 2, tp, r.FlangePlateWidth, Lp, xc + cx.U(Lp / 2), Y - cx.U(tp), 4);
  WeldNote(cx, xc + cx.U(Lp / 2), Y + 0.25, Y - cx.U(tp));
  DrawRectangle(ctl, outline, xc - cx.U(Lp / 2), Y - cx.U(hP), xc + cx.U(Lp / 2),
                Y - cx.U(hP) + cx.U(tp));
  Ticks(cx, 0, xc - cx.U(Lp / 2), Y - cx.U(hP), xc + cx.U(Lp / 2), Y - cx.U(hP));
  if (!bolts) WeldNote(cx, xc + cx.U(Lp / 2), Y - cx.U(hP) - 0.25, Y - cx.U(hP) + cx.U(tp));
  if (bolts)
    DrawBoltCallout(cx, bolts->n, bolts->d, tL + a.Thickness, xc + cx.U(bolts->gauge / 2),
                    Y - cx.U((hP + h) / 2 - bolts->edge));
  // The bearing ribs behind the face, hidden: one each side of the lower web, from its face out
  // by their width, between the stiffener pairs, welded to the web along their length.
  // The ribs as the joint's parts place them: across the web from its face (x0 = t_w / 2) out by
  // their width, along the column (z) from the lower column's outer face.
  if (v.ribMark > 0) {
    const StepRibFields& ribs = r.Ribs;
    const double wR = RibOffset(cx, r, v), bR = RibWidth(cx, r, v);
    // Between the stiffener pairs, from the beam's top at c.hT down the face.
    const double yT = Y - cx.U(c.hT + v.ribBoxes[0].y0), yB = Y - cx.U(c.hT + v.ribBoxes[0].y1);
    DrawRectangle(ctl, kHiddenLayer, xc - wR - bR, yT, xc - wR, yB);
    DrawRectangle(ctl, kHiddenLayer, xc + wR, yT, xc + wR + bR, yB);
    Ticks(cx, 0, xc - wR, yT, xc - wR, yB);
    Ticks(cx, 1, xc + wR, yT, xc + wR, yB);
    RepeatMark(cx, PlateText(ribs.Thickness, ribs.Width, ribs.Length), v.ribMark, xc + wR + bR,
               yB + cx.U(ribs.Length) / 4, 4);
  }
}

// Plan 2-2: the upper column from above, the stiffeners' edges and welds, the lower column's top
// where the column steps, the flange plate on the lower column's face and the beam, its end and
// web hidden, and the bearing ribs under the upper flanges.
void DrawCleatPlan(const DetailContext& cx, const CleatFields& r, const CleatViews& v, int plan) {
  TVDRAW4* const ctl = cx.ctl;
  const CleatPlaces& c = v.c;
  const double Y = c.P0.y;
  const std::string& outline = cx.OutlineLayer();
  const double tU = r.UpperFlangeThickness, Lp = r.FlangePlateLength, tw = r.BeamWebThickness;
  const double x2 = c.x2, yc = c.yc, dU = r.UpperDepth, bU = r.UpperFlangeWidth;
  const double twU = r.UpperWebThickness, bp = r.FlangePlateWidth, bs = r.SectionWidth;
  // The record's depth is outside to outside, as the elevation's.
  DrawIPlateOutline2(ctl, cx.sheet.DetailScale, outline, x2, Y, tU, bU, dU - 2 * tU, twU, tU, bU);
  DrawViewTitle(cx, plan, x2, Y - cx.U(dU + 400));
  const double xi = x2 + cx.U(tU), xo = x2 + cx.U(dU - tU);
  DrawLine(ctl, outline, xi, Y, xo, Y);
  DrawLine(ctl, outline, xi, Y - cx.U(bU), xo, Y - cx.U(bU));
  const double yw = yc + cx.U(twU / 2), yv = yc - cx.U(twU / 2);
  Ticks(cx, 1, xi, Y, xi, yw);
  Ticks(cx, 0, xo, Y, xo, yw);
  Ticks(cx, 1, xi, yw, xo, yw);
  Ticks(cx, 1, xi, yv, xi, Y - cx.U(bU));
  Ticks(cx, 0, xo, yv, xo, Y - cx.U(bU));
  Ticks(cx, 0, xi, yv, xo, yv);
  // Where the column steps, the lower column's top below the cut, its face `near` out from the
  // upper column's: its outline and flanges' inner faces where the upper flanges do not cover them.
  const double xF = PlanFace(cx, c);
  if (c.near > 0) {
    const double dL = r.LowerDepth, tL2 = r.LowerFlangeThickness, hw = cx.U(r.FaceWidth / 2.0);
    const double flanges[][2] = {{x2, x2 + cx.U(tU)}, {x2 + cx.U(dU - tU), x2 + cx.U(dU)}};
    const double yCover = cx.U(bU / 2.0);
    // A level line at y from xa to xb, less what the upper flanges cover.
    const auto level = [&](double y, double xa, double xb) {
      if (std::fabs(y - yc) >= yCover) return DrawLine(ctl, outline, xa, y, xb, y);
      for (const auto& f : flanges) {
        if (f[0] > xa) DrawLine(ctl, outline, xa, y, std::min(f[0], xb), y);
        xa = std::max(xa, f[1]);
        if (xa >= xb) return;
      }
      DrawLine(ctl, outline, xa, y, xb, y);
    };
    // An upright line at x across the flange's width, less what the upper flanges cover.
    const auto upright = [&](double x) {
      for (const auto& f : flanges)
        if (x >= f[0] && x <= f[1]) {
          if (hw > yCover) {
            DrawLine(ctl, outline, x, yc + hw, x, yc + yCover);
            DrawLine(ctl, outline, x, yc - yCover, x, yc - hw);
          }
          return;
        }
      DrawLine(ctl, outline, x, yc + hw, x, yc - hw);
    };
    level(yc + hw, xF, xF + cx.U(dL));
    level(yc - hw, xF, xF + cx.U(dL));
    for (const double x : {xF, xF + cx.U(tL2), xF + cx.U(dL - tL2), xF + cx.U(dL)}) upright(x);
  }
  const double yp = yc + cx.U(Lp / 2), yq = yc - cx.U(Lp / 2);
  DrawLine(ctl, outline, xF, yp, xF - cx.U(bp), yp);
  Ticks(cx, 1, xF, yp, xF - cx.U(bp), yp);
  DrawLine(ctl, outline, xF, yq, xF - cx.U(bp), yq);
  Ticks(cx, 0, xF, yq, xF - cx.U(bp), yq);
  DrawLine(ctl, outline, xF - cx.U(bp), yp, xF - cx.U(bp), yq);
  Ticks(cx, 0, xF - cx.U(bp), yp, xF - cx.U(bp), yq);
  const double xa = xF - cx.U(r.BeamGap), xb = xF - cx.U(400 + bp);
  DrawLine(ctl, outline, xa, yc + cx.U(bs / 2), xb, yc + cx.U(bs / 2));
  DrawLine(ctl, outline, xa, yc - cx.U(bs / 2), xb, yc - cx.U(bs / 2));
  DrawLine(ctl, kHiddenLayer, xa, yc + cx.U(bs / 2), xa, yc - cx.U(bs / 2));
  DrawBreakLine(ctl, outline, xb, yc + cx.U(bs / 2), xb, yc - cx.U(bs / 2));
  DrawLine(ctl, kHiddenLayer, xa, yc + cx.U(tw / 2), xb, yc + cx.U(tw / 2));
  DrawLine(ctl, kHiddenLayer, xa, yc - cx.U(tw / 2), xb, yc - cx.U(tw / 2));
  // The bearing ribs under the upper flanges, hidden below the top stiffener: each its thickness in
  // from a flange's outer face, each side of the lower web, welded to it.
  if (v.ribMark > 0) {
    const StepRibFields& ribs = r.Ribs;
    const double wR = RibOffset(cx, r, v), bR = RibWidth(cx, r, v);
    // Under the upper flanges: the plan's upper column stands `near` in from the lower one's face.
    for (const joint::Box& rib : v.ribBoxes) {
      const double x0 = x2 + cx.U(rib.z0 - static_cast<double>(c.near)), tR = cx.U(Thickness(rib));
      DrawRectangle(ctl, kHiddenLayer, x0, yc + wR, x0 + tR, yc + wR + bR);
      DrawRectangle(ctl, kHiddenLayer, x0, yc - wR, x0 + tR, yc - wR - bR);
      Ticks(cx, 1, x0, yc + wR, x0 + tR, yc + wR);
      Ticks(cx, 0, x0, yc - wR, x0 + tR, yc - wR);
    }
    RepeatMark(cx, PlateText(ribs.Thickness, ribs.Width, ribs.Length), v.ribMark, x2 + cx.U(dU),
               yc - wR - bR, 4);
  }
}

}  // namespace

void DrawCleatJoint(const DetailContext& cx, CleatFields& r, const CleatAngles& a, double X,
                    double Y) {
  CleatViews v(cx, r, a, X, Y);
  DrawTitleMark(cx, r.DetailMark, X, Y);
  const int view = NewViewNumber(cx), plan = NewViewNumber(cx);
  v.ribMark = DrawCleatElevation(cx, r, a, v, view);
  DrawCleatSection(cx, r, a, v, view, plan);
  DrawCleatPlan(cx, r, v, plan);
}

void DimCleatJoint(const DetailContext& cx, const CleatFields& r, const CleatAngles& a, double X,
                   double Y) {
  const CleatPlaces c(cx, r, X, Y);
  const double hP = r.PanelHeight, h = r.BeamDepth, tp = r.FlangePlateThickness;
  const double LA = a.Length, Lp = r.FlangePlateLength, bs = r.SectionWidth, wF = r.FaceWidth;
  const double dU = r.UpperDepth, tU = r.UpperFlangeThickness, bU = r.UpperFlangeWidth;
  const double bp = r.FlangePlateWidth;
  const double x1 = c.x1, xc = c.xc, x2 = c.x2, yc = c.yc;
  const double yBelow = Y - cx.U(hP + 200);
  // The upper column's step on the far side, outer face to outer face, over the joint.
  DimColumnStepAt(cx, c.P1.x + cx.U(tU), c.R0.x + cx.U(r.LowerFlangeThickness), Y,
                  r.LowerDepth - r.UpperDepth - c.near);
  DimInt(cx, x1 - 18, Y - cx.U(hP), x1 - 18, Y, r.PanelHeight);
  DimInt(cx, x1 - 12, Y - cx.U(tp + h), x1 - 12, Y - cx.U(tp), r.BeamDepth);
  DimInt(cx, x1 - 6, Y - cx.U((hP + LA) / 2), x1 - 6, Y - cx.U((hP - LA) / 2), a.Length);
  DimInt(cx, xc - cx.U(Lp / 2), Y + cx.U(200) + 6, xc + cx.U(Lp / 2), Y + cx.U(200) + 6,
         r.FlangePlateLength);
  DimInt(cx, xc - cx.U(bs / 2), yBelow - 6, xc + cx.U(bs / 2), yBelow - 6, r.SectionWidth);
  DimInt(cx, x1, yBelow - 12, x1 + cx.U(wF), yBelow - 12, r.FaceWidth);
  DimInt(cx, x2, Y - cx.U(bU) - 6, x2 + cx.U(dU), Y - cx.U(bU) - 6, static_cast<long long>(dU));
  const double xF = PlanFace(cx, c);
  DimInt(cx, xF - cx.U(bp), Y - cx.U(bU) - 6, xF, Y - cx.U(bU) - 6, r.FlangePlateWidth);
  DimInt(cx, x2 + cx.U(dU) + 6, Y - cx.U(bU), x2 + cx.U(dU) + 6, Y, r.UpperFlangeWidth);
  DimInt(cx, xF - cx.U(400 + bp) - 6, yc - cx.U(bs / 2), xF - cx.U(400 + bp) - 6, yc + cx.U(bs / 2),
         r.SectionWidth);
  // The bolt rows in section 1-1: the gauge across the column flange from its edges (over the
  // flange plate's length), and along the cleats their end distance, the pitches and what is
  // left to their other end.
  if (a.Bolts && a.Bolts->n > 0 && a.Bolts->edge > a.EndDistance) {
    const CleatBolts& b = *a.Bolts;
    DimGauge(cx, x1, Y + cx.U(200) + 6, wF, b.gauge);
    DimBoltChain(cx, x1 + cx.U(wF) + 6, Y - cx.U(tp + a.EndDistance), LA, b.edge - a.EndDistance,
                 BoltPitch(h, b.edge, b.n), b.n);
  }
}

namespace {

DetailRecord8& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type8, Index);
}

CleatAngles Angles(const DetailRecord8& r) {
  return {r.AngleEndDistance, r.AngleLegWidth, r.AngleThickness, r.AngleLength, nullptr};
}

}  // namespace

void DrawDetail8(const DetailContext& cx, int Index, double X, double Y) {
  DetailRecord8& r = Record(cx, Index);
  DrawCleatJoint(cx, r, Angles(r), X, Y);
  DimDetail8(cx, Index, X, Y);
}

void DimDetail8(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord8& r = Record(cx, Index);
  DimCleatJoint(cx, r, Angles(r), X, Y);
}

}  // namespace vek::dwg
