#include "cranebeam/vekbeam.h"

#include <algorithm>
#include <cmath>

#include "common/companion.h"
#include "common/cranetables.h"
#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/units.h"
#include "cranebeam/beamsection.h"
#include "cranebeam/craneloads.h"

namespace vek::cranebeam {
namespace {

// The library's run state: replaced by every call, except the selected rail, which a call whose
// span row names a rail missing from the rail table keeps from the call before.
struct LibraryState {
  CraneTables tables;
  int crane = -1;
  int span = -1;
  int rail = 0;
  BeamDesign design;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

// The library starts without tables and with no rail selected.
void ResetLibraryState() { State() = LibraryState(); }
[[maybe_unused]] const bool kLibraryStateReset = RegisterStateReset(&ResetLibraryState);

bool Positive(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

bool TinhDamCauTruc(std::uint8_t Mode, double Capacity, double CraneSpan, double BeamSpan,
                    double Duty, double E, double R, double Rc, double& Hw, double& Tw, double& Bf,
                    double& Tf, double& Dmax, double& Dmin, double& T, const double& Steps) {
  const double steps = Steps;
  if (!Positive(Capacity) || !Positive(CraneSpan) || !Positive(BeamSpan) || !Positive(steps) ||
      !Positive(E) || !Positive(R) || !Positive(Rc)) {
    vek::ShowMessageBox(kMsgCheckData);
    return false;
  }

  LibraryState& st = State();
  const std::string dir = vek::ProgramDir();
  ReadCraneTables(vek::JoinPath(dir, kCraneTablesFile), st.tables);
  const CraneTables& tables = st.tables;

  // The crane: the first record of exactly this capacity.
  st.crane = -1;
  st.span = -1;
  for (std::size_t i = 0; i < tables.Cranes.size(); ++i) {
    if (tables.Cranes[i].SUCTRUC == Capacity) {
      st.crane = static_cast<int>(i);
      break;
    }
  }
  if (st.crane < 0) {
    vek::ShowMessageBox(kMsgCraneNotFound);
    return false;
  }
  const TTraCT& crane = tables.Cranes[st.crane];

  // The span row: the first at least as long as the crane span, else the last.
  st.span = crane.LastSpan();
  for (int s = 0; s <= crane.LastSpan(); ++s) {
    if (crane.Spans[s].NHIP >= CraneSpan) {
      st.span = s;
      break;
    }
  }
  const CraneSpanRow& row = crane.Spans[st.span];

  // The rail named by the span row.
  for (std::size_t i = 0; i < tables.Rails.size(); ++i) {
    if (tables.Rails[i].LOAI == row.RAY) {
      st.rail = static_cast<int>(i);
      break;
    }
  }

  // Loads of the crane on this beam span; what cannot be sized stops here.
  BeamDesign& d = st.design;
  d = BeamDesign{};
  const bool loadsOk = SetUpCraneLoads(row, Capacity * units::kKgPerTonne,
                                       BeamSpan * units::kCentimetresPerMetre, Duty, d.loads);
  if (!loadsOk || !Positive(d.loads.Pmax) || st.rail >= static_cast<int>(tables.Rails.size()) ||
      tables.Plates.empty() || !(ReactionScanPositions(d.loads, steps) <= kMaxScanPositions)) {
    vek::ShowMessageBox(kMsgCheckData);
    return false;
  }
  d.steel = {E, R, Rc};
  d.mode = Mode;
  d.plates = tables.Plates;
  d.railJx = tables.Rails[st.rail].JX;
  d.tableDir = dir;

  bool sized = false;
  if (DesignRunwayBeamSection(d)) {
    const LoopResult result = CheckAndResizeLoop(d);
    sized = result == LoopResult::Passed;
    if (result != LoopResult::Failed) {  // a section that meets the mode-0 rule as far as it can
      const RunwaySection& s = d.sec;
      Hw = s.H - 2 * s.Tf();
      Tw = s.Tw();
      Bf = s.bf;
      Tf = s.Tf();
    }
  }
  double dmax = 0, dmin = 0, t = 0;
  ComputeCraneReactions(d.loads, steps, dmax, dmin, t);
  Dmax = dmax;
  Dmin = dmin;
  T = t;
  return sized;
}

}  // namespace vek::cranebeam
