// The mouse in the view, driven by Qt mouse events on a view of known angles and scale: points
// taken by the bar and distance tools, the bar tool's results and messages, the relative
// coordinates, selections, zoom window, rotation, leaving the view, the rubber band and the
// double-click dispatch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "guitest.h"
#include "model/modelchange.h"
#include "model/modelupkeep.h"
#include "tests/support/modelbuilders.h"
#include "view/graph3d.h"
#include "view/viewstate.h"

namespace vek {
namespace {

using testsupport::AddBar;
using testsupport::AddNode;

// A shell that also records the caption of the first view window and the views the mouse entered.
class CaptionShell : public RecordingShell {
 public:
  void SetFirstViewCaption(const std::string& caption) override { captions.push_back(caption); }
  void Active(std::uint8_t view) override { activeViews.push_back(view); }
  bool RunCommand(const std::string& name) override {
    if (onCommand) onCommand(name);
    return RecordingShell::RunCommand(name);
  }
  std::vector<std::string> captions;
  std::vector<std::uint8_t> activeViews;
  std::function<void(const std::string&)> onCommand;
};

void AddGridPoint(double x, double y, double z) {
  TGraphPoint p = MakeNode(x, y, z);
  ResetNodeRecord(p);
  Model().GridPoints.push_back(p);
}

class ViewMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadLanguageTable(kTableVietnamese);
    Program().ActiveView = 1;
    // As the main window listens: every change repaints the views and refreshes the tool window.
    SetModelChangeListener([this](ModelChange) {
      shell.Redraw();
      shell.KiemtraTool97();
    });
  }
  void TearDown() override { view.reset(); }

  // A 400 x 400 view of the XZ plane at 10 pixels per unit, the model origin at (50, 350):
  // (x, 0, z) shows at (50 + 10 x, 350 - 10 z).
  TGraph3D& View(TMouseControl mode) {
    view = std::make_unique<TGraph3D>();
    view->resize(400, 400);
    view->SetCaption("1");
    view->SetTheta(90);
    view->SetPhi(0);
    view->SetZoomX(2.5f);
    view->SetZoomY(2.5f);
    view->UpdateScale();
    view->SetOrigin({50, 350});
    view->SetMouseControl(mode);
    view->show();
    QApplication::processEvents();
    return *view;
  }
  static QPoint At(double x, double z) {
    return {50 + static_cast<int>(std::lround(10 * x)),
            350 - static_cast<int>(std::lround(10 * z))};
  }
  void Click(QPoint p) { QTest::mouseClick(view.get(), Qt::LeftButton, {}, p); }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view.get(), to);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, to);
  }
  void RightClick(QPoint p) { QTest::mouseClick(view.get(), Qt::RightButton, {}, p); }
  // Answers the relative-coordinate dialog with three texts (OK), or cancels it.
  static void AnswerOffsets(const char* dx, const char* dy, const char* dz, bool ok = true) {
    OnNextModalBox([=](QDialog* box) {
      auto* d = qobject_cast<TfrmNhapPT*>(box);
      ASSERT_NE(d, nullptr);
      if (!ok) {
        d->BtnCancel->click();
        return;
      }
      d->OffsetX->setText(dx);
      d->OffsetY->setText(dy);
      d->OffsetZ->setText(dz);
      d->BtnOK->click();
    });
  }
  std::vector<std::string> Messages() const { return sink.messages; }

  RecordingMessageSink sink;
  CaptionShell shell;
  std::unique_ptr<TGraph3D> view;
};

// ---- Taking points and adding bars --------------------------------------------------------

TEST_F(ViewMouseTest, ANodeIsTakenBelowTenPixels) {
  AddNode(1, 10, 0, 10);  // at (150, 250)
  View(mcAddFra);
  Click({160, 250});  // 10 pixels: nothing taken, an ordinary press
  EXPECT_EQ(Model().Display.PickPending, 0);
  EXPECT_EQ(view->ButtonHeld(), 0);  // released again
  Click({159, 241});  // 9 pixels in both directions
  EXPECT_EQ(Model().Display.PickPending, 1);
  EXPECT_EQ(Model().Display.MouseStage, 1);
  EXPECT_EQ(ViewState().PickedNodes[1], 1);
  EXPECT_EQ(Model().Nodes.size(), 1u);
  EXPECT_EQ(ViewState().DragStart, (ScreenPoint{150, 250}));
}

TEST_F(ViewMouseTest, ABarBetweenTwoGridPointsMakesItsNodes) {
  AddGridPoint(0, 0, 0);
  AddGridPoint(0, 0, 6);
  AddGridPoint(6, 0, 6);
  View(mcAddFra);
  Click(At(0, 0));
  Click(At(0, 6));
  const TModel& m = Model();
  ASSERT_EQ(m.Nodes.size(), 2u);
  ASSERT_EQ(m.Bars.size(), 1u);
  EXPECT_EQ(m.Bars[0].Number, 1);
  EXPECT_EQ(m.Bars[0].StartNode, 1);
  EXPECT_EQ(m.Bars[0].EndNode, 2);
  EXPECT_FLOAT_EQ(m.Nodes[1].Z, 6);
  EXPECT_EQ(m.Modified, 1);
  EXPECT_EQ(m.Display.PickPending, 0);
  EXPECT_EQ(m.Display.MouseStage, 0);
  // The next bar reuses the node at (0, 0, 6): the tool does not chain, each bar takes two picks.
  Click(At(0, 6));
  Click(At(6, 6));
  EXPECT_EQ(m.Nodes.size(), 3u);
  ASSERT_EQ(m.Bars.size(), 2u);
  EXPECT_EQ(m.Bars[1].StartNode, 2);
  EXPECT_EQ(m.Bars[1].EndNode, 3);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ViewMouseTest, TheSamePointTwiceTakesBackOnlyANodeThePickMade) {
  AddNode(1, 6, 0, 0);  // a free node, the last of the array
  AddGridPoint(0, 0, 0);
  View(mcAddFra);
  // A grid point twice: 3322 and the node the first pick made is gone.
  Click(At(0, 0));
  EXPECT_EQ(Model().Nodes.size(), 2u);
  EXPECT_EQ(Model().LastNodeNumber, 2);
  Click(At(0, 0));
  EXPECT_EQ(Messages(), std::vector<std::string>{GetText(3322)});
  EXPECT_EQ(Model().Nodes.size(), 1u);
  EXPECT_EQ(Model().LastNodeNumber, 1);
  // The existing free node twice: 3322, the node stays.
  Click(At(6, 0));
  Click(At(6, 0));
  EXPECT_EQ(Messages().size(), 2u);
  ASSERT_EQ(Model().Nodes.size(), 1u);
  // First pick on the existing node, then a click on nothing: the pick ends, the node stays.
  Click(At(6, 0));
  Click(At(20, 20));
  EXPECT_EQ(Model().Display.PickPending, 0);
  EXPECT_EQ(Model().Display.MouseStage, 0);
  ASSERT_EQ(Model().Nodes.size(), 1u);
  EXPECT_EQ(Model().Nodes[0].Number, 1);
  EXPECT_EQ(Model().LastNodeNumber, 1);
  // First pick on the grid point, then a click on nothing: its node goes again.
  Click(At(0, 0));
  Click(At(20, 20));
  EXPECT_EQ(Model().Nodes.size(), 1u);
  EXPECT_EQ(Model().LastNodeNumber, 1);
  EXPECT_EQ(Model().Modified, 0);
}

TEST_F(ViewMouseTest, ABarThatExistsReversedIsRefused) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 6);
  AddBar(1, 1, 2);
  Model().Modified = 0;
  View(mcAddFra);
  Click(At(0, 6));
  Click(At(0, 0));
  EXPECT_EQ(Messages(), std::vector<std::string>{GetText(3323)});
  EXPECT_EQ(Model().Bars.size(), 1u);
  EXPECT_EQ(Model().Nodes.size(), 2u);
  EXPECT_EQ(Model().LastBarNumber, 1);
  EXPECT_EQ(Model().Modified, 0);
}

TEST_F(ViewMouseTest, NumbersBeyondTheLimitAreRefused) {
  AddNode(65535, 0, 0, 0);
  AddGridPoint(0, 0, 6);
  View(mcAddFra);
  const TModel before = Model();
  // A new node would need number 65,536.
  Click(At(0, 6));
  EXPECT_EQ(Messages(), std::vector<std::string>{GetText(3327)});
  EXPECT_EQ(Model().Display.PickPending, 0);
  EXPECT_TRUE(Model().Nodes == before.Nodes);
  // The bar numbers are used up: the node the first pick made goes again.
  Model().LastNodeNumber = 1;
  Model().LastBarNumber = 65535;
  Click(At(0, 6));
  Click(At(0, 0));
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1], GetText(3327));
  EXPECT_TRUE(Model().Nodes == before.Nodes);
  EXPECT_TRUE(Model().Bars.empty());
  EXPECT_EQ(Model().LastNodeNumber, 1);
}

// ---- Relative coordinates -----------------------------------------------------------------

TEST_F(ViewMouseTest, RelativeOffsetsEndTheBar) {
  AddNode(1, 6, 0, 7);
  AddNode(2, 12, 0, 6);
  AddGridPoint(0, 0, 0);
  View(mcAddFra);
  // (6, 0, 7) + (6, 0, -1) ends on the node at (12, 0, 6).
  Click(At(6, 7));
  AnswerOffsets("6", "0", "-1");
  RightClick(At(30, 30));
  ASSERT_EQ(Model().Bars.size(), 1u);
  EXPECT_EQ(Model().Bars[0].StartNode, 1);
  EXPECT_EQ(Model().Bars[0].EndNode, 2);
  EXPECT_EQ(Model().Nodes.size(), 2u);
  // Elsewhere a node is made, numbered LastNodeNumber + 1.
  Click(At(6, 7));
  AnswerOffsets("-1.5", "2", "0.25");
  RightClick(At(30, 30));
  ASSERT_EQ(Model().Nodes.size(), 3u);
  EXPECT_EQ(Model().Nodes[2].Number, 3);
  EXPECT_FLOAT_EQ(Model().Nodes[2].X, 4.5f);
  EXPECT_FLOAT_EQ(Model().Nodes[2].Y, 2);
  EXPECT_FLOAT_EQ(Model().Nodes[2].Z, 7.25f);
  ASSERT_EQ(Model().Bars.size(), 2u);
  EXPECT_EQ(Model().Bars[1].EndNode, 3);
  // Offsets 0, 0, 0: the ends coincide.
  Click(At(6, 7));
  AnswerOffsets("0", "0", "0");
  RightClick(At(30, 30));
  EXPECT_EQ(Messages(), std::vector<std::string>{GetText(3322)});
  EXPECT_EQ(Model().Bars.size(), 2u);
  // Cancel after a pick on a grid point: the node made there goes again.
  Click(At(0, 0));
  EXPECT_EQ(Model().Nodes.size(), 4u);
  AnswerOffsets("", "", "", false);
  RightClick(At(30, 30));
  EXPECT_EQ(Model().Nodes.size(), 3u);
  EXPECT_EQ(Model().LastNodeNumber, 3);
  EXPECT_EQ(Model().Bars.size(), 2u);
  EXPECT_EQ(Model().Display.PickPending, 0);
  EXPECT_EQ(Model().Display.MouseStage, 0);
  // Cancel after a pick on a free node that was there: the node stays.
  AddNode(4, 20, 0, 20);
  Click(At(20, 20));
  AnswerOffsets("", "", "", false);
  RightClick(At(30, 30));
  ASSERT_EQ(Model().Nodes.size(), 4u);
  EXPECT_EQ(Model().Nodes[3].Number, 4);
  EXPECT_EQ(Model().LastNodeNumber, 4);
  EXPECT_EQ(Model().Bars.size(), 2u);
  EXPECT_EQ(Model().Display.PickPending, 0);
}

TEST_F(ViewMouseTest, RelativeCoordinateDialogReadsThreeNumbers) {
  TfrmNhapPT d;
  d.show();
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Toạ độ tương đối nút cuối"));
  EXPECT_TRUE(d.OffsetX->text().isEmpty());
  d.OffsetX->setText("1");
  d.OffsetZ->setText("2");
  d.BtnOKClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Bạn chưa vào dữ liệu: Phương Y."});
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.result(), 0);
  d.OffsetY->setText("x");
  d.BtnOKClick();
  EXPECT_EQ(Messages().back(), "Sai kiểu dữ liệu: Phương Y.");
  EXPECT_TRUE(d.isVisible());
  d.OffsetY->setText("-0.5");
  d.BtnOKClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(d.DeltaX, 1);
  EXPECT_DOUBLE_EQ(d.DeltaY, -0.5);
  EXPECT_DOUBLE_EQ(d.DeltaZ, 2);
}

// ---- Distances ----------------------------------------------------------------------------

TEST_F(ViewMouseTest, DistancesAreMeasuredOncePerPairUpToTwenty) {
  for (std::uint16_t k = 1; k <= 22; ++k) AddNode(k, k, 0, 0);
  View(mcDim);
  Click(At(2, 0));
  EXPECT_EQ(Model().Display.MouseStage, 4);
  Click(At(1, 0));
  ASSERT_EQ(Model().Display.DimNodes.size(), 1u);
  EXPECT_EQ(Model().Display.DimNodes[0], (TDimPair{2, 1}));
  // A-B after B-A: 3326, nothing added.
  Click(At(1, 0));
  Click(At(2, 0));
  EXPECT_EQ(Messages(), std::vector<std::string>{GetText(3326)});
  EXPECT_EQ(Model().Display.DimNodes.size(), 1u);
  // One node twice: 3325.
  Click(At(3, 0));
  Click(At(3, 0));
  EXPECT_EQ(Messages().back(), GetText(3325));
  // A right click ends a pending distance.
  Click(At(3, 0));
  RightClick(At(3, 0));
  EXPECT_EQ(ViewState().DimPickCount, 0);
  EXPECT_EQ(Model().Display.MouseStage, 0);
  for (std::uint16_t k = 2; k <= 20; ++k) {
    Click(At(k, 0));
    Click(At(k + 1, 0));
  }
  EXPECT_EQ(Model().Display.DimNodes.size(), 20u);
  // The 21st is refused.
  Click(At(21, 0));
  Click(At(22, 0));
  EXPECT_EQ(Messages().back(), GetText(3324));
  EXPECT_EQ(Model().Display.DimNodes.size(), 20u);
  EXPECT_EQ(Model().Modified, 0);
}

// ---- Selections ---------------------------------------------------------------------------

class ViewSelectionTest : public ViewMouseTest {
 protected:
  // Two collinear beams at z 10 (bars 1, 2), a column (3) and a diagonal (4).
  void SetUp() override {
    ViewMouseTest::SetUp();
    AddNode(1, 0, 0, 10);
    AddNode(2, 10, 0, 10);
    AddNode(3, 20, 0, 10);
    AddNode(4, 10, 0, 0);
    AddBar(1, 1, 2);
    AddBar(2, 2, 3);
    AddBar(3, 4, 2);
    AddBar(4, 4, 3);
  }
  std::vector<int> SelectedBars() const {
    std::vector<int> out;
    for (const TGraphLine& b : Model().Bars)
      if (b.Selected) out.push_back(b.Number);
    return out;
  }
};

TEST_F(ViewSelectionTest, AReleaseBelowFivePixelsIsAClick) {
  View(mcSelectFra);
  const QPoint p = At(5, 10);  // on bar 1
  Drag(p, p + QPoint(4, 4));
  EXPECT_EQ(SelectedBars(), std::vector<int>{1});
  Drag(p, p + QPoint(4, 0));  // toggles it off again
  EXPECT_TRUE(SelectedBars().empty());
  // 5 pixels rightwards: a window that holds no whole bar.
  Drag(p, p + QPoint(5, 0));
  EXPECT_TRUE(SelectedBars().empty());
  EXPECT_EQ(ViewState().LastSelectionKind, 2);
  EXPECT_EQ(Model().Display.MouseStage, 0);
}

TEST_F(ViewSelectionTest, WindowRightwardsCrossingLeftwards) {
  View(mcSelectFra);
  // Rightwards over the left beam and half of the diagonal: only the beam lies wholly inside.
  Drag(At(-1, 11), At(11, 4));
  EXPECT_EQ(SelectedBars(), std::vector<int>{1});
  // Leftwards over the same rectangle: the right beam and the column cross it too, the diagonal
  // passes below it; nothing is deselected by an area.
  Drag(At(11, 4), At(-1, 11));
  EXPECT_EQ(SelectedBars(), (std::vector<int>{1, 2, 3}));
  // The record holds the numbers in array order.
  EXPECT_EQ(ViewState().SelectionHistory, (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST_F(ViewSelectionTest, PlatesDrawTheRectangleAndSelectNothing) {
  View(mcSelectShe);
  ViewState().LastSelectionKind = 2;
  ViewState().SelectionHistory = {4};
  QTest::mousePress(view.get(), Qt::LeftButton, {}, At(25, 15));
  QTest::mouseMove(view.get(), At(-5, -5));
  EXPECT_EQ(Model().Display.MouseStage, 3);
  EXPECT_TRUE(view->BandShown());
  QTest::mouseRelease(view.get(), Qt::LeftButton, {}, At(-5, -5));
  Click(At(5, 10));
  EXPECT_TRUE(SelectedBars().empty());
  for (const TGraphPoint& n : Model().Nodes) EXPECT_EQ(n.Selected, 0);
  EXPECT_EQ(ViewState().SelectionHistory, std::vector<std::uint16_t>{4});
  EXPECT_EQ(Model().Display.MouseStage, 0);
  EXPECT_FALSE(view->BandShown());
}

TEST_F(ViewSelectionTest, NodesByClickAndWindow) {
  View(mcSelectPoi);
  Click(At(10, 10) + QPoint(9, -9));
  EXPECT_EQ(Model().Nodes[1].Selected, 1);
  Drag(At(15, 12), At(25, -2));
  EXPECT_EQ(Model().Nodes[2].Selected, 1);
  EXPECT_EQ(Model().Nodes[1].Selected, 1);
  EXPECT_EQ(ViewState().LastSelectionKind, 1);
  EXPECT_EQ(ViewState().SelectionHistory, (std::vector<std::uint16_t>{2, 3}));
  EXPECT_GE(shell.toolRefreshes, 2);
}

TEST_F(ViewSelectionTest, AMemberIsTheVisibleBarsOnOneLine) {
  AddNode(5, 30, 0, 10);
  AddBar(5, 3, 5);
  Model().Bars[4].Visible1 = 0;  // on the line, but hidden in this view
  View(mcSelectCKien);
  Click(At(5, 10));
  EXPECT_EQ(SelectedBars(), (std::vector<int>{1, 2}));
  EXPECT_EQ(ViewState().SelectionHistory, (std::vector<std::uint16_t>{1, 2}));
  // A second click toggles the clicked bar off only.
  Click(At(5, 10));
  EXPECT_EQ(SelectedBars(), std::vector<int>{2});
}

TEST_F(ViewMouseTest, SectionStationsOfSelectedBars) {
  AddNode(1, 0, 0, 10);
  AddNode(2, 20, 0, 10);
  TGraphLine& bar = AddBar(1, 1, 2);
  bar.Selected = 1;
  // Three stations of depth 1: each drawn from the bar down 2 units (20 pixels), at x 0, 10, 20.
  bar.SectionPoints.assign(3, TSectionPoint{0, 1});
  bar.SectionPointFlags.assign(3, 0);
  View(mcSelectTD);
  const std::vector<std::uint8_t>& flags = Model().Bars[0].SectionPointFlags;
  Click(At(10, 9));
  EXPECT_EQ(flags, (std::vector<std::uint8_t>{0, 1, 0}));
  EXPECT_EQ(Model().Bars[0].Selected, 1);
  // Leftwards across the stations at x 0 and 10; rightwards around the whole one at x 20.
  Drag(At(11, 9.5), At(-1, 8.5));
  EXPECT_EQ(flags, (std::vector<std::uint8_t>{1, 1, 0}));
  Drag(At(19, 10.5), At(21, 7.5));
  EXPECT_EQ(flags, (std::vector<std::uint8_t>{1, 1, 1}));
}

// ---- Zoom window, rotation, pan, leaving ---------------------------------------------------

TEST_F(ViewMouseTest, ZoomWindow) {
  View(mcZoomWin);
  const ScreenPoint origin = view->ScreenOrigin();
  const float zx = view->ZoomX(), zy = view->ZoomY();
  Drag({100, 100}, {100, 300});  // no width
  EXPECT_EQ(view->ScreenOrigin(), origin);
  EXPECT_EQ(view->ZoomX(), zx);
  EXPECT_EQ(view->ZoomY(), zy);
  // A window of 200 x 50 pixels: its model corners stay inside the control.
  const QPoint a(40, 120), b(240, 170);
  const double s0 = view->ScaleX();
  const double u1 = (a.x() - origin.X) / s0, v1 = (origin.Y - a.y()) / s0;
  const double u2 = (b.x() - origin.X) / s0, v2 = (origin.Y - b.y()) / s0;
  Drag(a, b);
  view->UpdateScale();
  const double s = view->ScaleX();
  EXPECT_DOUBLE_EQ(s, 20);  // twice the width: 400 / 200
  const ScreenPoint o = view->ScreenOrigin();
  for (auto [u, v] : {std::pair{u1, v1}, std::pair{u2, v2}}) {
    const double x = o.X + u * s, y = o.Y - v * s;
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 400);
    EXPECT_GE(y, 0);
    EXPECT_LE(y, 400);
  }
  // The window's centre comes to the middle.
  EXPECT_NEAR(o.X + (u1 + u2) / 2 * s, 200, 1);
  EXPECT_NEAR(o.Y - (v1 + v2) / 2 * s, 200, 1);
}

TEST_F(ViewMouseTest, RotationNamesThePlaneOnRelease) {
  struct Case {
    int theta, phi, dx, dy;
    int text;
  };
  // Theta - dx x 180 / 400, Phi + dy x 180 / 400.
  for (const Case& c : {Case{90, 0, 0, 0, 44}, Case{99, 0, 20, 0, 44}, Case{90, 288, 0, -40, 42},
                        Case{0, 9, 0, -20, 46}, Case{90, 0, 20, 0, 41}}) {
    View(mcRotate);
    view->SetTheta(c.theta);
    view->SetPhi(c.phi);
    QTest::mousePress(view.get(), Qt::LeftButton, {}, {200, 200});
    EXPECT_EQ(Model().Display.DragFinished, 0);
    QTest::mouseMove(view.get(), {200 + c.dx, 200 + c.dy});
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, {200 + c.dx, 200 + c.dy});
    EXPECT_EQ(Model().Display.DragFinished, 1);
    ASSERT_FALSE(shell.captions.empty());
    EXPECT_EQ(shell.captions.back(), GetText(c.text)) << c.theta << " " << c.dx;
  }
}

TEST_F(ViewMouseTest, PanFollowsTheMouseAndLeavingEndsTheDrag) {
  AddNode(1, 0, 0, 0);
  View(mcMove);
  QTest::mousePress(view.get(), Qt::LeftButton, {}, {100, 100});
  QTest::mouseMove(view.get(), {130, 90});
  EXPECT_EQ(view->ScreenOrigin(), (ScreenPoint{80, 340}));
  EXPECT_EQ(Model().Display.DragFinished, 0);
  const int paints = view->PaintCount;
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view.get(), &leave);
  EXPECT_EQ(Model().Display.DragFinished, 1);
  EXPECT_GT(view->PaintCount, paints);
  EXPECT_EQ(Program().LastLeftView, 1);
  EXPECT_EQ(view->ButtonHeld(), 0);
  // A move after leaving pans no more.
  QTest::mouseMove(view.get(), {150, 90});
  EXPECT_EQ(view->ScreenOrigin(), (ScreenPoint{80, 340}));
}

TEST_F(ViewMouseTest, RealTimeZoomEnlargesUpwardsAndReducesDownwards) {
  View(mcZoom);
  QTest::mousePress(view.get(), Qt::LeftButton, {}, {200, 200});
  QTest::mouseMove(view.get(), {240, 160});  // up and right: + 5 x 40 / 400
  EXPECT_FLOAT_EQ(view->ZoomX(), 3.0f);
  EXPECT_FLOAT_EQ(view->ScaleX(), 12);
  QTest::mouseMove(view.get(), {280, 200});  // down and right: - 0.5
  EXPECT_FLOAT_EQ(view->ZoomX(), 2.5f);
  QTest::mouseRelease(view.get(), Qt::LeftButton, {}, {280, 200});
}

// A wheel notch forward zooms in by 1.25 about the pointer, backward out again; the model point
// under the pointer stays there, whatever the mouse mode.
TEST_F(ViewMouseTest, TheWheelZoomsAboutThePointer) {
  View(mcNone);
  const QPoint at = At(10, 20);  // (150, 150)
  auto wheel = [&](int delta) {
    QWheelEvent e(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &e);
  };
  wheel(120);
  EXPECT_FLOAT_EQ(view->ZoomX(), 2.5f * 1.25f);
  EXPECT_FLOAT_EQ(view->ScaleX(), 12.5f);
  const ScreenPoint o = view->ScreenOrigin();
  EXPECT_NEAR(o.X + 10 * 12.5, at.x(), 1);
  EXPECT_NEAR(o.Y - 20 * 12.5, at.y(), 1);
  wheel(-120);
  EXPECT_FLOAT_EQ(view->ScaleX(), 10);
  EXPECT_EQ(view->ScreenOrigin(), (ScreenPoint{50, 350}));
}

// ---- Rubber band --------------------------------------------------------------------------

TEST_F(ViewMouseTest, TheBandSnapsToTheLaterOfTwoNearNodes) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 10, 0, 10);  // (150, 250)
  AddNode(3, 10.6, 0, 10);  // (156, 250)
  View(mcAddFra);
  Click(At(0, 0));
  QTest::mouseMove(view.get(), {152, 252});
  EXPECT_EQ(ViewState().DragLast, (ScreenPoint{156, 250}));
  EXPECT_TRUE(view->BandShown());
  // The band is yellow over the last drawing, dotted from the start.
  const QImage shown = view->grab().toImage();
  int yellow = 0;
  for (int x = 55; x < 150; ++x)
    for (int y = 250; y < 350; ++y) yellow += shown.pixelColor(x, y) == QColor(255, 255, 0);
  EXPECT_GT(yellow, 20);
  // Leaving takes the band away.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view.get(), &leave);
  EXPECT_FALSE(view->BandShown());
  // Far from every node the band ends at the mouse.
  QTest::mouseMove(view.get(), {300, 100});
  EXPECT_EQ(ViewState().DragLast, (ScreenPoint{300, 100}));
  // Coming back into the view, now panned by (10, -10): the view becomes the active one and the
  // band starts again at the first pick where the view now shows it; the pick still ends a bar.
  view->SetOrigin({60, 340});
  shell.activeViews.clear();
  QEnterEvent enter(QPointF(160, 240), QPointF(160, 240), QPointF(160, 240));
  QApplication::sendEvent(view.get(), &enter);
  EXPECT_EQ(shell.activeViews, std::vector<std::uint8_t>{1});
  EXPECT_EQ(ViewState().DragStart, (ScreenPoint{60, 340}));
  EXPECT_EQ(ViewState().DragLast, (ScreenPoint{60, 340}));
  EXPECT_EQ(Model().Display.PickPending, 1);
  Click({160, 240});
  ASSERT_EQ(Model().Bars.size(), 1u);
  EXPECT_EQ(Model().Bars[0].StartNode, 1);
  EXPECT_EQ(Model().Bars[0].EndNode, 2);
}

TEST_F(ViewMouseTest, SelectionRectangleIsDottedLeftwards) {
  View(mcSelectFra);
  QTest::mousePress(view.get(), Qt::LeftButton, {}, {300, 300});
  QTest::mouseMove(view.get(), {100, 100});
  EXPECT_EQ(Model().Display.MouseStage, 3);
  const QImage left = view->grab().toImage();
  QTest::mouseMove(view.get(), {350, 350});
  const QImage right = view->grab().toImage();
  QTest::mouseRelease(view.get(), Qt::LeftButton, {}, {350, 350});
  auto yellowOnRow = [](const QImage& img, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += img.pixelColor(x, y) == QColor(255, 255, 0);
    return n;
  };
  const int dotted = yellowOnRow(left, 100, 110, 290);
  EXPECT_GT(dotted, 20);
  EXPECT_LT(dotted, 170);
  EXPECT_EQ(ViewState().DragLast, (ScreenPoint{350, 350}));
  EXPECT_EQ(yellowOnRow(right, 350, 305, 345), 41);
}

// ---- Double click -------------------------------------------------------------------------

TEST_F(ViewMouseTest, DoubleClickOpensTheDetailOfWhatIsShown) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 10);
  AddBar(7, 1, 2);
  std::vector<TDetailDialog> opened;
  shell.onCommand = [&opened](const std::string& name) {
    for (TDetailDialog d : {TDetailDialog::MemberConnection, TDetailDialog::ColumnBase,
                            TDetailDialog::BarForces, TDetailDialog::CraneBeam,
                            TDetailDialog::DesignResults, TDetailDialog::NodeDisplacements,
                            TDetailDialog::NodeReactions, TDetailDialog::BarInformation})
      if (name == DetailDialogCommand(d)) opened.push_back(d);
  };
  View(mcSelectPoi);
  // A select mode without results: nothing.
  view->WMLButtonDblClk(50, 300);
  EXPECT_TRUE(opened.empty());
  // No mode: the bar information of the bar hit.
  view->SetMouseControl(mcNone);
  QTest::mouseDClick(view.get(), Qt::LeftButton, {}, {50, 300});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], TDetailDialog::BarInformation);
  EXPECT_EQ(ViewState().PickedNumber, 7);
  // Reactions: the node within 5 pixels; beyond it the rules go on to the bar.
  Program().ShowReactions = 1;
  view->WMLButtonDblClk(55, 255);
  EXPECT_EQ(opened.back(), TDetailDialog::NodeReactions);
  EXPECT_EQ(ViewState().PickedNumber, 2);
  view->WMLButtonDblClk(50, 300);
  EXPECT_EQ(opened.back(), TDetailDialog::BarInformation);
  EXPECT_EQ(ViewState().PickedNumber, 7);
  // The displaced shape comes before the reactions.
  Program().ShowDisplacedShape = 1;
  view->WMLButtonDblClk(55, 255);
  EXPECT_EQ(opened.back(), TDetailDialog::NodeDisplacements);
  EXPECT_EQ(ViewState().PickedNumber, 2);
  // Design results: the bar hit comes before the node next to the click.
  Program().ShowDesignResults = 1;
  view->WMLButtonDblClk(50, 254);
  EXPECT_EQ(opened.back(), TDetailDialog::DesignResults);
  EXPECT_EQ(ViewState().PickedNumber, 7);
  // Force diagram: the bar's forces before its design; a crane bar opens its runway beam.
  Program().ShowForceDiagram = 1;
  ViewState().PickedNumber = 0;
  view->WMLButtonDblClk(50, 254);
  EXPECT_EQ(opened.back(), TDetailDialog::BarForces);
  EXPECT_EQ(ViewState().PickedNumber, 7);
  KieuDCT crane;
  crane.BarNumber = 7;
  Model().CraneBeams.push_back(crane);
  view->WMLButtonDblClk(50, 300);
  EXPECT_EQ(opened.back(), TDetailDialog::CraneBeam);
  // Connection results: the first record of the node near the click is marked and opened.
  Program().ResultsLoaded = 1;
  auto results = std::make_unique<TReadDataConjunction>();
  results->Records.resize(3);
  results->Records[0].Node = 1;
  results->Records[1].Node = 2;
  results->Records[1].Group = 1;
  results->Records[2].Node = 2;
  ViewState().ConnectionResults = std::move(results);
  view->WMLButtonDblClk(52, 253);
  EXPECT_EQ(opened.back(), TDetailDialog::MemberConnection);
  EXPECT_EQ(ViewState().PickedNodeNumber, 2);
  EXPECT_EQ(ViewState().ConnectionResults->Records[1].Shown, 1);
  EXPECT_EQ(ViewState().ConnectionResults->Records[2].Shown, 0);
  view->WMLButtonDblClk(50, 350);
  EXPECT_EQ(opened.back(), TDetailDialog::ColumnBase);
  EXPECT_EQ(ViewState().PickedNodeNumber, 1);
}

}  // namespace
}  // namespace vek
