// ".con" to ".lke": the verification frames byte for byte through the library's entries, each
// field where the drawing library's reader puts it, edited values, and a run without results.
#include <gtest/gtest.h>

#include "abi/vekslvlkdll.h"
#include "drawing/connectiondata.h"
#include "platform/connconvert/connconvert.h"
#include "tests/platform/connection/conncases.h"

namespace vek {
namespace {

using namespace testsupport;
namespace conv = abi::vekslvlkdll;

struct Converted {
  bool read = false, written = false;
  std::vector<std::string> messages;
  std::string lke;
};

Converted Convert(const ScratchDir& dir) {
  WriteBytes(dir.File("vekin.sys"), dir.File("frame.vef") + "\r\n");
  LoadedLibrary lib(conv::kLibrary, dir.Path().string());
  EXPECT_TRUE(lib.Loaded());
  Converted c;
  lib.Entry<conv::StepFn>(conv::kAssignFiles)();
  c.read = lib.Entry<conv::ResultFn>(conv::kRead)() != 0;
  if (c.read) c.written = lib.Entry<conv::ResultFn>(conv::kConvert)() != 0;
  c.messages = lib.messages;
  c.lke = ReadBytes(dir.File("frame.lke"));
  return c;
}

const std::string kTitle = "VEK LIEN KET - TCVN 5575 - mm";
const std::string kHead = "VEK - SO LIEU VE LIEN KET";

std::vector<std::string> MemberCon(const std::vector<std::string>& records, int count) {
  std::vector<std::string> l = {kTitle, "CHAN COT   0  0", "",
                                "LIEN KET   " + std::to_string(count) + "  0"};
  l.insert(l.end(), records.begin(), records.end());
  return l;
}

std::vector<std::string> BaseCon(const std::string& record) {
  return {kTitle, "CHAN COT   1  0", record, "", "LIEN KET   0  0"};
}

const std::string kRidge =
    "       4 24 45 75 220 402 442 22 169 20 0 0.976 8 3 8 8 10 200 10 6 6 6 6";
const std::string kBracket =
    "       10 10 10 10 10 8 220 230 628 705 180 300 0 0.895 9 0 10 426 12 8 426 12 250 0 0 0 0";

struct LkeCase {
  const char* name;
  std::vector<std::string> con, lke;
};

class Conversion : public testing::TestWithParam<LkeCase> {};

TEST_P(Conversion, DrawingDataByteForByte) {
  ScratchDir dir;
  WriteBytes(dir.File("frame.con"), Crlf(GetParam().con));
  const Converted c = Convert(dir);
  EXPECT_TRUE(c.read && c.written);
  EXPECT_TRUE(c.messages.empty());
  EXPECT_EQ(c.lke, Crlf(GetParam().lke));
}

INSTANTIATE_TEST_SUITE_P(
    Connections, Conversion,
    testing::Values(
        LkeCase{"Ridge",
                MemberCon({"   3  2", "DAT k=0.976 2x4 M24 t=22 hf=8 (Mmax)", kRidge}, 1),
                {kHead, "8 8 0 0 0 0 0 0", "SO LIEN KET", "1", "3 2 1 8 0 976", "8 0 10 200 0 0 10 0",
                 "220 442 200 402 0 10 22 6 6 6 6", "4 24 26 75 45", ""}},
        LkeCase{"Knee",
                MemberCon({"   4  3", "DAT k=0.934 2x6 M27 t=28 hf=8 (Mmin)",
                           "       6 27 50 80 28 352 220 500 20 10 0 0.934 8 4 8 8 476 12 200 "
                           "10 96 6 6 0"},
                          1),
                {kHead, "8 8 0 0 0 0 0 0", "SO LIEN KET", "1", "4 3 1 8 0 934", "8 476 12 200 0 0 10 0",
                 "220 540 200 500 0 0 28 10 96 6 6 0", "6 27 30 80 50 352", ""}},
        // A knee whose web welds have a leg of their own (9, the flanges' 10): the head gives it
        // after k x 1000, and W2 is the largest leg.
        LkeCase{"KneeWithWebLeg",
                MemberCon({"   4  3", "DAT k=0.934 2x6 M27 t=28 hf=10/9 (Mmin)",
                           "       6 27 50 80 28 352 220 500 20 10 0 0.934 10 4 8 8 476 12 200 "
                           "10 96 6 6 0 9"},
                          1),
                {kHead, "8 10 0 0 0 0 0 0", "SO LIEN KET", "1", "4 3 1 10 0 934 9",
                 "8 476 12 200 0 0 10 0", "220 540 200 500 0 0 28 10 96 6 6 0",
                 "6 27 30 80 50 352", ""}},
        LkeCase{"PinnedBase",
                BaseCon(" 1 1 400 10 8 200 500 14 24 500 800 0 0.890 8 2 8 75 0 0"),
                {kHead, "8 8 0 0 0 0 0 0", "SO LIEN KET", "1", "1 22 1 8 0 890",
                 "400 10 8 200 500 14 24 500 800 30", "0 0 75", "", ""}},
        LkeCase{"FixedBase",
                BaseCon(" 5 3 400 10 8 200 650 36 42 600 950 280 300 0 0.970 9 3 8 8 100 145 0 0"),
                {kHead, "8 9 0 0 0 0 0 0", "SO LIEN KET", "1", "5 24 1 9 0 970",
                 "400 10 8 200 650 36 42 600 950 280 300 48 8 100", "0 0 145", "", ""}},
        LkeCase{"CraneBrackets",
                MemberCon({"   6 20", "DAT k=0.895 DR=450 t=10 tw=8 hf=9 (Dmax)", kBracket,
                           "   7 20", "DAT k=0.895 DR=450 t=10 tw=8 hf=9 (Dmax)", kBracket},
                          2),
                {kHead, "10 9 0 0 0 0 0 0", "SO LIEN KET", "2", "6 20 1 9 0 895",
                 "8 426 12 0 8 426 12 250", "10 10 10 10 8 10 220 230 628 705 180 300 0 250",
                 "0 0 0 0 0 0", "", "7 20 2 9 0 895", "8 426 12 0 8 426 12 250",
                 "10 10 10 10 8 10 220 230 628 705 180 300 0 250", "0 0 0 0 0 0", ""}}),
    [](const testing::TestParamInfo<LkeCase>& p) { return p.param.name; });

// The web welds' own leg reaches the drawing's reader after k x 1000; a record of one leg (an
// older ".con") gives none, and its details label flanges and web with that leg.
TEST(Conversion, WebWeldLegReachesTheDrawingReader) {
  const std::string knee =
      "       6 27 50 80 28 352 220 500 20 10 0 0.934 10 4 8 8 476 12 200 10 96 6 6 0";
  for (const auto& [tail, web] : {std::pair<std::string, int>{" 9", 9}, {"", 0}}) {
    SCOPED_TRACE(web);
    ScratchDir dir;
    WriteBytes(dir.File("frame.con"), Crlf(MemberCon({"   4  3", "DAT", knee + tail}, 1)));
    ASSERT_TRUE(Convert(dir).written);
    dwg::DrawingModel m;
    dwg::ReadConnectionRecords(m, dir.File("frame.lke"));
    ASSERT_EQ(m.Details.Type3.size(), 1u);
    EXPECT_EQ(m.Details.Type3[0].WeldLeg, 10);
    EXPECT_EQ(m.Details.Type3[0].WebWeldLeg, web);
  }
  // A web leg that does not read leaves the connection out, named.
  ScratchDir dir;
  WriteBytes(dir.File("frame.con"), Crlf(MemberCon({"   4  3", "DAT", knee + " 9x"}, 1)));
  const Converted c = Convert(dir);
  ASSERT_EQ(c.messages.size(), 1u);
  EXPECT_NE(c.messages[0].find("4 (3: "), std::string::npos) << c.messages[0];
}

// The web of the column that the stiffeners of 7 to 10 and 17 are welded to closes their ".con"
// record (that of 7 to 9 after its bearing ribs, zeros where it has none) and reaches the drawing's
// reader closing data line 3 (7, 10) or 4 (8, 9, after the ribs there); an older record (without
// it, or without the ribs or the web leg too) reads as before, with no web (0); a web that does
// not read leaves the connection out, named.
TEST(Conversion, ColumnWebOfTheStiffenersReachesTheDrawingReader) {
  const std::string beam7 =
      "       4 20 50 100 500 90 16 200 40 10 0 0.800 8 2 8 500 12 8 10 200 400 12 96 0 0 0 0";
  const std::string beam10 =
      "       4 20 50 100 500 4 20 50 100 500 16 200 40 16 200 40 10 0 0.800 8 2 8 500 12 8 10 "
      "200 8 10 200 96 0 0 0 0 0 0";
  // Cleats at a step (the flange plates 100 wide closing the sizes), welded and bolted.
  const std::string cleats = " 0 0.800 8 2 8 600 12 8 10 200 8 400 10 200 300 146 250 0 0 0 0 100";
  const std::string beam8 = "       L63x6 400 30 10 10" + cleats;
  const std::string beam9 = "       4 20 50 120 L63x6 400 30 10 10" + cleats;
  struct Case {
    int code;
    std::string tail;
    int web, ribThickness;
  } cases[] = {{7, "", 0, 0},          {7, " 8", 0, 0},          {7, " 8 18 96 380 8", 0, 18},
               {7, " 8 18 96 380 8 8", 8, 18}, {7, " 8 0 0 0 0 6", 6, 0}, {10, "", 0, 0},
               {10, " 8", 0, 0},       {10, " 8 6", 6, 0},
               {8, "", 0, 0},          {8, " 8", 0, 0},          {8, " 8 18 96 380 8", 0, 18},
               {8, " 8 18 96 380 8 8", 8, 18}, {8, " 8 0 0 0 0 6", 6, 0},
               {9, "", 0, 0},          {9, " 8 18 96 380 8", 0, 18},
               {9, " 8 18 96 380 8 8", 8, 18}, {9, " 8 0 0 0 0 6", 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " '" + c.tail + "'");
    ScratchDir dir;
    const std::string head = "   5  " + std::to_string(c.code);
    const std::string& values =
        c.code == 7 ? beam7 : c.code == 8 ? beam8 : c.code == 9 ? beam9 : beam10;
    WriteBytes(dir.File("frame.con"), Crlf(MemberCon({head, "DAT", values + c.tail}, 1)));
    const Converted converted = Convert(dir);
    ASSERT_TRUE(converted.written);
    EXPECT_TRUE(converted.messages.empty());
    dwg::DrawingModel m;
    dwg::ReadConnectionRecords(m, dir.File("frame.lke"));
    if (c.code == 7) {
      ASSERT_EQ(m.Details.Type7.size(), 1u);
      EXPECT_EQ(m.Details.Type7[0].ColumnWebThickness, c.web);
      EXPECT_EQ(m.Details.Type7[0].Ribs.Thickness, c.ribThickness);
      EXPECT_EQ(m.Details.Type7[0].BoltEdgeDistance, 50);
    } else if (c.code == 8 || c.code == 9) {
      const auto& details = m.Details;
      ASSERT_EQ(c.code == 8 ? details.Type8.size() : details.Type9.size(), 1u);
      const dwg::CleatFields& d =
          c.code == 8 ? static_cast<const dwg::CleatFields&>(details.Type8[0]) : details.Type9[0];
      EXPECT_EQ(d.ColumnWebThickness, c.web);
      EXPECT_EQ(d.Ribs.Thickness, c.ribThickness);
      EXPECT_EQ(d.Ribs.Weld, c.ribThickness > 0 ? 8 : 0);
      EXPECT_EQ(d.FlangePlateWidth, 100);
      EXPECT_EQ(d.FlangePlateLength, 250);
    } else {
      ASSERT_EQ(m.Details.Type10.size(), 1u);
      EXPECT_EQ(m.Details.Type10[0].ColumnWebThickness, c.web);
      EXPECT_EQ(m.Details.Type10[0].Bolts.BoltEdgeDistance2, 50);
    }
  }
  ScratchDir dir;
  WriteBytes(dir.File("frame.con"), Crlf(MemberCon({"   5 10", "DAT", beam10 + " 8 6x"}, 1)));
  const Converted c = Convert(dir);
  ASSERT_EQ(c.messages.size(), 1u);
  EXPECT_NE(c.messages[0].find("5 (10: "), std::string::npos) << c.messages[0];
  ScratchDir cleatDir;
  WriteBytes(cleatDir.File("frame.con"),
             Crlf(MemberCon({"   5  9", "DAT", beam9 + " 8 18 96 380 8 8x"}, 1)));
  const Converted c9 = Convert(cleatDir);
  ASSERT_EQ(c9.messages.size(), 1u);
  EXPECT_NE(c9.messages[0].find("5 (9: "), std::string::npos) << c9.messages[0];
}

// A splice of type 2 where the design steps closes its record, after the web leg, with the depth
// its rows are set on: the drawing reads it closing line 3; a record of one depth has none.
TEST(Conversion, RowDepthOfASteppedSpliceReachesTheDrawingReader) {
  const std::string splice = "       3 24 45 75 220 740 780 16 180 20 0 0.617 8 1 8 8 10 200 10 0 "
                             "0 0 0";
  for (const auto& [tail, rows] : {std::pair<std::string, int>{" 8 450", 450}, {"", 0}}) {
    SCOPED_TRACE(rows);
    ScratchDir dir;
    WriteBytes(dir.File("frame.con"), Crlf(MemberCon({"   3  2", "DAT", splice + tail}, 1)));
    ASSERT_TRUE(Convert(dir).written);
    dwg::DrawingModel m;
    dwg::ReadConnectionRecords(m, dir.File("frame.lke"));
    ASSERT_EQ(m.Details.Type2.size(), 1u);
    EXPECT_EQ(m.Details.Type2[0].BoltsPerRow, 3);
    EXPECT_EQ(m.Details.Type2[0].BoltEdgeDistance, 45);
    EXPECT_EQ(m.Details.Type2[0].BoltRowDepth, rows);
  }
}

// Every field lands where the drawing library's reader puts it, one connection of each code.
TEST(Conversion, FieldsWhereTheDrawingReaderPutsThem) {
  ScratchDir dir;
  WriteBytes(dir.File("frame.con"),
             Crlf({kTitle, "CHAN COT   2  0",
                   " 1 1 400 10 8 200 500 14 24 500 800 0 0.890 8 2 8 75 0 0",
                   " 5 3 400 10 8 200 650 36 42 600 950 280 300 0 0.970 9 3 8 8 100 145 0 0", "",
                   "LIEN KET   4  0", "   3  2", "DAT", kRidge, "   4  3", "DAT",
                   "       6 27 50 80 28 352 220 500 20 10 0 0.934 8 4 8 8 476 12 200 10 96 6 6 0",
                   "   6 20", "DAT", kBracket, "   8 20", "DAT", kBracket + " 10 260"}));
  ASSERT_TRUE(Convert(dir).written);
  dwg::DrawingModel m;
  dwg::ReadConnectionRecords(m, dir.File("frame.lke"));
  EXPECT_EQ(m.ConnectionCount, 6);
  EXPECT_EQ(m.WeldHeight1, 8);
  EXPECT_EQ(m.WeldHeight2, 9);
  const auto& d = m.Details;
  ASSERT_EQ(d.Type22.size(), 1u);
  const auto& b1 = d.Type22[0];
  EXPECT_EQ(b1.ConnectionNumber, 1);
  EXPECT_EQ(b1.DetailMark, 1);
  EXPECT_EQ(b1.ColumnDepth, 400);
  EXPECT_EQ(b1.BasePlateLength, 500);
  EXPECT_EQ(b1.BasePlateThickness, 14);
  EXPECT_EQ(b1.AnchorBoltDiameter, 24);
  EXPECT_EQ(b1.HoleDiameter, 30);
  EXPECT_EQ(b1.BoltSpacing, 75);
  ASSERT_EQ(d.Type24.size(), 1u);
  const auto& b2 = d.Type24[0];
  EXPECT_EQ(b2.BasePlateLength, 650);
  EXPECT_EQ(b2.BasePlateThickness, 36);
  EXPECT_EQ(b2.StiffenerHeight, 280);
  EXPECT_EQ(b2.BasePlateWidth, 300);
  EXPECT_EQ(b2.CornerSize, 145);
  ASSERT_EQ(d.Type2.size(), 1u);
  const auto& r = d.Type2[0];
  EXPECT_EQ(r.ConnectionNumber, 3);
  EXPECT_EQ(r.PlateWidth, 220);
  EXPECT_EQ(r.PlateLength, 442);
  EXPECT_EQ(r.MemberDepth, 402);
  EXPECT_EQ(r.PlateThickness, 22);
  EXPECT_EQ(r.SlopeTopLeft, 6);
  EXPECT_EQ(r.BoltsPerRow, 4);
  EXPECT_EQ(r.BoltDiameter, 24);
  EXPECT_EQ(r.HoleDiameter, 26);
  EXPECT_EQ(r.BoltGauge, 75);
  EXPECT_EQ(r.BoltEdgeDistance, 45);
  ASSERT_EQ(d.Type3.size(), 1u);
  const auto& k = d.Type3[0];
  EXPECT_EQ(k.WebHeight, 476);
  EXPECT_EQ(k.PlateLength, 540);
  EXPECT_EQ(k.MemberDepth, 500);
  EXPECT_EQ(k.PlateThickness, 28);
  EXPECT_EQ(k.StiffenerWidth, 96);
  EXPECT_EQ(k.BoltDiameter, 27);
  EXPECT_EQ(k.HoleDiameter, 30);
  EXPECT_EQ(k.JointHeight, 352);
  ASSERT_EQ(d.Type20.size(), 2u);
  const auto& c = d.Type20[0];
  EXPECT_EQ(c.BracketWebThickness, 8);
  EXPECT_EQ(c.LowerInnerDepth, 426);
  EXPECT_EQ(c.UpperFlangeWidth, 250);
  EXPECT_EQ(c.TopPlateThickness, 10);
  EXPECT_EQ(c.Rise, 220);
  EXPECT_EQ(c.TipDepth, 230);
  EXPECT_EQ(c.RootDepth, 450);
  EXPECT_EQ(c.BeamDepth, 628);
  EXPECT_EQ(c.Projection, 705);
  EXPECT_EQ(c.BeamOffset, 180);
  EXPECT_EQ(c.BeamWidth, 300);
  EXPECT_EQ(c.BracketWidth, 250);
  // The lower column's web and flange width, which its stiffeners stand between, close the
  // record; a record written before them reads 0 for both (the detail takes the bracket's).
  EXPECT_EQ(c.LowerWebThickness, 0);
  EXPECT_EQ(c.LowerFlangeWidth, 0);
  EXPECT_EQ(d.Type20[1].LowerWebThickness, 10);
  EXPECT_EQ(d.Type20[1].LowerFlangeWidth, 260);
  // The frame's corbel: tip and crane-beam axis from the column's far face; the axis stands the
  // crane eccentricity (750) from the column's axis.
  dwg::ReadCraneBracketRows(m, dir.File("frame.lke"));
  ASSERT_EQ(m.CraneBracketRows.size(), 2u);
  const auto& row = m.CraneBracketRows[0];
  EXPECT_EQ(row[0], 6);
  EXPECT_EQ(row[2], 450);
  EXPECT_EQ(row[1], 1155);
  EXPECT_EQ(row[3], 975);
  EXPECT_EQ(row[3] - row[2] / 2, 750);
}

// The detail dialogs store what the user typed: a ',' decimal mark and blanks read, a value that
// does not read leaves that connection out with a message, an angle name reads in either case, and
// a changed cantilever moves the plate length.
TEST(Conversion, EditedValues) {
  ScratchDir dir;
  const std::string knee4 =
      "       63X6 500 30 12,5 25 1 3.148 7 3 8 8 476 12 200 10 220 10 96 6 6 0 352";
  WriteBytes(dir.File("frame.con"),
             Crlf({kTitle, "CHAN COT   0  0", "", "LIEN KET   3  0", "   3  2", "DAT",
                   "       4 24 45 75 220 402 442  22  169 30 0 0.976 8 3 8 8 10 200 10 6 6 6 6",
                   "   4  4", "DAT", knee4, "   9  2", "DAT",
                   "       4 abc 45 75 220 402 442 22 169 20 0 0.976 8 3 8 8 10 200 10 6 6 6 6"}));
  const Converted c = Convert(dir);
  ASSERT_TRUE(c.written);
  ASSERT_EQ(c.messages.size(), 1u);
  EXPECT_EQ(c.messages[0], std::string(connconvert::kLeftOutMessage) + "9 (2: {#18670|abc})");
  const auto lines = Lines(c.lke);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[3], "2");
  EXPECT_EQ(lines[6], "220 462 200 402 0 10 22 6 6 6 6");  // cantilever 30: L = 402 + 60
  // The head carries the connection's own weld leg, its status and k x 1000: a joint that did
  // not pass is drawn flagged, its welds labelled 7 although the file's largest is 8.
  EXPECT_EQ(lines[9], "4 4 2 7 1 3148");
  EXPECT_EQ(lines[11], "220 550 200 500 0 0 12 10 96 6 6 0");  // "12,5" rounds half to even
  EXPECT_EQ(lines[13], "63 6 30 352");
}

// A record the drawing cannot draw is left out for its own reason, said by the host in the user's
// language: a type it has no detail for, values missing.
TEST(Conversion, RecordsTheDrawingCannotDrawAreLeftOutForItsReason) {
  ScratchDir dir;
  WriteBytes(dir.File("frame.con"), Crlf({kTitle, "CHAN COT   0  0", "", "LIEN KET   2  0",
                                           "   5 16", "DAT", "       4 24 45", "   7  2", "DAT",
                                           "       4 24 45"}));
  const Converted c = Convert(dir);
  ASSERT_TRUE(c.written);
  EXPECT_EQ(c.messages, std::vector<std::string>{std::string(connconvert::kLeftOutMessage) +
                                                 "5 (16: {#18668}), 7 (2: {#18669})"});
}

// Records the calculation refused carry no sizes: each is left out by the reason the calculation
// gave (a bracket without outstand: the eccentricity and its least), not as values missing; a
// base refused, with no reason line, as not computed.
TEST(Conversion, RefusedRecordsAreLeftOutForTheCalculationsReason) {
  ScratchDir dir;
  const std::string zeros = "       0 0 0 0 0 0 0 0 0 0 0 0 2 0.000 8 0 8";
  WriteBytes(dir.File("frame.con"),
             Crlf({kTitle, "CHAN COT   1  0", "   5  2 0 0 0 0 0 0 0 0 0 2 0.000 8 0 8", "",
                   "LIEN KET   2  0", "   6 20",
                   "KHONG TINH: LECHTAM=0.250 M < 0.345 M: VAI COT KHONG VUON RA", zeros, "   3  2",
                   "KHONG TINH: KHONG CO NOI LUC", "       0 0 0 0 0 0 0 0 0 0 2 0.000 8 0 8"}));
  const Converted c = Convert(dir);
  ASSERT_TRUE(c.written);
  EXPECT_EQ(c.messages, std::vector<std::string>{std::string(connconvert::kLeftOutMessage) +
                                                 "5 (23: {#18662}), 6 (20: {#18662}: "
                                                 "{#3161|0.250|0.345}), 3 (2: {#18662}: {#18665})"});
  EXPECT_EQ(Lines(c.lke).at(3), "0");
}

// A base with traverses on eight anchors (two rows at each end) closes its ".con" record with the
// count and its third data line with it; one without the count (an older file) has four, as does
// a failed one whose reason closes it; a count the detail cannot lay out leaves the base out.
TEST(Conversion, TraverseBaseAnchorCount) {
  const std::string base =
      " 1 4 400 10 8 200 610 18 24 620 1246 250 320 250 0 0.995 9 1 8 165 90 90 40 10 165 50 100 0 0";
  const std::string data1 = "400 10 8 200 610 18 24 620 1246 250 320 250 30";
  const std::string data2 = "165 90 90 40 10 165 50";
  struct Case {
    std::string tail, line3;
  } cases[] = {{" 8", "0 0 100 8"}, {"", "0 0 100"}, {" BULONG_NEO:_UNG_SUAT", "0 0 100"},
               {" 8 BULONG_NEO:_UNG_SUAT", "0 0 100 8"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tail);
    ScratchDir dir;
    WriteBytes(dir.File("frame.con"), Crlf(BaseCon(base + k.tail)));
    const Converted c = Convert(dir);
    EXPECT_TRUE(c.written && c.messages.empty());
    EXPECT_EQ(c.lke, Crlf({kHead, "8 9 0 0 0 0 0 0", "SO LIEN KET", "1", "1 25 1 9 0 995", data1,
                           data2, k.line3, ""}));
  }
  ScratchDir dir;
  WriteBytes(dir.File("frame.con"), Crlf(BaseCon(base + " 6")));
  const Converted c = Convert(dir);
  ASSERT_TRUE(c.written);
  EXPECT_EQ(c.messages, std::vector<std::string>{std::string(connconvert::kLeftOutMessage) +
                                                 "1 (25: {#18670|6})"});
}

// A base 22 or 23 whose plate is wider than the column's flange (its anchors' holes 1.5 dh from
// its edges: a 120 flange, c 70, M24 holes of 30, the plate ceil10(70 + 90) = 160) closes its
// ".con" record with the plate's width: ".lke" line 1 gives the plate (value 4) and line 2 closes
// with the flange, which the detail draws across it; without it (the plate the flange's width, or
// a failed base whose reason closes it) the plate is the flange's width.
TEST(Conversion, PlainBasePlateWiderThanItsFlange) {
  const std::string base = " 1 1 300 8 6 120 400 12 24 460 700 0 0.512 8 6 8 70 0 0";
  struct Case {
    int type;
    std::string tail, line1, line2;
    int plate, flange;
  } cases[] = {
      {1, " 160", "300 8 6 160 400 12 24 460 700 30", "0 0 70 120", 160, 120},
      {2, " 160", "300 8 6 160 400 12 24 460 700 30", "0 0 70 120", 160, 120},
      {1, "", "300 8 6 120 400 12 24 460 700 30", "0 0 70", 120, 120},
      {1, " BAN_DE:_UON", "300 8 6 120 400 12 24 460 700 30", "0 0 70", 120, 120},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.type) + " '" + k.tail + "'");
    std::string record = base;
    record[3] = static_cast<char>('0' + k.type);
    ScratchDir dir;
    WriteBytes(dir.File("frame.con"), Crlf(BaseCon(record + k.tail)));
    const Converted c = Convert(dir);
    EXPECT_TRUE(c.written && c.messages.empty());
    const std::string code = std::to_string(21 + k.type);
    EXPECT_EQ(c.lke, Crlf({kHead, "8 8 0 0 0 0 0 0", "SO LIEN KET", "1", "1 " + code + " 1 8 0 512",
                           k.line1, k.line2, "", ""}));
    dwg::DrawingModel m;
    dwg::ReadConnectionRecords(m, dir.File("frame.lke"));
    ASSERT_EQ(m.Details.TypeCounter(21 + k.type), 1);
    const dwg::ColumnBaseFields& read =
        k.type == 1 ? static_cast<const dwg::ColumnBaseFields&>(m.Details.Type22[0])
                    : m.Details.Type23[0];
    EXPECT_EQ(read.BasePlateWidth, k.plate);
    EXPECT_EQ(read.ColumnFlangeWidth, k.flange);
    EXPECT_EQ(read.BoltSpacing, 70);
  }
}

TEST(Conversion, ValueReading) {
  struct Case {
    const char* text;
    std::optional<long long> value;
  } cases[] = {{"12,5", 12}, {" 14 ", 14}, {"13.5", 14}, {"-6", -6}, {"abc", std::nullopt},
               {"1.2.3", std::nullopt}, {"", std::nullopt}, {"+7", 7}, {"63X6", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(connconvert::ReadValue(c.text), c.value) << c.text;
  EXPECT_EQ(connconvert::ReadAngle("63X6")->a, 63);
  EXPECT_EQ(connconvert::ReadAngle("L70x70x7")->t, 7);
  EXPECT_FALSE(connconvert::ReadAngle("L70x63x7"));
  EXPECT_FALSE(connconvert::ReadAngle("L63"));
}

// Without ".con" the frame is still drawn: no connections, and the user is told why.
TEST(Conversion, NoResultsGiveNoConnections) {
  ScratchDir dir;
  WriteBytes(dir.File("frame.lke"), "old");
  const Converted c = Convert(dir);
  EXPECT_TRUE(c.read && c.written);
  EXPECT_EQ(c.messages, std::vector<std::string>{connconvert::kNoResultsMessage});
  EXPECT_EQ(c.lke, Crlf({kHead, "0 0 0 0 0 0 0 0", "SO LIEN KET", "0"}));
}

// A ".con" whose frame does not read fails the read, and the old ".lke" is gone.
TEST(Conversion, BrokenResultsLeaveNoStaleDrawingData) {
  ScratchDir dir;
  WriteBytes(dir.File("frame.lke"), "old");
  WriteBytes(dir.File("frame.con"), Crlf({kTitle, "CHAN COT   x  0"}));
  const Converted c = Convert(dir);
  EXPECT_FALSE(c.read);
  EXPECT_EQ(c.lke, "");
}

}  // namespace
}  // namespace vek
