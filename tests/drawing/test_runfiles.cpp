// The files the run writes, read by the drawing library: each example model goes through the
// run's first steps (the connection input ".vel", the preparation, the frame drawing data ".khu"
// and "vekin.sys"), and the reader gives the model's nodes and segments in metres.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/textbox.h"
#include "common/companion.h"
#include "common/handover.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "drawing/drawingmodel.h"
#include "drawing/exportrun.h"
#include "drawing/primitives.h"
#include "platform/vdraw/vdrawcontrol.h"
#include "drawingfolder.h"
#include "model/connectioninput.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "run/buildmodel.h"
#include "run/passprep.h"
#include "run/rundriver.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek::dwg {
namespace {

namespace fs = std::filesystem;
using dwgtest::CrLf;

// A model folder and a program folder holding the build's tables.
class RunFiles : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.Path() / "prog");
    fs::create_directories(dir_.Path() / "model");
    for (const char* name : {"Table.txt", "bangtra"})
      fs::create_symlink(fs::path(VEK_BIN_DIR) / name, dir_.Path() / "prog" / name);
    SetProgramDirOverride((dir_.Path() / "prog").string());
    previous_ = SetCraneBeamSizing(&ComputeCraneBeams);
    LoadLanguageTable(kTableEnglish);
  }
  void TearDown() override {
    SetCraneBeamSizing(previous_);
    SetProgramDirOverride("");
  }

  // Opens the example model in the model folder.
  std::string Open(const std::string& name) {
    const std::string path = (dir_.Path() / "model" / name).string();
    fs::copy_file(testsupport::ExampleFile(name), path);
    EXPECT_TRUE(OpenModelFile(path));
    return path;
  }
  // What the run writes before its passes and the frame drawing data; ".lke" with no
  // connections in place of the conversion library's.
  static void WriteRunFiles(const std::string& path) {
    std::unique_ptr<TTructure> t;
    BuildAnalysisModel(Model(), t);
    ASSERT_TRUE(WriteConnectionInputFile(Companion(path, ".vel")));
    PrepareAnalysisFiles(*t, path);
    WriteStandardFrameDrawing(*t, path);
    ASSERT_EQ(WriteHandOver(ProgramDir(), path), "");
    testsupport::WriteBytes(Companion(path, ".lke"), CrLf({"", "8 6", "", "0"}));
  }

  testsupport::ScratchDir dir_;
  CraneBeamSizing previous_ = nullptr;
  RecordingMessageSink messages_;
};

// The two-span frame in KN and CM: nodes, extents, segments and connections in metres, worked
// out from its model file.
TEST_F(RunFiles, TwoSpanFrameInCentimetresReadsInMetres) {
  const std::string path = Open("two-span-kn-cm.vef");
  // Column bases at the three foot nodes, bar connections at the eaves, the ridges and the
  // middle column's head, as a user would set them.
  for (TGraphPoint& n : Model().Nodes) {
    if (n.Number <= 3) {
      n.ConnectionType = n.Number == 2 ? 23 : 22;
      n.RNBT = 900;
    } else {
      n.ConnectionType = n.Number == 8 ? 17 : (n.Number >= 6 ? 2 : 1);
    }
  }
  WriteRunFiles(path);
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_TRUE(messages_.messages.empty());
  const DrawingModel& m = Dwg();
  EXPECT_EQ(m.ModelPath, BaseNameOf(path));
  EXPECT_EQ(m.LengthUnitFactor, 100);

  const std::vector<FrameNode> nodes = {{1, 0, 0},  {2, 18, 0},    {3, 36, 0},   {4, 0, 6},
                                        {5, 36, 6}, {6, 9, 6.9},   {7, 27, 6.9}, {8, 18, 7.8}};
  ASSERT_EQ(m.Nodes.size(), nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(m.Nodes[i].Number, nodes[i].Number);
    EXPECT_NEAR(m.Nodes[i].X, nodes[i].X, 1e-12) << nodes[i].Number;
    EXPECT_NEAR(m.Nodes[i].Y, nodes[i].Y, 1e-12) << nodes[i].Number;
  }
  EXPECT_EQ(m.FrameXMin, 0);
  EXPECT_EQ(m.FrameXMax, 36);
  EXPECT_EQ(m.FrameYMin, 0);
  EXPECT_NEAR(m.FrameYMax, 7.8, 1e-12);

  // "LK COT" comes first in the file; the bar connections come first in the list.
  EXPECT_EQ(m.ConnectionNodes, (std::vector<int>{4, 5, 6, 7, 8, 1, 2, 3}));
  EXPECT_TRUE(m.CraneBeamNodes.empty());

  // The check problem: one segment per bar, sections in metres (the model's check types: the
  // edge columns 60 cm deep over their height, 20 cm wide, web 0.8 cm and flanges 1 cm; the
  // rafters 60 to 50 cm deep at the eaves, web 0.7 cm, flanges 1 cm).
  ASSERT_EQ(m.ColumnSegments.size(), 3u);
  ASSERT_EQ(m.RafterSegments.size(), 4u);
  const Doan_cot& left = m.ColumnSegments[0];
  EXPECT_NEAR(left.X1, 0, 1e-12);
  EXPECT_NEAR(left.Y1, 0, 1e-12);
  EXPECT_NEAR(left.Y2, 6, 1e-12);
  EXPECT_NEAR(left.h1, 0.60, 1e-12);
  EXPECT_NEAR(left.h2, 0.60, 1e-12);
  EXPECT_NEAR(left.bf1, 0.20, 1e-12);
  EXPECT_NEAR(left.tf1, 0.01, 1e-12);
  EXPECT_NEAR(left.tw, 0.008, 1e-12);
  EXPECT_EQ(left.SegmentKind, 1);
  const Doan_dam& first = m.RafterSegments[0];
  EXPECT_NEAR(first.X1, 0, 1e-12);
  EXPECT_NEAR(first.Y1, 6, 1e-12);
  EXPECT_NEAR(first.X2, 9, 1e-12);
  EXPECT_NEAR(first.Y2, 6.9, 1e-12);
  EXPECT_NEAR(first.h1, 0.60, 1e-12);
  EXPECT_NEAR(first.h2, 0.50, 1e-12);
  EXPECT_NEAR(first.tw, 0.007, 1e-12);
  EXPECT_NEAR(first.tf1, 0.01, 1e-12);
}

// The example with a crane: crane beam 1 starts at node 3 (left column, 5 m) and ends at node 4
// (right column); with a bracket row of type 20 for each node the elevation shows a corbel towards
// +X at node 3 and one towards -X at node 4, their level marks and their detail marks.
TEST_F(RunFiles, CraneCorbelsOfTheExample) {
  const std::string path = Open("portal-24m-crane.vef");
  WriteRunFiles(path);
  const std::string vel = testsupport::ReadBytes(Companion(path, ".vel"));
  EXPECT_NE(vel.find("3  KIEU=0,1"), std::string::npos);
  EXPECT_NE(vel.find("4  KIEU=1,0"), std::string::npos);
  ASSERT_TRUE(ReadDrawingData());
  const double depth = Dwg().ColumnSegments.at(0).h2;  // the column's depth at the bracket (m)
  // Line 1: the lower column's (the bracket's: its depth 2 x 10 + inner) and the upper column's
  // inner depths and flange thicknesses; line 2: rise 150, tip depth 300, beam depth 500,
  // projection 600, beam offset 200, beam width 250.
  const std::string inner = std::to_string(std::lround(depth * 1000) - 20);
  const std::string line1 = "8 " + inner + " 10 0 8 " + inner + " 10 250";
  const std::string line2 = "10 10 12 10 0 10 150 300 500 600 200 250";
  testsupport::WriteBytes(Companion(path, ".lke"),
                          CrLf({"", "8 6", "", "2", "3 20 4", line1, line2, "0", "0", "4 20 5",
                                line1, line2, "0", "0"}));
  ASSERT_TRUE(ReadDrawingData());
  const DrawingModel& m = Dwg();
  ASSERT_EQ(m.CraneBracketRows.size(), 2u);
  vdraw::VdrawControl control;
  RunDrawingExport(control.Lent());
  const auto& figs = control.Document().Figures();
  auto hasLine = [&](double x1, double y1, double x2, double y2) {
    for (const vdraw::Figure& f : figs)
      if (f.kind == vdraw::FigureKind::Line && std::fabs(f.points[0].x - x1) < 1e-6 &&
          std::fabs(f.points[0].y - y1) < 1e-6 && std::fabs(f.points[1].x - x2) < 1e-6 &&
          std::fabs(f.points[1].y - y2) < 1e-6)
        return true;
    return false;
  };
  auto circles = [&](double x, double y) {
    int n = 0;
    for (const vdraw::Figure& f : figs)
      if (f.kind == vdraw::FigureKind::Circle && std::fabs(f.points[0].x - x) < 1e-6 &&
          std::fabs(f.points[0].y - y) < 1e-6)
        ++n;
    return n;
  };
  const double k = 1000.0 / m.DrawingScale;  // 20
  int onNode3 = 0;
  for (const Doan_cot& c : m.ColumnSegments) {
    ASSERT_EQ(c.ColumnSide, 1);
    if (PointOnSegment(0, 5, c.X1, c.Y1, c.X2, c.Y2)) ++onNode3;
  }
  EXPECT_EQ(onNode3, 2);  // the lower and the upper column meet there: one move all the same
  const double tip = depth + 0.6;  // from the column face away from the bracket
  const double y = 5 * k;
  // Node 3 (0, 5): from the -X face of the column towards +X.
  const double x3 = -depth / 2 * k;
  EXPECT_TRUE(hasLine(x3, y, x3 + tip * k, y)) << "top plate at node 3";
  EXPECT_EQ(circles(x3 - 6, y), 2);  // the detail mark
  // Node 4 (24, 5): from the +X face towards -X.
  const double x4 = (24 + depth / 2) * k;
  EXPECT_TRUE(hasLine(x4, y, x4 - tip * k, y)) << "top plate at node 4";
  EXPECT_EQ(circles(x4 - tip * k - 6, y), 2);
  std::vector<std::string> texts;
  std::vector<double> levelX;
  for (const vdraw::Figure& f : figs)
    if (f.kind == vdraw::FigureKind::Text) {
      texts.push_back(f.text);
      if (f.text == "+5.000") levelX.push_back(f.points[0].x);
    }
  for (const char* mark : {"4", "5"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), mark), texts.end()) << mark;
  // The level marks' texts stand right of the marks' uprights (0.3 H clear), at the table's
  // abscissas.
  const double H = m.DrawingTextHeight, beside = 0.3 * H + TextWidth("+5.000", H) / 2;
  ASSERT_EQ(levelX.size(), 2u);
  EXPECT_NEAR(levelX[0], x3 + tip * k + 6 + beside, 1e-6);
  EXPECT_NEAR(levelX[1], x4 + 6 + beside, 1e-6);
  std::int32_t result = 0;
  const std::string dxf = std::string(VEK_DRAWING_OUTPUT_DIR) + "/portal_crane_sheet.dxf";
  ASSERT_EQ(control.Document().SaveAs(dxf.c_str(), 100, &result), 0);
}

class ExampleRunFiles : public RunFiles, public testing::WithParamInterface<const char*> {};

// Every example: the reader gives each node of the model in metres and as many segments as
// ".khu" announces.
TEST_P(ExampleRunFiles, NodesAndSegmentsOfTheModel) {
  const std::string path = Open(GetParam());
  WriteRunFiles(path);
  ASSERT_TRUE(ReadDrawingData());
  EXPECT_TRUE(messages_.messages.empty());
  const DrawingModel& m = Dwg();
  const TModel& model = Model();
  const double metre = model.LengthUnitFactor;
  ASSERT_EQ(m.Nodes.size(), model.Nodes.size());
  for (std::size_t i = 0; i < m.Nodes.size(); ++i) {
    EXPECT_EQ(m.Nodes[i].Number, model.Nodes[i].Number);
    // Coordinates are written with three decimals in the model's unit.
    EXPECT_NEAR(m.Nodes[i].X, model.Nodes[i].X / metre, 0.0005 / metre);
    EXPECT_NEAR(m.Nodes[i].Y, model.Nodes[i].Z / metre, 0.0005 / metre);
  }
  // Where the crane runway beams sit: the start node where beam i starts, the end node where it
  // ends (the run writes them unless crane-carrying columns place the beams).
  std::vector<std::array<int, 3>> crane, read;
  bool placed = true;
  for (const TGraphLine& b : model.Bars) placed = placed && !(b.ICCT > 1e-8);
  for (std::size_t i = 0; placed && i < model.CraneBeams.size(); ++i)
    for (const TGraphLine& b : model.Bars)
      if (b.Number == model.CraneBeams[i].BarNumber) {
        const int beam = static_cast<int>(i + 1);
        crane.push_back({b.StartNode, 0, beam});
        crane.push_back({b.EndNode, beam, 0});
      }
  for (const CraneBeamNode& n : m.CraneBeamNodes)
    read.push_back({n.Node, n.EndingBeam, n.StartingBeam});
  EXPECT_EQ(read, crane);
  EXPECT_EQ(!crane.empty(), std::string(GetParam()) == "portal-24m-crane.vef");

  const std::string khu = testsupport::ReadBytes(Companion(path, ".khu"));
  const std::string counts = testsupport::Lines(khu).at(1);
  EXPECT_EQ(std::to_string(m.RafterSegments.size()) + " " + std::to_string(m.ColumnSegments.size()),
            counts);
  EXPECT_GT(m.ColumnSegments.size(), 0u);
  for (const Doan_cot& c : m.ColumnSegments) {
    EXPECT_GE(c.X1, m.FrameXMin);
    EXPECT_LE(c.X1, m.FrameXMax);
    EXPECT_GT(c.h1, 0.05);  // a section depth in metres
    EXPECT_LT(c.h1, 2);
    EXPECT_GE(c.ColumnSide, 1);
    EXPECT_LE(c.ColumnSide, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRunFiles,
                         testing::Values("portal-24m.vef", "portal-24m-crane.vef",
                                         "two-span-kn-cm.vef"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           std::string n = p.param;
                           for (char& c : n)
                             if (c == '-' || c == '.') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace vek::dwg
