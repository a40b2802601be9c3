// The mouse in the main window's view on the shipped portal frame: the bar tool (clicks, relative
// coordinates, cancelling), pan, zoom, zoom window and a crossing selection.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "apptest.h"
#include "common/ui/formkit.h"
#include "model/modelupkeep.h"
#include "view/graph3d.h"
#include "view/viewcommands.h"

namespace vek::apptest {
namespace {

// Adds helpers that open the shipped portal frame and drive its first view with the mouse, in
// screen points taken from the view's own projection.
class ViewEditingTest : public AppTest {
 protected:
  // Events are processed after the open so that pending layout and paint events are handled before
  // any screen point is read from view 1.
  TGraph3D& OpenPortal() {
    TMainForm& f = Start();
    EXPECT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
    QApplication::processEvents();
    TGraph3D* g = f.Graph[1];
    EXPECT_NE(g, nullptr);
    return *g;
  }
  // Finds the node by its number, not by its place in the list, and projects it with the view's
  // current origin and zoom, so its result changes after any pan or zoom.
  static QPoint NodeAt(const TGraph3D& g, std::uint16_t number) {
    const ScreenPoint p = g.ProjectNode(Model().Nodes[NodeIndexByNumber(number)]);
    return {p.X, p.Y};
  }
  // Passes through the midpoint before the end point, so the view gets two move events between
  // press and release.
  static void Drag(TGraph3D& g, QPoint from, QPoint to) {
    QTest::mousePress(&g, Qt::LeftButton, {}, from);
    QTest::mouseMove(&g, (from + to) / 2);
    QTest::mouseMove(&g, to);
    QTest::mouseRelease(&g, Qt::LeftButton, {}, to);
  }
};

TEST_F(ViewEditingTest, TheBarToolAddsATieBetweenTheEaves) {
  TGraph3D& g = OpenPortal();
  TMainForm& f = *form;
  f.SBt[20]->click();
  EXPECT_EQ(f.StatusBar->text().toStdString(), GetText(1234));
  EXPECT_FALSE(GetText(1234).empty());
  EXPECT_EQ(g.MouseControl(), mcAddFra);
  // Nodes 2 and 5 are the eaves; two left clicks on them add bar 5 between them without a new
  // node, so the four bars become five.
  const QPoint eave1 = NodeAt(g, 2), eave2 = NodeAt(g, 5);
  QTest::mouseClick(&g, Qt::LeftButton, {}, eave1);
  QTest::mouseClick(&g, Qt::LeftButton, {}, eave2);
  const TModel& m = Model();
  ASSERT_EQ(m.Bars.size(), 5u);
  EXPECT_EQ(m.Bars[4].Number, 5);
  EXPECT_EQ(m.Bars[4].StartNode, 2);
  EXPECT_EQ(m.Bars[4].EndNode, 5);
  EXPECT_EQ(m.Nodes.size(), 5u);
  EXPECT_EQ(m.Modified, 1);

  // The same tie by relative coordinates: it exists already.
  QTest::mouseClick(&g, Qt::LeftButton, {}, eave1);
  // An offset of 24 along X from node 2 lands on node 5, so this bar exists already and message
  // 3323 comes instead of a sixth bar.
  OnNextModal([](QDialog* d) {
    auto* dialog = qobject_cast<TfrmNhapPT*>(d);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Toạ độ tương đối nút cuối"));
    dialog->OffsetX->setText("24");
    dialog->OffsetY->setText("0");
    dialog->OffsetZ->setText("0");
    dialog->BtnOK->click();
  });
  QTest::mouseClick(&g, Qt::RightButton, {}, eave1 + QPoint(40, 40));
  EXPECT_EQ(sink->messages, std::vector<std::string>{GetText(3323)});
  EXPECT_EQ(m.Bars.size(), 5u);

  // A click into empty space after the first point cancels the bar.
  QTest::mouseClick(&g, Qt::LeftButton, {}, eave1);
  EXPECT_EQ(m.Display.PickPending, 1);
  // No node lies 60 pixels below the middle of the tie, so this second click ends the pending
  // pick.
  QTest::mouseClick(&g, Qt::LeftButton, {}, (eave1 + eave2) / 2 + QPoint(0, 60));
  EXPECT_EQ(m.Display.PickPending, 0);
  EXPECT_EQ(m.Display.MouseStage, 0);
  EXPECT_EQ(m.Nodes.size(), 5u);
  EXPECT_EQ(m.Bars.size(), 5u);
}

TEST_F(ViewEditingTest, PanZoomAndZoomWindowFollowTheMouse) {
  TGraph3D& g = OpenPortal();
  // A pan moves the origin by exactly the drag: (200,200) to (260,170) is +60 in X and -30 in Y.
  BtZoomPanClick();
  const ScreenPoint o = g.ScreenOrigin();
  Drag(g, {200, 200}, {260, 170});
  EXPECT_EQ(g.ScreenOrigin(), (ScreenPoint{o.X + 60, o.Y - 30}));
  EXPECT_EQ(Model().Display.DragFinished, 1);

  BtZoomPreClick();
  const float zoom = g.ZoomX();
  Drag(g, {200, 200}, {240, 160});
  EXPECT_GT(g.ZoomX(), zoom);

  // A zoom window around the ridge brings it to the middle, larger.
  BtZoomWinClick();
  g.UpdateScale();
  const float scale = g.ScaleX();
  const QPoint ridge = NodeAt(g, 3);
  Drag(g, ridge - QPoint(60, 30), ridge + QPoint(60, 30));
  g.UpdateScale();
  EXPECT_GT(g.ScaleX(), scale);
  const QPoint middle(g.width() / 2, g.height() / 2);
  // NodeAt is taken again here because the zoom window has changed the projection.
  EXPECT_LE((NodeAt(g, 3) - middle).manhattanLength(), 2);
}

TEST_F(ViewEditingTest, ALeftwardWindowSelectsTheCrossedBars) {
  TGraph3D& g = OpenPortal();
  TMainForm& f = *form;
  f.SBt[2]->click();
  EXPECT_EQ(g.MouseControl(), mcSelectFra);
  const QPoint ridge = NodeAt(g, 3);
  // Around the ridge: rightwards nothing lies wholly inside, leftwards both rafters cross.
  Drag(g, ridge + QPoint(-15, -8), ridge + QPoint(15, 8));
  for (const TGraphLine& b : Model().Bars) EXPECT_EQ(b.Selected, 0) << b.Number;
  // The same box drawn from lower right to upper left: rafters 2 and 3 meet at the ridge and both
  // cross it.
  Drag(g, ridge + QPoint(15, 8), ridge + QPoint(-15, -8));
  std::vector<int> selected;
  for (const TGraphLine& b : Model().Bars)
    if (b.Selected) selected.push_back(b.Number);
  EXPECT_EQ(selected, (std::vector<int>{2, 3}));
  EXPECT_EQ(ViewState().SelectionHistory, (std::vector<std::uint16_t>{2, 3}));
}

}  // namespace
}  // namespace vek::apptest
