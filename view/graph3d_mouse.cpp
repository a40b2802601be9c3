// The mouse in the view: pan, rotate, zoom and zoom window by dragging; points taken for the bar
// and distance tools; selections of nodes, bars, members and section stations by click or
// window; the detail dialogs of a double click.
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "common/globalstate.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "model/modelupkeep.h"
#include "view/drawhelpers.h"
#include "view/graph3d.h"
#include "view/viewstate.h"

namespace vek {

using drawhelpers::ActiveViewNumber;
using drawhelpers::BarPoint;
using drawhelpers::NodeLookup;
using drawhelpers::VisibleIn;

namespace {

// Text numbers passed to GetText for the first view's caption when a rotate ends. WMLButtonUp
// picks a plane caption only for exact theta and phi pairs; every other angle gets kTextView3D.
constexpr int kTextView3D = 41;
constexpr int kTextViewXY = 42;
constexpr int kTextViewXZ = 44;
constexpr int kTextViewYZ = 46;

// Pixels: a point is taken below kPickTolerance in x and in y; a release kDragThreshold or more
// from the press is a drag; a node double click for displacements within kNodeQueryTolerance.
constexpr double kPickTolerance = 10.0;
// WMLButtonUp compares with a strict less-than, so a release 4 pixels from the press in both x and
// y is a click, and 5 in either direction is a drag.
constexpr int kDragThreshold = 5;
// OpenDetails compares with <=, so a node exactly 5 pixels off still answers, unlike the strict
// test used with kPickTolerance.
constexpr int kNodeQueryTolerance = 5;

// Dialogs open through the shell by command name, so DetailDialogCommand's table decides which
// command each enum value reaches.
void OpenDetailDialog(TDetailDialog which) { Shell().RunCommand(DetailDialogCommand(which)); }

// In these modes WMMouseMove never pans, rotates or zooms; the press sets MouseStage 3 so that a
// selection rectangle follows the mouse instead.
bool IsSelectMode(TMouseControl mode) {
  return mode == mcSelectFra || mode == mcSelectPoi || mode == mcSelectShe ||
         mode == mcSelectCKien || mode == mcSelectTD;
}

// Every angle and pixel position computed here as a double is rounded through
// drawhelpers::ClampRound.
int RoundToInt(double v) { return drawhelpers::ClampRound(v); }

}  // namespace

// The enum's underlying value indexes the table, so the order of names must match TDetailDialog's
// order and the value must be below eight.
const char* DetailDialogCommand(TDetailDialog which) {
  static constexpr const char* kNames[] = {
      "DetailMemberConnection", "DetailColumnBase",        "DetailCraneBeam",
      "DetailBarForces",        "DetailDesignResults",     "DetailNodeDisplacements",
      "DetailNodeReactions",    "DetailBarInformation"};
  return kNames[static_cast<std::size_t>(which)];
}

// Rebuilds the history from scratch, in model order. Kind 1 lists selected nodes and any other
// kind lists selected bars, and only Selected == 1 counts. Example: with nodes 3 and 7 selected,
// RecordSelection(1) leaves the history {3, 7}.
void RecordSelection(std::uint8_t kind) {
  TViewState& vs = ViewState();
  vs.LastSelectionKind = kind;
  vs.SelectionHistory.clear();
  const TModel& m = Model();
  if (kind == 1) {
    for (const TGraphPoint& n : m.Nodes)
      if (n.Selected == 1) vs.SelectionHistory.push_back(n.Number);
  } else {
    for (const TGraphLine& b : m.Bars)
      if (b.Selected == 1) vs.SelectionHistory.push_back(b.Number);
  }
}

// ---- Qt events ------------------------------------------------------------------------------

void TGraph3D::mousePressEvent(QMouseEvent* e) {
  // Positions are rounded to whole pixels. Only left and right presses are forwarded; other
  // buttons do nothing.
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) WMLButtonDown(p.x(), p.y());
  else if (e->button() == Qt::RightButton) WMRButtonDown(p.x(), p.y());
}

// Every move is forwarded, whether or not a button is held; WMMouseMove decides what to do from
// MouseStage and buttonHeld_.
void TGraph3D::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  WMMouseMove(p.x(), p.y());
}

// Only a left release finishes a drag or selection; right-button work is all done on the press.
void TGraph3D::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) WMLButtonUp(p.x(), p.y());
}

// Qt delivers this in place of the second press, so the first press and release have already gone
// through the normal handlers.
void TGraph3D::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) WMLButtonDblClk(p.x(), p.y());
}

void TGraph3D::enterEvent(QEnterEvent*) { CMMouseEnter(); }
void TGraph3D::leaveEvent(QEvent*) { CMMouseLeave(); }

// Clearing bandShown_ before the immediate repaint records that the full redraw has wiped any
// rubber band. WMLButtonUp reads this flag to decide whether one more redraw is needed.
void TGraph3D::RedrawNow() {
  bandShown_ = false;
  repaint();
}

// ---- Buttons down ---------------------------------------------------------------------------

bool TGraph3D::TakePoint(int x, int y) {
  TModel& m = Model();
  TViewState& vs = ViewState();
  // The bar tool snaps to grid points first and then to nodes; the distance tool takes nodes only.
  const bool barTool = mouseControl_ == mcAddFra;
  const std::uint8_t view = ActiveViewNumber();
  // A candidate must lie strictly inside kPickTolerance in both x and y, a square rather than a
  // circle. For example, 9.9 pixels off on both axes counts, and 10 does not.
  auto near = [&](const TGraphPoint& p) {
    const ScreenPoint s = ProjectNode(p);
    return std::fabs(static_cast<double>(s.X) - x) < kPickTolerance &&
           std::fabs(static_cast<double>(s.Y) - y) < kPickTolerance;
  };
  std::optional<TGraphPoint> taken;
  // Grid points are tried first, so where a grid point and a node overlap, the grid point wins.
  // Within each list the first visible match is taken.
  if (barTool) {
    for (const TGraphPoint& g : m.GridPoints)
      if (VisibleIn(g, view) && near(g)) {
        taken = MakeNode(g.X, g.Y, g.Z);
        break;
      }
  }
  if (!taken) {
    for (const TGraphPoint& n : m.Nodes)
      if (VisibleIn(n, view) && near(n)) {
        taken = MakeNode(n.X, n.Y, n.Z);
        break;
      }
  }
  // The bar tool counts its picks in the model's PickPending and the distance tool in the view
  // state's DimPickCount; the reference lets one body serve both tools.
  std::uint8_t& counter = barTool ? m.Display.PickPending : vs.DimPickCount;
  if (taken) {
    // A count left over from an unfinished pick starts again.
    if (counter >= 2) counter = 0;
    // The counter is incremented before the point is stored. The first pick goes 0→1 into
    // PickedPoints[1] and the second goes 1→2 into [2]; the Finish call then acts on the count.
    ++counter;
    vs.PickedPoints[counter] = *taken;
    if (barTool) FinishAddBar();
    else FinishDimension();
    return true;
  }
  // A miss with no pick pending returns false, so WMLButtonDown goes on to record the press. A
  // miss after the first pick cancels that pick and returns true, which swallows the press.
  if (counter != 1) return false;
  if (barTool) {
    CancelPendingBar();
  } else {
    // MouseStage 0 stops WMMouseMove from drawing the line band out of the abandoned first point.
    counter = 0;
    m.Display.MouseStage = 0;
    bandShown_ = false;
    ModelChanged(ModelChange::View);
  }
  return true;
}

void TGraph3D::WMLButtonDown(int x, int y) {
  TModel& m = Model();
  TViewState& vs = ViewState();
  // Each mode prepares its drag state. Except for mcNone and a press consumed by TakePoint, the
  // press then stores lastMousePos_ and sets buttonHeld_, which both WMMouseMove and WMLButtonUp
  // require.
  switch (mouseControl_) {
    case mcNone:
      return;
    case mcMove:
    case mcRotate:
    case mcZoom:
      // DragFinished 0 marks a drag in progress. WMLButtonUp and CMMouseLeave set it back to 1 and
      // redraw.
      m.Display.DragFinished = 0;
      break;
    case mcZoomWin:
      // Stage 2 makes WMMouseMove draw the rubber band, and zoomWinStart_ keeps the corner for
      // ZoomWindowRelease.
      m.Display.MouseStage = 2;
      zoomWinStart_ = {x, y};
      vs.DragStart = vs.DragLast = {x, y};
      break;
    case mcSelectFra:
    case mcSelectPoi:
    case mcSelectShe:
    case mcSelectCKien:
    case mcSelectTD:
      // The release reads the rectangle's first corner back from lastMousePos_, which is set below
      // and left unchanged by moves in select modes.
      m.Display.MouseStage = 3;
      vs.DragStart = vs.DragLast = {x, y};
      break;
    case mcAddFra:
    case mcDim:
      // A press that took or cancelled a point ends here. buttonHeld_ stays unset, so the release
      // does nothing.
      if (TakePoint(x, y)) return;
      break;
    default:
      // The plate and region picks have no command and take no points.
      break;
  }
  // lastMousePos_ serves two roles: the anchor for the click test and selection rectangle at
  // release, and the previous position for incremental pan and rotate.
  lastMousePos_ = {x, y};
  buttonHeld_ = 1;
}

void TGraph3D::WMRButtonDown(int, int) {
  TModel& m = Model();
  TViewState& vs = ViewState();
  // Any right press drops a pending wind pick and runs the named command; the bar and distance
  // handling below still follows.
  if (vs.WindPickPending) {
    vs.WindPickPending = 0;
    Shell().RunCommand("MnTTGio");
  }
  // With one bar end picked, the right button asks for an offset instead of a second click.
  // Example: first end (2, 0, 3) plus offset (0, 0, 4) gives (2, 0, 7). Declining the dialog
  // cancels the pending bar.
  if (mouseControl_ == mcAddFra && m.Display.PickPending == 1) {
    double dx = 0, dy = 0, dz = 0;
    if (!Shell().AskRelativePoint(dx, dy, dz)) {
      CancelPendingBar();
      return;
    }
    const TGraphPoint& first = vs.PickedPoints[1];
    // Setting the count to 2 before FinishAddBar matches what a second left-click pick would
    // leave.
    m.Display.PickPending = 2;
    vs.PickedPoints[2] = MakeNode(static_cast<float>(first.X + dx),
                                  static_cast<float>(first.Y + dy),
                                  static_cast<float>(first.Z + dz));
    FinishAddBar();
    return;
  }
  // For the distance tool, a right press only abandons a first pick, the same reset TakePoint does
  // on a missed second click.
  if (mouseControl_ == mcDim && vs.DimPickCount == 1) {
    vs.DimPickCount = 0;
    m.Display.MouseStage = 0;
    bandShown_ = false;
    ModelChanged(ModelChange::View);
  }
}

// ---- Moving ---------------------------------------------------------------------------------

void TGraph3D::WMMouseMove(int x, int y) {
  TModel& m = Model();
  TViewState& vs = ViewState();
  const std::uint16_t stage = m.Display.MouseStage;
  // Stages 2 and 3 draw a rectangle from the press point. Stages 1 and 4 draw a line from the last
  // picked point, re-projected on each move: stage 1 reads the bar tool's count and stage 4 the
  // distance tool's.
  if (stage == 2 || stage == 3) {
    DrawRubberBand(x, y);
  } else if (stage == 1 || stage == 4) {
    const std::uint8_t k = stage == 1 ? m.Display.PickPending : vs.DimPickCount;
    // Only counts 1 to 4 re-anchor the band; at count 0, DragStart keeps its previous value.
    if (k >= 1 && k <= 4) vs.DragStart = ProjectNode(vs.PickedPoints[k]);
    DrawRubberBand(x, y);
  }
  // A view change needs a held button, no active stage, and a mode that is neither none nor a
  // select mode.
  if (stage != 0 || mouseControl_ == mcNone || IsSelectMode(mouseControl_) || buttonHeld_ == 0)
    return;
  // Moves are incremental: each event applies only the change since the previous event.
  const int dx = x - lastMousePos_.X, dy = y - lastMousePos_.Y;
  lastMousePos_ = {x, y};
  // Flooring width and height at 1 keeps a collapsed widget from dividing by zero.
  const double w = std::max(1, width()), h = std::max(1, height());
  switch (mouseControl_) {
    case mcMove:
      SetOrigin({drawhelpers::ClampSum(originPoint_.X, dx),
                 drawhelpers::ClampSum(originPoint_.Y, dy)});
      break;
    case mcRotate:
      // A drag across the full width turns theta by 180 degrees, and one across the full height
      // turns phi by 180. Example: in a 600-pixel-wide view, 60 pixels to the right lowers theta
      // by 18.
      SetTheta(RoundToInt(Theta() - dx * 180.0 / w));
      SetPhi(RoundToInt(dy * 180.0 / h + Phi()));
      break;
    case mcZoom: {
      // Dragging up (or, level, to the left) zooms in, down (or to the right) out, by 5 |dx| /
      // width. Both factors change in proportion: the scale follows the smaller of the two.
      const bool opposite = (dx > 0 && dy < 0) || (dx < 0 && dy > 0);
      const float before = zoomX_;
      // Example: width 500, zoomX_ 2, and a move with dx 50, dy -10 is opposite, so zoomX_ becomes
      // 2.5 and zoomY_ is scaled by 1.25.
      SetZoomX(static_cast<float>(zoomX_ + (opposite ? 5.0 : -5.0) * dx / w));
      // If the old zoomX_ was not positive, the ratio is skipped and zoomY_ stays unchanged.
      if (before > 0) SetZoomY(static_cast<float>(static_cast<double>(zoomY_) * zoomX_ / before));
      UpdateScale();
      break;
    }
    default:
      break;
  }
  // The zoom window only moves its band, so it skips the full redraw.
  if (mouseControl_ != mcZoomWin) RedrawNow();
}

// ---- Wheel --------------------------------------------------------------------------------

void TGraph3D::ZoomAbout(int x, int y, double factor) {
  // A non-positive scale or factor returns with no change; a NaN also fails these comparisons.
  if (!(scaleX_ > 0) || !(scaleY_ > 0) || !(factor > 0)) return;
  // The point under (x, y) in projected model units, kept exactly.
  const double u = (x - static_cast<double>(screenOrigin_.X)) / scaleX_;
  const double v = (static_cast<double>(screenOrigin_.Y) - y) / scaleY_;
  const float before = zoomX_;
  SetZoomX(static_cast<float>(zoomX_ * factor));
  if (before > 0) SetZoomY(static_cast<float>(static_cast<double>(zoomY_) * zoomX_ / before));
  UpdateScale();
  // The origin is moved so that the same model point maps back to (x, y). Example: scaleX_ 10,
  // screen origin x 100 and cursor x 200 give u = 10. At scale 12.5, ox is 75, so originPoint_.X
  // moves by -25.
  const int ox = RoundToInt(x - u * scaleX_), oy = RoundToInt(y + v * scaleY_);
  SetOrigin({drawhelpers::ClampSum(originPoint_.X, ox, -static_cast<std::int64_t>(screenOrigin_.X)),
             drawhelpers::ClampSum(originPoint_.Y, oy, -static_cast<std::int64_t>(screenOrigin_.Y))});
}

void TGraph3D::wheelEvent(QWheelEvent* e) {
  // One standard wheel notch is 120 units. Each notch multiplies the zoom by 1.25, so two notches
  // back give 0.64, and finer devices give fractional powers.
  const double steps = e->angleDelta().y() / 120.0;
  // Purely horizontal scrolling has a zero y delta and is left unaccepted.
  if (steps == 0) return;
  const QPoint at = e->position().toPoint();
  ZoomAbout(at.x(), at.y(), std::pow(1.25, steps));  // forward zooms in
  e->accept();
  RedrawNow();
}

// ---- Button up ------------------------------------------------------------------------------

void TGraph3D::ZoomWindowRelease(int x, int y) {
  const int w = x - zoomWinStart_.X, h = y - zoomWinStart_.Y;
  // A window with zero width or height is ignored; the long long sums below keep the midpoint from
  // overflowing int.
  if (w == 0 || h == 0) return;
  const int cx = static_cast<int>((static_cast<long long>(x) + zoomWinStart_.X) / 2);
  const int cy = static_cast<int>((static_cast<long long>(y) + zoomWinStart_.Y) / 2);
  if (!(scaleX_ > 0) || !(scaleY_ > 0)) return;
  // The window's centre in projected model units, kept exactly.
  const double u = (cx - static_cast<double>(screenOrigin_.X)) / scaleX_;
  const double v = (static_cast<double>(screenOrigin_.Y) - cy) / scaleY_;
  // Each axis is scaled independently so that the window's side fills the widget. A 100-pixel-wide
  // window in a 500-pixel view multiplies zoomX_ by 5, and fabs makes any drag direction work.
  SetZoomX(static_cast<float>(std::fabs(static_cast<double>(width()) / w) * zoomX_));
  SetZoomY(static_cast<float>(std::fabs(static_cast<double>(height()) / h) * zoomY_));
  UpdateScale();
  // The window centre's model point, re-projected at the new scale, is what CentreOn brings to the
  // middle.
  CentreOn(RoundToInt(screenOrigin_.X + u * scaleX_), RoundToInt(screenOrigin_.Y - v * scaleY_));
  RedrawNow();
}

// Returns the first bar in model order that is visible in the active view, has both end nodes, and
// whose projected segment HitTestSegment accepts. Later bars under the same pixel are never
// reached.
std::optional<std::size_t> TGraph3D::BarHitAt(int x, int y) const {
  const TModel& m = Model();
  const std::uint8_t view = ActiveViewNumber();
  const NodeLookup nodes(m);
  for (std::size_t i = 0; i < m.Bars.size(); ++i) {
    const TGraphLine& b = m.Bars[i];
    if (!VisibleIn(b, view)) continue;
    const TGraphPoint* s = nodes.Find(b.StartNode);
    const TGraphPoint* e = nodes.Find(b.EndNode);
    if (!s || !e) continue;
    const ScreenPoint p = ProjectNode(*s), q = ProjectNode(*e);
    if (HitTestSegment(x, y, p.X, p.Y, q.X, q.Y)) return i;
  }
  return std::nullopt;
}

void TGraph3D::SelectBarsOnRelease(int x, int y, bool click) {
  TModel& m = Model();
  if (click) {
    // A click toggles at most one bar and clears the stage. A window selection only ever sets
    // bars, never clears them.
    if (const auto i = BarHitAt(x, y)) m.Bars[*i].Selected = m.Bars[*i].Selected ? 0 : 1;
    m.Display.MouseStage = 0;
    return;
  }
  const std::uint8_t view = ActiveViewNumber();
  const NodeLookup nodes(m);
  // Dragging right to left takes bars that touch the rectangle; left to right takes only bars
  // lying wholly inside it. The rectangle spans the press point to the release point.
  const bool crossing = x < lastMousePos_.X;
  const int l = lastMousePos_.X, t = lastMousePos_.Y;
  for (TGraphLine& b : m.Bars) {
    if (!VisibleIn(b, view)) continue;
    const TGraphPoint* s = nodes.Find(b.StartNode);
    const TGraphPoint* e = nodes.Find(b.EndNode);
    if (!s || !e) continue;
    const ScreenPoint p = ProjectNode(*s), q = ProjectNode(*e);
    if (crossing ? SegmentTouchesRect(l, t, x, y, p.X, p.Y, q.X, q.Y)
                 : IsSegmentInRect(l, t, x, y, p.X, p.Y, q.X, q.Y))
      b.Selected = 1;
  }
}

// Only bars already selected are considered. In mcSelectTD, bar selection runs just before this,
// so one click or window can take a bar and its stations together.
void TGraph3D::SelectStationsOnRelease(int x, int y, bool click) {
  TModel& m = Model();
  const NodeLookup nodes(m);
  const bool crossing = x < lastMousePos_.X;
  for (TGraphLine& b : m.Bars) {
    // A list of fewer than two stations has no positions along the bar.
    if (!b.Selected || b.SectionPoints.size() < 2) continue;
    const TGraphPoint* s = nodes.Find(b.StartNode);
    const TGraphPoint* e = nodes.Find(b.EndNode);
    if (!s || !e) continue;
    // Flags are padded with zeros up to the station count, so the index h below stays in range.
    if (b.SectionPointFlags.size() < b.SectionPoints.size())
      b.SectionPointFlags.resize(b.SectionPoints.size(), 0);
    const std::size_t n = b.SectionPoints.size() - 1;
    for (std::size_t h = 0; h <= n; ++h) {
      // Stations are spread evenly along the bar. With 5 stations, n is 4 and t runs 0, 0.25, 0.5,
      // 0.75, 1.
      const double t = static_cast<double>(h) / static_cast<double>(n);
      const auto depth = static_cast<double>(b.SectionPoints[h].Across);
      const ScreenPoint p = ProjectNode(BarPoint(*s, *e, b.Beta(), t, 0));
      // Each station's hit target is the segment from the bar axis to an offset of -2 × Across.
      const ScreenPoint q = ProjectNode(BarPoint(*s, *e, b.Beta(), t, -2 * depth));
      if (click) {
        if (HitTestSegment(x, y, p.X, p.Y, q.X, q.Y)) {
          b.SectionPointFlags[h] = b.SectionPointFlags[h] ? 0 : 1;
          // A click toggles only the first hit station on each bar, then moves to the next bar, so
          // one click can toggle stations on several selected bars.
          break;
        }
        continue;
      }
      const int l = lastMousePos_.X, tp = lastMousePos_.Y;
      if (crossing ? SegmentTouchesRect(l, tp, x, y, p.X, p.Y, q.X, q.Y)
                   : IsSegmentInRect(l, tp, x, y, p.X, p.Y, q.X, q.Y))
        b.SectionPointFlags[h] = 1;
    }
    if (click) m.Display.MouseStage = 0;
  }
}

void TGraph3D::WMLButtonUp(int x, int y) {
  // A release with no recorded press is ignored; this covers presses consumed by TakePoint and
  // buttons released after the mouse left the view.
  if (mouseControl_ == mcNone || buttonHeld_ != 1) return;
  TModel& m = Model();
  // The distance is measured from the press point. Select modes leave lastMousePos_ unchanged
  // during moves, so it still holds that point.
  const bool click = std::abs(static_cast<long long>(x) - lastMousePos_.X) < kDragThreshold &&
                     std::abs(static_cast<long long>(y) - lastMousePos_.Y) < kDragThreshold;
  const std::uint8_t view = ActiveViewNumber();
  // One report per release: the views and the tool window follow the new selection.
  auto recordSelection = [](std::uint8_t kind) {
    RecordSelection(kind);
    ModelChanged(ModelChange::Selection);
  };
  switch (mouseControl_) {
    case mcMove:
    case mcZoom:
      m.Display.DragFinished = 1;
      RedrawNow();
      break;
    case mcRotate: {
      m.Display.DragFinished = 1;
      RedrawNow();
      const int theta = Theta(), phi = Phi();
      int text = kTextView3D;
      // Only these exact angle pairs get a plane caption; for example, theta 90 with phi 0 gives
      // kTextViewXZ.
      if (theta == 90 && phi == 270) text = kTextViewXY;
      else if (theta == 90 && phi == 0) text = kTextViewXZ;
      else if (theta == 0 && phi == 0) text = kTextViewYZ;
      Shell().SetFirstViewCaption(GetText(text));
      break;
    }
    case mcZoomWin:
      ZoomWindowRelease(x, y);
      break;
    case mcSelectPoi:
      if (click) {
        // A click toggles the first visible node that IsNearPoint accepts. A window sets every
        // visible node inside the rectangle, whatever the drag direction.
        for (TGraphPoint& n : m.Nodes) {
          if (!VisibleIn(n, view)) continue;
          const ScreenPoint p = ProjectNode(n);
          if (IsNearPoint(x, y, p.X, p.Y)) {
            n.Selected = n.Selected ? 0 : 1;
            break;
          }
        }
        m.Display.MouseStage = 0;
      } else {
        for (TGraphPoint& n : m.Nodes) {
          if (!VisibleIn(n, view)) continue;
          const ScreenPoint p = ProjectNode(n);
          if (IsPointInRect(lastMousePos_.X, lastMousePos_.Y, x, y, p.X, p.Y)) n.Selected = 1;
        }
      }
      recordSelection(1);
      break;
    case mcSelectFra:
      SelectBarsOnRelease(x, y, click);
      recordSelection(2);
      break;
    case mcSelectCKien:
      // The first visible bar hit; a bar hidden in this view does not stand in the way.
      if (const auto hit = click ? BarHitAt(x, y) : std::nullopt) {
        TGraphLine& b = m.Bars[*hit];
        b.Selected = b.Selected ? 0 : 1;
        // Selecting a bar also selects every other visible bar whose two ends lie on the 3D line
        // through its ends. Deselecting changes only the clicked bar.
        if (b.Selected) {
          const TGraphPoint a = StartNodeOf(b), c = EndNodeOf(b);
          const NodeLookup nodes(m);
          for (TGraphLine& other : m.Bars) {
            if (&other == &b || !VisibleIn(other, view)) continue;
            const TGraphPoint* os = nodes.Find(other.StartNode);
            const TGraphPoint* oe = nodes.Find(other.EndNode);
            if (os && oe && IsPointOnLine3D(*os, a, c) && IsPointOnLine3D(*oe, a, c))
              other.Selected = 1;
          }
        }
      }
      if (click) m.Display.MouseStage = 0;
      recordSelection(2);
      break;
    case mcSelectTD:
      SelectBarsOnRelease(x, y, click);
      SelectStationsOnRelease(x, y, click);
      recordSelection(2);
      break;
    default:
      break;
  }
  // Both are reset for every mode, so the next move finds no held button and no band.
  buttonHeld_ = 0;
  m.Display.MouseStage = 0;
  // A rectangle that nothing redrew away goes now.
  if (bandShown_) RedrawNow();
}

// ---- Entering and leaving -------------------------------------------------------------------

void TGraph3D::CMMouseEnter() {
  TModel& m = Model();
  TViewState& vs = ViewState();
  // Entering a view makes it the shell's active view.
  Shell().Active(ViewNumber());
  const std::uint16_t stage = m.Display.MouseStage;
  // With one point picked, the line band restarts from that point as projected in this view,
  // because it can sit elsewhere here than in the view just left.
  if ((stage == 1 && m.Display.PickPending == 1) || (stage == 4 && vs.DimPickCount == 1)) {
    vs.DragStart = vs.DragLast = ProjectNode(vs.PickedPoints[1]);
    RedrawNow();
  } else if (stage == 2 || stage == 3) {
    // A zoom window or selection rectangle does not survive leaving the view.
    m.Display.MouseStage = 0;
    RedrawNow();
  }
}

void TGraph3D::CMMouseLeave() {
  TModel& m = Model();
  const TViewState& vs = ViewState();
  // The program state keeps the number of the view the mouse left last.
  Program().LastLeftView = ViewNumber();
  if (m.Display.DragFinished == 0) {
    // The full drawing that the drag skipped.
    m.Display.DragFinished = 1;
    RedrawNow();
  }
  const std::uint16_t stage = m.Display.MouseStage;
  // A pending line band or rectangle is wiped by a redraw. Stages 2 and 3 are cleared only when
  // the mouse enters a view again.
  if ((stage == 1 && m.Display.PickPending == 1) || stage == 2 || stage == 3 ||
      (stage == 4 && vs.DimPickCount == 1))
    RedrawNow();
  // Clearing the flag means a button released after leaving does no release work in WMLButtonUp.
  buttonHeld_ = 0;
}

// ---- Double click ---------------------------------------------------------------------------

bool TGraph3D::OpenDetails(int x, int y) {
  // Lookups run in a fixed order: connection results, force diagram, design results, displaced
  // shape, reactions, then bar information. The first that finds a target opens its dialog and
  // returns true.
  TModel& m = Model();
  const TProgramState& prog = Program();
  TViewState& vs = ViewState();
  const std::uint8_t view = ActiveViewNumber();
  const NodeLookup nodes(m);
  auto barHit = [&]() -> const TGraphLine* {
    const auto i = BarHitAt(x, y);
    return i ? &m.Bars[*i] : nullptr;
  };
  auto nodeQueried = [&]() -> const TGraphPoint* {
    for (const TGraphPoint& n : m.Nodes) {
      if (!VisibleIn(n, view)) continue;
      const ScreenPoint p = ProjectNode(n);
      if (std::abs(static_cast<long long>(p.X) - x) <= kNodeQueryTolerance &&
          std::abs(static_cast<long long>(p.Y) - y) <= kNodeQueryTolerance)
        return &n;
    }
    return nullptr;
  };
  // This lookup ignores view visibility and uses IsNearPoint. A near node with no record lets the
  // search continue; group 1 opens the member connection dialog and any other group the column
  // base dialog.
  if (prog.ResultsLoaded && vs.ConnectionResults) {
    for (const TGraphPoint& n : m.Nodes) {
      const ScreenPoint p = ProjectNode(n);
      if (!IsNearPoint(x, y, p.X, p.Y)) continue;
      auto& records = vs.ConnectionResults->Records;
      const auto r = std::find_if(records.begin(), records.end(),
                                  [&n](const TConjunction& c) { return c.Node == n.Number; });
      if (r == records.end()) continue;
      vs.PickedNodeNumber = n.Number;
      r->Shown = 1;
      OpenDetailDialog(r->Group == 1 ? TDetailDialog::MemberConnection
                                     : TDetailDialog::ColumnBase);
      return true;
    }
  }
  // The dialog of a bar or node: PickedNumber names it.
  auto open = [&vs](std::uint16_t number, TDetailDialog which) {
    vs.PickedNumber = number;
    OpenDetailDialog(which);
    return true;
  };
  if (prog.ShowForceDiagram) {
    if (const TGraphLine* b = barHit()) {
      // A bar listed among the crane beams gets the crane beam dialog instead of the bar forces
      // dialog.
      const bool crane = std::any_of(m.CraneBeams.begin(), m.CraneBeams.end(),
                                     [b](const KieuDCT& c) { return c.BarNumber == b->Number; });
      return open(b->Number, crane ? TDetailDialog::CraneBeam : TDetailDialog::BarForces);
    }
  }
  if (prog.ShowDesignResults) {
    if (const TGraphLine* b = barHit()) return open(b->Number, TDetailDialog::DesignResults);
  }
  if (prog.ShowDisplacedShape) {
    if (const TGraphPoint* n = nodeQueried())
      return open(n->Number, TDetailDialog::NodeDisplacements);
  }
  if (prog.ShowReactions) {
    if (const TGraphPoint* n = nodeQueried()) return open(n->Number, TDetailDialog::NodeReactions);
  }
  // Bar information is offered only when no mouse mode is active.
  if (mouseControl_ != mcNone) return false;
  if (const TGraphLine* b = barHit()) return open(b->Number, TDetailDialog::BarInformation);
  return false;
}

// The result is not needed here; a double click that finds no target simply does nothing.
void TGraph3D::WMLButtonDblClk(int x, int y) { OpenDetails(x, y); }

}  // namespace vek
