#include <gtest/gtest.h>

#include "model/kindsandgrades.h"

namespace vek {
namespace {

TEST(KindsAndGrades, LoadKindNamesBothWays) {
  EXPECT_EQ(LoadKindName(1), "TINHTAI");
  EXPECT_EQ(LoadKindName(6), "CAUTRUCDmax");
  EXPECT_EQ(LoadKindName(13), "DONGDAT1<=");
  for (int k : {0, 14, -1, 255}) EXPECT_EQ(LoadKindName(k), "KhongTen") << k;
  const std::pair<const char*, int> names[] = {
      {"TINHTAI", 1},     {"giox=>", 4},      {"GIOX<=", 5},     {"CAUTRUCDMAX", 6},
      {"cautrucdmax", 6}, {"CAUTRUCT2<=", 11}, {"DONGDAT1<=", 13}, {"KhongTen", 1},
      {"abc", 1},         {"", 1}};
  for (const auto& [name, kind] : names) EXPECT_EQ(LoadKindFromName(name), kind) << name;
  for (int k = 1; k <= kLoadCaseKindCount; ++k) EXPECT_EQ(LoadKindFromName(LoadKindName(k)), k);
}

TEST(KindsAndGrades, DefaultCombinationFactorsByKind) {
  struct Case {
    int kind;
    std::array<double, 4> expected;  // from 2, 2, 2, 2
  };
  const Case cases[] = {{1, {1, 1, 1, 0.95}}, {2, {1, 0.9, 1, 0.8}}, {3, {1, 0.9, 1, 0.8}},
                        {4, {1, 0.9, 2, 2}},  {5, {1, 0.9, 2, 2}},   {11, {1, 0.9, 2, 2}},
                        {12, {2, 2, 1, 1}},   {13, {2, 2, 1, 1}},    {0, {2, 2, 2, 2}},
                        {14, {2, 2, 2, 2}}};
  for (const auto& c : cases) {
    TLoadCaseDef d{static_cast<TLoadCaseKind>(c.kind), 2, 2, 2, 2, 12};
    SetDefaultCombinationFactors(d);
    EXPECT_EQ((std::array<double, 4>{d.BasicMain, d.BasicAdditional, d.SpecialMain,
                                     d.SpecialAdditional}),
              c.expected)
        << "kind " << c.kind;
    EXPECT_EQ(d.Kind, c.kind);
    EXPECT_EQ(d.CraneBar, 12);
  }
}

TEST(KindsAndGrades, SteelGradesAndCraneCapacities) {
  EXPECT_EQ(SteelGradeIndex("BCT3KP2-G"), 0);
  EXPECT_EQ(SteelGradeIndex("bct3kp2-t"), 0);  // exact comparison
  EXPECT_EQ(SteelGradeIndex("BCT3KP2-T"), 1);
  EXPECT_EQ(SteelGradeIndex("10XCHD-G"), 12);
  EXPECT_EQ(SteelGradeIndex(""), 0);
  EXPECT_EQ(CraneCapacityIndex("5"), 0);
  EXPECT_EQ(CraneCapacityIndex("7"), 0);
  EXPECT_EQ(CraneCapacityIndex("75"), 6);
  EXPECT_EQ(CraneCapacityIndex("250"), 11);
}

TEST(KindsAndGrades, MaterialByNameCopiesTheFirstMatch) {
  auto& m = Model();
  m.Materials.push_back(TVlThanh{"THEP1", "THEP1", 2.1e7, 21000});
  m.Materials.push_back(TVlThanh{"THEP2", "THEP2", 2.0e7, 23000});
  m.Materials.push_back(TVlThanh{"THEP2", "THEP2", 1.0, 1.0});
  TVlThanh current{"OLD", "OLD", 5};
  EXPECT_TRUE(MaterialByName("THEP2", current));
  EXPECT_EQ(current.R, 23000);
  EXPECT_FALSE(MaterialByName("thep1", current));
  EXPECT_EQ(current.Name, "THEP2");  // unchanged
}

TEST(KindsAndGrades, SectionInertiaOfWeldedISections) {
  // Symmetric: the centroid lies at mid-height.
  EXPECT_DOUBLE_EQ(ComputeISectionInertia(6, 500, 200, 200, 10, 10),
                   6 * 480.0 * 480 * 480 / 12 + 2 * (200 * 1000.0 / 12 + 2000 * 245.0 * 245));
  // Unequal flanges: H 600, flange 1 300 x 20, flange 2 200 x 12, web 8 (mm). By hand, measured
  // from the outer face of flange 2: areas 2400, 4544, 6000 at 6, 296, 590; centroid 378.509...
  const double parts[3][4] = {{200, 12, 2400, 6}, {8, 568, 4544, 296}, {300, 20, 6000, 590}};
  double area = 0, moment = 0;
  for (const auto& p : parts) area += p[2], moment += p[2] * p[3];
  const double yc = moment / area;
  double expected = 0;
  for (const auto& p : parts) expected += p[0] * p[1] * p[1] * p[1] / 12 + p[2] * (p[3] - yc) * (p[3] - yc);
  EXPECT_NEAR(ComputeISectionInertia(8, 600, 300, 200, 20, 12), expected, expected * 1e-12);
  // The flanges swapped give the same inertia.
  EXPECT_NEAR(ComputeISectionInertia(8, 600, 200, 300, 12, 20), expected, expected * 1e-12);
  EXPECT_NEAR(expected, 7.5473e8, 0.0001e8);
}

}  // namespace
}  // namespace vek
