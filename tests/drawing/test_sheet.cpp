// The shop drawing of a design run with connections and drawings, read back from its DXF file as
// a fabricator reads it: no text runs into another, no detail into the next, the header's
// extents hold the whole sheet, every plate callout has its schedule row of the right mass, every
// bolt group its row, and a joint that failed its check is flagged on its detail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <ostream>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "abi/vekbeam.h"
#include "common/companion.h"
#include "common/connresults.h"
#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/boltweld.h"
#include "common/handover.h"
#include "common/idtext.h"
#include "common/jointrecord.h"
#include "common/programdir.h"
#include "drawing/detailparts.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"
#include "drawing/exportrun.h"
#include "drawing/framedrawing.h"
#include "drawing/membercuts.h"
#include "drawing/memberplates.h"
#include "drawing/sheetlayout.h"
#include "model/globalmodel.h"
#include "platform/connection/conncalc.h"
#include "platform/connection/conninput.h"
#include "model/modelfile.h"
#include "platform/vdraw/vdrawcontrol.h"
#include "run/rundriver.h"
#include "tests/drawing/drawingfolder.h"
#include "tests/run/runfolders.h"
#include "tests/support/bytes.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/runlog.h"
#include "tests/support/sheetcheck.h"

namespace vek {
namespace {

using namespace testsupport;
namespace fs = std::filesystem;

struct SheetCase {
  const char* file;   // a model of examples/ or of tests/fixtures/drawing/
  bool fixture;       // in tests/fixtures/drawing/, else in examples/
  int firstBase = 0;  // when 22 to 25, an example's column bases take the types from this one
                      // on, in turn, in the place of those typed in its file
  double eccentricity = -1;  // m: every crane's, when not negative
  const char* variant = "";  // the test's name after the file's
  std::size_t splices = 0;   // the rafter splices its model has
  const char* knees = "";    // when not empty, the knees (types 3 to 6) take these types in turn
  const char* ridges = "";   // alike for the joints of types 1 and 2 that no splice counts
  int passes = 10;           // the design's passes from scratch
  double boltTension = 0;    // when above 0, the friction-grip bolts' f_hb in T/m2 (70000:
                             // 700 MPa, bolts of class 10.9 and their longer callouts)
  std::vector<int> untyped = {};  // nodes whose joint type is taken away
  friend void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.file; }
};

// A record's value by its name (common/jointrecord.h).
const std::string& N(const TConjunction& r, std::string_view name) {
  return jointrecord::ValueOf(r, name);
}

// A length for a message: to the tenth.
std::string F(double v) { return FormatRealTrimmed(std::nearbyint(v * 10) / 10); }

// At most the first few of a list, one a line, for a failure message.
std::string FirstOf(const std::vector<std::string>& list, std::size_t n = 400) {
  std::string s = std::to_string(list.size()) + ":";
  for (std::size_t i = 0; i < list.size() && i < n; ++i) s += "\n  " + list[i];
  return s;
}

// The stiffener pairs across a column, at a beam joint where it steps (types 7 to 9) or at its top
// (10, 17), have their texts beside them between the column's flanges: in the detail of each such
// joint with level faces, a level "D=" of the stiffeners' thickness and a level "Hh=" for each of
// its two pairs (at least) stand between the column's inner faces, within the column drawn: from
// the joint's top (the detail's point, 30 units under its title mark; 400 mm over it where the
// column goes on above, 7, 8, 9 and 17) to 400 mm under the plates' ends. A text that found no room
// there and stands beside another part (a beam's flange, a rafter's web, past the column's face)
// leaves its pair without one.
std::vector<std::string> StiffenerTextsOffTheirColumns(const Sheet& sheet,
                                                       const std::vector<DetailCell>& cells) {
  const dwg::DrawingModel& m = dwg::Dwg();
  const double scale = m.DetailScale;
  std::vector<std::string> out;
  if (!(scale > 0)) return out;
  const auto check = [&](int code, int mark, int ts, double clear, double depth) {
    const double above = code == 10 ? 0 : 400, below = 400;
    for (const DetailCell& cell : cells) {
      if (cell.mark != std::to_string(mark)) continue;
      const SheetCircle* title = nullptr;
      for (const SheetCircle& c : sheet.circles)
        if (c.order == cell.first) title = &c;
      if (!title) continue;
      const double X = title->x, Y = title->y - 30, tol = 0.05;
      const double x0 = X - tol, x1 = X + clear / scale + tol;
      const double y1 = Y + above / scale + tol, y0 = Y - (depth + below) / scale - tol;
      int thickness = 0, welds = 0;
      for (const SheetText& t : sheet.texts) {
        if (t.order < cell.first || t.order >= cell.end) continue;
        if (std::fabs(std::sin(t.box.angle)) > 1e-6 || std::cos(t.box.angle) < 0) continue;
        if (t.box.XMin() < x0 || t.box.XMax() > x1 || t.box.YMin() < y0 || t.box.YMax() > y1)
          continue;
        thickness += t.text == "D=" + std::to_string(ts);
        welds += t.text.starts_with("Hh=");
      }
      if (thickness < 2 || welds < 2)
        out.push_back("detail " + cell.mark + " type " + std::to_string(code) + ": " +
                      std::to_string(thickness) + " 'D=" + std::to_string(ts) + "' and " +
                      std::to_string(welds) + " 'Hh=' between the column's faces x " + F(x0) +
                      " to " + F(x1) + ", y " + F(y0) + " to " + F(y1));
    }
  };
  const auto cleats = [&](const auto& list, int code) {
    for (const auto& r : list)
      if (r.StiffenerLength > 0 && r.SlopeFace == 0 && r.SlopeUpperLeft == 0)
        check(code, r.DetailMark, r.StiffenerThickness,
              r.LowerDepth - 2.0 * r.LowerFlangeThickness, r.PanelHeight);
  };
  // A beam's end plate where the column steps: its stiffeners at the beam's flanges, within the
  // plate's length.
  for (const auto& r : m.Details.Type7)
    if (r.StiffenerLength > 0 && r.SlopeFace == 0 && r.SlopeUpperLeft == 0)
      check(7, r.DetailMark, r.StiffenerThickness, r.LowerDepth - 2.0 * r.LowerFlangeThickness,
            r.PlateLength);
  cleats(m.Details.Type8, 8);
  cleats(m.Details.Type9, 9);
  const auto tops = [&](const auto& list, int code) {
    for (const auto& r : list)
      if (r.Plates.StiffenerLength > 0 && r.SlopeFaceLeft == 0 && r.SlopeFaceRight == 0)
        check(code, r.DetailMark, r.Plates.StiffenerThickness,
              r.ColumnDepth - 2.0 * r.ColumnFlangeThickness,
              std::max(r.Plates.PlateLength1, r.Plates.PlateLength2));
  };
  tops(m.Details.Type10, 10);
  tops(m.Details.Type17, 17);
  return out;
}

// The column bases and crane brackets of a sheet as designed and as a shop needs them.
void ExpectBasesAndBracketsAsDesigned(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                      const TReadDataConjunction& results) {
  // Every weld a column base draws has its size: a "Hh=" text beside it or the detail's general
  // note naming the size of the welds not marked (bases 22 to 25: the cells with anchor bolts).
  std::vector<DetailCell> baseCells;
  for (const DetailCell& cell : cells) {
    bool anchors = false;
    for (const Callout& c : DetailCallouts(sheet, cells))
      anchors = anchors || (c.cell == cell.mark && c.text.find("BULONG NEO") != std::string::npos);
    if (anchors) baseCells.push_back(cell);
  }
  EXPECT_FALSE(baseCells.empty());
  EXPECT_TRUE(UnsizedWelds(sheet, baseCells).empty()) << FirstOf(UnsizedWelds(sheet, baseCells));

  // A base with traverses (type 25) drawn as designed: the anchors x_b = L/2 + 2d either side of
  // the column's axis, the traverses 2 x_b + tc = L + 4d + tc long (".con": L value 6, d value 8,
  // tc the first extra, HT value 11; value 10 is the foundation's length, P + 300). The crane
  // example's second base (L 410, d 24, tc 90): x_b = 205 + 48 = 253, traverses 2 x 253 + 90 =
  // 596 mm, foundation 896; the two-span crane frame's (L 360): 228, 546 and 846. The traverse pair
  // is called out as its outline, level under the plate and sloping at its ends in whole
  // millimetres ("-t x HT/h x 93+420+93"; an odd overhang "157+470+156") and drawn as that closed
  // outline; the holes stand 2 x_b apart. The plate's panels between the flanges were checked
  // four-sided, (h - 3 tf) / 2 long: the middle stiffener that makes them (tf thick, (bf - tw) / 2
  // wide, as high as the gussets, value 13) is called out and listed, two of them. A base on
  // eight anchors (its record closing with 8) has two rows at each end, 2.5 dh apart up to 5 mm,
  // on chairs the wider by it: the traverses reach that pitch further each way, the outer rows
  // 2 (x_b + pitch) apart, and its callout counts eight.
  for (const TConjunction& r : results.Records) {
    if (r.Group != 0 || r.TypeCode != 4 || r.Values.size() < 20 || N(r, "s") == "2") continue;
    const double L = std::stod(N(r, "L")), d = std::stod(N(r, "d"));
    const auto count = jointrecord::ValueIndex(25, "nA");
    const int rows = r.Values.size() > *count && r.Values[*count] == "8" ? 2 : 1;
    const double pitch = rows > 1 ? 5 * std::ceil(2.5 * (d + 6) / 5) : 0;
    const double tc = std::stod(N(r, "tc")) - pitch, HT = std::stod(N(r, "HT"));
    const double xb = L / 2 + 2 * d + pitch, P = 2 * xb + tc;
    EXPECT_EQ(std::stod(N(r, "P")), P + 300) << "node " << r.Node;
    const DetailCell* cell = nullptr;
    for (const Callout& c : DetailCallouts(sheet, cells)) {
      const std::vector<double> n = NumbersIn(c.text);
      if (n.size() == 6 && n[3] + n[5] == P - L && std::fabs(n[3] - n[5]) <= 1 && n[4] == L &&
          n[1] == HT)
        for (const DetailCell& k : cells)
          if (k.mark == c.cell) cell = &k;
    }
    ASSERT_NE(cell, nullptr) << "node " << r.Node << ": no traverse called out " << P
                             << " mm long as its outline";
    const double scale = CellScale(sheet, *cell);
    ASSERT_GT(scale, 0);
    bool outline = false;
    for (const SheetPolyline& pl : sheet.polylines) {
      if (pl.order < cell->first || pl.order >= cell->end) continue;
      double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
      for (const auto& [x, y] : pl.points) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      outline = outline || (pl.points.size() >= 6 && std::fabs((x1 - x0) * scale - P) < 0.5 &&
                            std::fabs((y1 - y0) * scale - HT) < 0.5);
    }
    EXPECT_TRUE(outline) << "node " << r.Node << ": no traverse outline " << P << " x " << HT;
    // Chairs too short for their holes (1.5 hole diameters from each edge) hold none: the detail
    // is flagged with the reason.
    bool holesFailed = false;
    for (const SheetText& t : sheet.texts)
      holesFailed = holesFailed || (t.order >= cell->first && t.order < cell->end &&
                                    t.text.find("LỖ NEO %%c") != std::string::npos &&
                                    t.text.rfind("KHÔNG ĐẠT", 0) == 0);
    const double dhole = d + 6, chairEdge = (std::stod(N(r, "bf")) + 2 * std::stod(N(r, "tt")) -
                                             std::stod(N(r, "c"))) / 2;
    EXPECT_EQ(holesFailed, chairEdge < LeastEdgeAcross(dhole)) << "node " << r.Node;
    std::set<long long> along;
    const double radius = (d + 6) / 2 / scale;
    for (const SheetCircle& c : sheet.circles)
      if (c.order >= cell->first && c.order < cell->end && std::fabs(c.r - radius) < 1e-6)
        along.insert(std::llround(c.x * scale));
    if (holesFailed) {
      EXPECT_TRUE(along.empty()) << "node " << r.Node;
    } else {
      ASSERT_EQ(along.size(), 2u * rows) << "node " << r.Node;
      EXPECT_NEAR(static_cast<double>(*along.rbegin() - *along.begin()), 2 * xb, 0.5)
          << "node " << r.Node;
      bool counted = false;
      for (const SheetText& t : sheet.texts)
        counted = counted || (t.order >= cell->first && t.order < cell->end &&
                              t.text.starts_with(std::to_string(4 * rows) + " BULONG NEO "));
      EXPECT_TRUE(counted) << "node " << r.Node << ": no callout of " << 4 * rows << " anchors";
    }
    const double tf = std::stod(N(r, "tf")), tw = std::stod(N(r, "tw"));
    const double bf = std::stod(N(r, "bf")), hg = std::stod(N(r, "hg"));
    bool stiffener = false;
    for (const Callout& c : DetailCallouts(sheet, cells))
      if (c.cell == cell->mark && NumbersIn(c.text) ==
                                      std::vector<double>{tf, std::floor((bf - tw) / 2), hg})
        for (const ScheduleLine& row : ScheduleLines(sheet))
          stiffener = stiffener || (row.number == c.mark && row.quantity == 2);
    EXPECT_TRUE(stiffener) << "node " << r.Node << ": no middle stiffener -" << tf << "x"
                           << std::floor((bf - tw) / 2) << "x" << hg << " of two";
  }

  // A crane bracket's detail names the lateral girder of each runway beam it carries, as the
  // beam's check counts on it (8 mm plate 1000 - 30 - bf/2 + 60 mm wide for the beam's flange
  // bf, edge member 30.6 cm2), and gives the angle of each bottom plate's cut at the column
  // ("NN%%d"): as many angles as girders in each detail.
  std::set<long long> widths;
  for (const KieuDCT& beam : Model().CraneBeams)
    widths.insert(std::llround(
        abi::vekbeam::GirderPlateWidthCm(static_cast<double>(beam.FlangeWidth) / 10) * 10));
  int girders = 0;
  std::vector<std::string> unnamed;
  for (const DetailCell& cell : cells) {
    int notes = 0, angles = 0;
    for (const SheetText& t : sheet.texts) {
      if (t.order < cell.first || t.order >= cell.end) continue;
      if (t.text.rfind("DẦM HÃM: TẤM -8x", 0) == 0) {
        ++notes;
        if (!widths.count(std::llround(NumbersIn(t.text).back())))
          unnamed.push_back("detail " + cell.mark + ": '" + t.text + "'");
      }
      const std::size_t degree = t.text.find("%%d");
      angles += degree != std::string::npos && degree + 3 == t.text.size() && degree > 0 &&
                NumbersIn(t.text).size() == 1;
    }
    if (notes != angles)
      unnamed.push_back("detail " + cell.mark + ": " + std::to_string(notes) + " girders, " +
                        std::to_string(angles) + " bottom plate angles");
    girders += notes;
  }
  EXPECT_TRUE(unnamed.empty()) << FirstOf(unnamed);
  bool brackets = false;
  for (const TConjunction& r : results.Records)
    brackets = brackets || (r.Group == 1 && (r.TypeCode == 20 || r.TypeCode == 21) &&
                            r.Text.rfind("KHONG TINH", 0) != 0);
  EXPECT_EQ(brackets, girders > 0);
}

// The weld legs of one detail's record: what it gives its welds and the capped leg of a
// stiffener welded to a web it names, and the bearing ribs' own leg of a stepped column.
struct DetailLegs {
  int type = 0;
  std::set<int> legs;
  int ribWeld = 0, ribLength = 0, ribThickness = 0;
  // Bearing ribs no shop can weld (under 4 mm, or not 2 mm wider than their fillets' leg, which
  // lies on their faces): their callout "-t x b x l", which no sheet may hold.
  std::string unweldableRibs;
};

// Every detail record of the drawing by its mark: the legs its "Hh=" texts may read. A record
// without its own leg takes the file's (WeldHeight1, WeldHeight2, WebWeldHeight).
std::map<std::string, DetailLegs> LegsOfDetails() {
  const dwg::DrawingModel& m = dwg::Dwg();
  std::map<std::string, DetailLegs> out;
  const auto header = [&](const dwg::DetailHeader& h) -> DetailLegs& {
    DetailLegs& d = out[std::to_string(h.DetailMark)];
    d.type = h.TypeCode;
    if (h.WeldLeg > 0) d.legs.insert(h.WeldLeg);
    else d.legs.insert({m.WeldHeight1, m.WeldHeight2});
    if (h.WebWeldLeg > 0) d.legs.insert(h.WebWeldLeg);
    else if (m.WebWeldHeight > 0) d.legs.insert(m.WebWeldHeight);
    return d;
  };
  // A stiffener welded to a web: each leg capped at 1.2 times the thinner part, and as the rule
  // of welds no check sizes takes it; a cleat joint's stiffeners (8, 9) at the column's starting
  // leg as that rule takes it.
  const int starting = m.StartingWeldHeight > 0 ? m.StartingWeldHeight : m.WeldHeight1;
  const auto capped = [&](DetailLegs& d, double web, double ts, bool cleats = false) {
    if (web <= 0 || ts <= 0) return;
    const int cap = FilletLegCap(std::min(web, ts));
    for (int leg : std::set<int>(d.legs)) {
      d.legs.insert(cap > 0 ? std::min(leg, cap) : leg);
      d.legs.insert(UncheckedFilletLeg(leg, web, ts));
    }
    if (cleats && starting > 0) d.legs.insert(UncheckedFilletLeg(starting, web, ts));
  };
  const auto stepped = [&](const auto& list) {
    for (const auto& r : list) {
      DetailLegs& d = header(r);
      capped(d, r.ColumnWebThickness, r.StiffenerThickness, r.TypeCode != 7);
      const bool weldable = r.Ribs.Thickness >= 4 && r.Ribs.Width >= std::max(4, r.Ribs.Weld + 2);
      if (r.Ribs.Thickness > 0 && r.Ribs.Length > 0 && !weldable)
        d.unweldableRibs = "-" + std::to_string(r.Ribs.Thickness) + "x" +
                           std::to_string(r.Ribs.Width) + "x" + std::to_string(r.Ribs.Length);
      else if (r.Ribs.Thickness > 0 && r.Ribs.Length > 0) {
        d.legs.insert(r.Ribs.Weld);
        d.ribWeld = r.Ribs.Weld;
        d.ribLength = r.Ribs.Length;
        d.ribThickness = r.Ribs.Thickness;
      }
    }
  };
  stepped(m.Details.Type7);
  stepped(m.Details.Type8);
  stepped(m.Details.Type9);
  const auto columnTop = [&](const auto& list) {
    for (const auto& r : list)
      capped(header(r), r.ColumnWebThickness, r.Plates.StiffenerThickness);
  };
  columnTop(m.Details.Type10);
  columnTop(m.Details.Type17);
  const auto plain = [&](const auto& list) {
    for (const auto& r : list) header(r);
  };
  plain(m.Details.Type1);
  plain(m.Details.Type2);
  plain(m.Details.Type3);
  plain(m.Details.Type4);
  plain(m.Details.Type5);
  plain(m.Details.Type6);
  // An under-chord joint's stiffeners welded to the upper member's web (the frame's, else the
  // lower member's standing for it, as its parts take it).
  for (const auto& r : m.Details.Type13) {
    const double web = dwg::UpperOverAtJoint(m, r.ConnectionNumber).web;
    capped(header(r), web > 0 ? web : r.WebThickness, r.StiffenerThickness);
  }
  plain(m.Details.Type20);
  plain(m.Details.Type21);
  plain(m.Details.Type22);
  plain(m.Details.Type23);
  plain(m.Details.Type24);
  // A base on traverses: its chairs' welds (the chairs ChairHeight thick), which no check sizes,
  // at least the least leg of the thicker of chair and traverse, at most 1.2 times the thinner.
  for (const auto& r : m.Details.Type25) {
    DetailLegs& d = header(r);
    for (int leg : std::set<int>(d.legs))
      d.legs.insert(UncheckedFilletLeg(leg, r.ChairHeight, r.TraverseThickness));
  }
  return out;
}

// The weld texts of the details that read a leg their record does not give, that stand apart
// from every part (no outline within 2.5 text heights), and those of a stepped column's bearing
// ribs that do not stand beside their rib: each rib (its two upright
// edges, as long as the record's ribs and their thickness apart, in the elevation) has "Hh=" its
// leg upright within 1.5 text heights of its inner edge, between its ends, and every "Hh=" text
// whose nearest line of the detail is a rib's edge reads the ribs' leg.
std::vector<std::string> WrongWeldLabels(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                         const std::map<std::string, DetailLegs>& legs) {
  std::vector<std::string> wrong;
  for (const DetailCell& cell : cells) {
    const auto it = legs.find(cell.mark);
    if (it == legs.end()) continue;
    const DetailLegs& d = it->second;
    std::vector<const SheetText*> welds;
    for (const SheetText& t : sheet.texts) {
      if (t.order < cell.first || t.order >= cell.end) continue;
      bool weld = false;
      for (std::size_t at = t.text.find("Hh="); at != std::string::npos;
           at = t.text.find("Hh=", at + 3)) {
        weld = true;
        // "Hh=8" or the flanges' and web's "Hh=8/6".
        std::size_t end = t.text.find(' ', at);
        for (double leg : NumbersIn(t.text.substr(at + 3, end == std::string::npos
                                                              ? std::string::npos
                                                              : end - at - 3)))
          if (!d.legs.count(static_cast<int>(leg)))
          {
            std::string given;
            for (int g : d.legs) given += " " + std::to_string(g);
            wrong.push_back("detail " + cell.mark + " (type " + std::to_string(d.type) + "): '" +
                            t.text + "' at (" + F(t.x) + ", " + F(t.y) + ") reads " +
                            FormatRealTrimmed(leg) + ", a leg its record does not give:" + given);
          }
      }
      if (weld) welds.push_back(&t);
    }
    // Each weld text (the general note of the welds not marked aside) beside a part: a stroke at
    // least a text height long within 2.5 text heights of its box (a leg stacked beyond its
    // part's "D=" stands about two away).
    for (const SheetText* w : welds) {
      if (w->text.find("KHÔNG GHI") != std::string::npos) continue;
      const TextBox& b = w->box;
      const double c = std::cos(b.angle), sn = std::sin(b.angle);
      // The distance of a point from the box.
      const auto off = [&](double x, double y) {
        const double u = (x - b.cx) * c + (y - b.cy) * sn, v = -(x - b.cx) * sn + (y - b.cy) * c;
        return std::hypot(std::max(std::fabs(u) - b.halfWidth, 0.0),
                          std::max(std::fabs(v) - b.halfHeight, 0.0));
      };
      bool beside = false;
      for (const SheetStroke& l : sheet.strokes) {
        if (beside) break;
        if (l.order < cell.first || l.order >= cell.end) continue;
        const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        if (len < b.height) continue;
        const int n = static_cast<int>(std::ceil(len / (0.25 * b.height)));
        for (int k = 0; k <= n && !beside; ++k)
          beside = off(l.x1 + (l.x2 - l.x1) * k / n, l.y1 + (l.y2 - l.y1) * k / n) <=
                   2.5 * b.height;
      }
      if (!beside)
        wrong.push_back("detail " + cell.mark + ": '" + w->text + "' at (" + F(w->x) + ", " +
                        F(w->y) + ") stands apart from every part");
    }
    if (d.ribLength <= 0) continue;
    const double scale = CellScale(sheet, cell);
    if (scale <= 0) continue;
    // The ribs' edges: upright lines as long as the ribs, in pairs the ribs' thickness apart.
    std::vector<const SheetLine*> edges, lines;
    for (const SheetLine& l : sheet.lines) {
      if (l.order < cell.first || l.order >= cell.end) continue;
      lines.push_back(&l);
      if (std::fabs(l.x1 - l.x2) < 1e-6 && std::fabs(std::fabs(l.y1 - l.y2) * scale -
                                                     d.ribLength) < 0.5)
        edges.push_back(&l);
    }
    const double t = d.ribThickness / scale;
    int ribs = 0;
    for (const SheetLine* a : edges)
      for (const SheetLine* b : edges) {
        if (!(b->x1 > a->x1) || std::fabs(b->x1 - a->x1 - t) > 0.01 ||
            std::fabs(std::min(a->y1, a->y2) - std::min(b->y1, b->y2)) > 0.01)
          continue;
        ++ribs;
        const double y0 = std::min(a->y1, a->y2), y1 = std::max(a->y1, a->y2);
        // Its inner edge faces the other rib: the one nearer the middle of the cell's ribs.
        bool labelled = false;
        for (const SheetText* w : welds) {
          if (w->text != "Hh=" + std::to_string(d.ribWeld)) continue;
          const TextBox& box = w->box;
          const bool upright = std::fabs(std::fabs(std::sin(box.angle)) - 1) < 1e-6;
          const double gap = std::min(std::fabs(box.XMin() - b->x1), std::fabs(box.XMax() - a->x1));
          labelled = labelled || (upright && box.YMin() >= y0 - 1e-6 && box.YMax() <= y1 + 1e-6 &&
                                  gap <= 1.5 * box.height &&
                                  (box.XMin() >= b->x1 - 1e-6 || box.XMax() <= a->x1 + 1e-6));
        }
        if (!labelled)
          wrong.push_back("detail " + cell.mark + ": the rib at x " + F(a->x1) + " to " +
                          F(b->x1) + " has no 'Hh=" + std::to_string(d.ribWeld) + "' beside it");
      }
    if (ribs == 0) wrong.push_back("detail " + cell.mark + ": no bearing rib drawn");
    // Each weld text beside the line nearest to it (a part's outline, a weld tick aside): a rib's
    // edge reads the ribs' leg.
    for (const SheetText* w : welds) {
      double nearest = 1e300;
      const SheetLine* by = nullptr;
      for (const SheetLine* l : lines) {
        const double dx = l->x2 - l->x1, dy = l->y2 - l->y1, len2 = dx * dx + dy * dy;
        // Weld ticks are not parts.
        if (len2 < w->box.height * w->box.height) continue;
        const double u =
            len2 > 0 ? std::clamp(((w->box.cx - l->x1) * dx + (w->box.cy - l->y1) * dy) / len2,
                                  0.0, 1.0)
                     : 0;
        const double dist = std::hypot(l->x1 + u * dx - w->box.cx, l->y1 + u * dy - w->box.cy);
        if (dist < nearest) nearest = dist, by = l;
      }
      if (by && std::find(edges.begin(), edges.end(), by) != edges.end() &&
          w->text != "Hh=" + std::to_string(d.ribWeld))
        wrong.push_back("detail " + cell.mark + ": '" + w->text + "' at (" + F(w->x) + ", " +
                        F(w->y) + ") stands beside a bearing rib welded with " +
                        std::to_string(d.ribWeld));
    }
  }
  return wrong;
}

// The rafter splices of the model: the joints of type 1 or 2 where two bars meet in line (not a
// ridge, not a knee), in metres on the elevation (x along the frame, y up), with their direction.
std::vector<SplicePoint> RafterSplices(const TReadDataConjunction& results) {
  const TModel& m = Model();
  const double f = m.LengthUnitFactor > 0 ? m.LengthUnitFactor : 1;
  const auto node = [&](int number) -> const TGraphPoint* {
    for (const TGraphPoint& n : m.Nodes)
      if (n.Number == number) return &n;
    return nullptr;
  };
  std::vector<SplicePoint> out;
  for (const TConjunction& r : results.Records) {
    const TGraphPoint* at = node(r.Node);
    if (r.Group != 1 || (r.TypeCode != 1 && r.TypeCode != 2) || !at) continue;
    std::vector<std::pair<double, double>> away;  // unit vectors to the bars' other ends
    for (const TGraphLine& b : m.Bars) {
      const int other = b.StartNode == r.Node ? b.EndNode : b.EndNode == r.Node ? b.StartNode : 0;
      const TGraphPoint* o = node(other);
      if (!o) continue;
      const double dx = o->X - at->X, dz = o->Z - at->Z, l = std::hypot(dx, dz);
      if (l > 0) away.emplace_back(dx / l, dz / l);
    }
    if (away.size() != 2 || std::fabs(away[0].first) < 0.5 ||
        std::fabs(away[0].first * away[1].second - away[0].second * away[1].first) > 1e-6 ||
        away[0].first * away[1].first > 0)
      continue;
    out.push_back({at->X / f, at->Z / f, away[1].first, away[1].second});
  }
  return out;
}

class SheetOfARun : public testing::TestWithParam<SheetCase> {
 protected:
  // Runs the design with connections and drawings; gives the model's path (empty on failure).
  std::string Run(const runtest::RunFolders& f) {
    const SheetCase c = GetParam();
    const std::string from = c.fixture ? FixtureFile(std::string("drawing/") + c.file)
                                       : std::string(VEK_EXAMPLES_DIR) + "/" + c.file;
    const std::string path = f.Model(c.file);
    fs::copy_file(from, path);
    if (!OpenModelFile(path)) return "";
    TModel& m = Model();
    m.RunFromScratch = 1;
    m.IterationCount = c.passes;
    m.RunConnections = m.RunDrawings = 1;
    // Every file types its own joints; a variant of an example turns its bases in turn through
    // types 22 to 25 from its own, to draw a base detail its file does not.
    if (!c.fixture && c.firstBase >= 22) {
      int base = c.firstBase - 22;
      for (TGraphPoint& n : m.Nodes)
        if (n.ConnectionType >= 22 && n.ConnectionType <= 25)
          n.ConnectionType = static_cast<TConnectionType>(22 + base++ % 4);
    }
    // A variant turns its knees and ridges through the types listed, node by node.
    const auto retype = [&](const char* types, int low, int high) {
      for (std::size_t i = 0; TGraphPoint& n : m.Nodes) {
        if (!*types || n.ConnectionType < low || n.ConnectionType > high) continue;
        n.ConnectionType = static_cast<TConnectionType>(types[i++ % std::strlen(types)] - '0');
      }
    };
    retype(c.knees, 3, 6);
    retype(c.ridges, 1, 2);
    for (TGraphPoint& n : m.Nodes)
      if (std::find(c.untyped.begin(), c.untyped.end(), n.Number) != c.untyped.end())
        n.ConnectionType = kNoConnection;
    if (c.eccentricity >= 0) {
      for (TCauTruc& crane : m.Cranes) crane.LTam = c.eccentricity;
      for (KieuDCT& beam : m.CraneBeams) beam.Eccentricity = c.eccentricity;
    }
    if (c.boltTension > 0) Model().SlBuLong.RK = c.boltTension;
    RunDriver run;
    if (run.Run() != RunOutcome::Finished || Model().AnalysisPassed != 1) return "";
    run.EndRun(true);  // the run's files stand, as a saved run's
    // Kept in the build folder to be looked at.
    const std::string dxf = Companion(path, ".dxf");
    fs::copy_file(dxf, std::string(VEK_DRAWING_OUTPUT_DIR) + "/sheet-" + BaseNameOf(c.file) +
                           (c.eccentricity >= 0 ? "-eccentricity" : "") + c.variant + ".dxf",
                  fs::copy_options::overwrite_existing);
    return path;
  }
  RecordingMessageSink messages;
  RecordingRunLog log;
};

TEST_P(SheetOfARun, ReadsAsAFabricatorNeedsIt) {
  runtest::RunFolders f;
  const std::string path = Run(f);
  ASSERT_FALSE(path.empty()) << FirstOf(log.Texts(), 200);
  // The details' records as the run's drawing files give them.
  ASSERT_EQ(WriteHandOver(ProgramDir(), path), "");
  ASSERT_TRUE(dwg::ReadDrawingData());
  const std::map<std::string, DetailLegs> legs = LegsOfDetails();
  const Sheet sheet = ReadSheet(ReadBytes(Companion(path, ".dxf")));
  ASSERT_EQ(sheet.error, "");
  ASSERT_FALSE(sheet.texts.empty());

  // Legible: no text on text, no detail in another, the header's extents around everything.
  EXPECT_TRUE(OverlappingTexts(sheet).empty()) << FirstOf(OverlappingTexts(sheet));
  // Notes apart: a plate's or a bolt group's callout one text height from the texts beside it
  // and half of one from those above and below, half of one from other bubbles.
  EXPECT_TRUE(CrowdedNotes(sheet).empty()) << FirstOf(CrowdedNotes(sheet));
  // Notes clear of the outlines they point at: no line through a callout's text or its bubble.
  EXPECT_TRUE(NotesOnOutlines(sheet).empty()) << FirstOf(NotesOnOutlines(sheet));
  // No text on a line it does not belong to; mark bubbles apart.
  EXPECT_TRUE(TextsOnLines(sheet).empty()) << FirstOf(TextsOnLines(sheet));
  EXPECT_TRUE(IntersectingBubbles(sheet).empty()) << FirstOf(IntersectingBubbles(sheet));
  // No dimension through a mark's bubble: a dimension's line across a joint's mark.
  EXPECT_TRUE(DimensionsThroughBubbles(sheet).empty()) << FirstOf(DimensionsThroughBubbles(sheet));
  const std::vector<DetailCell> cells = DetailCells(sheet);
  EXPECT_FALSE(cells.empty());
  EXPECT_TRUE(OverlappingCells(cells).empty()) << FirstOf(OverlappingCells(cells));
  EXPECT_TRUE(OutsideHeaderExtents(sheet).empty()) << FirstOf(OutsideHeaderExtents(sheet));

  // Complete: each callout's mark has its row.
  const std::vector<ScheduleLine> rows = ScheduleLines(sheet);
  ASSERT_FALSE(rows.empty());
  const auto rowOf = [&](int mark) -> const ScheduleLine* {
    for (const ScheduleLine& r : rows)
      if (r.number == mark) return &r;
    return nullptr;
  };
  std::vector<std::string> missing, wrongBolts;
  for (const Callout& c : DetailCallouts(sheet, cells)) {
    const ScheduleLine* row = rowOf(c.mark);
    if (!row) {
      missing.push_back("detail " + c.cell + ": '" + c.text + "' mark " + std::to_string(c.mark));
      continue;
    }
    const std::vector<double> n = NumbersIn(c.text);
    if (c.text.front() != '-') {
      // "2n BULONG [kind class] %%c d" (friction-grip bolts "M d x length"): a row of that
      // diameter ("BU LONG [kind class] %%c d", a length after it) and 2n bolts.
      const double d = BoltDiameterOf(c.text);
      if (d == 0 || BoltDiameterOf(row->shape) != d ||
          row->quantity != static_cast<int>(n.front()))
        wrongBolts.push_back("detail " + c.cell + ": '" + c.text + "' row '" + row->shape +
                             "' x " + std::to_string(row->quantity));
      // A length in the callout ("M24x80") is the row's.
      if (c.text.find("%%c") == std::string::npos &&
          std::fabs(row->lengthOrArea * 1000 - n.back()) > 0.5)
        wrongBolts.push_back("detail " + c.cell + ": '" + c.text + "' row length " +
                             FormatRealTrimmed(row->lengthOrArea * 1000) + " mm");
    }
  }
  EXPECT_TRUE(missing.empty()) << FirstOf(missing);
  EXPECT_TRUE(wrongBolts.empty()) << FirstOf(wrongBolts);

  // One plate, one size: a mark's callouts agree, its row's unit mass is area x t x 7850 kg/m3
  // of the outline drawn (a rectangle, the trapezoid of a tapered plate, a gusset's own outline),
  // printed to three decimals, and the views of the plate have the callout's sizes.
  EXPECT_TRUE(PlateSizeConflicts(sheet, cells, rows).empty())
      << FirstOf(PlateSizeConflicts(sheet, cells, rows));
  // Holes that fit: edge + pitches + edge is the plate's length; nothing dimensioned as 0.
  EXPECT_TRUE(OpenHoleChains(sheet, cells).empty()) << FirstOf(OpenHoleChains(sheet, cells));
  EXPECT_TRUE(ZeroLengthDimensions(sheet).empty()) << FirstOf(ZeroLengthDimensions(sheet));
  // Every hole (anchor holes of the bases and their chairs, end plates) set out from two edges
  // of its plate both ways: whole millimetres adding up to the plate.
  EXPECT_TRUE(UnlocatedHoles(sheet, cells).empty()) << FirstOf(UnlocatedHoles(sheet, cells));
  // A callout names the outline drawn and listed: a gusset's sizes give its row's area.
  EXPECT_TRUE(CalloutAreaConflicts(sheet, cells, rows).empty())
      << FirstOf(CalloutAreaConflicts(sheet, cells, rows));
  // A bubble holds its own number only.
  EXPECT_TRUE(TextsInBubbles(sheet).empty()) << FirstOf(TextsInBubbles(sheet));
  // No two numbers of one rotation on one line (baselines less than a text height apart) closer
  // than half a text height ("98" "98" reading "9898", "177" before "LO BU LONG").
  EXPECT_TRUE(NumbersReadAsOne(sheet).empty()) << FirstOf(NumbersReadAsOne(sheet));
  // A dimension's text that stands apart from it stays within one text height of its line.
  EXPECT_TRUE(StrayDimensionTexts(sheet).empty()) << FirstOf(StrayDimensionTexts(sheet));
  // One bubble per mark and place, one level text per level; failure flags clear of outlines.
  EXPECT_TRUE(RepeatedMarks(sheet).empty()) << FirstOf(RepeatedMarks(sheet));
  EXPECT_TRUE(FlagsAcrossOutlines(sheet).empty()) << FirstOf(FlagsAcrossOutlines(sheet));
  // One bracket, one geometry: its web's outline drawn apart is the space the elevation leaves
  // between its plates and the column it is welded to, the plan shows it as long, its projection
  // is dimensioned from that column's face, and the plan's outline ends where its dimensions do.
  EXPECT_TRUE(BracketGeometryConflicts(sheet, cells).empty())
      << FirstOf(BracketGeometryConflicts(sheet, cells));
  // No plate of size 0 or less is drawn or listed, none under 4 mm thick or wide, and no bearing
  // ribs too narrow for their welds (those the bolts leave of a joint that names another type).
  EXPECT_TRUE(NonPositivePlates(sheet, cells, rows).empty())
      << FirstOf(NonPositivePlates(sheet, cells, rows));
  EXPECT_TRUE(PlatesUnderLeastSize(sheet, cells, rows, 4).empty())
      << FirstOf(PlatesUnderLeastSize(sheet, cells, rows, 4));
  std::vector<std::string> unweldable;
  for (const auto& [mark, d] : legs)
    for (const SheetText& t : sheet.texts)
      if (!d.unweldableRibs.empty() && t.text == d.unweldableRibs)
        unweldable.push_back("detail " + mark + ": '" + t.text + "'");
  EXPECT_TRUE(unweldable.empty()) << FirstOf(unweldable);
  // A stiffener between a column's flanges stays within them: (b_f - t_w) / 2 wide at most.
  EXPECT_TRUE(StiffenersBeyondFlanges(sheet, cells).empty())
      << FirstOf(StiffenersBeyondFlanges(sheet, cells));
  // And its texts stand beside it, between them.
  EXPECT_TRUE(StiffenerTextsOffTheirColumns(sheet, cells).empty())
      << FirstOf(StiffenerTextsOffTheirColumns(sheet, cells));
  // A stepped column stands one way: in the elevation its upper part on the lower part's axis,
  // and that offset set out in the bracket details, which draw it so.
  EXPECT_TRUE(UnsetColumnSteps(sheet, cells).empty()) << FirstOf(UnsetColumnSteps(sheet, cells));
  // Bolt kinds: the callouts and rows name the kind of the connection settings.
  const int kind = Model().SlBuLong.LOAI;
  EXPECT_TRUE(UnnamedBoltKinds(sheet, cells, rows, kind).empty())
      << FirstOf(UnnamedBoltKinds(sheet, cells, rows, kind));
  // Every schedule mark has its bubble and a callout giving its size; every hole stands on its
  // plate 1.5 hole diameters at least from its edges; callouts and dimensions in whole
  // millimetres, each chain adding up to the part it spans.
  EXPECT_TRUE(UnsizedMarks(sheet, cells, rows).empty())
      << FirstOf(UnsizedMarks(sheet, cells, rows));
  EXPECT_TRUE(HolesOffTheirPlates(sheet, cells).empty())
      << FirstOf(HolesOffTheirPlates(sheet, cells));
  EXPECT_TRUE(BrokenMillimetres(sheet, cells).empty())
      << FirstOf(BrokenMillimetres(sheet, cells));
  // Bolts a shop can order: friction-grip bolts by the smallest class whose 0.7 f_ub covers the
  // f_hb they were designed with (the reset settings' 255.5 MPa and the examples' 560 MPa: 8.8;
  // 700 MPa: 10.9),
  // their pretension f_hb A_bn per diameter and the faying surfaces' friction factor in the
  // schedule's note (M24: 255.5 x 352.5 = 90 kN, 560 x 352.5 = 197 kN; M27: 255.5 x 459.4 = 117
  // kN; M30: 255.5 x 560.6 = 143 kN); anchor bolts by their
  // steel (f_ba 146 MPa: CT38), their threaded length and how far they stand above the plate.
  std::vector<std::string> unorderable;
  std::set<int> frictionGrip;
  // In T/m2 while the settings keep their reset values, otherwise in the model's units
  // (T/m2 = 0.01 MPa; the examples' 56000 T/m2 or 56 kN/cm2 of 8.8 bolts are 560 MPa).
  const TSlBuLong& settings = Model().SlBuLong;
  const bool reset = settings.RK == 25550 && settings.RC == 19000 && settings.REM == 37000;
  const double perUnit = reset ? 1
                               : double(Model().LengthUnitFactor) * Model().LengthUnitFactor /
                                     Model().ForceUnitFactor;
  const double fhb = settings.RK * perUnit / 100;
  // 0.7 f_ub: 560 MPa for 8.8, 700 for 10.9.
  const std::string grade = fhb <= 560 + 1e-6 ? "8.8" : "10.9";
  for (const Callout& c : DetailCallouts(sheet, cells)) {
    if (c.text.front() == '-') continue;  // a plate's
    if (c.text.find("NEO") != std::string::npos) {
      const std::size_t ren = c.text.find(" REN "), up = c.text.find(" NHÔ ");
      const double d = BoltDiameterOf(c.text);
      if (c.text.find(" CT38 ") == std::string::npos || ren == std::string::npos ||
          up == std::string::npos || NumbersIn(c.text.substr(ren)).front() < 2 * d ||
          NumbersIn(c.text.substr(up)).front() < 2 * d)
        unorderable.push_back("detail " + c.cell + ": '" + c.text + "'");
    } else if (kind == 3) {
      if (c.text.find("CĐC " + grade + " M") == std::string::npos)
        unorderable.push_back("detail " + c.cell + ": '" + c.text + "'");
      frictionGrip.insert(static_cast<int>(BoltDiameterOf(c.text)));
    }
  }
  if (!frictionGrip.empty()) {
    std::string note;
    for (const SheetText& t : sheet.texts)
      if (t.text.rfind("BU LONG CĐC " + grade + ": lực căng trước", 0) == 0) note = t.text;
    for (const int d : frictionGrip) {
      const double root = d - 0.9382 * (d <= 22 ? 2.5 : d <= 27 ? 3 : 3.5);
      const double kN = std::nearbyint(fhb * std::numbers::pi / 4 * root * root / 1000);
      if (note.find("M" + std::to_string(d) + " " + FormatRealTrimmed(kN) + " kN") ==
          std::string::npos)
        unorderable.push_back("no pretension of M" + std::to_string(d) + " in '" + note + "'");
    }
    if (note.find("ma sát " + FormatRealTrimmed(Model().SlBuLong.HSMS)) == std::string::npos)
      unorderable.push_back("no friction factor in '" + note + "'");
  }
  EXPECT_TRUE(unorderable.empty()) << FirstOf(unorderable);

  // A bolt is as long as the plates drawn in its grip need: the grip, two washers, the nut (0.8 d)
  // and two thread pitches out of the nut (washers ISO 7089, coarse pitches ISO 261), up to the
  // next standard length (5 mm steps up to 80, 10 above); shorter does not hold the nut, longer
  // lists a grip other than the one drawn. Bolt rows give their length in m.
  const auto washer = [](double d) { return d <= 14 ? 2.5 : d <= 22 ? 3 : d <= 30 ? 4 : 5; };
  const auto pitch = [](double d) {
    return d <= 12 ? 1.75 : d <= 16 ? 2 : d <= 22 ? 2.5 : d <= 27 ? 3 : d <= 33 ? 3.5 : 4;
  };
  std::vector<std::string> wrongLengths;
  for (const BoltView& b : BoltViews(sheet, cells)) {
    const ScheduleLine* row = nullptr;
    for (const Callout& c : DetailCallouts(sheet, cells))
      if (c.cell == b.cell && c.text.find("BULONG") != std::string::npos &&
          BoltDiameterOf(c.text) == b.d)
        row = rowOf(c.mark);
    if (!row) continue;
    const double need = b.grip + 2 * washer(b.d) + 0.8 * b.d + 2 * pitch(b.d);
    const double step = need <= 80 + 0.05 ? 5 : 10;
    const double length = step * std::ceil(need / step - 0.01);
    if (std::fabs(row->lengthOrArea * 1000 - length) > 0.5)
      wrongLengths.push_back("detail " + b.cell + ": M" + FormatRealTrimmed(b.d) + " grip " +
                           F(b.grip) + " needs " + F(need) + " (" + F(length) + ") mm, listed " +
                           FormatRealTrimmed(row->lengthOrArea * 1000) + " mm");
    // Drawn as long under its head as it is listed.
    if (std::fabs(row->lengthOrArea * 1000 - b.length) > 0.5)
      wrongLengths.push_back("detail " + b.cell + ": M" + FormatRealTrimmed(b.d) + " drawn " +
                             F(b.length) + " mm under its head, listed " +
                             FormatRealTrimmed(row->lengthOrArea * 1000) + " mm");
  }
  EXPECT_TRUE(wrongLengths.empty()) << FirstOf(wrongLengths);

  // A joint or base that did not pass is flagged with its k (a member connection's the first
  // number of its results line, a base's the value after its status) where it is above 1.
  TReadDataConjunction results;
  LoadConnectionResults(results, BaseNameOf(path));
  std::vector<std::string> unflagged;
  for (const TConjunction& r : results.Records) {
    if (r.Kind != 0) continue;
    const bool base = r.Group == 0;
    const auto k = [](const std::string& text) {
      const std::size_t at = text.find("k=");
      return at == std::string::npos ? std::vector<double>{} : NumbersIn(text.substr(at, 8));
    };
    std::vector<double> kOf;
    if (base) {
      if (N(r, "s") != "1") continue;
      kOf = NumbersIn(N(r, "k"));
    } else {
      if (r.Text.rfind("KHONG DAT", 0) != 0) continue;
      kOf = k(r.Text);
    }
    // Under its flag, within its frame's width and a few lines each, what it fails by or needs
    // as the run log says it (in Vietnamese), then each room its bolts lack: each cause up to
    // its explanation in brackets.
    std::vector<std::string> needs;
    for (const JointFailure& why :
         ReadJointFailures(base ? GoverningOfBaseValues(r.Values) : GoverningOfText(r.Text))) {
      const std::string need = ExpandTaggedPartsInVietnamese(why.Tagged());
      needs.push_back(need.substr(0, need.find(" (")));
    }
    bool flagged = false;
    std::string notUnder;
    for (const SheetText& t : sheet.texts) {
      // A joint failing a rule of its own at k 1 or less is flagged without its k: a k at or
      // below 1 would read as passing.
      if (t.text.rfind("KHÔNG ĐẠT", 0) != 0) continue;
      if (kOf.empty() || kOf.front() <= 1.0 ? !k(t.text).empty()
                             : k(t.text).empty() || k(t.text).front() != kOf.front())
        continue;
      bool all = true;
      for (const std::string& need : needs) {
        bool under = false;
        for (const SheetText& u : sheet.texts)
          under = under || (u.text.rfind(need, 0) == 0 && u.box.cy < t.box.cy &&
                            u.box.cy > t.box.cy - (3 + 3 * needs.size()) * t.box.height &&
                            std::fabs((u.box.cx - u.box.halfWidth) -
                                      (t.box.cx - t.box.halfWidth)) < 0.5 * t.box.height);
        if (!under) notUnder = need;
        all = all && under;
      }
      flagged = flagged || all;
    }
    if (!flagged) {
      std::string flags;
      for (const SheetText& t : sheet.texts)
        if (t.text.rfind("KHÔNG ĐẠT", 0) == 0) flags += " '" + t.text + "'";
      unflagged.push_back("node " + std::to_string(r.Node) + (base ? " (base)" : "") + ": " +
                          (base ? GoverningOfBaseValues(r.Values) : r.Text) +
                          (notUnder.empty() ? "" : " without '" + notUnder + "' under its flag") +
                          "; the sheet's flags:" + flags);
    }
  }
  EXPECT_TRUE(unflagged.empty()) << FirstOf(unflagged);

  ExpectBasesAndBracketsAsDesigned(sheet, cells, results);
  // Every weld text reads a leg its detail's record gives, a bearing rib's beside its rib.
  EXPECT_TRUE(WrongWeldLabels(sheet, cells, legs).empty())
      << FirstOf(WrongWeldLabels(sheet, cells, legs));

  // A rafter spliced on the way is cut at each splice and each splice is set out along it.
  const std::vector<SplicePoint> splices = RafterSplices(results);
  EXPECT_EQ(splices.size(), GetParam().splices);
  EXPECT_TRUE(SpliceConflicts(sheet, cells, splices).empty())
      << FirstOf(SpliceConflicts(sheet, cells, splices));

  // A crane eccentricity that leaves the crane beams on the columns gives no brackets: each is
  // refused with the eccentricity and the least value that leaves it an outstand, in its status
  // and in the run log, and none is drawn.
  if (GetParam().eccentricity == 0) {
    int refused = 0;
    for (const TConjunction& r : results.Records) {
      if (r.Group != 1 || (r.TypeCode != 20 && r.TypeCode != 21)) continue;
      ++refused;
      EXPECT_EQ(r.Text.rfind("KHONG TINH: LECHTAM=0.000 M < 0.", 0), 0u) << r.Text;
      EXPECT_NE(r.Text.find(" M: VAI COT KHONG VUON RA"), std::string::npos) << r.Text;
    }
    EXPECT_GT(refused, 0);
    bool logged = false;
    for (const std::string& line : log.Texts())
      logged = logged || line.find("độ lệch tâm dầm cầu trục 0.000 m không đủ cho vai cột, cần "
                                   "ít nhất 0.") != std::string::npos;
    EXPECT_TRUE(logged) << FirstOf(log.Texts(), 200);
  }
}

// The pieces of the run's frame as the drawing cuts them (the run's drawing files read again):
// every bar listed; each column, from its base up through its steps, adding up with the joint at
// its top to its level (a knee seat of type 3 to 6: its plates, 2 t for type 3 and t for 4 to 6,
// the seat's height H1 at the column's outer face and the rise h_c/2 tan(theta) from there to the
// node of a centred column, h_c the column's depth where the seat stands, as its record gives it;
// a rafter resting on it: the rafter's depth); each rafter's top flange
// over a knee seat running h_c/2 / cos(theta) past the node to the outer face, and at a ridge or
// splice plate (vertical, t thick for type 2, half of t for type 1) stopping t / cos(theta) short
// of the node, its bottom flange h tan(theta) further (short at the high end of the rafter, long
// at the low end); a lean-to's beam alike at the face of the column below its joint (h_c/2 of
// that column and the end plate or the cleats' gap), and two rafters bolted to a column's flanges
// (types 10 and 17) at their end plates, the column of type 10 up between them to the plates' top.
TEST_P(SheetOfARun, PiecesEndWhereTheirJointsEndThem) {
  runtest::RunFolders f;
  const std::string path = Run(f);
  ASSERT_FALSE(path.empty()) << FirstOf(log.Texts(), 200);
  ASSERT_TRUE(fs::exists(Companion(path, ".khu")) && fs::exists(Companion(path, ".lke")));
  ASSERT_EQ(WriteHandOver(ProgramDir(), path), "");
  ASSERT_TRUE(dwg::ReadDrawingData());
  dwg::DrawingModel& m = dwg::Dwg();
  m.FrameVariant = 2;
  vdraw::VdrawControl control;
  dwg::SetUpDrawingDocument(control.Lent(), m);
  dwg::DrawFrame(control.Lent());
  std::vector<std::string> wrong;
  for (const dwg::Doan_dam& s : m.RafterSegments)
    if (!s.Flange1Row || !s.Flange2Row || !s.WebRow)
      wrong.push_back("rafter (" + F(s.X1) + ", " + F(s.Y1) + ") not listed");
  for (const dwg::Doan_cot& c : m.ColumnSegments)
    if (!c.Flange1Row || !c.Flange2Row || !c.WebRow)
      wrong.push_back("column (" + F(c.X1) + ", " + F(c.Y1) + ") not listed");
  const auto near = [](double x, double y, double px, double py) {
    return std::fabs(x - px) < 0.001 && std::fabs(y - py) < 0.001;
  };
  const auto nodeAt = [&](double x, double y) {
    for (const dwg::FrameNode& n : m.Nodes)
      if (near(n.X, n.Y, x, y)) return n.Number;
    return 0;
  };
  const auto typeAt = [&](double x, double y) {
    const auto it = m.TypeByConnection.find(nodeAt(x, y));
    return it == m.TypeByConnection.end() ? 0 : it->second;
  };
  // The seat at a node: (plates, H1) in m.
  const auto seat = [&](int node, int type) -> std::pair<double, double> {
    const auto of = [&](const auto& list, int n) -> std::pair<double, double> {
      for (const auto& r : list)
        if (r.ConnectionNumber == node) return {n * r.PlateThickness / 1000.0, r.JointHeight / 1000.0};
      return {0, 0};
    };
    return type == 3 ? of(m.Details.Type3, 2) : type == 4 ? of(m.Details.Type4, 1)
           : type == 5 ? of(m.Details.Type5, 1) : of(m.Details.Type6, 1);
  };
  // The column's depth where a knee's seat stands on it (m), as its record was sized: the
  // column's web and flanges (a tapered column is shallower there than at the node).
  const auto seatDepth = [&](int node, int type, double atNode) {
    double h = atNode;
    const auto of = [&](const auto& list) {
      for (const auto& r : list)
        if (r.ConnectionNumber == node && r.WebHeight > 0)
          h = (r.WebHeight + 2.0 * r.FlangeThickness1) / 1000.0;
    };
    if (type == 3) of(m.Details.Type3);
    if (type == 4) of(m.Details.Type4);
    if (type == 5) of(m.Details.Type5);
    if (type == 6) of(m.Details.Type6);
    return h;
  };
  // The rafter ending at a point: its slope away from it and its depth there.
  const auto rafterAt = [&](double x, double y, double& tanTheta, double& h) {
    for (const dwg::Doan_dam& s : m.RafterSegments)
      for (const bool first : {true, false}) {
        if (!near(first ? s.X1 : s.X2, first ? s.Y1 : s.Y2, x, y)) continue;
        tanTheta = std::fabs((s.Y2 - s.Y1) / (s.X2 - s.X1));
        h = first ? s.h1 : s.h2;
        return true;
      }
    return false;
  };
  // A column-top joint (types 10, 17): the end plate of the rafter on the column's -X side, or
  // on its +X side: its thickness and cL, its length over the rafter's depth on it each side (m).
  const auto endPlate = [&](int node, int type, bool minusX) -> std::pair<double, double> {
    const auto of = [&](const auto& list) -> std::pair<double, double> {
      for (const auto& r : list) {
        if (r.ConnectionNumber != node) continue;
        const dwg::TwoPlateFields& p = r.Plates;
        return minusX ? std::pair{p.PlateThickness1 / 1000.0,
                                  (p.PlateLength1 - p.MemberDepth1) / 2000.0}
                      : std::pair{p.PlateThickness2 / 1000.0,
                                  (p.PlateLength2 - p.MemberDepth2) / 2000.0};
      }
      return {0, 0};
    };
    return type == 10 ? of(m.Details.Type10) : of(m.Details.Type17);
  };
  // Columns from their bases up.
  const std::vector<dwg::FrameMember> columns = dwg::ColumnMembers();
  for (const dwg::FrameMember& base : columns) {
    if (std::fabs(base.Y1 - m.FrameYMin) > 0.05) continue;
    double sum = 0;
    const dwg::FrameMember* at = &base;
    for (int guard = 0; at && guard < 10; ++guard) {
      // A member's length: its flange's pieces end to end (butt-welded where a plate changes).
      double f1 = 0, f2 = 0;
      for (const dwg::PlatePiece& p : at->pieces)
        (p.kind == dwg::PlateKind::Flange1 ? f1 : f2) += p.kind == dwg::PlateKind::Web ? 0 : p.Length();
      sum += std::max(f1, f2) * 1000;
      const dwg::FrameMember* next = nullptr;
      for (const dwg::FrameMember& c : columns)
        if (near(c.X1, c.Y1, at->X2, at->Y2)) next = &c;
      if (!next) break;
      // A step on a bracket whose top plate both flanges stop under (brackets on both sides):
      // the upper column stands on the plate.
      const int step = typeAt(at->X2, at->Y2);
      if ((step == 20 || step == 21) && std::max(f1, f2) < at->length - 1e-6) {
        const auto plate = [&](const auto& list) {
          for (const auto& r : list)
            if (r.ConnectionNumber == nodeAt(at->X2, at->Y2)) sum += r.TopPlateThickness;
        };
        if (step == 20) plate(m.Details.Type20);
        else plate(m.Details.Type21);
      }
      at = next;
    }
    const int type = typeAt(at->X2, at->Y2);
    const dwg::Doan_cot& top = m.ColumnSegments[static_cast<std::size_t>(at->segments.back())];
    double tanTheta = 0, h = 0;
    const bool rafter = rafterAt(at->X2, at->Y2, tanTheta, h);
    // The column tops of knees: seated (3 to 6) or not (a rafter on the column's top); two
    // rafters bolted to its flanges (type 10): it runs up between them to their end plates'
    // top, cL over each rafter's top at its plate's outer face (h_c/2 + t from the node).
    if (!rafter || type == 13 || type == 17) continue;
    if (type == 10) {
      if (top.ColumnSide != 1) continue;
      double over = -1e300;
      for (const dwg::Doan_dam& s : m.RafterSegments)
        for (const bool first : {true, false}) {
          if (!near(first ? s.X1 : s.X2, first ? s.Y1 : s.Y2, at->X2, at->Y2)) continue;
          const double xo = first ? s.X2 : s.X1, yo = first ? s.Y2 : s.Y1;
          const auto [t, cL] = endPlate(nodeAt(at->X2, at->Y2), type, xo < at->X2);
          over = std::max(over, (top.h2 / 2 + t) * (yo - at->Y2) / std::fabs(xo - at->X2) + cL);
        }
      sum -= over * 1000;
    } else if (type >= 3 && type <= 6 && top.ColumnSide == 1) {
      const auto [plates, H1] = seat(nodeAt(at->X2, at->Y2), type);
      const double hs = seatDepth(nodeAt(at->X2, at->Y2), type, top.h2);
      sum += (plates + H1 + hs / 2 * tanTheta) * 1000;
    } else {
      sum += h * 1000;
    }
    const double level = (at->Y2 - base.Y1) * 1000;
    if (std::fabs(sum - level) > 1)
      wrong.push_back("column at x " + F(base.X1) + ": pieces and joint " + F(sum) + " mm, level " +
                      F(level) + " mm");
  }
  // Rafters: the top flange's and the bottom flange's ends at knee seats and vertical plates.
  for (const dwg::FrameMember& mem : dwg::RafterMembers()) {
    const double cosTheta = std::fabs(mem.X2 - mem.X1) / mem.length;
    const double sinTheta = std::fabs(mem.Y2 - mem.Y1) / mem.length;
    for (const bool first : {true, false}) {
      const double x = first ? mem.X1 : mem.X2, y = first ? mem.Y1 : mem.Y2;
      const int type = typeAt(x, y), node = nodeAt(x, y);
      double top = 1e300, bottom = 1e300;
      for (const dwg::PlatePiece& p : mem.pieces) {
        const double beyond = first ? -p.from : p.to - mem.length;  // past the node
        if (p.kind == dwg::PlateKind::Flange1 && (first ? p.from < 1 : p.to > mem.length - 1))
          top = beyond;
        if (p.kind == dwg::PlateKind::Flange2 && (first ? p.from < 1 : p.to > mem.length - 1))
          bottom = beyond;
      }
      // Is this end the rafter's high end?
      const bool high = first ? mem.Y1 > mem.Y2 : mem.Y2 > mem.Y1;
      // The depth at the node: along the segment that holds it.
      double h = 0;
      for (const int k : mem.segments) {
        const dwg::Doan_dam& s = m.RafterSegments[static_cast<std::size_t>(k)];
        const double L = std::hypot(s.X2 - s.X1, s.Y2 - s.Y1);
        const double a = std::hypot(x - s.X1, y - s.Y1), b = std::hypot(x - s.X2, y - s.Y2);
        if (std::fabs(a + b - L) < 1e-6) h = s.h1 + a / L * (s.h2 - s.h1);
      }
      double expectTop = 0, expectBottom = 0;
      if (type >= 3 && type <= 6) {
        const dwg::Doan_cot* col = nullptr;
        for (const dwg::Doan_cot& c : m.ColumnSegments)
          if (near(c.X2, c.Y2, x, y)) col = &c;
        if (!col || col->ColumnSide != 1) continue;
        // The column's faces where the seat stands on it, h_c its depth there.
        const double hc = seatDepth(node, type, col->h2);
        expectTop = hc / 2 / cosTheta;
        // The bottom flange from the inner face on the seat: h_c/2 cos + (y_seat) sin along,
        // y_seat = -(h_c/2 tan + H1) under the node (the outer face lower than the node).
        const double H1 = seat(node, type).second;
        expectBottom = -(hc / 2 * cosTheta - (hc / 2 * sinTheta / cosTheta + H1) * sinTheta);
      } else if (type == 1 || type == 2) {
        double t = 0;
        for (const auto& r : m.Details.Type1)
          if (r.ConnectionNumber == node) t = r.PlateThickness / 2000.0;
        for (const auto& r : m.Details.Type2)
          if (r.ConnectionNumber == node) t = r.PlateThickness / 1000.0;
        expectTop = -t / cosTheta;
        expectBottom = -(t + (high ? 1 : -1) * h * sinTheta) / cosTheta;
      } else if ((type >= 7 && type <= 10) || type == 17) {
        // A beam at a column's side: cut on the face of the centred column below the node, short
        // of it by the end plate (types 7, 10 and 17: its own side's) or the cleats' gap (8, 9).
        const dwg::Doan_cot* col = nullptr;
        for (const dwg::Doan_cot& c : m.ColumnSegments)
          if (near(c.X2, c.Y2, x, y)) col = &c;
        if (!col || col->ColumnSide != 1) continue;
        double t = col->h2 / 2;
        if (type == 10 || type == 17)
          t += endPlate(node, type, (first ? mem.X2 : mem.X1) < x).first;
        for (const auto& r : m.Details.Type7)
          if (r.ConnectionNumber == node) t += r.PlateThickness / 1000.0;
        for (const auto& r : m.Details.Type8)
          if (r.ConnectionNumber == node) t += r.BeamGap / 1000.0;
        for (const auto& r : m.Details.Type9)
          if (r.ConnectionNumber == node) t += r.BeamGap / 1000.0;
        expectTop = -t / cosTheta;
        expectBottom = -(t + (high ? 1 : -1) * h * sinTheta) / cosTheta;
      } else {
        continue;
      }
      const std::string where = "rafter end (" + F(x) + ", " + F(y) + ") type " +
                                std::to_string(type);
      if (std::fabs(top - expectTop) * 1000 > 1)
        wrong.push_back(where + ": top flange " + F(top * 1000) + " mm past the node, by hand " +
                        F(expectTop * 1000));
      if (std::fabs(bottom - expectBottom) * 1000 > 1)
        wrong.push_back(where + ": bottom flange " + F(bottom * 1000) +
                        " mm past the node, by hand " + F(expectBottom * 1000));
    }
  }
  // The drawn rafters pass through every node of the model's rafters and lean-to beams (the
  // bars lying flatter than 45 degrees, crane beams aside), within 0.5 mm: the ridge where the
  // model has it, every splice, every knee.
  {
    const TModel& model = Model();
    const double unit = model.LengthUnitFactor > 0 ? model.LengthUnitFactor : 1;
    std::set<int> craneBars;
    for (const KieuDCT& beam : model.CraneBeams) craneBars.insert(beam.BarNumber);
    const auto modelNode = [&](int number) -> const TGraphPoint* {
      for (const TGraphPoint& n : model.Nodes)
        if (n.Number == number) return &n;
      return nullptr;
    };
    const auto offRafters = [&](double x, double y) {
      double best = 1e300;
      for (const dwg::Doan_dam& s : m.RafterSegments) {
        const double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((x - s.X1) * dx + (y - s.Y1) * dy) / l2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(x - s.X1 - t * dx, y - s.Y1 - t * dy));
      }
      return best;
    };
    for (const TGraphLine& bar : model.Bars) {
      const TGraphPoint* a = modelNode(bar.StartNode);
      const TGraphPoint* b = modelNode(bar.EndNode);
      if (!a || !b || craneBars.count(bar.Number) || std::fabs(b->Z - a->Z) >= std::fabs(b->X - a->X))
        continue;
      for (const TGraphPoint* n : {a, b}) {
        const double off = offRafters(n->X / unit, n->Z / unit);
        if (off > 0.0005)
          wrong.push_back("node " + std::to_string(n->Number) + " of bar " +
                          std::to_string(bar.Number) + " (" + F(n->X / unit) + ", " +
                          F(n->Z / unit) +
                          ") " + F(off * 1000) + " mm off the drawn rafters");
      }
    }
  }
  // No rafter's plate runs through a joint that cuts it (every joint but a post's bolted under
  // a rafter running over it, type 13): each stops at the joint.
  for (const dwg::FrameMember& mem : dwg::RafterMembers()) {
    const double ux = (mem.X2 - mem.X1) / mem.length, uy = (mem.Y2 - mem.Y1) / mem.length;
    for (const dwg::FrameNode& n : m.NodesAsRead.empty() ? m.Nodes : m.NodesAsRead) {
      const auto type = m.TypeByConnection.find(n.Number);
      if (type == m.TypeByConnection.end() || type->second == 13) continue;
      const double along = (n.X - mem.X1) * ux + (n.Y - mem.Y1) * uy;
      const double across = std::fabs((n.Y - mem.Y1) * ux - (n.X - mem.X1) * uy);
      if (across > 0.001 || along < 0.001 || along > mem.length - 0.001) continue;
      for (const dwg::PlatePiece& p : mem.pieces)
        if (p.from < along - 0.001 && p.to > along + 0.001)
          wrong.push_back("rafter from (" + F(mem.X1) + ", " + F(mem.Y1) + "): plate " +
                          std::to_string(static_cast<int>(p.kind)) + " runs through joint " +
                          std::to_string(n.Number) + " of type " + std::to_string(type->second));
    }
  }
  // A post bolted under a rafter (type 13): the stiffeners in the rafter's web stand over the
  // plates, on the bottom flange that runs over them, the larger of the two (by area, the
  // thicker where equal); their outstand is (b - tw) / 2 of that member.
  for (const dwg::DetailRecord13& r : m.Details.Type13) {
    if (r.StiffenerWidth <= 0) continue;
    const dwg::FrameNode* node = nullptr;
    for (const dwg::FrameNode& n : m.NodesAsRead.empty() ? m.Nodes : m.NodesAsRead)
      if (n.Number == r.ConnectionNumber) node = &n;
    const dwg::Doan_dam* over = nullptr;
    for (const dwg::Doan_dam& s : m.RafterSegments) {
      if (!node || !dwg::PointOnSegment(node->X, node->Y, s.X1, s.Y1, s.X2, s.Y2)) continue;
      const double area = s.bf2 * s.tf2;
      if (!over || area > over->bf2 * over->tf2 + 1e-12 ||
          (std::fabs(area - over->bf2 * over->tf2) <= 1e-12 && s.tf2 > over->tf2))
        over = &s;
    }
    if (!over) continue;
    const double outstand = (over->bf2 - over->tw) / 2 * 1000;
    if (std::fabs(r.StiffenerWidth - outstand) > 1)
      wrong.push_back("joint " + std::to_string(r.ConnectionNumber) + " type 13: stiffeners " +
                      std::to_string(r.StiffenerWidth) + " wide over a flange " +
                      F(over->bf2 * 1000) + " x " + F(over->tf2 * 1000) + " (" + F(outstand) +
                      ")");
  }
  // A post bolted under a rafter (type 13) is sized where it stands: its record's depth (h_w +
  // 2 t_f) is the post's drawn depth where its web stops on the lower plate (within 2 mm), so that
  // the stiffeners in line with its faces stand where the elevation's post does.
  for (const dwg::DetailRecord13& r : m.Details.Type13) {
    const dwg::FrameNode* node = nullptr;
    for (const dwg::FrameNode& n : m.NodesAsRead.empty() ? m.Nodes : m.NodesAsRead)
      if (n.Number == r.ConnectionNumber) node = &n;
    for (const dwg::FrameMember& mem : columns) {
      if (!node || mem.segments.empty() || !near(mem.X2, mem.Y2, node->X, node->Y)) continue;
      double top = 0;
      for (const dwg::PlatePiece& p : mem.pieces)
        if (p.kind == dwg::PlateKind::Web) top = std::max(top, p.to);
      const dwg::Doan_cot& s = m.ColumnSegments[static_cast<std::size_t>(mem.segments.back())];
      const double l = std::hypot(s.X2 - s.X1, s.Y2 - s.Y1);
      const double drawn =
          s.h1 + (top - mem.segmentFrom.back()) / l * (s.h2 - s.h1);
      const double listed = (r.WebHeight + 2.0 * r.LowerFlangeThickness) / 1000;
      if (std::fabs(drawn - listed) > 0.002)
        wrong.push_back("joint " + std::to_string(r.ConnectionNumber) + " type 13: the post " +
                        F(listed * 1000) + " deep in its record, drawn " + F(drawn * 1000) +
                        " where it stops on the plate");
    }
  }
  // A ridge or splice (types 1, 2): the rafter drawn each side of it as deep as the plate its
  // record was designed for, h / cos theta against the plate's depth (within 2 mm).
  const auto plated = [&](const auto& list, int type) {
    for (const auto& r : list) {
      const dwg::FrameNode* node = nullptr;
      for (const dwg::FrameNode& n : m.Nodes)
        if (n.Number == r.ConnectionNumber) node = &n;
      if (!node) continue;
      for (const dwg::Doan_dam& s : m.RafterSegments)
        for (const bool first : {true, false}) {
          if (!near(first ? s.X1 : s.X2, first ? s.Y1 : s.Y2, node->X, node->Y)) continue;
          const double L = std::hypot(s.X2 - s.X1, s.Y2 - s.Y1);
          const double h = (first ? s.h1 : s.h2) * 1000 / (std::fabs(s.X2 - s.X1) / L);
          if (std::fabs(h - r.MemberDepth) > 2)
            wrong.push_back("joint " + std::to_string(r.ConnectionNumber) + " type " +
                            std::to_string(type) + ": rafter drawn " + F(h) +
                            " deep on a plate for " + F(r.MemberDepth));
        }
    }
  };
  plated(m.Details.Type1, 1);
  plated(m.Details.Type2, 2);
  // A beam joint where the column steps (types 7 to 9): its detail draws the column under the
  // joint as deep as the elevation's, and the stiffeners under the joint cross it at its clear
  // depth h - 2 tf (a level face on an upright column: within 1 mm).
  const auto stepped = [&](const auto& list, int type) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& r = list[i];
      dwg::DetailContext cx(control.Lent(), m, &r, 5000, 5000);
      dwg::DetailRoutine(type)(cx, static_cast<int>(i) + 1, 5000, 5000);
      const dwg::FrameNode* node = nullptr;
      for (const dwg::FrameNode& n : m.Nodes)
        if (n.Number == r.ConnectionNumber) node = &n;
      const dwg::Doan_cot* below = nullptr;
      for (const dwg::Doan_cot& c : m.ColumnSegments)
        if (node && near(c.X2, c.Y2, node->X, node->Y)) below = &c;
      if (!below || r.SlopeFace != 0 || r.SlopeUpperLeft != 0) continue;
      const std::string where = "joint " + std::to_string(r.ConnectionNumber) + " type " +
                                std::to_string(type);
      if (std::fabs(r.LowerDepth - below->h2 * 1000) > 1)
        wrong.push_back(where + ": detail's column " + F(r.LowerDepth) + " deep, elevation's " +
                        F(below->h2 * 1000));
      const double clear = below->h2 * 1000 - 2 * r.LowerFlangeThickness;
      if (std::fabs(r.StiffenerLength - clear) > 1)
        wrong.push_back(where + ": stiffener " + std::to_string(r.StiffenerLength) +
                        " across a column " + F(clear) + " clear");
    }
  };
  stepped(m.Details.Type7, 7);
  stepped(m.Details.Type8, 8);
  stepped(m.Details.Type9, 9);
  EXPECT_TRUE(wrong.empty()) << FirstOf(wrong);
  dwg::ResetDrawingModel();
}

// The parts each bolted joint's last room check measured (the connection calculation run again
// on the run's connection input) are the parts its detail draws from the run's records: part by
// part (its kind, its box and its weld's foot) and bolt by bolt (diameter, axis, grip and, where
// the detail sets them out, the side of its nuts), in the builders' order, to 0.01 mm.
TEST_P(SheetOfARun, EachBoltedDetailDrawsThePartsItsCheckMeasured) {
  runtest::RunFolders f;
  const std::string path = Run(f);
  ASSERT_FALSE(path.empty()) << FirstOf(log.Texts(), 200);
  const connection::FrameInput frame =
      connection::ParseFrameInput(ReadBytes(Companion(path, ".vel")));
  std::map<int, connection::MemberData> members;
  connection::ReadMemberSizes(ReadBytes(Companion(path, ".tdt")), members);
  connection::ReadMemberForces(ReadBytes(Companion(path, ".th")), members);
  std::map<std::pair<int, int>, joint::JointParts> measured;
  for (const connection::Job& job : connection::PlanJobs(frame)) {
    connection::Record r = connection::Compute(frame, members, job);
    if (!r.Parts.bolts.empty()) measured[{r.Node, r.Code}] = std::move(r.Parts);
  }
  ASSERT_EQ(WriteHandOver(ProgramDir(), path), "");
  ASSERT_TRUE(dwg::ReadDrawingData());
  constexpr double kTol = 0.01;
  const auto Mm = [](double v) { return FormatRealTrimmed(std::nearbyint(v * 1000) / 1000); };
  const auto near = [&](const joint::Box& a, const joint::Box& b) {
    return std::fabs(a.x0 - b.x0) <= kTol && std::fabs(a.x1 - b.x1) <= kTol &&
           std::fabs(a.y0 - b.y0) <= kTol && std::fabs(a.y1 - b.y1) <= kTol &&
           std::fabs(a.z0 - b.z0) <= kTol && std::fabs(a.z1 - b.z1) <= kTol;
  };
  const auto box = [&](const joint::Box& b) {
    return "(" + Mm(b.x0) + " " + Mm(b.x1) + ", " + Mm(b.y0) + " " + Mm(b.y1) + ", " + Mm(b.z0) +
           " " + Mm(b.z1) + ")";
  };
  for (const int code : {2, 3, 5, 7, 9, 10, 13, 17}) {
    for (int i = 1; i <= dwg::Dwg().Details.TypeCounter(code); ++i) {
      const int node = dwg::Dwg().Details.HeaderAt(code, i).ConnectionNumber;
      SCOPED_TRACE(testing::Message() << "node " << node << " type " << code);
      const auto it = measured.find({node, code});
      ASSERT_NE(it, measured.end());
      const joint::JointParts& calc = it->second;
      const joint::JointParts drawn = dwg::DrawnParts(dwg::Dwg(), code, i);
      ASSERT_EQ(drawn.parts.size(), calc.parts.size());
      ASSERT_EQ(drawn.bolts.size(), calc.bolts.size());
      for (std::size_t k = 0; k < calc.parts.size(); ++k) {
        const joint::Part &a = calc.parts[k], &b = drawn.parts[k];
        EXPECT_TRUE(a.kind == b.kind && near(a.box, b.box) && std::fabs(a.foot - b.foot) <= kTol)
            << "part " << k << " kind " << int(a.kind) << " " << box(a.box) << " foot " << Mm(a.foot)
            << " drawn kind " << int(b.kind) << " " << box(b.box) << " foot " << Mm(b.foot);
      }
      for (std::size_t k = 0; k < calc.bolts.size(); ++k) {
        const joint::Bolt &a = calc.bolts[k], &b = drawn.bolts[k];
        EXPECT_TRUE(a.d == b.d && std::fabs(a.x - b.x) <= kTol && std::fabs(a.y - b.y) <= kTol &&
                    std::fabs(a.zLo - b.zLo) <= kTol && std::fabs(a.zHi - b.zHi) <= kTol &&
                    (b.nuts == 0 || a.nuts == b.nuts))
            << "bolt " << k << " M" << a.d << " at " << Mm(a.x) << " " << Mm(a.y) << " grip "
            << Mm(a.zLo) << " " << Mm(a.zHi) << " nuts " << a.nuts << ", drawn M" << b.d << " at "
            << Mm(b.x) << " " << Mm(b.y) << " grip " << Mm(b.zLo) << " " << Mm(b.zHi) << " nuts "
            << b.nuts;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetOfARun,
                         testing::Values(SheetCase{"portal-24m.vef", false},
                                         SheetCase{"portal-24m-crane.vef", false},
                                         SheetCase{"two-span-kn-cm.vef", false, 0, -1, "", 2},
                                         SheetCase{"crane-frame-four-bases.vef", true},
                                         SheetCase{"two-span-two-cranes.vef", true, 22, -1, "",
                                                   2},
                                         SheetCase{"span-30m-knees-splices.vef", true, 22, -1,
                                                   "", 2},
                                         SheetCase{"span-21m-crane-splices.vef", true, 22, -1,
                                                   "", 2},
                                         SheetCase{"span-21m-stepped-cuts.vef", true, 0, -1,
                                                   "", 2},
                                         SheetCase{"two-span-knees-4-6.vef", true, 0, -1, "", 2},
                                         SheetCase{"two-span-crane-traverse-bases.vef", true},
                                         SheetCase{"span-33m-eight-anchors.vef", true, 0, -1, "", 0,
                                                   "", "", 20},
                                         SheetCase{"crane-frame-four-bases.vef", true, 22, 0.0},
                                         SheetCase{"portal-24m-crane.vef", false, 24, -1,
                                                   "_traverse_bases"},
                                         SheetCase{"two-span-crane-traverse-bases.vef", true, 0,
                                                   -1, "_knees_4_6_ridges_1_2", 0, "46", "12"},
                                         SheetCase{"crane-frame-four-bases.vef", true, 0, -1,
                                                   "_knees_6_5_ridge_1", 0, "65", "1"},
                                         SheetCase{"span-30m-knees-splices.vef", true, 0, -1,
                                                   "_knees_6_4_ridge_1", 2, "64", "122"},
                                         SheetCase{"stepped-lean-to-joints.vef", true},
                                         SheetCase{"lean-tos-7-stepped.vef", true, 0, -1, "", 0,
                                                   "", "", 20},
                                         SheetCase{"lean-tos-8-9-stepped.vef", true, 0, -1, "",
                                                   2, "", "", 20},
                                         SheetCase{"crane-frame-four-bases.vef", true, 0, -1,
                                                   "_bolts_10_9", 0, "", "", 10, 70000},
                                         SheetCase{"two-span-two-cranes.vef", true, 0, -1,
                                                   "_bolts_10_9", 2, "", "", 10, 70000},
                                         SheetCase{"span-33m-lean-tos-7-9.vef", true, 0, -1, "",
                                                   2, "", "", 20},
                                         SheetCase{"span-33m-lean-tos-7-9.vef", true, 0, -1,
                                                   "_knees_3_5_5_5", 2, "3555", "", 20},
                                         SheetCase{"span-26m-splice-plates.vef", true, 0, -1, "",
                                                   2},
                                         SheetCase{"crane-frame-post-flange-step.vef", true}),
                         [](const testing::TestParamInfo<SheetCase>& p) {
                           std::string n = p.param.file;
                           n = n.substr(0, n.find('.'));
                           if (p.param.eccentricity >= 0) n += "_no_bracket_outstand";
                           n += p.param.variant;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// A frame no one tuned the sheet to: two spans of 24 m with a crane in each (brackets 20, 21, 20
// on the three columns), bases with traverses (25) under the outer columns and four anchors (23)
// under the middle one. Its column bases and brackets read as designed: the traverses L + 4d + tc
// long with the anchors at L/2 + 2d, every base weld sized, each runway beam's girder named and
// each bottom plate's cut angle given; the traverses' outline is listed and called out as drawn.
using CraneFrameSheet = SheetOfARun;

TEST_P(CraneFrameSheet, BasesAndBracketsAsDesigned) {
  runtest::RunFolders f;
  const std::string path = Run(f);
  ASSERT_FALSE(path.empty()) << FirstOf(log.Texts(), 200);
  const Sheet sheet = ReadSheet(ReadBytes(Companion(path, ".dxf")));
  ASSERT_EQ(sheet.error, "");
  const std::vector<DetailCell> cells = DetailCells(sheet);
  const std::vector<ScheduleLine> rows = ScheduleLines(sheet);
  EXPECT_TRUE(PlateSizeConflicts(sheet, cells, rows).empty())
      << FirstOf(PlateSizeConflicts(sheet, cells, rows));
  EXPECT_TRUE(CalloutAreaConflicts(sheet, cells, rows).empty())
      << FirstOf(CalloutAreaConflicts(sheet, cells, rows));
  EXPECT_TRUE(UnlocatedHoles(sheet, cells).empty()) << FirstOf(UnlocatedHoles(sheet, cells));
  TReadDataConjunction results;
  LoadConnectionResults(results, BaseNameOf(path));
  int traverseBases = 0, twoSided = 0;
  for (const TConjunction& r : results.Records) {
    traverseBases += r.Group == 0 && r.TypeCode == 4;
    twoSided += r.Group == 1 && r.TypeCode == 21;
  }
  EXPECT_EQ(traverseBases, 2);
  EXPECT_EQ(twoSided, 1);
  // The brackets on both sides of the middle column: the plan's outline as long as both
  // projections and the column between them, each web drawn apart as the elevation holds it.
  EXPECT_TRUE(BracketGeometryConflicts(sheet, cells).empty())
      << FirstOf(BracketGeometryConflicts(sheet, cells));
  EXPECT_TRUE(NonPositivePlates(sheet, cells, rows).empty())
      << FirstOf(NonPositivePlates(sheet, cells, rows));
  ExpectBasesAndBracketsAsDesigned(sheet, cells, results);
}

// A run whose frame has nodes without a joint type (the small portal's left knee, node 2, and its
// right base, node 4) computes no joint there and flags each place on the elevation "CHƯA TÍNH",
// framed, within a few text heights of its node (at 1:50, 20 units a metre: node 2 at (0, 150),
// node 4 at (480, 0)), clear of the texts and lines around it; no detail is drawn of them.
using SheetWithoutJointTypes = SheetOfARun;

TEST_P(SheetWithoutJointTypes, FlagsThePlacesOfTheJointsNotComputed) {
  runtest::RunFolders f;
  const std::string path = Run(f);
  ASSERT_FALSE(path.empty()) << FirstOf(log.Texts(), 200);
  const Sheet sheet = ReadSheet(ReadBytes(Companion(path, ".dxf")));
  ASSERT_EQ(sheet.error, "");
  const std::vector<std::pair<double, double>> nodes{{0, 150}, {480, 0}};
  std::vector<int> flagsNear(nodes.size(), 0);
  int flags = 0;
  for (const SheetText& t : sheet.texts) {
    if (t.text != "CHƯA TÍNH") continue;
    ++flags;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      flagsNear[i] += std::hypot(t.box.cx - nodes[i].first, t.box.cy - nodes[i].second) <
                      12 * t.box.height;
  }
  EXPECT_EQ(flags, 2);
  EXPECT_EQ(flagsNear, (std::vector<int>{1, 1}));
  EXPECT_TRUE(FlagsAcrossOutlines(sheet).empty()) << FirstOf(FlagsAcrossOutlines(sheet));
  EXPECT_TRUE(OverlappingTexts(sheet).empty()) << FirstOf(OverlappingTexts(sheet));
  EXPECT_TRUE(TextsOnLines(sheet).empty()) << FirstOf(TextsOnLines(sheet));
  TReadDataConjunction results;
  LoadConnectionResults(results, BaseNameOf(path));
  for (const TConjunction& r : results.Records) EXPECT_TRUE(r.Node != 2 && r.Node != 4) << r.Node;
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetWithoutJointTypes,
                         testing::Values(SheetCase{.file = "portal-24m.vef",
                                                   .fixture = false,
                                                   .variant = "_untyped",
                                                   .untyped = {2, 4}}));

// The hole rule read on a small sheet of one detail at 1:20 (a 200 mm dimension 10 units long): a
// plate 200 x 200 with a hole of 20 mm 15 mm outside its right edge (as a failed base drew its
// anchors off the plate), one 10 mm from that edge (less than 1.5 x 20), and one 50 mm in.
TEST(SheetHoles, OffThePlateOrNearerItsEdgeThanTheCodeAllows) {
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  const auto entity = [&](const std::string& kind,
                          const std::vector<std::pair<int, std::string>>& groups) {
    dxf += "0\n" + kind + "\n8\n0\n";
    for (const auto& [code, value] : groups) dxf += std::to_string(code) + "\n" + value + "\n";
  };
  const auto line = [&](double x1, double y1, double x2, double y2) {
    entity("LINE", {{10, FormatRealTrimmed(x1)}, {20, FormatRealTrimmed(y1)},
                    {11, FormatRealTrimmed(x2)}, {21, FormatRealTrimmed(y2)}});
  };
  const auto circle = [&](double x, double y, double r) {
    entity("CIRCLE", {{10, FormatRealTrimmed(x)}, {20, FormatRealTrimmed(y)},
                      {40, FormatRealTrimmed(r)}});
  };
  entity("LINE", {{62, "9"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}});  // the ground line
  circle(100, 0, 6);  // the title mark
  circle(100, 0, 5);
  line(95, 0, 105, 0);
  entity("TEXT", {{10, "99"}, {20, "1"}, {40, "3"}, {1, "1"}});
  entity("POLYLINE", {{66, "1"}, {70, "1"}});
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {110, -10}, {120, -10}, {120, 0}, {110, 0}, {110, -10}})
    entity("VERTEX", {{10, std::to_string(x)}, {20, std::to_string(y)}});
  entity("SEQEND", {});
  entity("DIMENSION", {{2, "*D1"}, {13, "108"}, {23, "-10"}, {14, "108"}, {24, "0"}, {1, "200"}});
  for (const double x : {120.75, 119.5, 117.5}) {  // centres 15 mm out, 10 and 50 mm in
    circle(x, -5, 0.5);
    line(x - 0.6, -5, x + 0.6, -5);
    line(x, -5.6, x, -4.4);
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  const Sheet sheet = ReadSheet(dxf);
  ASSERT_EQ(sheet.error, "");
  const std::vector<DetailCell> cells = DetailCells(sheet);
  ASSERT_EQ(cells.size(), 1u);
  const std::vector<std::string> found = HolesOffTheirPlates(sheet, cells);
  ASSERT_EQ(found.size(), 2u) << FirstOf(found);
  EXPECT_NE(found[0].find("on no plate"), std::string::npos) << found[0];
  EXPECT_NE(found[1].find(" 10 mm from an edge"), std::string::npos) << found[1];
}

INSTANTIATE_TEST_SUITE_P(Sheets, CraneFrameSheet,
                         testing::Values(SheetCase{"two-span-crane-traverse-bases.vef", true}));

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// A column 200 deep (6 mm flanges) under a beam on bolted cleats where it steps (type 9), under a
// beam whose 300 mm end plate is bolted to it where it steps (type 7) and under two beams on 60 mm
// end plates with two rows of M30 (type 17), drawn on the small portal's sheet: each stiffener
// pair's "D=6" and "Hh=7" stand between the column's flanges, as the sheet is read.
TEST(StiffenerTexts, OfANarrowColumnStandBetweenItsFlangesOnTheSheet) {
  dwgtest::DrawingFolder folder;
  for (const char* ext : {".vel", ".khu"})
    fs::copy_file(FixtureFile(std::string("drawing/portal") + ext), folder.File(ext),
                  fs::copy_options::overwrite_existing);
  fs::copy_file(FixtureFile("drawing/narrow-columns.lke"), folder.File(".lke"),
                fs::copy_options::overwrite_existing);
  folder.HandOver();
  ASSERT_TRUE(dwg::ReadDrawingData());
  vdraw::VdrawControl control;
  dwg::RunDrawingExport(control.Lent());
  const std::string dxf = std::string(VEK_DRAWING_OUTPUT_DIR) + "/narrow-columns.dxf";
  std::int32_t result = 0;
  ASSERT_EQ(control.Document().SaveAs(dxf.c_str(), 100, &result), 0);
  const Sheet sheet = ReadSheet(ReadBytes(dxf));
  ASSERT_EQ(sheet.error, "");
  const std::vector<DetailCell> cells = DetailCells(sheet);
  ASSERT_EQ(dwg::Dwg().Details.Type7.size(), 1u);
  ASSERT_EQ(dwg::Dwg().Details.Type9.size(), 1u);
  ASSERT_EQ(dwg::Dwg().Details.Type17.size(), 1u);
  EXPECT_TRUE(StiffenerTextsOffTheirColumns(sheet, cells).empty())
      << FirstOf(StiffenerTextsOffTheirColumns(sheet, cells));
  EXPECT_TRUE(OverlappingTexts(sheet).empty()) << FirstOf(OverlappingTexts(sheet));
  dwg::ResetDrawingModel();
}

// Hands the drawing library a fixture's frame ("portal": its ".vel" and ".khu") with the joints'
// file `lke` of the drawing fixtures.
void HandOverFixture(dwgtest::DrawingFolder& folder, const char* trio, const char* lke) {
  for (const char* ext : {".vel", ".khu"})
    fs::copy_file(FixtureFile(std::string("drawing/") + trio + ext), folder.File(ext),
                  fs::copy_options::overwrite_existing);
  fs::copy_file(FixtureFile(std::string("drawing/") + lke), folder.File(".lke"),
                fs::copy_options::overwrite_existing);
  folder.HandOver();
}

// Every detail type that writes weld texts, drawn from the records of the drawing fixtures (the
// small portal's connections as details of types 1 to 10, 13 and 17; the crane frame's brackets
// and bases, types 20 to 25): each "Hh=" reads a leg its record gives (the table of LegsOfDetails)
// and stands beside a part.
TEST(DetailWelds, EveryWeldTextReadsALegItsRecordGives) {
  struct Input {
    const char* trio;
    const char* lke;
  };
  std::set<int> written;
  for (const Input& in : {Input{"portal", "details.lke"}, Input{"portal", "details45713.lke"},
                          Input{"portal", "columns.lke"}, Input{"crane", "crane.lke"}}) {
    SCOPED_TRACE(in.lke);
    dwgtest::DrawingFolder folder;
    HandOverFixture(folder, in.trio, in.lke);
    ASSERT_TRUE(dwg::ReadDrawingData());
    const std::map<std::string, DetailLegs> legs = LegsOfDetails();
    vdraw::VdrawControl control;
    dwg::RunDrawingExport(control.Lent());
    const std::string dxf =
        std::string(VEK_DRAWING_OUTPUT_DIR) + "/welds-" + BaseNameOf(in.lke) + ".dxf";
    std::int32_t result = 0;
    ASSERT_EQ(control.Document().SaveAs(dxf.c_str(), 100, &result), 0);
    const Sheet sheet = ReadSheet(ReadBytes(dxf));
    ASSERT_EQ(sheet.error, "");
    const std::vector<DetailCell> cells = DetailCells(sheet);
    EXPECT_TRUE(WrongWeldLabels(sheet, cells, legs).empty())
        << FirstOf(WrongWeldLabels(sheet, cells, legs));
    for (const DetailCell& cell : cells) {
      const auto it = legs.find(cell.mark);
      if (it == legs.end()) continue;
      for (const SheetText& t : sheet.texts)
        if (t.order >= cell.first && t.order < cell.end &&
            t.text.find("Hh=") != std::string::npos)
          written.insert(it->second.type);
    }
    dwg::ResetDrawingModel();
  }
  // Every type the drawing has records of labels its welds, and each was read here.
  EXPECT_EQ(written, std::set<int>(dwg::kStoredTypeCodes.begin(), dwg::kStoredTypeCodes.end()));
}

// The texts of a part ("D=", "Hh=" of a stiffener pair or a flange) stand where they read as its
// own: outside every other part's outline the details draw (a beam's stub on its end plate), on
// the drawing fixtures' details of every type and the narrow columns of types 7, 9 and 17, as
// the library placed them.
TEST(PartTexts, StandOutsideTheOtherPartsOutlines) {
  struct Input {
    const char* trio;
    const char* lke;
  };
  for (const Input& in :
       {Input{"portal", "details.lke"}, Input{"portal", "details45713.lke"},
        Input{"portal", "columns.lke"}, Input{"portal", "narrow-columns.lke"},
        Input{"crane", "crane.lke"}}) {
    SCOPED_TRACE(in.lke);
    dwgtest::DrawingFolder folder;
    HandOverFixture(folder, in.trio, in.lke);
    ASSERT_TRUE(dwg::ReadDrawingData());
    vdraw::VdrawControl control;
    dwg::RunDrawingExport(control.Lent());
    EXPECT_TRUE(dwg::PartTextsInOtherParts().empty()) << FirstOf(dwg::PartTextsInOtherParts());
    dwg::ResetDrawingModel();
  }
}

}  // namespace
}  // namespace vek
