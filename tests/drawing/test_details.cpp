// The connection details on the drawing control in memory at the detail scale 20, each drawn at a
// reference point of the test's choosing: the shared foot-of-perpendicular routine, the plates,
// stubs, welds, bolts, holes, callouts, view numbers, schedule rows and dimensions of types 1, 2,
// 3 and 6, with the points worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "detailtest.h"
#include "drawing/detailframe.h"
#include "drawing/details.h"
#include "drawing/detailstatus.h"
#include "drawing/document.h"
#include "drawing/exportrun.h"
#include "drawing/drawingmodel.h"
#include "drawing/schedule.h"
#include "drawing/numberformat.h"
#include "drawingfolder.h"
#include "platform/vdraw/vdrawcontrol.h"

namespace vek::dwg {
namespace {

using vdraw::Figure;
using vdraw::FigureKind;
using vdraw::VdrawControl;
using detailtest::Details;
using detailtest::kEps;
using detailtest::kX;
using detailtest::DrawDetail;
using detailtest::kY;
using detailtest::Near;
using detailtest::SlopedFields;

TEST(LineCircleMidPoint, FootOfThePerpendicular) {
  struct Case {
    double x1, y1, x2, y2, px, py, rx, ry;
  };
  const Case cases[] = {
      {0, 5, 10, 5, 3, 1, 3, 5},  // horizontal line through (0, 5)
      {2, 0, 2, 10, 6, 4, 2, 4},  // vertical line x = 2
      {0, 0, 1, 1, 2, 0, 1, 1},   // the diagonal
      {0, 0, 4, 2, 1, 3, 2, 1},   // slope 1/2: foot at t = 0.5 of (4, 2)
  };
  for (const Case& c : cases) {
    double rx = -1, ry = -1;
    LineCircleMidPoint(rx, ry, c.x1, c.y1, c.x2, c.y2, c.px, c.py);
    EXPECT_NEAR(rx, c.rx, 1e-9) << c.px << "," << c.py;
    EXPECT_NEAR(ry, c.ry, 1e-9) << c.px << "," << c.py;
  }
}

DetailRecord1 Type1Record(int mark) {
  DetailRecord1 r;
  r.ConnectionNumber = mark;
  r.TypeCode = 1;
  r.DetailMark = mark;
  r.WebThickness = 8;
  r.FlangeThickness1 = 10;
  r.FlangeWidth = 150;
  r.FlangeThickness2 = 12;
  r.PlateWidth = 180;
  r.PlateLength = 350;
  r.SectionWidth = 150;
  r.MemberDepth = 300;
  r.SideFlangeThickness = 10;
  r.PlateThickness = 10;
  return r;
}

// All slopes 0: yT = Y - 1.25 and yB = Y - 16.25 (the member centred on the 350 mm plate).
TEST_F(Details, Type1LevelMembersPlateMarkAndFrontView) {
  Dwg().Details.Type1 = {Type1Record(7)};
  DrawDetail(control.Lent(), 1, 1, kX, kY);
  ExpectTitleAndLayers("7");
  const double yT = kY - 1.25, yB = kY - 16.25, xR = kX + 0.5;
  // Level edges 20 units long, inner lines 0.5 inside, breaks at the far ends.
  EXPECT_TRUE(HasLine("DuongBao", kX, yT, kX - 20, yT));
  EXPECT_TRUE(HasLine("DuongBao", kX, yT - 0.5, kX - 20, yT - 0.5));
  EXPECT_TRUE(HasLine("DuongBao", xR, yB, xR + 20, yB));
  EXPECT_TRUE(HasLine("DuongBao", xR, yB + 0.5, xR + 20, yB + 0.5));
  // The ticks hang from the top inner lines and rise from the bottom ones, on both sides.
  EXPECT_EQ(TickSide(yT - 0.5, kX - 20, kX - 0.1), -1);
  EXPECT_EQ(TickSide(yT - 0.5, xR + 0.1, xR + 20), -1);
  EXPECT_EQ(TickSide(yB + 0.5, kX - 20, kX - 0.1), 1);
  EXPECT_EQ(TickSide(yB + 0.5, xR + 0.1, xR + 20), 1);
  EXPECT_EQ(CountText("D=10"), 2);
  EXPECT_EQ(CountText("D=12"), 2);
  EXPECT_EQ(CountText("Hh=6"), 4);
  EXPECT_EQ(CountText("Hh=8"), 1);
  // One new mark (5) shown in both views, and view 3.
  EXPECT_EQ(CountText("-10x180x350"), 2);
  EXPECT_EQ(CountText("5"), 2);
  EXPECT_EQ(CountText("3"), 2);
  EXPECT_EQ(CountText("3-3"), 1);
  const DrawingModel& m = Dwg();
  EXPECT_EQ(m.PlateMarkCounter, 5);
  EXPECT_EQ(m.ViewNumberCounter, 3);
  ASSERT_EQ(m.ScheduleRows.size(), 5u);
  EXPECT_EQ(m.ScheduleRows[4].Quantity, 1);
  EXPECT_NEAR(m.ScheduleRows[4].Thickness, 0.010, 1e-15);
  EXPECT_NEAR(m.ScheduleRows[4].Area, 0.18 * 0.35, 1e-15);
  // The front view's plate at x0 = X + 20 + 35, the section's top flange at yT centred on it.
  const double x0 = kX + 55;
  bool plate = false, flange = false;
  for (const Figure* f : Of(FigureKind::Polyline, "DuongBao")) {
    plate |= Near(f->points[0].x, x0) && Near(f->points[0].y, kY) && Near(f->points[2].x, x0 + 9) &&
             Near(f->points[2].y, kY - 17.5);
    flange |= Near(f->points[0].x, x0 + 0.75) && Near(f->points[0].y, yT) &&
              Near(f->points[2].x, x0 + 8.25);
  }
  EXPECT_TRUE(plate);
  EXPECT_TRUE(flange);
  EXPECT_EQ(DimTexts(), (std::vector<std::string>{"350", "300", "180", "150"}));
}

// A joint whose member's web welds have a leg of their own (12 on the flanges, 9 on the web):
// the flange texts say the flanges' leg, the weld note of the front view both ("Hh=12/9"); the
// next detail, of one leg, says only its own.
TEST_F(Details, Type1FlangeAndWebWeldLegs) {
  DetailRecord1 two = Type1Record(7), one = Type1Record(8);
  two.WeldLeg = 12;
  two.WebWeldLeg = 9;
  one.WeldLeg = 10;
  Dwg().Details.Type1 = {two, one};
  DrawDetail(control.Lent(), 1, 1, kX, kY, &Dwg().Details.Type1[0]);
  EXPECT_EQ(CountText("Hh=12"), 4);
  EXPECT_EQ(CountText("Hh=12/9"), 1);
  EXPECT_EQ(Dwg().WebWeldHeight, 0);
  EXPECT_EQ(Dwg().WeldHeight2, 8);
  DrawDetail(control.Lent(), 1, 2, kX, kY - 100, &Dwg().Details.Type1[1]);
  EXPECT_EQ(CountText("Hh=10"), 5);
  EXPECT_EQ(CountText("Hh=12/9"), 1);
}

// A ridge of type 1 whose rafters differ: the left 280 deep, the right 300 (the record's), both
// level at the ridge node 7: each drawn at its own depth on the plate, the left bottom edge at
// yT - 280 / 20 = yT - 14, the right at yT - 15.
TEST_F(Details, Type1EachMemberAtItsOwnDepth) {
  DrawingModel& m = Dwg();
  m.Details.Type1 = {Type1Record(7)};
  Doan_dam left, right;
  left.X1 = 0, left.Y1 = 6, left.X2 = 12, left.Y2 = 6, left.h1 = 0.3, left.h2 = 0.28;
  right.X1 = 12, right.Y1 = 6, right.X2 = 24, right.Y2 = 6, right.h1 = 0.3, right.h2 = 0.3;
  m.RafterSegments = {left, right};
  m.Nodes = {{7, 12, 6}};
  DrawDetail(control.Lent(), 1, 1, kX, kY);
  const double yT = kY - 1.25, xR = kX + 0.5;
  EXPECT_TRUE(HasLine("DuongBao", kX, yT - 14, kX - 20, yT - 14));
  EXPECT_TRUE(HasLine("DuongBao", xR, yT - 15, xR + 20, yT - 15));
  m.RafterSegments.clear();
  m.Nodes.clear();
}

TEST_F(Details, TwoType1RecordsTakeConsecutiveMarksAndViews) {
  Dwg().Details.Type1 = {Type1Record(2), Type1Record(4)};
  Dwg().Details.Type1[1].SlopeTopLeft = 6;
  DrawDetail(control.Lent(), 1, 1, kX, kY);
  DrawDetail(control.Lent(), 1, 2, kX + 380, kY);
  EXPECT_EQ(CountText("3-3"), 1);
  EXPECT_EQ(CountText("4-4"), 1);
  EXPECT_EQ(CountText("5"), 2);
  EXPECT_EQ(CountText("6"), 2);
  ASSERT_EQ(Dwg().ScheduleRows.size(), 6u);
  EXPECT_EQ(Dwg().ScheduleRows[5].Quantity, 1);
  // The sloped left top edge falls 20 tan 6 at its far end, its ticks still below the inner line.
  const double x = kX + 380, yT = kY - 1.25, drop = 20 * std::tan(6 * std::acos(-1.0) / 180);
  EXPECT_TRUE(HasLine("DuongBao", x, yT, x - 20, yT - drop));
}


DetailRecord2 Type2Record(int n) {
  DetailRecord2 r;
  static_cast<DetailRecord1&>(r) = Type1Record(31);
  r.TypeCode = 2;
  r.PlateThickness = 20;
  r.PlateWidth = 250;
  r.PlateLength = 700;
  r.SectionWidth = 200;
  r.MemberDepth = 600;
  r.FlangeWidth = 200;
  r.BoltsPerRow = n;
  r.BoltDiameter = 20;
  r.HoleDiameter = 22;
  r.BoltGauge = 120;
  r.BoltEdgeDistance = 50;
  return r;
}

class Type2 : public Details {
 protected:
  void Draw(int n) {
    Dwg().Details.Type2 = {Type2Record(n)};
    DrawDetail(control.Lent(), 2, 1, kX, kY);
  }
  // The side view's bolt axes (axis-layer lines left of the front view): their levels.
  std::vector<double> SideBoltLevels() const {
    std::vector<double> r;
    for (const Figure* f : Of(FigureKind::Line, "Truc"))
      if (f->points[0].x < kX + 20) r.push_back(f->points[0].y);
    return r;
  }
  int CirclesOfRadius(const std::string& layer, double radius) const {
    int k = 0;
    for (const Figure* f : Of(FigureKind::Circle, layer)) k += Near(f->radius, radius);
    return k;
  }
};

// n = 4 over h - 2e = 500: the pitch 166.67 set out at 166 (rounded down, so that the last bolt
// stands no nearer the far flange than e), the first bolt 100 below the plate's top
// (e' = 350 - 300 + 50), the bolts 2.5 + 2.5 units below Y and then every 8.3 units.
TEST_F(Type2, FourBoltsPerRowRoundedPitchMarksAndHoleLabel) {
  Draw(4);
  ExpectTitleAndLayers("31");
  const std::vector<double> levels = SideBoltLevels();
  ASSERT_EQ(levels.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(levels[static_cast<std::size_t>(k)], kY - 5 - 8.3 * k, kEps);
  EXPECT_EQ(CirclesOfRadius("DuongBao", 0.5), 8);  // bolts of the front view
  EXPECT_EQ(CirclesOfRadius("Note", 0.55), 8);     // holes of the second plate
  // Both plates under mark 5 (three callouts), the bolts under 6.
  EXPECT_EQ(CountText("-20x250x700"), 3);
  EXPECT_EQ(CountText("8 BULONG M20x70"), 1);
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 6u);
  EXPECT_EQ(m.ScheduleRows[4].Quantity, 2);
  const kieu_pt_thongke& bolts = m.ScheduleRows[5];
  EXPECT_EQ(bolts.Quantity, 8);
  // Through two 20 mm plates: 40 + 2 washers 3 + nut 16 + 2 pitches 2.5 = 67, to 70.
  EXPECT_EQ(bolts.ShapeText, "BU LONG %%c20");
  EXPECT_DOUBLE_EQ(bolts.Length, 0.07);
  EXPECT_EQ(bolts.Area, 0);
  EXPECT_NEAR(bolts.MassPerMetre, 2.466, 5e-4);
  // The chain closes on the plate: 100 + 3 x 166 and the 102 left of 700 below the last bolt.
  // The gauge across each plate view from both edges: 65 + 120 + 65 = 250.
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"700", "600", "250", "200", "65", "120", "65", "65", "120",
                                      "65", "100", "3x166=498", "102"}));
  // The label of the lowest right hole (x1 + 9.25, Y - 29.9: 100 + 498 below the plate's top,
  // where the chain sets it out) runs to the plate's edge plus eight characters ("LO %%c22") of
  // 2.5 units.
  const double x1 = kX + 125;
  EXPECT_TRUE(HasLine("Note", x1 + 9.25, kY - 29.9, x1 + 12.5 + 20, kY - 29.9));
  const Figure* label = Text("LO %%c22");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->points[0].x, x1 + 12.5 + 10, kEps);
}

// Where the design steps at the splice the rows are pitched over the shallower member's 400 from
// the members' tops (the record's closing value): n = 4 over 400 - 100 = 300 at 100, the first
// bolt 100 below the plate's top as before, the last 100 + 300 = 400 (inside the 400 member's
// bottom flange, 50 over its face), and the chain closes with the 300 left to the plate's 700.
TEST_F(Type2, RowsAcrossAStepSetOnTheShallowerMember) {
  DetailRecord2 r = Type2Record(4);
  r.BoltRowDepth = 400;
  Dwg().Details.Type2 = {r};
  DrawDetail(control.Lent(), 2, 1, kX, kY);
  const std::vector<double> levels = SideBoltLevels();
  ASSERT_EQ(levels.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(levels[static_cast<std::size_t>(k)], kY - 5 - 5 * k, kEps);
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"700", "600", "250", "200", "65", "120", "65", "65", "120",
                                      "65", "100", "3x100=300", "300"}));
  // The hole label at the lowest right hole, 400 below the plate's top.
  const double x1 = kX + 125;
  EXPECT_TRUE(HasLine("Note", x1 + 9.25, kY - 20, x1 + 12.5 + 20, kY - 20));
}

// One bolt per row stands e below the member's top with no pitch; none (or fewer) per row draws no
// bolt, no hole and no bolt mark, and the next mark follows the plates'.
TEST_F(Type2, OneAndNoBoltPerRow) {
  Draw(1);
  EXPECT_EQ(SideBoltLevels(), (std::vector<double>{kY - 5}));
  EXPECT_EQ(CirclesOfRadius("DuongBao", 0.5), 2);
  EXPECT_EQ(CountText("2 BULONG M20x70"), 1);
  EXPECT_EQ(DimTexts(), (std::vector<std::string>{"700", "600", "250", "200", "65", "120", "65",
                                                  "65", "120", "65", "100", "600"}));
  EXPECT_TRUE(HasLine("Note", kX + 125 + 9.25, kY - 5, kX + 125 + 32.5, kY - 5));

  // A negative count, as a 16-bit quantity some 65,000 bolts, draws and lists none either.
  DrawingModel& m = Dwg();
  for (const int none : {0, -1}) {
    SCOPED_TRACE(none);
    m.PlateMarkCounter = 6;
    m.ScheduleRows.resize(6);
    VdrawControl other;
    SetUpDrawingDocument(other.Lent(), m);
    m.Details.Type2 = {Type2Record(none)};
    m.Details.Type1 = {Type1Record(9)};
    DrawDetail(other.Lent(), 2, 1, kX, kY);
    DrawDetail(other.Lent(), 1, 1, kX + 380, kY);
    int boltTexts = 0, bolts = 0, holes = 0, labels = 0;
    for (const Figure& f : other.Document().Figures()) {
      boltTexts += f.kind == FigureKind::Text && f.text.find("BULONG") != std::string::npos;
      bolts += (f.kind == FigureKind::Line && f.layer == "Truc" && f.points[0].x < kX + 20) ||
               (f.kind == FigureKind::Circle && f.layer == "DuongBao" && Near(f.radius, 0.5));
      holes += f.kind == FigureKind::Circle && f.layer == "Note" && Near(f.radius, 0.55);
      labels += f.kind == FigureKind::Text && f.text.rfind("LO ", 0) == 0;
    }
    EXPECT_EQ(boltTexts, 0);
    EXPECT_EQ(bolts, 0);
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(labels, 0);
    // Marks: 5 and 6 before; plates 7, then the type-1 plate 8 and no bolt row.
    EXPECT_EQ(m.PlateMarkCounter, 8);
    ASSERT_EQ(m.ScheduleRows.size(), 8u);
    EXPECT_EQ(m.ScheduleRows[6].Quantity, 2);
    EXPECT_EQ(m.ScheduleRows[7].Quantity, 1);
    EXPECT_TRUE(m.ScheduleRows[7].ShapeText.empty());
  }
}


// A level top flange (aR = 0) puts the stiffener's foot P = (X - 25, Y - 25) straight under the
// flange's inner face at Y - 0.5; its second face, 0.5 to the left, is 24.5 units long: 490 mm.
TEST_F(Details, Type3LevelTopFlangeStiffenerAndThreeMarks) {
  DetailRecord3 r;
  SlopedFields(r, 3, 21);
  r.BoltsPerRow = 3;
  r.BoltDiameter = 20;
  r.HoleDiameter = 22;
  r.BoltGauge = 120;
  r.BoltEdgeDistance = 50;
  r.JointHeight = 500;
  Dwg().Details.Type3 = {r};
  DrawDetail(control.Lent(), 3, 1, kX, kY);
  ExpectTitleAndLayers("21");
  const double xh = kX - 25, yP = kY - 25;
  EXPECT_TRUE(HasLine("DuongBao", xh, yP, xh, kY - 0.5));
  EXPECT_TRUE(HasLine("DuongBao", xh - 0.5, yP, xh - 0.5, kY - 0.5));
  EXPECT_EQ(Dwg().Details.Type3[0].StiffenerLength, 490);
  EXPECT_EQ(CountText("-10x95x490"), 1);
  EXPECT_EQ(CountText("-20x250x600"), 3);  // side view and both plans, one mark
  EXPECT_EQ(CountText("5"), 3);
  EXPECT_EQ(CountText("6 BULONG M20x70"), 1);
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 8u);
  EXPECT_EQ(m.ScheduleRows[4].Quantity, 2);
  EXPECT_EQ(m.ScheduleRows[5].Quantity, 2);
  EXPECT_NEAR(m.ScheduleRows[5].Area, 0.095 * 0.49, 1e-15);
  EXPECT_EQ(m.ScheduleRows[6].Quantity, 6);
  EXPECT_EQ(m.ScheduleRows[6].ShapeText, "BU LONG %%c20");
  EXPECT_DOUBLE_EQ(m.ScheduleRows[6].Length, 0.07);  // 2 x 20 + 27 = 67
  ExpectEndStrip(m, 7);
  // H1, then the plan's L, h, b, bs, both gauges from the plate's edges (65 + 120 + 65 = 250)
  // and the chain e' = 100, p = 200.
  EXPECT_EQ(DimTexts(),
            (std::vector<std::string>{"500", "600", "500", "250", "200", "65", "120", "65", "65",
                                      "120", "65", "100", "2x200=400", "100"}));
}

// A knee is drawn with its sloped member coming from the left onto the column, as a frame's
// right knee stands; the left knee (the rafter leaving its node towards +X) is written as the
// mirror image of the drawing under its title, the right one is not.
TEST_F(Details, LeftKneeWrittenAsTheMirrorImage) {
  for (const auto& [farX, mirrored] : {std::pair{12.0, true}, std::pair{-12.0, false}}) {
    ResetDrawingModel();
    SetDrawingDefaults();
    Dwg().DrawingTextHeight = 2.5;
    Dwg().DetailScale = 20;
    VdrawControl knee;
    SetUpDrawingDocument(knee.Lent(), Dwg());
    DetailRecord6 r;
    SlopedFields(r, 6, 22);
    r.JointHeight = 500;
    Dwg().Details.Type6 = {r};
    Dwg().Nodes = {{22, 0, 6}, {23, farX, 7.2}};
    Doan_dam rafter;
    rafter.X1 = 0, rafter.Y1 = 6, rafter.X2 = farX, rafter.Y2 = 7.2;
    Dwg().RafterSegments = {rafter};
    DrawDetail(knee.Lent(), 6, 1, kX, kY, &Dwg().Details.Type6.front(), true);
    int notes = 0;
    for (const Figure& f : knee.Document().Figures()) notes += f.text == "LẤY ĐỐI XỨNG HÌNH VẼ";
    EXPECT_EQ(notes, mirrored ? 1 : 0) << farX;
  }
}

// One welded plate: the plate (quantity 1) and the stiffener pair (2); with aR = 0 the second
// face starts ts = 0.5 units right of P on the plate and rises to F' 0.5 left of F.
TEST_F(Details, Type6TwoMarksAndTheStiffenersSecondFace) {
  DetailRecord6 r;
  SlopedFields(r, 6, 22);
  r.JointHeight = 500;
  Dwg().Details.Type6 = {r};
  DrawDetail(control.Lent(), 6, 1, kX, kY);
  ExpectTitleAndLayers("22");
  const double xh = kX - 25, yP = kY - 25;
  EXPECT_TRUE(HasLine("DuongBao", xh + 0.5, yP, xh - 0.5, kY - 0.5));
  EXPECT_EQ(Dwg().Details.Type6[0].StiffenerLength, 490);  // 20 hypot(1, 24.5) = 490.4
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 7u);
  EXPECT_EQ(m.ScheduleRows[4].Quantity, 1);
  EXPECT_NEAR(m.ScheduleRows[4].Thickness, 0.02, 1e-15);
  EXPECT_EQ(m.ScheduleRows[5].Quantity, 2);
  ExpectEndStrip(m, 6);
  EXPECT_EQ(CountText("-20x250x600"), 2);
  EXPECT_EQ(DimTexts(), (std::vector<std::string>{"500", "600", "500", "250", "200"}));
}

// The portal's connections as details of types 1, 2, 3 and 6 after the member plates: the
// schedule rows follow the member rows with consecutive marks in type order.
TEST(DetailSheet, ScheduleRowsFollowTheMemberPlates) {
  dwgtest::DrawingFolder folder;
  folder.PortalTrio();
  std::filesystem::copy_file(testsupport::FixtureFile("drawing/details.lke"), folder.File(".lke"),
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(ReadDrawingData());
  VdrawControl control;
  RunDrawingExport(control.Lent());
  const DrawingModel& m = Dwg();
  const std::vector<int> quantities = {1, 1, 2, 8, 2, 2, 6, 1, 1, 2, 1};
  const int first = m.ScheduleRowCount - static_cast<int>(quantities.size());
  ASSERT_GT(first, 0);
  EXPECT_EQ(m.ScheduleRows[static_cast<std::size_t>(first - 1)].Area, 0);  // a member plate
  for (std::size_t i = 0; i < quantities.size(); ++i)
    EXPECT_EQ(m.ScheduleRows[static_cast<std::size_t>(first) + i].Quantity, quantities[i]) << i;
  // The example's connection settings: high-strength bolts designed with f_hb = RK = 25550 T/m2
  // = 255.5 MPa, which class 8.8 covers (0.7 x 800 = 560); the schedule's note gives their
  // pretension f_hb A_bn = 255.5 x pi / 4 (20 - 0.9382 x 2.5)^2 = 62.5 kN and the faying
  // surfaces' friction factor HSMS.
  EXPECT_EQ(m.ScheduleRows[static_cast<std::size_t>(first) + 3].ShapeText,
            "BU LONG CĐC 8.8 %%c20");
  int notes = 0;
  for (const vdraw::Figure& f : control.Document().Figures())
    notes += f.text == "BU LONG CĐC 8.8: lực căng trước M20 63 kN; mặt tiếp xúc hệ số ma sát 0.5" ||
             f.text == "mặt tiếp xúc (ma sát 0.5): phun cát hoặc bi kim loại, phủ keo ma sát";
  EXPECT_EQ(notes, 2);
  // The preparation is the least of the code's table that reaches the factor.
  for (const auto& [mu, prep] : std::vector<std::pair<double, std::string>>{
           {0.25, "không gia công"},
           {0.3, "làm sạch bằng bàn chải sắt, không sơn"},
           {0.42, "làm sạch bằng ngọn lửa, không sơn"},
           {0.58, "phun cát thạch anh hoặc bi kim loại, không sơn"},
           {0.6, "xử lý đạt hệ số ma sát trên theo thí nghiệm"}})
    EXPECT_EQ(FayingSurfacePreparation(mu), prep) << mu;
  // In mm once the schedule is drawn: two 16 mm plates, 32 + 27 = 59, to 60.
  EXPECT_DOUBLE_EQ(m.ScheduleRows[static_cast<std::size_t>(first) + 3].Length, 60);
  EXPECT_EQ(m.ViewNumberCounter, m.MemberPlateCount + 5);
  ResetDrawingModel();
}

// The portal's details with the type-2 joint (connection 3) not satisfied and welded with a 7 mm
// leg: its detail carries the flag beside its title and labels its own welds; its plate and bolt
// rows are marked "KĐ" in the schedule, with the legend under the totals; the other details keep
// the file's weld heights and no flag.
TEST(DetailSheet, FailedJointFlaggedOnItsDetailAndItsRows) {
  dwgtest::DrawingFolder folder;
  folder.PortalTrio();
  std::string lke = testsupport::ReadBytes(testsupport::FixtureFile("drawing/details.lke"));
  const std::size_t at = lke.find("\r\n3 2 3\r\n");
  ASSERT_NE(at, std::string::npos);
  lke.replace(at, 9, "\r\n3 2 3 7 1 3148\r\n");
  testsupport::WriteBytes(folder.File(".lke"), lke);
  ASSERT_TRUE(ReadDrawingData());
  VdrawControl control;
  RunDrawingExport(control.Lent());
  std::vector<std::string> texts;
  for (const Figure& f : control.Document().Figures())
    if (f.kind == FigureKind::Text) texts.push_back(f.text);
  auto count = [&](const std::string& t) { return std::count(texts.begin(), texts.end(), t); };
  EXPECT_EQ(count("KHÔNG ĐẠT k=3.148"), 1);
  EXPECT_EQ(count("CHƯA TÍNH"), 0);
  EXPECT_GE(count("Hh=7"), 1);  // the type-2 detail's own weld
  // Rows of the type-2 detail: its plate pair and its 2 x 4 bolts, and no other.
  const DrawingModel& m = Dwg();
  std::vector<int> failed;
  for (std::size_t i = 0; i < m.ScheduleRows.size(); ++i)
    if (m.ScheduleRows[i].Failed) failed.push_back(m.ScheduleRows[i].Quantity);
  EXPECT_EQ(failed, (std::vector<int>{2, 8}));
  EXPECT_EQ(count("KĐ"), 2);
  EXPECT_EQ(count("KĐ: thuộc chi tiết KHÔNG ĐẠT, không chế tạo"), 1);
  ResetDrawingModel();
}

// A detail's flag: a joint not satisfied by its k shows it; one not satisfied at k 1 or less (a
// rule of its own fails it, named under the flag) shows none, never a k that reads as passing.
TEST(DetailSheet, FailedDetailFlagPrintsNoPassingFactor) {
  const struct {
    int status, k1000;
    const char* flag;
  } cases[] = {{1, 3148, "KHÔNG ĐẠT k=3.148"}, {1, 1001, "KHÔNG ĐẠT k=1.001"},
               {1, 1000, "KHÔNG ĐẠT"},        {1, 696, "KHÔNG ĐẠT"},
               {2, 0, "CHƯA TÍNH"},           {0, 850, ""}};
  for (const auto& c : cases) {
    DetailHeader h;
    h.Status = c.status;
    h.K1000 = c.k1000;
    EXPECT_EQ(FailedDetailText(h), c.flag) << c.status << " " << c.k1000;
  }
}

// Bolt lengths: grip + two washers + nut 0.8 d + two pitches, up in 5 mm steps to 80 and 10 mm
// steps above.
TEST(DetailSheet, BoltLengthsCoverTheirGrip) {
  struct Case {
    double d, grip;
    int length;
  } cases[] = {
      {27, 50, 90},   // 50 + 2 x 4 + 21.6 + 2 x 3 = 85.6
      {30, 70, 110},  // 60 + 10 mm: 70 + 8 + 24 + 7 = 109
      {20, 10, 40},   // 10 + 6 + 16 + 5 = 37
      {20, 53, 80},   // exactly 80
      {20, 54, 90},   // 81: the 10 mm steps
      {16, 20, 45},   // 20 + 6 + 12.8 + 4 = 42.8
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoltLength(c.d, c.grip), c.length) << c.d << " through " << c.grip;
  EXPECT_EQ(PlateWidthText(414, 374, 3), "414/374");
  EXPECT_EQ(PlateWidthText(414, 414.2, 3), "414");
}

}  // namespace
}  // namespace vek::dwg
