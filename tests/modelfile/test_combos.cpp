// The combination section in its three modes: the lines as written, what the reader takes from
// them, comment lines, wide values, the group search inside the section, and the entries that
// end the read with a line-numbered message.
#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "tests/support/examplemodels.h"
#include "modeltexts.h"

namespace vek::modelfiletest {
namespace {

using namespace examplemodels;

std::string Cases(int n) {
  std::string text = "TAITRONG " + std::to_string(n) + "\n";
  for (int c = 1; c <= n; ++c) text += "THTAI " + std::to_string(c) + " TINHTAI 0\n";
  return text + "\n";
}

TEST(Combinations, GoldenFilesOfTheThreeModes) {
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(FixturePath("combos-1.vef")));
  const TModel& m = Model();
  EXPECT_EQ(m.CombinationMode, kCombinationByKind);
  EXPECT_EQ(m.CombinationCaseCount, 12);
  EXPECT_EQ(m.LoadCaseDefs[12].Kind, kCaseQuakePlus);  // "DD1"
  EXPECT_EQ(m.LoadCaseDefs[6].CraneBar, 12);
  EXPECT_EQ(m.LoadCaseDefs[3].SpecialMain, 0.9);

  ASSERT_TRUE(OpenModelFile(FixturePath("combos-2.vef")));
  // The material line "TTHEP ..." stands above the group TT: the group is searched inside the
  // combination section only.
  ASSERT_EQ(m.LoadGroups.LongTerm.size(), 1u);
  EXPECT_EQ(m.LoadGroups.LongTerm[0], (TGroupMember{1, 1, 1, 1, 0.95}));
  EXPECT_EQ(m.LoadGroups.Exclusive.size(), 2u);
  EXPECT_TRUE(m.LoadGroups.Simultaneous.empty());
  ASSERT_EQ(m.LoadGroups.NeverTogether.size(), 2u);
  EXPECT_EQ(m.LoadGroups.NeverTogether[1].Groups.Items(),
            (std::vector<std::uint8_t>{kGroupExclusive, kGroupSpecial, kGroupLongTerm}));

  ASSERT_TRUE(OpenModelFile(FixturePath("combos-3.vef")));
  ASSERT_EQ(m.UserCombinations.size(), 3u);
  // "12,-1.00" and "10,12.50" fill their field: a blank still stands before them.
  const TCombinationEntry& srss = m.UserCombinations[1].Entries[1];
  EXPECT_EQ(srss.CaseNumber, 12);
  EXPECT_EQ(srss.Factor, 1);
  EXPECT_EQ(srss.Srss, 1);
  EXPECT_EQ(srss.AlgebraicSum, 0);
  EXPECT_EQ(m.UserCombinations[2].Entries[2].Factor, 12.5);
  EXPECT_TRUE(sink.messages.empty());
}

TEST(Combinations, ModeOneLinesAndComments) {
  const std::string text = Head(2) + "DNVATLIEU\n  CTHEP E=1\n" + Cases(3) +
                           "TOHOPTAI\n"
                           "C  a comment before the mode line\n"
                           "KTH=1\n"
                           "C  factors of the cases\n"
                           "    2=HT1      HSTH=1.00,0.90,1.00,0.80\n"
                           "CV and other lines beginning with C are comments too\n"
                           "    3=DMAX      HSTH=1.00,0.90,0.00,0.00  DCT=12\n";
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenText(text));
  // The comments are not written back: the read says so.
  EXPECT_EQ(sink.messages.size(), 1u);
  TModel& m = Model();
  EXPECT_EQ(m.LoadCaseDefs[2], (TLoadCaseDef{kCaseLive1, 1, 0.9, 1, 0.8, 0}));
  EXPECT_EQ(m.LoadCases[2].Name, "TINHTAI");  // the name stays
  EXPECT_EQ(m.LoadCaseDefs[3], (TLoadCaseDef{kCaseCraneDmax, 1, 0.9, 0, 0, 12}));
  EXPECT_EQ(m.LoadCaseDefs[1].Kind, kCaseDead);  // not listed: the kind of its name
  // A kind outside 1..13 writes no line.
  m.LoadCaseDefs[1].Kind = 0;
  const std::string text2 = WrittenText();
  EXPECT_NE(text2.find("\nTOHOPTAI\nKTH=1\n"
                       "    2=HT1      HSTH=1.00,0.90,1.00,0.80\n"
                       "    3=DMAX      HSTH=1.00,0.90,0.00,0.00  DCT=12\n"
                       "CHUYENVICP\n"),
            std::string::npos)
      << text2;
}

TEST(Combinations, OtherModesAndWideValues) {
  // KTH=5 is no mode: its lines would be lost at the next save.
  EXPECT_FALSE(OpenText(Head(2) + Cases(1) + "TOHOPTAI\nKTH=5\n  1 1,1.00\n"));

  // Mode 2 with members only in HTDL: no TT block; the groups not in the file stay as they were.
  BuildCombinationModel(kCombinationLoadGroups);
  TModel& m = Model();
  m.LoadGroups = TLoadGroupTable{};
  m.LoadGroups.Independent.push_back(TGroupMember{2, 1, 0.9, 1, 0.8});
  std::string text = WrittenText();
  EXPECT_EQ(SectionOf(text, "TOHOPTAI"), "TOHOPTAI\nKTH=2\n  HTDL\n   2      HSTH=1.00,0.90,1.00,0.80\n");
  ASSERT_TRUE(OpenText(text));
  EXPECT_EQ(m.LoadGroups.Independent.size(), 1u);
  EXPECT_TRUE(m.LoadGroups.LongTerm.empty());

  // Factors too wide for their fields still stand apart from what precedes them.
  BuildCombinationModel(kCombinationByKind);
  m.LoadCaseDefs[2] = TLoadCaseDef{kCaseLive1, 100, 100, 100, 100, 0};
  text = WrittenText();
  EXPECT_NE(text.find("    2=HT1 HSTH=100.00,100.00,100.00,100.00\n"), std::string::npos) << text;
  ASSERT_TRUE(OpenText(text));
  EXPECT_EQ(m.LoadCaseDefs[2], (TLoadCaseDef{kCaseLive1, 100, 100, 100, 100, 0}));
  EXPECT_EQ(WrittenText(), text);
}

TEST(Combinations, UserCombinationsKeepTheirConvention) {
  BuildCombinationModel(kCombinationUser);
  TModel& m = Model();
  // An algebraic entry with a negative factor has no form in the file: it is not written.
  TCombinationEntry negative;
  negative.CaseNumber = 3;
  negative.Factor = -0.5;
  negative.AlgebraicSum = 1;
  m.UserCombinations[0].Entries.push_back(negative);
  // An SRSS entry whose factor rounds to zero keeps its sign.
  TCombinationEntry tiny;
  tiny.CaseNumber = 5;
  tiny.Factor = 0.001;
  tiny.Srss = 1;
  m.UserCombinations[1].Entries.push_back(tiny);
  const std::string text = WrittenText();
  EXPECT_EQ(SectionOf(text, "TOHOPTAI"),
            "TOHOPTAI\nKTH=3\n   1=TT\n"
            "   1  1,1.00  2,0.90 4,-1.00\n"
            "   2  1,1.00 12,-1.00 11,-1.00 5,-0.00\n"
            "   3  1,1.35  2,1.50 10,12.50\n");
  ASSERT_TRUE(OpenText(text));
  EXPECT_EQ(m.UserCombinations[0].Entries.size(), 3u);
  EXPECT_EQ(m.UserCombinations[1].Entries[3].Srss, 1);
  EXPECT_EQ(m.UserCombinations[1].Entries[3].Factor, 0);
  EXPECT_EQ(WrittenText(), text);
}

TEST(Combinations, EntriesOutOfRangeEndTheReadWithTheirLine) {
  LoadLanguageTable(kTableEnglish);
  std::string fiftyOne = "KTH=3\n   1=TT\n";
  for (int k = 1; k <= 51; ++k) fiftyOne += "   " + std::to_string(k) + "  1,1.00\n";
  std::string twentyOne = "KTH=3\n   1=TT\n   1";
  for (int k = 1; k <= 21; ++k) twentyOne += "  1,1.00";
  twentyOne += "\n";
  std::string fullGroup = "KTH=2\n  TT\n";
  for (int k = 1; k <= 21; ++k) fullGroup += "   1      HSTH=1.00,1.00,1.00,1.00\n";
  struct Case {
    std::string body;
    std::string badLine;
  } cases[] = {
      {"KTH=1\n   51=TT       HSTH=1.00,1.00,1.00,1.00\n", "   51=TT"},
      {"KTH=1\n    2=HT1      HSTH=1.00,X,1.00,0.80\n", "    2=HT1"},
      // A kind keyword the program does not write: never a case without kind.
      {"KTH=1\n    2=HT1      HSTH=1.00,0.90,1.00,0.80\n    3=XX       HSTH=1.00,1.00,1.00,1.00\n",
       "    3=XX"},
      {"KTH=1\n    3=         HSTH=1.00,1.00,1.00,1.00\n", "    3="},
      {"KTH=3\n   1=TT\n   1  1,1.00  4,0.90\n", "   1  1,1.00  4,0.90"},
      {"KTH=3\n   1=TT\n   1  1,1.00  0,0.90\n", "   1  1,1.00  0,0.90"},
      {"KTH=3\n   1=TT\n   1  1,1.00  2\n", "   1  1,1.00  2\n"},
      {"KTH=3\n   X=TT\n", "   X=TT"},
      {fiftyOne, "   51  1,1.00"},
      {twentyOne, "   1  1,1.00  1"},
      {fullGroup, "   1      HSTH"},
      {"KTH=2\n  QHNT\n    TT  HTDL  XX\n", "    TT  HTDL  XX"},
      {"KTH=2\n  QHNT\n    TT  HTDL  HTXK  HTDT  HTDB  TT\n", "    TT  HTDL  HTXK  HTDT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 60));
    const std::string text = Head(2) + Cases(3) + "TOHOPTAI\n" + c.body;
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenText(text));
    int line = LineOf(text, c.badLine);
    if (c.body == fullGroup) line += 20;  // the 21st member
    EXPECT_EQ(sink.messages, std::vector<std::string>{
                                 AtLineOfText("Invalid load combination data at line ", line)});
  }
}

// A factor the file keeps with two decimals, as the dialogs do: one with more is refused at its
// line (saved, 1.005 would become 1.00 unseen), in every mode; two decimals, or fewer, read.
TEST(Combinations, FactorsTheFileCannotKeepAreRefused) {
  LoadLanguageTable(kTableEnglish);
  const struct {
    std::string body, badLine, message;
  } cases[] = {
      {"KTH=1\n    1=TT       HSTH=1.005,1.00,1.00,0.95\n", "    1=TT",
       "HSTH=1.005,1.00,1.00,0.95: the model file keeps only 2 decimals of a combination factor, "
       "at line "},
      {"KTH=1\n    1=TT       HSTH=1,1,1,0.955\n", "    1=TT",
       "HSTH=1,1,1,0.955: the model file keeps only 2 decimals of a combination factor, at line "},
      {"KTH=2\n  TT\n   1      HSTH=1.00,1.00,1.00,1.001\n", "   1      HSTH",
       "HSTH=1.00,1.00,1.00,1.001: the model file keeps only 2 decimals of a combination factor, "
       "at line "},
      {"KTH=3\n   1=TT\n   1  1,1.00  2,0.905\n", "   1  1,1.00",
       "2=0.905: the model file keeps only 2 decimals of a combination factor, at line "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string text = Head(2) + Cases(3) + "TOHOPTAI\n" + c.body;
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenText(text));
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{AtLineOfText(c.message, LineOf(text, c.badLine))});
  }
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenText(Head(2) + Cases(3) + "TOHOPTAI\nKTH=1\n    1=TT       HSTH=1.2,0.90,1,0.95\n"));
  EXPECT_EQ(Model().LoadCaseDefs[1], (TLoadCaseDef{kCaseDead, 1.2, 0.9, 1, 0.95, 0}));
  EXPECT_TRUE(sink.messages.empty());
}

// A case the combination section does not list takes the kind its name names, marked as given by
// its name until the file gives it; a name that names no kind leaves the case without one (never
// a second dead load), and the save writes no line for it. Saved and read again, the kinds by
// name stand in the file.
TEST(Combinations, KindsOfCasesTheSectionDoesNotList) {
  const std::string text = Head(2) +
                           "TAITRONG 4\nTHTAI 1 TINHTAI 0\nTHTAI 2 HOATTAI2 0\n"
                           "THTAI 3 HOATTAI3 0\nTHTAI 4 CAUTRUCDmax 2\n\n"
                           "TOHOPTAI\nKTH=1\n    1=TT       HSTH=1.00,1.00,1.00,0.95\n";
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenText(text));
  const TModel& m = Model();
  EXPECT_EQ(m.LoadCaseDefs[1].Kind, kCaseDead);
  EXPECT_EQ(m.LoadKindByName[1], 0);
  EXPECT_EQ(m.LoadCaseDefs[2], (TLoadCaseDef{kCaseLive2, 1, 0.9, 1, 0.8, 0}));
  EXPECT_EQ(m.LoadKindByName[2], 1);
  EXPECT_EQ(m.LoadCaseDefs[3], TLoadCaseDef{});
  EXPECT_EQ(m.LoadKindByName[3], 0);
  // A crane case by its name belongs to its case's crane bar.
  EXPECT_EQ(m.LoadCaseDefs[4], (TLoadCaseDef{kCaseCraneDmax, 1, 0.9, 0, 0, 2}));
  const std::string written = WrittenText();
  EXPECT_NE(written.find("\nKTH=1\n"
                         "    1=TT       HSTH=1.00,1.00,1.00,0.95\n"
                         "    2=HT2      HSTH=1.00,0.90,1.00,0.80\n"
                         "    4=DMAX      HSTH=1.00,0.90,0.00,0.00  DCT=2\n"),
            std::string::npos)
      << written;
  ASSERT_TRUE(OpenText(written));
  EXPECT_EQ(Model().LoadCaseDefs[2].Kind, kCaseLive2);
  EXPECT_EQ(Model().LoadKindByName[2], 0);
  EXPECT_EQ(Model().LoadCaseDefs[3].Kind, 0);
  EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace vek::modelfiletest
