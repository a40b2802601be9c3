// The drawing control on screen, drawn offscreen: known lines at the expected pixels, y upwards,
// colours by layer, dashed hidden lines, the fit to the extents.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "platform/vdraw/ui/vdrawview.h"
#include "tests/platform/vdraw/vdrawtesting.h"

namespace vek::vdraw::test {
namespace {

// One application for the binary (made here unless the test main has made one).
void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_vdraw_ui";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
}

QImage Grab(VdrawView& view) { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Lit pixels of a row between two columns.
int LitInRow(const QImage& img, int y, int x0, int x1, QColor color) {
  int n = 0;
  for (int x = x0; x <= x1; ++x)
    if (img.pixelColor(x, y) == color) ++n;
  return n;
}

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

// The window (0, 0)-(100, 50) in a widget of 200 x 100 with 5 % margins: 1.8 pixels a unit, the
// drawing's origin at pixel (10, 95), y growing upwards.
TEST_F(ViewTest, KnownLinesAtTheExpectedPixels) {
  VdrawView view;
  view.resize(200, 100);
  VdrawControl& ctl = view.Control();
  SetUpDrawingDocument(ctl);
  DrawLine(ctl, "DuongBao", Pt(0, 0), Pt(100, 0));  // green, by its layer
  DrawLine(ctl, "DuongHan", Pt(0, 0), Pt(0, 50));   // cyan
  const VdId red = DrawLine(ctl, "DuongBao", Pt(50, 10), Pt(100, 10));
  Check(Doc(ctl).SetFigureColor(red, 1), "SetFigureColor");
  ctl.SetViewWindow(Extents{0, 0, 100, 50});

  EXPECT_DOUBLE_EQ(view.PixelsPerUnit(), 1.8);
  EXPECT_EQ(view.ToPixel(0, 0), QPointF(10, 95));
  EXPECT_EQ(view.ToPixel(100, 50), QPointF(190, 5));

  const QImage img = Grab(view);
  img.save(QString::fromStdString(std::string(VEK_BUILD_DIR) + "/vdraw-view-lines.png"));
  const QColor green(0, 255, 0), cyan(0, 255, 255), red1(255, 0, 0), black(0, 0, 0);
  EXPECT_EQ(img.pixelColor(100, 95), green);
  EXPECT_GE(LitInRow(img, 95, 12, 188, green), 170);
  EXPECT_EQ(img.pixelColor(10, 50), cyan);
  EXPECT_EQ(img.pixelColor(10, 6), cyan);
  // y upwards: the red line at y 10 lies 18 pixels above the green one, from x 100 on.
  EXPECT_EQ(img.pixelColor(150, 77), red1);
  EXPECT_EQ(img.pixelColor(80, 77), black);
  EXPECT_EQ(img.pixelColor(100, 30), black);
}

TEST_F(ViewTest, HiddenLinesAreDashedAndFillsFilled) {
  VdrawView view;
  view.resize(200, 100);
  VdrawControl& ctl = view.Control();
  SetUpDrawingDocument(ctl);
  DrawLine(ctl, "Khuat", Pt(0, 0), Pt(100, 0));  // colour 9, hidden
  DrawHoleCircle(ctl, "DuongBao", 50, 30, 5);
  ctl.SetViewWindow(Extents{0, 0, 100, 50});
  const QImage img = Grab(view);
  const QColor grey(192, 192, 192), magenta(255, 0, 255);
  const int lit = LitInRow(img, 95, 10, 190, grey);
  EXPECT_GT(lit, 60);
  EXPECT_LT(lit, 150) << "the hidden line has gaps";
  EXPECT_EQ(img.pixelColor(view.ToPixel(50, 30).toPoint()), magenta);
  EXPECT_EQ(img.pixelColor(view.ToPixel(52, 31).toPoint()), magenta);
}

TEST_F(ViewTest, CommandEFitsTheDrawing) {
  VdrawView view;
  view.resize(300, 250);
  VdrawControl& ctl = view.Control();
  DrawEveryKind(ctl);
  IVdCommand* command = nullptr;
  ASSERT_EQ(ctl.CommandAction(&command), kVdOk);
  ASSERT_EQ(command->CommandAction("E", 0, 0), kVdOk);
  // The extents (-1.5, -20)-(101.5, 50), the dimension's ticks reaching 1.5 units past its
  // ends, fill the width: 270 pixels over 103 units, the middle (50, 15) at (150, 125).
  const double ppu = 270.0 / 103.0;
  EXPECT_DOUBLE_EQ(view.PixelsPerUnit(), ppu);
  EXPECT_NEAR(view.ToPixel(0, 15).x(), 150 - 50 * ppu, 1e-9);
  EXPECT_NEAR(view.ToPixel(0, 15).y(), 125, 1e-9);
  const QImage img = Grab(view);
  img.save(QString::fromStdString(std::string(VEK_BUILD_DIR) + "/vdraw-view-every.png"));
  // The outline at y 0 lies 15 units below the middle: 39.3 pixels under row 125.
  EXPECT_NEAR(view.ToPixel(25, 0).x(), 150 - 25 * ppu, 1e-9);
  EXPECT_NEAR(view.ToPixel(25, 0).y(), 125 + 15 * ppu, 1e-9);
  EXPECT_GE(LitInRow(img, 164, 20, 280, QColor(0, 255, 0)) +
                LitInRow(img, 165, 20, 280, QColor(0, 255, 0)),
            250);
}

TEST_F(ViewTest, TextsAsShown) {
  EXPECT_EQ(VdrawView::DisplayText("%%c20"), QString::fromUtf8("Ø20"));
  EXPECT_EQ(VdrawView::DisplayText(kVietnamese), QString::fromUtf8(kVietnamese));
  EXPECT_EQ(VdrawView::IndexedColor(7), QColor(255, 255, 255));
  EXPECT_EQ(VdrawView::IndexedColor(0), QColor(255, 255, 255));
  EXPECT_EQ(VdrawView::IndexedColor(9), QColor(192, 192, 192));
}

}  // namespace
}  // namespace vek::vdraw::test
