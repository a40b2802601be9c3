// The drawing step with stand-ins of the conversion and drawing libraries: the run lends its
// drawing control, the library draws into it, and the run saves the drawing beside the model as
// a DXF file; a control that fails and a save that cannot write end the step with its lines.
#include <gtest/gtest.h>

#include "common/companion.h"
#include "common/messagesink.h"
#include "platform/vdraw/dxflines.h"
#include "run/drawingtarget.h"
#include "run/rundriver.h"
#include "run/runloglines.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "runfolders.h"
#include "tests/support/bytes.h"
#include "tests/support/runlog.h"

namespace vek {
namespace {

using namespace runtest;
using namespace testsupport;

const std::string kFakes = VEK_RUN_FAKES;

// Opens the example portal frame in the run's model folder for a run of only the drawings, on the
// accepted analysis of an earlier run; gives the model's path.
std::string OpenForDrawings(const RunFolders& folders) {
  ::setenv("VEK_FAKE_PROGRAM_DIR", folders.Prog("").c_str(), 1);
  const std::string path = folders.Model("portal-24m.vef");
  fs::copy_file(std::string(VEK_EXAMPLES_DIR) + "/portal-24m.vef", path);
  EXPECT_TRUE(OpenModelFile(path));
  TModel& m = Model();
  m.RunCombine = m.RunDesign = m.CheckOverallStability = m.CheckLocalStability = 0;
  m.CheckDisplacements = m.RunConnections = 0;
  m.RunDrawings = 1;
  m.RunFromScratch = 0;
  m.AnalysisPassed = 1;
  m.ModelLocked = 0;
  WriteBytes(Companion(path, ".khu"), "TEP TIN SO LIEU VE KHUNG\r\n0 0\r\n");
  return path;
}

class DrawingStep : public testing::Test {
 protected:
  void SetUp() override { path = OpenForDrawings(folders); }
  void TearDown() override { ::unsetenv("VEK_FAKE_PROGRAM_DIR"); }

  RunFolders folders{{{"libVekslvlkDll.so", kFakes + "/libVekslvlkDll.so"},
                      {"libvekdwg.so", kFakes + "/libvekdwg.so"}}};
  RecordingMessageSink messages;
  RecordingRunLog log;
  std::string path;
};

TEST_F(DrawingStep, HeadlessRunDrawsAndSavesTheDxfBesideTheModel) {
  RunDriver run;  // the program's hooks: a drawing control in memory
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  const std::string dxf = Companion(path, ".dxf");
  EXPECT_EQ(dxf, folders.Model("portal-24m.dxf"));
  const int drawn = log.IndexOf(kLogDrawingOutput);
  ASSERT_GE(drawn, 0);
  EXPECT_EQ(log.IndexOf(kLogDrawingSaved, drawn), drawn + 1);
  EXPECT_TRUE(log.Has(kLogDrawingDone));
  EXPECT_EQ(Model().ModelLocked, 1);

  std::vector<vdraw::DxfLine> lines;
  ASSERT_EQ(vdraw::ReadDxfLines(dxf, lines), "");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].layer, "DuongBao");
  EXPECT_EQ(lines[0].end.x, 120);
  EXPECT_EQ(lines[0].end.y, 45);
  EXPECT_FALSE(fs::exists(Companion(path, ".dwg")));
}

// The build's drawing library, found in the program folder: it reads the files of the run and
// sets up the drawing, which the run saves.
TEST(DrawingStepOfTheBuild, TheDrawingLibraryReadsTheRunsFilesAndSetsUpTheDrawing) {
  RunFolders folders{{{"libVekslvlkDll.so", kFakes + "/libVekslvlkDll.so"}}};
  RecordingMessageSink messages;
  RecordingRunLog log;
  const std::string path = OpenForDrawings(folders);
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  ::unsetenv("VEK_FAKE_PROGRAM_DIR");
  EXPECT_TRUE(log.Has(kLogDrawingDataRead));
  EXPECT_TRUE(log.Has(kLogDrawingOutput));
  EXPECT_TRUE(log.Has(kLogDrawingSaved));
  EXPECT_TRUE(messages.messages.empty());
  const std::string dxf = ReadBytes(Companion(path, ".dxf"));
  for (const char* name : {"DuongBao", "KichThuoc", "TextBTK", "DIM11"})
    EXPECT_NE(dxf.find(name), std::string::npos) << name;
}

// A control that fails an operation: the library's error ends the step, nothing is saved.
TEST_F(DrawingStep, FailingControlEndsTheStepUnsaved) {
  vdraw::VdrawControl control;
  control.Document().FailFrom(3);  // the line
  RunHooks hooks = StandardRunHooks();
  hooks.drawing = std::make_shared<ControlDrawingTarget>(control);
  RunDriver run(hooks);
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_TRUE(log.Has(kLogDrawingOutputError));
  EXPECT_FALSE(log.Has(kLogDrawingOutput));
  EXPECT_TRUE(log.Has(kLogDrawingFailed));
  EXPECT_FALSE(fs::exists(Companion(path, ".dxf")));
  // What came before the failure stays in the document.
  ASSERT_EQ(control.Document().Layers().size(), 1u);
  EXPECT_EQ(control.Document().Layers()[0].color, 3);
  EXPECT_TRUE(control.Document().Figures().empty());
  EXPECT_EQ(Model().ModelLocked, 0);
}

// A save that cannot write (a folder stands where the drawing goes, made once the run has
// started) gives the step's error line; the reason is in the diagnostic log and what stood there
// is left alone.
TEST_F(DrawingStep, SaveThatCannotWriteIsAFailure) {
  const std::string dxf = Companion(path, ".dxf");
  log.OnceRunStarted([dxf] { fs::create_directories(fs::path(dxf) / "keep"); });
  RecordingDiagnostics diagnostics;
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_TRUE(log.Has(kLogDrawingOutput));
  EXPECT_TRUE(log.Has(kLogDrawingSaveError));
  EXPECT_FALSE(log.Has(kLogDrawingSaved));
  EXPECT_TRUE(log.Has(kLogDrawingFailed));
  EXPECT_TRUE(fs::is_directory(fs::path(dxf) / "keep"));
  EXPECT_EQ(Model().ModelLocked, 0);
  bool reason = false;
  for (const std::string& l : diagnostics.lines)
    reason = reason || l.rfind("saving the drawing " + dxf, 0) == 0;
  EXPECT_TRUE(reason) << testing::PrintToString(diagnostics.lines);
}

}  // namespace
}  // namespace vek
