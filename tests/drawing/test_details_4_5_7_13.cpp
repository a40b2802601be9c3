// The details of a sloped member on a vertical member through one plate with two angles (types 4
// and 5, the latter bolted), of a beam end plate bolted to a stepped column (type 7) and of a
// member bolted under a continuous member (type 13), drawn at the detail scale 20 at the test's
// reference point; the points, marks, rows and dimensions worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "detailtest.h"
#include "drawing/detailframe.h"
#include "drawing/detailrecords.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {
namespace {

using detailtest::Details;
using detailtest::kEps;
using detailtest::kX;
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
  DetailRoutine(4)(control.Lent(), 1, kX, kY);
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
  EXPECT_TRUE(HasLine("Note", x0 + 9.6, kY - 15, x0 + 29.6, kY - 15));
  // Marks: the plate 5 (quantity 1, two callouts), the stiffener pair 6, the angle pair 7.
  EXPECT_EQ(CountText("-20x250x600"), 2);
  EXPECT_EQ(CountText("-10x95x490"), 1);
  EXPECT_EQ(CountText("L63x63x6"), 1);
  EXPECT_EQ(CountText("3-3"), 1);
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 7u);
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
  DetailRoutine(4)(control.Lent(), 1, kX, kY);
  VdrawControl other;
  SetUpDrawingDocument(other.Lent(), Dwg());
  DetailRecord4 r = Type4FromLines();
  r.AngleLeg = 60;
  Dwg().Details.Type4 = {r};
  Dwg().PlateMarkCounter = 4;
  Dwg().ViewNumberCounter = 2;
  DetailRoutine(4)(other.Lent(), 1, kX, kY);
  ASSERT_EQ(Dwg().ScheduleRows.size(), 7u);
  const kieu_pt_thongke& row = Dwg().ScheduleRows.back();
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
    DetailRoutine(5)(control.Lent(), 1, kX, kY);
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
  // The shanks start 1 unit under the plate (yc = Y - 26) and reach its top: grip 20 + 20 mm.
  const std::vector<const Figure*> shanks = SideShanks();
  ASSERT_EQ(shanks.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const Figure& f = *shanks[static_cast<std::size_t>(k)];
    EXPECT_NEAR(f.points[0].x, kX - 2.5 - 10 * k + 0.5, kEps);
    EXPECT_NEAR(f.points[0].y, kY - 27, kEps);
    EXPECT_NEAR(f.points[2].y, kY - 25, kEps);
  }
  // Marks in order: plate 5, stiffener 6, angles 7, bolts 8; both plan views repeat the plate's.
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.ScheduleRows.size(), 8u);
  EXPECT_EQ(m.ScheduleRows[4].Quantity, 1);
  EXPECT_TRUE(m.ScheduleRows[4].ShapeText.empty());
  EXPECT_EQ(m.ScheduleRows[5].Quantity, 2);
  EXPECT_TRUE(m.ScheduleRows[5].ShapeText.empty());
  EXPECT_EQ(m.ScheduleRows[6].ShapeText, "L63x63x6");
  EXPECT_DOUBLE_EQ(m.ScheduleRows[6].Length, 0.4);
  EXPECT_EQ(m.ScheduleRows[7].Quantity, 6);
  EXPECT_EQ(m.ScheduleRows[7].ShapeText, "BU LONG %%c20");
  EXPECT_EQ(CountText("-20x250x600"), 3);
  EXPECT_EQ(CountText("5"), 3);
  EXPECT_EQ(CountText("6BULONG %%c20"), 1);
  EXPECT_EQ(CountText("LO %%c22"), 1);
  // The gauge once, above the hole view (x1 = X + 125).
  EXPECT_EQ(DimTexts(), (std::vector<std::string>{"500", "600", "500", "250", "200", "400", "120",
                                                  "100", "200", "200", "100"}));
  const Figure* gauge = Of(FigureKind::AlignedDim)[6];
  EXPECT_NEAR(gauge->points[0].x, kX + 125 + 3.25, kEps);
  EXPECT_NEAR(gauge->points[0].y, kY + 6, kEps);
}

// One bolt per row stands eb inside the member's face with no pitch; none draws no bolt, hole or
// bolt mark and leaves the three marks before it.
TEST_F(Type5, OneAndNoBoltPerRow) {
  Draw(1);
  ASSERT_EQ(SideShanks().size(), 1u);
  EXPECT_NEAR(SideShanks()[0]->points[0].x, kX - 2.5 + 0.5, kEps);
  EXPECT_EQ(CountText("2BULONG %%c20"), 1);
  EXPECT_EQ(DimTexts().back(), "100");
  EXPECT_EQ(DimTexts().size(), 9u);
  EXPECT_EQ(Dwg().PlateMarkCounter, 8);

  VdrawControl other;
  SetUpDrawingDocument(other.Lent(), Dwg());
  DetailRecord5 r = Dwg().Details.Type5[0];
  r.BoltsPerRow = 0;
  Dwg().Details.Type5 = {r};
  DetailRoutine(5)(other.Lent(), 1, kX, kY);
  int bolts = 0, shanks = 0;
  for (const Figure& f : other.Document().Figures()) {
    bolts += f.kind == FigureKind::Text &&
             (f.text.find("BULONG") != std::string::npos || f.text.rfind("LO ", 0) == 0);
    shanks += f.kind == FigureKind::Polyline && f.layer == "Truc";
  }
  EXPECT_EQ(bolts, 0);
  EXPECT_EQ(shanks, 0);
  EXPECT_EQ(Dwg().PlateMarkCounter, 11);
}

}  // namespace
}  // namespace vek::dwg
