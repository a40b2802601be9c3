// The drawing document adapter on the drawing control in memory: the document set-up, the five
// entity wrappers, the check of every status, and the export before and after a read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/document.h"
#include "drawing/drawingmodel.h"
#include "drawing/errors.h"
#include "drawing/exportrun.h"
#include "drawingfolder.h"
#include "platform/vdraw/vdrawcontrol.h"

namespace vek::dwg {
namespace {

using vdraw::DimSetting;
using vdraw::FigureKind;
using vdraw::VdrawControl;
using VdValue = abi::vdraw::VdValue;

DrawingModel DefaultModel() {
  DrawingModel m;
  SetDrawingDefaults(m);
  return m;
}

struct LayerRow {
  std::string name;
  int color;
  int lineStyle;
};

TEST(DrawingDocument, SetUpMakesLayersStylesBlockAndDimensionStyle) {
  VdrawControl control;
  DrawingModel m = DefaultModel();
  m.LayerNames[0] = "Vien";  // a name given by "LOP VE"
  SetUpDrawingDocument(control.Lent(), m);
  const vdraw::VdrawDocument& doc = control.Document();

  const std::vector<LayerRow> expected = {
      {"Vien", 3, 0},      {"DuongHan", 4, 0}, {"Note", 1, 0},  {"text", 2, 0},
      {"DEFPOINTS", 0, 0}, {"KichThuoc", 1, 0}, {"Khuat", 9, 120}, {"Truc", 9, 100},
      {"TextBTK", 7, 0}};
  ASSERT_EQ(doc.Layers().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(doc.Layers()[i].name, expected[i].name);
    EXPECT_EQ(doc.Layers()[i].color, expected[i].color) << expected[i].name;
    EXPECT_EQ(doc.Layers()[i].lineStyle, expected[i].lineStyle) << expected[i].name;
  }
  // "DEFPOINTS" is only added: no colour or line style is set on it.
  for (const std::string& op : doc.OperationLog())
    EXPECT_EQ(op.find("SetLayerColor 4 "), std::string::npos) << op;

  ASSERT_EQ(doc.TextStyles().size(), 2u);
  EXPECT_EQ(doc.TextStyles()[0].name, "Arial");
  EXPECT_EQ(doc.TextStyles()[0].font, "ZOR Arial Narrow E");
  EXPECT_EQ(doc.TextStyles()[0].size, 2.5);
  EXPECT_EQ(doc.TextStyles()[1].name, "ArialH");
  EXPECT_EQ(doc.TextStyles()[1].font, "ZOR Arial NarrowH");

  // The tick block: three lines on the dimension layer, the slanted one in colour 3.
  const vdraw::Block* block = doc.FindBlock("GachCheo");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(doc.Blocks().size(), 1u);
  ASSERT_EQ(block->figures.size(), 3u);
  const std::vector<std::array<double, 4>> lines = {
      {-1, -1, 1, 1}, {1.5, 0, -1.5, 0}, {0, 1.5, 0, -1.5}};
  for (std::size_t i = 0; i < 3; ++i) {
    const vdraw::Figure& f = block->figures[i];
    EXPECT_EQ(f.kind, FigureKind::Line);
    EXPECT_EQ(f.layer, "KichThuoc");
    EXPECT_EQ(f.color, i == 0 ? 3 : 0);
    EXPECT_EQ(f.points[0].x, lines[i][0]);
    EXPECT_EQ(f.points[0].y, lines[i][1]);
    EXPECT_EQ(f.points[1].x, lines[i][2]);
    EXPECT_EQ(f.points[1].y, lines[i][3]);
  }

  const vdraw::DimStyle* dim = doc.FindDimStyle("DIM11");
  ASSERT_NE(dim, nullptr);
  const auto real = [](double v) { return DimSetting{VdValue::kReal, v, 0, ""}; };
  const auto integer = [](int v) { return DimSetting{VdValue::kInteger, 0, v, ""}; };
  const auto name = [](const char* v) { return DimSetting{VdValue::kName, 0, 0, v}; };
  const std::vector<DimSetting> settings = {
      real(1),     name("GachCheo"), real(35),   name("Arial"), real(63),   real(10),
      integer(0),  integer(1),       integer(0), integer(2),    integer(1), real(40),
      real(40),    integer(1),       real(0.05), integer(0),    real(1)};
  for (std::size_t i = 0; i < settings.size(); ++i) {
    ASSERT_TRUE(dim->settings[i].has_value()) << i + 1;
    EXPECT_EQ(*dim->settings[i], settings[i]) << "setting " << i + 1;
  }

  const vdraw::CurrentSettings& now = doc.Current();
  EXPECT_EQ(now.color, 0);
  EXPECT_EQ(now.layer, "KichThuoc");
  EXPECT_EQ(now.textStyle, "Arial");
  EXPECT_EQ(now.dimStyle, "DIM11");
  EXPECT_EQ(now.lineTypeScale, 1.0);
  EXPECT_TRUE(doc.Figures().empty());
}

// A control that fails an operation: the set-up stops there with an error that names it, and
// what was added before stays.
TEST(DrawingDocument, AFailedOperationStopsTheSetUp) {
  VdrawControl control;
  control.Document().FailFrom(4);  // the second layer
  try {
    SetUpDrawingDocument(control.Lent(), DefaultModel());
    FAIL() << "no error";
  } catch (const DrawingControlError& e) {
    EXPECT_NE(std::string(e.what()).find("add layer DuongHan"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos) << e.what();
  }
  ASSERT_EQ(control.Document().Layers().size(), 1u);
  EXPECT_EQ(control.Document().Layers()[0].color, 3);
  EXPECT_EQ(control.Document().OperationCount(), 4);
  EXPECT_THROW(SetUpDrawingDocument(nullptr, DefaultModel()), DrawingControlError);
}

TEST(DrawingDocument, EntityWrappers) {
  VdrawControl control;
  TVDRAW4* ctl = control.Lent();
  const auto& figures = control.Document().Figures();

  VdId line = -1, circle = -1, text = -1, dim = -1, poly = 41;
  AddLineEntity(ctl, line, 1, 2, 0, 3, 4, 0);
  AddCircleEntity(ctl, circle, 5, 6, 1.5);
  AddTextEntity(ctl, "Chân cột", text, 7, 8, 2.5);
  AddAlignedDimEntity(ctl, dim, 0, 0, 10, 0, 5, -6);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(circle, 1);
  EXPECT_EQ(text, 2);
  EXPECT_EQ(dim, 3);
  ASSERT_EQ(figures.size(), 4u);
  EXPECT_EQ(figures[0].kind, FigureKind::Line);
  EXPECT_EQ(figures[0].points[1].y, 4);
  EXPECT_EQ(figures[1].radius, 1.5);
  EXPECT_EQ(figures[1].points[0].x, 5);
  EXPECT_EQ(figures[2].text, "Chân cột");
  EXPECT_EQ(figures[2].height, 2.5);
  EXPECT_EQ(figures[2].points[0].y, 8);
  ASSERT_EQ(figures[3].points.size(), 3u);
  EXPECT_EQ(figures[3].points[1].x, 10);
  EXPECT_EQ(figures[3].points[2].y, -6);
  for (const vdraw::Figure& f : figures)
    for (const VdPoint& p : f.points) EXPECT_EQ(p.z, 0);

  // Arrays of different lengths add nothing and leave the entity as it was.
  const std::vector<double> xs5 = {0, 1, 1, 0, 0}, ys4 = {0, 0, 1, 1}, ys5 = {0, 0, 1, 1, 0};
  AddPolylineEntity(ctl, xs5, ys4, poly);
  EXPECT_EQ(poly, 41);
  EXPECT_EQ(figures.size(), 4u);
  AddPolylineEntity(ctl, xs5, ys5, poly);
  EXPECT_EQ(poly, 4);
  ASSERT_EQ(figures.size(), 5u);
  ASSERT_EQ(figures[4].points.size(), 5u);
  EXPECT_EQ(figures[4].points[4].x, 0);
  EXPECT_EQ(figures[4].points[2].y, 1);

  const VdPoint p = MakePointVariant(1.5, -2, 3);
  EXPECT_EQ(p.x, 1.5);
  EXPECT_EQ(p.y, -2);
  EXPECT_EQ(p.z, 3);

  control.Document().FailFrom(control.Document().OperationCount() + 1);
  EXPECT_THROW(AddLineEntity(ctl, line, 0, 0, 0, 1, 1, 0), DrawingControlError);
  EXPECT_THROW(AddCircleEntity(ctl, circle, 0, 0, 1), DrawingControlError);
  EXPECT_THROW(AddTextEntity(ctl, "x", text, 0, 0, 1), DrawingControlError);
  EXPECT_THROW(AddAlignedDimEntity(ctl, dim, 0, 0, 1, 0, 0, 1), DrawingControlError);
  EXPECT_THROW(AddPolylineEntity(ctl, xs5, ys5, poly), DrawingControlError);
  EXPECT_EQ(figures.size(), 5u);
}

// The export without a read sets up the document, draws nothing and zooms; after a read it uses
// the layer names read and always the member-plate variant.
TEST(DrawingExport, SetsUpTheDocumentAndZooms) {
  {
    VdrawControl control;
    ExportDrawing(control.Lent());
    const vdraw::VdrawDocument& doc = control.Document();
    EXPECT_EQ(doc.Layers().size(), 9u);
    EXPECT_EQ(doc.Layers()[0].name, "DuongBao");  // nothing read: the default names
    EXPECT_TRUE(doc.Figures().empty());
    ASSERT_FALSE(doc.OperationLog().empty());
    EXPECT_EQ(doc.OperationLog().back(), "CommandAction \"E\" 0 0");
  }
  dwgtest::DrawingFolder folder;
  folder.PortalTrio();
  folder.Write(".vel", dwgtest::CrLf({"LOP VE", "TL=50", "A C 3", "B C 4", "C C 2", "D C 0",
                                      "E C 1", "F C 9", "G C 9", "KGC=3"}));
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_EQ(Dwg().FrameVariant, 3);
  VdrawControl control;
  ExportDrawing(control.Lent());
  EXPECT_EQ(Dwg().FrameVariant, 2);
  EXPECT_EQ(control.Document().Layers()[6].name, "F");
  EXPECT_EQ(control.Document().Current().layer, "E");
  EXPECT_EQ(control.Document().OperationLog().back(), "CommandAction \"E\" 0 0");

  // A control that refuses the zoom fails the export after the set-up.
  VdrawControl refusing;
  RunDrawingExport(refusing.Lent());
  refusing.Document().FailFrom(refusing.Document().OperationCount() + 1);
  EXPECT_THROW(ZoomToExtents(refusing.Lent()), DrawingControlError);
}

}  // namespace
}  // namespace vek::dwg
