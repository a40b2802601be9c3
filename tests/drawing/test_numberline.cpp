// The number-line parser: the repeat and group forms, comma lists, list heads and key=value
// lists, its two format messages, the limit of 40 values and the strict conversions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/messagesink.h"
#include "drawing/errors.h"
#include "drawing/numberline.h"

namespace vek::dwg {
namespace {

// Copies only the first count entries, so the comparison ignores the unused tail; the loop below
// checks that tail on its own.
std::vector<double> Values(const NumberValues& v) {
  return std::vector<double>(v.values.begin(), v.values.begin() + v.count);
}

struct LineCase {
  const char* line;
  std::vector<double> values;
  const char* message;  // the start of the one message, or null for none
};

TEST(NumberLine, ValuesAndMessagesOfATableOfLines) {
  const std::vector<LineCase> cases = {
      {"1 2 3", {1, 2, 3}, nullptr},
      {"  1.5   -2 +3\t", {1.5, -2, 3}, nullptr},
      {"4*100 5", {100, 100, 100, 100, 5}, nullptr},
      {"0*100 5", {5}, nullptr},
      {"-2*100 5", {5}, nullptr},
      {"(1 2 3)", {1, 2, 3}, nullptr},
      {"3(7 8)", {7, 8}, nullptr},  // a group is taken once
      {" (4 5)", {4, 5}, nullptr},
      {"1 x2", {}, "Có ký tự lạ ở dòng : 1 x2"},
      {"10 2x0", {}, "Có ký tự lạ ở dòng : 10 2x0"},
      {"10 20x", {}, "Có ký tự lạ ở dòng : 10 20x"},  // the last character is checked too
      {"1,5", {}, "Có ký tự lạ ở dòng : 1,5"},
      {"10 (20", {}, "Thiếu ( hoặc ) tại vị trí dòng : 10 (20"},
      {"10 20)", {}, "Thiếu ( hoặc ) tại vị trí dòng : 10 20)"},
      {"", {}, nullptr},
      {"1 2\t3", {1}, nullptr},  // a token holding a TAB is passed over
      // The general real format of the system's writers writes tiny values with an exponent.
      {"1E-5 2.5E3 -4e-2", {1e-5, 2500, -0.04}, nullptr},
  };
  for (const LineCase& c : cases) {
    // A fresh sink for each line, so each case sees only the messages its own line produced.
    RecordingMessageSink messages;
    const NumberValues v = ParseNumberLine(c.line);
    EXPECT_EQ(Values(v), c.values) << c.line;
    // Indexing is 1-based here: k runs from count + 1 up to kNumberValueCount, and every slot
    // after the last parsed value must read 0.
    for (int k = v.count + 1; k <= kNumberValueCount; ++k) EXPECT_EQ(v[k], 0) << c.line;
    if (c.message) {
      EXPECT_EQ(messages.messages, std::vector<std::string>{c.message}) << c.line;
    } else {
      EXPECT_TRUE(messages.messages.empty()) << c.line;
    }
  }
}

TEST(NumberLine, MoreThanFortyValuesKeepFortyWithOneMessage) {
  std::string line;
  // Builds "1 2 … 41 ", one value over the limit of 40.
  for (int i = 1; i <= 41; ++i) line += std::to_string(i) + " ";
  // Three ways past the limit: a plain list, a repeat that crosses it (39 + 5 = 44), and a repeat
  // count of a billion; each keeps 40 values and gives one message.
  for (const std::string& l : {line, std::string("39*1 5*2"), std::string("1000000000*7")}) {
    RecordingMessageSink messages;
    const NumberValues v = ParseNumberLine(l);
    EXPECT_EQ(v.count, 40) << l;
    ASSERT_EQ(messages.messages.size(), 1u) << l;
    EXPECT_EQ(messages.messages[0], "Có quá 40 số ở dòng : " + l);
  }
  const NumberValues counted = ParseNumberLine(line);
  // Slot 40 holds the 40th value, 40; the 41st value is dropped, so slot 41 stays 0.
  EXPECT_EQ(counted[40], 40);
  EXPECT_EQ(counted[41], 0);
  // 39 ones fill slots 1 to 39, so slot 40 takes the first of the 2s.
  EXPECT_EQ(ParseNumberLine("39*1 5*2")[40], 2);
}

TEST(NumberLine, TokensThatMustBeNumbersThrow) {
  RecordingMessageSink messages;
  // Each line has a token that must convert to a number and cannot, so parsing throws instead of
  // reporting through the sink.
  for (const char* line : {"-", "1.2.3", "2.5(1 2)", "*5", "2*-", "1 E"})
    EXPECT_THROW(ParseNumberLine(line), DrawingConversionError) << line;
  EXPECT_TRUE(messages.messages.empty());
}

TEST(NumberLine, CommaListsListHeadsAndKeyValueLists) {
  EXPECT_EQ(ParseCommaList(" 1, 5,9 "), (std::vector<double>{1, 5, 9}));
  // An unreadable entry and the empty entry after a trailing comma both read 0.
  EXPECT_EQ(ParseCommaList("1,x,3,"), (std::vector<double>{1, 0, 3, 0}));
  EXPECT_EQ(ParseCommaList(""), (std::vector<double>{0}));

  // A list head with no number list gives a count of 0 and no values; a comma list gives its own
  // count.
  const ListHead all = ParseListHead("TC KIEU=3");
  EXPECT_EQ(all.ListCount, 0);
  EXPECT_TRUE(all.values.empty());
  const ListHead three = ParseListHead("  1,5,9 KIEU=3");
  EXPECT_EQ(three.ListCount, 3);
  EXPECT_EQ(three.values, (std::vector<double>{1, 5, 9}));
  EXPECT_EQ(ParseListHead("12,14").values, (std::vector<double>{12, 14}));

  EXPECT_EQ(ParseKeyValueList("A=50 B=20 C=2.5"), (std::vector<double>{50, 20, 2.5}));
  // A value that is not a number reads 0 and keeps its place in the list.
  EXPECT_EQ(ParseKeyValueList("TL=100  TLCT=x TEXT=3"), (std::vector<double>{100, 0, 3}));
  EXPECT_TRUE(ParseKeyValueList("no pairs").empty());
}

TEST(NumberLine, RoundingOfTheReaders) {
  EXPECT_EQ(RoundUpToInt(149.99995, "v"), 150);
  EXPECT_EQ(RoundUpToInt(2.5, "v"), 3);
  // RoundToInt rounds halves to even (2.5 gives 2, 3.5 gives 4, -2.5 gives -2), while RoundUpToInt
  // rounds 2.5 up to 3.
  EXPECT_EQ(RoundToInt(2.5, "v"), 2);
  EXPECT_EQ(RoundToInt(3.5, "v"), 4);
  EXPECT_EQ(RoundToInt(-2.5, "v"), -2);
  EXPECT_EQ(RoundUpToInt(1.00005, "v"), 1);
  // Values outside the range of a 32-bit int throw rather than wrap.
  EXPECT_THROW(RoundToInt(3e9, "v"), DrawingConversionError);
  EXPECT_THROW(RoundToInt(-3e9, "v"), DrawingConversionError);
}

}  // namespace
}  // namespace vek::dwg
