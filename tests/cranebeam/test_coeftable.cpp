#include <gtest/gtest.h>

#include "common/cranetables.h"
#include "cranebeam/coeftable.h"
#include "tabledir.h"

namespace vek::cranebeam {
namespace {

TEST(CoefficientTable, FieldsOfALine) {
  EXPECT_EQ(ExtractField("lbl 1 2.5 3", 0), "lbl");
  EXPECT_EQ(ExtractField("lbl 1 2.5 3", 2), "2.5");
  EXPECT_EQ(ExtractField("lbl 1 2.5 3", 3), "3");
  EXPECT_EQ(ExtractField("lbl 1 2.5 3", 4), "");
  EXPECT_EQ(ExtractField("a  b c", 1), " b");  // two blanks act as one separator
  EXPECT_EQ(ExtractField("a  b c", 2), "c");
  EXPECT_EQ(ExtractField("a   b c", 1), " ");  // three blanks make a field of one blank
  EXPECT_EQ(ExtractField("a   b c", 2), "b");
  EXPECT_EQ(ExtractField(" x", 1), "x");
  EXPECT_EQ(ExtractField("a ", 1), "");
}

// Rows 1 and 3, columns 1, 2 and 4.
constexpr const char* kSmall =
    "T 3 4 1 1\r\n"
    "h - 1 2 4\r\n"
    "r 1 10 20 40\r\n"
    "r 3 30 60 120\r\n"
    "lines after the table are not read\r\n";

TEST(CoefficientTable, BilinearInsideOnKeysAndClampedOutside) {
  CoefficientTable t;
  ReadLookupTableFromBytes(kSmall, "mem", t);
  ASSERT_EQ(t.RowCount(), 2);
  ASSERT_EQ(t.ValueCount(), 3);
  struct Case {
    double a, b, expected;
  } cases[] = {
      {2, 3, 60},                    // inside: rows 30 and 90, halfway
      {1.5, 1.5, 22.5}, {1, 2, 20},  // on both keys
      {3, 4, 120},      {3, 3, 90},  // on a row key, between columns
      {0, 1.5, 15},  // below the first row: that row, interpolated along the columns
      {9, 3, 90},    // above the last row
      {2, -5, 20},   // left of the first column
      {0, 0, 10},    // corners
      {0, 10, 40},      {5, 0, 30}, {5, 10, 120},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(InterpolateTable(t, c.a, c.b), c.expected, 1e-12) << c.a << ", " << c.b;

  // One data row: interpolated along the columns whatever the row argument.
  ReadLookupTableFromBytes("T 2 3 1 1\nh - 0.8 2\nr 1 40 64\n", "mem", t);
  EXPECT_NEAR(InterpolateTable(t, 7, 1.1), 46, 1e-12);
}

TEST(CoefficientTable, BrokenTablesAreErrors) {
  const char* bad[] = {
      "T 4 4 1 1\nh - 1 2 4\nr 1 10 20 40\nr 3 30 60 120\n",  // one line short
      "T 3 4 1 1\nh - 1 2 4\nr 1 10 2x 40\nr 3 30 60 120\n",  // not a number
      "T 3 4 1 1\nh - 1 2\nr 1 10 20 40\nr 3 30 60 120\n",    // a column key missing
      "T 3 4 0 1\nh - 1 2 4\n",                               // no key field
      "T three 4 1 1\n",
  };
  for (const char* text : bad) {
    CoefficientTable t;
    EXPECT_THROW(ReadLookupTableFromBytes(text, "mem", t), CraneTableError) << text;
  }
  EXPECT_THROW(LookUpCoefficient(test::FixtureDir() + "/bangtra/none.txt", 1, 1), CraneTableError);
}

}  // namespace
}  // namespace vek::cranebeam
