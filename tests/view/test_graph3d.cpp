#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/companion.h"
#include "common/resultrecords.h"
#include "common/ui/symbols.h"
#include "common/vekini.h"
#include "model/modelupkeep.h"
#include "tests/support/examplemodels.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/scratch.h"
#include "view/graph3d.h"
#include "view/viewstate.h"
#include "viewtesting.h"

namespace vek {
namespace {

using testsupport::AddBar;
using testsupport::AddNode;

TGraphPoint GridPoint(double x, double z) {
  TGraphPoint p = MakeNode(x, 0, z);
  ResetNodeRecord(p);
  return p;
}

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);          // bars (THANH 255)
const QColor kGreen(0, 255, 0);        // selection
const QColor kYellow(255, 255, 0);     // loads
const QColor kCyan(0, 255, 255);       // supports (DKB 16776960)
const QColor kNodeColour(0, 210, 210);  // nodes (NUT 13816320)

class Graph3DTest : public ::testing::Test {
 protected:
  void SetUp() override { Program().ActiveView = 1; }

  std::unique_ptr<TGraph3D> Control(int w, int h) { return ViewControl(w, h); }
  std::unique_ptr<TGraph3D> PlaneXZ() { return PlaneXZControl(); }
  static QColor Pixel(const TGraph3D& g, int x, int y) { return g.OffscreenBitmap().pixelColor(x, y); }
  static void Export(TGraph3D& g, RecordingDxf& dxf) { ExportView(g, dxf); }
};

// ---- Properties and construction ----------------------------------------------------------

TEST_F(Graph3DTest, ConstructionTakesTheViewSettingsAndTheStartView) {
  VekIniSettings& s = ViewSettings();
  s.GridColor = 1;
  s.NodeColor = 2;
  s.BarColor = 3;
  s.SupportColor = 4;
  s.NodeNameColor = 5;
  s.BarNameColor = 6;
  s.ViewBackgroundColor = 0x0000FF;
  TGraph3D g;
  EXPECT_EQ(g.GriColor(), 1u);
  EXPECT_EQ(g.PoiColor(), 2u);
  EXPECT_EQ(g.DataColor(), 3u);
  EXPECT_EQ(g.DKBColor(), 4u);
  EXPECT_EQ(g.PoiNameColor(), 5u);
  EXPECT_EQ(g.DataNameColor(), 6u);
  EXPECT_EQ(g.Color(), QColor(255, 0, 0));  // no parent: the settings' background
  EXPECT_EQ(g.AxesColor(), 0xFFFFu);
  EXPECT_EQ(g.DimensionColor(), 0xFFFF00u);
  EXPECT_EQ(g.Theta(), 60);
  EXPECT_EQ(g.Phi(), 330);
  EXPECT_EQ(g.ZoomX(), 1.0f);
  EXPECT_EQ(g.ZoomY(), 1.0f);
  EXPECT_EQ(g.ScaleX(), 0.5f);
  EXPECT_EQ(g.Caption(), "");
  EXPECT_EQ(g.LabelZ(), "Z");
  EXPECT_EQ(g.MouseControl(), mcNone);
  EXPECT_EQ(g.ViewPercentage(), 100);
  EXPECT_FALSE(g.UseColors());

  // A control in a window takes the window's colour.
  QWidget window;
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, QColor(1, 2, 3));
  window.setPalette(pal);
  auto* child = new TGraph3D(&window);
  EXPECT_EQ(child->Color(), QColor(1, 2, 3));
}

TEST_F(Graph3DTest, AnglesComeIntoOneTurn) {
  struct Case {
    int set, got;
  };
  for (const Case& c : {Case{420, 60}, Case{-30, 330}, Case{360, 360}, Case{-360, 0},
                        Case{720, 360}, Case{0, 0}, Case{90, 90}, Case{270, 270}}) {
    TGraph3D g;
    g.SetTheta(c.set);
    g.SetPhi(c.set);
    EXPECT_EQ(g.Theta(), c.got) << c.set;
    EXPECT_EQ(g.Phi(), c.got) << c.set;
  }
  // Every whole degree comes back as set.
  TGraph3D g;
  for (int d = 0; d <= 360; ++d) {
    g.SetTheta(d);
    ASSERT_EQ(g.Theta(), d);
  }
}

TEST_F(Graph3DTest, ZoomLimitsOnScreenOnly) {
  TGraph3D g;
  g.SetZoomX(0.05f);
  EXPECT_FLOAT_EQ(g.ZoomX(), 0.1f);
  g.SetZoomY(45);
  EXPECT_FLOAT_EQ(g.ZoomY(), 30);
  g.SetZoomX(2.5f);
  EXPECT_FLOAT_EQ(g.ZoomX(), 2.5f);
  for (std::uint8_t target : {kTargetPrinter, kTargetDxf}) {
    Program().OutputTarget = target;
    g.SetZoomX(45);
    g.SetZoomY(0.05f);
    EXPECT_FLOAT_EQ(g.ZoomX(), 45);
    EXPECT_FLOAT_EQ(g.ZoomY(), 0.05f);
  }
}

TEST_F(Graph3DTest, CaptionAndViewPercentage) {
  TGraph3D g;
  g.SetCaption(" 2 ");
  EXPECT_EQ(g.Caption(), "2");
  EXPECT_EQ(g.ViewNumber(), 2);
  g.SetCaption("x");
  EXPECT_EQ(g.ViewNumber(), 0);
  g.SetViewPercentage(0);
  EXPECT_EQ(g.ViewPercentage(), 1);
  g.SetViewPercentage(120);
  EXPECT_EQ(g.ViewPercentage(), 100);
  Program().OutputTarget = kTargetPrinter;
  g.SetViewPercentage(120);
  EXPECT_EQ(g.ViewPercentage(), 120);
}

// ---- Projection and zoom to fit -----------------------------------------------------------

TEST_F(Graph3DTest, ScaleIsTheSmallerOfTheTwoSides) {
  auto g = Control(800, 500);
  g->UpdateScale();
  EXPECT_FLOAT_EQ(g->ScaleX(), 5);  // 800 x 1 / 100 = 8, 500 x 1 / 100 = 5
  EXPECT_FLOAT_EQ(g->ScaleY(), 5);
  g->SetZoomX(0.5f);
  g->SetZoomY(2);
  g->UpdateScale();
  EXPECT_FLOAT_EQ(g->ScaleX(), 4);  // 4 and 10
  EXPECT_FLOAT_EQ(g->ScaleY(), 4);
}

TEST_F(Graph3DTest, OriginAndCentring) {
  auto g = Control(800, 500);
  g->UpdateScale();
  for (int theta : {0, 60, 90, 200})
    for (int phi : {0, 270, 330}) {
      g->SetTheta(theta);
      g->SetPhi(phi);
      EXPECT_EQ(g->ProjectNode(MakeNode(0, 0, 0)), g->ScreenOrigin());
    }
  g->SetOrigin({10, 20});
  EXPECT_EQ(g->ScreenOrigin(), (ScreenPoint{10, 20}));
  g->SetOrigin({15, 10});
  EXPECT_EQ(g->ScreenOrigin(), (ScreenPoint{15, 10}));
  EXPECT_EQ(g->OriginPoint(), (ScreenPoint{15, 10}));
  // The screen point (100, 50) comes to the middle (400, 250).
  g->CentreOn(100, 50);
  EXPECT_EQ(g->ScreenOrigin(), (ScreenPoint{315, 210}));
}

TEST_F(Graph3DTest, ProjectedCoordinatesBeyondTheIntRangeAreClamped) {
  auto g = Control(200, 200);
  g->SetTheta(90);
  g->SetPhi(0);
  g->SetZoomX(30);
  g->SetZoomY(30);
  g->UpdateScale();
  const int limit = kMaxScreenCoordinate;
  EXPECT_EQ(g->ProjectNode(MakeNode(1e30, 0, -1e30)), (ScreenPoint{limit, limit}));
  EXPECT_EQ(g->ProjectNode(MakeNode(-1e30, 0, 1e30)), (ScreenPoint{-limit, -limit}));
  EXPECT_EQ(g->ProjectNode(MakeNode(1e5, 0, 0)).X, 1e5 * 60);
  EXPECT_EQ(g->ProjectNode(MakeNode(NAN, 0, 0)).X, 0);
  // A model out there is drawn without harm.
  AddNode(1, 0, 0, 0);
  AddNode(2, 1e30f, 0, 1e30f);
  AddBar(1, 1, 2);
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 0, 199), kBlack);
}

TEST_F(Graph3DTest, ZoomToFitFramesThePortalFrame) {
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  Model().Display.ShowBarLoads = 0;  // the frame alone
  auto g = Control(800, 500);
  g->SetTheta(90);
  g->SetPhi(0);
  g->ZoomToFit(20);
  g->DrawView(nullptr, 1);
  const float s = 620.0f / 24;  // (800 - 20 - 800 / 5) / 24
  EXPECT_NEAR(g->ScaleX(), s, 1e-4);
  EXPECT_NEAR(g->ZoomX(), 100 * s / 800, 1e-6);
  EXPECT_NEAR(g->ZoomY(), 100 * s / 500, 1e-6);
  EXPECT_EQ(g->ScreenOrigin(), (ScreenPoint{90, 362}));
  EXPECT_EQ(g->ProjectNode(Model().Nodes[3]), (ScreenPoint{710, 362}));  // right base
  EXPECT_EQ(g->ProjectNode(Model().Nodes[2]), (ScreenPoint{400, 137}));  // ridge
  // Column lines at x 90 and 710, the ridge node at the top, the bases with their supports.
  for (int y : {200, 250, 300}) {
    EXPECT_EQ(Pixel(*g, 90, y), kRed) << y;
    EXPECT_EQ(Pixel(*g, 710, y), kRed) << y;
    EXPECT_EQ(Pixel(*g, 91, y), kBlack) << y;
  }
  EXPECT_EQ(Pixel(*g, 400, 137), kNodeColour);
  EXPECT_EQ(Pixel(*g, 90, 362 + 5), kCyan);  // the support below the base
  // Nothing of the frame beyond the margins.
  for (int x = 0; x < 800; ++x) {
    ASSERT_NE(Pixel(*g, x, 130), kRed) << x;
    ASSERT_NE(Pixel(*g, x, 380), kRed) << x;
  }

  // Zooms set apart (zoom drags, zoom windows, resizing): the smaller scale keeps the frame.
  g->SetZoomX(g->ZoomX() * 2);
  g->DrawView(nullptr, 1);
  EXPECT_NEAR(g->ScaleX(), s, 1e-4);
  EXPECT_EQ(Pixel(*g, 710, 250), kRed);
  g->SetZoomY(g->ZoomY() * 3);
  g->DrawView(nullptr, 1);
  EXPECT_NEAR(g->ScaleX(), 2 * s, 1e-3);
}

// In the results mode the fit leaves room for the diagrams (a third of the longest bar at the
// diagram scale, on every side) and 40 pixels more for their labels.
TEST_F(Graph3DTest, ZoomToFitTakesInTheForceDiagramsInTheResultsMode) {
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  auto g = Control(800, 500);
  g->SetTheta(90);
  g->SetPhi(0);
  Program().ShowForceDiagram = 1;
  ViewSettings().DiagramScale = 1;
  g->ZoomToFit(20);
  g->UpdateScale();
  double longest = 0;
  for (const TGraphLine& b : Model().Bars) longest = std::max(longest, BarLength(b));
  const double reach = longest / 3 * g->ScaleX();
  int left = 800, right = 0, top = 500, bottom = 0;
  for (const TGraphPoint& n : Model().Nodes) {
    const ScreenPoint p = g->ProjectNode(n);
    left = std::min(left, p.X), right = std::max(right, p.X);
    top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  }
  EXPECT_GE(left - reach, 60 - 1);
  EXPECT_LE(right + reach, 800 - 60 + 1);
  EXPECT_GE(top - reach, 60 - 1);
  EXPECT_LE(bottom + reach, 500 - 60 + 1);
}

TEST_F(Graph3DTest, ZoomToFitWithNothingToFitChangesNothing) {
  auto g = Control(800, 500);
  g->SetOrigin({3, 4});
  g->SetZoomX(2);
  auto unchanged = [&] {
    EXPECT_FLOAT_EQ(g->ZoomX(), 2);
    EXPECT_FLOAT_EQ(g->ZoomY(), 1);
    EXPECT_EQ(g->ScreenOrigin(), (ScreenPoint{3, 4}));
  };
  g->ZoomToFit(20);  // no nodes, no grid
  unchanged();
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  for (TGraphPoint& n : Model().Nodes) n.Visible1 = 0;
  g->ZoomToFit(20);  // nodes, none visible in the active view
  unchanged();
  Program().ActiveView = 2;  // but visible in view 2
  g->ZoomToFit(20);
  EXPECT_NE(g->ZoomX(), 2);
}

TEST_F(Graph3DTest, ZoomToFitAtTheThreeDAnglesFillsTheView) {
  // At Theta 60, Phi 330 the right base projects 6 units below the origin: the frame is fitted
  // by its whole height (460 / 12.5) and its width (620 / 20.8), not squeezed into the margin
  // below the origin (20 / 6).
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  Model().Display.ShowBarLoads = 0;  // the frame alone: loads shown are fitted as drawn
  auto g = Control(800, 500);
  g->ZoomToFit(20);
  g->UpdateScale();
  EXPECT_NEAR(g->ScaleX(), 620 / (24 * std::sin(60 * 0.017453)), 0.01);
  for (const TGraphPoint& n : Model().Nodes) {
    const ScreenPoint p = g->ProjectNode(n);
    EXPECT_GE(p.X, 20);
    EXPECT_LE(p.X, 780);
    EXPECT_GE(p.Y, 20);
    EXPECT_LE(p.Y, 480);
  }
  // A plan clear of its origin (XY plane, Y from 10 to 30): the room above the origin rules
  // (480 / 30), not the margin over the distance from the origin (20 / 10).
  ResetModel();
  AddNode(1, 0, 10, 0);
  AddNode(2, 24, 30, 0);
  g->SetTheta(90);
  g->SetPhi(270);
  g->ZoomToFit(20);
  g->UpdateScale();
  EXPECT_NEAR(g->ScaleX(), 480.0 / 30, 0.01);
}

// With loads shown, Zoom All fits the frame with its load diagram as drawn, values and symbols
// included, in every load case of both portal examples and in views of any shape (without the
// fit the dead load runs off the top of a wide view and the crane loads off the left).
TEST_F(Graph3DTest, ZoomToFitTakesInTheLoadsAsDrawn) {
  for (const char* example : {"portal-24m.vef", "portal-24m-crane.vef"})
    for (const QSize size : {QSize(800, 500), QSize(1000, 360), QSize(500, 700)}) {
      ASSERT_TRUE(examplemodels::OpenExample(example));
      TModel& m = Model();
      m.Display.ShowLoadDiagram = 1;
      m.Display.ShowBarLoads = 1;
      m.Display.ShowNodeLoads = 1;
      Program().ShowLoadValues = 1;
      auto g = Control(size.width(), size.height());
      for (int loadCase = 1; loadCase <= m.LoadCaseCount; ++loadCase) {
        m.CurrentLoadCase = loadCase;
        g->SetTheta(90);
        g->SetPhi(0);
        g->ZoomToFit(20);
        const QRect drawn = g->DrawnBounds(1);
        EXPECT_FALSE(drawn.isEmpty()) << loadCase;
        EXPECT_TRUE(QRect(QPoint(20, 20), size - QSize(40, 40)).contains(drawn))
            << example << " " << size.width() << "x" << size.height() << " case " << loadCase
            << ": " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
            << drawn.height();
      }
    }
}

TEST_F(Graph3DTest, ZoomToFitTakesInAModelLeftOfTheOrigin) {
  // A frame from X = -24 to 0, and one in a plane at X = 0 only.
  AddNode(1, -24, 0, 0);
  AddNode(2, -24, 0, 6);
  AddNode(3, 0, 0, 6);
  AddNode(4, 0, 0, 0);
  auto g = Control(800, 500);
  g->SetTheta(90);
  g->SetPhi(0);
  g->ZoomToFit(20);
  g->UpdateScale();
  for (const TGraphPoint& n : Model().Nodes) {
    const ScreenPoint p = g->ProjectNode(n);
    EXPECT_GE(p.X, 20);
    EXPECT_LE(p.X, 780);
    EXPECT_GE(p.Y, 0);
    EXPECT_LE(p.Y, 500);
  }
  // Zero extents stay finite.
  g->SetTheta(0);
  g->ZoomToFit(20);
  EXPECT_TRUE(std::isfinite(g->ZoomX()));
  EXPECT_GT(g->ZoomX(), 0);
}

TEST_F(Graph3DTest, BarTextAngle) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 1);
  AddNode(3, 1, 0, -1);
  AddNode(4, 1, 0, 0);
  AddBar(1, 1, 2);  // vertical
  AddBar(2, 1, 3);  // falling to the right
  AddBar(3, 3, 1);  // the same from its other end
  AddBar(4, 1, 4);  // horizontal
  AddBar(5, 1, 1);  // both ends on one point
  auto g = PlaneXZ();
  g->UpdateScale();
  EXPECT_EQ(g->BarTextAngle(0), 900);
  EXPECT_EQ(g->BarTextAngle(1), -450);
  EXPECT_EQ(g->BarTextAngle(2), -450);
  EXPECT_EQ(g->BarTextAngle(3), 0);
  EXPECT_EQ(g->BarTextAngle(4), 0);
}

// ---- Layers -------------------------------------------------------------------------------

TEST_F(Graph3DTest, SelectedNodeIsAGreenCross) {
  AddNode(1, 0, 0, 0);
  auto g = PlaneXZ();
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 100, 100), kNodeColour);
  EXPECT_EQ(Pixel(*g, 105, 105), kBlack);
  Model().Nodes[0].Selected = 1;
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 100, 100), kGreen);
  EXPECT_EQ(Pixel(*g, 105, 105), kGreen);
  EXPECT_EQ(Pixel(*g, 95, 105), kGreen);
  // Not visible in the view drawn: nothing.
  Model().Nodes[0].Visible1 = 0;
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 100, 100), kBlack);
}

// Lines of a run are drawn together, yet the picture is the one the lines drawn one by one give:
// in their order and pens, under and over the other figures as they were given.
TEST_F(Graph3DTest, LinesOfARunKeepTheirOrderPensAndPlaceAmongOtherFigures) {
  auto g = Control(120, 120);
  // The same figures, first each drawn at once (no run), then within runs.
  auto figures = [&](QPainter& p, bool runs) {
    std::optional<TGraph3D::LineRun> outer;
    if (runs) outer.emplace(*g, p);
    p.setPen(QPen(kRed, 1));
    for (int k = 0; k < 10; ++k) g->DrawLine(p, 5, 5 + 10 * k, 110, 100 - 9 * k);
    p.setPen(QPen(kGreen, 1));  // a crossing line of another pen, over the red ones
    g->DrawLine(p, 60, 0, 60, 119);
    p.setPen(QPen(kYellow, 1));
    g->DrawText(p, 60, 45, "Z=-1.1", 0);  // over the lines before it, under the next
    g->DrawText(p, 30, 80, "Z=-1.1", 900);
    g->DrawLine(p, 40, 40, 80, 70);
    p.setBrush(kCyan);
    g->DrawRect(p, 30, 30, 45, 45);
    g->DrawCircle(p, 90, 30, 6);
    p.setBrush(Qt::NoBrush);
    {
      std::optional<TGraph3D::LineRun> inner;
      if (runs) inner.emplace(*g, p);
      p.setPen(QPen(kNodeColour, 3));  // drawn at width 1 as every view line
      g->DrawLine(p, 0, 119, 119, 0);
    }
    p.setPen(QPen(kRed, 1));
    g->DrawLine(p, 0, 60, 119, 62);
    // A layer drawing on the canvas itself flushes the run first.
    g->FlushLines();
    p.setPen(QPen(kGreen, 4));
    p.drawLine(10, 70, 100, 75);
  };
  auto picture = [&](bool runs) {
    QImage img(120, 120, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    figures(p, runs);
    p.end();
    return img;
  };
  const QImage oneByOne = picture(false), together = picture(true);
  EXPECT_EQ(oneByOne, together);
  EXPECT_EQ(together.pixelColor(60, 5), kGreen);   // the crossing line over the red ones
  EXPECT_EQ(together.pixelColor(60, 61), kRed);    // the last red line over the crossing one

  // A run that lets texts in its pen pass: texts and lines of one colour crossing each other and
  // a red line under them, and a text of another pen, which the lines do not pass.
  auto oneColour = [&](bool runs) {
    QImage img(120, 120, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    p.setPen(QPen(kRed, 1));
    p.drawLine(0, 50, 119, 50);
    {
      std::optional<TGraph3D::LineRun> run;
      if (runs) run.emplace(*g, p, true);
      p.setPen(QPen(kYellow, 1));
      for (int k = 0; k < 6; ++k) {
        g->DrawText(p, 20 + 15 * k, 40 + 3 * k, "Z=-1.1", k % 2 ? 300 : 0);
        g->DrawLine(p, 10 + 15 * k, 30, 30 + 15 * k, 70);
      }
      p.setPen(QPen(kGreen, 1));
      g->DrawText(p, 60, 60, "8.88", 0);
      p.setPen(QPen(kYellow, 1));
      g->DrawLine(p, 0, 65, 119, 62);
    }
    p.end();
    return img;
  };
  EXPECT_EQ(oneColour(false), oneColour(true));

  // An export writes every line as it comes, run or not.
  RecordingDxf dxf;
  ViewState().DxfFile = &dxf;
  Program().OutputTarget = kTargetDxf;
  Program().DxfLayer = 2;
  QImage img(10, 10, QImage::Format_RGB32);
  QPainter p(&img);
  {
    const TGraph3D::LineRun run(*g, p);
    g->DrawLine(p, 1, 2, 3, 4);
    EXPECT_EQ(dxf.lines.size(), 1u);
  }
  Program().OutputTarget = kTargetScreen;
  ViewState().DxfFile = nullptr;
}

// A node's square on screen is the rectangle filled and outlined in the node colour, also where
// it is cut by the edge of the view.
TEST_F(Graph3DTest, NodeSquaresAreTheFilledAndOutlinedRectangles) {
  AddNode(1, 0, 0, 0);            // (100, 100)
  AddNode(2, -2, 0, 2);           // (0, 0): cut by the top and left edges
  AddNode(3, 1.98f, 0, -1.98f);   // (199, 199): cut by the bottom and right edges
  AddNode(4, 0.5f, 0, 0);         // (125, 100), selected
  AddNode(5, -1.96f, 0, 1.96f);   // (2, 2) and (197, 197): just within the edges
  AddNode(6, 1.94f, 0, -1.94f);
  Model().Nodes[3].Selected = 1;
  auto g = PlaneXZ();
  g->DrawView(nullptr, 1);
  QImage expected(200, 200, QImage::Format_RGB32);
  expected.fill(Qt::black);
  {
    QPainter p(&expected);
    for (const auto& [x, y, colour] :
         {std::tuple{100, 100, kNodeColour}, {0, 0, kNodeColour}, {199, 199, kNodeColour},
          {2, 2, kNodeColour}, {197, 197, kNodeColour}, {125, 100, kGreen}}) {
      p.setPen(QPen(colour, 1));
      p.setBrush(colour);
      p.drawRect(QRect(QPoint(x - 2, y - 2), QPoint(x + 1, y + 1)));
      if (colour == kGreen) {
        p.drawLine(x - 6, y - 6, x + 6, y + 6);
        p.drawLine(x - 6, y + 6, x + 6, y - 6);
      }
    }
  }
  for (const auto& [x, y] :
       {std::pair{100, 100}, {0, 0}, {199, 199}, {2, 2}, {197, 197}, {125, 100}})
    for (int dy = -7; dy <= 7; ++dy)
      for (int dx = -7; dx <= 7; ++dx) {
        if (x + dx < 0 || y + dy < 0 || x + dx >= 200 || y + dy >= 200) continue;
        EXPECT_EQ(Pixel(*g, x + dx, y + dy), expected.pixelColor(x + dx, y + dy))
            << x + dx << ", " << y + dy;
      }
}

TEST_F(Graph3DTest, BarSymbols) {
  AddNode(1, -1.5f, 0, 0);
  AddNode(2, 1.5f, 0, 0);
  TGraphLine& b = AddBar(1, 1, 2);  // screen x 25 to 175 at y 100
  auto g = PlaneXZ();
  TDisplayOptions& d = Model().Display;

  // A truss bar is a single line until truss bars are shown, then a double line 0.06 off.
  b.StartCode = "2";
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 100, 100), kRed);
  EXPECT_EQ(Pixel(*g, 100, 97), kBlack);
  d.ShowTrussBars = 1;
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 100, 100), kBlack);
  EXPECT_EQ(Pixel(*g, 100, 97), kRed);
  EXPECT_EQ(Pixel(*g, 100, 103), kRed);

  // Both ends released: circles at 10 % and 90 % and no line beyond them.
  Model().Bars[0].StartCode = "111110";
  Model().Bars[0].EndCode = "111110";
  d.ShowReleases = 1;
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 100, 100), kRed);
  EXPECT_EQ(Pixel(*g, 40, 98), kRed);  // top of the circle at x 40
  EXPECT_EQ(Pixel(*g, 32, 100), kBlack);
  EXPECT_EQ(Pixel(*g, 168, 100), kBlack);
  d.ShowReleases = 0;
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 32, 100), kRed);
}

TEST_F(Graph3DTest, FixedSupportWithSprings) {
  AddNode(1, 0, 0, 0);
  Model().SupportCodes.push_back("111111");
  Model().Nodes[0].SupportCode = 1;
  auto g = PlaneXZ();
  g->DrawView(nullptr, 1);
  // The vertical line 0.4 down and the base line, no slanted lines of the pinned symbol.
  EXPECT_EQ(Pixel(*g, 100, 110), kCyan);
  EXPECT_EQ(Pixel(*g, 85, 120), kCyan);
  EXPECT_EQ(Pixel(*g, 90, 110), kBlack);
  EXPECT_EQ(Pixel(*g, 95, 105), kBlack);
  // Springs add the zig-zags (a corner at 0.1 left and 0.1 down).
  Model().Nodes[0].Springs.Values[kUZ] = 1000;
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 95, 105), kCyan);
  EXPECT_EQ(Pixel(*g, 105, 110), kCyan);
  EXPECT_EQ(Pixel(*g, 100, 110), kCyan);
  // A pinned support: the slanted lines to the base ends.
  Model().Nodes[0].Springs.Values[kUZ] = 0;
  Model().SupportCodes[0] = "111000";
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 90, 110), kCyan);
  // Supports hidden.
  Model().Display.ShowSupports = 0;
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 100, 110), kBlack);
}

// A support is 20 pixels high at any scale: at 0.5 pixel per unit (a frame in centimetres) as at 50.
TEST_F(Graph3DTest, SupportSymbolsKeepTheirSizeInPixels) {
  AddNode(1, 0, 0, 0);
  Model().SupportCodes.push_back("111111");
  Model().Nodes[0].SupportCode = 1;
  auto g = PlaneXZ();
  g->SetZoomX(0.25f);
  g->SetZoomY(0.25f);
  g->DrawView(nullptr, 1);
  ASSERT_FLOAT_EQ(g->ScaleX(), 0.5f);
  EXPECT_EQ(Pixel(*g, 100, 110), kCyan);
  EXPECT_EQ(Pixel(*g, 85, 120), kCyan);
  EXPECT_EQ(Pixel(*g, 100, 125), kBlack);
}

// The example in kN and cm fitted into a view: its pinned supports stand under the base nodes
// (in centimetres a symbol of model size would be a fraction of a pixel).
TEST_F(Graph3DTest, TheCentimetreExampleShowsItsSupports) {
  ASSERT_TRUE(examplemodels::OpenExample("two-span-kn-cm.vef"));
  Model().Display.ShowBarLoads = 0;
  auto g = Control(800, 500);
  g->SetTheta(90);
  g->SetPhi(0);
  g->ZoomToFit(20);
  g->DrawView(nullptr, 1);
#ifdef VEK_BUILD_DIR
  QDir().mkpath(QString(VEK_BUILD_DIR) + "/view-pictures");
  g->OffscreenBitmap().save(QString(VEK_BUILD_DIR) + "/view-pictures/two-span-kn-cm.png");
#endif
  for (const std::size_t base : {0u, 1u, 2u}) {
    const ScreenPoint p = g->ProjectNode(Model().Nodes[base]);
    EXPECT_EQ(Pixel(*g, p.X, p.Y + 10), kCyan) << base;
  }
}

TEST_F(Graph3DTest, ShortForceArrowIsLengthenedToTenPixels) {
  auto g = PlaneXZ();
  g->UpdateScale();
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::black);
  {
    QPainter p(&img);
    // From 0.06 right of the point: 3 pixels on screen.
    g->DrawLoadArrow(MakeNode(0.06, 0, 0), MakeNode(0, 0, 0), p, 5, 0);
  }
  EXPECT_EQ(img.pixelColor(100, 100), kYellow);
  EXPECT_EQ(img.pixelColor(109, 100), kYellow);
  EXPECT_EQ(img.pixelColor(110, 100), kYellow);
  EXPECT_EQ(img.pixelColor(112, 100), kBlack);
  // An arrow of no length is a cross.
  img.fill(Qt::black);
  {
    QPainter p(&img);
    g->DrawLoadArrow(MakeNode(0, 0, 0), MakeNode(0, 0, 0), p, 5, 0);
  }
  EXPECT_EQ(img.pixelColor(104, 104), kYellow);
  EXPECT_EQ(img.pixelColor(96, 104), kYellow);
}

TEST_F(Graph3DTest, ConcentratedLoadScaleFromTheLongestVisibleBar) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 12, 0, 0);
  AddNode(3, 0, 0, 30);
  AddBar(1, 1, 2);               // length 12
  AddBar(2, 1, 3).Visible1 = 0;  // length 30, hidden in the active view
  Model().Nodes[1].NodeLoads[1].Values[kFZ] = -20;
  auto g = PlaneXZ();
  EXPECT_DOUBLE_EQ(g->ConcScale(1), 12.0 / (3 * 20));
  ViewSettings().PointLoadScale = 2;
  EXPECT_DOUBLE_EQ(g->ConcScale(1), 0.4);
  ViewSettings().PointLoadScale = 1;
  // A larger concentrated bar load on a visible bar rules; one on a hidden bar does not.
  TBarLoad point;
  point.Kind = 3;
  point.Val1 = 30;
  Model().Bars[0].Loads[1].push_back(point);
  point.Val1 = 300;
  Model().Bars[1].Loads[1].push_back(point);
  EXPECT_DOUBLE_EQ(g->ConcScale(1), 12.0 / 90);
  // No loads in the case: 0. Case 0 draws nothing.
  EXPECT_DOUBLE_EQ(g->ConcScale(2), 0);
  EXPECT_DOUBLE_EQ(g->ConcScale(0), 0);
  // The master draw hands the scale on, also with the nodal loads hidden.
  Model().CurrentLoadCase = 1;
  Model().Display.ShowNodeLoads = 0;
  g->DrawView(nullptr, 1);
  EXPECT_DOUBLE_EQ(g->LastConcScale(), 12.0 / 90);
}

TEST_F(Graph3DTest, NodalLoadsAndReactions) {
  testsupport::ScratchDir dir;
  AddNode(1, -1, 0, 0);
  AddNode(2, 1, 0, 0);
  AddBar(1, 1, 2);
  Model().CurrentLoadCase = 1;
  Model().Display.ShowBarLoads = 0;  // the nodal layers alone
  Model().DataFileName = dir.File("frame.vef");
  auto g = PlaneXZ();
  // Only a bar point load: the nodal-load layer draws nothing.
  TBarLoad point;
  point.Kind = 3;
  point.Val1 = 4;
  Model().Bars[0].Loads[1].push_back(point);
  RecordingDxf none;
  Export(*g, none);
  EXPECT_EQ(none.LinesOn("Bieudo"), 2u);  // the axis cross (X and Z)
  // A downward force at node 2: a line and the two barbs, its value beyond the tail.
  Model().Nodes[1].NodeLoads[1].Values[kFZ] = -8;
  Program().ShowLoadValues = 1;
  RecordingDxf loads;
  Export(*g, loads);
  EXPECT_EQ(loads.LinesOn("Bieudo"), 2u + 3u);
  EXPECT_EQ(loads.TextsOn("Giatribieudo"), (std::vector<std::string>{"-8", "X", "Z"}));

  // Reactions of the run: a missing file draws nothing, the file's records at their nodes.
  Model().Display.ShowNodeLoads = 0;
  Program().ShowReactions = 1;
  RecordingDxf missing;
  Export(*g, missing);
  EXPECT_EQ(missing.LinesOn("Bieudo"), 2u);
  rec::RecordFileWriter<rec::TNodeResultRec> w;
  rec::TNodeResultRec r;
  r.Number = 1;
  r.Values[kFX] = 3;
  w.Add(r);
  w.Commit(CompanionN(Model().DataFileName, ".pl", 1));
  RecordingDxf reactions;
  Export(*g, reactions);
  EXPECT_EQ(reactions.LinesOn("Bieudo"), 2u + 3u);
  EXPECT_EQ(reactions.TextsOn("Giatribieudo"), (std::vector<std::string>{"3", "X", "Z"}));
  // The bar point load and the reaction make the scale: L = 2, M = 4.
  EXPECT_DOUBLE_EQ(g->LastConcScale(), 2.0 / 12);
}

TEST_F(Graph3DTest, DxfExportGoesToTheLayersOfTheCodes) {
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  TModel& m = Model();
  // A grid of two by two points around the frame.
  m.GridX.push_back(24);
  m.GridZ.push_back(8.7);
  for (auto [x, z] : {std::pair{0.0, 0.0}, {24.0, 0.0}, {0.0, 8.7}, {24.0, 8.7}})
    m.GridPoints.push_back(GridPoint(x, z));
  auto g = Control(800, 500);
  g->SetTheta(90);
  g->SetPhi(0);
  g->ZoomToFit(20);
  m.Display.ShowNodeNames = 1;
  m.Display.ShowBarLoads = 0;  // the loads have their own tests
  RecordingDxf dxf;
  Export(*g, dxf);
  // No grid: every line is a bar, a support or the axis cross.
  EXPECT_EQ(dxf.lines.size(), dxf.LinesOn("Phantuthanh") + dxf.LinesOn("Nut") +
                                  dxf.LinesOn("Bieudo"));
  EXPECT_EQ(dxf.LinesOn("Phantuthanh"), 4u);
  EXPECT_EQ(dxf.LinesOn("Nut"), 2u * 3);  // two fixed supports of 3 lines
  EXPECT_EQ(dxf.LinesOn("Bieudo"), 2u);
  EXPECT_EQ(dxf.TextsOn("Nut"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(dxf.TextsOn("Giatribieudo"), (std::vector<std::string>{"X", "Z"}));
  // The node squares as SOLIDs on "Nut"; y negated.
  ASSERT_EQ(dxf.solids.size(), 5u);
  EXPECT_EQ(dxf.solids[0].layer, "Nut");
  const double x = 90, y = 362;
  const double expected[8] = {x - 2 - 50, -(y - 2 + 50), x + 2 + 50, -(y - 2 + 50),
                              x - 2 - 50, -(y + 2 - 50), x + 2 + 50, -(y + 2 - 50)};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(dxf.solids[0].c[k], expected[k]) << k;
  const auto& left = dxf.lines[0];  // bar 1, the left column
  EXPECT_EQ(left.layer, "Phantuthanh");
  EXPECT_EQ(left.x1, 90);
  EXPECT_EQ(left.y1, -362);
  EXPECT_EQ(Program().DxfLayer, 8);

  // The primitives by layer code.
  RecordingDxf prim;
  ViewState().DxfFile = &prim;
  Program().OutputTarget = kTargetDxf;
  QImage img(10, 10, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  for (std::uint8_t code : {0, 1, 2, 4, 8, 9, 10}) {
    Program().DxfLayer = code;
    g->DrawLine(p, 1, 2, 3, 4);
    g->DrawText(p, 5, 6, "t", 900);
    g->DrawRect(p, 1, 2, 3, 4);
  }
  std::vector<std::string> lineLayers, textLayers;
  for (const auto& l : prim.lines) lineLayers.push_back(l.layer);
  for (const auto& t : prim.texts) textLayers.push_back(t.layer);
  EXPECT_EQ(lineLayers, (std::vector<std::string>{"0", "Phantuthanh", "Nut", "Bieudo", "Kichthuoc"}));
  EXPECT_EQ(textLayers,
            (std::vector<std::string>{"0", "Phantuthanh", "Nut", "Giatribieudo", "Kichthuoc"}));
  ASSERT_EQ(prim.solids.size(), 1u);  // only under code 4
  EXPECT_EQ(prim.lines[0].y1, -2);
  EXPECT_EQ(prim.texts[0].y, -6);
  // Nothing reaches the canvas.
  p.end();
  EXPECT_EQ(img.pixelColor(2, 3), kBlack);
  EXPECT_EQ(img.pixelColor(5, 6), kBlack);
}

TEST_F(Graph3DTest, DragDrawsOnlyGridBarsNodesSectionLinesAndAxes) {
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  TModel& m = Model();
  m.Display.ShowNodeNames = 1;
  m.Display.ShowBarNames = 1;
  m.Display.ShowMaterials = 1;
  m.Display.DimNodes.push_back({1, 4});
  m.Nodes[1].NodeLoads[1].Values[kFX] = 2;
  m.CurrentLoadCase = 1;
  Program().ShowSectionLines = 1;
  m.Bars[0].SectionPoints = {{0, 0.5}, {3.75, 0.4}, {7.5, 0.3}};
  m.Bars[0].SectionPointFlags = {0, 0, 0};
  auto g = Control(800, 500);
  g->SetTheta(90);
  g->SetPhi(0);
  g->ZoomToFit(20);

  RecordingDxf full;
  Export(*g, full);
  m.Display.DragFinished = 0;
  RecordingDxf drag;
  Export(*g, drag);
  // Bars and nodes stay, supports, names, dimensions and loads go; the section lines (5 lines,
  // 2 values) and the axis cross stay.
  EXPECT_EQ(drag.LinesOn("Phantuthanh"), 4u);
  EXPECT_EQ(drag.solids.size(), 5u);
  EXPECT_EQ(drag.LinesOn("Nut"), 0u);
  EXPECT_TRUE(drag.TextsOn("Nut").empty());
  EXPECT_TRUE(drag.TextsOn("Phantuthanh").empty());
  EXPECT_EQ(drag.LinesOn("Bieudo"), 5u + 2u);
  EXPECT_EQ(drag.TextsOn("Giatribieudo"), (std::vector<std::string>{"0.5", "0.3", "X", "Z"}));
  EXPECT_GT(full.LinesOn("Nut"), 0u);
  EXPECT_FALSE(full.TextsOn("Phantuthanh").empty());
  EXPECT_GT(full.LinesOn("Bieudo"), drag.LinesOn("Bieudo"));  // the load arrow
  // On screen the grid is drawn during a drag too, and so is the axis cross.
  m.GridX.push_back(24);
  m.GridPoints.push_back(GridPoint(0, 10));
  m.GridPoints.push_back(GridPoint(24, 10));
  g->DrawView(nullptr, 1);
  const ScreenPoint a = g->ProjectNode(m.GridPoints[0]);
  EXPECT_EQ(Pixel(*g, a.X + 100, a.Y), QColor(197, 197, 197));
  EXPECT_EQ(Pixel(*g, 25, 475), kYellow);
  EXPECT_EQ(Pixel(*g, 90, 362 + 5), kBlack);  // no support symbol
}

TEST_F(Graph3DTest, SectionLinesNeedTwoStations) {
  AddNode(1, -1, 0, 0);
  AddNode(2, 1, 0, 0);
  TGraphLine& b = AddBar(1, 1, 2);
  Program().ShowSectionLines = 1;
  auto g = PlaneXZ();
  b.SectionPoints = {{0, 0.5}};
  b.SectionPointFlags = {0};
  RecordingDxf one;
  Export(*g, one);
  EXPECT_EQ(one.LinesOn("Bieudo"), 2u);  // the axis cross only
  EXPECT_EQ(Program().ShowLoadValues, 1);  // the layer turns the load values on
  Model().Bars[0].SectionPoints = {{0, 0.5}, {2, 0.3}};
  Model().Bars[0].SectionPointFlags = {0, 1};
  RecordingDxf two;
  Export(*g, two);
  EXPECT_EQ(two.LinesOn("Bieudo"), 2u + 3u);
  // On screen: the selected station green, the other yellow; the depth drawn 2 x 0.5 below.
  g->DrawView(nullptr, 1);
  EXPECT_EQ(Pixel(*g, 50, 110), kYellow);  // station 0 at x 50, down to y 150
  EXPECT_EQ(Pixel(*g, 150, 110), kGreen);  // station 1 at x 150, down to y 130
}

TEST_F(Graph3DTest, DesignResultLabelsInKgAndCmForEveryUnit) {
  struct Case {
    int force, length;
    float a, b;
    std::string label;
  };
  // Stresses in the model's units, shown in kG/cm2: factor (1000 / force) / (100 / length)^2.
  const Case cases[] = {
      {1, 1, 2350, 1200, "235 - 120"},         // T/m2
      {10, 1, 23500, 12000, "235 - 120"},      // kN/m2
      {1000, 100, 2350, 1200, "2350 - 1200"},  // kG/cm2
      {10000, 1000, 23, 12, "230 - 120"},      // N/mm2: 0.1 / 0.1^2
      {100000, 100, 23500, 12000, "235 - 120"},  // G/cm2
      {10, 100, 2.5, 1.5, "250 - 150"},        // kN/cm2
  };
  for (const Case& c : cases) {
    ResetModel();
    Model().ForceUnitFactor = c.force;
    Model().LengthUnitFactor = c.length;
    AddNode(1, -1, 0, 0);
    AddNode(2, 1, 0, 0);
    AddBar(7, 1, 2);
    auto r = std::make_unique<TDesignResultRec>();
    r->MemberNumber = 7;
    r->StationCount = 3;
    r->ValueA[0] = c.a / 2;
    r->ValueA[1] = c.a;
    r->ValueB[2] = c.b;
    for (int s = 1; s <= 3; ++s) {
      r->Station(s).OverallMark = r->Station(s).WebMark = r->Station(s).FlangeMark = 1;
    }
    Model().DesignResults.push_back(*r);
    r->MemberNumber = 8;  // no such bar: skipped
    Model().DesignResults.push_back(*r);
    Program().ShowDesignResults = 1;
    auto g = PlaneXZ();
    RecordingDxf dxf;
    Export(*g, dxf);
    EXPECT_EQ(dxf.TextsOn("Giatribieudo"), (std::vector<std::string>{c.label, "X", "Z"}))
        << c.force << " " << c.length;
  }
  // Yellow when every station satisfies its checks, green otherwise; stations beyond 23 are not
  // read.
  TDesignResultRec& r = Model().DesignResults[0];
  auto g = PlaneXZ();
  g->DrawView(nullptr, 1);
  auto colourOfLabel = [&] {
    for (int y = 103; y < 130; ++y)
      for (int x = 60; x < 140; ++x)
        if (Pixel(*g, x, y) != kBlack && Pixel(*g, x, y) != kRed) return Pixel(*g, x, y);
    return kBlack;
  };
  EXPECT_EQ(colourOfLabel().hue(), kYellow.hue());
  r.Station(2).WebMark = 0;
  g->DrawView(nullptr, 1);
  EXPECT_EQ(colourOfLabel().hue(), kGreen.hue());
  r.Station(2).WebMark = 1;
  r.StationCount = 200;
  RecordingDxf capped;
  Export(*g, capped);
  EXPECT_EQ(capped.TextsOn("Giatribieudo").size(), 3u);
}

}  // namespace
}  // namespace vek
