// The pieces of the view that work on the global model: the result-diagram options
// dialog over the model's display state, the distance ratios along a bar, and symbol points along
// a bar or between two nodes. Nodes are found by number; a number that names no node raises
// ModelLookupError (model/modelerrors.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/ui/symbols.h"
#include "model/globalmodel.h"

class QString;
class QWidget;

namespace vek {

// Shows TfrmPATai for the model's load cases (with the combination envelope while the results
// mode shows force diagrams). On OK it stores CurrentLoadCase, DiagramKind and ShowLoadValues and
// returns true; Cancel changes nothing. A title replaces the dialog's own.
bool ShowResultDiagramOptions(QWidget* parent = nullptr, const QString& title = QString());

// Ratios of four distances to the length of the bar at index `bar` of Bars (see
// DistancesToRatiosOfLength: a bar of no length is an input error with the program's message).
void DistancesToRatios(std::size_t bar, double& r1, double& r2, double& r3, double& r4,
                       int& failed, double d1, double d2, double d3, double d4);

// Places a symbol on the bar at index `bar` in its local axes (angle Beta): see PointWithAxes.
// Only X, Y, Z of the outputs are set, and nothing for a bar of no length.
void BarPointWithAxes(std::size_t bar, bool absolute, double position, double alongOffset,
                      double axis2Offset, double axis3Offset, TGraphPoint& p0,
                      TGraphPoint& pAlong, TGraphPoint& pAxis2, TGraphPoint& pAxis3);

// The point at `position` (clamped to 0..1) between the nodes numbered nodeA and nodeB, into all
// four outputs (X, Y, Z only); nothing when the nodes coincide.
void NodePairPointWithAxes(std::uint16_t nodeA, std::uint16_t nodeB, double position,
                           TGraphPoint& p0, TGraphPoint& p1, TGraphPoint& p2, TGraphPoint& p3);

// The view's current drawing target and value display, with the DXF export being written.
DrawTarget CurrentDrawTarget(DxfSink* dxf = nullptr);

}  // namespace vek
