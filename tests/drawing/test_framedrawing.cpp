// The frame elevation, the member drawings and the sheet layout on the drawing control in memory:
// plate lengths, callouts, section views, marks, corbels, slope labels and level marks of small
// frames worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "detailtest.h"
#include "drawing/detailframe.h"
#include "drawing/document.h"
#include "drawing/drawingmodel.h"
#include "drawing/elevationparts.h"
#include "drawing/framedrawing.h"
#include "drawing/memberplates.h"
#include "drawing/primitives.h"
#include "drawing/sheetlayout.h"
#include "platform/vdraw/vdrawcontrol.h"

namespace vek::dwg {
namespace {

using vdraw::Figure;
using vdraw::FigureKind;
using vdraw::VdrawControl;

constexpr double kEps = 1e-9;

Doan_dam Rafter(double x1, double y1, double x2, double y2, double h1, double h2) {
  Doan_dam s;
  s.h1 = h1, s.h2 = h2;
  s.tf1 = s.tf2 = 0.01;
  s.bf1 = s.bf2 = 0.2;
  s.tw = 0.006;
  s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
  s.SegmentKind = 1;
  s.SegmentKindText = "TH";
  return s;
}

Doan_cot Column(double x, double y1, double y2, double h, int side, const std::string& name) {
  Doan_cot c;
  static_cast<Doan_dam&>(c) = Rafter(x, y1, x, y2, h, h);
  c.ColumnSide = side;
  c.ColumnName = name;
  return c;
}

class FrameDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawingModel& m = detailtest::SheetAt50();
    m.FrameVariant = 2;
    SetUpDrawingDocument(control.Lent(), m);
  }
  void TearDown() override { ResetDrawingModel(); }

  // The symmetric portal: columns 6 m high and 0.5 m deep, centred on their lines; rafters from
  // the knees (0.5 m deep) to the ridge (0.4 m) at 7.2 m; nodes 1 to 5 from the left base.
  static void Portal() {
    DrawingModel& m = Dwg();
    m.ColumnSegments = {Column(0, 0, 6, 0.5, 1, "A"), Column(24, 0, 6, 0.5, 1, "B")};
    m.RafterSegments = {Rafter(0, 6, 12, 7.2, 0.5, 0.4), Rafter(12, 7.2, 24, 6, 0.4, 0.5)};
    m.Nodes = {{1, 0, 0}, {2, 0, 6}, {3, 12, 7.2}, {4, 24, 6}, {5, 24, 0}};
    m.FrameXMin = 0, m.FrameXMax = 24, m.FrameYMin = 0, m.FrameYMax = 7.2;
  }

  const std::vector<Figure>& Figures() const { return control.Document().Figures(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Figure& f : Figures())
      if (f.kind == FigureKind::Text) texts.push_back(f.text);
    return texts;
  }
  bool HasText(const std::string& text) const {
    const std::vector<std::string> t = Texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // The figures of a kind whose first point is (x, y).
  int CountAt(FigureKind kind, double x, double y, double eps = 1e-6) const {
    int n = 0;
    for (const Figure& f : Figures())
      if (f.kind == kind && std::fabs(f.points[0].x - x) < eps && std::fabs(f.points[0].y - y) < eps)
        ++n;
    return n;
  }
  bool HasLine(double x1, double y1, double x2, double y2, double eps = 1e-6) const {
    for (const Figure& f : Figures()) {
      if (f.kind != FigureKind::Line) continue;
      const auto& a = f.points[0];
      const auto& b = f.points[1];
      if (std::fabs(a.x - x1) < eps && std::fabs(a.y - y1) < eps && std::fabs(b.x - x2) < eps &&
          std::fabs(b.y - y2) < eps)
        return true;
    }
    return false;
  }

  // A frame with a lean-to on the left: columns A (5 m), B and C (7 m, 20 m apart), the lean-to's
  // beam from A's top at 5 m to B at 5.5 m, the ridge at 8.2 m; nodes 1 to 8 from A's base.
  static void LeanToFrame() {
    DrawingModel& m = Dwg();
    m.ColumnSegments = {Column(-6, 0, 5, 0.3, 1, "A"), Column(0, 0, 7, 0.5, 1, "B"),
                        Column(20, 0, 7, 0.5, 1, "C")};
    m.RafterSegments = {Rafter(-6, 5, 0, 5.5, 0.3, 0.3), Rafter(0, 7, 10, 8.2, 0.5, 0.4),
                        Rafter(10, 8.2, 20, 7, 0.4, 0.5)};
    m.Nodes = {{1, -6, 0}, {2, -6, 5}, {3, 0, 0}, {4, 0, 5.5}, {5, 0, 7}, {6, 10, 8.2},
               {7, 20, 7}, {8, 20, 0}};
    m.FrameXMin = -6, m.FrameXMax = 20, m.FrameYMin = 0, m.FrameYMax = 8.2;
  }

  // The lean-to frame with one joint marked: drawn, the level marks standing at y (their uprights
  // 3H high from the level) each checked clear of every ring and bubble; returns how many there
  // are.
  int LeanToFrameLevelMarksClearOfRings(int node, int mark, int type, double y, bool rightOnly) {
    LeanToFrame();
    DrawingModel& m = Dwg();
    m.ConnectionNodes = {node};
    m.MarkByConnection = {{node, mark}};
    m.TypeByConnection = {{node, type}};
    DrawFrame(control.Lent());
    const double H = 2.5;
    std::vector<Figure> circles;
    for (const Figure& f : Figures())
      if (f.kind == FigureKind::Circle && f.radius > 2 * H) circles.push_back(f);
    EXPECT_FALSE(circles.empty());
    int marks = 0;
    for (const Figure& f : Figures()) {
      if (f.kind != FigureKind::Line || std::fabs(f.points[0].y - y) > 1e-6 ||
          std::fabs(f.points[1].y - (y + 3 * H)) > 1e-6 ||
          std::fabs(f.points[0].x - f.points[1].x) > 1e-6 || (rightOnly && f.points[0].x < 0))
        continue;
      ++marks;
      const double x0 = f.points[0].x - 0.71 * H, x1 = f.points[0].x + 4 * H;
      for (const Figure& c : circles) {
        const double dx = std::max({x0 - c.points[0].x, 0.0, c.points[0].x - x1});
        const double dy = std::max({y - c.points[0].y, 0.0, c.points[0].y - (y + 3 * H)});
        EXPECT_GT(std::hypot(dx, dy), c.radius)
            << "level mark at x " << f.points[0].x << " on the circle at (" << c.points[0].x
            << ", " << c.points[0].y << ")";
      }
    }
    return marks;
  }

  VdrawControl control;
};

// The portal's plates: the column flanges end under the rafters' knee depth; each rafter has its
// top flange, web and bottom flange, the bottom one short of the column's half depth.
// The details find the members at a joint's node where the frame gives them, after the elevation
// has moved the marks of the knees of one-sided columns half a column's depth (0.25 m) aside: the
// portal's columns (flanges 240 wide, webs 8) on their lines' +X and -X sides, its rafters' flanges
// 220 wide, webs 6.
TEST_F(FrameDrawing, JointMembersFoundAtTheNodesAsReadAfterTheElevation) {
  Portal();
  DrawingModel& m = Dwg();
  m.ColumnSegments[0].ColumnSide = 2;
  m.ColumnSegments[1].ColumnSide = 3;
  for (Doan_cot& c : m.ColumnSegments) c.bf1 = c.bf2 = 0.24, c.tw = 0.008;
  for (Doan_dam& r : m.RafterSegments) r.bf1 = r.bf2 = 0.22;
  m.ConnectionNodes = {2, 4};
  m.MarkByConnection = {{2, 1}, {4, 2}};
  m.TypeByConnection = {{2, 3}, {4, 3}};
  DrawFrame(control.Lent());
  ASSERT_NEAR(m.Nodes[1].X, 0.25, 1e-9);  // the knee's mark moved onto the column's face
  for (const int node : {2, 4}) {
    SCOPED_TRACE(node);
    const EndSection rafter = RafterAtKnee(m, node), column = ColumnBelowJoint(m, node);
    EXPECT_NEAR(rafter.b, 220, 1e-6);
    EXPECT_NEAR(rafter.tw, 6, 1e-6);
    EXPECT_NEAR(column.b, 240, 1e-6);
    EXPECT_NEAR(column.tw, 8, 1e-6);
  }
}

TEST_F(FrameDrawing, PortalPlatesAndCallouts) {
  Portal();
  double V = 0;
  int index = 0;
  EXPECT_EQ(FindOnColumn(1, 0, 6, V, index), 2);
  EXPECT_DOUBLE_EQ(V, 0.25);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(FindOnColumn(1, 12, 7.2, V, index), 1);
  EXPECT_EQ(FindOnRafter(0, 6, V), 2);
  EXPECT_DOUBLE_EQ(V, 0.5);
  EXPECT_EQ(FindOnRafter(6, 6.6, V), 3);
  EXPECT_NEAR(V, 0.45, 1e-12);
  EXPECT_EQ(FindOnRafter(0, 0, V), 1);

  DrawMemberPlates(control.Lent());
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRowCount, 10);  // two rows per column, three per rafter
  const double rafter = std::sqrt(12.0 * 12 + 1.2 * 1.2);  // 12.05985 m
  // The bottom flange, 250 short of the rafter, runs under its taper (100 mm over the rafter's
  // length): along itself (rafter - 0.25) sqrt(1 + (0.1 / rafter)^2), 11.81026 m.
  const double bottom = (rafter - 0.25) * std::sqrt(1 + 0.01 / (rafter * rafter));
  struct Row {
    int n, quantity;
    double t, b1, b2, L;
  };
  const std::vector<Row> rows = {
      {1, 2, 0.01, 0.2, 0.2, 5.5},          {2, 1, 0.006, 0.48, 0.48, 5.5},
      {5, 1, 0.01, 0.2, 0.2, rafter},       {6, 1, 0.006, 0.48, 0.38, rafter},
      {7, 1, 0.01, 0.2, 0.2, bottom}, {10, 1, 0.01, 0.2, 0.2, bottom}};
  for (const Row& r : rows) {
    const kieu_pt_thongke& row = Dwg().ScheduleRow(r.n);
    EXPECT_EQ(row.Quantity, r.quantity) << r.n;
    EXPECT_NEAR(row.Thickness, r.t, 1e-12) << r.n;
    EXPECT_NEAR(row.WidthStart, r.b1, 1e-12) << r.n;
    EXPECT_NEAR(row.WidthEnd, r.b2, 1e-12) << r.n;
    EXPECT_NEAR(row.Length, r.L, 1e-12) << r.n;
  }
  EXPECT_NEAR(rafter, 12.05985, 1e-5);
  const Doan_dam& left = m.RafterSegments[0];
  EXPECT_EQ(left.Flange1Row, 5);
  EXPECT_EQ(left.WebRow, 6);
  EXPECT_EQ(left.Flange2Row, 7);
  EXPECT_EQ(m.ColumnSegments[1].Flange1Row, 3);
  EXPECT_EQ(m.ColumnSegments[1].Flange2Row, 3);
  // The rafter's web tapers from 480 to 380: its callout names both widths.
  for (const char* text : {"   -10x200x5500", "   -6x480x5500", "-10x200x12060", "-6x480/380x12060",
                           "-10x200x11810"})
    EXPECT_TRUE(HasText(text)) << text;
}

// Cuts at 1/6 and 5/6 of a tapered segment, one of a prismatic one; views five to a line, the
// sixth at (0, -450), titled 1-1 to 6-6; the details continue the numbers.
TEST_F(FrameDrawing, SectionViewsAndCutMarks) {
  Portal();
  DrawMemberPlates(control.Lent());
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.MemberPlateCount, 6);
  ASSERT_EQ(m.MemberPlates.size(), 6u);
  EXPECT_EQ(m.MemberPlates[0].MemberKind, 'D');
  EXPECT_NEAR(m.MemberPlates[0].ViewX, 2, 1e-12);
  EXPECT_NEAR(m.MemberPlates[0].ViewY, 6.2, 1e-12);
  EXPECT_NEAR(m.MemberPlates[1].ViewX, 10, 1e-12);
  EXPECT_DOUBLE_EQ(m.MemberPlates[1].Depth, 0.4);
  EXPECT_EQ(m.MemberPlates[4].MemberKind, 'C');  // the prismatic left column: one view
  EXPECT_NEAR(m.MemberPlates[4].ViewY, 1, 1e-12);
  EXPECT_NEAR(m.MemberPlates[5].ViewX, 24, 1e-12);
  EXPECT_EQ(m.ViewNumberCounter, 6);
  for (int k = 1; k <= 6; ++k)
    EXPECT_TRUE(HasText(std::to_string(k) + "-" + std::to_string(k))) << k;
  // Each view's outline starts at its top-left corner.
  EXPECT_EQ(CountAt(FigureKind::Polyline, 0, -300), 1);
  EXPECT_EQ(CountAt(FigureKind::Polyline, 600, -300), 1);
  EXPECT_EQ(CountAt(FigureKind::Polyline, 0, -450), 1);
  // The sixth view's dimensions: flange width 200 and depth 500 at the detail scale.
  std::vector<std::string> dims;
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::AlignedDim && std::fabs(f.points[0].y + 450) < 20 &&
        f.points[0].x < 50)
      dims.push_back(f.overrideText);
  EXPECT_EQ(dims, (std::vector<std::string>{"200", "500"}));

  DrawAllDetails(control.Lent());
  EXPECT_EQ(Dwg().ViewNumberCounter, 6);
  EXPECT_EQ(Dwg().ScheduleRowCount, 10);
}

// Plate texts with more than three digits of width (written whole, as the schedule lists them),
// rolled masses and the base chain in the order of the segments.
TEST_F(FrameDrawing, PlateTextsRolledMassesAndBaseChain) {
  DrawingModel& m = Dwg();
  // Two rafters spanning between column sides: 6.2 m less 0.3 m of each column's depth.
  Doan_dam wide = Rafter(0, 6, 6.2, 6, 1.2, 1.2), narrow = Rafter(0, 4, 6.2, 4, 1.02, 1.02);
  wide.tw = narrow.tw = 0.008;
  m.RafterSegments = {wide, narrow};
  m.ColumnSegments = {Column(0, 0, 8, 0.3, 2, "A"), Column(6.2, 0, 8, 0.3, 3, "B")};
  m.FrameXMax = 6.2, m.FrameYMax = 8;
  DrawMemberPlates(control.Lent());
  EXPECT_TRUE(HasText("-8x1180x5600"));
  EXPECT_TRUE(HasText("-8x1000x5600"));
  EXPECT_EQ(m.ScheduleRow(5).Quantity, 2);  // one row for both flanges

  EXPECT_EQ(RolledIMassPerMetre("i30"), 36.5);
  EXPECT_EQ(RolledIMassPerMetre("I70B"), 184);
  EXPECT_EQ(RolledIMassPerMetre("TH"), 0);
  m.RafterSegments[0].SegmentKindText = "i30";
  m.ColumnSegments = {Column(0, 0, 6, 0.3, 1, "A"), Column(24, 0, 6, 0.3, 1, "B"),
                      Column(12, 0, 6, 0.3, 1, "C")};
  VdrawControl rolled;
  DrawRolledMembers(rolled.Lent());
  ASSERT_EQ(m.ScheduleRowCount, 5);
  EXPECT_EQ(m.ScheduleRow(4).ShapeText, "i30");
  EXPECT_EQ(m.ScheduleRow(4).MassPerMetre, 36.5);
  EXPECT_NEAR(m.ScheduleRow(4).Length, 6.2, 1e-12);
  EXPECT_EQ(m.ScheduleRow(5).MassPerMetre, 0);
  EXPECT_EQ(m.RafterSegments[1].RolledRow, 5);
  std::vector<std::string> chain;
  for (const Figure& f : rolled.Document().Figures())
    if (f.kind == FigureKind::AlignedDim) chain.push_back(f.overrideText);
  // The bases left to right (0, 12, 24 whatever the segments' order), then the overall length.
  EXPECT_EQ(chain, (std::vector<std::string>{"12000", "12000", "24000"}));
}

// A vertical rafter segment or a level column segment takes the depth of the nearer end; a
// rafter with no joint at either end is still a bar to cut: its two flanges in one row and its
// web, 6000 long.
TEST_F(FrameDrawing, DegenerateSegments) {
  DrawingModel& m = Dwg();
  m.RafterSegments = {Rafter(5, 0, 5, 4, 0.3, 0.5)};
  double V = -1;
  EXPECT_EQ(FindOnRafter(5, 1, V), 3);
  EXPECT_DOUBLE_EQ(V, 0.3);
  EXPECT_EQ(FindOnRafter(5, 3, V), 3);
  EXPECT_DOUBLE_EQ(V, 0.5);
  m.RafterSegments.clear();
  m.ColumnSegments = {Column(0, 3, 3, 0.4, 2, "A")};
  m.ColumnSegments[0].X2 = 4;
  m.ColumnSegments[0].h2 = 0.6;
  int index = 0;
  EXPECT_EQ(FindOnColumn(0, 3.5, 3, V, index), 3);
  EXPECT_DOUBLE_EQ(V, 0.6);
  EXPECT_EQ(index, 1);

  // A free rafter: neither end on a column or another rafter.
  m.ColumnSegments.clear();
  m.RafterSegments = {Rafter(0, 6, 6, 6, 0.5, 0.5)};
  DrawMemberPlates(control.Lent());
  EXPECT_EQ(m.ScheduleRowCount, 2);
  ASSERT_EQ(m.MemberPlateCount, 1);
  EXPECT_EQ(m.ScheduleRow(1).Quantity, 2);
  for (const std::string& t : Texts()) EXPECT_NE(t, "0") << "a callout of a missing row";
  EXPECT_TRUE(HasText("-10x200x6000"));
  EXPECT_TRUE(HasText("-6x480x6000"));
  EXPECT_TRUE(HasText("1-1"));
}

// The elevation: ground line, marks, bases, slope labels and level marks.
TEST_F(FrameDrawing, ElevationMarksAndLevels) {
  Portal();
  DrawingModel& m = Dwg();
  m.ConnectionNodes = {2, 4, 9, 1};  // node 9 is not in the node table
  m.MarkByConnection = {{1, 1}, {2, 2}, {4, 2}, {9, 5}};
  m.RafterSegments.push_back(Rafter(30, 6, 36, 6.1, 0.5, 0.5));   // rises 0.1 m: no label
  m.RafterSegments.push_back(Rafter(40, 5, 46, 5, 0.5, 0.5));      // level: a level mark
  m.DrawingBaseLevel = 0.5;
  DrawFrame(control.Lent());
  const double k = 20;
  // The ground line in colour 9, 4 m beyond the frame on both sides.
  int ground = 0;
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::Line && f.color == 9) {
      ++ground;
      EXPECT_NEAR(f.points[0].x, -4 * k, kEps);
      EXPECT_NEAR(f.points[1].x, 28 * k, kEps);
      EXPECT_NEAR(f.points[0].y, 0, kEps);
    }
  EXPECT_EQ(ground, 1);
  EXPECT_EQ(control.Document().Current().color, 0);
  // Axis marks: at the base node, D / 2 (0.25 m) below a higher node; none for node 9.
  EXPECT_EQ(CountAt(FigureKind::Circle, 0, 0), 2);
  EXPECT_EQ(CountAt(FigureKind::Circle, 0, 5.75 * k), 2);
  EXPECT_EQ(CountAt(FigureKind::Circle, 24 * k, 5.75 * k), 2);
  int axisMarks = 0;
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::Circle && std::fabs(f.radius - 7.5) < kEps) ++axisMarks;
  EXPECT_EQ(axisMarks, 3 * 2);  // the outer circle of each mark's title and its own
  // Column bases: a plate and a bubble with the column's name.
  EXPECT_TRUE(HasText("A"));
  EXPECT_TRUE(HasText("B"));
  // Slope labels of the two portal rafters only.
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("i=10%")), 2);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.rfind("i=", 0) == 0; }),
            2);
  // Level marks at the left, minus the base level: the level rafter, the lowest and highest
  // levels and the top of the left column.
  for (const char* level : {"+4.500", "-0.500", "+6.700", "+5.500"})
    EXPECT_TRUE(HasText(level)) << level;
  // The member plates follow (variant 2).
  EXPECT_GT(Dwg().MemberPlateCount, 0);
}

// A frame without a column on its left line gets no level mark for it (the level rafter, the
// highest level and the right column's top are one level, written once); a column on one side of
// its line moves the connection node by half the first column's depth.
TEST_F(FrameDrawing, NoLeftColumnAndMovedNodes) {
  DrawingModel& m = Dwg();
  m.ColumnSegments = {Column(24, 0, 6, 0.4, 3, "B")};
  m.RafterSegments = {Rafter(0, 6, 24, 6, 0.5, 0.5)};
  m.Nodes = {{4, 24, 6}, {5, 24, 0}};
  m.ConnectionNodes = {4};
  m.MarkByConnection = {{4, 3}};
  m.FrameXMin = 0, m.FrameXMax = 24, m.FrameYMin = 0, m.FrameYMax = 6;
  DrawFrame(control.Lent());
  EXPECT_NEAR(m.Nodes[0].X, 23.8, 1e-12);
  EXPECT_EQ(CountAt(FigureKind::Circle, 23.8 * 20, 5.75 * 20), 2);
  int levels = 0;
  for (const std::string& t : Texts())
    if (t == "+6.000") ++levels;
  EXPECT_EQ(levels, 1);  // the level rafter, the highest level and the column top: one level
}

// The levels of a portal with a lean-to on its left: the lean-to's column top +5.000, its beam
// meeting the main column at +5.500, the eaves +7.000 on both main columns (once), the ground;
// the ridge's +8.200 at the ridge (x = 10 m, 200 units at 1:50), over the rafter (0.4 m deep
// there: its top at 8.6 m, 172 units) on a leader from the ridge down to the rafter's line.
TEST_F(FrameDrawing, LevelsOfEavesBeamsAndRidge) {
  LeanToFrame();
  DrawFrame(control.Lent());
  const std::vector<std::string> texts = Texts();
  for (const char* level : {"+5.000", "+5.500", "+7.000", "+8.200", "0.000"})
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(level)), 1) << level;
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::Text && f.text == "+8.200") {
      EXPECT_GT(f.points[0].x, 200);
      EXPECT_LT(f.points[0].x, 215);
      EXPECT_GT(f.points[0].y, 172);
    }
  EXPECT_TRUE(HasLine(200, 164, 200, 172 + 2.5));  // the leader to the mark's tip
}

// A lean-to's joint marked on its column: the joint's bubble stands beside the column away from the
// beam (mark 5 at node 4: the ring 3H = 7.5 on the column's line 0.25 under the node, y 105, the
// bubble 1.6 x 7.5 = 12 right of and over it, x 12, y 117, spanning y 109.5 to 124.5), where the
// level "+5.500" of the beam's end stands too; its mark (the upright 3H high from the level at
// x, its lines 0.71H left of it and 4H right) stands clear of the bubble and the ring, past them.
TEST_F(FrameDrawing, LeanToLevelClearOfTheJointsBubble) {
  EXPECT_EQ(LeanToFrameLevelMarksClearOfRings(4, 5, 7, 110, true), 1);
  EXPECT_TRUE(HasText("+5.500"));
}

// The leftmost column's top level stands left of the frame; where the joint's ring on a lean-to
// column's top reaches out there, the mark slides further left, its lines off the ring.
TEST_F(FrameDrawing, ColumnTopLevelClearOfTheJointsRing) {
  EXPECT_EQ(LeanToFrameLevelMarksClearOfRings(2, 12, 4, 100, false), 1);
  EXPECT_TRUE(HasText("+5.000"));
}

// The joints at a main column's top (node 5, mark 7; its ring at (0, 135), the bubble asked 12
// left and 12 over it) and on the rafter beside it, x m along (mark 6; its bubble asked 12 left of
// and 12 over its ring, at 20x - 12), under the column top's level "+7.000" raised on a leader up
// the column's line (x 0) from the rafter's top (y 150) a text height up (152.5) and on as far as
// its mark, 3H high and 0.71H + 10.7 wide (the shown text 9.2 wide and 0.6H), must go to keep off
// the texts. Drawn as a sheet draws them (the annotations after the lines), no line runs through
// a mark's bubble (two circles, 7.5 and 7.5 - 0.2H) but its own leader, which ends on it, and the
// line across its middle: at 0.9 m the rafter's bubble, asked across the leader, moves off it
// (not up the line the leader takes later); at 1.3 m it stands 14 right of the line, in reach of
// the mark's lines, which then go over it.
TEST_F(FrameDrawing, JointBubblesOffTheRaisedLevelsLeaderAndMark) {
  for (const double along : {0.9, 1.3}) {
    SCOPED_TRACE(along);
    VdrawControl sheet;
    DrawingModel& m = detailtest::SheetAt50();
    SetUpDrawingDocument(sheet.Lent(), m);
    LeanToFrame();
    m.RafterSegments[0] = Rafter(-6, 5, 0, 6.6, 0.5, 0.5);
    m.Nodes[3] = {4, 0, 6.6};
    m.Nodes.push_back({9, along, 7 + along * 0.12});
    m.ConnectionNodes = {9, 5};
    m.MarkByConnection = {{5, 7}, {9, 6}};
    m.TypeByConnection = {{5, 1}, {9, 2}};
    {
      DeferredAnnotations annotations;
      DrawFrame(sheet.Lent());
      annotations.Flush();
    }
    const std::vector<Figure>& figures = sheet.Document().Figures();
    std::vector<const Figure*> bubbles;
    for (const Figure& a : figures)
      for (const Figure& b : figures)
        if (a.kind == FigureKind::Circle && b.kind == FigureKind::Circle &&
            std::fabs(a.radius - 7.5) < 1e-9 && std::fabs(b.radius - 7) < 1e-9 &&
            std::hypot(a.points[0].x - b.points[0].x, a.points[0].y - b.points[0].y) < 1e-9)
          bubbles.push_back(&a);
    EXPECT_EQ(bubbles.size(), 2u);
    for (const Figure* c : bubbles) {
      const double cx = c->points[0].x, cy = c->points[0].y, r = c->radius;
      const auto on = [&](const vdraw::VdPoint& p) {
        return std::fabs(std::hypot(p.x - cx, p.y - cy) - r) < 1e-6;
      };
      for (const Figure& f : figures) {
        if (f.kind != FigureKind::Line && f.kind != FigureKind::Polyline) continue;
        for (std::size_t i = 1; i < f.points.size(); ++i) {
          const vdraw::VdPoint &a = f.points[i - 1], &b = f.points[i];
          if (f.kind == FigureKind::Line && (on(a) || on(b))) continue;
          const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
          const double t =
              l2 > 0 ? std::clamp(((cx - a.x) * dx + (cy - a.y) * dy) / l2, 0.0, 1.0) : 0;
          EXPECT_GE(std::hypot(a.x + t * dx - cx, a.y + t * dy - cy), r)
              << "the line (" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y
              << ") through the bubble at (" << cx << ", " << cy << ")";
        }
      }
    }
  }
}

// Corbels: brackets on both sides at a node where one crane beam ends and the next starts; a
// crane-beam node missing from the node table gets no corbel and no marks; one without a bracket
// row (a bracket the calculation did not compute) gets its place flagged "CHƯA TÍNH", framed, and
// no corbel or mark.
TEST_F(FrameDrawing, CorbelsSkipWhatTheyCannotPlace) {
  Portal();
  DrawingModel& m = Dwg();
  m.Nodes.push_back({6, 12, 5});
  m.ColumnSegments.push_back(Column(12, 0, 7.2, 0.4, 1, "C"));  // under the ridge
  m.CraneBeamNodes = {{6, 1, 2}, {7, 0, 1}, {4, 1, 0}};  // node 7 unknown, node 4 without a row
  m.CraneBracketRows = {{6, 700, 200, 500, 450, 300, 500, 250}};
  m.MarkByConnection = {{6, 31}, {4, 32}, {7, 33}};
  DrawFrame(control.Lent());
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("31")), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("32")), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("33")), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("+5.000")), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("CHƯA TÍNH")), 1);
  // Centred column: the reference point stays on its line; the top plate runs 0.7 m each way,
  // the level mark stands at Xd + u(0.7) / 2 + 6, the detail mark at Xd - u(0.7) - 6.
  const double x = 12 * 20, y = 5 * 20;
  EXPECT_TRUE(HasLine(x - 14, y, x + 14, y));
  EXPECT_TRUE(HasLine(x + 7 + 6, y, x + 7 + 6, y + 3 * 2.5));
  EXPECT_EQ(CountAt(FigureKind::Circle, x - 14 - 6, y), 2);
}

// The nodes the run computed no joint at for want of a type: each place flagged "CHƯA TÍNH",
// framed, three text heights over its node's level and beside it inside the frame, towards its
// middle (the base at node 1 on its right, x 0; the ridge at node 3 on its right, x 240; the knee
// at node 4 on its left, x 480 at 1:50); a node missing from the node table gets none.
TEST_F(FrameDrawing, NodesWithoutJointTypeFlaggedBesideThem) {
  Portal();
  Dwg().NodesWithoutJointType = {1, 3, 4, 9};
  DrawFrame(control.Lent());
  std::vector<std::pair<double, double>> flags;
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::Text && f.text == "CHƯA TÍNH")
      flags.emplace_back(f.points[0].x, f.points[0].y);
  ASSERT_EQ(flags.size(), 3u);
  std::sort(flags.begin(), flags.end());
  const double H = 2.5;
  const std::vector<std::pair<double, double>> nodes{{0, 0}, {240, 144}, {480, 120}};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_NEAR(flags[i].second, nodes[i].second + 3 * H, 3 * H) << i;
    EXPECT_GT(std::fabs(flags[i].first - nodes[i].first), 3 * H) << i;
    EXPECT_LT(std::fabs(flags[i].first - nodes[i].first), 12 * H) << i;
  }
  EXPECT_GT(flags[0].first, 0);
  EXPECT_GT(flags[1].first, 240);
  EXPECT_LT(flags[2].first, 480);
}

// The grid's pitches by the detail scale, and the steel schedule beside the frame: with nothing
// drawn yet, 50 right of the frame's width.
TEST_F(FrameDrawing, DetailPitchAndSchedule) {
  Portal();
  const double x0 = 24 * 20 + 50;
  struct Case {
    int scale;
    double px, py;
  };
  for (const Case& c : std::vector<Case>{{20, 380, 150}, {25, 380, 150}, {19, 450, 210},
                                         {16, 450, 210}, {15, 650, 300}, {10, 650, 300}}) {
    EXPECT_EQ(DetailPitch(c.scale).x, c.px) << c.scale;
    EXPECT_EQ(DetailPitch(c.scale).y, c.py) << c.scale;
  }
  DrawAllDetails(control.Lent());
  // The schedule's title stands 100 right of its corner x0, 3 H above it.
  ASSERT_TRUE(HasText("Bảng thống kê thép"));
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::Text && f.text == "Bảng thống kê thép") {
      EXPECT_NEAR(f.points[0].x, x0 + 100, kEps);
      EXPECT_NEAR(f.points[0].y, 7.5 - 2.5, kEps);  // centred on 3 H: a height (2 H) / 2 lower
    }
}

// The slope label at drawing scale 100: 15 units along from the lower end, 2 above the segment.
TEST_F(FrameDrawing, SlopeLabel) {
  Dwg().DrawingScale = 100;
  DrawSlopeLabel(control.Lent(), 0, 100, 300, 130);
  ASSERT_EQ(Figures().size(), 3u);
  const double a = std::atan(0.1);
  const Figure& line = Figures()[0];
  EXPECT_NEAR(line.points[0].x, 15 * std::cos(a), 1e-9);
  EXPECT_NEAR(line.points[0].y, 100 + 15 * std::sin(a) + 2, 1e-9);
  EXPECT_NEAR(line.points[1].x, 30 * std::cos(a), 1e-9);
  EXPECT_NEAR(line.points[1].y, 100 + 30 * std::sin(a) + 2, 1e-9);
  EXPECT_EQ(line.layer, "DuongBao");
  const Figure& text = Figures()[1];
  EXPECT_EQ(text.text, "i=10%");
  EXPECT_NEAR(text.rotation, a, 1e-9);
  const Figure& barb = Figures()[2];
  EXPECT_NEAR(barb.points[1].x - barb.points[0].x, 2 * std::cos(a + std::numbers::pi / 9), 1e-9);
  // Falling towards +X: from the lower end (300, 100) back along it, the text turned 360 - a.
  VdrawControl falling;
  DrawSlopeLabel(falling.Lent(), 0, 130, 300, 100);
  const auto& f = falling.Document().Figures();
  ASSERT_EQ(f.size(), 3u);
  EXPECT_NEAR(f[0].points[0].x, 300 - 15 * std::cos(a), 1e-9);
  EXPECT_NEAR(f[1].rotation, 2 * std::numbers::pi - a, 1e-9);
  VdrawControl level;
  DrawSlopeLabel(level.Lent(), 0, 100, 300, 100);
  EXPECT_TRUE(level.Document().Figures().empty());
}

// The elevation's slope labels stand on their own rafter pieces, clear of the joints' marks by
// half a text height: the left rafter's label, whose place (1.5 to 3 m up from the knee) a joint's
// mark at 3 m covers, slides up its piece; the 1 m piece below the ridge, too short to hold a label
// (3 m), leaves its slope to the piece it continues. One label a rafter, as on the portal.
TEST_F(FrameDrawing, SlopeLabelsStandOnTheirPiecesClearOfTheMarks) {
  Portal();
  DrawingModel& m = Dwg();
  m.RafterSegments = {Rafter(0, 6, 11, 7.1, 0.5, 0.41), Rafter(11, 7.1, 12, 7.2, 0.41, 0.4),
                      Rafter(12, 7.2, 24, 6, 0.4, 0.5)};
  m.Nodes.push_back({6, 3, 6.3});
  m.Nodes.push_back({7, 11, 7.1});
  m.ConnectionNodes = {6};
  m.MarkByConnection = {{6, 1}};
  DrawFrame(control.Lent());
  const double k = 20, H = m.DrawingTextHeight;
  std::vector<const Figure*> circles;
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::Circle) circles.push_back(&f);
  ASSERT_FALSE(circles.empty());
  int labels = 0;
  const std::vector<Figure>& figures = Figures();
  for (std::size_t i = 1; i < figures.size(); ++i) {
    if (figures[i].kind != FigureKind::Text || figures[i].text.rfind("i=", 0) != 0) continue;
    ++labels;
    EXPECT_EQ(figures[i].text, "i=10%");
    // The arrow drawn before its text: on the left rafter's long piece or on the right rafter.
    const Figure& arrow = figures[i - 1];
    ASSERT_EQ(arrow.kind, FigureKind::Line);
    const double x1 = std::min(arrow.points[0].x, arrow.points[1].x) / k,
                 x2 = std::max(arrow.points[0].x, arrow.points[1].x) / k;
    EXPECT_TRUE((x1 >= -1e-9 && x2 <= 11 + 1e-9) || (x1 >= 12 - 1e-9 && x2 <= 24 + 1e-9))
        << x1 << " to " << x2 << " m";
    for (const Figure* c : circles) {
      const double ax = arrow.points[0].x, ay = arrow.points[0].y;
      const double dx = arrow.points[1].x - ax, dy = arrow.points[1].y - ay;
      const double t = std::clamp(((c->points[0].x - ax) * dx + (c->points[0].y - ay) * dy) /
                                      (dx * dx + dy * dy),
                                  0.0, 1.0);
      EXPECT_GE(std::hypot(ax + t * dx - c->points[0].x, ay + t * dy - c->points[0].y),
                c->radius + 0.5 * H - 1e-9)
          << "the arrow at " << x1 << " to " << x2 << " m";
    }
  }
  EXPECT_EQ(labels, 2);
}

// The section table's rows and labels around the frame; a 1200 mm flange is written 1.2E3.
TEST_F(FrameDrawing, SectionTable) {
  Portal();
  DrawingModel& m = Dwg();
  m.RafterSegments[0].bf2 = 1.2;
  m.WeldHeight1 = 6;
  m.FrameVariant = 1;
  DrawSectionTable(control.Lent());
  std::vector<std::string> dims;
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::AlignedDim) dims.push_back(f.overrideText);
  const std::vector<std::string> expected = {
      "12000", "12000", "1.2E3*10", "200*10", "(500-400)*6", "(400-500)*6", "200*10", "200*10",
      "6", "6",
      // left column: length, flange 2, web, flange 1, weld; then the right column
      "6000", "200*10", "(500-500)*6", "200*10", "6",
      "6000", "200*10", "(500-500)*6", "200*10", "6",
      // the base chain: one span, which is the overall length too
      "24000"};
  EXPECT_EQ(dims, expected);
  for (const char* label : {"Cánh dưới", "BụNG", "Cánh trên", "Đường hàn", "Cánh TRONG", "Bụng",
                            "Cánh ngoài"})
    EXPECT_TRUE(HasText(label)) << label;
  // The rafter rows above the frame: the bottom-flange row 30 above the ridge.
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::AlignedDim && f.overrideText == "1.2E3*10") {
      EXPECT_NEAR(f.points[0].y, 7.2 * 20 + 30, kEps);
    }
  EXPECT_EQ(control.Document().Current().textStyle, "Arial");
}

// The bracket towards -X, its points worked out by hand at drawing scale 50 (u(v) = 20 v, t 0.2,
// t2 0.4): root 0.6 deep, tip 0.3, tip 1.0 and column face 0.4 away, beam axis at 0.8, beam 0.25
// wide and 0.5 deep.
TEST_F(FrameDrawing, CraneBracketPoints) {
  DrawCraneBracket1(control.Lent(), 100, 200, 0.6, 0.3, 1.0, 0.4, 0.8, 0.25, 0.5);
  // k = (1.0 - 0.8) x (0.6 - 0.3) / (1.0 - 0.4) = 0.1: the rib ends 0.4 m below the top.
  const std::vector<std::array<double, 4>> lines = {
      {100, 200, 80, 200},     {100, 199.8, 80, 199.8},      // top plate
      {80, 200, 80, 194},      {79.8, 200, 79.8, 194},       // tip plate
      {80, 194, 92, 188},      {79.8, 194, 92, 187.8},       // sloping bottom
      {92, 187.8, 100, 187.8}, {92, 188, 100, 188},          // level bottom
      {84, 200, 84, 192},      {83.8, 200, 83.8, 192},       // rib
      {81.5, 200, 81.5, 210},  {86.5, 200, 86.5, 210},       // beam sides
      {81.5, 200.2, 86.5, 200.2}, {81.5, 200.4, 86.5, 200.4},
      {81.5, 210, 86.5, 210},  {81.5, 209.8, 86.5, 209.8},
      {84.2, 209.8, 84.2, 200.4}, {84, 209.8, 84, 200.4}};   // beam web
  ASSERT_EQ(Figures().size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Figure& f = Figures()[i];
    EXPECT_NEAR(f.points[0].x, lines[i][0], 1e-9) << i;
    EXPECT_NEAR(f.points[0].y, lines[i][1], 1e-9) << i;
    EXPECT_NEAR(f.points[1].x, lines[i][2], 1e-9) << i;
    EXPECT_NEAR(f.points[1].y, lines[i][3], 1e-9) << i;
    EXPECT_EQ(f.layer, "DuongBao");
  }
  // The tip over the column face: the rib ends at the tip depth.
  VdrawControl flat;
  DrawCraneBracket2(flat.Lent(), 100, 200, 0.6, 0.3, 0.4, 0.4, 0.2, 0.25, 0.5);
  const auto& f = flat.Document().Figures();
  ASSERT_EQ(f.size(), lines.size());
  EXPECT_NEAR(f[8].points[0].x, 104, 1e-9);  // the rib at X + u(0.2)
  EXPECT_NEAR(f[8].points[1].y, 194, 1e-9);
  EXPECT_NEAR(f[2].points[0].x, 108, 1e-9);  // the tip at X + u(0.4)
  // Both sides: one top plate across, two tips, two slopes, one level bottom, two ribs, two beams.
  VdrawControl both;
  DrawCraneBracketBoth(both.Lent(), 100, 200, 0.6, 0.3, 1.0, 0.4, 0.8, 0.25, 0.5);
  const auto& b = both.Document().Figures();
  ASSERT_EQ(b.size(), 2 + 2 * 4 + 2 + 2 * 10);
  EXPECT_NEAR(b[0].points[0].x, 80, 1e-9);
  EXPECT_NEAR(b[0].points[1].x, 120, 1e-9);
}

}  // namespace
}  // namespace vek::dwg
