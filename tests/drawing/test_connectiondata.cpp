// The connection drawing data ".lke": the record store of every stored type code with the
// positions of its fields, the lines each type reads past, the codes without records, the
// rounding, the crane-bracket rows and the maps by connection number.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "drawing/connectiondata.h"
#include "drawing/drawingmodel.h"
#include "drawing/errors.h"
#include "drawing/exportrun.h"
#include "drawingfolder.h"
#include "tests/support/scratch.h"

namespace vek::dwg {
namespace {

using dwgtest::CrLf;
using dwgtest::DrawingFolder;

// Each connection's head line carries its connection number, type code and detail mark in that
// order, as RoundingOfHeadAndDataValues reads "3 1.00005 7" into 3, 1 and 7.
struct Connection {
  std::string head;
  std::vector<std::string> lines;  // the four data lines
};

// A ".lke" of the connections, weld heights 8 and 6.
// The count line is the number of connections unless given.
std::string Lke(const std::vector<Connection>& connections, const char* count = nullptr) {
  // The second line's first two values become WeldHeight1 and WeldHeight2 (8 and 6, as
  // NoConnections checks). A given count replaces the real one, so ShortFilesAndBadCounts can
  // announce 3 for a single connection or pass counts that are not whole numbers.
  std::string text = CrLf({"SO LIEU VE LIEN KET", "8 6 1 2 3 4 5 6", "SO LIEN KET",
                           count ? std::string(count) : std::to_string(connections.size())});
  // Each connection writes its head and then only the lines it holds, with no padding to four, so
  // a short list makes a file that ends early.
  for (const Connection& c : connections) {
    text += c.head + "\r\n";
    for (const std::string& l : c.lines) text += l + "\r\n";
  }
  return text;
}

// The data line n of the field table: value k is 100 n + k, 26 values.
std::string Numbered(int n) {
  std::string line;
  for (int k = 1; k <= 26; ++k) line += std::to_string(100 * n + k) + " ";
  return line;
}

// All three passes on one file.
DrawingModel ReadAll(const std::string& bytes) {
  testsupport::ScratchDir dir;
  const std::string path = dir.File("frame.lke");
  testsupport::WriteBytes(path, bytes);
  // A fresh model rather than Dwg(), so the readers fill only what this file gives and no test
  // leaks into another.
  DrawingModel m;
  // All three passes get the same path. The crane rows, the records and the maps come from
  // separate reads of one file.
  ReadCraneBracketRows(m, path);
  ReadConnectionRecords(m, path);
  ReadConnectionMaps(m, path);
  return m;
}

struct FieldCase {
  int code;
  std::function<std::vector<int>(const DetailRecords&)> fields;
  std::vector<int> expected;
};

// Each stored type code with data lines whose value k of line n is 100 n + k: the fields that do
// not follow their line order, the last ones and the computed ones. A data line that the type
// reads past holds a character no number line may hold, so reading it would show a message.
TEST(ConnectionData, FieldsOfEveryStoredTypeComeFromTheirPositions) {
  const std::vector<FieldCase> cases = {
      {1, [](const DetailRecords& s) { const auto& r = s.Type1[0]; return std::vector<int>{r.WebThickness, r.FlangeThickness1, r.FlangeThickness2, r.Line1Value8, r.PlateWidth, r.SideFlangeThickness, r.SlopeBottomRight}; },
       {101, 103, 107, 108, 201, 206, 211}},
      {2, [](const DetailRecords& s) { const auto& r = s.Type2[0]; return std::vector<int>{r.SlopeBottomRight, r.BoltsPerRow, r.HoleDiameter, r.BoltEdgeDistance}; },
       {211, 301, 303, 305}},
      {3, [](const DetailRecords& s) { const auto& r = s.Type3[0]; return std::vector<int>{r.WebHeight, r.StiffenerWidth, r.StiffenerLength, r.SlopeTop, r.SlopeColumn, r.BoltsPerRow, r.JointHeight}; },
       {102, 209, 0, 210, 212, 301, 306}},
      {4, [](const DetailRecords& s) { const auto& r = s.Type4[0]; return std::vector<int>{r.SlopeColumn, r.AngleLeg, r.AngleThickness, r.AngleEdgeDistance, r.JointHeight, r.AngleLength}; },
       {212, 401, 402, 403, 404, 204 - 2 * 403}},
      {5, [](const DetailRecords& s) { const auto& r = s.Type5[0]; return std::vector<int>{r.BoltsPerRow, r.HoleDiameter, r.AngleLeg, r.AngleThickness, r.BoltGauge, r.BoltEdgeDistance, r.AngleEdgeDistance, r.JointHeight, r.AngleLength}; },
       {301, 303, 401, 402, 304, 305, 306, 403, 204 - 2 * 306}},
      {6, [](const DetailRecords& s) { const auto& r = s.Type6[0]; return std::vector<int>{r.SlopeBottom, r.JointHeight}; },
       {211, 301}},
      {7, [](const DetailRecords& s) { const auto& r = s.Type7[0]; return std::vector<int>{r.LowerDepth, r.UpperFlangeThickness, r.Line1Value12, r.StiffenerWidth, r.StiffenerLength, r.SlopeLowerRight, r.BoltEdgeDistance}; },
       {102, 111, 112, 209, 0, 216, 305}},
      {8, [](const DetailRecords& s) { const auto& r = s.Type8[0]; return std::vector<int>{r.UpperFlangeWidth, r.FaceWidth, r.BeamDepth, r.SlopeLowerRight, r.FlangePlateLength, r.FlangePlateThickness, r.FlangePlateWidth, r.AngleEndDistance, r.AngleLegWidth, r.AngleThickness, r.PanelHeight, r.BeamGap, r.AngleLength}; },
       {112, 201, 203, 214, 405, 404, 406, 403, 401, 402, 203 + 2 * 404, 402, 203 - 2 * 403}},
      {9, [](const DetailRecords& s) { const auto& r = s.Type9[0]; return std::vector<int>{r.SlopeLowerRight, r.FlangePlateLength, r.FlangePlateThickness, r.FlangePlateWidth, r.BoltEdgeDistance, r.AngleEndDistance, r.BoltGauge, r.AngleLegWidth, r.AngleThickness, r.BoltsPerRow, r.HoleDiameter, r.PanelHeight, r.BeamGap, r.AngleLength}; },
       {214, 403, 307, 404, 305, 306, 304, 401, 402, 301, 303, 203 + 2 * 307, 402, 203 - 2 * 306}},
      {10, [](const DetailRecords& s) { const auto& r = s.Type10[0]; return std::vector<int>{r.ColumnDepth, r.RightFlangeWidth, r.Plates.PlateThickness1, r.Plates.StiffenerThickness, r.Plates.StiffenerWidth, r.Plates.PlateWidth2, r.Plates.PlateThickness2, r.Plates.SlopeLeftTop, r.Plates.SlopeRightBottom, r.SlopeLowerLeft, r.SlopeFaceRight, r.Bolts.BoltsPerRow2, r.Bolts.BoltEdgeDistance2}; },
       {102, 112, 207, 215, 216, 208, 214, 217, 220, 221, 224, 306, 310}},
      {13, [](const DetailRecords& s) { const auto& r = s.Type13[0]; return std::vector<int>{r.UpperMemberDepth, r.RightFlangeThickness, r.PlateLength, r.PlateWidth, r.StiffenerThickness, r.SlopeBottomRight, r.SlopePlate, r.PlateThickness, r.BoltEdgeDistance, r.BoltGauge, r.BoltsPerRow, r.HoleDiameter}; },
       {106, 111, 202, 201, 208, 214, 215, 207, 305, 304, 301, 303}},
      {17, [](const DetailRecords& s) { const auto& r = s.Type17[0]; return std::vector<int>{r.LowerFlangeThickness, r.ColumnDepth, r.ColumnFlangeThickness, r.Line1Value16, r.Plates.StiffenerThickness, r.SlopeUpperLeft, r.SlopeLowerRight, r.Bolts.BoltGauge1, r.Bolts.BoltEdgeDistance2}; },
       {103, 114, 115, 116, 215, 221, 226, 304, 310}},
      {20, [](const DetailRecords& s) { const auto& r = s.Type20[0]; return std::vector<int>{r.StiffenerThickness, r.RootDepth, r.UpperDepth, r.BeamWidth, r.BracketWidth, r.RightStubAngle, r.RibHeight, r.BeamPlateThickness}; },
       {206, 207 + 208, 2 * 107 + 106, 212, 214, 306, 0, 201}},
      {21, [](const DetailRecords& s) { const auto& r = s.Type21[0]; return std::vector<int>{r.RightRootDepth, r.UpperDepth, r.BracketWidth, r.PlanWebThickness, r.LeftRootDepth, r.LeftBeamWidth, r.Line4Value5, r.StubAngle, r.RightRibHeight, r.LeftRibHeight, r.BeamPlateThickness}; },
       {207 + 208, 2 * 107 + 106, 213, 305, 307 + 308, 312, 405, 406, 0, 0, 201}},
      {22, [](const DetailRecords& s) { const auto& r = s.Type22[0]; return std::vector<int>{r.BasePlateThickness, r.Line1Value8, r.PedestalWidth, r.AnchorBoltDiameter, r.HoleDiameter, r.BoltSpacing}; },
       {106, 108, 109, 107, 110, 203}},
      {23, [](const DetailRecords& s) { const auto& r = s.Type23[0]; return std::vector<int>{r.BasePlateThickness, r.Line1Value8, r.PedestalWidth, r.AnchorBoltDiameter, r.HoleDiameter, r.BoltSpacing}; },
       {106, 108, 109, 107, 110, 203}},
      {24, [](const DetailRecords& s) { const auto& r = s.Type24[0]; return std::vector<int>{r.StiffenerHeight, r.BasePlateWidth, r.StiffenerThickness, r.GussetEndSize, r.AnchorBoltDiameter, r.HoleDiameter, r.CornerSize}; },
       {110, 111, 113, 114, 107, 112, 203}},
      {25, [](const DetailRecords& s) { const auto& r = s.Type25[0]; return std::vector<int>{r.GussetHeight, r.ChairPlateThickness, r.GussetFlatLength, r.AnchorBoltDiameter, r.HoleDiameter, r.LeftFlangeAngle, r.BoltSpacing}; },
       {112, 201, 207, 107, 113, 301, 303}},
  };
  // One case per stored code: a code added to kStoredTypeCodes without a case fails here instead
  // of going unchecked.
  ASSERT_EQ(cases.size(), kStoredTypeCodes.size());
  for (const FieldCase& c : cases) {
    // Connection 9 with mark 4 for every code; only the type code changes from case to case.
    Connection conn{"9 " + std::to_string(c.code) + " 4", {}};
    for (int n = 1; n <= 4; ++n)
      conn.lines.push_back(ParsesDataLine(c.code, n) ? Numbered(n) : "read past: x");
    // The messages checked empty below are those this sink records during ReadAll.
    RecordingMessageSink messages;
    const DrawingModel m = ReadAll(Lke({conn}));
    EXPECT_TRUE(messages.messages.empty()) << c.code;
    // Every other stored type's counter stays at 0, so a record lands only in its own type's
    // store.
    for (int code : kStoredTypeCodes)
      EXPECT_EQ(m.Details.TypeCounter(code), code == c.code ? 1 : 0) << c.code << " " << code;
    EXPECT_EQ(c.fields(m.Details), c.expected) << "type " << c.code;
  }
}

TEST(ConnectionData, ParsedLinesByTypeCode) {
  const std::vector<std::pair<std::vector<int>, std::vector<int>>> table = {
      {{1, 22, 23, 24}, {1, 2}},
      {{2, 3, 6, 7, 10, 13, 17, 20, 25}, {1, 2, 3}},
      {{4, 8}, {1, 2, 4}},
      {{5, 9, 21}, {1, 2, 3, 4}},
      {{0, 11, 12, 14, 15, 16, 18, 19, 26}, {}},
  };
  for (const auto& [codes, lines] : table)
    for (int code : codes)
      for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(ParsesDataLine(code, n),
                  std::find(lines.begin(), lines.end(), n) != lines.end())
            << code << " line " << n;
}

TEST(ConnectionData, NoConnections) {
  // Even with no connections, the weld heights still come from the second line and every store and
  // map stays empty.
  const DrawingModel m = ReadAll(Lke({}));
  EXPECT_EQ(m.ConnectionCount, 0);
  EXPECT_EQ(m.WeldHeight1, 8);
  EXPECT_EQ(m.WeldHeight2, 6);
  for (int code : kStoredTypeCodes) EXPECT_EQ(m.Details.TypeCounter(code), 0);
  EXPECT_TRUE(m.CraneBracketRows.empty());
  EXPECT_TRUE(m.MarkByConnection.empty());
}

// Two connections of code 5 in file order; a code without records (14), a code above 25 and a
// code 0 between connections of code 1 have their four data lines read past.
TEST(ConnectionData, RecordsInFileOrderAndCodesWithoutRecords) {
  const std::vector<std::string> five = {"8 500 10 200 0 0 12 0",
                                         "250 600 200 450 0 0 16 10 120 300 5 -5 8", "4 20 22 120 50 30",
                                         "75 8 520"};
  std::vector<std::string> five2 = five;
  // The second code-5 record differs only in web height (400), which tells the two records apart
  // by order.
  five2[0] = "6 400 10 200 0 0 12 0";
  const DrawingModel m =
      ReadAll(Lke({{"11 5 6", five}, {"12 14 7", {"1 2 3", "x y z", "4", "5"}},
                   {"13 5 8", five2}, {"14 30 1", {"7 7", "8 8", "9 9", "10 10"}},
                   {"15 0 1", {"1", "2", "3", "4"}}, {"16 1 9", {"8 588 10", "250 700", "", ""}}}));
  // Two records, not more or fewer, means the read-past lines between them did not shift the
  // following heads.
  ASSERT_EQ(m.Details.TypeCounter(5), 2);
  const DetailRecord5& a = m.Details.Type5[0];
  EXPECT_EQ(a.ConnectionNumber, 11);
  EXPECT_EQ(a.TypeCode, 5);
  EXPECT_EQ(a.DetailMark, 6);
  EXPECT_EQ(a.WebThickness, 8);
  EXPECT_EQ(a.WebHeight, 500);
  EXPECT_EQ(a.FlangeThickness2, 12);
  EXPECT_EQ(a.PlateWidth, 250);
  EXPECT_EQ(a.MemberDepth, 450);
  EXPECT_EQ(a.PlateThickness, 16);
  EXPECT_EQ(a.StiffenerThickness, 10);
  EXPECT_EQ(a.StiffenerWidth, 120);
  EXPECT_EQ(a.SlopeTop, 300);
  EXPECT_EQ(a.SlopeBottom, 5);
  EXPECT_EQ(a.SlopeColumn, -5);
  EXPECT_EQ(a.BoltsPerRow, 4);
  EXPECT_EQ(a.BoltDiameter, 20);
  EXPECT_EQ(a.HoleDiameter, 22);
  EXPECT_EQ(a.BoltGauge, 120);
  EXPECT_EQ(a.BoltEdgeDistance, 50);
  EXPECT_EQ(a.AngleEdgeDistance, 30);
  EXPECT_EQ(a.AngleLeg, 75);
  EXPECT_EQ(a.AngleThickness, 8);
  EXPECT_EQ(a.JointHeight, 520);
  // Computed as member depth less twice the angle edge distance: 450 - 60 = 390.
  EXPECT_EQ(a.AngleLength, 450 - 2 * 30);
  EXPECT_EQ(m.Details.Type5[1].ConnectionNumber, 13);
  EXPECT_EQ(m.Details.Type5[1].WebHeight, 400);
  // The code-1 record after three skipped connections still gets its own head (16, mark 9). Each
  // skipped connection must therefore consume exactly four lines.
  ASSERT_EQ(m.Details.TypeCounter(1), 1);
  EXPECT_EQ(m.Details.Type1[0].ConnectionNumber, 16);
  EXPECT_EQ(m.Details.Type1[0].DetailMark, 9);
  EXPECT_EQ(m.Details.Type1[0].PlateLength, 700);
  EXPECT_EQ(m.Details.TypeCounter(14), 0);
  EXPECT_EQ(m.Details.TypeCounter(30), 0);
  // The maps take every connection as it stands in the file.
  EXPECT_EQ(m.TypeByConnection, (std::map<int, int>{
                                    {11, 5}, {12, 14}, {13, 5}, {14, 30}, {15, 0}, {16, 1}}));
  EXPECT_EQ(m.MarkByConnection.at(16), 9);
}

TEST(ConnectionData, RoundingOfHeadAndDataValues) {
  // Values round to the nearest whole number with halves going up: 1.00005 to 1, 149.99995 to 150,
  // 2.5 to 3 and -0.5 to 0.
  const DrawingModel m = ReadAll(Lke({{"3 1.00005 7", {"149.99995 2.5 -0.5", "", "", ""}}}));
  ASSERT_EQ(m.Details.TypeCounter(1), 1);
  const DetailRecord1& r = m.Details.Type1[0];
  EXPECT_EQ(r.ConnectionNumber, 3);
  EXPECT_EQ(r.TypeCode, 1);
  EXPECT_EQ(r.DetailMark, 7);
  EXPECT_EQ(r.WebThickness, 150);
  EXPECT_EQ(r.Line1Value2, 3);
  EXPECT_EQ(r.FlangeThickness1, 0);
  EXPECT_EQ(m.MarkByConnection.at(3), 7);
  EXPECT_EQ(m.TypeByConnection.at(3), 1);
}

// Crane-bracket rows of codes 20 and 21, worked out by hand from their lines 1 and 2.
TEST(ConnectionData, CraneBracketRows) {
  // Line 1 values 2 and 3: 600 and 16 (the lower column, the one the bracket is welded to and
  // stands out from: 2 x 16 + 600 = 632; the upper column's 2 x 14 + 480 = 508 does not count).
  const std::string line1 = "10 600 16 0 8 480 14 250";
  // Line 2 values 7 to 12: rise 150, tip depth 400, beam depth 500, projection 600, beam offset
  // 200, beam width 300.
  const std::string line2 = "12 10 8 16 40 8 150 400 500 600 200 300 900 250";
  // The code-2 connection between the brackets must add no crane row; codes 20 and 21 each add
  // one, in file order.
  const DrawingModel m = ReadAll(
      Lke({{"7 20 4", {line1, line2, "0 0 0 0 0 0", ""}}, {"8 2 5", {"", "", "", ""}},
           {"9 21 6", {line1, line2, "", "0 0 0 0 0 0"}}}));
  ASSERT_EQ(m.CraneBracketRows.size(), 2u);
  EXPECT_EQ(m.CraneBracketRows[0],
            (CraneBracketRow{7, 632 + 600, 632, 632 + 600 - 200, 400 + 150, 400, 500, 300}));
  // Code 21's row differs only in taking half the lower column's depth: 632 / 2 = 316, so 316 +
  // 600 = 916 and 916 - 200 = 716.
  EXPECT_EQ(m.CraneBracketRows[1],
            (CraneBracketRow{9, 316 + 600, 316, 316 + 600 - 200, 550, 400, 500, 300}));
  EXPECT_EQ(m.Details.TypeCounter(20), 1);
  EXPECT_EQ(m.Details.TypeCounter(21), 1);
  EXPECT_EQ(m.Details.Type20[0].BracketWidth, 250);
}

TEST(ConnectionData, ShortFilesAndBadCounts) {
  // Fewer lines than announced: the connections that are there are read.
  const DrawingModel m = ReadAll(Lke({{"4 1 2", {"8 588 10", "250 700"}}}, "3"));
  // The count keeps the announced 3 while only the one connection present yields a record and a
  // map entry.
  EXPECT_EQ(m.ConnectionCount, 3);
  ASSERT_EQ(m.Details.TypeCounter(1), 1);
  EXPECT_EQ(m.Details.Type1[0].PlateLength, 700);
  EXPECT_EQ(m.MarkByConnection.size(), 1u);

  // A count that is not a number, is fractional or is empty aborts the read with
  // DrawingConversionError.
  for (const char* count : {"x", "1.5", ""})
    EXPECT_THROW(ReadAll(Lke({}, count)), DrawingConversionError) << count;
}

// Connection and node numbers above 255 keep their own marks.
TEST(ConnectionData, NodeNumbersAboveAByte) {
  DrawingFolder folder;
  // The fixture trio first gives the folder a complete model; the next two lines then replace its
  // node file and its connection file.
  folder.PortalTrio();
  folder.Write(".vel", CrLf({"NUT", "44 0 0", "300 0 6", "", "LK THANH", "  300,44 KIEU=1"}));
  folder.Write(".lke", Lke({{"44 1 5", {"", "", "", ""}}, {"300 1 6", {"", "", "", ""}}}));
  // ReadDrawingData finds the model through the folder's "vekin.sys" and fills the shared Dwg(),
  // not a local model.
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_EQ(Dwg().ConnectionNodes, (std::vector<int>{44, 300}));
  EXPECT_EQ(Dwg().MarkByConnection.at(44), 5);
  EXPECT_EQ(Dwg().MarkByConnection.at(300), 6);
  // The second type-1 record belongs to connection 300: a number above 255 keeps its full value
  // and its place in file order.
  EXPECT_EQ(Dwg().Details.Type1[1].ConnectionNumber, 300);
}

}  // namespace
}  // namespace vek::dwg
