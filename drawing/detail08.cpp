// Type 8: a beam on two angle cleats welded to a stepped column, where the
// upper column meets the lower one through a panel as high as the beam and its
// two flange plates: a face plate on the beam's side, the lower column at its
// own depth up to the joint on the far side and two stiffeners across it. The elevation, the section 1-1 (the
// column face seen from the beam) and the plan 2-2. The bolted cleats of type 9
// are the same drawing with its bolts (DrawCleatJoint).
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/detailcolumn.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

constexpr double kWeldStep = 0.5;
const std::string kHiddenLayer = "khuat";  // matched without case: the hidden-line layer

// The places of one record (drawing units), as the elevation and the views
// derive them. The record's column depths are outside to outside: P0 and P1, Q and R stand on
// the flanges' inner faces.
struct CleatPlaces {
  CleatPlaces(const CleatFields& r, double X, double Y)
      : P0{X, Y},
        F{SinDeg(r.SlopeFace), -CosDeg(r.SlopeFace)},
        BT{-CosDeg(r.SlopeBeamTop), SinDeg(r.SlopeBeamTop)},
        BB{-CosDeg(r.SlopeBeamBottom), SinDeg(r.SlopeBeamBottom)},
        near(StepInset(r.LowerDepth, r.UpperDepth)),
        U0{X + U(static_cast<double>(near) + r.UpperFlangeThickness - r.LowerFlangeThickness), Y},
        P1{U0.x + U(r.UpperDepth - 2 * r.UpperFlangeThickness), Y},
        Q(P0 + U(r.PanelHeight) * F),
        R(P0 + U(r.PanelHeight) * Point2{SinDeg(r.SlopeUpperLeft), -CosDeg(r.SlopeUpperLeft)} +
          Point2{U(r.LowerDepth - 2 * r.LowerFlangeThickness), 0}),
        R0{X + U(r.LowerDepth - 2 * r.LowerFlangeThickness), Y},
        hT((r.PanelHeight - r.BeamDepth) / 2.0),
        hB((r.PanelHeight + r.BeamDepth) / 2.0),
        x1(X + StubLength() + 70),
        xc(x1 + U(r.FaceWidth / 2.0)),
        ym(Y - U(r.PanelHeight / 2.0)),
        x2(X + StubLength() + 175),
        yc(Y - U(r.UpperFlangeWidth / 2.0)) {}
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
double PlanFace(const CleatPlaces& c) { return c.x2 - U(static_cast<double>(c.near)); }

void Line(TVDRAW4* ctl, const std::string& layer, const Point2& a, const Point2& b) {
  DrawLine(ctl, layer, a.x, a.y, b.x, b.y);
}

void Quad(TVDRAW4* ctl, const Point2& a, const Point2& b, const Point2& c, const Point2& d) {
  DrawQuad(ctl, OutlineLayer(), a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

void Ticks(TVDRAW4* ctl, int side, double x1, double y1, double x2, double y2) {
  DrawWeldTicks(ctl, OutlineLayer(), side, x1, y1, x2, y2, kWeldStep);
}

// The lower column's web that the bearing ribs weld to (mm): the record's where it gives it, else
// (an older file) what the ribs leave of the narrower flange, each reaching to its edge.
double RibWebThickness(const CleatFields& r) {
  if (r.ColumnWebThickness > 0) return r.ColumnWebThickness;
  return std::max(0, std::min(r.UpperFlangeWidth, r.FaceWidth) - 2 * r.Ribs.Width);
}

// A weld note: a "Note" line from (x, yLine) 20 units right and "Hh="
// WeldHeight2 10 units right of x at yText + 0.25 text height.
void WeldNote(TVDRAW4* ctl, double x, double yLine, double yText) {
  DrawLine(ctl, kNoteLayer, x, yLine, x + 20, yLine);
  DrawTextAt(ctl, OutlineLayer(), "Hh=" + IntText(Dwg().WeldHeight2), x + 10,
             yText + 0.25 * TextHeight(), TextHeight());
}

}  // namespace

void DrawCleatJoint(TVDRAW4* ctl, CleatFields& r, const CleatAngles& a, double X, double Y) {
  const CleatPlaces c(r, X, Y);
  const std::string& outline = OutlineLayer();
  const double S = StubLength();
  const int tU = r.UpperFlangeThickness, tL = r.LowerFlangeThickness, tb = r.BeamFlangeThickness;
  const double hP = r.PanelHeight, h = r.BeamDepth, tp = r.FlangePlateThickness;
  const double Lp = r.FlangePlateLength, tw = r.BeamWebThickness;
  const CleatBolts* bolts = a.Bolts;

  DrawTitleMark(ctl, r.DetailMark, X, Y);

  // Elevation: the upper column, the face plate with the cleat (and its bolts)
  // on it.
  DrawColumnAbove(ctl, c.U0, c.P1, r.SlopeUpperLeft, r.SlopeUpperRight, tU, false);
  // The joint's parts as the calculation checked their rooms: across the column from the lower
  // column's outer face, down the face from the beam's top (c.hT along it from P0); the cleats,
  // the face's flange, the ribs where it has them and the stiffeners they stand between.
  const joint::JointParts parts = PartsOf(r, a);
  const joint::Box face = FaceFlangeOf(parts), leg = CleatLegOf(parts);
  // The cleats' legs as the parts hold them: bA wide, e from the beam's faces, LA long.
  const double bA = Width(leg), e = leg.y0, LA = Length(leg);
  Point2 B, B2;
  OffsetPoints(c.P0, c.Q, -U(Thickness(face)), B, B2);
  Quad(ctl, c.P0, c.Q, B2, B);
  // The step on the beam's side: the lower column's top from its face to the upper column's.
  if (c.near != 0) Line(ctl, outline, B, {c.U0.x - U(tU), Y});
  Ticks(ctl, 1, c.P0.x, c.P0.y, c.Q.x, c.Q.y);
  const StepFrame frame{B.x, c.P0 + U(c.hT) * c.F, c.F};
  bool ribbed = false;
  for (const joint::Part& p : parts.parts)
    ribbed = ribbed || (p.kind == joint::PartKind::Rib && p.box.y1 > p.box.y0);
  ribbed = ribbed && std::fabs(c.R.y - c.R0.y) > 1e-9 && RibsCanBeWelded(r.Ribs);
  // The face's own texts inside it, where no rib stands against it with its own weld: the
  // lower column's flange below carries them (as types 7 and 9 draw the face).
  if (!bolts && !ribbed) {
    const Point2 m{(c.P0.x + c.Q.x) / 2 + 2, (c.P0.y + c.Q.y) / 2};
    DrawTextCentred(ctl, outline, "D=" + IntText(tL) + " Hh=" + IntText(Dwg().WeldHeight1), m.x,
                    m.y, TextHeight(), AngleDeg(c.P0.x - c.Q.x, c.P0.y - c.Q.y));
  }
  // The cleats where the parts hold them: along the face from the leg's end to its other end,
  // out from the face by the leg's width, its thickness against the face.
  const Point2 A1 = B + U(c.hT + leg.y0) * c.F, A4 = B + U(c.hT + leg.y1) * c.F;
  const auto V = [&](double w) { return Point2{-U(w), U(w) * TanDeg(r.SlopeBeamTop)}; };
  Quad(ctl, A1, A1 + V(bA), A4 + V(bA), A4);
  Line(ctl, outline, A1 + V(Thickness(leg)), A4 + V(Thickness(leg)));
  if (bolts) {
    // Each row of the parts (the two bolts of a row stand one behind the other here), its head's
    // face on the cleat's leg.
    const int angle = r.SlopeFace < 0 ? r.SlopeFace + 360 : r.SlopeFace;
    for (const joint::Bolt& bolt : parts.bolts) {
      if (bolt.x < 0) continue;
      Point2 C0, C1;
      OffsetPoints(c.P0, c.Q, -U(Thickness(face) - bolt.zLo), C0, C1);
      const Point2 at = C0 + U(c.hT + bolt.y) * c.F;
      DrawBolt(ctl, angle, at.x, at.y, bolt.zHi - bolt.zLo, bolt.d);
    }
  }

  // The flange plates and the beam, its end behind the cleat hidden.
  const Point2 Bq = B + U(hP) * c.F;
  Quad(ctl, B, B + U(Lp) * c.BT, B + U(Lp) * c.BT - Point2{0, U(tp)}, B + U(tp) * c.F);
  Quad(ctl, Bq, Bq + U(Lp) * c.BB, Bq + U(Lp) * c.BB + Point2{0, U(tp)}, Bq - U(tp) * c.F);
  const Point2 G0 = B + U(r.BeamGap) * c.BT;
  const Point2 T0 = G0 + U(c.hT) * c.F, T1 = G0 + U(c.hB) * c.F;
  const Point2 topFar =
      DrawBeamFlange(ctl, T0, T0 + U(tb) * c.F, c.BT, r.SlopeBeamTop == 0 ? 0 : 1, tb, 2);
  const Point2 bottomFar =
      DrawBeamFlange(ctl, T1, T1 - U(tb) * c.F, c.BB, r.SlopeBeamBottom == 0 ? 1 : 0, tb, -2);
  DrawBreakLine(ctl, outline, topFar.x, topFar.y, bottomFar.x, bottomFar.y);
  Line(ctl, kHiddenLayer, T0, T1);

  // The lower column, its far flange at its own depth up to the joint's level, where the upper
  // column stands on it: the depths each side of the joint are the elevation's and the schedule's.
  const Point2 lowLeft = DrawColumnFlange(
      ctl, c.Q, c.Q + S * Point2{-SinDeg(r.SlopeLowerLeft), -CosDeg(r.SlopeLowerLeft)}, 1, tL, -2,
      -U(tL));
  const Point2 lowRight = DrawColumnFlange(
      ctl, c.R, c.R + S * Point2{-SinDeg(r.SlopeLowerRight), -CosDeg(r.SlopeLowerRight)}, 0, tL, 2,
      U(tL));
  DrawBreakLine(ctl, outline, lowLeft.x, lowLeft.y, lowRight.x, lowRight.y);
  // Where the bearing ribs stand on its inner face, the flange's weld is labelled off it.
  DrawColumnFlange(ctl, c.R0, c.R, 0, tL, 2, U(tL), false, ribbed);
  if (std::fabs(c.R0.x - c.P1.x) > 1e-9)
    Line(ctl, outline, c.P1 + Point2{U(tU), 0}, c.R0 + Point2{U(tL), 0});

  // The stiffeners under the joint, across the lower column, welded to its web: their capped leg
  // where the record gives the web, else the flange leg.
  // The pairs where the parts hold them: the top pair's upper face and the bottom pair's lower
  // one flush with the beam's flanges.
  const std::vector<joint::Box> pairs = StiffenerPairsOf(parts);
  r.StiffenerLength =
      pairs.size() != 2
          ? 0
          : DrawPanelStiffeners(ctl, c.P0, c.F, c.R0, c.R, c.hT + pairs[0].y0,
                                c.hT + pairs[1].y1, r.StiffenerThickness,
                                r.StiffenerWidth, true, r.ColumnWebThickness, -1,
                                ribbed ? (c.U0.x + c.P1.x) / 2
                                       : std::numeric_limits<double>::quiet_NaN());
  // The upper flanges stand on the top stiffeners, the bearing ribs under them.
  int ribMark = 0;
  if (r.StiffenerLength > 0) {
    ribMark = DrawStepRibs(ctl, r.Ribs, tU, parts, frame, Y, (c.P0 + U(c.hT) * c.F).y);
  }

  const int view = NewViewNumber();
  DrawCutLabel(ctl, view, X - 8, Y + 10, 2);
  DrawCutLabel(ctl, view, X - 8, Y - U(hP) - 10, 2);

  // Section 1-1: the column face with the beam's section, the cleats and the
  // flange plates.
  const double x1 = c.x1, xc = c.xc, ym = c.ym, wF = r.FaceWidth;
  const double yTop = Y + U(200), yBottom = Y - U(hP + 200);
  DrawLine(ctl, outline, x1, yTop, x1, yBottom);
  DrawLine(ctl, outline, x1 + U(wF), yTop, x1 + U(wF), yBottom);
  DrawBreakLine(ctl, outline, x1, yTop, x1 + U(wF), yTop);
  DrawBreakLine(ctl, outline, x1, yBottom, x1 + U(wF), yBottom);
  DrawIPlateOutline(ctl, Dwg().DetailScale, outline, x1 + U((wF - r.SectionWidth) / 2), Y - U(tp),
                    tb, r.BeamFlangeWidth, h - 2 * tb, tw, tb, r.BeamFlangeWidth);
  DrawViewTitle(ctl, view, xc, yBottom - 18);
  const int plan = NewViewNumber();
  DrawCutLabel(ctl, plan, x1 - 10, Y + 8, 1);
  DrawCutLabel(ctl, plan, x1 + U(wF) + 10, Y + 8, 1);
  // The cleats' legs on the face, each side of the beam's web, as the parts hold them.
  const double legLength = U(LA), legWidth = U(bA);
  DrawAngleStrip(ctl, outline, 1, xc - U(leg.x0), ym, 90, legLength, legWidth,
                 U(Thickness(leg)));
  DrawAngleStrip(ctl, outline, 0, xc + U(leg.x0), ym, 90, legLength, legWidth,
                 U(Thickness(leg)));
  const double yCleat = ym + U(h / 2 - e);
  if (!bolts) {
    Ticks(ctl, 1, xc + U(tw / 2 + bA), yCleat, xc + U(tw / 2 + bA), yCleat - U(LA));
    Ticks(ctl, 0, xc - U(tw / 2 + bA), yCleat, xc - U(tw / 2 + bA), yCleat - U(LA));
    WeldNote(ctl, xc + U(tw / 2 + bA), ym, ym);
  }
  NewAngleMark(ctl, 2, bA, Thickness(leg), LA, xc + U((tw + bA) / 2), Y - U((hP + LA) / 2),
               bolts ? 4 : 1);
  // The bolts where the parts hold them, the beam's top at c.hT below the face's top.
  if (bolts) DrawBoltFacesOf(ctl, BoltsOf(parts), x1, wF, Y - U(c.hT), bolts->d);
  DrawRectangle(ctl, outline, xc - U(Lp / 2), Y, xc + U(Lp / 2), Y - U(tp));
  Ticks(ctl, 1, xc - U(Lp / 2), Y, xc + U(Lp / 2), Y);
  NewPlateMark(ctl, 2, tp, r.FlangePlateWidth, Lp, xc + U(Lp / 2), Y - U(tp), 4);
  WeldNote(ctl, xc + U(Lp / 2), Y + 0.25, Y - U(tp));
  DrawRectangle(ctl, outline, xc - U(Lp / 2), Y - U(hP), xc + U(Lp / 2), Y - U(hP) + U(tp));
  Ticks(ctl, 0, xc - U(Lp / 2), Y - U(hP), xc + U(Lp / 2), Y - U(hP));
  if (!bolts) WeldNote(ctl, xc + U(Lp / 2), Y - U(hP) - 0.25, Y - U(hP) + U(tp));
  if (bolts)
    DrawBoltCallout(ctl, bolts->n, bolts->d, tL + a.Thickness, xc + U(bolts->gauge / 2),
                    Y - U((hP + h) / 2 - bolts->edge));
  // The bearing ribs behind the face, hidden: one each side of the lower web, from its face out
  // by their width, between the stiffener pairs, welded to the web along their length.
  // The ribs as the joint's parts place them: across the web from its face (x0 = t_w / 2) out by
  // their width, along the column (z) from the lower column's outer face.
  const StepRibFields& ribs = r.Ribs;
  const std::vector<joint::Box> ribBoxes = StepRibsOf(parts);
  const double wR = ribBoxes.empty() ? U(RibWebThickness(r) / 2.0) : U(ribBoxes[0].x0);
  const double bR = ribBoxes.empty() ? U(ribs.Width) : U(Width(ribBoxes[0]));
  if (ribMark > 0) {
    // Between the stiffener pairs, from the beam's top at c.hT down the face.
    const double yT = Y - U(c.hT + ribBoxes[0].y0), yB = Y - U(c.hT + ribBoxes[0].y1);
    DrawRectangle(ctl, kHiddenLayer, xc - wR - bR, yT, xc - wR, yB);
    DrawRectangle(ctl, kHiddenLayer, xc + wR, yT, xc + wR + bR, yB);
    Ticks(ctl, 0, xc - wR, yT, xc - wR, yB);
    Ticks(ctl, 1, xc + wR, yT, xc + wR, yB);
    RepeatMark(ctl, PlateText(ribs.Thickness, ribs.Width, ribs.Length), ribMark, xc + wR + bR,
               yB + U(ribs.Length) / 4, 4);
  }

  // Plan 2-2: the upper column from above, the stiffeners' edges and welds, the lower column's top
  // where the column steps, the flange plate on the lower column's face and the beam, its end and
  // web hidden.
  const double x2 = c.x2, yc = c.yc, dU = r.UpperDepth, bU = r.UpperFlangeWidth;
  const double twU = r.UpperWebThickness, bp = r.FlangePlateWidth, bs = r.SectionWidth;
  // The record's depth is outside to outside, as the elevation's.
  DrawIPlateOutline2(ctl, Dwg().DetailScale, outline, x2, Y, tU, bU, dU - 2 * tU, twU, tU, bU);
  DrawViewTitle(ctl, plan, x2, Y - U(dU + 400));
  const double xi = x2 + U(tU), xo = x2 + U(dU - tU);
  DrawLine(ctl, outline, xi, Y, xo, Y);
  DrawLine(ctl, outline, xi, Y - U(bU), xo, Y - U(bU));
  const double yw = yc + U(twU / 2), yv = yc - U(twU / 2);
  Ticks(ctl, 1, xi, Y, xi, yw);
  Ticks(ctl, 0, xo, Y, xo, yw);
  Ticks(ctl, 1, xi, yw, xo, yw);
  Ticks(ctl, 1, xi, yv, xi, Y - U(bU));
  Ticks(ctl, 0, xo, yv, xo, Y - U(bU));
  Ticks(ctl, 0, xi, yv, xo, yv);
  // Where the column steps, the lower column's top below the cut, its face `near` out from the
  // upper column's: its outline and flanges' inner faces where the upper flanges do not cover them.
  const double xF = PlanFace(c);
  if (c.near > 0) {
    const double dL = r.LowerDepth, tL2 = r.LowerFlangeThickness, hw = U(r.FaceWidth / 2.0);
    const double flanges[][2] = {{x2, x2 + U(tU)}, {x2 + U(dU - tU), x2 + U(dU)}};
    const double yCover = U(bU / 2.0);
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
    level(yc + hw, xF, xF + U(dL));
    level(yc - hw, xF, xF + U(dL));
    for (const double x : {xF, xF + U(tL2), xF + U(dL - tL2), xF + U(dL)}) upright(x);
  }
  const double yp = yc + U(Lp / 2), yq = yc - U(Lp / 2);
  DrawLine(ctl, outline, xF, yp, xF - U(bp), yp);
  Ticks(ctl, 1, xF, yp, xF - U(bp), yp);
  DrawLine(ctl, outline, xF, yq, xF - U(bp), yq);
  Ticks(ctl, 0, xF, yq, xF - U(bp), yq);
  DrawLine(ctl, outline, xF - U(bp), yp, xF - U(bp), yq);
  Ticks(ctl, 0, xF - U(bp), yp, xF - U(bp), yq);
  const double xa = xF - U(r.BeamGap), xb = xF - U(400 + bp);
  DrawLine(ctl, outline, xa, yc + U(bs / 2), xb, yc + U(bs / 2));
  DrawLine(ctl, outline, xa, yc - U(bs / 2), xb, yc - U(bs / 2));
  DrawLine(ctl, kHiddenLayer, xa, yc + U(bs / 2), xa, yc - U(bs / 2));
  DrawBreakLine(ctl, outline, xb, yc + U(bs / 2), xb, yc - U(bs / 2));
  DrawLine(ctl, kHiddenLayer, xa, yc + U(tw / 2), xb, yc + U(tw / 2));
  DrawLine(ctl, kHiddenLayer, xa, yc - U(tw / 2), xb, yc - U(tw / 2));
  // The bearing ribs under the upper flanges, hidden below the top stiffener: each its thickness in
  // from a flange's outer face, each side of the lower web, welded to it.
  if (ribMark > 0) {
    // Under the upper flanges: the plan's upper column stands `near` in from the lower one's face.
    for (const joint::Box& rib : ribBoxes) {
      const double x0 = x2 + U(rib.z0 - static_cast<double>(c.near)), tR = U(Thickness(rib));
      DrawRectangle(ctl, kHiddenLayer, x0, yc + wR, x0 + tR, yc + wR + bR);
      DrawRectangle(ctl, kHiddenLayer, x0, yc - wR, x0 + tR, yc - wR - bR);
      Ticks(ctl, 1, x0, yc + wR, x0 + tR, yc + wR);
      Ticks(ctl, 0, x0, yc - wR, x0 + tR, yc - wR);
    }
    RepeatMark(ctl, PlateText(ribs.Thickness, ribs.Width, ribs.Length), ribMark, x2 + U(dU),
               yc - wR - bR, 4);
  }
}

void DimCleatJoint(TVDRAW4* ctl, const CleatFields& r, const CleatAngles& a, double X, double Y) {
  const CleatPlaces c(r, X, Y);
  const double hP = r.PanelHeight, h = r.BeamDepth, tp = r.FlangePlateThickness;
  const double LA = a.Length, Lp = r.FlangePlateLength, bs = r.SectionWidth, wF = r.FaceWidth;
  const double dU = r.UpperDepth, tU = r.UpperFlangeThickness, bU = r.UpperFlangeWidth;
  const double bp = r.FlangePlateWidth;
  const double x1 = c.x1, xc = c.xc, x2 = c.x2, yc = c.yc;
  const double yBelow = Y - U(hP + 200);
  // The upper column's step on the far side, outer face to outer face, over the joint.
  DimColumnStepAt(ctl, c.P1.x + U(tU), c.R0.x + U(r.LowerFlangeThickness), Y,
                  r.LowerDepth - r.UpperDepth - c.near);
  DimInt(ctl, x1 - 18, Y - U(hP), x1 - 18, Y, r.PanelHeight);
  DimInt(ctl, x1 - 12, Y - U(tp + h), x1 - 12, Y - U(tp), r.BeamDepth);
  DimInt(ctl, x1 - 6, Y - U((hP + LA) / 2), x1 - 6, Y - U((hP - LA) / 2), a.Length);
  DimInt(ctl, xc - U(Lp / 2), Y + U(200) + 6, xc + U(Lp / 2), Y + U(200) + 6, r.FlangePlateLength);
  DimInt(ctl, xc - U(bs / 2), yBelow - 6, xc + U(bs / 2), yBelow - 6, r.SectionWidth);
  DimInt(ctl, x1, yBelow - 12, x1 + U(wF), yBelow - 12, r.FaceWidth);
  DimInt(ctl, x2, Y - U(bU) - 6, x2 + U(dU), Y - U(bU) - 6, static_cast<long long>(dU));
  const double xF = PlanFace(c);
  DimInt(ctl, xF - U(bp), Y - U(bU) - 6, xF, Y - U(bU) - 6, r.FlangePlateWidth);
  DimInt(ctl, x2 + U(dU) + 6, Y - U(bU), x2 + U(dU) + 6, Y, r.UpperFlangeWidth);
  DimInt(ctl, xF - U(400 + bp) - 6, yc - U(bs / 2), xF - U(400 + bp) - 6, yc + U(bs / 2),
         r.SectionWidth);
  // The bolt rows in section 1-1: the gauge across the column flange from its edges (over the
  // flange plate's length), and along the cleats their end distance, the pitches and what is
  // left to their other end.
  if (a.Bolts && a.Bolts->n > 0 && a.Bolts->edge > a.EndDistance) {
    const CleatBolts& b = *a.Bolts;
    DimGauge(ctl, x1, Y + U(200) + 6, wF, b.gauge);
    DimBoltChain(ctl, x1 + U(wF) + 6, Y - U(tp + a.EndDistance), LA, b.edge - a.EndDistance,
                 BoltPitch(h, b.edge, b.n), b.n);
  }
}

namespace {

DetailRecord8& Record(int Index) { return RecordAt(Dwg().Details.Type8, Index); }

CleatAngles Angles(const DetailRecord8& r) {
  return {r.AngleEndDistance, r.AngleLegWidth, r.AngleThickness, r.AngleLength, nullptr};
}

}  // namespace

void DrawDetail8(TVDRAW4* ctl, int Index, double X, double Y) {
  DetailRecord8& r = Record(Index);
  DrawCleatJoint(ctl, r, Angles(r), X, Y);
  DimDetail8(ctl, Index, X, Y);
}

void DimDetail8(TVDRAW4* ctl, int Index, double X, double Y) {
  const DetailRecord8& r = Record(Index);
  DimCleatJoint(ctl, r, Angles(r), X, Y);
}

}  // namespace vek::dwg
