// Bar property and support sections: what the golden file gives the bars and nodes, the writer's
// grouping and value rules, the reader's line forms, and each broken line's message and line.
#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "tests/support/examplemodels.h"
#include "modeltexts.h"

namespace vek::modelfiletest {
namespace {

using namespace examplemodels;

const TGraphLine& B(std::uint16_t n) { return Model().Bars[BarIndexByNumber(n)]; }
const TGraphPoint& N(std::uint16_t n) { return Model().Nodes[NodeIndexByNumber(n)]; }

TEST(BarPropertySections, GoldenFileGivesEveryProperty) {
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(FixturePath("barprops.vef")));
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(B(24).Material, "THEP1");
  EXPECT_EQ(B(26).Material, "THEP2");
  EXPECT_EQ(B(2).Shape, 7);
  EXPECT_EQ(B(5).Shape, 23);
  EXPECT_EQ(B(14).Shape, 0);  // crane runway beams have no output sections
  EXPECT_EQ(B(4).NTD, 2);
  EXPECT_EQ(B(7).StartCode, "111100");
  EXPECT_EQ(B(7).EndCode, "110111");
  EXPECT_EQ(B(8).StartCode, "111110");
  EXPECT_EQ(B(9).EndCode, "000000");
  EXPECT_EQ(B(22).StartCode, "111100");
  EXPECT_EQ(B(11).StartCode, "2");
  EXPECT_EQ(B(12).StartCode, "3");
  EXPECT_EQ(B(13).StartCode, "4");
  EXPECT_EQ(B(14).StartCode, "5");
  EXPECT_EQ(B(25).LocalAxisCode, 0);
  EXPECT_EQ(B(25).Beta(), 30);
  EXPECT_EQ(B(26).Beta(), 0);
  EXPECT_EQ(B(29).LocalAxisCode, 1);
  EXPECT_EQ(B(29).AxisValues, (std::array<double, 3>{1, 2, 3}));
  EXPECT_EQ(B(15).ICCT, 0.0025);
  EXPECT_EQ(B(15).KCCCT, 0.5);
  EXPECT_EQ(B(17).RigidZones, (std::array<double, 3>{0.2, 0.3, 0.5}));
  EXPECT_EQ(B(18).RigidZones, (std::array<double, 3>{0, 0.4, 1}));
  EXPECT_EQ(B(19).StartOffsets, (std::array<double, 3>{-0.1, 0, 0.05}));
  EXPECT_EQ(B(19).EndOffsets, (std::array<double, 3>{0.1, 0, 0}));
  EXPECT_EQ(B(20).EndOffsets, (std::array<double, 3>{0, 0, -0.2}));
  ASSERT_EQ(Model().SupportCodes.size(), 2u);
  EXPECT_EQ(Model().SupportCodes.At1(N(16).SupportCode), "111000");
  EXPECT_EQ(Model().SupportCodes.At1(N(31).SupportCode), "111111");
  EXPECT_EQ(N(2).SupportCode, 0);
  EXPECT_EQ(N(3).Springs.Values[kUZ], 1000);
  EXPECT_EQ(N(4).Springs.Values[kUZ], -5);
  EXPECT_EQ(N(5).Springs.Values[kRY], 2000);
}

// A model of 30 bars in a row with nothing but what each case sets.
void Row(int bars = 30) {
  ResetModel();
  for (int i = 1; i <= bars + 1; ++i) AddNode(static_cast<std::uint16_t>(i), i, 0, 0);
  for (int i = 1; i <= bars; ++i)
    AddBar(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i),
           static_cast<std::uint16_t>(i + 1));
}

TGraphLine& MB(std::uint16_t n) { return Model().Bars[BarIndexByNumber(n)]; }

TEST(BarPropertySections, WriterRules) {
  // Default releases: no release section; a truss bar is a special bar, not a release.
  Row();
  MB(3).StartCode = "2";
  std::string text = WrittenText();
  EXPECT_EQ(SectionOf(text, "GPLKTHANH"), "");
  EXPECT_EQ(SectionOf(text, "DBTHANH"), "DBTHANH\n  3 DB=DAN\n");

  // Output sections 0 become 3 and section changes above 2 become 2, in the model too; values
  // above 23 and crane runway beams are not written.
  Row(4);
  MB(1).Shape = 0;
  MB(2).Shape = 30;
  MB(3).NTD = 5;
  MB(4).StartCode = "5";
  text = WrittenText();
  EXPECT_EQ(SectionOf(text, "MCTHANH"), "MCTHANH\n  1,3 MATCAT=3\n");
  EXPECT_EQ(SectionOf(text, "TDTIETDIEN"), "TDTIETDIEN\n  1,2 NTD=1\n  3 NTD=2\n");
  EXPECT_EQ(MB(1).Shape, 3);
  EXPECT_EQ(MB(3).NTD, 2);

  // Bars 1..25 at Beta 30, bars 26..30 at 0 (and one at 1e-6): one group in two pieces.
  Row();
  for (std::uint16_t i = 1; i <= 25; ++i) MB(i).Beta() = 30;
  MB(27).Beta() = 1e-6;
  EXPECT_EQ(SectionOf(WrittenText(), "DPTHANH"),
            "DPTHANH\n"
            "  1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23 BETA=30\n"
            "  24,25 BETA=30\n");

  // 25 different rigid zones: 20 groups are written when the 21st is met, then the last 5.
  Row();
  for (std::uint16_t i = 1; i <= 25; ++i) MB(i).RigidZones = {0.01 * i, 0, 1};
  MB(26).RigidZones = MB(1).RigidZones;
  text = SectionOf(WrittenText(), "LKTHANH");
  EXPECT_EQ(LineOf(text, "  1 LKC=0.01,0,1"), 2);
  EXPECT_EQ(LineOf(text, "  26 LKC=0.01,0,1"), 27);
  EXPECT_EQ(LineOf(text, "  20 LKC=0.2,0,1"), 21);
  EXPECT_EQ(LineOf(text, "  21 LKC=0.21,0,1"), 22);
  EXPECT_EQ(LineOf(text, "  25 LKC=0.25,0,1"), 26);

  // End offsets: every non-zero component is written, a negative start component included.
  Row(2);
  MB(1).StartOffsets = {-0.15, 0, 0};
  MB(2).EndOffsets = {0, 0, -0.2};
  EXPECT_EQ(SectionOf(WrittenText(), "LTTHANH"),
            "LTTHANH\n  1 DAU=-0.15,0,0\n  2 CUOI=0,0,-0.2\n");

  // A material name that names no material is not written.
  Row(2);
  SetMaterial(Model().Materials.emplace_back(), "THEP", 1, 1, 1, 1, 1, 0.3, 0);
  MB(1).Material = "THEP";
  MB(2).Material = "KHAC";
  EXPECT_EQ(SectionOf(WrittenText(), "VLTHANH"), "VLTHANH\n  1 VL=THEP\n");

  // Springs within 0.0001 share the group of the first; negative springs alone write nothing.
  Row(3);
  Model().Nodes[0].Springs.Values = {0, 0, 1000, 0, 0, 0};
  Model().Nodes[1].Springs.Values = {0, 0, 1000.00005, 0, 0, 0};
  EXPECT_EQ(SectionOf(WrittenText(), "DKBIEN"), "DKBIEN\n  1,2 K=0,0,1000,0,0,0\n");
  Row(3);
  Model().Nodes[0].Springs.Values = {0, 0, -5, 0, 0, 0};
  EXPECT_EQ(SectionOf(WrittenText(), "DKBIEN"), "");
}

TEST(BarPropertySections, ReaderLineForms) {
  const std::string text = Head(6) +
                           "LKTHANH\n"
                           "  1 LKC=0.1,0.2\n"
                           "  2 LKC=0.1,0.2,0.3,0.4\n"
                           "  3 LKC=0.1,0.2,0.3\n"
                           "  4 LKC=0.5,0.5,0.5\n"
                           "GPLKTHANH\n"
                           "  1 DAU=M3\n"
                           "  2 CUOI=N,Q2,Q3,M1,M2,M3\n"
                           "  3 DAU=Q2,M2\n"
                           "DBTHANH\n"
                           "  3 DB=KEO\n"
                           "  4 DB=XYZ\n"
                           "DPTHANH\n"
                           "  1 BETA=15  DP=1,2,3\n"
                           "  2 BETA=-45\n"
                           "MCTHANH\n"
                           "  TC MATCAT=23\n"
                           "ICOTCT\n"
                           "  5 ICCT=X KCCCT=0.3\n"
                           "  4 ICCT=0.01\n"
                           "DKBIEN\n"
                           "  1 BIENC=1110001\n"
                           "  2,3,4,5,6 BIENC=111111\n"
                           "  TC K=100,0,200,X\n";
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenText(text));
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(MB(1).RigidZones, (std::array<double, 3>{0.1, 0.2, 1}));
  EXPECT_EQ(MB(2).RigidZones, (std::array<double, 3>{0.1, 0.2, 1}));
  EXPECT_EQ(MB(3).RigidZones, (std::array<double, 3>{0.1, 0.2, 0.3}));
  EXPECT_EQ(MB(4).RigidZones, (std::array<double, 3>{0.5, 0.5, 0.5}));
  EXPECT_EQ(MB(1).StartCode, "111110");
  EXPECT_EQ(MB(2).EndCode, "000000");
  EXPECT_EQ(MB(3).StartCode, "3");  // the special kind, read after the releases, wins
  EXPECT_EQ(MB(4).StartCode, "111111");  // an unknown kind changes nothing
  EXPECT_EQ(MB(1).LocalAxisCode, 1);     // DP= wins over BETA= on one line
  EXPECT_EQ(MB(1).AxisValues, (std::array<double, 3>{1, 2, 3}));
  EXPECT_EQ(MB(2).LocalAxisCode, 0);
  EXPECT_EQ(MB(2).Beta(), -45);
  EXPECT_EQ(MB(5).Shape, 23);         // the largest code
  EXPECT_EQ(MB(5).ICCT, 0);           // taken as it reads
  EXPECT_EQ(MB(5).KCCCT, 0.3);
  EXPECT_EQ(MB(4).ICCT, 0.01);
  EXPECT_EQ(MB(4).KCCCT, 0);
  // Codes cut to six characters; each node has the index of its code; "TC" gives every node
  // the springs.
  ASSERT_EQ(Model().SupportCodes.size(), 2u);
  EXPECT_EQ(Model().SupportCodes.At1(1), "111000");
  for (const TGraphPoint& n : Model().Nodes) EXPECT_EQ(n.SupportCode, n.Number == 1 ? 1 : 2);
  for (const TGraphPoint& n : Model().Nodes)
    EXPECT_EQ(n.Springs.Values, (std::array<double, 6>{100, 0, 200, 0, 0, 0}));
}

// A bar or node given the same value on two lines reads as given once (a bar given two different
// values is refused: test_broken); the save writes it once.
TEST(BarPropertySections, TheSameValueGivenTwiceReadsAsOnce) {
  const std::string text = Head(4) +
                           "DNVATLIEU\n  THEP E=1\n"
                           "VLTHANH\n  1,2 VL=THEP\n  2,3 VL=THEP\n"
                           "MCTHANH\n  1 MATCAT=5\n  1,1 MATCAT=5\n"
                           "DKBIEN\n  1 BIENC=111000\n  1,2 BIENC=111000\n";
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenText(text));
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(MB(1).Shape, 5);
  const std::string written = WrittenText();
  EXPECT_EQ(SectionOf(written, "VLTHANH"), "VLTHANH\n  1,2,3 VL=THEP\n");
  EXPECT_EQ(SectionOf(written, "DKBIEN"), "DKBIEN\n  1,2 BIENC=111000\n");
}

// A support code holds 0 or 1 in each of its six places: a letter (the letter l typed for the
// digit 1, an O for a 0, a "-", a TCVN3 letter) is refused at its line and never read as a free
// place; the open model stays as it was.
TEST(BarPropertySections, SupportCodesHoldOnlyZerosAndOnes) {
  LoadLanguageTable(kTableEnglish);
  // The message names the code as the reader takes it, in capitals.
  const std::pair<const char*, const char*> codes[] = {{"1111l1", "1111L1"},
                                                       {"111O11", "111O11"},
                                                       {"1-1111", "1-1111"},
                                                       {"11100\u1EA7\u1EA7", "11100\u1EA7\u1EA7"}};
  for (const auto& [code, named] : codes) {
    SCOPED_TRACE(code);
    const std::string text = Head(2) + "DKBIEN\n  2 BIENC=111111\n  1 BIENC=" + code + "\n";
    RecordingMessageSink sink;
    const TModel open = Model();
    EXPECT_FALSE(OpenText(text));
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{AtLineOfText(
                  "BIENC=" + std::string(named) +
                      " is no support code (six places, each 0 free or 1 held), at line ",
                  LineOf(text, "  1 BIENC="))});
    EXPECT_TRUE(Model() == open);
  }
}

// The codes a bar or node holds in a byte are taken as the format's writer keeps them: a whole
// number as its low 8 bits, a number of section changes above 2 as 2 (a bar of NTD 5 is saved and
// read back with 2), an output-section code above 23 (which the writer has no line for) as none;
// 0 stays the default the writer writes as 3 (MATCAT) or 1 (NTD).
// Each is read, saved and read again.
TEST(BarPropertySections, CodesAreTakenAsTheSaveKeepsThem) {
  enum Field { Ntd, Shape, Connection };
  const struct {
    Field field;
    const char* lines;    // the section after the head: bars 1 to 3, or node 2, given the code
    int read;             // the value read
    const char* written;  // the line written; "" when node 2 has none
    int readAgain;        // the value of the file written, read again
  } cases[] = {
      {Ntd, "TDTIETDIEN\n  1,2,3 NTD=1", 1, "  1,2,3 NTD=1", 1},
      {Ntd, "TDTIETDIEN\n  1,2,3 NTD=2", 2, "  1,2,3 NTD=2", 2},
      {Ntd, "TDTIETDIEN\n  1,2,3 NTD=3", 2, "  1,2,3 NTD=2", 2},
      {Ntd, "TDTIETDIEN\n  1,2,3 NTD=5", 2, "  1,2,3 NTD=2", 2},
      {Ntd, "TDTIETDIEN\n  1,2,3 NTD=0", 0, "  1,2,3 NTD=1", 1},
      {Ntd, "TDTIETDIEN\n  1,2,3 NTD=256", 0, "  1,2,3 NTD=1", 1},  // low 8 bits: 0
      {Ntd, "TDTIETDIEN\n  1,2,3 NTD=257", 1, "  1,2,3 NTD=1", 1},
      {Ntd, "TDTIETDIEN\n  1,2,3 NTD=-1", 2, "  1,2,3 NTD=2", 2},  // 255
      {Shape, "MCTHANH\n  1,2,3 MATCAT=23", 23, "  1,2,3 MATCAT=23", 23},
      {Shape, "MCTHANH\n  1,2,3 MATCAT=0", 0, "  1,2,3 MATCAT=3", 3},
      {Shape, "MCTHANH\n  1,2,3 MATCAT=24", 0, "  1,2,3 MATCAT=3", 3},
      {Shape, "MCTHANH\n  1,2,3 MATCAT=259", 3, "  1,2,3 MATCAT=3", 3},  // 259 - 256
      {Shape, "MCTHANH\n  1,2,3 MATCAT=-1", 0, "  1,2,3 MATCAT=3", 3},   // 255
      {Connection, "KIEULK\n  2 LKCOT=25 RNBT=1300", 25, "  2 LKCOT=25 RNBT=1300", 25},
      // A column base's type given with "LKDAM=" (or "LKCOT=" without "RNBT="): the base has no
      // concrete strength, saved as 0 and read back so.
      {Connection, "KIEULK\n  2 LKDAM=22", 22, "  2 LKCOT=22 RNBT=0", 22},
      {Connection, "KIEULK\n  2 LKDAM=25", 25, "  2 LKCOT=25 RNBT=0", 25},
      {Connection, "KIEULK\n  2 LKCOT=23", 23, "  2 LKCOT=23 RNBT=0", 23},
  };
  const auto value = [](Field field) -> int {
    switch (field) {
      case Ntd: return MB(2).NTD;
      case Shape: return MB(2).Shape;
      case Connection: return Model().Nodes[NodeIndexByNumber(2)].ConnectionType;
    }
    return -1;
  };
  const char* const keywords[] = {"TDTIETDIEN", "MCTHANH", "KIEULK"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    RecordingMessageSink sink;
    ASSERT_TRUE(OpenText(Head(4) + c.lines + "\n"));
    EXPECT_EQ(value(c.field), c.read);
    const std::string written = WrittenText();
    const std::string section = SectionOf(written, keywords[c.field]);
    if (*c.written)
      EXPECT_NE(section.find(std::string(c.written) + "\n"), std::string::npos) << section;
    else
      EXPECT_EQ(section.find("  2 "), std::string::npos) << section;
    ASSERT_TRUE(OpenText(written));
    EXPECT_EQ(value(c.field), c.readAgain);
    EXPECT_TRUE(sink.messages.empty());
  }
}

struct BrokenCase {
  const char* lines;    // the section lines after the head
  const char* message;  // the message expected; the line number is the last line's
};

TEST(BarPropertySections, BrokenLinesNameTheirLine) {
  LoadLanguageTable(kTableEnglish);
  const BrokenCase cases[] = {
      {"MCTHANH\n  1 MATCAT=X", "Invalid Frame Section at line "},
      {"MCTHANH\n  1 MATCAT=3\n  2 MATCAT=2.5", "Invalid Frame Section at line "},
      {"TDTIETDIEN\n  1 NTD=1\n  2 NTD=1E3", "Invalid Frame Section at line "},
      // A support code the run cannot take: a digit other than 0 and 1, fewer than six places.
      {"DKBIEN\n  1 BIENC=99999999999999999999999",
       "BIENC=99999999999999999999999 is no support code (six places, each 0 free or 1 held), at "
       "line "},
      {"DKBIEN\n  1 BIENC=111000\n  2 BIENC=11100",
       "BIENC=11100 is no support code (six places, each 0 free or 1 held), at line "},
      // A connection type the program does not know: the save would drop it with the base's
      // concrete strength, and the joint would be designed by nothing.
      {"KIEULK\n  2 LKCOT=26 RNBT=900",
       "LKCOT=26 is no connection type (1 to 25, 0 for none), at line "},
      {"KIEULK\n  1 LKDAM=6\n  2 LKDAM=255",
       "LKDAM=255 is no connection type (1 to 25, 0 for none), at line "},
      {"TDTIETDIEN\n  1 NTD=1\n  2 NTD=", "Invalid Frame Section at line "},
      {"LKTHANH\n  1 LKC=0.1", "Invalid Frame Rigid Zone at line "},
      {"LKTHANH\n  1 LKC=0.1,Y,1", "Invalid Frame Rigid Zone at line "},
      {"DPTHANH\n  1 BETA=X", "Invalid Frame Local Axis at line "},
      {"DPTHANH\n  1  DP=1,2", "Invalid Frame Local Axis at line "},
      {"LTTHANH\n  1 DAU=1,2", "Invalid Frame End offset at line "},
      {"LTTHANH\n  1 CUOI=1,Z,3", "Invalid Frame End offset at line "},
      {"DKBIEN\n  1 BIENC=111000\n  2 KX=1", "Invalid Joint support at line "},
      {"VLTHANH\n  1,A2 VL=THEP", "Invalid number at line "},
      {"ICOTCT\n  B ICCT=1", "Invalid number at line "},
      // A number that names no bar or node is an error, never dropped silently.
      {"LKTHANH\n  1,99 LKC=0.5,0.5,0.5", "Frame number does not exist, at line "},
      {"DNVATLIEU\n  THEP E=1\nVLTHANH\n  1 VL=THEP\n  7 VL=THEP",
       "Frame number does not exist, at line "},
      // A material that DNVATLIEU does not define: the next save would leave the bars without it.
      {"DNVATLIEU\n  THEP E=1\nVLTHANH\n  1 VL=THEP\n  2,3 VL=TTHEG",
       "Frame material is not defined (DNVATLIEU), at line "},
      {"VLTHANH\n  1 VL=THEP", "Frame material is not defined (DNVATLIEU), at line "},
      {"DKBIEN\n  9 BIENC=111000", "Node number does not exist, at line "},
      {"TAITRONG 1\nTHTAI 1 TINHTAI\nTAITHANH\n  1,99 G1=6,0.8",
       "Frame number does not exist, at line "},
      {"TAITRONG 1\nTHTAI 1 TINHTAI\nTAINUT\n  8 F=0,0,-1,0,0,0",
       "Node number does not exist, at line "},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.lines);
    const std::string text = Head(4) + c.lines + "\n";
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenText(text));
    const int line = LineOf(text, std::string(c.lines).substr(std::string(c.lines).rfind('\n') + 1));
    EXPECT_EQ(sink.messages, std::vector<std::string>{AtLineOfText(c.message, line)});
  }
  // The codes of 0 and 1 number 64, fewer than the table's 200 places: a code with a letter,
  // which once filled the table past its end, is refused at its own line.
  std::string text = Head(201) + "DKBIEN\n";
  for (int k = 0; k < 201; ++k)
    text += "  " + std::to_string(k + 1) + " BIENC=1" + static_cast<char>('A' + k / 26) +
            static_cast<char>('A' + k % 26) + "000\n";
  RecordingMessageSink sink;
  const TModel open = Model();
  EXPECT_FALSE(OpenText(text));
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{AtLineOfText(
                "BIENC=1AA000 is no support code (six places, each 0 free or 1 held), at line ",
                LineOf(text, "DKBIEN") + 1)});
  EXPECT_TRUE(Model() == open);
}

// The line of the model file that gives a node its connection type, as the reader takes the
// lines (the last that names the node wins), so that a base the connection step refuses is named
// by the file the user edits, not by the run's connection input.
TEST(BarPropertySections, TheLineThatGivesANodeItsConnectionType) {
  const std::string text = Head(4) +
                           "KIEULK\n"
                           "  1,3 LKDAM=6\n"
                           "  2 LKDAM=22\n"
                           "  4 LKCOT=23 RNBT=900\n"
                           "  13 LKCOT=24 RNBT=900\n"
                           "  TC LKDAM=7\n"
                           "  3 LKDAM=8\n"
                           "SL HAN\n"
                           "  3 LKDAM=9\n";
  ASSERT_TRUE(OpenText(Head(4) + "KIEULK\n  2 LKDAM=22\n"));
  const std::string path = LastTextPath();
  WriteBytes(path, text);
  const struct {
    std::uint16_t node;
    int line;
  } cases[] = {{1, LineOf(text, "  TC")}, {3, LineOf(text, "  3 LKDAM=8")}, {5, LineOf(text, "  TC")}};
  for (const auto& c : cases) EXPECT_EQ(ConnectionTypeLineOfNode(path, c.node), c.line) << c.node;
  const std::string plain = Head(4) + "KIEULK\n  1,3 LKDAM=6\n  2 LKDAM=22\n  4 LKCOT=23 RNBT=900\n";
  WriteBytes(path, plain);
  EXPECT_EQ(ConnectionTypeLineOfNode(path, 2), LineOf(plain, "  2 LKDAM=22"));
  EXPECT_EQ(ConnectionTypeLineOfNode(path, 3), LineOf(plain, "  1,3 LKDAM=6"));
  EXPECT_EQ(ConnectionTypeLineOfNode(path, 13), 0);
  EXPECT_EQ(ConnectionTypeLineOfNode(path + ".none", 2), 0);
}

}  // namespace
}  // namespace vek::modelfiletest
