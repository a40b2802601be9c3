// The node displacement and reaction files of a pass, written from the library's data model as the
// combination steps leave it: a model in KN and M with two load cases, corner nodes 1, 9 (not a
// node) and 3, and one support. The reports print the model's units; the record files keep
// centimetres (displacements) and the model's units (reactions).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/resultrecords.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/noderesults.h"
#include "designcheck/units.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

using dctest::ReadBytes;
using dctest::ScratchDir;

// Each line, the last included, ends in "\r\n", so an empty string in the list stands for a bare
// "\r\n" in the expected file.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// The name stays empty for per-case values and carries the combination only in the extremes.
Kcvi D(float dx, float dy, float rz, const char* name = "") { return Kcvi{dx, dy, rz, name}; }

// Only F1, F3 and M2 appear in the reports; the record test expects the F2 of 1 in the second slot
// of each record.
KPhanLuc R(float f1, float f3, float m2, const char* name = "") {
  KPhanLuc r;
  r.F1 = f1;
  r.F3 = f3;
  r.M2 = m2;
  r.F2 = 1;  // kept in the record files only
  r.Name = name;
  return r;
}

// The fixture builds the data model the combination steps would leave; every writer derives its
// output names from ModelPath, so they land as frame.* in the scratch folder.
class NodeResultsTest : public testing::Test {
 protected:
  NodeResultsTest() {
    // Clears anything a previous test left in the shared Lib before the model is filled in.
    ResetLibraryState();
    Lib.ModelPath = dir_.File("frame.vef");
    Lib.ForceUnitCode = units::kForceKN;
    Lib.LengthUnitCode = units::kLengthM;
    Lib.SchemeLoadCaseCount = 2;
    // Node 1 keeps default, zero displacements and sits at the origin, which the reports print as
    // zeros and "(0.000,0.000)".
    Knut& n1 = Lib.Nodes.Add();
    n1.Number = 1;
    Knut& n3 = Lib.Nodes.Add();
    n3.Number = 3;
    n3.X = 6;
    n3.Z = 4.5;
    n3.Cases[1] = D(0.0123f, -0.0012f, 0.0005f);
    n3.Cases[2] = D(-0.002f, 0.0007f, -0.0001f);
    // Slot 0 is empty because the extremes are one-based: slots 1 to 6 are the largest and least
    // Dx, Dy and Rz, and each is printed as a pair of lines in the combined report.
    n3.Extremes = {Kcvi{}, D(0.0143f, -0.0019f, 0.0006f, "1,2"), D(-0.002f, 0.0007f, -0.0001f, "2"),
                   D(0.0123f, 0.0007f, 0.0005f, "1"), D(0.0143f, -0.0019f, 0.0006f, "1,2"),
                   D(0.0143f, -0.0019f, 0.0006f, "1,2"), D(-0.002f, 0.0007f, -0.0001f, "2")};
    // Node 9 has no entry in Nodes, so the reports give it only an empty line and the record files
    // leave it out.
    for (std::uint16_t n : {1, 9, 3}) Lib.CornerNodes.Add(n);
    // The summary block reads only these entries: their node numbers fill the "TEN NUT" lines, so
    // the least Rz, taken at node 1, prints 1 there.
    auto& x = Lib.DisplacementExtremes;
    x[kDxMax] = {3, 0.0143f, 0, 0, "1,2"};
    x[kDxMin] = {3, -0.002f, 0, 0, "2"};
    x[kDyMax] = {3, 0, 0.0007f, 0, "2"};
    x[kDyMin] = {3, 0, -0.0019f, 0, "1,2"};
    x[kRzMax] = {3, 0, 0, 0.0006f, "1,2"};
    x[kRzMin] = {1, 0, 0, -0.0001f, "2"};
    Kpls& s = Lib.Supports.Add();
    s.Node = 1;
    // Cases are one-based, so two load cases need a size of 2 for indices 1 and 2.
    s.Cases.Resize(2);
    s.Cases[1] = R(25, -40.5f, 12.25f);
    s.Cases[2] = R(-3, -10, -1.5f);
    s.Extremes = {KPhanLuc{},       R(25, -40.5f, 12.25f, "1"), R(22, -50.5f, 10.75f, "1,2"),
                  R(-3, -10, -1.5f, "2"), R(22, -50.5f, 10.75f, "1,2"), R(25, -40.5f, 12.25f, "1"),
                  R(-3, -10, -1.5f, "2")};
  }
  // Reads the output of the model with the given extension, for example ".cvi" gives frame.cvi.
  std::string File(const std::string& ext) const { return ReadBytes(dir_.File("frame" + ext)); }
  ScratchDir dir_;
};

TEST_F(NodeResultsTest, ReportsInTheModelUnits) {
  WriteDisplacementReport();
  WriteCombinedDisplacementReport();
  WriteReactionFiles();
  WriteCombinedReactionReport();
  // 15 spaces indent each title and 29 its underline.
  const std::string t15(15, ' '), t29(29, ' ');
  // In the displacement report, each node is printed as its number, one line per load case and
  // then an empty line.
  EXPECT_EQ(File(".cvi"), Crlf({
                              t15 + "VEK     - KET QUA CHUYEN VI NUT.",
                              t29 + "-----",
                              "Ten    TH       Dx        Dy        Rz",
                              "nut   TAI        m         m    radian",
                              "   1   1    0.0000    0.0000    0.0000",
                              "       2    0.0000    0.0000    0.0000",
                              "",
                              "",  // node 9 is not a node: only its empty line
                              "   3   1    0.0123   -0.0012    0.0005",
                              "       2   -0.0020    0.0007   -0.0001",
                              "",
                          }));
  // In the combined report, each node heading carries its X and Z to three decimals, and each
  // extreme line ends with its combination name and a period; node 1 has no names, so only the
  // period remains.
  EXPECT_EQ(File(".thc"), Crlf({
                              t15 + "VEK2000- KET QUA TO HOP CHUYEN VI NUT.",
                              t29 + "-----",
                              "Ten   CV        Dx        Dy        Rz             To",
                              "nut   TH         m         m    radian            hop",
                              "1 (0.000,0.000)",
                              "      Dx    0.0000    0.0000    0.0000              .",
                              "            0.0000    0.0000    0.0000              .",
                              "      Dy    0.0000    0.0000    0.0000              .",
                              "            0.0000    0.0000    0.0000              .",
                              "      Rz    0.0000    0.0000    0.0000              .",
                              "            0.0000    0.0000    0.0000              .",
                              "3 (6.000,4.500)",
                              "      Dx    0.0143   -0.0019    0.0006           1,2.",
                              "           -0.0020    0.0007   -0.0001             2.",
                              "      Dy    0.0123    0.0007    0.0005             1.",
                              "            0.0143   -0.0019    0.0006           1,2.",
                              "      Rz    0.0143   -0.0019    0.0006           1,2.",
                              "           -0.0020    0.0007   -0.0001             2.",
                              "-----",
                              "TONG HOP",
                              "1.LON NHAT  0.0143    0.0007    0.0006",
                              "   TEN NUT       3         3         3",
                              "2.NHO NHAT -0.0020   -0.0019   -0.0001",
                              "   TEN NUT       3         3         1",
                          }));
  EXPECT_EQ(File(".pl"), Crlf({
                             t15 + "VEK  - KET QUA PHAN LUC NUT.",
                             t29 + "-----",
                             "Ten    TH       FX        FZ        MY",
                             "nut   TAI       KN        KN      KN*M",
                             "   1   1   25.0000  -40.5000   12.2500",
                             "       2   -3.0000  -10.0000   -1.5000",
                             "",
                         }));
  // The combined reaction report lists only node headings without coordinates and has no summary
  // block.
  EXPECT_EQ(File(".thp"), Crlf({
                              t15 + "VEK- KET QUA TO HOP PHAN LUC NUT.",
                              t29 + "-----",
                              "Ten   PL        Fx        Fy        Mz             To",
                              "nut   TH        KN        KN      KN*M            hop",
                              "1",
                              "      Fx   25.0000  -40.5000   12.2500             1.",
                              "           22.0000  -50.5000   10.7500           1,2.",
                              "      Fy   -3.0000  -10.0000   -1.5000             2.",
                              "           22.0000  -50.5000   10.7500           1,2.",
                              "      Mz   25.0000  -40.5000   12.2500             1.",
                              "           -3.0000  -10.0000   -1.5000             2.",
                          }));
}

TEST_F(NodeResultsTest, RecordFilesPerLoadCase) {
  WriteDisplacementRecordFiles();
  WriteReactionFiles();
  // Reads back the fixed-size records of load case 1.
  const auto c1 = rec::ReadRecordFile<TNodeResultRec>(dir_.File("frame.c1"));
  ASSERT_EQ(c1.size(), 2u);  // nodes 1 and 3; 9 is not a node
  EXPECT_EQ(c1[0].Number, 1);
  EXPECT_EQ(c1[1].Number, 3);
  // Displacements in centimetres (0.0123 m is 1.23 cm), the rotation in radians.
  const double expected[6] = {1.23, 0, -0.12, 0, 0.0005, 0};
  // Each record has six slots; the plane values sit in slots 0, 2 and 4, with slot 1 carrying F2
  // for reactions.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(c1[1].Values[i], expected[i], 1e-6) << i;
  EXPECT_EQ(rec::ReadRecordFile<TNodeResultRec>(dir_.File("frame.c2")).size(), 2u);

  const auto pl1 = rec::ReadRecordFile<TNodeResultRec>(dir_.File("frame.pl1"));
  ASSERT_EQ(pl1.size(), 1u);
  EXPECT_EQ(pl1[0].Number, 1);
  const double reactions[6] = {25, 1, -40.5, 0, 12.25, 0};  // unconverted
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(pl1[0].Values[i], reactions[i]) << i;
  EXPECT_FALSE(dctest::ReadBytes(dir_.File("frame.pl2")).empty());
  // ReadBytes gives an empty string here, showing that no file exists for a third case.
  EXPECT_TRUE(ReadBytes(dir_.File("frame.c3")).empty());  // two load cases only
}

// With no load cases, corner nodes or supports, the writers still produce the report titles but no
// per-case record files.
TEST_F(NodeResultsTest, EmptyListsAndNoLoadCases) {
  Lib.SchemeLoadCaseCount = 0;
  Lib.CornerNodes.Clear();
  Lib.Supports.Clear();
  WriteDisplacementRecordFiles();
  WriteDisplacementReport();
  WriteCombinedDisplacementReport();
  WriteReactionFiles();
  WriteCombinedReactionReport();
  EXPECT_FALSE(std::filesystem::exists(dir_.File("frame.c1")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("frame.pl1")));
  const std::string cvi = File(".cvi");
  EXPECT_EQ(std::count(cvi.begin(), cvi.end(), '\n'), 4);  // the title block only
  const std::string thc = File(".thc");
  // Node blocks are absent, so the summary follows the heading underline directly, and it is still
  // written with nothing to summarise.
  EXPECT_NE(thc.find("\r\n-----\r\nTONG HOP\r\n1.LON NHAT"), std::string::npos);
  const std::string thp = File(".thp");
  EXPECT_EQ(std::count(thp.begin(), thp.end(), '\n'), 4);
}

// The folder "missing" does not exist, so opening the output fails, and the failure reaches the
// caller as an exception.
TEST_F(NodeResultsTest, AFileThatCannotBeWrittenFailsTheStep) {
  Lib.ModelPath = dir_.File("missing/frame.vef");
  EXPECT_THROW(WriteDisplacementRecordFiles(), std::exception);
  EXPECT_THROW(WriteCombinedReactionReport(), std::exception);
}

TEST_F(NodeResultsTest, OtherUnitsAndLongTexts) {
  Lib.ForceUnitCode = units::kForceT;
  Lib.LengthUnitCode = units::kLengthCM;
  // Nodes[2] is node 3 and CornerNodes[3] its entry in the corner list, both one-based, so the
  // renumbered node is still found through the corner list.
  Lib.Nodes[2].Number = 12345;  // a five-digit number widens its line
  Lib.CornerNodes[3] = 12345;
  WriteDisplacementReport();
  WriteReactionFiles();
  const std::string cvi = File(".cvi");
  // With centimetres as the length unit, the displacement heading prints cm, while the rotation
  // stays in radians.
  EXPECT_NE(cvi.find("nut   TAI       cm        cm    radian\r\n"), std::string::npos);
  // The number takes five characters where "   1" took four, so the rest of the line shifts right
  // by one.
  EXPECT_NE(cvi.find("12345   1    0.0123"), std::string::npos);
  // Moments combine the force and length units, here T*CM.
  EXPECT_NE(File(".pl").find("nut   TAI        T         T      T*CM\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vek::dc
