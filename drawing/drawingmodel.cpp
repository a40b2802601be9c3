/*
 * Keeps the library's one DrawingModel, handed to RegisterStateReset as ResetDrawingModel at
 * static initialisation, and reset by assigning a fresh model.
 */
#include "drawing/drawingmodel.h"

#include <stdexcept>
#include <string>

#include "common/globalstate.h"

namespace vek::dwg {
namespace {

DrawingModel gModel;

const bool kRegistered = RegisterStateReset(&ResetDrawingModel);

}  // namespace

DrawingModel& Dwg() { return gModel; }

kieu_pt_thongke& DrawingModel::ScheduleRow(int k) {
  if (k < 1) throw std::out_of_range("schedule row " + std::to_string(k));
  // Asking for row 3 of an empty list makes three empty rows and returns index 2.
  if (static_cast<std::size_t>(k) > ScheduleRows.size())
    ScheduleRows.resize(static_cast<std::size_t>(k));
  return ScheduleRows[static_cast<std::size_t>(k - 1)];
}

void ResetDrawingModel() { gModel = DrawingModel(); }

void SetDrawingDefaults(DrawingModel& m) {
  m.LayerNames = kDefaultLayerNames;
}

}  // namespace vek::dwg
