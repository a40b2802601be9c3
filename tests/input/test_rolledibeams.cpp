#include <gtest/gtest.h>

#include <algorithm>

#include "designcheck/steeltables.h"
#include "input/rolledibeams.h"
#include "model/globalmodel.h"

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
    EXPECT_EQ(choices[i], "I" + std::string(known[i].Name));
  // A stored name is found whatever its case; one the run does not know is not.
  EXPECT_EQ(RolledChoiceOfSection(choices, "I30A"), at("I30a"));
  EXPECT_EQ(RolledChoiceOfSection(choices, "i18a"), at("I18a"));
  EXPECT_EQ(RolledChoiceOfSection(choices, "I70B"), -1);
  EXPECT_EQ(RolledChoiceOfSection(choices, "ITH"), -1);
}

}  // namespace
}  // namespace vek
