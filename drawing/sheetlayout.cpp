#include "drawing/sheetlayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/globalstate.h"
#include "common/realformat.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {
namespace {

using abi::vdraw::IinterfaceVDRAWDocument;
using abi::vdraw::IVdCommand;
using abi::vdraw::kVdOk;
using abi::vdraw::VdId;
using abi::vdraw::VdPoint;
using abi::vdraw::VdStatus;
using abi::vdraw::VdValue;

// Indices of things on the sheet by the cells of a coarse grid they reach into.
class CellIndex {
 public:
  void Add(std::size_t i, double x0, double y0, double x1, double y1) {
    for (long x = Cell(x0); x <= Cell(x1); ++x)
      for (long y = Cell(y0); y <= Cell(y1); ++y) cells_[{x, y}].push_back(i);
  }
  // Calls f(i) for each index near the box (an index may come more than once).
  template <class F>
  bool Any(double x0, double y0, double x1, double y1, F f) const {
    for (long x = Cell(x0); x <= Cell(x1); ++x)
      for (long y = Cell(y0); y <= Cell(y1); ++y) {
        const auto it = cells_.find({x, y});
        if (it == cells_.end()) continue;
        for (const std::size_t i : it->second)
          if (f(i)) return true;
      }
    return false;
  }

 private:
  static long Cell(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<long>(std::floor(std::clamp(v, -1e9, 1e9) / 20));
  }
  std::map<std::pair<long, long>, std::vector<std::size_t>> cells_;
};

struct Segment {
  double x1, y1, x2, y2;
};

struct SheetState {
  std::vector<TextBox> texts;
  CellIndex textCells;
  std::vector<Segment> lines;
  CellIndex lineCells;
  std::vector<GroupBubble> bubbles;
  CellIndex bubbleCells;
  std::vector<std::array<double, 4>> dimensions;
  SheetBox drawn;
  bool inGroup = false;
  bool deferring = false;
  bool flushing = false;  // annotations are drawn after their lines: they keep off them
  std::vector<std::function<void()>> laterDimensions, laterTexts;
  std::vector<std::array<double, 4>> laterDimensionLines;
  // Lines not drawn yet that the annotations placed before them keep off (a raised level's
  // leader as far as its mark may go); one released is drawn, or placed, already.
  std::vector<std::optional<Segment>> reserved;
  std::vector<std::vector<Point2>> parts;  // the details' part outlines
  CellIndex partCells;
  struct PartText {
    std::string text;
    TextBox box;
    Point2 own;
  };
  std::vector<PartText> partTexts;
};

SheetState gSheet;

void ResetSheet() { gSheet = SheetState(); }

const bool kRegistered = RegisterStateReset(&ResetSheet);

bool Touches(const TextBox& a, const TextBox& b) {
  if (a.XMax() < b.XMin() || b.XMax() < a.XMin() || a.YMax() < b.YMin() || b.YMax() < a.YMin())
    return false;
  return TextBoxesOverlap(a, b);
}

// The text reaches into the disc of the circle (x, y, r): its box, shrunk by 0.075 of its height
// on every side as for two texts, comes nearer to the centre than r. A bubble holds its own
// number only.
bool InDisc(const TextBox& b, double x, double y, double r) {
  if (b.XMin() > x + r || b.XMax() < x - r || b.YMin() > y + r || b.YMax() < y - r) return false;
  const double k = 0.075 * b.height, c = std::cos(b.angle), s = std::sin(b.angle);
  const double dx = x - b.cx, dy = y - b.cy;
  const double u = dx * c + dy * s, v = -dx * s + dy * c;
  const double hu = std::max(0.0, b.halfWidth - k), hv = std::max(0.0, b.halfHeight - k);
  return std::hypot(u - std::clamp(u, -hu, hu), v - std::clamp(v, -hv, hv)) < r;
}

// A document that keeps nothing: what is added widens the drawn box through the adapter, and
// every operation succeeds.
class MeasuringDocument final : public IinterfaceVDRAWDocument {
 public:
  VdStatus AddLayer(const char*, VdId* id) override { return Id(id); }
  VdStatus SetLayerColor(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetLayerLineStyle(VdId, std::int32_t) override { return kVdOk; }
  VdStatus AddTextStyle(const char*, VdId* id) override { return Id(id); }
  VdStatus SetTextStyleFont(VdId, const char*) override { return kVdOk; }
  VdStatus SetTextStyleSize(VdId, double) override { return kVdOk; }
  VdStatus AddBlock(const char*, const VdPoint&, VdId* id) override { return Id(id); }
  VdStatus EmptyBlock(VdId) override { return kVdOk; }
  VdStatus AddBlockLine(VdId, const VdPoint&, const VdPoint&) override { return kVdOk; }
  VdStatus AddDimStyle(const char*, VdId* id) override { return Id(id); }
  VdStatus SetDimStyleSetting(VdId, std::int32_t, const VdValue&) override { return kVdOk; }
  VdStatus SetCurrentColor(std::int32_t) override { return kVdOk; }
  VdStatus SetCurrentLayer(const char*) override { return kVdOk; }
  VdStatus SetCurrentTextStyle(const char*) override { return kVdOk; }
  VdStatus SetCurrentDimStyle(const char*) override { return kVdOk; }
  VdStatus SetLineTypeScale(double) override { return kVdOk; }
  VdStatus AddLine(const VdPoint&, const VdPoint&, VdId* id) override { return Id(id); }
  VdStatus AddCircle(const VdPoint&, double, VdId* id) override { return Id(id); }
  VdStatus AddPolyline(const VdPoint*, std::int32_t, VdId* id) override { return Id(id); }
  VdStatus AddText(const char*, const VdPoint&, double, VdId* id) override { return Id(id); }
  VdStatus AddAlignedDim(const VdPoint&, const VdPoint&, const VdPoint&, VdId* id) override {
    return Id(id);
  }
  VdStatus SetFigureLayer(VdId, const char*) override { return kVdOk; }
  VdStatus SetFigureColor(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetTextRotation(VdId, double) override { return kVdOk; }
  VdStatus SetTextVerticalAlignment(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetTextHorizontalAlignment(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetFillColor1(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetFillColor2(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetFillOn(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetDimOverrideText(VdId, const char*) override { return kVdOk; }
  VdStatus SetDimTextRotation(VdId, double) override { return kVdOk; }
  VdStatus FigureCount(std::int32_t* count) override {
    if (count) *count = 0;
    return kVdOk;
  }
  VdStatus FigureTypeName(VdId, const char** name) override {
    if (name) *name = "";
    return kVdOk;
  }
  VdStatus LineStartPoint(VdId, VdPoint* p) override { return Point(p); }
  VdStatus LineEndPoint(VdId, VdPoint* p) override { return Point(p); }
  VdStatus New() override { return kVdOk; }
  VdStatus Open(const char*, std::int32_t, std::int32_t) override { return kVdOk; }
  VdStatus SaveAs(const char*, std::int32_t, std::int32_t* result) override {
    if (result) *result = 0;
    return kVdOk;
  }
  const char* LastError() override { return ""; }

 private:
  static VdStatus Id(VdId* id) {
    if (id) *id = 0;
    return kVdOk;
  }
  static VdStatus Point(VdPoint* p) {
    if (p) *p = VdPoint{};
    return kVdOk;
  }
};

class MeasuringCommand final : public IVdCommand {
 public:
  VdStatus CommandAction(const char*, std::int32_t, std::int32_t) override { return kVdOk; }
};

class MeasuringControlImpl final : public TVDRAW4 {
 public:
  VdStatus ActiveDocument(IinterfaceVDRAWDocument** document) override {
    *document = &document_;
    return kVdOk;
  }
  VdStatus CommandAction(IVdCommand** command) override {
    *command = &command_;
    return kVdOk;
  }

 private:
  MeasuringDocument document_;
  MeasuringCommand command_;
};

}  // namespace

TextBox Moved(const TextBox& b, double dx, double dy) {
  TextBox m = b;
  m.cx += dx;
  m.cy += dy;
  return m;
}

bool ClearOfTexts(const TextBox& b, double margin, double numberGap) {
  if (!ClearOfTextsAndBubbles(b, margin, numberGap)) return false;
  if (!gSheet.flushing) return true;
  for (const std::optional<Segment>& l : gSheet.reserved)
    if (l && TextBoxCrossesSegment(b, l->x1, l->y1, l->x2, l->y2)) return false;
  return !gSheet.lineCells.Any(b.XMin(), b.YMin(), b.XMax(), b.YMax(), [&](std::size_t i) {
    const Segment& l = gSheet.lines[i];
    return TextBoxCrossesSegment(b, l.x1, l.y1, l.x2, l.y2);
  });
}

bool ClearOfTextsAndBubbles(const TextBox& b, double margin, double numberGap) {
  TextBox wide = b;
  wide.halfWidth += margin;
  if (gSheet.textCells.Any(wide.XMin(), wide.YMin(), wide.XMax(), wide.YMax(),
                           [&](std::size_t i) { return Touches(wide, gSheet.texts[i]); }))
    return false;
  // Nor so close beside a text of its rotation that a number reads on into it.
  const double reach = (numberGap + 1) * b.height;
  if (gSheet.textCells.Any(b.XMin() - reach, b.YMin() - reach, b.XMax() + reach,
                           b.YMax() + reach, [&](std::size_t i) {
                             return TextsReadAsOne(b, gSheet.texts[i], numberGap);
                           }))
    return false;
  if (gSheet.bubbleCells.Any(b.XMin(), b.YMin(), b.XMax(), b.YMax(), [&](std::size_t i) {
        const GroupBubble& o = gSheet.bubbles[i];
        return InDisc(b, o.c.x, o.c.y, o.r);
      }))
    return false;
  return true;
}

bool ClearOfLines(const TextBox& b, double gap,
                  const std::function<bool(const Point2&, const Point2&)>& own) {
  // A segment crosses a box shrunk by 0.075 of its height: grown by that and the gap, the box
  // is met by every line within the gap of it.
  TextBox wide = b;
  wide.halfWidth += gap + 0.075 * b.height;
  wide.halfHeight += gap + 0.075 * b.height;
  return !gSheet.lineCells.Any(wide.XMin(), wide.YMin(), wide.XMax(), wide.YMax(),
                               [&](std::size_t i) {
                                 const Segment& l = gSheet.lines[i];
                                 return TextBoxCrossesSegment(wide, l.x1, l.y1, l.x2, l.y2) &&
                                        !own({l.x1, l.y1}, {l.x2, l.y2});
                               });
}

namespace {

// The segment runs through a text of the sheet, or within `margin` of its box.
bool LineOnText(const Segment& l, double margin = 0) {
  return gSheet.textCells.Any(
      std::min(l.x1, l.x2) - margin, std::min(l.y1, l.y2) - margin, std::max(l.x1, l.x2) + margin,
      std::max(l.y1, l.y2) + margin, [&](std::size_t i) {
        TextBox t = gSheet.texts[i];
        if (margin > 0) {
          t.halfWidth += margin + 0.075 * t.height;
          t.halfHeight += margin + 0.075 * t.height;
        }
        return TextBoxCrossesSegment(t, l.x1, l.y1, l.x2, l.y2);
      });
}

// The chords a circle is recorded and checked by: a 64th of a turn each, as a sheet is read, so
// that a text placed clear of a circle is clear of it when the sheet is judged.
constexpr int kChords = 64;
Segment Chord(double x, double y, double r, int k) {
  const double u = 2 * std::numbers::pi * k / kChords, v = 2 * std::numbers::pi * (k + 1) / kChords;
  return {x + r * std::cos(u), y + r * std::sin(u), x + r * std::cos(v), y + r * std::sin(v)};
}

// The least distance between two segments.
double SegmentDistance(const Segment& a, const Segment& b) {
  const auto toPoint = [](const Segment& s, double px, double py) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, ll = dx * dx + dy * dy;
    const double t = ll > 0 ? std::clamp(((px - s.x1) * dx + (py - s.y1) * dy) / ll, 0.0, 1.0) : 0;
    return std::hypot(s.x1 + t * dx - px, s.y1 + t * dy - py);
  };
  const auto side = [](const Segment& s, double px, double py) {
    return (s.x2 - s.x1) * (py - s.y1) - (s.y2 - s.y1) * (px - s.x1);
  };
  if (side(a, b.x1, b.y1) * side(a, b.x2, b.y2) < 0 &&
      side(b, a.x1, a.y1) * side(b, a.x2, a.y2) < 0)
    return 0;
  return std::min({toPoint(a, b.x1, b.y1), toPoint(a, b.x2, b.y2), toPoint(b, a.x1, a.y1),
                   toPoint(b, a.x2, a.y2)});
}

// A note's shelf runs `margin` at least off every line drawn along it (within 10 degrees), but
// where its leader meets it (its first `margin`): it does not lie along a dimension line or an
// outline. Lines across it are the leader's business and the text's.
bool ShelfOffLines(const Segment& shelf, double margin) {
  const double L = std::hypot(shelf.x2 - shelf.x1, shelf.y2 - shelf.y1);
  if (margin <= 0 || L <= margin) return true;
  const double k = margin / L;
  const Segment s{shelf.x1 + k * (shelf.x2 - shelf.x1), shelf.y1 + k * (shelf.y2 - shelf.y1),
                  shelf.x2, shelf.y2};
  return !gSheet.lineCells.Any(
      std::min(s.x1, s.x2) - margin, std::min(s.y1, s.y2) - margin, std::max(s.x1, s.x2) + margin,
      std::max(s.y1, s.y2) + margin,
      [&](std::size_t i) {
        const Segment& o = gSheet.lines[i];
        const double lo = std::hypot(o.x2 - o.x1, o.y2 - o.y1);
        if (!(lo > 0)) return false;
        const double sine = ((s.x2 - s.x1) * (o.y2 - o.y1) - (s.y2 - s.y1) * (o.x2 - o.x1)) /
                            (std::hypot(s.x2 - s.x1, s.y2 - s.y1) * lo);
        return std::fabs(sine) < 0.17 && SegmentDistance(s, o) < margin;
      });
}

// Stands `clearance` at least from every text and bubble on the sheet along its line, and half
// of it across (a line's spacing): the box grown so (and by the 0.075 of a height each box is
// shrunk by when two are compared) touches none.
bool ClearAround(const TextBox& b, double clearance) {
  if (clearance <= 0) return true;
  TextBox g = b;
  g.halfWidth += clearance + 0.15 * b.height;
  g.halfHeight += clearance / 2 + 0.15 * b.height;
  if (gSheet.textCells.Any(g.XMin(), g.YMin(), g.XMax(), g.YMax(),
                           [&](std::size_t i) { return Touches(g, gSheet.texts[i]); }))
    return false;
  g.halfWidth -= 0.075 * b.height;
  g.halfHeight -= 0.075 * b.height;
  return !gSheet.bubbleCells.Any(g.XMin(), g.YMin(), g.XMax(), g.YMax(), [&](std::size_t i) {
    const GroupBubble& o = gSheet.bubbles[i];
    return InDisc(g, o.c.x, o.c.y, o.r);
  });
}

bool BubbleClear(const GroupBubble& b, double clearance) {
  for (const GroupBubble& o : gSheet.bubbles) {
    const double d = std::hypot(o.c.x - b.c.x, o.c.y - b.c.y);
    if (d > 1e-6 && d < o.r + b.r) return false;
  }
  for (int k = 0; k < kChords; ++k)
    if (LineOnText(Chord(b.c.x, b.c.y, b.r, k))) return false;
  // A note's bubble lies across no line drawn (a member's outline, a dimension line), nor across
  // one to be drawn after it.
  if (clearance > 0 && gSheet.flushing) {
    const auto across = [&](const Segment& l) {
      const double d1 = std::hypot(l.x1 - b.c.x, l.y1 - b.c.y);
      const double d2 = std::hypot(l.x2 - b.c.x, l.y2 - b.c.y);
      const Segment centre{b.c.x, b.c.y, b.c.x, b.c.y};
      // An end inside the disc, or the line passing nearer the centre than the radius.
      return std::min(d1, d2) < b.r || SegmentDistance(l, centre) < b.r;
    };
    if (gSheet.lineCells.Any(b.c.x - b.r, b.c.y - b.r, b.c.x + b.r, b.c.y + b.r,
                             [&](std::size_t i) { return across(gSheet.lines[i]); }))
      return false;
    for (const std::optional<Segment>& l : gSheet.reserved)
      if (l && across(*l)) return false;
  }
  // Nor a text standing within it, or within the clearance around it.
  const double r = b.r + clearance;
  return !gSheet.textCells.Any(b.c.x - r, b.c.y - r, b.c.x + r, b.c.y + r, [&](std::size_t i) {
    return InDisc(gSheet.texts[i], b.c.x, b.c.y, r);
  });
}

}  // namespace

bool ClearOfTextsBy(const TextBox& b, double clearance) {
  return ClearOfTexts(b) && ClearAround(b, clearance);
}

namespace {

// The grid's places by their distance, up to kFarReach steps; at one distance, up and down before
// sideways.
constexpr int kNearReach = 30, kFarReach = 60;
const std::vector<std::pair<int, int>>& GridOrder() {
  static const std::vector<std::pair<int, int>> order = [] {
    std::vector<std::pair<int, int>> v;
    for (int i = -kFarReach; i <= kFarReach; ++i)
      for (int j = -kFarReach; j <= kFarReach; ++j)
        if (i != 0 || j != 0) v.push_back({i, j});
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
      const int da = a.first * a.first + a.second * a.second;
      const int db = b.first * b.first + b.second * b.second;
      if (da != db) return da < db;
      return std::abs(a.first) < std::abs(b.first);
    });
    return v;
  }();
  return order;
}

// The layout moved by (dx, dy) is clear of the sheet, keeping `keep` (ClearOffset); its leader
// may start beside a text where `looseLeader`.
bool LayoutClear(const GroupLayout& layout, double dx, double dy, double keep,
                 bool looseLeader, bool offBubbles) {
  for (const TextBox& b : layout.texts)
    if (!ClearOfTexts(Moved(b, dx, dy)) || !ClearAround(Moved(b, dx, dy), keep)) return false;
  if (!gSheet.flushing) return true;
  for (const GroupLine& l : layout.lines) {
    const double ax = l.aStays ? l.a.x : l.a.x + dx, ay = l.aStays ? l.a.y : l.a.y + dy;
    const Segment moved{ax, ay, l.b.x + dx, l.b.y + dy};
    // A note's lines keep a quarter of its clearance from the texts, its shelf half of it from
    // the lines it would lie along (a dimension line, an outline). A leader that may start beside
    // a text (one standing at the plate it points at) crosses no text and keeps that room beyond
    // its first clearance.
    if (l.aStays && looseLeader) {
      const double L = std::hypot(moved.x2 - moved.x1, moved.y2 - moved.y1);
      const double f = L > 0 ? std::min(1.0, keep / L) : 1;
      const Segment beyond{moved.x1 + f * (moved.x2 - moved.x1),
                           moved.y1 + f * (moved.y2 - moved.y1), moved.x2, moved.y2};
      if (LineOnText(moved) || (f < 1 && LineOnText(beyond, keep / 4))) return false;
    } else if (LineOnText(moved, keep / 4)) {
      return false;
    }
    if (!l.aStays && !ShelfOffLines(moved, keep / 2)) return false;
    if (l.offBubbles && offBubbles && !LineClearOfBubbles(moved.x1, moved.y1, moved.x2, moved.y2, keep / 4))
      return false;
    // A leader does not run through its own texts either.
    if (l.aStays)
      for (const TextBox& b : layout.texts)
        if (TextBoxCrossesSegment(Moved(b, dx, dy), moved.x1, moved.y1, moved.x2, moved.y2))
          return false;
  }
  for (const GroupBubble& b : layout.bubbles)
    if (!BubbleClear({{b.c.x + dx, b.c.y + dy}, b.r}, keep)) return false;
  return true;
}

}  // namespace

Placement PlaceOneOf(std::span<const GroupLayout> layouts, double step, double clearance) {
  if (layouts.empty()) return {};
  const std::vector<std::pair<int, int>>& order = GridOrder();
  const auto far = [](const std::pair<int, int>& p) {
    return std::max(std::abs(p.first), std::abs(p.second)) > kNearReach;
  };
  // Keeping the clearance, then keeping it with a leader that starts beside a text, then clear
  // only; each first with the lines that keep off the bubbles clear of them, then where no such
  // place is, with those lines across a bubble rather than a text on a line.
  struct Try {
    double keep;
    bool loose;
    bool offBubbles;
  };
  std::vector<Try> tries;
  for (const bool offBubbles : {true, false}) {
    tries.push_back({clearance, false, offBubbles});
    if (clearance > 0)
      tries.insert(tries.end(), {{clearance, true, offBubbles}, {0.0, false, offBubbles}});
  }
  for (const Try& t : tries) {
    const auto clear = [&](std::size_t k, double dx, double dy) {
      return LayoutClear(layouts[k], dx, dy, t.keep, t.loose, t.offBubbles);
    };
    // The first way where it stands or the nearest place within the near reach.
    if (clear(0, 0, 0)) return {0, {}};
    for (const auto& p : order)
      if (!far(p) && clear(0, p.first * step, p.second * step))
        return {0, {p.first * step, p.second * step}};
    // Then the other ways, where they stand or at the nearest place within the near reach (of
    // two at one place the first); then any way within the far reach.
    for (std::size_t k = 1; k < layouts.size(); ++k)
      if (clear(k, 0, 0)) return {k, {}};
    for (const bool farther : {false, true})
      for (const auto& p : order) {
        if (far(p) != farther) continue;
        const double dx = p.first * step, dy = p.second * step;
        for (std::size_t k = farther ? 0 : 1; k < layouts.size(); ++k)
          if (clear(k, dx, dy)) return {k, {dx, dy}};
      }
  }
  return {0, {}};
}

Point2 ClearOffset(std::span<const TextBox> group, double step, std::span<const GroupLine> lines,
                   std::span<const GroupBubble> bubbles, double clearance) {
  const GroupLayout layout{group, lines, bubbles};
  return PlaceOneOf({&layout, 1}, step, clearance).offset;
}

void RecordTexts(std::span<const TextBox> group) {
  for (const TextBox& b : group) {
    gSheet.textCells.Add(gSheet.texts.size(), b.XMin(), b.YMin(), b.XMax(), b.YMax());
    gSheet.texts.push_back(b);
    gSheet.drawn.Add(b);
  }
}

void RecordLine(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return;
  gSheet.lineCells.Add(gSheet.lines.size(), std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                       std::max(y1, y2));
  gSheet.lines.push_back({x1, y1, x2, y2});
}

std::size_t ReserveLine(double x1, double y1, double x2, double y2) {
  gSheet.reserved.push_back(Segment{x1, y1, x2, y2});
  return gSheet.reserved.size() - 1;
}

void ReleaseLine(std::size_t id) {
  if (id < gSheet.reserved.size()) gSheet.reserved[id].reset();
}

void RecordCircle(double x, double y, double r) {
  for (int k = 0; k < kChords; ++k) {
    const Segment c = Chord(x, y, r, k);
    RecordLine(c.x1, c.y1, c.x2, c.y2);
  }
}

void RecordDimensionLine(double x1, double y1, double x2, double y2) {
  RecordLine(x1, y1, x2, y2);
  const double L = std::hypot(x2 - x1, y2 - y1);
  const double ux = L > 0 ? (x2 - x1) / L : 1, uy = L > 0 ? (y2 - y1) / L : 0;
  // The tick's strokes in the dimension's axes (u along, v across), at both ends.
  static constexpr double kTick[3][4] = {{-1, -1, 1, 1}, {-kDimTickReach, 0, kDimTickReach, 0},
                                         {0, -kDimTickReach, 0, kDimTickReach}};
  for (const auto& [px, py] : {std::pair{x1, y1}, std::pair{x2, y2}})
    for (const auto& t : kTick)
      RecordLine(px + t[0] * ux - t[1] * uy, py + t[0] * uy + t[1] * ux,
                 px + t[2] * ux - t[3] * uy, py + t[2] * uy + t[3] * ux);
}

void RecordBubble(double x, double y, double r) {
  gSheet.bubbleCells.Add(gSheet.bubbles.size(), x - r, y - r, x + r, y + r);
  gSheet.bubbles.push_back({{x, y}, r});
}

bool LineClearOfBubbles(double x1, double y1, double x2, double y2, double gap) {
  const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
  return !gSheet.bubbleCells.Any(
      std::min(x1, x2) - gap, std::min(y1, y2) - gap, std::max(x1, x2) + gap,
      std::max(y1, y2) + gap, [&](std::size_t i) {
        const GroupBubble& o = gSheet.bubbles[i];
        const double t =
            len2 > 0 ? std::clamp(((o.c.x - x1) * dx + (o.c.y - y1) * dy) / len2, 0.0, 1.0) : 0;
        return std::hypot(x1 + t * dx - o.c.x, y1 + t * dy - o.c.y) < o.r + gap;
      });
}

namespace {

// The point stands inside the closed outline (by the crossings of a ray to +x).
bool InsideOutline(const std::vector<Point2>& o, const Point2& p) {
  bool in = false;
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
    if ((o[i].y > p.y) != (o[j].y > p.y) &&
        p.x < o[j].x + (o[i].x - o[j].x) * (p.y - o[j].y) / (o[i].y - o[j].y))
      in = !in;
  return in;
}

double DistanceToOutline(const std::vector<Point2>& o, const Point2& p) {
  double d = 1e300;
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    const double dx = o[i].x - o[j].x, dy = o[i].y - o[j].y, l2 = dx * dx + dy * dy;
    const double t =
        l2 > 0 ? std::clamp(((p.x - o[j].x) * dx + (p.y - o[j].y) * dy) / l2, 0.0, 1.0) : 0;
    d = std::min(d, std::hypot(o[j].x + t * dx - p.x, o[j].y + t * dy - p.y));
  }
  return d;
}

// The box, shrunk as for two texts, reaches into the outline: an edge runs through it, or it
// stands inside.
bool BoxInOutline(const TextBox& b, const std::vector<Point2>& o) {
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
    if (TextBoxCrossesSegment(b, o[j].x, o[j].y, o[i].x, o[i].y)) return true;
  return InsideOutline(o, {b.cx, b.cy});
}

// The index of an outline of another part than the one at `own` that the box reaches into.
std::optional<std::size_t> OtherPartUnder(const TextBox& b, const Point2& own) {
  std::optional<std::size_t> found;
  gSheet.partCells.Any(b.XMin(), b.YMin(), b.XMax(), b.YMax(), [&](std::size_t i) {
    const std::vector<Point2>& o = gSheet.parts[i];
    if (InsideOutline(o, own) || DistanceToOutline(o, own) < 0.1 || !BoxInOutline(b, o))
      return false;
    found = i;
    return true;
  });
  return found;
}

}  // namespace

void RecordPartOutline(std::span<const Point2> outline) {
  if (outline.size() < 3) return;
  SheetBox box;
  for (const Point2& p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    box.Add(p.x, p.y);
  }
  gSheet.partCells.Add(gSheet.parts.size(), box.xmin, box.ymin, box.xmax, box.ymax);
  gSheet.parts.emplace_back(outline.begin(), outline.end());
}

bool InOtherPart(const TextBox& b, const Point2& own) {
  return OtherPartUnder(b, own).has_value();
}

void RecordPartText(const std::string& text, const TextBox& b, const Point2& own) {
  gSheet.partTexts.push_back({text, b, own});
}

std::vector<std::string> PartTextsInOtherParts() {
  const auto f = [](double v) { return FormatRealTrimmed(std::nearbyint(v * 10) / 10); };
  std::vector<std::string> out;
  for (const SheetState::PartText& t : gSheet.partTexts)
    if (const std::optional<std::size_t> i = OtherPartUnder(t.box, t.own)) {
      const Point2& p = gSheet.parts[*i].front();
      out.push_back("'" + t.text + "' at (" + f(t.box.cx) + ", " + f(t.box.cy) +
                    ") in the outline at (" + f(p.x) + ", " + f(p.y) + ")");
    }
  return out;
}

void WidenDrawn(double x, double y) { gSheet.drawn.Add(x, y); }

bool FirstDimension(double X1, double Y1, double X2, double Y2) {
  const auto same = [](const std::array<double, 4>& d, double a, double b, double c, double e) {
    return std::fabs(d[0] - a) < 1e-6 && std::fabs(d[1] - b) < 1e-6 &&
           std::fabs(d[2] - c) < 1e-6 && std::fabs(d[3] - e) < 1e-6;
  };
  for (const auto& d : gSheet.dimensions)
    if (same(d, X1, Y1, X2, Y2) || same(d, X2, Y2, X1, Y1)) return false;
  gSheet.dimensions.push_back({X1, Y1, X2, Y2});
  return true;
}

PlacedGroup::PlacedGroup() : previous_(gSheet.inGroup) { gSheet.inGroup = true; }
PlacedGroup::~PlacedGroup() { gSheet.inGroup = previous_; }
bool InPlacedGroup() { return gSheet.inGroup; }

KeepOffLines::KeepOffLines() : previous_(gSheet.flushing) { gSheet.flushing = true; }
KeepOffLines::~KeepOffLines() { gSheet.flushing = previous_; }

DeferredAnnotations::DeferredAnnotations() : previous_(gSheet.deferring) {
  gSheet.deferring = true;
}

DeferredAnnotations::~DeferredAnnotations() {
  // What was not flushed belongs to a drawing that failed.
  if (!previous_) {
    gSheet.laterDimensions.clear();
    gSheet.laterTexts.clear();
    gSheet.laterDimensionLines.clear();
  }
  gSheet.deferring = previous_;
}

void DeferredAnnotations::Flush() {
  const bool was = gSheet.deferring, wasFlushing = gSheet.flushing;
  gSheet.deferring = false;
  gSheet.flushing = true;
  struct Restore {
    bool was, wasFlushing;
    ~Restore() {
      gSheet.deferring = was;
      gSheet.flushing = wasFlushing;
    }
  } restore{was, wasFlushing};
  // The lines of all dimensions first, so that no dimension's text is placed on the next one's.
  for (const auto& l : gSheet.laterDimensionLines) RecordDimensionLine(l[0], l[1], l[2], l[3]);
  gSheet.laterDimensionLines.clear();
  for (auto* queue : {&gSheet.laterDimensions, &gSheet.laterTexts}) {
    std::vector<std::function<void()>> now;
    now.swap(*queue);
    for (const auto& draw : now) draw();
  }
  gSheet.reserved.clear();
}

bool Deferred(std::function<void()> draw) {
  if (!gSheet.deferring || gSheet.inGroup) return false;
  gSheet.laterTexts.push_back(std::move(draw));
  return true;
}

bool DeferredDimension(std::function<void()> draw, double x1, double y1, double x2, double y2) {
  if (!gSheet.deferring || gSheet.inGroup) return false;
  gSheet.laterDimensions.push_back(std::move(draw));
  gSheet.laterDimensionLines.push_back({x1, y1, x2, y2});
  return true;
}

TVDRAW4* MeasuringControl() {
  static MeasuringControlImpl control;
  return &control;
}

struct MeasuringScope::Saved {
  DrawingModel model;
  SheetState sheet;
};

MeasuringScope::MeasuringScope() : saved_(std::make_unique<Saved>(Saved{Dwg(), gSheet})) {
  gSheet = SheetState();
}

MeasuringScope::~MeasuringScope() {
  Dwg() = saved_->model;
  gSheet = saved_->sheet;
}

SheetBox MeasuringScope::Drawn() const { return gSheet.drawn; }

SheetBox DrawnSoFar() { return gSheet.drawn; }

void BeginSheet() { gSheet = SheetState(); }

}  // namespace vek::dwg
