// The equal-leg angle table and the steel schedule on the drawing control in memory: the rows'
// texts and masses checked by hand, the layout of the table, and the schedule saved as DXF.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "drawing/angletable.h"
#include "drawing/document.h"
#include "drawing/drawingmodel.h"
#include "drawing/primitives.h"
#include "drawing/schedule.h"
#include "platform/vdraw/vdrawcontrol.h"

namespace vek::dwg {
namespace {

using vdraw::Figure;
using vdraw::FigureKind;
using vdraw::VdrawControl;

// The table is filled before it is read. Indices 0, 44 and 83 name the smallest, the 100x10 and
// the 250x30 entries among the 84 distinct names counted further down.
TEST(AngleSectionTable, NamesMassesAndFullRows) {
  FillAngleSectionTable();
  const AngleSectionTable& t = AngleSections();
  EXPECT_EQ(t[0].Name, "20x3");
  EXPECT_EQ(t[44].Name, "100x10");
  EXPECT_EQ(t[83].Name, "250x30");
  // The whole 17-value row of 100x10 is compared exactly, so every tabulated figure must be stored
  // exactly as listed.
  const std::array<double, 17> row45 = {100, 10, 12, 4, 19.2, 151, 179, 3.05, 284,
                                        3.84, 74.1, 1.96, 333, 2.83, 0, 0, 0};
  EXPECT_EQ(t[44].Values, row45);
  EXPECT_EQ(t[83].Values[12], 15753);
  EXPECT_EQ(t[0].Values[13], 0.60);
  // Every row must have a positive mass, and its last three values must be zero.
  for (const TDThep& r : t) {
    EXPECT_GT(r.Mass(), 0) << r.Name;
    EXPECT_EQ(r.Values[14] + r.Values[15] + r.Values[16], 0) << r.Name;
  }
  std::set<std::string> names;
  for (const TDThep& r : t) names.insert(r.Name);
  EXPECT_EQ(names.size(), 84u);
  // Half-millimetre thicknesses are kept in the name with a decimal point, so look-ups must spell
  // them the same way.
  for (const char* fractional : {"56x3.5", "70x4.5", "80x5.5", "100x6.5"})
    EXPECT_TRUE(names.count(fractional)) << fractional;

  struct Case {
    std::string name;
    double kgPerMetre;
  };
  // A name is found only with an "L" or "l" prefix and a lower-case "x". A size absent from the
  // table, a missing or wrong prefix, an empty name, or "X" all give 0 rather than failing.
  const std::vector<Case> cases = {{"L20x3", 0.89}, {"L100x10", 15.1}, {"l250x30", 111.4},
                                   {"L63x5", 4.81}, {"L60x6", 0},      {"63x5", 0},
                                   {"I63x5", 0},    {"", 0},           {"L63X5", 0}};
  for (const Case& c : cases) EXPECT_NEAR(AngleMassPerMetre(c.name), c.kgPerMetre, 1e-12) << c.name;
}

// Each test starts from a reset model with the drawing defaults, then fixes text height, both
// scales and frame variant 2 so the row texts below are reproducible. TearDown resets again
// because the model reached through Dwg() is shared, so rows written here would otherwise reach
// the next test.
class SteelSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDrawingModel();
    SetDrawingDefaults();
    Dwg().DrawingTextHeight = 2.5;
    Dwg().DrawingScale = 100;
    Dwg().DetailScale = 20;
    Dwg().FrameVariant = 2;
  }
  void TearDown() override { ResetDrawingModel(); }

  // A welded plate row in metres, as the member drawing fills it.
  static void Plate(int k, int q, double t, double b, double L) {
    // Rows are addressed 1-based by k. The count is raised to the highest k written, so rows may
    // be filled in any order. The quantity is narrowed to 16 bits.
    kieu_pt_thongke& r = Dwg().ScheduleRow(k);
    r.Quantity = static_cast<std::uint16_t>(q);
    r.Thickness = t;
    r.WidthStart = r.WidthEnd = b;
    r.Length = L;
    Dwg().ScheduleRowCount = std::max(Dwg().ScheduleRowCount, k);
  }
  // Unlike Plate, this row gives its mass through a shape text and a mass per metre, not through
  // plate dimensions.
  static void Piece(int k, int q, const std::string& shape, double L, double kgPerMetre) {
    kieu_pt_thongke& r = Dwg().ScheduleRow(k);
    r.Quantity = static_cast<std::uint16_t>(q);
    r.ShapeText = shape;
    r.Length = L;
    r.MassPerMetre = kgPerMetre;
    Dwg().ScheduleRowCount = std::max(Dwg().ScheduleRowCount, k);
  }
  // The texts of the schedule row k (1-based), left to right.
  std::vector<std::string> RowTexts(int k, double Y = 0) const {
    // Row k is looked for in the 10-unit band whose top is 10(k+1) below Y. For k = 1 and Y = 0,
    // that is texts with y between -30 and -20.
    const double yt = Y - 10.0 * (k + 1);
    std::vector<const Figure*> found;
    for (const Figure& f : control.Document().Figures())
      if (f.kind == FigureKind::Text && f.points[0].y < yt && f.points[0].y > yt - 10)
        found.push_back(&f);
    // Sorting by x puts the texts in column order, so a whole row can be compared as one vector.
    std::sort(found.begin(), found.end(),
              [](const Figure* a, const Figure* b) { return a->points[0].x < b->points[0].x; });
    std::vector<std::string> texts;
    for (const Figure* f : found) texts.push_back(f->text);
    return texts;
  }
  // The five total lines take the five bands after the last row n. The first text of each band is
  // kept, or "" when the band is empty.
  std::vector<std::string> Totals(int n) const {
    std::vector<std::string> t;
    for (int j = 0; j < 5; ++j) {
      const auto row = RowTexts(n + 1 + j);
      t.push_back(row.empty() ? "" : row.front());
    }
    return t;
  }
  // The document is set up from the model before anything is drawn. The table's corner is at the
  // origin and its text height is 2.5.
  void Draw() {
    SetUpDrawingDocument(control.Lent(), Dwg());
    DrawSteelSchedule(control.Lent(), 0, 0, 2.5);
  }
  VdrawControl control;
};

TEST_F(SteelSchedule, ColumnPlatesRowsAndTotals) {
  // One centred column 6 m long: h 0.4, tf 0.01, bf 0.2, tw 0.006.
  Plate(1, 2, 0.01, 0.2, 6);
  Plate(2, 1, 0.006, 0.38, 6);
  Draw();
  // Unit mass is 0.01 x 0.2 x 6 x 7850 = 94.2 kg, and the third column is the area 0.2 x 6 = 1.2
  // m2. Row 2 gives 0.006 x 0.38 x 6 x 7850 = 107.388 kg. Together that is 295.788 kg, which
  // prints as 0.30 t.
  EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"1", "-10x200x6000", "1.200", "2", "2.400",
                                                   "94.200", "188.400"}));
  EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"2", "-6x380x6000", "2.280", "1", "2.280",
                                                   "107.388", "107.388"}));
  EXPECT_EQ(Totals(2), (std::vector<std::string>{
                           "Trọng lượng thép tấm : 295.788 Kg.", "Trọng lượng thép bản : 0.000 Kg .",
                           "Trọng lượng thép hình : 0.000 Kg .",
                           "Trọng lượng thép bulông (thân, chưa kể đầu, đai ốc, vòng đệm) : 0.000 Kg .",
                           "Trọng lượng thép toàn kết cấu :0.30 Tấn."}));
  // The rows now hold millimetres, their numbers and unit masses.
  EXPECT_EQ(Dwg().ScheduleRow(1).RowNumber, 1);
  // Drawing rewrites the rows in millimetres, so 6 m becomes 6000.
  EXPECT_DOUBLE_EQ(Dwg().ScheduleRow(2).Length, 6000);
  EXPECT_NEAR(Dwg().ScheduleRow(1).UnitMass, 94.2, 1e-9);
  EXPECT_EQ(control.Document().Current().color, 0);
  EXPECT_EQ(control.Document().Current().textStyle, "Arial");
}

TEST_F(SteelSchedule, PiecesOfEveryKind) {
  Plate(1, 2, 0.012, 0.3, 6);
  Piece(2, 8, "BU LONG %%c20", 0.08, RoundBarMassPerMetre(20));
  // The anchor bolt's length comes from AnchorBoltLength; row 3 prints it as 0.850 m.
  Piece(3, 2, "BU LONG NEO %%c24", AnchorBoltLength(24), RoundBarMassPerMetre(24));
  Piece(4, 2, "L63x5", 0.5, AngleMassPerMetre("L63x5"));
  // A row with a shape text but no recognised kind prints only its number, shape and quantity, and
  // adds to no total.
  Piece(5, 3, "GHI CHU", 1, 5);
  // A flat plate is given by area and thickness instead of width and length. Its shape prints as
  // "d=" followed by the thickness in millimetres.
  kieu_pt_thongke& flat = Dwg().ScheduleRow(6);
  flat.Quantity = 4;
  flat.Thickness = 0.02;
  flat.Area = 0.125;
  Dwg().ScheduleRowCount = 6;
  Draw();
  // 0.3 x 6 x 0.012 x 7850 = 169.56 kg per plate.
  EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"1", "-12x300x6000", "1.800", "2", "3.600",
                                                   "169.560", "339.120"}));
  EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"2", "BU LONG %%c20", "0.080", "8", "0.640",
                                                   "0.1973", "1.5783"}));
  EXPECT_EQ(RowTexts(3), (std::vector<std::string>{"3", "BU LONG NEO %%c24", "0.850", "2",
                                                   "1.700", "3.0186", "6.0371"}));
  // 0.5 m of 4.81 kg/m.
  EXPECT_EQ(RowTexts(4), (std::vector<std::string>{"4", "L63x5", "0.500", "2", "1.000", "2.4050",
                                                   "4.8100"}));
  EXPECT_EQ(RowTexts(5), (std::vector<std::string>{"5", "GHI CHU", "3"}));
  // 0.125 m2 x 20 mm x 7850 / 1000 = 19.625 kg.
  EXPECT_EQ(RowTexts(6), (std::vector<std::string>{"6", "d=20", "0.125", "4", "0.500", "19.625",
                                                   "78.500"}));
  const auto totals = Totals(6);
  EXPECT_EQ(totals[0], "Trọng lượng thép tấm : 339.120 Kg.");
  EXPECT_EQ(totals[1], "Trọng lượng thép bản : 78.500 Kg .");
  EXPECT_EQ(totals[2], "Trọng lượng thép hình : 4.810 Kg .");
  // 8 x 0.08 x 2.46615 + 2 x 0.85 x 3.55126 = 1.57834 + 6.03714
  EXPECT_EQ(totals[3], "Trọng lượng thép bulông (thân, chưa kể đầu, đai ốc, vòng đệm) : 7.615 Kg .");
  // 339.120 + 78.500 + 4.810 + 7.615 = 430.045 kg, printed as 0.43 t.
  EXPECT_EQ(totals[4], "Trọng lượng thép toàn kết cấu :0.43 Tấn.");
}

// The corner is placed at (50, 100) to check that the layout is offset from it and not from the
// origin.
TEST_F(SteelSchedule, LayoutLayersAndHeight) {
  const int n = 3;
  for (int k = 1; k <= n; ++k) Plate(k, 1, 0.01, 0.2, 1);
  SetUpDrawingDocument(control.Lent(), Dwg());
  DrawSteelSchedule(control.Lent(), 50, 100, 2.5);
  double yMin = 1e300, xMax = -1e300;
  int ck = 0;
  for (const Figure& f : control.Document().Figures()) {
    if (f.kind == FigureKind::Text) {
      EXPECT_EQ(f.layer, "TextBTK") << f.text;
      continue;
    }
    EXPECT_EQ(f.kind, FigureKind::Polyline);
    EXPECT_EQ(f.layer, "DuongBao");
    for (const auto& p : f.points) yMin = std::min(yMin, p.y), xMax = std::max(xMax, p.x);
    // This counts the polyline that runs from x 50 to 60 down to the table's foot. It is the
    // 10-wide "C.K" column.
    if (f.points[0].x == 50 && f.points[2].x == 60 && f.points[2].y == 100 - 10 * (n + 7)) ++ck;
  }
  // Three rows make the table 10 x (3 + 7) = 100 deep, and its right edge lands 200 units right of
  // the corner.
  EXPECT_DOUBLE_EQ(100 - yMin, 10 * (n + 7));
  EXPECT_DOUBLE_EQ(xMax, 250);
  EXPECT_EQ(ck, 1);  // the "C.K" column over the whole table
  // The title is taken as the first figure, or the second one when the first carries no text.
  const Figure& title = control.Document().Figures().front().text.empty()
                            ? control.Document().Figures()[1]
                            : control.Document().Figures().front();
  EXPECT_EQ(title.text, "Bảng thống kê thép");
  EXPECT_EQ(title.height, 5);
}

// The schedule is listed first and drawn from the list: its masses by kind are the ones its
// total lines print. Two plates -10x200x6000 (0.2 x 6 x 0.01 x 7850 = 94.2 kg each), a flat
// plate d=8 of 0.5 m2 (0.5 x 8 x 7.85 = 31.4 kg), eight bolts 0.08 m at 2.4661502 kg/m (1.5783
// kg) and two angles L63x5 0.5 m at 4.81 kg/m (4.81 kg): 188.4 + 31.4 + 4.81 + 1.5783 = 226.19 kg.
TEST_F(SteelSchedule, ListedFirstAndDrawnFromTheList) {
  Plate(1, 2, 0.01, 0.2, 6);
  kieu_pt_thongke& flat = Dwg().ScheduleRow(2);
  flat.Quantity = 1;
  flat.Thickness = 0.008;
  flat.Area = 0.5;
  Dwg().ScheduleRowCount = 2;
  Piece(3, 8, "BU LONG %%c20", 0.08, RoundBarMassPerMetre(20));
  Piece(4, 2, "L63x5", 0.5, AngleMassPerMetre("L63x5"));
  // ListSteel sums the masses by kind from the rows without drawing anything. The overload of
  // DrawSteelSchedule that takes the list then prints those same sums.
  const ListedSteel steel = ListSteel();
  EXPECT_NEAR(steel.plates, 188.4, 1e-9);
  EXPECT_NEAR(steel.flats, 31.4, 1e-9);
  EXPECT_NEAR(steel.rolled, 4.81, 1e-9);
  EXPECT_NEAR(steel.bolts, 8 * 0.08 * 2.4661502330679876, 1e-9);
  EXPECT_NEAR(steel.Total(), 226.1883361, 1e-6);
  ASSERT_EQ(steel.rows.size(), 4u);
  EXPECT_EQ(steel.rows[1].shape, "d=8");
  // The flat plate's unit mass is 0.5 x 8 x 7.85 = 31.4 kg, formatted to three decimals.
  EXPECT_EQ(steel.rows[1].unitMass, "31.400");
  SetUpDrawingDocument(control.Lent(), Dwg());
  DrawSteelSchedule(control.Lent(), steel, 0, 0, 2.5);
  EXPECT_EQ(Totals(4), (std::vector<std::string>{
                           "Trọng lượng thép tấm : 188.400 Kg.",
                           "Trọng lượng thép bản : 31.400 Kg .",
                           "Trọng lượng thép hình : 4.810 Kg .",
                           "Trọng lượng thép bulông (thân, chưa kể đầu, đai ốc, vòng đệm) : 1.578 Kg .",
                           "Trọng lượng thép toàn kết cấu :0.23 Tấn."}));
}

TEST_F(SteelSchedule, VariantOnePutsTheSegmentMassesInThePlateLine) {
  // In variant 1 the plate total comes from the column and rafter segments. Plate row 1 would add
  // 0.05 x 1 x 1 x 7850 = 392.5 kg if it were counted.
  Dwg().FrameVariant = 1;
  Doan_cot column;
  column.h1 = column.h2 = 0.4;
  column.tf1 = column.tf2 = 0.01;
  column.bf1 = column.bf2 = 0.2;
  column.tw = 0.006;
  column.Y2 = 6;
  Dwg().ColumnSegments.push_back(column);
  Doan_dam rafter = column;
  rafter.X2 = 3, rafter.Y2 = 4;  // 5 m
  Dwg().RafterSegments.push_back(rafter);
  Plate(1, 1, 0.05, 1, 1);  // replaced by the segments
  Draw();
  // (0.002 x 2 + 0.4 x 0.006) x 7850 x (6 + 5) = 552.64 kg
  EXPECT_EQ(Totals(1)[0], "Trọng lượng thép tấm : 552.640 Kg.");
  // Called with 2, SegmentMasses leaves the running total at 7 unchanged, as the check below
  // shows.
  double total = 7;
  SegmentMasses(2, total);
  EXPECT_EQ(total, 7);
}

// 230 rows are drawn. The last row's first text must be its number, 230.
TEST_F(SteelSchedule, MoreThanTwoHundredRowsAreAllDrawn) {
  const int n = 230;
  for (int k = 1; k <= n; ++k) Piece(k, 1, "BU LONG %%c20", 0.1, RoundBarMassPerMetre(20));
  Draw();
  EXPECT_EQ(RowTexts(n).front(), std::to_string(n));
  // 230 x 0.1 m x 2.4661502 kg/m
  EXPECT_EQ(Totals(n)[3], "Trọng lượng thép bulông (thân, chưa kể đầu, đai ốc, vòng đệm) : 56.721 Kg .");
}

TEST_F(SteelSchedule, SavedAsDxf) {
  Plate(1, 2, 0.01, 0.2, 6);
  Plate(2, 1, 0.006, 0.38, 6);
  Piece(3, 8, "BU LONG %%c20", 0.08, RoundBarMassPerMetre(20));
  Piece(4, 2, "BU LONG NEO %%c24", 0.85, RoundBarMassPerMetre(24));
  Piece(5, 2, "L63x5", 0.5, AngleMassPerMetre("L63x5"));
  Draw();
  // The DXF goes to the directory the build passes in through VEK_DRAWING_OUTPUT_DIR.
  const std::string path = std::string(VEK_DRAWING_OUTPUT_DIR) + "/steel_schedule.dxf";
  std::int32_t result = 0;
  // SaveAs must return 0 and report a result of at least 1. The file must also be larger than 1000
  // bytes.
  ASSERT_EQ(control.Document().SaveAs(path.c_str(), 100, &result), 0);
  EXPECT_GE(result, 1);
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace vek::dwg
