// The main program as users start it, one process per window (VEK2005 --run, app/batchrun.h), all
// from the one program folder of the build.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/companion.h"
#include "common/modellock.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;

const std::string kAccepted = "Kết cấu thoả mãn điều kiện";
// The end of an analysis that went through: a design accepted, or a check made (accepted or not).
const std::string kAnalysisDone = "Hoàn thành phân tích tính toán";

// A scratch folder with the user's folders of the started programs (configuration, data,
// temporary, run-time), so that nothing reaches the real ones.
class ProgramTest : public testing::Test {
 protected:
  ProgramTest() {
    for (const char* d : {"config", "data", "tmp", "runtime"}) {
      fs::create_directories(dir_.Path() / d);
      fs::permissions(dir_.Path() / d, fs::perms::owner_all);
    }
  }
  // A copy of an example in a folder of the scratch folder.
  std::string Example(const std::string& name, const std::string& folder = "models") const {
    const fs::path to = dir_.Path() / fs::u8path(folder);
    fs::create_directories(to);
    fs::copy_file(fs::path(VEK_EXAMPLES_DIR) / name, to / name,
                  fs::copy_options::overwrite_existing);
    return (to / name).string();
  }
  // Starts the build's program on a model; `changes` set variables of its environment after the
  // test's own (an empty value removes the variable).
  std::unique_ptr<QProcess> Start(
      const std::string& model, int passes,
      const std::vector<std::pair<std::string, std::string>>& changes = {}) const {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((dir_.Path() / "config").string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((dir_.Path() / "data").string()));
    env.insert("TMPDIR", QString::fromStdString((dir_.Path() / "tmp").string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((dir_.Path() / "runtime").string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [name, value] : changes) {
      if (value.empty())
        env.remove(QString::fromStdString(name));
      else
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    p->setProcessEnvironment(env);
    p->start(QString::fromStdString(std::string(VEK_BIN_DIR) + "/VEK2005"),
             {"--run", QString::fromStdString(model), QString::number(passes)});
    return p;
  }
  struct Ended {
    int status = -1;
    std::string out, err;
  };
  static Ended Wait(QProcess& p) {
    Ended e;
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit) return e;
    e.status = p.exitCode();
    e.out = p.readAllStandardOutput().toStdString();
    e.err = p.readAllStandardError().toStdString();
    return e;
  }
  testsupport::ScratchDir dir_;
};

// Two runs of the two examples started together from one program folder, beside each other in
// one folder: each run checks its own frame and ends accepted with its own results, every time.
// (With one hand-over file in the program folder the runs read each other's model.)
TEST_F(ProgramTest, TwoRunsAtOnceEachGetTheirOwnAcceptedResults) {
  for (int trial = 0; trial < 3; ++trial) {
    const std::string a = Example("portal-24m.vef"), b = Example("two-span-kn-cm.vef");
    for (const std::string& m : {a, b})
      for (const char* ext : {".th", ".td", ".tdt", ".OUT"}) fs::remove(Companion(m, ext));
    auto pa = Start(a, 20), pb = Start(b, 1);
    const Ended ea = Wait(*pa), eb = Wait(*pb);
    for (const auto& [model, e] : {std::pair{a, ea}, std::pair{b, eb}}) {
      EXPECT_EQ(e.status, 0) << model << "\n" << e.out << e.err;
      // (The checked two-span frame is accepted only while its columns keep within the limiting
      // slenderness.)
      EXPECT_NE(e.out.find(model == a ? kAccepted : kAnalysisDone), std::string::npos) << e.out;
      EXPECT_NE(ReadBytes(model).find("PHANTICH= DAT"), std::string::npos) << model;
      EXPECT_TRUE(fs::exists(Companion(model, ".th"))) << model;
      EXPECT_FALSE(fs::exists(ModelLockFile(model))) << model;
    }
    // Nothing of either run is left in the temporary folder.
    EXPECT_TRUE(fs::is_empty(dir_.Path() / "tmp"));
  }
  EXPECT_FALSE(fs::exists(fs::path(VEK_BIN_DIR) / "vekin.sys"));
}

// A model open in another window (here: this process holds its lock) is not run: the program says
// who holds it and leaves the model as it was. Once that window has closed it runs.
TEST_F(ProgramTest, ModelOpenInAnotherWindowIsNotRun) {
  const std::string model = Example("two-span-kn-cm.vef");
  const std::string before = ReadBytes(model);
  {
    ModelLock held;
    ASSERT_TRUE(held.Take(model));
    auto p = Start(model, 1);
    const Ended e = Wait(*p);
    EXPECT_EQ(e.status, 2);
    EXPECT_NE(e.err.find(model), std::string::npos) << e.err;
    EXPECT_NE(e.err.find(ModelLockFile(model)), std::string::npos) << e.err;
    EXPECT_NE(e.err.find(std::to_string(ThisProcessAsHolder().pid)), std::string::npos) << e.err;
    EXPECT_EQ(ReadBytes(model), before);
    EXPECT_FALSE(fs::exists(Companion(model, ".th")));
  }
  auto p = Start(model, 1);
  EXPECT_EQ(Wait(*p).status, 0);
}

// A window on a model through a symbolic link holds the file the link leads to: a run of it by its
// own path, by the link or by a hard link to it is refused and leaves the model as it was.
TEST_F(ProgramTest, ModelOpenThroughALinkIsNotRunByAnotherName) {
  const std::string model = Example("two-span-kn-cm.vef", "store");
  const std::string before = ReadBytes(model);
  fs::create_directories(dir_.Path() / "links");
  fs::create_directories(dir_.Path() / "other");
  const std::string link = (dir_.Path() / "links" / "two-span-kn-cm.vef").string();
  const std::string hard = (dir_.Path() / "other" / "frame.vef").string();
  fs::create_symlink("../store/two-span-kn-cm.vef", link);
  fs::create_hard_link(model, hard);
  {
    ModelLock window;
    ASSERT_TRUE(window.Take(link));
    for (const std::string& path : {model, link, hard}) {
      auto p = Start(path, 1);
      const Ended e = Wait(*p);
      EXPECT_EQ(e.status, 2) << path << "\n" << e.out << e.err;
      EXPECT_EQ(ReadBytes(model), before) << path;
      EXPECT_FALSE(fs::exists(Companion(model, ".th"))) << path;
    }
  }
  EXPECT_TRUE(fs::is_symlink(link));
}

// The exit status and the mark a run saves are this run's: a model accepted by an earlier run
// that now fails with its saved options (no temporary folder for the run's work folder; a steel
// of density 0, which the readiness checks refuse) exits 1 and is saved not accepted. Run again
// as it was, it is accepted.
TEST_F(ProgramTest, AFailedRunOfAnAcceptedModelExitsOneAndClearsTheMark) {
  const std::string model = Example("two-span-kn-cm.vef");
  const auto run = [this, &model](const std::vector<std::pair<std::string, std::string>>& env,
                                  int passes = 0) {
    auto p = Start(model, passes, env);
    return Wait(*p);
  };
  const std::string accepted = "PHANTICH= DAT", notAccepted = "PHANTICH= KDAT";
  Ended e = run({}, 1);
  ASSERT_EQ(e.status, 0) << e.out << e.err;
  ASSERT_NE(ReadBytes(model).find(accepted), std::string::npos);
  e = run({{"TMPDIR", (dir_.Path() / "missing").string()}});
  EXPECT_EQ(e.status, 1) << e.out << e.err;
  EXPECT_NE(e.out.find("Có lỗi khi phân tích tính toán"), std::string::npos) << e.out;
  EXPECT_NE(ReadBytes(model).find(notAccepted), std::string::npos);
  ASSERT_EQ(run({}, 1).status, 0);
  ASSERT_NE(ReadBytes(model).find(accepted), std::string::npos);
  std::string text = ReadBytes(model);
  const std::size_t density = text.find("TLR=7.85E-5");
  ASSERT_NE(density, std::string::npos);
  text.replace(density, 11, "TLR=0");
  testsupport::WriteBytes(model, text);
  e = run({});
  EXPECT_EQ(e.status, 1) << e.out << e.err;
  EXPECT_NE(e.out.find("Có lỗi khi phân tích tính toán"), std::string::npos) << e.out;
  EXPECT_NE(ReadBytes(model).find(notAccepted), std::string::npos);
}

// A model file whose run options hold the displacement check with the stability checks
// ("PHANTICH=TH,TK,ODTT,ODCB,CV", which the options dialog never saves) is refused at the start of
// the run, naming the options in the user's language: exit 1, no pass, the model kept but not
// marked accepted.
TEST_F(ProgramTest, DisplacementCheckWithStabilityChecksIsRefused) {
  struct Case {
    const char* ini;  // "" for the default language, Vietnamese
    const char* said;
  };
  const Case cases[] = {
      {"", "Không chạy được: kiểm tra chuyển vị (CV) được chọn cùng kiểm tra ổn định ODTT, ODCB."},
      {"[MAUSAC]\r\nNGONNGU=ANH\r\n",
       "Run refused: the displacement check (CV) is chosen together with the stability check "
       "ODTT, ODCB."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    fs::create_directories(dir_.Path() / "config" / "VEK");
    testsupport::WriteBytes((dir_.Path() / "config" / "VEK" / "Vek.ini").string(), c.ini);
    const std::string model = Example("two-span-kn-cm.vef");
    std::string text = ReadBytes(model);
    const std::size_t options = text.find("PHANTICH=TH,TK,ODTT,ODCB");
    ASSERT_NE(options, std::string::npos);
    text.insert(options + 24, ",CV");
    testsupport::WriteBytes(model, text);
    auto p = Start(model, 3);
    const Ended e = Wait(*p);
    EXPECT_EQ(e.status, 1) << e.out << e.err;
    EXPECT_NE(e.out.find(c.said), std::string::npos) << e.out;
    EXPECT_EQ(e.out.find("Tính toán lần thứ"), std::string::npos) << e.out;
    EXPECT_EQ(e.out.find("Cần tăng thêm số lần lặp"), std::string::npos) << e.out;
    EXPECT_FALSE(fs::exists(Companion(model, ".th")));
    const std::string saved = ReadBytes(model);
    EXPECT_NE(saved.find("ODTT,ODCB,CV"), std::string::npos) << saved.substr(0, 200);
    EXPECT_NE(saved.find("PHANTICH= KDAT"), std::string::npos);
  }
}

// A run needs no display: started without one (and without a platform chosen), as over ssh or
// in cron, it runs.
TEST_F(ProgramTest, RunsWithoutADisplay) {
  const std::string model = Example("two-span-kn-cm.vef");
  auto p = Start(model, 1, {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  const Ended e = Wait(*p);
  EXPECT_EQ(e.status, 0) << e.out << e.err;
  EXPECT_NE(e.out.find(kAnalysisDone), std::string::npos) << e.out;
}

// A model in a folder whose name holds letters outside the Vietnamese code page runs.
TEST_F(ProgramTest, ModelInAFolderNamedOutsideTheCodePageRuns) {
  const std::string model = Example("two-span-kn-cm.vef", "Müller ñ 日本");
  auto p = Start(model, 1);
  const Ended e = Wait(*p);
  EXPECT_EQ(e.status, 0) << e.out << e.err;
  EXPECT_EQ(e.out.find("Có lỗi"), std::string::npos) << e.out;
  EXPECT_TRUE(fs::exists(Companion(model, ".th")));
}

}  // namespace
}  // namespace vek
