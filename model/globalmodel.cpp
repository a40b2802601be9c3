#include "model/globalmodel.h"

namespace vek {

TModel& Model() {
  static TModel model;
  return model;
}

TProgramState& Program() {
  static TProgramState state;
  return state;
}

TGraphPoint MakeNode(double x, double y, double z) {
  TGraphPoint p;
  p.X = static_cast<float>(x);
  p.Y = static_cast<float>(y);
  p.Z = static_cast<float>(z);
  return p;
}

}  // namespace vek
