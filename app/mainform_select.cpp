// The Select menu of the main window and the deletion of the selected bars.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/childwin.h"
#include "app/mainform.h"
#include "app/selectdialogs.h"
#include "common/texts.h"
#include "input/framelayout.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "view/graph3d.h"
#include "view/viewstate.h"

namespace vek {

namespace {

// These are text ids of the status-line prompts for each kind of selection.
constexpr int kTextSelectNodes = 1226;
constexpr int kTextSelectBars = 1228;
constexpr int kTextSelectPlates = 1229;
// Coordinate differences below this are treated as zero when testing whether a bar is parallel to
// an axis.
constexpr double kLevelTolerance = 1e-5;

// View 2 reads the bar's second visibility flag. Any other view number reads the first.
bool VisibleIn(const TGraphLine& bar, std::uint8_t view) {
  return (view == 2 ? bar.Visible2 : bar.Visible1) != 0;
}

}  // namespace


// Switches the mouse to picking nodes. Only the bar selection is cleared, so nodes already picked
// stay selected.
void TMainForm::MnChonnutDiemClick() {
  SetStatusText(GetText(kTextSelectNodes));
  SetMouseMode(mcSelectPoi);
  for (TGraphLine& b : Model().Bars) b.Selected = 0;
  KiemtraTool97();
  Redraw();
}

// Bar picking clears the node selection and keeps the bars already picked.
void TMainForm::MnChonPTThanhDiemClick() {
  SetStatusText(GetText(kTextSelectBars));
  SetMouseMode(mcSelectFra);
  for (TGraphPoint& n : Model().Nodes) n.Selected = 0;
  KiemtraTool97();
  Redraw();
}

// Plate picking starts with neither nodes nor bars selected.
void TMainForm::MnChonPTTamDiemClick() {
  SetStatusText(GetText(kTextSelectPlates));
  SetMouseMode(mcSelectShe);
  for (TGraphPoint& n : Model().Nodes) n.Selected = 0;
  for (TGraphLine& b : Model().Bars) b.Selected = 0;
  KiemtraTool97();
  Redraw();
}

// The dialog runs modally. However it is closed, the tool panel and the views are refreshed
// afterwards.
void TMainForm::RunSelectDialog(QDialog& dlg, int statusText) {
  SetStatusText(GetText(statusText));
  dlg.exec();
  KiemtraTool97();
  Redraw();
}

void TMainForm::MnChonnutMPClick() {
  TfrmChonNxy dlg(this);
  RunSelectDialog(dlg, kTextSelectNodes);
}

void TMainForm::MnChonPTThanhMPClick() {
  TfrmChonTxy dlg(this);
  RunSelectDialog(dlg, kTextSelectBars);
}

void TMainForm::MnChonnutTenClick() {
  TfrmChonN dlg(this);
  RunSelectDialog(dlg, kTextSelectNodes);
}

void TMainForm::MnChonPTThanhTenClick() {
  TfrmChonT dlg(this);
  RunSelectDialog(dlg, kTextSelectBars);
}

// The matching items of both menu bars are enabled according to what the model holds. The last
// group needs both nodes and bars.
void TMainForm::MnChonClick() {
  const TModel& m = Model();
  const bool haveNodes = !m.Nodes.empty(), haveBars = !m.Bars.empty();
  // The same items of both menu bars.
  for (const char* name : {"MnChonnut", "AllNut", "Chnnt1", "Chnttcccnt1"})
    Item(name)->setEnabled(haveNodes);
  for (const char* name : {"MnChonPTThanh", "AllThanh", "Chnphntthanh1", "Chnttcccthanh1"})
    Item(name)->setEnabled(haveBars);
  for (const char* name : {"MnSelectPre", "UnSelect", "Chnitngvachn1", "Hucclachn1"})
    Item(name)->setEnabled(haveNodes && haveBars);
}

// Selection kind 1 marks a node selection, which MnSelectPreClick later uses to restore it.
void TMainForm::AllNutClick() {
  SetStatusText(GetText(kTextSelectNodes));
  for (TGraphPoint& n : Model().Nodes) n.Selected = 1;
  for (TGraphLine& b : Model().Bars) b.Selected = 0;
  RecordSelection(1);
  KiemtraTool97();
  Redraw();
}

void TMainForm::AllThanhClick() {
  SetStatusText(GetText(kTextSelectBars));
  for (TGraphPoint& n : Model().Nodes) n.Selected = 0;
  for (TGraphLine& b : Model().Bars) b.Selected = 1;
  RecordSelection(2);
  KiemtraTool97();
  Redraw();
}

// A bar counts as parallel to the axis when its ends differ by less than the tolerance on both
// other axes. For axis 0 with ends (0,0,0) and (5,0,0.000001), d is {5, 0, 1e-6}, so the bar is
// parallel. A zero-length bar matches every axis.
void TMainForm::SelectBarsParallelTo(int axis) {
  SetStatusText(GetText(kTextSelectBars));
  TModel& m = Model();
  const std::uint8_t view = Program().ActiveView == 2 ? 2 : 1;
  for (TGraphLine& b : m.Bars) {
    const std::optional<std::size_t> i = FindNodeIndex(m, b.StartNode);
    const std::optional<std::size_t> j = FindNodeIndex(m, b.EndNode);
    bool parallel = false;
    // A bar whose end node cannot be found is never parallel, so it ends up deselected.
    if (i && j) {
      const TGraphPoint& p = m.Nodes[*i];
      const TGraphPoint& q = m.Nodes[*j];
      const double d[3] = {std::fabs(double(p.X) - double(q.X)),
                           std::fabs(double(p.Y) - double(q.Y)),
                           std::fabs(double(p.Z) - double(q.Z))};
      parallel = true;
      for (int k = 0; k < 3; ++k)
        if (k != axis && d[k] >= kLevelTolerance) parallel = false;
    }
    // The earlier bar selection is replaced, and a bar hidden in the active view is never picked.
    // The node selection is left as it is.
    b.Selected = parallel && VisibleIn(b, view) ? 1 : 0;
  }
  RecordSelection(2);
  KiemtraTool97();
  Redraw();
}

void TMainForm::MnChonPTThanhXClick() { SelectBarsParallelTo(0); }
void TMainForm::MnChonPTThanhYClick() { SelectBarsParallelTo(1); }
void TMainForm::MnChonPTThanhZClick() { SelectBarsParallelTo(2); }

// Adds the recorded numbers to the current selection without clearing it first. Any kind other
// than 1 or 2 selects nothing.
void TMainForm::MnSelectPreClick() {
  const TViewState& vs = ViewState();
  const auto listed = [&vs](std::uint16_t number) {
    return std::find(vs.SelectionHistory.begin(), vs.SelectionHistory.end(), number) !=
           vs.SelectionHistory.end();
  };
  if (vs.LastSelectionKind == 1) {
    for (TGraphPoint& n : Model().Nodes)
      if (listed(n.Number)) n.Selected = 1;
  } else if (vs.LastSelectionKind == 2) {
    for (TGraphLine& b : Model().Bars)
      if (listed(b.Number)) b.Selected = 1;
  }
  KiemtraTool97();
  Redraw();
}

void TMainForm::UnSelectClick() {
  for (TGraphPoint& n : Model().Nodes) n.Selected = 0;
  for (TGraphLine& b : Model().Bars) b.Selected = 0;
  KiemtraTool97();
  Redraw();
}

// With no bars there is nothing to delete, so DeleteSelectedBars is not called.
void TMainForm::XoaPTThanh() {
  if (Model().Bars.empty()) return;
  DeleteSelectedBars(Model());
}

}  // namespace vek
