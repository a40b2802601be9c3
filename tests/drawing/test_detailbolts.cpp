// The bolts the bolted details draw are the bolts of the joint's parts value built from the same
// record (drawing/detailparts.h), the value whose rooms the calculation's builders check: every
// bolt face of the front view, every hole of the hole view and every side view's bolt (its head's
// face and the side its nuts stand on) at the parts' places, for records whose rows round to a
// whole-millimetre pitch and whose gauge leaves a half millimetre, so that the sheet and the
// check cannot drift apart.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "drawing/detailcolumn.h"
#include "drawing/detailparts.h"
#include "drawing/details.h"
#include "drawing/primitives.h"
#include "tests/drawing/detailtest.h"

namespace vek::dwg::detailtest {
namespace {

using Place = std::pair<double, double>;

// The drawing units of a record length at the detail scale 20.
double Du(double mm) { return mm / 20; }

std::vector<Place> Sorted(std::vector<Place> p) {
  std::sort(p.begin(), p.end());
  return p;
}

void ExpectSamePlaces(std::vector<Place> drawn, std::vector<Place> parts, const char* what) {
  drawn = Sorted(std::move(drawn));
  parts = Sorted(std::move(parts));
  ASSERT_EQ(drawn.size(), parts.size()) << what;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i].first, parts[i].first, 1e-9) << what << " " << i;
    EXPECT_NEAR(drawn[i].second, parts[i].second, 1e-9) << what << " " << i;
  }
}

// A side view's bolt: its head's face and the unit direction from there to the nut.
struct SideBolt {
  double x, y, ux, uy;
};

class DetailBolts : public Details {
 protected:
  std::vector<Place> CircleCentres(const std::string& layer, double radius) const {
    std::vector<Place> r;
    for (const Figure* f : Of(FigureKind::Circle, layer))
      if (Near(f->radius, radius)) r.emplace_back(f->points[0].x, f->points[0].y);
    return r;
  }
  // The side views' bolts (their axes on the axis layer, longer than 3 units, the holes' centre
  // crosses shorter, left of xMax): the axis starts d before the head's face.
  std::vector<SideBolt> SideBolts(double xMax, double d) const {
    std::vector<SideBolt> r;
    for (const Figure* f : Of(FigureKind::Line, "Truc")) {
      const auto& a = f->points[0];
      const auto& b = f->points[1];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (a.x > xMax || len <= 3) continue;
      const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
      r.push_back({a.x + Du(d) * ux, a.y + Du(d) * uy, ux, uy});
    }
    return r;
  }
  // The plan's bolt faces and the hole view's holes against the parts' bolts: a bolt at (x, y) of
  // the parts' frame in a plan whose left edge is x0 and whose member's top face is yTop.
  void ExpectPlansDrawTheParts(const joint::JointParts& parts, double x0, double b, double yTop,
                               double d, double dh) const {
    std::vector<Place> faces, holes;
    for (const joint::Bolt& bolt : parts.bolts) {
      faces.emplace_back(x0 + Du(b / 2 + bolt.x), yTop - Du(bolt.y));
      holes.emplace_back(x0 + 70 + Du(b / 2 + bolt.x), yTop - Du(bolt.y));
    }
    ExpectSamePlaces(CircleCentres("DuongBao", Du(d / 2)), faces, "bolt faces");
    ExpectSamePlaces(CircleCentres("Note", Du(dh / 2)), holes, "holes");
  }
  // The side view: one bolt of each row, its head's face at head(bolt) when its nuts stand on the
  // parts' zHi side, else grip further along `axis` (the direction from zLo to zHi), its nut
  // towards the side the parts give.
  template <class Head>
  void ExpectSideViewDrawsTheParts(const joint::JointParts& parts, double xMax, Head head,
                                   double axisDeg) const {
    const double ux = std::cos(axisDeg * std::numbers::pi / 180),
                 uy = std::sin(axisDeg * std::numbers::pi / 180);
    std::vector<SideBolt> expected;
    for (std::size_t i = 0; i < parts.bolts.size(); i += 2) {
      const joint::Bolt& bolt = parts.bolts[i];
      const Point2 at = head(bolt);
      const double grip = Du(bolt.zHi - bolt.zLo);
      if (bolt.nuts >= 0) expected.push_back({at.x, at.y, ux, uy});
      else expected.push_back({at.x + grip * ux, at.y + grip * uy, -ux, -uy});
    }
    std::vector<SideBolt> drawn = SideBolts(xMax, parts.bolts.empty() ? 0 : parts.bolts[0].d);
    const auto byPlace = [](const SideBolt& a, const SideBolt& b) {
      return std::pair(a.x, a.y) < std::pair(b.x, b.y);
    };
    std::sort(drawn.begin(), drawn.end(), byPlace);
    std::sort(expected.begin(), expected.end(), byPlace);
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-9) << i;
      EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-9) << i;
      EXPECT_NEAR(drawn[i].ux, expected[i].ux, 1e-9) << i;
      EXPECT_NEAR(drawn[i].uy, expected[i].uy, 1e-9) << i;
    }
  }
};

// The rows of a parts value (one level a row) and the bolts' places across.
std::vector<double> Rows(const joint::JointParts& parts) {
  std::vector<double> r;
  for (std::size_t i = 0; i < parts.bolts.size(); i += 2) r.push_back(parts.bolts[i].y);
  return r;
}

// Types 3 and 5 share the sloped-on-vertical fields: a 501 mm member on a 601 mm plate 251 wide,
// gauge 120 (b - g = 131: the bolts 65 and 185 from the plate's left edge, -60.5 and +59.5 from
// the web), four rows from e = 50 over 401 mm: the pitch 133.67 set out at 133 (rounded down:
// the bottom row 52 from the far face, never nearer than e).
template <class R>
R SlopedRecord(int type) {
  R r;
  SlopedFields(r, type, 40 + type);
  r.MemberDepth = 501;
  r.WebHeight = 481;
  r.PlateLength = 601;
  r.PlateWidth = 251;
  r.JointHeight = 500;
  r.WeldLeg = 6;
  r.BoltsPerRow = 4;
  r.BoltDiameter = 20;
  r.HoleDiameter = 22;
  r.BoltGauge = 120;
  r.BoltEdgeDistance = 50;
  return r;
}

TEST_F(DetailBolts, Type3DrawsTheBoltsOfItsParts) {
  const DetailRecord3 r = SlopedRecord<DetailRecord3>(3);
  const joint::JointParts parts = PartsOf(Dwg(), r);
  // The record's set-out by hand: rows 50, 183, 316, 449 from the member's top; across -60.5 and
  // 59.5; the grip the two 20 mm plates; the nuts on the sloped member's side (zLo, up).
  EXPECT_EQ(Rows(parts), (std::vector<double>{50, 183, 316, 449}));
  ASSERT_EQ(parts.bolts.size(), 8u);
  EXPECT_DOUBLE_EQ(parts.bolts[0].x, -60.5);
  EXPECT_DOUBLE_EQ(parts.bolts[1].x, 59.5);
  for (const joint::Bolt& b : parts.bolts) {
    EXPECT_DOUBLE_EQ(b.zHi - b.zLo, 40);
    EXPECT_EQ(b.nuts, -1);
  }
  Dwg().Details.Type3 = {r};
  DrawDetail(control.Lent(), 3, 1, kX, kY);
  const double yT = kY - Du(50), x0 = kX + 20 + 35;
  ExpectPlansDrawTheParts(parts, x0, r.PlateWidth, yT, r.BoltDiameter, r.HoleDiameter);
  // The side view: the zLo face is the upper plate's top (H1 = 500 under Y), the axis down.
  ExpectSideViewDrawsTheParts(
      parts, kX + 20,
      [&](const joint::Bolt& b) { return Point2{kX - Du(b.y), kY - Du(500)}; }, 270);
}

// A sloped member whose 20 mm flanges stand 30 mm from its end rows' axes (the top row 50 below
// its top face, the bottom row 501 - 20 - 449 = 32 above its bottom flange's inner face), less
// than the 34 (C1) an M20's socket needs beside the nut; the vertical member's 10 mm flanges
// leave 40 and 39: the parts put the nuts of all rows on the vertical member's side (one side
// for the joint where every bolt has its rooms there), and the side view draws them so, their
// heads on the upper plate.
TEST_F(DetailBolts, Type3NutsGoWhereThePartsLeaveThemRoom) {
  DetailRecord3 r = SlopedRecord<DetailRecord3>(3);
  r.FlangeThickness2 = 20;
  const joint::JointParts parts = PartsOf(Dwg(), r);
  for (const joint::Bolt& b : parts.bolts) EXPECT_EQ(b.nuts, 1);
  Dwg().Details.Type3 = {r};
  DrawDetail(control.Lent(), 3, 1, kX, kY);
  ExpectSideViewDrawsTheParts(
      parts, kX + 20,
      [&](const joint::Bolt& b) { return Point2{kX - Du(b.y), kY - Du(500)}; }, 270);
}

TEST_F(DetailBolts, Type5DrawsTheBoltsOfItsParts) {
  DetailRecord5 r = SlopedRecord<DetailRecord5>(5);
  r.AngleLeg = 63;
  r.AngleThickness = 6;
  r.AngleEdgeDistance = 30;
  r.AngleLength = 441;
  const joint::JointParts parts = PartsOf(Dwg(), r);
  // The same set-out; the grip the 20 mm plate and the 6 mm legs; the nuts on the plate (zHi).
  EXPECT_EQ(Rows(parts), (std::vector<double>{50, 183, 316, 449}));
  for (const joint::Bolt& b : parts.bolts) {
    EXPECT_DOUBLE_EQ(b.zHi - b.zLo, 26);
    EXPECT_EQ(b.nuts, 1);
  }
  Dwg().Details.Type5 = {r};
  DrawDetail(control.Lent(), 5, 1, kX, kY);
  const double yT = kY - Du(50), x0 = kX + 20 + 35;
  ExpectPlansDrawTheParts(parts, x0, r.PlateWidth, yT, r.BoltDiameter, r.HoleDiameter);
  // The side view: the heads under the legs, 6 mm below the plate's underside (H1 + t under Y).
  ExpectSideViewDrawsTheParts(
      parts, kX + 20,
      [&](const joint::Bolt& b) { return Point2{kX - Du(b.y), kY - Du(500 + 20 + 6)}; }, 90);
}

// A type 13 record: a 401 mm zone on a 501 mm plate 251 wide under an upper member 500 deep
// (its bottom flanges 12 and `rightFlange`), four rows of M20 from e = 50 at `gauge`.
DetailRecord13 UnderChordRecord(int rightFlange, int gauge) {
  DetailRecord13 r;
  r.ConnectionNumber = 13;
  r.TypeCode = 13;
  r.DetailMark = 13;
  r.WeldLeg = 6;
  r.WebThickness = 8;
  r.WebHeight = 380;
  r.LowerFlangeThickness = 10;
  r.FlangeWidth = 200;
  r.UpperMemberDepth = 500;
  r.UpperFlangeThickness = 12;
  r.RightFlangeThickness = rightFlange;
  r.PlateLength = 501;
  r.PlateWidth = 251;
  r.SectionWidth = 200;
  r.MemberDepth = 401;
  r.StiffenerThickness = 10;
  r.StiffenerWidth = 96;
  r.PlateThickness = 20;
  r.BoltEdgeDistance = 50;
  r.BoltGauge = gauge;
  r.BoltsPerRow = 4;
  r.BoltDiameter = 20;
  r.HoleDiameter = 22;
  return r;
}

// Type 13: a 401 mm zone on a 501 mm plate 251 wide, the rows as types 3 and 5 set them out;
// the grip both plates and the thicker bottom flange (14); the nuts inside the upper member.
TEST_F(DetailBolts, Type13DrawsTheBoltsOfItsParts) {
  const DetailRecord13 r = UnderChordRecord(14, 120);
  const joint::JointParts parts = PartsOf(Dwg(), r);
  EXPECT_EQ(Rows(parts), (std::vector<double>{50, 150, 250, 350}));  // 301 / 3 -> 100
  for (const joint::Bolt& b : parts.bolts) {
    EXPECT_DOUBLE_EQ(b.zHi - b.zLo, 54);
    EXPECT_EQ(b.nuts, 1);
  }
  Dwg().Details.Type13 = {r};
  DrawDetail(control.Lent(), 13, 1, kX, kY);
  const double k1 = (501.0 - 401.0) / 2, x0 = kX + Du(501 + 400) + 35;
  ExpectPlansDrawTheParts(parts, x0, r.PlateWidth, kY - Du(k1), r.BoltDiameter, r.HoleDiameter);
  // The side view, all angles 0: the flange's lower face 500 under Y (the joint line 500 - 14),
  // the lower plate's face 500 + 40 under it, the plates along +x from X, the axis up.
  ExpectSideViewDrawsTheParts(
      parts, kX + 80,
      [&](const joint::Bolt& b) { return Point2{kX + Du(k1 + b.y), kY - Du(540)}; }, 90);
}

// Type 2 across a depth step (hL = hR: one depth here, the nuts on the right plate): rows over
// the record's row depth 451 from e = 50: 351 / 3 -> 117, rows 50, 167, 284, 401.
TEST_F(DetailBolts, Type2DrawsTheBoltsOfItsParts) {
  DetailRecord2 r;
  r.ConnectionNumber = 2;
  r.TypeCode = 2;
  r.DetailMark = 2;
  r.WeldLeg = 6;
  r.WebThickness = 8;
  r.FlangeThickness1 = 10;
  r.FlangeThickness2 = 10;
  r.FlangeWidth = 200;
  r.PlateWidth = 251;
  r.PlateLength = 701;
  r.SectionWidth = 200;
  r.MemberDepth = 601;
  r.PlateThickness = 20;
  r.BoltsPerRow = 4;
  r.BoltDiameter = 20;
  r.HoleDiameter = 22;
  r.BoltGauge = 120;
  r.BoltEdgeDistance = 50;
  r.BoltRowDepth = 451;
  const joint::JointParts parts = PartsOf(Dwg(), r);
  EXPECT_EQ(Rows(parts), (std::vector<double>{50, 167, 284, 401}));
  for (const joint::Bolt& b : parts.bolts) EXPECT_EQ(b.nuts, 1);
  Dwg().Details.Type2 = {r};
  DrawDetail(control.Lent(), 2, 1, kX, kY);
  const double yT = kY - Du(50), x0 = kX + 20 + 35;
  ExpectPlansDrawTheParts(parts, x0, r.PlateWidth, yT, r.BoltDiameter, r.HoleDiameter);
  // The side view: the plates edge-on from X, the zLo face at X, the axis to the right.
  ExpectSideViewDrawsTheParts(
      parts, kX + 20, [&](const joint::Bolt& b) { return Point2{kX, yT - Du(b.y)}; }, 0);
}

// Type 10: a 401 mm left beam (four rows from 50: 301 / 3 -> 100) and a 351 mm right one (three
// rows: 251 / 2 -> 125, rounded down) on plates 251 wide; the left beam's bolts first in the
// parts, each plate's views drawing its own: the left plate's plans at Y, the right one's 1600 mm
// lower, each plan's member top cL below the plate's.
TEST_F(DetailBolts, Type10DrawsTheBoltsOfItsParts) {
  DetailRecord10 r;
  ColumnTopRecord(r, 10, 10);
  r.ColumnWebThickness = 8;
  TwoPlateFields& p = r.Plates;
  p.PlateWidth1 = p.PlateWidth2 = 251;
  p.PlateLength1 = 501;
  p.PlateLength2 = 451;
  p.MemberDepth1 = 401;
  p.MemberDepth2 = 351;
  p.StiffenerWidth = 96;
  const joint::JointParts parts = PartsOf(Dwg(), ColumnTopOf(r));
  ASSERT_EQ(parts.bolts.size(), 14u);
  EXPECT_EQ(Rows(parts), (std::vector<double>{50, 150, 250, 350, 50, 175, 300}));
  Dwg().Details.Type10 = {r};
  DrawDetail(control.Lent(), 10, 1, kX, kY);
  const double x1 = kX + 20 + 70;
  std::vector<Place> faces, holes;
  for (std::size_t i = 0; i < parts.bolts.size(); ++i) {
    const joint::Bolt& bolt = parts.bolts[i];
    const double yTop = i < 8 ? kY - Du(50) : kY - Du(1600) - Du(50);
    faces.emplace_back(x1 + Du(251.0 / 2 + bolt.x), yTop - Du(bolt.y));
    holes.emplace_back(x1 + 70 + Du(251.0 / 2 + bolt.x), yTop - Du(bolt.y));
  }
  ExpectSamePlaces(CircleCentres("DuongBao", Du(10)), faces, "bolt faces");
  ExpectSamePlaces(CircleCentres("Note", Du(11)), holes, "holes");
}

// The upper member over a type 13's plates: a rafter segment on each side of node 13 (6, 4 m),
// the left one's 220 x 12 flange at the node (2640 mm2) heavier than the right one's 250 x 10
// (2500 mm2): its 14 mm web is the one the calculation checks the nuts against, not the lower
// member's 8 mm the record carries.
class UpperWeb : public DetailBolts {
 protected:
  void SetUp() override {
    DetailBolts::SetUp();
    DrawingModel& m = Dwg();
    m.Nodes = {{13, 6, 4}};
    Doan_dam left, right;
    left.X1 = 0;
    left.Y1 = 3.5;
    left.X2 = 6;
    left.Y2 = 4;
    left.tf2 = 0.012;
    left.bf2 = 0.22;
    left.tw = 0.014;
    right.X1 = 6;
    right.Y1 = 4;
    right.X2 = 12;
    right.Y2 = 3.5;
    right.tf1 = 0.010;
    right.bf1 = 0.25;
    right.tw = 0.006;
    m.RafterSegments = {left, right};
  }
  // A 401 mm zone on a 501 mm plate 251 wide, four rows of M20 from e = 50, gauge 80 (b - g =
  // 171: the bolts -40.5 and +39.5 from the webs).
  static DetailRecord13 Record() { return UnderChordRecord(12, 80); }
};

TEST_F(UpperWeb, IsTheHeavierSidesWebAtTheNode) {
  EXPECT_DOUBLE_EQ(UpperOverAtJoint(Dwg(), 13).web, 14);
  EXPECT_DOUBLE_EQ(UpperOverAtJoint(Dwg(), 13).flange, 12);
  Dwg().RafterSegments[1].bf1 = 0.3;  // 3000 mm2: the right side is over the plates
  EXPECT_DOUBLE_EQ(UpperOverAtJoint(Dwg(), 13).web, 6);
  EXPECT_DOUBLE_EQ(UpperOverAtJoint(Dwg(), 13).flange, 10);
  Dwg().RafterSegments.pop_back();  // one side only: the frame does not say
  EXPECT_DOUBLE_EQ(UpperOverAtJoint(Dwg(), 13).web, 0);
  EXPECT_DOUBLE_EQ(UpperOverAtJoint(Dwg(), 12).web, 0);  // no such node
}

// The parts take the upper web and measure the stiffeners' outstand (96) from its face: a pair
// from 7 to 103 either side. Beside the 14 mm web the nuts inside the upper member have 39.5 - 7
// = 32.5 mm, less than the 34 (C1) of an M20's socket: they all go under the lower plate, where
// the lower member's 8 mm web leaves 35.5; with the lower member's web standing for the upper one
// (the frame silent) they stay inside. The side view draws them where the parts put them.
TEST_F(UpperWeb, TheNutsGoWhereTheUpperWebLeavesThemRoom) {
  const DetailRecord13 r = Record();
  const joint::JointParts parts = PartsOf(Dwg(), r, UpperOverAtJoint(Dwg(), 13));
  const joint::Box web = BoxesOf(parts, joint::PartKind::Web, 1).front();
  EXPECT_DOUBLE_EQ(Width(web), 14);
  for (const joint::Box& b : StiffenerPairsOf(parts)) {
    EXPECT_DOUBLE_EQ(b.x0, 7);
    EXPECT_DOUBLE_EQ(b.x1, 103);
  }
  for (const joint::Bolt& b : parts.bolts) EXPECT_EQ(b.nuts, -1);
  for (const joint::Bolt& b : PartsOf(Dwg(), r).bolts) EXPECT_EQ(b.nuts, 1);
  Dwg().Details.Type13 = {r};
  DrawDetail(control.Lent(), 13, 1, kX, kY);
  const double k1 = (501.0 - 401.0) / 2;
  // All angles 0: the flange's lower face 500 under Y, the lower plate's face 500 + 40, the axis
  // up.
  ExpectSideViewDrawsTheParts(
      parts, kX + 80,
      [&](const joint::Bolt& b) { return Point2{kX + Du(k1 + b.y), kY - Du(540)}; }, 90);
}

// Each plate of a column top takes its nuts where its bolts have their rooms, on its own. Two
// 400 mm beams (webs 8, welds 8) on 20 mm plates 250 x 500 at a column 400 deep (flanges 12,
// stiffeners 10 at the beams' flanges), four rows of M20 from e = 60 (pitch 93), gauge 80: the
// bolts 40 from the webs. A column web of 8 leaves the nuts inside the column 36 from its face,
// past C1 = 34: all nuts on each plate's zHi side, as ever. A column web of 16 leaves them 32
// there: the left plate's nuts go to the plate's face (the beam's web 36 from them, its weld toe
// 28, past the seat's 19.645), their heads inside the column 26 from the web's weld toe; the right
// plate's stay outside it, its heads inside. A right beam's web of 16 turns the right plate's
// nuts into the column (36 from its web of 8) and leaves the left plate's there. The side view
// draws each bolt so: heads at the left plate's face (X - 32 mm) or inside the column at the
// right one (X + 376 mm), 50 + y below Y, where the nuts stand on zHi, else at the other end.
class ColumnTopNuts : public DetailBolts {
 protected:
  void ExpectNuts(int columnWeb, int rightWeb, int leftNuts, int rightNuts) {
    DetailRecord10 r;
    ColumnTopRecord(r, 10, 10);
    r.ColumnWebThickness = columnWeb;
    r.RightWebThickness = rightWeb;
    r.Plates.StiffenerWidth = 90;
    TwoBoltGroupFields& b = r.Bolts;
    b.BoltsPerRow2 = 4;
    b.BoltGauge1 = b.BoltGauge2 = 80;
    b.BoltEdgeDistance1 = b.BoltEdgeDistance2 = 60;
    const joint::JointParts parts = PartsOf(Dwg(), ColumnTopOf(r));
    ASSERT_EQ(parts.bolts.size(), 16u);
    EXPECT_EQ(Rows(parts), (std::vector<double>{60, 153, 246, 339, 60, 153, 246, 339}));
    for (std::size_t i = 0; i < parts.bolts.size(); ++i)
      EXPECT_EQ(parts.bolts[i].nuts, i < 8 ? leftNuts : rightNuts) << i;
    Dwg().Details.Type10 = {r};
    DrawDetail(control.Lent(), 10, 1, kX, kY);
    ExpectSideViewDrawsTheParts(
        parts, kX + 40,
        [&](const joint::Bolt& bolt) {
          const double x = bolt.zLo < 0 ? kX - Du(32) : kX + Du(376);
          return Point2{x, kY - Du(50 + bolt.y)};
        },
        0);
  }
};
TEST_F(ColumnTopNuts, Type10PlatesKeepTheirNutsOnTheirZHiSidesWhereTheyHaveTheirRooms) {
  ExpectNuts(8, 8, 1, 1);
}
TEST_F(ColumnTopNuts, Type10LeftNutsGoToThePlateWhereTheColumnsWebLeavesNoRoom) {
  ExpectNuts(16, 8, -1, 1);
}
TEST_F(ColumnTopNuts, Type10RightNutsGoIntoTheColumnWhereTheBeamsWebLeavesNoRoom) {
  ExpectNuts(8, 16, 1, -1);
}

}  // namespace
}  // namespace vek::dwg::detailtest
