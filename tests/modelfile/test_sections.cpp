// The system, grid, node, bar, axis, result, definition and connection sections: the golden
// file, read -> write round trips and what the readers make of the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "model/modelupkeep.h"
#include "modeltexts.h"
#include "tests/support/golden.h"

namespace vek {
namespace {

using namespace modelfiletest;

constexpr const char* kGoldenName = "C:\\VEK\\MAU.VEF";

// A model that uses every feature of the sections covered here. Names are in capitals (the
// reader gives them back so).
void BuildSampleModel() {
  ResetModel();
  TModel& m = Model();
  m.ModelTitle = "Khung thép nhà xưởng";
  m.ForceUnitFactor = 10;
  m.LengthUnitFactor = 100;
  m.ProblemKindText = "PHANG";
  m.ProblemKind = kProblemPlaneFrame;
  m.RunConnections = 1;
  m.CheckDisplacements = 1;
  m.BaseLevel = -1;
  for (int i = 1; i <= 31; ++i) {
    TGraphPoint n = MakeNode(0.5 * (i - 1), i % 2 == 0 ? 12.5 : 0, i == 31 ? -1234.25 : 0);
    n.Number = static_cast<std::uint16_t>(i);
    ResetNodeRecord(n);
    m.Nodes.push_back(n);
  }
  m.LastNodeNumber = 31;
  for (int i = 1; i <= 30; ++i) {
    TGraphLine b;
    b.Number = static_cast<std::uint16_t>(i);
    b.StartNode = static_cast<std::uint16_t>(i);
    b.EndNode = static_cast<std::uint16_t>(i + 1);
    ResetBarRecord(b);
    b.DesignDef = i <= 30 ? "DAM1" : "";
    if (i <= 3) b.CheckDef = "KT1";
    m.Bars.push_back(b);
  }
  m.Bars[29].DesignDef = "COT1";
  m.Bars[28].DesignDef = "";
  m.LastBarNumber = 30;

  m.Materials.push_back(TVlThanh{"THEP1", "THEP1", 2100000, 21000, 13000, 24000, 7.85, 0.3, 1.2e-5});
  m.Materials.push_back(TVlThanh{"THEP2", "THEP2", 1, 0, 0, 0, 0, 0, 0});

  TTKeThep cot;
  cot.Name = cot.OldName = "COT1";
  cot.KIEU = "COT";
  cot.GM = 0.9;
  cot.HSTD = 1.2;
  cot.PY = 1;
  cot.PX = 2.5;
  cot.KTD = "ITH";
  cot.FIXH = 0;
  cot.FIXB = 20;
  cot.FIXD = "TD";
  cot.TLBH = 0.4;
  TTKeThep dam = cot;
  dam.Name = dam.OldName = "DAM1";
  dam.KIEU = "DAM";
  dam.KTD = "";  // a text value left empty
  dam.FIXD = "6,8,10";
  dam.TLDCH = 0.02;
  dam.TLDBH = 0.01;
  TTKeThep dan;
  dan.Name = dan.OldName = "DAN1";
  dan.KIEU = "DAN";
  dan.GM = 0.95;
  dan.PX = 1;
  dan.PY = 2400;  // the yield strength FY
  dan.TrussValues = {1, 0.8, 150, 3, 6, 2100, 1300, 2100000};
  m.DesignDefs = {cot, dam, dan};

  TKTraThep kt;
  kt.Name = kt.OldName = "KT1";
  kt.KIEU = "DAM";
  kt.GM = 1;
  kt.PY = 1;
  kt.PX = 1.5;
  kt.KTD = "I30";
  kt.BTD = 20;
  kt.H1TD = 60;
  kt.H2TD = 40;
  kt.DBUNG = 0.8;
  kt.DCANH = 1.2;
  m.CheckDefs = {kt};
  m.IsDesignProblem = 0;
  m.SteelCode = kSteelCodeAiscLrfd;

  m.AllowedDriftX = 1.0 / 300;
  m.AllowedDriftY = 0.002;
  m.AnalysisPassed = 1;
  m.RunCount = 3;

  m.Nodes[0].DiemCoKet = m.Nodes[4].DiemCoKet = m.Nodes[30].DiemCoKet = 1;
  m.Nodes[1].ConnectionType = m.Nodes[2].ConnectionType = m.Nodes[3].ConnectionType = 6;
  m.Nodes[0].ConnectionType = 22;
  m.Nodes[0].RNBT = 1000;
  m.Nodes[30].ConnectionType = 22;
  m.Nodes[30].RNBT = 1300;
  m.Nodes[29].ConnectionType = 22;
  m.Nodes[29].RNBT = 1000;
  m.SlHan.PPHAN = 1;
  m.SlBuLong.HSMS = 0.35;

  m.ArchAxes.push_back(TTrucKT{"1", "A", 1});
  m.ArchAxes.push_back(TTrucKT{"30", "TRUC B", 2});

  m.GridX = {6, 6};
  m.GridZ = {4.5};
  for (float z : {0.0f, 4.5f})
    for (float x : {0.0f, 6.0f, 12.0f}) {
      TGraphPoint p = MakeNode(x, 0, z);
      p.Visible1 = p.Visible2 = 1;
      m.GridPoints.push_back(p);
    }
}

bool ReadFile(const std::string& path) { return OpenModelFile(path); }

TEST(ModelFileSections, WriteTheGoldenFile) {
  LoadLanguageTable(kTableEnglish);
  BuildSampleModel();
  testsupport::ExpectMatchesGolden(OwnSectionsBytes(kGoldenName), FixturePath("sections.vef"));
}

TEST(ModelFileSections, ReadWriteRoundTripIsByteIdenticalAndKeepsTheModel) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  const std::string dir = FreshTestDir();
  const std::string path = dir + "/MAU.VEF";
  WriteBytes(path, ReadBytes(FixturePath("sections.vef")));
  ASSERT_TRUE(ReadFile(path));
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(OwnSectionsBytes(kGoldenName), ReadBytes(FixturePath("sections.vef")));

  // The model read is the model written, apart from what the file does not hold.
  const TModel read = Model();
  BuildSampleModel();
  TModel& m = Model();
  EXPECT_EQ(read.Nodes, m.Nodes);
  EXPECT_EQ(read.Bars, m.Bars);
  EXPECT_EQ(read.LastNodeNumber, 31);
  EXPECT_EQ(read.LastBarNumber, 30);
  EXPECT_EQ(read.Materials, m.Materials);
  EXPECT_EQ(read.DesignDefs, m.DesignDefs);
  EXPECT_EQ(read.CheckDefs, m.CheckDefs);
  EXPECT_EQ(read.SteelCode, m.SteelCode);
  EXPECT_EQ(read.IsDesignProblem, 0);
  EXPECT_EQ(read.ArchAxes, m.ArchAxes);
  EXPECT_EQ(read.GridX, m.GridX);
  EXPECT_EQ(read.GridZ, m.GridZ);
  EXPECT_EQ(read.GridPoints, m.GridPoints);
  EXPECT_EQ(read.SlHan, m.SlHan);
  EXPECT_EQ(read.SlBuLong, m.SlBuLong);
  EXPECT_EQ(read.SlBuLongNeo, m.SlBuLongNeo);
  EXPECT_EQ(read.ModelTitle, "Khung thép nhà xưởng");  // in its own letter case
  EXPECT_EQ(read.BaseLevel, -1);
  EXPECT_EQ(read.ForceUnitFactor, 10);
  EXPECT_EQ(read.LengthUnitFactor, 100);
  EXPECT_EQ(read.ProblemKind, kProblemPlaneFrame);
  EXPECT_NEAR(read.AllowedDriftX, m.AllowedDriftX, 1e-17);  // 15 significant digits
  EXPECT_EQ(read.AllowedDriftY, m.AllowedDriftY);
  EXPECT_EQ(read.AnalysisPassed, 1);
  EXPECT_EQ(read.RunCount, 3);
  EXPECT_EQ(read.ModelPlane, "");
  EXPECT_EQ(read.RunCombine + read.RunDesign + read.RunConnections + read.CheckDisplacements, 4);
  EXPECT_EQ(read.RunDrawings + read.RunFromScratch + read.CheckOverallStability, 0);
  // The empty text value stays empty; the truss definition keeps its whole line.
  EXPECT_EQ(read.DesignDefs[1].KTD, "");
  EXPECT_EQ(read.DesignDefs[1].FIXD, "6,8,10");
  EXPECT_EQ(read.DesignDefs[2].TrussValues[7], 2100000);
  // Column bases keep their own concrete strength.
  EXPECT_EQ(read.Nodes[0].RNBT, 1000);
  EXPECT_EQ(read.Nodes[30].RNBT, 1300);
  EXPECT_EQ(UnitsPanelText(), "KN / Cm");
}

TEST(ModelFileSections, WholeFileRoundTripIsStable) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  BuildSampleModel();
  const std::string dir = FreshTestDir();
  const std::string path = dir + "/frame.vef";
  ASSERT_TRUE(WriteModelFile(path));
  const std::string first = ReadBytes(path);
  ASSERT_TRUE(ReadFile(path));
  ASSERT_TRUE(WriteModelFile(path));
  EXPECT_EQ(ReadBytes(path), first);
  EXPECT_TRUE(sink.messages.empty());
  // No working copy and no temporary file is left in the folder.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"frame.vef"});
}

// Variants of the golden file that read to the same model.
TEST(ModelFileSections, LayoutVariantsReadTheSame) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  const std::string golden = ReadBytes(FixturePath("sections.vef"));
  const std::string dir = FreshTestDir();
  ASSERT_TRUE(ReadFile(FixturePath("sections.vef")));
  const TModel expected = Model();

  auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
    const auto p = text.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) text.replace(p, from.size(), to);
    return text;
  };
  std::string lower = golden;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Sections in another order, a keyword in a comment, a comment inside a section, LF line ends.
  // (A file without KETTHUC is cut short, one with a section twice loses what stands under one
  // of them: both refused.)
  const std::string moved =
      replaced(replaced(golden, "\r\nKETQUA\r\n    PHANTICH= DAT LANCHAY=3", ""), "HETHONG\r\n",
               "KETQUA\r\n    PHANTICH= DAT LANCHAY=3\r\nHETHONG\r\n");
  const std::string twice = replaced(
      golden, "\r\nKETTHUC\r\n",
      "NUT\r\n 99 1 1 1\r\nKETQUA\r\n PHANTICH= KDAT LANCHAY=9\r\n\r\nKETTHUC\r\n");
  const std::string commented =
      replaced(golden, "PTTHANH\r\n", "// NUT\r\nPTTHANH\r\n// a comment\r\n\r\n");
  std::string lf = golden;
  std::erase(lf, '\r');

  const std::pair<const char*, std::string> variants[] = {
      {"lower case", lower}, {"order", moved}, {"comments", commented}, {"LF", lf}};
  for (const auto& [label, bytes] : variants) {
    WriteBytes(dir + "/v.vef", bytes);
    EXPECT_TRUE(ReadFile(dir + "/v.vef")) << label;
    // Comments are not written back: the read says so.
    if (std::string_view(label) == "comments") {
      EXPECT_EQ(sink.messages,
                std::vector<std::string>{dir + "/v.vef: 2 comment(s) (\"// ...\") besides the "
                                         "title are not kept when the model is saved"});
    }
    sink.messages.clear();
    const TModel& m = Model();
    EXPECT_EQ(m.Nodes, expected.Nodes) << label;
    EXPECT_EQ(m.Bars, expected.Bars) << label;
    EXPECT_EQ(m.DesignDefs, expected.DesignDefs) << label;
    EXPECT_EQ(m.CheckDefs, expected.CheckDefs) << label;
    EXPECT_EQ(m.ArchAxes, expected.ArchAxes) << label;
    EXPECT_EQ(m.SlHan, expected.SlHan) << label;
    EXPECT_EQ(m.RunCount, 3) << label;
  }
  EXPECT_TRUE(sink.messages.empty());
  WriteBytes(dir + "/v.vef", twice);
  EXPECT_FALSE(ReadFile(dir + "/v.vef"));
  EXPECT_EQ(sink.messages, std::vector<std::string>{
                               "The section NUT stands twice in " + dir +
                               "/v.vef, at line 6 and at line 119: the lines under one of them "
                               "would be lost"});
}

// A small model file built from lines (ended with "KETTHUC"), read from a scratch folder.
bool ReadLines(const std::string& text) {
  const std::string path = FreshTestDir() + "/m.vef";
  WriteBytes(path, Ended(text));
  return ReadFile(path);
}

TEST(ModelFileSections, SystemSectionReading) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  ASSERT_TRUE(ReadLines("HETHONG\nDONVI=T,M BAITOAN=DAN PHANTICH=LK,CV\nNUT\n1 0 0 0\n"));
  const TModel& m = Model();
  EXPECT_EQ(m.ForceUnitFactor, 1);
  EXPECT_EQ(m.LengthUnitFactor, 1);
  EXPECT_EQ(UnitsPanelText(), "Ton / Metre");
  EXPECT_EQ(m.ProblemKind, kProblemTruss);
  EXPECT_EQ(m.RunCombine + m.RunDesign + m.RunConnections + m.CheckDisplacements, 4);
  EXPECT_EQ(m.BaseLevel, 0);  // NGAM= absent

  // Without PHANTICH= the stability and displacement checks are off, TH and TK on.
  ASSERT_TRUE(ReadLines("HETHONG\nDONVI=KG,MM BAITOAN=XYZ\nNUT\n"));
  EXPECT_EQ(m.ForceUnitFactor, 1000);
  EXPECT_EQ(m.LengthUnitFactor, 1000);
  EXPECT_EQ(m.ProblemKindText, "XYZ");
  EXPECT_EQ(m.RunCombine + m.RunDesign, 2);
  EXPECT_EQ(m.CheckOverallStability + m.CheckLocalStability + m.CheckDisplacements, 0);
  EXPECT_TRUE(m.Nodes.empty());
  EXPECT_EQ(m.IterationCount, 1);  // LAP= absent
  EXPECT_TRUE(sink.messages.empty());
}

// The passes of a run: "LAP=" on the settings line, written when not 1, read within 1 to 20
// (anything else than a number gives 1), and back as written.
TEST(ModelFileSections, PassesOfARunReadAndWritten) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  // (A count outside 1 to 20 or no number is refused: the read-error table has them.)
  const std::pair<const char*, int> cases[] = {{"LAP=6", 6}, {"LAP=1", 1}, {"LAP=20", 20}, {"", 1}};
  for (const auto& [key, passes] : cases) {
    ASSERT_TRUE(ReadLines(std::string("HETHONG\nDONVI=T,M BAITOAN=PHANG PHANTICH=TH,TK NGAM=0 ") +
                          key + "\nNUT\n1 0 0 0\n"));
    EXPECT_EQ(Model().IterationCount, passes) << key;
    const std::string path = FreshTestDir() + "/again.vef";
    ASSERT_TRUE(WriteModelFile(path));
    const std::string written = ReadBytes(path);
    EXPECT_EQ(written.find(" LAP=") != std::string::npos, passes != 1) << key;
    Model().IterationCount = 0;
    ASSERT_TRUE(ReadFile(path));
    EXPECT_EQ(Model().IterationCount, passes) << key;
  }
  EXPECT_TRUE(sink.messages.empty());
}

TEST(ModelFileSections, NodeBarGridAndPointReading) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  ASSERT_TRUE(ReadLines("HETHONG\nDONVI=T,M\nNUT\n5 0 0 0\n3 1 2 0.0005\n9   4  5   0\n"
                        "PTTHANH\n 7 5 3\n 2 3 9\nHELUOI\nLUOIX\n 6\n6\n"
                        "DIEMCOKET\n    9,5\n"));
  const TModel& m = Model();
  EXPECT_EQ(m.LastNodeNumber, 9);
  EXPECT_EQ(m.LastBarNumber, 7);
  EXPECT_EQ(m.ModelPlane, "XY");
  ASSERT_EQ(m.Nodes.size(), 3u);
  EXPECT_EQ(m.Nodes[2].X, 4.0f);
  EXPECT_EQ(m.Nodes[2].Y, 5.0f);
  ASSERT_EQ(m.Bars.size(), 2u);
  EXPECT_EQ(m.Bars[1].EndNode, 9);
  EXPECT_EQ(m.Bars[0].StartCode, "111111");
  ASSERT_EQ(m.GridPoints.size(), 3u);
  EXPECT_EQ(m.GridPoints[1].X, 6.0f);
  EXPECT_EQ(m.GridPoints[2].X, 12.0f);
  EXPECT_EQ(m.GridPoints[2].Visible1, 1);
  EXPECT_EQ(m.Nodes[0].DiemCoKet + m.Nodes[1].DiemCoKet + m.Nodes[2].DiemCoKet, 2);
  EXPECT_EQ(m.Nodes[1].DiemCoKet, 0);
  EXPECT_TRUE(sink.messages.empty());
}

TEST(ModelFileSections, DefinitionReading) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  ASSERT_TRUE(ReadLines(
      "HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 0 1 0\nPTTHANH\n1 1 2\n3 2 1\n"
      "DNVATLIEU\n  THEP E=1\n  THEP2 TLR=7.85 R=2 E=3\n"
      "DNTHIETKE\nTKTHEP AISC-LRFD\n  TK1 KIEU=COLUMN GM=1 HSTD=1 PY=1 PX=1 KTD=ITH FIXH=0 FIXB=0 FIXD=TD\n"
      "  TK2 KIEU=DAN GM=0.9 MUY=1,2 AGY=150 LDG=3,4 R=2100 RC=1300 FY=2400 PX=1 E=2E6\t\n"
      "TKTHANH\n  1 TK=TK1\n  3 TK=TK2\n"));
  const TModel& m = Model();
  ASSERT_EQ(m.Materials.size(), 2u);
  EXPECT_EQ(m.Materials[0].R, 0);  // an absent key gives 0
  EXPECT_EQ(m.Materials[1].R, 2);  // "R=" is never found inside "TLR="
  EXPECT_EQ(m.Materials[1].E, 3);
  EXPECT_EQ(m.SteelCode, kSteelCodeAiscLrfd);  // the code line standing before the section
  EXPECT_EQ(m.IsDesignProblem, 1);
  ASSERT_EQ(m.DesignDefs.size(), 2u);
  EXPECT_EQ(m.DesignDefs[0].KIEU, "COLU");
  EXPECT_EQ(m.DesignDefs[0].TLBH, 0);
  EXPECT_EQ(m.DesignDefs[1].KIEU, "DAN");
  EXPECT_EQ(m.DesignDefs[1].PY, 2400);
  EXPECT_EQ(m.DesignDefs[1].TrussValues[3], 3);
  EXPECT_EQ(m.Bars[0].DesignDef, "TK1");
  EXPECT_EQ(m.Bars[1].DesignDef, "TK2");
  EXPECT_TRUE(sink.messages.empty());
}

// A kind is cut to four characters, never inside one: a TCVN3 letter (one byte in the file, three
// in the model) stays whole, and the definition is written back as it reads.
TEST(ModelFileSections, KindsAreCutBetweenCharacters) {
  RecordingMessageSink sink;
  ASSERT_TRUE(ReadLines(
      "HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\nDNKIEMTRA\nKTTHEP TCVN5575-91\n"
      "  KT1 KIEU=DA\xC7M-8 GM=1 PY=1 PX=1.5 KTD=I30 BTD=20 H1TD=60 H2TD=40 DBUNG=0.8 DCANH=1.2\n"));
  ASSERT_EQ(Model().CheckDefs.size(), 1u);
  EXPECT_EQ(Model().CheckDefs[0].KIEU, "DA\u1EA7M");
  const std::string written = ModelFileBytes("m.vef");
  EXPECT_NE(written.find(" KIEU=DA\xC7M GM=1 "), std::string::npos);
  ASSERT_TRUE(ReadLines(written));
  EXPECT_EQ(ModelFileBytes("m.vef"), written);
  EXPECT_TRUE(sink.messages.empty());
}

TEST(ModelFileSections, ConnectionSettingsAreWrittenWithoutConnectionTypes) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  ResetModel();
  Model().SlHan.HHAN = 8;
  Model().SlBuLongNeo.Diameters = "30,36";
  const std::string path = FreshTestDir() + "/s.vef";
  ASSERT_TRUE(WriteModelFile(path));
  ASSERT_TRUE(ReadFile(path));
  EXPECT_EQ(Model().SlHan.HHAN, 8);
  EXPECT_EQ(Model().SlBuLongNeo.Diameters, "30,36");

  // Without KIEULK the settings lines are read all the same: no line of the file is lost.
  ASSERT_TRUE(ReadLines("HETHONG\nDONVI=T,M\nNUT\nSL HAN\n PPHAN=2 HHAN=1 RK=20000 RN=21000 "
                        "RC=12000 RGH=18000 RGT=16000 DKLV=1 BH=1 BB=1\n"));
  EXPECT_EQ(Model().SlHan.HHAN, 1);
  EXPECT_EQ(Model().SlHan.PPHAN, 2);
}

TEST(ModelFileSections, LongListsAndLargeModelsReadBack) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  ResetModel();
  TModel& m = Model();
  // 40,000 nodes and bars: more than 65,535 lines.
  for (int i = 1; i <= 40000; ++i) {
    TGraphPoint n = MakeNode(i, 0, 0);
    n.Number = static_cast<std::uint16_t>(i);
    ResetNodeRecord(n);
    n.DiemCoKet = i % 100 != 0;
    n.ConnectionType = i <= 300 ? 5 : 0;
    m.Nodes.push_back(n);
    if (i > 1) {
      TGraphLine b;
      b.Number = static_cast<std::uint16_t>(i - 1);
      b.StartNode = static_cast<std::uint16_t>(i - 1);
      b.EndNode = static_cast<std::uint16_t>(i);
      ResetBarRecord(b);
      m.Bars.push_back(b);
    }
  }
  const auto nodes = m.Nodes;
  const std::string path = FreshTestDir() + "/big.vef";
  ASSERT_TRUE(WriteModelFile(path));
  ASSERT_TRUE(ReadFile(path));
  EXPECT_EQ(Model().Nodes, nodes);
  EXPECT_EQ(Model().Bars.size(), 39999u);
  EXPECT_TRUE(sink.messages.empty());
}

// Items whose names begin with the letters of a section keyword stay items of their section,
// and node coordinates of any magnitude that single precision holds are written apart from one
// another and read back exactly.
TEST(ModelFileSections, KeywordLikeNamesAndWideCoordinatesReadBack) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  ResetModel();
  TModel& m = Model();
  const float big = std::numeric_limits<float>::max();
  const float coordinates[][3] = {{1e7f, 0, -1e6f}, {-1e6f, 12345678, 0.5f}, {big, -big, 0}};
  for (std::uint16_t i = 1; i <= 3; ++i) {
    const float* c = coordinates[i - 1];
    TGraphPoint n = MakeNode(c[0], c[1], c[2]);
    n.Number = i;
    ResetNodeRecord(n);
    m.Nodes.push_back(n);
  }
  m.LastNodeNumber = 3;
  for (std::uint16_t i = 1; i <= 2; ++i) {
    TGraphLine b;
    b.Number = i;
    b.StartNode = i;
    b.EndNode = static_cast<std::uint16_t>(i + 1);
    ResetBarRecord(b);
    b.Material = i == 1 ? "VLTHANHX" : "THTAIX";
    m.Bars.push_back(b);
  }
  m.LastBarNumber = 2;
  m.Materials.push_back(
      TVlThanh{"VLTHANHX", "VLTHANHX", 2100000, 2100, 1300, 2400, 7.85, 0.3, 1.2e-5});
  m.Materials.push_back(
      TVlThanh{"THTAIX", "THTAIX", 2000000, 2000, 1200, 2300, 7.85, 0.3, 1.2e-5});
  const TModel built = m;

  const std::string path = FreshTestDir() + "/wide.vef";
  ASSERT_TRUE(WriteModelFile(path));
  const std::string bytes = ReadBytes(path);
  for (const char* line : {"\r\n       1 10000000.000       0.000 -1000000.000\r\n",
                           "\r\n       2 -1000000.000 12345678.000       0.500\r\n"})
    EXPECT_NE(bytes.find(line), std::string::npos) << line;
  ASSERT_TRUE(ReadFile(path));
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(Model().Nodes, built.Nodes);
  ASSERT_EQ(Model().Bars.size(), 2u);
  EXPECT_EQ(Model().Bars[0].Material, "VLTHANHX");
  EXPECT_EQ(Model().Bars[1].Material, "THTAIX");
  EXPECT_EQ(Model().Materials, built.Materials);
}

TEST(ModelFileSections, ProgressAndWorkingCopy) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  const std::string dir = FreshTestDir();
  const std::string path = dir + "/w.vef";
  WriteBytes(path, ReadBytes(FixturePath("sections.vef")));
  // A file beside the model under the name of the older working copy is the user's: neither
  // read nor removed (the working copy is made in memory).
  const std::string tmp = Companion(path, ".tmp");
  WriteBytes(tmp, "HETHONG\r\nDONVI=T,M\r\nNUT\r\n");
  std::vector<int> values;
  std::string lastStatus = "x";
  ASSERT_TRUE(OpenModelFile(path, [&](const std::string& status, int value) {
    if (value > 0) {
      EXPECT_EQ(status, "Reading ... ;");
    }
    values.push_back(value);
    lastStatus = status;
  }));
  EXPECT_EQ(Model().Nodes.size(), 31u);
  EXPECT_EQ(ReadBytes(tmp), "HETHONG\r\nDONVI=T,M\r\nNUT\r\n");
  ASSERT_GE(values.size(), 3u);
  EXPECT_EQ(values.front(), 0);
  EXPECT_EQ(values[values.size() - 2], 100);
  EXPECT_EQ(values.back(), 0);
  EXPECT_EQ(lastStatus, "");
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1));

  // A model saved under the working copy's name is read and kept.
  WriteBytes(tmp, ReadBytes(path));
  ASSERT_TRUE(OpenModelFile(tmp));
  EXPECT_TRUE(std::filesystem::exists(tmp));
}

}  // namespace
}  // namespace vek
