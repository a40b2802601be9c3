#include "model/globalmodel.h"

#include "common/globalstate.h"

namespace vek {

TModel& Model() {
  static TModel model;
  return model;
}

TProgramState& Program() {
  static TProgramState state;
  return state;
}

namespace {
// The program starts with an empty model (ResetModel keeps the units, the title and the file
// names; this does not) and the program state of a first start.
void ResetModelAsAtStart() { Model() = TModel(); }
void ResetProgramStateAsAtStart() { Program() = TProgramState(); }
[[maybe_unused]] const bool kModelReset = RegisterStateReset(&ResetModelAsAtStart);
[[maybe_unused]] const bool kProgramStateReset = RegisterStateReset(&ResetProgramStateAsAtStart);
}  // namespace

TGraphPoint MakeNode(double x, double y, double z) {
  TGraphPoint p;
  p.X = static_cast<float>(x);
  p.Y = static_cast<float>(y);
  p.Z = static_cast<float>(z);
  return p;
}

}  // namespace vek
