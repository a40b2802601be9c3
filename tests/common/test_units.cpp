#include <gtest/gtest.h>

#include <cmath>

#include "common/units.h"

namespace vek::units {
namespace {

// Every unit a model file names, both ways, and words that are none.
TEST(Units, WordsAndFactorsOfTheModelsUnits) {
  const struct {
    const char* word;
    int force, length;
    const char* symbol;
  } cases[] = {{"T", 1, 0, "T"},       {"KN", 10, 0, "kN"},   {"KG", 1000, 0, "kG"},
               {"N", 10000, 0, "N"},   {"G", 100000, 0, "g"}, {"M", 0, 1, "m"},
               {"CM", 0, 100, "cm"},   {"MM", 0, 1000, "mm"}, {"kN", 0, 0, ""},
               {"KIP", 0, 0, ""},      {"", 0, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(ForceUnitFactor(c.word), c.force);
    EXPECT_EQ(LengthUnitFactor(c.word), c.length);
    if (c.force) {
      EXPECT_EQ(ForceUnitWord(c.force), c.word);
      EXPECT_EQ(ForceUnitSymbol(c.force), c.symbol);
    }
    if (c.length) {
      EXPECT_EQ(LengthUnitWord(c.length), c.word);
      EXPECT_EQ(LengthUnitSymbol(c.length), c.symbol);
    }
  }
  EXPECT_EQ(ForceUnitWord(0), "");
  EXPECT_EQ(LengthUnitWord(10), "");
  // A factor that is no unit is shown as the tonne and the metre.
  EXPECT_EQ(ForceUnitSymbol(0), "T");
  EXPECT_EQ(LengthUnitSymbol(10), "m");
  // A model length unit in millimetres: M 1000, CM 10, MM 1.
  EXPECT_EQ(MillimetresPerUnit(1), 1000);
  EXPECT_EQ(MillimetresPerUnit(100), 10);
  EXPECT_EQ(MillimetresPerUnit(1000), 1);
}

// One stress, 21000 T/m2 (210 MPa, 2100 kG/cm2), in each of the model's units: T/m2, kN/cm2
// (21000 x 10 / 100^2 = 21), N/mm2 (21000 x 10000 / 1000^2 = 210), kG/cm2 (x 1000 / 100^2).
TEST(Units, AStressInEachOfTheModelsUnits) {
  const struct {
    int force, length;
    double stress;
  } cases[] = {
      {1, 1, 21000}, {10, 100, 21}, {10000, 1000, 210}, {1000, 100, 2100}, {10, 1, 210000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.force) + " " + std::to_string(c.length));
    EXPECT_DOUBLE_EQ(ModelStress(21000, c.force, c.length), c.stress);
    EXPECT_DOUBLE_EQ(c.stress / StressFactor(c.force, c.length), 21000);
    EXPECT_DOUBLE_EQ(TonnesPerSquareMetre(c.stress, c.force, c.length), 21000);
    EXPECT_DOUBLE_EQ(KgPerSquareCm(c.stress, c.force, c.length), 2100);
    EXPECT_DOUBLE_EQ(c.stress * MpaPerModelStress(c.force, c.length), 210);
  }
  // 7.85 T/m3 in kN/cm3: 78.5 / 100^3.
  EXPECT_DOUBLE_EQ(ModelUnitWeight(kSteelUnitWeight, 10, 100), 7.85e-5);
  EXPECT_EQ(kSteelKgPerCubicMetre, 7850);
}

TEST(Units, DegreesAndRadians) {
  EXPECT_DOUBLE_EQ(180 * kRadiansPerDegree, std::acos(-1.0));
  EXPECT_DOUBLE_EQ(std::acos(-1.0) * kDegreesPerRadian, 180);
  EXPECT_EQ(std::nearbyint(static_cast<float>(330 * kRadiansPerDegree) * kDegreesPerRadian), 330);
  // 30 degrees is pi/6, pi/2 is 90 degrees, 900 tenths of a degree.
  const double pi = std::acos(-1.0);
  EXPECT_DOUBLE_EQ(Radians(30), pi / 6);
  EXPECT_DOUBLE_EQ(Degrees(pi / 2), 90);
  EXPECT_DOUBLE_EQ(TenthsOfDegree(pi / 2), 900);
  EXPECT_DOUBLE_EQ(Degrees(Radians(-37.5)), -37.5);
}

// The design codes' units, every pair both ways against hand values (row: to, column: from): the
// inch 25.4 mm, the kip 4.4482216152605 kN, the tonne-force 10 kN.
TEST(Units, CodedLengthFactorsEveryPair) {
  const double table[4][4] = {
      {1, 0.01, 0.001, 0.0254},
      {100, 1, 0.1, 2.54},
      {1000, 10, 1, 25.4},
      {39.37007874015748, 0.3937007874015748, 0.03937007874015748, 1},
  };
  for (std::uint8_t to = kLengthM; to <= kLengthINCHES; ++to)
    for (std::uint8_t from = kLengthM; from <= kLengthINCHES; ++from) {
      SCOPED_TRACE(testing::Message() << "from " << int(from) << " to " << int(to));
      const double f = LengthConversionFactor(from, to);
      EXPECT_NEAR(f, table[to - 1][from - 1], 1e-15 * table[to - 1][from - 1]);
      EXPECT_NEAR(f * LengthConversionFactor(to, from), 1.0, 1e-15);
    }
  // Between metric units the factor is the decimal itself.
  EXPECT_EQ(LengthConversionFactor(kLengthMM, kLengthM), 0.001);
  EXPECT_EQ(LengthConversionFactor(kLengthCM, kLengthMM), 10.0);
  EXPECT_EQ(LengthConversionFactor(kLengthINCHES, kLengthMM), kMillimetresPerInch);
}

TEST(Units, CodedForceFactorsEveryPair) {
  const double table[6][6] = {
      {1, 0.001, 1e-6, 0.1, 1e-4, 0.44482216152605},
      {1000, 1, 0.001, 100, 0.1, 444.82216152605},
      {1e6, 1000, 1, 1e5, 100, 444822.16152605},
      {10, 0.01, 1e-5, 1, 0.001, 4.4482216152605},
      {10000, 10, 0.01, 1000, 1, 4448.2216152605},
      {2.248089430997105, 0.0022480894309971047, 2.248089430997105e-06, 0.22480894309971047,
       0.00022480894309971047, 1},
  };
  for (std::uint8_t to = kForceT; to <= kForceKIP; ++to)
    for (std::uint8_t from = kForceT; from <= kForceKIP; ++from) {
      SCOPED_TRACE(testing::Message() << "from " << int(from) << " to " << int(to));
      const double f = ForceConversionFactor(from, to);
      EXPECT_NEAR(f, table[to - 1][from - 1], 1e-15 * table[to - 1][from - 1]);
      EXPECT_NEAR(f * ForceConversionFactor(to, from), 1.0, 1e-15);
    }
  EXPECT_DOUBLE_EQ(ForceConversionFactor(kForceKIP, kForceKN), kKilonewtonsPerKip);
  EXPECT_EQ(ForceConversionFactor(kForceN, kForceG), 100.0);
}

TEST(Units, CodesOutsideTheListsGiveOne) {
  for (int bad : {0, 5, 7, 255}) {
    EXPECT_EQ(LengthConversionFactor(std::uint8_t(bad), kLengthMM), 1.0);
    EXPECT_EQ(LengthConversionFactor(kLengthCM, std::uint8_t(bad)), 1.0);
  }
  for (int bad : {0, 7, 255}) {
    EXPECT_EQ(ForceConversionFactor(std::uint8_t(bad), kForceKN), 1.0);
    EXPECT_EQ(ForceConversionFactor(kForceT, std::uint8_t(bad)), 1.0);
  }
}

}  // namespace
}  // namespace vek::units
