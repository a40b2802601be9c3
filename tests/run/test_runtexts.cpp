// The run texts and the banner of the run log.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/runlog.h"
#include "run/runtexts.h"
#include "tests/support/runlog.h"

namespace vek {
namespace {

using testsupport::RecordingRunLog;

TEST(RunTexts, BannerAndRanges) {
  EXPECT_EQ(GetRunText(1, 53), "    CHUONG TRINH PHAN TICH VA THIET KE KHUNG THEP VEK");
  EXPECT_EQ(GetRunText(2, 53), "      VEK-STRUCTURAL ANALYSIS AND DESIGN FABRICATE STEEL FRAME");
  // Rows 54 to 56 complete the banner in both columns, and each text must be non-empty printable
  // ASCII with no lower-case letters.
  for (std::uint16_t row = 54; row <= 56; ++row)
    for (std::uint8_t column = 1; column <= 2; ++column) {
      const std::string text = GetRunText(column, row);
      EXPECT_FALSE(text.empty()) << row;
      for (char c : text) EXPECT_FALSE(c >= 'a' && c <= 'z') << text;  // capitals, no marks
      for (char c : text) EXPECT_GE(static_cast<unsigned char>(c), 32u) << text;
      for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 128u) << text;
    }
  // Column 0 and rows 0 and 99 give an empty string instead of throwing.
  EXPECT_EQ(GetRunText(0, 53), "");
  EXPECT_EQ(GetRunText(1, 0), "");
  EXPECT_EQ(GetRunText(2, 99), "");
  // Row 100 and column 3 are out of range and throw std::out_of_range.
  EXPECT_THROW(GetRunText(1, 100), std::out_of_range);
  EXPECT_THROW(GetRunText(3, 53), std::out_of_range);

  // The sink is created before LogRunBanner so that it records the four logged lines.
  RecordingRunLog sink;
  LogRunBanner();
  ASSERT_EQ(sink.lines.size(), 4u);
  // row - 53 maps row 53 to the first logged line and row 56 to the fourth.
  for (std::uint16_t row = 53; row <= 56; ++row)
    EXPECT_EQ(sink.lines[row - 53], GetRunText(1, row));  // plain lines, Vietnamese always
}

}  // namespace
}  // namespace vek
