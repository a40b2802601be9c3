// The layers of the view control: what each draws of the model and its results, with its symbols,
// sizes and colours. Every figure goes through the primitives, so that the screen, the printer
// and the DXF export get the same drawing.
#include <QPainter>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "common/companion.h"
#include "common/diagnostics.h"
#include "common/platform/files.h"
#include "common/realformat.h"
#include "common/resultrecords.h"
#include "common/ui/symbols.h"
#include "common/units.h"
#include "common/vekini.h"
#include "model/modelupkeep.h"
#include "view/drawhelpers.h"
#include "view/graph3d.h"
#include "view/modelbound.h"
#include "view/viewstate.h"

namespace vek {

using drawhelpers::ActiveViewNumber;
using drawhelpers::BarPoint;
using drawhelpers::ClampRound;
using drawhelpers::NodeLookup;
using drawhelpers::TextAngleOf;
using drawhelpers::VisibleIn;

namespace {

// Colour numbers for the fixed layer colours. They go through SetPen and ColorOfNumber in the same
// way as the view's configurable colours.
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kYellow = 0x00FFFF;
constexpr std::uint32_t kCyan = 0xFFFF00;
constexpr std::uint32_t kLightYellow = 0xEAFFFF;

// A solid pen of width 1; the painter keeps its pen when it is that one already.
void SetPen(QPainter& c, std::uint32_t colour) {
  // The pen last made here: a painter that holds it still is known at once.
  static QPen made;
  // The colour number of the pen held in made. It is empty until the first pen is built, so the
  // first call can never take the quick return.
  static std::optional<std::uint32_t> madeColour;
  const QPen& pen = c.pen();
  // Quick path: the painter still holds the exact pen that was built last time for this colour
  // number.
  if (madeColour == colour && pen == made) return;
  const QColor wanted = ColorOfNumber(colour);
  // Slower path: the painter's pen already matches what QPen(wanted, 1) builds (solid, width 1,
  // square cap, bevel join, not cosmetic). Setting it again would change nothing.
  if (pen.color() == wanted && pen.widthF() == 1.0 && pen.style() == Qt::SolidLine &&
      pen.brush().style() == Qt::SolidPattern && pen.capStyle() == Qt::SquareCap &&
      pen.joinStyle() == Qt::BevelJoin && !pen.isCosmetic())
    return;
  // Otherwise the pen is built and remembered. A later call with the same colour, on a painter
  // whose pen was not changed since, then returns at the first check.
  made = QPen(wanted, 1);
  madeColour = colour;
  c.setPen(made);
}

// Texts on a clear background.
void ClearTextBackground(QPainter& c) { c.setBackgroundMode(Qt::TransparentMode); }

// Turns a node into the model point taken by the projection and local-axes helpers.
ModelPoint Of(const TGraphPoint& p) { return {p.X, p.Y, p.Z}; }

// The offsets are added in double, and only the sums are narrowed to float.
ModelPoint Moved(const TGraphPoint& p, double dx, double dy, double dz) {
  return {static_cast<float>(p.X + dx), static_cast<float>(p.Y + dy),
          static_cast<float>(p.Z + dz)};
}

// The coordinates are widened to double before subtracting, so the length is computed in double
// precision.
double Distance(const TGraphPoint& a, const TGraphPoint& b) {
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y,
               dz = static_cast<double>(b.Z) - a.Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Pixel length between two screen points. Arrows and texts use it to rescale offsets along a
// direction.
double ScreenLength(ScreenPoint a, ScreenPoint b) {
  return std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y);
}

// A load value rounded to 2 decimals in its shortest form. A view draws the same few values on
// every frame: each is formatted once.
const std::string& ValueText(double value) {
  // The cache is keyed by the double's bit pattern, so each distinct value, down to the sign of
  // zero, has its own entry.
  static std::unordered_map<std::uint64_t, std::string> texts;
  const auto key = std::bit_cast<std::uint64_t>(value);
  if (const auto it = texts.find(key); it != texts.end()) return it->second;
  // The whole cache is emptied once it holds 20000 entries, which bounds its size when values
  // change between frames.
  if (texts.size() >= 20000) texts.clear();
  // Rounding goes through the two-decimal text and back again, so 1.004 and 1.0 give the same
  // trimmed text. If the text does not parse, the raw value is used.
  const double rounded = ParseReal(FormatFixed(2, value)).value_or(value);
  return texts.emplace(key, FormatRealTrimmed(rounded)).first->second;
}

// Only bar load kinds 1 to 12 enter the concentrated-load scale. Other kinds are ignored there.
bool IsConcentrated(TBarLoadKind kind) { return kind >= 1 && kind <= 12; }

}  // namespace

// ---- Concentrated-load scale --------------------------------------------------------------

double TGraph3D::ConcScaleOf(double largestNodeValue, int loadCase, bool allItems) const {
  const TModel& m = Model();
  const std::uint8_t view = ActiveViewNumber();
  const NodeLookup nodes(m);
  // The caller's largest nodal value is the starting point. The loop below raises it with the
  // concentrated bar loads of the case.
  double largest = largestNodeValue;
  double longest = 0;
  for (const TGraphLine& b : m.Bars) {
    // Any bar whose visibility is not 0 counts here, a looser test than the == 1 used when
    // drawing. Its length enters the longest bar even when the load case is out of range.
    if (VisibleIn(b, view) == 0) continue;
    const TGraphPoint* s = nodes.Find(b.StartNode);
    const TGraphPoint* e = nodes.Find(b.EndNode);
    if (s && e) longest = std::max(longest, Distance(*s, *e));
    if (loadCase < 1 || loadCase > kMaxLoadCases) continue;
    const TBarLoadList& loads = b.Loads[loadCase];
    // With allItems every load of the list is scanned, otherwise only the last one. An empty list
    // runs no iteration in either case.
    for (std::size_t k = allItems ? 0 : (loads.empty() ? 0 : loads.size() - 1); k < loads.size();
         ++k) {
      if (!IsConcentrated(loads[k].Kind)) continue;
      // A concentrated load has four values, and all four are compared by magnitude.
      for (int i = 1; i <= 4; ++i) largest = std::max(largest, std::fabs(loads[k].Val(i)));
    }
  }
  // With no bar that has both nodes, a length of 1 is used so the scale stays finite.
  if (longest == 0) longest = 1;
  // The largest load is drawn a third as long as the longest bar. For example, longest 6 and
  // largest 10 give 0.2, so the arrow for 10 is 2 long. Below 1e-4 the scale is the largest value
  // itself, which is 0 when there are no loads.
  const double scale = largest >= 1e-4 ? longest / (3 * largest) : largest;
  // The user's point-load factor multiplies the scale computed from the model.
  return scale * ViewSettings().PointLoadScale;
}

double TGraph3D::ConcScale(int loadCase, bool allItems) const {
  // The largest magnitude over every nodal value of the case, whether the node is visible or not.
  // An invalid case leaves 0, and the scale then depends on the bar loads alone.
  double largest = 0;
  if (loadCase >= 1 && loadCase <= kMaxLoadCases)
    for (const TGraphPoint& n : Model().Nodes)
      for (double v : n.NodeLoads[loadCase].Values) largest = std::max(largest, std::fabs(v));
  return ConcScaleOf(largest, loadCase, allItems);
}

// ---- Model layers -------------------------------------------------------------------------

void TGraph3D::DrawDimensions(QPainter& canvas) {
  const TModel& m = Model();
  const NodeLookup nodes(m);
  const int th = ViewSettings().TextHeight;
  // The brush takes the dimension colour too, for the dots at the ends of the dimension lines.
  SetPen(canvas, dimensionColor_);
  canvas.setBrush(ColorOfNumber(dimensionColor_));
  ClearTextBackground(canvas);
  for (const TDimPair& pair : m.Display.DimNodes) {
    const TGraphPoint* a = nodes.Find(pair.Node1);
    const TGraphPoint* b = nodes.Find(pair.Node2);
    // A pair naming a node that is not in the model is skipped.
    if (!a || !b) continue;
    // The text is the true 3D distance to two decimals, not the projected length.
    const std::string text = FormatFixed(2, Distance(*a, *b));
    const ScreenPoint p = ProjectNode(*a), q = ProjectNode(*b);
    auto lines = [&](int dx1, int dy1, int dx2, int dy2, int dx3, int dy3) {
      // Extension lines from offset 1 to offset 2, the dimension line and its dots at offset 3.
      DrawLine(canvas, p.X + dx1, p.Y + dy1, p.X + dx2, p.Y + dy2);
      DrawLine(canvas, q.X + dx1, q.Y + dy1, q.X + dx2, q.Y + dy2);
      DrawLine(canvas, p.X + dx3, p.Y + dy3, q.X + dx3, q.Y + dy3);
      DrawCircle(canvas, p.X + dx3, p.Y + dy3, 2);
      DrawCircle(canvas, q.X + dx3, q.Y + dy3, 2);
    };
    // Ends level on screen: extension lines run from 10 to 25 pixels below both nodes and the
    // dimension line sits at 20, with the text centred between the ends.
    if (p.Y == q.Y) {
      lines(0, 10, 0, 25, 0, 20);
      DrawText(canvas, (p.X + q.X) / 2, p.Y + 16 - th, text, 0);
    } else if (p.X == q.X) {
      lines(10, 0, 25, 0, 20, 0);
      DrawText(canvas, p.X + 17 - th, (p.Y + q.Y) / 2, text, 900);
    } else {
      // theta is the on-screen slope, between 0 and 90 degrees. The offsets are rotated by it so
      // they stay at right angles to the line between the ends.
      const double theta = std::atan(std::fabs(static_cast<double>(q.Y) - p.Y) /
                                     std::fabs(static_cast<double>(q.X) - p.X));
      // Falling to the right on screen: y grows with x.
      const bool falling = (static_cast<double>(q.X) - p.X) * (static_cast<double>(q.Y) - p.Y) > 0;
      // Example: at theta 45 degrees, k 20 gives 14 for both parts. A falling line negates the x
      // part so the offsets turn with the slope.
      auto sx = [&](int k) {
        const int v = ClampRound(k * std::sin(theta));
        return falling ? -v : v;
      };
      auto sy = [&](int k) { return ClampRound(k * std::cos(theta)); };
      lines(sx(10), sy(10), sx(25), sy(25), sx(20), sy(20));
      // The text anchors at the projected 3D midpoint of the two nodes, shifted by the text
      // height, and is turned by theta with the slope's sign.
      const TGraphPoint mid = MakeNode((static_cast<double>(a->X) + b->X) / 2,
                                       (static_cast<double>(a->Y) + b->Y) / 2,
                                       (static_cast<double>(a->Z) + b->Z) / 2);
      const ScreenPoint c = ProjectNode(mid);
      const int angle = ClampRound(units::TenthsOfDegree(theta));
      DrawText(canvas, c.X + (falling ? th - 14 : 15 - th), c.Y + 15 - th, text,
               falling ? -angle : angle);
    }
  }
  // The brush is cleared so that later layers draw unfilled.
  canvas.setBrush(Qt::NoBrush);
}

void TGraph3D::DrawGrid(QPainter& canvas, std::uint8_t view) {
  const TModel& m = Model();
  if (!m.Display.ShowGrid || m.GridPoints.empty()) return;
  // Each axis has one more grid point than the size of GridX, GridY or GridZ.
  const std::size_t nx = m.GridX.size() + 1, ny = m.GridY.size() + 1, nz = m.GridZ.size() + 1;
  const std::size_t count = m.GridPoints.size();
  // Each point is projected once here, since it is joined up to three times below.
  std::vector<ScreenPoint> screen(count);
  for (std::size_t i = 0; i < count; ++i) screen[i] = ProjectNode(m.GridPoints[i]);
  SetPen(canvas, griColor_);
  const LineRun run(*this, canvas);
  auto join = [&](std::size_t a, std::size_t b) {
    // A neighbour past the array, or one not visible with value 1, gets no line.
    if (b >= count || VisibleIn(m.GridPoints[b], view) != 1) return;
    DrawLine(canvas, screen[a].X, screen[a].Y, screen[b].X, screen[b].Y);
  };
  for (std::size_t k = 0; k < nz; ++k)
    for (std::size_t j = 0; j < ny; ++j)
      for (std::size_t i = 0; i < nx; ++i) {
        // Points are stored x fastest. With nx 3 and ny 2, point i1 j1 k1 is at 1 + 3 * (1 + 2 *
        // 1) = 10, and its neighbours are at 11, 13 and 16.
        const std::size_t idx = i + nx * (j + ny * k);
        if (idx >= count || VisibleIn(m.GridPoints[idx], view) != 1) continue;
        // Only the +x, +y and +z neighbours are joined, so each grid edge is drawn once.
        if (i + 1 < nx) join(idx, idx + 1);
        if (j + 1 < ny) join(idx, idx + nx);
        if (k + 1 < nz) join(idx, idx + nx * ny);
      }
}

void TGraph3D::DrawBars(QPainter& canvas, std::uint8_t view) {
  const TModel& m = Model();
  const TDisplayOptions& d = m.Display;
  const NodeLookup nodes(m);
  const std::vector<ScreenPoint> nodeScreen = ProjectNodes();
  const LineRun run(*this, canvas);
  for (const TGraphLine& b : m.Bars) {
    if (VisibleIn(b, view) != 1) continue;
    const TGraphPoint* sn = nodes.Find(b.StartNode);
    const TGraphPoint* en = nodes.Find(b.EndNode);
    if (!sn || !en) continue;
    const bool selected = b.Selected != 0;
    const std::uint32_t colour = selected ? kGreen : dataColor_;
    // The pointer's offset from m.Nodes.data() serves as the index into nodeScreen. This requires
    // Find to return pointers into m.Nodes, and ProjectNodes to keep the node order.
    const ScreenPoint s = nodeScreen[static_cast<std::size_t>(sn - m.Nodes.data())];
    const ScreenPoint e = nodeScreen[static_cast<std::size_t>(en - m.Nodes.data())];
    // p is the projected point at fraction t along the bar's axis. q adds a sideways offset off,
    // and both pass the bar's Beta to BarPoint.
    auto p = [&](double t) { return ProjectNode(BarPoint(*sn, *en, b.Beta(), t, 0)); };
    auto q = [&](double t, double off) { return ProjectNode(BarPoint(*sn, *en, b.Beta(), t, off)); };
    auto line = [&](ScreenPoint a, ScreenPoint z) { DrawLine(canvas, a.X, a.Y, z.X, z.Y); };
    // Two parallel lines, 0.06 to either side of the bar's axis.
    auto doubleLine = [&] {
      line(q(0, 0.06), q(1, 0.06));
      line(q(0, -0.06), q(1, -0.06));
    };
    SetPen(canvas, colour);
    canvas.setBrush(Qt::NoBrush);
    // drawn records whether a symbol has already covered the bar. If none has, the plain
    // end-to-end line is drawn after the symbols.
    bool drawn = true;
    const bool startReleased = b.StartCode != kNoRelease, endReleased = b.EndCode != kNoRelease;
    // Code "5" is tested first. On an unselected bar it draws in the grid colour, then the pen
    // goes back to the bar colour for rigid zones. A selected "5" bar falls through to the later
    // tests.
    if (!selected && b.StartCode == "5") {
      SetPen(canvas, griColor_);
      doubleLine();
      SetPen(canvas, colour);
    } else if (b.StartCode == "2" && d.ShowTrussBars) {
      doubleLine();
    } else if (b.StartCode == "3" && d.ShowTensionBars) {
      // A break in the bar between 0.4 and 0.6, closed by two offset ticks at 0.48 and 0.52.
      line(s, p(0.4));
      line(p(0.4), q(0.52, 0.3));
      line(q(0.52, 0.3), q(0.52, -0.1));
      line(q(0.48, 0.1), q(0.48, -0.3));
      line(q(0.48, -0.3), p(0.6));
      line(p(0.6), e);
    } else if (b.StartCode == "4" && d.ShowCompressionBars) {
      // The bar stops at 0.48 and resumes at 0.52, with crossbars reaching 0.3 to each side.
      line(s, p(0.48));
      line(q(0.48, -0.3), q(0.48, 0.3));
      line(q(0.52, -0.3), q(0.52, 0.3));
      line(p(0.52), e);
    } else if (d.ShowReleases && startReleased && endReleased) {
      const ScreenPoint a = p(0.1), z = p(0.9);
      DrawCircle(canvas, a.X, a.Y, 2);
      DrawCircle(canvas, z.X, z.Y, 2);
      line(a, z);
    } else if (d.ShowReleases && startReleased) {
      const ScreenPoint a = p(0.1);
      DrawCircle(canvas, a.X, a.Y, 2);
      line(a, e);
    } else if (d.ShowReleases && endReleased) {
      const ScreenPoint z = p(0.9);
      DrawCircle(canvas, z.X, z.Y, 2);
      line(s, z);
    } else {
      drawn = false;
    }
    const double length = Distance(*sn, *en);
    if (d.ShowRigidZones && length > 0) {
      // Zone lengths become fractions of the bar: a zone of 0.5 on a bar 5 long gives 0.1.
      const double a = b.RigidZones[0] / length, z = b.RigidZones[1] / length;
      auto thick = [&](ScreenPoint from, ScreenPoint to) {
        // Drawn on the canvas only: rigid zones are not part of an export.
        if (Program().OutputTarget == kTargetDxf) return;
        // FlushLines runs before this direct canvas line, and the pen width goes back to 1 for the
        // figures that follow.
        FlushLines();
        QPen pen = canvas.pen();
        pen.setWidth(3);
        canvas.setPen(pen);
        canvas.drawLine(from.X, from.Y, to.X, to.Y);
        pen.setWidth(1);
        canvas.setPen(pen);
      };
      // A start zone draws thick from the start to fraction a and thin from there to the end. An
      // end zone does the same mirrored at 1 - z.
      if (a > 0) {
        thick(s, p(a));
        line(p(a), e);
        drawn = true;
      }
      if (z > 0) {
        thick(p(1 - z), e);
        line(s, p(1 - z));
        drawn = true;
      }
    }
    if (!drawn) line(s, e);
    // Names appear only once a drag has finished. Each is drawn 7 pixels above the midpoint, on an
    // opaque background in the view's colour so it covers the bar line.
    if (d.ShowBarNames && d.DragFinished) {
      SetPen(canvas, dataNameColor_);
      canvas.setBackgroundMode(Qt::OpaqueMode);
      canvas.setBackground(Color());
      DrawText(canvas, (s.X + e.X) / 2, (s.Y + e.Y) / 2 - 7, std::to_string(b.Number), 0);
      ClearTextBackground(canvas);
    }
  }
}

void TGraph3D::DrawNodes(QPainter& canvas, std::uint8_t view) {
  const TModel& m = Model();
  const TDisplayOptions& d = m.Display;
  if (!d.ShowNodes) return;
  // On screen the square of a node, a rectangle filled and outlined in one colour, is the square
  // of five pixels from its corner: the outline takes the pixels right of and below the filling.
  // (Not where the edge of the picture cuts it: the outline cut there leaves its corner out.)
  const QPaintDevice* device = canvas.device();
  // The fast path is used only for the screen target with no world transform and no antialiasing.
  const bool screen = Program().OutputTarget == kTargetScreen && device &&
                      canvas.worldTransform().isIdentity() &&
                      !canvas.testRenderHint(QPainter::Antialiasing);
  // These limits keep the whole 5-pixel square, from p - 2 to p + 2, inside the device. A node at
  // x 2 starts at 0, and one at width - 3 ends at width - 1.
  const int right = screen ? device->width() - 3 : 0, bottom = screen ? device->height() - 3 : 0;
  FlushLines();
  // shown remembers the colour already set, so pen and brush change only when consecutive nodes
  // differ in selection.
  std::optional<std::uint32_t> shown;
  QColor fill;
  for (const TGraphPoint& n : m.Nodes) {
    if (VisibleIn(n, view) != 1) continue;
    const ScreenPoint p = ProjectNode(n);
    const std::uint32_t colour = n.Selected ? kGreen : poiColor_;
    if (colour != shown) {
      SetPen(canvas, colour);
      fill = ColorOfNumber(colour);
      canvas.setBrush(fill);
      shown = colour;
    }
    if (n.Selected) {
      // A selected node gets a 13-pixel cross over its square.
      DrawLine(canvas, p.X - 6, p.Y - 6, p.X + 6, p.Y + 6);
      DrawLine(canvas, p.X - 6, p.Y + 6, p.X + 6, p.Y - 6);
    }
    if (screen && p.X >= 2 && p.Y >= 2 && p.X <= right && p.Y <= bottom)
      canvas.fillRect(QRect(p.X - 2, p.Y - 2, 5, 5), fill);
    else DrawRect(canvas, p.X - 2, p.Y - 2, p.X + 2, p.Y + 2);
  }
  canvas.setBrush(Qt::NoBrush);
  // Node numbers are drawn 10 pixels to the right, only when enabled and once a drag has finished.
  if (!d.ShowNodeNames || !d.DragFinished) return;
  SetPen(canvas, poiNameColor_);
  ClearTextBackground(canvas);
  for (const TGraphPoint& n : m.Nodes) {
    if (VisibleIn(n, view) != 1) continue;
    const ScreenPoint p = ProjectNode(n);
    DrawText(canvas, p.X + 10, p.Y, std::to_string(n.Number), 0);
  }
}

void TGraph3D::DrawLocalAxes(QPainter& canvas, std::uint8_t view) {
  const TModel& m = Model();
  const NodeLookup nodes(m);
  for (const TGraphLine& b : m.Bars) {
    if (VisibleIn(b, view) != 1) continue;
    const TGraphPoint* sn = nodes.Find(b.StartNode);
    const TGraphPoint* en = nodes.Find(b.EndNode);
    if (!sn || !en) continue;
    ModelPoint p0, pa, p2, p3;
    // The axes are built at the middle of the bar. A bar for which PointWithAxes returns false is
    // skipped.
    if (!PointWithAxes(Of(*sn), Of(*en), b.Beta(), false, 0.5, 0.5, 0.5, 0.5, p0, pa, p2, p3))
      continue;
    const ScreenPoint o = ProjectNode(p0);
    // Each of the three axis ends gets its own colour and is drawn from the projected origin.
    const std::array<std::pair<ModelPoint, std::uint32_t>, 3> axes{
        {{pa, kYellow}, {p2, kCyan}, {p3, kLightYellow}}};
    for (const auto& [p, colour] : axes) {
      const ScreenPoint t = ProjectNode(p);
      SetPen(canvas, colour);
      DrawLine(canvas, o.X, o.Y, t.X, t.Y);
    }
  }
}

constexpr double kSupportSymbolPixels = 20;

void TGraph3D::DrawSupports(QPainter& canvas, std::uint8_t view) {
  const TModel& m = Model();
  SetPen(canvas, dkbColor_);
  canvas.setBrush(Qt::NoBrush);
  auto line = [&](const auto& a, const ModelPoint& b) {
    const ScreenPoint p = ProjectNode(a), q = ProjectNode(b);
    DrawLine(canvas, p.X, p.Y, q.X, q.Y);
  };
  auto ellipse = [&](const ModelPoint& a, const ModelPoint& b) {
    // Ellipses are left out of DXF output, so other codes show nothing there.
    if (Program().OutputTarget == kTargetDxf) return;
    const ScreenPoint p = ProjectNode(a), q = ProjectNode(b);
    canvas.drawEllipse(QRect(QPoint(p.X, p.Y), QPoint(q.X, q.Y)).normalized());
  };
  // The symbols keep their size on screen (and paper) whatever the model's length unit: 0.4 of a
  // unit below is 20 pixels. A DXF drawing keeps them in model units, as its drawing is.
  const bool pixels = scaleX_ > 0 && Program().OutputTarget != kTargetDxf;
  // Example: scaleX_ 50 gives unit 1, so 0.4 is 0.4 model units, or 20 pixels. scaleX_ 100 gives
  // 0.5, so 0.2 units, again 20 pixels.
  const double unit = pixels ? kSupportSymbolPixels / (0.4 * scaleX_) : 1.0;
  auto At = [unit](const TGraphPoint& n, double dx, double dy, double dz) {
    return Moved(n, dx * unit, dy * unit, dz * unit);
  };
  // The base is a cross of two lines, each 0.8 long, lying 0.4 below the node.
  auto baseLines = [&](const TGraphPoint& n) {
    line(At(n, -0.4, 0, -0.4), At(n, 0.4, 0, -0.4));
    line(At(n, 0, -0.4, -0.4), At(n, 0, 0.4, -0.4));
  };
  for (const TGraphPoint& n : m.Nodes) {
    if (VisibleIn(n, view) != 1) continue;
    // SupportCode is a 1-based index into SupportCodes. A value of 0, or one past the end, draws
    // no support symbol, though springs are still drawn.
    if (n.SupportCode != 0 && n.SupportCode <= m.SupportCodes.size()) {
      // A code text that does not parse counts as 0 and gets the two ellipses.
      const auto code = ParseInt(m.SupportCodes.At1(n.SupportCode)).value_or(0);
      // Code 111000 adds four legs from the node to the base ends. Code 111111 draws only the stem
      // and the base.
      if (code == 111000) {
        line(n, At(n, 0, 0, -0.4));
        baseLines(n);
        for (const ModelPoint& end : {At(n, -0.4, 0, -0.4), At(n, 0.4, 0, -0.4),
                                       At(n, 0, -0.4, -0.4), At(n, 0, 0.4, -0.4)})
          line(n, end);
      } else if (code == 111111) {
        line(n, At(n, 0, 0, -0.4));
        baseLines(n);
      } else {
        ellipse(At(n, 0.2, 0, 0.2), At(n, -0.2, 0, -0.2));
        ellipse(At(n, 0, 0.2, 0.2), At(n, 0, -0.2, -0.2));
      }
    }
    // Any nonzero spring value draws two zigzags from the node down to a point 0.4 below it, plus
    // the base.
    const bool springs = std::any_of(n.Springs.Values.begin(), n.Springs.Values.end(),
                                     [](double k) { return k != 0; });
    if (springs) {
      line(n, At(n, -0.1, -0.1, -0.1));
      line(At(n, -0.1, -0.1, -0.1), At(n, 0.1, 0.1, -0.2));
      line(At(n, 0.1, 0.1, -0.2), At(n, -0.1, -0.1, -0.3));
      line(At(n, -0.1, -0.1, -0.3), At(n, 0, 0, -0.4));
      line(n, At(n, 0.1, 0.1, -0.1));
      line(At(n, 0.1, 0.1, -0.1), At(n, -0.1, -0.1, -0.2));
      line(At(n, -0.1, -0.1, -0.2), At(n, 0.1, 0.1, -0.3));
      line(At(n, 0.1, 0.1, -0.3), At(n, 0, 0, -0.4));
      baseLines(n);
    }
  }
}

namespace {
// The text of each bar, at its middle along it, in yellow (the names layers).
template <class TextOf>
void DrawBarTexts(TGraph3D& g, QPainter& canvas, std::uint8_t view, TextOf textOf) {
  const TModel& m = Model();
  // With no materials, neither text layer draws anything.
  if (m.Materials.empty()) return;
  const NodeLookup nodes(m);
  SetPen(canvas, kYellow);
  ClearTextBackground(canvas);
  for (const TGraphLine& b : m.Bars) {
    // Every bar whose visibility is not 0 gets its text, not only those equal to 1.
    if (VisibleIn(b, view) == 0) continue;
    const TGraphPoint* sn = nodes.Find(b.StartNode);
    const TGraphPoint* en = nodes.Find(b.EndNode);
    if (!sn || !en) continue;
    std::string text = textOf(b);
    // Leading and trailing blanks are cut off. A text of blanks only is skipped.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const ScreenPoint p = g.ProjectNode(BarPoint(*sn, *en, b.Beta(), 0.5, 0));
    // The text is turned along the projected bar and placed at its middle.
    const int angle = TextAngleOf(g.ProjectNode(*sn), g.ProjectNode(*en));
    g.DrawText(canvas, p.X, p.Y, text, angle);
  }
}
}  // namespace

void TGraph3D::DrawMaterialNames(QPainter& canvas, std::uint8_t view) {
  DrawBarTexts(*this, canvas, view, [](const TGraphLine& b) { return b.Material; });
}

void TGraph3D::DrawDesignNames(QPainter& canvas, std::uint8_t view) {
  // A design problem shows each bar's DesignDef, otherwise its CheckDef.
  const bool design = Model().IsDesignProblem != 0;
  DrawBarTexts(*this, canvas, view,
               [design](const TGraphLine& b) { return design ? b.DesignDef : b.CheckDef; });
}

void TGraph3D::DrawDesignResults(QPainter& canvas) {
  const TModel& m = Model();
  // Non-positive unit factors draw nothing, since they are divisors below.
  if (m.LengthUnitFactor <= 0 || m.ForceUnitFactor <= 0) return;
  // To kG and cm from the model's units.
  const double lengthFactor = units::kCentimetresPerMetre / m.LengthUnitFactor;
  const double forceFactor = units::kKgPerTonne / m.ForceUnitFactor;
  // Force over length squared. With both factors 1 and the constants 100 and 1000, toKgCm is 1000
  // / 10000 = 0.1.
  const double toKgCm = forceFactor / (lengthFactor * lengthFactor);
  const NodeLookup nodes(m);
  // The label sits off the bar's axis: -0.1 on the printer, otherwise -1/scaleX_, and 0 when the
  // scale is not positive.
  const double offset = Program().OutputTarget == kTargetPrinter
                            ? -0.1
                            : (scaleX_ > 0 ? -1.0 / scaleX_ : 0.0);
  ClearTextBackground(canvas);
  // The first bar of each number.
  std::unordered_map<std::uint16_t, const TGraphLine*> bars;
  // emplace does not overwrite, so a duplicate number keeps the first bar in array order.
  for (const TGraphLine& b : m.Bars) bars.emplace(b.Number, &b);
  for (std::size_t i = 0; i < m.DesignResults.size(); ++i) {
    const rec::TDesignResultSummary r = m.DesignResults.Summary(i);
    if (r.MemberNumber <= 0) continue;
    const auto bar = bars.find(static_cast<std::uint16_t>(r.MemberNumber));
    if (bar == bars.end()) continue;
    const TGraphLine& b = *bar->second;
    const TGraphPoint* sn = nodes.Find(b.StartNode);
    const TGraphPoint* en = nodes.Find(b.EndNode);
    if (!sn || !en) continue;
    // The station count is clamped to the record arrays. A result with no stations gets no label.
    const int n = std::min<int>(r.StationCount, rec::kMaxStations);
    if (n < 1) continue;
    float s1 = r.ValueA[0], s2 = r.ValueB[0];
    bool satisfied = true;
    // s1 and s2 become the largest ValueA and ValueB over the stations. The bar is satisfied only
    // if all three marks are nonzero at every station.
    for (int k = 1; k <= n; ++k) {
      s1 = std::max(s1, r.ValueA[k - 1]);
      s2 = std::max(s2, r.ValueB[k - 1]);
      satisfied = satisfied && r.OverallMark[k - 1] != 0 && r.WebMark[k - 1] != 0 &&
                  r.FlangeMark[k - 1] != 0;
    }
    const std::string label = FormatFixed(0, s1 * toKgCm) + " - " + FormatFixed(0, s2 * toKgCm);
    // Satisfied results are yellow, others green.
    SetPen(canvas, satisfied ? kYellow : kGreen);
    const ScreenPoint p = ProjectNode(BarPoint(*sn, *en, b.Beta(), 0.5, offset));
    DrawText(canvas, p.X, p.Y, label, TextAngleOf(ProjectNode(*sn), ProjectNode(*en)));
  }
}

// ---- Loads and reactions ------------------------------------------------------------------

void TGraph3D::DrawLoadArrow(const ModelPoint& from, const ModelPoint& to, QPainter& canvas,
                             double value, int kind) {
  // Projects both model points and hands them to the screen-point overload below.
  DrawLoadArrow(ProjectNode(from), ProjectNode(to), canvas, value, kind);
}

void TGraph3D::DrawLoadArrow(ScreenPoint f, ScreenPoint t, QPainter& canvas, double value,
                             int kind) {
  // Kind 0 arrows are at least 10 pixels long, every other kind at least 20.
  const double minimum = kind == 0 ? 10 : 20;
  double length = ScreenLength(f, t);
  if (length > 0 && length < minimum) {
    // Kind 1 keeps its tail and moves the head; kind 0 keeps its head and moves the tail back.
    // Example: f (0,0), t (4,3), length 5 gives f = (4 - 8, 3 - 6) = (-4,-3), length 10. Other
    // kinds keep their length.
    if (kind == 1) {
      t = {ClampRound(f.X + std::nearbyint((static_cast<double>(t.X) - f.X) * minimum / length)),
           ClampRound(f.Y + std::nearbyint((static_cast<double>(t.Y) - f.Y) * minimum / length))};
    } else if (kind == 0) {
      f = {ClampRound(t.X + std::nearbyint((static_cast<double>(f.X) - t.X) * minimum / length)),
           ClampRound(t.Y + std::nearbyint((static_cast<double>(f.Y) - t.Y) * minimum / length))};
    }
    length = ScreenLength(f, t);
  }
  SetPen(canvas, kYellow);
  canvas.setBrush(Qt::NoBrush);
  if (!(f == t)) {
    if (kind == 1) {
      FlushLines();
      // Kind 1 draws a moment symbol at the tail instead of an arrow, sized by the vertical extent
      // |f.Y - t.Y|.
      DrawMomentSymbol(canvas, CurrentDrawTarget(ViewState().DxfFile), 1,
                       std::fabs(static_cast<double>(f.Y) - t.Y), value, f.X, f.Y);
    } else {
      DrawLine(canvas, f.X, f.Y, t.X, t.Y);
      ScreenPoint p1, p2;
      ArrowHeadPoints(f, t, 10, p1, p2);
      DrawLine(canvas, p1.X, p1.Y, t.X, t.Y);
      DrawLine(canvas, p2.X, p2.Y, t.X, t.Y);
    }
  } else if (kind != 2) {
    // A zero-length arrow becomes a 9-pixel cross at the point. Kind 2 draws nothing there.
    DrawLine(canvas, f.X - 4, f.Y - 4, f.X + 4, f.Y + 4);
    DrawLine(canvas, f.X - 4, f.Y + 4, f.X + 4, f.Y - 4);
  }
  // The value beyond the tail, on the line from the head through the tail.
  if (std::fabs(value) > 1e-4 && Program().ShowLoadValues && kind != 1 && length > 0) {
    // The value is placed 10 or 20 pixels past the tail, continuing the line from head to tail,
    // and 3 pixels up.
    const double beyond = kind == 0 ? 10 : 20;
    const int x = ClampRound(f.X + std::nearbyint((static_cast<double>(f.X) - t.X) * beyond / length));
    const int y = ClampRound(f.Y + std::nearbyint((static_cast<double>(f.Y) - t.Y) * beyond / length));
    ClearTextBackground(canvas);
    DrawText(canvas, x, y - 3, ValueText(value), 0);
  }
}

double TGraph3D::DrawNodeValueArrows(int loadCase, bool allItems, QPainter& canvas,
                                     bool reactions) {
  const TModel& m = Model();
  // An invalid case draws nothing and returns the scale from the bars alone.
  if (loadCase < 1 || loadCase > kMaxLoadCases) return ConcScaleOf(0, loadCase, allItems);
  // The six values per node: the nodal loads of the case, or the support reactions of the run.
  std::vector<std::pair<const TGraphPoint*, std::array<double, 6>>> items;
  if (reactions) {
    // Reactions come from the data file's companion for the case. With no data file name, or when
    // that file does not exist, none are drawn.
    const std::string file = m.DataFileName.empty() ? std::string()
                                                    : CompanionN(m.DataFileName, ".pl", loadCase);
    if (!file.empty() && NameStands(file)) {
      try {
        const NodeLookup nodes(m);
        for (const rec::TNodeResultRec& r : rec::ReadRecordFile<rec::TNodeResultRec>(file)) {
          std::array<double, 6> v{};
          std::copy(std::begin(r.Values), std::end(r.Values), v.begin());
          // Records are matched by node number. A number with no node gives null, which the
          // drawing loop skips.
          items.emplace_back(nodes.Find(r.Number), v);
        }
      } catch (const rec::RecordFileError&) {
        LogCaughtException("reactions of the view");
        // A read error drops every reaction already read, so a partial file draws nothing.
        items.clear();
      }
    }
  } else {
    for (const TGraphPoint& n : m.Nodes) items.emplace_back(&n, n.NodeLoads[loadCase].Values);
  }
  double largest = 0;
  for (const auto& item : items)
    for (double v : item.second) largest = std::max(largest, std::fabs(v));
  // The scale comes from ConcScaleOf, so node arrows and concentrated bar loads share one scale.
  const double scale = ConcScaleOf(largest, loadCase, allItems);
  // When every value is at most 1e-5 nothing is drawn, but the scale is still returned.
  if (largest <= 1e-5) return scale;

  const std::uint8_t view = ActiveViewNumber();
  const LineRun run(*this, canvas);
  for (const auto& [node, values] : items) {
    if (!node || VisibleIn(*node, view) != 1) continue;
    for (int k = 0; k < 6; ++k) {
      const double v = values[static_cast<std::size_t>(k)];
      if (std::fabs(v) <= 1e-5) continue;
      std::array<double, 3> along{};
      // k % 3 picks the x, y or z axis for both forces and moments.
      along[static_cast<std::size_t>(k % 3)] = v * scale;
      // Forces (k < 3) end at the node, with the tail at node minus value × scale. Moments start
      // at the node. Example: scale 0.2, value 5, k 4 runs from the node to node + (0,1,0).
      if (k < 3)
        DrawLoadArrow(Moved(*node, -along[0], -along[1], -along[2]), Of(*node), canvas, v, 0);
      else
        DrawLoadArrow(Of(*node), Moved(*node, along[0], along[1], along[2]), canvas, v, 1);
    }
  }
  return scale;
}

double TGraph3D::DrawNodeLoads(int loadCase, bool allItems, QPainter& canvas) {
  return DrawNodeValueArrows(loadCase, allItems, canvas, false);
}

double TGraph3D::DrawReactions(int loadCase, bool allItems, QPainter& canvas) {
  return DrawNodeValueArrows(loadCase, allItems, canvas, true);
}

// ---- Section lines and the axis cross -----------------------------------------------------

void TGraph3D::DrawSectionLines(QPainter& canvas) {
  const TModel& m = Model();
  Program().ShowLoadValues = 1;
  const NodeLookup nodes(m);
  ClearTextBackground(canvas);
  for (const TGraphLine& b : m.Bars) {
    // A list of fewer than two stations has no positions along the bar.
    if (b.SectionPoints.size() < 2) continue;
    const TGraphPoint* sn = nodes.Find(b.StartNode);
    const TGraphPoint* en = nodes.Find(b.EndNode);
    if (!sn || !en) continue;
    // The stations are spread evenly along the bar: 5 stations give t values 0, 0.25, 0.5, 0.75
    // and 1.
    const std::size_t n = b.SectionPoints.size() - 1;
    ScreenPoint previous;
    for (std::size_t h = 0; h <= n; ++h) {
      const double t = static_cast<double>(h) / static_cast<double>(n);
      const auto depth = static_cast<double>(b.SectionPoints[h].Across);
      const ScreenPoint a = ProjectNode(BarPoint(*sn, *en, b.Beta(), t, 0));
      // Each ordinate is drawn from the axis to an offset of -2 × depth across the bar.
      const ScreenPoint z = ProjectNode(BarPoint(*sn, *en, b.Beta(), t, -2 * depth));
      if (h > 0) {
        SetPen(canvas, kYellow);
        // The tips of consecutive ordinates are joined in yellow to make the outline.
        DrawLine(canvas, previous.X, previous.Y, z.X, z.Y);
      }
      // The flags list may be shorter than the stations; a station without a flag counts as
      // unselected.
      const bool selected = h < b.SectionPointFlags.size() && b.SectionPointFlags[h] != 0;
      SetPen(canvas, selected ? kGreen : kYellow);
      DrawLine(canvas, a.X, a.Y, z.X, z.Y);
      previous = z;
      // Only even stations get their depth written, 10 pixels past the tip and 3 pixels up.
      if (h % 2 != 0) continue;
      const double length = ScreenLength(a, z);
      if (length == 0) return;
      const int x = ClampRound(z.X - std::nearbyint((static_cast<double>(a.X) - z.X) * 10 / length));
      const int y = ClampRound(z.Y - std::nearbyint((static_cast<double>(a.Y) - z.Y) * 10 / length));
      DrawText(canvas, x, y - 3, FormatRealTrimmed(depth), 0);
    }
  }
}

void TGraph3D::DrawAxes(QPainter& canvas) {
  // Without a positive scale no cross is drawn, and the division below is never reached.
  if (!(scaleX_ > 0)) return;
  SetPen(canvas, axesColor_);
  canvas.setBrush(Qt::NoBrush);
  ClearTextBackground(canvas);
  const ScreenPoint o = ProjectNode(MakeNode(0, 0, 0));
  // Each axis is 30/scaleX_ model units long.
  const double len = 30.0 / scaleX_;
  const std::array<TGraphPoint, 3> ends{MakeNode(len, 0, 0), MakeNode(0, len, 0),
                                        MakeNode(0, 0, len)};
  const std::array<const std::string*, 3> labels{&labelX_, &labelY_, &labelZ_};
  // The cross is anchored 25 pixels in from the lower-left corner. Each axis is the projected
  // vector from the origin to its end, moved to that anchor.
  const int x0 = 25, y0 = height() - 25;
  for (std::size_t k = 0; k < 3; ++k) {
    const ScreenPoint p = ProjectNode(ends[k]);
    // An axis that points straight at the viewer projects onto the origin and is skipped.
    if (p == o) continue;
    const int x = drawhelpers::ClampSum(x0, p.X, -static_cast<std::int64_t>(o.X));
    const int y = drawhelpers::ClampSum(y0, p.Y, -static_cast<std::int64_t>(o.Y));
    DrawLine(canvas, x0, y0, x, y);
    // The Z label is shifted 5 pixels to the right.
    DrawText(canvas, k == 2 ? x + 5 : x, y, *labels[k], 0);
  }
}

}  // namespace vek
