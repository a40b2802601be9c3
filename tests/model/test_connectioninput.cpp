// The connection input file: the whole layout of a frame with a crane runway beam, column bases
// and bar connections, and the blocks that are left out.
#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "model/connectioninput.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelfile_sections.h"
#include "model/modelupkeep.h"
#include "tests/support/bytes.h"
#include "tests/support/golden.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

TGraphPoint& Node(std::uint16_t number, double x, double z, TConnectionType type = 0,
                  double rnbt = 0) {
  TGraphPoint& n = testsupport::AddNode(number, x, 0, z);
  n.ConnectionType = type;
  n.RNBT = rnbt;
  return n;
}

using testsupport::AddBar;

KieuDCT CraneBeam(std::uint16_t bar, long double dmax, long double dmin, long double t,
                  long double e, long double bf, long double hw, long double tf, long double tw) {
  KieuDCT k;
  k.BarNumber = bar;
  k.Computed = 1;
  k.Dmax = dmax;
  k.Dmin = dmin;
  k.T = t;
  k.Eccentricity = e;
  k.FlangeWidth = bf;
  k.WebHeight = hw;
  k.FlangeThickness = tf;
  k.WebThickness = tw;
  return k;
}

// A portal of 24 m in kN and mm: column bases at nodes 1 and 5 with different concrete
// strengths, a third base of another code at node 12, bar connections at the eaves and ridge,
// a crane runway bar 6 and a second crane runway beam whose bar is gone.
void BuildPortal() {
  ResetModel();
  TModel& m = Model();
  m.ModelTitle = "Nhà xưởng 24m";
  m.ForceUnitFactor = 10;
  m.LengthUnitFactor = 1000;
  m.SteelCode = kSteelCodeTcvn5575;
  Node(1, 0, 0, 22, 1000);
  Node(2, 0, 6000, 6);
  Node(3, 12000, 7200, 1);
  Node(4, 24000, 6000, 6);
  Node(5, 24000, 0, 22, 1300);
  Node(6, 0, 4500);
  Node(7, 500, 4500);
  Node(12, 6, 7.5, 23, 1000);
  AddBar(1, 1, 6);
  AddBar(2, 6, 2);
  AddBar(3, 2, 3);
  AddBar(4, 3, 4);
  AddBar(5, 4, 5);
  AddBar(6, 6, 7).StartCode = std::string(kCraneRunwayBar);
  // Forces as the sizing library returns them, plates in mm.
  m.CraneBeams.push_back(CraneBeam(6, 12345.6L, 4000, 500, 0.75L, 300, 600, 14, 8));
  m.CraneBeams.push_back(CraneBeam(99, 1000, 250, 33.3L, 1, 250, 500, 12, 6));
}

std::string Bytes(const std::vector<std::string>& lines) {
  TextFileWriter w;
  for (const auto& l : lines) w.Line(l);
  return w.Bytes();
}

std::string SettingsBytes() {
  ModelWriteState w(Model());
  WriteConnectionSettings(w);
  return w.File.Bytes();
}

TEST(ConnectionInputFile, PortalWithCraneBeamsAndConnections) {
  BuildPortal();
  const std::string path = "/work/frame.vel";
  const std::string expected =
      Bytes({"// Nhà xưởng 24m",
             "// Tên tệp:/work/frame.vel",
             "HE THONG",
             "DONVI=KN,MM  PHANTICH=TH,CT,BV",
             "",
             "NUT",
             "       1       0.000       0.000",
             "       2       0.000    6000.000",
             "       3   12000.000    7200.000",
             "       4   24000.000    6000.000",
             "       5   24000.000       0.000",
             "       6       0.000    4500.000",
             "       7     500.000    4500.000",
             "      12       6.000       7.500",
             "",
             "PHAN TU",
             "       1         1         6",
             "       2         6         2",
             "       3         2         3",
             "       4         3         4",
             "       5         4         5",
             "DAMCAUTRUC",
             "1  DMAX=123.456  DMIN=40  TMAX=5  LECHTAM=0.75  DAMDOC=300,600,14,8",
             "2  DMAX=10  DMIN=2.5  TMAX=0.333  LECHTAM=1  DAMDOC=250,500,12,6",
             "VITRIDAM",
             "6  KIEU=0,1",
             "7  KIEU=1,0",
             "",
             "TCVN 4",
             "TK LIEN KET",
             // One line per concrete strength: node 5 keeps its own 1300.
             "LK COT",
             "  1 KIEU=22 RNBT=1000",
             "  5 KIEU=22 RNBT=1300",
             "  12 KIEU=23 RNBT=1000",
             "LK THANH",
             "  3 KIEU=1",
             "  2,4 KIEU=6"}) +
      SettingsBytes() + Bytes({"", "KET THUC"});
  EXPECT_EQ(ConnectionInputFileBytes(path), expected);
}

// The nodes a run asking for joints computes none at for want of a type are listed last, under
// their heading, wrapped as every node list; none, no heading.
TEST(ConnectionInputFile, NodesWithoutJointTypeListedLast) {
  BuildPortal();
  const std::string path = "/work/frame.vel";
  const std::string plain = ConnectionInputFileBytes(Model(), path);
  EXPECT_EQ(ConnectionInputFileBytes(Model(), path, {}), plain);
  const std::string tail = Bytes({"", "KET THUC"});
  ASSERT_TRUE(plain.ends_with(tail));
  EXPECT_EQ(ConnectionInputFileBytes(Model(), path, {6, 7}),
            plain.substr(0, plain.size() - tail.size()) +
                Bytes({"", "LK CHUA CO KIEU", "  6,7", "", "KET THUC"}));
}

// The text of the file as lines (the bytes are TCVN3 with CR LF).
std::vector<std::string> Lines(const std::string& bytes) {
  TextFile f;
  f.OpenFromBytes(bytes);
  std::vector<std::string> lines;
  while (!f.Eof()) lines.push_back(f.ReadLine());
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ConnectionInputFile, BlocksLeftOutAndListsWrapped) {
  BuildPortal();
  TModel& m = Model();
  // A crane-carrying column: the beams are listed but not placed.
  m.Bars[0].ICCT = 2e-8;
  auto lines = Lines(ConnectionInputFileBytes("f.vel"));
  EXPECT_TRUE(Has(lines, "DAMCAUTRUC"));
  EXPECT_FALSE(Has(lines, "VITRIDAM"));

  // Only column bases: "LK COT" without "LK THANH"; an AISC code line.
  for (TGraphPoint& n : m.Nodes)
    if (n.ConnectionType <= kLastBarConnection) n.ConnectionType = 0;
  m.SteelCode = kSteelCodeAiscLrfd;
  lines = Lines(ConnectionInputFileBytes("f.vel"));
  EXPECT_TRUE(Has(lines, "AISC-LRFD 4"));
  EXPECT_TRUE(Has(lines, "LK COT"));
  EXPECT_FALSE(Has(lines, "LK THANH"));

  // No connection types, no title, units without a word, no cranes.
  for (TGraphPoint& n : m.Nodes) n.ConnectionType = 0;
  m.CraneBeams.clear();
  m.ModelTitle.clear();
  m.ForceUnitFactor = 7;
  lines = Lines(ConnectionInputFileBytes("f.vel"));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "// Tên tệp:f.vel");
  EXPECT_EQ(lines[2], "DONVI=,MM  PHANTICH=TH,CT,BV");
  EXPECT_EQ(lines[lines.size() - 3], "       5         4         5");
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "KET THUC");
  for (const char* absent : {"TK LIEN KET", "TCVN 4", "SL HAN", "DAMCAUTRUC", "VITRIDAM"})
    EXPECT_FALSE(Has(lines, absent)) << absent;

  // Thirty nodes of one bar connection: the list is cut at the last comma within 60 columns.
  ResetModel();
  for (std::uint16_t i = 1; i <= 30; ++i) Node(i, i, 0, 6);
  lines = Lines(ConnectionInputFileBytes("f.vel"));
  EXPECT_TRUE(Has(lines, "  1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23 KIEU=6"));
  EXPECT_TRUE(Has(lines, "  24,25,26,27,28,29,30 KIEU=6"));
  // No bars: no "PHAN TU" block.
  EXPECT_FALSE(Has(lines, "PHAN TU"));
}

// Coordinates as wide as their column or wider stay apart from the item before them.
TEST(ConnectionInputFile, CoordinatesOfAnyMagnitudeStandApart) {
  ResetModel();
  Node(1, 1e7, -1e6);
  Node(2, -12.5, 123456.75);
  const auto lines = Lines(ConnectionInputFileBytes("f.vel"));
  EXPECT_TRUE(Has(lines, "       1 10000000.000 -1000000.000"));
  EXPECT_TRUE(Has(lines, "       2     -12.500  123456.750"));
}

TEST(ConnectionInputFile, WrittenAsAWholeOrNotAtAll) {
  BuildPortal();
  testsupport::ScratchDir dir;
  const std::string path = dir.File("frame.vel");
  ASSERT_TRUE(WriteConnectionInputFile(path));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, ConnectionInputFileBytes(path));
  EXPECT_FALSE(WriteConnectionInputFile(dir.File("no-such-folder/frame.vel")));
}


// The example frame with a crane, read as the program reads it (its crane runway beam sized by
// the crane runway beam library from the tables beside the program), against the golden file.
TEST(ConnectionInputFile, ExampleCraneFrameMatchesTheGoldenFile) {
  LoadLanguageTable(kTableEnglish);
  testsupport::ScratchDir dir;
  const std::string model = dir.File("portal-24m-crane.vef");
  std::filesystem::copy_file(testsupport::ExampleFile("portal-24m-crane.vef"), model);
  SetProgramDirOverride(VEK_BIN_DIR);
  const CraneBeamSizing before = SetCraneBeamSizing(&ComputeCraneBeams);
  const bool read = OpenModelFile(model);
  SetCraneBeamSizing(before);
  SetProgramDirOverride("");
  ASSERT_TRUE(read);
  ASSERT_TRUE(AllCraneBeamsSized());

  // The file names itself; a fixed name keeps the golden file independent of the folder.
  testsupport::ExpectMatchesGolden(ConnectionInputFileBytes("portal-24m-crane.vel"),
                                   testsupport::FixtureFile("model/portal-24m-crane.vel"));
}

}  // namespace
}  // namespace vek
