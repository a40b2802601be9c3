/*
 * Turns a bar's wind load, whose Val1 is an aerodynamic coefficient and Val2 an exposed width,
 * into a linearly varying distributed load. ComputeBarWindLoad reads the zone and sub-zone from
 * the model's WindZone text and the terrain from TerrainType. It measures each end's height above
 * BaseLevel in metres and hands these to WindLoadAtEnds. WindLoadAtEnds takes W0 from
 * ReferenceWindPressure and a factor per end from WindHeightFactor. Its tonnes per metre are then
 * scaled to the model's force per length unit.
 */
#include "model/windpressure.h"

#include <cmath>
#include <string>

#include "common/thuvien.h"
#include "common/units.h"
#include "model/modelupkeep.h"

namespace vek {

double ReferenceWindPressure(int zone, char subZone) {
  const bool a = subZone == 'A';
  switch (zone) {
    case 1: return a ? 55 : 65;
    case 2: return a ? 83 : 95;
    case 3: return a ? 110 : 125;
    case 4: return 155;
    case 5: return 185;
    default: return 0;
  }
}

double WindHeightFactor(char terrain, double z) {
  double m = 0, zg = 0;
  switch (terrain) {
    case 'A': m = 0.07, zg = 250; break;
    case 'B': m = 0.09, zg = 300; break;
    case 'C': m = 0.14, zg = 400; break;
    default:
      throw WindDefinitionError(std::string("terrain type '") + terrain + "' is none of A, B, C");
  }
  // The standard's height table starts at 3 m: lower heights take the 3 m value.
  if (z < kLowestWindHeight) z = kLowestWindHeight;
  // Worked example for terrain B: at 10 m, 1.844 (10/300)^0.18 is about 1.00; at 3 m it is about
  // 0.80.
  return 1.844 * std::pow(z / zg, 2 * m);
}

void WindLoadAtEnds(std::uint8_t zone, char subZone, char terrain, TBarLoad& profile,
                    double loadFactor, double zEnd, double zStart, double coefficient,
                    double width) {
  const double w0 = ReferenceWindPressure(zone, subZone);
  if (zStart < 0 && zEnd < 0) {
    profile.Pos1 = profile.Val1 = profile.Pos2 = profile.Val2 = 0;
    return;
  }
  const double d = std::fabs(zEnd - zStart);
  double startPos = 0, endPos = 1;
  // A bar crossing the base is cut where it crosses. With zStart 2 and zEnd -1, d is 3, so endPos
  // is 1 - 1/3 = 0.667, and the end load is taken at height 0, which means the 3 m factor.
  if (zStart >= 0 && zEnd < 0) {
    endPos = 1 - std::fabs(zEnd) / d;
    zEnd = 0;
  } else if (zStart < 0) {
    startPos = std::fabs(zStart) / d;
    zStart = 0;
  }
  const double t = loadFactor * w0 / units::kKgPerTonne;  // tonnes per square metre
  profile.Pos1 = startPos;
  profile.Val1 = WindHeightFactor(terrain, zStart) * t * coefficient * width;
  profile.Pos2 = endPos;
  profile.Val2 = WindHeightFactor(terrain, zEnd) * t * coefficient * width;
}

void ComputeBarWindLoad(const TGraphLine& bar, int loadCase, int item, TBarLoad& profile) {
  ComputeBarWindLoad(Model(), bar, loadCase, item, profile);
}

void ComputeBarWindLoad(const TModel& m, const TGraphLine& bar, int loadCase, int item,
                        TBarLoad& profile) {
  if (m.TerrainType < kTerrainA || m.TerrainType > kTerrainC)
    throw WindDefinitionError("bar " + std::to_string(bar.Number) +
                              " carries wind loads but the model has no wind definition");
  // The text is split at the comma into FieldBuf[1] and FieldBuf[2]. For example, "II,B" gives
  // zone 2 and sub-zone 'B'.
  SplitIntoFieldsN(m.WindZone, ',', 2);
  static const char* const kNumerals[] = {"I", "II", "III", "IV", "V"};
  int zone = 0;
  for (int z = 1; z <= 5; ++z)
    if (FieldBuf[1] == kNumerals[z - 1]) zone = z;
  if (zone == 0 || FieldBuf[2].empty())
    throw WindDefinitionError("the wind zone \"" + m.WindZone + "\" is not a zone I to V with a sub-zone");
  const char subZone = FieldBuf[2][0];
  // TerrainType kTerrainA, kTerrainA + 1 and kTerrainA + 2 become the letters 'A', 'B' and 'C'.
  const char terrain = static_cast<char>('A' + (m.TerrainType - kTerrainA));

  const TBarLoad& load = bar.Loads[loadCase].At1(static_cast<std::size_t>(item));
  const double lengthFactor = m.LengthUnitFactor;
  // Heights and the width (Val2) are divided by LengthUnitFactor to give metres, the units
  // WindLoadAtEnds and the height factor expect.
  const double zStart = (StartNodeOf(m, bar).Z - m.BaseLevel) / lengthFactor;
  const double zEnd = (EndNodeOf(m, bar).Z - m.BaseLevel) / lengthFactor;
  // zEnd is passed before zStart, the order the signature takes.
  WindLoadAtEnds(static_cast<std::uint8_t>(zone), subZone, terrain, profile, m.WindCsn, zEnd,
                 zStart, load.Val1, load.Val2 / lengthFactor);
  // Tonnes per metre to the model's force per length unit.
  const double toModelUnits = m.ForceUnitFactor / lengthFactor;
  profile.Val1 *= toModelUnits;
  profile.Val2 *= toModelUnits;
}

}  // namespace vek
