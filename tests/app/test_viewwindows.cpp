#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/childwin.h"
#include "view/graph3d.h"
#include "apptest.h"
#include "view/viewcommands.h"

namespace vek::apptest {
namespace {

TEST_F(AppTest, TheFirstViewWindowWritesTheDefaultSettingsFile) {
  TMainForm& f = Start();
  ASSERT_FALSE(fs::exists(dir / "Vek.ini"));
  f.Bt1CuasoClick();
  EXPECT_EQ(ReadBytes(dir / "Vek.ini"),
            "[MAUSAC]\r\nLUOI=12961221\r\nNUT=13816320\r\nTHANH=255\r\nDKB=16776960\r\n"
            "TENNUT=65280\r\nTENTHANH=32896\r\nBGR=0\r\nNGONNGU=VIET\r\n"
            "[TYLE]\r\nBDT=1\r\nCHVI=0\r\nTAIPB=1\r\nTAITT=1\r\nHCHU=8\r\nCHUKY=300\r\n"
            "INAN=3.00\r\n");
  const VekIniSettings& s = ViewSettings();
  EXPECT_EQ(s.ViewBackgroundColor, 0u);
  EXPECT_EQ(s.NodeNameColor, 65280u);  // as the file just written holds it
  EXPECT_EQ(s.PrintFactor, 3.0);
  EXPECT_EQ(s.AnimationPeriod, 300);
  ASSERT_EQ(f.ViewWindows().size(), 1);
  // The layout ends in the XZ plane, under its caption.
  EXPECT_EQ(f.ViewWindows()[0]->windowTitle().toStdString(), "Xem XZ");
  EXPECT_EQ(f.ViewWindows()[0]->palette().color(QPalette::Window), QColor(0, 0, 0));
  // The file exists now: the next window reads it and leaves it as it is.
  WriteBytes(dir / "Vek.ini", "[MAUSAC]\r\n");
  f.Bt2CuasoClick();
  EXPECT_EQ(ReadBytes(dir / "Vek.ini"), "[MAUSAC]\r\n");
}

TEST_F(AppTest, AFolderWhereTheSettingsCannotBeWrittenKeepsTheDefaults) {
  TMainForm& f = Start();
  SetProgramDirOverride((dir / "not-there").string());
  f.Bt1CuasoClick();
  EXPECT_EQ(f.ViewWindows().size(), 1);
  EXPECT_TRUE(sink->messages.empty());
  EXPECT_EQ(ViewSettings().DiagramScale, 1.0);
  EXPECT_EQ(ViewSettings().TextHeight, 8);
  EXPECT_NE(f.Graph[1], nullptr);
}

// "Vek.ini" as a view window reads it: by position after the section headers.
TEST_F(AppTest, ViewWindowReadsTheSettingsByPosition) {
  const std::string colours =
      "[MAUSAC]\r\nLUOI=1\r\nNUT=2\r\nTHANH=3\r\nDKB=4\r\nTENNUT=5\r\nTENTHANH=6\r\nBGR=255\r\n"
      "NGONNGU=VIET\r\n";
  auto scales = [](const char* bdt, const char* hchu, const char* chuky, const char* inan) {
    return std::string("[TYLE]\r\nBDT=") + bdt + "\r\nCHVI=2.5\r\nTAIPB=1E1\r\nTAITT=4\r\nHCHU=" +
           hchu + "\r\nCHUKY=" + chuky + "\r\nINAN=" + inan + "\r\n";
  };
  struct Case {
    std::string ini;
    double diagram, displacement;
    int text, period;
    double print;
  } cases[] = {
      {colours + scales("2", "10", "500", "2.50"), 2, 2.5, 10, 500, 2.5},
      {colours + scales("0", "0", "-5", "0"), 1, 2.5, 8, 300, 1.0},
      {colours + scales("-1", "abc", "0", "-2"), 1, 2.5, 8, 300, -2.0},
      {colours + scales("abc", "8.5", "300", "x"), 1, 2.5, 8, 300, 1.0},
      {colours, 1, 0, 8, 300, 3.0},  // no TYLE section (no CHVI: automatic)
      // Lines in another order are read by position: BDT and CHVI swapped read as empty.
      {colours + "[TYLE]\r\nCHVI=5\r\nBDT=7\r\nTAIPB=1\r\nTAITT=1\r\nHCHU=9\r\n", 1, 0, 9, 300,
       1.0},
      // The TYLE section before MAUSAC and lower-case headers with blanks.
      {"  [tyle]  \r\nBDT= 3\r\n" + colours, 3, 0, 8, 300, 1.0},
  };
  TMainForm& f = Start();
  for (const Case& c : cases) {
    WriteBytes(dir / "Vek.ini", c.ini);
    f.Bt1CuasoClick();
    f.Bt2CuasoClick();  // a new view window whatever was open
    const VekIniSettings& s = ViewSettings();
    EXPECT_EQ(s.DiagramScale, c.diagram) << c.ini;
    EXPECT_EQ(s.DisplacementScale, c.displacement) << c.ini;
    EXPECT_EQ(s.TextHeight, c.text) << c.ini;
    EXPECT_EQ(s.AnimationPeriod, c.period) << c.ini;
    EXPECT_EQ(s.PrintFactor, c.print) << c.ini;
    EXPECT_EQ(s.ViewBackgroundColor, 255u) << c.ini;
    EXPECT_EQ(ReadBytes(dir / "Vek.ini"), c.ini);
  }
  EXPECT_EQ(ViewSettings().DistLoadScale, 1.0);
  EXPECT_EQ(ViewSettings().GridColor, 1u);
  EXPECT_EQ(f.ViewWindows()[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(AppTest, ColoursThatDoNotReadTakeTheViewsFallback) {
  TMainForm& f = Start();
  ASSERT_EQ(LanguageCode, 1);
  WriteBytes(dir / "Vek.ini",
           "[MAUSAC]\r\nLUOI=abc\r\nTHANH=77\r\nNUT=3\r\nDKB=\r\nTENNUT=16777216\r\n"
           "TENTHANH=-1\r\nBGR=x\r\nNGONNGU=ANH\r\n");
  f.Bt1CuasoClick();
  const VekIniSettings& s = ViewSettings();
  EXPECT_EQ(s.GridColor, 12961221u);
  EXPECT_EQ(s.NodeColor, 13816320u);  // line 2 holds THANH=: no NUT= on it
  EXPECT_EQ(s.BarColor, 255u);        // line 3 holds NUT=
  EXPECT_EQ(s.SupportColor, 16776960u);
  EXPECT_EQ(s.NodeNameColor, 16744448u);
  EXPECT_EQ(s.BarNameColor, 32896u);
  EXPECT_EQ(s.ViewBackgroundColor, 0u);
  // The language line of the file sets the language of the forms made from now on.
  EXPECT_EQ(LanguageCode, 2);
  ASSERT_NE(f.Graph[1], nullptr);
}

TEST_F(AppTest, OneWindowLayout) {
  TMainForm& f = Start();
  Model().ModelPlane = "XY";
  f.Bt1CuasoClick();
  ASSERT_EQ(f.ViewWindows().size(), 1);
  TMDIChild* first = f.ViewWindows()[0];
  EXPECT_EQ(first->ViewNumber(), 1);
  EXPECT_EQ(f.Graph[1]->Caption(), "1");
  EXPECT_EQ(f.Graph[2], nullptr);
  EXPECT_EQ(Program().ActiveView, 1);
  EXPECT_EQ(Program().LastLeftView, 1);
  EXPECT_EQ(Model().ModelPlane, "XZ");
  // The view window fills the area of the main window.
  const QRect area = f.MdiArea->viewport()->rect();
  EXPECT_EQ(f.MdiArea->subWindowList()[0]->geometry(), area);
  // With one window open the command does nothing.
  Model().ModelPlane = "YZ";
  f.Bt1CuasoClick();
  ASSERT_EQ(f.ViewWindows().size(), 1);
  EXPECT_EQ(f.ViewWindows()[0], first);
  EXPECT_EQ(Model().ModelPlane, "YZ");
}

TEST_F(AppTest, TwoWindowLayoutSideBySideWithTheSecondActive) {
  TMainForm& f = Start();
  f.Bt1CuasoClick();
  f.Bt2CuasoClick();
  const auto views = f.ViewWindows();
  ASSERT_EQ(views.size(), 2);
  EXPECT_EQ(views[0]->ViewNumber(), 1);
  EXPECT_EQ(views[1]->ViewNumber(), 2);
  EXPECT_EQ(f.Graph[2]->Caption(), "2");
  EXPECT_EQ(Program().ActiveView, 2);
  EXPECT_EQ(Program().LastLeftView, 2);
  EXPECT_EQ(f.MdiArea->activeSubWindow()->widget(), views[1]);
  const auto subs = f.MdiArea->subWindowList(QMdiArea::CreationOrder);
  const QRect area = f.MdiArea->viewport()->rect();
  EXPECT_EQ(subs[0]->geometry().left(), 0);
  EXPECT_EQ(subs[1]->geometry().right(), area.right());
  EXPECT_EQ(subs[0]->geometry().height(), area.height());
  EXPECT_EQ(subs[0]->geometry().right() + 1, subs[1]->geometry().left());
  // Activating a view window makes it the active view.
  f.MdiArea->setActiveSubWindow(subs[0]);
  EXPECT_EQ(Program().ActiveView, 1);
  f.Bt2CuasoClick();  // two open: nothing
  EXPECT_EQ(f.ViewWindows(), views);
}

// Opening a model sets up the views (fit, plane, zoom, lock) and draws each open view once.
TEST_F(AppTest, OpeningAModelDrawsTheOpenViewsOnce) {
  TMainForm& f = Start();
  f.Bt2CuasoClick();
  QApplication::processEvents();
  const int p1 = f.Graph[1]->PaintCount, p2 = f.Graph[2]->PaintCount;
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  QApplication::processEvents();
  EXPECT_EQ(f.Graph[1]->PaintCount, p1 + 1);
  EXPECT_EQ(f.Graph[2]->PaintCount, p2 + 1);
  EXPECT_TRUE(f.Graph[1]->updatesEnabled());
}

TEST_F(AppTest, RedrawAndMouseModeReachTheOpenViews) {
  TMainForm& f = Start();
  f.Redraw();  // no view window: nothing
  f.SetMouseMode(3);
  f.Bt2CuasoClick();
  QApplication::processEvents();
  const int p1 = f.Graph[1]->PaintCount, p2 = f.Graph[2]->PaintCount;
  f.Redraw();
  EXPECT_GT(f.Graph[1]->PaintCount, p1);
  EXPECT_GT(f.Graph[2]->PaintCount, p2);
  f.SetMouseMode(7);
  EXPECT_EQ(f.Graph[1]->MouseControl(), 7);
  EXPECT_EQ(f.Graph[2]->MouseControl(), 7);
  Model().Display.MouseStage = 3;
  f.SetStatusText("Chọn nút");
  ClearMousecontrol();
  EXPECT_EQ(Model().Display.MouseStage, 0);
  EXPECT_EQ(f.Graph[1]->MouseControl(), 0);
  EXPECT_EQ(f.Graph[2]->MouseControl(), 0);
  EXPECT_EQ(f.StatusBar->text().toStdString(), "");

  // One window: only the active view.
  f.Bt1CuasoClick();
  QApplication::processEvents();
  const int p = f.Graph[1]->PaintCount;
  f.Redraw();
  EXPECT_GT(f.Graph[1]->PaintCount, p);
  EXPECT_EQ(f.Graph[2], nullptr);
  f.SetMouseMode(8);
  EXPECT_EQ(f.Graph[1]->MouseControl(), 8);
  // The pop-up item "Thoát" of the view clears the mouse mode.
  f.ViewWindows()[0]->Exit1->trigger();
  EXPECT_EQ(f.Graph[1]->MouseControl(), 0);
  // A view window the user closes leaves no view behind.
  f.MdiArea->subWindowList()[0]->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(f.Graph[1], nullptr);
  f.Redraw();
  f.SetMouseMode(2);
}

TEST_F(AppTest, ActiveSwitchesViewsOnlyDuringATwoPointPick) {
  TMainForm& f = Start();
  f.Bt1CuasoClick();
  Model().Display.PickPending = 1;
  Program().LastLeftView = 1;
  f.Active(2);  // one window: nothing
  EXPECT_EQ(Program().ActiveView, 1);
  f.Bt2CuasoClick();
  Model().Display.PickPending = 0;
  Program().LastLeftView = 2;
  f.Active(1);  // no pick pending
  EXPECT_EQ(Program().ActiveView, 2);
  Model().Display.PickPending = 1;
  f.Active(2);  // the view last left
  EXPECT_EQ(Program().ActiveView, 2);
  f.Active(1);
  EXPECT_EQ(Program().ActiveView, 1);
  EXPECT_EQ(f.MdiArea->activeSubWindow()->widget(), f.ViewWindows()[0]);
}

// The buttons of the editing tool window after a change of the model.
TEST_F(AppTest, EditingToolWindowFollowsSelectionLoadsAndLock) {
  TMainForm& f = Start();
  auto node = [](std::uint16_t n, bool selected) {
    TGraphPoint p;
    p.Number = n;
    p.Selected = selected;
    Model().Nodes.push_back(p);
  };
  auto bar = [](std::uint16_t n, bool selected) {
    TGraphLine b;
    b.Number = n;
    b.StartNode = 1;
    b.EndNode = 2;
    b.Selected = selected;
    Model().Bars.push_back(b);
  };
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::vector<int> on, off;
  } cases[] = {
      {"an empty model", [] {}, {3, 9, 18}, {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 20}},
      {"a selected node without a load case", [&] { node(1, true); }, {7}, {13, 20}},
      {"a selected node in load case 1",
       [&] {
         node(1, true);
         Model().CurrentLoadCase = 1;
       },
       {7, 13},
       {10, 5}},
      {"a selected bar in load case 2",
       [&] {
         node(1, false), node(2, false), bar(1, true);
         Model().CurrentLoadCase = 2;
       },
       {5, 8, 10, 11, 12},
       {6, 7, 13, 15, 20}},
      {"three nodes and load cases",
       [&] {
         node(1, false), node(2, false), node(3, false);
         Model().LoadCaseCount = 2;
       },
       {14, 20},
       {7}},
      {"grid points", [&] { Model().GridPoints.push_back(MakeNode(0, 0, 0)); }, {20}, {}},
      {"a locked model with everything selected",
       [&] {
         node(1, true), node(2, true), node(3, true), bar(1, true);
         Model().CurrentLoadCase = 1;
         Model().LoadCaseCount = 1;
         Model().ModelLocked = 1;
       },
       {},
       {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 20}},
  };
  f.Tw97->show();
  for (const Case& c : cases) {
    Model() = TModel{};
    for (int n : {1, 2, 3, 4}) f.SBt[static_cast<std::size_t>(n)]->setEnabled(true);
    c.setUp();
    f.KiemtraTool97();
    for (int n : c.on) EXPECT_TRUE(f.SBt[static_cast<std::size_t>(n)]->isEnabled()) << c.what << " SBt" << n;
    for (int n : c.off) EXPECT_FALSE(f.SBt[static_cast<std::size_t>(n)]->isEnabled()) << c.what << " SBt" << n;
    // The selection buttons are left as they are; the buttons without an action stay disabled.
    EXPECT_FALSE(f.SBt[6]->isEnabled()) << c.what;
    EXPECT_FALSE(f.SBt[15]->isEnabled()) << c.what;
    for (int n : {1, 2, 4}) EXPECT_TRUE(f.SBt[static_cast<std::size_t>(n)]->isEnabled()) << c.what;
  }
  // A hidden tool window is not refreshed.
  Model() = TModel{};
  f.SBt[14]->setEnabled(true);
  f.Tw97->hide();
  f.KiemtraTool97();
  EXPECT_TRUE(f.SBt[14]->isEnabled());
  EXPECT_EQ(f.SBt[16], nullptr);
  EXPECT_FALSE(f.SBt[19]->isVisibleTo(f.Tw97));
}

// The portal frame of the example, fitted and centred in its view: in the one-window layout, and
// in both views of the two-window layout. VEK_VIEW_PNG_DIR names a folder to keep the pictures in.
TEST_F(AppTest, OpenedFrameIsFittedAndCentredInEveryView) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  const QByteArray pngDir = qgetenv("VEK_VIEW_PNG_DIR");
  // plane: the view shows the XZ plane (else the 3-D start angles).
  auto check = [&](TGraph3D* g, const char* name, bool plane) {
    ASSERT_NE(g, nullptr);
    QApplication::processEvents();
    g->repaint();
    const QImage& img = g->OffscreenBitmap();
    ASSERT_EQ(img.size(), g->size()) << name;
    if (!pngDir.isEmpty()) img.save(QString::fromLatin1(pngDir) + "/" + name + ".png");
    EXPECT_EQ(g->Theta(), plane ? 90 : 60) << name;
    EXPECT_EQ(g->Phi(), plane ? 0 : 330) << name;
    // The bars and nodes in the middle, within the fitting margins.
    const QRect bars = BoxOf(img, QColor(255, 0, 0)) | BoxOf(img, QColor(0, 210, 210));
    ASSERT_FALSE(bars.isEmpty()) << name;
    const int left = bars.left(), right = img.width() - 1 - bars.right();
    const int top = bars.top(), bottom = img.height() - 1 - bars.bottom();
    EXPECT_LE(std::abs(left - right), 2) << name;
    EXPECT_LE(std::abs(top - bottom), 2) << name;
    EXPECT_GE(std::min({left, right, top, bottom}), 20) << name;
    if (plane) {
      // 24 units wide and 8.7 high, and the node squares.
      EXPECT_NEAR(bars.width() - 1, std::lround(24 * g->ScaleX()) + 4, 1) << name;
      EXPECT_NEAR(bars.height() - 1, std::lround(8.7 * g->ScaleX()) + 4, 1) << name;
    }
    // The supports below the bases and the axis cross in the lower left corner.
    const QRect supports = BoxOf(img, QColor(0, 255, 255));
    ASSERT_FALSE(supports.isEmpty()) << name;
    EXPECT_GT(supports.bottom(), bars.bottom()) << name;
    const QRect axes = BoxOf(img.copy(0, img.height() - 60, 60, 60), QColor(255, 255, 0));
    EXPECT_FALSE(axes.isEmpty()) << name;
  };
  check(f.Graph[1], "one-window", true);
  if (!pngDir.isEmpty()) f.grab().save(QString::fromLatin1(pngDir) + "/main-one.png");
  // Two windows: view 1 keeps the 3-D angles, the active view 2 shows the plane of the nodes.
  f.Bt2CuasoClick();
  check(f.Graph[1], "two-windows-1", false);
  check(f.Graph[2], "two-windows-2", true);
  if (!pngDir.isEmpty()) f.grab().save(QString::fromLatin1(pngDir) + "/main-two.png");
}

}  // namespace
}  // namespace vek::apptest
