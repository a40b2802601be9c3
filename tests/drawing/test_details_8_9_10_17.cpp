// The details of beams at a column's flanges on the drawing control in memory at the detail scale
// 20, drawn at (100, -50): a beam on welded (8) and bolted (9) angle cleats at a stepped column,
// and two beams bolted through end plates to a column top (10) and to a continuous column (17),
// with the points worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "detailtest.h"
#include "common/jointparts.h"
#include "drawing/detailcolumn.h"
#include "drawing/detailframe.h"
#include "drawing/details.h"
#include "drawing/detailstatus.h"
#include "drawing/drawingmodel.h"
#include "drawing/exportrun.h"
#include "drawing/primitives.h"
#include "drawingfolder.h"

namespace vek::dwg {
namespace {

using namespace detailtest;

double Deg(double d) { return d * std::numbers::pi / 180; }

class ColumnDetails : public Details {
 protected:
  // The schedule rows from the first one a detail filled (after the four member rows).
  std::vector<int> DetailQuantities() const {
    std::vector<int> q;
    for (std::size_t i = 4; i < Dwg().ScheduleRows.size(); ++i)
      q.push_back(Dwg().ScheduleRows[i].Quantity);
    return q;
  }
  int CirclesOfRadius(const std::string& layer, double radius) const {
    int k = 0;
    for (const Figure* f : Of(FigureKind::Circle, layer)) k += Near(f->radius, radius);
    return k;
  }
  // The first axis-layer line (a bolt's axis) left of x: its direction in degrees.
  double FirstAxisAngle(double x) const {
    for (const Figure* f : Of(FigureKind::Line, "Truc"))
      if (f->points[0].x < x)
        return AngleDeg(f->points[1].x - f->points[0].x, f->points[1].y - f->points[0].y);
    return -1;
  }
  // The bearing ribs of a step drawn by a type 8 or 9 record (StepRibsOf... below).
  void ExpectStepRibs(int type, int web = 0);
};

// A beam 400 deep with 10 mm flange plates (panel 420) on a column stepping from 400 (flanges 10)
// to 600 (flanges 12).
void CleatRecord(CleatFields& r, int type, int mark) {
  r.ConnectionNumber = mark;
  r.TypeCode = type;
  r.DetailMark = mark;
  r.LowerDepth = 600;
  r.LowerFlangeThickness = 12;
  r.BeamWebThickness = 8;
  r.BeamFlangeThickness = 10;
  r.BeamFlangeWidth = 200;
  r.UpperWebThickness = 8;
  r.UpperDepth = 400;
  r.UpperFlangeThickness = 10;
  r.UpperFlangeWidth = 200;
  r.FaceWidth = 300;
  r.SectionWidth = 200;
  r.BeamDepth = 400;
  r.StiffenerThickness = 10;
  r.StiffenerWidth = 150;
  r.FlangePlateLength = 250;
  r.FlangePlateThickness = 10;
  r.FlangePlateWidth = 100;
  r.PanelHeight = 420;
  r.BeamGap = 6;
}

DetailRecord8 Type8Record() {
  DetailRecord8 r;
  CleatRecord(r, 8, 41);
  r.AngleEndDistance = 50;
  r.AngleLegWidth = 63;
  r.AngleThickness = 6;
  r.AngleLength = 300;
  return r;
}

DetailRecord9 Type9Record(int n) {
  DetailRecord9 r;
  CleatRecord(r, 9, 42);
  r.AngleEndDistance = 50;
  r.AngleLegWidth = 63;
  r.AngleThickness = 6;
  r.AngleLength = 300;
  r.BoltsPerRow = n;
  r.BoltDiameter = 20;
  r.HoleDiameter = 22;
  r.BoltGauge = 120;
  r.BoltEdgeDistance = 50;
  return r;
}

// All slopes 0: P0 = (100, -50), the face plate 0.6 wide left of x = 100, the beam end 0.3
// further left at x = 99.1, its top at -50.5 and its bottom at -70.5. The upper column (400) on
// the lower one's (600) axis: its outer faces (600 - 400) / 2 = 100 mm (5 units) in from the lower
// one's, x = 99.4 + 5 = 104.4 and 129.4 - 5 = 124.4; their inner faces 104.9 and 123.9.
TEST_F(ColumnDetails, Type8LevelJointStiffenersCleatsAndPlates) {
  Dwg().Details.Type8 = {Type8Record()};
  DrawDetail(control.Lent(), 8, 1, kX, kY);
  ExpectTitleAndLayers("41", true);
  // Upright upper flanges with their outer faces 0.5 outside, the ticks inside the column.
  EXPECT_TRUE(HasLine("DuongBao", kX + 4.9, kY, kX + 4.9, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX + 4.4, kY, kX + 4.4, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX + 23.9, kY, kX + 23.9, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX + 24.4, kY, kX + 24.4, kY + 20));
  EXPECT_EQ(TickSideX(kX + 4.9, kY + 0.1, kY + 20), 1);
  EXPECT_EQ(TickSideX(kX + 23.9, kY + 0.1, kY + 20), -1);
  // The steps each side at the joint's level: the face plate's outer face to the upper column's,
  // the upper column's far face to the lower one's.
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.6, kY, kX + 4.4, kY));
  EXPECT_TRUE(HasLine("DuongBao", kX + 24.4, kY, kX + 29.4, kY));
  // Level beam flanges 20 long, their ticks inside the beam; level cleat edges 3.15 long.
  const double xb = kX - 0.9;
  EXPECT_TRUE(HasLine("DuongBao", xb, kY - 0.5, xb - 20, kY - 0.5));
  EXPECT_TRUE(HasLine("DuongBao", xb, kY - 1, xb - 20, kY - 1));
  EXPECT_TRUE(HasLine("DuongBao", xb, kY - 20.5, xb - 20, kY - 20.5));
  EXPECT_EQ(TickSide(kY - 1, xb - 20, xb - 0.1), -1);
  EXPECT_EQ(TickSide(kY - 20, xb - 20, xb - 0.1), 1);
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.6, kY - 3, kX - 0.6 - 3.15, kY - 3));
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.6 - 3.15, kY - 18, kX - 0.6, kY - 18));
  // The beam's end behind the cleat, and its end and web in the plan, are hidden lines.
  EXPECT_TRUE(HasLine("Khuat", xb, kY - 0.5, xb, kY - 20.5));
  // In the plan the upper column's face stands at x = 295, the lower one's 100 mm out at 290: the
  // flange plate (100 x 250) is welded to it, the beam ends 0.3 off it; the lower column's top
  // (600 x 300) shows around the upper column.
  const double xa = kX + 190 - 0.3, yc = kY - 5;
  EXPECT_TRUE(HasLine("Khuat", xa, yc + 5, xa, yc - 5));
  EXPECT_TRUE(HasLine("Khuat", xa, yc + 0.2, kX + 165, yc + 0.2));
  EXPECT_TRUE(HasLine("DuongBao", kX + 190, yc + 6.25, kX + 185, yc + 6.25));
  EXPECT_TRUE(HasLine("DuongBao", kX + 190, yc + 7.5, kX + 220, yc + 7.5));
  EXPECT_TRUE(HasLine("DuongBao", kX + 190, yc + 7.5, kX + 190, yc - 7.5));
  EXPECT_TRUE(HasLine("DuongBao", kX + 220, yc + 7.5, kX + 220, yc - 7.5));
  EXPECT_EQ(CountText("D=12 Hh=6"), 1);  // the face plate
  // Stiffeners across the lower column under the joint, from the face to its far flange (128.8
  // from x = 100: the 600 column's clear depth 600 - 2 x 12 = 576), where the upper column (400)
  // steps onto it: 576 at the top (k = 10) and at the bottom (k = 410), one mark for the four.
  EXPECT_EQ(Dwg().Details.Type8[0].StiffenerLength, 576);
  EXPECT_EQ(CountText("-10x150x576"), 2);
  EXPECT_TRUE(HasLine("DuongBao", kX + 28.8, kY, kX + 28.8, kY - 21));
  EXPECT_EQ(CountText("5"), 2);
  EXPECT_EQ(CountText("6"), 1);
  EXPECT_EQ(CountText("L63x63x6"), 1);
  EXPECT_EQ(CountText("-10x100x250"), 1);
  EXPECT_EQ(CountText("Hh=8"), 3);  // the cleats' and both flange plates' weld notes
  EXPECT_EQ(DetailQuantities(), (std::vector<int>{4, 2, 2}));
  const DrawingModel& m = Dwg();
  EXPECT_NEAR(m.ScheduleRows[4].Area, 0.15 * 0.576, 1e-15);
  EXPECT_EQ(m.ScheduleRows[5].ShapeText, "L63x63x6");
  EXPECT_DOUBLE_EQ(m.ScheduleRows[5].Length, 0.3);
  EXPECT_NEAR(m.ScheduleRows[5].MassPerMetre, 5.72, 1e-12);
  EXPECT_NEAR(m.ScheduleRows[6].Area, 0.25 * 0.1, 1e-15);
  EXPECT_EQ(m.PlateMarkCounter, 7);
  EXPECT_EQ(m.ViewNumberCounter, 4);
  EXPECT_EQ(CountText("3-3"), 1);
  EXPECT_EQ(CountText("4-4"), 1);
  // The far step dimensioned first, then the joint's ten; the plan's upper column 400 deep outside
  // to outside, as the elevation draws it.
  EXPECT_EQ(DimTexts(), (std::vector<std::string>{"100", "420", "400", "300", "250", "200", "300",
                                                  "400", "100", "200", "200"}));
}

// The bearing ribs of the step, -12x95x380 with welds of 8 (the 200 mm upper flanges: the web they
// weld to 200 - 2 x 95 = 10), welded (8) and bolted (9) cleats alike: in the elevation under each
// upper flange (outer faces x = 104.4 and 124.4, 0.6 thick) from the top stiffener's lower face
// (k = 10 + 10) to the bottom one's upper face (k = 410 - 10); in section 1-1 behind the face,
// hidden, each side of the web (xc = 197.5 -+ 0.25) out by 4.75, their welds along the web; in
// plan 2-2 under each upper flange (x2 = 295 and 295 + 400 / 20 - 0.6), each side of the web
// (yc = -55), their welds on the web's faces. One row of four, its mark in the three views.
// A record giving the lower column's web (`web` > 0) stands the ribs on it in both sections:
// 8 mm: xc -+ 0.2, out to 0.2 + 4.75 = 4.95.
void ColumnDetails::ExpectStepRibs(int type, int web) {
  const StepRibFields ribs{12, 95, 380, 8};
  if (type == 8) {
    DetailRecord8 r = Type8Record();
    r.Ribs = ribs;
    r.ColumnWebThickness = web;
    Dwg().Details.Type8 = {r};
  } else {
    DetailRecord9 r = Type9Record(4);
    r.Ribs = ribs;
    r.ColumnWebThickness = web;
    Dwg().Details.Type9 = {r};
  }
  const double w = (web > 0 ? web : 10) / 40.0, o = w + 4.75;
  DrawDetail(control.Lent(), type, 1, kX, kY);
  EXPECT_TRUE(HasLine("DuongBao", kX + 4.4, kY - 1, kX + 5, kY - 1));
  EXPECT_TRUE(HasLine("DuongBao", kX + 24.4, kY - 20, kX + 23.8, kY - 20));
  const double xc = 197.5;
  EXPECT_TRUE(HasRectangle("Khuat", xc - o, kY - 1, xc - w, kY - 20));
  EXPECT_TRUE(HasRectangle("Khuat", xc + w, kY - 1, xc + o, kY - 20));
  EXPECT_EQ(TickSideX(xc - w, kY - 1, kY - 20), -1);
  EXPECT_EQ(TickSideX(xc + w, kY - 1, kY - 20), 1);
  const double yc = kY - 5;
  for (const double x0 : {295.0, 314.4}) {
    EXPECT_TRUE(HasRectangle("Khuat", x0, yc + w, x0 + 0.6, yc + o));
    EXPECT_TRUE(HasRectangle("Khuat", x0, yc - w, x0 + 0.6, yc - o));
    EXPECT_EQ(TickSide(yc + w, x0, x0 + 0.6), 1);
    EXPECT_EQ(TickSide(yc - w, x0, x0 + 0.6), -1);
  }
  EXPECT_EQ(CountText("-12x95x380"), 3);
  EXPECT_EQ(DetailQuantities(), type == 8 ? (std::vector<int>{4, 4, 2, 2})
                                          : (std::vector<int>{4, 4, 2, 2, 8}));
}

// Ribs no shop can weld are neither drawn nor listed: the ribs the bolts leave of a joint that
// then names another type, 2 or 5 mm wide under 10 mm fillets (their leg lies on the rib's face and
// its toe keeps 2 mm short of the free edge: b_r >= h_r + 2), or under 4 mm. The rows are those of
// the joint without ribs; a rib 12 wide under a 10 mm leg is drawn.
TEST_F(ColumnDetails, StepRibsTooNarrowForTheirWeldsAreNeitherDrawnNorListed) {
  struct Case {
    StepRibFields ribs;
    bool drawn;
  };
  for (const int type : {8, 9})
    for (const Case& c : {Case{{60, 2, 189, 10}, false}, Case{{60, 5, 554, 10}, false},
                          Case{{12, 3, 380, 1}, false}, Case{{30, 12, 380, 10}, true}}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(c.ribs.Width));
      VdrawControl fresh;
      DrawingModel& m = SheetAt50();
      m.WeldHeight1 = 6;
      m.WeldHeight2 = 8;
      m.PlateMarkCounter = 4;
      m.ViewNumberCounter = 2;
      SetUpDrawingDocument(fresh.Lent(), m);
      if (type == 8) {
        DetailRecord8 r = Type8Record();
        r.Ribs = c.ribs;
        Dwg().Details.Type8 = {r};
      } else {
        DetailRecord9 r = Type9Record(4);
        r.Ribs = c.ribs;
        Dwg().Details.Type9 = {r};
      }
      DrawDetail(fresh.Lent(), type, 1, kX, kY);
      const std::string callout = PlateText(c.ribs.Thickness, c.ribs.Width, c.ribs.Length);
      int callouts = 0;
      for (const Figure& f : fresh.Document().Figures())
        callouts += f.kind == FigureKind::Text && f.text == callout;
      EXPECT_EQ(callouts, c.drawn ? 3 : 0);
      std::vector<int> rows = type == 8 ? std::vector<int>{4, 2, 2} : std::vector<int>{4, 2, 2, 8};
      if (c.drawn) rows.insert(rows.begin(), 4);
      EXPECT_EQ(DetailQuantities(), rows);
      ResetDrawingModel();
    }
}

TEST_F(ColumnDetails, StepRibsOfWeldedCleatsInTheElevationAndBothSections) { ExpectStepRibs(8); }
TEST_F(ColumnDetails, StepRibsOfBoltedCleatsInTheElevationAndBothSections) { ExpectStepRibs(9); }
TEST_F(ColumnDetails, StepRibsOfWeldedCleatsStandOnTheLowerWebTheRecordGives) {
  ExpectStepRibs(8, 8);
}
TEST_F(ColumnDetails, StepRibsOfBoltedCleatsStandOnTheLowerWebTheRecordGives) {
  ExpectStepRibs(9, 8);
}

// Details 8 and 9 draw the ribs and bolts of the joint's parts value built from their record, the
// value whose bolt rooms the connection check measures. A 601 mm lower column under the 400 mm
// upper one steps 100 mm on the beam's side and 101 on the far side: the value's ribs (12 thick)
// stand at z 100..112 and 601 - 101 - 12 = 488..500 from the lower column's outer face
// (x0 = 100 - 0.6 = 99.4): x 104.4..105.0 and 123.8..124.4, under the upper flanges' outer faces
// (100 + (100 + 10 - 12) / 20 - 0.5 = 104.4 and that + 400 / 20 = 124.4), from the top stiffener's
// lower face (panel 10 + stiffener 10: y = -51) to the bottom one's upper face (-70). Three bolts
// per row over 400 - 2 x 50 at the whole-mm pitch 150: rows 50, 200 and 350 from the beam's top,
// axes at y = -50 - (10 + 50) / 20 = -53, -60.5 and -68.
TEST_F(ColumnDetails, StepJointsDrawTheRibsAndBoltsOfTheirPartsValue) {
  for (const int type : {8, 9}) {
    SCOPED_TRACE(type);
    VdrawControl fresh;
    SheetAt50();
    Dwg().WeldHeight1 = 6;
    Dwg().WeldHeight2 = 8;
    SetUpDrawingDocument(fresh.Lent(), Dwg());
    const CleatBolts bolts{3, 20, 120, 50};
    CleatFields* fields = nullptr;
    if (type == 8) {
      Dwg().Details.Type8 = {Type8Record()};
      fields = &Dwg().Details.Type8[0];
    } else {
      DetailRecord9 r = Type9Record(3);
      Dwg().Details.Type9 = {r};
      fields = &Dwg().Details.Type9[0];
    }
    fields->LowerDepth = 601;
    fields->Ribs = {12, 95, 380, 8};
    fields->ColumnWebThickness = 8;
    const CleatAngles angles{50, 63, 6, 300, type == 9 ? &bolts : nullptr};
    const joint::JointParts parts = PartsOf(Dwg(), *fields, angles);
    std::vector<double> ribZ, rows;
    for (const joint::Part& p : parts.parts)
      if (p.kind == joint::PartKind::Rib && p.box.x0 > 0)
        ribZ.insert(ribZ.end(), {p.box.z0, p.box.z1});
    std::sort(ribZ.begin(), ribZ.end());
    EXPECT_EQ(ribZ, (std::vector<double>{100, 112, 488, 500}));
    for (const joint::Bolt& b : parts.bolts)
      if (b.x > 0) rows.push_back(b.y);
    EXPECT_EQ(rows, type == 9 ? (std::vector<double>{50, 200, 350}) : std::vector<double>{});

    DrawDetail(fresh.Lent(), type, 1, kX, kY);
    const auto line = [&](double x1, double y1, double x2, double y2) {
      for (const Figure& f : fresh.Document().Figures())
        if (f.kind == FigureKind::Line && f.layer == "DuongBao" &&
            ((Near(f.points[0].x, x1) && Near(f.points[0].y, y1) && Near(f.points[1].x, x2) &&
              Near(f.points[1].y, y2)) ||
             (Near(f.points[0].x, x2) && Near(f.points[0].y, y2) && Near(f.points[1].x, x1) &&
              Near(f.points[1].y, y1))))
          return true;
      return false;
    };
    for (const auto& [outer, inner] : {std::pair{104.4, 105.0}, std::pair{124.4, 123.8}}) {
      EXPECT_TRUE(line(outer, kY - 1, inner, kY - 1)) << outer;
      EXPECT_TRUE(line(outer, kY - 20, inner, kY - 20)) << outer;
      EXPECT_TRUE(line(inner, kY - 1, inner, kY - 20)) << inner;
    }
    std::vector<double> axes;
    for (const Figure& f : fresh.Document().Figures())
      if (f.kind == FigureKind::Line && f.layer == "Truc" && f.points[0].x < kX + 20)
        axes.push_back(f.points[0].y);
    const std::vector<double> expected = {kY - 3, kY - 10.5, kY - 18};
    ASSERT_EQ(axes.size(), type == 9 ? 3u : 0u);
    for (std::size_t i = 0; i < axes.size(); ++i) EXPECT_NEAR(axes[i], expected[i], 1e-9);
    ResetDrawingModel();
  }
}

// The parts a stepped column's detail draws, read from the value its record builds. Type 7 (end
// plate 20 x 251 x 455 on a beam 400 deep, lower flange 12, stiffeners 10 thick, 150 out, no web
// given): the plate from (455 - 400) / 2 = 27.5 above the beam's top to 427.5 below it, z -20..0;
// the beam's flanges (200 x 10) on it, from its face out 400: z -420..-20;
// the face's flange z 0..12; the pairs (150 out) with their tops at 0 and 400 - 10 = 390; the gauge
// 120 set out floor((251 - 120) / 2) = 65 from the plate's left edge (the half millimetre on the
// far edge): x = 65 - 125.5 = -60.5 and 59.5. Type 9 (beam web 8, cleats L63x6 50 from the beam's
// faces) on a face 301 wide: the cleat's leg on the face x 4..67, y 50..350, z -6..0; the pairs'
// tops at 0 and 390; the gauge 90 from the face's left edge: x = 90 - 150.5 = -60.5 and 59.5.
TEST(StepJointPartsReaders, PlateFlangeStiffenersCleatsAndBoltsOfTheRecord) {
  const auto box = [](const joint::Box& b) {
    return std::vector<double>{b.x0, b.x1, b.y0, b.y1, b.z0, b.z1};
  };
  const auto gauge = [](const joint::JointParts& parts) {
    std::vector<double> x;
    for (const joint::Bolt& b : parts.bolts)
      if (std::find(x.begin(), x.end(), b.x) == x.end()) x.push_back(b.x);
    std::sort(x.begin(), x.end());
    return x;
  };
  const auto tops = [](const joint::JointParts& parts) {
    std::vector<double> y;
    for (const joint::Box& b : StiffenerPairsOf(parts)) {
      y.push_back(b.y0);
      EXPECT_DOUBLE_EQ(b.y1 - b.y0, 10);
    }
    return y;
  };
  DetailRecord7 r7 = Type7Record(4);
  r7.PlateWidth = 251;
  const joint::JointParts p7 = PartsOf(Dwg(), r7);
  EXPECT_EQ(box(EndPlateOf(p7)), (std::vector<double>{-125.5, 125.5, -27.5, 427.5, -20, 0}));
  const std::vector<joint::Box> beamFlanges = BeamFlangesOf(p7);
  ASSERT_EQ(beamFlanges.size(), 2u);
  EXPECT_EQ(box(beamFlanges[0]), (std::vector<double>{-100, 100, 0, 10, -420, -20}));
  EXPECT_EQ(box(beamFlanges[1]), (std::vector<double>{-100, 100, 390, 400, -420, -20}));
  EXPECT_DOUBLE_EQ(FaceFlangeOf(p7).z0, 0);
  EXPECT_DOUBLE_EQ(FaceFlangeOf(p7).z1, 12);
  EXPECT_EQ(tops(p7), (std::vector<double>{0, 390}));
  EXPECT_DOUBLE_EQ(StiffenerPairsOf(p7).front().x1 - StiffenerPairsOf(p7).front().x0, 150);
  EXPECT_EQ(gauge(p7), (std::vector<double>{-60.5, 59.5}));

  DetailRecord9 r9 = Type9Record(3);
  r9.FaceWidth = 301;
  const CleatBolts bolts{3, 20, 120, 50};
  const joint::JointParts p9 = PartsOf(Dwg(), r9, CleatAngles{50, 63, 6, 300, &bolts});
  EXPECT_EQ(box(CleatLegOf(p9)), (std::vector<double>{4, 67, 50, 350, -6, 0}));
  EXPECT_DOUBLE_EQ(FaceFlangeOf(p9).z1 - FaceFlangeOf(p9).z0, 12);
  EXPECT_EQ(tops(p9), (std::vector<double>{0, 390}));
  EXPECT_EQ(gauge(p9), (std::vector<double>{-60.5, 59.5}));
}

// A stepped column's joint record takes the weld legs of the sheet its detail record is on, not
// the library's model's (weld heights 4, 4, starting 3 there): on a sheet of weld heights 6 and 7
// the beam's flange welds are the record's leg, else weld height 2 (7); its web welds the record's
// web leg, else the flange leg; the column's web to its flanges (and type 9's stiffeners) the
// sheet's starting leg, else weld height 1 (6).
TEST(StepJointRecord, TakesTheWeldLegsOfTheSheetItIsOn) {
  struct Case {
    int weldLeg, webWeldLeg, starting;
    double flange, web, columnWeb;
  };
  const Case cases[] = {{0, 0, 5, 7, 7, 5}, {8, 0, 0, 8, 8, 6}, {8, 5, 5, 8, 5, 5}};
  ResetDrawingModel();
  Dwg().WeldHeight1 = Dwg().WeldHeight2 = 4;
  Dwg().StartingWeldHeight = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "record legs " << c.weldLeg << "/" << c.webWeldLeg);
    DrawingModel sheet;
    sheet.WeldHeight1 = 6;
    sheet.WeldHeight2 = 7;
    sheet.StartingWeldHeight = c.starting;
    DetailRecord7 r7 = Type7Record(4);
    r7.WeldLeg = c.weldLeg;
    r7.WebWeldLeg = c.webWeldLeg;
    const joint::BeamOnColumn j7 = JointOf(sheet, r7);
    EXPECT_DOUBLE_EQ(j7.beam.hfFlange, c.flange);
    EXPECT_DOUBLE_EQ(j7.beam.hfWeb, c.web);
    EXPECT_DOUBLE_EQ(j7.stiffenerFoot, c.web);
    EXPECT_DOUBLE_EQ(j7.hf0, c.columnWeb);
    const joint::CleatsOnColumn j9 = JointOf(sheet, Type9Record(3), CleatAngles{50, 63, 6, 300});
    EXPECT_DOUBLE_EQ(j9.hf0, c.columnWeb);
    EXPECT_DOUBLE_EQ(j9.stiffenerFoot, c.columnWeb);
  }
  ResetDrawingModel();
}

// Every weld text of a stepped column's joint stands by the part it labels and gives that part's
// leg: 14 mm ribs welded with 10 (no other part here takes 10), each side's rib with
// "Hh=10" upright within 1.5 of its inner edge between the stiffeners, and no other "Hh=" there
// nor anywhere else reading 10. Rib inner edges: type 7 at 99.5 + 0.7 and 119.5 - 0.7 from
// y = -51.875 to -70.875 (the stiffeners' inner faces 37.5 and 417.5 mm under the joint);
// types 8 and 9 at 104.4 + 0.7 and 124.4 - 0.7 from -51 to -70. An upright text of height 2.5
// covers x from its point - 2.5 to + 0.75.
TEST_F(ColumnDetails, StepRibWeldsStandBesideEachRibWithTheRecordsLeg) {
  const StepRibFields ribs{14, 95, 436, 10};
  struct Case {
    int type;
    double xNear, xFar, yTop, yBottom;
  } cases[] = {{7, 100.2, 118.8, -51.875, -70.875},
               {8, 105.1, 123.7, -51, -70},
               {9, 105.1, 123.7, -51, -70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    VdrawControl fresh;
    SheetAt50();
    Dwg().WeldHeight1 = 6;
    Dwg().WeldHeight2 = 8;
    SetUpDrawingDocument(fresh.Lent(), Dwg());
    if (c.type == 7) {
      DetailRecord7 r = Type7Record(4);
      r.Ribs = ribs;
      r.ColumnWebThickness = 8;
      Dwg().Details.Type7 = {r};
    } else if (c.type == 8) {
      DetailRecord8 r = Type8Record();
      r.Ribs = ribs;
      r.ColumnWebThickness = 8;
      Dwg().Details.Type8 = {r};
    } else {
      DetailRecord9 r = Type9Record(4);
      r.Ribs = ribs;
      r.ColumnWebThickness = 8;
      Dwg().Details.Type9 = {r};
    }
    DrawDetail(fresh.Lent(), c.type, 1, kX, kY);
    int nearLabels = 0, farLabels = 0, welds = 0;
    for (const Figure& f : fresh.Document().Figures()) {
      if (f.kind != FigureKind::Text || !f.text.starts_with("Hh=")) continue;
      ++welds;
      const double x = f.points[0].x, y = f.points[0].y;
      const bool upright = Near(f.rotation, std::numbers::pi / 2);
      const bool level = y < c.yTop && y > c.yBottom;
      const bool byNear = upright && level && x - 2.5 > c.xNear && x - 2.5 - c.xNear < 1.5;
      const bool byFar = upright && level && x + 0.75 < c.xFar && c.xFar - x - 0.75 < 1.5;
      // Nothing else upright stands within a text height inside either rib.
      const bool inNear = upright && level && x - 2.5 < c.xNear + 2.5 && x + 0.75 > c.xNear;
      const bool inFar = upright && level && x + 0.75 > c.xFar - 2.5 && x - 2.5 < c.xFar;
      nearLabels += byNear;
      farLabels += byFar;
      if (byNear || byFar || inNear || inFar)
        EXPECT_EQ(f.text, "Hh=10") << x << ", " << y;
      else  // the flanges' and stiffeners' 6, the plates' and cleats' 8 in the other views
        EXPECT_NE(f.text, "Hh=10") << x << ", " << y;
    }
    EXPECT_EQ(nearLabels, 1);
    EXPECT_EQ(farLabels, 1);
    EXPECT_GT(welds, 2);
    ResetDrawingModel();
  }
}

// A leaning beam-side flange (aUL = 5) is offset by +u(tU), which still lies left of it, and its
// ticks on side 0 still point into the column.
TEST_F(ColumnDetails, Type8LeaningUpperFlangeKeepsItsSides) {
  DetailRecord8 r = Type8Record();
  r.SlopeUpperLeft = 5;
  Dwg().Details.Type8 = {r};
  DrawDetail(control.Lent(), 8, 1, kX, kY);
  const double c = std::cos(Deg(95)), s = std::sin(Deg(95));
  const double x0 = kX + 4.9;  // the upper column's inner face on the lower one's axis
  EXPECT_TRUE(HasLine("DuongBao", x0, kY, x0 + 20 * c, kY + 20 * s));
  EXPECT_TRUE(HasLine("DuongBao", x0 - 0.5 * s, kY + 0.5 * c, x0 + 20 * c - 0.5 * s,
                      kY + 20 * s + 0.5 * c));
  const double N = std::floor(std::hypot(20 * c, 20 * s) / 0.5);  // ticks along the flange
  const double px = x0 + 20 * c / N, py = kY + 20 * s / N;        // the first tick's foot
  EXPECT_TRUE(HasLine("DuongHan", px + 0.5 * s, py - 0.5 * c, px, py));
  // The lower column leans with its beam-side face: its far flange too, so the stiffeners, level,
  // are longer than its clear depth by k tan 5 (576 + 10 x 0.0875 = 576.87 -> 577 at the top).
  EXPECT_EQ(Dwg().Details.Type8[0].StiffenerLength, 577);
}

// The callout and the row of a bolt group name the kind and class of the connection settings,
// so that friction-grip bolts are never taken for ordinary ones; every callout gives the row's
// length (45 mm as ColumnDetails.Type9BoltsHolesCalloutAndRows finds: the grip of the column's
// flange and the cleat, two washers, the nut and two pitches, listed up to 5 mm), an ordinary
// bolt its class before its size, as the shop orders it; the rows keep their diameter.
TEST_F(ColumnDetails, BoltCalloutAndRowNameTheBoltKind) {
  struct Case {
    int kind;
    const char* cls;
    const char* callout;
    const char* row;
  };
  for (const Case& c : {Case{1, "5.6", "8 BULONG 5.6 M20x45", "BU LONG %%c20"},
                        Case{2, "5.6", "8 BULONG TINH 5.6 M20x45", "BU LONG TINH 5.6 %%c20"},
                        Case{3, "8.8", "8 BULONG CĐC 8.8 M20x45", "BU LONG CĐC 8.8 %%c20"},
                        Case{3, "", "8 BULONG CĐC M20x45", "BU LONG CĐC %%c20"}}) {
    TearDown();
    SetUp();
    Dwg().BoltKind = c.kind;
    Dwg().BoltClass = c.cls;
    Dwg().Details.Type9 = {Type9Record(4)};
    DrawDetail(control.Lent(), 9, 1, kX, kY);
    EXPECT_EQ(CountText(c.callout), 1) << c.callout;
    EXPECT_EQ(Dwg().ScheduleRows[7].ShapeText, c.row);
  }
}

// n = 4 bolts M20 at the pitch 100 through the face plate and the cleat (C0 at x = 99.1), the
// first 60 below P0; in section 1-1 two rows 6 apart about xc = 197.5.
TEST_F(ColumnDetails, Type9BoltsHolesCalloutAndRows) {
  DetailRecord9 r = Type9Record(4);
  r.AngleEndDistance = 30;  // the cleats 400 - 2 x 30 = 340 long
  r.AngleLength = 340;
  Dwg().Details.Type9 = {r};
  DrawDetail(control.Lent(), 9, 1, kX, kY);
  ExpectTitleAndLayers("42", true);
  std::vector<double> levels;
  for (const Figure* f : Of(FigureKind::Line, "Truc"))
    if (f->points[0].x < kX + 20) levels.push_back(f->points[0].y);
  EXPECT_EQ(levels, (std::vector<double>{kY - 3, kY - 8, kY - 13, kY - 18}));
  EXPECT_EQ(CirclesOfRadius("DuongBao", 0.5), 8);
  int inRows = 0;
  for (const Figure* f : Of(FigureKind::Circle, "DuongBao"))
    inRows += Near(f->radius, 0.5) && (Near(f->points[0].x, 194.5) || Near(f->points[0].x, 200.5));
  EXPECT_EQ(inRows, 8);
  EXPECT_EQ(CountText("8 BULONG M20x45"), 1);
  EXPECT_EQ(CountText("D=12 Hh=6"), 0);
  EXPECT_EQ(CountText("Hh=8"), 1);  // only the top flange plate's weld note
  EXPECT_EQ(DetailQuantities(), (std::vector<int>{4, 2, 2, 8}));
  const kieu_pt_thongke& bolts = Dwg().ScheduleRows[7];
  // Through the 12 mm flange and the 6 mm cleat: 18 + 27 = 45.
  EXPECT_EQ(bolts.ShapeText, "BU LONG %%c20");
  EXPECT_DOUBLE_EQ(bolts.Length, 0.045);
  EXPECT_NEAR(bolts.MassPerMetre, 2.466, 5e-4);
  // The cleat callout leaves its point (xc + 1.775, Y - 19) down and to the right.
  const double cx = 197.5 + 1.775, cy = kY - 19, leg = 2.5 * std::sqrt(2.0);
  EXPECT_TRUE(HasLine("Note", cx, cy, cx + leg, cy - leg));
  // The bolt rows set out after the joint's ten dimensions: the gauge across the 300 mm column
  // flange from its edges, 90 + 120 + 90, and along the cleats the first hole 50 - 30 = 20 from
  // their end, the pitches (400 - 2 x 50) / 3 = 100 and the 20 left: 340.
  const std::vector<std::string> dims = DimTexts();
  ASSERT_EQ(dims.size(), 17u);  // the far step's, the joint's ten, the bolt rows'
  EXPECT_EQ(std::vector<std::string>(dims.begin() + 11, dims.end()),
            (std::vector<std::string>{"90", "120", "90", "20", "3x100=300", "20"}));
}

TEST_F(ColumnDetails, Type9TiltedFaceAndMissingBolts) {
  DetailRecord9 r = Type9Record(4);
  r.SlopeFace = -5;
  Dwg().Details.Type9 = {r};
  DrawDetail(control.Lent(), 9, 1, kX, kY);
  EXPECT_NEAR(FirstAxisAngle(kX + 20), 355, 1e-9);

  // No bolts: no bolt, hole, callout or row; a single bolt per row stands eb below the beam top.
  VdrawControl other;
  SetUpDrawingDocument(other.Lent(), Dwg());
  Dwg().Details.Type9 = {Type9Record(0), Type9Record(1)};
  const int before = Dwg().PlateMarkCounter;
  DrawDetail(other.Lent(), 9, 1, kX, kY);
  // Marks: the four stiffeners (one size), the cleats, the flange plates; with a bolt, its row.
  EXPECT_EQ(Dwg().PlateMarkCounter, before + 3);
  DrawDetail(other.Lent(), 9, 2, kX + 380, kY);
  EXPECT_EQ(Dwg().PlateMarkCounter, before + 7);
  int bolts = 0, axes = 0;
  for (const Figure& f : other.Document().Figures()) {
    bolts += f.kind == FigureKind::Text && f.text.find("BULONG") != std::string::npos;
    axes += f.kind == FigureKind::Line && f.layer == "Truc";
  }
  EXPECT_EQ(bolts, 1);
  EXPECT_EQ(axes, 1);
  EXPECT_EQ(Dwg().ScheduleRows.back().Quantity, 2);
}

// R level with P1 (a panel of no height): no stiffener is drawn and no row filled.
TEST_F(ColumnDetails, Type8WithoutAStiffenerEnd) {
  DetailRecord8 r = Type8Record();
  r.PanelHeight = 0;
  Dwg().Details.Type8 = {r};
  DrawDetail(control.Lent(), 8, 1, kX, kY);
  EXPECT_EQ(Dwg().Details.Type8[0].StiffenerLength, 0);
  EXPECT_EQ(DetailQuantities(), (std::vector<int>{2, 2}));
  EXPECT_EQ(CountText("D=10"), 4);  // the upper column's and the beam's flanges only
}

}  // namespace
}  // namespace vek::dwg

namespace vek::dwg {
namespace {

using namespace detailtest;

DetailRecord10 Type10Record() {
  DetailRecord10 r;
  ColumnTopRecord(r, 10, 43);
  return r;
}

DetailRecord17 Type17Record() {
  DetailRecord17 r;
  ColumnTopRecord(r, 17, 43);
  r.LowerFlangeThickness = 12;
  return r;
}

class ColumnTop : public ColumnDetails {
 protected:
  // The direction of the first bolt axis starting between x0 and x1.
  double AxisAngle(double x0, double x1) const {
    for (const Figure* f : Of(FigureKind::Line, "Truc"))
      if (f->points[0].x > x0 && f->points[0].x < x1)
        return AngleDeg(f->points[1].x - f->points[0].x, f->points[1].y - f->points[0].y);
    return -1;
  }
  std::vector<const Figure*> HoleLabels() const {
    std::vector<const Figure*> r;
    for (const Figure* f : Of(FigureKind::Text))
      if (f->text == "LO %%c22") r.push_back(f);
    return r;
  }
};

TEST_F(ColumnTop, Type10LevelJointPlatesBoltsViewsAndRows) {
  Dwg().Details.Type10 = {Type10Record()};
  DrawDetail(control.Lent(), 10, 1, kX, kY);
  ExpectTitleAndLayers("43");
  // Upright strips from Y down 25 units, the column 20 units further down, level beams.
  EXPECT_TRUE(HasLine("DuongBao", kX, kY, kX, kY - 25));
  EXPECT_TRUE(HasLine("DuongBao", kX - 1.6, kY, kX - 1.6, kY - 25));
  EXPECT_TRUE(HasLine("DuongBao", kX + 18.8, kY, kX + 18.8, kY - 25));
  EXPECT_TRUE(HasLine("DuongBao", kX + 20.4, kY, kX + 20.4, kY - 25));
  EXPECT_TRUE(HasLine("DuongBao", kX, kY - 25, kX, kY - 45));
  EXPECT_TRUE(HasLine("DuongBao", kX + 19.4, kY - 25, kX + 19.4, kY - 45));
  EXPECT_TRUE(HasLine("DuongBao", kX - 1.6, kY - 2.5, kX - 21.6, kY - 2.5));
  EXPECT_TRUE(HasLine("DuongBao", kX + 20.4, kY - 22.5, kX + 40.4, kY - 22.5));
  EXPECT_NEAR(AxisAngle(90, 100), 0, kEps);
  EXPECT_NEAR(AxisAngle(110, 125), 0, kEps);
  // The front views at x1 = 190, the right plate's 80 units below the left's.
  bool leftPlate = false, rightPlate = false;
  for (const Figure* f : Of(FigureKind::Polyline, "DuongBao")) {
    leftPlate |=
        Near(f->points[0].x, 190) && Near(f->points[0].y, kY) && Near(f->points[2].y, kY - 25);
    rightPlate |= Near(f->points[0].x, 190) && Near(f->points[0].y, kY - 80) &&
                  Near(f->points[2].y, kY - 105);
  }
  EXPECT_TRUE(leftPlate);
  EXPECT_TRUE(rightPlate);
  // Marks 5 (left plate, three callouts), 6 (right plate), 7 (stiffeners, called out at both
  // outer faces, as at a beam on cleats), 8, 9.
  EXPECT_EQ(CountText("5"), 3);
  EXPECT_EQ(CountText("6"), 3);
  EXPECT_EQ(CountText("7"), 2);
  EXPECT_EQ(CountText("-10x150x376"), 2);
  EXPECT_EQ(CountText("8 BULONG M20x60"), 1);
  EXPECT_EQ(CountText("6 BULONG M20x60"), 1);
  EXPECT_EQ(DetailQuantities(), (std::vector<int>{2, 2, 4, 8, 6}));
  EXPECT_EQ(Dwg().Details.Type10[0].Plates.StiffenerLength, 376);
  EXPECT_EQ(CountText("3-3"), 1);
  EXPECT_EQ(CountText("4-4"), 1);
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"500", "400", "250", "200", "65",  "120", "65",  "65",
                                      "120", "65",  "100", "3x100=300", "100", "500",
                                      "400", "250", "200", "65",  "120", "65",  "65",  "120",
                                      "65",  "100", "2x150=300", "100"}));
  // Hole labels at the lowest right hole (269.25, Y - 20) and (269.25, Y - 100): the left text
  // 10 right of its hole, the right one centred between the plate's edge 272.5 and 292.5.
  const std::vector<const Figure*> labels = HoleLabels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_NEAR(labels[0]->points[0].x, 279.25, kEps);
  EXPECT_NEAR(labels[1]->points[0].x, 282.5, kEps);
  EXPECT_TRUE(HasLine("Note", 269.25, kY - 20, 292.5, kY - 20));
  EXPECT_TRUE(HasLine("Note", 269.25, kY - 100, 292.5, kY - 100));
}

// Beams of 300 and 400 on the column (plates 400 and 520 long: the left reaches 50 over its beam,
// the right 60): the beams' tops level, so the right plate's top stands 10 mm (0.5 units) over
// the left's; a stiffener pair at the tops (Y - 2.5), at the 400 beam's bottom flange (its outer
// face 50 + 400 down, Y - 22.5) and at the 300 beam's (50 + 300, Y - 17.5), the three of one length
// under one mark, six of them.
TEST_F(ColumnTop, Type10UnequalBeamsHaveAStiffenerPairAtEveryFlange) {
  DetailRecord10 r = Type10Record();
  r.Plates.MemberDepth1 = 300;
  r.Plates.PlateLength1 = 400;
  r.Plates.PlateLength2 = 520;
  Dwg().Details.Type10 = {r};
  DrawDetail(control.Lent(), 10, 1, kX, kY);
  for (const double y : {2.5, 3.0, 17.0, 17.5, 22.0, 22.5})
    EXPECT_TRUE(HasLine("DuongBao", kX, kY - y, kX + 18.8, kY - y)) << y;
  // The right flange's inner face along the right plate, from its top over the left's.
  EXPECT_TRUE(HasLine("DuongBao", kX + 18.8, kY + 0.5, kX + 18.8, kY - 25.5));
  EXPECT_EQ(CountText("-10x150x376"), 3);
  EXPECT_EQ(DetailQuantities(), (std::vector<int>{2, 2, 6, 8, 6}));
}

// Beams of 380 and 400 (the left plate 480 long, 50 over its beam): the 380 beam's pair (370 to
// 380) would stand 10 mm clear of the 400 beam's (390 to 400), too close to weld: one stiffener
// from 370 to 400, 30 thick, its faces 50 + 370 and 50 + 400 down (Y - 21, Y - 22.5), under its
// own mark beside the top pair's.
TEST_F(ColumnTop, Type10BottomFlangesTooCloseForTwoPairsShareOneStiffener) {
  DetailRecord10 r = Type10Record();
  r.Plates.MemberDepth1 = 380;
  r.Plates.PlateLength1 = 480;
  r.Plates.PlateLength2 = 520;
  Dwg().Details.Type10 = {r};
  DrawDetail(control.Lent(), 10, 1, kX, kY);
  for (const double y : {2.5, 3.0, 21.0, 22.5})
    EXPECT_TRUE(HasLine("DuongBao", kX, kY - y, kX + 18.8, kY - y)) << y;
  for (const double y : {21.5, 22.0})
    EXPECT_FALSE(HasLine("DuongBao", kX, kY - y, kX + 18.8, kY - y)) << y;
  EXPECT_EQ(CountText("-10x150x376"), 1);
  EXPECT_EQ(CountText("-30x150x376"), 1);
}

TEST_F(ColumnTop, Type10TiltedFacesBoltAt355) {
  DetailRecord10 r = Type10Record();
  r.SlopeFaceLeft = -5;
  r.SlopeFaceRight = 5;
  Dwg().Details.Type10 = {r};
  DrawDetail(control.Lent(), 10, 1, kX, kY);
  EXPECT_NEAR(AxisAngle(90, 100), 355, 1e-9);
  EXPECT_NEAR(AxisAngle(110, 125), 355, 1e-9);
}

// One bolt a row on the left, none on the right, and a right plate of no length (Q2 at P1): the
// left chain is e', e'; the right plate draws no bolt, hole, label or callout; no stiffeners.
TEST_F(ColumnTop, Type10OneOrNoBoltsAndNoStiffenerEnd) {
  DetailRecord10 r = Type10Record();
  r.Bolts.BoltsPerRow1 = 1;
  r.Bolts.BoltsPerRow2 = 0;
  r.Plates.PlateLength2 = 0;
  Dwg().Details.Type10 = {r};
  DrawDetail(control.Lent(), 10, 1, kX, kY);
  EXPECT_EQ(DetailQuantities(), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(Dwg().Details.Type10[0].Plates.StiffenerLength, 0);
  EXPECT_EQ(CountText("2 BULONG M20x60"), 1);
  EXPECT_EQ(HoleLabels().size(), 1u);
  const std::vector<std::string> dims = DimTexts();
  // The second plate, of no length, has no dimensions of 0; the first's chain closes on it.
  // Each gauge from the plate's edges: 65 + 120 + 65.
  ASSERT_EQ(dims.size(), 12u + 9u);
  EXPECT_EQ(dims[10], "100");
  EXPECT_EQ(dims[11], "400");
}

// The far flange line level with P1 at a quarter turn: the upper left flange of types 8 and 9 (aUL
// 90), the right plate of types 10 and 17 (aF2 90). cos 90 is some 6e-17, not 0: drawn at Y = 0
// the line drops some 1e-15 units, at Y = -50 that is rounded away and the drop is 0. Either way
// no stiffener is drawn and no row filled, its length is 0, and no point is infinite or NaN (the
// control would refuse it and end the export).
TEST_F(ColumnDetails, NoStiffenerEndAtAQuarterTurn) {
  DrawingModel& m = Dwg();
  m.Details.Type8 = {Type8Record()};
  m.Details.Type8[0].SlopeUpperLeft = 90;
  m.Details.Type9 = {Type9Record(2)};
  m.Details.Type9[0].SlopeUpperLeft = 90;
  m.Details.Type10 = {Type10Record()};
  m.Details.Type10[0].SlopeFaceRight = 90;
  m.Details.Type17 = {Type17Record()};
  m.Details.Type17[0].SlopeFaceRight = 90;
  m.Details.Type8[0].StiffenerLength = m.Details.Type9[0].StiffenerLength = 1;
  m.Details.Type10[0].Plates.StiffenerLength = m.Details.Type17[0].Plates.StiffenerLength = 1;
  const struct {
    int type;
    std::vector<int> rows;  // from the first detail row
  } cases[] = {{8, {2, 2}}, {9, {2, 2, 4}}, {10, {2, 2, 8, 6}}, {17, {2, 2, 8, 6}}};
  for (const auto& c : cases)
    for (const double y : {0.0, kY}) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << y);
      m.PlateMarkCounter = 4;
      m.ScheduleRows.resize(4);
      VdrawControl one;
      SetUpDrawingDocument(one.Lent(), m);
      ASSERT_NO_THROW(DrawDetail(one.Lent(), c.type, 1, kX, y));
      EXPECT_EQ(DetailQuantities(), c.rows);
    }
  EXPECT_EQ(m.Details.Type8[0].StiffenerLength, 0);
  EXPECT_EQ(m.Details.Type9[0].StiffenerLength, 0);
  EXPECT_EQ(m.Details.Type10[0].Plates.StiffenerLength, 0);
  EXPECT_EQ(m.Details.Type17[0].Plates.StiffenerLength, 0);
}

// A figure as text: kind, layer, text and its points rounded to 1e-6.
std::vector<std::string> Signatures(const std::vector<Figure>& figures) {
  std::vector<std::string> r;
  for (const Figure& f : figures) {
    std::string s = std::to_string(static_cast<int>(f.kind)) + f.layer + "|" + f.text;
    for (const auto& p : f.points)
      s.append(1, '|')
          .append(std::to_string(std::lround(p.x * 1e6)))
          .append(1, ',')
          .append(std::to_string(std::lround(p.y * 1e6)));
    r.push_back(s + "|" + std::to_string(std::lround(f.radius * 1e6)));
  }
  return r;
}

// With all angles 0 and one flange thickness the type-17 drawing is the type-10 one with the
// column 400 mm above it (two flanges, their outer faces and the break line) and the left hole
// label's text centred.
TEST_F(ColumnTop, Type17IsType10WithTheColumnAbove) {
  Dwg().Details.Type10 = {Type10Record()};
  DrawDetail(control.Lent(), 10, 1, kX, kY);
  std::vector<std::string> ten = Signatures(Figures());
  DrawingModel& m = Dwg();
  m.PlateMarkCounter = 4;
  m.ViewNumberCounter = 2;
  VdrawControl other;
  SetUpDrawingDocument(other.Lent(), m);
  m.Details.Type17 = {Type17Record()};
  DrawDetail(other.Lent(), 17, 1, kX, kY);
  EXPECT_EQ(m.Details.Type17[0].Plates.StiffenerLength, 376);
  std::vector<std::string> seventeen = Signatures(other.Document().Figures());
  // The column above: after the title, before the first line of the left flange's strip.
  const std::size_t title = static_cast<std::size_t>(
      std::find_if(ten.begin(), ten.end(),
                   [](const std::string& g) { return g.rfind("0DuongBao", 0) == 0; }) -
      ten.begin());
  std::vector<std::string> above(seventeen.begin() + title, seventeen.end() - (ten.size() - title));
  seventeen.erase(seventeen.begin() + title, seventeen.begin() + title + above.size());
  ASSERT_EQ(seventeen.size(), ten.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < ten.size(); ++i) differing += ten[i] != seventeen[i];
  EXPECT_EQ(differing, 1u);  // the left hole label's text
  const std::vector<Figure>& f = other.Document().Figures();
  auto has = [&](double x1, double y1, double x2, double y2) {
    for (const Figure& g : f)
      if (g.kind == FigureKind::Line && g.layer == "DuongBao" && Near(g.points[0].x, x1) &&
          Near(g.points[0].y, y1) && Near(g.points[1].x, x2) && Near(g.points[1].y, y2))
        return true;
    return false;
  };
  EXPECT_TRUE(has(kX, kY, kX, kY + 20));
  EXPECT_TRUE(has(kX - 0.6, kY, kX - 0.6, kY + 20));
  EXPECT_TRUE(has(kX + 18.8, kY, kX + 18.8, kY + 20));
  EXPECT_TRUE(has(kX + 19.4, kY, kX + 19.4, kY + 20));
  int breakStart = 0;
  for (const Figure& g : f)
    breakStart += g.kind == FigureKind::Line && g.layer == "Note" &&
                  Near(g.points[0].x, kX - 0.6) && Near(g.points[0].y, kY + 20) &&
                  Near(g.points[1].x, kX - 3.1);
  EXPECT_EQ(breakStart, 1);
}

// aUL = aUR = 10 lean the flanges' tops apart by the same amount, each tick pointing into the
// column; a thicker lower flange shows only below the plates.
// The texts of a joint's parts, drawn as on the sheet, stand beside their parts clear of the
// bolts and of each other: a column 240 deep (10.8 units between its flanges' inner faces) with
// 14 mm stiffeners and the first bolts 40 mm inside each beam's flanges leaves no room for a
// stiffener's "D=14" between the nuts under the top pair or over the bottom one; each stands by
// its own stiffener between the column's faces (x from 100 to 110.8), never over a beam. A stepped
// column 264 deep under one 260 deep, its 14 mm bearing ribs welded with 10, keeps the ribs'
// "Hh=10" clear of the stiffeners' texts.
TEST_F(ColumnTop, PartTextsStandBesideTheirPartsClearOfBoltsAndOtherTexts) {
  for (const int type : {10, 17, 7}) {
    SCOPED_TRACE(type);
    SheetAt50();
    Dwg().WeldHeight1 = 6;
    Dwg().WeldHeight2 = 8;
    control.Document().New();
    SetUpDrawingDocument(control.Lent(), Dwg());
    const auto narrow = [](auto& r) {
      r.ColumnDepth = 240;
      r.Plates.StiffenerThickness = 14;
      r.Plates.StiffenerWidth = 80;
      r.Bolts.BoltEdgeDistance1 = r.Bolts.BoltEdgeDistance2 = 40;
    };
    if (type == 10) {
      DetailRecord10 r = Type10Record();
      narrow(r);
      Dwg().Details.Type10 = {r};
    } else if (type == 17) {
      DetailRecord17 r = Type17Record();
      narrow(r);
      Dwg().Details.Type17 = {r};
    } else {
      DetailRecord7 r = Type7Record(4);
      r.Ribs = {14, 95, 436, 10};
      r.ColumnWebThickness = 8;
      r.LowerDepth = 264;
      r.UpperDepth = 260;
      Dwg().Details.Type7 = {r};
    }
    DrawOnSheet(type);
    // (The ribs' welds stand beside the ribs, which the end plate's nuts cross in this view.)
    const std::vector<std::string> crowded = CrowdedPartTexts(170, type != 7);
    EXPECT_TRUE(crowded.empty()) << ::testing::PrintToString(crowded);
    if (type != 7) {
      int stiffenerTexts = 0;
      for (const Figure* f : Of(FigureKind::Text)) {
        if (f->text != "D=14") continue;
        ++stiffenerTexts;
        const TextBox b = BoxOf(*f);
        EXPECT_GE(b.XMin(), kX) << f->points[0].y;
        EXPECT_LE(b.XMax(), kX + 10.8) << f->points[0].y;
      }
      EXPECT_EQ(stiffenerTexts, 2);
    }
  }
}

// A column stepping from 500 to 290 under a beam on welded cleats: its 8 mm bearing ribs stand
// 13.7 units apart (inner edges), too little for each rib's upright "Hh=7" (2.5 across) by its
// inner edge beside the stiffeners' level "Hh=7" (7.2 wide) between the ribs. Each rib's weld
// stands by its own rib, inside or by its outer face, within the rib's length, clear of every
// other text.
TEST_F(ColumnTop, StepRibWeldsOfANarrowUpperColumnKeepClearOfTheStiffenersTexts) {
  SheetAt50();
  Dwg().WeldHeight1 = 7;
  Dwg().WeldHeight2 = 7;
  control.Document().New();
  SetUpDrawingDocument(control.Lent(), Dwg());
  DetailRecord8 r = Type8Record();
  r.LowerDepth = 500;
  r.LowerFlangeThickness = 7;
  r.UpperDepth = 290;
  r.UpperFlangeThickness = 7;
  r.StiffenerThickness = 8;
  r.ColumnWebThickness = 6;
  r.BeamDepth = 280;
  r.FlangePlateThickness = 8;
  r.PanelHeight = 296;
  r.AngleLength = 220;
  r.Ribs = {8, 97, 264, 7};
  Dwg().Details.Type8 = {r};
  DrawOnSheet(8);
  const std::vector<std::string> crowded = CrowdedPartTexts(kX + 30, false);
  EXPECT_TRUE(crowded.empty()) << ::testing::PrintToString(crowded);
  // The ribs (outer face, inner edge): 99.65 + U(105) = 104.9 to 105.3, and 99.65 + U(395) =
  // 119.4 to 119.0, from 16 mm to 280 mm under the joint's level: y from -50.8 to -64.
  const double ribs[2][2] = {{104.9, 105.3}, {119.4, 119.0}};
  bool byRib[2] = {false, false};
  for (const Figure* f : Of(FigureKind::Text)) {
    if (f->text != "Hh=7" || !Near(f->rotation, std::numbers::pi / 2)) continue;
    const TextBox b = BoxOf(*f);
    if (b.XMin() < 100 || b.XMax() > 125 || b.YMax() > -50 || b.YMin() < -65) continue;
    EXPECT_GE(b.YMin(), -64 - 1e-6);
    EXPECT_LE(b.YMax(), -50.8 + 1e-6);
    for (int i = 0; i < 2; ++i) {
      const double lo = std::min(ribs[i][0], ribs[i][1]), hi = std::max(ribs[i][0], ribs[i][1]);
      // Beside it, its ticks (0.5) and a quarter unit clear, within 2.5 units of it.
      byRib[i] = byRib[i] || (b.XMin() >= hi + 0.5 && b.XMin() <= hi + 2.5) ||
                 (b.XMax() <= lo - 0.5 && b.XMax() >= lo - 2.5);
    }
  }
  EXPECT_TRUE(byRib[0]);
  EXPECT_TRUE(byRib[1]);
  ResetDrawingModel();
}

// The stiffener pairs of a column 200 deep (6 mm flanges: 9.4 units between their inner faces at
// 1:20) under a beam on bolted cleats where it steps (type 9: 216 between the flange plates) and
// under two beams on 60 mm end plates with two rows of M30 (type 17, plates 241 long): the
// nuts inside the column and the flanges' weld texts leave no room for "D=6" and "Hh=7" side by
// side beside a pair, yet each pair's two texts stand between the column's flanges, within the
// column drawn (20 units over and under the joint), on a leader where they stand off their pair.
TEST_F(ColumnTop, StiffenerTextsOfANarrowColumnStandBetweenItsFlanges) {
  dwgtest::DrawingFolder folder;
  folder.PortalTrio();
  std::filesystem::copy_file(testsupport::FixtureFile("drawing/narrow-columns.lke"),
                             folder.File(".lke"),
                             std::filesystem::copy_options::overwrite_existing);
  for (const int type : {9, 17}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(ReadDrawingData());
    control.Document().New();
    SetUpDrawingDocument(control.Lent(), Dwg());
    DrawOnSheet(type);
    const double s = Dwg().DetailScale, depth = type == 9 ? 216 : 241;
    ASSERT_GT(s, 0);
    int thickness = 0, welds = 0;
    for (const Figure* f : Of(FigureKind::Text)) {
      if (std::fabs(f->rotation) > 1e-9) continue;
      const TextBox b = BoxOf(*f);
      if (b.XMin() < kX || b.XMax() > kX + 188 / s || b.YMax() > kY + 20 ||
          b.YMin() < kY - depth / s - 20)
        continue;
      thickness += f->text == "D=6";
      welds += f->text == "Hh=7";
    }
    EXPECT_GE(thickness, 2);
    EXPECT_GE(welds, 2);
    const std::vector<std::string> crowded = CrowdedPartTexts(kX + 188 / s + 3, false);
    EXPECT_TRUE(crowded.empty()) << ::testing::PrintToString(crowded);
  }
  ResetDrawingModel();
}

// A part 20 units long whose texts find no room beside it: texts right over and under it ("MMM",
// 7.45 wide, centred 2 units off it) leave a gap of 3.56 over its middle, narrower than "D=6"
// (5.55) or "Hh=7" (7.2). Within a reach of 15 units across, both stand one over the other past
// the blocking texts (a text height along, half of one across), within the part's ends, on a
// leader square from its face through the gap: a Note line from the part's middle.
TEST_F(ColumnTop, PartTextsWithoutRoomBesideStandOnALeaderWithinTheirReach) {
  TVDRAW4* ctl = control.Lent();
  const DetailContext cx(ctl, Dwg(), nullptr, kX, kY);
  DrawLine(ctl, "DuongBao", kX, kY, kX + 20, kY);
  {
    const PlacedGroup group;
    for (const double y : {kY + 2, kY - 2})
      for (const double x : {kX + 4.5, kX + 15.5}) DrawTextCentred(ctl, "text", "MMM", x, y, 2.5, 0);
  }
  const PartEdge part{{kX + 10, kY}, -10, 10, -0.5, 0.5, -15, 15};
  DrawPartTexts(cx, part, 0, 6, 7, 0, -3, 0, 2);
  const Figure* d = Text("D=6");
  const Figure* w = Text("Hh=7");
  ASSERT_TRUE(d && w);
  const TextBox bd = BoxOf(*d), bw = BoxOf(*w);
  for (const TextBox& b : {bd, bw}) {
    EXPECT_GE(b.XMin(), kX);
    EXPECT_LE(b.XMax(), kX + 20);
    EXPECT_GE(std::min(std::fabs(b.YMin() - kY), std::fabs(b.YMax() - kY)), 3.25 + 1.25 - 1e-6);
    EXPECT_LE(std::max(std::fabs(b.YMin() - kY), std::fabs(b.YMax() - kY)), 15 + 1e-6);
  }
  EXPECT_TRUE(CrowdedPartTexts(kX + 30, false).empty())
      << ::testing::PrintToString(CrowdedPartTexts(kX + 30, false));
  // "D=" over "Hh=", one line apart.
  EXPECT_NEAR(bd.cy - bw.cy, 1.3 * 2.5, 1e-6);
  int leaders = 0;
  for (const Figure* f : Of(FigureKind::Line, "Note")) {
    const auto& a = f->points[0];
    const auto& b = f->points[1];
    if (!Near(a.x, b.x) || !Near(a.x, kX + 10) || !Near(a.y, kY)) continue;
    ++leaders;
    // From the part's face to the nearer text's box.
    const double nearer = b.y > kY ? std::min(bd.YMin(), bw.YMin()) : std::max(bd.YMax(), bw.YMax());
    EXPECT_NEAR(b.y, nearer, 1e-6);
  }
  EXPECT_EQ(leaders, 1);
}

// The same part with the "MMM" over it only and another part's face 3 units under it along its
// whole length (the next stiffener pair), which no leader may cross. Under the part the texts,
// one over the other (5.75 deep), would clear that face (0.5 and the boxes' 0.19 off it) on a
// leader 4.25 long, through the face; over it they clear the "MMM" (their boxes from 4.5 up) on
// one 5.5 long: they stand over the part, their leader from its middle up.
TEST_F(ColumnTop, PartTextsLeaderCrossesNoOtherLine) {
  TVDRAW4* ctl = control.Lent();
  const DetailContext cx(ctl, Dwg(), nullptr, kX, kY);
  DrawLine(ctl, "DuongBao", kX, kY, kX + 20, kY);
  DrawLine(ctl, "DuongBao", kX, kY - 3, kX + 20, kY - 3);
  {
    const PlacedGroup group;
    for (const double x : {kX + 4.5, kX + 15.5}) DrawTextCentred(ctl, "text", "MMM", x, kY + 2, 2.5, 0);
  }
  const PartEdge part{{kX + 10, kY}, -10, 10, -0.5, 0.5, -15, 15};
  DrawPartTexts(cx, part, 0, 6, 7, 0, -3, 0, 2);
  const Figure* d = Text("D=6");
  const Figure* w = Text("Hh=7");
  ASSERT_TRUE(d && w);
  EXPECT_NEAR(BoxOf(*w).YMin(), kY + 5.5, 1e-6);
  EXPECT_NEAR(BoxOf(*d).cy - BoxOf(*w).cy, 1.3 * 2.5, 1e-6);
  EXPECT_TRUE(HasLine("Note", kX + 10, kY, kX + 10, kY + 5.5));
}

TEST_F(ColumnTop, Type17OpenColumnAboveAndLowerFlanges) {
  DetailRecord17 r = Type17Record();
  r.SlopeUpperLeft = r.SlopeUpperRight = 10;
  r.LowerFlangeThickness = 16;
  Dwg().Details.Type17 = {r};
  DrawDetail(control.Lent(), 17, 1, kX, kY);
  const double s = std::sin(Deg(10)), c = std::cos(Deg(10));
  EXPECT_TRUE(HasLine("DuongBao", kX, kY, kX - 20 * s, kY + 20 * c));
  EXPECT_TRUE(HasLine("DuongBao", kX + 18.8, kY, kX + 18.8 + 20 * s, kY + 20 * c));
  const double N = std::floor(std::hypot(20 * s, 20 * c) / 0.5);
  const double lx = kX - 20 * s / N, rx = kX + 18.8 + 20 * s / N, y = kY + 20 * c / N;
  EXPECT_TRUE(HasLine("DuongHan", lx + 0.5 * c, y + 0.5 * s, lx, y));
  EXPECT_TRUE(HasLine("DuongHan", rx - 0.5 * c, y + 0.5 * s, rx, y));
  // The strips beside the plates keep 12 mm; the column below shows 16.
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.6, kY, kX - 0.6, kY - 25));
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.8, kY - 25, kX - 0.8, kY - 45));
  EXPECT_TRUE(HasLine("DuongBao", kX + 19.6, kY - 25, kX + 19.6, kY - 45));
  EXPECT_EQ(CountText("D=12"), 2);
  EXPECT_EQ(CountText("D=16"), 2);
  const std::vector<const Figure*> labels = HoleLabels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_NEAR(labels[0]->points[0].x, 282.5, kEps);
}

// The portal's connections as details of types 8, 9, 10 and 17 after the member plates: the
// schedule rows follow the member rows with consecutive marks in type order.
TEST(ColumnDetailSheet, ScheduleRowsFollowTheMemberPlates) {
  dwgtest::DrawingFolder folder;
  folder.PortalTrio();
  std::filesystem::copy_file(testsupport::FixtureFile("drawing/columns.lke"), folder.File(".lke"),
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(ReadDrawingData());
  VdrawControl control;
  RunDrawingExport(control.Lent());
  const DrawingModel& m = Dwg();
  // The stiffeners of the stepped columns' panels (types 8 and 9) across the lower column: one
  // size, one mark of four. The type 17's beams are 500 and 400 deep: a pair at each one's bottom
  // flange and at their tops, six of one size.
  const std::vector<int> quantities = {4, 2, 2, 4, 2, 2, 6, 2, 2, 4, 8, 8, 2, 2, 6, 8, 6};
  const int first = m.ScheduleRowCount - static_cast<int>(quantities.size());
  ASSERT_GT(first, 0);
  EXPECT_EQ(m.ScheduleRows[static_cast<std::size_t>(first - 1)].Area, 0);  // a member plate
  std::vector<int> drawn;
  for (int i = first; i < m.ScheduleRowCount; ++i)
    drawn.push_back(m.ScheduleRows[static_cast<std::size_t>(i)].Quantity);
  EXPECT_EQ(drawn, quantities);
  EXPECT_EQ(m.ScheduleRows[static_cast<std::size_t>(first) + 1].ShapeText, "L63x63x6");
  EXPECT_EQ(m.Details.Type10[0].Plates.StiffenerLength, 476);
  EXPECT_EQ(m.ViewNumberCounter, m.MemberPlateCount + 8);
  ResetDrawingModel();
}

// The column-top joints (10 and 17) whose beams' web welds have a leg of their own (12 on the
// flanges, 9 on the web): each plate's front view gives both legs in its weld note ("Hh=12/9");
// of one leg the note reads "Hh=12".
TEST_F(ColumnTop, WeldNotesGiveTheWebLeg) {
  for (const int type : {10, 17}) {
    for (const int webLeg : {9, 12}) {
      SCOPED_TRACE(std::to_string(type) + " web " + std::to_string(webLeg));
      DetailRecord10 r10 = Type10Record();
      DetailRecord17 r17 = Type17Record();
      DetailHeader& h = type == 10 ? static_cast<DetailHeader&>(r10) : r17;
      h.WeldLeg = 12;
      h.WebWeldLeg = webLeg;
      Dwg().Details.Type10 = {r10};
      Dwg().Details.Type17 = {r17};
      const int before = CountText("Hh=12/9"), plain = CountText("Hh=12");
      DrawDetail(control.Lent(), type, 1, kX, kY, &h);
      EXPECT_EQ(CountText("Hh=12/9") - before, webLeg == 9 ? 2 : 0);
      if (webLeg == 12) {
        EXPECT_GE(CountText("Hh=12") - plain, 2);
      }
    }
  }
}

// The stiffeners across the column (11 mm here; of 8 and 9 across the lower column, under the
// step) are welded to its web: their "Hh=" is the leg the joint's parts hold, the one the rooms
// are checked on: the leg given as the rule of welds no check sizes takes it (UncheckedFilletLeg:
// capped at floor(1.2 x the thinner of the web and the stiffener, raised to the least leg of the
// thicker) where the record gives the web. A column top (10, 17) gives its web leg (its one leg
// where it has one): one leg 10 on a 6 mm web: floor(7.2) = 7; on an 8 mm web floor(9.6) = 9; on
// a 12 mm web the 11 mm stiffener caps at 13, the leg 10 stays; legs 12/9 on a 10 mm web: the web
// leg 9 (cap 12); one leg 5 on an 8 mm web: raised to 6, the least leg of the 11 mm stiffener; a
// record without the web: the web leg as given (12/9: 9, where the flange leg 12 was labelled).
// The cleat joints (8, 9) give the starting leg of the column's own welds, 6 here, as the
// calculation checks them: 6 on every web (the cap 7 and more, the least leg of 11 mm 6).
TEST_F(ColumnTop, StiffenerWeldsTakeTheWebsCappedLeg) {
  struct Case {
    int web, flangeLeg, webLeg;
    const char* label;       // 10, 17
    const char* cleatLabel;  // 8, 9
  } cases[] = {{6, 10, 0, "Hh=7", "Hh=6"},   {8, 10, 0, "Hh=9", "Hh=6"},
               {12, 10, 0, "Hh=10", "Hh=6"}, {10, 12, 9, "Hh=9", "Hh=6"},
               {0, 10, 0, "Hh=10", "Hh=6"},  {0, 12, 9, "Hh=9", "Hh=6"},
               {8, 5, 0, "Hh=6", "Hh=6"}};
  for (const int type : {8, 9, 10, 17}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(type) + " web " + std::to_string(c.web));
      VdrawControl fresh;
      SetUpDrawingDocument(fresh.Lent(), Dwg());
      DetailRecord8 r8 = Type8Record();
      DetailRecord9 r9 = Type9Record(4);
      DetailRecord10 r10 = Type10Record();
      DetailRecord17 r17 = Type17Record();
      r8.ColumnWebThickness = r9.ColumnWebThickness = c.web;
      r10.ColumnWebThickness = r17.ColumnWebThickness = c.web;
      r8.StiffenerThickness = r9.StiffenerThickness = 11;
      r10.Plates.StiffenerThickness = r17.Plates.StiffenerThickness = 11;
      DetailHeader* const headers[] = {&r8, &r9, &r10, &r17};
      DetailHeader& h = *headers[type == 8 ? 0 : type == 9 ? 1 : type == 10 ? 2 : 3];
      h.WeldLeg = c.flangeLeg;
      h.WebWeldLeg = c.webLeg;
      Dwg().Details.Type8 = {r8};
      Dwg().Details.Type9 = {r9};
      Dwg().Details.Type10 = {r10};
      Dwg().Details.Type17 = {r17};
      DrawDetail(fresh.Lent(), type, 1, kX, kY, &h);
      // The stiffeners' two outer faces carry "D=11" with their "Hh=" beside it.
      const char* label = type >= 10 ? c.label : c.cleatLabel;
      EXPECT_EQ(WeldsAfter(fresh.Document().Figures(), "D=11"),
                (std::vector<std::string>{label, label}));
    }
  }
}

}  // namespace
}  // namespace vek::dwg
