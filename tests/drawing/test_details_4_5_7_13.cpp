// The details of a sloped member on a vertical member through one plate with two angles (types 4
// and 5, the latter bolted), of a beam end plate bolted to a stepped column (type 7) and of a
// member bolted under a continuous member (type 13), drawn at the detail scale 20 at the test's
// reference point; the points, marks, rows and dimensions worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "detailtest.h"
#include "drawing/detailframe.h"
#include "drawing/detailrecords.h"
#include "drawing/detailstatus.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"
#include "drawing/exportrun.h"
#include "drawingfolder.h"

namespace vek::dwg {
namespace {

using detailtest::Details;
using detailtest::Type7Record;
using detailtest::kEps;
using detailtest::kX;
using detailtest::DrawDetail;
using detailtest::kY;
using detailtest::Near;
using detailtest::SlopedFields;
using vdraw::Figure;
using vdraw::FigureKind;
using vdraw::VdrawControl;

// --- types 4 and 5 ---

// A 400 mm vertical member under the 600 mm plate, L63x63x6 angles 50 mm inside its faces.
template <class Record>
Record AngledRecord(int type, int mark) {
  Record r;
  SlopedFields(r, type, mark);
  r.MemberDepth = 400;
  r.WebHeight = 380;
  r.AngleLeg = 63;
  r.AngleThickness = 6;
  r.AngleEdgeDistance = 50;
  r.JointHeight = 500;
  return r;
}

// The reader derives La = h - 2 ea; a type-4 record as ".lke" gives it.
DetailRecord4 Type4FromLines() {
  DetailDataLines lines;
  lines[0] = ParseNumberLine("8 380 10 200 0 0 10 0");
  lines[1] = ParseNumberLine("250 600 200 400 0 0 20 10 95 0 0 0");
  lines[3] = ParseNumberLine("63 6 50 500");
  DetailRecords store;
  StoreDetailRecord(store, {41, 4, 41}, lines);
  return store.Type4.at(0);
}

// X = 100, Y = -50: the plate's top yP = -75 and bottom yc = -76, the vertical member's left face
// xh = 80; the plan's left edge x0 = 155 with the member's faces at yT = -55 and yB = -75.
TEST_F(Details, Type4AnglesUnderThePlateTheirMarkRowAndDimension) {
  Dwg().Details.Type4 = {Type4FromLines()};
  EXPECT_EQ(Dwg().Details.Type4[0].AngleLength, 300);
  DrawDetail(control.Lent(), 4, 1, kX, kY);
  ExpectTitleAndLayers("41");
  const double yc = kY - 26, x0 = kX + 55;
  // The side view's angles: a strip 15 units long and 3.15 deep under the plate, centred under
  // the member, welded along its foot with ticks hanging below it.
  EXPECT_TRUE(HasLine("DuongBao", kX - 2.5, yc, kX - 17.5, yc));
  EXPECT_TRUE(HasLine("DuongBao", kX - 2.5, yc - 3.15, kX - 17.5, yc - 3.15));
  EXPECT_EQ(TickSide(yc - 3.15, kX - 17.5, kX - 2.5), -1);
  // The stiffener with a level top flange: its second face from (xh + 0.5, yP) to F' =
  // (xh - 0.5, Y - 0.5): 20 hypot(1, 24.5) = 490.4 mm.
  EXPECT_TRUE(HasLine("DuongBao", kX - 19.5, kY - 25, kX - 20.5, kY - 0.5));
  EXPECT_EQ(Dwg().Details.Type4[0].StiffenerLength, 490);
  // The plan's angles, 15 units long from yT - 2.5, beside the 8 mm web (x0 + 6.05, x0 + 6.45),
  // 3.15 wide, with their weld label 20 units right of the right one's outer leg.
  EXPECT_TRUE(HasLine("DuongBao", x0 + 6.05, kY - 7.5, x0 + 6.05, kY - 22.5));
  EXPECT_TRUE(HasLine("DuongBao", x0 + 6.45, kY - 7.5, x0 + 6.45, kY - 22.5));
  EXPECT_TRUE(HasLine("DuongBao", x0 + 2.9, kY - 7.5, x0 + 2.9, kY - 22.5));
  EXPECT_TRUE(HasLine("DuongBao", x0 + 9.6, kY - 7.5, x0 + 9.6, kY - 22.5));
  // Each angle's other leg as thick as it is listed: 6 mm, 0.3 units inside its web-side edge.
  EXPECT_TRUE(HasLine("DuongBao", x0 + 5.75, kY - 7.5, x0 + 5.75, kY - 22.5));
  EXPECT_TRUE(HasLine("DuongBao", x0 + 6.75, kY - 7.5, x0 + 6.75, kY - 22.5));
  EXPECT_TRUE(HasLine("Note", x0 + 9.6, kY - 15, x0 + 29.6, kY - 15));
  // Marks: the plate 5 (quantity 1, two callouts), the stiffener pair 6, the angle pair 7, the
  // end strip 8.
  EXPECT_EQ(CountText("-20x250x600"), 2);
  EXPECT_EQ(CountText("-10x95x490"), 1);
  EXPECT_EQ(CountText("L63x63x6"), 1);
  EXPECT_EQ(CountText("3-3"), 1);
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 8u);
  EXPECT_EQ(m.ScheduleRows[4].Quantity, 1);
  EXPECT_EQ(m.ScheduleRows[5].Quantity, 2);
  const kieu_pt_thongke& angles = m.ScheduleRows[6];
  EXPECT_EQ(angles.Quantity, 2);
  EXPECT_EQ(angles.ShapeText, "L63x63x6");
  EXPECT_DOUBLE_EQ(angles.Length, 0.3);
  EXPECT_NEAR(angles.MassPerMetre, 5.72, 1e-12);
  EXPECT_EQ(angles.Area, 0);
  // H1, then L, h, b and bs of the plan, and La between the angles' ends.
  EXPECT_EQ(DimTexts(), (std::vector<std::string>{"500", "600", "400", "250", "200", "300"}));
  const Figure* la = Of(FigureKind::AlignedDim).back();
  EXPECT_NEAR(la->points[0].x, x0 - 6, kEps);
  EXPECT_NEAR(la->points[0].y, kY - 22.5, kEps);
  EXPECT_NEAR(la->points[1].y, kY - 7.5, kEps);
}

// An angle size the table lacks: its row weighs 0 kg/m and the drawing is the same but for the
// callout's text.
TEST_F(Details, Type4AngleMissingFromTheTable) {
  Dwg().Details.Type4 = {Type4FromLines()};
  DrawDetail(control.Lent(), 4, 1, kX, kY);
  VdrawControl other;
  SetUpDrawingDocument(other.Lent(), Dwg());
  DetailRecord4 r = Type4FromLines();
  r.AngleLeg = 60;
  Dwg().Details.Type4 = {r};
  Dwg().PlateMarkCounter = 4;
  Dwg().ViewNumberCounter = 2;
  DrawDetail(other.Lent(), 4, 1, kX, kY);
  ASSERT_EQ(Dwg().ScheduleRows.size(), 8u);
  const kieu_pt_thongke& row = Dwg().ScheduleRows[6];
  EXPECT_EQ(row.ShapeText, "L60x60x6");
  EXPECT_EQ(row.MassPerMetre, 0);
  EXPECT_DOUBLE_EQ(row.Length, 0.3);
  const std::vector<Figure>& a = Figures();
  const std::vector<Figure>& b = other.Document().Figures();
  ASSERT_EQ(a.size(), b.size());
  int differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i].text != b[i].text;
  EXPECT_EQ(differing, 1);
}

class Type5 : public Details {
 protected:
  void Draw(int n) {
    DetailRecord5 r = AngledRecord<DetailRecord5>(5, 51);
    r.MemberDepth = 500;
    r.WebHeight = 480;
    r.AngleLength = 400;
    r.BoltsPerRow = n;
    r.BoltDiameter = 20;
    r.HoleDiameter = 22;
    r.BoltGauge = 120;
    r.BoltEdgeDistance = 50;
    Dwg().Details.Type5 = {r};
    DrawDetail(control.Lent(), 5, 1, kX, kY);
  }
  // The bolt shanks of the side view (axis-layer rectangles left of the plan).
  std::vector<const Figure*> SideShanks() const {
    std::vector<const Figure*> r;
    for (const Figure* f : Of(FigureKind::Polyline, "Truc"))
      if (f->points[0].x < kX + 20) r.push_back(f);
    return r;
  }
};

// n = 3 over h - 2 eb = 400: pitch 200 (10 units), e' = 300 - 250 + 50 = 100.
TEST_F(Type5, FourMarksSideBoltsAndTheGaugeOverTheHoleView) {
  Draw(3);
  ExpectTitleAndLayers("51");
  // The shanks start under the angles' legs, 6 mm = 0.3 units under the plate (yc = Y - 26),
  // and reach its top: grip 20 + 6 mm.
  const std::vector<const Figure*> shanks = SideShanks();
  ASSERT_EQ(shanks.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const Figure& f = *shanks[static_cast<std::size_t>(k)];
    EXPECT_NEAR(f.points[0].x, kX - 2.5 - 10 * k + 0.5, kEps);
    EXPECT_NEAR(f.points[0].y, kY - 26.3, kEps);
    EXPECT_NEAR(f.points[2].y, kY - 25, kEps);
  }
  // Marks in order: plate 5, stiffener 6, angles 7, bolts 8, end strip 9; both plan views repeat
  // the plate's.
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 9u);
  EXPECT_EQ(m.ScheduleRows[4].Quantity, 1);
  EXPECT_TRUE(m.ScheduleRows[4].ShapeText.empty());
  EXPECT_EQ(m.ScheduleRows[5].Quantity, 2);
  EXPECT_TRUE(m.ScheduleRows[5].ShapeText.empty());
  EXPECT_EQ(m.ScheduleRows[6].ShapeText, "L63x63x6");
  EXPECT_DOUBLE_EQ(m.ScheduleRows[6].Length, 0.4);
  EXPECT_EQ(m.ScheduleRows[7].Quantity, 6);
  EXPECT_EQ(m.ScheduleRows[7].ShapeText, "BU LONG %%c20");
  EXPECT_DOUBLE_EQ(m.ScheduleRows[7].Length, 0.055);  // plate 20 + angle 6 + 27 = 53
  EXPECT_EQ(CountText("-20x250x600"), 3);
  EXPECT_EQ(CountText("5"), 3);
  EXPECT_EQ(CountText("6 BULONG M20x55"), 1);
  EXPECT_EQ(CountText("LO %%c22"), 1);
  // The gauge once, above the hole view (x1 = X + 125), from the plate's edges: 65 + 120 + 65.
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"500", "600", "500", "250", "200", "400", "65", "120", "65",
                                      "100", "2x200=400", "100"}));
  const Figure* gauge = Of(FigureKind::AlignedDim)[7];
  EXPECT_NEAR(gauge->points[0].x, kX + 125 + 3.25, kEps);
  EXPECT_NEAR(gauge->points[0].y, kY + 6, kEps);
  EXPECT_NEAR(Of(FigureKind::AlignedDim)[6]->points[0].x, kX + 125, kEps);
}

// The welds' sizes of a type 5 knee: the members' welds to the plate in a note "Hh=<flanges>/<web>"
// beside the plan, below the angles' note (which takes the web leg), and the stiffener's welds to
// the vertical member's web at the web's leg, not above 1.2 x the thinner of web and stiffener
// (docs/connections.md section 1); the three flange texts of the side view keep the flange leg.
// A record "hf=10/7" on a 6 mm web labels its stiffener "Hh=7" where it once took the flanges'
// 10; a one-leg record of 8 with a 6 mm stiffener labels it "Hh=7" (1.2 x 6 = 7.2).
TEST_F(Type5, WeldNotesOfTheMembersAndTheStiffenerTakeTheirOwnLegs) {
  struct Case {
    int leg, webLeg, web, stiffenerThickness;
    const char* flanges;  // the side view's flange texts (3) and, with one leg, both notes (2)
    int flangeTexts;
    const char* members;  // the members' note where the legs differ
    const char* stiffener;  // the stiffener's welds (and the angles' note where the legs differ)
    int stiffenerTexts;
  } cases[] = {{10, 7, 6, 10, "Hh=10", 3, "Hh=10/7", "Hh=7", 2},
               {8, 0, 8, 6, "Hh=8", 3 + 2, "", "Hh=7", 1}};
  double x = kX;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flanges);
    const int flangesBefore = CountText(c.flanges), stiffenerBefore = CountText(c.stiffener);
    DetailRecord5 r = AngledRecord<DetailRecord5>(5, 51);
    r.MemberDepth = 500;
    r.WebHeight = 480;
    r.AngleLength = 400;
    r.BoltsPerRow = 3;
    r.BoltDiameter = 20;
    r.HoleDiameter = 22;
    r.BoltGauge = 120;
    r.BoltEdgeDistance = 50;
    Dwg().WeldHeight1 = Dwg().WeldHeight2 = c.leg;  // the record's legs, as its detail sets them
    Dwg().WebWeldHeight = c.webLeg;
    r.WebThickness = c.web;
    r.StiffenerThickness = c.stiffenerThickness;
    Dwg().Details.Type5 = {r};
    DrawDetail(control.Lent(), 5, 1, x, kY);
    x += 1000;
    EXPECT_EQ(CountText(c.flanges) - flangesBefore, c.flangeTexts);
    EXPECT_EQ(CountText(c.stiffener) - stiffenerBefore, c.stiffenerTexts);
    if (*c.members) {
      EXPECT_EQ(CountText(c.members), 1);
    }
  }
}

// The bolts clamp the plate onto the angles' outstanding legs: the side view draws that grip
// t + ta from the legs' underside to the plate's top, and the row's length covers it with two
// washers, the nut (0.8 d) and two pitches, up to 5 mm to 80 and 10 mm above (by hand:
// M27 through 25 + 14: 39 + 2 x 4 + 21.6 + 2 x 3 = 74.6, 75 mm, where a grip of t + one unit
// would need 80.6; M30 through 40 + 25: 65 + 8 + 24 + 7 = 104, 110 mm; M20 through 12 + 6:
// 18 + 6 + 16 + 5 = 45 mm).
TEST_F(Type5, BoltsLongEnoughForThePlateAndAngleLegsTheyClamp) {
  struct Case {
    int t, ta, a, d;
    double grip, length;  // mm
  };
  for (const Case c : {Case{25, 14, 100, 27, 39, 75}, Case{40, 25, 200, 30, 65, 110},
                       Case{12, 6, 63, 20, 18, 45}}) {
    SCOPED_TRACE(c.d);
    VdrawControl other;
    SetUpDrawingDocument(other.Lent(), Dwg());
    DetailRecord5 r = AngledRecord<DetailRecord5>(5, 52);
    r.PlateThickness = c.t;
    r.AngleThickness = c.ta;
    r.AngleLeg = c.a;
    r.BoltsPerRow = 2;
    r.BoltDiameter = c.d;
    r.HoleDiameter = c.d + 3;
    r.BoltGauge = 140;
    r.BoltEdgeDistance = 60;
    Dwg().Details.Type5 = {r};
    DrawDetail(other.Lent(), 5, 1, kX, kY);
    // The plate's top 25 units under Y (H1 = 500 at 1:20), its bottom t / 20 lower, the legs'
    // underside ta / 20 lower still.
    std::vector<const Figure*> shanks;
    for (const Figure& f : other.Document().Figures())
      if (f.kind == FigureKind::Polyline && f.layer == "Truc" && f.points[0].x < kX + 20)
        shanks.push_back(&f);
    ASSERT_EQ(shanks.size(), 2u);
    for (const Figure* f : shanks) {
      EXPECT_NEAR(f->points[0].y, kY - 25 - (c.t + c.ta) / 20.0, kEps);
      EXPECT_NEAR(f->points[2].y, kY - 25, kEps);
      EXPECT_NEAR((f->points[2].y - f->points[0].y) * 20, c.grip, 1e-9);
    }
    const kieu_pt_thongke* bolts = nullptr;
    for (const kieu_pt_thongke& row : Dwg().ScheduleRows)
      if (row.ShapeText == "BU LONG %%c" + std::to_string(c.d)) bolts = &row;
    ASSERT_NE(bolts, nullptr);
    EXPECT_NEAR(bolts->Length * 1000, c.length, 1e-9);
  }
}

// One bolt per row stands eb inside the member's face with no pitch; none draws no bolt, hole or
// bolt mark and leaves the three marks before it.
TEST_F(Type5, OneAndNoBoltPerRow) {
  Draw(1);
  ASSERT_EQ(SideShanks().size(), 1u);
  EXPECT_NEAR(SideShanks()[0]->points[0].x, kX - 2.5 + 0.5, kEps);
  EXPECT_EQ(CountText("2 BULONG M20x55"), 1);
  EXPECT_EQ(DimTexts().back(), "500");  // the rest of the plate below the bolt
  EXPECT_EQ(DimTexts().size(), 11u);
  EXPECT_EQ(Dwg().PlateMarkCounter, 9);

  VdrawControl other;
  SetUpDrawingDocument(other.Lent(), Dwg());
  DetailRecord5 r = Dwg().Details.Type5[0];
  r.BoltsPerRow = 0;
  Dwg().Details.Type5 = {r};
  DrawDetail(other.Lent(), 5, 1, kX, kY);
  int bolts = 0, shanks = 0;
  for (const Figure& f : other.Document().Figures()) {
    bolts += f.kind == FigureKind::Text &&
             (f.text.find("BULONG") != std::string::npos || f.text.rfind("LO ", 0) == 0);
    shanks += f.kind == FigureKind::Polyline && f.layer == "Truc";
  }
  EXPECT_EQ(bolts, 0);
  EXPECT_EQ(shanks, 0);
  EXPECT_EQ(Dwg().PlateMarkCounter, 13);
}

// --- type 7 ---

class Type7 : public Details {
 protected:
  void Draw(const DetailRecord7& r) {
    Dwg().Details.Type7 = {r};
    DrawDetail(control.Lent(), 7, 1, kX, kY);
  }
  void ExpectNoStiffeners() const {
    for (const Figure* f : Of(FigureKind::Text))
      EXPECT_EQ(f->text.rfind("-10x150x", 0), std::string::npos) << f->text;
    const DrawingModel& m = Dwg();
    ASSERT_EQ(m.ScheduleRows.size(), 6u);
    EXPECT_EQ(m.ScheduleRows[5].Quantity, 8);
    EXPECT_EQ(m.Details.Type7[0].StiffenerLength, 0);
  }
  int Count(FigureKind kind, const std::string& layer, double radius = -1) const {
    int k = 0;
    for (const Figure* f : Of(kind, layer)) k += radius < 0 || Near(f->radius, radius);
    return k;
  }
};

// All slopes 0 at X = 100, Y = -50: the face x = 100, the column flange 0.6 and the end plate 1
// unit left of it; the beam's flanges level from C(27.5) and C(427.5) mm; the far flanges meet
// the vertical inclined plate at x = 119; every stiffener 380 mm.
TEST_F(Type7, LevelJointBoltsMarksAndDimensions) {
  Draw(Type7Record(4));
  ExpectTitleAndLayers("71");
  // The upper flanges and the vertical inclined plate, each welded on its inner side.
  EXPECT_TRUE(HasLine("DuongBao", kX, kY, kX, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.5, kY, kX - 0.5, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX + 19, kY, kX + 19, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX + 19, kY, kX + 19, kY - 22.75));
  EXPECT_EQ(TickSideX(kX, kY + 0.1, kY + 20), 1);
  EXPECT_EQ(TickSideX(kX + 19, kY + 0.1, kY + 20), -1);
  EXPECT_EQ(TickSideX(kX, kY - 22.85, kY - 42.75), 1);
  // The beam: level outer lines from the end plate's face, inner lines welded on the web side.
  const double yt = kY - 1.375, yb = kY - 21.375, xc = kX - 1.6;
  EXPECT_TRUE(HasLine("DuongBao", xc, yt, xc - 20, yt));
  EXPECT_TRUE(HasLine("DuongBao", xc, yb, xc - 20, yb));
  EXPECT_EQ(TickSide(yt - 0.5, xc - 20, xc), -1);
  EXPECT_EQ(TickSide(yb + 0.5, xc - 20, xc), 1);
  // The stiffeners from the face to the inclined plate.
  for (double y : {yt, yt - 0.5, yb, yb + 0.5}) EXPECT_TRUE(HasLine("DuongBao", kX, y, kX + 19, y));
  EXPECT_EQ(Dwg().Details.Type7[0].StiffenerLength, 380);
  EXPECT_EQ(CountText("-10x150x380"), 2);
  // Four bolts from the side, eight in the front view, eight holes with their crosses.
  int shanks = 0;
  for (const Figure* f : Of(FigureKind::Polyline, "Truc")) shanks += f->points[0].x < kX;
  EXPECT_EQ(shanks, 4);
  EXPECT_EQ(Count(FigureKind::Circle, "DuongBao", 0.5), 8);
  EXPECT_EQ(Count(FigureKind::Circle, "Note", 0.55), 8);
  EXPECT_EQ(CountText("8 BULONG M20x60"), 1);
  EXPECT_EQ(CountText("LO %%c22"), 1);
  // Marks 5 (the end plate, three callouts), 6 (the stiffeners, two), 7 (the bolts).
  EXPECT_EQ(CountText("-20x250x455"), 3);
  EXPECT_EQ(CountText("5"), 3);
  EXPECT_EQ(CountText("6"), 2);
  EXPECT_EQ(CountText("7"), 1);
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 7u);
  EXPECT_EQ(m.ScheduleRows[4].Quantity, 2);
  EXPECT_NEAR(m.ScheduleRows[4].Area, 0.25 * 0.455, 1e-15);
  EXPECT_EQ(m.ScheduleRows[5].Quantity, 4);
  EXPECT_NEAR(m.ScheduleRows[5].Area, 0.15 * 0.38, 1e-15);
  EXPECT_EQ(m.ScheduleRows[6].Quantity, 8);
  EXPECT_DOUBLE_EQ(m.ScheduleRows[6].Length, 0.06);  // plate 20 + flange 12 + 27 = 59
  // e' = 455 / 2 - 200 + 40 = 67.5, p = 320 / 3 rounded down = 106, and below the last bolt the
  // rest of the plate, 455 - 67.5 - 318 = 69.5.
  // The upper column (400, flanges 10) on the lower one's (404, flanges 12) axis: their inner
  // faces in line, the outer ones 2 mm apart each side, the far step dimensioned first.
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.6, kY, kX - 0.5, kY));
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"2", "455", "400", "250", "200", "65", "120", "65", "65", "120",
                                      "65", "67.5", "3x106=318", "69.5"}));
}

// The pitch 320 / 3 rounded down to 106 leaves the last row 40 + 318 = 358 mm under the beam's
// top, 2 mm above its bottom less e: the hole label starts at that hole, e' 67.5 + 318 = 385.5 mm
// under the plate's top (y = Y - 19.275), the right row's 65 + 120 = 185 mm in from the hole
// view's left edge X + 160, and runs to 8 characters past the plate's right edge.
TEST_F(Type7, HoleLabelStartsAtTheLastHoleOfTheRoundedPitch) {
  Draw(Type7Record(4));
  const double x = kX + 160 + 9.25, y = kY - 19.275;
  EXPECT_TRUE(HasLine("Note", x, y, kX + 160 + 12.5 + 20, y));
  int holes = 0;
  for (const Figure* f : Of(FigureKind::Circle, "Note"))
    holes += Near(f->radius, 0.55) && Near(f->points[0].x, x) && Near(f->points[0].y, y);
  EXPECT_EQ(holes, 1);
}

// Without bolts e' and the rest of the plate stay dimensioned; nothing else of the bolts is drawn
// or listed.
// The stiffeners across the lower column (11 mm here) are welded to its web: their "Hh=" is the
// record's web leg (its one leg where it has one) capped at floor(1.2 x the thinner of the web and
// the stiffener) where the record gives the lower web, else the flange leg as before. By hand: one
// leg 10 on a 6 mm web: 7; on an 8 mm web: 9; legs 12/9 on a 10 mm web: 9; no web given: 10.
TEST_F(Type7, StiffenerWeldsTakeTheLowerWebsCappedLeg) {
  struct Case {
    int web, flangeLeg, webLeg;
    const char* label;
  } cases[] = {{6, 10, 0, "Hh=7"}, {8, 10, 0, "Hh=9"}, {10, 12, 9, "Hh=9"}, {0, 10, 0, "Hh=10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.web);
    VdrawControl fresh;
    SetUpDrawingDocument(fresh.Lent(), Dwg());
    DetailRecord7 r = Type7Record(4);
    r.ColumnWebThickness = c.web;
    r.StiffenerThickness = 11;
    r.WeldLeg = c.flangeLeg;
    r.WebWeldLeg = c.webLeg;
    Dwg().Details.Type7 = {r};
    DrawDetail(fresh.Lent(), 7, 1, kX, kY, &r);
    EXPECT_EQ(WeldsAfter(fresh.Document().Figures(), "D=11"),
              (std::vector<std::string>{c.label, c.label}));
  }
}

TEST_F(Type7, NoBolts) {
  Draw(Type7Record(0));
  int shanks = 0, texts = 0;
  for (const Figure* f : Of(FigureKind::Polyline, "Truc")) shanks += f->points[0].x < kX;
  for (const Figure* f : Of(FigureKind::Text))
    texts += f->text.find("BULONG") != std::string::npos || f->text.rfind("LO ", 0) == 0;
  EXPECT_EQ(shanks, 0);
  EXPECT_EQ(texts, 0);
  EXPECT_EQ(Count(FigureKind::Circle, "DuongBao", 0.5), 0);
  EXPECT_EQ(Count(FigureKind::Circle, "Note", 0.55), 0);
  EXPECT_EQ(Dwg().ScheduleRows.size(), 6u);
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"2", "455", "400", "250", "200", "65", "120", "65", "65", "120",
                                      "65", "67.5", "387.5"}));
}

// One bolt per row has no pitch: it stands e = 40 mm under the beam's top (e' = 67.5 from the
// plate's top, 3.375 units under Y) in the side view, in both rows of the front view and at the
// labelled hole of the hole view (x1 = X + 160); the chain keeps e', draws no pitch and ends with
// the rest of the plate.
TEST_F(Type7, OneBoltPerRow) {
  Draw(Type7Record(1));
  std::vector<double> shanks;  // the side view's bolt axes
  for (const Figure* f : Of(FigureKind::Line, "Truc"))
    if (f->points[0].x < kX) shanks.push_back(f->points[0].y);
  EXPECT_EQ(shanks, (std::vector<double>{kY - 3.375}));
  int faces = 0;
  for (const Figure* f : Of(FigureKind::Circle, "DuongBao"))
    faces += Near(f->radius, 0.5) && Near(f->points[0].y, kY - 3.375);
  EXPECT_EQ(faces, 2);
  EXPECT_EQ(Count(FigureKind::Circle, "Note", 0.55), 2);
  EXPECT_TRUE(HasLine("Note", kX + 160 + 9.25, kY - 3.375, kX + 160 + 12.5 + 20, kY - 3.375));
  EXPECT_EQ(CountText("2 BULONG M20x60"), 1);
  EXPECT_EQ(Dwg().ScheduleRows.back().Quantity, 2);
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"2", "455", "400", "250", "200", "65", "120", "65", "65", "120",
                                      "65", "67.5", "387.5"}));
}

// The upper column leaning 5 degrees moves K0 right by 22.75 sin 5 at 22.75 cos 5 below P0: the
// inclined plate's line gains tan 5 per unit of depth, so the stiffeners are 380 + z tan 5 mm.
TEST_F(Type7, LeaningUpperColumnLengthensTheStiffeners) {
  DetailRecord7 r = Type7Record(4);
  r.SlopeUpperLeft = 5;
  Draw(r);
  const double tan5 = std::tan(5 * std::numbers::pi / 180);
  EXPECT_NEAR(380 + 27.5 * tan5, 382.41, 0.01);
  EXPECT_NEAR(380 + 427.5 * tan5, 417.40, 0.01);
  EXPECT_EQ(Dwg().Details.Type7[0].StiffenerLength, 382);
  EXPECT_EQ(CountText("-10x150x382"), 1);
  EXPECT_EQ(CountText("-10x150x417"), 1);
  EXPECT_TRUE(HasLine("DuongBao", kX, kY - 1.375, kX + 19 + 1.375 * tan5, kY - 1.375));
  // Two sizes, two marks: a row of two stiffeners 150 x 382 (0.0573 m2) and one of two 150 x
  // 417 (0.06255 m2).
  const auto pairOf = [](double mm) {
    for (const kieu_pt_thongke& row : Dwg().ScheduleRows)
      if (std::fabs(row.Area - 0.15 * mm / 1000) < 1e-7 &&
          std::fabs(row.Thickness * 1000 - 10) < 1e-6)
        return row.Quantity == 2;
    return false;
  };
  EXPECT_TRUE(pairOf(382));
  EXPECT_TRUE(pairOf(417));
}

// A far flange line that does not drop below P0 (the upper column at 90 degrees, or no plate
// length) has no stiffener ends: no stiffeners and no stiffener row, the bolts take the next mark.
TEST_F(Type7, NoStiffenersUnderAHorizontalUpperColumn) {
  DetailRecord7 r = Type7Record(4);
  r.SlopeUpperLeft = 90;
  Draw(r);
  ExpectNoStiffeners();
}

TEST_F(Type7, NoStiffenersWithoutPlateLength) {
  DetailRecord7 r = Type7Record(4);
  r.PlateLength = 0;
  Draw(r);
  ExpectNoStiffeners();
}

// --- type 13 ---

// A 500 mm deep upper member (flanges 12, 14 right of the plates) over two 500 x 250 x 20 plates,
// a 400 mm lower member (flanges 10) centred under them, four bolts M20 per row.
DetailRecord13 Type13Record() {
  DetailRecord13 r;
  r.ConnectionNumber = 13;
  r.TypeCode = 13;
  r.DetailMark = 13;
  r.WebThickness = 8;
  r.WebHeight = 380;
  r.LowerFlangeThickness = 10;
  r.FlangeWidth = 200;
  r.UpperMemberDepth = 500;
  r.UpperFlangeThickness = 12;
  r.RightFlangeThickness = 14;
  r.PlateLength = 500;
  r.PlateWidth = 250;
  r.SectionWidth = 200;
  r.MemberDepth = 400;
  r.StiffenerThickness = 10;
  r.PlateThickness = 20;
  r.BoltEdgeDistance = 50;
  r.BoltGauge = 120;
  r.BoltsPerRow = 4;
  r.BoltDiameter = 20;
  r.HoleDiameter = 22;
  return r;
}

// The directions of the bolt axes of a side view left of x (on the axis layer, longer than 5
// units where the bolts' outlines are shorter).
std::vector<double> BoltAxisAngles(const std::vector<Figure>& figures, double x) {
  std::vector<double> r;
  for (const Figure& f : figures) {
    if (f.kind != FigureKind::Line || f.layer != "Truc" || f.points[0].x > x) continue;
    const double dx = f.points[1].x - f.points[0].x, dy = f.points[1].y - f.points[0].y;
    if (std::hypot(dx, dy) > 5) r.push_back(AngleDeg(dx, dy));
  }
  return r;
}

void ExpectFourBoltsAt(const std::vector<double>& angles, double angle) {
  ASSERT_EQ(angles.size(), 4u);
  for (double a : angles) EXPECT_NEAR(a, angle, 1e-9);
}

class Type13 : public Details {
 protected:
  void Draw(const DetailRecord13& r) {
    Dwg().Details.Type13 = {r};
    DrawDetail(control.Lent(), 13, 1, kX, kY);
  }
};

// All angles 0 at X = 100, Y = -50: the top edge from x = 80 to 145, the joint line G-H (the
// bottom flange's upper face) 500 - 14 = 486 mm, 24.3 units, below it from x = 100 to 125, the
// flange and the plates under it: over the plates the thicker of the two flanges (14, the right
// one's; the left one's 12 meets it at the plates' left end), its lower face 500 mm below the top
// and the lower plate's face K at Y - 27.
TEST_F(Type13, LevelJointPlatesBoltsStiffenersAndLowerMember) {
  Draw(Type13Record());
  ExpectTitleAndLayers("13");
  EXPECT_TRUE(HasLine("DuongBao", kX + 45, kY, kX - 20, kY));
  EXPECT_TRUE(HasLine("DuongBao", kX + 45, kY - 0.6, kX - 20, kY - 0.6));
  EXPECT_EQ(TickSide(kY - 0.6, kX - 20, kX + 45), -1);
  EXPECT_TRUE(HasLine("DuongBao", kX, kY - 24.3, kX + 25, kY - 24.3));
  for (double y : {kY - 25.0, kY - 26.0, kY - 27.0})
    EXPECT_TRUE(HasLine("DuongBao", kX, y, kX + 25, y)) << y;
  // The bottom flange's inner faces level on both sides, welded on their upper side.
  EXPECT_TRUE(HasLine("DuongBao", kX, kY - 24.3, kX - 20, kY - 24.3));
  EXPECT_TRUE(HasLine("DuongBao", kX + 25, kY - 24.3, kX + 45, kY - 24.3));
  EXPECT_TRUE(HasLine("DuongBao", kX + 25, kY - 25.0, kX + 45, kY - 25.0));  // tf3 = 14
  EXPECT_TRUE(HasLine("DuongBao", kX, kY - 24.9, kX - 20, kY - 24.9));        // tf1 = 12
  EXPECT_EQ(TickSide(kY - 24.3, kX - 20, kX - 0.1), 1);
  EXPECT_EQ(TickSide(kY - 24.3, kX + 25.1, kX + 45), 1);
  // Upright bolts, the shank from the lower plate's face up to the joint line (grip 54 mm).
  ExpectFourBoltsAt(BoltAxisAngles(Figures(), kX + 80), 90);
  int shanks = 0;
  for (const Figure* f : Of(FigureKind::Polyline, "Truc"))
    shanks += f->points[0].x < kX + 80 && Near(f->points[0].y, kY - 27.0) &&
              Near(f->points[2].y, kY - 24.3);
  EXPECT_EQ(shanks, 4);
  // The stiffeners over the lower member's flanges from the joint line up to the top flange,
  // 0.6 below the top (the clear height 500 - 12 - 14 = 474 mm, 23.7 units); the lower member
  // 400 mm straight down from the lower plate.
  for (double x : {2.5, 3.0, 22.0, 22.5}) {
    EXPECT_TRUE(HasLine("DuongBao", kX + x, kY - 24.3, kX + x, kY - 0.6)) << x;
    EXPECT_TRUE(HasLine("DuongBao", kX + x, kY - 27.0, kX + x, kY - 47.0)) << x;
  }
  // Both plates one mark (5, three callouts, quantity 2), the bolts the next (6).
  EXPECT_EQ(CountText("-20x250x500"), 3);
  EXPECT_EQ(CountText("5"), 3);
  EXPECT_EQ(CountText("8 BULONG M20x90"), 1);
  EXPECT_EQ(CountText("3-3"), 1);
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 6u);
  EXPECT_EQ(m.ScheduleRows[4].Quantity, 2);
  EXPECT_NEAR(m.ScheduleRows[4].Area, 0.25 * 0.5, 1e-15);
  EXPECT_EQ(m.ScheduleRows[5].Quantity, 8);
  // h - 2e = 300: e' = 100 and three pitches of 100, written once, close the chain at the
  // plate's edge.
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"500", "400", "250", "200", "65", "120", "65", "65", "120", "65",
                                      "100", "3x100=300", "100"}));
}

// With the upper member's stiffener outstand in the record, the two stiffener pairs get one mark
// before the bolts: 4 plates 10 thick, 96 wide, as high as the web between the upper member's
// flanges (500 - 12 - 14 = 474).
TEST_F(Type13, StiffenersMarkedWhenTheirWidthIsKnown) {
  DetailRecord13 r = Type13Record();
  r.StiffenerWidth = 96;
  Draw(r);
  EXPECT_EQ(CountText("-10x96x474"), 1);
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 7u);
  EXPECT_EQ(m.ScheduleRows[5].Quantity, 4);
  EXPECT_NEAR(m.ScheduleRows[5].Thickness, 0.010, 1e-15);
  EXPECT_NEAR(m.ScheduleRows[5].Area, 0.096 * 0.474, 1e-15);
  EXPECT_EQ(m.ScheduleRows[6].Quantity, 8);
}

// The joint line's direction turns the bolts; the bottom flange's slopes move its far ends.
TEST_F(Type13, SlopedJointLineAndBottomFlanges) {
  DetailRecord13 r = Type13Record();
  r.SlopePlate = 5;
  r.SlopeBottomLeft = 10;
  r.SlopeBottomRight = 10;
  Draw(r);
  ExpectFourBoltsAt(BoltAxisAngles(Figures(), kX + 80), 95);
  // The left far end 20 tan 10 below G, the right one (45 - 25 cos 5) tan 10 above H.
  const double rad = std::numbers::pi / 180, tan10 = std::tan(10 * rad);
  EXPECT_TRUE(HasLine("DuongBao", kX, kY - 24.3, kX - 20, kY - 24.3 - 20 * tan10));
  const double hx = kX + 25 * std::cos(5 * rad), hy = kY - 24.3 + 25 * std::sin(5 * rad);
  EXPECT_TRUE(HasLine("DuongBao", hx, hy, kX + 45, hy + (kX + 45 - hx) * tan10));

  VdrawControl other;
  SetUpDrawingDocument(other.Lent(), Dwg());
  r.SlopePlate = -100;
  Dwg().Details.Type13 = {r};
  DrawDetail(other.Lent(), 13, 1, kX, kY);
  ExpectFourBoltsAt(BoltAxisAngles(other.Document().Figures(), kX + 80), 350);
}

// On a joint line rising 7 degrees over an upright lower member the stiffeners stand upright in
// line with the lower member's faces: the outer face from the joint line where the left face's
// line meets it, (14 + 2 x 20) tan 7 = 6.63 mm along the joint line past the zone's end, up to
// the top flange. G = (X, Y - 24.3); the left face at the plates' underside, K + 2.5 J with
// K = G + 2.7 (sin 7, -cos 7): x = X + 2.7 sin 7 + 2.5 cos 7 = X + 2.8104126, and the stiffener's
// foot there at y = Y - 24.3 + (2.5 + 2.7 tan 7) sin 7 = Y - 23.9549247.
TEST_F(Type13, StiffenersInLineWithTheLowerMembersFacesOnASlope) {
  DetailRecord13 r = Type13Record();
  r.SlopePlate = 7;
  Draw(r);
  const double x = kX + 2.8104126, footY = kY - 23.9549247;
  EXPECT_TRUE(HasLine("DuongBao", x, footY, x, kY - 0.6));
  const double kYFace = kY - 24.3 - 2.7 * std::cos(7 * std::numbers::pi / 180) +
                        2.5 * std::sin(7 * std::numbers::pi / 180);
  EXPECT_TRUE(HasLine("DuongBao", x, kYFace, x, kYFace - 20));
}

// Over a haunched member the detail takes it as the elevation draws its pieces: level on top at
// the node (6, 4), its left piece 500 deep all along, its right one losing 200 mm over 4 m (its
// bottom face rising 1 in 20 towards +X, 2.862 degrees), the plates under that face; each side
// with its own flanges (12 left, 14 right). Each pair stands where it is, in line with the lower
// member's faces 50 and 450 mm along the plates whose middle is under the node: the left pair
// (middle 195 mm along the plates left of the node) on the level flange that runs over the plates
// (the right side's 14, the larger), under the left side's top flange, 500 - 12 - 14 = 474 high;
// the right one at 195 cos 2.862 = 194.76 mm right of the node, where the clear height is
// 500 - 2 x 14 - 194.76 / 20 = 462.26: each listed at its own height, each pair labelled "D=10"
// and "Hh=" beside it, reading up. The bolts stand square to the plates.
TEST_F(Type13, PairsSizedWhereTheyStandOnAHaunch) {
  DrawingModel& m = Dwg();
  m.Nodes = {{13, 6, 4}};
  Doan_dam left, right;
  left.X1 = 2, left.Y1 = 4, left.X2 = 6, left.Y2 = 4, left.h1 = left.h2 = 0.5;
  left.tf2 = 0.014, left.bf2 = 0.2, left.tw = 0.008;
  right.X1 = 6, right.Y1 = 4, right.X2 = 10, right.Y2 = 4, right.h1 = 0.5, right.h2 = 0.3;
  right.tf1 = 0.014, right.bf1 = 0.2, right.tw = 0.008;
  m.RafterSegments = {left, right};
  DetailRecord13 r = Type13Record();
  r.StiffenerWidth = 96;
  Draw(r);
  EXPECT_EQ(CountText("-10x96x474"), 1);
  EXPECT_EQ(CountText("-10x96x462"), 1);
  ASSERT_EQ(m.ScheduleRows.size(), 8u);
  EXPECT_EQ(m.ScheduleRows[5].Quantity, 2);
  EXPECT_EQ(m.ScheduleRows[6].Quantity, 2);
  ExpectFourBoltsAt(BoltAxisAngles(Figures(), kX + 80), 93);
  // The pairs' faces as drawn, upright from the flange to the top flange: left of the node
  // 474 mm (23.7 units) from 0.6 under the top, right of it as high as the clear height at each,
  // 472 - x / 20 at x mm right of the node (its faces 190 and 200 mm along the plates from it,
  // where the calculation's parts stand them), from 0.7 under the top.
  int onLeft = 0, onRight = 0;
  for (const Figure& f : Figures()) {
    if (f.kind != FigureKind::Line || f.layer != "DuongBao") continue;
    const auto& a = f.points[0];
    const auto& b = f.points[1];
    const double high = std::fabs(b.y - a.y), x = (a.x - kX - 12.5) * 20;
    if (std::fabs(b.x - a.x) > 1e-9 || high < 20 || std::max(a.y, b.y) < kY - 1) continue;
    if (x < 0) {
      ++onLeft;
      EXPECT_NEAR(std::max(a.y, b.y), kY - 0.6, 1e-9);
      EXPECT_NEAR(high * 20, 474, 1e-6) << x;
    } else {
      ++onRight;
      EXPECT_NEAR(std::max(a.y, b.y), kY - 0.7, 1e-9);
      EXPECT_NEAR(high * 20, 472 - x / 20, 0.02) << x;  // the flange 14 thick square to it
    }
  }
  EXPECT_EQ(onLeft, 2);
  EXPECT_EQ(onRight, 2);
  // The pairs' texts inside the upper member (the lower member's flanges have theirs under it).
  int thickness = 0, welds = 0;
  for (const Figure& f : Figures()) {
    if (f.kind != FigureKind::Text || std::fabs(f.rotation - std::numbers::pi / 2) > 1e-9 ||
        f.points[0].y < kY - 25)
      continue;
    thickness += f.text == "D=10";
    welds += f.text.starts_with("Hh=") && f.text != "Hh=0";
  }
  EXPECT_EQ(thickness, 2);
  EXPECT_EQ(welds, 2);
}

// Each pair stands upright between the member's flanges where it stands, on the flange that runs
// over the plates, and is listed as high as that: the clear depth across the member over the
// cosine of its slope. A member 500 deep rising 1:10 (cos 0.9950372) with flanges 200 x 12 on the
// left and 200 x 14 on the right (the 14 runs over the plates): (500 - 12 - 14) / cos = 476.36
// and (500 - 14 - 14) / cos = 474.35, listed 476 and 474 (the member's depth hung plumb listed the
// right pair 472). A level member 450 deep on the right (200 x 10) and 280 on the left (200 x 8), made
// 450 deep at the post and tapering to its own 280 over 4 m: the left pair (195 mm left of the
// node) 450 - 170 x 195 / 4000 = 441.71 deep there, less its top flange 8 and the 10 over the
// plates (square to the taper, 10.009): 423.70, listed 424 (on its own 8 it read 426); the right
// 450 - 20 = 430.
TEST_F(Type13, PairsUprightOnTheFlangeOverThePlates) {
  const struct {
    double rise;              // the top's rise over the 4 m either side (m)
    double hLeft, tfLeft;     // the left side's depth at its far end and flanges (m)
    double hRight, tfRight;   // the right side's depth and flanges (m)
    const char *left, *right;
  } cases[] = {
      {0.4, 0.5, 0.012, 0.5, 0.014, "-10x96x476", "-10x96x474"},
      {0.0, 0.28, 0.008, 0.45, 0.010, "-10x96x424", "-10x96x430"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    SetUp();
    DrawingModel& m = Dwg();
    m.Nodes = {{13, 6, 4}};
    Doan_dam left, right;
    left.X1 = 2, left.Y1 = 4 - c.rise, left.X2 = 6, left.Y2 = 4;
    left.h1 = c.hLeft, left.h2 = c.hRight;  // as deep as the other side at the post
    left.tf1 = left.tf2 = c.tfLeft, left.bf1 = left.bf2 = 0.2, left.tw = 0.008;
    right.X1 = 6, right.Y1 = 4, right.X2 = 10, right.Y2 = 4 + c.rise;
    right.h1 = right.h2 = c.hRight;
    right.tf1 = right.tf2 = c.tfRight, right.bf1 = right.bf2 = 0.2, right.tw = 0.008;
    m.RafterSegments = {left, right};
    DetailRecord13 r = Type13Record();
    r.UpperMemberDepth = static_cast<int>(std::lround(c.hRight * 1000));
    r.UpperFlangeThickness = static_cast<int>(std::lround(c.tfLeft * 1000));
    r.RightFlangeThickness = static_cast<int>(std::lround(c.tfRight * 1000));
    r.StiffenerWidth = 96;
    Draw(r);
    EXPECT_EQ(CountText(c.left), 1);
    EXPECT_EQ(CountText(c.right), 1);
  }
}

// A steep, shallow member over short pairs: 230 deep (flanges 6), falling 10 degrees either way
// from the node over 284 mm plates, the pairs (230 - 12) / cos 10 = 221.4 mm high (11.1 units at
// 1:20), scarcely longer than "Hh=6" (7.2), the flanges' weld texts beside them. Placed as the
// sheet places them, no text of a part runs into another text, none of the pairs' texts (reading
// up) crosses a flange's line and no flange's text crosses a pair's face; each pair keeps its
// "D=6" and "Hh=" inside the member, under the top and over the joint line 224 / cos 10 = 227.5
// under it (the top through the reference point).
TEST_F(Type13, TextsOfSteepShortPairsKeepApart) {
  for (const int slope : {-10, 10}) {
    SCOPED_TRACE(slope);
    control.Document().New();
    BeginSheet();
    SetUp();
    // The member as the frame holds it: its pieces either side of the node (6, 4), 4 m long.
    DrawingModel& m = Dwg();
    m.Nodes = {{13, 6, 4}};
    const double rise = 4 * std::tan(slope * std::numbers::pi / 180);
    Doan_dam left, right;
    left.X1 = 2, left.Y1 = 4 - rise, left.X2 = 6, left.Y2 = 4;
    right.X1 = 6, right.Y1 = 4, right.X2 = 10, right.Y2 = 4 + rise;
    for (Doan_dam* s : {&left, &right}) {
      s->h1 = s->h2 = 0.23;
      s->tf1 = s->tf2 = 0.006, s->bf1 = s->bf2 = 0.2, s->tw = 0.006;
    }
    m.RafterSegments = {left, right};
    DetailRecord13 r = Type13Record();
    r.UpperMemberDepth = 230;
    r.UpperFlangeThickness = r.RightFlangeThickness = 6;
    r.PlateLength = 284;
    r.PlateThickness = 14;
    r.MemberDepth = 244;
    r.WebHeight = 228;
    r.LowerFlangeThickness = 8;
    r.WebThickness = 6;
    r.StiffenerThickness = 6;
    r.StiffenerWidth = 97;
    r.BoltsPerRow = 2;
    r.SlopeTop = r.SlopeBottomLeft = r.SlopeBottomRight = r.SlopePlate = slope;
    Dwg().Details.Type13 = {r};
    DrawOnSheet(13);
    const double xMax = kX + (284 + 400) / 20.0;
    const std::vector<std::string> crowded = CrowdedPartTexts(xMax, false);
    EXPECT_TRUE(crowded.empty()) << ::testing::PrintToString(crowded);
    std::vector<const Figure*> faces, flanges;
    for (const Figure* f : Of(FigureKind::Line, "DuongBao")) {
      if (f->points[0].x > xMax || f->points[1].x > xMax) continue;
      const double dx = f->points[1].x - f->points[0].x, dy = f->points[1].y - f->points[0].y;
      if (std::fabs(dx) < 1e-9 && std::fabs(dy) > 5) faces.push_back(f);
      if (std::fabs(std::fabs(dy / dx) - std::tan(10 * std::numbers::pi / 180)) < 1e-9)
        flanges.push_back(f);
    }
    std::vector<std::string> inside;
    for (const Figure* t : Of(FigureKind::Text)) {
      if (t->points[0].x >= xMax || !(t->text.starts_with("D=") || t->text.starts_with("Hh=")))
        continue;
      const bool upright = std::fabs(t->rotation - std::numbers::pi / 2) < 1e-9;
      const TextBox b = BoxOf(*t);
      for (const Figure* l : upright ? flanges : faces)
        EXPECT_FALSE(TextBoxCrossesSegment(b, l->points[0].x, l->points[0].y, l->points[1].x,
                                           l->points[1].y))
            << t->text << " at " << t->points[0].x << ", " << t->points[0].y;
      // Over the plates' underside ((230 + 28) / cos 10 = 262 under the top) only inside.
      const double top = kY + (b.cx - kX) * std::tan(slope * std::numbers::pi / 180);
      if (!upright || b.cy < top - 262 / 20.0) continue;
      EXPECT_LT(b.cy, top) << t->text;
      EXPECT_GT(b.cy, top - 227.5 / 20.0) << t->text;
      inside.push_back(t->text);
    }
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, (std::vector<std::string>{"D=6", "D=6", "Hh=6", "Hh=6"}));
  }
}

// h - 2e = 301 rounds the pitch to 100: the chain e' = 99.5, 100, 100, 100 and the 100.5 left
// below the last bolt ends on the plate's lower edge.
TEST_F(Type13, RoundedPitchLeavesTheRestToTheLastEdge) {
  DetailRecord13 r = Type13Record();
  r.MemberDepth = 401;
  Draw(r);
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"500", "401", "250", "200", "65", "120", "65", "65", "120", "65",
                                      "99.5", "3x100=300", "100.5"}));
  const Figure* last = Of(FigureKind::AlignedDim).back();
  EXPECT_NEAR(last->points[0].y, kY - 500.0 / 20, kEps);
}

// One bolt per row stands e' below the plate's top with no pitch; none draws no bolt, hole, bolt
// mark or row and no chain.
TEST_F(Type13, OneAndNoBoltPerRow) {
  DetailRecord13 r = Type13Record();
  r.BoltsPerRow = 1;
  Draw(r);
  ASSERT_EQ(BoltAxisAngles(Figures(), kX + 80).size(), 1u);
  EXPECT_EQ(CountText("2 BULONG M20x90"), 1);
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"500", "400", "250", "200", "65", "120", "65", "65", "120", "65",
                                      "100", "400"}));

  VdrawControl other;
  SetUpDrawingDocument(other.Lent(), Dwg());
  r.BoltsPerRow = 0;
  Dwg().Details.Type13 = {r};
  Dwg().PlateMarkCounter = 4;
  DrawDetail(other.Lent(), 13, 1, kX, kY);
  EXPECT_TRUE(BoltAxisAngles(other.Document().Figures(), kX + 80).empty());
  int bolts = 0, dims = 0;
  for (const Figure& f : other.Document().Figures()) {
    bolts += f.kind == FigureKind::Text &&
             (f.text.find("BULONG") != std::string::npos || f.text.rfind("LO ", 0) == 0);
    dims += f.kind == FigureKind::AlignedDim;
  }
  EXPECT_EQ(bolts, 0);
  EXPECT_EQ(dims, 10);  // the gauges as drawn, each edge + 120 + edge
  EXPECT_EQ(Dwg().PlateMarkCounter, 5);
}

// The fixture's connections of types 4, 5, 7 and 13 drawn after the member plates: their rows
// follow the member rows with consecutive marks in type order. The type 7's stiffeners cross the
// lower column under the joint at its one clear depth: a row of four.
TEST(DetailSheet, AnglesStepsAndHangersFollowTheMemberPlates) {
  dwgtest::DrawingFolder folder;
  folder.PortalTrio();
  std::filesystem::copy_file(testsupport::FixtureFile("drawing/details45713.lke"),
                             folder.File(".lke"), std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(ReadDrawingData());
  VdrawControl control;
  RunDrawingExport(control.Lent());
  const DrawingModel& m = Dwg();
  const std::vector<int> quantities = {1, 2, 2, 1, 1, 2, 2, 6, 1, 2, 4, 8, 2, 8, 2, 8};
  const int first = m.ScheduleRowCount - static_cast<int>(quantities.size());
  ASSERT_GT(first, 0);
  EXPECT_EQ(m.ScheduleRows[static_cast<std::size_t>(first - 1)].Area, 0);  // a member plate
  std::vector<int> drawn;
  for (std::size_t i = static_cast<std::size_t>(first); i < m.ScheduleRows.size(); ++i)
    drawn.push_back(m.ScheduleRows[i].Quantity);
  EXPECT_EQ(drawn, quantities);
  for (std::size_t i : {2u, 6u})
    EXPECT_EQ(m.ScheduleRows[static_cast<std::size_t>(first) + i].ShapeText, "L63x63x6");
  EXPECT_EQ(m.ViewNumberCounter, m.MemberPlateCount + 5);
  ResetDrawingModel();
}

// A beam-to-column joint (7) and a splice under a chord (13) whose member's web welds have a leg
// of their own (12 on the flanges, 9 on the web): the front view's weld note gives both,
// "Hh=12/9", right of the plate and left of the hole view's bolt chain (70 units from the front
// view's edge); of one leg, the detail draws no such note (as before).
TEST_F(Details, BeamToColumnAndSpliceWeldNotesGiveTheWebLeg) {
  struct Case {
    int type, webLeg;
    double frontX;  // the front view's left edge
  };
  const double S = 20;  // the 400 mm stubs at 1:20
  const double x7 = kX + S + 70, x13 = kX + (500 + 400) / 20.0 + 35;
  double Y = kY;
  for (const Case& c : {Case{7, 9, x7}, Case{7, 12, x7}, Case{13, 9, x13}, Case{13, 12, x13}}) {
    SCOPED_TRACE(std::to_string(c.type) + " web " + std::to_string(c.webLeg));
    Y -= 300;  // each detail well below the one before
    DetailRecord7 r7 = Type7Record(4);
    DetailRecord13 r13 = Type13Record();
    DetailHeader& h = c.type == 7 ? static_cast<DetailHeader&>(r7) : r13;
    h.WeldLeg = 12;
    h.WebWeldLeg = c.webLeg;
    Dwg().Details.Type7 = {r7};
    Dwg().Details.Type13 = {r13};
    DrawDetail(control.Lent(), c.type, 1, kX, Y, &h);
    std::vector<const Figure*> notes;
    for (const Figure* f : Of(FigureKind::Text))
      if (f->text == "Hh=12/9" && std::fabs(f->points[0].y - Y) < 150) notes.push_back(f);
    if (c.webLeg == 12) {
      EXPECT_TRUE(notes.empty());
      continue;
    }
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_GT(notes[0]->points[0].x, c.frontX + 250 / 20.0);
    EXPECT_LT(notes[0]->points[0].x + 8, c.frontX + 70 - 6);
  }
}

}  // namespace
}  // namespace vek::dwg
