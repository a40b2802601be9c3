// The drawing step with stand-ins of the conversion and drawing libraries: the run lends its
// drawing control, the library draws into it, and the run saves the drawing beside the model as
// a DXF file; a control that fails and a save that cannot write end the step with its lines.
#include <gtest/gtest.h>

#include "common/companion.h"
#include "common/handover.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "platform/vdraw/dxflines.h"
#include "run/drawingstep.h"
#include "run/drawingtarget.h"
#include "run/rundriver.h"
#include "run/runstate.h"
#include "run/runloglines.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "runfolders.h"
#include "tests/support/bytes.h"
#include "tests/support/modelbuilders.h"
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

// A lean-to of the test's own, in metres: a column (bar 1, 0,0 to 0,4) checked 400 deep with
// flanges 220 x 10 and a web of 8, and a sloping beam (bar 2, 0,4 to 6,4.5) checked 300 to 250
// deep with flanges 147 (150 rounded) x 8 and a web of 6; its drawing data draw the column with
// flanges `columnFlange` wide.
TModel LeanToWithFiles(const std::string& path, double columnFlange) {
  Model() = TModel{};
  Model().LengthUnitFactor = 1;
  testsupport::AddNode(1, 0, 0, 0);
  testsupport::AddNode(2, 0, 0, 4);
  testsupport::AddNode(3, 6, 0, 4.5);
  testsupport::AddBar(1, 1, 2);
  testsupport::AddBar(2, 2, 3);
  TModel own = std::move(Model());
  Model() = TModel{};  // the program holds no frame
  own.DataFileName = path;
  own.BaseName = path.substr(0, path.size() - 4);
  own.RunDrawings = 1;
  own.AnalysisPassed = 1;
  const auto m = [](double mm) { return std::to_string(mm / 1000); };
  const std::string beam = "TH " + m(300) + " " + m(250) + " " + m(8) + " " + m(150) +
                           " " + m(8) + " " + m(150) + " " + m(6) + "\r\n";
  WriteBytes(Companion(path, ".khu"),
             "TEP TIN SO LIEU VE KHUNG\r\n2 1\r\nNhip\r\n" + beam + "0 4 2.4 4.2\r\nNhip\r\n" +
                 beam + "2.4 4.2 6 4.5\r\nCOT 1 1\r\nTH " + m(400) + " " + m(400) + " " +
                 m(10) + " " + m(columnFlange) + " " + m(10) + " " + m(columnFlange) + " " + m(8) +
                 "\r\n0 0 0 4\r\n");
  WriteBytes(Companion(path, ".tdt"),
             "1   400   220     8    10 TH\r\n    400   220     8    10 TH\r\n"
             "2   300   147     6     8 TH\r\n    250   147     6     8 TH\r\n");
  return own;
}

// The step draws the frame of the model it is given, not the one the program holds: drawing data
// that agree with the check are drawn and saved; a column drawn with the flanges of an older design
// than its check is refused by its number, and nothing is saved.
TEST(DrawingStepOfAModel, DrawsItsOwnFrameOnlyAsItWasChecked) {
  RunFolders folders{{{"libVekslvlkDll.so", kFakes + "/libVekslvlkDll.so"},
                      {"libvekdwg.so", kFakes + "/libvekdwg.so"}}};
  RecordingMessageSink messages;
  LoadLanguageTable(kTableVietnamese);
  struct Case {
    const char* what;
    double flange;  // the column's in the drawing data, mm
    bool saved;
  };
  const Case cases[] = {{"as checked", 220, true}, {"flanges of an older design", 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folders.Model("leanto.vef");
    TModel own = LeanToWithFiles(path, c.flange);
    RecordingRunLog log;
    RunState run;
    run.hooks = StandardRunHooks();
    run.Restart(own);
    run.work = std::make_unique<RunWorkFolder>();
    RunDrawingStep(run, own);
    EXPECT_EQ(run.parts.drawingSaved, c.saved);
    EXPECT_EQ(run.failedStep, c.saved ? RunStep::None : RunStep::Drawing);
    EXPECT_EQ(fs::exists(Companion(path, ".dxf")), c.saved);
    EXPECT_EQ(own.ModelLocked, c.saved ? 1 : 0);
    EXPECT_EQ(Model().ModelLocked, 0);
    EXPECT_EQ(log.Has(FormatText(3283, {"1"})), !c.saved);
    EXPECT_EQ(log.Has(kLogDrawingDone), c.saved);
    EXPECT_EQ(log.Has(kLogDrawingFailed), !c.saved);
    fs::remove(Companion(path, ".dxf"));
    run.work.reset();
  }
}

}  // namespace
}  // namespace vek
