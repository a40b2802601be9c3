// The details of the columns with crane-beam brackets (one side, both sides) and of the four
// column bases, drawn on the drawing control in memory at the detail scale 20 from records built
// here: their faces, welds, marks, schedule rows and dimensions, with the points worked out by
// hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "detailtest.h"
#include "common/textbox.h"
#include "drawing/details.h"
#include "drawing/detailstatus.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {
namespace {

using vdraw::Figure;
using vdraw::FigureKind;

using detailtest::kX;
using detailtest::DrawDetail;
using detailtest::kY;
using detailtest::Near;

class BracketsAndBases : public detailtest::Details {
 protected:
  void Draw(int code, int index = 1, double X = kX) {
    DrawDetail(control.Lent(), code, index, X, kY);
  }
  // Drawn as the sheet draws a detail: its texts placed after its lines, then its status.
  void DrawWithStatus(int code, const DetailHeader& h) {
    DetailContext cx(control.Lent(), Dwg(), &h, kX, kY);
    {
      DeferredAnnotations annotations;
      DetailRoutine(code)(cx, 1, kX, kY);
      annotations.Flush();
    }
    FlagDetail(cx);
  }
  // The length of a dimension in millimetres (its points' distance at the detail scale).
  static double DimLength(const Figure& f) {
    return 20 * std::hypot(f.points[1].x - f.points[0].x, f.points[1].y - f.points[0].y);
  }
  const kieu_pt_thongke& Row(int mark) const {
    return Dwg().ScheduleRows.at(static_cast<std::size_t>(mark - 1));
  }
};

// --- columns with crane-beam brackets ---

// Columns 324 deep above (tU 12, hU 300) and below (tL 12, hL 300), a bracket 250 wide: te 20,
// r 300, tb 10, p 500, e 200, tr 10, d 400, tp 20; a web 9 thick gives the stiffeners' half width.
DetailRecord20 Type20Record(int mark) {
  DetailRecord20 r;
  r.ConnectionNumber = mark;
  r.TypeCode = 20;
  r.DetailMark = mark;
  r.BracketWebThickness = 9;
  r.LowerInnerDepth = 300;
  r.LowerFlangeThickness = 12;
  r.UpperWebThickness = 8;
  r.UpperInnerDepth = 300;
  r.UpperFlangeThickness = 12;
  r.UpperFlangeWidth = 250;
  r.TopPlateThickness = 20;
  r.BottomPlateThickness = 10;
  r.RibThickness = 10;
  r.EndPlateThickness = 20;
  r.RibGap = 10;
  r.StiffenerThickness = 10;
  r.Rise = 300;
  r.TipDepth = 400;
  r.RootDepth = 700;
  r.BeamDepth = 600;
  r.UpperDepth = 324;
  r.Projection = 500;
  r.BeamOffset = 200;
  r.BeamWidth = 300;
  r.BracketWidth = 250;
  r.BeamPlateThickness = 20;
  return r;
}

// All angles 0: the upper flanges' inner faces at x = 100 and 115 with their outer faces 0.6
// outside, the lower ones from the top plate down to the bracket's bottom 35 below Y and the
// stub 20 further; the ribs 486 mm (400 + 175 x 290 / 480 - 20) at the outer face: they end on
// the bottom plate's upper face, which falls r - tb = 290 over p - te = 480.
TEST_F(BracketsAndBases, Type20LevelColumnRibHeightAndSixRows) {
  Dwg().Details.Type20 = {Type20Record(7)};
  Draw(20);
  EXPECT_TRUE(HasLine("DuongBao", kX, kY, kX, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.6, kY, kX - 0.6, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX + 15, kY, kX + 15, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX + 15.6, kY, kX + 15.6, kY + 20));
  EXPECT_TRUE(HasLine("DuongBao", kX, kY - 35, kX, kY - 55));
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.6, kY - 35, kX - 0.6, kY - 55));
  EXPECT_TRUE(HasLine("DuongBao", kX + 15.6, kY - 35, kX + 15.6, kY - 55));
  EXPECT_TRUE(HasLine("DuongBao", kX + 15.6, kY - 1, kX + 15.6, kY - 35));
  for (const Figure* f : Of(FigureKind::Text))
    if (f->text == "D=12") {
      EXPECT_NEAR(f->rotation, std::numbers::pi / 2, 1e-12);
    }
  EXPECT_EQ(CountText("D=12"), 6);

  const DetailRecord20& r = Dwg().Details.Type20[0];
  EXPECT_EQ(r.RibHeight, 486);
  // The rib axis 24.7 + 7.5 right of the lower column's outer face 99.4; the outer rib face
  // reaches 20 + 486 / 20 below Y.
  const double xm = kX - 0.6 + 23.7 + 7.5;
  EXPECT_TRUE(
      HasLine("DuongBao", xm + 0.25, kY - 1, xm + 0.25, kY - (400 + 175.0 * 290 / 480) / 20));
  EXPECT_EQ(CountText("-10x120x486"), 2);  // elevation and plan
  EXPECT_EQ(CountText("-10x120x300"), 1);
  EXPECT_EQ(CountText("-20x250x792"), 2);  // top plate: elevation and drawn apart
  EXPECT_EQ(CountText("-20x250x400"), 2);  // end plate: elevation and plan
  // The web plate in full, the space the elevation leaves between the top plate, the column's
  // face, the bottom plate and the end plate: r + d - tb - tp = 670 deep at the column, d - tp =
  // 380 at the tip, p - te = 480 long; plan and drawn apart.
  EXPECT_EQ(CountText("-9x670/380x480"), 2);

  // Rows 5 to 10: top plate, ribs, end plate, bottom plate, stiffeners, web plate.
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 10u);
  const int quantities[] = {1, 2, 1, 1, 2, 1};
  const double thicknesses[] = {0.02, 0.01, 0.02, 0.01, 0.01, 0.009};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Row(5 + k).Quantity, quantities[k]) << k;
    EXPECT_NEAR(Row(5 + k).Thickness, thicknesses[k], 1e-15) << k;
  }
  EXPECT_NEAR(Row(6).Area, 0.12 * 0.486, 1e-15);
  EXPECT_NEAR(Row(9).Area, 0.120 * 0.3, 1e-15);  // (250 - 9) / 2 cut to whole mm
  EXPECT_NEAR(Row(10).Area, 0.48 * 0.525, 1e-15);  // (p - te) by (670 + 380) / 2
  // The bottom plate's cut against the level column: its face rises 290 over 480 towards the tip
  // (31.14 degrees), the column face stands upright: 90 - 31.14 = 58.86, cut at 59 degrees.
  EXPECT_EQ(CountText("59%%d"), 1);
  // The runway beam's lateral girder named over it: the plate from the edge member (its axis
  // 1000 from the beam's, centroid 30 from its back) to 60 over the 300 mm flange:
  // 1000 - 30 - 150 + 60 = 880 mm wide.
  EXPECT_EQ(CountText("DẦM HÃM: TẤM -8x880"), 1);
  EXPECT_EQ(CountText("THANH BIÊN 30.6cm2 CÁCH TRỤC DẦM 1000"), 1);
  EXPECT_EQ(m.ViewNumberCounter, 3);
  EXPECT_EQ(CountText("3-3"), 1);
  EXPECT_EQ(DimTexts(), (std::vector<std::string>{"400", "600", "300", "324", "500", "200", "792",
                                                  "250", "480", "670", "380", "290", "324", "500",
                                                  "250"}));
}

// A lower column 10 mm shallower over its flanges than the upper one (hL + 2 tL = 314, D = 324):
// the bracket is welded to the lower column and stands out from its face, so its top plate is
// hL + tL + p - te = 782 long in its callouts, its row, the plate drawn apart and its dimension
// (not D + p - te - tL = 792, from the upper column's face), and the plan is 314 + 500 long.
TEST_F(BracketsAndBases, Type20TopPlateHasOneLength) {
  DetailRecord20 r = Type20Record(1);
  r.LowerInnerDepth = 290;
  Dwg().Details.Type20 = {r};
  Draw(20);
  EXPECT_EQ(CountText("-20x250x782"), 2);
  EXPECT_NEAR(Row(5).Area, 0.25 * 0.782, 1e-15);
  const std::vector<std::string> dims = DimTexts();
  EXPECT_NE(std::find(dims.begin(), dims.end(), "782"), dims.end());
  EXPECT_EQ(std::find(dims.begin(), dims.end(), "792"), dims.end());
  EXPECT_NE(std::find(dims.begin(), dims.end(), "314"), dims.end());
  EXPECT_EQ(std::find(dims.begin(), dims.end(), "324"), dims.end());
  EXPECT_TRUE(HasRectangle("DuongBao", kX + 314.0 / 20 + 500.0 / 20 + 76, kY - 40,
                           kX + 314.0 / 20 + 500.0 / 20 + 76 + 782.0 / 20, kY - 40 - 250.0 / 20));
}

// A stepped column: the lower one 424 deep over its flanges (hL 400), the upper 324 (hU 300),
// its web 10 thick and its flanges 260 wide. Both stand on one axis as the analysis model has
// them, so the lower column's inner faces lie (400 - 300) / 2 = 50 mm (2.5 units) outside the
// upper one's: its left outer face at X - 2.5 - 0.6, and the step set out as 50 from it to the
// upper column's outer face X - 0.6. Its stiffeners stand between its flanges beside its web:
// (260 - 10) / 2 = 125 wide (the bracket's 9 mm web would give 125.5). The plan n-n is cut through
// that column: its flanges 260 wide about the bracket's middle, the right one's outer face 424
// from the plan's left end, where the bracket's web starts.
TEST_F(BracketsAndBases, Type20SteppedColumnOnOneAxis) {
  DetailRecord20 r = Type20Record(1);
  r.LowerInnerDepth = 400;
  r.LowerWebThickness = 10;
  r.LowerFlangeWidth = 260;
  Dwg().Details.Type20 = {r};
  Draw(20);
  EXPECT_TRUE(HasLine("DuongBao", kX - 2.5, kY - 35, kX - 2.5, kY - 55));
  EXPECT_TRUE(HasLine("DuongBao", kX - 3.1, kY - 35, kX - 3.1, kY - 55));
  EXPECT_TRUE(HasLine("DuongBao", kX + 17.5, kY - 35, kX + 17.5, kY - 55));
  EXPECT_TRUE(HasLine("DuongBao", kX - 0.6, kY, kX - 0.6, kY + 20));
  const std::vector<std::string> dims = DimTexts();
  EXPECT_NE(std::find(dims.begin(), dims.end(), "50"), dims.end());
  EXPECT_NE(std::find(dims.begin(), dims.end(), "424"), dims.end());
  EXPECT_EQ(CountText("-10x125x400"), 1);
  EXPECT_EQ(CountText("-10x125.5x400"), 0);
  const double x0 = kX + (500.0 + 424) / 20 + 76, yMid = kY - 250.0 / 40;
  EXPECT_TRUE(HasRectangle("DuongBao", x0, yMid + 6.5, x0 + 0.6, yMid - 6.5));
  EXPECT_TRUE(HasRectangle("DuongBao", x0 + 412.0 / 20, yMid + 6.5, x0 + 424.0 / 20, yMid - 6.5));
}

TEST_F(BracketsAndBases, TwoType20RecordsContinueTheMarksAndViews) {
  Dwg().Details.Type20 = {Type20Record(1), Type20Record(2)};
  Dwg().Details.Type20[1].UpperLeftAngle = 5;
  Draw(20, 1);
  Draw(20, 2, kX + 400);
  const DrawingModel& m = Dwg();
  EXPECT_EQ(m.PlateMarkCounter, 16);
  EXPECT_EQ(m.ViewNumberCounter, 4);
  EXPECT_EQ(CountText("3-3"), 1);
  EXPECT_EQ(CountText("4-4"), 1);
  EXPECT_EQ(CountText("11"), 2);  // the second top plate's mark
  EXPECT_EQ(CountText("16"), 2);  // the second web plate's mark
  EXPECT_EQ(Row(16).Quantity, 1);
  // The leaning upper left flange of the second: its top 20 sin 5 to the left, 20 cos 5 up.
  const double a = 5 * std::numbers::pi / 180;
  EXPECT_TRUE(HasLine("DuongBao", kX + 400, kY, kX + 400 - 20 * std::sin(a),
                      kY + 20 * std::cos(a)));
}

DetailRecord21 Type21Record(int mark) {
  DetailRecord21 r;
  const DetailRecord20 s = Type20Record(mark);
  static_cast<DetailHeader&>(r) = s;
  r.TypeCode = 21;
  r.BracketWebThickness = s.BracketWebThickness;
  r.LowerInnerDepth = s.LowerInnerDepth;
  r.LowerFlangeThickness = s.LowerFlangeThickness;
  r.UpperWebThickness = s.UpperWebThickness;
  r.UpperInnerDepth = s.UpperInnerDepth;
  r.UpperFlangeThickness = s.UpperFlangeThickness;
  r.UpperFlangeWidth = s.UpperFlangeWidth;
  r.UpperDepth = s.UpperDepth;
  r.TopPlateThickness = 20;
  r.StiffenerThickness = 10;
  r.BracketWidth = 250;
  r.PlanWebThickness = 9;
  r.BeamPlateThickness = 20;
  r.RightBottomPlateThickness = 10;
  r.RightRibThickness = 10;
  r.RightEndPlateThickness = 20;
  r.RightRise = 300;
  r.RightTipDepth = 400;
  r.RightRootDepth = 700;
  r.RightBeamDepth = 600;
  r.RightProjection = 500;
  r.RightBeamOffset = 200;
  r.RightBeamWidth = 300;
  r.LeftTopPlateThickness = 16;
  r.LeftBottomPlateThickness = 10;
  r.LeftRibThickness = 10;
  r.LeftEndPlateThickness = 20;
  r.LeftRise = 250;
  r.LeftTipDepth = 350;
  r.LeftRootDepth = 600;
  r.LeftBeamDepth = 500;
  r.LeftProjection = 450;
  r.LeftBeamOffset = 180;
  r.LeftBeamWidth = 250;
  return r;
}

// Ten rows: the top plate, the right ribs, end and bottom plates, the left ones, the stiffeners
// and the two web plates; the left ribs 417 mm (350 + 155 x 240 / 430 - 20) at their outer face.
TEST_F(BracketsAndBases, Type21TenMarksBothRibHeightsAndTheWebMarks) {
  Dwg().Details.Type21 = {Type21Record(8), Type21Record(9)};
  Draw(21, 1);
  const DetailRecord21& r = Dwg().Details.Type21[0];
  EXPECT_EQ(r.RightRibHeight, 486);
  EXPECT_EQ(r.LeftRibHeight, 417);
  // Each bottom plate's cut against the column: right 90 - atan(290 / 480) = 58.86; the left one
  // reaches the column at its own depth 600 - 10 below the top, from 350 at its tip:
  // 90 - atan(240 / 430) = 60.83 degrees. Each runway beam's girder named over it: 1000 - 30 -
  // 150 + 60 = 880 and 1000 - 30 - 125 + 60 = 905 mm wide.
  EXPECT_EQ(CountText("59%%d"), 1);
  EXPECT_EQ(CountText("61%%d"), 1);
  EXPECT_EQ(CountText("DẦM HÃM: TẤM -8x880"), 1);
  EXPECT_EQ(CountText("DẦM HÃM: TẤM -8x905"), 1);
  const DrawingModel& m = Dwg();
  EXPECT_EQ(m.PlateMarkCounter, 14);
  ASSERT_EQ(m.ScheduleRows.size(), 14u);
  const int quantities[] = {1, 2, 1, 1, 2, 1, 1, 4, 1, 1};  // a stiffener pair at each bracket
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Row(5 + k).Quantity, quantities[k]) << k;
  // The top plate 324 + 500 - 20 + 450 - 20 long; each web in full in its half of the plan and
  // drawn apart, its row the trapezoid drawn (under the common top plate, tp 20).
  EXPECT_NEAR(Row(5).Area, 0.25 * 1.234, 1e-15);
  EXPECT_EQ(CountText("-20x250x1234"), 2);
  EXPECT_EQ(CountText("-10x120.5x486"), 2);
  EXPECT_EQ(CountText("-10x120.5x417"), 2);
  EXPECT_EQ(CountText("-9x670/380x480"), 2);
  EXPECT_EQ(CountText("-9x570/330x430"), 2);
  EXPECT_EQ(CountText("13"), 2);
  EXPECT_EQ(CountText("14"), 2);
  EXPECT_NEAR(Row(13).Area, 0.48 * 0.525, 1e-15);
  EXPECT_NEAR(Row(14).Area, 0.43 * 0.45, 1e-15);  // (570 + 330) / 2
  EXPECT_EQ(DimTexts().size(), 25u);

  Draw(21, 2, kX + 500);
  EXPECT_EQ(m.PlateMarkCounter, 24);
  EXPECT_EQ(m.ViewNumberCounter, 4);
  EXPECT_EQ(CountText("23"), 2);
  EXPECT_EQ(CountText("24"), 2);
}

// Each bracket's bottom plate runs from its own tip depth to its own depth at the column, where
// a stiffener pair stands across the column: the right one (root 700) 35 below Y, the left one
// (root 600) 30 below it. All angles 0, scale 20: the left tip's inner face at X - 0.6 - 430 / 20
// = X - 22.1, 350 / 20 = 17.5 below Y; the plate's upper face at the column's outer face X - 0.6,
// (600 - 10) / 20 = 29.5 below Y, its underside on to 30. The stiffeners from X to X + 15 with
// their upper faces 0.5 higher. A bracket as deep as the other needs no pair of its own.
TEST_F(BracketsAndBases, Type21EachBottomPlateAtItsOwnDepth) {
  Dwg().Details.Type21 = {Type21Record(8)};
  Draw(21);
  EXPECT_TRUE(HasLine("DuongBao", kX - 22.1, kY - 17.5, kX - 0.6, kY - 29.5));
  EXPECT_TRUE(HasLine("DuongBao", kX + 15.6 + 24, kY - 20, kX + 15.6, kY - 34.5));
  for (const double y : {35.0, 30.0}) {
    EXPECT_TRUE(HasLine("DuongBao", kX, kY - y, kX + 15, kY - y)) << y;
    EXPECT_TRUE(HasLine("DuongBao", kX, kY - y + 0.5, kX + 15, kY - y + 0.5)) << y;
  }
  EXPECT_FALSE(HasLine("DuongBao", kX - 22.1, kY - 17.5, kX - 0.6, kY - 34.5));
  EXPECT_EQ(CountText("-10x120x300"), 2);

  Dwg().Details.Type21[0].LeftRise = 350;  // 700 deep at the column as the right one
  Dwg().Details.Type21[0].LeftRootDepth = 700;
  const int rows = Dwg().PlateMarkCounter;
  Draw(21);
  EXPECT_EQ(Row(rows + 8).Quantity, 2);
}

// A left bracket deeper than the right one (root 800): the column at the brackets reaches down
// to its bottom, 40 below Y, and the stub hangs 20 below that; the left plate's upper face meets
// the column (800 - 10) / 20 = 39.5 below Y, the right one still 34.5, a stiffener pair at each.
TEST_F(BracketsAndBases, Type21DeeperLeftBracketCarriesTheColumnDown) {
  Dwg().Details.Type21 = {Type21Record(8)};
  Dwg().Details.Type21[0].LeftRise = 450;
  Dwg().Details.Type21[0].LeftRootDepth = 800;
  Draw(21);
  EXPECT_TRUE(HasLine("DuongBao", kX, kY - 40, kX, kY - 60));
  EXPECT_TRUE(HasLine("DuongBao", kX + 15, kY - 40, kX + 15, kY - 60));
  EXPECT_TRUE(HasLine("DuongBao", kX - 22.1, kY - 17.5, kX - 0.6, kY - 39.5));
  EXPECT_TRUE(HasLine("DuongBao", kX + 15.6 + 24, kY - 20, kX + 15.6, kY - 34.5));
  for (const double y : {35.0, 40.0})
    EXPECT_TRUE(HasLine("DuongBao", kX, kY - y, kX + 15, kY - y)) << y;
  EXPECT_EQ(CountText("-9x770/330x430"), 2);
}

// A projection no longer than the end plate's thickness (equal to it or shorter) leaves the web
// plate no length: such a bracket is neither drawn nor listed (no mark, no row, no rib height),
// and no infinite or NaN point ends the export. Type 21 with its right bracket shorter than its
// end plate and its left one as long.
TEST_F(BracketsAndBases, ProjectionWithinTheEndPlateIsNotDrawn) {
  DrawingModel& m = Dwg();
  const int marks = m.PlateMarkCounter;
  for (const int p : {20, 10}) {
    SCOPED_TRACE(p);
    m.Details.Type20 = {Type20Record(3)};
    m.Details.Type20[0].Projection = p;
    m.Details.Type20[0].BeamOffset = 10;
    ASSERT_NO_THROW(Draw(20));
    EXPECT_EQ(m.Details.Type20[0].RibHeight, 0);
    EXPECT_EQ(m.PlateMarkCounter, marks);
  }
  m.Details.Type21 = {Type21Record(4)};
  DetailRecord21& r = m.Details.Type21[0];
  r.RightProjection = 10;
  r.RightBeamOffset = 10;
  r.LeftProjection = 20;
  r.LeftBeamOffset = 10;
  ASSERT_NO_THROW(Draw(21));
  EXPECT_EQ(r.RightRibHeight, 0);
  EXPECT_EQ(r.LeftRibHeight, 0);
  EXPECT_EQ(m.PlateMarkCounter, marks);
}

// --- column bases ---

ColumnBaseFields BaseFields(int type, int mark) {
  ColumnBaseFields r;
  r.ConnectionNumber = mark;
  r.TypeCode = static_cast<std::uint8_t>(type);
  r.DetailMark = mark;
  r.ColumnDepth = 400;
  r.FlangeThickness = 10;
  r.WebThickness = 8;
  r.BasePlateWidth = 200;
  r.BasePlateLength = 500;
  r.BasePlateThickness = 20;
  r.PedestalWidth = 360;  // narrower than the plate
  r.AnchorBoltDiameter = 24;
  r.HoleDiameter = 28;
  r.BoltSpacing = 100;
  return r;
}

// Ye = Y + 21 + 18 = -11: the plate from -11 to -12, the pedestal 360 wide from x = 103.5 down to
// -32; the flanges' outer faces at 102.5 and 122.5, the inner ones 0.5 inside welded towards the
// web.
TEST_F(BracketsAndBases, Type22TwoBoltsPlateAndPedestalAsGiven) {
  DetailRecord22 r;
  static_cast<ColumnBaseFields&>(r) = BaseFields(22, 11);
  Dwg().Details.Type22 = {r};
  Draw(22);
  EXPECT_TRUE(HasRectangle("DuongBao", kX, kY, kX + 25, kY - 10));
  EXPECT_TRUE(HasRectangle("DuongBao", kX, -11, kX + 25, -12));
  EXPECT_TRUE(HasLine("DuongBao", 103.5, -12, 121.5, -12));
  EXPECT_TRUE(HasLine("DuongBao", 103.5, -12, 103.5, -32));
  EXPECT_TRUE(HasLine("DuongBao", 102.5, -11, 102.5, 9));
  EXPECT_EQ(TickSideX(103, -11, 9), 1);
  EXPECT_EQ(TickSideX(122, -11, 9), -1);
  // The bolt on the plate's middle from 2 d above it to the pedestal's cut, its nut d high.
  EXPECT_TRUE(HasRectangle("Khuat", 112.5 - 0.6, -11 + 2.4, 112.5 + 0.6, -32));
  EXPECT_TRUE(HasRectangle("Khuat", 112.5 - 1.2, -11 + 1.2, 112.5 + 1.2, -11));
  EXPECT_EQ(CountText("-20x200x500"), 1);
  // The anchors' thread: 2 d above the 20 mm plate, the plate and d below it (92, up to 100).
  EXPECT_EQ(CountText("2 BULONG NEO %%c24 REN 100 NHÔ 48 TRÊN BẢN ĐẾ"), 1);
  EXPECT_EQ(CountText("LO BU LONG %%c28"), 1);
  EXPECT_EQ(CountText("3-3"), 1);
  const kieu_pt_thongke& bolts = Row(6);
  EXPECT_EQ(bolts.Quantity, 2);
  EXPECT_EQ(bolts.ShapeText, "BU LONG NEO %%c24");
  EXPECT_DOUBLE_EQ(bolts.Length, 0.85);
  EXPECT_EQ(bolts.Area, 0);
  EXPECT_NEAR(bolts.MassPerMetre, 3.5513, 5e-5);
  EXPECT_EQ(Row(5).Quantity, 1);
  // The holes from the plate's edges: 250 + 250 along it, 50 + 100 + 50 across it.
  EXPECT_EQ(DimTexts(), (std::vector<std::string>{"250", "250", "500", "400", "200", "50", "100",
                                                  "50", "8", "360", "20"}));
  // Its welds, the column's, sized with the joint's leg and named once for plan and stub.
  EXPECT_EQ(CountText("CÁC ĐƯỜNG HÀN KHÔNG GHI: Hh=8"), 1);
}

// A column base that failed its check is flagged beside its title mark (30 left of the plan's
// corner, not where the other details have theirs: over the elevation's pedestal), text and frame
// clear of every line of the detail.
TEST_F(BracketsAndBases, FailedBaseFlaggedBesideItsTitleClearOfThePedestal) {
  DetailRecord22 r;
  static_cast<ColumnBaseFields&>(r) = BaseFields(22, 11);
  r.Status = 1;
  r.K1000 = 1048;
  Dwg().Details.Type22 = {r};
  DrawWithStatus(22, Dwg().Details.Type22.front());
  const Figure* flag = Text("KHÔNG ĐẠT k=1.048");
  ASSERT_NE(flag, nullptr);
  const double H = 2.5;
  TextBox framed = BoxOfText(flag->text, flag->points[0].x, flag->points[0].y, H, 0,
                             TextAlignH::Centre);
  // On the title's middle line (kY), right of its ring (radius 3 H round kX - 30).
  EXPECT_NEAR(framed.cy, kY, 1.5 * H);
  EXPECT_GT(framed.XMin(), kX - 30 + 3 * H);
  framed.halfWidth += H / 2;
  framed.halfHeight += H / 2;
  // No line but the flag's own frame (the last figure) crosses the framed text.
  const std::vector<Figure>& figs = Figures();
  for (std::size_t i = 0; i + 1 < figs.size(); ++i) {
    const Figure& f = figs[i];
    if (f.kind != FigureKind::Line && f.kind != FigureKind::Polyline) continue;
    for (std::size_t k = 0; k + 1 < f.points.size(); ++k)
      EXPECT_FALSE(TextBoxCrossesSegment(framed, f.points[k].x, f.points[k].y,
                                         f.points[k + 1].x, f.points[k + 1].y))
          << "figure " << i << " (" << f.points[k].x << ", " << f.points[k].y << ")-("
          << f.points[k + 1].x << ", " << f.points[k + 1].y << ")";
  }
}

// Four bolts at the thirds of a 500 mm plate, set out in whole millimetres: 166.67 down to 166,
// then the pitch 166.67 to 167: 166 and 333 mm from its left end, 167 from its right.
TEST_F(BracketsAndBases, Type23FourBoltsAtTheThirds) {
  DetailRecord23 r;
  static_cast<ColumnBaseFields&>(r) = BaseFields(23, 12);
  Dwg().Details.Type23 = {r};
  Draw(23);
  std::vector<double> holes;
  for (const Figure* f : Of(FigureKind::Circle, "Note"))
    if (Near(f->radius, 0.7)) holes.push_back(f->points[0].x);
  ASSERT_EQ(holes.size(), 4u);
  const double third = kX + 166.0 / 20, twoThirds = kX + 333.0 / 20;
  EXPECT_EQ(holes, (std::vector<double>{holes[0], holes[0], holes[2], holes[2]}));
  EXPECT_NEAR(holes[0], third, 1e-9);
  EXPECT_NEAR(holes[2], twoThirds, 1e-9);
  EXPECT_TRUE(HasRectangle("Khuat", third - 0.6, -11 + 2.4, third + 0.6, -32));
  EXPECT_TRUE(HasRectangle("Khuat", twoThirds - 0.6, -11 + 2.4, twoThirds + 0.6, -32));
  EXPECT_EQ(CountText("4 BULONG NEO %%c24 REN 100 NHÔ 48 TRÊN BẢN ĐẾ"), 1);
  EXPECT_EQ(Row(6).Quantity, 4);
  EXPECT_DOUBLE_EQ(Row(6).Length, 0.85);
  const std::vector<std::string> dims = DimTexts();
  ASSERT_EQ(dims.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(dims.begin(), dims.begin() + 3),
            (std::vector<std::string>{"166", "167", "167"}));
}

// L 601 and h 400: the column's ends 100.5 mm from the plate's ends, dimensioned in whole
// millimetres that add up to the plate, "100" and "101"; the gussets (300 at the column, 80 at
// the end, the whole 100 mm long: 80 x 300 + 20 x 190 mm2) and the middle stiffeners
// ((400 - 8) / 2 = 196 by 300) get their marks and rows after the anchor bolts.
TEST_F(BracketsAndBases, Type24HalfMillimetreEndsAndGussetRows) {
  DetailRecord24 r;
  r.DetailMark = 13;
  r.TypeCode = 24;
  r.ColumnDepth = 400;
  r.FlangeThickness = 10;
  r.WebThickness = 8;
  r.FlangeWidth = 200;
  r.BasePlateLength = 601;
  r.BasePlateThickness = 25;
  r.PedestalWidth = 700;
  r.StiffenerHeight = 300;
  r.BasePlateWidth = 400;
  r.StiffenerThickness = 10;
  r.GussetEndSize = 80;
  r.AnchorBoltDiameter = 30;
  r.HoleDiameter = 34;
  r.CornerSize = 100;
  Dwg().Details.Type24 = {r};
  Draw(24);
  std::vector<const Figure*> dims = Of(FigureKind::AlignedDim);
  ASSERT_EQ(dims.size(), 23u);
  const std::vector<std::string> texts = DimTexts();
  EXPECT_EQ(texts[2], "100");
  EXPECT_EQ(texts[3], "101");
  EXPECT_NEAR(DimLength(*dims[2]), 100.5, 1e-9);
  EXPECT_NEAR(DimLength(*dims[3]), 100.5, 1e-9);
  EXPECT_EQ(texts[21], "20");  // R(300.5 - 200 - 80) = 20
  // The holes a / 2 = 50 from the plate's edges both ways: across 50 + 300 + 50 = 400, along
  // 50 + 501 + 50 = 601.
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 8, texts.begin() + 14),
            (std::vector<std::string>{"50", "300", "50", "50", "501", "50"}));
  // The corner bolts a / 2 in from the plate's ends.
  EXPECT_TRUE(HasRectangle("Khuat", kX + 2.5 - 0.75, -7.75, kX + 2.5 + 0.75, -32));
  EXPECT_EQ(CountText("4 BULONG NEO %%c30 REN 120 NHÔ 60 TRÊN BẢN ĐẾ"), 1);
  EXPECT_EQ(Dwg().PlateMarkCounter, 8);
  EXPECT_EQ(Row(6).Quantity, 4);
  EXPECT_EQ(Row(6).ShapeText, "BU LONG NEO %%c30");
  // Its callout names the outline: level 80, then 20 sloping.
  EXPECT_EQ(CountText("-10x300/80x80+20"), 1);
  EXPECT_EQ(Row(7).Quantity, 2);
  // The gusset as listed: level 80 long at 300 high, then sloping to 80 at the end.
  EXPECT_NEAR(Row(7).Area, 0.080 * 0.300 + 0.020 * (0.300 + 0.080) / 2, 1e-12);
  EXPECT_NEAR(Row(7).Thickness, 0.010, 1e-12);
  EXPECT_EQ(CountText("-10x196x300"), 1);
  EXPECT_EQ(Row(8).Quantity, 2);
  EXPECT_NEAR(Row(8).Area, 0.196 * 0.3, 1e-12);
  // The gussets' and stiffeners' welds, sized with the joint's leg, named once.
  EXPECT_EQ(CountText("CÁC ĐƯỜNG HÀN KHÔNG GHI: Hh=8"), 1);
}

DetailRecord25 Type25Record(int leftAngle) {
  DetailRecord25 r;
  r.DetailMark = 14;
  r.TypeCode = 25;
  r.ColumnDepth = 500;
  r.FlangeThickness = 12;
  r.WebThickness = 8;
  r.FlangeWidth = 250;
  r.BasePlateLength = 800;
  r.BasePlateThickness = 30;
  r.PedestalWidth = 1364;  // the foundation: the traverses' 1064 + 300
  r.TraverseHeight = 400;
  r.BasePlateWidth = 450;
  r.GussetHeight = 300;
  r.ChairPlateThickness = 120;  // ceil5(3 dh)
  r.GussetEndHeight = 100;
  r.TraverseEndCut = 100;
  r.ChairHeight = 150;
  r.TraverseThickness = 12;
  r.ChairStiffenerOffset = 60;
  r.GussetFlatLength = 80;
  r.AnchorBoltDiameter = 36;
  r.HoleDiameter = 40;
  r.LeftFlangeAngle = leftAngle;
  r.BoltSpacing = 120;
  return r;
}

// The traverses as designed, L + 4 d + tc = 800 + 144 + 120 = 1064 mm long (the pedestal 1364 wide):
// the chairs' centre lines, the anchors, x_b = L / 2 + 2 d = 472 mm either side of the plate's
// centre, 23.6 units at 1:20; the bolts rising from the chairs' tops (Ye + 27.5) by 2 d;
// Ye = Y + 21.5 + 18.
TEST_F(BracketsAndBases, Type25ChairBoltsNutsAndTheTallStub) {
  Dwg().Details.Type25 = {Type25Record(4)};
  Draw(25);
  const double Ye = kY + 39.5, xc = kX + 20, yb = Ye + 27.5;
  for (const double x : {xc - 23.6, xc + 23.6}) {
    int holes = 0;
    for (const Figure* f : Of(FigureKind::Circle, "Note")) holes += Near(f->points[0].x, x);
    EXPECT_EQ(holes, 2) << x;
    EXPECT_TRUE(HasRectangle("Khuat", x - 0.9, yb + 3.6, x + 0.9, Ye - 21.5)) << x;
  }
  EXPECT_TRUE(HasRectangle("Khuat", xc - 23.6 - 1.8, yb + 1.8, xc - 23.6 + 1.8, yb));
  EXPECT_TRUE(HasRectangle("DuongBao", xc + 23.6 - 1.8, yb + 1.8, xc + 23.6 + 1.8, yb));
  // The left flange leans 4 degrees: its top 20 sin 4 to the left at 40 above the plate.
  const double a = 4 * std::numbers::pi / 180;
  EXPECT_TRUE(HasLine("DuongBao", kX + 7.5, Ye, kX + 7.5 - 20 * std::sin(a), Ye + 40));
  // Nuts on the chairs 150 thick, 400 + 150 over the plate: the thread 150 + 3 x 36 = 258, up to
  // 260; the bolts' ends 550 + 2 x 36 = 622 above the plate.
  EXPECT_EQ(CountText("4 BULONG NEO %%c36 REN 260 NHÔ 622 TRÊN BẢN ĐẾ"), 1);
  EXPECT_EQ(CountText("LO BU LONG %%c40"), 1);
  EXPECT_EQ(CountText("3-3"), 1);
  const Figure* title = nullptr;
  for (const Figure* f : Of(FigureKind::Text))
    if (f->text == "3-3") title = f;
  ASSERT_NE(title, nullptr);
  EXPECT_NEAR(title->points[0].x, kX + 20, 1e-9);
  EXPECT_GT(title->points[0].y, Ye + 40);
  // The holes from the chairs' edges: across each chair (274 long) 77 + 120 + 77; along, each
  // chair's halves and the space between them make up the traverses' length; then the
  // pedestal's width.
  const std::vector<std::string> dims = DimTexts();
  ASSERT_EQ(dims.size(), 27u);
  EXPECT_EQ(std::vector<std::string>(dims.begin() + 11, dims.begin() + 21),
            (std::vector<std::string>{"77", "120", "77", "60", "60", "824", "60", "60", "1064",
                                      "1364"}));
  double chain = 0;
  const std::vector<const Figure*> figs = Of(FigureKind::AlignedDim);
  for (int k = 14; k < 19; ++k) chain += DimLength(*figs[static_cast<std::size_t>(k)]);
  EXPECT_NEAR(chain, DimLength(*figs[19]), 1e-9);
  // Every plate marked after the anchor bolts: the traverses as drawn, 400 high along the plate's
  // 800, cut up over their 132 mm ends to (400 + ec 100) / 2 = 250 (800 x 400 + 2 x 132 x 325 =
  // 405 800 mm2), chairs (hc 150 thick,
  // tc 120 wide, bf + 2 tt = 274 long), gussets 8 thick, level 80 at 300 high and then sloping to
  // 100 over the rest of (800 - 500) / 2 = 150,
  // six ribs 12 thick, 450 / 2 - 125 - 12 = 88 wide, hg 300 high, and the middle stiffener
  // between the flanges either side of the web, (250 - 8) / 2 = 121 wide, that makes the plate's
  // panels there (500 - 3 x 12) / 2 long as it was checked.
  EXPECT_EQ(Dwg().PlateMarkCounter, 11);
  EXPECT_EQ(Row(6).Quantity, 4);
  const struct {
    const char* text;
    int quantity;
    double t, area;
  } rows[] = {{"-12x400/250x132+800+132", 2, 0.012, 0.4058},
              {"-150x120x274", 2, 0.150, 0.120 * 0.274},
              {"-8x300/100x80+70", 2, 0.008, 0.080 * 0.300 + 0.070 * (0.300 + 0.100) / 2},
              {"-12x88x300", 6, 0.012, 0.088 * 0.300},
              {"-12x121x300", 2, 0.012, 0.121 * 0.300}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].text);
    EXPECT_EQ(CountText(rows[i].text), 1);
    EXPECT_EQ(Row(7 + i).Quantity, rows[i].quantity);
    EXPECT_NEAR(Row(7 + i).Thickness, rows[i].t, 1e-12);
    EXPECT_NEAR(Row(7 + i).Area, rows[i].area, 1e-12);
  }
  // The welds not marked are named once: the joint's leg 8; the chairs (150 thick on the 12 mm
  // traverses, sized by no check) take the least leg of 150 mm, 10 (at most 1.2 x 12 = 14).
  EXPECT_EQ(CountText("CÁC ĐƯỜNG HÀN KHÔNG GHI: Hh=8"), 1);
  EXPECT_EQ(CountText("Hh=10"), 1);
}

// Eight anchors (the record's count): two rows at each end, 5 x ceil(2.5 x 40 / 5) = 100 apart,
// on chairs tc 220 wide (a row's 120 and the pitch). The traverses reach L + 4 d + tc + 100 = 800
// + 144 + 220 + 100 = 1 264 mm, the overhang 232 each side: the holes 60, 160, 1 104 and 1 204
// from their left end (-172, -72, 872 and 972 from the plate's; the rows 472 and 572 either side
// of the column's axis), two across each; the chains 60 + 100 + 60 + 824 + 60 + 100 + 60. Eight
// bolts are called out and listed.
TEST_F(BracketsAndBases, Type25OnEightAnchors) {
  DetailRecord25 r = Type25Record(0);
  r.AnchorCount = 8;
  r.ChairPlateThickness = 220;
  r.ChairStiffenerOffset = 220;
  r.PedestalWidth = 1564;
  Dwg().Details.Type25 = {r};
  Draw(25);
  std::map<double, int> holes;
  for (const Figure* f : Of(FigureKind::Circle))
    if (Near(f->radius, 1.0)) ++holes[std::nearbyint((f->points[0].x - kX) * 20 * 1000) / 1000];
  EXPECT_EQ(holes, (std::map<double, int>{{-172, 2}, {-72, 2}, {872, 2}, {972, 2}}));
  const std::vector<std::string> dims = DimTexts();
  const std::vector<std::string> chain = {"60", "100", "60", "824", "60", "100", "60", "1264"};
  EXPECT_NE(std::search(dims.begin(), dims.end(), chain.begin(), chain.end()), dims.end());
  EXPECT_EQ(CountText("8 BULONG NEO %%c36 REN 260 NHÔ 622 TRÊN BẢN ĐẾ"), 1);
  EXPECT_EQ(Row(6).Quantity, 8);
  EXPECT_EQ(CountText("-150x220x274"), 1);
}

// Traverses of an odd overhang (L 510, d 42, tc 145: 823 mm long) set out from the column's axis:
// the anchors x_b = 255 + 84 = 339 either side of it, 2 x_b = 678 apart, the odd millimetre of
// the overhang on the left (157 and 156), so that every set-out is whole: the holes 73 and 751
// from the traverses' left end, chains 73 + 72 + 533 + 73 + 72 = 823; the middle rib 9 thick at
// 250 from the plate's left end, the chain 250 + 9 + 251 = 510; the callout "-12x400/250x157+510+156".
TEST_F(BracketsAndBases, Type25WholeMillimetresFromTheColumnsAxis) {
  DetailRecord25 r = Type25Record(0);
  r.BasePlateLength = 510;
  r.ColumnDepth = 400;
  r.FlangeThickness = 9;
  r.AnchorBoltDiameter = 42;
  r.HoleDiameter = 48;
  r.ChairPlateThickness = 145;
  r.PedestalWidth = 1123;
  Dwg().Details.Type25 = {r};
  Draw(25);
  std::set<double> holes;
  for (const Figure* f : Of(FigureKind::Circle))
    if (Near(f->radius, 1.2)) holes.insert(std::nearbyint((f->points[0].x - kX) * 20 * 1000) / 1000);
  // From the plate's left end: -157 + 73 and -157 + 751, the axis at 255.
  EXPECT_EQ(holes, (std::set<double>{-84, 594})) << holes.size();
  EXPECT_EQ(CountText("-12x400/250x157+510+156"), 1);
  const std::vector<std::string> dims = DimTexts();
  const auto has = [&](std::vector<std::string> run) {
    return std::search(dims.begin(), dims.end(), run.begin(), run.end()) != dims.end();
  };
  EXPECT_TRUE(has({"73", "72", "533", "73", "72"}));
  EXPECT_TRUE(has({"250", "9", "251"}));  // the middle rib's gap written in the chain
  EXPECT_TRUE(has({"823"}));
}

// A plain base whose anchors cannot stand on its plate (230 apart, holes 106 across, on a plate
// 200 wide: 15 mm off both long edges, 1.5 x 106 = 159 needed) is no part to build: it is drawn
// without holes or anchors, listed without them, and its flag names why.
TEST_F(BracketsAndBases, PlainBaseWhoseHolesDoNotFitShowsWhy) {
  DetailRecord23 r;
  static_cast<ColumnBaseFields&>(r) = BaseFields(23, 12);
  r.AnchorBoltDiameter = 100;
  r.HoleDiameter = 106;
  r.BoltSpacing = 230;
  r.Status = 1;
  r.K1000 = 1204;
  Dwg().Details.Type23 = {r};
  DrawWithStatus(23, Dwg().Details.Type23.front());
  for (const Figure* f : Of(FigureKind::Circle)) EXPECT_FALSE(Near(f->radius, 106.0 / 40));
  for (const Figure* f : Of(FigureKind::Text))
    EXPECT_EQ(f->text.find("NEO %%c100"), std::string::npos) << f->text;
  EXPECT_EQ(Dwg().PlateMarkCounter, 5);  // the plate alone after the first four rows
  EXPECT_EQ(CountText("KHÔNG ĐẠT k=1.204: LỖ NEO %%c106 CÁCH MÉP BẢN ĐẾ -15 < 159"), 1);
  EXPECT_TRUE(Row(5).Failed);
  // Its other dimensions stand: no chain runs to a hole.
  for (const std::string& d : DimTexts()) EXPECT_NE(d, "-15") << d;
}

// A detail whose holes do not fit notes why as a value (the plate and the edge it leaves), which
// only the sheet's flag words: the edge in whole millimetres down, 1.5 dh up. By hand: a base
// plate's holes of 106 at -15 from its edge need 159; a chair's of 47 at 46.5 need 70.5 -> 71.
TEST_F(BracketsAndBases, HoleEdgeMisfitIsAValueTheFlagWords) {
  const struct {
    HoleEdgeMisfit misfit;
    const char* text;
  } cases[] = {{{JointPart::BasePlate, 106, -15}, "LỖ NEO %%c106 CÁCH MÉP BẢN ĐẾ -15 < 159"},
               {{JointPart::AnchorChair, 47, 46.5}, "LỖ NEO %%c47 CÁCH MÉP BẢN ĐỠ NEO 46 < 71"}};
  for (const auto& c : cases) EXPECT_EQ(MisfitText(c.misfit), c.text);
  DetailRecord23 r;
  static_cast<ColumnBaseFields&>(r) = BaseFields(23, 12);
  r.AnchorBoltDiameter = 100;
  r.HoleDiameter = 106;
  r.BoltSpacing = 230;
  Dwg().Details.Type23 = {r};
  const DetailContext cx(control.Lent(), Dwg(), &Dwg().Details.Type23.front(), kX, kY);
  DetailRoutine(23)(cx, 1, kX, kY);
  ASSERT_TRUE(cx.Misfit().has_value());
  EXPECT_EQ(*cx.Misfit(), (HoleEdgeMisfit{JointPart::BasePlate, 106, -15}));
}

// The flag of holes that do not fit writes whole millimetres a shop can measure: anchors 33 mm
// in holes of 47 mm, 107 apart on the 200 mm plate, stand (200 - 107) / 2 = 46.5 from its edges
// where 1.5 x 47 = 70.5 is needed: "46 < 71", the comparison still true.
TEST_F(BracketsAndBases, HoleEdgeFlagInWholeMillimetres) {
  DetailRecord23 r;
  static_cast<ColumnBaseFields&>(r) = BaseFields(23, 12);
  r.AnchorBoltDiameter = 33;
  r.HoleDiameter = 47;
  r.BoltSpacing = 107;
  r.Status = 1;
  r.K1000 = 980;
  Dwg().Details.Type23 = {r};
  DrawWithStatus(23, Dwg().Details.Type23.front());
  // (Its calculation failed at k 0.980, a rule of its own: its flag prints no k.)
  EXPECT_EQ(CountText("KHÔNG ĐẠT: LỖ NEO %%c47 CÁCH MÉP BẢN ĐẾ 46 < 71"), 1);
}

}  // namespace
}  // namespace vek::dwg
