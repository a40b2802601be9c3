// The number formats and the drawing primitives on the drawing control in memory: coordinates,
// layers, colours and texts of what each routine adds, checked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/textbox.h"
#include "drawing/drawingmodel.h"
#include "drawing/errors.h"
#include "drawing/numberformat.h"
#include "drawing/primitives.h"
#include "drawing/sheetlayout.h"
#include "platform/vdraw/vdrawcontrol.h"

namespace vek::dwg {
namespace {

using vdraw::Figure;
using vdraw::FigureKind;
using vdraw::VdrawControl;

constexpr double kEps = 1e-9;

TEST(DrawingFormats, SignificantDigitsAndDecimals) {
  struct Case {
    double v;
    int p, d;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1180, 3, 0, "1.18E3"},  {1200, 3, 0, "1.2E3"},       {1234, 3, 0, "1.23E3"},
      {1000, 3, 0, "1E3"},     {24000, 6, 0, "24000"},      {-12000, 6, 0, "-12000"},
      {1234.567, 6, 3, "1234.570"}, {0.295788, 8, 2, "0.30"}, {0, 8, 3, "0.000"},
      {2.5, 15, 0, "3"},       {-2.5, 15, 0, "-3"},         {0.0004, 8, 3, "0.000"},
      {0.0005, 8, 3, "0.001"}, {-0.0004, 8, 3, "0.000"},    {9999.96, 6, 1, "10000.0"},
      {999999.5, 6, 0, "1E6"}, {169.56, 6, 3, "169.560"},   {1234.5678, 6, 3, "1234.570"},
      {123456.78, 8, 3, "123456.780"}, {-1.5, 15, 3, "-1.500"}};
  for (const Case& c : cases)
    EXPECT_EQ(FormatSig(c.v, c.p, c.d), c.text) << c.v << " " << c.p << " " << c.d;
  EXPECT_EQ(FormatFix(1180, 3), "1.18E3");
  EXPECT_EQ(FormatFix(24000, 6), "24000");
  EXPECT_EQ(FormatShort(10), "10");
  EXPECT_EQ(FormatShort(0.5), "0.5");
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(CharCount("BU LONG %%c20"), 13);
  EXPECT_EQ(CharCount("Tấn"), 3);
}

TEST(DrawingGeometry, AngleDegOfVectors) {
  struct Case {
    double dx, dy, deg;
  };
  const std::vector<Case> cases = {{0, 2, 90},    {0, -2, 270}, {-3, 0, 180},    {1, 1, 45},
                                   {1, -1, 315},  {0.00005, 1, 90}, {-1, -1, 225}, {2, 0, 0},
                                   {0, 0, 0},     {-1, 1, 135}};
  for (const Case& c : cases) EXPECT_NEAR(AngleDeg(c.dx, c.dy), c.deg, kEps) << c.dx << "," << c.dy;
}

TEST(DrawingGeometry, OffsetRotateAndPointTests) {
  double x1, y1, x2, y2;
  OffsetSegment(10, 0, 0, 0, 1, x1, y1, x2, y2);  // level, running left: still up
  EXPECT_NEAR(x1, 10, kEps);
  EXPECT_NEAR(y1, 1, kEps);
  EXPECT_NEAR(x2, 0, kEps);
  EXPECT_NEAR(y2, 1, kEps);
  OffsetSegment(0, 5, 0, 0, 1, x1, y1, x2, y2);  // upright, running down: still right
  EXPECT_NEAR(x1, 1, kEps);
  EXPECT_NEAR(x2, 1, kEps);
  const double k = std::numbers::sqrt2 / 2;
  OffsetSegment(0, 0, 1, 1, 1, x1, y1, x2, y2);  // left of the direction: up and left
  EXPECT_NEAR(x1, -k, kEps);
  EXPECT_NEAR(y1, k, kEps);
  EXPECT_NEAR(x2, 1 - k, kEps);
  EXPECT_NEAR(y2, 1 + k, kEps);
  OffsetSegment(1, 1, 0, 0, 1, x1, y1, x2, y2);  // the other way: down and right
  EXPECT_NEAR(x1, 1 + k, kEps);
  EXPECT_NEAR(y1, 1 - k, kEps);

  double rx, ry;
  RotateOffsetPoint(5, 6, 2, 0, 90, rx, ry);
  EXPECT_NEAR(rx, 5, kEps);
  EXPECT_NEAR(ry, 8, kEps);
  RotateOffsetPoint(5, 6, 0, 0, 30, rx, ry);
  EXPECT_NEAR(rx, 5, kEps);
  EXPECT_NEAR(ry, 6, kEps);

  EXPECT_TRUE(PointOnSegment(1, 1, 0, 0, 2, 2));
  EXPECT_TRUE(PointOnSegment(2, 2, 0, 0, 2, 2));
  EXPECT_FALSE(PointOnSegment(3, 3, 0, 0, 2, 2));
  EXPECT_FALSE(PointOnSegment(1, 1.1, 0, 0, 2, 2));
  EXPECT_TRUE(PointsCollinearBetween(3, 3, 0, 0, 2, 2));    // beyond an end, still in line
  EXPECT_TRUE(PointsCollinearBetween(-1, -1, 0, 0, 2, 2));
  EXPECT_TRUE(PointsCollinearBetween(0, 0, 0, 0, 2, 2));
  EXPECT_FALSE(PointsCollinearBetween(3, 3.1, 0, 0, 2, 2));
}

TEST(DrawingGeometry, AnchorBoltLengthBands) {
  const std::vector<std::pair<double, double>> cases = {
      {19, 0.8}, {20, 0.7}, {21, 0.7}, {22, 0.8}, {24, 0.85}, {27, 1.0}, {30, 1.05}, {36, 1.3},
      {42, 1.5}, {48, 1.7}, {56, 2.0}, {64, 2.3}, {72, 2.6},  {80, 2.8}, {85, 3.0},  {89, 3.0},
      {90, 3.2}, {100, 3.2}};
  for (const auto& [d, len] : cases) EXPECT_DOUBLE_EQ(AnchorBoltLength(d), len) << d;
}

class DrawingPrimitives : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDrawingModel();
    SetDrawingDefaults();
    Dwg().DrawingTextHeight = 2.5;
    Dwg().DrawingScale = 100;
    Dwg().DetailScale = 20;
  }
  void TearDown() override { ResetDrawingModel(); }
  const std::vector<Figure>& Figures() const { return control.Document().Figures(); }
  static void ExpectPoint(const abi::vdraw::VdPoint& p, double x, double y) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
  }
  // The box around a polyline's vertices: width and height.
  static std::pair<double, double> Size(const Figure& f) {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const auto& p : f.points) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x1 - x0, y1 - y0};
  }
  // The texts drawn, each with its box, and the circles (centre x, y and radius).
  std::pair<std::vector<std::pair<std::string, TextBox>>, std::vector<std::array<double, 3>>>
  TextsAndBubbles() const {
    std::vector<std::pair<std::string, TextBox>> texts;
    std::vector<std::array<double, 3>> bubbles;
    for (const Figure& f : Figures()) {
      if (f.kind == FigureKind::Text)
        texts.push_back({f.text, BoxOfText(f.text, f.points[0].x, f.points[0].y, f.height,
                                           f.rotation, TextAlignH::Centre)});
      if (f.kind == FigureKind::Circle)
        bubbles.push_back({f.points[0].x, f.points[0].y, f.radius});
    }
    return {texts, bubbles};
  }
  VdrawControl control;
};

TEST_F(DrawingPrimitives, WeldTicksEveryStepUpToTheEnd) {
  DrawWeldTicks(control.Lent(), "any", 1, 0, 0, 1.2, 0, 0.5);
  ASSERT_EQ(Figures().size(), 2u);
  for (const Figure& f : Figures()) EXPECT_EQ(f.layer, "DuongHan");
  ExpectPoint(Figures()[0].points[0], 0.6, 0.5);  // from the tick's top to the segment
  ExpectPoint(Figures()[0].points[1], 0.6, 0);
  ExpectPoint(Figures()[1].points[0], 1.2, 0.5);
  ExpectPoint(Figures()[1].points[1], 1.2, 0);
  DrawWeldTicks(control.Lent(), "any", 0, 0, 0, 0, 1.2, 0.5);  // upright, Side 0: to the left
  ASSERT_EQ(Figures().size(), 4u);
  ExpectPoint(Figures()[2].points[0], -0.5, 0.6);
  DrawWeldTicks(control.Lent(), "any", 1, 0, 0, 0.4, 0, 0.5);
  EXPECT_EQ(Figures().size(), 4u);
}

TEST_F(DrawingPrimitives, AlignedDimensionTextAndRotation) {
  DrawAlignedDim(control.Lent(), 100, 20, 0, 0, 0, 12.5, "Vien", "");
  DrawAlignedDim(control.Lent(), 100, 20, 0, 0, 7, 0, "Vien", "150");
  DrawAlignedDim(control.Lent(), 100, 20, 0, -10, 20, -10, "Vien", "");
  DrawAlignedDim(control.Lent(), 100, 20, 20, -10, 0, -10, "Vien", "");  // drawn already
  ASSERT_EQ(Figures().size(), 4u);
  const Figure& up = Figures()[0];
  EXPECT_EQ(up.kind, FigureKind::AlignedDim);
  EXPECT_EQ(up.layer, "KichThuoc");
  EXPECT_EQ(up.overrideText, "250");
  ASSERT_TRUE(up.dimTextRotation.has_value());
  EXPECT_NEAR(*up.dimTextRotation, std::numbers::pi / 2, kEps);
  ExpectPoint(up.points[2], 0, 0);  // the dimension line through the first point
  // "150" (6 wide at 2.5) does not fit 7 between the ticks (1.5 each): the dimension shows
  // none, its text stands clear of the ticks, its baseline 1.5 + 0.25 above the line (within a
  // text height of it), centred on the span, turned alike.
  EXPECT_EQ(Figures()[1].overrideText, " ");
  const Figure& moved = Figures()[2];
  EXPECT_EQ(moved.kind, FigureKind::Text);
  EXPECT_EQ(moved.text, "150");
  EXPECT_EQ(moved.layer, "KichThuoc");
  EXPECT_EQ(moved.height, 2.5);
  ExpectPoint(moved.points[0], 3.5, 1.75);
  EXPECT_EQ(Figures()[3].overrideText, "400");
}

// A chain of spans too short for their texts: the texts stand staggered above and below the line
// in turn, clear of the ticks (1.5 + 0.25 off the line) and within a text height of it, never
// touching nor reading as one number.
TEST_F(DrawingPrimitives, ShortChainStaggersItsTexts) {
  for (int i = 0; i < 4; ++i)
    DrawAlignedDim(control.Lent(), 100, 20, 4.0 * i, 0, 4.0 * (i + 1), 0, "Vien", "");
  std::vector<double> rows;
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::Text) {
      EXPECT_EQ(f.text, "80");
      rows.push_back(f.points[0].y);
    }
  // Baselines 1.75 above, and 1.75 + 2.5 below (the text's top 1.75 under the line).
  EXPECT_EQ(rows, (std::vector<double>{1.75, -4.25, 1.75, -4.25}));
}

// Two texts read as one when they stand on one line (turned alike, baselines less than one text
// height apart), less than half a text height apart, with a digit facing the other: "98" "98"
// 0.36 h apart read "9898", at 0.6 h they read apart; a "73" before "LO BU LONG" reads as 73
// holes, and so do "177" before it 0.13 h apart with baselines 0.6 h apart, and an upright "300"
// then "73" 0.27 h apart a half height off ("30073"); texts of other rotations or of a row a
// text height off, and words without a digit between them, do not.
TEST(TextsReadingAsOne, NumbersOnOneLineCloserThanHalfAHeight) {
  const double h = 2.5, w98 = 2 * 0.8 * h, up = std::numbers::pi / 2;
  struct Case {
    const char *a, *b;
    double gap, rise, turnA, turnB;  // gap and rise in text heights, turns in radians
    bool one;
  };
  const std::vector<Case> cases = {
      {"98", "98", 0.36, 0, 0, 0, true},      {"98", "98", 0.6, 0, 0, 0, false},
      {"98", "98", 0.36, 0, up, up, true},    {"98", "98", 0.36, 0, up, 0, false},
      {"98", "98", 0.36, 1.2, 0, 0, false},   {"98", "98", 0.36, 0.3, 0, 0, true},
      {"73", "LO BU LONG", 0.3, 0, 0, 0, true}, {"LO", "BU", 0.1, 0, 0, 0, false},
      {"D=", "10", 0.2, 0, 0, 0, true},       {"98", "98", -0.2, 0, 0, 0, true},
      {"177", "LO BU LONG %%c106", 0.13, 0.6, 0, 0, true},
      {"177", "LO BU LONG %%c106", 0.13, -0.6, 0, 0, true},
      {"300", "73", 0.27, 0.5, up, up, true}, {"98", "98", 0.36, 1.0, 0, 0, false},
      {"98", "98", 0.36, 0.95, 0, 0, true}};
  for (const Case& c : cases) {
    // a centred at the origin, b after it along a's direction.
    const double wa = TextWidth(c.a, h), wb = TextWidth(c.b, h);
    const double along = wa / 2 + c.gap * h + wb / 2, across = c.rise * h;
    const double ca = std::cos(c.turnA), sa = std::sin(c.turnA);
    const TextBox a = BoxOfText(c.a, 0, 0, h, c.turnA, TextAlignH::Centre);
    const TextBox b = BoxOfText(c.b, along * ca - across * sa, along * sa + across * ca, h,
                                c.turnB, TextAlignH::Centre);
    EXPECT_EQ(TextsReadAsOne(a, b), c.one) << c.a << " " << c.b << " " << c.gap;
    EXPECT_EQ(TextsReadAsOne(b, a), c.one) << c.b << " " << c.a << " " << c.gap;
  }
  EXPECT_NEAR(w98, 4, kEps);
}

// A vertical chain of equal short spans (a column of bolt rows, "98" at 1:20 is 4.9 units): the
// texts turned with it stand clear of each other by half a text height at least, none reading on
// into the next.
TEST_F(DrawingPrimitives, UprightChainTextsNeverReadAsOne) {
  for (int i = 0; i < 5; ++i)
    DrawAlignedDim(control.Lent(), 100, 20, 0, -4.9 * i, 0, -4.9 * (i + 1), "Vien", "");
  std::vector<TextBox> texts;
  for (const Figure& f : Figures())
    if (f.kind == FigureKind::Text)
      texts.push_back(BoxOfText(f.text, f.points[0].x, f.points[0].y, f.height, f.rotation,
                                TextAlignH::Centre));
  ASSERT_EQ(texts.size(), 5u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Within a text height of the line at x = 0, clear of the ticks (1.5 across).
    const double near = std::min(std::fabs(texts[i].XMin()), std::fabs(texts[i].XMax()));
    EXPECT_GE(near, 1.5);
    EXPECT_LE(near, 2.5);
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(TextsReadAsOne(texts[i], texts[j])) << i << " " << j;
  }
}

TEST_F(DrawingPrimitives, LevelMarkTextsFillAndColours) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"3.6", "+3.600"}, {"-1.5", "-1.500"}, {"0", "0.000"}};
  for (const auto& [level, shown] : cases) {
    VdrawControl c;
    BeginSheet();  // each on a sheet of its own
    DrawLevelMark(c.Lent(), "DuongBao", "text", 10, 20, 2, level);
    const auto& figs = c.Document().Figures();
    ASSERT_EQ(figs.size(), 7u);
    const Figure& text = figs[5];
    EXPECT_EQ(text.kind, FigureKind::Text);
    EXPECT_EQ(text.text, shown);
    EXPECT_EQ(text.layer, "text");
    EXPECT_EQ(text.color, 0);
    const double k = std::numbers::sqrt2 / 2;
    // Centred on (X + 0.3 H + w / 2, yT + 0.75 H), clear of the upright at X: inserted half a
    // height lower.
    ExpectPoint(text.points[0], 10 + 0.6 + TextWidth(shown, 2) / 2, 20 + 2 * k + 1 + 1.5 - 1);
    const Figure& right = figs[2];
    EXPECT_EQ(right.kind, FigureKind::Polyline);
    EXPECT_EQ(right.color, 7);
    EXPECT_TRUE(right.Filled());
    EXPECT_EQ(right.fillColor1, 7);
    EXPECT_EQ(right.fillColor2, 7);
    ExpectPoint(right.points[1], 10 + 2 * k, 20 + 2 * k);
    EXPECT_FALSE(figs[3].Filled());
    EXPECT_EQ(figs[0].color, 1);  // lines in the current colour 1
    EXPECT_EQ(figs[0].layer, "DuongBao");
    EXPECT_EQ(c.Document().Current().color, 0);
  }
  VdrawControl c;
  EXPECT_THROW(DrawLevelMark(c.Lent(), "DuongBao", "text", 0, 0, 2, "3,6"),
               DrawingConversionError);
}

TEST_F(DrawingPrimitives, CentredTextLayerRuleAndPlacement) {
  DrawTextCentred(control.Lent(), "TextBTK", "A", 5, 6, 2, 90);
  BeginSheet();  // the next texts stand where the first does
  DrawTextCentred(control.Lent(), "DuongBao", "B", 5, 6, 2, 0);
  BeginSheet();
  DrawTextShifted(control.Lent(), "textbtk", "C", 5, 6, 2, 0);
  ASSERT_EQ(Figures().size(), 3u);
  EXPECT_EQ(Figures()[0].layer, "TextBTK");
  EXPECT_EQ(Figures()[1].layer, "text");
  EXPECT_EQ(Figures()[2].layer, "text");  // only the exact name
  ExpectPoint(Figures()[0].points[0], 5, 5);
  ExpectPoint(Figures()[2].points[0], 6, 5);
  // On one sheet a text that would come nearer another than one text height along its line, or
  // half of one across it, moves to the nearest place that keeps that clear, on a grid of half
  // its height, down or up before sideways: "B" (1.59 wide, 2 high on its baseline y 5) and "A"
  // (turned upright: x 3 to 5, y 4.2 to 5.8): one step up (baseline 6) would be clear of "A" but
  // only 0.2 above it, two steps up stand 1.2 above it; sideways "B" would have to go 2 past x 5.
  VdrawControl c;
  BeginSheet();
  DrawTextCentred(c.Lent(), "TextBTK", "A", 5, 6, 2, 90);
  DrawTextCentred(c.Lent(), "DuongBao", "B", 5, 6, 2, 0);
  ASSERT_EQ(c.Document().Figures().size(), 2u);
  ExpectPoint(c.Document().Figures()[1].points[0], 5, 7);
  EXPECT_NEAR(Figures()[0].rotation, std::numbers::pi / 2, kEps);
  for (const Figure& f : Figures()) {
    EXPECT_EQ(f.verticalAlignment, 24);
    EXPECT_EQ(f.horizontalAlignment, 6);
    EXPECT_EQ(f.color, 0);
  }
}

TEST_F(DrawingPrimitives, CirclesAndRectangles) {
  DrawHoleCircle(control.Lent(), "DuongBao", 1, 2, 0.5, 0);
  DrawCircle(control.Lent(), "DuongBao", 1, 2, 3);
  DrawRectangle(control.Lent(), "Khuat", 0, 0, 4, 3);
  ASSERT_EQ(Figures().size(), 4u);
  EXPECT_EQ(Figures()[0].radius, 0);
  EXPECT_EQ(Figures()[0].color, 0);
  const Figure& hole = Figures()[1];
  EXPECT_EQ(hole.layer, "DuongBao");
  EXPECT_EQ(hole.radius, 0.5);
  EXPECT_EQ(hole.color, 6);
  EXPECT_TRUE(hole.Filled());
  EXPECT_EQ(hole.fillColor1, 6);
  EXPECT_EQ(hole.fillColor2, 6);
  EXPECT_EQ(Figures()[2].layer, "Note");
  const Figure& rect = Figures()[3];
  EXPECT_EQ(rect.layer, "Khuat");
  ASSERT_EQ(rect.points.size(), 5u);
  ExpectPoint(rect.points[1], 0, 3);
  ExpectPoint(rect.points[2], 4, 3);
  ExpectPoint(rect.points[4], 0, 0);
}

TEST_F(DrawingPrimitives, BoltSideViewAtZeroDegrees) {
  DrawBoltSideView(control.Lent(), 0, 20, 100, 50, 20, 5, 20, 20, 20, 10, "L1", "L2");
  ASSERT_EQ(Figures().size(), 6u);
  struct Part {
    double x0, length, across;
    const char* layer;
  };
  const std::vector<Part> parts = {{99.4, 0.6, 2, "L1"},   {100, 1, 1, "L2"},
                                   {101, 0.25, 2, "L1"},   {101.25, 1, 2, "L1"},
                                   {102.25, 1, 1, "L1"}};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Figure& f = Figures()[i];
    EXPECT_EQ(f.kind, FigureKind::Polyline) << i;
    EXPECT_EQ(f.layer, parts[i].layer) << i;
    const auto [w, h] = Size(f);
    EXPECT_NEAR(w, parts[i].length, kEps) << i;
    EXPECT_NEAR(h, parts[i].across, kEps) << i;
    EXPECT_NEAR(std::min(f.points[0].x, f.points[2].x), parts[i].x0, kEps) << i;
  }
  const Figure& axis = Figures()[5];
  EXPECT_EQ(axis.kind, FigureKind::Line);
  EXPECT_EQ(axis.layer, "L2");
  ExpectPoint(axis.points[0], 99, 50);
  ExpectPoint(axis.points[1], 103.75, 50);
}

// A bolt turned end for end (the nuts on the near side) lies along -x or -y: the same rectangles
// as at 0 and 90 degrees, its head, washer, nut and end on the outline layer, mirrored.
TEST_F(DrawingPrimitives, BoltSideViewEndForEndIsDrawnAsAlongTheAxes) {
  DrawBoltSideView(control.Lent(), 180, 20, 100, 50, 20, 5, 20, 20, 20, 10, "L1", "L2");
  ASSERT_EQ(Figures().size(), 6u);
  const std::vector<std::pair<double, const char*>> parts = {
      {100, "L1"}, {99, "L2"}, {98.75, "L1"}, {97.75, "L1"}, {96.75, "L1"}};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Figure& f = Figures()[i];
    EXPECT_EQ(f.kind, FigureKind::Polyline) << i;
    EXPECT_EQ(f.layer, parts[i].second) << i;
    EXPECT_NEAR(std::min(f.points[0].x, f.points[2].x), parts[i].first, kEps) << i;
  }
  ExpectPoint(Figures()[5].points[0], 101, 50);
  ExpectPoint(Figures()[5].points[1], 96.25, 50);

  VdrawControl c;
  BeginSheet();
  DrawBoltSideView(c.Lent(), 270, 20, 100, 50, 20, 5, 20, 20, 20, 10, "L1", "L2");
  const std::vector<Figure>& down = c.Document().Figures();
  ASSERT_EQ(down.size(), 6u);
  EXPECT_EQ(down[0].layer, "L1");  // the head, 2 across, from the face up 0.6
  const auto [w, h] = Size(down[0]);
  EXPECT_NEAR(w, 2, kEps);
  EXPECT_NEAR(h, 0.6, kEps);
  EXPECT_NEAR(std::max(down[0].points[0].y, down[0].points[2].y), 50.6, kEps);
  ExpectPoint(down[5].points[1], 100, 46.25);
}

TEST_F(DrawingPrimitives, BoltSideViewTurnedUsesDetailScaleAndQuads) {
  Dwg().DetailScale = 10;
  DrawBoltSideView(control.Lent(), 210, 20, 0, 0, 20, 5, 20, 20, 20, 10, "L1", "L2");
  ASSERT_EQ(Figures().size(), 21u);  // the centre line and five quads of four lines
  for (const Figure& f : Figures()) EXPECT_EQ(f.layer, "L2");
  // The centre line from 2 behind the head's face to 6.5 + 2 beyond it, along 210 degrees.
  ExpectPoint(Figures()[0].points[0], std::sqrt(3.0), 1);
  ExpectPoint(Figures()[0].points[1], -(65 + 20) / 20.0 * std::sqrt(3.0), -(65 + 20) / 20.0);
}

TEST_F(DrawingPrimitives, CalloutAndLabelLengthsCountLetters) {
  DrawShelfCallout(control.Lent(), "TextBTK", "BU LONG %%c20", 0, 0, 2, "3");
  ASSERT_EQ(Figures().size(), 4u);
  // The shelf runs under the whole text and 0.6 H on: the text as wide as the sheet's font sets
  // it (advances of 1409ths of H: "B" 1120, "U" 1212, "L" 934, "O" 1307, "N" 1212, "G" 1307,
  // "%%c" as "Ø" 1307, digits 934, blanks 467; the table's thousandths sum to 7.95 H), so 15.9
  // and 1.2 past the leader's 4.
  ExpectPoint(Figures()[0].points[1], 4 + 15.9 + 1.2, 0);
  VdrawControl c;
  BeginSheet();  // a sheet of its own
  DrawLabel(c.Lent(), "x", "  Tấn ", 0, 0, 2, 0, 1);
  ASSERT_EQ(c.Document().Figures().size(), 2u);
  EXPECT_EQ(c.Document().Figures()[1].layer, "Note");
  ExpectPoint(c.Document().Figures()[1].points[0], -3, -2);
  ExpectPoint(c.Document().Figures()[1].points[1], 3, -2);
}

// Texts wait for the lines of their drawing and keep off them: a callout whose text would lie
// across an outline drawn after it moves clear (its leader follows), and a mark's bubble does not
// sit on another.
TEST_F(DrawingPrimitives, DeferredCalloutsKeepOffLinesAndBubbles) {
  const double H = 2.5;
  {
    DeferredAnnotations annotations;
    // The text would run from x = 5.75 across the upright outline at x = 12.
    DrawShelfCallout(control.Lent(), "Vien", "-10x200x4500", 0, 0, H, "7");
    DrawShelfCallout(control.Lent(), "Vien", "-8x90x120", 0, -1, H, "8");
    EXPECT_TRUE(Figures().empty());
    DrawLine(control.Lent(), "Vien", 12, -20, 12, 20);
    annotations.Flush();
  }
  std::vector<TextBox> texts;
  std::vector<std::array<double, 3>> bubbles;
  for (const Figure& f : Figures()) {
    if (f.kind == FigureKind::Text)
      texts.push_back(BoxOfText(f.text, f.points[0].x, f.points[0].y, f.height, f.rotation,
                                TextAlignH::Centre));
    if (f.kind == FigureKind::Circle) bubbles.push_back({f.points[0].x, f.points[0].y, f.radius});
  }
  ASSERT_EQ(texts.size(), 4u);
  ASSERT_EQ(bubbles.size(), 2u);
  for (const TextBox& t : texts) {
    EXPECT_FALSE(TextBoxCrossesSegment(t, 12, -20, 12, 20)) << t.cx << ", " << t.cy;
    // The leaders (the shelves are level, under their texts).
    for (const Figure& f : Figures()) {
      if (f.kind != FigureKind::Line || f.layer != "Note" ||
          std::fabs(f.points[0].y - f.points[1].y) < 1e-9)
        continue;
      EXPECT_FALSE(TextBoxCrossesSegment(t, f.points[0].x, f.points[0].y, f.points[1].x,
                                         f.points[1].y))
          << "a leader through " << t.cx << ", " << t.cy;
    }
  }
  EXPECT_GE(std::hypot(bubbles[0][0] - bubbles[1][0], bubbles[0][1] - bubbles[1][1]),
            bubbles[0][2] + bubbles[1][2]);
}

// A note keeps one text height clear of the texts beside it and half of one above and below: a
// bolt group's callout whose text would start on a chain's "65" (as on a crane frame's end plate)
// moves off it, its bubble too, while without that room the old nearest place only touched it.
TEST_F(DrawingPrimitives, NotesKeepOneTextHeightClear) {
  const double H = 2.5;
  DrawTextCentred(control.Lent(), "TextBTK", "65", 0, 0, H, 0);
  DrawShelfCallout(control.Lent(), "Vien", "6 BULONG CĐC 10.9 M30x110", -2, -2, H, "44");
  const auto [texts, bubbles] = TextsAndBubbles();
  ASSERT_EQ(texts.size(), 3u);
  ASSERT_EQ(bubbles.size(), 1u);
  const TextBox& dim = texts[0].second;
  // The gaps between the boxes as measured, along and across (negative: they share that much).
  const auto gaps = [&](const TextBox& b) {
    return std::pair{std::max(b.XMin() - dim.XMax(), dim.XMin() - b.XMax()),
                     std::max(b.YMin() - dim.YMax(), dim.YMin() - b.YMax())};
  };
  for (std::size_t i = 1; i < texts.size(); ++i) {
    const auto [along, across] = gaps(texts[i].second);
    EXPECT_TRUE(along >= H - 1e-9 || across >= H / 2 - 1e-9)
        << "'" << texts[i].first << "' " << along << " beside, " << across << " above";
  }
  // The bubble: its ring half a text height at least from the text's box.
  const auto& [bx, by, br] = bubbles[0];
  const double dx = std::max({dim.XMin() - bx, 0.0, bx - dim.XMax()});
  const double dy = std::max({dim.YMin() - by, 0.0, by - dim.YMax()});
  EXPECT_GE(std::hypot(dx, dy) - br, H / 2 - 1e-9);
}

// A callout whose part has a note standing right under the point it marks (a rafter's web callout
// under its bottom flange) still finds a place that keeps a text height clear of that note and
// of the outline: its leader may start beside the note, crossing none, where every place of a
// leader that kept its room from the start was taken by the note's own shelf, and it does not
// settle for a place merely clear.
TEST_F(DrawingPrimitives, NotesKeepClearOfANoteAtThePointTheyMark) {
  const double H = 2.5;
  {
    DeferredAnnotations annotations;
    // The outline of a level flange at y = 0, and a note whose text's top is 0.4 under it.
    DrawTextCentred(control.Lent(), "Vien", "-8x494/324x2010", 0, -0.4 - 0.5 * H, H, 0);
    DrawMarkCallout(control.Lent(), "Vien", "-8x160x3736", 2, 0, H, "24", 3);
    DrawLine(control.Lent(), "Vien", -60, 0, 60, 0);
    annotations.Flush();
  }
  const auto [texts, bubbles] = TextsAndBubbles();
  ASSERT_EQ(texts.size(), 3u);
  ASSERT_EQ(bubbles.size(), 1u);
  const TextBox& note = texts[0].second;
  const TextBox& callout = texts[1].second;
  ASSERT_EQ(texts[1].first, "-8x160x3736");
  const double along = std::max(callout.XMin() - note.XMax(), note.XMin() - callout.XMax());
  const double across = std::max(callout.YMin() - note.YMax(), note.YMin() - callout.YMax());
  EXPECT_TRUE(along >= H - 1e-9 || across >= H / 2 - 1e-9) << along << " beside, " << across
                                                            << " above";
  // Its text and bubble off the flange's line.
  EXPECT_FALSE(TextBoxCrossesSegment(callout, -60, 0, 60, 0));
  EXPECT_GE(std::fabs(bubbles[0][1]), bubbles[0][2]);
}

// A callout's leader runs through no mark's bubble: a bubble 1 round on the middle of the leader
// from (0, 0) up to the right (its end at 2 x 2.5 x 0.707 = 3.54 either way, the bubble's centre
// 2.55 from the point, its top 2.8, under the shelf's text) turns the callout elsewhere; its
// leader then passes the centre farther than the radius.
TEST_F(DrawingPrimitives, CalloutLeadersRunThroughNoBubble) {
  const double H = 2.5, r = 1;
  {
    DeferredAnnotations annotations;
    RecordBubble(1.8, 1.8, r);
    DrawCircle(control.Lent(), "Vien", 1.8, 1.8, r);
    DrawMarkCallout(control.Lent(), "Vien", "-8x90x120", 0, 0, H, "8", 1);
    annotations.Flush();
  }
  bool fromThePoint = false;  // the leader still starts at the point it marks
  for (const Figure& f : Figures()) {
    if (f.kind != FigureKind::Line || f.layer != "Note") continue;
    const double x1 = f.points[0].x, y1 = f.points[0].y, x2 = f.points[1].x, y2 = f.points[1].y;
    const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((1.8 - x1) * dx + (1.8 - y1) * dy) / l2, 0.0, 1.0) : 0;
    EXPECT_GE(std::hypot(x1 + t * dx - 1.8, y1 + t * dy - 1.8), r)
        << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
    fromThePoint = fromThePoint || std::hypot(x1, y1) < 1e-9;
  }
  EXPECT_TRUE(fromThePoint);
}

// A bubble holds its own number only: a label whose text would stand inside a title mark drawn
// before it moves out of the mark's circle (a cut number "10" in the mark "2" read "210"), and a
// callout's bubble placed after a text keeps the text out of its circle.
TEST_F(DrawingPrimitives, TextsKeepOutOfBubbles) {
  const double H = 2.5, R = 7.5;
  DrawTextCentred(control.Lent(), "Vien", "+6.000", 40, -0.5, H, 0);
  {
    DeferredAnnotations annotations;
    DrawDetailMark(control.Lent(), "Vien", "2", 0, 0, R);
    DrawLabel(control.Lent(), "Vien", "10", 3, -1, H, 0, 2);
    // Its bubble, H round, would stand at (40, 0) over the level text.
    DrawLeaderBubble(control.Lent(), "3", "Vien", 40, 3 * H, 0, H);
    annotations.Flush();
  }
  const auto [texts, bubbles] = TextsAndBubbles();
  ASSERT_EQ(texts.size(), 4u);
  ASSERT_EQ(bubbles.size(), 3u);
  for (const auto& [text, box] : texts) {
    if (text == "2" || text == "3") continue;
    for (const auto& [x, y, r] : bubbles) {
      // The nearest point of the text's box to the centre lies outside the circle.
      const double nx = std::clamp(x, box.XMin(), box.XMax());
      const double ny = std::clamp(y, box.YMin(), box.YMax());
      EXPECT_GE(std::hypot(nx - x, ny - y), r - 0.075 * H - 1e-9)
          << text << " in " << x << ", " << y;
    }
  }
}

TEST_F(DrawingPrimitives, WeldedSectionEndOnAndItsWelds) {
  // 10 x 200 flanges, 380 x 6 web, at 1:10.
  DrawIPlateOutline(control.Lent(), 10, "DuongBao", 0, 0, 10, 200, 380, 6, 10, 200);
  ASSERT_EQ(Figures().size(), 3u);
  ExpectPoint(Figures()[0].points[2], 20, -1);
  ExpectPoint(Figures()[1].points[0], 9.7, -1);
  ExpectPoint(Figures()[1].points[2], 10.3, -39);
  ExpectPoint(Figures()[2].points[0], 0, -39);
  ExpectPoint(Figures()[2].points[2], 20, -40);
  DrawIPlateWelds(control.Lent(), 10, "DuongBao", 0, 0, 10, 200, 380, 6, 10, 200);
  for (std::size_t i = 3; i < Figures().size(); ++i) EXPECT_EQ(Figures()[i].layer, "DuongHan");
  // Run 1 over the top flange: 40 ticks, the first at 0.5 pointing up.
  ExpectPoint(Figures()[3].points[0], 0.5, 0.5);
  ExpectPoint(Figures()[3].points[1], 0.5, 0);
  // 40 + 19 + 19 + 76 + 76 + 40 + 19 + 19 ticks of runs 1 to 8.
  EXPECT_EQ(Figures().size(), 3u + 308u);
}

TEST_F(DrawingPrimitives, BreakLineCrossAndLeaderBubble) {
  DrawBreakLine(control.Lent(), "DuongBao", 0, 0, 10, 0);
  ASSERT_EQ(Figures().size(), 7u);
  for (const Figure& f : Figures()) EXPECT_EQ(f.layer, "Note");
  ExpectPoint(Figures()[0].points[1], -2.5, 0);
  ExpectPoint(Figures()[2].points[0], 4, 2.5);
  ExpectPoint(Figures()[3].points[1], 12.5, 0);
  ExpectPoint(Figures()[6].points[0], 6, -2.5);
  ExpectPoint(Figures()[6].points[1], 4, 2.5);
  DrawCentreCross(control.Lent(), "DuongBao", 1, 1, 2);
  EXPECT_EQ(Figures()[7].layer, "Truc");
  ExpectPoint(Figures()[8].points[0], 1, -1);
  DrawLeaderBubble(control.Lent(), "5", "Khuat", 0, 0, 0, 2);  // pointing down
  ASSERT_EQ(Figures().size(), 12u);
  EXPECT_EQ(Figures()[9].layer, "Khuat");
  EXPECT_EQ(Figures()[9].color, 1);
  ExpectPoint(Figures()[9].points[1], 0, -4);
  EXPECT_EQ(Figures()[10].color, 1);
  ExpectPoint(Figures()[10].points[0], 0, -6);
  EXPECT_EQ(Figures()[11].color, 0);
  EXPECT_EQ(control.Document().Current().color, 0);
}

TEST_F(DrawingPrimitives, AxisMarkRingFromTheFirstColumnFlange) {
  // No column: the ring is the circle.
  EXPECT_EQ(DrawAxisRings(control.Lent(), "DuongBao", 0, 0, 4), 4);
  EXPECT_EQ(Figures()[1].radius, 4);
  Doan_cot column;
  column.tf2 = 0.02;
  Dwg().ColumnSegments.push_back(column);
  VdrawControl c;
  BeginSheet();
  const double ring = DrawAxisRings(c.Lent(), "DuongBao", 0, 0, 4);
  EXPECT_NEAR(ring, 4.4, kEps);
  DrawJointMark(c.Lent(), "DuongBao", "A", 0, 0, ring, -6.4, 6.4, 4);  // clear: where asked
  const auto& figs = c.Document().Figures();
  ASSERT_EQ(figs.size(), 6u);
  EXPECT_NEAR(figs[1].radius, 4.4, kEps);  // 2 x 20 mm at 1:100
  ExpectPoint(figs[2].points[0], -6.4, 6.4);  // the detail mark up and left
  EXPECT_NEAR(figs[3].radius, 3.5, kEps);
}

TEST_F(DrawingPrimitives, FailedPropertyCallEndsTheDrawing) {
  // The text is added, setting its colour fails.
  control.Document().FailFrom(2);
  EXPECT_THROW(DrawTextCentred(control.Lent(), "TextBTK", "A", 0, 0, 2, 0), DrawingControlError);
}

}  // namespace
}  // namespace vek::dwg
