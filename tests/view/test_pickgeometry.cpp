/*
 * Checks the screen picking geometry and the drawing of symbols. The geometry tests pin the pick
 * tolerance around segments and points, window and crossing selection against a rectangle, segment
 * intersection, arrow heads, and points placed on a bar in its local axes. The symbol tests record
 * DXF output through a sink that keeps only texts, and look for drawn pixels in a white QImage.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <vector>

#include "view/pickgeometry.h"
#include "common/ui/symbols.h"

namespace vek {
namespace {

TEST(PickGeometry, HitTestSegment) {
  struct Case {
    int px, py, x1, y1, x2, y2;
    bool hit;
  };
  // For a mostly horizontal segment a point hits while its vertical distance from the line is
  // under 5 pixels, for a steep one while its horizontal distance is; a point on an end or beyond
  // it misses.
  const Case cases[] = {
      // horizontal: 5 pixels across, never at or beyond the ends
      {30, 24, 10, 20, 50, 20, true},   {30, 25, 10, 20, 50, 20, false},
      {30, 16, 10, 20, 50, 20, true},   {30, 15, 10, 20, 50, 20, false},
      {10, 20, 10, 20, 50, 20, false},  {50, 20, 10, 20, 50, 20, false},
      // vertical
      {104, 30, 100, 10, 100, 60, true}, {105, 30, 100, 10, 100, 60, false},
      {100, 60, 100, 10, 100, 60, false},
      // steep: the line's x at y = 20 is 10
      {10, 20, 0, 0, 20, 40, true},     {14, 20, 0, 0, 20, 40, true},
      {15, 20, 0, 0, 20, 40, false},    {6, 20, 0, 0, 20, 40, true},
      {5, 20, 0, 0, 20, 40, false},     {21, 42, 0, 0, 20, 40, false},
      // flat: the line's y at x = 20 is 5
      {20, 9, 0, 0, 40, 10, true},      {20, 10, 0, 0, 40, 10, false},
      {20, 1, 0, 0, 40, 10, true},      {20, 0, 0, 0, 40, 10, false},
      // end points one pixel apart can still be picked
      {10, 20, 10, 20, 11, 20, true},   {11, 22, 11, 20, 10, 20, true},
      {12, 20, 10, 20, 11, 20, false},  {10, 40, 10, 20, 11, 60, true},
      {11, 40, 11, 60, 10, 20, true},   {12, 40, 10, 20, 11, 60, false},
      {10, 20, 10, 20, 11, 21, true},   {50, 10, 20, 9, 80, 10, true},
      // a bar seen end-on (one pixel) is not picked
      {10, 20, 10, 20, 10, 20, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HitTestSegment(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.hit)
        << "(" << c.px << "," << c.py << ") on (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << ","
        << c.y2 << ")";
}

TEST(PickGeometry, NearPointAndPointInRect) {
  // Offsets of up to 9 pixels on each axis, in either sign, count as near; 10 does not.
  EXPECT_TRUE(IsNearPoint(0, 0, 9, 9));
  EXPECT_TRUE(IsNearPoint(0, 0, -9, 9));
  EXPECT_FALSE(IsNearPoint(0, 0, 10, 0));
  EXPECT_FALSE(IsNearPoint(0, 0, 0, -10));
  // The rectangle is given by two opposite corners in either order; x = 10 lies on its edge and
  // counts as inside, x = 9 does not.
  EXPECT_TRUE(IsPointInRect(50, 40, 10, 10, 10, 40));
  EXPECT_FALSE(IsPointInRect(50, 40, 10, 10, 9, 40));
  EXPECT_EQ(MaxInt2(-3, 2), 2);
  EXPECT_EQ(MinInt2(-3, 2), -3);
}

TEST(PickGeometry, WindowAndCrossingSelection) {
  struct Seg {
    const char* what;
    int x1, y1, x2, y2;
    bool window, crossing;
  };
  // The rectangle (10, 10)-(50, 40), given by its corners in reverse order.
  const Seg segs[] = {
      {"inside", 20, 20, 30, 30, true, true},
      {"through, both ends outside", 0, 25, 60, 25, false, true},
      {"one end inside", 20, 20, 70, 20, false, true},
      {"on the top edge", 10, 10, 50, 10, true, true},
      {"diagonal across a corner", 0, 30, 30, 0, false, true},
      {"vertical through", 30, 0, 30, 60, false, true},
      {"diagonal missing the corner", 0, 15, 15, 0, false, false},
      {"outside", 60, 0, 80, 50, false, false},
  };
  // Window selection needs the whole segment inside, edges included; crossing selection also
  // accepts a segment that enters or cuts the rectangle.
  for (const auto& s : segs) {
    EXPECT_EQ(IsSegmentInRect(50, 40, 10, 10, s.x1, s.y1, s.x2, s.y2), s.window) << s.what;
    EXPECT_EQ(SegmentTouchesRect(50, 40, 10, 10, s.x1, s.y1, s.x2, s.y2), s.crossing) << s.what;
  }
}

TEST(PickGeometry, SegmentsIntersect) {
  EXPECT_TRUE(SegmentsIntersect(0, 0, 10, 10, 0, 10, 10, 0));
  EXPECT_TRUE(SegmentsIntersect(5, -5, 5, 5, 0, 0, 10, 0));   // vertical across horizontal
  EXPECT_TRUE(SegmentsIntersect(0, 0, 10, 0, 5, 5, 5, -5));   // the same, roles exchanged
  // Parallel segments report false even where they overlap.
  EXPECT_FALSE(SegmentsIntersect(0, 0, 10, 0, 5, 0, 15, 0));  // equal slopes
  EXPECT_FALSE(SegmentsIntersect(0, 0, 0, 10, 0, 5, 0, 15));  // both vertical
  EXPECT_FALSE(SegmentsIntersect(0, 0, 4, 4, 10, 0, 0, 10));  // the lines meet beyond an end
}

TEST(PickGeometry, ArrowHeadPoints) {
  ScreenPoint a, b;
  ArrowHeadPoints({0, 0}, {100, 0}, 12, a, b);  // 12 pixels before the tip, 12/6 to each side
  // The back points sit 100 - 12 = 88 along the shaft: a is at +y with the tip to the right, and
  // at -x with the tip below.
  EXPECT_EQ(a, (ScreenPoint{88, 2}));
  EXPECT_EQ(b, (ScreenPoint{88, -2}));
  ArrowHeadPoints({0, 0}, {0, 60}, 12, a, b);
  EXPECT_EQ(a, (ScreenPoint{-2, 48}));
  EXPECT_EQ(b, (ScreenPoint{2, 48}));
  // A zero-length arrow puts both points on its tip.
  ArrowHeadPoints({5, 5}, {5, 5}, 12, a, b);
  EXPECT_EQ(a, (ScreenPoint{5, 5}));
  EXPECT_EQ(b, (ScreenPoint{5, 5}));
}

void ExpectPoint(const ModelPoint& p, float x, float y, float z, const char* what) {
  constexpr float kTol = 1e-5f;
  EXPECT_NEAR(p.X, x, kTol) << what;
  EXPECT_NEAR(p.Y, y, kTol) << what;
  EXPECT_NEAR(p.Z, z, kTol) << what;
}

TEST(PickGeometry, PointsAlongABarInItsLocalAxes) {
  ModelPoint p0, pa, p2, p3;
  // Vertical bar: axis 2 is global X, axis 3 global Y; Beta turns them about the bar.
  ASSERT_TRUE(PointWithAxes({0, 0, 0}, {0, 0, 4}, 0, false, 0.5, 1, 2, 3, p0, pa, p2, p3));
  ExpectPoint(p0, 0, 0, 2, "p0");
  ExpectPoint(pa, 0, 0, 3, "along");
  ExpectPoint(p2, 2, 0, 2, "axis 2");
  ExpectPoint(p3, 0, 3, 2, "axis 3");
  ModelPoint q0, qa, q2, q3;
  // At Beta 90 axis 2 turns from +X to +Y and axis 3 from +Y to -X; 450 must give the same axes as
  // 90.
  ASSERT_TRUE(PointWithAxes({0, 0, 0}, {0, 0, 4}, 90, false, 0.5, 1, 2, 3, p0, pa, p2, p3));
  ASSERT_TRUE(PointWithAxes({0, 0, 0}, {0, 0, 4}, 450, false, 0.5, 1, 2, 3, q0, qa, q2, q3));
  ExpectPoint(p2, 0, 2, 2, "Beta 90 axis 2");
  ExpectPoint(p3, -3, 0, 2, "Beta 90 axis 3");
  ExpectPoint(q2, p2.X, p2.Y, p2.Z, "Beta 450 axis 2");
  ExpectPoint(q3, p3.X, p3.Y, p3.Z, "Beta 450 axis 3");
  // Horizontal bar along X: axis 2 is up, axis 3 is -Y; an absolute position is a distance.
  ASSERT_TRUE(PointWithAxes({0, 0, 0}, {10, 0, 0}, 0, true, 2.5, 1, 2, 3, p0, pa, p2, p3));
  ExpectPoint(p0, 2.5, 0, 0, "absolute p0");
  ExpectPoint(pa, 3.5, 0, 0, "absolute along");
  ExpectPoint(p2, 2.5, 0, 2, "horizontal axis 2");
  ExpectPoint(p3, 2.5, -3, 0, "horizontal axis 3");
  // Positions are clamped to the bar.
  ASSERT_TRUE(PointWithAxes({0, 0, 0}, {10, 0, 0}, 0, true, 20, 0, 0, 0, p0, pa, p2, p3));
  ExpectPoint(p0, 10, 0, 0, "clamped end");
  ASSERT_TRUE(PointWithAxes({0, 0, 0}, {10, 0, 0}, 0, false, -1, 0, 0, 0, p0, pa, p2, p3));
  ExpectPoint(p0, 0, 0, 0, "clamped start");
  // A bar of no length sets nothing.
  p0 = {7, 7, 7};
  // It returns false and leaves every output as it was.
  EXPECT_FALSE(PointWithAxes({1, 1, 1}, {1, 1, 1}, 0, false, 0.5, 1, 1, 1, p0, pa, p2, p3));
  ExpectPoint(p0, 7, 7, 7, "untouched");

  ASSERT_TRUE(PointBetween({0, 0, 0}, {2, 4, 6}, 0.5, p0, pa, p2, p3));
  for (const auto* p : {&p0, &pa, &p2, &p3}) ExpectPoint(*p, 1, 2, 3, "middle");
  // PointBetween fails likewise when its two points coincide.
  EXPECT_FALSE(PointBetween({2, 4, 6}, {2, 4, 6}, 0.5, p0, pa, p2, p3));
}

TEST(Symbols, DxfColours) {
  const std::pair<int, QColor> cases[] = {
      {1, QColor(255, 0, 0)},     {2, QColor(255, 255, 0)}, {3, QColor(0, 255, 0)},
      {4, QColor(0, 255, 255)},   {5, QColor(0, 0, 255)},   {6, QColor(255, 0, 255)},
      {7, QColor(255, 255, 255)}, {8, QColor(128, 128, 128)}, {0, QColor(0, 0, 0)},
      {0x00FF8000, QColor(0, 128, 255)},
  };
  // Indexes 1 to 8 and 0 map to fixed colours, and a value beyond that range is checked as well.
  for (const auto& [index, colour] : cases) { EXPECT_EQ(DxfColorToRgb(index), colour) << index; }
}

// A DXF sink that keeps only the Text calls, so a test can read back what DrawViewText wrote;
// lines, arcs and solids are dropped.
class RecordingDxf : public DxfSink {
 public:
  struct TextRec {
    std::string layer, text;
    double x, y, height;
  };
  void Line(const std::string&, double, double, double, double) override {}
  void Text(const std::string& layer, const std::string& text, double x, double y,
            double height) override {
    texts.push_back({layer, text, x, y, height});
  }
  void Arc(const std::string&, double, double, double, double, double) override {}
  void Solid(const std::string&, double, double, double, double, double, double, double,
             double) override {}
  std::vector<TextRec> texts;
};

// Text reaches an image only when Qt finds font families, so the pixel checks on text run only
// then.
bool HaveFonts() { return !QFontDatabase::families().isEmpty(); }

// True when every pixel is still pure white, meaning nothing was drawn.
bool Blank(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) return false;
  return true;
}

TEST(Symbols, ViewTextToDxfAndCanvas) {
  RecordingDxf dxf;
  // Layer 8 writes its text; layers 0 and 10 below write none, so exactly one record is expected.
  DrawTarget target{kTargetDxf, 8, &dxf, false};
  DrawViewText(nullptr, target, 100, 50, 900, "12.5");
  target.DxfLayer = 0;
  DrawViewText(nullptr, target, 1, 1, 0, "none");
  target.DxfLayer = 10;
  DrawViewText(nullptr, target, 1, 1, 0, "none");
  ASSERT_EQ(dxf.texts.size(), 1u);
  EXPECT_EQ(dxf.texts[0].layer, "Giatribieudo");
  EXPECT_EQ(dxf.texts[0].text, "12.5");
  EXPECT_EQ(dxf.texts[0].x, 100);
  // In the DXF copy y is negated (50 becomes -50) and the height 900 is written as 250.
  EXPECT_EQ(dxf.texts[0].y, -50);
  EXPECT_EQ(dxf.texts[0].height, 250);
  EXPECT_EQ(DxfLayerName(1), "0");
  EXPECT_EQ(DxfLayerName(9), "Kichthuoc");

  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    // With a painter and no DXF sink the text goes to the image.
    DrawViewText(&p, DrawTarget{kTargetPrinter, 0, nullptr, false}, 100, 100, 450, "Nut 1");
  }
  if (HaveFonts()) { EXPECT_FALSE(Blank(img)); }
}

TEST(Symbols, MomentSymbol) {
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  const DrawTarget target{kTargetScreen, 0, nullptr, true};
  {
    QPainter p(&img);
    p.setPen(Qt::black);
    // A zero value must draw nothing at all.
    DrawMomentSymbol(p, target, 2, 10, 0, 100, 100);
  }
  EXPECT_TRUE(Blank(img));
  for (double value : {-1.5, 1.5}) {
    img.fill(Qt::white);
    {
      QPainter p(&img);
      p.setPen(Qt::black);
      DrawMomentSymbol(p, target, 2, 10, value, 100, 100);
    }
    // The arc passes through the top of the circle of radius 20; the value is written above it.
    bool arcTop = false, textAbove = false;
    // With its centre at (100, 100) and radius 20 the circle's top is at (100, 80); the 5 by 5
    // window allows a couple of pixels either way.
    for (int y = 78; y <= 82; ++y)
      for (int x = 98; x <= 102; ++x) arcTop |= img.pixel(x, y) != qRgb(255, 255, 255);
    for (int y = 50; y < 77; ++y)
      for (int x = 60; x < 140; ++x) textAbove |= img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(arcTop) << value;
    if (HaveFonts()) { EXPECT_TRUE(textAbove) << value; }
  }
}

}  // namespace
}  // namespace vek
