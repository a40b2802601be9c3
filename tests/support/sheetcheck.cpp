/*
 * Reads a DXF drawing sheet into one flat Sheet and runs checks on it, most of which return one
 * readable message per problem found, so an empty list means the check found nothing. Reader first
 * collects every group, keeps each BLOCK's entities by name, and expands each top-level ENTITIES
 * entry through its INSERT or DIMENSION blocks. Every stroke, text, circle, line, polyline and
 * dimension it records carries the order of its top-level entity, and that order is an index into
 * sheet.entities and sheet.kinds. The checks use the order to tie a text to its leader, bubble or
 * detail. DetailCells cuts the orders into detail cells by their title marks, and most checks work
 * cell by cell at the millimetres per drawing unit that CellScale reads from the cell's own
 * dimensions.
 */
#include "tests/support/sheetcheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string_view>
#include <utility>

#include "common/boltweld.h"
#include "common/dxfreader.h"
#include "common/realformat.h"

namespace vek::testsupport {
namespace {

using Groups = std::vector<DxfGroup>;

// One entity as read: kind is its group-0 value, groups holds everything up to the next group 0,
// and vertices holds the groups of each VERTEX that followed a POLYLINE, in file order.
struct RawEntity {
  std::string kind;
  Groups groups;
  std::vector<Groups> vertices;  // a polyline's
};

// A block definition: its base point from groups 10 and 20 of the BLOCK header, and its entities,
// which are expanded again at every INSERT or DIMENSION that names the block.
struct Block {
  double bx = 0, by = 0;
  std::vector<RawEntity> entities;
};

// Placement of a block's entities: scale, turn, move.
struct Place {
  // Defaults are the identity placement, the one used for every top-level entity.
  double x = 0, y = 0, sx = 1, sy = 1, angle = 0;
  // Scales first, then turns by angle (radians), then moves: with sx 2, angle pi/2 and x 10, the
  // point (1, 0) becomes u 2, v 0 and lands at (10, 2).
  std::pair<double, double> Apply(double px, double py) const {
    const double u = px * sx, v = py * sy, c = std::cos(angle), s = std::sin(angle);
    return {x + u * c - v * s, y + u * s + v * c};
  }
};

// The first group with this code, or nullptr; the pointer stays valid only while g does.
const std::string* Value(const Groups& g, int code) {
  for (const DxfGroup& d : g)
    if (d.code == code) return &d.value;
  return nullptr;
}

// A missing group and a value that DxfRealValue cannot read both give fallback; the insert's
// scales pass 1 so that an absent 41 or 42 keeps the size.
double Real(const Groups& g, int code, double fallback = 0) {
  const std::string* v = Value(g, code);
  if (!v) return fallback;
  return DxfRealValue(*v).value_or(fallback);
}

// A missing group reads as the empty string, the same as an empty value.
std::string Str(const Groups& g, int code) {
  const std::string* v = Value(g, code);
  return v ? *v : "";
}

// Fills one Sheet in a single Read; the blocks it collects live in blocks_ for the expansion that
// follows.
class Reader {
 public:
  explicit Reader(Sheet& sheet) : sheet_(sheet) {}

  // All groups are read before any is interpreted, so a reader error leaves the sheet holding only
  // that error.
  void Read(const std::string& bytes) {
    DxfGroupReader r(bytes);
    DxfGroup g;
    std::vector<DxfGroup> all;
    while (r.Next(g)) all.push_back(g);
    // Nothing is parsed from a stream the reader failed on.
    if (!r.Error().empty()) {
      sheet_.error = r.Error();
      return;
    }
    // section is the name of the current SECTION; target is the list that entities now go to (the
    // ENTITIES list or the open block's), or null when entities are to be dropped.
    std::string section;
    std::optional<double> ex0, ey0, ex1, ey1;
    std::string headerVar;
    Block* block = nullptr;
    std::vector<RawEntity>* target = nullptr;
    std::vector<RawEntity> entities;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const DxfGroup& d = all[i];
      // A SECTION marker is followed by its name; only ENTITIES collects at once, and other
      // sections collect only inside a BLOCK.
      if (d.code == 0 && d.value == "SECTION" && i + 1 < all.size()) {
        section = all[++i].value;
        target = section == "ENTITIES" ? &entities : nullptr;
        continue;
      }
      // headerVar remembers the last variable name (group 9), so the 10 and 20 groups that follow
      // are read as that variable's x and y.
      if (section == "HEADER") {
        if (d.code == 9) headerVar = d.value;
        if (headerVar == "$EXTMIN" && d.code == 10) ex0 = DxfRealValue(d.value);
        if (headerVar == "$EXTMIN" && d.code == 20) ey0 = DxfRealValue(d.value);
        if (headerVar == "$EXTMAX" && d.code == 10) ex1 = DxfRealValue(d.value);
        if (headerVar == "$EXTMAX" && d.code == 20) ey1 = DxfRealValue(d.value);
        continue;
      }
      // The head groups run up to the next group 0; a std::map keeps its entries in place as it
      // grows, so block stays valid while later blocks are added.
      if (section == "BLOCKS" && d.code == 0 && d.value == "BLOCK") {
        Groups head;
        while (i + 1 < all.size() && all[i + 1].code != 0) head.push_back(all[++i]);
        // A second BLOCK of the same name reuses the entry: its base is overwritten and its
        // entities are appended to the earlier ones.
        block = &blocks_[Str(head, 2)];
        block->bx = Real(head, 10);
        block->by = Real(head, 20);
        target = &block->entities;
        continue;
      }
      // Entities after an ENDBLK and before the next BLOCK go nowhere.
      if (d.code == 0 && (d.value == "ENDBLK" || d.value == "ENDSEC")) {
        target = nullptr;
        continue;
      }
      // Groups other than 0 were taken with their entity below, so here they belong to nothing
      // collected.
      if (!target || d.code != 0) continue;
      RawEntity e{d.value, {}, {}};
      while (i + 1 < all.size() && all[i + 1].code != 0) e.groups.push_back(all[++i]);
      // A VERTEX joins the POLYLINE it follows; vertices are never pushed, so the POLYLINE stays
      // last until SEQEND, and a VERTEX with no POLYLINE before it is dropped.
      if (e.kind == "VERTEX") {
        if (!target->empty() && target->back().kind == "POLYLINE")
          target->back().vertices.push_back(e.groups);
        continue;
      }
      if (e.kind == "SEQEND") continue;
      target->push_back(std::move(e));
    }
    // The header box is set only when all four extent values were read.
    if (ex0 && ey0 && ex1 && ey1) {
      SheetBox b;
      b.Add(*ex0, *ey0);
      b.Add(*ex1, *ey1);
      sheet_.header = b;
    }
    // The order passed is the entity's index in sheet_.entities (its box is pushed after), so
    // every record made while expanding it can be looked up in entities and kinds.
    for (const RawEntity& e : entities) {
      SheetBox box;
      Expand(e, Place{}, sheet_.entities.size(), box, 0);
      // The ground line is the first top-level LINE with colour 9 in group 62; its box is that of
      // the line.
      if (e.kind == "LINE" && sheet_.groundLine.empty) {
        const std::string* c = Value(e.groups, 62);
        if (c && DxfIntValue(*c).value_or(0) == 9) sheet_.groundLine = box;
      }
      sheet_.entities.push_back(box);
      sheet_.kinds.push_back(e.kind);
    }
    // A dimension that shows no text of its own has it placed right after it.
    for (SheetDimension& d : sheet_.dimensions) {
      // A dimension text made only of blanks counts as blank, the same as an empty one.
      if (d.text.find_first_not_of(' ') != std::string::npos) continue;
      for (const SheetText& t : sheet_.texts)
        if (t.order == d.order + 1) d.text = t.text;
    }
  }

 private:
  // Recursive: box gathers the extent of e and everything it inserts, placed by p. Texts and
  // strokes are recorded at every depth, while lines, circles, polylines and dimensions are
  // recorded only at depth 0, where p is the identity.
  void Expand(const RawEntity& e, const Place& p, std::size_t order, SheetBox& box, int depth) {
    const Groups& g = e.groups;
    const auto add = [&](double x, double y) {
      const auto [X, Y] = p.Apply(x, y);
      box.Add(X, Y);
    };
    const auto stroke = [&](double x1, double y1, double x2, double y2) {
      const auto [X1, Y1] = p.Apply(x1, y1);
      const auto [X2, Y2] = p.Apply(x2, y2);
      sheet_.strokes.push_back({X1, Y1, X2, Y2, order});
    };
    if (e.kind == "LINE") {
      add(Real(g, 10), Real(g, 20));
      add(Real(g, 11), Real(g, 21));
      // sheet_.lines keeps the coordinates as read, which are already on the sheet at depth 0.
      if (depth == 0)
        sheet_.lines.push_back({Real(g, 10), Real(g, 20), Real(g, 11), Real(g, 21), order,
                                Str(g, 8)});
      stroke(Real(g, 10), Real(g, 20), Real(g, 11), Real(g, 21));
    } else if (e.kind == "SOLID") {
      for (int c = 10; c <= 13; ++c) add(Real(g, c), Real(g, c + 10));
      // Its corners run 1, 2, 4, 3 round the edge.
      static constexpr int kRound[] = {10, 11, 13, 12};
      for (int k = 0; k < 4; ++k) {
        const int a = kRound[k], b = kRound[(k + 1) % 4];
        stroke(Real(g, a), Real(g, a + 10), Real(g, b), Real(g, b + 10));
      }
    } else if (e.kind == "CIRCLE" || e.kind == "ARC") {
      // The box takes the whole circle's square, even for an arc.
      const double x = Real(g, 10), y = Real(g, 20), r = Real(g, 40);
      add(x - r, y - r);
      add(x + r, y + r);
      // Chords of a 64th of a turn at most.
      double a0 = 0, a1 = 2 * std::numbers::pi;
      if (e.kind == "ARC") {
        a0 = Real(g, 50) * std::numbers::pi / 180;
        a1 = Real(g, 51) * std::numbers::pi / 180;
        while (a1 <= a0) a1 += 2 * std::numbers::pi;
      }
      // The span is cut into at least 2 chords: a full circle gives 2 pi / (pi / 32) = 64, and an
      // arc from 350 to 10 degrees spans 20 degrees and gives ceil(3.56) = 4.
      const int n = std::max(2, static_cast<int>(std::ceil((a1 - a0) / (std::numbers::pi / 32))));
      for (int k = 0; k < n; ++k) {
        const double u = a0 + (a1 - a0) * k / n, v = a0 + (a1 - a0) * (k + 1) / n;
        stroke(x + r * std::cos(u), y + r * std::sin(u), x + r * std::cos(v), y + r * std::sin(v));
      }
      // Circles come only from top-level CIRCLE entities, with the radius scaled by p's x scale;
      // arcs give strokes only.
      if (e.kind == "CIRCLE" && depth == 0) {
        const auto [X, Y] = p.Apply(x, y);
        sheet_.circles.push_back({X, Y, r * p.sx, order});
      }
    } else if (e.kind == "POLYLINE") {
      // The wider of the start and end widths, groups 40 and 41; each vertex grows the box by half
      // of it on every side.
      const double w = std::max(Real(e.groups, 40), Real(e.groups, 41));
      if (depth == 0) {
        SheetPolyline pl;
        pl.order = order;
        for (const Groups& v : e.vertices) pl.points.push_back(p.Apply(Real(v, 10), Real(v, 20)));
        sheet_.polylines.push_back(std::move(pl));
      }
      // Bit 1 of group 70 closes the polyline; the closing stroke is drawn only for more than two
      // vertices, so a closed two-vertex polyline is not drawn twice.
      const bool closed = (static_cast<int>(Real(e.groups, 70)) & 1) != 0;
      for (std::size_t i = 0; i < e.vertices.size(); ++i) {
        const double x = Real(e.vertices[i], 10), y = Real(e.vertices[i], 20);
        add(x - w / 2, y - w / 2);
        add(x + w / 2, y + w / 2);
        if (i + 1 < e.vertices.size() || (closed && e.vertices.size() > 2)) {
          const Groups& n = e.vertices[(i + 1) % e.vertices.size()];
          stroke(x, y, Real(n, 10), Real(n, 20));
        }
        // A bulge in group 42 makes an arc to the next vertex; its box is bounded by a circle at
        // the chord's middle of radius half the chord times max(1, |bulge|), plus half the width.
        // A chord of 10 with bulge 1 gives 5 + w/2.
        if (Real(e.vertices[i], 42) != 0 && !e.vertices.empty()) {
          // An arc to the next vertex: within the circle over the chord.
          const Groups& n = e.vertices[(i + 1) % e.vertices.size()];
          const double mx = (x + Real(n, 10)) / 2, my = (y + Real(n, 20)) / 2;
          const double r = std::hypot(Real(n, 10) - x, Real(n, 20) - y) / 2 *
                               std::max(1.0, std::fabs(Real(e.vertices[i], 42))) + w / 2;
          add(mx - r, my - r);
          add(mx + r, my + r);
        }
      }
    } else if (e.kind == "TEXT") {
      // Groups 72 and 73 give the horizontal and vertical justification; the position is the
      // alignment point (11, 21) unless 72 is 0, 3 or 5 and 73 is 0, when it is the first point
      // (10, 20).
      const int h72 = static_cast<int>(Real(g, 72)), v73 = static_cast<int>(Real(g, 73));
      const bool aligned = (h72 != 0 && h72 != 3 && h72 != 5) || v73 != 0;
      const double ax = aligned ? Real(g, 11) : Real(g, 10);
      const double ay = aligned ? Real(g, 21) : Real(g, 20);
      const auto [X, Y] = p.Apply(ax, ay);
      // The height follows the placement's y scale; the angle adds group 50 (degrees) to the
      // placement's turn, and group 41 is the width factor, 1 when absent.
      const double h = Real(g, 40) * p.sy;
      const std::string text = DxfDecodeText(Str(g, 1));
      SheetText t;
      t.text = text;
      t.layer = Str(g, 8);
      t.x = X;
      t.y = Y;
      t.order = order;
      // 72 values 3 and 5 fall through to Left, with the position taken from the first point
      // above.
      const TextAlignH H = h72 == 1 ? TextAlignH::Centre : h72 == 2 ? TextAlignH::Right
                           : h72 == 4 ? TextAlignH::Middle : TextAlignH::Left;
      const TextAlignV V = v73 == 1 ? TextAlignV::Bottom : v73 == 2 ? TextAlignV::Middle
                           : v73 == 3 ? TextAlignV::Top : TextAlignV::Baseline;
      t.box = BoxOfText(text, X, Y, h, Real(g, 50) * std::numbers::pi / 180 + p.angle, H, V,
                        Real(g, 41, 1));
      // An empty text or one of no height adds nothing to the box and is not recorded.
      if (!text.empty() && h > 0) {
        box.Add(t.box.XMin(), t.box.YMin());
        box.Add(t.box.XMax(), t.box.YMax());
        sheet_.texts.push_back(std::move(t));
      }
    } else if ((e.kind == "INSERT" || e.kind == "DIMENSION") && depth < 8) {
      // Groups 13/23 and 14/24 are the definition points that LengthOf measures; group 1 is the
      // text written over the measurement, often blank.
      if (e.kind == "DIMENSION" && depth == 0)
        sheet_.dimensions.push_back(
            {Real(g, 13), Real(g, 23), Real(g, 14), Real(g, 24), Str(g, 1), order});
      // A dimension whose block is missing is still recorded but draws nothing.
      const auto it = blocks_.find(Str(g, 2));
      if (it == blocks_.end()) return;
      // A DIMENSION's block is drawn at the outer placement as it stands; only an INSERT sets up
      // its own placement.
      Place q = p;
      if (e.kind == "INSERT") {
        // The block's base to the insertion point, scaled and turned, inside the outer place.
        const auto [X, Y] = p.Apply(Real(g, 10), Real(g, 20));
        q.x = X;
        q.y = Y;
        q.sx = p.sx * Real(g, 41, 1);
        q.sy = p.sy * Real(g, 42, 1);
        q.angle = p.angle + Real(g, 50) * std::numbers::pi / 180;
        const Block& b = it->second;
        const double c = std::cos(q.angle), s = std::sin(q.angle);
        // Takes off the block's base as placed by the new scale and turn, so the base lands on the
        // insertion point: base (5, 0), scale 2, no turn and insertion (100, 0) give q.x 90, and
        // the base maps to 90 + 10 = 100.
        q.x -= b.bx * q.sx * c - b.by * q.sy * s;
        q.y -= b.bx * q.sx * s + b.by * q.sy * c;
      }
      // Every entity drawn from the block shares the outer entity's order, so a block's texts and
      // strokes count as one entity in the checks.
      for (const RawEntity& inner : it->second.entities) Expand(inner, q, order, box, depth + 1);
    }
  }

  Sheet& sheet_;
  std::map<std::string, Block> blocks_;
};

// Rounds to one decimal before formatting, so messages stay short and stable: 12.34 gives 12.3.
std::string F(double v) { return FormatRealTrimmed(std::nearbyint(v * 10) / 10); }

std::string Where(const SheetText& t) {
  return "'" + t.text + "' at (" + F(t.x) + ", " + F(t.y) + ")";
}

// "-t x b x L" or "-t x b1/b2 x L": a plate's callout.
bool IsPlateCallout(const std::string& text) {
  // Reads the text one character after the '-': each separator must follow a digit; '/' is allowed
  // only between the two widths (after the first 'x'), and '+' only in the length after a sloping
  // width (two 'x's and one '/' read). "-10x200/150x100+200" passes, "-10x200x100+200" does not,
  // and a blank anywhere fails it.
  if (text.size() < 2 || text[0] != '-') return false;
  int times = 0, slashes = 0, pluses = 0;
  bool digit = false;  // the part read so far has a digit
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == 'x' || c == '/' || c == '+') {
      if (!digit) return false;
      (c == 'x' ? times : c == '/' ? slashes : pluses) += 1;
      if (c == '/' && times != 1) return false;
      if (c == '+' && (times != 2 || slashes != 1)) return false;
      digit = false;
    } else if (c != '.') {
      return false;
    }
  }
  // The text must end on a digit, with exactly two 'x's, at most one '/' and at most two '+'s.
  return digit && times == 2 && slashes <= 1 && pluses <= 2;
}

// "2n BULONG ...": a bolt group's callout.
bool IsBoltCallout(const std::string& text) {
  // One or more leading digits, any blanks, then BULONG: "12 BULONG M20" passes, and "BULONG"
  // alone does not.
  std::size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == 0) return false;
  while (i < text.size() && text[i] == ' ') ++i;
  return text.compare(i, 6, "BULONG") == 0;
}

std::size_t ScheduleOrder(const Sheet& sheet) {
  // The first text equal to the schedule's title; with none, every entity's order counts as before
  // the schedule.
  for (const SheetText& t : sheet.texts)
    if (t.text == "Bảng thống kê thép") return t.order;
  return sheet.entities.size();
}

}  // namespace

std::vector<double> NumbersIn(const std::string& text) {
  // Each number starts at a digit and runs over digits and dots, so a sign is never part of it:
  // "-10x200/150" gives 10, 200 and 150. A run that ParseReal cannot read, such as "1.5.2", gives
  // 0.
  std::vector<double> v;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
    // The run [start, i) holds digits and dots only.
    v.push_back(ParseReal(text.substr(start, i - start)).value_or(0));
  }
  return v;
}

double BoltDiameterOf(const std::string& text) {
  // The number after the last "%%c", else after the last "%%C"; "%%c" is tried through the whole
  // text before "%%C" is.
  for (const std::string_view sign : {"%%c", "%%C"}) {
    const std::size_t at = text.rfind(sign);
    if (at != std::string::npos) {
      const std::vector<double> n = NumbersIn(text.substr(at + sign.size()));
      return n.empty() ? 0 : n.front();
    }
  }
  // Without a diameter sign, the number after the last 'M' followed by a digit: "4 BULONG M20x60"
  // gives 20. An 'M' at position 0 is not looked at, and 0 means no diameter was found.
  for (std::size_t at = text.rfind('M'); at != std::string::npos && at > 0;
       at = text.rfind('M', at - 1))
    if (at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9')
      return NumbersIn(text.substr(at + 1)).front();
  return 0;
}

bool Shares(const SheetBox& a, const SheetBox& b, double margin) {
  // An empty box shares with nothing.
  if (a.empty || b.empty) return false;
  const double across = std::min(a.xmax, b.xmax) - std::max(a.xmin, b.xmin);
  const double up = std::min(a.ymax, b.ymax) - std::max(a.ymin, b.ymin);
  // Both overlaps must exceed the margin: boxes overlapping 3 across and 1 up do not share at
  // margin 2.
  return across > margin && up > margin;
}

Sheet ReadSheet(const std::string& dxfBytes) {
  Sheet sheet;
  Reader(sheet).Read(dxfBytes);
  return sheet;
}

std::vector<std::string> OverlappingTexts(const Sheet& sheet) {
  // Indexes sorted by the left edge of each box, so the scan can stop early.
  std::vector<std::size_t> byX(sheet.texts.size());
  for (std::size_t i = 0; i < byX.size(); ++i) byX[i] = i;
  std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) {
    return sheet.texts[a].box.XMin() < sheet.texts[b].box.XMin();
  });
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < byX.size(); ++i) {
    const SheetText& a = sheet.texts[byX[i]];
    for (std::size_t j = i + 1; j < byX.size(); ++j) {
      const SheetText& b = sheet.texts[byX[j]];
      // Later texts start even further right, so none of them can reach a.
      if (b.box.XMin() > a.box.XMax()) break;
      // A cheap test on the y ranges before the exact test of the turned boxes.
      if (b.box.YMin() > a.box.YMax() || a.box.YMin() > b.box.YMax()) continue;
      if (TextBoxesOverlap(a.box, b.box)) pairs.push_back(Where(a) + " / " + Where(b));
    }
  }
  return pairs;
}

namespace {

// The circles that are mark bubbles, each with the orders of the texts standing in it: a text as
// high as a bubble (at least 0.4 of its radius) whose box centre is within 0.6 radius of the
// circle's centre (a callout's number at the centre, a title mark's number in its upper half).
std::map<const SheetCircle*, std::set<std::size_t>> BubblesWithTexts(const Sheet& sheet) {
  // Keys point into sheet.circles, so the map holds only while the sheet is unchanged. Only
  // circles with at least one text appear: for radius 5, a text at least 2 high whose centre is
  // within 3 of the circle's.
  std::map<const SheetCircle*, std::set<std::size_t>> out;
  for (const SheetCircle& c : sheet.circles)
    for (const SheetText& t : sheet.texts)
      if (t.box.height >= 0.4 * c.r &&
          std::hypot(t.box.cx - c.x, t.box.cy - c.y) <= 0.6 * c.r)
        out[&c].insert(t.order);
  return out;
}

}  // namespace

namespace {

// The strokes by the cells of a coarse grid they reach into.
class StrokeGrid {
 public:
  // Cells are 20 drawing units square; a stroke is listed in every cell of its bounding box, so a
  // long diagonal fills the whole rectangle of cells it spans.
  explicit StrokeGrid(const Sheet& sheet) : sheet_(sheet) {
    for (std::size_t i = 0; i < sheet.strokes.size(); ++i) {
      const SheetStroke& s = sheet.strokes[i];
      for (long x = Cell(std::min(s.x1, s.x2)); x <= Cell(std::max(s.x1, s.x2)); ++x)
        for (long y = Cell(std::min(s.y1, s.y2)); y <= Cell(std::max(s.y1, s.y2)); ++y)
          grid_[{x, y}].push_back(i);
    }
  }
  // The strokes that cross the box (shrunk as for an overlap), but those of the entities skipped.
  std::vector<const SheetStroke*> Crossing(const TextBox& b, const std::set<std::size_t>& skip) const {
    // A stroke is listed in several cells; seen makes sure each is tested once.
    std::set<std::size_t> seen;
    std::vector<const SheetStroke*> out;
    for (long x = Cell(b.XMin()); x <= Cell(b.XMax()); ++x)
      for (long y = Cell(b.YMin()); y <= Cell(b.YMax()); ++y) {
        const auto it = grid_.find({x, y});
        if (it == grid_.end()) continue;
        for (const std::size_t i : it->second) {
          const SheetStroke& s = sheet_.strokes[i];
          // Strokes are skipped by entity order, so one skipped order hides every stroke of an
          // inserted block.
          if (skip.count(s.order) || !seen.insert(i).second) continue;
          if (TextBoxCrossesSegment(b, s.x1, s.y1, s.x2, s.y2)) out.push_back(&s);
        }
      }
    return out;
  }

 private:
  // floor keeps negative coordinates in their own cell: -0.5 goes to cell -1, not 0.
  static long Cell(double v) { return static_cast<long>(std::floor(v / 20)); }
  const Sheet& sheet_;
  std::map<std::pair<long, long>, std::vector<std::size_t>> grid_;
};

std::string StrokeName(const Sheet& sheet, const SheetStroke& s) {
  // The stroke's kind is that of its top-level entity, found through the order.
  return sheet.kinds[s.order] + " #" + std::to_string(s.order) + " (" + F(s.x1) + ", " + F(s.y1) +
         ")-(" + F(s.x2) + ", " + F(s.y2) + ")";
}

}  // namespace

std::vector<std::string> TextsOnLines(const Sheet& sheet) {
  // The grid is built once and shared by every text.
  const StrokeGrid strokes(sheet);
  // A text's own bubble: the circle entity it stands in.
  std::map<std::size_t, std::set<std::size_t>> ownCircles;  // text order -> circle orders
  for (const auto& [circle, texts] : BubblesWithTexts(sheet))
    for (const std::size_t t : texts) ownCircles[t].insert(circle->order);
  std::vector<std::string> out;
  for (const SheetText& t : sheet.texts) {
    // A text is not faulted for its own entity's strokes (a block holding it shares its order) or
    // for the rings of its own bubble.
    std::set<std::size_t> skip = ownCircles[t.order];
    skip.insert(t.order);
    for (const SheetStroke* s : strokes.Crossing(t.box, skip))
      if (skip.insert(s->order).second) out.push_back(Where(t) + " on " + StrokeName(sheet, *s));
  }
  return out;
}

std::vector<std::string> IntersectingBubbles(const Sheet& sheet) {
  // The number of a bubble is the last text standing in it, in text order.
  std::vector<const SheetCircle*> bubbles;
  std::map<const SheetCircle*, std::string> number;
  for (const auto& [circle, texts] : BubblesWithTexts(sheet)) {
    bubbles.push_back(circle);
    for (const SheetText& t : sheet.texts)
      if (texts.count(t.order)) number[circle] = t.text;
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < bubbles.size(); ++i)
    for (std::size_t j = i + 1; j < bubbles.size(); ++j) {
      const SheetCircle &a = *bubbles[i], &b = *bubbles[j];
      const double d = std::hypot(a.x - b.x, a.y - b.y);
      // Concentric circles (a title mark's two rings) are never compared, and circles only
      // touching (d equal to r1 + r2) are not reported.
      if (d < 1e-6 || d >= a.r + b.r) continue;
      const auto name = [&](const SheetCircle& c) {
        return "bubble '" + number[&c] + "' at (" + F(c.x) + ", " + F(c.y) + ") r " + F(c.r);
      };
      out.push_back(name(a) + " / " + name(b));
    }
  return out;
}

std::vector<std::string> DimensionsThroughBubbles(const Sheet& sheet) {
  std::vector<std::string> out;
  for (const auto& [c, texts] : BubblesWithTexts(sheet)) {
    std::string number;
    for (const SheetText& t : sheet.texts)
      if (texts.count(t.order)) number = t.text;
    // The largest circle sharing this centre bounds the title mark, whose own dimension lines stay
    // inside it.
    double outer = c->r;  // a title mark's outer circle holds the mark's own lines
    for (const SheetCircle& o : sheet.circles)
      if (std::hypot(o.x - c->x, o.y - c->y) < 1e-6) outer = std::max(outer, o.r);
    // The 2 % margin lets strokes that end on the outer ring count as inside.
    const double inside = 1.02 * outer;
    for (const SheetStroke& s : sheet.strokes) {
      // Only strokes of DIMENSION entities are checked, not the bubble's own circle or a block
      // holding its texts.
      if (s.order == c->order || texts.count(s.order) || sheet.kinds[s.order] != "DIMENSION")
        continue;
      // A stroke whose box lies clear of the bubble's square cannot come near it.
      if (std::max(s.x1, s.x2) < c->x - c->r || std::min(s.x1, s.x2) > c->x + c->r ||
          std::max(s.y1, s.y2) < c->y - c->r || std::min(s.y1, s.y2) > c->y + c->r)
        continue;
      // A stroke with both ends inside the title mark is part of the mark.
      if (std::hypot(s.x1 - c->x, s.y1 - c->y) <= inside &&
          std::hypot(s.x2 - c->x, s.y2 - c->y) <= inside)
        continue;
      // The nearest point of the segment: the centre's projection clamped to it, so segment (0,
      // 0)-(10, 0) and centre (4, 3) give t 0.4 and distance 3.
      const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
      const double t =
          len2 > 0 ? std::clamp(((c->x - s.x1) * dx + (c->y - s.y1) * dy) / len2, 0.0, 1.0) : 0;
      // 0.95 r keeps a line that only grazes the ring from counting.
      if (std::hypot(s.x1 + t * dx - c->x, s.y1 + t * dy - c->y) < 0.95 * c->r) {
        out.push_back("bubble '" + number + "' at (" + F(c->x) + ", " + F(c->y) + ") r " +
                      F(c->r) + " through " + StrokeName(sheet, s));
        // One message per bubble: the first dimension stroke found.
        break;
      }
    }
  }
  return out;
}

std::vector<DetailCell> DetailCells(const Sheet& sheet) {
  // Title marks are looked for only before the schedule.
  const std::size_t schedule = ScheduleOrder(sheet);
  // Without a ground line every x passes the test against the frame's right end.
  const double frameRight = sheet.groundLine.empty ? -1e300 : sheet.groundLine.xmax;
  // A later circle with the same order replaces an earlier one, so the map keeps the last circle
  // of each entity.
  std::map<std::size_t, const SheetCircle*> circleAt;
  for (const SheetCircle& c : sheet.circles) circleAt[c.order] = &c;
  std::map<std::size_t, const SheetText*> textAt;
  // emplace keeps the first text of each order.
  for (const SheetText& t : sheet.texts) textAt.emplace(t.order, &t);
  std::vector<DetailCell> cells;
  // A title mark is four entities in a row: an outer circle, a smaller concentric circle, a LINE
  // and the mark's text.
  for (std::size_t i = 0; i + 3 < schedule; ++i) {
    const auto a = circleAt.find(i), b = circleAt.find(i + 1);
    const auto t = textAt.find(i + 3);
    if (a == circleAt.end() || b == circleAt.end() || t == textAt.end()) continue;
    if (sheet.kinds[i + 2] != "LINE") continue;
    const SheetCircle &outer = *a->second, &inner = *b->second;
    if (std::hypot(outer.x - inner.x, outer.y - inner.y) > 1e-6 || !(inner.r < outer.r)) continue;
    // Title marks at or left of the ground line's right end belong to the frame's drawing and
    // start no detail.
    if (outer.x <= frameRight) continue;
    // Each cell ends where the next one starts, and the last ends at the schedule.
    if (!cells.empty()) cells.back().end = i;
    cells.push_back({t->second->text, {}, i, schedule});
  }
  // A cell's box is the union of the boxes of the entities it holds.
  for (DetailCell& c : cells)
    for (std::size_t i = c.first; i < c.end; ++i) c.box.Add(sheet.entities[i]);
  return cells;
}

std::vector<std::string> OverlappingCells(const std::vector<DetailCell>& cells) {
  // Cells sharing more than 2 units both ways are reported, numbered from 1 in the order found.
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j)
      if (Shares(cells[i].box, cells[j].box, 2))
        pairs.push_back("detail " + cells[i].mark + " (#" + std::to_string(i + 1) + ") / detail " +
                        cells[j].mark + " (#" + std::to_string(j + 1) + ")");
  return pairs;
}

std::vector<std::string> OutsideHeaderExtents(const Sheet& sheet) {
  // A sheet without extents gives one message, and no entity is checked.
  if (!sheet.header) return {"no $EXTMIN / $EXTMAX"};
  const SheetBox& h = *sheet.header;
  // The 1e-3 tolerance spares rounding in the written extents.
  constexpr double tol = 1e-3;
  std::vector<std::string> out;
  for (std::size_t i = 0; i < sheet.entities.size(); ++i) {
    const SheetBox& b = sheet.entities[i];
    if (b.empty) continue;
    if (b.xmin < h.xmin - tol || b.ymin < h.ymin - tol || b.xmax > h.xmax + tol ||
        b.ymax > h.ymax + tol)
      out.push_back(sheet.kinds[i] + " #" + std::to_string(i) + " (" + F(b.xmin) +
                    ", " + F(b.ymin) + ")-(" + F(b.xmax) + ", " +
                    F(b.ymax) + ")");
  }
  return out;
}

std::vector<ScheduleLine> ScheduleLines(const Sheet& sheet) {
  // The last text equal to the title is used, where ScheduleOrder takes the first.
  const SheetText* title = nullptr;
  for (const SheetText& t : sheet.texts)
    if (t.text == "Bảng thống kê thép") title = &t;
  // No title, no rows.
  if (!title) return {};
  // The title is centred 100 units right of the table's left edge, its baseline one title height
  // above the top line; rows are 10 units high under a header of two.
  const double X = title->x - 100, Y = title->y - title->box.height;
  // Later texts of the same row and column replace earlier ones.
  std::map<int, std::map<int, std::string>> cells;  // row, column centre -> text
  for (const SheetText& t : sheet.texts) {
    if (t.order < title->order) continue;
    const double yc = t.y + t.box.height / 2;
    // Rows count from the table's top line in steps of 10, less one: a text centred 25 below the
    // top line falls in row 1, and texts centred within 20 of it (the header) or above it are
    // skipped.
    const int row = static_cast<int>(std::floor((Y - yc) / 10)) - 1;
    if (row < 1) continue;
    // Columns are keyed by the insertion point's whole offset from the left edge; only the keys
    // 15, 45, 90, 120 and 160 are read below.
    const int column = static_cast<int>(std::lround(t.x - X));
    cells[row][column] = t.text;
  }
  std::vector<ScheduleLine> lines;
  for (const auto& [row, c] : cells) {
    const auto at = [&](int x) {
      const auto it = c.find(x);
      return it == c.end() ? std::string() : it->second;
    };
    // A row with no text in the number column is taken as the totals and skipped.
    if (at(15).empty()) continue;  // the totals
    ScheduleLine l;
    // The number and quantity are read with atoi, so text that does not start with digits gives 0.
    l.number = std::atoi(at(15).c_str());
    l.shape = at(45);
    l.lengthOrArea = ParseReal(at(90)).value_or(0);
    l.quantity = std::atoi(at(120).c_str());
    l.unitMass = ParseReal(at(160)).value_or(0);
    lines.push_back(l);
  }
  return lines;
}

namespace {

// The plate and bolt callouts of the details (with `frame`, also those standing before the first
// detail: the member plates' callouts of the frame's drawing), each with its bubble's number.
std::vector<Callout> CalloutsOf(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                bool frame) {
  // Each callout is placed in a cell by its order; texts in no cell are dropped unless frame takes
  // those before the first detail.
  std::vector<Callout> out;
  // With no detail cells, the frame's drawing runs up to the schedule.
  const std::size_t firstDetail = cells.empty() ? ScheduleOrder(sheet) : cells.front().first;
  const DetailCell frameCell{"", {}, 0, firstDetail};
  for (const SheetText& t : sheet.texts) {
    if (!IsPlateCallout(t.text) && !IsBoltCallout(t.text)) continue;
    const DetailCell* cell = nullptr;
    // The cells do not overlap, so at most one holds the order.
    for (const DetailCell& c : cells)
      if (t.order >= c.first && t.order < c.end) cell = &c;
    if (!cell && frame && t.order < firstDetail) cell = &frameCell;
    if (!cell) continue;
    // The bubble: a circle as large as the text on the shelf a quarter height under the
    // baseline, at an end of the text; its number stands at its centre.
    const double h = t.box.height, shelf = t.y - 0.25 * h;
    // Among the circles in the text's cell that sit on its shelf, the nearest to the text's centre
    // across, within half its width plus 4 heights.
    const SheetCircle* bubble = nullptr;
    double best = 1e300;
    for (const SheetCircle& c : sheet.circles) {
      if (c.order < cell->first || c.order >= cell->end) continue;
      // The radius within 1 % of the text height and the centre within 5 % of it from the shelf: a
      // 2.5 high text needs r from 2.475 to 2.525 and a centre within 0.125 of y - 0.625.
      if (std::fabs(c.r - h) > 0.01 * h || std::fabs(c.y - shelf) > 0.05 * h) continue;
      const double d = std::fabs(c.x - t.box.cx);
      if (d < t.box.halfWidth + 4 * h && d < best) best = d, bubble = &c;
    }
    // mark stays 0 when no bubble is found or its number does not read as a number.
    Callout co{t.text, 0, cell->mark};
    // The bubble's number is one of the next two entities after its circle, standing within 0.3 of
    // the text height from its centre.
    if (bubble)
      for (const SheetText& n : sheet.texts)
        if (n.order > bubble->order && n.order <= bubble->order + 2 &&
            std::hypot(n.box.cx - bubble->x, n.box.cy - bubble->y) < 0.3 * h)
          co.mark = std::atoi(n.text.c_str());
    out.push_back(co);
  }
  return out;
}

}  // namespace

std::vector<Callout> DetailCallouts(const Sheet& sheet, const std::vector<DetailCell>& cells) {
  return CalloutsOf(sheet, cells, false);
}

namespace {

// A closed rectangle with sides along the axes: its box.
std::optional<SheetBox> Rectangle(const SheetPolyline& p) {
  // Five points: four corners and the first repeated to close it.
  if (p.points.size() != 5) return std::nullopt;
  SheetBox b;
  for (const auto& [x, y] : p.points) b.Add(x, y);
  // Every point must lie on a vertical side and on a horizontal side of the box, that is on a
  // corner; a turned rectangle fails.
  for (const auto& [x, y] : p.points)
    if ((std::fabs(x - b.xmin) > 1e-6 && std::fabs(x - b.xmax) > 1e-6) ||
        (std::fabs(y - b.ymin) > 1e-6 && std::fabs(y - b.ymax) > 1e-6))
      return std::nullopt;
  return b;
}

}  // namespace

std::vector<BoltView> BoltViews(const Sheet& sheet, const std::vector<DetailCell>& cells) {
  std::vector<BoltView> out;
  // A bolt found at `order`, its shank `shank` long and d across on the sheet: the diameter of
  // the cell's one bolt callout scales it; where the cell calls out several, the cell's scale
  // gives the diameter to match with one of them.
  const auto add = [&](std::size_t order, double shank, double under, double d) {
    // The cell holding the order; a bolt drawn outside every cell is dropped.
    const DetailCell* cell = nullptr;
    for (const DetailCell& c : cells)
      if (order >= c.first && order < c.end) cell = &c;
    if (!cell) return;
    std::set<int> diameters;
    for (const SheetText& t : sheet.texts)
      if (t.order >= cell->first && t.order < cell->end && IsBoltCallout(t.text))
        diameters.insert(static_cast<int>(BoltDiameterOf(t.text)));
    // One diameter called out in the cell sets the scale by itself: d 4 units across with M20
    // makes a shank 15 units long read 75 mm.
    if (diameters.size() == 1) {
      const double dmm = *diameters.begin();
      out.push_back({cell->mark, dmm, shank / d * dmm, under / d * dmm});
      return;
    }
    // With no single diameter, the cell's scale must turn d into a whole diameter that the cell
    // calls out: scale 5 and d 4 give 20, which must be among them.
    const double scale = CellScale(sheet, *cell);
    const double dmm = std::nearbyint(d * scale);
    // A scale of 0 (no usable dimension in the cell) adds nothing.
    if (scale > 0 && std::fabs(d * scale - dmm) < 1e-3 && diameters.count(static_cast<int>(dmm)))
      out.push_back({cell->mark, dmm, shank * scale, under * scale});
  };
  // Five polylines in a row, each a rectangle and each its own top-level entity in consecutive
  // order.
  for (std::size_t i = 0; i + 5 <= sheet.polylines.size(); ++i) {
    std::optional<SheetBox> r[5];
    bool run = true;
    for (std::size_t j = 0; j < 5 && run; ++j) {
      r[j] = Rectangle(sheet.polylines[i + j]);
      // run becomes false at the first break, and the loop stops there.
      run = r[j] && sheet.polylines[i + j].order == sheet.polylines[i].order + j;
    }
    if (!run) continue;
    // Along x or along y: the five follow one another on that axis.
    for (const bool alongX : {true, false}) {
      const auto lo = [&](int j) { return alongX ? r[j]->xmin : r[j]->ymin; };
      const auto hi = [&](int j) { return alongX ? r[j]->xmax : r[j]->ymax; };
      const auto across = [&](int j) { return alongX ? r[j]->ymax - r[j]->ymin
                                                     : r[j]->xmax - r[j]->xmin; };
      bool chain = true;
      // Each part's far end must meet the next part's near end.
      for (int j = 0; j < 4; ++j) chain = chain && std::fabs(hi(j) - lo(j + 1)) < 1e-6;
      // The head is 0.6 d long, the end as thick as the shank (d across).
      const double d = across(1);
      // Part 0 is the head, 0.6 d long; parts 1 and 4 are d across; part 4 must have some length.
      if (!chain || !(d > 0) || std::fabs(across(4) - d) > 1e-6 || !(hi(4) > lo(4)) ||
          std::fabs((hi(0) - lo(0)) - 0.6 * d) > 1e-6)
        continue;
      // shank is part 1's length and under runs from part 1's start to part 4's end.
      add(sheet.polylines[i].order, hi(1) - lo(1), hi(4) - lo(1), d);
    }
  }
  // A bolt at a slope (under a sloped member): its axis line, then the same five parts, each
  // four lines round a rotated rectangle whose first line runs along the axis.
  for (std::size_t i = 0; i + 21 <= sheet.lines.size(); ++i) {
    // A sloped bolt takes 21 LINE entities of consecutive orders: its axis, then four lines for
    // each of the five parts.
    const SheetLine& axis = sheet.lines[i];
    bool run = true;
    // The orders must run on without a gap from the axis.
    for (std::size_t j = 1; j <= 20 && run; ++j)
      run = sheet.lines[i + j].order == axis.order + j;
    // A zero-length axis gives no direction.
    const double ax = axis.x2 - axis.x1, ay = axis.y2 - axis.y1, al = std::hypot(ax, ay);
    if (!run || !(al > 0)) continue;
    const double ux = ax / al, uy = ay / al;
    const auto on = [&](double x, double y) { return x * ux + y * uy; };
    double lo[5], hi[5], across[5];
    for (int k = 0; k < 5 && run; ++k) {
      const SheetLine* q[4];
      for (int m = 0; m < 4; ++m) q[m] = &sheet.lines[i + 1 + 4 * k + m];
      // Each part's four lines must join end to start round the rectangle, the last back to the
      // first.
      for (int m = 0; m < 4 && run; ++m)
        run = std::fabs(q[m]->x2 - q[(m + 1) % 4]->x1) < 1e-6 &&
              std::fabs(q[m]->y2 - q[(m + 1) % 4]->y1) < 1e-6;
      const double dx = q[0]->x2 - q[0]->x1, dy = q[0]->y2 - q[0]->y1;
      // The first line's cross product with the axis direction must vanish, so it runs along the
      // axis.
      run = run && std::fabs(dx * uy - dy * ux) < 1e-6;
      lo[k] = on(q[0]->x1, q[0]->y1);
      hi[k] = on(q[0]->x2, q[0]->y2);
      // The second line runs across the axis, so its length is the part's width.
      across[k] = std::hypot(q[1]->x2 - q[1]->x1, q[1]->y2 - q[1]->y1);
    }
    if (!run) continue;
    bool chain = true;
    // The same chain and the same proportions as for the straight bolts.
    for (int k = 0; k < 4; ++k) chain = chain && std::fabs(hi[k] - lo[k + 1]) < 1e-6;
    const double d = across[1];
    if (!chain || !(d > 0) || std::fabs(across[4] - d) > 1e-6 || !(hi[4] > lo[4]) ||
        std::fabs((hi[0] - lo[0]) - 0.6 * d) > 1e-6)
      continue;
    add(axis.order, hi[1] - lo[1], hi[4] - lo[1], d);
  }
  return out;
}

namespace {

const DetailCell* CellOf(const std::vector<DetailCell>& cells, std::size_t order) {
  for (const DetailCell& c : cells)
    if (order >= c.first && order < c.end) return &c;
  return nullptr;
}

// The count of equal pitches a dimension's text writes once ("4x98=392": 4), else 0.
int EqualPitchCount(const SheetDimension& d) {
  // The count, pitch and sum must read as numbers, with the count whole and at least 1 and count
  // times pitch equal to the sum: "4x98=392" gives 4, while "4x98=390" and "x98=392" give 0.
  const std::size_t x = d.text.find('x'), eq = d.text.find('=');
  if (x == std::string::npos || eq == std::string::npos || eq < x) return 0;
  const std::optional<double> count = ParseReal(d.text.substr(0, x));
  const std::optional<double> pitch = ParseReal(d.text.substr(x + 1, eq - x - 1));
  const std::optional<double> sum = ParseReal(d.text.substr(eq + 1));
  if (!count || !pitch || !sum || *count < 1 || *count != std::nearbyint(*count) ||
      std::fabs(*count * *pitch - *sum) > 1e-6)
    return 0;
  return static_cast<int>(*count);
}

// A dimension's text as a number (nothing when it is not one); equal pitches give their sum.
std::optional<double> DimensionValue(const SheetDimension& d) {
  // Equal pitches read as their sum, so "4x98=392" gives 392.
  if (EqualPitchCount(d) > 0) return ParseReal(d.text.substr(d.text.find('=') + 1));
  // Blanks round the text are dropped; a text of blanks gives nothing.
  const std::size_t a = d.text.find_first_not_of(' '), b = d.text.find_last_not_of(' ');
  if (a == std::string::npos) return std::nullopt;
  return ParseReal(d.text.substr(a, b - a + 1));
}

// The distance between the two definition points as drawn, in drawing units.
double LengthOf(const SheetDimension& d) { return std::hypot(d.x2 - d.x1, d.y2 - d.y1); }

// A polyline that ends where it starts, with at least three corners.
bool IsClosed(const SheetPolyline& p) {
  // Four points (three corners and the first again) are the fewest that close.
  return p.points.size() >= 4 && std::fabs(p.points.front().first - p.points.back().first) < 1e-6 &&
         std::fabs(p.points.front().second - p.points.back().second) < 1e-6;
}

double PolygonArea(const SheetPolyline& p) {
  // The shoelace sum over consecutive points does not join the last to the first, so the polyline
  // must repeat its first point: the square (0, 0), (2, 0), (2, 2), (0, 2), (0, 0) sums to 8 and
  // gives 4.
  double a = 0;
  for (std::size_t i = 0; i + 1 < p.points.size(); ++i)
    a += p.points[i].first * p.points[i + 1].second - p.points[i + 1].first * p.points[i].second;
  return std::fabs(a) / 2;
}

bool OnBoundary(const SheetBox& b, double x, double y, double tol) {
  // The span of each side, grown by tol at both ends.
  const bool inX = x >= b.xmin - tol && x <= b.xmax + tol;
  const bool inY = y >= b.ymin - tol && y <= b.ymax + tol;
  // Near a vertical side's line within its y span, or near a horizontal side's line within its x
  // span.
  return (inY && (std::fabs(x - b.xmin) < tol || std::fabs(x - b.xmax) < tol)) ||
         (inX && (std::fabs(y - b.ymin) < tol || std::fabs(y - b.ymax) < tol));
}

std::string Joined(const std::vector<double>& values) {
  std::string s;
  // Values joined with " + ", as in "50 + 100 + 50".
  for (const double v : values) s += (s.empty() ? "" : " + ") + FormatRealTrimmed(v);
  return s;
}

}  // namespace

std::vector<std::string> ZeroLengthDimensions(const Sheet& sheet) {
  // A dimension is reported when its definition points coincide or its value reads 0.
  std::vector<std::string> out;
  for (const SheetDimension& d : sheet.dimensions) {
    const std::optional<double> v = DimensionValue(d);
    // A text that is not a number gives no value and is checked by length only.
    if (LengthOf(d) < 1e-9 || (v && *v == 0))
      out.push_back("'" + d.text + "' from (" + F(d.x1) + ", " + F(d.y1) + ") to (" + F(d.x2) +
                    ", " + F(d.y2) + ")");
  }
  return out;
}

double CellScale(const Sheet& sheet, const DetailCell& cell) {
  // Each ratio is millimetres per drawing unit, one for each dimension of the cell.
  std::vector<double> ratios;
  for (const SheetDimension& d : sheet.dimensions) {
    if (d.order < cell.first || d.order >= cell.end) continue;
    const std::optional<double> v = DimensionValue(d);
    // Dimensions with no value, or a value or length of 0, give no ratio.
    if (v && *v > 0 && LengthOf(d) > 1e-6) ratios.push_back(*v / LengthOf(d));
  }
  if (ratios.empty()) return 0;
  // The median (the upper one for an even count) leaves out a dimension drawn at another scale:
  // ratios 5, 5 and 10 give 5. 0 means no scale, which callers skip.
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  return ratios[ratios.size() / 2];
}

double DrawnPlateMass(const Sheet& sheet, const DetailCell& cell, const std::string& callout) {
  // Callouts that do not read as a plate's sizes give 0.
  const std::optional<PlateCalloutSizes> sizes = ReadPlateCallout(callout);
  if (!sizes) return 0;
  const double t = sizes->t, b1 = sizes->b1, b2 = sizes->b2, L = sizes->length;
  // Steel at 7850 kg/m3; sizes in millimetres give kilograms.
  constexpr double kSteel = 7850e-9;  // kg/mm3
  // The mean width times the length times the thickness: "-10x200x300" gives 600000 mm3, 4.71 kg.
  const double listed = (b1 + b2) / 2 * L * t * kSteel;
  // A plate of one width is its listed mass; only a tapered one is looked for in the drawing.
  if (b1 == b2) return listed;
  // The plate's own outline: as long and as wide (at its widest) as the callout, in either
  // direction; its area over that of its box, times the box's.
  const double b = std::max(b1, b2);
  for (const SheetPolyline& p : sheet.polylines) {
    // A closed outline in the cell that is not an axis-aligned rectangle, since a tapered plate is
    // not one.
    if (p.order < cell.first || p.order >= cell.end || !IsClosed(p) || Rectangle(p)) continue;
    SheetBox box;
    for (const auto& [x, y] : p.points) box.Add(x, y);
    const double w = box.xmax - box.xmin, h = box.ymax - box.ymin;
    if (!(w > 0 && h > 0)) continue;
    // The box's proportions must match L / b either way up within 1 %, so the outline can be drawn
    // lying or standing.
    const double aspect = w / h;
    if (std::fabs(aspect / (L / b) - 1) > 0.01 && std::fabs(aspect / (b / L) - 1) > 0.01)
      continue;
    // The outline's share of its box, which needs no scale, times the full-size box: half a box of
    // 200 x 300 x 10 gives 2.355 kg.
    return PolygonArea(p) / (w * h) * b * L * t * kSteel;
  }
  // With no matching outline the mean width is used.
  return listed;
}

std::vector<std::string> PlateSizeConflicts(const Sheet& sheet,
                                            const std::vector<DetailCell>& cells,
                                            const std::vector<ScheduleLine>& rows) {
  // Three checks in turn: one callout text per mark, the schedule row's mass against the plate
  // drawn, and the rectangles that plate callouts point at.
  std::vector<std::string> out;
  // One text per mark, and the row's mass that of the plate drawn.
  std::map<int, Callout> first;
  // Only plate callouts that have a mark count; the first text found for each mark is kept.
  for (const Callout& c : DetailCallouts(sheet, cells)) {
    if (c.text.front() != '-' || c.mark == 0) continue;
    // A mark whose later callout reads differently is reported once for each such callout.
    const auto [it, added] = first.emplace(c.mark, c);
    if (!added && it->second.text != c.text)
      out.push_back("mark " + std::to_string(c.mark) + ": '" + it->second.text + "' (detail " +
                    it->second.cell + ") / '" + c.text + "' (detail " + c.cell + ")");
  }
  // The last row with the mark's number and the last cell with the callout's cell name are used.
  for (const auto& [mark, c] : first) {
    const ScheduleLine* row = nullptr;
    for (const ScheduleLine& r : rows)
      if (r.number == mark) row = &r;
    const DetailCell* cell = nullptr;
    for (const DetailCell& k : cells)
      if (k.mark == c.cell) cell = &k;
    if (!row || !cell) continue;
    const double mass = DrawnPlateMass(sheet, *cell, c.text);
    // The tolerance is 2 g plus 0.1 %: a plate of 4.71 kg may be listed up to 0.0067 kg off.
    if (std::fabs(row->unitMass - mass) > 0.002 + 1e-3 * mass)
      out.push_back("mark " + std::to_string(mark) + " '" + c.text + "': row " +
                    FormatRealTrimmed(row->unitMass) + " kg, as drawn " +
                    FormatRealTrimmed(std::nearbyint(mass * 1000) / 1000) + " kg");
  }
  // The views: a rectangle that a plate callout's leader starts on has the callout's sizes.
  std::map<std::size_t, const SheetLine*> lineAt;
  // Only top-level lines are keyed, by their entity order.
  for (const SheetLine& l : sheet.lines) lineAt[l.order] = &l;
  for (const SheetText& t : sheet.texts) {
    // A callout's leader is the entity two before its text, so texts before order 2 have none.
    if (!IsPlateCallout(t.text) || t.order < 2) continue;
    const DetailCell* cell = CellOf(cells, t.order);
    // The leader's first point is where it starts on the drawn plate.
    const auto leader = lineAt.find(t.order - 2);
    if (!cell || leader == lineAt.end()) continue;
    const double scale = CellScale(sheet, *cell);
    if (!(scale > 0)) continue;
    const std::vector<double> sizes = NumbersIn(t.text);
    // Every number of the callout counts as a size, the thickness included; a match is within 0.6
    // mm or within part of the size, whichever is larger.
    const auto within = [&](double mm, double part) {
      for (const double v : sizes)
        if (std::fabs(v - mm) <= std::max(0.6, part * v)) return true;
      return false;
    };
    const auto isSize = [&](double mm) { return within(mm, 0); };
    // A side a few per cent off a size is the same plate drawn to another length; an outline
    // the leader merely starts on (a section, the column's plan) differs by more.
    const auto nearSize = [&](double mm) { return within(mm, 0.03); };
    // Rectangles of the cell with the leader's start on their edge within 0.05 units.
    for (const SheetPolyline& p : sheet.polylines) {
      if (p.order < cell->first || p.order >= cell->end) continue;
      const std::optional<SheetBox> r = Rectangle(p);
      if (!r || !OnBoundary(*r, leader->second->x1, leader->second->y1, 0.05)) continue;
      const double w = (r->xmax - r->xmin) * scale, h = (r->ymax - r->ymin) * scale;
      // One side equal to a size and the other within 3 % of one but not equal: "-10x200x300" on a
      // rectangle of 200 x 291 mm is reported, since 291 is 9 off 300 and 3 % of 300 is 9.
      if ((isSize(w) && nearSize(h) && !isSize(h)) || (isSize(h) && nearSize(w) && !isSize(w)))
        out.push_back("detail " + cell->mark + ": " + Where(t) + " on a plate drawn " +
                      FormatRealTrimmed(std::nearbyint(w * 10) / 10) + " x " +
                      FormatRealTrimmed(std::nearbyint(h * 10) / 10));
    }
  }
  return out;
}

std::vector<std::string> OpenHoleChains(const Sheet& sheet, const std::vector<DetailCell>& cells) {
  // Per cell, chains of three or more vertical dimensions that end to end measure a plate's edge
  // from its bottom to its top.
  std::vector<std::string> out;
  for (const DetailCell& cell : cells) {
    const double scale = CellScale(sheet, cell);
    if (!(scale > 0)) continue;
    // The vertical dimensions by their line's x, bottom to top.
    std::map<long long, std::vector<const SheetDimension*>> byX;
    // Dimension lines are keyed by x to a thousandth of a unit, so lines drawn at the same x share
    // a key.
    for (const SheetDimension& d : sheet.dimensions)
      if (d.order >= cell.first && d.order < cell.end && std::fabs(d.x1 - d.x2) < 1e-6 &&
          DimensionValue(d) && LengthOf(d) > 1e-9)
        byX[std::llround(d.x1 * 1000)].push_back(&d);
    for (auto& [key, dims] : byX) {
      // Sorted by their lower ends, so chains are built from the bottom up.
      std::sort(dims.begin(), dims.end(), [](const SheetDimension* a, const SheetDimension* b) {
        return std::min(a->y1, a->y2) < std::min(b->y1, b->y2);
      });
      std::vector<std::vector<const SheetDimension*>> chains;
      // A dimension starting where the chain's last one ends, within 1e-6, joins that chain; any
      // other starts a new one.
      for (const SheetDimension* d : dims) {
        const double lo = std::min(d->y1, d->y2);
        if (!chains.empty()) {
          const SheetDimension* prev = chains.back().back();
          if (std::fabs(std::max(prev->y1, prev->y2) - lo) < 1e-6) {
            chains.back().push_back(d);
            continue;
          }
        }
        chains.push_back({d});
      }
      const double x = static_cast<double>(key) / 1000;
      for (const auto& chain : chains) {
        // Chains of fewer than three parts are not checked.
        if (chain.size() < 3) continue;
        const double bottom = std::min(chain.front()->y1, chain.front()->y2);
        const double top = std::max(chain.back()->y1, chain.back()->y2);
        const SheetPolyline* plate = nullptr;
        std::optional<SheetBox> box;
        // The plate is a rectangle of the cell whose left edge lies right of the chain, at most 12
        // units from it, with its top at the chain's top; the last one found is used.
        for (const SheetPolyline& p : sheet.polylines) {
          if (p.order < cell.first || p.order >= cell.end) continue;
          const std::optional<SheetBox> r = Rectangle(p);
          if (r && r->xmin > x && r->xmin - x <= 12 && std::fabs(r->ymax - top) < 1e-3)
            plate = &p, box = r;
        }
        if (!plate) continue;
        // Top down, as a fabricator reads it.
        std::vector<double> values;
        double sum = 0;
        bool asDrawn = true;
        // Every dimension in the chain has a value, since byX takes only those.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
          const double v = *DimensionValue(**it);
          values.push_back(v);
          sum += v;
          // Each part must also be within 0.5 mm of its own drawn length at the cell's scale.
          asDrawn = asDrawn && std::fabs(v - LengthOf(**it) * scale) <= 0.5;
        }
        const double length = (box->ymax - box->ymin) * scale;
        // Reported when the sum is more than 0.5 mm off the plate's length, the chain does not
        // start at its bottom, or a part is not as drawn: 50 + 100 + 50 on a plate 210 long is
        // reported.
        if (std::fabs(sum - length) > 0.5 || std::fabs(bottom - box->ymin) > 1e-3 || !asDrawn)
          out.push_back("detail " + cell.mark + ": " + Joined(values) + " = " +
                        FormatRealTrimmed(sum) + " on a plate drawn " +
                        FormatRealTrimmed(std::nearbyint(length * 10) / 10) +
                        (asDrawn ? "" : " (not dimensioned as drawn)"));
      }
    }
  }
  return out;
}

std::vector<std::string> UnnamedBoltKinds(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                          const std::vector<ScheduleLine>& rows, int kind) {
  // hs and precise record whether the text holds the marker of each bolt kind; kind 3 wants only
  // the first, kind 2 only the second, and any other kind wants neither.
  const auto names = [&](const std::string& text) {
    const bool hs = text.find("CĐC") != std::string::npos;
    const bool precise = text.find("TINH") != std::string::npos;
    return kind == 3 ? hs && !precise : kind == 2 ? precise && !hs : !hs && !precise;
  };
  std::vector<std::string> out;
  for (const Callout& c : DetailCallouts(sheet, cells)) {
    // Anchor bolts ("BULONG NEO") are set in the foundation, not in a joint's plates.
    if (!IsBoltCallout(c.text) || c.text.find("NEO") != std::string::npos) continue;
    if (!names(c.text)) out.push_back("detail " + c.cell + ": '" + c.text + "'");
    // A schedule row with the callout's mark is reported once for each callout carrying that mark.
    for (const ScheduleLine& r : rows)
      if (r.number == c.mark && !names(r.shape))
        out.push_back("row " + std::to_string(r.number) + ": '" + r.shape + "'");
  }
  return out;
}

// --- holes a shop can find, gussets named as drawn, marks that read as one ---

double PlateCalloutSizes::Area() const {
  // The flat part is no longer than the plate.
  const double f = std::min(flat, length);
  // The flat part at width b1 and the rest at the mean width: b1 200, b2 100, length 300 and flat
  // 100 give 20000 + 30000 = 50000 mm2.
  return f * b1 + (length - f) * (b1 + b2) / 2;
}

std::optional<PlateCalloutSizes> ReadPlateCallout(const std::string& text) {
  // Only texts that read as plate callouts are split into sizes.
  if (!IsPlateCallout(text)) return std::nullopt;
  // The two 'x's split the thickness, the widths and the lengths.
  const std::size_t x1 = text.find('x'), x2 = text.find('x', x1 + 1);
  const std::vector<double> widths = NumbersIn(text.substr(x1 + 1, x2 - x1 - 1));
  const std::vector<double> lengths = NumbersIn(text.substr(x2 + 1));
  PlateCalloutSizes p;
  // The thickness is the first number between the '-' and the first 'x'.
  p.t = NumbersIn(text.substr(1, x1 - 1)).at(0);
  p.b1 = widths.at(0);
  p.b2 = widths.size() > 1 ? widths.at(1) : p.b1;
  // A level middle between two sloping ends, or a level part next to b1 and the sloping rest.
  p.flat = lengths.size() == 3 ? lengths.at(1) : lengths.size() > 1 ? lengths.at(0) : 0;
  // The lengths are summed: "-10x200/100x100+200" gives flat 100 and length 300.
  for (const double v : lengths) p.length += v;
  return p;
}

namespace {

// The holes: circles with the two strokes of a centre cross through their centre.
std::vector<const SheetCircle*> Holes(const Sheet& sheet) {
  // Centres are keyed to a thousandth of a unit, so a circle's centre must match a cross line's
  // middle to that precision.
  std::set<std::pair<long long, long long>> across, up;  // the crosses' centres by direction
  const auto key = [](double x, double y) {
    return std::pair{std::llround(x * 1000), std::llround(y * 1000)};
  };
  for (const SheetLine& l : sheet.lines) {
    const double mx = (l.x1 + l.x2) / 2, my = (l.y1 + l.y2) / 2;
    // Horizontal and vertical top-level lines of some length give crosses; a centre needs one of
    // each.
    if (std::fabs(l.y1 - l.y2) < 1e-9 && std::fabs(l.x1 - l.x2) > 1e-9) across.insert(key(mx, my));
    if (std::fabs(l.x1 - l.x2) < 1e-9 && std::fabs(l.y1 - l.y2) > 1e-9) up.insert(key(mx, my));
  }
  std::vector<const SheetCircle*> out;
  // Holes are looked for on the whole sheet; callers keep those of a cell.
  for (const SheetCircle& c : sheet.circles)
    if (across.count(key(c.x, c.y)) && up.count(key(c.x, c.y))) out.push_back(&c);
  return out;
}

// Is the centre v (on the axis: x for horizontal dimensions) located from both ends [lo, hi] by
// one row of dimensions of the cell at the detail scale? The rows: dimensions of one line
// (horizontal: the same y; vertical: the same x), walked end to end from lo to hi.
bool Located(const std::vector<const SheetDimension*>& dims, bool horizontal, double lo, double hi,
             double v, double scale) {
  // kTol is in drawing units.
  constexpr double kTol = 1e-3;
  // The dimension rows are keyed by the line's y (horizontal) or x (vertical) to a thousandth of a
  // unit.
  std::map<long long, std::vector<const SheetDimension*>> rows;
  for (const SheetDimension* d : dims) {
    const bool h = std::fabs(d->y1 - d->y2) < 1e-6, u = std::fabs(d->x1 - d->x2) < 1e-6;
    if (horizontal ? !h : !u) continue;
    rows[std::llround((horizontal ? d->y1 : d->x1) * 1000)].push_back(d);
  }
  // A row succeeds when its walk reaches hi with whole, drawn-true values adding up to the plate's
  // length and passes the centre v on the way.
  for (const auto& [line, row] : rows) {
    double at = lo, sum = 0;
    bool through = false, whole = true;
    // Each round takes the first dimension that starts where the walk stands and reaches further;
    // the walk ends at hi or when nothing moves it.
    for (bool moved = true; moved && at < hi - kTol;) {
      moved = false;
      for (const SheetDimension* d : row) {
        const double a = horizontal ? std::min(d->x1, d->x2) : std::min(d->y1, d->y2);
        const double b = horizontal ? std::max(d->x1, d->x2) : std::max(d->y1, d->y2);
        // Starts where the walk stands (within kTol) and ends beyond it.
        if (std::fabs(a - at) > kTol || b <= at + kTol) continue;
        const std::optional<double> value = DimensionValue(*d);
        if (!value) continue;
        // Every value taken must be whole and within 0.5 mm of its drawn length at the scale.
        whole = whole && *value == std::nearbyint(*value) &&
                std::fabs(*value - (b - a) * scale) <= 0.5;
        sum += *value;
        at = b;
        // Equal pitches written once locate every hole between their ends.
        const int pitches = std::max(1, EqualPitchCount(*d));
        // The end of every pitch is a located point: dimensions 0-10 "50", 10-30 "2x50=100", 30-40
        // "50" at scale 5 locate a hole at 20, the first pitch's end.
        for (int k = 1; k <= pitches; ++k)
          through = through || std::fabs(a + (b - a) * k / pitches - v) < kTol;
        moved = true;
        break;
      }
    }
    // The walk must end at hi, and the values must add up to the plate's length within 0.5 mm.
    if (std::fabs(at - hi) < kTol && through && whole && std::fabs(sum - (hi - lo) * scale) <= 0.5)
      return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> UnlocatedHoles(const Sheet& sheet, const std::vector<DetailCell>& cells) {
  std::vector<std::string> out;
  // The sheet's holes are found once and picked per cell.
  const std::vector<const SheetCircle*> holes = Holes(sheet);
  for (const DetailCell& cell : cells) {
    const double scale = CellScale(sheet, cell);
    if (!(scale > 0)) continue;
    std::vector<const SheetDimension*> dims;
    for (const SheetDimension& d : sheet.dimensions)
      if (d.order >= cell.first && d.order < cell.end) dims.push_back(&d);
    std::vector<const SheetCircle*> here;
    for (const SheetCircle* c : holes)
      if (c->order >= cell.first && c->order < cell.end) here.push_back(c);
    // The key mixes each corner's x and y, so one rectangle drawn twice gives the same pair.
    std::set<std::pair<long long, long long>> seenPlates;
    for (const SheetPolyline& p : sheet.polylines) {
      if (p.order < cell.first || p.order >= cell.end) continue;
      const std::optional<SheetBox> r = Rectangle(p);
      if (!r) continue;
      // One plate drawn twice (a rectangle over another) counts once.
      if (!seenPlates.insert({std::llround((r->xmin + 7 * r->ymin) * 1000),
                              std::llround((r->xmax + 7 * r->ymax) * 1000)})
               .second)
        continue;
      // Only holes whose whole circle lies strictly inside the rectangle.
      std::vector<const SheetCircle*> in;
      for (const SheetCircle* c : here)
        if (c->x - c->r > r->xmin && c->x + c->r < r->xmax && c->y - c->r > r->ymin &&
            c->y + c->r < r->ymax)
          in.push_back(c);
      if (in.empty()) continue;
      if (in.size() == 1 && std::fabs(in[0]->x - (r->xmin + r->xmax) / 2) < 0.05 &&
          std::fabs(in[0]->y - (r->ymin + r->ymax) / 2) < 0.05)
        continue;  // a washer square: set out by its callout
      // The plate's size in millimetres, used in the messages.
      const std::string plate = F((r->xmax - r->xmin) * scale) + " x " +
                                F((r->ymax - r->ymin) * scale);
      for (const SheetCircle* c : in) {
        // Every hole must be located across and up; a hole inside two nested rectangles is checked
        // against each.
        const bool x = Located(dims, true, r->xmin, r->xmax, c->x, scale);
        const bool y = Located(dims, false, r->ymin, r->ymax, c->y, scale);
        if (x && y) continue;
        out.push_back("detail " + cell.mark + ": hole at " + F((c->x - r->xmin) * scale) + ", " +
                      F((c->y - r->ymin) * scale) + " mm in the plate " + plate +
                      (x ? "" : " (not located across)") + (y ? "" : " (not located up)"));
      }
    }
  }
  return out;
}

std::vector<std::string> CalloutAreaConflicts(const Sheet& sheet,
                                              const std::vector<DetailCell>& cells,
                                              const std::vector<ScheduleLine>& rows) {
  // Each callout's mass from its own sizes is compared with the row of its mark.
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const Callout& c : DetailCallouts(sheet, cells)) {
    const std::optional<PlateCalloutSizes> sizes = ReadPlateCallout(c.text);
    // A mark with the same text is checked once; another text under the same mark is checked
    // again.
    if (!sizes || c.mark == 0 || !seen.insert(std::to_string(c.mark) + c.text).second) continue;
    constexpr double kSteel = 7850e-9;  // kg/mm3
    // The trapezoid's area times the thickness: "-10x200/100x100+200" gives 50000 mm2 (5 dm2) and
    // 3.925 kg.
    const double mass = sizes->Area() * sizes->t * kSteel;
    // The same tolerance as PlateSizeConflicts: 2 g plus 0.1 %.
    for (const ScheduleLine& r : rows)
      if (r.number == c.mark && std::fabs(r.unitMass - mass) > 0.002 + 1e-3 * mass)
        out.push_back("mark " + std::to_string(c.mark) + " '" + c.text + "': " +
                      F(sizes->Area() / 1e4) + " dm2, " +
                      FormatRealTrimmed(std::nearbyint(mass * 1000) / 1000) + " kg, row " +
                      FormatRealTrimmed(r.unitMass) + " kg");
  }
  return out;
}

std::vector<std::string> TextsInBubbles(const Sheet& sheet) {
  // A text standing in a bubble that is not one of its own texts is reported.
  std::vector<std::string> out;
  for (const auto& [circle, own] : BubblesWithTexts(sheet)) {
    const SheetCircle& c = *circle;
    for (const SheetText& t : sheet.texts) {
      if (own.count(t.order)) continue;
      const TextBox& b = t.box;
      // A box clear of the circle's square cannot reach it.
      if (b.XMin() > c.x + c.r || b.XMax() < c.x - c.r || b.YMin() > c.y + c.r ||
          b.YMax() < c.y - c.r)
        continue;
      // The nearest point of the shrunk box to the centre, in the box's own axes.
      const double k = 0.075 * b.height, ca = std::cos(b.angle), sa = std::sin(b.angle);
      // The centre in the box's own axes: u along the text, v across it.
      const double dx = c.x - b.cx, dy = c.y - b.cy;
      // The shrink takes 0.075 of the height off each side, never below 0.
      const double u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
      const double hu = std::max(0.0, b.halfWidth - k), hv = std::max(0.0, b.halfHeight - k);
      const double nu = std::clamp(u, -hu, hu), nv = std::clamp(v, -hv, hv);
      // Clamping gives the nearest point of the shrunk box; the text is in the bubble when that
      // point is nearer the centre than the radius.
      if (std::hypot(u - nu, v - nv) >= c.r) continue;
      // The bubble's number is the last of its own texts.
      std::string number;
      for (const SheetText& n : sheet.texts)
        if (own.count(n.order)) number = n.text;
      out.push_back(Where(t) + " in bubble '" + number + "' at (" + F(c.x) + ", " + F(c.y) +
                    ") r " + F(c.r));
    }
  }
  return out;
}

namespace {

// The text of a callout as it reads: without the blanks that keep it off its leader.
std::string_view Trimmed(const std::string& text) {
  // A text of blanks gives an empty view.
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  // The view points into text, so it holds only while text does.
  return std::string_view(text).substr(a, text.find_last_not_of(' ') - a + 1);
}

bool IsNote(const SheetText& t) {
  // Copied out of the view before the callout tests, which take a string.
  const std::string text(Trimmed(t.text));
  return IsPlateCallout(text) || IsBoltCallout(text);
}

// A callout's own bubble: the one at the end of its shelf, beyond its text, by its baseline; of
// two such (a neighbour's bubble just before the text's start), the nearer to the text's end.
const std::pair<const SheetCircle* const, std::set<std::size_t>>* OwnBubble(
    const SheetText& note,
    const std::map<const SheetCircle*, std::set<std::size_t>>& bubbles) {
  // Bubbles are looked for along the note's line, at either end of it.
  const TextBox& b = note.box;
  const double H = b.height, c = std::cos(b.angle), s = std::sin(b.angle);
  const std::pair<const SheetCircle* const, std::set<std::size_t>>* own = nullptr;
  double ownGap = 0;
  for (const auto& entry : bubbles) {
    const SheetCircle* circle = entry.first;
    // u runs along the text from its middle, v across it.
    const double u = (circle->x - b.cx) * c + (circle->y - b.cy) * s;
    const double v = -(circle->x - b.cx) * s + (circle->y - b.cy) * c;
    // gap is how far the circle's centre lies beyond the text's end.
    const double gap = std::fabs(u) - b.halfWidth;
    // Beyond the end, less than 0.6 H + 2 r from it and within 1.5 H across: with H and r both
    // 2.5, gap must lie between 0 and 6.5.
    if (gap > 0 && gap < 0.6 * H + 2 * circle->r && std::fabs(v) < 1.5 * H &&
        (!own || gap < ownGap)) {
      own = &entry;
      ownGap = gap;
    }
  }
  return own;
}

}  // namespace

std::vector<std::string> CrowdedNotes(const Sheet& sheet) {
  // Only notes before the schedule are checked, and only against texts before it.
  const std::size_t schedule = ScheduleOrder(sheet);
  const auto bubbles = BubblesWithTexts(sheet);
  std::vector<std::string> out;
  for (const SheetText& note : sheet.texts) {
    // Notes are plate or bolt callouts, blanks round them aside.
    if (note.order >= schedule || !IsNote(note)) continue;
    const TextBox& b = note.box;
    const double H = b.height, c = std::cos(b.angle), s = std::sin(b.angle);
    // A point in the note's axes: along its line from its middle, and across.
    const auto local = [&](double x, double y, double& u, double& v) {
      u = (x - b.cx) * c + (y - b.cy) * s;
      v = -(x - b.cx) * s + (y - b.cy) * c;
    };
    // own holds the note and its bubble's texts, which may stand close to it.
    std::set<std::size_t> own{note.order};
    // Without a bubble the note has only itself as its own.
    const auto* ownBubble = OwnBubble(note, bubbles);
    const SheetCircle* ownCircle = ownBubble ? ownBubble->first : nullptr;
    if (ownBubble) own.insert(ownBubble->second.begin(), ownBubble->second.end());
    // The note grown by one text height along its line and half of one across (and by the
    // 0.075 H each box is shrunk by when two are compared).
    TextBox grown = b;
    // 1.15 H along and 0.65 H across, each 0.15 H more than the room wanted, to undo the shrink.
    grown.halfWidth += 1.15 * H;
    grown.halfHeight += 0.65 * H;
    for (const SheetText& t : sheet.texts) {
      // A text in the schedule is never taken as crowding a note.
      if (own.count(t.order) || t.order >= schedule) continue;
      if (t.box.XMin() > grown.XMax() || t.box.XMax() < grown.XMin() ||
          t.box.YMin() > grown.YMax() || t.box.YMax() < grown.YMin())
        continue;
      // Each note reports every text it crowds, so two crowded notes can name each other.
      if (TextBoxesOverlap(grown, t.box)) out.push_back(Where(note) + " by " + Where(t));
    }
    // Other bubbles: none within half a text height of the note.
    for (const auto& [circle, texts] : bubbles) {
      // The note's own bubble and a bubble it stands in are skipped.
      if (circle == ownCircle || texts.count(note.order)) continue;
      double u, v;
      local(circle->x, circle->y, u, v);
      // Distances from the note's box (not shrunk), in its axes; 0 along an axis where the centre
      // lies within the box.
      const double du = std::max(0.0, std::fabs(u) - b.halfWidth);
      const double dv = std::max(0.0, std::fabs(v) - b.halfHeight);
      // A bubble's ring must keep half a text height from the note.
      if (std::hypot(du, dv) < circle->r + 0.5 * H)
        out.push_back(Where(note) + " by the bubble at (" + F(circle->x) + ", " + F(circle->y) +
                      ") r " + F(circle->r));
    }
  }
  return out;
}

std::vector<std::string> NotesOnOutlines(const Sheet& sheet) {
  // Notes before the schedule only; the grid and bubbles are built once for all of them.
  const std::size_t schedule = ScheduleOrder(sheet);
  const auto bubbles = BubblesWithTexts(sheet);
  const StrokeGrid strokes(sheet);
  std::vector<std::string> out;
  for (const SheetText& note : sheet.texts) {
    if (note.order >= schedule || !IsNote(note)) continue;
    const auto* own = OwnBubble(note, bubbles);
    // Its text: crossed by no stroke but its own entity's and its bubble's.
    std::set<std::size_t> skip{note.order};
    // The bubble's circle entity may cross the note's box.
    if (own) skip.insert(own->first->order);
    // Each entity crossing the note is reported once.
    for (const SheetStroke* s : strokes.Crossing(note.box, skip))
      if (skip.insert(s->order).second) out.push_back(Where(note) + " on " + StrokeName(sheet, *s));
    // Without its own bubble a note has no ring to check.
    if (!own) continue;
    // Its bubble: no stroke of another entity nearer its centre than its radius (less 5 %: its
    // shelf ends on its ring).
    const SheetCircle& c = *own->first;
    // The bubble's own circle is never reported, and each other entity at most once.
    std::set<std::size_t> seen{c.order};
    for (const SheetStroke& s : sheet.strokes) {
      if (seen.count(s.order)) continue;
      const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, ll = dx * dx + dy * dy;
      const double t =
          ll > 0 ? std::clamp(((c.x - s.x1) * dx + (c.y - s.y1) * dy) / ll, 0.0, 1.0) : 0;
      // The nearest point of the stroke to the centre, by the clamped projection.
      if (std::hypot(s.x1 + t * dx - c.x, s.y1 + t * dy - c.y) >= 0.95 * c.r) continue;
      seen.insert(s.order);
      out.push_back(Where(note) + ": its bubble at (" + F(c.x) + ", " + F(c.y) + ") on " +
                    StrokeName(sheet, s));
    }
  }
  return out;
}

// --- one bracket geometry; no plate of no size ---

namespace {

// The strokes of a cell longer than `shortest` (drawing units).
std::vector<const SheetStroke*> CellStrokes(const Sheet& sheet, const DetailCell& cell,
                                            double shortest) {
  // Only strokes longer than shortest; BracketGeometryConflicts passes 1.5 mm at the cell's scale.
  std::vector<const SheetStroke*> out;
  for (const SheetStroke& s : sheet.strokes)
    if (s.order >= cell.first && s.order < cell.end &&
        std::hypot(s.x2 - s.x1, s.y2 - s.y1) > shortest)
      out.push_back(&s);
  return out;
}

// The segment (x1, y1)-(x2, y2) is drawn: the strokes lying on its line (within tol) cover it
// with no gap wider than tol.
bool Covered(const std::vector<const SheetStroke*>& strokes, double x1, double y1, double x2,
             double y2, double tol) {
  // Strokes that lie on the line are projected onto it as intervals; walking them in order, a gap
  // of more than tol means the segment is not drawn.
  const double L = std::hypot(x2 - x1, y2 - y1);
  // A segment shorter than tol counts as drawn.
  if (L < tol) return true;
  const double ux = (x2 - x1) / L, uy = (y2 - y1) / L;
  // off is the distance from the segment's line and along the position on it from (x1, y1).
  const auto off = [&](double x, double y) { return std::fabs((x - x1) * uy - (y - y1) * ux); };
  const auto along = [&](double x, double y) { return (x - x1) * ux + (y - y1) * uy; };
  std::vector<std::pair<double, double>> parts;
  for (const SheetStroke* s : strokes) {
    // Both ends of a stroke must lie within tol of the line.
    if (off(s->x1, s->y1) > tol || off(s->x2, s->y2) > tol) continue;
    const double a = along(s->x1, s->y1), b = along(s->x2, s->y2);
    parts.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(parts.begin(), parts.end());
  // The walk starts at the segment's start; an interval starting before it still counts.
  double reached = 0;
  for (const auto& [a, b] : parts) {
    // Sorted by start, so the first gap wider than tol ends the walk: with L 10 and tol 1,
    // intervals [0, 4] and [4.5, 10] reach 10.
    if (a > reached + tol) break;
    reached = std::max(reached, b);
  }
  // Covered when the walk comes within tol of the segment's end.
  return reached >= L - tol;
}

struct WebOutline {
  // Its root's top, where the top edge meets the root edge.
  double x = 0, y = 0;  // the top of its root (side a)
  // +1 for a web running right from its root, -1 for one running left.
  int dir = 1;          // its tip right (1) or left (-1) of the root
};

// The trapezoids of a web -t x a/b x L in the cell (units: a, b, L already at the cell's scale):
// top L long from the root's top, root a and tip b square to it downwards, the sloping bottom.
std::vector<WebOutline> WebOutlines(const std::vector<const SheetStroke*>& strokes, double a,
                                    double b, double L, double tol) {
  // Every horizontal stroke is tried as a top and every near-upright stroke as a root, so the
  // search is quadratic in the cell's strokes.
  std::vector<WebOutline> found;
  for (const SheetStroke* h : strokes) {
    // The top must be exactly horizontal.
    if (std::fabs(h->y1 - h->y2) > 1e-9) continue;
    const double y = h->y1, hx0 = std::min(h->x1, h->x2), hx1 = std::max(h->x1, h->x2);
    for (const SheetStroke* v : strokes) {
      // Square to the top, or leaning as little as a column's flange may (within tol).
      if (std::fabs(v->x1 - v->x2) > tol) continue;
      // The root's x is taken at its upper end.
      const double x = v->y1 > v->y2 ? v->x1 : v->x2;
      // The root must stand on the top's span and reach from the top down to a below it, within
      // tol.
      if (x < hx0 - tol || x > hx1 + tol || std::max(v->y1, v->y2) < y - tol ||
          std::min(v->y1, v->y2) > y - a + tol)
        continue;
      // Both directions are tried from each root.
      for (const int dir : {1, -1}) {
        const double xt = x + dir * L;
        // The top, the root, the tip and the sloping bottom must all be drawn.
        if (!Covered(strokes, x, y, xt, y, tol) || !Covered(strokes, x, y - a, x, y, tol) ||
            !Covered(strokes, xt, y - b, xt, y, tol) || !Covered(strokes, x, y - a, xt, y - b, tol))
          continue;
        bool seen = false;
        // The same outline found through other strokes is kept once.
        for (const WebOutline& w : found)
          seen = seen || (std::fabs(w.x - x) < tol && std::fabs(w.y - y) < tol && w.dir == dir);
        if (!seen) found.push_back({x, y, dir});
      }
    }
  }
  return found;
}

bool IsHorizontal(const SheetDimension& d) { return std::fabs(d.y1 - d.y2) < 1e-6; }

}  // namespace

std::vector<std::string> BracketGeometryConflicts(const Sheet& sheet,
                                                  const std::vector<DetailCell>& cells) {
  // Per cell, each tapered web callout is looked for as an outline drawn apart, in the plan and on
  // a projection's dimension; the dimension chains under the bracket's outlines are then checked.
  std::vector<std::string> out;
  for (const DetailCell& cell : cells) {
    const double scale = CellScale(sheet, cell);
    if (!(scale > 0)) continue;
    // tol is in drawing units: at 5 mm per unit, 0.3 units.
    const double tol = 1.5 / scale;  // a millimetre and a half
    // Strokes no longer than tol are left out of every search below.
    const std::vector<const SheetStroke*> strokes = CellStrokes(sheet, cell, tol);
    std::vector<const SheetDimension*> horizontal;
    for (const SheetDimension& d : sheet.dimensions)
      if (d.order >= cell.first && d.order < cell.end && IsHorizontal(d) && DimensionValue(d))
        horizontal.push_back(&d);
    // Set once any web of the cell is found drawn apart; the chain check runs only then.
    bool bracket = false;  // a web drawn apart stands in the cell
    std::set<std::string> webs;
    // Only plate callouts with a '/' (tapered) are webs; each text is taken once.
    for (const SheetText& t : sheet.texts)
      if (t.order >= cell.first && t.order < cell.end && IsPlateCallout(t.text) &&
          t.text.find('/') != std::string::npos)
        webs.insert(t.text);
    for (const std::string& web : webs) {
      const std::vector<double> n = NumbersIn(web);
      // The first four numbers: thickness, the two widths and the first length, so
      // "-10x200/100x300" gives 10, 200, 100 and 300.
      const double tw = n.at(0), a = n.at(1), b = n.at(2), L = n.at(3);
      // Only a web deeper at its root than at its tip is looked for.
      if (!(a > b)) continue;
      // Sizes are turned to drawing units to match the strokes.
      const std::vector<WebOutline> outlines = WebOutlines(strokes, a / scale, b / scale,
                                                           L / scale, tol);
      if (outlines.empty()) continue;  // not a bracket's web drawn apart
      bracket = true;
      const std::string name = "detail " + cell.mark + ": web '" + web + "'";
      // One outline means the web is drawn apart but not in the elevation as well.
      if (outlines.size() < 2)
        out.push_back(name + " drawn apart only: no such space between the plates in the "
                             "elevation");
      // The plan: two lines tw apart, L long, whose root end (left of a web standing out to
      // the right, right of one standing out to the left) meets the face of the column it is
      // welded to: a line across the web and 5 mm beyond it either way.
      bool plan = false;
      // rooted holds the directions for which some plan found has a column face at its root.
      std::set<int> rooted;
      for (const SheetStroke* s : strokes) {
        if (std::fabs(s->y1 - s->y2) > 1e-9) continue;
        const double x = std::min(s->x1, s->x2), y = s->y1;
        // The pair's lower line lies tw below the upper one, both L long from the upper one's left
        // end.
        if (!Covered(strokes, x, y, x + L / scale, y, tol) ||
            !Covered(strokes, x, y - tw / scale, x + L / scale, y - tw / scale, tol))
          continue;
        plan = true;
        // A web running right has its root at the left end of the plan, one running left at the
        // right end.
        for (const int dir : {1, -1}) {
          const double root = dir > 0 ? x : x + L / scale;
          // A line across at the root spanning the web and 5 mm beyond it either way.
          if (Covered(strokes, root, y - (tw + 5) / scale, root, y + 5 / scale, tol))
            rooted.insert(dir);
        }
      }
      // No plan found for this web.
      if (!plan) out.push_back(name + " not in the plan as two lines " + F(tw) + " apart, " +
                               F(L) + " long");
      // Each outline's direction must have found a column face in the plan.
      for (const WebOutline& o : outlines)
        if (plan && !rooted.count(o.dir))
          out.push_back(name + " in the plan off the column: no column face at its root");
      // Each outline's root on the projection's dimension.
      for (const WebOutline& o : outlines) {
        // A horizontal dimension starting at the outline's root, running the outline's way, with a
        // value at least L less 0.5 mm.
        bool dimensioned = false;
        for (const SheetDimension* d : horizontal) {
          const double lo = std::min(d->x1, d->x2), hi = std::max(d->x1, d->x2);
          const double from = o.dir > 0 ? lo : hi, to = o.dir > 0 ? hi : lo;
          dimensioned = dimensioned ||
                        (std::fabs(from - o.x) < tol && (to - from) * o.dir > 0 &&
                         *DimensionValue(*d) >= L - 0.5);
        }
        if (!dimensioned)
          out.push_back(name + ": its outline at (" + F(o.x) + ", " + F(o.y) +
                        ") has no projection dimensioned from its root");
      }
    }
    // A bracket's chains of end-to-end horizontal dimensions (a projection and the column; both
    // projections either side of the column) and the rectangles they measure: the chain from the
    // outline's left end runs on to its right end.
    if (!bracket) continue;
    // The dimension on the same line starting where d ends and reaching further right, or nullptr.
    const auto next = [&](const SheetDimension* d) -> const SheetDimension* {
      const double r = std::max(d->x1, d->x2);
      for (const SheetDimension* e : horizontal)
        if (e != d && std::fabs(e->y1 - d->y1) < 1e-6 &&
            std::fabs(std::min(e->x1, e->x2) - r) < 1e-6 && std::max(e->x1, e->x2) > r + 1e-6)
          return e;
      return nullptr;
    };
    // Every dimension that starts a chain of at least two parts is tried.
    for (const SheetDimension* d1 : horizontal) {
      const double l1 = std::min(d1->x1, d1->x2), r1 = std::max(d1->x1, d1->x2);
      // A dimension with nothing after it is no chain.
      if (!next(d1)) continue;
      for (const SheetPolyline& p : sheet.polylines) {
        if (p.order < cell.first || p.order >= cell.end) continue;
        const std::optional<SheetBox> r = Rectangle(p);
        // The outline the chain hangs under (6 units below it), as long as its first part or more.
        if (!r || std::fabs(r->xmin - l1) > tol || r->xmax - r->xmin <= r1 - l1 + tol ||
            r->ymin < d1->y1 || r->ymin - d1->y1 > 12)
          continue;
        // chain gathers the texts as written, to name in the message.
        std::string chain = d1->text;
        double end = r1;
        // The chain is followed until it reaches the outline's right end or runs out.
        for (const SheetDimension* d = next(d1); d && std::fabs(end - r->xmax) > tol; d = next(d)) {
          chain += " + " + d->text;
          end = std::max(d->x1, d->x2);
        }
        // A chain that stops short of the outline's right end, or passes it, is reported.
        if (std::fabs(end - r->xmax) > tol)
          out.push_back("detail " + cell.mark + ": " + chain + " on an outline drawn " +
                        F((r->xmax - r->xmin) * scale) + " long");
      }
    }
  }
  return out;
}

std::vector<std::string> StiffenersBeyondFlanges(const Sheet& sheet,
                                                 const std::vector<DetailCell>& cells) {
  // Per cell, each I-section drawn cut across its depth sets the widest stiffener that fits
  // between its flanges.
  std::vector<std::string> out;
  for (const DetailCell& cell : cells) {
    const double scale = CellScale(sheet, cell);
    if (!(scale > 0)) continue;
    // tol is half a millimetre in drawing units.
    const double tol = 0.5 / scale;
    std::vector<SheetBox> boxes;
    // Only axis-aligned rectangles of the cell are parts of sections.
    for (const SheetPolyline& p : sheet.polylines)
      if (p.order >= cell.first && p.order < cell.end)
        if (const std::optional<SheetBox> r = Rectangle(p)) boxes.push_back(*r);
    // The I-sections cut across their depth: two flanges of one width and height, the web
    // between them from face to face about their middle.
    std::set<std::string> seen;
    // Every triple of rectangles is tried, so the loop is cubic in the cell's rectangles.
    for (const SheetBox& f1 : boxes)
      for (const SheetBox& f2 : boxes)
        for (const SheetBox& w : boxes) {
          // Two flanges of one height, f2 right of f1, and a web from face to face about their
          // middle, thinner than the flanges are wide.
          if (f2.xmin <= f1.xmax + tol || std::fabs(f1.ymin - f2.ymin) > tol ||
              std::fabs(f1.ymax - f2.ymax) > tol || std::fabs(w.xmin - f1.xmax) > tol ||
              std::fabs(w.xmax - f2.xmin) > tol ||
              std::fabs((w.ymin + w.ymax) / 2 - (f1.ymin + f1.ymax) / 2) > tol ||
              w.ymax - w.ymin >= f1.ymax - f1.ymin - tol)
            continue;
          // hw is the depth between the flanges, bf the flange width and tw the web thickness, all
          // in millimetres.
          const double hw = (w.xmax - w.xmin) * scale, bf = (f1.ymax - f1.ymin) * scale;
          // most is the flange's outstand: bf 200 and tw 8 give 96.
          const double tw = (w.ymax - w.ymin) * scale, most = (bf - tw) / 2;
          for (const SheetText& t : sheet.texts) {
            if (t.order < cell.first || t.order >= cell.end || !IsPlateCallout(t.text)) continue;
            const std::optional<PlateCalloutSizes> p = ReadPlateCallout(t.text);
            // A stiffener is a plate of one width as long as the depth between the flanges (within
            // 0.5 mm); it is reported when wider than the outstand by more than 0.25 mm, so 100
            // against 96 is reported.
            if (!p || p->flat > 0 || p->b1 != p->b2 || std::fabs(p->length - hw) > 0.5 ||
                p->b1 <= most + 0.25)
              continue;
            const std::string line = "detail " + cell.mark + ": stiffener '" + t.text +
                                     "' wider than (" + F(bf) + " - " + F(tw) + ") / 2 = " +
                                     F(most) + " of the column drawn " + F(hw) +
                                     " between its flanges";
            // The same message from another triple is kept once.
            if (seen.insert(line).second) out.push_back(line);
          }
        }
  }
  return out;
}

double ElevationScale(const Sheet& sheet) {
  // The scale is read off the elevation, under its ground line.
  const SheetBox& g = sheet.groundLine;
  if (g.empty) return 0;
  for (const SheetDimension& d : sheet.dimensions) {
    // A horizontal dimension at most 30 units below the ground line and within its length.
    if (!IsHorizontal(d) || d.y1 > g.ymin || d.y1 < g.ymin - 30 ||
        std::min(d.x1, d.x2) < g.xmin - 1e-6 || std::max(d.x1, d.x2) > g.xmax + 1e-6)
      continue;
    const std::optional<double> v = DimensionValue(d);
    // The first such dimension with a value and a length sets the scale: 6000 over 240 units gives
    // 25 mm per unit.
    if (v && *v > 0 && LengthOf(d) > 1e-6) return *v / LengthOf(d);
  }
  return 0;
}

std::vector<std::string> UnsetColumnSteps(const Sheet& sheet,
                                          const std::vector<DetailCell>& cells) {
  // Steps are read off the elevation, which lies before the first detail, so a sheet without
  // details is not checked.
  std::vector<std::string> out;
  const double scale = ElevationScale(sheet);
  if (!(scale > 0) || cells.empty()) return out;
  // The faces of the columns: upright lines of the elevation a metre long or more.
  struct Face {
    double xBottom, yBottom, xTop, yTop;
  };
  std::vector<Face> faces;
  // Lines of the elevation only.
  for (const SheetLine& l : sheet.lines) {
    if (l.order >= cells.front().first) continue;
    const double dy = std::fabs(l.y2 - l.y1);
    // A face is at least a metre high and leans less than 0.2 of its height.
    if (dy * scale < 1000 || std::fabs(l.x2 - l.x1) > 0.2 * dy) continue;
    faces.push_back(l.y1 < l.y2 ? Face{l.x1, l.y1, l.x2, l.y2} : Face{l.x2, l.y2, l.x1, l.y1});
  }
  // The bracket details' horizontal dimensions (a sheet without a bracket detail draws its
  // steps in the elevation only).
  bool brackets = false;
  // dimensioned holds the values of every horizontal dimension in the bracket details.
  std::vector<double> dimensioned;
  for (const DetailCell& cell : cells) {
    // A bracket detail holds a text starting with the bracket word.
    bool bracket = false;
    for (const SheetText& t : sheet.texts)
      bracket = bracket || (t.order >= cell.first && t.order < cell.end &&
                            t.text.rfind("DẦM HÃM", 0) == 0);
    if (!bracket) continue;
    // The sheet has at least one bracket detail.
    brackets = true;
    for (const SheetDimension& d : sheet.dimensions)
      if (d.order >= cell.first && d.order < cell.end && IsHorizontal(d) && DimensionValue(d))
        dimensioned.push_back(*DimensionValue(d));
  }
  // A step: upright faces ending where others start, within a metre and a half across; the
  // upper column's outermost faces set in from the lower one's.
  std::set<std::pair<long long, long long>> seen;
  // reach is a metre and a half in drawing units; tol compares drawn coordinates.
  const double reach = 1500 / scale, tol = 1e-6;
  // Each face's top is tried as a step's level; a itself is a lower face there, so lowerLeft is
  // always set.
  for (const Face& a : faces) {
    double lowerLeft = 1e300, lowerRight = -1e300, upperLeft = 1e300, upperRight = -1e300;
    for (const Face& f : faces) {
      // Faces ending at this level within reach across give the lower column's outer faces.
      if (std::fabs(f.yTop - a.yTop) < tol && std::fabs(f.xTop - a.xTop) < reach)
        lowerLeft = std::min(lowerLeft, f.xTop), lowerRight = std::max(lowerRight, f.xTop);
      // Faces starting at this level within reach give the upper column's.
      if (std::fabs(f.yBottom - a.yTop) < tol && std::fabs(f.xBottom - a.xTop) < reach)
        upperLeft = std::min(upperLeft, f.xBottom), upperRight = std::max(upperRight, f.xBottom);
    }
    // No face starts here: the face ends at no step.
    if (upperLeft > 1e299) continue;
    // The insets in millimetres: lower faces at 0 and 40 and upper ones at 10 and 30, at 25 mm per
    // unit, give 250 on each side.
    const double left = (upperLeft - lowerLeft) * scale, right = (lowerRight - upperRight) * scale;
    // Both insets under half a millimetre: the column runs on without a step.
    if (std::fabs(left) < 0.5 && std::fabs(right) < 0.5) continue;
    // Every face ending at one step finds the same step; it is reported once.
    if (!seen.insert({std::llround(lowerLeft * 1000), std::llround(a.yTop * 1000)}).second)
      continue;
    const std::string where = "elevation: the column step at (" + F(lowerLeft) + ", " +
                              F(a.yTop) + ")";
    // The insets must agree within 1 mm, so the upper column stays on the lower one's axis.
    if (std::fabs(left - right) > 1)
      out.push_back(where + " sets the upper column " + F(left) + " mm in on the left, " +
                    F(right) + " mm on the right: not on the lower column's axis");
    // The inset is rounded to whole millimetres before it is looked for.
    const double step = std::round(std::fabs(left));
    const bool found = std::any_of(dimensioned.begin(), dimensioned.end(),
                                   [&](double v) { return std::fabs(v - step) < 0.5; });
    // A sheet without bracket details draws its steps in the elevation only, so there is no
    // dimension to look for.
    if (brackets && !found)
      out.push_back(where + ": no bracket detail sets the upper column out " + F(step) +
                    " mm from the lower one's face");
  }
  return out;
}

std::vector<std::string> SpliceConflicts(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                         const std::vector<SplicePoint>& splices) {
  // Splices are given in metres and measured on the elevation.
  std::vector<std::string> out;
  const double scale = ElevationScale(sheet);
  if (!(scale > 0)) return out;
  const std::size_t elevationEnd = cells.empty() ? ScheduleOrder(sheet) : cells.front().first;
  for (const SplicePoint& sp : splices) {
    // The splice point in drawing units: metres times 1000 over millimetres per unit.
    const double x = sp.x * 1000 / scale, y = sp.y * 1000 / scale;
    // The member's direction is normalized; along and across measure from the splice point in
    // drawing units.
    const double len = std::hypot(sp.ux, sp.uy), ux = sp.ux / len, uy = sp.uy / len;
    const auto along = [&](double px, double py) { return (px - x) * ux + (py - y) * uy; };
    const auto across = [&](double px, double py) { return (px - x) * uy - (py - y) * ux; };
    const std::string name = "splice at (" + F(sp.x) + ", " + F(sp.y) + ") m";
    // Set out: a dimension along the member ending at the splice on either side of it.
    bool fromBefore = false, toAfter = false;
    for (const SheetDimension& d : sheet.dimensions) {
      if (d.order >= elevationEnd || !DimensionValue(d)) continue;
      const double L = LengthOf(d);
      // Only dimensions of the elevation parallel to the member, with the sine of their angle
      // under 1e-3.
      if (L < 1e-6 || std::fabs((d.x2 - d.x1) / L * uy - (d.y2 - d.y1) / L * ux) > 1e-3) continue;
      for (const auto& [p, q] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const double px = p == 0 ? d.x1 : d.x2, py = p == 0 ? d.y1 : d.y2;
        const double qx = q == 0 ? d.x1 : d.x2, qy = q == 0 ? d.y1 : d.y2;
        // One end within 1 mm along the member from the splice and within 40 units across it.
        if (std::fabs(along(px, py)) * scale > 1 || std::fabs(across(px, py)) > 40) continue;
        const double other = along(qx, qy);
        // The value must match the other end's distance along the member within 1 mm; which side
        // that end lies on sets fromBefore or toAfter.
        if (std::fabs(*DimensionValue(d) - std::fabs(other) * scale) > 1) continue;
        (other < 0 ? fromBefore : toAfter) = true;
      }
    }
    // The side that lacks a dimension is named.
    if (!fromBefore || !toAfter)
      out.push_back(name + ": not set out along its member on " +
                    (fromBefore ? "the far side" : toAfter ? "the near side" : "either side"));
    // No plate called out on the member runs through it: a callout's leader starts on the
    // member at the plate's middle, at least half the plate's length from the splice.
    for (const SheetText& t : sheet.texts) {
      // Plate callouts of the elevation, outside every detail cell.
      if (t.order >= elevationEnd || CellOf(cells, t.order) || !IsPlateCallout(t.text)) continue;
      const SheetLine* leader = nullptr;
      for (const SheetLine& l : sheet.lines)
        if (l.order + 2 == t.order) leader = &l;
      if (!leader) continue;
      // The leader's end further from the text is the point on the member.
      const bool firstFar = std::hypot(leader->x1 - t.x, leader->y1 - t.y) >
                            std::hypot(leader->x2 - t.x, leader->y2 - t.y);
      const double px = firstFar ? leader->x1 : leader->x2, py = firstFar ? leader->y1 : leader->y2;
      // Points more than 1.5 m across the member, and members steeper than 60 degrees, where the
      // horizontal offset over ux grows large, are skipped.
      if (std::fabs(across(px, py)) * scale > 1500 || std::fabs(ux) < 0.5) continue;
      // The member's depth is drawn upright: a point of its section is that far along it as
      // the member's line above or below it.
      const double away = std::fabs((px - x) / ux) * scale;
      const std::optional<PlateCalloutSizes> p = ReadPlateCallout(t.text);
      // The plate runs through the splice when its middle lies less than half its length (less 1
      // mm) from it: 200 mm against a 600 mm plate is reported.
      if (p && away < p->length / 2 - 1)
        out.push_back(name + ": " + Where(t) + " runs through it (its middle " + F(away) +
                      " mm away)");
    }
  }
  return out;
}

std::vector<std::string> NonPositivePlates(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                           const std::vector<ScheduleLine>& rows) {
  // "-t x b x L" with any size negative or 0.
  const auto noSize = [](const std::string& text) {
    // A text not starting with '-' or with no 'x' is no plate's sizes.
    if (text.size() < 2 || text[0] != '-' || text.find('x') == std::string::npos) return false;
    const std::string sizes = text.substr(1);
    // Only digits, dots, 'x', '/', '-' and blanks may follow; any other text is left alone.
    if (sizes.find_first_not_of("0123456789.x/- ") != std::string::npos) return false;
    // A '-' after the first character makes a size negative.
    if (sizes.find('-') != std::string::npos) return true;
    // A size of 0, such as in "-10x0x300", fails too.
    for (const double v : NumbersIn(sizes))
      if (!(v > 0)) return true;
    return false;
  };
  std::vector<std::string> out;
  // Only texts inside detail cells are checked.
  for (const SheetText& t : sheet.texts)
    if (CellOf(cells, t.order) && noSize(t.text))
      out.push_back("detail " + CellOf(cells, t.order)->mark + ": " + Where(t));
  for (const ScheduleLine& r : rows) {
    // Welded plates "-t x b x L", flat plates "d=t" with their area.
    const bool plate = r.shape.rfind("-", 0) == 0 || r.shape.rfind("d=", 0) == 0;
    // A "d=" row passes noSize, so it is checked by its area and mass only.
    if (plate && (noSize(r.shape) || !(r.lengthOrArea > 0) || !(r.unitMass > 0)))
      out.push_back("row " + std::to_string(r.number) + ": '" + r.shape + "' " +
                    FormatRealTrimmed(r.lengthOrArea) + " x " + std::to_string(r.quantity) + ", " +
                    FormatRealTrimmed(r.unitMass) + " kg");
  }
  return out;
}

std::vector<std::string> PlatesUnderLeastSize(const Sheet& sheet,
                                              const std::vector<DetailCell>& cells,
                                              const std::vector<ScheduleLine>& rows,
                                              double least) {
  // The thickness and width of "-t x b x L" ("-t x b1/b2 x L", a row's "-t x b"), the thickness of
  // "d=t", where one is under the least.
  const auto under = [&](const std::string& text) {
    // A plate's sizes (with an 'x') or a flat plate's thickness.
    const bool plate = text.size() >= 2 && text[0] == '-' && text.find('x') != std::string::npos;
    const bool flat = text.rfind("d=", 0) == 0;
    // A text with any other character, '+' among them, is not checked.
    if ((!plate && !flat) ||
        text.substr(plate ? 1 : 2).find_first_not_of("0123456789.x/ ") != std::string::npos)
      return false;
    // For a plate the first two numbers (thickness and first width), for a flat plate the first
    // one: with least 6, "-5x100x200" is under and "d=8" is not.
    const std::vector<double> n = NumbersIn(text);
    for (std::size_t i = 0; i < std::min<std::size_t>(n.size(), plate ? 2 : 1); ++i)
      if (n[i] < least) return true;
    return false;
  };
  std::vector<std::string> out;
  // Detail texts and schedule rows alike.
  for (const SheetText& t : sheet.texts)
    if (CellOf(cells, t.order) && under(t.text))
      out.push_back("detail " + CellOf(cells, t.order)->mark + ": " + Where(t));
  for (const ScheduleLine& r : rows)
    if (under(r.shape))
      out.push_back("row " + std::to_string(r.number) + ": '" + r.shape + "' x " +
                    std::to_string(r.quantity));
  return out;
}

std::vector<std::string> UnsizedWelds(const Sheet& sheet, const std::vector<DetailCell>& cells) {
  std::vector<std::string> out;
  const auto size = [](const std::string& text) {
    // A weld size is the first number after "Hh="; no number counts as 0.
    const std::size_t at = text.find("Hh=");
    if (at == std::string::npos) return std::optional<double>{};
    const std::vector<double> n = NumbersIn(text.substr(at + 3));
    return std::optional<double>{n.empty() ? 0.0 : n.front()};
  };
  // Per cell, unsized weld notes are reported, then weld ticks with no sized note near them.
  for (const DetailCell& cell : cells) {
    bool note = false;
    std::vector<const SheetText*> sized;
    for (const SheetText& t : sheet.texts) {
      if (t.order < cell.first || t.order >= cell.end) continue;
      const std::optional<double> hf = size(t.text);
      if (!hf) continue;
      // A note whose size is not positive is reported and left out of the sized ones.
      if (!(*hf > 0)) {
        out.push_back("detail " + cell.mark + ": '" + t.text + "' at (" + F(t.x) + ", " +
                      F(t.y) + ") names no size");
        continue;
      }
      sized.push_back(&t);
      // A sized note holding the cell's note phrase stops the tick check for the cell.
      note = note || t.text.find("HÀN KHÔNG GHI") != std::string::npos;
    }
    // With that note the cell's unmarked welds are covered by it.
    if (note) continue;
    int unsized = 0;
    const SheetLine* first = nullptr;
    for (const SheetLine& l : sheet.lines) {
      // Ticks are top-level lines on the DuongHan layer.
      if (l.order < cell.first || l.order >= cell.end || l.layer != "DuongHan") continue;
      const double x = (l.x1 + l.x2) / 2, y = (l.y1 + l.y2) / 2;
      bool near = false;
      for (const SheetText* t : sized) {
        // The distance from the tick's middle to the note's box along each axis; 0 inside it.
        const double dx = std::max({t->box.XMin() - x, 0.0, x - t->box.XMax()});
        const double dy = std::max({t->box.YMin() - y, 0.0, y - t->box.YMax()});
        near = near || std::hypot(dx, dy) <= 15;
      }
      if (near) continue;
      ++unsized;
      if (!first) first = &l;
    }
    // One message per cell: the count and the first tick.
    if (first)
      out.push_back("detail " + cell.mark + ": " + std::to_string(unsized) +
                    " weld ticks without a size, the first at (" + F(first->x1) + ", " +
                    F(first->y1) + ")");
  }
  return out;
}

std::vector<std::string> NumbersReadAsOne(const Sheet& sheet) {
  // Texts whose box starts or ends with a digit.
  std::vector<std::size_t> byX;
  for (std::size_t i = 0; i < sheet.texts.size(); ++i)
    if (sheet.texts[i].box.digitFirst || sheet.texts[i].box.digitLast) byX.push_back(i);
  std::vector<std::size_t> all(sheet.texts.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  const auto left = [&](std::size_t a, std::size_t b) {
    return sheet.texts[a].box.XMin() < sheet.texts[b].box.XMin();
  };
  std::sort(all.begin(), all.end(), left);
  const StrokeGrid strokes(sheet);
  std::vector<std::string> out;
  std::set<std::pair<std::size_t, std::size_t>> seen;
  // Only texts with a digit at an end can read on into a neighbour.
  for (const std::size_t i : byX) {
    const SheetText& a = sheet.texts[i];
    // Neighbours are looked for within one text height of the box.
    const double reach = a.box.height;
    for (const std::size_t j : all) {
      const SheetText& b = sheet.texts[j];
      // all is sorted by left edge, but the loop goes on after a text too far right.
      if (i == j || b.box.XMin() > a.box.XMax() + reach) continue;
      if (b.box.XMax() < a.box.XMin() - reach || b.box.YMin() > a.box.YMax() + reach ||
          b.box.YMax() < a.box.YMin() - reach)
        continue;
      // Each pair is decided by TextsReadAsOne and reported at most once.
      if (!TextsReadAsOne(a.box, b.box) || !seen.insert({std::min(i, j), std::max(i, j)}).second)
        continue;
      // A line between them parts them: the box spanning both, cut to the gap between them.
      TextBox gap = a.box;
      // A line between the two parts them: the gap box checks for one.
      const double c = std::cos(a.box.angle), s = std::sin(a.box.angle);
      // b's centre along a's line decides which side b lies on.
      const double along = (b.box.cx - a.box.cx) * c + (b.box.cy - a.box.cy) * s;
      const double from = along >= 0 ? a.box.halfWidth : -a.box.halfWidth;
      const double to = along >= 0 ? along - b.box.halfWidth : along + b.box.halfWidth;
      const double mid = (from + to) / 2;
      gap.cx += mid * c, gap.cy += mid * s;
      // The gap box spans from a's end to b's start: a at 0 half width 5 and b at 12 half width 4
      // give from 5, to 8, a middle at 6.5 and half width 1.5, plus the 0.075 H that Crossing's
      // shrink takes off.
      gap.halfWidth = std::fabs(to - from) / 2 + 0.075 * gap.height;
      // Texts with no gap between them cannot be parted by a line.
      if (std::fabs(to - from) > 1e-9 && !strokes.Crossing(gap, {a.order, b.order}).empty())
        continue;
      out.push_back(Where(a) + " / " + Where(b));
    }
  }
  return out;
}

std::vector<std::string> StrayDimensionTexts(const Sheet& sheet) {
  // The last text of each order is kept.
  std::map<std::size_t, const SheetText*> textAt;
  for (const SheetText& t : sheet.texts) textAt[t.order] = &t;
  std::vector<std::string> out;
  for (const SheetDimension& d : sheet.dimensions) {
    // Its own text blank, the text placed for it next.
    const auto own = textAt.find(d.order);
    // A dimension that shows a text of its own is not checked.
    if (own != textAt.end() && own->second->text.find_first_not_of(' ') != std::string::npos)
      continue;
    const auto it = textAt.find(d.order + 1);
    // The next text must be the one Read put into the dimension.
    if (it == textAt.end() || it->second->text != d.text) continue;
    const TextBox& b = it->second->box;
    // The nearest distance of the box (as drawn) to the dimension's line: sampled along the line.
    const double c = std::cos(b.angle), s = std::sin(b.angle);
    double nearest = 1e300;
    // 65 points along the dimension's line, ends included.
    for (int k = 0; k <= 64; ++k) {
      const double x = d.x1 + (d.x2 - d.x1) * k / 64, y = d.y1 + (d.y2 - d.y1) * k / 64;
      const double u = (x - b.cx) * c + (y - b.cy) * s, v = -(x - b.cx) * s + (y - b.cy) * c;
      nearest = std::min(nearest, std::hypot(u - std::clamp(u, -b.halfWidth, b.halfWidth),
                                             v - std::clamp(v, -b.halfHeight, b.halfHeight)));
    }
    // Reported when no sampled point comes within one text height of the box.
    if (nearest > b.height + 1e-6)
      out.push_back(Where(*it->second) + " " + F(nearest) + " from its dimension (" + F(d.x1) +
                    ", " + F(d.y1) + ")-(" + F(d.x2) + ", " + F(d.y2) + ")");
  }
  return out;
}

std::vector<std::string> RepeatedMarks(const Sheet& sheet) {
  // Two checks: equal bubble numbers whose bubbles overlap, then equal levels close together.
  std::vector<std::string> out;
  // The bubbles' numbers, each with its circles.
  std::map<std::size_t, std::vector<const SheetCircle*>> circlesOf;
  // Each number text with the circles it stands in.
  for (const auto& [circle, texts] : BubblesWithTexts(sheet))
    for (const std::size_t t : texts) circlesOf[t].push_back(circle);
  std::map<std::size_t, const SheetText*> textAt;
  for (const SheetText& t : sheet.texts) textAt[t.order] = &t;
  // Each pair of number texts is compared once.
  for (auto i = circlesOf.begin(); i != circlesOf.end(); ++i)
    for (auto j = std::next(i); j != circlesOf.end(); ++j) {
      const SheetText &a = *textAt[i->first], &b = *textAt[j->first];
      // Only numbers that read alike.
      if (a.text != b.text) continue;
      bool together = false;
      // Any circle of one within the radii's sum of any circle of the other.
      for (const SheetCircle* p : i->second)
        for (const SheetCircle* q : j->second)
          together = together || std::hypot(p->x - q->x, p->y - q->y) < p->r + q->r;
      if (together) out.push_back("bubble " + Where(a) + " / " + Where(b));
    }
  // Levels: a sign or a digit first, three decimals.
  const auto isLevel = [](const std::string& t) {
    // A dot with three digits after it and at least one before it: "+12.500" and "0.150" read as
    // levels, "12.5" does not.
    const std::size_t dot = t.find('.');
    if (dot == std::string::npos || t.size() - dot != 4 || dot == 0) return false;
    const std::size_t start = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (start == dot) return false;
    for (std::size_t k = start; k < t.size(); ++k)
      if (k != dot && (t[k] < '0' || t[k] > '9')) return false;
    return true;
  };
  // Signed, or 0.000, and not in the schedule's columns.
  std::vector<const SheetText*> levels;
  // Texts in the schedule are not levels.
  const std::size_t schedule = ScheduleOrder(sheet);
  // A level must be signed or be 0.000, so a plain "3.250" is left out.
  for (const SheetText& t : sheet.texts)
    if (t.order < schedule && isLevel(t.text) &&
        (t.text[0] == '+' || t.text[0] == '-' || t.text == "0.000"))
      levels.push_back(&t);
  for (std::size_t i = 0; i < levels.size(); ++i)
    for (std::size_t j = i + 1; j < levels.size(); ++j) {
      const SheetText &a = *levels[i], &b = *levels[j];
      // Equal levels closer than 10 text heights are reported.
      if (a.text == b.text &&
          std::hypot(a.box.cx - b.box.cx, a.box.cy - b.box.cy) < 10 * a.box.height)
        out.push_back("level " + Where(a) + " / " + Where(b));
    }
  return out;
}

std::vector<std::string> FlagsAcrossOutlines(const Sheet& sheet) {
  // Texts starting with either flag phrase are checked against the sheet's strokes.
  const StrokeGrid strokes(sheet);
  std::vector<std::string> out;
  for (const SheetText& t : sheet.texts) {
    // Only texts starting with one of the two flag phrases.
    if (t.text.rfind("KHÔNG ĐẠT", 0) != 0 && t.text.rfind("CHƯA TÍNH", 0) != 0) continue;
    // The text and its frame, half a text height around it (drawn next).
    TextBox framed = t.box;
    // Half a text height round the text on each side.
    framed.halfWidth += 0.5 * t.box.height;
    framed.halfHeight += 0.5 * t.box.height;
    // The text's own entity and its frame (the entity after it) are skipped.
    for (const SheetStroke* s : strokes.Crossing(framed, {t.order, t.order + 1}))
      out.push_back(Where(t) + " across " + StrokeName(sheet, *s));
  }
  return out;
}

}  // namespace vek::testsupport

namespace vek::testsupport {

// --- every mark sized, holes on their plates, whole millimetres ---

std::vector<std::string> UnsizedMarks(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                      const std::vector<ScheduleLine>& rows) {
  // Each schedule row's number must stand in a bubble before the schedule, and that bubble must
  // give the part's size through a callout or a text equal to the row's shape.
  const std::size_t schedule = ScheduleOrder(sheet);
  std::set<std::size_t> titles;  // the circles of the details' title marks
  // A title mark's outer and inner circles are its first two entities.
  for (const DetailCell& c : cells) titles.insert({c.first, c.first + 1});
  std::map<std::size_t, const SheetText*> textAt;
  for (const SheetText& t : sheet.texts) textAt[t.order] = &t;
  // Numbers of bubbles that are not title marks, from texts of digits only.
  std::set<int> bubbled;
  for (const auto& [circle, texts] : BubblesWithTexts(sheet)) {
    if (circle->order >= schedule || titles.count(circle->order)) continue;
    for (const std::size_t order : texts) {
      const std::string& n = textAt[order]->text;
      // An all-digit number text is read with atoi.
      if (!n.empty() && n.find_first_not_of("0123456789") == std::string::npos)
        bubbled.insert(std::atoi(n.c_str()));
    }
  }
  std::set<int> calledOut;
  // Frame callouts count too; a callout without a bubble adds mark 0.
  for (const Callout& c : CalloutsOf(sheet, cells, true)) calledOut.insert(c.mark);
  // Texts before the schedule, leading blanks dropped, to match a row's shape written out beside
  // its bubble.
  std::set<std::string> named;
  for (const SheetText& t : sheet.texts) {
    if (t.order >= schedule) continue;
    const std::size_t a = t.text.find_first_not_of(' ');
    if (a != std::string::npos) named.insert(t.text.substr(a));
  }
  std::vector<std::string> out;
  for (const ScheduleLine& r : rows) {
    const std::string row = "row " + std::to_string(r.number) + " '" + r.shape + "' x " +
                            std::to_string(r.quantity);
    // A row is reported for the first thing it lacks only.
    if (!bubbled.count(r.number))
      out.push_back(row + ": no bubble");
    else if (!calledOut.count(r.number) && !named.count(r.shape))
      out.push_back(row + ": its bubble gives no size");
  }
  return out;
}

std::vector<std::string> HolesOffTheirPlates(const Sheet& sheet,
                                             const std::vector<DetailCell>& cells) {
  // Per cell, each hole must lie on a plate drawn with enough edge distance.
  std::vector<std::string> out;
  const std::vector<const SheetCircle*> holes = Holes(sheet);
  for (const DetailCell& cell : cells) {
    const double scale = CellScale(sheet, cell);
    if (!(scale > 0)) continue;
    std::vector<SheetBox> plates;
    for (const SheetPolyline& p : sheet.polylines)
      if (p.order >= cell.first && p.order < cell.end)
        if (const std::optional<SheetBox> r = Rectangle(p)) plates.push_back(*r);
    for (const SheetCircle* c : holes) {
      if (c->order < cell.first || c->order >= cell.end) continue;
      // The smallest rectangle holding the hole's centre is its plate.
      const SheetBox* plate = nullptr;
      // Strictly inside: a centre on an edge is on no plate.
      for (const SheetBox& r : plates)
        if (c->x > r.xmin && c->x < r.xmax && c->y > r.ymin && c->y < r.ymax &&
            (!plate || r.Width() * r.Height() < plate->Width() * plate->Height()))
          plate = &r;
      // The hole's diameter in millimetres at the cell's scale.
      const double dh = 2 * c->r * scale;
      const std::string hole = "detail " + cell.mark + ": hole %%c" + F(dh) + " at (" + F(c->x) +
                               ", " + F(c->y) + ")";
      if (!plate) {
        out.push_back(hole + " on no plate");
        continue;
      }
      // The least of the four distances to the plate's edges, in millimetres.
      const double edge = std::min({c->x - plate->xmin, plate->xmax - c->x, c->y - plate->ymin,
                                    plate->ymax - c->y}) * scale;
      // Half a millimetre under LeastEdgeAcross for the hole's diameter is allowed.
      if (edge < LeastEdgeAcross(dh) - 0.5)
        out.push_back(hole + " " + F(edge) + " mm from an edge of the plate " +
                      F(plate->Width() * scale) + " x " + F(plate->Height() * scale) +
                      ", less than 1.5 x " + F(dh));
    }
  }
  return out;
}

std::vector<std::string> BrokenMillimetres(const Sheet& sheet,
                                           const std::vector<DetailCell>& cells) {
  // Every size called out and every dimension of a detail must be whole millimetres, and chains
  // must add up to the spans they split.
  std::vector<std::string> out;
  // A value within 1e-6 of a whole number is whole.
  const auto whole = [](double v) { return std::fabs(v - std::nearbyint(v)) < 1e-6; };
  // Callouts: every size in whole millimetres.
  for (const Callout& c : CalloutsOf(sheet, cells, true)) {
    // A bolt's sizes follow "%%c" or "M"; a class before them ("CĐC 8.8") is no size.
    std::string sizes = c.text;
    // A bolt callout is read from its first "%%c", else its last " M": "2 BULONG CĐC 8.8 M20x60"
    // gives 20 and 60.
    if (c.text.front() != '-') {
      const std::size_t at = c.text.find("%%c") != std::string::npos ? c.text.find("%%c")
                                                                       : c.text.rfind(" M");
      sizes = at == std::string::npos ? c.text : c.text.substr(at);
    }
    // One message per callout, at its first broken size.
    for (const double v : NumbersIn(sizes))
      if (!whole(v)) {
        out.push_back((c.cell.empty() ? std::string("frame") : "detail " + c.cell) +
                      ": callout '" + c.text + "'");
        break;
      }
  }
  // Dimensions: whole millimetres, and the chains adding up to the part they span.
  for (const DetailCell& cell : cells) {
    // Dimensions of the cell with a value and a length.
    std::vector<const SheetDimension*> dims;
    for (const SheetDimension& d : sheet.dimensions)
      if (d.order >= cell.first && d.order < cell.end && DimensionValue(d) && LengthOf(d) > 1e-9)
        dims.push_back(&d);
    // Each value must be whole.
    for (const SheetDimension* d : dims)
      if (!whole(*DimensionValue(*d)))
        out.push_back("detail " + cell.mark + ": dimension '" + d->text + "'");
    // Horizontal and vertical chains are followed alike.
    for (const bool horizontal : {true, false}) {
      const auto lo = [&](const SheetDimension* d) {
        return horizontal ? std::min(d->x1, d->x2) : std::min(d->y1, d->y2);
      };
      const auto hi = [&](const SheetDimension* d) {
        return horizontal ? std::max(d->x1, d->x2) : std::max(d->y1, d->y2);
      };
      const auto line = [&](const SheetDimension* d) { return horizontal ? d->y1 : d->x1; };
      std::vector<const SheetDimension*> straight;
      for (const SheetDimension* d : dims)
        if (horizontal ? std::fabs(d->y1 - d->y2) < 1e-6 : std::fabs(d->x1 - d->x2) < 1e-6)
          straight.push_back(d);
      std::set<std::pair<long long, long long>> seen;
      // Every dimension that starts a chain is tried.
      for (const SheetDimension* first : straight) {
        // A chain starts with a dimension that none on its line ends at.
        bool starts = true;
        // A dimension ending at this one's start on the same line means this one is not a chain's
        // start.
        for (const SheetDimension* e : straight)
          starts = starts && !(e != first && std::fabs(line(e) - line(first)) < 1e-6 &&
                               std::fabs(hi(e) - lo(first)) < 1e-6);
        if (!starts) continue;
        std::vector<const SheetDimension*> chain{first};
        // The first dimension starting where the chain ends and reaching further joins it, until
        // none does.
        for (bool more = true; more;) {
          more = false;
          for (const SheetDimension* e : straight)
            if (std::fabs(line(e) - line(first)) < 1e-6 &&
                std::fabs(lo(e) - hi(chain.back())) < 1e-6 && hi(e) > hi(chain.back()) + 1e-6) {
              chain.push_back(e);
              more = true;
              break;
            }
        }
        // A single dimension is no chain.
        if (chain.size() < 2) continue;
        const double from = lo(chain.front()), to = hi(chain.back());
        double sum = 0;
        std::vector<double> parts;
        for (const SheetDimension* e : chain) {
          parts.push_back(*DimensionValue(*e));
          sum += parts.back();
        }
        // A span on another line with the chain's ends, within 1e-3.
        for (const SheetDimension* span : straight) {
          if (std::fabs(lo(span) - from) > 1e-3 || std::fabs(hi(span) - to) > 1e-3 ||
              std::fabs(line(span) - line(first)) < 1e-6)
            continue;
          const double value = *DimensionValue(*span);
          // A span not equal to the sum, such as 100 + 150 on "260", is reported once per pair of
          // ends.
          if (std::fabs(value - sum) > 1e-6 &&
              seen.insert({std::llround(from * 1000), std::llround(to * 1000)}).second)
            out.push_back("detail " + cell.mark + ": " + Joined(parts) + " = " +
                          FormatRealTrimmed(sum) + " on '" + span->text + "'");
        }
      }
    }
  }
  return out;
}

}  // namespace vek::testsupport
