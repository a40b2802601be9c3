// The pieces a shop cuts, worked out by hand from the joints that end them: a rafter seated over
// the whole column depth at a knee, the vertical plates of a ridge, columns stopping under the
// seats so that their pieces and the joints add up to the eave level, a bar cut only at its joints
// or at a butt weld set out in whole millimetres, a lean-to beam cut between the column faces (at
// a step, the face of the column below the joint), the column running through the beam's joint
// with each part at its own depth and the lower column of a step under its cap plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "detailtest.h"
#include "drawing/detailparts.h"
#include "drawing/detailstatus.h"
#include "drawing/document.h"
#include "drawing/drawingmodel.h"
#include "drawing/exportrun.h"
#include "drawing/framedrawing.h"
#include "drawing/membercuts.h"
#include "drawing/memberplates.h"
#include "platform/vdraw/vdrawcontrol.h"
#include "tests/drawing/drawingfolder.h"

namespace vek::dwg {
namespace {

using vdraw::Figure;
using vdraw::FigureKind;
using vdraw::VdrawControl;

// The length (mm) and quantity of schedule row n.
double RowMm(int n) { return Dwg().ScheduleRow(n).Length * 1000; }

// A fresh drawing model for a frame drawn at 1:50 (20 units a metre), details at 1:20, text 2.5
// high, the design variant.
DrawingModel& FrameAt50() {
  DrawingModel& m = detailtest::SheetAt50();
  m.FrameVariant = 2;
  return m;
}

bool HasText(const VdrawControl& control, const std::string& text) {
  for (const Figure& f : control.Document().Figures())
    if (f.kind == FigureKind::Text && f.text == text) return true;
  return false;
}

// The fixture portal (span 24 m, eaves 6 m, ridge 7.2 m, tan theta = 0.1, cos theta = 0.995037,
// sin theta = 0.0995037; rafters 600 to 400 deep with a 10 mm top and a 12 mm bottom flange;
// columns 300 to 600 deep, A centred on x = 0, B on the -X side of x = 24) with the joints of
// "details.lke": the left knee 2 of type 3 (two 20 mm plates, seat height H1 = 500), the ridge 3
// of type 2 (16 mm end plates), the right knee 4 of type 6 (one 20 mm plate, H1 = 500). The
// columns taper 50 mm a metre: each knee's seat stands where its column is shallower than the
// node's 600, and the rafter and the column are cut on the column's faces there (the knees'
// records, written by hand, say 500: the elevation draws the column it has).
TEST(MemberPieces, RafterOverTheColumnPlatesDeductedVerticalRidgeCut) {
  dwgtest::DrawingFolder folder;
  folder.PortalTrio();
  std::filesystem::copy_file(testsupport::FixtureFile("drawing/details.lke"), folder.File(".lke"),
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(ReadDrawingData());
  DrawingModel& m = Dwg();
  m.FrameVariant = 2;
  VdrawControl control;
  SetUpDrawingDocument(control.Lent(), m);
  DrawFrame(control.Lent());

  // Rafter length L = 12 / cos theta = 12059.85.
  // Left knee (u = (cos, sin) from node 2): the seat stands z = 500 + h/2 tan theta under the node
  // where the column is h = 600 - 0.05 z deep: h = 600 - 0.05 x 530 = 573.5 -> 574, z = 528.7,
  // h = 573.57 -> 574, 287 each side. The top flange starts at the outer face, 287 / cos = 288.43
  // before the node; the outer face's top lies 28.7 below the node, the seat 500 lower
  // (y = -528.7), so the bottom flange starts at the inner face on the seat: 287 cos - 528.7 sin =
  // 285.58 - 52.61 = 232.97 into the rafter.
  // Ridge (vertical plates 16 thick): the top flange ends 16 / cos = 16.08 short of the node, the
  // bottom flange (400 deep there) (16 + 400 sin) / cos = 16.08 + 40 = 56.08 short.
  //   top 12059.85 + 288.43 - 16.08 = 12332.20; bottom 12059.85 - 232.97 - 56.08 = 11770.80.
  // (Cut at the node's 600 they came out 13 mm longer and shorter: 12345.27 and 11758.00.)
  // The bottom flange runs under the taper, 200 mm over the rafter's 12059.85: along itself
  // 11770.80 x sqrt(1 + (200 / 12059.85)^2) = 11772.42.
  const Doan_dam& left = m.RafterSegments[0];
  EXPECT_NEAR(RowMm(left.Flange1Row), 12332.20, 1);
  EXPECT_NEAR(RowMm(left.Flange2Row), 11772.42, 1);
  // The web from the seat's corner at the outer face (-287 cos - 528.7 sin = -338.18) to the
  // ridge plate at its top edge, 10 under the top: (16 + 10 sin) / cos = 17.08 short of the node:
  // 12059.85 + 338.18 - 17.08 = 12380.95.
  EXPECT_NEAR(RowMm(left.WebRow), 12380.95, 1);
  // That web drawn apart with its ends: the seat 574 cos = 571 along the web, the whole 12381.
  std::vector<std::string> dims;
  for (const Figure& f : control.Document().Figures())
    if (f.kind == FigureKind::AlignedDim) dims.push_back(f.overrideText);
  for (const char* text : {"571", "12381"})
    EXPECT_NE(std::find(dims.begin(), dims.end(), text), dims.end()) << text;
  // Right knee (type 6, u = (-cos, sin) from node 4; column B's depth all on the rafter's side,
  // its outer face on the node): the seat 500 under the node, where B is 600 - 25 = 575 deep; the
  // top flange runs to the node, the bottom flange starts at the inner face 575 cos + 500 sin...
  // along -u: 575 x 0.995037 - 500 x 0.0995037 = 572.15 - 49.75 = 522.39 into the rafter.
  //   top 12059.85 - 16.08 = 12043.77; bottom 12059.85 - 56.08 - 522.39 = 11481.38 along the
  //   top, 11481.38 x sqrt(1 + (200 / 12059.85)^2) = 11482.96 along itself.
  const Doan_dam& right = m.RafterSegments[1];
  EXPECT_NEAR(RowMm(right.Flange1Row), 12043.77, 1);
  EXPECT_NEAR(RowMm(right.Flange2Row), 11482.96, 1);

  // Columns: under the seat and its plates. A: 6000 - 28.7 - 500 - 2 x 20 = 5431.3 (its two
  // flanges, 250 x 12 and 260 x 14, a row each); B: 6000 - 0 - 500 - 20 = 5480. Each column with
  // its joint adds up to the eave level.
  const Doan_cot& a = m.ColumnSegments[0];
  const Doan_cot& b = m.ColumnSegments[1];
  EXPECT_NEAR(RowMm(a.Flange1Row), 5431.3, 0.5);
  EXPECT_NEAR(RowMm(a.Flange2Row), 5431.3, 0.5);
  EXPECT_NE(a.Flange1Row, a.Flange2Row);
  EXPECT_EQ(m.ScheduleRow(a.Flange1Row).Quantity, 1);
  EXPECT_NEAR(RowMm(a.WebRow), 5431.3, 0.5);
  EXPECT_NEAR(RowMm(b.Flange1Row), 5480, 0.5);
  EXPECT_NEAR(RowMm(a.Flange1Row) + 2 * 20 + 500 + 28.7, 6000, 0.5);
  EXPECT_NEAR(RowMm(b.Flange1Row) + 20 + 500 + 0, 6000, 0.5);
  EXPECT_TRUE(HasText(control, "+6.000"));
  // The elevation (1:50) draws them so: column A's outer face up to 5431.3 (108.626 units), where
  // the column tapering from 300 to 600 is 300 + 5431.3 / 6000 x 300 = 571.565 deep (x =
  // -5.71565 units), the rafter's top from the outer face (x = -287, -5.74 units; y = 6000 -
  // 28.7, 119.426).
  const auto endsAt = [&](double x, double y) {
    for (const Figure& f : control.Document().Figures())
      if (f.kind == FigureKind::Line)
        for (const auto& p : f.points)
          if (std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6) return true;
    return false;
  };
  EXPECT_TRUE(endsAt(-5.71565, 108.626));
  EXPECT_TRUE(endsAt(-5.74, 119.426));
  // At the ridge both flanges end on the left plate's face, x = 12 - 0.016 m (239.68 units): the
  // top 1.6 under the node (y 143.968), the bottom hung 400 plumb under it (y 135.968; within 0.01
  // units, the taper's 0.9 mm over the 56 mm the flange falls short along the slope). Drawn where
  // it is set out along the slope it stood 400 sin = 40 mm short of the plate (x 238.88).
  const auto endsNear = [&](double x, double y) {
    for (const Figure& f : control.Document().Figures())
      if (f.kind == FigureKind::Line)
        for (const auto& p : f.points)
          if (std::fabs(p.x - x) < 0.01 && std::fabs(p.y - y) < 0.01) return true;
    return false;
  };
  EXPECT_TRUE(endsNear(239.68, 143.968));
  EXPECT_TRUE(endsNear(239.68, 135.968));

  // A record sized within the 10 mm the drawn depths are rounded to of the column drawn (the
  // design's own taper) gives its depth: the left knee sized at 550 + 2 x 10 = 570 (574 drawn) is
  // cut at 570, its detail's depth. Top flange 12059.85 + 285 / cos - 16.08 = 12330.19; column A
  // 6000 - 28.5 - 500 - 40 = 5431.5.
  m.Details.Type3[0].WebHeight = 550;
  VdrawControl again;
  SetUpDrawingDocument(again.Lent(), m);
  DrawFrame(again.Lent());
  EXPECT_NEAR(RowMm(m.RafterSegments[0].Flange1Row), 12330.19, 1);
  EXPECT_NEAR(RowMm(m.ColumnSegments[0].Flange1Row), 5431.5, 0.5);
  ResetDrawingModel();
}

Doan_dam Bar(double x1, double y1, double x2, double y2, double h1, double h2, double tf,
             double bf, double tw) {
  Doan_dam s;
  s.h1 = h1, s.h2 = h2;
  s.tf1 = s.tf2 = tf;
  s.bf1 = s.bf2 = bf;
  s.tw = tw;
  s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
  s.SegmentKind = 1;
  s.SegmentKindText = "TH";
  return s;
}

Doan_cot Post(double x, double y1, double y2, double h, double tf, double bf, double tw,
              const std::string& name) {
  Doan_cot c;
  static_cast<Doan_dam&>(c) = Bar(x, y1, x, y2, h, h, tf, bf, tw);
  c.ColumnSide = 1;
  c.ColumnName = name;
  return c;
}

// A lean-to at the left of a main column: the main column at x = 6 (500 deep, centred) in two
// segments meeting at +5.5, where the lean-to beam's type 9 joint is, up to the knee at +7 (no
// seat: a type 1 joint); the lean-to column at x = 0 (300 deep) to +5.5 where a knee of type 1
// takes the beam (level, 400 deep). The main rafter (level at +7 from x = 6 to 18) is cut in the
// model into three segments: two of one section, then a wider top flange (a butt weld), with no
// joint between them; a stepped column at x = 18: lower 600 deep to +4, a type 20 bracket
// towards -X with a 12 mm top plate, upper 400 deep to +7.
TEST(MemberPieces, EveryBarCutOnlyAtItsJoints) {
  DrawingModel& m = FrameAt50();
  m.ColumnSegments = {Post(6, 0, 5.5, 0.5, 0.012, 0.25, 0.008, "B"),
                      Post(6, 5.5, 7, 0.5, 0.012, 0.25, 0.008, "B"),
                      Post(0, 0, 5.5, 0.3, 0.01, 0.2, 0.006, "A"),
                      Post(18, 0, 4, 0.6, 0.014, 0.3, 0.008, "C"),
                      Post(18, 4, 7, 0.4, 0.012, 0.25, 0.008, "C")};
  Doan_dam thick = Bar(14, 7, 18, 7, 0.5, 0.5, 0.01, 0.2, 0.006);
  thick.bf1 = 0.25;
  m.RafterSegments = {Bar(0, 5.5, 6, 5.5, 0.4, 0.4, 0.01, 0.2, 0.006),
                      Bar(6, 7, 10, 7, 0.5, 0.5, 0.01, 0.2, 0.006),
                      Bar(10, 7, 14, 7, 0.5, 0.5, 0.01, 0.2, 0.006), thick};
  m.Nodes = {{1, 0, 0}, {2, 0, 5.5}, {3, 6, 0}, {4, 6, 5.5}, {5, 6, 7}, {6, 18, 7},
             {7, 18, 4}, {8, 18, 0}};
  m.TypeByConnection = {{2, 1}, {4, 9}, {5, 1}, {6, 1}, {7, 20}};
  m.ConnectionNodes = {2, 4, 5, 6, 7};
  DetailRecord20 bracket;
  bracket.ConnectionNumber = 7;
  bracket.TypeCode = 20;
  bracket.TopPlateThickness = 12;
  m.Details.Type20 = {bracket};
  m.CraneBeamNodes = {{7, 1, 0}};  // a beam ending there: the bracket towards -X
  DetailRecord9 cleats;  // L-cleats 6 thick: the beam stops 6 short of the column's face
  cleats.ConnectionNumber = 4;
  cleats.TypeCode = 9;
  cleats.BeamGap = 6;
  m.Details.Type9 = {cleats};
  m.FrameXMin = 0, m.FrameXMax = 18, m.FrameYMin = 0, m.FrameYMax = 7;
  VdrawControl control;
  SetUpDrawingDocument(control.Lent(), m);
  DrawFrame(control.Lent());

  // The main column runs through the beam's joint at +5.5: one piece 7000 less the rafter's 500
  // at the knee (no seat) = 6500, both segments on its rows.
  const std::vector<FrameMember> columns = ColumnMembers();
  ASSERT_EQ(columns.size(), 4u);  // B (through the joint), A, C lower, C upper
  EXPECT_EQ(m.ColumnSegments[0].Flange1Row, m.ColumnSegments[1].Flange1Row);
  EXPECT_NEAR(RowMm(m.ColumnSegments[0].Flange1Row), 6500, 0.5);
  // The lean-to column under its knee: 5500 - 400 = 5100.
  EXPECT_NEAR(RowMm(m.ColumnSegments[2].Flange1Row), 5100, 0.5);
  // The stepped column: the lower column's flange towards the bracket (-X, flange 1) and its web
  // stop under the 12 mm top plate (3988), its outer flange runs to the step (4000); the upper
  // column stands on the plate: 3000 - 500 = 2500. Lower 4000 + upper 2500 + rafter 500 = 7000.
  const Doan_cot& lower = m.ColumnSegments[3];
  EXPECT_NEAR(RowMm(lower.Flange1Row), 3988, 0.5);
  EXPECT_NEAR(RowMm(lower.WebRow), 3988, 0.5);
  EXPECT_NEAR(RowMm(lower.Flange2Row), 4000, 0.5);
  EXPECT_NEAR(RowMm(m.ColumnSegments[4].Flange1Row), 2500, 0.5);
  EXPECT_NEAR(RowMm(lower.Flange2Row) + RowMm(m.ColumnSegments[4].Flange1Row) + 500, 7000, 0.5);

  // The lean-to beam, listed: between the lean-to's knee (no seat: it runs to the column's axis,
  // its bottom flange from the column's inner face, 150 in) and the cleats' gap of 6 at the main
  // column's face (250 from its axis): top flange 6000 - 256 = 5744, bottom 6000 - 150 - 256 =
  // 5594.
  const Doan_dam& beam = m.RafterSegments[0];
  ASSERT_GT(beam.Flange1Row, 0);
  EXPECT_NEAR(RowMm(beam.Flange1Row), 5744, 0.5);
  EXPECT_NEAR(RowMm(beam.Flange2Row), 5594, 0.5);

  // The main rafter: cut only at its joints, its top flange butt-welded where it widens, set
  // out 8000 from the knee; its web and bottom flange one piece each, from the main column's
  // knee (bottom flange 250 in) to the column C's (200 in): 12000 and 12000 - 450 = 11550.
  const std::vector<FrameMember> rafters = RafterMembers();
  ASSERT_EQ(rafters.size(), 2u);
  const FrameMember& main = rafters[1];
  EXPECT_EQ(main.segments.size(), 3u);
  ASSERT_EQ(main.buttWelds.size(), 1u);
  EXPECT_DOUBLE_EQ(main.buttWelds[0] * 1000, 8000);
  const Doan_dam& s1 = m.RafterSegments[1];
  const Doan_dam& s2 = m.RafterSegments[2];
  const Doan_dam& s3 = m.RafterSegments[3];
  EXPECT_EQ(s1.Flange1Row, s2.Flange1Row);
  EXPECT_NE(s2.Flange1Row, s3.Flange1Row);
  EXPECT_EQ(s1.WebRow, s3.WebRow);
  EXPECT_EQ(s1.Flange2Row, s3.Flange2Row);
  EXPECT_NEAR(RowMm(s1.Flange1Row), 8000, 0.5);
  EXPECT_NEAR(RowMm(s3.Flange1Row), 4000, 0.5);
  EXPECT_NEAR(RowMm(s1.WebRow), 12000, 0.5);
  EXPECT_NEAR(RowMm(s1.Flange2Row), 11550, 0.5);
  // On the elevation (1:50): no line across the rafter where the model parts two segments of one
  // piece (x = 10 m, 200 units), one where the butt weld is (x = 14 m), named and set out.
  const auto across = [&](double x) {
    for (const Figure& f : control.Document().Figures())
      if (f.kind == FigureKind::Line && std::fabs(f.points[0].x - x) < 1e-6 &&
          std::fabs(f.points[1].x - x) < 1e-6 && std::fabs(f.points[0].y - 130) < 1e-6 &&
          std::fabs(f.points[1].y - 140) < 1e-6)
        return true;
    return false;
  };
  EXPECT_FALSE(across(200));
  EXPECT_TRUE(across(280));
  EXPECT_TRUE(HasText(control, "HÀN ĐỐI ĐẦU"));
  bool setOut = false;
  for (const Figure& f : control.Document().Figures())
    setOut = setOut || (f.kind == FigureKind::AlignedDim && f.overrideText == "8000");
  EXPECT_TRUE(setOut);
  ResetDrawingModel();
}

// A column whose last segment is shorter than the rafter's depth over it: column A at x = 0
// (400 deep, centred), 12 x 250 flanges and an 8 mm web to +6.8, then 10 x 200 flanges and a 6 mm
// web to the knee at +7 (type 1, no seat), where the level rafter, 500 deep, stops the column at
// +6.5. The rafter takes the whole last segment (200 < 500): the column is one piece of each
// plate, the first segment's, 6500 long; the change of plate at +6.8 stands inside the rafter,
// so no butt weld is there, and no plate is listed with a length of 6500 - 6800 = -300.
// (1:50: 20 units a metre.)
TEST(MemberPieces, SegmentInsideTheJointAtItsEndHasNoPiece) {
  DrawingModel& m = FrameAt50();
  m.ColumnSegments = {Post(0, 0, 6.8, 0.4, 0.012, 0.25, 0.008, "A"),
                      Post(0, 6.8, 7, 0.4, 0.01, 0.2, 0.006, "A")};
  m.RafterSegments = {Bar(0, 7, 12, 7, 0.5, 0.5, 0.01, 0.2, 0.006)};
  m.Nodes = {{1, 0, 0}, {2, 0, 6.8}, {3, 0, 7}, {4, 12, 7}};
  m.TypeByConnection = {{3, 1}};
  m.ConnectionNodes = {3};
  m.FrameXMin = 0, m.FrameXMax = 12, m.FrameYMin = 0, m.FrameYMax = 7;
  VdrawControl control;
  SetUpDrawingDocument(control.Lent(), m);
  DrawFrame(control.Lent());

  const std::vector<FrameMember> columns = ColumnMembers();
  ASSERT_EQ(columns.size(), 1u);
  const FrameMember& a = columns[0];
  EXPECT_TRUE(a.buttWelds.empty());
  ASSERT_EQ(a.pieces.size(), 3u);
  for (const PlatePiece& p : a.pieces) {
    SCOPED_TRACE(static_cast<int>(p.kind));
    EXPECT_NEAR(p.from * 1000, 0, 0.5);
    EXPECT_NEAR(p.Length() * 1000, 6500, 0.5);
    EXPECT_NEAR(p.kind == PlateKind::Web ? p.t : p.b1, p.kind == PlateKind::Web ? 0.008 : 0.25,
                1e-9);
  }
  // Both segments name the first segment's rows; every row the schedule lists is a plate.
  EXPECT_EQ(m.ColumnSegments[1].Flange1Row, m.ColumnSegments[0].Flange1Row);
  EXPECT_EQ(m.ColumnSegments[1].WebRow, m.ColumnSegments[0].WebRow);
  EXPECT_NEAR(RowMm(m.ColumnSegments[0].Flange1Row), 6500, 0.5);
  for (int n = 1; n <= m.ScheduleRowCount; ++n) {
    const kieu_pt_thongke& r = m.ScheduleRow(n);
    EXPECT_GT(r.Length, 0) << "row " << n;
    EXPECT_GT(std::min(r.WidthStart, r.WidthEnd), 0) << "row " << n;
  }
  ResetDrawingModel();
}

// A lean-to beam framing into a column where it steps (type 7, a 20 mm end plate): the main
// column B at x = 6 is 350 deep (centred) up to the joint at +5.5 and 290 deep above it to the
// rafter (500 deep, no seat) at +8; the lean-to column A at x = 0 (300 deep) to +5.5 where a
// knee of type 1 takes the level beam (400 deep). Flanges 12 x 250 on B, so one flange piece
// runs through the joint and the web is butt-welded where the depth steps. (1:50: 20 units a
// metre.)
TEST(MemberPieces, LeanToBeamAtAStepStopsAtTheColumnItStandsBeside) {
  DrawingModel& m = FrameAt50();
  m.ColumnSegments = {Post(6, 0, 5.5, 0.35, 0.012, 0.25, 0.008, "B"),
                      Post(6, 5.5, 8, 0.29, 0.012, 0.25, 0.008, "B"),
                      Post(0, 0, 5.5, 0.3, 0.01, 0.2, 0.006, "A"),
                      Post(18, 0, 8, 0.4, 0.012, 0.25, 0.008, "C")};
  m.RafterSegments = {Bar(0, 5.5, 6, 5.5, 0.4, 0.4, 0.01, 0.2, 0.006),
                      Bar(6, 8, 18, 8, 0.5, 0.5, 0.01, 0.2, 0.006)};
  m.Nodes = {{1, 0, 0}, {2, 0, 5.5}, {3, 6, 0}, {4, 6, 5.5}, {5, 6, 8}, {6, 18, 8}, {7, 18, 0}};
  m.TypeByConnection = {{2, 1}, {4, 7}, {5, 1}, {6, 1}};
  m.ConnectionNodes = {2, 4, 5, 6};
  DetailRecord7 plate;
  plate.ConnectionNumber = 4;
  plate.TypeCode = 7;
  plate.PlateThickness = 20;
  m.Details.Type7 = {plate};
  m.FrameXMin = 0, m.FrameXMax = 18, m.FrameYMin = 0, m.FrameYMax = 8;
  VdrawControl control;
  SetUpDrawingDocument(control.Lent(), m);
  DrawFrame(control.Lent());

  // The beam stands beside the lower column: its face 350 / 2 = 175 from B's axis, the end plate
  // 20 more. From the lean-to's knee (no seat: the top flange to A's axis, the bottom flange from
  // A's inner face, 150 in): top 6000 - 195 = 5805, bottom 6000 - 150 - 195 = 5655 (cut at the
  // upper column's 145 they came out 30 mm long).
  const Doan_dam& beam = m.RafterSegments[0];
  EXPECT_NEAR(RowMm(beam.Flange1Row), 5805, 0.5);
  EXPECT_NEAR(RowMm(beam.Flange2Row), 5655, 0.5);

  // Column B: its flanges one piece 8000 - 500 = 7500; its web 350 - 24 = 326 wide for 5500 up
  // to the joint, then 290 - 24 = 266 wide at both ends for 2000, butt-welded at 5500.
  const Doan_cot& lower = m.ColumnSegments[0];
  const Doan_cot& upper = m.ColumnSegments[1];
  EXPECT_NEAR(RowMm(lower.Flange1Row), 7500, 0.5);
  EXPECT_NEAR(RowMm(lower.WebRow), 5500, 0.5);
  EXPECT_NEAR(RowMm(upper.WebRow), 2000, 0.5);
  EXPECT_NEAR(m.ScheduleRow(lower.WebRow).WidthStart * 1000, 326, 0.5);
  EXPECT_NEAR(m.ScheduleRow(lower.WebRow).WidthEnd * 1000, 326, 0.5);
  EXPECT_NEAR(m.ScheduleRow(upper.WebRow).WidthStart * 1000, 266, 0.5);
  EXPECT_NEAR(m.ScheduleRow(upper.WebRow).WidthEnd * 1000, 266, 0.5);

  // The elevation: the upper column's faces from the joint (y 110) up to the rafter (7500, y
  // 150) at x = (6 -+ 0.145) x 20 = 117.1 and 122.9; the butt weld across the lower column's
  // 350 (x 116.5 to 123.5); the beam's top line stopping at the end plate, (6 - 0.195) x 20 =
  // 116.1; no line of no length.
  const auto line = [&](double x1, double y1, double x2, double y2) {
    for (const Figure& f : control.Document().Figures()) {
      if (f.kind != FigureKind::Line || f.points.size() != 2) continue;
      const auto& a = f.points[0];
      const auto& b = f.points[1];
      const auto at = [](const auto& p, double x, double y) {
        return std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6;
      };
      if ((at(a, x1, y1) && at(b, x2, y2)) || (at(a, x2, y2) && at(b, x1, y1))) return true;
    }
    return false;
  };
  EXPECT_TRUE(line(117.1, 110, 117.1, 150));
  EXPECT_TRUE(line(122.9, 110, 122.9, 150));
  EXPECT_TRUE(line(116.5, 110, 123.5, 110));
  EXPECT_TRUE(line(0, 110, 116.1, 110));
  for (const Figure& f : control.Document().Figures()) {
    if (f.kind != FigureKind::Line || f.points.size() != 2) continue;
    EXPECT_GT(std::hypot(f.points[1].x - f.points[0].x, f.points[1].y - f.points[0].y), 1e-6)
        << "at (" << f.points[0].x << ", " << f.points[0].y << ")";
  }

  // The joint's detail draws the beam coming from -X: as here, not mirrored; a beam on the
  // column's +X side (types 7 to 9 alike) is drawn mirrored and noted so.
  DetailHeader joint;
  joint.ConnectionNumber = 4;
  for (const int type : {7, 8, 9}) {
    joint.TypeCode = type;
    m.RafterSegments[0] = Bar(0, 5.5, 6, 5.5, 0.4, 0.4, 0.01, 0.2, 0.006);
    EXPECT_FALSE(DrawnMirrored(joint, Dwg())) << type;
    m.RafterSegments[0] = Bar(6, 5.5, 12, 5.5, 0.4, 0.4, 0.01, 0.2, 0.006);
    EXPECT_TRUE(DrawnMirrored(joint, Dwg())) << type;
  }
  ResetDrawingModel();
}

// Two rafters bolted through end plates to a column's flanges, falling 1:10 away from it: column
// A at x = 0, 400 deep (centred), its top or the joint at +6; the rafters 500 deep from x = -9
// and x = 9 (+5.1) to the joint, each 503 deep on its plate (500 / cos theta), the left plate
// 20 thick and 623 long (cL = 60 over and under the rafter), the right one 16 thick and 643 long
// (cL = 70). Type 10 ends the column at the joint, type 17 runs it on to +8. (1:50: 20 units a
// metre.)
TEST(MemberPieces, ColumnTopJointCutAsItsDetailDrawsIt) {
  for (const int type : {10, 17}) {
    SCOPED_TRACE(type);
    DrawingModel& m = FrameAt50();
    m.ColumnSegments = {Post(0, 0, 6, 0.4, 0.012, 0.25, 0.008, "A")};
    if (type == 17) m.ColumnSegments.push_back(Post(0, 6, 8, 0.4, 0.012, 0.25, 0.008, "A"));
    m.RafterSegments = {Bar(-9, 5.1, 0, 6, 0.5, 0.5, 0.01, 0.2, 0.006),
                        Bar(0, 6, 9, 5.1, 0.5, 0.5, 0.01, 0.2, 0.006)};
    m.Nodes = {{1, 0, 0}, {2, 0, 6}};
    m.TypeByConnection = {{2, type}};
    m.ConnectionNodes = {2};
    TwoPlateFields plates;
    plates.PlateThickness1 = 20, plates.PlateLength1 = 623, plates.MemberDepth1 = 503;
    plates.PlateThickness2 = 16, plates.PlateLength2 = 643, plates.MemberDepth2 = 503;
    if (type == 10) {
      DetailRecord10 r;
      r.ConnectionNumber = 2, r.TypeCode = 10, r.Plates = plates;
      m.Details.Type10 = {r};
    } else {
      DetailRecord17 r;
      r.ConnectionNumber = 2, r.TypeCode = 17, r.Plates = plates;
      m.Details.Type17 = {r};
    }
    m.FrameXMin = -9, m.FrameXMax = 9, m.FrameYMin = 0, m.FrameYMax = type == 10 ? 6 : 8;
    VdrawControl control;
    SetUpDrawingDocument(control.Lent(), m);
    DrawFrame(control.Lent());

    // Each rafter stops at its plate's outer face: 200 + 20 from the axis on the left, 200 + 16
    // on the right, square to the level (L = 9 / cos theta = 9044.89; 1 / cos = 1.004988): top
    // flange 9044.89 - 220 / cos = 8823.79, bottom flange 500 tan theta = 50 shorter (the joint
    // is the rafter's high end); on the right 9044.89 - 216 / cos = 8827.81 and 8777.81. (Run to
    // the axis and from the column's face they were 9044.89 and 8844.88.)
    const Doan_dam& left = m.RafterSegments[0];
    const Doan_dam& right = m.RafterSegments[1];
    EXPECT_NEAR(RowMm(left.Flange1Row), 8823.79, 0.5);
    EXPECT_NEAR(RowMm(left.Flange2Row), 8773.79, 0.5);
    EXPECT_NEAR(RowMm(right.Flange1Row), 8827.81, 0.5);
    EXPECT_NEAR(RowMm(right.Flange2Row), 8777.81, 0.5);

    // The column: under type 10 it runs up between the rafters to the plates' top, cL over the
    // rafter's top at the plate's outer face: left 6000 - 220 x 0.1 + 60 = 6038, right 6000 -
    // 216 x 0.1 + 70 = 6048.4, the higher; (it stopped under the rafter's depth at 5500). Under
    // type 17 it runs on through the joint: 8000.
    const Doan_cot& column = m.ColumnSegments[0];
    const double columnTop = type == 10 ? 6048.4 : 8000;
    EXPECT_NEAR(RowMm(column.Flange1Row), columnTop, 0.5);
    EXPECT_NEAR(RowMm(column.Flange2Row), columnTop, 0.5);
    EXPECT_NEAR(RowMm(column.WebRow), columnTop, 0.5);

    // The elevation: the column's faces up to its top (y 120.968) and its top across under type
    // 10; each rafter's top line stopping at its plate, x -4.4 (y 119.56) and 4.32 (y 119.568).
    const auto line = [&](double x1, double y1, double x2, double y2) {
      for (const Figure& f : control.Document().Figures()) {
        if (f.kind != FigureKind::Line || f.points.size() != 2) continue;
        const auto& a = f.points[0];
        const auto& b = f.points[1];
        const auto at = [](const auto& p, double x, double y) {
          return std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6;
        };
        if ((at(a, x1, y1) && at(b, x2, y2)) || (at(a, x2, y2) && at(b, x1, y1))) return true;
      }
      return false;
    };
    if (type == 10) {
      EXPECT_TRUE(line(-4, 0, -4, 120.968));
      EXPECT_TRUE(line(4, 0, 4, 120.968));
      EXPECT_TRUE(line(-4, 120.968, 4, 120.968));
    }
    EXPECT_TRUE(line(-180, 102, -4.4, 119.56));
    EXPECT_TRUE(line(4.32, 119.568, 180, 102));
    // The end plates in the gaps: the left from 60 over the rafter's top (6.038, y 120.76) down
    // its 623 (y 108.3) between x -4 and -4.4; the right from 6.0484 (y 120.968) down 643 (y
    // 108.108) between x 4 and 4.32.
    const auto plate = [&](double x1, double y1, double x2, double y2) {
      for (const Figure& f : control.Document().Figures()) {
        if (f.kind != FigureKind::Polyline || f.points.size() != 5) continue;
        double xl = 1e300, xh = -1e300, yl = 1e300, yh = -1e300;
        for (const auto& q : f.points)
          xl = std::min(xl, q.x), xh = std::max(xh, q.x), yl = std::min(yl, q.y),
          yh = std::max(yh, q.y);
        if (std::fabs(xl - x1) < 1e-6 && std::fabs(xh - x2) < 1e-6 && std::fabs(yl - y1) < 1e-6 &&
            std::fabs(yh - y2) < 1e-6)
          return true;
      }
      return false;
    };
    EXPECT_TRUE(plate(-4.4, 108.3, -4, 120.76));
    EXPECT_TRUE(plate(4, 108.108, 4.32, 120.968));
  }
  ResetDrawingModel();
}

// Every joint type that ends a frame's pieces, each on a small frame of its own (1:50), rafters
// 500 deep and columns 400 deep (centred) unless said: the pieces the schedule lists end where
// the joint's detail puts its plates and faces (within 2 mm), worked out by hand from the plates
// of its record (slope 1:10: cos theta = 0.995037, sin theta = 0.0995037).
struct Listed {
  bool column;
  std::size_t segment;
  PlateKind kind;
  double mm;            // its length when above 0
  double b = 0, t = 0;  // when above 0: its width (a web's wider end) and thickness, mm
};
struct JointCase {
  int type;
  std::vector<Listed> listed;
  bool stepped = false;  // type 13: the rafter's sections differ on either side of the post
  // The rafters either side of the joint of other plates (types 2 and 13: the right's flanges
  // 160 x 8) or tapered to other depths (types 10 and 17).
  bool otherPlates = false;
};

template <class R>
R JointRecord(int type) {
  R r;
  r.ConnectionNumber = 2;
  r.TypeCode = type;
  return r;
}

// The frame of a joint type at node 2, with its record.
void JointFrame(DrawingModel& m, int type, bool stepped, bool otherPlates) {
  const auto rafters = [&](std::vector<Doan_dam> list) { m.RafterSegments = std::move(list); };
  DetailRecords& d = m.Details;
  switch (type) {
    case 1: case 2: {
      // A splice at (5, 6.5) in a rafter rising from (0, 6) to (10, 7), no columns; plates 16.
      rafters({Bar(0, 6, 5, 6.5, 0.5, 0.5, otherPlates ? 0.008 : 0.01, otherPlates ? 0.25 : 0.2,
                   0.006),
               Bar(5, 6.5, 10, 7, 0.5, 0.5, otherPlates ? 0.008 : 0.01, otherPlates ? 0.16 : 0.2,
                   0.006)});
      m.Nodes = {{2, 5, 6.5}};
      DetailRecord2 r = JointRecord<DetailRecord2>(type);
      r.PlateThickness = 16;
      if (type == 1) d.Type1 = {r};
      else d.Type2 = {r};
      return;
    }
    case 3: case 4: case 5: case 6: {
      // A knee at (0, 6): the rafter rising to (9, 6.9), its seat H1 = 550 under its top at the
      // column's outer face, plates 20 thick.
      m.ColumnSegments = {Post(0, 0, 6, 0.4, 0.012, 0.25, 0.008, "A")};
      rafters({Bar(0, 6, 9, 6.9, 0.5, 0.5, 0.01, 0.2, 0.006)});
      m.Nodes = {{1, 0, 0}, {2, 0, 6}};
      const auto seat = [](auto r) {
        r.JointHeight = 550;
        r.PlateThickness = 20;
        return r;
      };
      if (type == 3) d.Type3 = {seat(JointRecord<DetailRecord3>(3))};
      if (type == 4) d.Type4 = {seat(JointRecord<DetailRecord4>(4))};
      if (type == 5) d.Type5 = {seat(JointRecord<DetailRecord5>(5))};
      if (type == 6) d.Type6 = {seat(JointRecord<DetailRecord6>(6))};
      return;
    }
    case 7: case 8: case 9: {
      // A level beam 400 deep from (-6, 4) into a column running on from (0, 0) to (0, 7): an
      // end plate 20 thick (type 7), cleats leaving a gap of 6 (8 and 9).
      m.ColumnSegments = {Post(0, 0, 4, 0.4, 0.012, 0.25, 0.008, "A"),
                          Post(0, 4, 7, 0.4, 0.012, 0.25, 0.008, "A")};
      rafters({Bar(-6, 4, 0, 4, 0.4, 0.4, 0.01, 0.2, 0.006)});
      m.Nodes = {{1, 0, 0}, {2, 0, 4}};
      if (type == 7) {
        DetailRecord7 r = JointRecord<DetailRecord7>(7);
        r.PlateThickness = 20;
        d.Type7 = {r};
      } else if (type == 8) {
        DetailRecord8 r = JointRecord<DetailRecord8>(8);
        r.BeamGap = 6;
        d.Type8 = {r};
      } else {
        DetailRecord9 r = JointRecord<DetailRecord9>(9);
        r.BeamGap = 6;
        d.Type9 = {r};
      }
      return;
    }
    case 10: case 17: {
      // Two rafters falling from the column's top (type 10) or a column running on to +8 (17)
      // at (0, 6) to (-9, 5.1) and (9, 5.1); the left plate 20 thick, 623 long on 503 (cL 60),
      // the right 16 thick, 643 long (cL 70).
      m.ColumnSegments = {Post(0, 0, 6, 0.4, 0.012, 0.25, 0.008, "A")};
      if (type == 17) m.ColumnSegments.push_back(Post(0, 6, 8, 0.4, 0.012, 0.25, 0.008, "A"));
      // Of other depths: the left tapering from 300 to 340 at the column, the right from 450 there
      // to 290, their plates 342 and 453 deep (ceil(340 / cos), ceil(450 / cos)) with cL 60, 70.
      rafters({Bar(-9, 5.1, 0, 6, otherPlates ? 0.3 : 0.5, otherPlates ? 0.34 : 0.5, 0.01, 0.2,
                   0.006),
               Bar(0, 6, 9, 5.1, otherPlates ? 0.45 : 0.5, otherPlates ? 0.29 : 0.5, 0.01, 0.2,
                   0.006)});
      m.Nodes = {{1, 0, 0}, {2, 0, 6}};
      TwoPlateFields p;
      p.PlateThickness1 = 20, p.PlateLength1 = 623, p.MemberDepth1 = 503;
      p.PlateThickness2 = 16, p.PlateLength2 = 643, p.MemberDepth2 = 503;
      if (otherPlates) {
        p.PlateLength1 = 462, p.MemberDepth1 = 342;
        p.PlateLength2 = 593, p.MemberDepth2 = 453;
      }
      if (type == 10) {
        DetailRecord10 r = JointRecord<DetailRecord10>(10);
        r.Plates = p;
        d.Type10 = {r};
      } else {
        DetailRecord17 r = JointRecord<DetailRecord17>(17);
        r.Plates = p;
        d.Type17 = {r};
      }
      return;
    }
    case 13: {
      // A post 400 deep from (0, 0) to (0, 6) under a rafter rising from (-9, 5.1) over it to
      // (9, 6.9), its two plates 20 thick and 500 long. Stepped: the left side 600 deep with
      // 12 x 220 flanges, the right 500 with 10 x 200.
      m.ColumnSegments = {Post(0, 0, 6, 0.4, 0.012, 0.25, 0.008, "A")};
      rafters({Bar(-9, 5.1, 0, 6, stepped ? 0.6 : 0.5, stepped ? 0.6 : 0.5, stepped ? 0.012 : 0.01,
                   stepped ? 0.22 : 0.2, 0.006),
               Bar(0, 6, 9, 6.9, 0.5, 0.5, otherPlates ? 0.008 : 0.01, otherPlates ? 0.16 : 0.2,
                   0.006)});
      if (otherPlates) {
        // One depth, the flanges stepping from 250 x 6 on the left to 160 x 8 on the right.
        m.RafterSegments[0].tf1 = m.RafterSegments[0].tf2 = 0.006;
        m.RafterSegments[0].bf1 = m.RafterSegments[0].bf2 = 0.25;
      }
      m.Nodes = {{1, 0, 0}, {2, 0, 6}};
      DetailRecord13 r = JointRecord<DetailRecord13>(13);
      r.PlateThickness = 20;
      r.PlateLength = 500;
      d.Type13 = {r};
      return;
    }
    case 22: case 23: case 24: case 25: {
      // A column 6 m high standing on its base at (0, 0), free at its top.
      m.ColumnSegments = {Post(0, 0, 6, 0.4, 0.012, 0.25, 0.008, "A")};
      m.Nodes = {{2, 0, 0}, {3, 0, 6}};
      const auto base = [](auto r) {
        r.ColumnDepth = 400;
        r.BasePlateLength = 600;
        r.BasePlateThickness = 25;
        return r;
      };
      if (type == 22) d.Type22 = {base(JointRecord<DetailRecord22>(22))};
      if (type == 23) d.Type23 = {base(JointRecord<DetailRecord23>(23))};
      if (type == 24) d.Type24 = {base(JointRecord<DetailRecord24>(24))};
      if (type == 25) d.Type25 = {base(JointRecord<DetailRecord25>(25))};
      return;
    }
    default: {
      // A column stepping at a crane bracket at (0, 4), 600 deep below and 400 above to +7, its
      // top plate 12 thick: towards -X (type 20, a runway beam ending there) or both sides (21).
      m.ColumnSegments = {Post(0, 0, 4, 0.6, 0.014, 0.3, 0.008, "A"),
                          Post(0, 4, 7, 0.4, 0.012, 0.25, 0.008, "A")};
      m.Nodes = {{1, 0, 0}, {2, 0, 4}};
      m.CraneBeamNodes = {{2, 1, type == 21 ? 2 : 0}};
      if (type == 20) {
        DetailRecord20 r = JointRecord<DetailRecord20>(20);
        r.TopPlateThickness = 12;
        d.Type20 = {r};
      } else {
        DetailRecord21 r = JointRecord<DetailRecord21>(21);
        r.TopPlateThickness = 12;
        d.Type21 = {r};
      }
      return;
    }
  }
}

TEST(MemberPieces, EveryJointTypeEndsItsPiecesWhereItsDetailDoes) {
  constexpr auto F1 = PlateKind::Flange1, W = PlateKind::Web, F2 = PlateKind::Flange2;
  const std::vector<JointCase> cases = {
      // Splices: each piece ends at its plate's face, t / cos short of the node (t the half
      // of the shared plate for type 1), its bottom flange h tan theta shorter at its high end
      // and longer at its low end (L = 5024.94): left 5024.94 - 8 / cos = 5016.90, bottom
      // 4966.90; right bottom 5066.90; type 2: 5008.86, 4958.86, 5058.86.
      {1, {{false, 0, F1, 5016.90}, {false, 0, F2, 4966.90}, {false, 1, F1, 5016.90},
           {false, 1, F2, 5066.90}}},
      {2, {{false, 0, F1, 5008.86}, {false, 0, F2, 4958.86}, {false, 1, F1, 5008.86},
           {false, 1, F2, 5058.86}}},
      // A splice between bars of other plates: the same ends, each side with its own flanges,
      // 250 x 8 on the left and 160 x 8 on the right.
      {2, {{false, 0, F1, 5008.86, 250, 8}, {false, 0, F2, 4958.86, 250, 8},
           {false, 1, F1, 5008.86, 160, 8}, {false, 1, F2, 5058.86, 160, 8}}, false, true},
      // Knee seats: the top flange over the column to its outer face, L + 200 / cos = 9044.89 +
      // 201.00 = 9245.89; the bottom flange from the inner face on the seat, 200 cos - (200 tan
      // + 550) sin = 142.28 in: 8902.60; the column under the seat and its plates (2 x 20 for
      // type 3, 20 for 4 to 6) with the rise 200 tan = 20: 6000 - 570 - 40 = 5390, or 5410.
      {3, {{false, 0, F1, 9245.89}, {false, 0, F2, 8902.60}, {true, 0, F1, 5390},
           {true, 0, W, 5390}}},
      {4, {{false, 0, F1, 9245.89}, {false, 0, F2, 8902.60}, {true, 0, F1, 5410}}},
      {5, {{false, 0, F1, 9245.89}, {false, 0, F2, 8902.60}, {true, 0, F1, 5410}}},
      {6, {{false, 0, F1, 9245.89}, {false, 0, F2, 8902.60}, {true, 0, F1, 5410}}},
      // A beam at a column's side: 6000 less the column's 200 and the end plate's 20 (type 7)
      // or the cleats' gap of 6; the column runs through, 7000.
      {7, {{false, 0, F1, 5780}, {false, 0, F2, 5780}, {true, 0, F1, 7000}, {true, 1, W, 7000}}},
      {8, {{false, 0, F1, 5794}, {false, 0, F2, 5794}, {true, 0, F1, 7000}}},
      {9, {{false, 0, F1, 5794}, {false, 0, F2, 5794}, {true, 0, F1, 7000}}},
      // End plates on a column's flanges: as ColumnTopJointCutAsItsDetailDrawsIt.
      {10, {{false, 0, F1, 8823.79}, {false, 0, F2, 8773.79}, {false, 1, F1, 8827.81},
            {false, 1, F2, 8777.81}, {true, 0, F1, 6048.4}, {true, 0, W, 6048.4}}},
      {17, {{false, 0, F1, 8823.79}, {false, 0, F2, 8773.79}, {false, 1, F1, 8827.81},
            {false, 1, F2, 8777.81}, {true, 0, F1, 8000}}},
      // Rafters of other depths on the plates: each listed as deep at its plate as the plate was
      // designed for, floor(342 cos) = 340 and floor(453 cos) = 450, less the flanges' 20. The
      // web's cut starts where its top edge meets the plate's face, (220 + 10 x 0.0995) / cos =
      // 222.10 from the node on the left (f = 222.10 / 9044.89 = 0.024555: the taper gave 340 -
      // 40 f = 339.02 there, the node is drawn (340 - 300 f) / (1 - f) = 341.01) and (216 +
      // 0.995) / cos = 218.08 on the right (f = 0.024111: the taper gave 450 - 160 f = 446.14,
      // the node is drawn 453.95). The flanges end as with one depth.
      {10, {{false, 0, F1, 8823.79}, {false, 1, F1, 8827.81}, {false, 0, W, 0, 320, 6},
            {false, 1, W, 0, 430, 6}}, false, true},
      {17, {{false, 0, F1, 8823.79}, {false, 1, F1, 8827.81}, {false, 0, W, 0, 320, 6},
            {false, 1, W, 0, 430, 6}}, false, true},
      // A bracket: the lower column's flange on the bracket's side and its web stop under the
      // top plate, 3988, its other flange runs to the step (type 20); the upper column stands
      // on the plate, 3000.
      {20, {{true, 0, F1, 3988}, {true, 0, W, 3988}, {true, 0, F2, 4000}, {true, 1, F1, 3000}}},
      {21, {{true, 0, F1, 3988}, {true, 0, W, 3988}, {true, 0, F2, 3988}, {true, 1, F1, 3000}}},
      // A post under a rafter running over it: the rafter one piece, 2 x 9044.89 = 18089.78;
      // the post's faces stop on the lower plate's underside, (500 + 2 x 20) / cos = 542.69
      // under the node at its axis, 20 lower and higher at its faces 200 either side: 5437.31,
      // 5457.31 (the web at the axis), 5477.31.
      {13, {{false, 0, F1, 18089.78}, {false, 1, F1, 18089.78}, {false, 0, F2, 18089.78},
            {true, 0, F1, 5437.31}, {true, 0, W, 5457.31}, {true, 0, F2, 5477.31}}},
      // Stepped at the post: the rafter runs through at the deeper 600, the right side tapering
      // from it to its 500 at (9, 6.9). The top flanges meet at the node (9044.89, rounded to
      // the millimetre 9045, and 9044.78); the bottom flange over the plates is the larger
      // (12 x 220), butt-welded 250 past the post's axis, 9295 along the top from the left end,
      // to the right's 10 x 200 (18089.78 - 9295 = 8794.78 along the top, 8795.32 along its
      // taper of 97.2). The joint line follows the right side's bottom flange (1:10 less
      // 100 / 9044.89, J = (0.993876, 0.110498)), the plates' underside from the point 640
      // square under the node (63.68 to its right, 636.82 down): at the faces 636.82 + 263.68 x
      // 0.111179 = 666.14 and 636.82 - 136.32 x 0.111179 = 621.67 under the node.
      {13, {{false, 0, F1, 9045}, {false, 1, F1, 9044.78}, {false, 0, F2, 9295},
            {false, 1, F2, 8795.32}, {true, 0, F1, 5333.86}, {true, 0, F2, 5378.33}}, true},
      // One depth, the flanges stepping from 250 x 6 to 160 x 8 at the post: the top flanges and
      // the webs change at the node (9045, 9044.78), the bottom flange over the plates is the
      // larger, 250 x 6 (1500 mm2 against 1280), butt-welded 250 past the post's axis (9295),
      // the 160 x 8 from there (18089.78 - 9295 = 8794.78); the post as with one section.
      {13, {{false, 0, F1, 9045, 250, 6}, {false, 1, F1, 9044.78, 160, 8},
            {false, 0, W, 9045, 0, 6}, {false, 1, W, 9044.78, 0, 6},
            {false, 0, F2, 9295, 250, 6}, {false, 1, F2, 8794.78, 160, 8},
            {true, 0, F1, 5437.31}, {true, 0, W, 5457.31}, {true, 0, F2, 5477.31}}, false, true},
      // Bases: the column stands on the plate's top face at its node, as the detail draws its
      // stub on the plate: 6000 (the elevation draws the plate under the node).
      {22, {{true, 0, F1, 6000}, {true, 0, W, 6000}, {true, 0, F2, 6000}}},
      {23, {{true, 0, F1, 6000}, {true, 0, W, 6000}, {true, 0, F2, 6000}}},
      {24, {{true, 0, F1, 6000}, {true, 0, W, 6000}, {true, 0, F2, 6000}}},
      {25, {{true, 0, F1, 6000}, {true, 0, W, 6000}, {true, 0, F2, 6000}}},
  };
  for (const JointCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.stepped ? " stepped" : "") +
                 (c.otherPlates ? " other plates" : ""));
    DrawingModel& m = FrameAt50();
    JointFrame(m, c.type, c.stepped, c.otherPlates);
    m.TypeByConnection = {{2, c.type}};
    MatchDepthsAtPlates(m);  // as the drawing data are read
    m.ConnectionNodes = {2};
    m.FrameXMin = -9, m.FrameXMax = 10, m.FrameYMin = 0, m.FrameYMax = 8;
    VdrawControl control;
    SetUpDrawingDocument(control.Lent(), m);
    DrawFrame(control.Lent());
    // A base's plate on the elevation as its detail has it: 600 long under the column's foot,
    // 25 thick (0.5 units at 1:50), centred on it.
    if (c.type >= 22) {
      bool plate = false;
      for (const Figure& f : control.Document().Figures()) {
        if (f.kind != FigureKind::Polyline || f.points.size() != 5) continue;
        double xl = 1e300, xh = -1e300, yl = 1e300, yh = -1e300;
        for (const auto& q : f.points)
          xl = std::min(xl, q.x), xh = std::max(xh, q.x), yl = std::min(yl, q.y),
          yh = std::max(yh, q.y);
        plate = plate || (std::fabs(xl + 6) < 1e-6 && std::fabs(xh - 6) < 1e-6 &&
                          std::fabs(yl + 0.5) < 1e-6 && std::fabs(yh) < 1e-6);
      }
      EXPECT_TRUE(plate);
    }
    for (const Listed& l : c.listed) {
      const Doan_dam& s = l.column ? m.ColumnSegments.at(l.segment) : m.RafterSegments.at(l.segment);
      const int row = l.kind == F1 ? s.Flange1Row : l.kind == W ? s.WebRow : s.Flange2Row;
      ASSERT_GT(row, 0);
      SCOPED_TRACE(std::string(l.column ? "column " : "rafter ") + std::to_string(l.segment) +
                   " plate " + std::to_string(static_cast<int>(l.kind)));
      const kieu_pt_thongke& listed = m.ScheduleRow(row);
      if (l.mm > 0) {
        EXPECT_NEAR(RowMm(row), l.mm, 2);
      }
      if (l.b > 0) {
        EXPECT_NEAR(std::max(listed.WidthStart, listed.WidthEnd) * 1000, l.b, 0.5);
      }
      if (l.t > 0) {
        EXPECT_NEAR(listed.Thickness * 1000, l.t, 0.01);
      }
    }
  }
  ResetDrawingModel();
}

// A post under a rafter of one depth (500) whose bottom flange steps at it, under plates 20 thick
// and 500 long: the flange that runs over the plates (the larger by area, the thicker where the
// areas are equal) is the one the detail puts in the bolts' grip and the one the schedule runs
// 250 past the post's axis to its butt weld (9044.89 + 250 = 9295 on the left, 9044.78 + 250 =
// 9294.78 on the right), the other side's starting there (9044.89 - 250 = 8795 on the left,
// 9044.78 - 250 = 8794.78 on the right).
TEST(MemberPieces, UnderChordsFlangeOverThePlatesIsOneForDetailAndSchedule) {
  const struct {
    const char* name;
    double bL, tfL, bR, tfR;
    bool leftOver;
  } cases[] = {
      {"thinner and wider on the left (1500 mm2 against 1280)", 250, 6, 160, 8, true},
      {"thinner and wider on the right", 160, 8, 250, 6, false},
      {"equal areas (1200 mm2): the thicker", 150, 8, 200, 6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingModel& m = FrameAt50();
    JointFrame(m, 13, false, true);
    Doan_dam& left = m.RafterSegments[0];
    Doan_dam& right = m.RafterSegments[1];
    left.bf1 = left.bf2 = c.bL / 1000, left.tf1 = left.tf2 = c.tfL / 1000;
    right.bf1 = right.bf2 = c.bR / 1000, right.tf1 = right.tf2 = c.tfR / 1000;
    m.TypeByConnection = {{2, 13}};
    MatchDepthsAtPlates(m);
    m.ConnectionNodes = {2};
    m.FrameXMin = -9, m.FrameXMax = 10, m.FrameYMin = 0, m.FrameYMax = 8;
    VdrawControl control;
    SetUpDrawingDocument(control.Lent(), m);
    DrawFrame(control.Lent());
    // The schedule: the bottom flange over the plates runs past the node to its butt weld.
    EXPECT_NEAR(RowMm(left.Flange2Row), c.leftOver ? 9295 : 8795, 1);
    EXPECT_NEAR(RowMm(right.Flange2Row), c.leftOver ? 8794.78 : 9294.78, 1);
    const kieu_pt_thongke& over = m.ScheduleRow((c.leftOver ? left : right).Flange2Row);
    const double tfOver = c.leftOver ? c.tfL : c.tfR;
    EXPECT_NEAR(over.Thickness * 1000, tfOver, 0.01);
    // The detail: the same flange in the grip, its web beside the nuts.
    const UpperOver upper = UpperOverAtJoint(Dwg(), 2);
    EXPECT_DOUBLE_EQ(upper.flange, tfOver);
    const joint::JointParts parts =
        PartsOf(m, m.Details.Type13.at(0), upper);
    EXPECT_DOUBLE_EQ(Thickness(BoxesOf(parts, joint::PartKind::Flange, 1).front()), tfOver);
  }
  ResetDrawingModel();
}

// A rafter's bottom flange bent where the taper changes: a level rafter at +7 from x = 0 to 12,
// 800 deep at x = 0 tapering to 500 at x = 3, then 500 deep to x = 12, no joints at its ends.
// Its top flange and the bottom flange are one piece each (one section), the web butt-welded
// where the taper changes; the bottom flange is the sum of its two straight parts, sqrt(3000^2 +
// 300^2) + 9000 = 3014.96 + 9000 = 12014.96 (12000 along the top).
TEST(MemberPieces, BottomFlangeBentAtAChangeOfTaperListedAsDrawn) {
  DrawingModel& m = FrameAt50();
  m.RafterSegments = {Bar(0, 7, 3, 7, 0.8, 0.5, 0.01, 0.2, 0.006),
                      Bar(3, 7, 12, 7, 0.5, 0.5, 0.01, 0.2, 0.006)};
  m.FrameXMin = 0, m.FrameXMax = 12, m.FrameYMin = 0, m.FrameYMax = 7;
  VdrawControl control;
  SetUpDrawingDocument(control.Lent(), m);
  DrawFrame(control.Lent());
  const Doan_dam& haunch = m.RafterSegments[0];
  const Doan_dam& rest = m.RafterSegments[1];
  EXPECT_EQ(haunch.Flange2Row, rest.Flange2Row);
  EXPECT_NE(haunch.WebRow, rest.WebRow);
  EXPECT_NEAR(RowMm(haunch.Flange1Row), 12000, 0.5);
  EXPECT_NEAR(RowMm(haunch.Flange2Row), 12014.96, 0.5);
  EXPECT_TRUE(HasText(control, "-10x200x12015"));
  ResetDrawingModel();
}

// A ridge plate (type 1) designed for the deeper of the two rafters meeting on it: rafters rounded
// up 10 mm apart there (710 and 700, one design) are both drawn, cut and listed 710 deep; a splice
// (type 2) between 600 and 400 (a real step) keeps both; a joint of another type is left alone.
TEST(MemberPieces, RaftersAtAPlateAsDeepAsItWasDesignedFor) {
  ResetDrawingModel();
  DrawingModel& m = Dwg();
  m.RafterSegments = {Bar(0, 8, 8, 8.8, 0.9, 0.6, 0.012, 0.22, 0.008),
                      Bar(8, 8.8, 16, 9.6, 0.6, 0.71, 0.012, 0.22, 0.008),
                      Bar(16, 9.6, 24, 8.8, 0.7, 0.4, 0.012, 0.22, 0.008),
                      Bar(24, 8.8, 32, 8, 0.6, 0.9, 0.012, 0.22, 0.008)};
  m.Nodes = {{1, 8, 8.8}, {2, 16, 9.6}, {3, 24, 8.8}};
  m.TypeByConnection = {{1, 4}, {2, 1}, {3, 2}};
  m.RafterSegments[0].h2 = 0.61;  // at node 1, a knee's type: not matched
  MatchDepthsAtPlates(m);
  EXPECT_DOUBLE_EQ(m.RafterSegments[1].h2, 0.71);
  EXPECT_DOUBLE_EQ(m.RafterSegments[2].h1, 0.71);
  EXPECT_DOUBLE_EQ(m.RafterSegments[2].h2, 0.4);
  EXPECT_DOUBLE_EQ(m.RafterSegments[3].h1, 0.6);
  EXPECT_DOUBLE_EQ(m.RafterSegments[0].h2, 0.61);
  EXPECT_DOUBLE_EQ(m.RafterSegments[1].h1, 0.6);
  ResetDrawingModel();
}

}  // namespace
}  // namespace vek::dwg
