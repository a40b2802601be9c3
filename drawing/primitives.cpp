#include "drawing/primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/realformat.h"
#include "common/textbox.h"
#include "common/units.h"
#include "drawing/document.h"
#include "drawing/drawingmodel.h"
#include "drawing/errors.h"
#include "drawing/numberformat.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTiny = 1e-4;
const std::string kNoteLayer = "Note";
const std::string kScheduleLayer = "TextBTK";

const std::string& WeldLayer() { return Dwg().Layer(2); }
const std::string& TextLayer() { return Dwg().Layer(3); }
const std::string& DimensionLayer() { return Dwg().Layer(5); }
const std::string& AxisLayer() { return Dwg().Layer(7); }

void SetLayer(TVDRAW4* ctl, VdId ent, const std::string& layer) {
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.SetFigureLayer(ent, layer.c_str()), "SetFigureLayer", &doc);
}

void SetColour(TVDRAW4* ctl, VdId ent, int colour) {
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.SetFigureColor(ent, colour), "SetFigureColor", &doc);
}

void Fill(TVDRAW4* ctl, VdId ent, int colour) {
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.SetFillColor1(ent, colour), "SetFillColor1", &doc);
  CheckStatus(doc.SetFillColor2(ent, colour), "SetFillColor2", &doc);
  CheckStatus(doc.SetFillOn(ent, 1), "SetFillOn", &doc);
}

// A polyline through the points on Layer; returns the entity.
VdId Polyline(TVDRAW4* ctl, const std::string& layer, const std::vector<Point2>& pts) {
  std::vector<double> xs, ys;
  for (const Point2& p : pts) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  VdId ent = -1;
  AddPolylineEntity(ctl, xs, ys, ent);
  SetLayer(ctl, ent, layer);
  return ent;
}

// The box of a text centred on its baseline at (x, y), turned by AngDeg.
TextBox CentredBox(const std::string& text, double x, double y, double h, double AngDeg = 0) {
  return BoxOfText(text, x, y, h, units::Radians(AngDeg), TextAlignH::Centre);
}

// A text added with colour 0, baseline through the point and centred on it; turned by AngDeg
// (which the caller sets), it goes where it stands one text height clear of the sheet's texts
// (outside a placed group it is moved to the nearest such place, or the nearest clear one) and
// is recorded there.
VdId PlacedText(TVDRAW4* ctl, const std::string& layer, const std::string& text, double x,
                double y, double h, double AngDeg = 0) {
  if (!text.empty() && h > 0) {
    const TextBox box = CentredBox(text, x, y, h, AngDeg);
    const Point2 d = InPlacedGroup() ? Point2{} : ClearOffset({&box, 1}, 0.5 * h, {}, {}, h);
    x += d.x;
    y += d.y;
    const TextBox placed = Moved(box, d.x, d.y);
    RecordTexts({&placed, 1});
  }
  VdId ent = -1;
  AddTextEntity(ctl, text, ent, x, y, h);
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.SetFigureColor(ent, 0), "SetFigureColor", &doc);
  CheckStatus(doc.SetTextVerticalAlignment(ent, abi::vdraw::kVdAlignBaseline),
              "SetTextVerticalAlignment", &doc);
  CheckStatus(doc.SetTextHorizontalAlignment(ent, abi::vdraw::kVdAlignCentre),
              "SetTextHorizontalAlignment", &doc);
  SetLayer(ctl, ent, layer);
  return ent;
}

const std::string& CentredTextLayer(const std::string& layer) {
  return layer == kScheduleLayer ? kScheduleLayer : TextLayer();
}

// A line on "Note".
void NoteLine(TVDRAW4* ctl, double x1, double y1, double x2, double y2) {
  DrawLine(ctl, kNoteLayer, x1, y1, x2, y2);
}

// The shelf under a callout's text: the text's width and a margin, so that the text, centred on
// it, keeps clear of the mark's bubble at its end (a mark of three digits is wider than its
// bubble).
double ShelfLength(const std::string& text, double H) { return TextWidth(text, H) + 0.6 * H; }

bool AtEnd(double PX, double PY, double X1, double Y1, double X2, double Y2) {
  return (std::fabs(PX - X1) < kTiny && std::fabs(PY - Y1) < kTiny) ||
         (std::fabs(PX - X2) < kTiny && std::fabs(PY - Y2) < kTiny);
}

}  // namespace

// --- geometry ---

double AngleDeg(double DX, double DY) {
  double result = 0;
  if (std::fabs(DY) < kTiny && DX > 0) result = 0;
  if (std::fabs(DY) < kTiny && DX < 0) result = 180;
  if (std::fabs(DX) < kTiny && DY > 0) result = 90;
  if (std::fabs(DX) < kTiny && DY < 0) result = 270;
  if (std::fabs(DX) >= kTiny && std::fabs(DY) >= kTiny) {
    double a = std::atan(DY / DX);
    if (DX < 0) a += kPi;
    if (DX > 0 && DY < 0) a += 2 * kPi;
    result = units::Degrees(a);
  }
  return result;
}

void RotateOffsetPoint(double OX, double OY, double PX, double PY, double AngDeg, double& RX,
                       double& RY) {
  const double r = std::hypot(PX, PY);
  const double a = units::Radians(AngDeg + AngleDeg(PX, PY));
  RX = OX + r * std::cos(a);
  RY = OY + r * std::sin(a);
}

void OffsetSegment(double X1, double Y1, double X2, double Y2, double D, double& RX1, double& RY1,
                   double& RX2, double& RY2) {
  if (std::fabs(X1 - X2) < kTiny) {
    RX1 = X1 + D, RY1 = Y1, RX2 = X2 + D, RY2 = Y2;
  } else if (std::fabs(Y1 - Y2) < kTiny) {
    RX1 = X1, RY1 = Y1 + D, RX2 = X2, RY2 = Y2 + D;
  } else {
    // Each end moved by D along the normal on the left of the direction.
    const double L = std::hypot(X2 - X1, Y2 - Y1);
    const double nx = -(Y2 - Y1) / L, ny = (X2 - X1) / L;
    RX1 = X1 + D * nx, RY1 = Y1 + D * ny, RX2 = X2 + D * nx, RY2 = Y2 + D * ny;
  }
}

bool PointOnSegment(double PX, double PY, double X1, double Y1, double X2, double Y2) {
  if (AtEnd(PX, PY, X1, Y1, X2, Y2)) return true;
  const double d1 = std::hypot(PX - X1, PY - Y1), d2 = std::hypot(PX - X2, PY - Y2);
  const double L = std::hypot(X2 - X1, Y2 - Y1);
  return std::fabs(d1 + d2 - L) < kTiny;
}

bool PointsCollinearBetween(double PX, double PY, double X1, double Y1, double X2, double Y2) {
  if (AtEnd(PX, PY, X1, Y1, X2, Y2)) return true;
  const double d1 = std::hypot(PX - X1, PY - Y1), d2 = std::hypot(PX - X2, PY - Y2);
  const double L = std::hypot(X2 - X1, Y2 - Y1);
  constexpr double e = 1e-5;
  return std::fabs(d1 + d2 - L) < e || std::fabs(d1 + L - d2) < e || std::fabs(d2 + L - d1) < e;
}

double AnchorBoltLength(double D) {
  struct Band {
    double below;
    double length;
  };
  static constexpr Band kBands[] = {{20, 0.8},  {22, 0.7},  {24, 0.8},  {27, 0.85}, {30, 1.0},
                                    {36, 1.05}, {42, 1.3},  {48, 1.5},  {56, 1.7},  {64, 2.0},
                                    {72, 2.3},  {80, 2.6},  {85, 2.8},  {90, 3.0}};
  for (const Band& b : kBands)
    if (D < b.below) return b.length;
  return 3.2;
}

// --- basic entities ---

void DrawLine(TVDRAW4* ctl, const std::string& Layer, double X1, double Y1, double X2, double Y2) {
  VdId ent = -1;
  AddLineEntity(ctl, ent, X1, Y1, 0, X2, Y2, 0);
  SetLayer(ctl, ent, Layer);
}

void DrawCircle(TVDRAW4* ctl, const std::string& /*Layer*/, double X, double Y, double R) {
  VdId ent = -1;
  AddCircleEntity(ctl, ent, X, Y, R);
  SetLayer(ctl, ent, kNoteLayer);
}

void DrawHoleCircle(TVDRAW4* ctl, const std::string& Layer, double X, double Y, double R,
                    double R0) {
  VdId ent = -1;
  AddCircleEntity(ctl, ent, X, Y, R0);
  SetLayer(ctl, ent, Layer);
  AddCircleEntity(ctl, ent, X, Y, R);
  SetColour(ctl, ent, 6);
  Fill(ctl, ent, 6);
  SetLayer(ctl, ent, Layer);
}

void DrawRectangle(TVDRAW4* ctl, const std::string& Layer, double X1, double Y1, double X2,
                   double Y2) {
  Polyline(ctl, Layer, {{X1, Y1}, {X1, Y2}, {X2, Y2}, {X2, Y1}, {X1, Y1}});
}

void DrawClosedOutline(TVDRAW4* ctl, const std::string& Layer, const std::vector<Point2>& pts) {
  if (pts.empty()) return;
  std::vector<Point2> closed = pts;
  closed.push_back(pts.front());
  Polyline(ctl, Layer, closed);
}

void DrawQuad(TVDRAW4* ctl, const std::string& Layer, double X1, double Y1, double X2, double Y2,
              double X3, double Y3, double X4, double Y4) {
  DrawLine(ctl, Layer, X1, Y1, X2, Y2);
  DrawLine(ctl, Layer, X2, Y2, X3, Y3);
  DrawLine(ctl, Layer, X3, Y3, X4, Y4);
  DrawLine(ctl, Layer, X4, Y4, X1, Y1);
}

// --- texts ---

void DrawTextAt(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                double Y, double H) {
  if (Deferred([=] { DrawTextAt(ctl, Layer, Text, X, Y, H); })) return;
  PlacedText(ctl, TextLayer(), Text, X, Y, H);
}

void DrawTextCentred(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                     double Y, double H, double AngDeg) {
  if (Deferred([=] { DrawTextCentred(ctl, Layer, Text, X, Y, H, AngDeg); })) return;
  const VdId ent = PlacedText(ctl, CentredTextLayer(Layer), Text, X, Y - H / 2, H, AngDeg);
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.SetTextRotation(ent, units::Radians(AngDeg)), "SetTextRotation", &doc);
}

void DrawTextShifted(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                     double Y, double H, double AngDeg) {
  DrawTextCentred(ctl, Layer, Text, X + H / 2, Y, H, AngDeg);
}

void DrawLabel(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
               double Y, double H, double AngDeg, int Kind) {
  if (Deferred([=] { DrawLabel(ctl, Layer, Text, X, Y, H, AngDeg, Kind); })) return;
  // The text with its line, moved together clear of the sheet's texts and lines.
  const std::size_t first = Text.find_first_not_of(' ');
  const double n =
      first == std::string::npos
          ? 0
          : CharCount(std::string_view(Text).substr(first, Text.find_last_not_of(' ') - first + 1));
  const TextBox box = CentredBox(Text, X, Y - H / 2, H);
  const GroupLine line = Kind == 1 ? GroupLine{{X - n, Y - H}, {X + n, Y - H}}
                                   : GroupLine{{X + H, Y + n}, {X + H, Y - n}};
  const Point2 d =
      ClearOffset({&box, 1}, 0.5 * H, {&line, Kind == 1 || Kind == 2 ? 1u : 0u}, {}, H);
  X += d.x;
  Y += d.y;
  const PlacedGroup group;
  DrawTextCentred(ctl, TextLayer(), Text, X, Y, H, 0);
  if (Kind == 1) NoteLine(ctl, X - n, Y - H, X + n, Y - H);
  if (Kind == 2) NoteLine(ctl, X + H, Y + n, X + H, Y - n);
}

// --- dimension ---

void DrawAlignedDim(TVDRAW4* ctl, int DrawingScale, int Scale, double X1, double Y1, double X2,
                    double Y2, const std::string& Layer, const std::string& Override) {
  // A dimension of no length measures nothing (a gusset level over its whole length has no
  // slope to dimension).
  const double L = std::hypot(X2 - X1, Y2 - Y1);
  if (L < 1e-9) return;
  const auto later = [=] { DrawAlignedDim(ctl, DrawingScale, Scale, X1, Y1, X2, Y2, Layer, Override); };
  if (DeferredDimension(later, X1, Y1, X2, Y2)) return;
  // The same dimension twice on a sheet is drawn once.
  if (!FirstDimension(X1, Y1, X2, Y2)) return;
  const std::string text = Override.empty() ? FormatFix(L * Scale, 15) : Override;
  const double angDeg = AngleDeg(X2 - X1, Y2 - Y1), a = units::Radians(angDeg);
  // The control writes the text above the middle of the line, kDimTextGap off it. A text that
  // does not fit between the ticks, or would touch another, stands staggered beside its own span,
  // clear of the ticks and within one text height of the line: above, below, then beyond either
  // end, then slid along the line; the dimension then shows no text of its own.
  const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
  const double mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
  const double w = TextWidth(text, kDimTextHeight);
  const TextBox middle = CentredBox(text, mx + kDimTextGap * nx, my + kDimTextGap * ny,
                                    kDimTextHeight, angDeg);
  // Texts of a chain keep a blank's width apart, so that they never read as one number.
  const double apart = 0.4 * kDimTextHeight;
  const bool inside = w + 2 * kDimTickReach <= L && ClearOfTexts(middle, apart);
  std::optional<TextBox> moved;
  if (!inside) {
    // The near edge of the text clear of the ticks (their reach and half the gap) and within one
    // text height of its line, above it or below it.
    const double edge = kDimTickReach + kDimTextGap / 2;
    const double up = edge - kDimTextGap, down = -(edge + kDimTextHeight + kDimTextGap);
    // Failing those, the near edge a text height off the line.
    const double up2 = kDimTextHeight - kDimTextGap, down2 = -(2 * kDimTextHeight + kDimTextGap);
    std::vector<TextBox> places;
    places.push_back(Moved(middle, up * nx, up * ny));
    places.push_back(Moved(middle, down * nx, down * ny));
    const double out = (L + w) / 2 + kDimTickReach + kDimTextGap;
    places.push_back(Moved(middle, out * ux, out * uy));
    places.push_back(Moved(middle, -out * ux, -out * uy));
    for (const double across : {up2, down2})
      places.push_back(Moved(middle, across * nx, across * ny));
    for (int k = 1; k <= 8; ++k)
      for (const double side : {1.0, -1.0})
        for (const double across : {up, down, up2, down2}) {
          const double along = side * k * 0.5 * kDimTextHeight;
          places.push_back(
              Moved(middle, along * ux + across * nx, along * uy + across * ny));
        }
    // A little more than half a text height from the numbers beside it where the places allow (a
    // viewer's letters may be wider than the box measures them), else half of it, the least
    // visible gap.
    for (const double numberGap : {0.6, 0.5})
      for (const TextBox& p : places)
        if (!moved && ClearOfTexts(p, apart, numberGap)) moved = p;
    if (!moved) {
      const Point2 d = ClearOffset({&places.front(), 1}, 0.5 * kDimTextHeight);
      moved = Moved(places.front(), d.x, d.y);
    }
  }
  VdId ent = -1;
  AddAlignedDimEntity(ctl, ent, X1, Y1, X2, Y2, X1, Y1);
  SetLayer(ctl, ent, DimensionLayer());
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.SetDimOverrideText(ent, moved ? " " : text.c_str()), "SetDimOverrideText", &doc);
  CheckStatus(doc.SetDimTextRotation(ent, a), "SetDimTextRotation", &doc);
  if (!moved) {
    RecordTexts({&middle, 1});
    return;
  }
  // The text on its own, centred on its baseline where the box stands.
  const double bx = moved->cx - kDimTextHeight / 2 * nx, by = moved->cy - kDimTextHeight / 2 * ny;
  const PlacedGroup group;
  const VdId t = PlacedText(ctl, DimensionLayer(), text, bx, by, kDimTextHeight, angDeg);
  CheckStatus(doc.SetTextRotation(t, a), "SetTextRotation", &doc);
}

// --- marks and callouts ---

void DrawDetailMark(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                    double Y, double R) {
  // The mark moves whole where its number would touch a text.
  const TextBox box = CentredBox(Text, X, Y + R / 2 - R / 4, R / 2);
  const GroupBubble ring{{X, Y}, R};
  const Point2 d = ClearOffset({&box, 1}, 0.5 * R, {}, {&ring, 1});
  X += d.x;
  Y += d.y;
  const PlacedGroup group;
  RecordBubble(X, Y, R);
  DrawCircle(ctl, Layer, X, Y, R);
  DrawCircle(ctl, Layer, X, Y, R - 0.2 * Dwg().DrawingTextHeight);
  NoteLine(ctl, X - R, Y, X + R, Y);
  DrawTextCentred(ctl, Layer, Text, X, Y + R / 2, R / 2, 0);
}

Point2 DrawJointMark(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                     double Y, double ring, double bx, double by, double R) {
  if (Deferred([=] { DrawJointMark(ctl, Layer, Text, X, Y, ring, bx, by, R); })) return {bx, by};
  const double H = Dwg().DrawingTextHeight;
  const double d = std::hypot(bx - X, by - Y), ux = (bx - X) / d, uy = (by - Y) / d;
  const TextBox box = CentredBox(Text, bx, by + R / 2 - R / 4, R / 2);
  const GroupLine leader{{X + ring * ux, Y + ring * uy}, {bx - R * ux, by - R * uy}, true, true};
  const GroupBubble bubble{{bx, by}, R};
  // Where it is asked to stand it is clear when it touches no text and crosses no line (and
  // needs no leader); moved, it keeps a note's room on a leader that crosses no bubble.
  const Point2 o = [&] {
    const KeepOffLines offLines;
    const Point2 here = ClearOffset({&box, 1}, 0.5 * R, {}, {&bubble, 1}, 1e-6);
    if (here.x == 0 && here.y == 0) return here;
    const GroupBubble wider{{bx, by}, R + 0.25 * H};  // its ring a little off the lines too
    return ClearOffset({&box, 1}, 0.5 * R, {&leader, 1}, {&wider, 1}, 0.25 * H);
  }();
  bx += o.x;
  by += o.y;
  const PlacedGroup group;
  if (o.x != 0 || o.y != 0)
    NoteLine(ctl, leader.a.x, leader.a.y, bx - R * ux, by - R * uy);
  DrawDetailMark(ctl, Layer, Text, bx, by, R);
  return {bx, by};
}

double DrawAxisRings(TVDRAW4* ctl, const std::string& Layer, double X, double Y, double R) {
  const DrawingModel& m = Dwg();
  // Without column segments the ring has no flange to stand for.
  const double tf2 = m.ColumnSegments.empty() ? 0 : m.ColumnSegments.front().tf2;
  const double outer = R + 2 * tf2 * units::kMillimetresPerMetre / m.DrawingScale;
  DrawCircle(ctl, Layer, X, Y, R);
  DrawCircle(ctl, Layer, X, Y, outer);
  return outer;
}

void DrawLeaderBubble(TVDRAW4* ctl, const std::string& Text, const std::string& Layer, double X,
                      double Y, double AngRad, double S) {
  if (Deferred([=] { DrawLeaderBubble(ctl, Text, Layer, X, Y, AngRad, S); })) return;
  SetCurrentColour(ctl, 1);
  double cx = X + 3 * S * std::sin(AngRad), cy = Y - 3 * S * std::cos(AngRad);
  // The bubble moves (its leader follows) where its text would touch another.
  const TextBox box = CentredBox(Text, cx, cy - S / 2, S, units::Degrees(AngRad));
  const GroupLine leader{{X, Y}, {cx - S * std::sin(AngRad), cy + S * std::cos(AngRad)}, true};
  const GroupBubble bubble{{cx, cy}, S};
  const Point2 d = ClearOffset({&box, 1}, 0.5 * S, {&leader, 1}, {&bubble, 1}, S);
  cx += d.x;
  cy += d.y;
  const PlacedGroup group;
  DrawLine(ctl, Layer, X, Y, cx - S * std::sin(AngRad), cy + S * std::cos(AngRad));
  RecordBubble(cx, cy, S);
  DrawCircle(ctl, Layer, cx, cy, S);
  DrawTextCentred(ctl, Layer, Text, cx, cy, S, units::Degrees(AngRad));
  SetCurrentColour(ctl, 0);
}

namespace {

// The text a level mark shows: the level with three decimals, a plus sign over zero.
std::string ShownLevel(const std::string& LevelText) {
  const std::optional<double> v = ParseReal(LevelText);
  if (!v) throw DrawingConversionError("'" + LevelText + "' is not a valid floating point value");
  const std::string shown = FormatSig(*v, 15, 3);
  return *v > 0 ? "+" + shown : shown;
}

}  // namespace

double LevelMarkReach(const std::string& LevelText, double H) {
  return std::max(4 * H, TextWidth(ShownLevel(LevelText), H) + 0.6 * H);
}

void DrawLevelMark(TVDRAW4* ctl, const std::string& Layer, const std::string& TextLayer,
                   double X, double Y, double H, const std::string& LevelText, int slide) {
  if (Deferred([=] { DrawLevelMark(ctl, Layer, TextLayer, X, Y, H, LevelText, slide); })) return;
  const std::string shown = ShownLevel(LevelText);
  const double k = std::numbers::sqrt2 / 2;
  const double yT = Y + k * H + 0.5 * H, w = TextWidth(shown, H);
  // The text on the upper line right of the upright, clear of it (DrawTextCentred's box).
  const auto textAt = [&](double x) {
    return CentredBox(shown, x + 0.3 * H + w / 2, yT + 0.25 * H, H);
  };
  // A mark that slides stops where its text also keeps a placed text's room from the texts
  // around it: the text then stands on its line, never moved off it (across the level's line).
  bool onItsLine = false;
  if (slide != 0) {
    // The whole mark: from the triangle's left corner to the end of its lines, from the level
    // up to the top of its text.
    const double wide = LevelMarkReach(LevelText, H) + k * H;
    const auto markAt = [&](double x) {
      TextBox b;
      b.cx = x - k * H + wide / 2, b.cy = Y + (k * H + 1.75 * H) / 2;
      b.halfWidth = wide / 2, b.halfHeight = (k * H + 1.75 * H) / 2, b.height = H;
      return b;
    };
    int clear = -1;
    for (int step = 0; step <= 40; ++step) {
      const double x = X + slide * step * 0.5 * H;
      if (!ClearOfTexts(markAt(x))) continue;
      if (clear < 0) clear = step;
      if (ClearOfTextsBy(textAt(x), H)) {
        clear = step;
        onItsLine = true;
        break;
      }
    }
    if (clear >= 0) X += slide * clear * 0.5 * H;
  }
  SetCurrentColour(ctl, 1);
  DrawLine(ctl, Layer, X, Y, X, Y + 3 * H);
  DrawLine(ctl, Layer, X, Y, X - k * H, Y + k * H);
  const VdId right = Polyline(ctl, Layer, {{X, Y}, {X + k * H, Y + k * H}, {X, Y + k * H}, {X, Y}});
  SetColour(ctl, right, 7);
  Fill(ctl, right, 7);
  Polyline(ctl, Layer, {{X, Y}, {X - k * H, Y + k * H}, {X, Y + k * H}, {X, Y}});
  const double end = X + LevelMarkReach(LevelText, H);
  DrawLine(ctl, Layer, X - k * H, yT, end, yT);
  {
    std::optional<PlacedGroup> group;
    if (onItsLine) group.emplace();
    DrawTextCentred(ctl, TextLayer, shown, X + 0.3 * H + w / 2, yT + 0.75 * H, H, 0);
  }
  DrawLine(ctl, Layer, X - k * H, Y, end, Y);
  SetCurrentColour(ctl, 0);
}

void DrawMarkCallout(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                     double Y, double H, const std::string& Mark, int Dir,
                     const std::vector<Point2>& also) {
  if (Deferred([=] { DrawMarkCallout(ctl, Layer, Text, X, Y, H, Mark, Dir, also); })) return;
  static constexpr int kSx[] = {1, -1, -1, 1}, kSy[] = {1, 1, -1, -1};
  const int i = (Dir >= 1 && Dir <= 4) ? Dir - 1 : 0;
  const double sy = kSy[i];
  const double k = std::numbers::sqrt2 / 2;
  // The shelf with its text and mark moves whole (the leader follows) where a text would touch;
  // where it finds no room on its side, it may turn to the other side of its leader, or start
  // from another point of the plate it names.
  struct Way {
    double px, py, sx, ax, ay, ex;
    TextBox boxes[2];
    GroupLine lines[2];
    GroupBubble bubble;
  };
  std::vector<Point2> points{{X, Y}};
  points.insert(points.end(), also.begin(), also.end());
  std::vector<Way> ways(2 * points.size());
  for (std::size_t w = 0; w < ways.size(); ++w) {
    Way& v = ways[w];
    v.px = points[w / 2].x, v.py = points[w / 2].y;
    v.sx = w % 2 == 0 ? kSx[i] : -kSx[i];
    v.ax = v.px + v.sx * 2 * H * k, v.ay = v.py + sy * 2 * H * k;
    v.ex = v.ax + v.sx * ShelfLength(Text, H);
    v.boxes[0] = CentredBox(Text, (v.ax + v.ex) / 2, v.ay + 0.25 * H, H);
    v.boxes[1] = CentredBox(Mark, v.ex + v.sx * H, v.ay - H / 2, H);
    // Its leader and shelf run through no mark's bubble.
    v.lines[0] = {{v.px, v.py}, {v.ax, v.ay}, true, true};
    v.lines[1] = {{v.ax, v.ay}, {v.ex, v.ay}, false, true};
    v.bubble = {{v.ex + v.sx * H, v.ay}, H};
  }
  std::vector<GroupLayout> layouts;
  for (const Way& v : ways) layouts.push_back({v.boxes, v.lines, {&v.bubble, 1}});
  const Placement p = PlaceOneOf(layouts, 0.5 * H, H);
  const Way& v = ways[p.layout];
  const double sx = v.sx, ax = v.ax + p.offset.x, ay = v.ay + p.offset.y, ex = v.ex + p.offset.x,
               ey = ay;
  const PlacedGroup group;
  NoteLine(ctl, v.px, v.py, ax, ay);
  NoteLine(ctl, ax, ay, ex, ey);
  DrawTextCentred(ctl, Layer, Text, (ax + ex) / 2, ay + 0.75 * H, H, 0);
  RecordBubble(ex + sx * H, ey, H);
  DrawCircle(ctl, Layer, ex + sx * H, ey, H);
  DrawTextCentred(ctl, Layer, Mark, ex + sx * H, ey, H, 0);
}

namespace {

// The text read from the other side: the blanks that keep it off the leader's end go after it.
std::string TurnedText(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == 0 || first == std::string::npos) return text;
  return text.substr(first) + std::string(first, ' ');
}

// The shelf from (X, Y) under the text from ax to ex (to the right of X) with the mark's bubble
// at its end; where it finds no room there, the same mirrored to the left of X.
void ShelfCallout(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                  double Y, double H, const std::string& Mark, double ax, double ex) {
  // The shelf with its text and mark moves whole where a text would touch: a leader then runs
  // from the point to the moved shelf.
  struct Way {
    std::string text;
    double sx, ax, ex;
    TextBox boxes[2];
    GroupLine lines[2];
    GroupBubble bubble;
  };
  Way ways[2];
  for (int w = 0; w < 2; ++w) {
    Way& v = ways[w];
    v.sx = w == 0 ? 1 : -1;
    v.text = w == 0 ? Text : TurnedText(Text);
    v.ax = X + v.sx * (ax - X), v.ex = X + v.sx * (ex - X);
    v.boxes[0] = CentredBox(v.text, (v.ax + v.ex) / 2, Y + 0.25 * H, H);
    v.boxes[1] = CentredBox(Mark, v.ex + v.sx * H, Y - H / 2, H);
    // Its leader (where the shelf moves) and shelf run through no mark's bubble.
    v.lines[0] = {{X, Y}, {X, Y}, true, true};
    v.lines[1] = {{X, Y}, {v.ex, Y}, false, true};
    v.bubble = {{v.ex + v.sx * H, Y}, H};
  }
  const GroupLayout layouts[] = {{ways[0].boxes, ways[0].lines, {&ways[0].bubble, 1}},
                                 {ways[1].boxes, ways[1].lines, {&ways[1].bubble, 1}}};
  const Placement p = PlaceOneOf(layouts, 0.5 * H, H);
  const Way& v = ways[p.layout];
  const Point2 d = p.offset;
  const double sx = v.sx;
  ax = v.ax, ex = v.ex;
  const PlacedGroup group;
  if (d.x != 0 || d.y != 0) {
    NoteLine(ctl, X, Y, X + d.x, Y + d.y);
    X += d.x, Y += d.y, ax += d.x, ex += d.x;
  }
  NoteLine(ctl, X, Y, ex, Y);
  DrawTextCentred(ctl, Layer, v.text, (ax + ex) / 2, Y + 0.75 * H, H, 0);
  RecordBubble(ex + sx * H, Y, H);
  DrawCircle(ctl, Layer, ex + sx * H, Y, H);
  DrawTextCentred(ctl, Layer, Mark, ex + sx * H, Y, H, 0);
}

}  // namespace

void DrawShelfCallout(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                      double Y, double H, const std::string& Mark) {
  if (Deferred([=] { DrawShelfCallout(ctl, Layer, Text, X, Y, H, Mark); })) return;
  const double ax = X + 2 * H;
  ShelfCallout(ctl, Layer, Text, X, Y, H, Mark, ax, ax + ShelfLength(Text, H));
}

void DrawShortCallout(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                      double Y, double H, const std::string& Mark) {
  if (Deferred([=] { DrawShortCallout(ctl, Layer, Text, X, Y, H, Mark); })) return;
  ShelfCallout(ctl, Layer, Text, X, Y, H, Mark, X, X + ShelfLength(Text, H));
}

// --- weld, strip, break and centre symbols ---

void DrawWeldTicks(TVDRAW4* ctl, const std::string& /*Layer*/, int Side, double X1, double Y1,
                   double X2, double Y2, double Step) {
  const double L = std::hypot(X2 - X1, Y2 - Y1);
  const int N = static_cast<int>(std::floor(L / Step));
  const double D = Side == 1 ? Step : -Step;
  for (int i = 1; i <= N; ++i) {
    const double px = X1 + i * (X2 - X1) / N, py = Y1 + i * (Y2 - Y1) / N;
    double q1x, q1y, qx, qy;
    OffsetSegment(X1, Y1, px, py, D, q1x, q1y, qx, qy);
    DrawLine(ctl, WeldLayer(), qx, qy, px, py);
  }
}

void DrawAngleStrip(TVDRAW4* ctl, const std::string& Layer, int Side, double X, double Y,
                    double AngDeg, double Len, double T, double t) {
  double p1x, p1y, p2x, p2y;
  RotateOffsetPoint(X, Y, Len / 2, 0, AngDeg, p1x, p1y);
  RotateOffsetPoint(X, Y, -Len / 2, 0, AngDeg, p2x, p2y);
  const double sign = Side == 1 ? -1 : 1;
  double q1x, q1y, q2x, q2y, r1x, r1y, r2x, r2y;
  OffsetSegment(p1x, p1y, p2x, p2y, sign * t, q1x, q1y, q2x, q2y);
  OffsetSegment(p1x, p1y, p2x, p2y, sign * T, r1x, r1y, r2x, r2y);
  DrawLine(ctl, Layer, p1x, p1y, p2x, p2y);
  DrawLine(ctl, Layer, q1x, q1y, q2x, q2y);
  DrawLine(ctl, Layer, r1x, r1y, r2x, r2y);
  DrawLine(ctl, Layer, p1x, p1y, r1x, r1y);
  DrawLine(ctl, Layer, p2x, p2y, r2x, r2y);
}

void DrawBreakLine(TVDRAW4* ctl, const std::string& /*Layer*/, double X1, double Y1, double X2,
                   double Y2) {
  const double a = units::Radians(AngleDeg(X2 - X1, Y2 - Y1));
  const double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
  const double L = std::hypot(X2 - X1, Y2 - Y1);
  const double h = Dwg().DrawingTextHeight;
  const double ax = X1 + 0.4 * L * ux, ay = Y1 + 0.4 * L * uy;
  const double bx = ax + h * vx, by = ay + h * vy;
  const double cx = X2 - 0.4 * L * ux, cy = Y2 - 0.4 * L * uy;
  const double dx = cx - h * vx, dy = cy - h * vy;
  NoteLine(ctl, X1, Y1, X1 - h * ux, Y1 - h * uy);
  NoteLine(ctl, X1, Y1, ax, ay);
  NoteLine(ctl, bx, by, ax, ay);
  NoteLine(ctl, X2, Y2, X2 + h * ux, Y2 + h * uy);
  NoteLine(ctl, X2, Y2, cx, cy);
  NoteLine(ctl, dx, dy, cx, cy);
  NoteLine(ctl, dx, dy, bx, by);
}

void DrawCentreCross(TVDRAW4* ctl, const std::string& /*Layer*/, double X, double Y, double S) {
  DrawLine(ctl, AxisLayer(), X - S, Y, X + S, Y);
  DrawLine(ctl, AxisLayer(), X, Y - S, X, Y + S);
}

// --- welded I-sections seen end-on ---

void DrawIPlateOutline(TVDRAW4* ctl, int Scale, const std::string& Layer, double X, double Y,
                       double T1, double B1, double HW, double TW, double T2, double B2) {
  const double s = Scale;
  const double c = X + B1 / (2 * s);
  DrawRectangle(ctl, Layer, X, Y, X + B1 / s, Y - T1 / s);
  DrawRectangle(ctl, Layer, c - TW / (2 * s), Y - T1 / s, c + TW / (2 * s), Y - (T1 + HW) / s);
  DrawRectangle(ctl, Layer, c - B2 / (2 * s), Y - (T1 + HW) / s, c + B2 / (2 * s),
                Y - (T1 + HW + T2) / s);
}

void DrawIPlateOutline2(TVDRAW4* ctl, int Scale, const std::string& Layer, double X, double Y,
                        double T1, double B, double HW, double TW, double T2, double /*B2*/) {
  const double s = Scale;
  const double m = Y - B / (2 * s);
  DrawRectangle(ctl, Layer, X, Y, X + T1 / s, Y - B / s);
  DrawRectangle(ctl, Layer, X + (T1 + HW) / s, Y, X + (T1 + HW + T2) / s, Y - B / s);
  DrawRectangle(ctl, Layer, X + T1 / s, m + TW / (2 * s), X + (T1 + HW) / s, m - TW / (2 * s));
}

void DrawIPlateWelds(TVDRAW4* ctl, int Scale, const std::string& Layer, double X, double Y,
                     double T1, double B1, double HW, double TW, double T2, double B2) {
  const double s = Scale;
  const double c = X + B1 / (2 * s);
  const double xl = c - TW / (2 * s), xr = c + TW / (2 * s);
  const double y1 = Y - T1 / s, y2 = y1 - HW / s, y3 = y2 - T2 / s;
  const double xbl = c - B2 / (2 * s), xbr = c + B2 / (2 * s);
  constexpr double st = 0.5;
  DrawWeldTicks(ctl, Layer, 1, X, Y, X + B1 / s, Y, st);
  DrawWeldTicks(ctl, Layer, 0, X, y1, xl, y1, st);
  DrawWeldTicks(ctl, Layer, 0, xr, y1, X + B1 / s, y1, st);
  DrawWeldTicks(ctl, Layer, 0, xl, y1, xl, y2, st);
  DrawWeldTicks(ctl, Layer, 1, xr, y1, xr, y2, st);
  DrawWeldTicks(ctl, Layer, 0, xbl, y3, xbr, y3, st);
  DrawWeldTicks(ctl, Layer, 1, xbl, y2, xl, y2, st);
  DrawWeldTicks(ctl, Layer, 1, xr, y2, xbr, y2, st);
}

void DrawIPlateWelds2(TVDRAW4* ctl, int Scale, const std::string& Layer, double X, double Y,
                      double T1, double B, double HW, double TW, double T2, double /*B2*/) {
  const double s = Scale;
  const double xa = X + T1 / s, xb = X + (T1 + HW) / s, xR = X + (T1 + HW + T2) / s;
  const double yw1 = Y - (B - TW) / (2 * s), yw2 = Y - (B + TW) / (2 * s), yB = Y - B / s;
  constexpr double st = 0.5;
  DrawWeldTicks(ctl, Layer, 0, X, Y, X, yB, st);
  DrawWeldTicks(ctl, Layer, 1, xR, Y, xR, yB, st);
  DrawWeldTicks(ctl, Layer, 1, xa, Y, xa, yw1, st);
  DrawWeldTicks(ctl, Layer, 0, xb, Y, xb, yw1, st);
  DrawWeldTicks(ctl, Layer, 1, xa, yw1, xb, yw1, st);
  DrawWeldTicks(ctl, Layer, 1, xa, yw2, xa, yB, st);
  DrawWeldTicks(ctl, Layer, 0, xb, yw2, xb, yB, st);
  DrawWeldTicks(ctl, Layer, 0, xa, yw2, xb, yw2, st);
}

// --- bolt ---

void DrawBoltSideView(TVDRAW4* ctl, int AngDeg, int Scale, double X, double Y, double Grip,
                      double Washer, double Nut, double Projection, double D, double Overhang,
                      const std::string& Layer1, const std::string& Layer2) {
  // Along an axis of the sheet (a bolt turned end for end lies along -x or -y) its parts are
  // rectangles: the outline layer for head, washer, nut and end, the second for the shank.
  const bool square = AngDeg == 0 || AngDeg == 90 || AngDeg == 180 || AngDeg == 270;
  struct Part {
    double u1, u2, w;
    const std::string* layer;
  };
  const double wide = D / 2 + Overhang;
  const double u3 = Grip + Washer, u4 = u3 + Nut, u5 = u4 + Projection;
  const Part parts[] = {{-0.6 * D, 0, wide, &Layer1},
                        {0, Grip, D / 2, &Layer2},
                        {Grip, u3, square ? D : wide, &Layer1},
                        {u3, u4, wide, &Layer1},
                        {u4, u5, D / 2, &Layer1}};
  if (square) {
    const double s = Scale;
    // (u, w) on the drawing: along +x for 0 degrees, +y for 90, -x for 180, -y for 270.
    auto at = [&](double u, double w) {
      switch (AngDeg) {
        case 0: return Point2{X + u / s, Y + w / s};
        case 90: return Point2{X - w / s, Y + u / s};
        case 180: return Point2{X - u / s, Y - w / s};
        default: return Point2{X + w / s, Y - u / s};
      }
    };
    for (const Part& p : parts) {
      const Point2 a = at(p.u1, -p.w), b = at(p.u2, p.w);
      DrawRectangle(ctl, *p.layer, a.x, a.y, b.x, b.y);
    }
    const Point2 a = at(-D, 0), b = at(u5 + D / 2, 0);
    DrawLine(ctl, Layer2, a.x, a.y, b.x, b.y);
    return;
  }
  const double s = Dwg().DetailScale;
  auto at = [&](double u, double w) {
    Point2 r;
    RotateOffsetPoint(X, Y, u / s, w / s, AngDeg, r.x, r.y);
    return r;
  };
  const Point2 a = at(-D, 0), b = at(u5 + D, 0);
  DrawLine(ctl, Layer2, a.x, a.y, b.x, b.y);
  for (const Part& p : parts) {
    const Point2 c1 = at(p.u1, -p.w), c2 = at(p.u2, -p.w), c3 = at(p.u2, p.w),
                 c4 = at(p.u1, p.w);
    DrawQuad(ctl, Layer2, c1.x, c1.y, c2.x, c2.y, c3.x, c3.y, c4.x, c4.y);
  }
}

void SetCurrentColour(TVDRAW4* ctl, int colour) {
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.SetCurrentColor(colour), "SetCurrentColor", &doc);
}

void SetCurrentTextStyle(TVDRAW4* ctl, const std::string& style) {
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.SetCurrentTextStyle(style.c_str()), "SetCurrentTextStyle", &doc);
}

}  // namespace vek::dwg
