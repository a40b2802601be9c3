// The whole-model view and the plane steps of the main window.
#include <QAction>
#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/frmview.h"
#include "app/mainform.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "view/graph3d.h"
#include "view/viewstate.h"

namespace vek {

namespace {

// Two coordinates within 1e-5 of each other count as one plane level.
constexpr double kLevelTolerance = 1e-5;
// Captions of the plane views with a level: XY, XZ, YZ.
constexpr int kTextLevelCaption[] = {43, 45, 47};

// Returns a reference so callers can set the flag. View 2 selects Visible2, and any other value
// selects Visible1.
std::uint8_t& VisibleByte(TGraphPoint& p, std::uint8_t view) {
  return view == 2 ? p.Visible2 : p.Visible1;
}
std::uint8_t& VisibleByte(TGraphLine& b, std::uint8_t view) {
  return view == 2 ? b.Visible2 : b.Visible1;
}

// The plane's coordinate of a point: Z for mode 1 (XY), Y for 2 (XZ), X for 3 (YZ).
double PlaneCoordinate(const TGraphPoint& p, std::uint8_t mode) {
  // Any mode other than 1 or 2, including 0, gives X.
  return mode == 1 ? p.Z : mode == 2 ? p.Y : p.X;
}

}  // namespace

// A bar is visible only when both end nodes are found and visible in that view. A bar whose node
// number is not found is hidden.
void ShowBarsWithVisibleEnds(TModel& m, std::uint8_t view) {
  for (TGraphLine& b : m.Bars) {
    const std::optional<std::size_t> i = FindNodeIndex(m, b.StartNode);
    const std::optional<std::size_t> j = FindNodeIndex(m, b.EndNode);
    VisibleByte(b, view) =
        i && j && VisibleByte(m.Nodes[*i], view) && VisibleByte(m.Nodes[*j], view) ? 1 : 0;
  }
}

void TMainForm::VungNhinClick() {
  {
    // The dialog is scoped so that it is closed and destroyed before the view turns.
    TfrmView dlg(this);
    dlg.exec();
  }
  // Whatever the answer, the view turns to the plane chosen last.
  switch (Model().Display.RegionViewMode) {
    // Modes other than 1 to 3 leave the view as it is.
    case 1: ViewPlaneXY(); break;
    case 2: ViewPlaneXZ(); break;
    case 3: ViewPlaneYZ(); break;
    default: break;
  }
}

void TMainForm::MnXemToanboClick() {
  TViewState& vs = ViewState();
  // Clearing the three level texts and showing every node, grid point and bar undoes any plane
  // filter in the active view.
  vs.PlaneLevelYZ.clear();
  vs.PlaneLevelXZ.clear();
  vs.PlaneLevelXY.clear();
  Item("BtZoomUp")->setEnabled(false);
  Item("BtZoomDown")->setEnabled(false);
  TModel& m = Model();
  m.Display.MouseStage = 0;
  // ActiveView 2 picks view 2, and any other value picks view 1.
  const std::uint8_t view = Program().ActiveView == 2 ? 2 : 1;
  for (TGraphPoint& n : m.Nodes) VisibleByte(n, view) = 1;
  for (TGraphPoint& g : m.GridPoints) VisibleByte(g, view) = 1;
  for (TGraphLine& b : m.Bars) VisibleByte(b, view) = 1;
  // Without a graph for that view, the flags are still set but nothing is zoomed or repainted.
  if (TGraph3D* g = Graph[view]) {
    g->ZoomToFit(20);
    g->repaint();
  }
}

void TMainForm::BtZoomUpClick() { PlaneStep(true); }
void TMainForm::BtZoomDownClick() { PlaneStep(false); }

void TMainForm::PlaneStep(bool up) {
  TModel& m = Model();
  const std::uint8_t mode = m.Display.RegionViewMode;
  const std::uint8_t view = Program().ActiveView == 2 ? 2 : 1;
  std::vector<double> levels;
  // Collects each distinct level once, sorted ascending. For example, nodes at Z 0, 4, 4.000001
  // and 8 give levels {0, 4, 8}.
  if (mode != 0) {
    for (const TGraphPoint& n : m.Nodes) {
      const double c = PlaneCoordinate(n, mode);
      if (std::none_of(levels.begin(), levels.end(),
                       [c](double e) { return std::fabs(c - e) <= kLevelTolerance; }))
        levels.push_back(c);
    }
    std::sort(levels.begin(), levels.end());
  }
  // The current level is that of the first visible node. If no node is visible, it stays 0.
  double level = 0;
  for (TGraphPoint& n : m.Nodes)
    if (VisibleByte(n, view)) {
      level = PlaneCoordinate(n, mode);
      break;
    }
  std::optional<double> next;
  const std::size_t count = levels.size();
  // Up from 4 in {0, 4, 8} gives 8, and down gives 0. At either end, or with mode 0 (no levels),
  // next stays empty.
  if (up) {
    for (std::size_t i = 0; i + 1 < count && !next; ++i)
      if (std::fabs(levels[i] - level) < kLevelTolerance) next = levels[i + 1];
  } else {
    for (std::size_t i = 1; i < count && !next; ++i)
      if (std::fabs(levels[i] - level) < kLevelTolerance) next = levels[i - 1];
  }
  // The level text and the caption change only when the step moved.
  if (next && mode >= 1 && mode <= 3) {
    level = *next;
    TViewState& vs = ViewState();
    std::string& text = mode == 1 ? vs.PlaneLevelXY : mode == 2 ? vs.PlaneLevelXZ : vs.PlaneLevelYZ;
    text = FormatFixed(3, level);
    SetActiveCaption(kTextLevelCaption[mode - 1], text);
  }
  // Filtering runs even when no step was taken, so the current level is applied again to nodes,
  // grid points and bars.
  if (mode >= 1 && mode <= 3) {
    for (TGraphPoint& n : m.Nodes)
      VisibleByte(n, view) = std::fabs(PlaneCoordinate(n, mode) - level) < kLevelTolerance;
    for (TGraphPoint& g : m.GridPoints)
      VisibleByte(g, view) = std::fabs(PlaneCoordinate(g, mode) - level) < kLevelTolerance;
    ShowBarsWithVisibleEnds(m, view);
  }
  Redraw();
}

}  // namespace vek
