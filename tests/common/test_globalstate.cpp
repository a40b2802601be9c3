// The reset of the global state that the test main calls before each test: every registered
// reset runs, and the foundation's pieces are back as the program starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "common/thuvien.h"

namespace vek {
namespace {

int gCalls = 0;
void CountCall() { ++gCalls; }

TEST(GlobalState, EveryRegisteredResetRuns) {
  static const bool registered = RegisterStateReset(&CountCall);  // once, however often it runs
  ASSERT_TRUE(registered);
  gCalls = 0;
  ResetGlobalState();
  EXPECT_EQ(gCalls, 1);
  ResetGlobalState();
  EXPECT_EQ(gCalls, 2);
}

TEST(GlobalState, FoundationPiecesAreBackAsAtStart) {
  const std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  struct Sink : RunLogSink {
    int lines = 0;
    void AddLine(const std::string&) override { ++lines; }
  } log;
  RecordingMessageSink messages;
  SetProgramDirOverride("/nowhere");
  InstallRunLogSink(&log);
  AddRunReportLine(3, "a line");
  LoadLanguageTable(kTableEnglish);
  std::uint16_t count = 0;
  SplitIntoFields("a,b", ',', count);

  ResetGlobalState();
  EXPECT_EQ(ProgramDir(), exeDir);
  EXPECT_EQ(RunLogLineCount(), 0);
  AddRunReportLine(3, "dropped");
  EXPECT_EQ(log.lines, 1);
  ShowMessageBox("to standard error");
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(TextCount(), 0u);
  EXPECT_EQ(FieldBuf[1], "");
}

}  // namespace
}  // namespace vek
