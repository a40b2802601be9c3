/*
 * Connects the global model to the geometry and dialog helpers. It reads bar ends and node
 * coordinates through Model(), converts TGraphPoint to ModelPoint, delegates to pickgeometry, and
 * copies back only X, Y and Z. The diagram options function lists the load cases for TfrmPATai and
 * writes the choices back only after the dialog is accepted.
 */
#include "view/modelbound.h"

#include <vector>

#include "common/ui/editvalidation.h"
#include "common/ui/mnpatai.h"
#include "view/pickgeometry.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {
ModelPoint Of(const TGraphPoint& p) { return {p.X, p.Y, p.Z}; }
void SetXYZ(TGraphPoint& p, const ModelPoint& m) {
  p.X = m.X;
  p.Y = m.Y;
  p.Z = m.Z;
}
}  // namespace

bool ShowResultDiagramOptions(QWidget* parent, const QString& title) {
  TModel& m = Model();
  TProgramState& prog = Program();
  std::vector<DiagramLoadCase> cases;
  // Load cases are numbered from 1; the list stops at the smaller of LoadCaseCount and
  // kMaxLoadCases, so slot 0 is never listed.
  for (int k = 1; k <= m.LoadCaseCount && k <= kMaxLoadCases; ++k)
    cases.push_back({m.LoadCases[k].Name, m.LoadCases[k].CraneBar});
  DiagramOptions options{m.CurrentLoadCase, prog.DiagramKind, prog.ShowLoadValues != 0};
  TfrmPATai dialog(cases, prog.ShowForceDiagram != 0, options, parent);
  if (!title.isEmpty()) dialog.setWindowTitle(title);
  // Cancelling returns before anything is stored, so the model and program state keep their
  // earlier values.
  if (dialog.exec() != QDialog::Accepted) return false;
  m.CurrentLoadCase = options.CurrentLoadCase;
  prog.DiagramKind = options.DiagramKind;
  prog.ShowLoadValues = options.ShowLoadValues ? 1 : 0;
  return true;
}

void DistancesToRatios(std::size_t bar, double& r1, double& r2, double& r3, double& r4,
                       int& failed, double d1, double d2, double d3, double d4) {
  const double length = BarLength(Model().Bars.at(bar));
  DistancesToRatiosOfLength(length, r1, r2, r3, r4, failed, d1, d2, d3, d4);
}

void BarPointWithAxes(std::size_t bar, bool absolute, double position, double alongOffset,
                      double axis2Offset, double axis3Offset, TGraphPoint& p0,
                      TGraphPoint& pAlong, TGraphPoint& pAxis2, TGraphPoint& pAxis3) {
  const TGraphLine& b = Model().Bars.at(bar);
  ModelPoint q0, qa, q2, q3;
  // When the helper fails, the four outputs keep their previous contents.
  if (!PointWithAxes(Of(StartNodeOf(b)), Of(EndNodeOf(b)), b.Beta(), absolute, position,
                     alongOffset, axis2Offset, axis3Offset, q0, qa, q2, q3))
    return;
  SetXYZ(p0, q0);
  SetXYZ(pAlong, qa);
  SetXYZ(pAxis2, q2);
  SetXYZ(pAxis3, q3);
}

void NodePairPointWithAxes(std::uint16_t nodeA, std::uint16_t nodeB, double position,
                           TGraphPoint& p0, TGraphPoint& p1, TGraphPoint& p2, TGraphPoint& p3) {
  const TModel& m = Model();
  // Node numbers are mapped to indices first; an unknown number raises instead of reading a wrong
  // node.
  const TGraphPoint& a = m.Nodes[NodeIndexByNumber(nodeA)];
  const TGraphPoint& b = m.Nodes[NodeIndexByNumber(nodeB)];
  ModelPoint q0, q1, q2, q3;
  if (!PointBetween(Of(a), Of(b), position, q0, q1, q2, q3)) return;
  SetXYZ(p0, q0);
  SetXYZ(p1, q1);
  SetXYZ(p2, q2);
  SetXYZ(p3, q3);
}

DrawTarget CurrentDrawTarget(DxfSink* dxf) {
  const TProgramState& prog = Program();
  // ShowLoadValues is stored as a byte and handed on as a bool.
  return DrawTarget{prog.OutputTarget, prog.DxfLayer, dxf, prog.ShowLoadValues != 0};
}

}  // namespace vek
