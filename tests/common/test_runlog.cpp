#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "common/runlog.h"
#include "tests/support/bytes.h"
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

// The files a run found beside the model are put back as they were when the run's model is not
// saved: those it replaced (it replaces by rename) or removed, the fixed names it was given, and
// the run files it added are removed. The model, the user's own files of the model's name, its
// reader's scratch file and another model's files ("frame.b.vef" has "frame.b.td") stay as they
// are now. Kept in the model's file system (hard links) and, where the system has one, in another
// (copies, written back).
TEST(EarlierRunFiles, PutBackLeavesTheRunFilesAsTheEarlierRunLeftThem) {
  testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  std::vector<fs::path> keptIn = {dir / "work"};
  std::string shm = "/dev/shm/vek-kept-XXXXXX";
  struct stat a {}, b {};
  const bool otherSystem = ::stat("/dev/shm", &b) == 0 && ::stat(dir.c_str(), &a) == 0 &&
                           a.st_dev != b.st_dev && ::mkdtemp(shm.data()) != nullptr;
  if (otherSystem) keptIn.push_back(shm);
  // As a run writes a file: a new file renamed into place.
  const auto replace = [&dir](const char* name, const char* bytes) {
    std::ofstream(dir / "new") << bytes;
    fs::rename(dir / "new", dir / name);
  };
  const std::map<std::string, std::string> earlier = {
      {"frame.vef", "model"},   {"frame.td", "td"},    {"frame.n1", "n1"},
      {"frame.S2K", "s2k"},     {"after.txt", "trace"}, {"frame.txt", "user"},
      {"frame.b.td", "other"}, {"frame.tmp", "scratch"}};
  for (const fs::path& kept : keptIn) {
    SCOPED_TRACE(kept.string());
    for (const auto& [name, bytes] : earlier) replace(name.c_str(), bytes.c_str());
    EarlierRunFiles files;
    const std::string model = (dir / "frame.vef").string();
    ASSERT_EQ(files.Keep(model, (kept / "earlier").string(), {"after.txt"}), "");
    for (const char* name : {"frame.vef", "frame.td", "after.txt", "frame.txt", "frame.b.td",
                             "frame.tmp", "frame.n2", "frame.con", "frame.b.n1", "XONGTD.TXT"})
      replace(name, "run");
    fs::remove(dir / "frame.n1");
    EXPECT_EQ(files.PutBack(), "");
    std::map<std::string, std::string> now;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file())
        now[entry.path().filename().string()] = testsupport::ReadBytes(entry.path().string());
    std::map<std::string, std::string> expected = earlier;
    for (const char* name : {"frame.vef", "frame.txt", "frame.b.td", "frame.tmp", "frame.b.n1",
                             "XONGTD.TXT"})
      expected[name] = "run";
    EXPECT_EQ(now, expected);
    // Put back once: a second call, or one after Drop, changes nothing.
    replace("frame.td", "run");
    EXPECT_EQ(files.PutBack(), "");
    EXPECT_EQ(testsupport::ReadBytes((dir / "frame.td").string()), "run");
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  }
  if (otherSystem) fs::remove_all(shm);
}

}  // namespace
}  // namespace vek
