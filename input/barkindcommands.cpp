#include "input/barkindcommands.h"

#include <string>

#include "model/barreversal.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelupkeep.h"
#include "model/structurecodes.h"

namespace vek {

namespace {
constexpr std::uint8_t kClearedOutputSections = 2;
}  // namespace

void MakeSpecialBars(std::string_view kind) {
  TModel& m = Model();
  for (TGraphLine& bar : m.Bars) {
    if (bar.Selected == 0) continue;
    bar.StartCode = std::string(kind);
    bar.Selected = 0;
  }
  ModelChanged();
}

void MakeCraneRunwayBars() {
  TModel& m = Model();
  for (TGraphLine& bar : m.Bars) {
    if (bar.Selected == 0) continue;
    // Turned before it becomes a crane bar, so that its releases go with their ends too.
    if (EndNodeOf(bar).X < StartNodeOf(bar).X) ReverseBar(bar);
    bar.StartCode = std::string(kCraneRunwayBar);
    bar.Selected = 0;
  }
  ModelChanged();
}

void ClearSpecialBars() {
  TModel& m = Model();
  for (TGraphLine& bar : m.Bars) {
    if (bar.Selected == 0) continue;
    bar.LocalAxisCode = 0;
    bar.AxisValues = {0, 0, 0};
    bar.StartCode = std::string(kNoRelease);
    bar.EndCode = std::string(kNoRelease);
    bar.RigidZones = {0, 0, 0};
    bar.Shape = kClearedOutputSections;
    bar.Selected = 0;
  }
  ModelChanged();
}

}  // namespace vek
