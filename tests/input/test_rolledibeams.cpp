#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "designcheck/steeltables.h"
#include "input/rolledibeams.h"
#include "model/globalmodel.h"
#include "tests/support/rolledsection.h"

namespace vek {
namespace {

TEST(RolledIBeamTable, TheTwentySevenRowsOfTheSeries) {
  FillRolledIBeamTable();
  const auto& t = Program().RolledIBeams;
  ASSERT_EQ(t.size(), 27u);
  EXPECT_EQ(t[0].Name, "10");
  EXPECT_EQ(t[0].Values[0], 111);   // weight
  EXPECT_EQ(t[0].Values[7], 14.2);  // A
  EXPECT_EQ(t[26].Name, "70b");
  EXPECT_EQ(t[26].Values[1], 700);  // h
  EXPECT_EQ(t[26].Values[7], 234);  // A
  EXPECT_EQ(t[15].Name, "30a");
  EXPECT_EQ(t[15].Values[8], 7780);  // Ix
  EXPECT_EQ(t[15].Values[14], 2.95);  // iy
  for (const TDThep& row : t) {
    EXPECT_EQ(row.Values[15], 0) << row.Name;
    EXPECT_EQ(row.Values[16], 0) << row.Name;
  }
  const auto first = t;
  FillRolledIBeamTable();
  EXPECT_TRUE(first == Program().RolledIBeams);
}

// Every row agrees with its own dimensions as the design check's rows do
// (tests/designcheck/test_rolledrows.cpp): A, Ix, Wx, Sx, Iy, Wy worked out from h, b, s, t and
// the radii within 2 %, moduli and radii of gyration from the row's moments within 1.5 % (the
// rows I40 Wy 85.9, I55 ix 22.0 and I70 iy 3.96 were mistyped).
TEST(RolledIBeamTable, RowsAgreeWithTheirDimensions) {
  FillRolledIBeamTable();
  for (const TDThep& row : Program().RolledIBeams) {
    const auto& v = row.Values;  // weight, h, b, s, t, R, r, A, Ix, Wx, ix, Sx, Iy, Wy, iy
    const auto w = testsupport::RolledFromDimensions(v[1], v[2], v[3], v[4], v[5], v[6]);
    const double worked[] = {w.A, w.Ix, w.Wx, w.Sx, w.Iy, w.Wy};
    const int at[] = {7, 8, 9, 11, 12, 13};
    for (int k = 0; k < 6; ++k)
      EXPECT_LE(std::fabs(v[at[k]] - worked[k]), 0.02 * worked[k]) << row.Name << " value " << at[k];
    const double own[][2] = {{v[9], 2 * v[8] / (v[1] / 10)},
                             {v[13], 2 * v[12] / (v[2] / 10)},
                             {v[10], std::sqrt(v[8] / v[7])},
                             {v[14], std::sqrt(v[12] / v[7])}};
    for (const auto& [given, fromMoments] : own)
      EXPECT_LE(std::fabs(given - fromMoments), 0.015 * fromMoments) << row.Name << " " << given;
  }
}

TEST(RolledIBeamTable, TheDialogsOfferTheSectionsTheRunKnows) {
  const std::vector<std::string> choices = RolledSectionChoices();
  ASSERT_EQ(choices.size(), 23u);
  EXPECT_EQ(choices.front(), "I10");
  EXPECT_EQ(choices.back(), "I60");
  const auto at = [&](const char* name) {
    return std::find(choices.begin(), choices.end(), name) - choices.begin();
  };
  EXPECT_EQ(at("I18a"), at("I18") + 1);
  EXPECT_EQ(at("I33"), at("I30a") + 1);
  for (const char* beyond : {"I65", "I70", "I70a", "I70b"})
    EXPECT_EQ(at(beyond), static_cast<std::ptrdiff_t>(choices.size())) << beyond;
  // Exactly the design check's sections, in its order.
  const auto& known = dc::BuiltInRolledSections();
  for (std::size_t i = 0; i < choices.size(); ++i)
    EXPECT_EQ(choices[i], std::string(1, 'I').append(known[i].Name));
  // A stored name is found whatever its case; one the run does not know is not.
  EXPECT_EQ(RolledChoiceOfSection(choices, "I30A"), at("I30a"));
  EXPECT_EQ(RolledChoiceOfSection(choices, "i18a"), at("I18a"));
  EXPECT_EQ(RolledChoiceOfSection(choices, "I70B"), -1);
  EXPECT_EQ(RolledChoiceOfSection(choices, "ITH"), -1);
}

}  // namespace
}  // namespace vek
