#include "drawing/drawingmodel.h"

#include "common/globalstate.h"

namespace vek::dwg {
namespace {

DrawingModel gModel;

const bool kRegistered = RegisterStateReset(&ResetDrawingModel);

}  // namespace

DrawingModel& Dwg() { return gModel; }

void ResetDrawingModel() { gModel = DrawingModel(); }

void SetDrawingDefaults(DrawingModel& m) {
  m.LayerNames = kDefaultLayerNames;
}

}  // namespace vek::dwg
