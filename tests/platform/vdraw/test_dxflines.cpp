// The LINE reader of DXF files and the document's load: the lines of a saved drawing in order,
// foreign files, files that are not DXF.
#include <gtest/gtest.h>

#include "platform/vdraw/dxflines.h"
#include "tests/support/bytes.h"
#include "tests/platform/vdraw/vdrawtesting.h"

namespace vek::vdraw::test {
namespace {

// A few groups as another CAD program writes them (subclass markers, blanks before the codes,
// LF line ends): two lines among other entities, a line inside a block that is not read.
constexpr const char* kForeign =
    "999\ncomment\n  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n"
    "  0\nLINE\n  8\n0\n 10\n9\n 20\n9\n 11\n8\n 21\n8\n"
    "  0\nENDBLK\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n2A\n100\nAcDbEntity\n  8\nCOT\n 62\n256\n100\nAcDbLine\n"
    " 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n0.0\n 21\n6.5\n 31\n0.0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n1\n 20\n1\n 40\n2\n"
    "  0\nLINE\n  8\nK\\U+00C8O\n 62\n5\n 10\n0\n 20\n6.5\n 11\n12\n 21\n7.7\n"
    "  0\nENDSEC\n  0\nEOF\n";

TEST(DxfLines, ReadsTheLinesOfASavedDrawingInOrder) {
  ScratchDir dir;
  VdrawControl ctl;
  DrawEveryKind(ctl);
  const std::string file = dir.File("every.dxf");
  std::int32_t result = 0;
  ASSERT_EQ(Doc(ctl).SaveAs(file.c_str(), 100, &result), kVdOk);
  ASSERT_EQ(result, 1);

  std::vector<DxfLine> lines;
  ASSERT_EQ(ReadDxfLines(file, lines), "");
  // Only the drawing's own lines: not the tick block's, not those of dimensions or polylines.
  ASSERT_EQ(lines.size(), 3u);
  const double expected[3][4] = {{0, 0, 100, 0}, {0, 10, 100, 10}, {50, -20, 50, 40}};
  const char* const layers[] = {"DuongBao", "Khuat", "Truc"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].start.x, expected[i][0]) << i;
    EXPECT_EQ(lines[i].start.y, expected[i][1]) << i;
    EXPECT_EQ(lines[i].end.x, expected[i][2]) << i;
    EXPECT_EQ(lines[i].end.y, expected[i][3]) << i;
    EXPECT_EQ(lines[i].layer, layers[i]);
    EXPECT_EQ(lines[i].color, 0);
  }
}

TEST(DxfLines, ReadsForeignFilesAndLfLineEnds) {
  std::vector<DxfLine> lines;
  ASSERT_EQ(ReadDxfLinesFromBytes(kForeign, "foreign.dxf", lines), "");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].layer, "COT");
  EXPECT_EQ(lines[0].color, 0);  // 256: by layer
  EXPECT_EQ(lines[0].end.y, 6.5);
  EXPECT_EQ(lines[1].layer, "KÈO");
  EXPECT_EQ(lines[1].color, 5);
  EXPECT_EQ(lines[1].end.x, 12);
  EXPECT_EQ(lines[1].end.y, 7.7);
}

TEST(DxfLines, FilesThatAreNotDxfFailClearly) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"a text file", "NUT\r\n 1 0 0\r\n", "is not a DXF drawing"},
      {"a DWG drawing", std::string("AC1015\0\0\0\0\0", 11), "DWG drawing"},
      {"a binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "binary DXF"},
      {"an empty file", "", "is not a DXF drawing"},
      {"a broken group", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\nxx\n1\n", "line 7"},
      {"a coordinate that is not a number", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1,5\n",
       "line 8: \"1,5\" is not a number"},
      {"a group without its value", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10", "no value"},
  };
  for (const Case& c : cases) {
    std::vector<DxfLine> lines{DxfLine{}};
    const std::string why = ReadDxfLinesFromBytes(c.bytes, "x.dxf", lines);
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    EXPECT_NE(why.find("x.dxf"), std::string::npos) << c.what;
    EXPECT_TRUE(lines.empty()) << c.what;
  }
  std::vector<DxfLine> lines;
  EXPECT_NE(ReadDxfLines("/nonexistent/vek/none.dxf", lines), "");
}

// Damaged drawings: a LINE needs both its end points before the next entity, a coordinate must
// fit the model's single precision and the file must end with EOF; the reason names file and line.
TEST(DxfLines, DamagedDrawingsAreRefusedWithTheirLine) {
  std::vector<DxfLine> lines;
  const std::string portal = testsupport::FixtureFile("vdraw/portal.dxf");
  ASSERT_EQ(ReadDxfLines(portal, lines), "");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].start.x, 24);
  EXPECT_EQ(lines[3].start.y, 6);
  EXPECT_EQ(lines[3].end.y, 0);
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      // Cut inside its last LINE: the LINE from (24,6) would end at (0,0).
      {"cut-in-line.dxf", "line 53: the LINE does not give both its end points"},
      {"line-without-end.dxf", "line 21: the LINE does not give both its end points"},
      {"huge-coordinate.dxf", "line 32: \"1E308\" is out of range"},
      {"no-eof.dxf", "line 69: the file ends without its EOF group"},
  };
  for (const Case& c : cases) {
    const std::string file = testsupport::FixtureFile(std::string("vdraw/") + c.file);
    lines.assign(1, DxfLine{});
    const std::string why = ReadDxfLines(file, lines);
    EXPECT_NE(why.find(c.says), std::string::npos) << c.file << ": " << why;
    EXPECT_EQ(why.rfind(file + ": line ", 0), 0u) << why;
    EXPECT_TRUE(lines.empty()) << c.file;
  }
}

// The document's load: the lines become line figures in order, everything else is left out; a
// file that cannot be read leaves the document as it was.
TEST(DxfLines, DocumentOpensTheLinesOfADrawing) {
  ScratchDir dir;
  const std::string file = dir.File("foreign.dxf");
  WriteBytes(file, kForeign);
  VdrawControl ctl;
  DrawEveryKind(ctl);

  const std::string bad = dir.File("bad.dxf");
  WriteBytes(bad, "NUT\r\n");
  ASSERT_EQ(Doc(ctl).New(), kVdOk);
  DrawLine(ctl, "0", Pt(1, 2), Pt(3, 4));
  EXPECT_EQ(Doc(ctl).Open(bad.c_str(), 0, 0), kVdFailed);
  EXPECT_NE(std::string(Doc(ctl).LastError()).find("not a DXF drawing"), std::string::npos);
  EXPECT_EQ(ctl.Document().Figures().size(), 1u);

  ASSERT_EQ(Doc(ctl).Open(file.c_str(), 0, 0), kVdOk);
  std::int32_t count = 0;
  ASSERT_EQ(Doc(ctl).FigureCount(&count), kVdOk);
  ASSERT_EQ(count, 2);
  const char* type = nullptr;
  VdPoint start, end;
  ASSERT_EQ(Doc(ctl).FigureTypeName(1, &type), kVdOk);
  EXPECT_STREQ(type, kVdLineType);
  ASSERT_EQ(Doc(ctl).LineStartPoint(1, &start), kVdOk);
  ASSERT_EQ(Doc(ctl).LineEndPoint(1, &end), kVdOk);
  EXPECT_EQ(start.y, 6.5);
  EXPECT_EQ(end.x, 12);
  EXPECT_EQ(ctl.Document().Figures()[1].layer, "KÈO");
  EXPECT_EQ(ctl.Document().Layers().size(), 2u);
  EXPECT_TRUE(ctl.Document().Blocks().empty());
}

}  // namespace
}  // namespace vek::vdraw::test
