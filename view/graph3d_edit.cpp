// Editing in the view: the rubber band over the drawing, adding a bar between two picked points
// and measuring the distance between two picked nodes.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "model/modelchange.h"
#include "model/modelerrors.h"
#include "model/modelupkeep.h"
#include "view/drawhelpers.h"
#include "view/graph3d.h"
#include "view/viewstate.h"

namespace vek {

using drawhelpers::ActiveViewNumber;
using drawhelpers::VisibleIn;

namespace {

constexpr int kTextCoincidentBarEnds = 3322;
constexpr int kTextBarExists = 3323;
constexpr int kTextTooManyDimensions = 3324;
constexpr int kTextCoincidentDimension = 3325;
constexpr int kTextDimensionExists = 3326;
constexpr int kTextNumbersUsedUp = 3327;

constexpr double kCoincide = 1e-5;
constexpr int kSnap = 10;

bool Coincide(const TGraphPoint& a, const TGraphPoint& b) {
  return std::fabs(static_cast<double>(a.X) - b.X) < kCoincide &&
         std::fabs(static_cast<double>(a.Y) - b.Y) < kCoincide &&
         std::fabs(static_cast<double>(a.Z) - b.Z) < kCoincide;
}

// The last node in array order at the point.
std::optional<std::size_t> LastNodeAt(const TModel& m, const TGraphPoint& p) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < m.Nodes.size(); ++i)
    if (Coincide(m.Nodes[i], p)) found = i;
  return found;
}

// The number of the node at the point: found, or appended with its reset values. Nothing when
// the node numbers are used up.
std::optional<std::uint16_t> NodeForPoint(const TGraphPoint& p, bool& made) {
  TModel& m = Model();
  made = false;
  if (const auto i = LastNodeAt(m, p)) return m.Nodes[*i].Number;
  std::uint16_t number = 0;
  try {
    number = TakeNewNodeNumber();
  } catch (const ModelLimitError&) {
    return std::nullopt;
  }
  TGraphPoint node = MakeNode(p.X, p.Y, p.Z);
  node.Number = number;
  ResetNodeRecord(node);
  m.Nodes.push_back(std::move(node));
  made = true;
  return number;
}

// Takes back a node that a pick appended, unless a bar has come to use it since.
void TakeBackNode(std::uint16_t number) {
  TModel& m = Model();
  for (const TGraphLine& b : m.Bars)
    if (b.StartNode == number || b.EndNode == number) return;
  const auto i = FindNodeIndex(m, number);
  if (!i) return;
  m.Nodes.erase(m.Nodes.begin() + static_cast<std::ptrdiff_t>(*i));
  if (m.LastNodeNumber == number) --m.LastNodeNumber;
}

}  // namespace

// ---- Rubber band ----------------------------------------------------------------------------

void TGraph3D::DrawRubberBand(int x, int y) {
  const TModel& m = Model();
  TViewState& vs = ViewState();
  const std::uint16_t stage = m.Display.MouseStage;
  if (stage == 1 || stage == 4) {
    // The end snaps to the last visible node near the point it has snapped to so far; without
    // one (bar tool only) to the last such grid point.
    const std::uint8_t view = ActiveViewNumber();
    bool snapped = false;
    auto snap = [&](const std::vector<TGraphPoint>& points) {
      for (const TGraphPoint& p : points) {
        if (!VisibleIn(p, view)) continue;
        const ScreenPoint s = ProjectNode(p);
        if (std::abs(static_cast<long long>(s.X) - x) < kSnap &&
            std::abs(static_cast<long long>(s.Y) - y) < kSnap) {
          x = s.X;
          y = s.Y;
          snapped = true;
        }
      }
    };
    snap(m.Nodes);
    if (!snapped && stage == 1) snap(m.GridPoints);
  } else if (stage != 2 && stage != 3) {
    return;
  }
  vs.DragLast = {x, y};
  ShowBand();
}

void TGraph3D::ShowBand() {
  bandShown_ = true;
  bandOnly_ = true;
  repaint();
  bandOnly_ = false;
}

void TGraph3D::DrawBandOverlay(QPainter& p) {
  const std::uint16_t stage = Model().Display.MouseStage;
  if (!bandShown_ || stage < 1 || stage > 4) return;
  const TViewState& vs = ViewState();
  const QPoint a(vs.DragStart.X, vs.DragStart.Y), b(vs.DragLast.X, vs.DragLast.Y);
  QPen pen(QColor(255, 255, 0), 1);
  p.setBrush(Qt::NoBrush);
  if (stage == 1) {
    p.setPen(pen);
    p.drawEllipse(a, 3, 3);
  }
  const bool dotted = stage == 1 || stage == 4 || (stage == 3 && a.x() > b.x());
  pen.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
  p.setPen(pen);
  if (stage == 1 || stage == 4) {
    p.drawLine(a, b);
  } else {
    // The outline runs through both corners (a stroked rectangle is one pixel wider).
    p.drawRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()))));
  }
}

// ---- Adding a bar ---------------------------------------------------------------------------

void TGraph3D::EndBarPick(ModelChange change) {
  TModel& m = Model();
  m.Display.PickPending = 0;
  m.Display.MouseStage = 0;
  ViewState().FirstPickMadeNode = false;
  bandShown_ = false;
  ModelChanged(change);
}

void TGraph3D::CancelPendingBar() {
  TViewState& vs = ViewState();
  // Only a node that the first pick made goes again: a node that was there stays.
  if (vs.FirstPickMadeNode) TakeBackNode(static_cast<std::uint16_t>(vs.PickedNodes[1]));
  EndBarPick();
}

void TGraph3D::FinishAddBar() {
  TModel& m = Model();
  TViewState& vs = ViewState();
  const std::uint8_t pending = m.Display.PickPending;
  if (pending == 1) {
    m.Display.MouseStage = 1;
    vs.DragStart = vs.DragLast = ProjectNode(vs.PickedPoints[1]);
    bool made = false;
    const auto number = NodeForPoint(vs.PickedPoints[1], made);
    if (!number) {
      ShowMessageBox(GetText(kTextNumbersUsedUp));
      EndBarPick();
      return;
    }
    vs.PickedNodes[1] = *number;
    vs.FirstPickMadeNode = made;
    return;
  }
  if (pending != 2) return;
  if (Coincide(vs.PickedPoints[2], vs.PickedPoints[1])) {
    ShowMessageBox(GetText(kTextCoincidentBarEnds));
    CancelPendingBar();
    return;
  }
  bool endMade = false;
  const auto end = NodeForPoint(vs.PickedPoints[2], endMade);
  std::uint16_t barNumber = 0;
  bool numbered = end.has_value();
  if (numbered) {
    try {
      barNumber = TakeNewBarNumber();
    } catch (const ModelLimitError&) {
      numbered = false;
    }
  }
  if (!numbered) {
    // The model stays as it was before the first pick.
    if (endMade) TakeBackNode(*end);
    ShowMessageBox(GetText(kTextNumbersUsedUp));
    CancelPendingBar();
    return;
  }
  vs.PickedNodes[2] = *end;
  TGraphLine bar;
  bar.Number = barNumber;
  bar.StartNode = static_cast<std::uint16_t>(vs.PickedNodes[1]);
  bar.EndNode = *end;
  ResetBarRecord(bar);
  const bool exists = std::any_of(m.Bars.begin(), m.Bars.end(), [&bar](const TGraphLine& b) {
    return (b.StartNode == bar.StartNode && b.EndNode == bar.EndNode) ||
           (b.StartNode == bar.EndNode && b.EndNode == bar.StartNode);
  });
  if (exists) {
    --m.LastBarNumber;
    ShowMessageBox(GetText(kTextBarExists));
    EndBarPick();
    return;
  }
  m.Bars.push_back(std::move(bar));
  EndBarPick(ModelChange::Edit);
}

// ---- Measuring a distance -------------------------------------------------------------------

void TGraph3D::FinishDimension() {
  TModel& m = Model();
  TViewState& vs = ViewState();
  auto nodeAt = [&m](const TGraphPoint& p) -> std::int32_t {
    const auto i = LastNodeAt(m, p);
    return i ? m.Nodes[*i].Number : 0;
  };
  if (vs.DimPickCount == 1) {
    m.Display.MouseStage = 4;
    vs.DragStart = vs.DragLast = ProjectNode(vs.PickedPoints[1]);
    vs.DimLastNode = nodeAt(vs.PickedPoints[1]);
    return;
  }
  if (vs.DimPickCount != 2) return;
  if (Coincide(vs.PickedPoints[2], vs.PickedPoints[1])) {
    ShowMessageBox(GetText(kTextCoincidentDimension));
  } else {
    vs.DimEndNode = nodeAt(vs.PickedPoints[2]);
    const TDimPair pair{static_cast<std::uint16_t>(vs.DimLastNode),
                        static_cast<std::uint16_t>(vs.DimEndNode)};
    auto& dims = m.Display.DimNodes;
    const bool exists = std::any_of(dims.begin(), dims.end(), [&pair](const TDimPair& d) {
      return (d.Node1 == pair.Node1 && d.Node2 == pair.Node2) ||
             (d.Node1 == pair.Node2 && d.Node2 == pair.Node1);
    });
    if (exists) ShowMessageBox(GetText(kTextDimensionExists));
    else if (dims.size() >= dims.capacity()) ShowMessageBox(GetText(kTextTooManyDimensions));
    else dims.push_back(pair);
  }
  vs.DimPickCount = 0;
  m.Display.MouseStage = 0;
  bandShown_ = false;
  ModelChanged(ModelChange::View);
}

}  // namespace vek
