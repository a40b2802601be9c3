// Wind pressure on bars after TCVN 2737-95. A wind load on a bar holds only an aerodynamic
// coefficient and an exposed width; these routines turn it into a linearly varying distributed
// load between the bar's ends from the model's wind definition (WindZone, TerrainType, WindCsn),
// the height of each end above BaseLevel and the terrain's height factor.
#pragma once
#include <cstdint>

#include "model/globalmodel.h"

namespace vek {

// Reference wind pressure W0 in daN/m2 of zone 1..5 (I..V) and sub-zone letter: I 55/65,
// II 83/95, III 110/125 for sub-zone 'A'/any other, IV 155, V 185; 0 for any other zone.
double ReferenceWindPressure(int zone, char subZone);

// Height factor k at height z metres above the base for terrain 'A', 'B' or 'C':
// 1.844 (z / Zg)^(2m) with (m, Zg) = A (0.07, 250), B (0.09, 300), C (0.14, 400); heights below
// 3 m take the 3 m value, as the height table of TCVN 2737-95 does (terrain B: 0.80 up to 3 m).
// Another terrain letter throws WindDefinitionError.
inline constexpr double kLowestWindHeight = 3.0;  // metres
double WindHeightFactor(char terrain, double z);

// The wind profile of one bar in tonnes per metre: heights zStart, zEnd in metres above the base,
// the exposed width in metres. Sets the first two (position, value) pairs of profile: start
// position and load, end position and load (positions as fractions of the bar); the part of a bar
// below the base carries no wind, so a bar that crosses the base level starts or ends where it
// crosses, and a bar entirely below the base gets zeros. The kind and the other pairs are left.
void WindLoadAtEnds(std::uint8_t zone, char subZone, char terrain, TBarLoad& profile,
                    double loadFactor, double zEnd, double zStart, double coefficient,
                    double width);

// The profile of wind load `item` (1-based) of load case `loadCase` on a bar of the model `m` (or
// of the global model), in the model's units of force per length. Throws WindDefinitionError when
// the model has no complete wind definition (terrain 1 to 3, zone I to V, a sub-zone letter),
// ModelLimitError when the bar has no such load.
void ComputeBarWindLoad(const TModel& m, const TGraphLine& bar, int loadCase, int item,
                        TBarLoad& profile);
void ComputeBarWindLoad(const TGraphLine& bar, int loadCase, int item, TBarLoad& profile);

}  // namespace vek
