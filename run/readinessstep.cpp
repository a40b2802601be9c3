#include "run/readinessstep.h"

#include "run/readiness.h"

namespace vek {

bool RunReadinessStep(RunState& run, const TModel& m) {
  bool craneLoadsMissing = false;
  const bool ok = LogReadinessChecks(m, &craneLoadsMissing, &run.refusalReason);
  // A model without the crane loads it asks for is neither analysed nor detailed: an earlier
  // analysis it holds may have been made without them as well.
  if (craneLoadsMissing) {
    run.refusal = RunRefusal::CraneBeams;
    return false;
  }
  // A model the checks refuse is neither built nor written, nor gone on from.
  if (!ok) {
    run.refusal = RunRefusal::Readiness;
    return false;
  }
  run.refusalReason.clear();
  return true;
}

}  // namespace vek
