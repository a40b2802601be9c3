// The interaction state that the two views, the main window and the dialogs share: one for both
// views, written by the mouse handlers and pick finishers, read by the commands and the result
// and detail dialogs. Part of it lives with the model and the program state already:
//   Program().ActiveView, LastLeftView   the view drawn and picked in; the view the mouse left
//   Program().OutputTarget, DxfLayer     where the drawing goes (screen, DXF file, printer) and
//                                        the DXF layer code of what is being drawn
//   Model().Display.MouseStage, PickPending, DragFinished, DimNodes
// The rest is here. DragStart and DragLast are the rubber band's start and free end. ResetViewState (registered with the global state) returns it to the start.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "view/pickgeometry.h"
#include "model/globalmodel.h"
#include "common/connresults.h"

namespace vek {

class DxfSink;

struct TViewState {
  // Points taken so far by the distance and region picks (0 idle).
  std::uint8_t DimPickCount = 0;
  // The points taken, [1..4]; only X, Y, Z are used.
  std::array<TGraphPoint, 5> PickedPoints{};
  // The node numbers found or made for the bar tool's picks ([1] start, [2] end).
  std::array<std::int32_t, 5> PickedNodes{};
  // The bar tool's first pick appended the node PickedNodes[1] (taken back when the bar is not
  // made).
  bool FirstPickMadeNode = false;
  // The first and second node of the distance being measured.
  std::int32_t DimLastNode = 0;
  std::int32_t DimEndNode = 0;
  // Start and previous end of the rubber band (screen pixels).
  ScreenPoint DragStart;
  ScreenPoint DragLast;
  // The bar or node opened by a double click; the node whose connection details are open.
  std::uint16_t PickedNumber = 0;
  std::uint16_t PickedNodeNumber = 0;
  // The numbers of the nodes (LastSelectionKind 1) or bars (2) of the last selection.
  std::vector<std::uint16_t> SelectionHistory;
  std::uint8_t LastSelectionKind = 0;
  // The level texts of the plane views (a Z, Y or X value as text), empty while the whole model
  // is shown.
  std::string PlaneLevelXY, PlaneLevelXZ, PlaneLevelYZ;
  // The wind-load dialog waits for a right click in a view.
  std::uint8_t WindPickPending = 0;
  // The connection results of the last run while the results are shown (empty otherwise); the
  // detail dialogs mark the record they show.
  std::unique_ptr<TReadDataConjunction> ConnectionResults;
  // The DXF export being written while Program().OutputTarget is 1 (not owned).
  DxfSink* DxfFile = nullptr;
};

TViewState& ViewState();
void ResetViewState();

// Records the selected nodes (kind 1) or bars (kind 2) as the last selection, in array order.
void RecordSelection(std::uint8_t kind);

}  // namespace vek
