/*
 * Checks how a load case's node displacement file becomes a scratch file holding both ends of
 * every bar, how progress is reported through a callback or the installed shell, that design
 * results load whole or not at all, and how a text file opens in the editor form. The fixture
 * makes a fresh folder the program folder and resets the global model and program state around
 * each test, so companion files of BaseName and the scratch files sit side by side.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/resultrecords.h"
#include "common/texts.h"
#include "common/ui/frmedittext.h"
#include "view/resultdata.h"
#include "model/globalmodel.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;
using testsupport::AddBar;
using testsupport::AddNode;

// A model in a fresh folder that is also the program folder (where the scratch files go).
class ResultData : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scratch files follow the program folder, so pointing it here keeps them inside the test
    // folder.
    SetProgramDirOverride(dir.string());
    LoadLanguageTable(kTableVietnamese);
    Model() = TModel{};
    Program() = TProgramState{};
    Model().BaseName = (dir / "frame").string();
    Model().DataFileName = Model().BaseName + ".vef";
  }
  void TearDown() override {
    // Clearing the override and the model keeps later tests from seeing this folder or this frame.
    SetProgramDirOverride("");
    Model() = TModel{};
  }

  // A portal: columns 1-2 and 4-3, rafter 2-3 (three bars, highest bar index 2).
  void Portal() {
    AddNode(1, 0, 0, 0);
    AddNode(2, 0, 0, 6.5f);
    AddNode(3, 24, 0, 6.5f);
    AddNode(4, 24, 0, 0);
    AddBar(1, 1, 2);
    AddBar(2, 2, 3);
    AddBar(3, 4, 3);
  }
  // Node displacement file of a load case: node k moves by (k, 10 k, 100 k) cm.
  void WriteNodeFile(int loadCase, const std::vector<std::uint16_t>& nodes) {
    rec::RecordFileWriter<rec::TNodeResultRec> w;
    for (std::uint16_t n : nodes) {
      rec::TNodeResultRec r;
      r.Number = n;
      r.Values[0] = n, r.Values[1] = 10.0 * n, r.Values[2] = 100.0 * n, r.Values[3] = -1;
      w.Add(r);
    }
    // The companion of BaseName with .c plus the case number, such as frame.c1 for case 1.
    w.Commit(CompanionOfBase(Model().BaseName, ".c" + std::to_string(loadCase)));
  }
  std::string Scratch(int loadCase) const {
    return (dir / (std::string(kChuyenviFile) + std::to_string(loadCase))).string();
  }
  std::vector<rec::TBarDisplacementRec> ScratchRecords(int loadCase) const {
    return rec::ReadRecordFile<rec::TBarDisplacementRec>(Scratch(loadCase));
  }
  // Records the progress values and the last status text.
  ShellProgress Recorder() {
    // The lambda captures this, so the callback must not outlive the fixture.
    return [this](const std::string& status, int value) {
      statuses.push_back(status);
      values.push_back(value);
    };
  }

  testsupport::ScratchDir scratch;
  // Initialised from scratch, which works only because scratch is declared before it.
  fs::path dir = scratch.Path();
  std::vector<std::string> statuses;
  std::vector<int> values;
};

TEST(BarDisplacementRecord, TwelveDoublesInTheOrderOfTheViews) {
  rec::TBarDisplacementRec r;
  double v = 1;
  for (double* f : {&r.StartX, &r.StartY, &r.StartZ, &r.StartUX, &r.StartUY, &r.StartUZ, &r.EndX,
                    &r.EndY, &r.EndZ, &r.EndUX, &r.EndUY, &r.EndUZ})
    *f = v++;
  const std::string bytes = rec::EncodeRecord(r);
  // Twelve 8-byte doubles with no padding make 96 bytes.
  ASSERT_EQ(bytes.size(), 96u);
  // Start X at 0, start translation X at 24, end X at 48, end translation X at 72.
  for (auto [offset, expected] : {std::pair{0, 1.0}, {24, 4.0}, {48, 7.0}, {72, 10.0}, {88, 12.0}}) {
    double d;
    std::memcpy(&d, bytes.data() + offset, 8);
    EXPECT_EQ(d, expected) << "offset " << offset;
  }
  rec::TBarDisplacementRec back;
  rec::DecodeRecord(bytes, back);
  EXPECT_EQ(back, r);
}

TEST_F(ResultData, ScratchFileHoldsBothEndsOfEveryBar) {
  Portal();
  // The records are written in reverse, so bar ends must be found by node number rather than by
  // position in the file.
  WriteNodeFile(1, {4, 3, 2, 1});
  RecordingMessageSink sink;
  EXPECT_TRUE(PrepareDisplacementData(1, 1, Recorder()));
  const auto recs = ScratchRecords(1);
  // One record per bar, in the order of Model().Bars.
  ASSERT_EQ(recs.size(), 3u);
  // Bar 2 runs from node 2 (0, 0, 6.5) to node 3 (24, 0, 6.5).
  rec::TBarDisplacementRec rafter;
  rafter.StartX = 0, rafter.StartY = 0, rafter.StartZ = 6.5;
  rafter.StartUX = 2, rafter.StartUY = 20, rafter.StartUZ = 200;
  rafter.EndX = 24, rafter.EndY = 0, rafter.EndZ = 6.5;
  rafter.EndUX = 3, rafter.EndUY = 30, rafter.EndUZ = 300;
  EXPECT_EQ(recs[1], rafter);
  EXPECT_EQ(recs[2].StartUX, 4);  // bar 3 starts at node 4
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(statuses.back(), "");
  EXPECT_EQ(values.back(), 0);  // the last case resets the progress
}

TEST_F(ResultData, ProgressOfCaseThreeOfFourRunsFromFiftyToSeventyFive) {
  Portal();
  WriteNodeFile(3, {1, 2, 3, 4});
  EXPECT_TRUE(PrepareDisplacementData(3, 4, Recorder()));
  // Base Round(200 / 4) = 50; bar i adds Round(25 i / 2): 0, 12 (12.5 to even), 25.
  EXPECT_EQ(values, (std::vector<int>{50, 50, 62, 75, 75}));
  EXPECT_EQ(statuses.front(), TextOf(kPreparingDisplacementsText));
  EXPECT_EQ(statuses.back(), "");
  values.clear();
  WriteNodeFile(4, {1, 2, 3, 4});
  EXPECT_TRUE(PrepareDisplacementData(4, 4, Recorder()));
  // Case 4 of 4 starts at Round(300 / 4) = 75 and, as the last case, ends with 0.
  EXPECT_EQ(values.front(), 75);
  EXPECT_EQ(values.back(), 0);
}

TEST_F(ResultData, OneBarIsWrittenAtFullProgress) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 3);
  AddBar(1, 1, 2);
  WriteNodeFile(2, {1, 2});
  EXPECT_TRUE(PrepareDisplacementData(2, 2, Recorder()));
  // A single bar still gets the full share: base Round(100 / 2) = 50, the bar at 50 + 50 = 100,
  // then 0 for the last case.
  EXPECT_EQ(values, (std::vector<int>{50, 100, 0}));
  EXPECT_EQ(ScratchRecords(2).size(), 1u);
}

TEST_F(ResultData, ProgressGoesToTheInstalledShellByDefault) {
  Portal();
  WriteNodeFile(1, {1, 2, 3, 4});
  RecordingShell shell;
  EXPECT_TRUE(PrepareDisplacementData(1, 1));
  // Without a callback the installed shell gets the reports: base 0 for case 1 of 1, bars at 0, 50
  // and 100, then the reset to 0.
  EXPECT_EQ(shell.progress, (std::vector<int>{0, 0, 50, 100, 0}));
  ASSERT_FALSE(shell.statusTexts.empty());
  EXPECT_EQ(shell.statusTexts.front(), TextOf(kPreparingDisplacementsText));
  EXPECT_EQ(shell.statusTexts.back(), "");
}

TEST_F(ResultData, NodeMissingFromTheResultsEndsTheScratchFileBeforeItsBar) {
  Portal();
  WriteNodeFile(1, {1, 2, 4});  // node 3 has no record: bars 2 and 3 use it
  RecordingMessageSink sink;
  EXPECT_FALSE(PrepareDisplacementData(1, 1, Recorder()));
  // Bar 1 (nodes 1 and 2) is written before bar 2 stops on node 3, and the shortened scratch file
  // stays without any message.
  EXPECT_EQ(ScratchRecords(1).size(), 1u);
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ResultData, MissingOrBrokenNodeFileIsReportedAndTurnsTheDisplacedShapeOff) {
  Portal();
  RecordingMessageSink sink;
  Program().ShowDisplacedShape = 1;
  // No .c2 file exists for case 2.
  EXPECT_FALSE(PrepareDisplacementData(2, 3, Recorder()));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], "Không tồn tại tệp tin chuyển vị phương án tải 2");
  EXPECT_EQ(Program().ShowDisplacedShape, 0);
  EXPECT_FALSE(fs::exists(Scratch(2)));

  // A node file cut in the middle of a record: a clear message, no scratch file.
  WriteNodeFile(2, {1, 2, 3, 4});
  const std::string node = CompanionOfBase(Model().BaseName, ".c2");
  fs::resize_file(node, 56 * 3 + 20);
  Program().ShowDisplacedShape = 1;
  EXPECT_FALSE(PrepareDisplacementData(2, 3, Recorder()));
  ASSERT_EQ(sink.messages.size(), 2u);
  // The message starts with the broken-file text followed directly by the node file's path.
  EXPECT_EQ(sink.messages[1].rfind(GetText(kMsgBrokenResultFile) + node, 0), 0u)
      << sink.messages[1];
  EXPECT_EQ(Program().ShowDisplacedShape, 0);
  EXPECT_FALSE(fs::exists(Scratch(2)));
}

TEST_F(ResultData, DesignResultsAreReadWholeOrNotAtAll) {
  Portal();
  const std::string pt = CompanionOfBase(Model().BaseName, ".pt");
  RecordingMessageSink sink;
  // No file: nothing changes.
  Model().DesignResults.resize(1);
  Model().DesignResults[0].MemberNumber = 99;
  EXPECT_TRUE(LoadDesignResults(Recorder()));
  ASSERT_EQ(Model().DesignResults.size(), 1u);
  EXPECT_TRUE(values.empty());

  {
    rec::RecordFileWriter<rec::TDesignResultRec> w;
    // One record is reused; only MemberNumber changes between the three Add calls.
    auto r = std::make_unique<rec::TDesignResultRec>();
    for (std::int16_t n : {1, 2, 3}) {
      r->MemberNumber = n;
      w.Add(*r);
    }
    w.Commit(pt);
  }
  EXPECT_TRUE(LoadDesignResults(Recorder()));
  ASSERT_EQ(Model().DesignResults.size(), 3u);
  EXPECT_EQ(Model().DesignResults[2].MemberNumber, 3);
  // Progress Round(100 / 2 k) per record (100 and more past the highest bar index), then 0.
  EXPECT_EQ(values, (std::vector<int>{0, 50, 100, 150, 0}));
  EXPECT_TRUE(sink.messages.empty());

  // A file that is not a whole number of records leaves the results as they were.
  fs::resize_file(pt, rec::kDesignResultRecSize * 2 + 5);
  // Two whole records plus 5 stray bytes fail the load, and the message names the .pt path.
  EXPECT_FALSE(LoadDesignResults(Recorder()));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_NE(sink.messages[0].find(pt), std::string::npos);
  ASSERT_EQ(Model().DesignResults.size(), 3u);
  EXPECT_EQ(Model().DesignResults[0].MemberNumber, 1);
}

TEST_F(ResultData, OpenFileInEditorCaptionsThePathAsItIs) {
  const std::string report = (dir / "Frame.th").string();
  // Written in binary so the CR LF line ends reach the file unchanged.
  std::ofstream(report, std::ios::binary) << "KET QUA\r\nDong 2\r\n";
  OpenFileInEditor(report);
  ASSERT_FALSE(FrmEditText.isNull());
  TFrmEditText* w = FrmEditText;
  EXPECT_EQ(w->windowTitle().toStdString(), "Tệp tin: " + report);
  // The editor shows the text with each CR LF turned into LF.
  EXPECT_EQ(w->Editor->toPlainText().toStdString(), "KET QUA\nDong 2\n");
  EXPECT_EQ(w->EditFileName, report);
  EXPECT_FALSE(w->Editor->document()->isModified());
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  w->close();
  // Closing schedules the form's deletion; dispatching the deferred deletions runs it here without
  // an event loop, after which FrmEditText reads null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(FrmEditText.isNull());
}

}  // namespace
}  // namespace vek
