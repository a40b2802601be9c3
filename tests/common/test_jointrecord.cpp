// The record tables of the connection types: where the ".lke" fields stand (the format the
// drawing reads, each field by its own name, a value written twice named apart), and the closing
// values laid out in their groups.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/jointrecord.h"

namespace vek {
namespace {

// Fields whose places the drawing's records keep (drawing/detailrecords.h): a value written
// twice (a member's flange width as the section's width, a bracket's width as the upper flange's,
// the slope of 13's bottom as its plate's), a 0 of the file, and the closing fields after the
// lines' named values.
TEST(JointRecordTable, FieldsStandWhereTheDrawingReadsThem) {
  struct Case {
    int code;
    std::string_view field;
    int line, index;
  } cases[] = {
      {1, "bf1", 1, 4},  {1, "bS", 2, 3},   {1, "tf1", 1, 3},  {1, "tfS", 2, 6},
      {1, "u1.2", 1, 2}, {2, "hR", 3, 6},   {5, "ea", 3, 6},   {7, "aF", 2, 12},
      {7, "tr", 3, 6},   {7, "twC", 3, 10}, {8, "tr", 4, 7},   {8, "twC", 4, 11},
      {9, "tr", 4, 5},   {9, "twC", 4, 9},  {10, "bS2", 2, 10}, {10, "aFR", 2, 24},
      {10, "twC", 3, 11}, {13, "aBR", 2, 14}, {13, "aP", 2, 15}, {17, "aLR", 2, 26},
      {17, "twC", 3, 11}, {20, "bU", 1, 8}, {20, "B", 2, 14},  {20, "gr", 2, 5},
      {21, "twP", 3, 5}, {21, "u4.5", 4, 5}, {22, "B", 1, 4},  {22, "bC", 2, 4},
      {25, "nA", 3, 4},  {25, "dha", 1, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::string(c.field));
    const std::optional<jointrecord::LkePlace> at = jointrecord::LkePlaceOf(c.code, c.field);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->line, c.line);
    EXPECT_EQ(at->index, c.index);
  }
  EXPECT_FALSE(jointrecord::LkePlaceOf(1, "0"));
  EXPECT_FALSE(jointrecord::LkePlaceOf(1, "hR"));
  EXPECT_FALSE(jointrecord::LkePlaceOf(16, "hw"));
}

// The closing values follow the extras in their groups, in the table's order whatever the order
// given; a group given in part, or without one before it, is refused; none given writes none.
TEST(JointRecordTable, ClosingValuesInTheirGroups) {
  using jointrecord::Closing;
  using V = std::vector<std::string>;
  EXPECT_EQ(Closing(7, {{"twC", "8"}, {"hr", "6"}, {"lr", "380"}, {"br", "96"}, {"tr", "18"},
                        {"hw", "9"}}),
            (V{"9", "18", "96", "380", "6", "8"}));
  EXPECT_EQ(Closing(7, {{"hw", "9"}}), V{"9"});
  EXPECT_EQ(Closing(10, {{"twC", "8"}, {"hw", "9"}}), (V{"9", "8"}));
  EXPECT_EQ(Closing(22, {{"B", "290"}}), V{"290"});
  EXPECT_TRUE(Closing(25, {}).empty());
  for (const jointrecord::Named& wrong :
       {jointrecord::Named{{"hw", "9"}, {"twC", "8"}}, {{"hw", "9"}, {"tr", "18"}},
        {{"twC", "8"}}, {{"hw", "9"}, {"hw", "9"}}, {{"hR", "450"}}}) {
    SCOPED_TRACE(wrong.front().first);
    EXPECT_THROW(Closing(7, wrong), std::logic_error);
  }
  EXPECT_EQ(jointrecord::ValueIndex(7, "twC"),
            jointrecord::ValueNames(7).size() + 5);  // after the web leg and the ribs
}

// The head line of a ".lke" record, each field where the drawing reads it ("3 2 1 8 0 931 6":
// node 3, type 2, mark 1, flange welds 8, passed at k 0.931, web welds 6); the dialog positions a
// refused record is laid out with: a type's table's, a base's with its node and type, and those of
// the types drawn by no detail.
TEST(JointRecordTable, HeadLineAndDialogPositions) {
  const std::string_view head[] = {"node", "code", "mark", "hf", "status", "k1000", "hfWeb"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(jointrecord::LkeHeadPlace(head[i]), i + 1) << head[i];
  EXPECT_THROW(jointrecord::LkeHeadPlace("k"), std::out_of_range);
  const struct {
    int code;
    std::size_t count;
  } cases[] = {{1, 6},  {4, 5},  {10, 17}, {13, 11}, {21, 25}, {22, 11}, {24, 13},
               {25, 14}, {11, 7}, {12, 15}, {16, 5},  {19, 15}, {0, 0},   {26, 0}};
  for (const auto& c : cases) EXPECT_EQ(jointrecord::PositionCount(c.code), c.count) << c.code;
  EXPECT_EQ(jointrecord::ValueIndex(24, "node"), 0u);
  EXPECT_EQ(jointrecord::ValueIndex(24, "bt"), 1u);
}

}  // namespace
}  // namespace vek
