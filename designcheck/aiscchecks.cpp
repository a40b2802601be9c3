// NOT BUILT YET: the AISC ASD and LRFD evaluations are still to come. Until they exist both
// procedures refuse to run, so a model designed to an AISC code fails its design step with a
// clear message instead of reporting sections as satisfied.
#include <stdexcept>

#include "designcheck/aisc.h"

namespace vek::dc {

void AsdProcedure(std::uint16_t, PositionRec&, std::uint8_t, std::uint8_t) {
  throw std::runtime_error("AISC design is not available");
}

void LrfdProcedure(std::uint16_t, PositionRec&, std::uint8_t, std::uint8_t) {
  throw std::runtime_error("AISC design is not available");
}

}  // namespace vek::dc
