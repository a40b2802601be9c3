#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "common/runlog.h"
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
  std::ofstream(dir / "frame.PDF") << "user's report";
  scope.standing = StandingSolverFiles(scope.baseName);
  EXPECT_EQ(scope.standing.size(), 5u);  // .OUT .LOG .$OG .XYZ .PDF
  std::ofstream(dir / "frame.LOG") << "written by the run";  // the same file, written again
  fs::remove(dir / "frame.XYZ");
  std::ofstream(dir / "frame.XYZ") << "anew";  // made anew under the name
  std::ofstream(dir / "frame.SEC") << "x";  // made by the run
  DeleteRunFiles(scope, true, true);
  for (const char* kept : {"frame.PDF", "frame.OUT", "frame.$OG"}) EXPECT_TRUE(Has(kept)) << kept;
  for (const char* gone : {"frame.LOG", "frame.XYZ", "frame.SEC"}) EXPECT_FALSE(Has(gone)) << gone;
  DeleteRunFiles(scope, true, false);
  EXPECT_TRUE(Has("frame.PDF"));
  EXPECT_TRUE(Has("frame.OUT"));
}

// The files of a model's folder, each with its bytes (folders as "<folder>").
std::map<std::string, std::string> FilesIn(const fs::path& dir) {
  std::map<std::string, std::string> now;
  for (const auto& entry : fs::directory_iterator(dir))
    now[entry.path().filename().string()] =
        entry.is_directory() ? "<folder>" : testsupport::ReadBytes(entry.path().string());
  return now;
}

// As a run writes a file: a new file renamed into place.
void Replace(const fs::path& dir, const std::string& name, const char* bytes) {
  std::ofstream(dir / "new") << bytes;
  fs::rename(dir / "new", dir / name);
}

// The files an earlier run left beside a model, with the model: "frame.vef" the model, a user's
// file of the model's name, another model's files and a working copy of the model, which no run
// of "frame.vef" makes, and "Noiluc.tem", a file of a fixed name the run is told of.
const std::map<std::string, std::string> kEarlier = {
    {"frame.vef", "model"}, {"frame.td", "td"},     {"frame.n1", "n1"},
    {"frame.S2K", "s2k"},   {"Noiluc.tem", "tem"},  {"frame.txt", "user"},
    {"frame.b.td", "other"}, {"frame.tmp", "scratch"}};

// What a run does to the folder: replaces the model, its run files and every other file there,
// adds run files, removes one.
void RunChangesEverything(const fs::path& dir) {
  for (const char* name : {"frame.vef", "frame.td", "Noiluc.tem", "frame.txt", "frame.b.td",
                           "frame.tmp", "frame.n2", "frame.con", "frame.b.n1", "XONGTD.TXT"})
    Replace(dir, name, "run");
  fs::remove(dir / "frame.n1");
}

// What the earlier run left beside the model stands again whatever ended the run: the model and
// its run files as they were, the run files it added gone; the user's files of the model's name,
// another model's files, a working copy and names the run was not told of stay as the run left
// them. No journal folder stays.
std::map<std::string, std::string> EarlierAfterTheRun() {
  std::map<std::string, std::string> expected = kEarlier;
  for (const char* name : {"frame.txt", "frame.b.td", "frame.tmp", "frame.b.n1", "XONGTD.TXT"})
    expected[name] = "run";
  return expected;
}

// Put back by the run itself (a step failed, the model not saved): as the earlier run left them;
// let go (Drop, or the object ended), as the run left them. Either once: a second call changes
// nothing.
TEST(EarlierRunFiles, PutBackGivesTheEarlierSetAndDropTheRunsOwn) {
  testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  const std::string model = (dir / "frame.vef").string();
  for (const bool putBack : {true, false}) {
    SCOPED_TRACE(putBack);
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : kEarlier) Replace(dir, name, bytes.c_str());
    EarlierRunFiles files;
    ASSERT_EQ(files.Keep(model, {"Noiluc.tem"}), "");
    EXPECT_TRUE(fs::is_directory(RunJournalFolder(model)));
    RunChangesEverything(dir);
    const auto runs = FilesIn(dir);
    if (putBack)
      EXPECT_EQ(files.PutBack(), "");
    else
      files.Drop();
    auto expected = putBack ? EarlierAfterTheRun() : runs;
    expected.erase(fs::path(RunJournalFolder(model)).filename().string());
    EXPECT_EQ(FilesIn(dir), expected);
    Replace(dir, "frame.td", "later");
    EXPECT_EQ(files.PutBack(), "");
    EXPECT_EQ(testsupport::ReadBytes((dir / "frame.td").string()), "later");
    EXPECT_EQ(RecoverInterruptedRun(model), "");
  }
}

// A process ended while it ran: by SIGTERM (its handler puts the earlier files back on the way
// out), or by SIGKILL before, while and after it changed the files (the next start rolls back or
// completes what it finds, in one line). A killed write's temporary file goes with it.
TEST(EarlierRunFiles, AnEndedRunLeavesTheEarlierOrTheFinishedSet) {
  testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  const std::string model = (dir / "frame.vef").string();
  const std::string found = "found an interrupted run of " + model + "; ";
  enum class End { TermWhileRunning, KillBeforeChanges, KillWhileRunning, KillAfterDrop };
  for (const End end : {End::TermWhileRunning, End::KillBeforeChanges, End::KillWhileRunning,
                        End::KillAfterDrop}) {
    SCOPED_TRACE(static_cast<int>(end));
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : kEarlier) Replace(dir, name, bytes.c_str());
    const pid_t child = ::fork();
    if (child == 0) {
      testsupport::DefaultSignals();
      EarlierRunFiles files;
      if (!files.Keep(model, {"Noiluc.tem"}).empty()) ::_exit(1);
      if (end == End::KillBeforeChanges) ::raise(SIGKILL);
      RunChangesEverything(dir);
      std::ofstream(dir / ".vek-Ab12Cd") << "half written";
      if (end == End::KillAfterDrop) {
        files.Drop();
        ::raise(SIGKILL);
      }
      ::raise(end == End::TermWhileRunning ? SIGTERM : SIGKILL);
      ::_exit(2);
    }
    const int status = testsupport::WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    const std::string line = RecoverInterruptedRun(model);
    auto expected = EarlierAfterTheRun();
    switch (end) {
      case End::TermWhileRunning:
        EXPECT_EQ(line, "");
        fs::remove(dir / ".vek-Ab12Cd");  // not a write of the program's: left alone
        break;
      case End::KillBeforeChanges:
        EXPECT_EQ(line, found + "the earlier run's files restored");
        expected = kEarlier;
        break;
      case End::KillWhileRunning:
        EXPECT_EQ(line, found + "the earlier run's files restored");
        break;
      case End::KillAfterDrop:
        EXPECT_EQ(line, "");  // the journal had closed: nothing was interrupted
        fs::remove(dir / ".vek-Ab12Cd");
        expected.clear();
        break;
    }
    if (end == End::KillAfterDrop) {
      EXPECT_EQ(FilesIn(dir).count("frame.n2"), 1u);
      EXPECT_EQ(testsupport::ReadBytes(model), "run");
    } else {
      EXPECT_EQ(FilesIn(dir), expected);
    }
    EXPECT_FALSE(fs::exists(RunJournalFolder(model)));
  }
}

}  // namespace
}  // namespace vek
