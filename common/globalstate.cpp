#include "common/globalstate.h"

#include <vector>

namespace vek {
namespace {
// Built on first use: modules register from static initialisers of other files.
std::vector<StateReset>& Resets() {
  static std::vector<StateReset> resets;
  return resets;
}
}  // namespace

bool RegisterStateReset(StateReset reset) {
  Resets().push_back(reset);
  return true;
}

void ResetGlobalState() {
  for (StateReset reset : Resets()) reset();
}

}  // namespace vek
