#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "common/thuvien.h"

namespace vek {
namespace {

// Copies the first count fields; fields start at FieldBuf[1], so index 0 is skipped.
std::vector<std::string> Fields(int count) {
  return std::vector<std::string>(FieldBuf.begin() + 1, FieldBuf.begin() + 1 + count);
}

TEST(LineToolkit, TrimAndUpper) {
  std::string s = "   ";
  TrimBlanks(s);
  EXPECT_EQ(s, "");
  s = "\t a ";
  TrimBlanks(s);
  EXPECT_EQ(s, "\t a");
  // Only a to z are raised; a byte above ASCII stays as it is.
  s = "abc\xB8z";
  UpperCaseAscii(s);
  EXPECT_EQ(s, "ABC\xB8Z");
}

TEST(LineToolkit, SplitIntoFields) {
  std::uint16_t n = 0;
  // Blanks around fields are trimmed, and an empty field between two commas is kept, so four
  // fields come back.
  SplitIntoFields("  a , b ,, c ", ',', n);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(Fields(4), (std::vector<std::string>{"a", "b", "", "c"}));
  // A trailing separator adds no empty last field: "a,b," gives two.
  SplitIntoFields("a,b,", ',', n);
  EXPECT_EQ(n, 2);
  // An empty line gives zero fields and leaves what FieldBuf already held.
  FieldBuf[1] = "kept";
  SplitIntoFields("", ',', n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(FieldBuf[1], "kept");
  // With a blank as separator, a run of blanks counts as one.
  SplitIntoFields("1   2", ' ', n);
  EXPECT_EQ(Fields(n), (std::vector<std::string>{"1", "2"}));
}

TEST(LineToolkit, SplitIntoFieldsN) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {{"a,b", {"a", "", "b", ""}},
                        {"a,b,c", {"a", "b", "c", ""}},
                        {"a,b,c,d,e", {"a", "b", "c", "d,e"}}};
  for (const auto& c : cases) {
    SplitIntoFieldsN(c.line, ',', 4);
    EXPECT_EQ(Fields(4), c.fields) << c.line;
  }
  SplitIntoFieldsN("  x, y  ", ',', 1);
  EXPECT_EQ(FieldBuf[1], "x, y");
}

TEST(LineToolkit, FieldBufferLimitsAreErrorsNotOverruns) {
  std::string line;
  // Two hundred fields fill the buffer exactly; a 201st, or a count of 0 or 201, throws instead of
  // writing past it.
  for (int i = 0; i < 200; ++i) line += "1,";
  std::uint16_t n = 0;
  SplitIntoFields(line, ',', n);
  EXPECT_EQ(n, 200);
  EXPECT_THROW(SplitIntoFields(line + "1", ',', n), TextFileError);
  EXPECT_THROW(SplitIntoFieldsN("a", ',', 0), TextFileError);
  EXPECT_THROW(SplitIntoFieldsN("a", ',', 201), TextFileError);
}

// The key rule: a key is found only at the start of a word, whatever order the keys come in.
TEST(LineToolkit, KeysStandAtTheStartOfAWord) {
  EXPECT_EQ(GetKeyValue("DONVI=", "HETHONG DONVI=  T M"), "T");
  EXPECT_EQ(GetKeyValue("DONVI=", "HETHONG"), "");
  // "TLR=7.85" holds "R=" but not at the start of a word, so the value comes from "R=2100"
  // whichever comes first.
  EXPECT_EQ(GetKeyValue("R=", "TLR=7.85 R=2100"), "2100");
  EXPECT_EQ(GetKeyValue("R=", "R=2100 TLR=7.85"), "2100");
  EXPECT_EQ(KeyValue("E=2E7 TLR=7.85", "R="), "");
  EXPECT_FALSE(FindKeyValue("HSTD=1.1", "T=").has_value());
  EXPECT_TRUE(HasKey("1,2 T=0.5", "T="));
  EXPECT_FALSE(HasKey("", ""));
  // A key that is no word is found anywhere: the text after the first "=".
  EXPECT_EQ(GetKeyValue("=", "P1=1,2,3 X"), "1,2,3");
  EXPECT_EQ(KeyValue("SEC=I1  T=0.4,0.2", " T="), "0.4,0.2");
  // A value written empty reads as empty, not as the next key.
  EXPECT_EQ(GetKeyValue("KTD=", "KTD= FIXH=3"), "");
  EXPECT_EQ(ListItems(" 1, 2,,3 ,", ','), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(LineToolkit, SectionKeywords) {
  // Matching ignores case and surrounding blanks.
  EXPECT_TRUE(IsSectionKeyword("  tohoptai "));
  EXPECT_TRUE(IsSectionKeyword("KTTHANH"));
  EXPECT_TRUE(IsSectionKeyword("TAITRONG 3"));
  EXPECT_TRUE(IsSectionKeyword("LK COT"));
  EXPECT_FALSE(IsSectionKeyword("NUT 1"));
  EXPECT_TRUE(StartsWithKeyword("//", "  // comment"));
  // A line shorter than the keyword never matches.
  EXPECT_FALSE(StartsWithKeyword("NUT", "NU"));
}

// A section's line is its keyword alone; keywords whose line carries values (the section
// prefixes, "THTAI 2", "DNTAICT") may be followed by a blank and those values. An item whose
// name begins with the letters of a keyword opens nothing.
TEST(LineToolkit, SectionLinesAreTheKeywordAlone) {
  struct Case {
    const char* keyword;
    const char* line;
    bool opens;
  } cases[] = {
      {"VLTHANH", "VLTHANH", true},       {"VLTHANH", "  vlthanh \t", true},
      {"VLTHANH", "  VLTHANHX E=1", false}, {"VLTHANH", "VLTHANH X", false},
      {"SL HAN", "SL HAN", true},         {"SL HAN", "SL HANX", false},
      {"TAITRONG", "TAITRONG 3", true},   {"TAITRONG", "TAITRONGX E=1", false},
      {"THTAI 1", "THTAI 1 TINHTAI 0", true}, {"THTAI 1", "THTAI 10 GIO 0", false},
      {"DNTAICT", "  DNTAICT 2", true},   {"TKTHEP", "TKTHEP TCVN", true},
      {"NUT", "// NUT", false},
  };
  // A keyword that carries values must be followed by a blank, so "THTAI 10" does not open "THTAI
  // 1".
  for (const Case& c : cases)
    EXPECT_EQ(IsSectionLine(c.keyword, c.line), c.opens) << c.keyword << " / " << c.line;
  EXPECT_TRUE(IsSectionKeywordLine(" kttHanh "));
  EXPECT_TRUE(IsSectionKeywordLine("TAITRONG 3"));
  EXPECT_TRUE(IsSectionKeywordLine("THTAI 12 GIO 0"));
  EXPECT_TRUE(IsSectionKeywordLine("THTAI"));
  EXPECT_FALSE(IsSectionKeywordLine("VLTHANHX E=2100000"));
  EXPECT_FALSE(IsSectionKeywordLine("THTAIX E=2100000"));
  EXPECT_FALSE(IsSectionKeywordLine("NUT 1"));
}

TEST(LineToolkit, FindSectionInCrLfAndLfFiles) {
  for (const char* eol : {"\r\n", "\n"}) {
    const std::string e = eol;
    TextFile f;
    f.OpenFromBytes("HETHONG DONVI=T M" + e + "NUTXYZ" + e + "NUT" + e + "  1 X=0" + e + "PTTHANH" + e);
    bool found = false;
    std::uint32_t lineNo = 0;
    FindSection("NUT", found, lineNo, f);
    EXPECT_TRUE(found);
    EXPECT_EQ(lineNo, 2u);  // a prefix match: "NUTXYZ" is found first
    EXPECT_EQ(f.ReadLine(), "NUT");
    std::string line;
    FindSectionKeepLine("PTTHANH", found, line, f, lineNo);
    EXPECT_TRUE(found);
    EXPECT_EQ(line, "PTTHANH");
    EXPECT_EQ(lineNo, 5u);
    // A failed search reads to the end without moving lineNo, and a further read throws.
    FindSection("TOHOPTAI", found, lineNo, f);
    EXPECT_FALSE(found);
    EXPECT_EQ(lineNo, 5u);
    EXPECT_TRUE(f.Eof());
    EXPECT_THROW(f.ReadLine(), TextFileError);
  }
}

TEST(LineToolkit, OverlongLineIsAnError) {
  TextFile f;
  f.OpenFromBytes("A\n" + std::string(kMaxLineLength + 1, 'x') + "\nB\n", "big.vef");
  EXPECT_EQ(f.ReadLine(), "A");
  try {
    f.ReadLine();
    FAIL();
  } catch (const TextFileError& e) {
    EXPECT_NE(std::string(e.what()).find("line 2 of big.vef"), std::string::npos);
  }
  // The overlong line is skipped by the error, so reading goes on with the next line.
  EXPECT_EQ(f.ReadLine(), "B");
}

TEST(LineToolkit, StripExtension) {
  RecordingMessageSink sink;
  // The extension matches without regard to case; a name without it comes back unchanged.
  EXPECT_EQ(StripExtension("C:\\A\\frame.vef", ".VEF"), "C:\\A\\frame");
  EXPECT_EQ(StripExtension("abc", ".VEF"), "abc");
  EXPECT_EQ(StripExtension("frame.txt", ".VEF"), "frame.txt");
  EXPECT_TRUE(sink.messages.empty());
  // Only an empty name sends a message to the sink.
  EXPECT_EQ(StripExtension("", ".VEF"), "");
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Tên tệp tin không hợp lệ!"});
}

}  // namespace
}  // namespace vek
