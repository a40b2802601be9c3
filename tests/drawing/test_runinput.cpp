// The run input reader: the fixture trio of a small portal frame read by hand, where each missing
// file stops the read and what it leaves, the ".vel" sections and keys, the length unit, the
// ".khu" lines, and a second read that keeps nothing of the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/idtext.h"
#include "common/jointfailure.h"
#include "common/messagesink.h"
#include "drawing/drawingmodel.h"
#include "drawing/errors.h"
#include "drawing/exportrun.h"
#include "drawing/runinput.h"
#include "drawingfolder.h"

namespace vek::dwg {
namespace {

using dwgtest::CrLf;
using dwgtest::DrawingFolder;
namespace fs = std::filesystem;

// The lengths of the fixtures are exact in binary only to about 1e-15.
constexpr double kTol = 1e-12;

const std::array<std::string, kLayerCount> kDefaultLayers = {
    "DuongBao", "DuongHan", "text", "DEFPOINTS", "KichThuoc", "Khuat", "Truc"};

TEST(RunInput, PortalTrioReadsAsWrittenByHand) {
  DrawingFolder folder;
  folder.PortalTrio();
  RecordingMessageSink messages;
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_TRUE(messages.messages.empty());
  const DrawingModel& m = Dwg();

  EXPECT_EQ(m.ModelPath, folder.File(""));
  EXPECT_EQ(m.DrawingScale, 50);
  EXPECT_EQ(m.DetailScale, 20);
  EXPECT_EQ(m.DrawingTextHeight, 2.5);
  EXPECT_EQ(m.LayerNames, kDefaultLayers);
  EXPECT_EQ(m.FrameVariant, 1);
  EXPECT_EQ(m.DrawingBaseLevel, 0);
  EXPECT_EQ(m.LengthUnitFactor, 1);
  EXPECT_TRUE(m.FrameDataRead);
  EXPECT_TRUE(m.DetailDataPresent);

  // Nodes and extents.
  ASSERT_EQ(m.Nodes.size(), 5u);
  EXPECT_EQ(m.Nodes[2].Number, 3);
  EXPECT_NEAR(m.Nodes[2].X, 12, kTol);
  EXPECT_NEAR(m.Nodes[2].Y, 7.2, kTol);
  EXPECT_EQ(m.FrameXMin, 0);
  EXPECT_EQ(m.FrameXMax, 24);
  EXPECT_EQ(m.FrameYMin, 0);
  EXPECT_NEAR(m.FrameYMax, 7.2, kTol);
  EXPECT_TRUE(m.CraneBeamNodes.empty());

  // Segments: the second rafter and the second column in full.
  ASSERT_EQ(m.RafterSegments.size(), 2u);
  ASSERT_EQ(m.ColumnSegments.size(), 2u);
  const Doan_dam& r = m.RafterSegments[1];
  EXPECT_NEAR(r.h1, 0.4, kTol);
  EXPECT_NEAR(r.h2, 0.6, kTol);
  EXPECT_NEAR(r.tf1, 0.01, kTol);
  EXPECT_NEAR(r.bf1, 0.2, kTol);
  EXPECT_NEAR(r.tf2, 0.012, kTol);
  EXPECT_NEAR(r.bf2, 0.22, kTol);
  EXPECT_NEAR(r.tw, 0.006, kTol);
  EXPECT_NEAR(r.X1, 12, kTol);
  EXPECT_NEAR(r.Y1, 7.2, kTol);
  EXPECT_NEAR(r.X2, 24, kTol);
  EXPECT_NEAR(r.Y2, 6, kTol);
  EXPECT_EQ(r.SegmentKind, 1);
  EXPECT_EQ(r.SegmentKindText, "TH");
  const Doan_cot& c = m.ColumnSegments[1];
  EXPECT_EQ(c.ColumnName, "B");
  EXPECT_EQ(c.ColumnSide, 3);
  EXPECT_NEAR(c.tf2, 0.014, kTol);
  EXPECT_NEAR(c.bf2, 0.26, kTol);
  EXPECT_NEAR(c.X1, 24, kTol);
  EXPECT_NEAR(c.Y2, 6, kTol);
  EXPECT_EQ(m.ColumnSegments[0].ColumnName, "A");
  EXPECT_EQ(m.ColumnSegments[0].ColumnSide, 1);

  // Connections: "LK COT" stands before "LK THANH" in the file; the bar connections come first,
  // each part sorted.
  EXPECT_EQ(m.ConnectionNodes, (std::vector<int>{2, 3, 4, 1, 5}));
  EXPECT_EQ(m.MarkByConnection, (std::map<int, int>{{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 1}}));
  EXPECT_EQ(m.TypeByConnection, (std::map<int, int>{{1, 22}, {2, 1}, {3, 2}, {4, 1}, {5, 22}}));
  EXPECT_EQ(m.ConnectionCount, 5);
  EXPECT_EQ(m.WeldHeight1, 8);
  EXPECT_EQ(m.WeldHeight2, 6);
  ASSERT_EQ(m.Details.TypeCounter(1), 2);
  ASSERT_EQ(m.Details.TypeCounter(2), 1);
  ASSERT_EQ(m.Details.TypeCounter(22), 2);
  const DetailRecord1& eave = m.Details.Type1[1];
  EXPECT_EQ(eave.ConnectionNumber, 4);
  EXPECT_EQ(eave.DetailMark, 2);
  EXPECT_EQ(eave.WebThickness, 8);
  EXPECT_EQ(eave.FlangeThickness2, 12);
  EXPECT_EQ(eave.PlateLength, 700);
  EXPECT_EQ(eave.SideFlangeThickness, 10);
  EXPECT_EQ(eave.SlopeTopLeft, -6);
  EXPECT_EQ(eave.SlopeBottomRight, 6);
  const DetailRecord2& ridge = m.Details.Type2[0];
  EXPECT_EQ(ridge.MemberDepth, 400);
  EXPECT_EQ(ridge.BoltsPerRow, 4);
  EXPECT_EQ(ridge.BoltDiameter, 20);
  EXPECT_EQ(ridge.HoleDiameter, 22);
  EXPECT_EQ(ridge.BoltGauge, 120);
  EXPECT_EQ(ridge.BoltEdgeDistance, 50);
  for (const DetailRecord22& base : m.Details.Type22) {
    EXPECT_EQ(base.AnchorBoltDiameter, 24);
    EXPECT_EQ(base.PedestalWidth, 500);
    EXPECT_EQ(base.HoleDiameter, 30);
    EXPECT_EQ(base.BoltSpacing, 200);  // the second base writes its line 2 as "2*0 200"
  }
  EXPECT_TRUE(m.CraneBracketRows.empty());
}

// Each missing file ends the read with false; what was read before it stays.
TEST(RunInput, EachStopLeavesWhatWasReadBeforeIt) {
  RecordingMessageSink messages;
  {
    DrawingFolder folder;
    folder.PortalTrio();
    fs::remove(fs::path(folder.Prog()) / "vekin.sys");
    EXPECT_FALSE(ReadDrawingData());
    EXPECT_TRUE(Dwg().ModelPath.empty());
    EXPECT_EQ(Dwg().DrawingScale, 0);  // not even the defaults
  }
  {
    DrawingFolder folder;
    folder.PortalTrio();
    folder.Write(".vel", CrLf({"LOP VE", "TL=100 TLCT=10 TEXT=3", "L1 C 3", "L2 C 4", "L3 C 2",
                               "L4 C 0", "L5 C 1", "L6 C 9", "L7 C 9", "NGAM=0.5", "KGC=3"}));
    fs::remove(folder.File(".lke"));
    EXPECT_FALSE(ReadDrawingData());
    const DrawingModel& m = Dwg();
    EXPECT_EQ(m.ModelPath, folder.File(""));
    EXPECT_EQ(m.DrawingScale, 100);
    EXPECT_EQ(m.LayerNames[6], "L7");
    EXPECT_FALSE(m.DetailDataPresent);
    EXPECT_EQ(m.DrawingBaseLevel, 0);  // read after the ".lke" test
    EXPECT_EQ(m.FrameVariant, 0);
  }
  for (const bool folderInItsPlace : {false, true}) {
    DrawingFolder folder;
    folder.PortalTrio();
    folder.Write(".vel", CrLf({"VITRIDAM", "12 KIEU=0,2", "", "NGAM=0.5", "KGC=3"}));
    folder.Write(".lke", CrLf({"", "8 6", "", "1", "7 20 4", "8 20 10 200 0 110 12 300",
                               "12 10 8 16 40 8 150 400 500 600 200 300 900 250", "", ""}));
    fs::remove(folder.File(".khu"));
    // A ".khu" that exists but does not open.
    if (folderInItsPlace) fs::create_directory(folder.File(".khu"));
    EXPECT_FALSE(ReadDrawingData());
    const DrawingModel& m = Dwg();
    EXPECT_TRUE(m.DetailDataPresent);
    EXPECT_EQ(m.CraneBracketRows.size(), 1u);
    ASSERT_EQ(m.CraneBeamNodes.size(), 1u);
    EXPECT_EQ(m.CraneBeamNodes[0].Node, 12);
    EXPECT_EQ(m.DrawingBaseLevel, 0.5);
    EXPECT_EQ(m.FrameVariant, 3);
    EXPECT_FALSE(m.FrameDataRead);
    EXPECT_EQ(m.Details.TypeCounter(20), 0);  // the full read comes after ".khu"
    EXPECT_TRUE(m.Nodes.empty());
  }
  EXPECT_TRUE(messages.messages.empty());
}

TEST(RunInput, AMissingVelIsAnInputError) {
  DrawingFolder folder;
  folder.PortalTrio();
  fs::remove(folder.File(".vel"));
  EXPECT_THROW(ReadDrawingData(), DrawingIoError);
}

// The drawing settings: values, layer names, defaults for what is missing, and the fields that
// must be numbers.
TEST(RunInput, DrawingSettingsOfLopVe) {
  DrawingFolder folder;
  folder.PortalTrio();
  const std::vector<std::string> layers = {"  Vien CONTINUOUS 3", "Han CONTINUOUS 4",
                                           "Chu CONTINUOUS 2", "DEFPOINTS CONTINUOUS 7",
                                           "Kich CONTINUOUS 1", "An HIDDEN 9", "Truc CENTER 9"};
  const auto vel = [&](const std::string& settings) {
    std::string text = CrLf({"HE THONG", "  lop ve  ", settings});
    for (const std::string& l : layers) text += l + "\r\n";
    return text + CrLf({"", "NUT", "1 0 0", "2 6 4"});
  };

  folder.Write(".vel", vel("TL=100 TLCT=15.4 CAOCHU=3.5"));
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_EQ(Dwg().DrawingScale, 100);
  EXPECT_EQ(Dwg().DetailScale, 15);
  EXPECT_EQ(Dwg().DrawingTextHeight, 3.5);
  EXPECT_EQ(Dwg().LayerNames, (std::array<std::string, kLayerCount>{
                                  "Vien", "Han", "Chu", "DEFPOINTS", "Kich", "An", "Truc"}));
  EXPECT_EQ(Dwg().Nodes.size(), 2u);

  // A value that is missing, or a scale below 1, keeps its default.
  folder.Write(".vel", vel("TL=0.4"));
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_EQ(Dwg().DrawingScale, 50);
  EXPECT_EQ(Dwg().DetailScale, 20);
  EXPECT_EQ(Dwg().DrawingTextHeight, 2.5);
  EXPECT_EQ(Dwg().LayerNames[0], "Vien");

  folder.Write(".vel", CrLf({"LOP VE", "TL=100", "A B 3", "C D x"}));
  EXPECT_THROW(ReadDrawingData(), DrawingConversionError);
  folder.Write(".vel", CrLf({"LOP VE", "TL=100", "A B 3"}));  // the file ends among the layers
  EXPECT_THROW(ReadDrawingData(), DrawingConversionError);
}

// ".vel" without any of its optional keys, and the keys that the main program never writes.
TEST(RunInput, CraneBeamNodesBaseLevelAndFrameVariant) {
  DrawingFolder folder;
  folder.PortalTrio();
  folder.Write(".vel", CrLf({"// VITRIDAM and KGC=9 in a comment are no keys", "HE THONG",
                             "DAMCAUTRUC", "1  DMAX=10", "VITRIDAM", "3  KIEU=0,1", "12 KIEU=0,2",
                             "7  KIEU=1,0", "9  KIEU=2 ,0", "ket thuc", "4 KIEU=5,5", "",
                             "  NGAM=-1.25", "BANVE KGC=3"}));
  ASSERT_TRUE(ReadDrawingData());
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.CraneBeamNodes.size(), 4u);
  const std::vector<std::array<int, 3>> expected = {{3, 0, 1}, {12, 0, 2}, {7, 1, 0}, {9, 2, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(m.CraneBeamNodes[i].Node, expected[i][0]);
    EXPECT_EQ(m.CraneBeamNodes[i].EndingBeam, expected[i][1]);
    EXPECT_EQ(m.CraneBeamNodes[i].StartingBeam, expected[i][2]);
  }
  EXPECT_EQ(m.DrawingBaseLevel, -1.25);
  EXPECT_EQ(m.FrameVariant, 3);
  // No nodes and no connection lists: empty tables and zero extents.
  EXPECT_TRUE(m.Nodes.empty());
  EXPECT_EQ(m.FrameXMax, 0);
  EXPECT_TRUE(m.ConnectionNodes.empty());

  folder.Write(".vel", CrLf({"VITRIDAM", "x KIEU=0,1"}));
  EXPECT_THROW(ReadDrawingData(), DrawingConversionError);
  folder.Write(".vel", CrLf({"NGAM=1m"}));
  EXPECT_THROW(ReadDrawingData(), DrawingConversionError);
  folder.Write(".vel", CrLf({"KGC=2.5"}));
  EXPECT_THROW(ReadDrawingData(), DrawingConversionError);
}

// Node lists wrapped over several lines, "TC", lists in any order, a list past the last section
// keyword, and node numbers above 255.
TEST(RunInput, ConnectionNodeLists) {
  DrawingFolder folder;
  folder.PortalTrio();
  folder.Write(".vel", CrLf({"NUT", "300 1 2", "", "TK LIEN KET", "LK THANH",
                             "  40,38,36,34,32,30,28,26,24,22,20,18,16,14,12,10,8,6,4,2 KIEU=1",
                             "  300,1 KIEU=1", "  TC KIEU=2", "", "  7 KIEU=3", "LK COT",
                             "  31,29 KIEU=22 RNBT=900", "  27 KIEU=23 RNBT=900", "SL HAN",
                             "  PPHAN=0", "  99 KIEU=1"}));
  ASSERT_TRUE(ReadDrawingData());
  std::vector<int> expected = {1, 2, 4, 6, 7, 8};
  for (int n = 10; n <= 40; n += 2) expected.push_back(n);
  expected.push_back(300);
  expected.insert(expected.end(), {27, 29, 31});
  EXPECT_EQ(Dwg().ConnectionNodes, expected);
  ASSERT_EQ(Dwg().Nodes.size(), 1u);
  EXPECT_EQ(Dwg().Nodes[0].Number, 300);
}

// The nodes a run computed no joint at for want of a type: its list, wrapped, after the column
// bases with no settings between, ends their list; the list ends at an empty line.
TEST(RunInput, NodesWithoutJointType) {
  DrawingFolder folder;
  folder.PortalTrio();
  folder.Write(".vel", CrLf({"TK LIEN KET", "LK COT", "  27 KIEU=23 RNBT=900", "",
                             "LK CHUA CO KIEU", "  1,4", "  12", "", "  99", "KET THUC"}));
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_EQ(Dwg().ConnectionNodes, (std::vector<int>{27}));
  EXPECT_EQ(Dwg().NodesWithoutJointType, (std::vector<int>{1, 4, 12}));
  folder.Write(".vel", CrLf({"TK LIEN KET", "LK COT", "  27 KIEU=23 RNBT=900", "KET THUC"}));
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_TRUE(Dwg().NodesWithoutJointType.empty());
}

// ".vel" nodes and all of ".khu" are in the model's length unit.
TEST(RunInput, LengthsOfTheModelsUnitBecomeMetres) {
  DrawingFolder folder;
  folder.PortalTrio();
  for (const auto& [unit, factor] : {std::pair{"M", 1.0}, std::pair{"CM", 100.0},
                                     std::pair{"MM", 1000.0}, std::pair{"FT", 1.0}}) {
    folder.Write(".vel", CrLf({"HE THONG", std::string("DONVI=KN,") + unit + "  PHANTICH=TH,CT,BV",
                               "", "NUT", "1 0.000 0.000", "2 2400.000 600.000"}));
    folder.Write(".khu", CrLf({"TEP TIN SO LIEU VE KHUNG", "1 1", "Nhip",
                               "TH 60 40 1 20 1.2 22 0.6", "0 600 1200 720", "COT 1 2",
                               "TH 30 60 1.2 25 1.4 26 0.8", "0 0 0 600"}));
    ASSERT_TRUE(ReadDrawingData()) << unit;
    const DrawingModel& m = Dwg();
    EXPECT_EQ(m.LengthUnitFactor, factor);
    EXPECT_DOUBLE_EQ(m.FrameXMax, 2400 / factor) << unit;
    EXPECT_DOUBLE_EQ(m.FrameYMax, 600 / factor) << unit;
    EXPECT_DOUBLE_EQ(m.RafterSegments[0].h1, 60 / factor) << unit;
    EXPECT_DOUBLE_EQ(m.RafterSegments[0].tw, 0.6 / factor) << unit;
    EXPECT_DOUBLE_EQ(m.RafterSegments[0].X2, 1200 / factor) << unit;
    EXPECT_DOUBLE_EQ(m.ColumnSegments[0].tf2, 1.4 / factor) << unit;
    EXPECT_DOUBLE_EQ(m.ColumnSegments[0].Y2, 600 / factor) << unit;
  }
}

// The bolts' kind of "SL BULONG" and the class its strengths name: RC in T/m2 while all
// three strengths keep their reset values (19000 T/m2 = 190 MPa, class 5.6), otherwise in the
// model's units (32 kN/cm2 = 320 MPa, class 8.8; TCVN 5575 table of bolt strengths fvb).
// Friction-grip bolts (LOAI=3) by the tension strength f_hb = RK the joints were designed with:
// 70 kN/cm2 = 700 MPa = 0.7 x 1000 (10.9), 56000 T/m2 = 560 MPa = 0.7 x 800 (8.8); the reset
// 25550 T/m2 = 255.5 MPa is covered by 8.8; the pretension's strength and the friction factor
// HSMS are kept for the schedule's note. The anchors' steel by "SL BLONGNEO" RK: the reset
// 14600 T/m2 = 146 MPa is CT38's (150), 18 kN/cm2 = 180 MPa 09Mn2Si's.
TEST(RunInput, BoltKindAndClassOfTheConnectionSettings) {
  DrawingFolder folder;
  folder.PortalTrio();
  struct Case {
    const char* units;
    const char* bolts;
    int kind;
    const char* cls;
  };
  for (const Case& c :
       {Case{"T,M", "  24,27,30 LOAI=3 RK=25550 RC=19000 REM=37000 DKLV=1", 3, "8.8"},
        Case{"KN,CM", "  24,27,30 LOAI=3 RK=25550 RC=19000 REM=37000 DKLV=1", 3, "8.8"},
        Case{"KN,CM", "  24 LOAI=3 RK=70 RC=19 REM=37 DKLV=1", 3, "10.9"},
        Case{"T,M", "  24 LOAI=3 RK=56000 RC=19000 REM=37000 DKLV=1", 3, "8.8"},
        Case{"KN,CM", "  20 LOAI=1 RK=40 RC=32 REM=60 DKLV=1", 1, "8.8"},
        Case{"T,M", "  20 LOAI=2 RK=21000 RC=17500 REM=40500 DKLV=1", 2, ""}}) {
    folder.Write(".vel", CrLf({"HE THONG", std::string("DONVI=") + c.units + "  PHANTICH=TH",
                               "SL BULONG", c.bolts, "KET THUC"}));
    ASSERT_TRUE(ReadDrawingData()) << c.bolts;
    EXPECT_EQ(Dwg().BoltKind, c.kind) << c.bolts;
    EXPECT_EQ(Dwg().BoltClass, c.cls) << c.bolts;
    EXPECT_EQ(Dwg().AnchorSteel, "") << c.bolts;
  }
  struct Friction {
    const char *units, *bolts, *anchors;
    double fhb, mu;
    const char* steel;
  };
  for (const Friction& c :
       {Friction{"T,M", "  24 LOAI=3 RK=25550 RC=19000 REM=37000 DKLV=1 HSMS=0.5 HSTC=1.02",
                 "  24,36 RK=14600 DKLV=1", 255.5, 0.5, "CT38"},
        Friction{"KN,CM", "  24 LOAI=3 RK=70 RC=19 REM=37 DKLV=1 HSMS=0.35 HSTC=1.02",
                 "  24,36 RK=18 DKLV=1", 700, 0.35, "09Mn2Si"}}) {
    folder.Write(".vel", CrLf({"HE THONG", std::string("DONVI=") + c.units + "  PHANTICH=TH",
                               "SL BULONG", c.bolts, "SL BLONGNEO", c.anchors, "KET THUC"}));
    ASSERT_TRUE(ReadDrawingData()) << c.bolts;
    EXPECT_NEAR(Dwg().BoltTensionStrength, c.fhb, 1e-9) << c.bolts;
    EXPECT_EQ(Dwg().BoltFriction, c.mu) << c.bolts;
    EXPECT_EQ(Dwg().AnchorSteel, c.steel) << c.anchors;
  }
  // Without the settings: ordinary bolts.
  folder.Write(".vel", CrLf({"HE THONG", "DONVI=T,M"}));
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_EQ(Dwg().BoltKind, 1);
  EXPECT_EQ(Dwg().BoltClass, "");
}

TEST(RunInput, FrameDrawingDataLines) {
  DrawingFolder folder;
  folder.PortalTrio();
  // Kinds by their first letter, a column name of two words, a side that is drawn nowhere.
  folder.Write(".khu", CrLf({"TEP TIN SO LIEU VE KHUNG", " 2  2 ", "Nhip", "ith 1 2 3 4 5 6 7",
                             "1 2 3 4", "Nhip", "X9 1 2 3 4 5 6 7", "1 2 3 4", "COT  TRUC A  4",
                             "TH 1 2 3 4 5 6 7", "1 2 3 4", "COT C 300", "TH 1 2 3 4 5 6 7",
                             "1 2 3 4"}));
  ASSERT_TRUE(ReadDrawingData());
  const DrawingModel& m = Dwg();
  EXPECT_EQ(m.RafterSegments[0].SegmentKind, 2);
  EXPECT_EQ(m.RafterSegments[0].SegmentKindText, "ith");
  EXPECT_EQ(m.RafterSegments[0].tw, 7);
  EXPECT_EQ(m.RafterSegments[1].SegmentKind, 0);
  EXPECT_EQ(m.ColumnSegments[0].ColumnName, "TRUC A");
  EXPECT_EQ(m.ColumnSegments[0].ColumnSide, 4);    // kept, drawn nowhere
  EXPECT_EQ(m.ColumnSegments[1].ColumnSide, 300);  // the whole number, not its low byte

  // A file shorter than its counts, and a section line without its kind, fail the read.
  const std::vector<std::string> broken = {
      CrLf({"TEP TIN SO LIEU VE KHUNG", "2 0", "Nhip", "TH 1 2 3 4 5 6 7", "1 2 3 4"}),
      CrLf({"TEP TIN SO LIEU VE KHUNG", "0 1", "COT A 1", "TH 1 2 3 4 5 6 7"}),
      CrLf({"TEP TIN SO LIEU VE KHUNG"}),
      "",
  };
  for (const std::string& khu : broken) {
    folder.Write(".khu", khu);
    EXPECT_THROW(ReadDrawingData(), DrawingIoError) << khu;
  }
  for (const char* section : {"0.6 0.4 0.01 0.2 0.01 0.2 0.006", "TH"}) {
    folder.Write(".khu", CrLf({"TEP TIN SO LIEU VE KHUNG", "1 0", "Nhip", section, "0 0 1 1"}));
    EXPECT_THROW(ReadDrawingData(), DrawingConversionError) << section;
  }
  folder.Write(".khu", CrLf({"T", "0 1", "COT A", "TH 1 2 3 4 5 6 7", "1 2 3 4"}));
  EXPECT_THROW(ReadDrawingData(), DrawingConversionError);
  folder.Write(".khu", CrLf({"T", "0 1", "COT A B", "TH 1 2 3 4 5 6 7", "1 2 3 4"}));
  EXPECT_THROW(ReadDrawingData(), DrawingConversionError);
}

// Every read starts from an empty model: a library left loaded keeps nothing of the model read
// before.
TEST(RunInput, ASecondReadKeepsNothingOfTheFirst) {
  DrawingFolder first("first");
  first.PortalTrio();
  first.Write(".vel", CrLf({"VITRIDAM", "2 KIEU=0,1", "", "LOP VE", "TL=100", "A C 1", "B C 1",
                            "C C 1", "D C 1", "E C 1", "F C 1", "G C 1", "NUT", "1 0 0",
                            "2 0 6", "", "LK THANH", "  2 KIEU=20"}));
  first.Write(".lke", CrLf({"", "8 6", "", "1", "2 20 4", "8 20 10 200 0 110 12 300",
                            "12 10 8 16 40 8 150 400 500 600 200 300 900 250", "1 2 3", ""}));
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_EQ(Dwg().Details.TypeCounter(20), 1);
  EXPECT_EQ(Dwg().CraneBeamNodes.size(), 1u);
  EXPECT_EQ(Dwg().CraneBracketRows.size(), 1u);
  EXPECT_EQ(Dwg().DrawingScale, 100);

  DrawingFolder second("second");
  second.PortalTrio();
  ASSERT_TRUE(ReadDrawingData());
  const DrawingModel& m = Dwg();
  EXPECT_EQ(m.ModelPath, second.File(""));
  EXPECT_EQ(m.DrawingScale, 50);
  EXPECT_EQ(m.LayerNames, kDefaultLayers);
  EXPECT_TRUE(m.CraneBeamNodes.empty());
  EXPECT_TRUE(m.CraneBracketRows.empty());
  EXPECT_EQ(m.Details.TypeCounter(20), 0);
  EXPECT_EQ(m.Details.TypeCounter(1), 2);
  EXPECT_EQ(m.Nodes.size(), 5u);
  EXPECT_EQ(m.ConnectionNodes, (std::vector<int>{2, 3, 4, 1, 5}));

  // A read that stops at once leaves an empty model, flags included.
  fs::remove(fs::path(second.Prog()) / "vekin.sys");
  EXPECT_FALSE(ReadDrawingData());
  EXPECT_FALSE(Dwg().FrameDataRead);
  EXPECT_FALSE(Dwg().DetailDataPresent);
  EXPECT_TRUE(Dwg().Nodes.empty());
  EXPECT_EQ(Dwg().Details.TypeCounter(1), 0);
}

// What each joint that did not pass fails by or needs, read from ".con" beside the model and said
// in Vietnamese, keyed by node and the type the details know: a base's line keeps its type as the
// code less 21 (1 here: a 22) and the reason as its last value; a member connection names what
// governs, then each room its bolts lack, apart by "; ".
TEST(RunInput, EveryFailureOfBasesAndJointsIsKeyedByTheJointsType) {
  DrawingFolder folder;
  folder.PortalTrio();
  folder.Write(".con",
               CrLf({"VEK LIEN KET - TCVN 5575 - mm", "CHAN COT   2   0",
                     " 1 1 400 10 8 200 500 20 24 500 800 1 0.700 6 4 6 200 0 0 "
                     "CHAN_COT:_CAN_KIEU_22_24",
                     " 5 1 400 10 8 200 500 20 24 500 800 0 0.700 6 4 6 200 0 0", "",
                     "LIEN KET   1   0", "   3  2",
                     "KHONG DAT k=1.250 2x4 M20 t=16 hf=6 (Mmax) - CANH COT: CAN DAY UON 22 25; "
                     "BULONG: CHO DOC TRUC 30 22 35; BULONG: NOT A FAILURE",
                     "       4 20 50 120 400 0 1 1.250 6 4 6"}));
  ASSERT_TRUE(ReadDrawingData());
  const auto& said = Dwg().FailureByJoint;
  ASSERT_EQ(said.size(), 2u);
  ASSERT_TRUE(said.contains({1, 22}));
  EXPECT_EQ(said.at({1, 22}), std::vector<std::string>{ExpandTaggedPartsInVietnamese(
                                  JointFailure(JointPart::ColumnBase, JointCause::NeedsBase,
                                               {"22", "24"})
                                      .Tagged())});
  ASSERT_TRUE(said.contains({3, 2}));
  EXPECT_EQ(said.at({3, 2}),
            (std::vector<std::string>{
                ExpandTaggedPartsInVietnamese(
                    JointFailure(JointPart::ColumnFlange, JointCause::NeedsFlange, {"22", "25"})
                        .Tagged()),
                ExpandTaggedPartsInVietnamese(
                    JointFailure(JointPart::Bolts, JointCause::AxisRoom, {"30", "22", "35"})
                        .Tagged())}));
}

TEST(RunInput, CutFileExtension) {
  RecordingMessageSink messages;
  EXPECT_EQ(CutFileExtension("/w/Frame.VEF", ".VEF"), "/w/Frame");
  EXPECT_EQ(CutFileExtension("/w/frame.vef", ".VEF"), "/w/frame");
  EXPECT_EQ(CutFileExtension("/w/frame.vel", ".VEF"), "/w/frame.vel");
  EXPECT_EQ(CutFileExtension("/w/frame", ".VEF"), "/w/frame");
  EXPECT_EQ(CutFileExtension(".vef", ".VEF"), "");
  EXPECT_EQ(CutFileExtension("VEF", ".VEF"), "VEF");
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(CutFileExtension("", ".VEF"), "");
  EXPECT_EQ(messages.messages, std::vector<std::string>{"Tên tệp tin không hợp lệ!"});

  // "vekin.sys" naming a model without ".vef" uses the path whole.
  DrawingFolder folder;
  folder.PortalTrio();
  folder.HandOver(folder.File(""));
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_EQ(Dwg().ModelPath, folder.File(""));

  // A first line "." or empty names no model: nothing is read.
  for (const char* fixture : {"common/vekin-dot.sys", "common/vekin-empty.sys"}) {
    testsupport::WriteBytes(fs::path(folder.Prog()) / kVekinSys,
                            testsupport::ReadBytes(testsupport::FixtureFile(fixture)));
    EXPECT_FALSE(ReadDrawingData()) << fixture;
  }
}

}  // namespace
}  // namespace vek::dwg
