// The import of a frame from the lines of a DXF drawing: the merge of end points, the numbering
// in drawing order, the axis mapping, the file dialog with the import on its OK, and the model
// file made of the drawing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/messagesink.h"
#include "common/texts.h"
#include "input/mnopendwg.h"
#include "inputtest.h"
#include "model/modelfile.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using testsupport::ScratchDir;

TDrawingLine L(double x1, double y1, double x2, double y2, double z1 = 0, double z2 = 0) {
  return {{x1, y1, z1}, {x2, y2, z2}};
}

// A DXF drawing of the lines, with a circle and a text among them that the import leaves out.
void WriteDxf(const std::string& path, const std::vector<TDrawingLine>& lines) {
  std::ostringstream s;
  s << "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 10\n1\n 20\n1\n 30\n0\n 40\n2\n";
  for (const TDrawingLine& l : lines)
    s << "  0\nLINE\n  8\nAXES\n 10\n" << l.Start.x << "\n 20\n" << l.Start.y << "\n 30\n"
      << l.Start.z << "\n 11\n" << l.End.x << "\n 21\n" << l.End.y << "\n 31\n" << l.End.z << "\n";
  s << "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nKHUNG\n";
  s << "  0\nENDSEC\n  0\nEOF\n";
  std::ofstream(path, std::ios::binary) << s.str();
}

std::vector<std::pair<int, int>> Ends(const TDrawingFrame& f) {
  std::vector<std::pair<int, int>> ends;
  for (const TGraphLine& b : f.Bars) ends.emplace_back(b.StartNode, b.EndNode);
  return ends;
}

TEST(FrameFromLines, MergesEndPointsAndNumbersInDrawingOrder) {
  // Two lines sharing an end within 0.005 in each coordinate.
  TDrawingFrame f = FrameFromLines({L(0, 0, 0, 6), L(0.004, 6.005, 8, 7)});
  ASSERT_EQ(f.Nodes.size(), 3u);
  EXPECT_EQ(Ends(f), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
  EXPECT_EQ(f.Nodes[2].Number, 3);
  EXPECT_EQ(f.Bars[1].Number, 2);
  EXPECT_EQ(f.Bars[0].StartCode, "111111");
  EXPECT_EQ(f.Bars[0].EndCode, "111111");
  EXPECT_EQ(f.LinesLeftOut, 0);

  // Drawing x, y, z are model X, Z, Y.
  f = FrameFromLines({L(5, 3, 0, 0, 0, 2)});
  ASSERT_EQ(f.Nodes.size(), 2u);
  EXPECT_EQ(f.Nodes[0].X, 5);
  EXPECT_EQ(f.Nodes[0].Y, 0);
  EXPECT_EQ(f.Nodes[0].Z, 3);
  EXPECT_EQ(f.Nodes[1].Y, 2);

  // A line drawn twice gives two bars; a line of no length none.
  f = FrameFromLines({L(0, 0, 6, 0), L(0, 0, 0.005, 0.009), L(6, 0, 0, 0)});
  EXPECT_EQ(f.Nodes.size(), 2u);
  EXPECT_EQ(Ends(f), (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}));
}

TEST(FrameFromLines, AChainOfPointsEndsOnTheNodeOfItsFirstPoint) {
  // The ends at x = 10, 10.008 and 10.016: each within 0.01 of the next, the last not of the
  // first. All three lines meet at node 2.
  const TDrawingFrame f =
      FrameFromLines({L(0, 0, 10, 0), L(10.008, 0, 20, 0), L(10.016, 0, 10, 10)});
  ASSERT_EQ(f.Nodes.size(), 4u);
  EXPECT_EQ(Ends(f), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {2, 4}}));
  for (const TGraphLine& b : f.Bars) {
    EXPECT_GE(b.StartNode, 1);
    EXPECT_LE(b.StartNode, 4);
  }
}

// 150 columns at x = 0 .. 149 and, among them, lines that make no bar and so do not count toward
// the 102: one of no length, one 0.012 long whose ends both merge into the foot of column 0, and,
// after the limit, one whose ends merge into the head of column 1 (not left out either).
TEST(FrameFromLines, OnlyTheFirst102BarsAreMade) {
  std::vector<TDrawingLine> lines;
  for (int k = 0; k < 150; ++k) lines.push_back(L(k, 0, k, 5));
  lines.insert(lines.begin() + 1, L(-0.006, 0, 0.006, 0));
  lines.insert(lines.begin() + 50, L(7, 7, 7.009, 7.001));
  lines.push_back(L(0.994, 5, 1.006, 5));
  const TDrawingFrame f = FrameFromLines(lines);
  ASSERT_EQ(f.Bars.size(), 102u);
  EXPECT_EQ(f.Nodes.size(), 204u);
  EXPECT_EQ(f.LinesLeftOut, 48);
  EXPECT_EQ(f.Nodes.back().X, 101);
  EXPECT_EQ(f.Bars[1].StartNode, 3);
  EXPECT_EQ(f.Bars.back().EndNode, 204);
}

// The dialog in a folder whose name has a dot, the drawing "hall.dxf" in it.
class DrawingImport : public ::testing::Test {
 protected:
  void SetUp() override {
    inputtest::BuildFrame();
    Model().DataFileName = "/somewhere/open.vef";
    before_ = Model();
    folder_ = dir_.Path() / "Frames.v2";
    std::filesystem::create_directories(folder_);
  }
  std::string InFolder(const std::string& name) const { return (folder_ / name).string(); }
  // Chooses the name in the dialog and presses OK.
  void Choose(TfmOpenDWG& d, const std::string& name) {
    d.SetDirectory(folder_.string());
    d.edFileName->setText(QString::fromStdString(name));
    d.bbOK->click();
  }
  void ExpectModelUnchanged() {
    EXPECT_EQ(Model().Nodes, before_.Nodes);
    EXPECT_EQ(Model().Bars, before_.Bars);
    EXPECT_EQ(Model().DataFileName, before_.DataFileName);
  }

  ScratchDir dir_;
  std::filesystem::path folder_;
  TModel before_;
};

TEST_F(DrawingImport, OkReadsTheDrawingAndKeepsThePathsCase) {
  WriteDxf(InFolder("Hall.dxf"), {L(0, 0, 0, 6), L(0, 6, 12, 8)});
  TfmOpenDWG d;
  d.show();
  EXPECT_EQ(d.windowTitle().toStdString(), "Nhập từ tệp tin Autocad");
  Choose(d, "Hall.dxf");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.BaseFileName, InFolder("Hall"));
  EXPECT_EQ(d.Frame.Nodes.size(), 3u);
  EXPECT_EQ(d.Frame.Bars.size(), 2u);
  ExpectModelUnchanged();  // the dialog alone changes no model

  // A name without an extension names the DXF drawing.
  TfmOpenDWG e;
  e.show();
  Choose(e, "Hall");
  EXPECT_EQ(e.result(), QDialog::Accepted);
  EXPECT_EQ(e.BaseFileName, InFolder("Hall"));
}

TEST_F(DrawingImport, DwgBrokenOrEmptyDrawingsAndCancelKeepTheModel) {
  RecordingMessageSink sink;
  std::ofstream(InFolder("hall.dwg")) << "AC1015";
  std::ofstream(InFolder("broken.dxf")) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1,5\n";
  WriteDxf(InFolder("empty.dxf"), {});
  inputtest::ActOnNext<TfmOpenDWG>([&](TfmOpenDWG& d) {
    Choose(d, "hall.dwg");
    EXPECT_TRUE(d.isVisible());
    Choose(d, "broken.dxf");
    EXPECT_TRUE(d.isVisible());
    Choose(d, "missing.dxf");
    EXPECT_TRUE(d.isVisible());
    Choose(d, "empty.dxf");
    EXPECT_TRUE(d.isVisible());
    d.bbCancel->click();
  });
  EXPECT_FALSE(ImportDrawingLines());
  ASSERT_EQ(sink.messages.size(), 4u);
  EXPECT_EQ(sink.messages[0], GetText(2310));
  EXPECT_EQ(sink.messages[1].rfind(GetText(2311) + " " + InFolder("broken.dxf") + ":", 0), 0u)
      << sink.messages[1];
  EXPECT_EQ(sink.messages[2].rfind(GetText(2311), 0), 0u);
  EXPECT_EQ(sink.messages[3], GetText(2313));
  ExpectModelUnchanged();
  EXPECT_FALSE(GetText(2310).empty());
}

// A drawing cut inside its last LINE would make a bar from (24,6) to (0,0) and lose a base
// node; a coordinate of 1E308 would be infinite in the model. Each is refused, naming the file and
// the line, and the open model stays.
TEST_F(DrawingImport, DamagedDrawingsAreRefusedWithTheirLine) {
  RecordingMessageSink sink;
  const struct {
    const char* file;
    const char* line;
  } cases[] = {{"cut-in-line.dxf", "line 53"},
               {"huge-coordinate.dxf", "line 32"},
               {"no-eof.dxf", "line 69"}};
  for (const auto& c : cases) {
    std::filesystem::copy_file(testsupport::FixtureFile(std::string("vdraw/") + c.file),
                               InFolder(c.file));
    inputtest::ActOnNext<TfmOpenDWG>([&](TfmOpenDWG& d) {
      Choose(d, c.file);
      EXPECT_TRUE(d.isVisible()) << c.file;
      d.bbCancel->click();
    });
    sink.messages.clear();
    EXPECT_FALSE(ImportDrawingLines()) << c.file;
    ASSERT_EQ(sink.messages.size(), 1u) << c.file;
    EXPECT_EQ(sink.messages[0].rfind(GetText(2311) + " " + InFolder(c.file) + ": " + c.line + ": ",
                                     0),
              0u)
        << sink.messages[0];
    ExpectModelUnchanged();
  }
  // The whole drawing imports.
  std::filesystem::copy_file(testsupport::FixtureFile("vdraw/portal.dxf"), InFolder("portal.dxf"));
  inputtest::ActOnNext<TfmOpenDWG>([&](TfmOpenDWG& d) { Choose(d, "portal.dxf"); });
  EXPECT_TRUE(ImportDrawingLines());
  EXPECT_EQ(Model().Nodes.size(), 5u);
  EXPECT_EQ(Model().Bars.size(), 4u);
}

TEST_F(DrawingImport, AnExistingModelFileIsOverwrittenOnlyWhenTheUserSaysSo) {
  RecordingMessageSink sink;
  WriteDxf(InFolder("hall.dxf"), {L(0, 0, 0, 6)});
  std::ofstream(InFolder("hall.vef")) << "mine";
  sink.answers = {false, true};
  inputtest::ActOnNext<TfmOpenDWG>([&](TfmOpenDWG& d) {
    Choose(d, "hall.dxf");
    EXPECT_TRUE(d.isVisible());
    Choose(d, "hall.dxf");
  });
  EXPECT_TRUE(ImportDrawingLines());
  EXPECT_EQ(sink.questions.size(), 2u);
  EXPECT_EQ(sink.questions[0], GetText(2314) + " " + InFolder("hall.vef"));
  EXPECT_EQ(Model().DataFileName, InFolder("hall.vef"));
  EXPECT_EQ(Model().Nodes.size(), 2u);
}

TEST_F(DrawingImport, LinesBeyondThe102ndAreReported) {
  RecordingMessageSink sink;
  std::vector<TDrawingLine> lines;
  for (int k = 0; k < 150; ++k) lines.push_back(L(k, 0, k, 5));
  WriteDxf(InFolder("many.dxf"), lines);
  inputtest::ActOnNext<TfmOpenDWG>([&](TfmOpenDWG& d) { Choose(d, "many.dxf"); });
  ASSERT_TRUE(ImportDrawingLines());
  EXPECT_EQ(sink.messages, std::vector<std::string>{GetText(2312) + " 48"});
  EXPECT_EQ(Model().Bars.size(), 102u);
}

// A portal drawn in the drawing's XY plane becomes a portal in the model's XZ plane, saved beside
// the drawing and read back as it was made.
TEST_F(DrawingImport, APortalDrawnInXYIsSavedAndReadBackInXZ) {
  RecordingMessageSink sink;
  WriteDxf(InFolder("portal.dxf"),
           {L(0, 0, 0, 6), L(0, 6, 12, 7.5), L(12, 7.5, 24, 6), L(24.004, 0, 24, 5.997)});
  inputtest::ActOnNext<TfmOpenDWG>([&](TfmOpenDWG& d) { Choose(d, "portal.dxf"); });
  ASSERT_TRUE(ImportDrawingLines());
  TModel& m = Model();
  EXPECT_EQ(m.DataFileName, InFolder("portal.vef"));
  EXPECT_EQ(m.Modified, 1);
  ASSERT_EQ(m.Nodes.size(), 5u);
  const float expected[5][2] = {{0, 0}, {0, 6}, {12, 7.5}, {24, 6}, {24.004f, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m.Nodes[static_cast<std::size_t>(i)].X, expected[i][0]) << i;
    EXPECT_EQ(m.Nodes[static_cast<std::size_t>(i)].Y, 0) << i;
    EXPECT_EQ(m.Nodes[static_cast<std::size_t>(i)].Z, expected[i][1]) << i;
  }
  TDrawingFrame made;
  made.Bars = m.Bars;
  EXPECT_EQ(Ends(made), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {5, 4}}));

  const TModel imported = m;
  ASSERT_TRUE(WriteModelFile(m.DataFileName));
  ASSERT_TRUE(OpenModelFile(InFolder("portal.vef")));
  EXPECT_TRUE(sink.messages.empty());
  ASSERT_EQ(Model().Nodes.size(), imported.Nodes.size());
  for (std::size_t i = 0; i < imported.Nodes.size(); ++i) {
    EXPECT_EQ(Model().Nodes[i].Number, imported.Nodes[i].Number);
    EXPECT_NEAR(Model().Nodes[i].X, imported.Nodes[i].X, 5e-4);
    EXPECT_EQ(Model().Nodes[i].Y, 0);
    EXPECT_NEAR(Model().Nodes[i].Z, imported.Nodes[i].Z, 5e-4);
  }
  ASSERT_EQ(Model().Bars.size(), imported.Bars.size());
  for (std::size_t i = 0; i < imported.Bars.size(); ++i) {
    EXPECT_EQ(Model().Bars[i].StartNode, imported.Bars[i].StartNode);
    EXPECT_EQ(Model().Bars[i].EndNode, imported.Bars[i].EndNode);
    EXPECT_EQ(Model().Bars[i].StartCode, "111111");
  }
  EXPECT_EQ(Model().ModelPlane, "XZ");
}

}  // namespace
}  // namespace vek
