#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <thread>

#include "common/modellock.h"
#include "common/platform/files.h"
#include "common/platform/scratchfiles.h"
#include "common/platform/termination.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "tests/support/bytes.h"
#include "tests/support/childprocess.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;

TEST(RunLog, LineKinds) {
  const std::string t20(20, 'a');
  EXPECT_EQ(FormatRunReportLine(4, t20, ""), t20 + std::string(34, ' ') + "OK");
  EXPECT_EQ(FormatRunReportLine(2, "", ""), std::string(56, '='));
  const std::string t60(60, 'b');
  // A text that reaches its time or "OK" keeps one blank before it.
  EXPECT_EQ(FormatRunReportLine(4, t60, ""), t60 + " OK");
  EXPECT_EQ(FormatRunReportLine(4, std::string(54, 'b'), ""), std::string(54, 'b') + " OK");
  EXPECT_EQ(FormatRunReportLine(4, std::string(53, 'b'), ""), std::string(53, 'b') + " OK");
  const std::string step = FormatRunReportLine(1, "Phân tích", "12:34:56");
  EXPECT_EQ(step, "Phân tích" + std::string(56 - 8 - 9, ' ') + "12:34:56");  // counts characters
  EXPECT_EQ(FormatRunReportLine(1, std::string(48, 'c'), "12:34:56"),
            std::string(48, 'c') + " 12:34:56");
  EXPECT_EQ(FormatRunReportLine(1, "độ " + std::string(47, 'c'), "12:34:56"),
            "độ " + std::string(47, 'c') + " 12:34:56");
  EXPECT_EQ(FormatRunReportLine(3, " x ", "t"), " x ");
}

TEST(RunLog, LinesGoToTheSinkAndAreCounted) {
  struct Sink : RunLogSink {
    std::vector<std::string> lines;
    void AddLine(const std::string& l) override { lines.push_back(l); }
  } sink;
  InstallRunLogSink(&sink);
  ResetRunLog();
  AddRunReportLine(2, "");
  AddRunReportLine(1, "Step");
  InstallRunLogSink(nullptr);
  EXPECT_EQ(RunLogLineCount(), 2);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[1].size(), 56u);
  EXPECT_EQ(sink.lines[1].substr(48, 1), CurrentTimeText().substr(0, 1));
}

class RunFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratch.Path();
    fs::create_directories(dir / "work");
    scope = {(dir / "frame").string(), (dir / "work").string(), 2, {}};
    for (const char* name : {"frame.OUT", "frame.LOG", "frame.S2K", "frame.td", "frame.n1",
                             "frame.c2", "frame.pl1", "frame.n3", "frame.vef", "work/chuyenvi.c1",
                             "work/Noiluc.tem", "frame.$OG", "frame.XYZ"})
      std::ofstream(dir / name) << "x";
  }
  bool Has(const char* name) const { return fs::exists(dir / name); }
  testsupport::ScratchDir scratch;
  fs::path dir;
  RunFileScope scope;
};

TEST_F(RunFiles, SolverOnlyDeletesTheSolverOutput) {
  DeleteRunFiles(scope, true, false);
  EXPECT_FALSE(Has("frame.OUT"));
  EXPECT_FALSE(Has("frame.LOG"));
  EXPECT_FALSE(Has("frame.$OG"));
  EXPECT_TRUE(Has("frame.td"));
  EXPECT_TRUE(Has("frame.S2K"));  // the solver input is the run's, not a work file
}

TEST_F(RunFiles, AllKeepsTheSolverOutputButDeletesResults) {
  DeleteRunFiles(scope, true, true);
  EXPECT_TRUE(Has("frame.OUT"));
  for (const char* gone : {"frame.LOG", "frame.td", "frame.n1", "frame.c2", "frame.pl1",
                           "frame.n3", "work/chuyenvi.c1", "work/Noiluc.tem", "frame.XYZ"})
    EXPECT_FALSE(Has(gone)) << gone;
  EXPECT_TRUE(Has("frame.vef"));
  DeleteRunFiles(scope, false, false);  // nothing, and missing files are no error
  EXPECT_TRUE(Has("frame.OUT"));
}

// The work files that stood before a run are the user's unless the run wrote them again: only
// those written since (or made anew) go, with the files the run made.
TEST_F(RunFiles, WorkFilesThatStoodBeforeTheRunStayUnlessWritten) {
  std::ofstream(dir / "frame.PAT") << "user's pattern";
  scope.standing = StandingSolverFiles(scope.baseName);
  EXPECT_EQ(scope.standing.size(), 5u);  // .OUT .LOG .$OG .XYZ .PAT
  std::ofstream(dir / "frame.LOG") << "written by the run";  // the same file, written again
  fs::remove(dir / "frame.XYZ");
  std::ofstream(dir / "frame.XYZ") << "anew";  // made anew under the name
  std::ofstream(dir / "frame.SEC") << "x";  // made by the run
  DeleteRunFiles(scope, true, true);
  for (const char* kept : {"frame.PAT", "frame.OUT", "frame.$OG"}) EXPECT_TRUE(Has(kept)) << kept;
  for (const char* gone : {"frame.LOG", "frame.XYZ", "frame.SEC"}) EXPECT_FALSE(Has(gone)) << gone;
  DeleteRunFiles(scope, true, false);
  EXPECT_TRUE(Has("frame.PAT"));
  EXPECT_TRUE(Has("frame.OUT"));
}

}  // namespace
}  // namespace vek
