#include <gtest/gtest.h>

#include "common/cranetables.h"
#include "tabledir.h"

namespace vek::cranebeam {
namespace {

TEST(CraneTables, RowTokensStartAfterTwoBlanks) {
  const std::vector<std::string> keys = {"SUCTRUC", "NHIP", "B", "D", "D1"};
  struct Case {
    const char* line;
    std::vector<std::string> expected;
  } cases[] = {
      {"  SUCTRUC=5  NHIP=10.5  B=4400", {"5", "10.5", "4400", "", ""}},
      {"  SUCTRUC=5   NHIP=10.5  B=4400", {"5", "", "4400", "", ""}},  // odd run: word skipped
      {"  SUCTRUC=5 NHIP=10.5  B=4400", {"5", "", "4400", "", ""}},
      {"  SUCTRUC=5    NHIP=10.5", {"5", "10.5", "", "", ""}},  // four blanks start one
      {"  D1=60  D=90  X=1", {"", "", "", "90", "60"}},
      {"  B=1  B=2", {"", "", "2", "", ""}},  // the later token wins
      {"  NHIP=7 ", {"", "7 ", "", "", ""}},  // the last character belongs to the token
  };
  for (const auto& c : cases) {
    std::vector<std::string> values;
    ParseKeyTokens(c.line, keys, values);
    EXPECT_EQ(values, c.expected) << c.line;
  }
  // The first key keeps the value of the row before; the others are emptied.
  std::vector<std::string> values;
  ParseKeyTokens("  SUCTRUC=20  NHIP=12", keys, values);
  ParseKeyTokens("  NHIP=18", keys, values);
  EXPECT_EQ(values[0], "20");
  EXPECT_EQ(values[1], "18");
}

TEST(CraneTables, ReadsTheFourTablesOfTheFixture) {
  CraneTables t;
  ReadCraneTables(test::FixtureDir() + "/bangtra/CAU TRUC.txt", t);
  ASSERT_EQ(t.Cranes.size(), 5u);
  const TTraCT& c10 = t.Cranes[0];
  EXPECT_EQ(c10.SUCTRUC, 10);
  ASSERT_EQ(c10.LastSpan(), 1);
  const CraneSpanRow& r = c10.Spans[1];
  EXPECT_EQ(r.NHIP, 18);
  EXPECT_DOUBLE_EQ(r.B, 630);  // mm to cm
  EXPECT_DOUBLE_EQ(r.K, 440);
  EXPECT_EQ(r.RAY, "R2");
  EXPECT_EQ(r.P1, 11);
  EXPECT_EQ(r.GCT, 20);
  EXPECT_EQ(r.GXC, 4);
  EXPECT_EQ(r.N0, 2);
  EXPECT_EQ(r.D1, 0);  // no D1 token
  const CraneSpanRow& r200 = t.Cranes[2].Spans[0];
  EXPECT_DOUBLE_EQ(r200.D, 90);
  EXPECT_DOUBLE_EQ(r200.D1, 130);
  EXPECT_EQ(r200.N0, 8);
  ASSERT_EQ(t.Rails.size(), 2u);
  EXPECT_EQ(t.Rails[1].LOAI, "R2");
  EXPECT_EQ(t.Rails[1].PM, "60");
  EXPECT_EQ(t.Rails[1].b1, 87);
  EXPECT_EQ(t.Rails[1].JX, 2000);
  EXPECT_EQ(t.Plates, (std::vector<int>{60, 80, 100, 120, 140, 160, 180, 200, 220, 240}));
  ASSERT_EQ(t.Steels.size(), 1u);
  EXPECT_EQ(t.Steels[0].LOAI, "CCT34");
  EXPECT_EQ(t.Steels[0].RC, 1250);
  EXPECT_EQ(t.Steels[0].E, 2100000);
}

TEST(CraneTables, TableLayoutEdges) {
  CraneTables t;
  // A heading with a blank after it opens nothing; a crane row without SUCTRUC continues the
  // capacity before it; a table that runs to the end of the file keeps its last row.
  ReadCraneTablesFromBytes(
      "TU 5 DEN 250 TAN \r\n  LOAI=X\r\nKET THUC BANG\r\n"
      "TU 5 DEN 250 TAN\r\n"
      "  SUCTRUC=5  NHIP=10.5  B=4400  K=3500  RAY=R  P1=5  P2=5  D=0  GXC=2  GCT=10  N0=2\r\n"
      "  NHIP=16.5  B=4400  K=3500  RAY=R  P1=6  P2=6  D=0  GXC=2  GCT=12  N0=2\r\n"
      "KET THUC BANG\r\n"
      "text between the tables\r\n"
      "CHIEU DAY BAN THEP\r\n  D=8\r\n  D=10",
      "mem", t);
  ASSERT_EQ(t.Cranes.size(), 1u);
  EXPECT_EQ(t.Cranes[0].LastSpan(), 1);
  EXPECT_EQ(t.Cranes[0].Spans[1].NHIP, 16.5);
  EXPECT_EQ(t.Plates, (std::vector<int>{80, 100}));
  // An empty plate table is no error.
  ReadCraneTablesFromBytes("CHIEU DAY BAN THEP\nKET THUC BANG\n", "mem", t);
  EXPECT_TRUE(t.Plates.empty());
}

TEST(CraneTables, ValuesThatAreNotNumbersAreErrors) {
  const char* bad[] = {
      // NHIP lost after three blanks: a required value is empty
      "TU 5 DEN 250 TAN\n  SUCTRUC=5   NHIP=10.5  B=1  K=1  RAY=R  P1=5  P2=5  D=0  GXC=2  GCT=1  "
      "N0=2\n",
      "CHIEU DAY BAN THEP\n  D=12.5\n",  // whole millimetres only
      "CHIEU DAY BAN THEP\n  D=0\n",
      "CUONG DO THEP\n  LOAI=A  R=2100  RC=1,5  REMD=1  RGT=1  RGH=1  E=1\n",  // '.' only
      "CAC LOAI RAY\n  LOAI=R  P/M=1  H=1  B=1  b=1  b1=1  a=1  d=1  A=1  JX=x  JY=1\n",
  };
  for (const char* text : bad) {
    CraneTables t;
    EXPECT_THROW(ReadCraneTablesFromBytes(text, "mem", t), CraneTableError) << text;
  }
  CraneTables t;
  EXPECT_THROW(ReadCraneTables(test::FixtureDir() + "/no such file.txt", t), CraneTableError);
}

}  // namespace
}  // namespace vek::cranebeam
