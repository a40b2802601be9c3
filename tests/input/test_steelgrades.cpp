/*
 * Checks that SteelGradeProperties fills E, R, Rc, Ry, w, nu and alpha for a grade index, that the
 * grade table's names match the dialogs' name list in order, and that an index outside the table
 * leaves all seven outputs as they were.
 */
#include <gtest/gtest.h>

#include "common/steelgrades.h"
#include "model/kindsandgrades.h"

namespace vek {
namespace {

// One row of expected strengths per index; E, w, nu and alpha are expected to be the same for
// every grade.
struct GradeCase {
  int index;
  double r, rc, ry;
};

TEST(SteelGrades, PropertiesByIndexInTonnesAndMetres) {
  const GradeCase cases[] = {{0, 21500, 12500, 22500},
                             {2, 23000, 13000, 23500},
                             {6, 29000, 17000, 30500},
                             {9, 33500, 20500, 36500},
                             {12, 33500, 20500, 39000}};
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.index);
    double e = 0, r = 0, rc = 0, ry = 0, w = 0, nu = 0, alpha = 0;
    SteelGradeProperties(c.index, e, r, rc, ry, w, nu, alpha);
    EXPECT_EQ(e, 21000000);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(ry, c.ry);
    EXPECT_EQ(w, 7.85);
    EXPECT_EQ(nu, 0.3);
    EXPECT_EQ(alpha, 0.000001);
  }
  // The grade lists of the dialogs and the look-up by name share the order of the table.
  for (int i = 0; i < kSteelGradeCount; ++i)
    EXPECT_EQ(kSteelGrades[static_cast<std::size_t>(i)].Name,
              kSteelGradeNames[static_cast<std::size_t>(i)]);
  // Grades of equal values.
  for (auto [a, b] : {std::pair{3, 5}, {1, 7}}) {
    // Grades 3 and 5, and grades 1 and 7, must carry equal R, Rc and Ry.
    EXPECT_EQ(kSteelGrades[static_cast<std::size_t>(a)].R, kSteelGrades[static_cast<std::size_t>(b)].R);
    EXPECT_EQ(kSteelGrades[static_cast<std::size_t>(a)].Rc, kSteelGrades[static_cast<std::size_t>(b)].Rc);
    EXPECT_EQ(kSteelGrades[static_cast<std::size_t>(a)].Ry, kSteelGrades[static_cast<std::size_t>(b)].Ry);
  }
}

TEST(SteelGrades, IndexOutsideTheTableLeavesTheOutputs) {
  for (int index : {-1, 13, 255}) {
    // Seeded with 1 to 7, so any write to an output would show as a changed value.
    double v[7] = {1, 2, 3, 4, 5, 6, 7};
    SteelGradeProperties(index, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(v[i], i + 1) << index;
  }
}

}  // namespace
}  // namespace vek
