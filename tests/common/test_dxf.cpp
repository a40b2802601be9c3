// DXF groups: the writer's layout (codes, CR LF, C-locale reals, Unicode escapes) and the reader's
// round trip.
#include <gtest/gtest.h>

#include "common/dxfreader.h"
#include "common/dxfwriter.h"

namespace vek {
namespace {

// Each group is a code line, right-aligned to three columns, then a value line, both ending in CR
// LF. A whole real such as 1 still gets ".0", and negative zero is written as 0.0.
TEST(DxfWriter, GroupsAreCodeAndValueLinesWithCrLf) {
  DxfWriter w;
  w.Text(0, "SECTION");
  w.Int(70, -3);
  w.Real(40, 2.5);
  w.Real(41, 1);
  w.Real(42, -0.0);
  // A very small real is written in exponent form with a capital E rather than as a long run of
  // zeros.
  w.Real(43, 1e-7);
  // One point call writes three groups, with codes 10, 20 and 30 taken from the single code given.
  // The sum 0.1 + 0.2 comes out as 0.3.
  w.Point(10, 0.1 + 0.2, -1234567.125, 0);
  EXPECT_EQ(w.Bytes(),
            "  0\r\nSECTION\r\n"
            " 70\r\n-3\r\n"
            " 40\r\n2.5\r\n"
            " 41\r\n1.0\r\n"
            " 42\r\n0.0\r\n"
            " 43\r\n1E-7\r\n"
            " 10\r\n0.3\r\n 20\r\n-1234567.125\r\n 30\r\n0.0\r\n");
}

TEST(DxfWriter, TextsOutsideAsciiAreEscaped) {
  struct Case {
    const char* utf8;
    const char* written;
    bool readsBack;
  };
  // Cases whose escaping loses information, such as control characters or a broken sequence, have
  // readsBack false, so the decode check is skipped for them.
  const Case cases[] = {
      {"%%c20", "%%c20", true},
      {"Bảng thống kê thép", "B\\U+1EA3ng th\\U+1ED1ng k\\U+00EA th\\U+00E9p", true},
      {"Ø", "\\U+00D8", true},
      {"a\r\nb\tc", "a  b c", false},                  // control characters: blanks
      {"\xF0\x9D\x84\x9E", "\\U+D834\\U+DD1E", true},  // beyond U+FFFF: two UTF-16 halves
      {"x\xC3", "x\\U+FFFD", false},                   // a broken sequence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DxfEscapeText(c.utf8), c.written) << c.utf8;
    if (c.readsBack) {
      EXPECT_EQ(DxfDecodeText(c.written), c.utf8) << c.written;
    }
  }
}

TEST(DxfReader, ReadsBackWhatWasWritten) {
  DxfWriter w;
  w.Text(999, "made by a test");
  w.Text(0, "SECTION");
  w.Text(2, "ENTITIES");
  w.Text(1, "Kèo");
  w.Real(10, -0.125);
  w.Int(62, 256);
  // The reader hands back each group's code and its value exactly as written. Text stays escaped
  // until DxfDecodeText, and numbers are parsed separately by DxfRealValue and DxfIntValue.
  DxfGroupReader r(w.Bytes());
  DxfGroup g;
  std::vector<std::pair<int, std::string>> read;
  while (r.Next(g)) read.emplace_back(g.code, g.value);
  EXPECT_EQ(r.Error(), "");
  const std::vector<std::pair<int, std::string>> expected = {
      {999, "made by a test"}, {0, "SECTION"}, {2, "ENTITIES"},
      {1, "K\\U+00E8o"},       {10, "-0.125"}, {62, "256"}};
  EXPECT_EQ(read, expected);
  EXPECT_EQ(DxfDecodeText(read[3].second), "Kèo");
  EXPECT_EQ(DxfRealValue(read[4].second), -0.125);
  EXPECT_EQ(DxfIntValue("  256 "), 256);
  // A comma as the decimal separator gives no value, so reals are read the same way whatever the
  // locale.
  EXPECT_FALSE(DxfRealValue("1,5").has_value());
  EXPECT_EQ(DxfNotDxfReason(w.Bytes()), "");
}

TEST(DxfReader, ForeignTextBytesAndBrokenFiles) {
  // Bytes that are not UTF-8 are Windows-1252: "K\xE8o" is "Kèo", 0x80 the euro sign.
  EXPECT_EQ(DxfDecodeText("K\xE8o \x80"), "Kèo €");
  EXPECT_EQ(DxfDecodeText("\\U+D834\\U+DD1E"), "\xF0\x9D\x84\x9E");
  // Fewer than four hex digits after the backslash-U-plus is not taken as an escape, and the text
  // stays as it was.
  EXPECT_EQ(DxfDecodeText("\\U+12"), "\\U+12");  // not an escape: kept

  // The first group reads, then the reader stops at the first line that is not a code and reports
  // that line's number.
  DxfGroupReader broken("  0\nSECTION\nabc\nx\n");
  DxfGroup g;
  EXPECT_TRUE(broken.Next(g));
  EXPECT_FALSE(broken.Next(g));
  EXPECT_EQ(broken.Error(), "line 3: a group code was expected, not \"abc\"");

  // The 21 bytes of a binary header are passed explicitly, because the header holds a control byte
  // after CR LF.
  DxfGroupReader binary(std::string("AutoCAD Binary DXF\r\n\x1a", 21));
  EXPECT_FALSE(binary.Next(g));
  EXPECT_NE(binary.Error().find("binary"), std::string::npos);
  EXPECT_NE(DxfNotDxfReason("hello\nworld\n"), "");
  // A leading UTF-8 byte order mark does not stop the text from being taken as DXF.
  EXPECT_EQ(DxfNotDxfReason("\xEF\xBB\xBF  0\r\nSECTION\r\n"), "");
}

}  // namespace
}  // namespace vek
