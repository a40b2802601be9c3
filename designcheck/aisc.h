// AISC design and check of one design position (allowable stress design and load and resistance
// factor design, kip-inch formulas). Each procedure converts a copy of the position from the
// model's force and length units into kips and inches, runs the section search on the copy and
// copies the sections, stresses or strengths, ratios and marks back (the driver sets Q, M, N, the
// end and span moments M1, M2, M3 and, for LRFD, MA, MB, MC before the call).
#pragma once
#include <cstdint>

#include "designcheck/positionrec.h"

namespace vek::dc {

void AsdProcedure(std::uint16_t stepLimit, PositionRec& p, std::uint8_t forceUnit,
                  std::uint8_t lengthUnit);
void LrfdProcedure(std::uint16_t stepLimit, PositionRec& p, std::uint8_t forceUnit,
                   std::uint8_t lengthUnit);

}  // namespace vek::dc
