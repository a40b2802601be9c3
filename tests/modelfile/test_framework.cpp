// The shared reading and writing helpers of the model file.
#include <gtest/gtest.h>

#include "common/textfile.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelfile_items.h"

namespace vek {
namespace {

std::string NumberList(int from, int to) {
  std::string list;
  for (int i = from; i <= to; ++i) AppendToList(list, static_cast<std::uint32_t>(i));
  return list;
}

TEST(WrapList, CutsAtTheLastCommaWithinTheWidth) {
  // Bars 1 to 30: "1,...,23," fills exactly 60 characters, so the first piece ends at 23.
  const auto pieces = WrapList(NumberList(1, 30), 60);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], NumberList(1, 23));
  EXPECT_EQ(pieces[1], NumberList(24, 30));

  EXPECT_EQ(WrapList("1,2,3", 60), std::vector<std::string>{"1,2,3"});
  // Every piece but the last is at most width - 1 long; the whole list is kept.
  const std::string big = NumberList(1, 400);
  std::string joined;
  for (const auto& p : WrapList(big, 60)) {
    EXPECT_LE(p.size(), 60u);
    if (!joined.empty()) joined += ',';
    joined += p;
  }
  EXPECT_EQ(joined, big);
}

TEST(FirstCharacters, CutsBetweenCharactersNeverInsideOne) {
  // "\u1EA7" is one TCVN3 letter: one byte in the file, three in UTF-8.
  const std::pair<const char*, const char*> cases[] = {
      {"COLUMN", "COLU"}, {"DA\u1EA7M-8", "DA\u1EA7M"}, {"DA\u1EA7", "DA\u1EA7"}, {"", ""}};
  for (const auto& [text, cut] : cases) EXPECT_EQ(FirstCharacters(text, 4), cut) << text;
  EXPECT_EQ(FirstCharacters("111\u1EA7\u1EA7\u1EA7\u1EA7", 6), "111\u1EA7\u1EA7\u1EA7");
}

TEST(KeyValue, TakesTheWordAfterTheKeyAndKeepsEmptyValuesEmpty) {
  const std::string line = "TK1 KIEU=COT KTD= FIXH=0.5 FIXD= TLBH=0 X=";
  EXPECT_EQ(KeyValue(line, "KIEU="), "COT");
  EXPECT_EQ(KeyValue(line, "KTD="), "");
  EXPECT_EQ(KeyValue(line, "FIXH="), "0.5");
  EXPECT_EQ(KeyValue(line, "FIXD="), "");
  EXPECT_EQ(KeyValue(line, "X="), "");
  EXPECT_FALSE(FindKeyValue(line, "GM=").has_value());
  EXPECT_EQ(KeyValue("    PHANTICH= DAT LANCHAY=2", "PHANTICH="), "DAT");
}

TEST(ItemLines, SkipCommentsAndEmptyLinesAndStopAtAKeyword) {
  ModelReadState s(Model());
  s.File.OpenFromBytes("HETHONG\r\n  A\r\n\r\n// NUT\r\n  B  \r\nNUT\r\n  C\r\n");
  ASSERT_TRUE(FindModelSection(s, "NUT"));
  EXPECT_EQ(s.LineNo, 6u);
  ASSERT_TRUE(NextItemLine(s));
  EXPECT_EQ(s.Line, "C");
  EXPECT_EQ(s.LineNo, 7u);
  EXPECT_FALSE(NextItemLine(s));

  ASSERT_TRUE(FindModelSection(s, "HETHONG"));
  ASSERT_TRUE(NextItemLine(s));
  EXPECT_EQ(s.Line, "A");
  ASSERT_TRUE(NextItemLine(s));
  EXPECT_EQ(s.Line, "B");
  EXPECT_EQ(s.LineNo, 5u);
  EXPECT_FALSE(NextItemLine(s));  // the line NUT ends the section
  EXPECT_EQ(s.LineNo, 6u);
  EXPECT_FALSE(FindModelSection(s, "PTTHANH"));
}

// The section search goes to its keyword line through the index of the working copy. It finds
// what reading the copy line by line from its top finds: the first line that opens the section
// (IsSectionLine), its number, the line itself, and the line read next.
TEST(SectionSearch, FindsWhatReadingFromTheTopFinds) {
  const std::string text =
      "// NUT in a comment\r\n"
      "hethong\r\n"
      "  DONVI=T,M\r\n"
      "NUTXYZ 1\r\n"
      "\t NUT \x0b\r\n"
      "  1 0 0 0\r\n"
      "THTAI 10 GIO 0\r\n"
      "THTAI 1 TINHTAI 0\r\n"
      "THTAI\t2 X\r\n"
      "SL HANX\r\n"
      "SL  HAN\r\n"
      "SL HAN\r\n"
      "TAITRONG\t3\n"
      "NUT 2\r\n"
      "VLTHANHX E=1\r\n"
      "  Vlthanh\r\n"
      "Th\xAB\x6Eg\r\n"
      "  TC VL=THEP";
  const char* keywords[] = {"HETHONG", "NUT",     "NUTXYZ",  "THTAI 1", "THTAI 10", "THTAI 2",
                            "SL HAN",  "TAITRONG", "VLTHANH", "VLTHANHX", "PTTHANH",
                            "TC",      "//",      "  NUT",    "1",       "THONG",    "hethong"};
  for (const char* keyword : keywords) {
    SCOPED_TRACE(keyword);
    TextFile f;
    f.OpenFromBytes(text);
    bool found = false;
    std::uint32_t lineNo = 0;
    std::string line;
    while (!f.Eof() && !found) {
      const std::string read = f.ReadLine();
      ++lineNo;
      found = IsSectionLine(keyword, read);
      line = Trimmed(read);
    }
    ModelReadState s(Model());
    s.File.OpenFromBytes(text);
    EXPECT_EQ(FindModelSection(s, keyword), found);
    EXPECT_EQ(s.Found, found);
    EXPECT_EQ(s.LineNo, lineNo);
    EXPECT_EQ(s.Line, line);
    EXPECT_EQ(s.File.Position(), f.LinesRead());
    if (!f.Eof()) {
      EXPECT_EQ(s.File.ReadLine(), f.ReadLine());
    }
  }
  // By hand: the first line that opens each section.
  const std::pair<const char*, std::uint32_t> lines[] = {
      {"HETHONG", 2}, {"NUT", 5}, {"THTAI 1", 8}, {"THTAI 2", 0}, {"SL HAN", 12},
      {"TAITRONG", 13}, {"VLTHANH", 16}, {"hethong", 0}};
  for (const auto& [keyword, line] : lines) {
    ModelReadState s(Model());
    s.File.OpenFromBytes(text);
    EXPECT_EQ(FindModelSection(s, keyword) ? s.LineNo : 0u, line) << keyword;
  }
  // A second line that opens a section would hide what stands under it: the search refuses it,
  // naming both lines ("\t NUT \x0b" opens NUT as "NUT" does; "THTAI" opens at every case line).
  LoadLanguageTable(kTableEnglish);
  const std::pair<const char*, const char*> twice[] = {
      {"NUT", "The section NUT stands twice in frame.vef, at line 5 and at line 19"},
      {"THTAI", "The section THTAI 10 GIO 0 stands twice in frame.vef, at line 7 and at line 8"}};
  for (const auto& [keyword, message] : twice) {
    ModelReadState s(Model());
    s.Path = "frame.vef";
    s.File.OpenFromBytes(text + "\r\nNUT\r\n");
    try {
      FindModelSection(s, keyword);
      ADD_FAILURE() << keyword << " twice is taken";
    } catch (const ModelReadError& e) {
      EXPECT_EQ(ReadFailureText(s, e),
                std::string(message) + ": the lines under one of them would be lost");
    }
  }
}

// Lines are measured in the file's characters (one byte each), not in the bytes of their UTF-8
// text; a line too long to read fails where it is read, and a search that passes it fails there
// with the number of the line before it, as reading from the top does.
TEST(SectionSearch, AnOverlongLineFailsWhereTheReadingReachesIt) {
  const std::string vietnamese(kMaxLineLength, '\xB5');  // "à", two bytes in UTF-8
  const std::string text = "NUT\r\n" + vietnamese + "\r\n//" + std::string(kMaxLineLength, 'x') +
                           "\r\nPTTHANH\r\n  1 1 2\r\n";
  ModelReadState s(Model());
  s.File.OpenFromBytes(text, "frame.tmp");
  ASSERT_TRUE(FindModelSection(s, "NUT"));
  EXPECT_EQ(s.File.ReadLine().size(), 2 * kMaxLineLength);
  try {
    s.File.ReadLine();
    ADD_FAILURE() << "an overlong line was read";
  } catch (const TextFileError& e) {
    EXPECT_EQ(std::string(e.what()), "line 3 of frame.tmp is longer than 1048576 characters");
  }
  EXPECT_EQ(s.File.Position(), 3u);
  EXPECT_EQ(s.File.ReadLine(), "PTTHANH");

  EXPECT_THROW(FindModelSection(s, "PTTHANH"), TextFileError);
  EXPECT_EQ(s.LineNo, 2u);
  EXPECT_EQ(s.File.Position(), 3u);
  EXPECT_THROW(FindModelSection(s, "KETTHUC"), TextFileError);
  EXPECT_EQ(s.LineNo, 2u);
  s.Line = "unchanged";
  ASSERT_TRUE(FindModelSection(s, "NUT"));  // before the long line
  EXPECT_EQ(s.Line, "NUT");
  EXPECT_EQ(s.LineNo, 1u);
}

TEST(ItemNumbers, ConvertOrThrowTheReadersMessage) {
  Model().Nodes = {MakeNode(0, 0, 0), MakeNode(1, 0, 0)};
  Model().Nodes[0].Number = 4;
  Model().Nodes[1].Number = 9;
  ModelReadState s(Model());  // indexes the nodes and bars the model holds
  EXPECT_EQ(NodeListItem(s, "9,4"), (std::vector<std::size_t>{1, 0}));
  EXPECT_EQ(NodeListItem(s, "TC"), (std::vector<std::size_t>{0, 1}));
  auto idOf = [](auto f) {
    try {
      f();
    } catch (const ModelReadError& e) {
      return e.TextId;
    }
    return 0;
  };
  EXPECT_EQ(idOf([&] { NodeListItem(s, "4,5"); }), kMsgNoSuchNode);
  EXPECT_EQ(idOf([&] { BarListItem(s, "1"); }), kMsgNoSuchBar);
  EXPECT_EQ(idOf([] { NumberItem("65536"); }), kMsgOutOfRange);
  EXPECT_EQ(idOf([] { IntItem("1.5"); }), kMsgNotANumber);
  EXPECT_EQ(idOf([] { RealItem(""); }), kMsgNotANumber);
  EXPECT_EQ(RealItem("-2.5E-3"), -0.0025);
}

// A number names the first item that has it, whether the index is built from an array or kept
// up to date item by item; an index built again follows the array as it is then.
TEST(NumberIndex, NamesTheFirstItemOfANumberAndFollowsTheArrayItIsBuiltFrom) {
  std::vector<TGraphPoint> nodes(4);
  const std::uint16_t numbers[] = {7, 3, 7, 65535};
  for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i].Number = numbers[i];
  NumberIndex index(kMsgNoSuchNode);
  EXPECT_FALSE(index.Find(7));  // nothing indexed yet
  index.Build(nodes);
  EXPECT_EQ(index.Find(7), 0u);
  EXPECT_EQ(index.Find(3), 1u);
  EXPECT_EQ(index.Find(65535), 3u);
  EXPECT_FALSE(index.Find(65536));
  EXPECT_FALSE(index.Find(-1));
  EXPECT_EQ(index.Count(), 4u);

  // The same array rebuilt in place with other numbers: nothing of the first build is left.
  nodes[0].Number = 3;
  nodes[1].Number = 7;
  index.Build(nodes);
  EXPECT_EQ(index.Find(3), 0u);
  EXPECT_EQ(index.Find(7), 1u);

  index.Clear();
  EXPECT_TRUE(index.Append(5));
  EXPECT_FALSE(index.Append(5));  // taken: 5 keeps naming item 0
  EXPECT_TRUE(index.Append(6));
  EXPECT_EQ(index.Find(5), 0u);
  EXPECT_EQ(index.Find(6), 2u);
  EXPECT_EQ(index.Count(), 3u);
  std::vector<std::size_t> targets;
  ListTargets("TC", index, targets);
  EXPECT_EQ(targets, (std::vector<std::size_t>{0, 1, 2}));
  ListTargets("6,5,6", index, targets);
  EXPECT_EQ(targets, (std::vector<std::size_t>{2, 0, 2}));
}

TEST(EqualValueGroups, FillsTwentyGroupsThenWritesThemAndStartsAgain) {
  std::vector<std::string> lines;
  EqualValueGroups<int> groups([](int a, int b) { return a == b; },
                               [&](const auto& gs) {
                                 for (const auto& g : gs)
                                   lines.push_back(g.list + "=" + std::to_string(g.value));
                               });
  for (int i = 1; i <= 21; ++i) groups.Add(static_cast<std::uint32_t>(i), i);
  groups.Add(22, 1);  // value 1 was written with the first table: a new group
  groups.Add(23, 21);
  groups.Finish();
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0], "1=1");
  EXPECT_EQ(lines[19], "20=20");
  EXPECT_EQ(lines[20], "21,23=21");
  EXPECT_EQ(lines[21], "22=1");
}

TEST(Texts, ReaderMessagesExistInBothLanguages) {
  for (std::uint8_t table : {kTableEnglish, kTableVietnamese}) {
    LoadLanguageTable(table);
    for (int id : {kMsgDisplacements, kMsgConcrete, kMsgNoSuchNode, kMsgNoSuchBar,
                   kMsgNotANumber, kMsgOutOfRange, kMsgConnSettings, kMsgDuplicateNode,
                   kMsgDuplicateBar, kMsgBadUnits, kMsgEmptyFile, kMsgFolder, kMsgNoSystem,
                   kMsgNoNodes, kMsgNoSuchMaterial, kMsgNoSuchDesignDef, kMsgNoSuchCheckDef})
      EXPECT_FALSE(GetText(id).empty()) << id;
  }
}

}  // namespace
}  // namespace vek
