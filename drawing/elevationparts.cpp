/*
 * Draws parts of the frame elevation from the global model, with U turning metres into drawing
 * units at the drawing scale. DrawSectionTable writes each rafter and outer-column segment's
 * length, flanges, web and weld as rows of aligned dimensions around the frame, and DrawSlopeLabel
 * puts an arrow and percentage beside a sloping segment. The bracket functions build a Bracket and
 * share its helpers, with the sign s mirroring each piece.
 */
#include "drawing/elevationparts.h"

#include <cmath>
#include <string>

#include "common/units.h"
#include "drawing/drawingmodel.h"
#include "drawing/memberplates.h"
#include "drawing/numberformat.h"
#include "drawing/primitives.h"

namespace vek::dwg {

namespace {

const std::string kNoteLayer = "Note";
const std::string kTextLayer = "text";

// 2.5 m at DrawingScale 50 gives 2.5 * 1000 / 50 = 50 units.
double U(double v) { return v * 1000 / Dwg().DrawingScale; }

// "bf*tf" of a flange and "(h1-h2)*tw" of a web, sizes in millimetres.
std::string FlangeText(double b, double t) {
  return FormatFix(b * units::kMillimetresPerMetre, 3) + "*" +
         FormatFix(t * units::kMillimetresPerMetre, 2);
}
std::string WebText(const Doan_dam& s) {
  return std::string(1, '(').append(FormatFix(s.h1 * units::kMillimetresPerMetre, 4)) + "-" +
         FormatFix(s.h2 * units::kMillimetresPerMetre, 4) + ")*" +
         FormatFix(s.tw * units::kMillimetresPerMetre, 2);
}

// Uses layer slot 5, the drawing scale for both of DrawAlignedDim's scale arguments, and the given
// text.
void Dim(TVDRAW4* ctl, double x1, double y1, double x2, double y2, const std::string& text) {
  const DrawingModel& m = Dwg();
  DrawAlignedDim(ctl, m.DrawingScale, m.DrawingScale, x1, y1, x2, y2, m.Layer(5), text);
}

// The column rows of one side: labels at x0 + sign (36, 42, 48, 54) and the entries of every
// column segment whose first end lies on the abscissa `edge` at x0 + sign (30, ..., 54).
void ColumnRows(TVDRAW4* ctl, double edge, double sign, const char* const labels[4]) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  // Labels hang below the frame's lowest level yb, each on a 30-unit line and written upright 2
  // units towards -X.
  const double x0 = U(edge), yb = U(m.FrameYMin);
  SetCurrentTextStyle(ctl, "ArialH");
  for (int i = 0; i < 4; ++i) {
    const double x = x0 + sign * (36 + 6 * i);
    DrawLine(ctl, kNoteLayer, x, yb, x, yb - 30);
    DrawTextCentred(ctl, kTextLayer, labels[i], x - 2, yb - 15, H, 90);
  }
  SetCurrentTextStyle(ctl, "Arial");
  for (const Doan_cot& c : m.ColumnSegments) {
    // Only segments whose first end lies within 0.01 m of edge get entries.
    if (std::fabs(c.X1 - edge) >= 0.01) continue;
    // At offsets 30 + 6i the length sits unlabelled at 30, and flange 2, web, flange 1 and weld
    // fall under the four labels at 36 to 54.
    const std::string texts[] = {FormatFix(std::fabs(c.Y1 - c.Y2) * units::kMillimetresPerMetre, 6),
                                 FlangeText(c.bf2, c.tf2), WebText(c), FlangeText(c.bf1, c.tf1),
                                 FormatFix(m.WeldHeight1, 2)};
    for (int i = 0; i < 5; ++i) {
      const double x = x0 + sign * (30 + 6 * i);
      Dim(ctl, x, U(c.Y1), x, U(c.Y2), texts[i]);
    }
  }
}

// Tip plate, sloping bottom, rib and crane-beam section of a bracket running from X in the
// direction s (-1 or +1); the beam's web lines lie at xA + web t and xA.
struct Bracket {
  double X, Y, RootDepth, TipDepth, TipDistance, ColumnDepth, BeamAxisDistance, BeamWidth,
      BeamDepth;
  // 10 / DrawingScale gives 0.2 units at scale 50.
  double t() const { return 10.0 / Dwg().DrawingScale; }
  double xT(double s) const { return X + s * U(TipDistance); }
  double xR(double s) const { return X + s * U(ColumnDepth); }
  double xA(double s) const { return X + s * U(BeamAxisDistance); }
  double yR() const { return Y - U(RootDepth); }
  double yT() const { return Y - U(TipDepth); }
  // The lower end of the rib: the sloping bottom's depth at the beam's axis; the tip depth when
  // the bottom does not slope along a length (the tip over the column face).
  double yA() const {
    // Finds the depth of the sloping bottom at the beam axis by linear interpolation: tip distance
    // 1000, column depth 400, axis 700, root 800 and tip 400 give run 600, k = 300 * 400 / 600 =
    // 200, and depth 600.
    const double run = TipDistance - ColumnDepth;
    const double k = run == 0 ? 0
                              : (TipDistance - BeamAxisDistance) * (RootDepth - TipDepth) / run;
    return Y - U(TipDepth + k);
  }
};

void TopPlate(TVDRAW4* ctl, const Bracket& b, double xa, double xb) {
  const std::string& L = Dwg().Layer(1);
  DrawLine(ctl, L, xa, b.Y, xb, b.Y);
  DrawLine(ctl, L, xa, b.Y - b.t(), xb, b.Y - b.t());
}

void TipAndSlope(TVDRAW4* ctl, const Bracket& b, double s) {
  const std::string& L = Dwg().Layer(1);
  const double t = b.t(), xT = b.xT(s);
  // Draws the tip plate as two verticals t apart, then the sloping bottom from tip depth to root
  // depth at the column face, doubled t lower.
  DrawLine(ctl, L, xT, b.Y, xT, b.yT());
  DrawLine(ctl, L, xT + s * t, b.Y, xT + s * t, b.yT());
  DrawLine(ctl, L, xT, b.yT(), b.xR(s), b.yR());
  DrawLine(ctl, L, xT + s * t, b.yT(), b.xR(s), b.yR() - t);
}

void LevelBottom(TVDRAW4* ctl, const Bracket& b, double xa, double xb) {
  const std::string& L = Dwg().Layer(1);
  DrawLine(ctl, L, xa, b.yR() - b.t(), xb, b.yR() - b.t());
  DrawLine(ctl, L, xa, b.yR(), xb, b.yR());
}

void RibAndBeam(TVDRAW4* ctl, const Bracket& b, double s, double web) {
  const std::string& L = Dwg().Layer(1);
  const double t = b.t(), t2 = 20.0 / Dwg().DrawingScale, xA = b.xA(s), Y = b.Y;
  DrawLine(ctl, L, xA, Y, xA, b.yA());
  DrawLine(ctl, L, xA + s * t, Y, xA + s * t, b.yA());
  // The crane-beam section stands on the top face, half its width on each side of the axis, and
  // reaches up to yB.
  const double xa = xA - U(b.BeamWidth / 2), xb = xA + U(b.BeamWidth / 2), yB = Y + U(b.BeamDepth);
  DrawLine(ctl, L, xa, Y, xa, yB);
  DrawLine(ctl, L, xb, Y, xb, yB);
  for (const double y : {Y + t, Y + t2, yB, yB - t}) DrawLine(ctl, L, xa, y, xb, y);
  // Web lines go at xA and xA + web * t, so web -1 puts the second one towards -X.
  DrawLine(ctl, L, xA + web * t, yB - t, xA + web * t, Y + t2);
  DrawLine(ctl, L, xA, yB - t, xA, Y + t2);
}

void OneBracket(TVDRAW4* ctl, const Bracket& b, double s) {
  TopPlate(ctl, b, b.X, b.xT(s));
  TipAndSlope(ctl, b, s);
  LevelBottom(ctl, b, b.xR(s), b.X);
  // A single bracket keeps web 1 for either direction s.
  RibAndBeam(ctl, b, s, 1);
}

}  // namespace

void DrawSectionTable(TVDRAW4* ctl) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  struct RafterRow {
    double o;
    const char* label;
  };
  static constexpr RafterRow kRows[] = {
      {24, nullptr}, {30, "Cánh dưới"}, {36, "BụNG"}, {42, "Cánh trên"}, {48, "Đường hàn"}};
  // Rows lie o units above the frame's highest level; the unlabelled row at 24 carries the
  // lengths.
  for (const RafterRow& row : kRows) {
    const double y = U(m.FrameYMax) + row.o;
    for (std::size_t i = 0; i < m.RafterSegments.size(); ++i) {
      const Doan_dam& s = m.RafterSegments[i];
      // Only the first segment gets the label, on a 30-unit leader left of its first end, in
      // ArialH.
      if (i == 0 && row.label) {
        DrawLine(ctl, kNoteLayer, U(s.X1) - 30, y, U(s.X1), y);
        SetCurrentTextStyle(ctl, "ArialH");
        DrawTextAt(ctl, kTextLayer, row.label, U(s.X1) - 15, y + 2, H);
        SetCurrentTextStyle(ctl, "Arial");
      }
      std::string text;
      // The offset picks the entry; every weld entry is the model's WeldHeight1.
      switch (static_cast<int>(row.o)) {
        case 24: text = FormatFix(std::fabs(s.X1 - s.X2) * units::kMillimetresPerMetre, 6); break;
        case 30: text = FlangeText(s.bf2, s.tf2); break;
        case 36: text = WebText(s); break;
        case 42: text = FlangeText(s.bf1, s.tf1); break;
        default: text = FormatFix(m.WeldHeight1, 2); break;
      }
      Dim(ctl, U(s.X1), y, U(s.X2), y, text);
    }
  }
  static const char* const kLeft[4] = {"Cánh TRONG", "Bụng", "Cánh ngoài", "Đường hàn"};
  static const char* const kRight[4] = {"Cánh TRONG", "BụNG", "Cánh ngoài", "Đường hàn"};
  // Left column rows come from FrameXMin and right ones from FrameXMax, then DimColumnBases
  // follows.
  ColumnRows(ctl, m.FrameXMin, -1, kLeft);
  ColumnRows(ctl, m.FrameXMax, +1, kRight);
  DimColumnBases(ctl);
}

// This gives 15 units at scale 100.
double SlopeLabelLength() { return 1500.0 / Dwg().DrawingScale; }

void DrawSlopeLabel(TVDRAW4* ctl, double X1, double Y1, double X2, double Y2, double from) {
  const DrawingModel& m = Dwg();
  const double d = (X1 - X2) * (Y1 - Y2);
  // Returns when either difference is zero, so a vertical segment is skipped too.
  if (d == 0) return;
  const double a = AngleDeg(std::fabs(X2 - X1), std::fabs(Y2 - Y1));
  const double rad = units::Radians(a), barb = units::Radians(a + 20);
  const double r = SlopeLabelLength(), q = 200.0 / m.DrawingScale;
  // The arrow runs from the lower end (xl, yl), along +X when both differences share a sign.
  const double xl = Y1 > Y2 ? X2 : X1, yl = Y1 > Y2 ? Y2 : Y1;
  const double s = d > 0 ? 1 : -1;  // along the segment from its lower end
  const double start = from >= 0 ? from : r;
  const double px = xl + s * start * std::cos(rad), py = yl + start * std::sin(rad) + 2;
  const double qx = px + s * r * std::cos(rad), qy = py + r * std::sin(rad);
  DrawLine(ctl, m.Layer(1), px, py, qx, qy);
  // tan a is rounded to two decimals: a rise of 1 in 10 prints "i=" with FormatShort(10) and "%".
  const double t = std::nearbyint(std::tan(rad) * 100) / 100;
  DrawTextCentred(ctl, kTextLayer, "i=" + FormatShort(t * 100) + "%", (px + qx) / 2,
                  (py + qy) / 2 + 3, m.DrawingTextHeight, d > 0 ? a : 360 - a);
  // Draws one barb of 200 / DrawingScale at 20 degrees off the arrow, at its start.
  DrawLine(ctl, m.Layer(1), px, py, px + s * q * std::cos(barb), py + q * std::sin(barb));
}

void DrawCraneBracket1(TVDRAW4* ctl, double X, double Y, double RootDepth, double TipDepth,
                       double TipDistance, double ColumnDepth, double BeamAxisDistance,
                       double BeamWidth, double BeamDepth) {
  OneBracket(ctl, {X, Y, RootDepth, TipDepth, TipDistance, ColumnDepth, BeamAxisDistance,
                   BeamWidth, BeamDepth}, -1);
}

void DrawCraneBracket2(TVDRAW4* ctl, double X, double Y, double RootDepth, double TipDepth,
                       double TipDistance, double ColumnDepth, double BeamAxisDistance,
                       double BeamWidth, double BeamDepth) {
  OneBracket(ctl, {X, Y, RootDepth, TipDepth, TipDistance, ColumnDepth, BeamAxisDistance,
                   BeamWidth, BeamDepth}, +1);
}

void DrawCraneBracketBoth(TVDRAW4* ctl, double X, double Y, double RootDepth, double TipDepth,
                          double TipDistance, double ColumnDepth, double BeamAxisDistance,
                          double BeamWidth, double BeamDepth) {
  const Bracket b{X,           Y,         RootDepth, TipDepth, TipDistance, ColumnDepth,
                  BeamAxisDistance, BeamWidth, BeamDepth};
  // One top plate spans tip to tip and one level bottom runs face to face; each side then gets its
  // tip, slope, rib and beam, with the web mirrored by s.
  TopPlate(ctl, b, b.xT(-1), b.xT(+1));
  TipAndSlope(ctl, b, +1);
  TipAndSlope(ctl, b, -1);
  LevelBottom(ctl, b, b.xR(-1), b.xR(+1));
  RibAndBeam(ctl, b, -1, -1);
  RibAndBeam(ctl, b, +1, +1);
}

}  // namespace vek::dwg
