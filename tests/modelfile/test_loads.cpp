// The load section: load keys and the records they make, load lines applied to the model, the
// grouping writer, wind and crane definitions, case blocks, the crane step (with a stand-in for
// the crane runway beam sizing), and the limits that end a read with a line-numbered message.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/messagesink.h"
#include "common/texts.h"
#include "tests/support/examplemodels.h"
#include "modeltexts.h"
#include "model/cranereactions.h"
#include "model/loadlines.h"

namespace vek::modelfiletest {
namespace {

using namespace examplemodels;

using Six = std::array<double, 6>;

const TGraphLine& B(std::uint16_t n) { return Model().Bars[BarIndexByNumber(n)]; }
const TGraphPoint& N(std::uint16_t n) { return Model().Nodes[NodeIndexByNumber(n)]; }

TEST(LoadLines, KeysGiveKindsAndNumbers) {
  struct Case {
    const char* line;
    int kind;
    std::array<double, 8> values;
  } cases[] = {
      {"3 FZ=0.5,-2,0,0", 9, {0.5, -2}},
      {"TC F=0,0,-1,0,0,0", 21, {0, 0, -1}},
      {"5 CV=0,0,0.01,0,0,0", 22, {0, 0, 0.01}},
      {"3,4 QD=0,1,0,-1.5,0", 13, {0, 1, 0, -1.5}},
      {"TC TL=0,0,-1.1", 25, {0, 0, -1.1}},
      {"7 G1=6,0.8", 26, {6, 0.8}},
      {"1 T1-X=0", 35, {0}},
      {"1 T1X=1", 34, {1}},
      {"2 DMAX2=1", 33, {1}},
      {"4 MZ", 12, {}},
      {"6 QY=0,1,,2,1,2,1,2,9,9", 19, {0, 1, 0, 2, 1, 2, 1, 2}},
      {"8 XYZ=1", 0, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::array<double, 8> v{};
    EXPECT_EQ(ReadLoadKeyValues(c.line, v), c.kind);
    EXPECT_EQ(v, c.values);
  }
  EXPECT_EQ(LoadBlockKind("TAINUT"), 1);
  EXPECT_EQ(LoadBlockKind("  taithanh"), 2);
  EXPECT_EQ(LoadBlockKind("TRUYENTAISAN"), 3);
  EXPECT_EQ(LoadBlockKind("TAITAM"), 4);
  EXPECT_EQ(LoadBlockKind("1 F=1"), -1);
}

TEST(LoadLines, AppliedToTheModel) {
  const std::string text = Head(6) +
                           "TAITRONG 2\n"
                           "THTAI 1 TINHTAI\n"
                           "TAINUT\n"
                           "  TC F=0,0,-1,0,0,0\n"
                           "  TC F=0,0,-1,0,0,0\n"
                           "  5 CV=0,0,0.01,0,0,0\n"
                           "  5 FX=1\n"
                           "TAITHANH\n"
                           "  3 FZ=0.5,-2,0,0\n"
                           "  3,4 QD=0,1,0,-1.5,0\n"
                           "  TC TL=0,0,-1.1\n"
                           "  1,1 G1=6,0.8\n"
                           "TRUYENTAISAN\n"
                           "  2 FZ=0.5,-7\n"
                           "THTAI 2 HOATTAI1 0\n"
                           "TAITAM\n"
                           "  2 FZ=0.5,-7\n";
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenText(text));
  // The lines of the older sub-blocks, their keyword lines with them, are not written back.
  EXPECT_EQ(sink.messages, std::vector<std::string>{FormatText(
                               kMsgOlderLinesNotKept, {LastTextPath(), "4"})});
  const TModel& m = Model();
  EXPECT_EQ(m.LoadCaseCount, 2);
  EXPECT_EQ(m.CurrentLoadCase, 1);
  for (const TGraphPoint& n : m.Nodes) EXPECT_EQ(n.NodeLoads[1].Values[kFZ], -2);
  EXPECT_EQ(N(5).NodeDisplacements[1].Values, (Six{1, 0, 0.01, 0, 0, 0}));
  ASSERT_EQ(B(3).Loads[1].size(), 3u);
  const TBarLoad& point = B(3).Loads[1][0];
  EXPECT_EQ(point.Kind, 9);
  EXPECT_EQ(point.Pos1, 0.5);
  EXPECT_EQ(point.Val1, -2);
  EXPECT_EQ(point.Pos2, 0);
  const TBarLoad& uniform = B(4).Loads[1][0];
  EXPECT_EQ(uniform.Kind, kLoadUniformLocal);
  EXPECT_EQ(uniform.Pos2, 1);
  EXPECT_EQ(uniform.Val2, -1.5);
  for (const TGraphLine& b : m.Bars) {
    int selfWeights = 0;
    for (const TBarLoad& l : b.Loads[1]) selfWeights += l.Kind == kLoadSelfWeight ? 1 : 0;
    EXPECT_EQ(selfWeights, 1);
  }
  // Bar 1 is listed twice: two wind loads, width 6 and coefficient 0.8.
  ASSERT_EQ(B(1).Loads[1].size(), 3u);
  EXPECT_EQ(B(1).Loads[1][2].Kind, 26);
  EXPECT_EQ(B(1).Loads[1][2].Val1, 0.8);
  EXPECT_EQ(B(1).Loads[1][2].Val2, 6);
  // Lines of the skipped sub-blocks add nothing.
  EXPECT_EQ(B(2).Loads[1].size(), 1u);
  EXPECT_TRUE(B(2).Loads[2].empty());
  // Kinds and factors follow the names.
  EXPECT_EQ(m.LoadCaseDefs[2].Kind, kCaseLive1);
  EXPECT_EQ(m.LoadCaseDefs[2].SpecialAdditional, 0.8);
}

TEST(LoadLines, CaseBlocksWindAndCranes) {
  const std::string text = Head(3) +
                           "TAITRONG 10\n"
                           "  DNTAIGIO\n"
                           "    VAL=II,B DDH=C CSN=0 N=1.2\n"
                           "  DNTAICT 2\n"
                           "    TenCT SucTruc L.Tam B.Khung CD.LViec NhomThep\n"
                           "    CT5 5 0.5 6 Nhe,TB BCT3KP2-G\n"
                           "    CT10 10 0.75 6 Nang 2CGp1-T LOAI 2\n"
                           "THTAI 1 TINHTAI 0\n"
                           "THTAI 2 HOATTAI1\n"
                           "THTAI 3\nTHTAI 4\nTHTAI 5\nTHTAI 6\nTHTAI 7\nTHTAI 8\nTHTAI 9\n"
                           "THTAI 10 GIOX=> 0\n"
                           "\n"
                           "TOHOPTAI\n"
                           "KTH=1\n"
                           "   10=HT2      HSTH=1.00,0.50,1.00,0.50\n";
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenText(text));
  EXPECT_TRUE(sink.messages.empty());
  const TModel& m = Model();
  EXPECT_EQ(m.WindZone, "II,B");
  EXPECT_EQ(m.TerrainType, kTerrainC);
  EXPECT_EQ(m.BaseLevel, 0);
  EXPECT_EQ(m.WindCsn, 1.2);
  ASSERT_EQ(m.Cranes.size(), 2u);
  EXPECT_EQ(m.Cranes[0], (TCauTruc{"CT5", 5, 0.5, 6, "NHE,TB", "BCT3KP2-G"}));
  EXPECT_EQ(m.Cranes[1].NhomThep, "2CGP1-T LOAI 2");  // the sixth item takes the rest
  EXPECT_EQ(m.LoadCases[1].Name, "TINHTAI");
  EXPECT_EQ(m.LoadCases[10].Name, "GIOX=>");
  EXPECT_EQ(m.LoadCases[2].Name, "HOATTAI1");
  EXPECT_EQ(m.LoadCases[2].CraneBar, 0);
  EXPECT_EQ(m.LoadCases[3].Name, "");
  // Kinds from the names, then the combination section's entries win.
  EXPECT_EQ(m.LoadCaseDefs[1].Kind, kCaseDead);
  EXPECT_EQ(m.LoadCaseDefs[10].Kind, kCaseLive2);
  EXPECT_EQ(m.LoadCaseDefs[10].BasicAdditional, 0.5);

  // A case without a name is written by its number alone and reads back without a name (the
  // number is not taken for one), and the second save is the first.
  const std::string written = WrittenText();
  EXPECT_NE(written.find("\nTHTAI 3\n"), std::string::npos);
  ASSERT_TRUE(OpenText(written));
  EXPECT_EQ(Model().LoadCases[3], TLoadCase{});
  EXPECT_EQ(Model().LoadCases[2].Name, "HOATTAI1");
  EXPECT_EQ(WrittenText(), written);

  // A terrain letter the wind pressure does not take would leave no wind definition: the read
  // is refused.
  std::string other = text;
  other.replace(other.find("DDH=C"), 5, "DDH=D");
  sink.messages.clear();
  EXPECT_FALSE(OpenText(other));
  EXPECT_EQ(sink.messages.size(), 1u);
}

// A frame with a crane runway bar 3 -> 4 and a second one 4 -> 3 (end left of start), two
// cranes, the sizing stand-in connected.
class CraneStep : public ::testing::Test {
 protected:
  void SetUp() override {
    SizingCount() = 0;
    previous_ = SetCraneBeamSizing(&FakeSizing);
  }
  void TearDown() override { SetCraneBeamSizing(previous_); }
  void Frame(int forceFactor, int lengthFactor) {
    ResetModel();
    TModel& m = Model();
    m.ForceUnitFactor = forceFactor;
    m.LengthUnitFactor = lengthFactor;
    const double l = lengthFactor;
    AddNode(1, 0, 0, 0);
    AddNode(2, 12 * l, 0, 0);
    AddNode(3, 0, 0, 5 * l);
    AddNode(4, 12 * l, 0, 5 * l);
    AddBar(1, 1, 3);
    AddBar(2, 2, 4);
    AddBar(3, 3, 4).StartCode = "5";
    AddBar(4, 4, 3).StartCode = "5";
    // A material that only names the bars; no weight (1 kN/mm3 would be no material's).
    SetMaterial(m.Materials.emplace_back(), "THEP", 1, 1, 1, 1, 0, 0.3, 0);
    for (TGraphLine& b : m.Bars) b.Material = "THEP";
    m.Cranes.push_back(TCauTruc{"CT5", 5, 0.5, 6, "NHE,TB", "BCT3KP2-G"});
    m.Cranes.push_back(TCauTruc{"CT10", 10, 0.75, 6, "NANG", "BCT3KP2-G"});
  }
  CraneBeamSizing previous_ = nullptr;
};

TEST_F(CraneStep, ReactionsByKindOnTheEndNodes) {
  // Crane CT5: Dmax 5500 kG, Dmin 1500 kG, T 200 kG, eccentricity 0.5 m (units T, M).
  struct Case {
    TBarLoadKind kind;
    std::uint16_t bar;
    Six at3, at4;
  } cases[] = {
      {32, 3, {0, 0, -5.5, 0, 2.75, 0}, {0, 0, -1.5, 0, -0.75, 0}},
      {33, 3, {0, 0, -1.5, 0, 0.75, 0}, {0, 0, -5.5, 0, -2.75, 0}},
      // Bar 4 runs from node 4 to node 3, its end node lying at the smaller X.
      {32, 4, {0, 0, -1.5, 0, 0.75, 0}, {0, 0, -5.5, 0, -2.75, 0}},
      {34, 3, {0.2, 0, 0, 0, 0, 0}, {}},
      {35, 3, {-0.2, 0, 0, 0, 0, 0}, {}},
      {36, 3, {}, {0.2, 0, 0, 0, 0, 0}},
      {37, 3, {}, {-0.2, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Frame(1, 1);
    AddLoad(c.bar, 1, Crane(c.kind, 0));
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(N(3).NodeLoads[1].Values[i], c.at3[i], 1e-12);
      EXPECT_NEAR(N(4).NodeLoads[1].Values[i], c.at4[i], 1e-12);
    }
    EXPECT_EQ(N(3).NodeLoads[1].Mark, c.kind == 36 || c.kind == 37 ? 0 : 1);
    EXPECT_EQ(N(1).NodeLoads[1].Mark, 0);
  }
}

TEST_F(CraneStep, OneRecordPerBarAndCraneSizedOnce) {
  Frame(1, 1);
  AddCase("CAUTRUCDMAX", 3);
  AddCase("CAUTRUCDMIN", 3);
  AddCase("CAUTRUCDMAX", 3);
  AddLoad(3, 1, Crane(32, 0));
  AddLoad(3, 2, Crane(33, 0));
  // Bar 3 carries the second crane too: it gets its own record and its own reactions.
  AddLoad(3, 3, Crane(32, 1));
  const TModel& m = Model();
  ASSERT_EQ(m.CraneBeams.size(), 2u);
  EXPECT_EQ(SizingCount(), 2);
  EXPECT_EQ(m.CraneBeams[0].CraneIndex, 0);
  EXPECT_EQ(m.CraneBeams[1].CraneIndex, 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(m.CraneBeams[1].Eccentricity), 0.75);
  EXPECT_DOUBLE_EQ(m.CraneBeams[1].Span, 12);
  // CT10: Dmax 10500 kG, Dmin 3000 kG on 0.75 m.
  EXPECT_NEAR(N(3).NodeLoads[3].Values[kFZ], -10.5, 1e-12);
  EXPECT_NEAR(N(3).NodeLoads[3].Values[kMY], 10.5 * 0.75, 1e-12);
  EXPECT_NEAR(N(4).NodeLoads[3].Values[kFZ], -3, 1e-12);
  EXPECT_NEAR(N(3).NodeLoads[1].Values[kFZ], -5.5, 1e-12);

  // Read back from the file: the same records, sized once each, the same node values.
  const std::string text = WrittenText();
  const TModel before = m;
  SizingCount() = 0;
  ASSERT_TRUE(OpenText(text));
  EXPECT_EQ(SizingCount(), 2);
  EXPECT_EQ(Model().CraneBeams, before.CraneBeams);
  for (std::size_t n = 0; n < before.Nodes.size(); ++n)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(Model().Nodes[n].NodeLoads[c], before.Nodes[n].NodeLoads[c]);
}

TEST_F(CraneStep, OwnNodalLoadsAndDisplacementsStayApartFromCraneReactions) {
  for (const auto& [forceFactor, lengthFactor] : {std::pair{1, 1}, std::pair{10, 1000}}) {
    SCOPED_TRACE(lengthFactor);
    Frame(forceFactor, lengthFactor);
    AddCase("CAUTRUCDMAX", 3);
    AddLoad(3, 1, Crane(32, 0));
    TModel& m = Model();
    // Node 3 carries Dmax and a load of its own in the same case, node 4 a small one of its
    // own and a settlement.
    m.Nodes[2].NodeLoads[1].Values[kFZ] += -0.5;
    m.Nodes[2].NodeLoads[1].Values[kMY] += 0.2;
    m.Nodes[3].NodeLoads[1].Values[kFZ] += -0.00003;
    m.Nodes[3].NodeDisplacements[1].Values[kUZ] = -0.01;
    const TModel before = m;
    const std::string text = WrittenText();
    EXPECT_NE(text.find("  3 F=0,0,-0.5,0,0.2,0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  4 F=0,0,-3E-5,0,0,0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  4 CV=0,0,-0.01,0,0,0\n"), std::string::npos) << text;
    ASSERT_TRUE(OpenText(text));
    for (std::size_t n = 0; n < before.Nodes.size(); ++n) {
      for (int i = 0; i < 6; ++i) {
        const double v = before.Nodes[n].NodeLoads[1].Values[i];
        EXPECT_NEAR(Model().Nodes[n].NodeLoads[1].Values[i], v, 1e-12 * (1 + std::fabs(v)));
      }
      EXPECT_EQ(Model().Nodes[n].NodeDisplacements[1], before.Nodes[n].NodeDisplacements[1]);
      EXPECT_EQ(Model().Nodes[n].NodeLoads[1].Mark, before.Nodes[n].NodeLoads[1].Mark);
    }
    EXPECT_EQ(WrittenText(), text);
  }
}

// A model of the caller's own is written and read, crane step included, without the global
// model: the file of the global model's twin reads into the caller's model alone.
TEST_F(CraneStep, AModelOfItsOwnIsReadAndWrittenApartFromTheGlobalModel) {
  Frame(1, 1);
  AddCase("CAUTRUCDMAX", 3);
  AddLoad(3, 1, Crane(32, 0));
  Model().Bars[0].Shape = 0;  // written as 3
  const TModel written = Model();
  const std::string bytes = ModelFileBytes(written, "model.vef");
  EXPECT_EQ(written.Bars[0].Shape, 0);  // the writer leaves its model as it is
  const std::string path = FreshTestDir() + "/model.vef";
  ASSERT_EQ(WriteFileAtomically(path, bytes), "");

  ResetModel();
  AddNode(99, 1, 2, 3);
  const TModel global = Model();
  TModel m;
  m.DataFileName = path;
  SizingCount() = 0;
  ASSERT_TRUE(ReadModelFile(m));
  EXPECT_EQ(SizingCount(), 1);
  EXPECT_EQ(Model(), global);
  ASSERT_EQ(m.Nodes.size(), 4u);
  ASSERT_EQ(m.CraneBeams.size(), 1u);
  EXPECT_EQ(m.CraneBeams[0].Computed, 1);
  EXPECT_NEAR(m.Nodes[2].NodeLoads[1].Values[kFZ], -5.5, 1e-12);
  EXPECT_EQ(m.Bars[0].Shape, 3);
  EXPECT_EQ(ModelFileBytes(m, "model.vef"), bytes);
}

TEST_F(CraneStep, WithoutSizingTheRunwayStaysUnsized) {
  SetCraneBeamSizing(nullptr);
  Frame(1, 1);
  AddLoad(3, 1, Crane(32, 1));
  ASSERT_EQ(Model().CraneBeams.size(), 1u);
  EXPECT_EQ(Model().CraneBeams[0].Computed, 0);
  EXPECT_EQ(N(3).NodeLoads[1].Values[kFZ], 0);
  EXPECT_EQ(N(3).NodeLoads[1].Mark, 1);
}

TEST(LoadWriter, ValuesAreMergedOnlyWhenEqualAndSmallOnesAreWritten) {
  ResetModel();
  Model().ForceUnitFactor = 10;
  Model().LengthUnitFactor = 1000;
  for (std::uint16_t i = 1; i <= 5; ++i) AddNode(i, 1000 * i, 0, 0);
  for (std::uint16_t i = 1; i <= 4; ++i) AddBar(i, i, static_cast<std::uint16_t>(i + 1));
  const int c = AddCase("TINHTAI");
  // kN/mm: 0.12 and 0.15 kN/m differ by less than 1e-4.
  AddLoad(1, c, Uniform(kLoadUniformGlobal, 0, 0, -0.00012));
  AddLoad(2, c, Uniform(kLoadUniformGlobal, 0, 0, -0.00015));
  AddLoad(3, c, Uniform(kLoadUniformGlobal, 0, 0, -0.00012));
  AddLoad(4, c, Points(9, {{0.5, -0.000005}}));
  // Points after the last value are left out; points before the first keep their places.
  AddLoad(4, c, Points(20, {{0, 0}, {0.3, 0}, {0.6, -1}, {1, -1}}));
  AddLoad(4, c, Points(19, {{0, 0}, {0.3, -1}, {0.6, 0}, {1, 0}}));
  Model().Nodes[2].NodeLoads[c].Values[kFX] = 1e-7;
  const std::string text = WrittenText();
  EXPECT_EQ(SectionOf(text, "TAITHANH"),
            "TAITHANH\n"
            "  1,3 QT=0,1,0,0,-0.00012\n"
            "  2 QT=0,1,0,0,-0.00015\n"
            "  4 FZ=0.5,-5E-6,0,0\n"
            "  4 QZ=0,0,0.3,0,0.6,-1,1,-1\n"
            "  4 QY=0,0,0.3,-1,0.6,0\n"
            "TAINUT\n"
            "  3 F=1E-7,0,0,0,0,0\n");
  ASSERT_TRUE(OpenText(text));
  const TBarLoad& piecewise = B(4).Loads[c][1];
  EXPECT_EQ(piecewise, Points(20, {{0, 0}, {0.3, 0}, {0.6, -1}, {1, -1}}));
  EXPECT_EQ(B(2).Loads[c][0].Val3, -0.00015);
  EXPECT_EQ(WrittenText(), text);
}

TEST(LoadWriter, GroupsKeepTheReadOrderAndWrapLongLists) {
  ResetModel();
  for (std::uint16_t i = 1; i <= 31; ++i) AddNode(i, i, 0, 0);
  for (std::uint16_t i = 1; i <= 30; ++i) AddBar(i, i, static_cast<std::uint16_t>(i + 1));
  const int c = AddCase("TINHTAI");
  const TBarLoad a = SelfWeight(0, 0, -1.1);
  const TBarLoad b = Uniform(kLoadUniformLocal, 0, -1, 0);
  AddLoad(1, c, a);
  AddLoad(1, c, b);
  AddLoad(2, c, b);
  AddLoad(2, c, a);
  for (std::uint16_t i = 3; i <= 30; ++i) AddLoad(i, c, a);
  const std::string text = WrittenText();
  EXPECT_EQ(SectionOf(text, "TAITHANH"),
            "TAITHANH\n"
            "  1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23 TL=0,0,-1.1\n"
            "  24,25,26,27,28,29,30 TL=0,0,-1.1\n"
            "  1,2 QD=0,1,0,-1,0\n");
  ASSERT_TRUE(OpenText(text));
  EXPECT_EQ(B(2).Loads[c][0], a);
  EXPECT_EQ(B(2).Loads[c][1], b);
}

struct BrokenCase {
  std::string body;      // the load section
  std::string badLine;   // the line the message names
  std::string message;
};

TEST(LoadSection, LimitsAndBadLinesEndTheReadWithTheirLine) {
  LoadLanguageTable(kTableEnglish);
  std::string fiftyOne = "TAITRONG 1\nTHTAI 1 TINHTAI 0\nTAITHANH\n";
  for (int k = 1; k <= 50; ++k) fiftyOne += "  1 FZ=0.5,-" + std::to_string(k) + "\n";
  fiftyOne += "  1,2 FZ=0.5,-51\n";
  const std::string cranes =
      "TAITRONG 1\n  DNTAICT 1\n    TenCT\n    CT5 5 0.5 6 NHE,TB BCT3KP2-G\nTHTAI 1 A 0\n";
  const BrokenCase cases[] = {
      {"TAITRONG 0\n", "TAITRONG 0", "Invalid Load at line"},
      {"TAITRONG X\n", "TAITRONG X", "Invalid Load at line"},
      {"TAITRONG 51\n", "TAITRONG 51", "More than 50 load cases, at line "},
      {fiftyOne, "  1,2 FZ=0.5,-51", "More than 50 loads on one frame in one load case, at line "},
      {cranes + "TAITHANH\n  2 DMAX1=1\n", "  2 DMAX1=1", "Crane load names a crane that is not defined, at line "},
      {cranes + "TAITHANH\n  2 T1X=-1\n", "  2 T1X=-1", "Crane load names a crane that is not defined, at line "},
      {"TAITRONG 1\nTHTAI 1 A 0\nTAITHANH\n  2 XYZ=1\n", "  2 XYZ=1", "TAITHANH does not take the line \"2 XYZ=1\", at line "},
      {"TAITRONG 1\nTHTAI 1 A 0\n  2 FZ=1\n", "  2 FZ=1", "Invalid Load at line"},
      {"TAITRONG 1\nTHTAI 1 A 0\nTAITHANH\n  2 FZ=0.5,X\n", "  2 FZ=0.5,X", "Invalid Load at line"},
      {"TAITRONG 1\n  DNTAIGIO\n    VAL=II,B DDH=C CSN=X N=1.2\n", "    VAL=II,B DDH=C CSN=X N=1.2", "Invalid number at line "},
      // A crane table shorter than its count, or a row of a single item, would give cranes
      // without a name: the message names the table's line, or the row's.
      {"TAITRONG 1\n  DNTAICT 2\n    TenCT\n    CT5 5 0.5 6 NHE,TB BCT3KP2-G\nTHTAI 1 A 0\n", "  DNTAICT 2", "The crane table (DNTAICT) holds fewer rows than it announces, at line "},
      {"TAITRONG 1\n  DNTAICT 1\nTHTAI 1 A 0\n", "  DNTAICT 1", "The crane table (DNTAICT) holds fewer rows than it announces, at line "},
      {"TAITRONG 1\n  DNTAICT 1\n    TenCT\n    CT5 5X 0.5 6 NHE,TB BCT3KP2-G\n", "    CT5 5X 0.5 6 NHE,TB BCT3KP2-G", "Invalid number at line "},
      {"TAITRONG 1\n  DNTAICT 1\n    TenCT\n    CT5\n", "    CT5", "Invalid crane row (name, capacity, eccentricity, frame spacing, duty, steel grade) at line "},
      // Values no frame has (a million tonnes): of a line, of the lines of one node added up
      // (the one value the node is written with), of a prescribed displacement.
      {"TAITRONG 1\nTHTAI 1 A 0\nTAITHANH\n  1 QZ=0,1,-1E20,-1E20\n", "  1 QZ=0,1,-1E20,-1E20",
       "QZ=-1E20 is outside the range -1000000 to 1000000, at line "},
      {"TAITRONG 1\nTHTAI 1 A 0\nTAINUT\n  1 F=0,0,-6E5,0,0,0\n  1,2 F=0,0,-6E5,0,0,0\n",
       "  1,2 F=0,0,-6E5,0,0,0", "F=-1200000 is outside the range -1000000 to 1000000, at line "},
      {"TAITRONG 1\nTHTAI 1 A 0\nTAINUT\n  2 CV=1E7\n", "  2 CV=1E7",
       "CV=10000000 is outside the range -1000000 to 1000000, at line "},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.badLine);
    const std::string text = Head(3) + c.body;
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenText(text));
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{AtLineOfText(c.message, LineOf(text, c.badLine + "\n"))});
  }
  {
    // The bound is in the model's units: in kN and cm 10^9 (kN cm), a line within it reads.
    const std::string loads = "TAITRONG 1\nTHTAI 1 A 0\nTAITHANH\n  1 M2=0.5,9E8\n";
    RecordingMessageSink sink;
    EXPECT_TRUE(OpenText(Head(3, "KN,CM") + loads));
    EXPECT_FALSE(OpenText(Head(3, "KN,CM") + loads + "  2 M2=0.5,2E9\n"));
    EXPECT_EQ(sink.messages, std::vector<std::string>{AtLineOfText(
                                 "M2=2000000000 is outside the range -1E9 to 1E9, at line ", 14)});
  }
  // The 51st load found the list full: the read fails and the open model stays as it was.
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenText(Head(3)));
  const TModel open = Model();
  EXPECT_FALSE(OpenText(Head(3) + fiftyOne));
  EXPECT_TRUE(Model() == open);
}

}  // namespace
}  // namespace vek::modelfiletest
