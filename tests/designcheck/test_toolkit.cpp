#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/realformat.h"
#include "common/textfile.h"
#include "common/thuvien.h"
#include "designcheck/datamodel.h"
#include "designcheck/linefile.h"
#include "designcheck/positionrec.h"
#include "designcheck/sectionroutines.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

TEST(Arithmetic, InterpolateAndPowers) {
  EXPECT_EQ(Interpolate(2, 2, 2, 7, 9), 7.0);  // X = X1 gives Y1 even with X1 = X2
  EXPECT_DOUBLE_EQ(Interpolate(1, 3, 2.5, 10, 20), 17.5);
  EXPECT_DOUBLE_EQ(Interpolate(1, 3, 4, 10, 20), 25.0);
  EXPECT_EQ(Cube(-2), -8.0);
  EXPECT_EQ(FourthPower(3), 81.0);
  EXPECT_EQ(SquareRoot(2.25), 1.5);
}

TEST(Toolkit, SplitHeadFillsFixedSlots) {
  SplitHead("1=TT", '=', 2);
  EXPECT_EQ(HeadBuf[1], "1");
  EXPECT_EQ(HeadBuf[2], "TT");
  // A single word at a blank into two slots: the separator is missing, both slots stay empty.
  SplitHead("TT", ' ', 2);
  EXPECT_EQ(HeadBuf[1], "");
  EXPECT_EQ(HeadBuf[2], "");
  // Runs of blanks separate once; the last slot takes the rest.
  SplitHead("  1   0.0  2.5 -3 4  ", ' ', 3);
  EXPECT_EQ(HeadBuf[1], "1");
  EXPECT_EQ(HeadBuf[2], "0.0");
  EXPECT_EQ(HeadBuf[3], "2.5 -3 4");
  // Fewer items than slots: the later slots are emptied.
  SplitHead("A B", ' ', 4);
  EXPECT_EQ(HeadBuf[1], "A");
  EXPECT_EQ(HeadBuf[2], "");
  EXPECT_EQ(HeadBuf[4], "");
}

TEST(Toolkit, SplitListSkipsEmptyItems) {
  ASSERT_EQ(SplitList("1, 2,,3 ,", ','), 3);
  EXPECT_EQ(ListBuf[1], "1");
  EXPECT_EQ(ListBuf[2], "2");
  EXPECT_EQ(ListBuf[3], "3");
  std::string many;
  for (int i = 1; i <= 60; ++i) many += std::to_string(i) + ",";
  EXPECT_EQ(SplitList(many, ','), 50);
  EXPECT_EQ(ListBuf[50], "50");
  EXPECT_EQ(SplitList("   ", ' '), 0);
}

TEST(Toolkit, CommentAndKeywordTests) {
  // The keyword test of a line start is the foundation's: a line that begins with "*" (or C).
  EXPECT_TRUE(StartsWithKeyword("*", "*"));
  EXPECT_FALSE(StartsWithKeyword("* 1", "*"));
  EXPECT_TRUE(StartsWithKeyword("C", "  c comment"));
  EXPECT_FALSE(StartsWithKeyword("C", " 1 J=1,2"));
  for (const char* line : {"SYSTEM", "FRAME SECTION", "end", "Load", "NUT GOC", "KET THUC",
                           "1 TKDAM X", "CHUYENVICP", "xx donvi=T,M"})
    EXPECT_TRUE(IsKeywordLine(line)) << line;
  for (const char* line : {"1 E=21000000 R=21500", "PTM=1 PTC=1 SMC=5", "1,2,", ""})
    EXPECT_FALSE(IsKeywordLine(line)) << line;
}

// The in-place readers give what the copying ones give: keyed values, list items and the keyword
// test of an upper-cased line, over lines with the key rule's edge cases.
TEST(Toolkit, ViewReadersMatchTheCopyingOnes) {
  const char* lines[] = {"",
                         " ",
                         "1 E=21000000 R=23000 RC=13000 FY=23500 TLR=7.85 HSPX=0.3",
                         "TLR=7.85 R=1",
                         "R=",
                         "KTD= FIXH=0",
                         "KTD=FIXH=0 X",
                         "J=1,442  SEC=II18040  NSEG=4  ANG=0 ",
                         " T=40,25,1.2,0.8,25,1.2,1.2",
                         "MUY= 1 , 2,,3 ,",
                         "CDT=,, , ",
                         "PTM=3 PTC=3,6 SMC=5",
                         "\tR=5 xR=6",
                         "NAME=I0 MAT=CCT34 SH=I T=40,25",
                         "1 TKDAM X",
                         "KET THUC",
                         "xx DONVI=T,M",
                         "NUTGOC NUT GO",
                         "SL BULONGNEO",
                         "CHIANH CHIANHO",
                         "ENDS",
                         "\xC4\x91\xC3\xA2Y J=2 HE THONG"};
  const char* keys[] = {"R=", "RC=", "T=", " T=", "KTD=", "FIXH=", "J=", "SEC=", "NSEG=",
                        "MUY=", "CDT=", "PTC=", "=", " X", "NAME="};
  for (const char* text : lines) {
    const std::string_view line = text;
    SCOPED_TRACE(line);
    for (const char* key : keys) {
      SCOPED_TRACE(key);
      const auto value = FindKeyValue(line, key);
      const auto view = FindKeyView(line, key);
      ASSERT_EQ(value.has_value(), view.has_value());
      if (value) {
        EXPECT_EQ(*value, *view);
      }
      EXPECT_EQ(KeyValue(line, key), KeyView(line, key));
    }
    for (char sep : {',', ' '}) {
      std::vector<std::string> items;
      ForEachListItem(line, sep, [&](std::string_view item) { items.emplace_back(item); });
      EXPECT_EQ(items, ListItems(line, sep));
      const ListViews views(line, sep);
      ASSERT_EQ(views.count, items.size());
      for (std::size_t k = 0; k < items.size() && k < ListViews::kKept; ++k)
        EXPECT_EQ(views.item[k], items[k]);
    }
    EXPECT_EQ(IsKeywordUpperLine(UpperAscii(line)), IsKeywordLine(line));
  }
  // Every section word whole, cut short by its last letter and with one letter changed, at the
  // start, in the middle and at the end of a data line.
  const char* words[] = {"HE THONG", "DONVI",    "NUT",       "PHAN TU",     "VAT LIEU",
                         "TIET DIEN", "LIEN KET", "DK BIEN",   "TAI TRONG",   "TO HOP",
                         "THIET KE", "TKDAM",    "TKCOT",     "KIEM TRA",    "KTDAM",
                         "KTCOT",    "CHIADOAN", "CHIANHO",   "KET CAU",     "NUT GOC",
                         "CHUYENVICP", "KIEULK", "SL HAN",    "SL BULONG",   "SL BLONGNEO",
                         "KETQUA",   "KET THUC"};
  for (const std::string word : words) {
    std::string changed = word;
    changed[changed.size() / 2] = '7';
    for (const std::string& w : {word, word.substr(0, word.size() - 1), changed})
      for (const std::string& line : {w, "1" + w, "12 " + w + " E=1", "1 E=21000 R=2 " + w,
                                      "PTM=3 PTC=1,2" + w + "X", w + "=1.5"}) {
        EXPECT_EQ(IsKeywordUpperLine(line), IsKeywordLine(line)) << line;
        if (w == word) {
          EXPECT_TRUE(IsKeywordUpperLine(line)) << line;
        }
      }
  }
}

// A file read into views: lines as the text file splits them (CR LF, LF, a last line without
// its end), converted from the code page, trimmed of blanks only, upper-cased in ASCII only.
TEST(Toolkit, LineFileViewsOfTheConvertedLines) {
  LineFile f;
  f.OpenBytes("  Frame Section \r\n\t1 j=1\n\n \xA7i\xAAm x=2  \r\nEND", "t.S2K");
  ASSERT_EQ(f.Count(), 5u);
  const char* raw[] = {"  Frame Section ", "\t1 j=1", "", " \xC4\x90i\xC3\xAAm x=2  ", "END"};
  const char* upper[] = {"FRAME SECTION", "\t1 J=1", "", "\xC4\x90I\xC3\xAAM X=2", "END"};
  for (std::size_t i = 0; i < f.Count(); ++i) {
    EXPECT_EQ(f.RawView(i), raw[i]);
    EXPECT_EQ(f.Raw(i), raw[i]);
    EXPECT_EQ(f.Trim(i), Trimmed(raw[i]));
    EXPECT_EQ(f.Upper(i), upper[i]);
    EXPECT_EQ(f.UpperView(i), UpperAscii(Trimmed(raw[i])));
  }
  EXPECT_EQ(f.FindEqual("END"), 4u);
  EXPECT_EQ(f.FindStarting("FRAME"), 0u);
  EXPECT_EQ(f.FindContaining("X=2"), 3u);
  EXPECT_EQ(f.FindContaining("X=2", 4), LineFile::npos);
  EXPECT_THROW(f.RawView(5), std::out_of_range);
  f.OpenBytes("", "empty");
  EXPECT_EQ(f.Count(), 0u);
  EXPECT_EQ(f.FindEqual(""), LineFile::npos);
}

TEST(Toolkit, LineSearchesRewindAndGoOnAfterTheMatch) {
  TextFile f;
  f.OpenFromBytes("frame section\r\n FRAME \r\n 1 J=1,2\r\nLOAD\r\n");
  ASSERT_TRUE(FindLineEqual("FRAME", f));
  EXPECT_EQ(f.ReadLine(), " 1 J=1,2");
  std::string line;
  ASSERT_TRUE(FindLineContainingKeep("SECTION", f, line));
  EXPECT_EQ(line, "FRAME SECTION");
  EXPECT_EQ(f.ReadLine(), " FRAME ");
  EXPECT_FALSE(FindLineContaining("JOINT", f));
  EXPECT_TRUE(f.Eof());
  // The line is upper-cased before the comparison: a key with small letters is never found.
  EXPECT_FALSE(FindLineContaining("Section", f));
  EXPECT_TRUE(FindLineContaining("J=1", f));
  EXPECT_EQ(f.ReadLine(), "LOAD");
  // A line in the TCVN3 code page is kept converted (and upper-cased in ASCII only).
  f.OpenFromBytes("\xA7i\xAAm 1\r\n \xAE\xA9y j=2 \r\n");
  ASSERT_TRUE(FindLineContainingKeep("J=2", f, line));
  EXPECT_EQ(line, "\xC4\x91\xC3\xA2Y J=2");
  EXPECT_TRUE(f.Eof());
}

// A table that stores only up to its highest written entry reads zeros elsewhere and refuses an
// index beyond its size.
TEST(Toolkit, GrowingSlotsReadZerosBeyondWhatWasWritten) {
  GrowingSlots<ForceVec, 30> t;
  const auto& read = t;
  EXPECT_EQ(read[30][kM], 0.0f);
  t[3][kM] = 2.5f;
  t[1][kQ] = -1;
  EXPECT_EQ(read[3][kM], 2.5f);
  EXPECT_EQ(read[1][kQ], -1.0f);
  EXPECT_EQ(read[2][kM], 0.0f);
  EXPECT_EQ(read[29][kN], 0.0f);
  EXPECT_EQ(std::distance(read.begin(), read.end()), 4);
  EXPECT_THROW(t[31], std::out_of_range);
  EXPECT_THROW(read[31], std::out_of_range);
}

// The per-position tables of an element keep entries 1..N only; the force-set names are held once
// per pass and read back whole, also beyond the record's 250 bytes (the record cuts them later),
// and a name of a pass that a reset ended is an error rather than another pass's name.
TEST(Toolkit, PackedSlotsAndPooledNames) {
  PackedSlots<float, kMaxPositions> t;
  t[1] = 1;
  t[kMaxPositions] = 5;
  EXPECT_EQ(std::distance(t.begin(), t.end()), kMaxPositions);
  EXPECT_EQ(*t.begin(), 1.0f);
  EXPECT_EQ(*(t.end() - 1), 5.0f);
  EXPECT_THROW(t[0], std::out_of_range);
  EXPECT_THROW(t[kMaxPositions + 1], std::out_of_range);

  Lib.Members.Resize(2);
  Kpt& a = Lib.Members[1];
  Kpt& b = Lib.Members[2];
  const std::string longName(300, '7');
  a.GoverningNames[1][kQmax] = "1,2";
  b.GoverningNames[5][kNmin] = "1,2";
  a.GoverningNames[2][kMmax] = longName;
  a.GoverningNames[3][kQmin] = "Tổ hợp 3";
  EXPECT_EQ(a.GoverningNames[1][kQmax].Text(), "1,2");
  EXPECT_EQ(b.GoverningNames[5][kNmin].Text(), "1,2");
  EXPECT_EQ(a.GoverningNames[2][kMmax].Text(), longName);
  EXPECT_EQ(a.GoverningNames[3][kQmin].Text(), "Tổ hợp 3");
  EXPECT_EQ(a.GoverningNames[4][kMmin].Text(), "");
  a.GoverningNames[1][kQmax] = "";
  EXPECT_EQ(a.GoverningNames[1][kQmax].Text(), "");
  EXPECT_EQ(Lib.SetNameTable.size(), 4u);  // "", "1,2", the long name, "Tổ hợp 3": each once

  const PooledName kept = a.GoverningNames[2][kMmax];
  ResetLibraryState();
  EXPECT_THROW(kept.Text(), std::out_of_range);
}

TEST(Toolkit, PadLeftCountsCharactersAndNeverCuts) {
  EXPECT_EQ(PadLeft("Rc", 5), "   Rc");
  EXPECT_EQ(PadLeft("Tấn", 5), "  Tấn");
  EXPECT_EQ(PadLeft("123456", 4), "123456");
  // Long texts, ASCII and not, and bytes that are no UTF-8 (one character each).
  EXPECT_EQ(PadLeft("abcdefghijklmnop", 18), "  abcdefghijklmnop");
  EXPECT_EQ(PadLeft("Tổ hợp tải trọng 12", 21), "  Tổ hợp tải trọng 12");
  EXPECT_EQ(PadLeft("\xff\xc3x", 4), " \xff\xc3x");
  std::string line = "ab";
  AppendPadLeft(line, "Tấn", 5);
  AppendPadLeft(line, "", 2);
  EXPECT_EQ(line, "ab  Tấn  ");
}

// The whole numbers of the section files: FormatFixed(0, x) for every value, halves, signs,
// zeros and the limits of the quick range among them.
TEST(Toolkit, WholeNumbersAsFormatFixedWritesThem) {
  std::vector<double> values = {0.0,  -0.0,   0.5,    1.5,    2.5,     -0.5,     -1.5,
                                -2.5, 0.49999999999999994,  -0.4,   0.6,     -0.6,
                                1e15, -1e15,  999999999999999.5,     1e300,   -1e-300,
                                std::nan(""), HUGE_VAL, -HUGE_VAL, 4503599627370495.5,
                                123.456, -98765.4321, 1e-320};
  for (double x = -1000.25; x < 1000; x += 0.25) values.push_back(x);
  for (double x = 1; x < 1e14; x *= 3.7) {
    values.push_back(x);
    values.push_back(-x * 0.999);
  }
  for (double x : values) {
    char digits[kWholeNumberChars];
    const std::size_t n = FormatWholeNumber(x, digits);
    if (n == 0) {
      EXPECT_FALSE(std::fabs(x) < 1e15) << x;
      continue;
    }
    EXPECT_EQ(std::string(digits, n), FormatFixed(0, x)) << x;
  }
}

// A welded I-section 600 x 200 mm with a 5 mm web and 8 mm flanges (lengths in mm), thickness
// list 6 .. 16 mm. Hand values: web minimum 0.015 h = 9 (column 0.0185 h = 11.1), in growth mode 2
// 0.04 b = 8 (column 0.0429 b = 8.58); flange minimum 0.022 h = 13.2 (both), in growth mode 2
// 0.0489 b = 9.78 (column 0.0628 b = 12.56); then rounded up into the list.
TEST(SectionRoutines, HandCheckedISection) {
  PositionRec p;
  p.h = 600;
  p.b = 200;
  p.tw = 5;
  p.tf = 8;
  p.HSTD = 1.2f;
  const float list[] = {6, 8, 10, 12, 14, 16};
  p.ThicknessCount = 6;
  for (int i = 0; i < 6; ++i) p.Thicknesses[i] = list[i];
  struct Case {
    int mode;
    bool column, hstd;
    double web, flange;
  };
  const Case cases[] = {
      {1, false, false, 10, 14},  // 9 -> 10, 13.2 -> 14
      {1, true, false, 12, 14},   // 11.1 -> 12
      {2, false, false, 8, 10},   // 8 stays 8, 9.78 -> 10
      {2, true, false, 10, 14},   // 8.58 -> 10, 12.56 -> 14
      {3, false, true, 12, 16},   // 9 x 1.2 = 10.8 -> 12, 13.2 x 1.2 = 15.84 -> 16
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " column " << c.column);
    p.GrowthMode = static_cast<std::uint8_t>(c.mode);
    EXPECT_EQ(RoundWebThickness(p, c.column, c.hstd), c.web);
    EXPECT_EQ(RoundFlangeThickness(p, c.column, c.hstd), c.flange);
  }
  // A present thickness above the minimum stands: a 13 mm web rounds to 14.
  p.GrowthMode = 1;
  p.tw = 13;
  EXPECT_EQ(RoundWebThickness(p, false, false), 14.0);
}

TEST(SectionRoutines, RoundingIntoTheList) {
  const float list[] = {6, 8, 10};
  EXPECT_EQ(RoundToThicknessList(7.2, list, 3), 8.0);
  EXPECT_EQ(RoundToThicknessList(12, list, 3), 10.0);
  EXPECT_EQ(RoundToThicknessList(2, list, 3), 6.0);
  EXPECT_EQ(RoundToThicknessList(8, list, 3), 8.0);
  EXPECT_EQ(RoundToThicknessList(7.2, list, 0), 7.2);
}

}  // namespace
}  // namespace vek::dc
