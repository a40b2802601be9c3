// Import of VEK2000 data files: every imported section from hand-written files, the mended
// kinds, values and shared support codes, finding the file whatever the case of its extension,
// and failures that leave the open model as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/texts.h"
#include "common/textfile.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "model/vekimport.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

const std::string kFixtures = std::string(VEK_FIXTURES_DIR) + "/model";

const TGraphPoint& NodeNo(std::uint16_t number) { return Model().Nodes[NodeIndexByNumber(number)]; }

// An open model that an import must not lose when it fails.
void OpenSomeModel() {
  ResetModel();
  TModel& m = Model();
  m.ModelTitle = "open model";
  m.LengthUnitFactor = 1000;
  m.ForceUnitFactor = 1;
  TGraphPoint n = MakeNode(1, 2, 3);
  n.Number = 77;
  m.Nodes.push_back(n);
  m.LastNodeNumber = 77;
  m.LoadCaseCount = 1;
  m.LoadCases[1].Name = "TINHTAI";
}

class VekImportFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_.File(name);
    testsupport::WriteBytes(path, text);
    return path;
  }
  testsupport::ScratchDir dir_;
};

TEST(VekImport, FrameWithSupportsLoadsAndKindCombinations) {
  OpenSomeModel();
  // The file on disk is "oldframe.VEK"; the import command asks for ".VeK".
  ImportOldReleaseFile(kFixtures + "/oldframe.VeK");
  const TModel& m = Model();
  EXPECT_EQ(m.ForceUnitFactor, 10);
  EXPECT_EQ(m.LengthUnitFactor, 100);
  // The reset keeps the title and file names; the open model's nodes are gone.
  EXPECT_EQ(m.ModelTitle, "open model");

  ASSERT_EQ(m.Nodes.size(), 5u);
  EXPECT_EQ(NodeNo(3).X, 1200.0f);
  EXPECT_EQ(NodeNo(3).Y, 0.0f);
  EXPECT_EQ(NodeNo(3).Z, 720.0f);
  EXPECT_EQ(m.LastNodeNumber, 5);
  ASSERT_EQ(m.Bars.size(), 4u);
  EXPECT_EQ(m.Bars[2].Number, 3);
  EXPECT_EQ(m.Bars[2].StartNode, 3);
  EXPECT_EQ(m.Bars[2].EndNode, 4);
  EXPECT_EQ(m.Bars[2].StartCode, "111111");

  // The second material line wins; every bar takes the one material.
  ASSERT_EQ(m.Materials.size(), 1u);
  const TVlThanh& mat = m.Materials[0];
  EXPECT_EQ(mat.Name, "Thep0");
  EXPECT_EQ(mat.E, 2100000);
  EXPECT_EQ(mat.R, 2100);
  EXPECT_EQ(mat.RC, 1250);
  EXPECT_EQ(mat.RCHAY, 2300);
  EXPECT_EQ(mat.TLR, 7.85e-5);
  EXPECT_EQ(mat.HSPX, 0.3);
  EXPECT_EQ(mat.ALP, 0.000012);
  for (const TGraphLine& b : m.Bars) EXPECT_EQ(b.Material, "Thep0");

  // "100" frees UZ and RY (nodes 1 and 5 share the code), "011" frees UX; the connection
  // section's "=111" is no support.
  ASSERT_EQ(m.SupportCodes.size(), 2u);
  EXPECT_EQ(NodeNo(1).SupportCode, 1);
  EXPECT_EQ(NodeNo(5).SupportCode, 1);
  EXPECT_EQ(m.SupportCodes.At1(1), "110101");
  EXPECT_EQ(NodeNo(3).SupportCode, 2);
  EXPECT_EQ(m.SupportCodes.At1(2), "011111");
  EXPECT_EQ(NodeNo(2).SupportCode, 0);

  ASSERT_EQ(m.LoadCaseCount, 6);
  EXPECT_EQ(m.LoadCases[1].Name, "THT1");
  EXPECT_EQ(m.LoadCases[6].Name, "THT6");
  // Self weight "GT=1.1" keeps its last character.
  for (const TGraphLine& b : m.Bars) {
    ASSERT_EQ(b.Loads[1].size(), 1u);
    EXPECT_EQ(b.Loads[1][0].Kind, kLoadSelfWeight);
    EXPECT_EQ(b.Loads[1][0].Val3, -1.1);
    EXPECT_EQ(b.Loads[1][0].Val1, 0);
    EXPECT_EQ(b.Loads[2].size(), 0u);
  }
  using V = std::array<double, 6>;
  EXPECT_EQ(NodeNo(2).NodeLoads[1].Values, (V{1.5, 0, -2, 0, 0.25, 0}));
  EXPECT_EQ(NodeNo(4).NodeLoads[1].Values, (V{1.5, 0, -2, 0, 0.25, 0}));
  EXPECT_EQ(NodeNo(5).NodeDisplacements[2].Values, (V{0.5, 0, -0.1, 0, 0.002, 0}));
  EXPECT_EQ(NodeNo(3).NodeLoads[2].Values, (V{0, 0, -10, 0, 0, 0}));
  EXPECT_EQ(NodeNo(5).NodeLoads[2].Values, V{});
  EXPECT_EQ(NodeNo(2).NodeLoads[2].Values, V{});

  // Mode 1 with the old keywords: wind along Y is wind, earthquake is earthquake.
  EXPECT_EQ(m.CombinationMode, kCombinationByKind);
  EXPECT_EQ(m.CombinationCaseCount, 6);
  struct Expected {
    int n;
    TLoadCaseDef def;
  } expected[] = {
      {1, {kCaseDead, 1, 1, 1, 0.95, 0}},    {2, {kCaseLive1, 1, 0.9, 1, 0.8, 0}},
      {3, {kCaseWindPlusX, 1, 1, 1, 1, 0}},  {4, {kCaseQuakeMinus, 0, 0, 1, 1, 0}},
      {5, {kCaseWindMinusX, 1, 0.9, 0, 0, 0}}, {6, {kCaseLive2, 1, 1, 1, 1, 0}}};
  for (const Expected& e : expected) EXPECT_EQ(m.LoadCaseDefs[e.n], e.def) << e.n;
}

TEST(VekImport, LoadGroupsAndUserCombinations) {
  ResetModel();
  ImportOldReleaseFile(kFixtures + "/groups.vek");
  const TModel& m = Model();
  EXPECT_EQ(m.ForceUnitFactor, 1);
  EXPECT_EQ(m.LengthUnitFactor, 1);
  EXPECT_EQ(m.LoadCaseCount, 3);
  EXPECT_EQ(m.CombinationMode, kCombinationLoadGroups);
  ASSERT_EQ(m.LoadGroups.LongTerm.size(), 1u);
  EXPECT_EQ(m.LoadGroups.LongTerm[0], (TGroupMember{1, 1, 1, 1, 1}));
  // Case 9 does not exist and is left out.
  ASSERT_EQ(m.LoadGroups.Independent.size(), 1u);
  EXPECT_EQ(m.LoadGroups.Independent[0], (TGroupMember{2, 1, 0.9, 1, 0.8}));
  ASSERT_EQ(m.LoadGroups.Exclusive.size(), 1u);
  EXPECT_EQ(m.LoadGroups.Exclusive[0].CaseNumber, 3);
  EXPECT_TRUE(m.LoadGroups.Simultaneous.empty());
  ASSERT_EQ(m.LoadGroups.NeverTogether.size(), 1u);
  EXPECT_EQ(m.LoadGroups.NeverTogether[0].Groups.Items(),
            (std::vector<std::uint8_t>{kGroupLongTerm, kGroupExclusive}));

  ResetModel();
  ImportOldReleaseFile(kFixtures + "/usercombos.vek");
  EXPECT_EQ(m.CombinationMode, kCombinationUser);
  EXPECT_EQ(m.LongTermCaseNumber, 1);
  ASSERT_EQ(m.UserCombinations.size(), 2u);
  const auto& c1 = m.UserCombinations[0].Entries;
  ASSERT_EQ(c1.size(), 3u);
  EXPECT_EQ(c1[0], (TCombinationEntry{1, 1.0, 1, 0}));
  EXPECT_EQ(c1[1], (TCombinationEntry{2, 0.9, 1, 0}));
  EXPECT_EQ(c1[2], (TCombinationEntry{3, 1.0, 0, 1}));
  EXPECT_EQ(m.UserCombinations[1].Entries.size(), 2u);
}

TEST_F(VekImportFile, ManySupportNodesShareTheirCodes) {
  std::string text = "NUT\r\n";
  for (int i = 1; i <= 300; ++i) text += std::to_string(i) + " " + std::to_string(i) + " 0\r\n";
  text += "PHAN TU\r\nVAT LIEU\r\nTHEP E=2.1E7 R=21000 RC=12500 RY=23000 TLR=7.85 HSPX=0.3 ALPHA=1.2E-5\r\nDK BIEN\r\n";
  for (int i = 1; i <= 300; ++i) text += std::to_string(i) + (i % 3 ? " =111\r\n" : " =110\r\n");
  text += "TAI TRONG\r\nKET THUC\r\n";
  ResetModel();
  ImportOldReleaseFile(Write("many.vek", text));
  const TModel& m = Model();
  ASSERT_EQ(m.SupportCodes.size(), 2u);
  EXPECT_EQ(m.SupportCodes.At1(1), "111111");
  EXPECT_EQ(m.SupportCodes.At1(2), "111101");
  EXPECT_EQ(m.Nodes[299].SupportCode, 2);
  EXPECT_EQ(m.Nodes[298].SupportCode, 1);
}

TEST_F(VekImportFile, UnitsLineWithoutABlankAfterTheLengthKeepsTheLengthUnit) {
  // (the material in kN and mm, as the units the model keeps take it: E 210, R 0.21 kN/mm2 and
  // 7.85E-8 kN/mm3 for steel; the model file takes each within its range in these units)
  OpenSomeModel();
  ImportOldReleaseFile(Write("units.vek", "DONVI=KN,CM\r\nNUT\r\n1 0 0\r\nPHAN TU\r\nVAT LIEU\r\n"
                                          "THEP E=210 R=0.21 RC=0.125 RY=0.23 TLR=7.85E-8 HSPX=0.3 ALPHA=1.2E-5\r\nDK BIEN\r\nTAI TRONG\r\nKET THUC\r\n"));
  EXPECT_EQ(Model().ForceUnitFactor, 10);
  EXPECT_EQ(Model().LengthUnitFactor, 1000);
}

// Every force unit the model file names, "G" (grams) too, as the model file's reader takes it.
TEST_F(VekImportFile, EveryForceUnitOfTheModelFileIsTaken) {
  for (const auto& [word, factor] : {std::pair{"T", 1}, {"KN", 10}, {"KG", 1000}, {"N", 10000},
                                     {"G", 100000}}) {
    SCOPED_TRACE(word);
    OpenSomeModel();
    ImportOldReleaseFile(Write("units.vek", std::string("DONVI=") + word +
                                                ",M 1\r\nNUT\r\n1 0 0\r\nPHAN TU\r\nVAT LIEU\r\n"
                                                "THEP E=2.1E7 R=21000 RC=12500 RY=23000 TLR=7.85 "
                                                "HSPX=0.3 ALPHA=1.2E-5\r\nDK BIEN\r\nTAI TRONG\r\n"
                                                "KET THUC\r\n"));
    EXPECT_EQ(Model().ForceUnitFactor, factor);
    EXPECT_EQ(Model().LengthUnitFactor, 1);
  }
}

TEST_F(VekImportFile, FailuresLeaveTheOpenModelAsItWas) {
  LoadLanguageTable(kTableEnglish);
  const std::string head = "NUT\r\n1 0 0\r\n2 0 6\r\nPHAN TU\r\n1 1 2\r\nVAT LIEU\r\nDK BIEN\r\nTAI TRONG\r\n";
  std::string fiftyOne;
  for (int i = 0; i < 51; ++i) fiftyOne += "THTAI\r\n";
  struct Case {
    const char* what;
    std::string text;
    int textId;
    std::uint32_t line;
  } cases[] = {
      {"node line with two fields", "NUT\r\n1 0 0\r\n2 0\r\n", kMsgImportNotANumber, 3},
      {"node number above 65535", "NUT\r\n70000 0 0\r\n", kMsgImportOutOfRange, 2},
      {"bar node that is not a number", "PHAN TU\r\n1 1 x\r\nVAT LIEU\r\n", kMsgImportNotANumber, 2},
      {"material key field missing", "VAT LIEU\r\nTHEP E=1 R=2\r\n", kMsgImportNotANumber, 2},
      {"support list item", "NUT\r\n1 0 0\r\nPHAN TU\r\nVAT LIEU\r\nDK BIEN\r\n1,a =111\r\n",
       kMsgImportNotANumber, 6},
      // Node lines run up to "PHAN TU": another keyword before it is no node.
      {"section that ends no node lines", "NUT\r\n1 0 0\r\nDK BIEN\r\n", kMsgImportNotANumber, 3},
      {"self weight before a load case", head + "GT=1\r\n", kMsgImportOutOfRange, 9},
      {"self weight not a number", head + "THTAI\r\nGT=1.x\r\n", kMsgImportNotANumber, 10},
      {"nodal load with two values", head + "THTAI\r\nTAINUT\r\n1 =1,2\r\n", kMsgImportNotANumber,
       11},
      {"51 load cases", head + fiftyOne, kMsgImportOutOfRange, 59},
      {"user combination entry", head + "THTAI\r\nTO HOP\r\nKTH=3\r\n   1=TT\r\n   1  1,x\r\n",
       kMsgImportNotANumber, 13},
      {"combination factor", head + "THTAI\r\nTO HOP\r\nKTH=1\r\n1=TT HSTH=1,1\r\n",
       kMsgImportNotANumber, 12},
      // What the saved model could not read back: nodes that are missing or given twice,
      // coordinates beyond single precision.
      {"bar on a missing node", "NUT\r\n1 0 0\r\nPHAN TU\r\n1 1 3\r\nVAT LIEU\r\nKET THUC\r\n",
       kMsgImportNoSuchNode, 4},
      {"support on a missing node",
       "NUT\r\n1 0 0\r\nPHAN TU\r\nVAT LIEU\r\nDK BIEN\r\n1,7 =110\r\nTAI TRONG\r\nKET THUC\r\n",
       kMsgImportNoSuchNode, 6},
      {"nodal load on a missing node", head + "THTAI\r\nTAINUT\r\n1,9 =1,2,3\r\nKET THUC\r\n",
       kMsgImportNoSuchNode, 11},
      {"displacement of a missing node", head + "THTAI\r\nCHUYENVI\r\n9 =0,0,0\r\nKET THUC\r\n",
       kMsgImportNoSuchNode, 11},
      {"node number twice", "NUT\r\n1 0 0\r\n1 0 6\r\nPHAN TU\r\nKET THUC\r\n",
       kMsgImportDuplicateNode, 3},
      {"bar number twice",
       "NUT\r\n1 0 0\r\n2 0 6\r\nPHAN TU\r\n1 1 2\r\n1 2 1\r\nVAT LIEU\r\nKET THUC\r\n",
       kMsgImportDuplicateBar, 6},
      {"coordinate beyond single precision", "NUT\r\n1 1E39 0\r\nPHAN TU\r\nKET THUC\r\n",
       kMsgImportOutOfRange, 2},
      // A material the analysis cannot take: E not above 0, Poisson's ratio not above -1.
      {"modulus 0", "VAT LIEU\r\nTHEP E=0 R=1 RC=1 RY=1 TLR=1 HSPX=0.3 ALPHA=1\r\n",
       kMsgImportBadMaterial, 2},
      {"negative modulus", "VAT LIEU\r\nTHEP E=-2.1E6 R=1 RC=1 RY=1 TLR=1 HSPX=0.3 ALPHA=1\r\n",
       kMsgImportBadMaterial, 2},
      {"Poisson's ratio -1", "VAT LIEU\r\nTHEP E=2.1E6 R=1 RC=1 RY=1 TLR=1 HSPX=-1 ALPHA=1\r\n",
       kMsgImportBadMaterial, 2},
      // One the model file would refuse, so that the imported model could not be opened again:
      // Poisson's ratio 0.5 (its range stops below it), a modulus above 1E11 T/m2.
      {"Poisson's ratio 0.5", "VAT LIEU\r\nTHEP E=2.1E6 R=1 RC=1 RY=1 TLR=1 HSPX=0.5 ALPHA=1\r\n",
       kMsgImportOutOfRange, 2},
      {"modulus 2E11", "VAT LIEU\r\nTHEP E=2E11 R=1 RC=1 RY=1 TLR=1 HSPX=0.3 ALPHA=1\r\n",
       kMsgImportOutOfRange, 2},
      // A thermal expansion or a strength beyond what the model file takes (0 to 0.001 per
      // degree, 0 to 1E8 T/m2).
      {"expansion 1.2", "VAT LIEU\r\nTHEP E=2.1E7 R=1 RC=1 RY=1 TLR=1 HSPX=0.3 ALPHA=1.2\r\n",
       kMsgImportOutOfRange, 2},
      {"strength 2E8",
       "VAT LIEU\r\nTHEP E=2.1E7 R=2E8 RC=1 RY=1 TLR=1 HSPX=0.3 ALPHA=1.2E-5\r\n",
       kMsgImportOutOfRange, 2},
      // A combination entry of a kind the old release does not know: it would become a dead load.
      {"unknown kind", testsupport::ReadBytes(kFixtures + "/unknownkind.vek"), kMsgImportUnknownKind, 46},
      // A file cut short: its last line "KET THUC" is missing, wherever the cut fell.
      {"cut in the loads", head + "THTAI\r\nTAINUT\r\n1 =1,2,3\r\n", kMsgImportTruncated, 11},
      {"cut in the nodes", "DONVI=T,M\r\nNUT\r\n1 0 0\r\n2 0 6\r\n\r\n", kMsgImportTruncated, 5},
  };
  for (const Case& c : cases) {
    OpenSomeModel();
    const TModel before = Model();
    try {
      ImportOldReleaseFile(Write("bad.vek", c.text));
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const OldReleaseImportError& e) {
      EXPECT_EQ(e.TextId, c.textId) << c.what;
      EXPECT_EQ(e.LineNo, c.line) << c.what;
      EXPECT_EQ(std::string(e.what()), GetText(c.textId) + std::to_string(c.line)) << c.what;
    }
    EXPECT_TRUE(Model() == before) << c.what;
  }

  // A file that is not there or is a folder, a file without any of the old sections: nothing
  // is reset, and the message names the file.
  std::filesystem::create_directories(dir_.Path() / "folder.vek");
  const struct {
    std::string path;
    int textId;
  } files[] = {
      {dir_.File("absent.VeK"), kMsgImportCannotOpen},
      {dir_.File("folder.vek"), kMsgImportCannotOpen},
      {Write("empty.vek", ""), kMsgImportNoSections},
      {Write("text.vek", "DONVI=T,M\r\n1 0 0\r\nKET THUC\r\n"), kMsgImportNoSections},
  };
  for (const auto& f : files) {
    OpenSomeModel();
    const TModel before = Model();
    try {
      ImportOldReleaseFile(f.path);
      ADD_FAILURE() << f.path << ": no failure";
    } catch (const OldReleaseImportError& e) {
      EXPECT_EQ(e.TextId, f.textId) << f.path;
      EXPECT_EQ(std::string(e.what()), GetText(f.textId) + f.path);
    }
    EXPECT_TRUE(Model() == before) << f.path;
  }
}

// What the import command does next: save the model under the new name and read it back.
TEST_F(VekImportFile, SavedAndReadBackAsAModelFile) {
  ResetModel();
  ImportOldReleaseFile(kFixtures + "/oldframe.VEK");
  const std::string path = dir_.File("oldframe.vef");
  Model().DataFileName = path;
  Model().BaseName = dir_.File("oldframe");
  ASSERT_TRUE(WriteModelFile(path));
  ASSERT_TRUE(OpenModelFile(path));
  const TModel& m = Model();
  EXPECT_EQ(m.ForceUnitFactor, 10);
  EXPECT_EQ(m.LengthUnitFactor, 100);
  ASSERT_EQ(m.Nodes.size(), 5u);
  ASSERT_EQ(m.Bars.size(), 4u);
  EXPECT_EQ(m.Bars[3].Material, "THEP0");  // the reader upper-cases names
  EXPECT_EQ(m.Materials.size(), 1u);
  EXPECT_EQ(m.Materials[0].E, 2100000);
  EXPECT_EQ(m.SupportCodes.At1(NodeNo(5).SupportCode), "110101");
  EXPECT_EQ(m.SupportCodes.At1(NodeNo(3).SupportCode), "011111");
  EXPECT_EQ(m.LoadCaseCount, 6);
  EXPECT_EQ(m.Bars[0].Loads[1][0].Kind, kLoadSelfWeight);
  EXPECT_EQ(m.Bars[0].Loads[1][0].Val3, -1.1);
  EXPECT_EQ(NodeNo(4).NodeLoads[1].Values[kMY], 0.25);
  EXPECT_EQ(NodeNo(5).NodeDisplacements[2].Values[kRY], 0.002);
  EXPECT_EQ(m.CombinationMode, kCombinationByKind);
  EXPECT_EQ(m.LoadCaseDefs[3].Kind, kCaseWindPlusX);
  EXPECT_EQ(m.LoadCaseDefs[4].Kind, kCaseQuakeMinus);
}

TEST_F(VekImportFile, TheFileIsFoundWhateverTheCaseOfItsExtension) {
  const std::string upper = Write("frame.VEK", "NUT\r\n");
  EXPECT_EQ(FindOldReleaseFile(dir_.File("frame.VeK")), upper);
  EXPECT_EQ(FindOldReleaseFile(dir_.File("frame.VEK")), upper);
  const std::string lower = Write("frame.vek", "NUT\r\n");
  EXPECT_EQ(FindOldReleaseFile(dir_.File("frame.VeK")), lower);
  EXPECT_EQ(FindOldReleaseFile(dir_.File("other.VeK")), "");
  EXPECT_EQ(FindOldReleaseFile(dir_.File("frame.txt")), "");
}

}  // namespace
}  // namespace vek
