// The ranges of the model's fields (common/fieldranges.h) in the units of a model.
#pragma once
#include "common/fieldranges.h"
#include "model/globalmodel.h"

namespace vek {

inline FieldRange InModelUnits(const FieldRange& range, const TModel& model) {
  return InUnits(range, model.ForceUnitFactor, model.LengthUnitFactor);
}

}  // namespace vek
