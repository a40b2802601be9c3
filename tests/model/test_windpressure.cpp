#include <gtest/gtest.h>

#include "model/windpressure.h"
#include "tests/support/modelbuilders.h"

namespace vek {
namespace {

using testsupport::AddBar;
using testsupport::AddNode;

TEST(WindPressure, HeightFactorByTerrain) {
  // k = 1.844 (z / Zg)^(2m), to four decimals; the height table of TCVN 2737-95 (table 5) gives
  // the same values to two and starts at 3 m (A 1.00, B 0.80, C 0.47), so every height below 3 m
  // takes the 3 m value.
  struct Case {
    char terrain;
    double z, k;
  };
  const Case cases[] = {{'A', 3, 0.9928},   {'A', 0.2, 0.9928}, {'A', 0, 0.9928},
                        {'A', -3, 0.9928},  {'A', 5, 1.0664},   {'A', 20, 1.2948},
                        {'A', 100, 1.6220}, {'B', 0.1, 0.8049}, {'B', 2.99, 0.8049},
                        {'B', 3, 0.8049},   {'B', 10, 0.9997},  {'B', 40, 1.2831},
                        {'C', 0.2, 0.4686}, {'C', 3, 0.4686},   {'C', 10, 0.6564},
                        {'C', 40, 0.9677},  {'C', 100, 1.2508}};
  for (const auto& c : cases)
    EXPECT_NEAR(WindHeightFactor(c.terrain, c.z), c.k, 5e-5) << c.terrain << " at " << c.z;
  // Just above 3 m the formula takes over without a step.
  EXPECT_NEAR(WindHeightFactor('B', 3.001), WindHeightFactor('B', 3), 1e-4);
  EXPECT_GT(WindHeightFactor('B', 3.001), WindHeightFactor('B', 3));
  EXPECT_THROW(WindHeightFactor('D', 10), WindDefinitionError);
}

TEST(WindPressure, ReferencePressureByZone) {
  const std::tuple<int, char, double> cases[] = {{1, 'A', 55},  {1, 'B', 65},  {2, 'A', 83},
                                                 {2, 'B', 95},  {3, 'A', 110}, {3, 'B', 125},
                                                 {4, 'A', 155}, {4, 'B', 155}, {5, 'A', 185},
                                                 {5, 'B', 185}, {0, 'A', 0},   {6, 'B', 0}};
  for (const auto& [zone, sub, w0] : cases)
    EXPECT_EQ(ReferenceWindPressure(zone, sub), w0) << zone << sub;
}

// A model in the given units with the wind definition II,B, terrain B, load factor 1.2, one bar
// between heights zStart and zEnd (model length units) and one wind load on it: coefficient 0.8,
// exposed width 6 m.
void MakeWindModel(int forceFactor, int lengthFactor, double baseLevel, double zStart,
                   double zEnd) {
  auto& m = Model();
  m.ForceUnitFactor = forceFactor;
  m.LengthUnitFactor = lengthFactor;
  m.BaseLevel = baseLevel;
  m.WindZone = "II,B";
  m.TerrainType = kTerrainB;
  m.WindCsn = 1.2;
  AddNode(1, 0, 0, zStart);
  AddNode(2, 0, 0, zEnd);
  AddBar(1, 1, 2).Loads[2].push_back(TBarLoad{29, 0, 0.8, 0, 6.0 * lengthFactor});
}

struct ProfileCase {
  const char* name;
  int force, length;           // unit factors
  double base, zStart, zEnd;   // model length units
  double pos1, val1, pos2, val2;  // expected, values in T/m
};

TEST(WindPressure, BarProfileInTheModelsUnits) {
  // Hand values in T/m: 1.2 x 0.095 x k x 0.8 x 6 with k(3) 0.804935 (also at the base: heights
  // below 3 m take the 3 m value), k(6) 0.91190, k(10) 0.99972 for terrain B; between the ends
  // the profile is linear. In the model's units the load is T/m x force factor / length factor
  // (KN,CM: 1 T/m = 0.1 kN/cm).
  const double atBase = 0.440461, at6 = 0.498991, at10 = 0.547048;
  const ProfileCase cases[] = {
      {"column, T,M", 1, 1, 0, 0, 10, 0, atBase, 1, at10},
      {"column, KN,CM", 10, 100, 0, 0, 1000, 0, atBase, 1, at10},
      {"column, KN,MM", 10, 1000, 0, 0, 10000, 0, atBase, 1, at10},
      {"crossing the base upwards, T,M", 1, 1, 0, -2, 6, 0.25, atBase, 1, at6},
      {"crossing the base upwards, KN,CM", 10, 100, 200, 0, 800, 0.25, atBase, 1, at6},
      {"crossing the base downwards, KN,CM", 10, 100, 200, 800, 0, 0, at6, 0.75, atBase},
      {"below the base, T,M", 1, 1, 5, 0, 4, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ResetModel();
    MakeWindModel(c.force, c.length, c.base, c.zStart, c.zEnd);
    TBarLoad profile{27, 9, 9, 9, 9, 7, 7, 7, 7};
    ComputeBarWindLoad(Model().Bars[0], 2, 1, profile);
    const double toModel = double(c.force) / c.length;
    EXPECT_NEAR(profile.Pos1, c.pos1, 1e-12) << c.name;
    EXPECT_NEAR(profile.Pos2, c.pos2, 1e-12) << c.name;
    EXPECT_NEAR(profile.Val1, c.val1 * toModel, 1e-6 * toModel) << c.name;
    EXPECT_NEAR(profile.Val2, c.val2 * toModel, 1e-6 * toModel) << c.name;
    EXPECT_EQ(profile.Kind, 27) << c.name;  // the caller's kind and the other pairs stay
    EXPECT_EQ(profile.Pos3, 7) << c.name;
    EXPECT_EQ(profile.Val4, 7) << c.name;
    // The same of a model of the caller's own, whatever the program holds.
    const TModel own = Model();
    ResetModel();
    TBarLoad ownProfile{27, 9, 9, 9, 9, 7, 7, 7, 7};
    ComputeBarWindLoad(own, own.Bars[0], 2, 1, ownProfile);
    EXPECT_EQ(ownProfile, profile) << c.name;
  }
}

TEST(WindPressure, ZonesIVAAndIVBGiveTheSameLoad) {
  MakeWindModel(1, 1, 0, 0, 10);
  TBarLoad a, b;
  Model().WindZone = "IV,A";
  ComputeBarWindLoad(Model().Bars[0], 2, 1, a);
  Model().WindZone = "IV,B";
  ComputeBarWindLoad(Model().Bars[0], 2, 1, b);
  EXPECT_EQ(a, b);
  EXPECT_NEAR(a.Val1, 1.2 * 0.155 * 0.804935 * 0.8 * 6, 1e-6);
}

TEST(WindPressure, AMissingWindDefinitionOrLoadIsAnError) {
  MakeWindModel(1, 1, 0, 0, 10);
  TBarLoad p;
  auto& m = Model();
  EXPECT_THROW(ComputeBarWindLoad(m.Bars[0], 2, 2, p), ModelLimitError);  // no second load
  EXPECT_THROW(ComputeBarWindLoad(m.Bars[0], 51, 1, p), ModelLimitError);
  for (const char* zone : {"", "VI,B", "II", "II,"}) {
    m.WindZone = zone;
    EXPECT_THROW(ComputeBarWindLoad(m.Bars[0], 2, 1, p), WindDefinitionError) << zone;
  }
  m.WindZone = "II,B";
  for (int terrain : {0, 4}) {
    m.TerrainType = static_cast<std::int16_t>(terrain);
    EXPECT_THROW(ComputeBarWindLoad(m.Bars[0], 2, 1, p), WindDefinitionError) << terrain;
  }
}

}  // namespace
}  // namespace vek
