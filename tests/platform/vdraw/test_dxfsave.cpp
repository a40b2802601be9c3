// The drawing document saved as a DXF R12 file and read back group by group; the save that
// cannot write; the audit of an outside DXF library where it is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "common/dxfreader.h"
#include "tests/support/dxfaudit.h"
#include "tests/support/filesizelimit.h"
#include "tests/platform/vdraw/vdrawtesting.h"

namespace vek::vdraw::test {
namespace {

std::int32_t Save(VdrawControl& ctl, const std::string& file) {
  std::int32_t result = -7;
  EXPECT_EQ(Doc(ctl).SaveAs(file.c_str(), 100, &result), kVdOk);
  return result;
}

class SavedEveryKind : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawEveryKind(ctl);
    file = dir.File("every.dxf");
    ASSERT_EQ(Save(ctl, file), 1) << ctl.Document().LastError();
    bytes = ReadBytes(file);
    dxf = ParseDxf(bytes);
  }
  ScratchDir dir;
  VdrawControl ctl;
  std::string file, bytes;
  ParsedDxf dxf;
};

TEST_F(SavedEveryKind, HeaderSaysR12AndTheExtents) {
  EXPECT_EQ(dxf.header["$ACADVER"].at(0).value, "AC1009");
  EXPECT_EQ(dxf.header["$DWGCODEPAGE"].at(0).value, "ANSI_1252");
  const auto& lo = dxf.header["$EXTMIN"];
  const auto& hi = dxf.header["$EXTMAX"];
  ASSERT_EQ(lo.size(), 3u);
  ASSERT_EQ(hi.size(), 3u);
  // The outline and the dimension reach from x 0 to 100 and the dimension's ticks 1.5 beyond,
  // the centre line down to y -20 and the title, 5 high on its baseline at y 45, up to y 50.
  EXPECT_EQ(lo[0].value, "-1.5");
  EXPECT_EQ(lo[1].value, "-20.0");
  EXPECT_EQ(hi[0].value, "101.5");
  EXPECT_EQ(hi[1].value, "50.0");
  EXPECT_EQ(dxf.header["$CLAYER"].at(0).value, "KichThuoc");
  EXPECT_EQ(dxf.header["$TEXTSTYLE"].at(0).value, "Arial");
  EXPECT_EQ(dxf.header["$DIMSTYLE"].at(0).value, "DIM11");
}

TEST_F(SavedEveryKind, EveryLineEndsWithCrLfAndNumbersUseAPoint) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    ++lines;
    ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "line " << lines;
  }
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "EOF\r\n");
  EXPECT_EQ(bytes.find(','), std::string::npos);
  for (unsigned char c : bytes) ASSERT_LT(c, 0x80) << "only ASCII is written";
}

TEST_F(SavedEveryKind, LayersAndLineTypes) {
  const auto& layers = dxf.tables["LAYER"];
  ASSERT_EQ(layers.size(), 10u);
  EXPECT_EQ(layers[0].Str(2), "0");
  struct Row {
    const char* name;
    int color;
    const char* lineType;
  };
  const Row rows[] = {
      {"DuongBao", 3, "CONTINUOUS"}, {"DuongHan", 4, "CONTINUOUS"},  {"Note", 1, "CONTINUOUS"},
      {"text", 2, "CONTINUOUS"},     {"DEFPOINTS", 7, "CONTINUOUS"}, {"KichThuoc", 1, "CONTINUOUS"},
      {"Khuat", 9, "HIDDEN"},        {"Truc", 9, "CENTER"},          {"TextBTK", 7, "CONTINUOUS"}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(layers[i + 1].Str(2), rows[i].name);
    EXPECT_EQ(layers[i + 1].Num(62), rows[i].color);
    EXPECT_EQ(layers[i + 1].Str(6), rows[i].lineType);
  }
  std::map<std::string, std::vector<double>> patterns;
  for (const DxfItem& t : dxf.tables["LTYPE"]) {
    auto& p = patterns[t.Str(2)];
    for (const DxfGroup& g : t.groups)
      if (g.code == 49) p.push_back(*DxfRealValue(g.value));
  }
  EXPECT_EQ(patterns["CONTINUOUS"], std::vector<double>{});
  EXPECT_EQ(patterns["HIDDEN"], (std::vector<double>{3, -1.5}));
  EXPECT_EQ(patterns["CENTER"], (std::vector<double>{12, -3, 2, -3}));

  std::vector<std::string> styles;
  for (const DxfItem& s : dxf.tables["STYLE"]) {
    styles.push_back(s.Str(2));
    EXPECT_EQ(s.Str(3), "LiberationSansNarrow-Regular.ttf");
  }
  EXPECT_EQ(styles, (std::vector<std::string>{"STANDARD", "Arial", "ArialH"}));
  ASSERT_EQ(dxf.tables["DIMSTYLE"].size(), 1u);
  EXPECT_EQ(dxf.tables["DIMSTYLE"][0].Str(2), "DIM11");
  EXPECT_EQ(dxf.tables["DIMSTYLE"][0].Str(5), "GachCheo");
}

TEST_F(SavedEveryKind, EntitiesByKindAndLayer) {
  std::map<std::string, int> count;
  for (const DxfItem& e : dxf.entities) ++count[e.type + " " + e.Str(8)];
  const std::map<std::string, int> expected = {
      {"LINE DuongBao", 1},
      {"LINE Khuat", 1},
      {"LINE Truc", 1},
      // the hole of radius 0 draws nothing; the filled hole is a donut under its circle, over
      // twelve SOLIDs that fill a polygon of 24 corners (a triangle, ten quadrilaterals, a
      // triangle)
      {"SOLID DuongBao", 12},
      {"POLYLINE DuongBao", 1},
      {"VERTEX DuongBao", 2},
      {"SEQEND DuongBao", 1},
      {"CIRCLE DuongBao", 1},
      // the filled half of the level mark is one triangle under its outline
      {"SOLID Note", 1},
      {"POLYLINE Note", 2},
      {"VERTEX Note", 8},
      {"SEQEND Note", 2},
      {"TEXT text", 1},
      {"TEXT TextBTK", 1},
      {"DIMENSION KichThuoc", 1}};
  EXPECT_EQ(count, expected);

  // Colours: the layer's (no group) unless set; fills in their fill colour.
  for (const DxfItem& e : dxf.entities) {
    SCOPED_TRACE(e.type + " " + e.Str(8));
    if (e.type == "CIRCLE") {
      EXPECT_EQ(e.Num(62), 6);
      EXPECT_EQ(e.Num(40), 3);
    } else if (e.type == "SOLID") {
      EXPECT_EQ(e.Num(62), e.Str(8) == "Note" ? 7 : 6);
    } else if (e.type == "LINE" || e.type == "TEXT" || e.type == "DIMENSION") {
      EXPECT_FALSE(e.Has(62));
    }
  }
  // The donut: a closed polyline as wide as the radius, its two vertices half a radius off.
  const auto donut = std::find_if(dxf.entities.begin(), dxf.entities.end(), [](const DxfItem& e) {
    return e.type == "POLYLINE" && e.Str(8) == "DuongBao";
  });
  ASSERT_NE(donut, dxf.entities.end());
  EXPECT_EQ(donut->Num(70), 1);
  EXPECT_EQ(donut->Num(40), 3);
  EXPECT_EQ(donut->Num(62), 6);
  EXPECT_EQ((donut + 1)->Num(10), 18.5);
  EXPECT_EQ((donut + 1)->Num(42), 1);
  EXPECT_EQ((donut + 2)->Num(10), 21.5);
}

TEST_F(SavedEveryKind, LineEndsTextsAndDimension) {
  const DxfItem& line = dxf.entities[0];
  ASSERT_EQ(line.type, "LINE");
  EXPECT_EQ(line.Num(10), 0);
  EXPECT_EQ(line.Num(20), 0);
  EXPECT_EQ(line.Num(11), 100);
  EXPECT_EQ(line.Num(21), 0);

  std::vector<const DxfItem*> texts;
  const DxfItem* dim = nullptr;
  for (const DxfItem& e : dxf.entities) {
    if (e.type == "TEXT") texts.push_back(&e);
    if (e.type == "DIMENSION") dim = &e;
  }
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->Str(1), "%%c20");
  EXPECT_EQ(texts[0]->Num(50), 90);
  EXPECT_EQ(texts[0]->Num(72), 1);  // centred on its baseline at the insertion point
  EXPECT_EQ(texts[0]->Num(11), 10);
  EXPECT_EQ(texts[0]->Num(21), 30);
  EXPECT_EQ(texts[0]->Str(7), "Arial");
  EXPECT_EQ(texts[1]->Str(1), "B\\U+1EA3ng th\\U+1ED1ng k\\U+00EA th\\U+00E9p");
  EXPECT_EQ(DxfDecodeText(texts[1]->Str(1)), kVietnamese);
  EXPECT_EQ(texts[1]->Num(40), 5);
  EXPECT_FALSE(texts[1]->Has(50));

  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->Str(1), "2000");
  EXPECT_EQ(dim->Str(3), "DIM11");
  EXPECT_EQ(dim->Num(70), 1);
  EXPECT_EQ(dim->Num(13), 0);
  EXPECT_EQ(dim->Num(14), 100);
  EXPECT_EQ(dim->Num(24), -10);
  const std::string blockName = dim->Str(2);
  EXPECT_EQ(blockName, "*D1");
  const DxfBlock* block = dxf.Block(blockName);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->header.Num(70), 1);  // anonymous
  std::vector<std::string> kinds;
  for (const DxfItem& e : block->items) kinds.push_back(e.type);
  EXPECT_EQ(kinds, (std::vector<std::string>{"LINE", "INSERT", "INSERT", "TEXT"}));
  EXPECT_EQ(block->items[1].Str(2), "GachCheo");
  EXPECT_EQ(block->items[1].Num(10), 0);
  EXPECT_EQ(block->items[2].Num(10), 100);
  EXPECT_EQ(block->items[2].Num(20), -10);
  EXPECT_EQ(block->items[3].Str(1), "2000");
  EXPECT_EQ(block->items[3].Num(40), 2.5);
  EXPECT_EQ(block->items[3].Num(11), 50);
  EXPECT_EQ(block->items[3].Num(21), -9.5);

  const DxfBlock* tick = dxf.Block("GachCheo");
  ASSERT_NE(tick, nullptr);
  ASSERT_EQ(tick->items.size(), 3u);
  EXPECT_EQ(tick->items[0].Num(62), 3);
  EXPECT_FALSE(tick->items[1].Has(62));
  EXPECT_FALSE(tick->items[2].Has(62));
  for (const DxfItem& l : tick->items) EXPECT_EQ(l.Str(8), "KichThuoc");
}

// The file for a look in a CAD program: saved into the build folder.
TEST_F(SavedEveryKind, SampleInTheBuildFolder) {
  const std::string sample = std::string(VEK_BUILD_DIR) + "/vdraw-sample.dxf";
  ASSERT_EQ(Save(ctl, sample), 1) << ctl.Document().LastError();
  EXPECT_EQ(ReadBytes(sample), bytes);
}

// Where python3-ezdxf is installed, its audit of the saved file finds no error.
TEST_F(SavedEveryKind, OutsideAuditFindsNoError) {
  const testsupport::DxfAudit audit = testsupport::AuditDxf(file, dir.Path().string());
  if (!audit.available) GTEST_SKIP() << "python3-ezdxf is not installed";
  EXPECT_TRUE(audit.clean) << audit.report;
  EXPECT_NE(audit.report.find("dxfversion AC1009"), std::string::npos) << audit.report;
  EXPECT_NE(audit.report.find("lines 3"), std::string::npos) << audit.report;
}

// A dimension whose override is blank has no text of its own (the drawing places it elsewhere):
// its block holds the line and the ticks, and the extents leave no room for a text.
TEST(DxfSave, BlankOverrideLeavesTheDimensionWithoutText) {
  ScratchDir dir;
  VdrawControl ctl;
  DrawAlignedDim(ctl, Pt(0, 0), Pt(4, 0), " ", 0);
  ASSERT_EQ(Save(ctl, dir.File("dim.dxf")), 1) << ctl.Document().LastError();
  const ParsedDxf dxf = ParseDxf(ReadBytes(dir.File("dim.dxf")));
  const DxfBlock* block = dxf.Block("*D1");
  ASSERT_NE(block, nullptr);
  for (const DxfItem& e : block->items) EXPECT_NE(e.type, "TEXT");
  const auto extents = ctl.Document().DrawingExtents();
  ASSERT_TRUE(extents.has_value());
  EXPECT_EQ(extents->ymax, 0);  // a measured "4" would stand 3 above the line
}

TEST(DxfSave, OnlyDxfNamesAreWritten) {
  ScratchDir dir;
  VdrawControl ctl;
  DrawLine(ctl, "0", Pt(0, 0), Pt(1, 1));
  EXPECT_EQ(Save(ctl, dir.File("frame.dwg")), 0);
  EXPECT_FALSE(fs::exists(dir.File("frame.dwg")));
  EXPECT_NE(std::string(ctl.Document().LastError()).find("DXF"), std::string::npos);
  EXPECT_EQ(Save(ctl, dir.File("FRAME.DXF")), 1);
  EXPECT_EQ(Save(ctl, dir.File("missing/frame.dxf")), 0);
  EXPECT_NE(std::string(ctl.Document().LastError()).find("missing"), std::string::npos);
}

// A save that cannot write (here: a file size limit, as a full disk) gives a result below 1 and
// leaves the old drawing whole; a later save writes again.
TEST(DxfSave, FailedWriteKeepsTheOldFile) {
  ScratchDir dir;
  const std::string file = dir.File("frame.dxf");
  WriteBytes(file, "old drawing");
  VdrawControl ctl;
  DrawEveryKind(ctl);

  std::int32_t result = -7;
  {
    const testsupport::FileSizeLimit limit(256);
    ASSERT_TRUE(limit.Set());
    result = Save(ctl, file);
  }

  EXPECT_LT(result, 1);
  EXPECT_EQ(ReadBytes(file), "old drawing");
  EXPECT_NE(std::string(ctl.Document().LastError()).find("frame.dxf"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file).parent_path()), {}), 1)
      << "no temporary file is left behind";
  EXPECT_EQ(Save(ctl, file), 1);
  EXPECT_NE(ReadBytes(file), "old drawing");
}

}  // namespace
}  // namespace vek::vdraw::test
