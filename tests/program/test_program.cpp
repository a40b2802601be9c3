// The main program as users start it, one process per window (VEK2005 --run, app/batchrun.h), all
// from the one program folder of the build.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/companion.h"
#include "common/modellock.h"
#include "common/runlog.h"
#include "common/platform/process.h"
#include "common/texts.h"
#include "run/runjournal.h"
#include "tests/support/bytes.h"
#include "tests/support/childprocess.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;

const std::string kAccepted = "Kết cấu thoả mãn điều kiện";

// A scratch folder with the user's folders of the started programs (configuration, data,
// temporary, run-time), so that nothing reaches the real ones.
class ProgramTest : public testing::Test {
 protected:
  ProgramTest() {
    for (const char* d : {"config", "data", "tmp", "runtime"}) {
      fs::create_directories(dir_.Path() / d);
      fs::permissions(dir_.Path() / d, fs::perms::owner_all);
    }
    std::ofstream(dir_.Path() / "lsan.supp") << "leak:libfontconfig.so\n";
  }
  // LSAN_OPTIONS of a child: under LeakSanitizer the system's fonts, loaded when the drawing step
  // first measures a text, leak in libfontconfig's parsing of its configuration (its own
  // allocations, not the program's): that report is left out.
  static std::string LeakOptions(const fs::path& suppressions) {
    std::string lsan = ::getenv("LSAN_OPTIONS") ? ::getenv("LSAN_OPTIONS") : "";
    return lsan + (lsan.empty() ? "" : ":") + "suppressions=" + suppressions.string();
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
    // 0 runs with the model's own run options: no pass count is given.
    QStringList arguments = {"--run", QString::fromStdString(model)};
    if (passes != 0) arguments << QString::number(passes);
    return StartWith(arguments, changes);
  }
  // The same with the arguments given.
  std::unique_ptr<QProcess> StartWith(
      const QStringList& arguments,
      const std::vector<std::pair<std::string, std::string>>& changes = {}) const {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((dir_.Path() / "config").string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((dir_.Path() / "data").string()));
    env.insert("TMPDIR", QString::fromStdString((dir_.Path() / "tmp").string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((dir_.Path() / "runtime").string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LSAN_OPTIONS", QString::fromStdString(LeakOptions(dir_.Path() / "lsan.supp")));
    for (const auto& [name, value] : changes) {
      if (value.empty())
        env.remove(QString::fromStdString(name));
      else
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    p->setProcessEnvironment(env);
    if (!workDir_.empty()) p->setWorkingDirectory(QString::fromStdString(workDir_));
    p->start(QString::fromStdString(std::string(VEK_BIN_DIR) + "/VEK2005"), arguments);
    return p;
  }
  // Starts the program on a model (its own run options) as a shell would, its signals at their
  // defaults, in a child process: the user's folders in `folders` (config, data, tmp, runtime),
  // its output to `out` (`unused` closed in the child; its standard error to `err` where given),
  // and as a co-worker (another user in the shared group, umask 022) where asked. The child's
  // number.
  pid_t Spawn(const std::string& model, const fs::path& folders, int out, int unused,
              bool coWorker = false, int err = -1) const {
    const pid_t child = ::fork();
    if (child != 0) return child;
    testsupport::DefaultSignals();
    const gid_t groups[] = {testsupport::kSharedGroup};
    if (coWorker && (::setgroups(1, groups) != 0 || ::setgid(testsupport::kOtherGroup) != 0 ||
                     ::setuid(testsupport::kOtherUser) != 0))
      ::_exit(101);
    ::umask(022);
    if (unused >= 0) ::close(unused);
    ::dup2(out, 1);
    ::dup2(err >= 0 ? err : out, 2);
    const std::pair<const char*, const char*> variables[] = {{"XDG_CONFIG_HOME", "config"},
                                                             {"XDG_DATA_HOME", "data"},
                                                             {"TMPDIR", "tmp"},
                                                             {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [name, folder] : variables) ::setenv(name, (folders / folder).c_str(), 1);
    ::setenv("HOME", folders.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The fonts' leak in libfontconfig is left out (LeakOptions), a co-worker's too.
    const fs::path suppressions =
        fs::exists(folders / "lsan.supp") ? folders / "lsan.supp" : dir_.Path() / "lsan.supp";
    ::setenv("LSAN_OPTIONS", LeakOptions(suppressions).c_str(), 1);
    ::alarm(testsupport::kChildSeconds);
    ::execl(program_.c_str(), program_.c_str(), "--run", model.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(103);
  }
  // Whether a user who is neither the owner nor in the group of the folders on the way reaches
  // `path`: every folder from the root on lets others through.
  static bool OthersReach(const fs::path& path) {
    for (fs::path p = fs::absolute(path).parent_path();; p = p.parent_path()) {
      struct stat st {};
      if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
      if (p == p.root_path()) return true;
    }
  }
  // The program where a co-worker can start it: the build's own, or, where a co-worker cannot
  // reach the build (a checkout in a home folder of mode 0700), the program folder without the
  // test binaries linked (or copied) into the scratch folder. "" when neither can be reached.
  std::string ProgramACoWorkerReaches() const {
    const fs::path bin = VEK_BIN_DIR;
    if (OthersReach(bin / "VEK2005")) return (bin / "VEK2005").string();
    const fs::path copy = dir_.Path() / "program";
    std::error_code ec;
    fs::create_directories(copy, ec);
    if (ec || !OthersReach(copy / "VEK2005")) return "";
    for (const auto& entry : fs::directory_iterator(bin)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("test_", 0) == 0 || name.rfind("bench_", 0) == 0) continue;
      fs::copy(entry.path(), copy / name,
               fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
      if (ec)  // another file system
        fs::copy(entry.path(), copy / name,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
      if (ec) return "";
    }
    return (copy / "VEK2005").string();
  }
  // A team's project folder "team" (the group "projects", setgid, no sticky bit) holding a copy
  // of an example of the given mode, run once by this user with the usual umask 022; the
  // co-worker's own folders, and the program it starts (program_, "" where it reaches none).
  // The model's path.
  std::string TeamModelRunOnce(mode_t mode) {
    using testsupport::kOtherGroup;
    using testsupport::kOtherUser;
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_exec |
                                     fs::perms::others_exec);
    const fs::path team = dir_.Path() / "team";
    fs::create_directories(team);
    EXPECT_EQ(::chown(team.c_str(), 0, testsupport::kSharedGroup), 0);
    EXPECT_EQ(::chmod(team.c_str(), 02775), 0);
    const std::string model = Example("two-span-kn-cm.vef", "team");
    EXPECT_EQ(::chmod(model.c_str(), mode), 0);
    const mode_t mask = ::umask(022);
    auto first = Start(model, 0);
    const Ended e = Wait(*first);
    ::umask(mask);
    EXPECT_EQ(e.status, 0) << e.out << e.err;
    EXPECT_TRUE(fs::exists(Companion(model, ".th")));
    for (const char* d : {"", "config", "data", "tmp", "runtime"}) {
      const fs::path folder = dir_.Path() / "co-worker" / d;
      fs::create_directories(folder);
      EXPECT_EQ(::chown(folder.c_str(), kOtherUser, kOtherGroup), 0);
      EXPECT_EQ(::chmod(folder.c_str(), 0700), 0);
    }
    program_ = ProgramACoWorkerReaches();
    return model;
  }
  // Runs the model as the co-worker (umask 022); its wait status in `status`, and what it said.
  std::string RunAsCoWorker(const std::string& model, int& status) const {
    const fs::path home = dir_.Path() / "co-worker";
    {
      std::ofstream supp(home / "lsan.supp");
      supp << "leak:libfontconfig.so\n";
    }
    const std::string out = (home / "run.out").string();
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    const pid_t child = Spawn(model, home, fd, -1, true);
    ::close(fd);
    EXPECT_GE(child, 0);
    status = testsupport::WaitForChild(child, testsupport::kChildSeconds + 30);
    return ReadBytes(out);
  }
  struct Ended {
    int status = -1;
    std::string out, err;
  };
  // Every entry of the model's folder, by name, with its bytes ("<folder>" for a folder).
  static std::map<std::string, std::string> FilesBeside(const std::string& model) {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : fs::directory_iterator(fs::path(model).parent_path()))
      bytes[entry.path().filename().string()] =
          entry.is_directory() ? "<folder>" : ReadBytes(entry.path().string());
    return bytes;
  }
  // Runs the program on a model as Spawn starts it, its standard output to `out` (where -1, with
  // its standard error) and its standard error to a file: the wait status (not the exit status)
  // and, in `err`, what reached the file.
  Ended RunSpawned(const std::string& model, int out = -1) const {
    const std::string file = (dir_.Path() / "run.said").string();
    const int said = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Ended e;
    if (said < 0) return e;
    const pid_t child = Spawn(model, dir_.Path(), out >= 0 ? out : said, -1, false, said);
    ::close(said);
    if (child < 0) return e;
    e.status = testsupport::WaitForChild(child);
    e.err = ReadBytes(file);
    return e;
  }
  // Whether the process `pid` has come to a stop point of VEK_STOP_AT "<point>:STOP" (paused
  // until a SIGCONT), awaited up to two minutes.
  static bool Paused(qint64 pid) {
    for (int tenths = 0; tenths < 1200; ++tenths) {
      const std::optional<bool> stopped = Stopped(pid);
      if (!stopped) return false;  // ended
      if (*stopped) return true;
      ::usleep(100000);
    }
    return false;
  }
  // Whether the process `pid` is stopped now (nothing when it has ended).
  static std::optional<bool> Stopped(qint64 pid) {
    const std::string line = ReadBytes("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) return std::nullopt;
    return line.compare(end, 3, ") T") == 0;
  }
  // As Wait, for a run let go on from its stop point: a run that stops again (held a second time)
  // would wait for ever, so it is ended and the wait fails at once, saying so.
  static Ended WaitPastStop(QProcess& p, int milliseconds) {
    Ended e;
    for (int waited = 0; waited < milliseconds; waited += 500) {
      if (p.waitForFinished(500)) {
        if (p.exitStatus() != QProcess::NormalExit) return e;
        e.status = p.exitCode();
        e.out = p.readAllStandardOutput().toStdString();
        e.err = p.readAllStandardError().toStdString();
        return e;
      }
      // Stopped twice in a row, a second apart: held again (a SIGCONT just sent has woken it).
      if (Stopped(p.processId()).value_or(false)) {
        ::sleep(1);
        if (Stopped(p.processId()).value_or(false)) {
          e.err = "the run stopped again after it was let go on";
          break;
        }
      }
    }
    if (e.err.empty()) e.err = "the run did not end in " + std::to_string(milliseconds) + " ms";
    p.kill();
    p.waitForFinished();
    return e;
  }
  static Ended Wait(QProcess& p, int milliseconds = 600000) {
    Ended e;
    if (!p.waitForFinished(milliseconds) || p.exitStatus() != QProcess::NormalExit) return e;
    e.status = p.exitCode();
    e.out = p.readAllStandardOutput().toStdString();
    e.err = p.readAllStandardError().toStdString();
    return e;
  }
  // A text of the English table (the language of standard error), the test's table kept.
  static std::string InEnglish(std::int32_t id, std::initializer_list<std::string_view> args) {
    std::vector<TextEntry> english = BuiltInTable(kTableEnglish);
    for (const TextEntry& e : english) {
      if (e.id != id) continue;
      std::string text = e.text;
      for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string mark = "%" + std::to_string(k + 1);
        if (const std::size_t at = text.find(mark); at != std::string::npos)
          text.replace(at, mark.size(), *(args.begin() + k));
      }
      return text;
    }
    return "";
  }
  testsupport::ScratchDir dir_;
  // The current folder of the programs StartWith starts ("" for the test's own).
  std::string workDir_;
  // The program the children of Spawn run.
  std::string program_ = std::string(VEK_BIN_DIR) + "/VEK2005";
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
      EXPECT_NE(e.out.find(kAccepted), std::string::npos) << e.out;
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

// A run over a model that an earlier run accepted, refused by its readiness checks (a steel of
// density 0, a crane the crane table lacks, a bar of zero length) or without a work folder of its
// own ($TMPDIR missing, a plain file, not writable), writes nothing: every file beside the model
// stays byte for byte as it was, the model still marked accepted, and nothing is written in the
// current folder either. Standard error has one line with the reason, in English as every line
// there, and says no step failed.
// Run again as it was, the model is accepted.
TEST_F(ProgramTest, ARefusedOrUnstartedRunOverAnAcceptedModelWritesNothing) {
  const fs::path cwd = dir_.Path() / "cwd";
  fs::create_directories(cwd);
  workDir_ = cwd.string();
  const fs::path plain = dir_.Path() / "plain";
  testsupport::WriteBytes(plain.string(), "");
  struct Case {
    const char* model;
    const char* from;  // a text of the model replaced by `to` ("" for none)
    const char* to;
    std::string tmp;  // TMPDIR ("" for the test's own)
    int status;
    const char* said;  // on standard error, after the model's path
    const char* from2;  // a second text replaced ("" for none)
    const char* to2;
  };
  const Case cases[] = {
      {"two-span-kn-cm.vef", "TLR=7.85E-5", "TLR=0", "", 1,
       ": run refused, nothing written: Error! The materials have faults: Material BCT3KPC61-T: "
       "the modulus of elasticity and the unit weight must be greater than 0.\n", "", ""},
      {"portal-24m-crane.vef", "CT5T    5    0.5", "CT5T    8    0.5", "", 4,
       ": crane beams not computed: bar 7 (crane \"CT5T\")", "", ""},
      {"portal-24m.vef", "       4      24.000       0.000       0.000",
       "       4      24.000       0.000       7.500", "", 1,
       ": run refused, nothing written: Error! The frame geometry has faults: Frame 4: ", "", ""},
      // A load case with no line in the combination section whose name names no kind: once left
      // out of the design, or taken for a second dead load.
      {"portal-24m.vef", "THTAI 4 GIOX<= 0", "THTAI 4 GIOTRAI 0", "", 1,
       ": run refused, nothing written: Load case 4 \"GIOTRAI\" has no kind: the combination "
       "section TOHOPTAI (KTH=1) has no line for it and its name names none; give its kind there "
       "(\"4=TT\", \"4=HT1\", ...) or in the load case kinds dialog.\n",
       "    4=GX2      HSTH=1.00,0.90,0.00,0.00\r\n", ""},
      {"portal-24m.vef", "", "", (dir_.Path() / "missing").string(), 2, ": ", "", ""},
      {"portal-24m.vef", "", "", plain.string(), 2, ": ", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.to + c.tmp);
    const std::string model = Example(c.model, "accepted");
    for (const char* ext : {".td", ".khu", ".con", ".dxf", ".tdt"})
      fs::remove(Companion(model, ext));
    Ended e = Wait(*Start(model, 0));
    ASSERT_EQ(e.status, 0) << e.out << e.err;
    const std::string text = ReadBytes(model);
    ASSERT_NE(text.find("PHANTICH= DAT"), std::string::npos);
    if (*c.from) {
      std::string edited = text;
      const std::size_t at = edited.find(c.from);
      ASSERT_NE(at, std::string::npos);
      edited.replace(at, std::strlen(c.from), c.to);
      if (*c.from2) {
        const std::size_t at2 = edited.find(c.from2);
        ASSERT_NE(at2, std::string::npos);
        edited.replace(at2, std::strlen(c.from2), c.to2);
      }
      testsupport::WriteBytes(model, edited);
    }
    const auto before = FilesBeside(model);
    std::vector<std::pair<std::string, std::string>> env;
    if (!c.tmp.empty()) env.emplace_back("TMPDIR", c.tmp);
    e = Wait(*Start(model, 0, env));
    EXPECT_EQ(e.status, c.status) << e.out << e.err;
    EXPECT_NE(e.err.find(model + c.said), std::string::npos) << e.err;
    EXPECT_EQ(e.err.find("failed"), std::string::npos) << e.err;
    EXPECT_TRUE(FilesBeside(model) == before);
    EXPECT_TRUE(fs::is_empty(cwd));
    if (c.status == 2) {
      EXPECT_NE(e.err.find("the run was not started"), std::string::npos) << e.err;
      EXPECT_EQ(e.out.find("Tính toán lần thứ"), std::string::npos) << e.out;
    }
    if (*c.from) testsupport::WriteBytes(model, text);
    EXPECT_EQ(Wait(*Start(model, 0)).status, 0);
    EXPECT_NE(ReadBytes(model).find("PHANTICH= DAT"), std::string::npos);
  }
}

// A model file whose run options hold the displacement check with the stability checks
// ("PHANTICH=TH,TK,ODTT,ODCB,CV", which the options dialog never saves) is run, not refused: the
// two-span example's check holds its stability checks and its limits DX 4, DY 7.2 cm, and is
// accepted with the largest displacements named within them.
TEST_F(ProgramTest, DisplacementCheckWithStabilityChecksHoldsBoth) {
  const std::string model = Example("two-span-kn-cm.vef");
  std::string text = ReadBytes(model);
  const std::size_t options = text.find("ODTT,ODCB NGAM");
  ASSERT_NE(options, std::string::npos);
  text.insert(options + 9, ",CV");
  testsupport::WriteBytes(model, text);
  auto p = Start(model, 0);
  const Ended e = Wait(*p);
  EXPECT_EQ(e.status, 0) << e.out << e.err;
  EXPECT_NE(e.out.find("Kết cấu thoả mãn điều kiện: Khả năng chịu lực + ổn định"),
            std::string::npos)
      << e.out;
  EXPECT_NE(e.out.find(" cm <= DX = 4.00 cm."), std::string::npos) << e.out;
  EXPECT_NE(e.out.find(" cm <= DY = 7.20 cm."), std::string::npos) << e.out;
  const std::string saved = ReadBytes(model);
  EXPECT_NE(saved.find("ODTT,ODCB,CV"), std::string::npos) << saved.substr(0, 200);
  EXPECT_NE(saved.find("PHANTICH= DAT"), std::string::npos);
}

// The crane example with its crane of 8 t, a capacity the crane table lacks (it has 5, 10, 15, 20,
// 30, 50, 75, 100, 125, 150, 200 and 250 t): the model is refused at the readiness checks with
// its line naming the bar, the crane and the table's capacities, and the run exits with the
// status of crane beams not computed (4), no pass made and no solver input written, the model saved
// not marked accepted.
TEST_F(ProgramTest, CraneNotInTheCraneTableIsRefused) {
  const std::string model = Example("portal-24m-crane.vef");
  std::string text = ReadBytes(model);
  const std::size_t crane = text.find("CT5T    5    0.5");
  ASSERT_NE(crane, std::string::npos);
  text.replace(crane, 16, "CT5T    8    0.5");
  testsupport::WriteBytes(model, text);
  auto p = Start(model, 3);
  const Ended e = Wait(*p);
  EXPECT_EQ(e.status, 4) << e.out << e.err;
  EXPECT_NE(e.out.find(" + Thanh 7: cầu trục CT5T sức trục 8 T không có trong bảng cầu trục "),
            std::string::npos)
      << e.out;
  EXPECT_NE(e.out.find(", bảng chỉ có sức trục 5, 10, 15, 20, 30, 50, 75, 100, 125, 150, 200, "
                       "250 T. Không tính được dầm cầu trục và tải trọng cầu trục"),
            std::string::npos)
      << e.out;
  EXPECT_EQ(e.out.find("Tính toán lần thứ"), std::string::npos) << e.out;
  EXPECT_FALSE(fs::exists(Companion(model, ".s2k")));
  EXPECT_NE(ReadBytes(model).find("PHANTICH= KDAT"), std::string::npos);
}

// A crane whose runway beam the library cannot size (a frame spacing of 0.1 mm, the beam's span):
// the model opens, the run stops with the status of crane beams not computed (4), and every line
// it says on standard error names the model and is in English, the library's message included.
TEST_F(ProgramTest, ACraneBeamThatCannotBeSizedIsSaidInEnglishNamingTheModel) {
  const std::string model = Example("portal-24m-crane.vef");
  std::string text = ReadBytes(model);
  const std::size_t crane = text.find("CT5T    5    0.5    6 ");
  ASSERT_NE(crane, std::string::npos);
  text.replace(crane, 22, "CT5T    5    0.5    0.0001 ");
  testsupport::WriteBytes(model, text);
  auto p = Start(model, 1);
  const Ended e = Wait(*p);
  EXPECT_EQ(e.status, 4) << e.out << e.err;
  ASSERT_FALSE(e.err.empty());
  std::size_t from = 0;
  while (from < e.err.size()) {
    const std::size_t end = std::min(e.err.find('\n', from), e.err.size());
    const std::string line = e.err.substr(from, end - from);
    EXPECT_EQ(line.rfind(model + ": ", 0), 0u) << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << line;
    from = end + 1;
  }
  EXPECT_NE(e.err.find(model + ": Error! Please check the data.\n"), std::string::npos) << e.err;
  EXPECT_NE(e.err.find(model + ": The crane runway beam of bar 7 (crane CT5T) could not be sized."),
            std::string::npos)
      << e.err;
}

// A run needs no display: started without one (and without a platform chosen or a run-time
// folder), as over ssh or in cron, or with one set that cannot be reached (a forwarded display
// gone), it runs, and says nothing on standard error.
TEST_F(ProgramTest, RunsWithoutADisplay) {
  const std::string model = Example("two-span-kn-cm.vef");
  for (const char* display : {"", ":97"}) {
    SCOPED_TRACE(std::string("DISPLAY=") + display);
    auto p = Start(model, 1,
                   {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", display}, {"WAYLAND_DISPLAY", ""},
                    {"XDG_RUNTIME_DIR", ""}});
    const Ended e = Wait(*p);
    EXPECT_EQ(e.status, 0) << e.out << e.err;
    EXPECT_NE(e.out.find(kAccepted), std::string::npos) << e.out;
    EXPECT_EQ(e.err, "");
  }
}

// A model file damaged by hand is not run and not saved: the run ends with status 2, the read
// error on standard error names the file and the line, and the file stays byte for byte.
TEST_F(ProgramTest, ADamagedModelIsNeitherRunNorSaved) {
  const std::string model = Example("portal-24m.vef");
  const std::string golden = ReadBytes(model);
  const std::pair<const char*, const char*> damages[] = {
      {"THTAI 2 HOATTAI1 0", "THTAI  2 HOATTAI1 0"},
      {"KIEULK", "KlEULK"},
      {"TKTHANH", "TKTHANHH"},
      {"GX=6,0.8", "GX=6,0,8"},
      {"PX=1.3", "PX=0"},
  };
  for (const auto& [from, to] : damages) {
    std::string text = golden;
    text.replace(text.find(from), std::string_view(from).size(), to);
    testsupport::WriteBytes(model, text);
    auto p = Start(model, 0);
    const Ended e = Wait(*p);
    EXPECT_EQ(e.status, 2) << to << "\n" << e.out << e.err;
    EXPECT_NE(e.err.find(model), std::string::npos) << e.err;
    // In English, as every line on standard error, whatever the language of "Vek.ini".
    EXPECT_NE(e.err.find(" (file " + model + ")"), std::string::npos) << e.err;
    EXPECT_EQ(ReadBytes(model), text) << to;
    EXPECT_FALSE(fs::exists(Companion(model, ".td"))) << to;
  }
}

// An argument list a run does not take (no model, a pass count that is not a whole number, more
// arguments) and any option other than "--run" first and "--help" alone (a misspelt "--run", one
// after the model, Qt's own "-platform") end at once with the usage on standard error and exit
// status 2, touching neither the model nor its lock, without a display as with one: no window is
// started. "--help" gives the usage without a display.
TEST_F(ProgramTest, ArgumentsARunDoesNotTakeEndAtOnceWithTheUsage) {
  const std::string model = Example("two-span-kn-cm.vef");
  const QString m = QString::fromStdString(model);
  const std::string before = ReadBytes(model);
  const std::vector<std::pair<std::string, std::string>> noDisplay = {
      {"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  const QStringList refused[] = {
      {"--run"}, {"--run", ""}, {"--run", m, "two"}, {"--run", m, "-1"}, {"--run", m, "2x"},
      // Pass counts beyond the run options' 1 to 20, which the save would write into the model.
      {"--run", m, "21"}, {"--run", m, "999999"}, {"--run", m, "05"}, {"--run", m, "0"},
      {"--run", m, "1", "extra"}, {"--run", m, "1", "-platform", "offscreen"}, {"--run", m, ""},
      {"--run", "-reverse"},  // an option Qt takes out of the list
      {"--bogus"}, {"--Run", m}, {"-run", m}, {m, "--run"}, {"-platform", "offscreen", "--run", m},
      {"--help", m}, {"--run", "--run", m}};
  for (const QStringList& args : refused) {
    for (const auto& env : {std::vector<std::pair<std::string, std::string>>{}, noDisplay}) {
      auto p = StartWith(args, env);
      const Ended e = Wait(*p, 60000);
      const std::string shown = args.join(' ').toStdString();
      EXPECT_EQ(e.status, 2) << shown << "\n" << e.out << e.err;
      EXPECT_NE(e.err.find("Usage: VEK2005 [<model.vef>]"), std::string::npos) << shown << e.err;
      EXPECT_NE(e.err.find("VEK2005 --run <model.vef> [<passes>]"), std::string::npos) << e.err;
      EXPECT_EQ(e.out, "") << shown;
    }
  }
  EXPECT_EQ(ReadBytes(model), before);
  EXPECT_FALSE(fs::exists(ModelLockFile(model)));
  EXPECT_FALSE(fs::exists(Companion(model, ".th")));
  auto help = StartWith({"--help"}, noDisplay);
  const Ended e = Wait(*help, 60000);
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_NE(e.out.find("VEK2005 --run <model.vef> [<passes>]"), std::string::npos) << e.out;
  EXPECT_NE(e.out.find("Exit status: 0"), std::string::npos) << e.out;
}

// Ctrl-C (SIGINT), SIGTERM, SIGHUP and a closed pipe of the log (SIGPIPE, as `VEK2005 --run m.vef
// | head` gives) end a run with its lock and its work folder removed and the model as it was. For
// the first three the run is held midway: paused once its frame is solved (VEK_STOP_AT
// "solved:STOP"), the signal sent from outside, then let go on.
TEST_F(ProgramTest, ASignalEndsARunWithItsLockAndWorkFolderRemoved) {
  const auto runFolders = [this] {
    int folders = 0;
    for (const auto& e : fs::directory_iterator(dir_.Path() / "tmp"))
      folders += e.path().filename().string().rfind("vek-run-", 0) == 0;
    return folders;
  };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(signal);
    const std::string model = Example("portal-24m.vef");
    const std::string before = ReadBytes(model);
    // Started as a shell starts it, its signals at their defaults (QProcess leaves SIGPIPE
    // ignored in its children, nohup SIGHUP); for SIGPIPE its output into a pipe whose reader has
    // gone: the run's first log line meets no reader.
    int out = -1, unused = -1;
    if (signal == SIGPIPE) {
      int fds[2];
      ASSERT_EQ(::pipe(fds), 0);
      unused = fds[0];
      out = fds[1];
    } else {
      ::setenv("VEK_STOP_AT", "solved:STOP", 1);
      out = ::open((dir_.Path() / "run.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ASSERT_GE(out, 0);
    }
    const pid_t child = Spawn(model, dir_.Path(), out, unused);
    ::unsetenv("VEK_STOP_AT");
    ASSERT_GE(child, 0);
    if (unused >= 0) ::close(unused);
    ::close(out);
    if (signal != SIGPIPE) {
      // The run holds its lock and its work folder while it is paused.
      const bool paused = Paused(child);
      EXPECT_TRUE(paused && fs::exists(ModelLockFile(model)) && runFolders() > 0);
      ::kill(child, signal);
      ::kill(child, SIGCONT);
    }
    const int status = testsupport::WaitForChild(child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_FALSE(fs::exists(ModelLockFile(model)));
    EXPECT_EQ(ReadBytes(model), before);
    EXPECT_EQ(runFolders(), 0);
  }
}

// A model accepted by an earlier run, then changed (a larger live load), with what it takes to
// check what a run of it leaves: the folder as the earlier run left it (A) and as a finished run
// of the changed model leaves it (B), which differ in the run's results.
class StoppedRunTest : public ProgramTest {
 protected:
  using Files = std::map<std::string, std::string>;
  void SetUp() override {
    // The program's texts are in Vietnamese (no "Vek.ini" tells otherwise): the test's are too.
    LoadLanguageTable(kTableVietnamese);
    model_ = Example("portal-24m.vef");
    ASSERT_EQ(RunSpawned(model_).status, 0);
    std::string text = ReadBytes(model_);
    const std::size_t load = text.find("QT=0,1,0,0,-0.234");
    ASSERT_NE(load, std::string::npos);
    text.replace(load, 17, "QT=0,1,0,0,-0.250");
    testsupport::WriteBytes(model_, text);
    earlier_ = FilesBeside(model_);
    ASSERT_NE(ReadBytes(model_).find("PHANTICH= DAT"), std::string::npos);
    const Ended e = RunSpawned(model_);
    ASSERT_EQ(e.status, 0) << e.err;
    finished_ = FilesBeside(model_);
    // The forces of the load case changed, and the model (its run count) with them.
    for (const char* name : {"portal-24m.nlt", "portal-24m.n2", "portal-24m.vef"})
      ASSERT_TRUE(finished_[name] != earlier_[name]) << name;
  }
  // Puts the earlier run's files back as they were (A).
  void Earlier() const {
    for (const auto& entry : fs::directory_iterator(fs::path(model_).parent_path()))
      fs::remove_all(entry.path());
    for (const auto& [name, bytes] : earlier_)
      testsupport::WriteBytes((fs::path(model_).parent_path() / name).string(), bytes);
  }
  // The names of the files that differ between two sets, for the message of a failure.
  static std::string Differences(const Files& now, const Files& expected) {
    std::string names;
    for (const auto& [name, bytes] : now)
      if (!expected.count(name) || expected.at(name) != bytes) names += " " + name;
    for (const auto& [name, bytes] : expected)
      if (!now.count(name)) names += " -" + name;
    return names;
  }
  // What the next start of the model does first (RecoverInterruptedRun), as the program started
  // with the run's temporary folder does it.
  std::string RecoverAsTheNextStart() const {
    const char* old = ::getenv("TMPDIR");
    const std::optional<std::string> was = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TMPDIR", (dir_.Path() / "tmp").c_str(), 1);
    const std::string line = Say(RecoverInterruptedRun(model_));
    if (was)
      ::setenv("TMPDIR", was->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    return line;
  }
  // Runs the model as a shell starts it, the variable `name` set to `value` for it.
  Ended RunWith(const char* name, const std::string& value) const {
    ::setenv(name, value.c_str(), 1);
    const Ended e = RunSpawned(model_);
    ::unsetenv(name);
    return e;
  }
  // What no run may leave: the lock, the journal, a temporary file beside the model, a run folder
  // (a killed run's is removed by the next start).
  void ExpectNothingLeft() const {
    EXPECT_FALSE(fs::exists(ModelLockFile(model_)));
    for (const auto& entry : fs::directory_iterator(fs::path(model_).parent_path()))
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    for (const auto& entry : fs::directory_iterator(dir_.Path() / "tmp"))
      EXPECT_NE(entry.path().filename().string().rfind("vek-run-", 0), 0u) << entry.path();
  }
  // Runs the model held at each stop point of `points`, where `as` makes the swap (0 when it was
  // made; as this user, or as a co-worker) of the model's name, the journal folder or the model's
  // folder for a link to someone else's file or folder outside it: the run ends by itself (never
  // held again), and nothing outside the folder changes.
  void SwapNamesAtStopPoints(std::initializer_list<const char*> points,
                             const std::function<int(const std::function<int()>&)>& as) {
    const fs::path folder = fs::path(model_).parent_path(), outside = dir_.Path() / "elsewhere";
    const fs::path moved = folder.string() + ".moved";
    const std::string modelName = fs::path(model_).filename().string();
    const std::string journalName = fs::path(RunJournalFolder(model_)).filename().string();
    enum class Swap { Model, Journal, Folder };
    const std::pair<Swap, const char*> swaps[] = {
        {Swap::Model, "the model"}, {Swap::Journal, "the journal folder"}, {Swap::Folder, "the folder"}};
    // Someone else's files under every name the run writes, removes or looks at (the solver's
    // work files too, which a finished run removes: its log, its output), its journal's and the
    // model's.
    Files theirs;
    for (const auto& [name, bytes] : finished_) theirs[name] = "someone else's " + name;
    for (const std::string& ext : SolverWorkExtensions())
      theirs[fs::path(BaseNameOf(model_) + ext).filename().string()] = "someone else's " + ext;
    for (const char* name : {"#made", "#journal", "#done"}) theirs[name] = name;
    for (const auto& [swap, what] : swaps)
      for (const char* point : points) {
        // (A run at its end has let its journal go: there is none to swap.)
        if (swap == Swap::Journal && std::string_view(point) == "ended") continue;
        SCOPED_TRACE(std::string(what) + " at " + point);
        Earlier();
        fs::remove_all(outside);
        fs::create_directories(outside);
        for (const auto& [name, bytes] : theirs) testsupport::WriteBytes((outside / name).string(), bytes);
        auto run = Start(model_, 0, {{"VEK_STOP_AT", std::string(point) + ":STOP"}});
        ASSERT_TRUE(run->waitForStarted());
        ASSERT_TRUE(Paused(run->processId())) << run->readAllStandardError().toStdString();
        const int swapped = as([&] {
          const auto link = [](const fs::path& to, const fs::path& at) {
            return ::symlink(to.c_str(), at.c_str()) == 0 ? 0 : errno;
          };
          const auto rename = [](const fs::path& from, const fs::path& to) {
            return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
          };
          if (swap == Swap::Model) {
            if (const int e = link(outside / modelName, folder / "planted")) return e;
            return rename(folder / "planted", folder / modelName);
          }
          const fs::path away = swap == Swap::Journal ? folder / "moved journal" : moved;
          const fs::path at = swap == Swap::Journal ? folder / journalName : folder;
          if (const int e = rename(at, away)) return e;
          return link(outside, at);
        });
        ::kill(static_cast<pid_t>(run->processId()), SIGCONT);
        EXPECT_EQ(swapped, 0) << std::strerror(swapped);
        const Ended e = WaitPastStop(*run, 120000);
        EXPECT_GE(e.status, 0) << e.err;
        Files now;
        for (const auto& entry : fs::directory_iterator(outside))
          now[entry.path().filename().string()] = ReadBytes(entry.path().string());
        EXPECT_TRUE(now == theirs) << Differences(now, theirs);
        if (swap == Swap::Folder) {
          // The files of the same names in the folder the link leads to decided nothing: the run
          // ended as it would have, its folder (now moved) as a finished run leaves it.
          EXPECT_EQ(e.status, 0) << e.err;
          const Files ran = FilesBeside((moved / modelName).string());
          EXPECT_TRUE(ran == finished_) << Differences(ran, finished_);
          fs::remove(folder);
          fs::rename(moved, folder);
        } else if (swap == Swap::Journal) {
          fs::remove(folder / journalName);
          fs::remove_all(folder / "moved journal");
        }
        fs::remove(folder / modelName);
        ExpectNothingLeft();
      }
  }
  std::string model_;
  Files earlier_, finished_;
};

// A run of the accepted model stopped at named moments (the test's stop points: the earlier files
// kept, a solver step, a design step, the connection step, the drawing step, the model saved, the
// run's files let go) by Ctrl-C, SIGTERM, SIGHUP or SIGKILL leaves the folder as the earlier run
// left it, byte for byte, or, stopped after its end, as the finished run leaves it; never a mix.
// Ended by a signal the run puts the files back itself; killed, the next start does, in one line.
// No lock, journal, temporary file or run folder stays.
TEST_F(StoppedRunTest, AStoppedRunLeavesTheEarlierOrTheFinishedRunsFiles) {
  struct Stop {
    const char* point;
    int signal;
  };
  const Stop stops[] = {
      {"kept", SIGINT},        {"solved", SIGINT},   {"connections", SIGINT}, {"saved", SIGINT},
      {"ended", SIGINT},       {"solved", SIGTERM},  {"designed", SIGTERM},   {"drawing", SIGTERM},
      {"saved", SIGTERM},      {"kept", SIGHUP},     {"designed", SIGHUP},    {"connections", SIGHUP},
      {"ended", SIGHUP},       {"solved", SIGKILL},  {"designed", SIGKILL},   {"drawing", SIGKILL},
      {"saved", SIGKILL},      {"ended", SIGKILL}};
  const std::map<int, std::string> names = {
      {SIGINT, "INT"}, {SIGTERM, "TERM"}, {SIGHUP, "HUP"}, {SIGKILL, "KILL"}};
  const std::string restored =
      FormatText(kTextFoundInterruptedRun, {model_, GetText(kTextEarlierRestored)});
  for (const Stop& stop : stops) {
    SCOPED_TRACE(std::string(stop.point) + ":" + names.at(stop.signal));
    Earlier();
    const Ended e = RunWith("VEK_STOP_AT", std::string(stop.point) + ":" + names.at(stop.signal));
    ASSERT_TRUE(WIFSIGNALED(e.status) && WTERMSIG(e.status) == stop.signal) << e.status << e.err;
    const bool ended = std::string(stop.point) == "ended";
    const Files& expected = ended ? finished_ : earlier_;
    if (stop.signal == SIGKILL) {
      // The next start finds what the killed run left and rolls it back.
      EXPECT_EQ(RecoverAsTheNextStart(), ended ? std::string() : restored);
      EXPECT_FALSE(fs::exists(RunJournalFolder(model_)));
      fs::remove(ModelLockFile(model_));  // the killed run's: its holder has gone
    }
    const Files now = FilesBeside(model_);
    EXPECT_TRUE(now == expected) << Differences(now, expected);
    ExpectNothingLeft();
  }
  // Killed, then run again: the next run says what it found and ends as a finished run does.
  Earlier();
  ASSERT_TRUE(WIFSIGNALED(RunWith("VEK_STOP_AT", "designed:KILL").status));
  const Ended next = RunSpawned(model_);
  EXPECT_EQ(next.status, 0) << next.err;
  // Standard error speaks English whatever the language of the run log.
  EXPECT_NE(next.err.find("found an interrupted run of " + model_ +
                          "; the earlier run's files restored"),
            std::string::npos)
      << next.err;
  const Files now = FilesBeside(model_);
  EXPECT_TRUE(now == finished_) << Differences(now, finished_);
  ExpectNothingLeft();
}

// Real signals at moments of a run that nothing holds, each awaited as it comes (a poll with a
// deadline; a moment that never comes fails the test): the run's work folder made (before its
// journal stands), its journal standing, its first result files written (".n1", the solver's) and
// its design results written (".nlt"). Whenever the signal comes, the run ends by it or has ended
// well, and the folder holds the earlier run's files or, after a finished run, the finished run's
// (a killed run's rolled back by the next start, which also removes the killed run's work folder
// whatever the moment).
TEST_F(StoppedRunTest, ASignalAtAnyMomentLeavesOneRunsFiles) {
  const fs::path folder = fs::path(model_).parent_path(), tmp = dir_.Path() / "tmp";
  // The inode of a file beside the model ("" when it is not there): written again, another.
  const auto inode = [&folder](const char* name) {
    struct stat st {};
    return ::stat((folder / name).c_str(), &st) == 0 ? std::to_string(st.st_ino) : std::string();
  };
  const auto runFolderMade = [&tmp] {
    for (const auto& e : fs::directory_iterator(tmp))
      if (e.path().filename().string().rfind("vek-run-", 0) == 0) return true;
    return false;
  };
  struct Moment {
    const char* name;
    const char* written;  // the file whose writing is the moment; nullptr: another sign
  };
  const Moment moments[] = {{"work folder made", nullptr}, {"journal", nullptr},
                            {"solver results", "portal-24m.n1"}, {"design results", "portal-24m.nlt"}};
  const std::string journalFile = (fs::path(RunJournalFolder(model_)) / "#journal").string();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    for (const Moment& moment : moments) {
      SCOPED_TRACE(std::to_string(signal) + " at " + moment.name);
      Earlier();
      const std::string before = moment.written ? inode(moment.written) : std::string();
      const auto reached = [&] {
        if (moment.written) return inode(moment.written) != before;
        if (std::string(moment.name) == "journal") return fs::exists(journalFile);
        return runFolderMade();
      };
      const int out = ::open((dir_.Path() / "run.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ASSERT_GE(out, 0);
      const pid_t child = Spawn(model_, dir_.Path(), out, -1);
      ::close(out);
      ASSERT_GE(child, 0);
      // The moment comes within the deadline, or the run has ended without it (a failure).
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
      bool came = false, ended = false;
      int status = 0;
      while (!came && !ended && std::chrono::steady_clock::now() < deadline) {
        came = reached();
        if (!came) ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!came && !ended) ::usleep(500);  // the next look
      }
      if (!ended) {
        ::kill(child, signal);
        status = testsupport::WaitForChild(child);
      }
      ASSERT_TRUE(came) << "the moment never came; the run's wait status " << status;
      ASSERT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == signal
                                      : WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << status;
      const bool finished = WIFEXITED(status);
      if (signal == SIGKILL) {
        // The next start: a killed run's journal is rolled back, and the run folder goes with the
        // next run's start (one that came before the journal is named by none).
        RecoverAsTheNextStart();
        fs::remove(ModelLockFile(model_));
        if (runFolderMade()) {
          const Files now = FilesBeside(model_);
          ASSERT_TRUE(now == earlier_ || now == finished_);
          const Ended next = RunSpawned(model_);
          EXPECT_EQ(next.status, 0) << next.err;
          EXPECT_TRUE(FilesBeside(model_) == finished_);
          ExpectNothingLeft();
          continue;
        }
      }
      const Files now = FilesBeside(model_);
      if (finished)
        EXPECT_TRUE(now == finished_) << Differences(now, finished_);
      else
        EXPECT_TRUE(now == earlier_ || now == finished_)
            << "earlier:" << Differences(now, earlier_) << "\nfinished:" << Differences(now, finished_);
      ExpectNothingLeft();
    }
  }
}

// A co-worker's links planted at every name of the run's files while the run is held at a stop
// point (its earlier files kept, its frame solved, its joints computed, its drawing on its way),
// each to a file of the co-worker's outside the model's folder, put in place as `ln -sf` does:
// the run writes through none of them (every file it makes takes its name anew, a link there
// replaced), so that no file outside the model's folder changes, whatever the moment, and the run
// ends by itself, with no lock, journal or temporary file left.
TEST_F(StoppedRunTest, ALinkPlantedAtARunFilesNameChangesNothingOutsideTheModelsFolder) {
  const fs::path folder = fs::path(model_).parent_path(), outside = dir_.Path() / "co-worker's";
  const std::string modelName = fs::path(model_).filename().string();
  std::vector<std::string> names;
  for (const auto& [name, bytes] : finished_)
    if (name != modelName && name[0] != '.') names.push_back(name);
  for (const char* ext : {".$OG", ".OUT", ".LOG", ".S2K"})
    if (!finished_.count("portal-24m" + std::string(ext))) names.push_back("portal-24m" + std::string(ext));
  ASSERT_GE(names.size(), 20u);
  for (const char* point : {"kept", "solved", "connections", "drawing"}) {
    SCOPED_TRACE(point);
    Earlier();
    fs::remove_all(outside);
    fs::create_directories(outside);
    auto run = Start(model_, 0, {{"VEK_STOP_AT", std::string(point) + ":STOP"}});
    ASSERT_TRUE(run->waitForStarted());
    ASSERT_TRUE(Paused(run->processId())) << run->readAllStandardError().toStdString();
    for (const std::string& name : names) {
      testsupport::WriteBytes((outside / name).string(), "the co-worker's " + name);
      fs::create_symlink(outside / name, folder / "planted");
      fs::rename(folder / "planted", folder / name);
    }
    ::kill(static_cast<pid_t>(run->processId()), SIGCONT);
    const Ended e = Wait(*run);
    EXPECT_GE(e.status, 0) << e.err;
    std::size_t victims = 0;
    for (const auto& entry : fs::directory_iterator(outside)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(ReadBytes(entry.path().string()), "the co-worker's " + name) << name;
      ++victims;
    }
    EXPECT_EQ(victims, names.size());
    ExpectNothingLeft();
  }
}

// A disk that fills up while a run designs anew, at each file a finished run leaves beside the model
// (the solver input, the section results ".td", the check reports ".ktc" and ".ktd", the joints,
// the drawing, the model itself, ...) and at the solver's log (which it removes at its end), or as the run's end is marked in its journal ("#done", as a
// file system turned read-only would refuse it): the run fails, standard error names the file (or
// the journal) with the system's reason and says the earlier files are kept, and the folder holds
// the earlier run's files and model, byte for byte.
TEST_F(StoppedRunTest, ARunOnAFullDiskLeavesTheEarlierRunsFiles) {
  const std::string noSpace = std::strerror(ENOSPC);
  const std::string stem = fs::path(BaseNameOf(model_)).filename().string();
  std::vector<std::string> ends = {"#done"};
  for (const auto& [name, bytes] : finished_)
    if (name.rfind(stem + ".", 0) == 0) ends.push_back(name.substr(stem.size()));
  ASSERT_GE(ends.size(), 20u);
  // The solver's log, which the finished run removes: every write to it fails as well.
  if (std::find(ends.begin(), ends.end(), ".LOG") == ends.end()) ends.push_back(".LOG");
  for (const std::string& end : ends) {
    SCOPED_TRACE(end);
    Earlier();
    // Two passes from scratch: every file of the set is written again, the section results too.
    const Ended e = Wait(*Start(model_, 2, {{"VEK_NO_SPACE_FOR", end}}));
    EXPECT_GT(e.status, 0) << e.err;
    const std::string named = end == "#done" ? RunJournalFolder(model_) : Companion(model_, end);
    EXPECT_NE(e.err.find(named), std::string::npos) << e.err;
    // (The model's own save too: every file is named with the system's reason.)
    EXPECT_NE(e.err.find(noSpace), std::string::npos) << e.err;
    EXPECT_NE(e.err.find(model_ + ": the earlier run's files and model are kept as they were\n"),
              std::string::npos)
        << e.err;
    const Files now = FilesBeside(model_);
    EXPECT_TRUE(now == earlier_) << Differences(now, earlier_);
    ExpectNothingLeft();
  }
}

// Every file a run writes, whatever its name and wherever it is (the run's files beside the model,
// the same file written again by a later step, as the section results stamped and the frame
// drawing data drawn at the depths designed, the files of its work folder, the libraries', the
// model's save), finding the disk full in turn (VEK_FAIL_WRITE, the n-th file the run begins): the
// run fails, standard error names that file with the system's reason and says that the earlier
// files are kept, and the folder holds the earlier run's files and model, byte for byte. The run
// that finds no fault (n past its last file) ends as the run without faults; every file it changed
// beside the model was one of those that failed.
TEST_F(StoppedRunTest, EveryFileARunWritesFailingInTurnIsNamedAndLeavesTheEarlierRunsFiles) {
  const std::string noSpace = ": " + std::string(std::strerror(ENOSPC));
  const std::string kept = model_ + ": the earlier run's files and model are kept as they were\n";
  std::map<std::string, int> failed;  // the names of the files failed, with how often
  // Two passes from scratch: the section results are written and stamped too.
  Earlier();
  ASSERT_EQ(Wait(*Start(model_, 2)).status, 0);
  const Files finished = FilesBeside(model_);
  for (int n = 1;; ++n) {
    SCOPED_TRACE("file " + std::to_string(n));
    ASSERT_LT(n, 500) << "the run never ends without a fault";
    Earlier();
    const Ended e = Wait(*Start(model_, 2, {{"VEK_FAIL_WRITE", std::to_string(n)}}));
    if (e.status == 0) {
      ASSERT_GT(n, 1);
      const Files now = FilesBeside(model_);
      EXPECT_TRUE(now == finished) << Differences(now, finished);
      break;
    }
    EXPECT_GT(e.status, 0) << e.err;
    // The file: the path before the reason, after a blank or, in the model's save's message, a
    // bracket.
    std::string file;
    if (const std::size_t reason = e.err.find(noSpace); reason != std::string::npos) {
      const std::size_t blank = e.err.rfind(" /", reason), bracket = e.err.rfind("(/", reason);
      const std::size_t from = blank == std::string::npos     ? bracket
                               : bracket == std::string::npos ? blank
                                                              : std::max(blank, bracket);
      if (from != std::string::npos) file = e.err.substr(from + 1, reason - from - 1);
    }
    ASSERT_FALSE(file.empty()) << e.err;
    EXPECT_EQ(file[0], '/') << e.err;
    failed[fs::path(file).filename().string()] += 1;
    EXPECT_NE(e.err.find(kept), std::string::npos) << e.err;
    const Files now = FilesBeside(model_);
    EXPECT_TRUE(now == earlier_) << Differences(now, earlier_);
    ExpectNothingLeft();
  }
  for (const auto& [name, bytes] : finished) {
    const bool changed = !earlier_.count(name) || earlier_.at(name) != bytes;
    EXPECT_TRUE(!changed || failed.count(name)) << name;
  }
  // The files written twice failed at either write.
  for (const char* ext : {".khu", ".td"})
    EXPECT_GE(failed[fs::path(Companion(model_, ext)).filename().string()], 2)
        << ext << " " << ::testing::PrintToString(failed);
}

// A co-worker who, while the run waits at a stop point (every one a run comes to, from the keeping
// of the earlier files to the run's end), renames the model's name, the run's
// journal folder or the model's folder away and leaves a link in its place to a file or folder of
// someone else's (a team folder without the sticky bit lets any member do so): the run reads,
// writes, renames and removes only in the folder it began in, whatever the moment, and nothing
// outside it changes; the run ends by itself. (A point the run comes to more than once, the frame
// solved in each pass, holds it the first time only.)
TEST_F(StoppedRunTest, NamesSwappedForLinksDuringARunLeadNoFileOutsideItsFolder) {
  SwapNamesAtStopPoints({"keeping", "kept", "solved", "designed", "connections", "drawing",
                         "file named", "saved", "letting go", "ended"},
                        [](const std::function<int()>& swap) { return swap(); });
}

// The same swaps made by another user (the co-worker, in the team's group) in a team folder
// (group-writable, no sticky bit) while root's run waits: nothing outside the folder changes.
TEST_F(StoppedRunTest, ACoWorkersRenamesDuringARootRunLeadNoFileOutsideItsFolder) {
  using namespace testsupport;
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root to act as a co-worker";
  const fs::path folder = fs::path(model_).parent_path(), team = folder.parent_path();
  fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  for (const fs::path& p : {team, folder}) {
    ASSERT_EQ(::chown(p.c_str(), 0, kSharedGroup), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0775), 0);
  }
  if (!OthersReach(folder / "x"))
    GTEST_SKIP() << "a co-worker cannot reach " << folder << " (a folder on the way is closed)";
  SwapNamesAtStopPoints({"kept", "solved", "designed", "drawing", "file named", "letting go"},
                        [](const std::function<int()>& swap) {
                          return InChild(swap, kOtherUser, kOtherGroup, {kSharedGroup});
                        });
}

// A file the run made and reads again later, replaced while the run waits at a stop point by
// another file (another model's, renamed over it) or by a link to a file outside the folder: the
// connection input ".vel" and the design input ".tat" read by the libraries after the frame is
// solved, the solver input ".S2K" read by the design-check library's scheme step (which would
// take a refused file for a missing one), the section results ".td" the run stamps after the
// design and the member sizes ".tdt" it reads for the next pass. The run reads none of them,
// fails naming the file, what took its place and whose it is, and puts back the earlier run's
// files; the file put in place stays as it was put (the journal puts back no file it did not
// make), but for the section results, which a failed pass removes (the earlier run's put back),
// and the file outside is untouched.
TEST_F(StoppedRunTest, AFileOfTheRunReplacedBeforeItIsReadAgainFailsTheRun) {
  const fs::path folder = fs::path(model_).parent_path(), outside = dir_.Path() / "private";
  struct Swap {
    const char* point;
    const char* ext;
    bool link;
    bool removed;  // what was put in place is removed by the failed step
  };
  const Swap swaps[] = {{"solved", ".vel", false, false},  {"solved", ".vel", true, false},
                        {"solved", ".S2K", false, false},  {"solved", ".S2K", true, false},
                        {"solved", ".tat", false, false},  {"designed", ".td", false, true},
                        {"designed", ".td", true, true},   {"designed", ".tdt", false, false}};
  for (const Swap& swap : swaps) {
    const std::string name = fs::path(Companion(model_, swap.ext)).filename().string();
    SCOPED_TRACE(std::string(swap.point) + " " + name + (swap.link ? " link" : " file"));
    Earlier();
    fs::remove_all(outside);
    fs::create_directories(outside);
    const std::string theirs = "another model's " + name + "\r\n";
    testsupport::WriteBytes((outside / name).string(), theirs);
    auto run = Start(model_, 0, {{"VEK_STOP_AT", std::string(swap.point) + ":STOP"}});
    ASSERT_TRUE(run->waitForStarted());
    ASSERT_TRUE(Paused(run->processId())) << run->readAllStandardError().toStdString();
    ASSERT_TRUE(fs::exists(folder / name));
    if (swap.link)
      fs::create_symlink(outside / name, folder / "planted");
    else
      testsupport::WriteBytes((folder / "planted").string(), theirs);
    fs::rename(folder / "planted", folder / name);
    ::kill(static_cast<pid_t>(run->processId()), SIGCONT);
    const Ended e = WaitPastStop(*run, 120000);
    EXPECT_GT(e.status, 0) << e.err;
    EXPECT_NE(e.err.find(Companion(model_, swap.ext) + ": it is no longer the file this run made: " +
                         (swap.link ? "a link of " : "a file of ")),
              std::string::npos)
        << e.err;
    // The design-check library says no missing file where it was refused one.
    EXPECT_EQ(e.err.find("không thấy"), std::string::npos) << e.err;
    if (!swap.removed) {
      EXPECT_NE(e.err.find("are back but for these, changed during the run and left as they "
                           "stand: " + name + "\n"),
                std::string::npos)
          << e.err;
    }
    EXPECT_EQ(ReadBytes((outside / name).string()), theirs);
    Files now = FilesBeside(model_), expected = earlier_;
    if (!swap.link && !swap.removed) expected[name] = theirs;
    if (swap.link && !swap.removed) {
      EXPECT_TRUE(fs::is_symlink(folder / name));
      now.erase(name);
      expected.erase(name);
    }
    EXPECT_TRUE(now == expected) << Differences(now, expected);
    fs::remove(folder / name);
    ExpectNothingLeft();
  }
}

// A run whose earlier files cannot be kept first (its journal cannot be written, as on a full
// disk; or another run's journal of the model is left beside it, one this user cannot roll back)
// is not started: exit 2, its reason on one line, every file beside the model byte for byte as it
// was, no lock, run folder or journal of its own left.
TEST_F(StoppedRunTest, ARunWhoseEarlierFilesCannotBeKeptIsNotStarted) {
  const std::string journal = RunJournalFolder(model_);
  Earlier();
  Ended e = RunWith("VEK_NO_SPACE_FOR", "#journal.new");
  EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 2) << e.status << e.err;
  // In English, as every line on standard error.
  EXPECT_NE(e.err.find(model_ + ": " +
                       InEnglish(kTextCannotWriteJournal, {journal, std::strerror(ENOSPC)}) +
                       "; the run was not started\n"),
            std::string::npos)
      << e.err;
  Files now = FilesBeside(model_);
  EXPECT_TRUE(now == earlier_) << Differences(now, earlier_);
  ExpectNothingLeft();

  // A journal that does not read (another run's, of a program this one cannot follow) stays.
  Earlier();
  fs::create_directory(journal);
  testsupport::WriteBytes((fs::path(journal) / "#journal").string(), "not a journal\n");
  e = RunSpawned(model_);
  EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 2) << e.status << e.err;
  EXPECT_NE(e.err.find(model_ + ": " + InEnglish(kTextJournalLeftOver, {model_, journal}) +
                       "; the run was not started\n"),
            std::string::npos)
      << e.err;
  EXPECT_EQ(ReadBytes((fs::path(journal) / "#journal").string()), "not a journal\n");
  now = FilesBeside(model_);
  EXPECT_EQ(now[fs::path(journal).filename().string()], "<folder>");
  now.erase(fs::path(journal).filename().string());
  EXPECT_TRUE(now == earlier_) << Differences(now, earlier_);
  fs::remove_all(journal);
  ExpectNothingLeft();

  // A run file that is not a plain file (a pipe, which would hold the run and the model's lock) is
  // named, and nothing is run over.
  Earlier();
  const std::string td = (fs::path(model_).parent_path() / "portal-24m.td").string();
  fs::remove(td);
  ASSERT_EQ(::mkfifo(td.c_str(), 0600), 0);
  const Files withPipe = [&] {
    Files files;
    for (const auto& entry : fs::directory_iterator(fs::path(model_).parent_path()))
      if (entry.path() != td) files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    return files;
  }();
  e = RunSpawned(model_);
  EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 2) << e.status << e.err;
  EXPECT_NE(e.err.find(model_ + ": " + InEnglish(kTextRunFileNotAPlainFile, {td}) +
                       "; the run was not started\n"),
            std::string::npos)
      << e.err;
  EXPECT_EQ(fs::symlink_status(td).type(), fs::file_type::fifo);
  fs::remove(td);
  now = FilesBeside(model_);
  EXPECT_TRUE(now == withPipe) << Differences(now, withPipe);
  ExpectNothingLeft();
}

// A link left in place of the journal folder (no run makes one) is named with where it leads and
// must be removed: the run is not started, and nothing changes, there or beside the model.
TEST_F(StoppedRunTest, ALinkInPlaceOfTheJournalFolderIsNamedAsNoJournal) {
  const std::string journal = RunJournalFolder(model_);
  const fs::path elsewhere = dir_.Path() / "elsewhere";
  fs::create_directories(elsewhere);
  testsupport::WriteBytes((elsewhere / "#journal").string(), "theirs");
  Earlier();
  fs::create_directory_symlink(elsewhere, journal);
  for (int run = 0; run < 2; ++run) {  // every later run says the same
    const Ended e = RunSpawned(model_);
    EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 2) << e.status << e.err;
    EXPECT_NE(e.err.find(model_ + ": " +
                         InEnglish(kTextJournalIsALink, {model_, journal, elsewhere.string()}) +
                         "; the run was not started\n"),
              std::string::npos)
        << e.err;
  }
  EXPECT_EQ(ReadBytes((elsewhere / "#journal").string()), "theirs");
  EXPECT_EQ(fs::directory_iterator(elsewhere)->path().filename(), "#journal");
  fs::remove(journal);
  const Files now = FilesBeside(model_);
  EXPECT_TRUE(now == earlier_) << Differences(now, earlier_);
  ExpectNothingLeft();
}

// The model's lock: a run that cannot make it (its temporary file cannot be written, as on a full
// disk) is not started, naming the lock and the system's reason, and leaves every file as it was
// and no temporary file of the lock; the temporary files of a lock that a run killed as it made
// it left beside the model are removed by the next run, which ends as a finished run does.
TEST_F(StoppedRunTest, ALockThatCannotBeMadeStopsTheRunAndOneLeftHalfMadeIsSwept) {
  Earlier();
  const std::string lock = ModelLockFile(model_);
  Ended e = RunWith("VEK_NO_SPACE_FOR", ".vef#");
  EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 2) << e.status << e.err;
  EXPECT_NE(e.err.find(model_ + ": cannot make its lock " + lock + ": " + std::strerror(ENOSPC) +
                       "; the run was not started\n"),
            std::string::npos)
      << e.err;
  Files now = FilesBeside(model_);
  EXPECT_TRUE(now == earlier_) << Differences(now, earlier_);
  ExpectNothingLeft();
  // Two temporary files of a lock a killed run was making (empty, and written whole).
  testsupport::WriteBytes(lock + ".a1B2c3", "");
  testsupport::WriteBytes(lock + ".Zz9yY8", "root,host,1\n");
  e = RunSpawned(model_);
  EXPECT_EQ(e.status, 0) << e.err;
  now = FilesBeside(model_);
  EXPECT_TRUE(now == finished_) << Differences(now, finished_);
  ExpectNothingLeft();
}

// A model that cannot be read is named, with the system's reason, and the run ends with 2.
TEST_F(ProgramTest, AModelThatDoesNotReadIsNamedWithTheReason) {
  const std::string missing = (dir_.Path() / "models" / "gone.vef").string();
  fs::create_directories(dir_.Path() / "models");
  auto p = Start(missing, 1);
  const Ended e = Wait(*p);
  EXPECT_EQ(e.status, 2) << e.out << e.err;
  EXPECT_NE(e.err.find(missing + ": No such file or directory"), std::string::npos) << e.err;
  EXPECT_FALSE(fs::exists(ModelLockFile(missing)));
}

// A team's project folder (the group "projects", setgid, no sticky bit) whose model the team may
// write (0664): the first user runs it with the usual umask 022, then a co-worker in the group,
// with the same umask, runs it again. The co-worker's run replaces the first run's files (which
// the co-worker may not write) and is accepted; the files it makes take the model's group and
// permission bits. Needs root (the co-worker is a child process of another user).
TEST_F(ProgramTest, ACoWorkerRunsTheModelAfterTheFirstUsersRun) {
  if (!testsupport::CanSwitchUsers()) GTEST_SKIP() << "needs root to act as a co-worker";
  using testsupport::kOtherUser;
  using testsupport::kSharedGroup;
  std::string model;
  ASSERT_NO_FATAL_FAILURE(model = TeamModelRunOnce(0664));
  if (program_.empty())
    GTEST_SKIP() << "a co-worker can reach neither " << VEK_BIN_DIR << " nor " << dir_.Path();
  const fs::path team = fs::path(model).parent_path();
  const std::string th = Companion(model, ".th");
  struct stat st {};
  int status = -1;
  std::string said;
  ASSERT_NO_FATAL_FAILURE(said = RunAsCoWorker(model, status));
  ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << said;
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
  EXPECT_NE(said.find(kAccepted), std::string::npos) << said;
  EXPECT_NE(ReadBytes(model).find("PHANTICH= DAT"), std::string::npos);
  // Every file in the folder of the model's group and mode, whoever made it; those each run makes
  // again (the solver input, the model itself) the co-worker's now. The work files of fixed names
  // (the section trace "after.txt", the design-check library's marker and steel tables) stay in
  // each run's own folder.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(team)) {
    const std::string file = entry.path().string();
    ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_gid, kSharedGroup) << file;
    EXPECT_EQ(st.st_mode & 0777, 0664u) << file;
    ++files;
  }
  EXPECT_GE(files, 30);
  for (const char* name : {"after.txt", "XONGTD.TXT", "thepI.dat", "theptam.dat"})
    EXPECT_FALSE(fs::exists(team / name)) << name;
  for (const std::string& file : {Companion(model, ".S2K"), th, model}) {
    ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_uid, kOtherUser) << file;
  }
  EXPECT_FALSE(fs::exists(ModelLockFile(model)));
}

// A shared folder with the sticky bit (1777), where only a file's owner may replace it: one user
// runs a model there, then a co-worker runs a model of their own beside it. The work files of
// fixed names ("thepI.dat", "theptam.dat", "ldfilt.dat", "after.txt", "XONGTD.TXT") stay in each
// run's own folder, so that none of the first user's stands in the co-worker's way: the
// co-worker's run is accepted. Needs root (the co-worker is a child process of another user).
TEST_F(ProgramTest, ACoWorkersRunInAStickyFolderIsNotStoppedByAnotherUsersRun) {
  if (!testsupport::CanSwitchUsers()) GTEST_SKIP() << "needs root to act as a co-worker";
  using testsupport::kOtherGroup;
  using testsupport::kOtherUser;
  fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_exec |
                                   fs::perms::others_exec);
  const std::string mine = Example("portal-24m.vef", "shared");
  const fs::path shared = fs::path(mine).parent_path();
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  auto first = Start(mine, 0);
  ASSERT_EQ(Wait(*first).status, 0);
  const std::string theirs = Example("two-span-kn-cm.vef", "shared");
  ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherGroup), 0);
  for (const char* d : {"", "config", "data", "tmp", "runtime"}) {
    const fs::path folder = dir_.Path() / "co-worker" / d;
    fs::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  }
  program_ = ProgramACoWorkerReaches();
  if (program_.empty())
    GTEST_SKIP() << "a co-worker can reach neither " << VEK_BIN_DIR << " nor " << dir_.Path();
  int status = -1;
  std::string said;
  ASSERT_NO_FATAL_FAILURE(said = RunAsCoWorker(theirs, status));
  ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << said;
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
  EXPECT_NE(said.find(kAccepted), std::string::npos) << said;
  for (const char* name : {"thepI.dat", "theptam.dat", "ldfilt.dat", "after.txt", "XONGTD.TXT"})
    EXPECT_FALSE(fs::exists(shared / name)) << name;
}

// A co-worker who may not write the model (0644, what `cp` of an example gives) in the team's
// folder is refused before the run writes anything, with the model and its owner named (exit 2):
// the model and every file of the earlier run stay as they were.
TEST_F(ProgramTest, ACoWorkerWhoMayNotWriteTheModelChangesNoFile) {
  if (!testsupport::CanSwitchUsers()) GTEST_SKIP() << "needs root to act as a co-worker";
  std::string model;
  ASSERT_NO_FATAL_FAILURE(model = TeamModelRunOnce(0644));
  if (program_.empty())
    GTEST_SKIP() << "a co-worker can reach neither " << VEK_BIN_DIR << " nor " << dir_.Path();
  const auto files = [&model] {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : fs::directory_iterator(fs::path(model).parent_path()))
      bytes[entry.path().filename().string()] = ReadBytes(entry.path().string());
    return bytes;
  };
  const auto before = files();
  EXPECT_GE(before.size(), 30u);
  int status = -1;
  std::string said;
  ASSERT_NO_FATAL_FAILURE(said = RunAsCoWorker(model, status));
  ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << said;
  EXPECT_EQ(WEXITSTATUS(status), 2) << said;
  EXPECT_NE(said.find(model + ": the file belongs to root (mode 0644)"), std::string::npos) << said;
  EXPECT_EQ(said.find("Tính toán lần thứ"), std::string::npos) << said;
  EXPECT_TRUE(files() == before);
}

// A co-worker who, in the team's folder (root's, group-writable, no sticky bit), puts a link in
// place of a model that leads to root's own model in root's private folder (0700, the model
// 0600): root's run of the team's model does not follow it (exit 2, the link and its maker
// named), and nothing is written, beside the link or beside root's model. A link of root's own
// there is followed: the run saves the model it leads to and leaves its files beside it, the link
// as it was.
TEST_F(ProgramTest, ACoWorkersLinkInPlaceOfTheModelIsNotFollowed) {
  using namespace testsupport;
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root to act as a co-worker";
  fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string mine = Example("two-span-kn-cm.vef", "private");
  const fs::path home = fs::path(mine).parent_path(), team = dir_.Path() / "team";
  ASSERT_EQ(::chmod(home.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(mine.c_str(), 0600), 0);
  fs::create_directories(team);
  ASSERT_EQ(::chown(team.c_str(), 0, kSharedGroup), 0);
  ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
  if (!OthersReach(team / "x"))
    GTEST_SKIP() << "a co-worker cannot reach " << team << " (a folder on the way is closed)";
  const std::string planted = (team / "m.vef").string();
  ASSERT_EQ(InChild([&] { return ::symlink(mine.c_str(), planted.c_str()) == 0 ? 0 : 1; },
                    kOtherUser, kOtherGroup, {kSharedGroup}),
            0);
  struct stat link {};
  ASSERT_EQ(::lstat(planted.c_str(), &link), 0);
  ASSERT_EQ(link.st_uid, kOtherUser);
  const passwd* coWorker = ::getpwuid(kOtherUser);
  const std::string maker =
      coWorker && coWorker->pw_name ? coWorker->pw_name : "user " + std::to_string(kOtherUser);
  const auto mineBefore = FilesBeside(mine);
  const Ended refused = Wait(*Start(planted, 0));
  EXPECT_EQ(refused.status, 2) << refused.out << refused.err;
  EXPECT_NE(refused.err.find(planted + " is a link to " + mine + " made by " + maker),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("the run was not started"), std::string::npos) << refused.err;
  EXPECT_TRUE(FilesBeside(mine) == mineBefore);
  EXPECT_EQ(fs::directory_iterator(team)->path(), fs::path(planted));
  EXPECT_EQ(std::next(fs::directory_iterator(team)), fs::directory_iterator());
  // Root's own link in the team's folder.
  fs::remove(planted);
  fs::create_symlink(mine, planted);
  const Ended followed = Wait(*Start(planted, 0));
  EXPECT_EQ(followed.status, 0) << followed.out << followed.err;
  EXPECT_EQ(fs::read_symlink(planted), fs::path(mine));
  EXPECT_TRUE(fs::exists(Companion(mine, ".th")));
  EXPECT_TRUE(ReadBytes(mine) != mineBefore.at("two-span-kn-cm.vef"));
  EXPECT_FALSE(fs::exists(team / "m.th"));
}

// A run whose model is taken away while it works (a folder has taken the model's name: the
// design-check library, which reads the model, fails, and the model could not be saved) puts back
// the files the earlier run left beside the model: each as it was, and none of the run's own
// beside them (exit 1, the failed step's, with the line saying so). The earlier run here is the other example's, its files under
// this model's name, so that no file of this run equals one of them (its section results are
// another frame's, so the run starts from the model's own sections). The run is paused while its
// model is taken away: once its frame is solved (VEK_STOP_AT "solved:STOP").
TEST_F(ProgramTest, ARunWhoseModelCannotBeSavedLeavesTheEarlierRunsFiles) {
  const std::string other = Example("two-span-kn-cm.vef", "earlier");
  auto first = Start(other, 0);
  ASSERT_EQ(Wait(*first).status, 0);
  const std::string model = Example("portal-24m.vef");
  const fs::path folder = fs::path(model).parent_path();
  const std::string from = "two-span-kn-cm.", to = "portal-24m.";
  for (const auto& entry : fs::directory_iterator(fs::path(other).parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name == from + "vef" || name[0] == '.') continue;
    fs::copy_file(entry.path(),
                  folder / (name.rfind(from, 0) == 0 ? to + name.substr(from.size()) : name));
  }
  ASSERT_FALSE(ReadBytes(Companion(model, ".td")).empty());
  // Every file of the folder, by name.
  const auto files = [&folder] {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : fs::directory_iterator(folder))
      bytes[entry.path().filename().string()] = ReadBytes(entry.path().string());
    return bytes;
  };
  const auto before = files();
  EXPECT_GE(before.size(), 30u);
  auto run = Start(model, 0, {{"VEK_STOP_AT", "solved:STOP"}});
  ASSERT_TRUE(run->waitForStarted());
  ASSERT_TRUE(Paused(run->processId())) << run->readAllStandardOutput().toStdString();
  const fs::path aside = dir_.Path() / "aside.vef";
  fs::rename(model, aside);
  fs::create_directory(model);
  ::kill(static_cast<pid_t>(run->processId()), SIGCONT);
  const Ended e = Wait(*run);
  fs::remove(model);
  fs::rename(aside, model);
  EXPECT_EQ(e.status, 1) << e.out << e.err;
  EXPECT_NE(e.out.find("Tính toán lần thứ"), std::string::npos) << e.out;
  EXPECT_NE(e.err.find(model + ": the earlier run's files and model are kept as they were"),
            std::string::npos)
      << e.err;
  const auto after = files();
  for (const auto& [name, bytes] : after) {
    const auto was = before.find(name);
    EXPECT_TRUE(was != before.end()) << name << " is the failed run's";
    EXPECT_TRUE(was == before.end() || bytes == was->second) << name << " differs";
  }
  for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name << " is gone";
}

// The exit status tells a script what the run failed to do, with a line on standard error naming
// it; the model is saved with what the run found, or, where a step failed, left as it was.
TEST_F(ProgramTest, TheExitStatusNamesWhatTheRunFailed) {
  struct Case {
    const char* model;  // in the examples, or (with a '/') in the test fixtures
    std::vector<std::pair<std::string, std::string>> changes;  // texts of the model replaced
    int passes;
    // A folder made in the place of a file the run writes, while the run is paused once its
    // joints are computed (VEK_STOP_AT "connections:STOP"), or nullptr.
    const char* folder;
    int status;
    const char* said;   // on standard error, after the model's path
    const char* saved;  // in the model saved, or nullptr
  };
  const Case cases[] = {
      // The checked two-span frame with its middle column (pinned at both ends, 780 cm high,
      // Ith 250x240x6x14) at three times its length in the frame's plane: A = 2 x 24 x 1.4 +
      // 22.2 x 0.6 = 80.5 cm2, Ix = 0.6 x 22.2^3/12 + 2 (24 x 1.4^3/12 + 33.6 x 11.8^2) =
      // 9915 cm4, i = 11.10 cm, lambda = 3 x 780 / 11.10 = 211 > 150: its overall stability check
      // fails.
      // The check is complete, so the model is analysed ("DAT"), but not accepted.
      {"two-span-kn-cm.vef",
       {{"COTGIUA KIEU=COT GM=1 PY=1 PX=1", "COTGIUA KIEU=COT GM=1 PY=1 PX=3"}},
       0, nullptr, 1, ": members not accepted: they fail overall stability (ODTT)",
       "PHANTICH= DAT"},
      // The crane frame with a crane of 8 t, which the crane table does not hold (5, 10, 15 t
      // ...): its runway beam (bar 7) cannot be computed.
      {"portal-24m-crane.vef", {{"CT5T    5    ", "CT8T    8    "}}, 0, nullptr, 4,
       ": crane beams not computed: bar 7 (crane \"CT8T\")", nullptr},
      // The 30 m frame with knees and splices, designed and accepted, with its connections: three
      // of its joints fail ("KHÔNG ĐẠT k=1.327" ...).
      {"drawing/span-30m-knees-splices.vef", {{"PHANTICH=TH,TK ", "PHANTICH=TH,TK,LK "}}, 12,
       nullptr, 3, ": 3 joints fail or were not computed", "PHANTICH= DAT"},
      // The frame with a lean-to whose short column segment (bar 2) fails its flange's local
      // stability with its plates held to 5 and 6 mm (6 and 7 mm now hold under the raised limits
      // of a member stressed below its stability): no pass can grow it; once the sections,
      // grown for the ridge's sag, hold the model's DY 10 cm, they stop changing and the design
      // stops after pass 10 of its 20 (the growth for the sag sized from its excess; bars 3 and 5
      // narrowed to the flanges their force sets need).
      {"run/stepped-lean-to.vef",
       {{"PX=4.4 KTD=ITH FIXH=0 FIXB=0 FIXD=TD", "PX=4.4 KTD=ITH FIXH=0 FIXB=0 FIXD=6,7"},
        {"PX=1.1 KTD=ITH FIXH=0 FIXB=0 FIXD=TD", "PX=1.1 KTD=ITH FIXH=0 FIXB=0 FIXD=5,6"}},
       0,
       nullptr, 1,
       ": members not accepted: the design stopped after pass 10: no section changed by more than "
       "1 mm in its last passes (members still changing: 2, 3, 6, 7, 10); members still "
       "failing: 2 (k=1.",
       "PHANTICH= KDAT"},
      // The two spans with sizes fixed by their design types, in one pass: its checks take the
      // fixed flange widths, not the 200 mm its analysis had, so the pass is not accepted.
      {"run/two-span-fixed-widths.vef", {}, 1, nullptr, 1,
       ": members not accepted: no acceptance rule holds after pass 1; the last pass checked "
       "members 1, 4, 5, 6, 7, 8, 9 at other sections than it analysed (sizes fixed by their "
       "design types, or column flanges narrowed, given back or paired with their mirror "
       "images): a further pass analyses them",
       "PHANTICH= KDAT"},
      // The two-span frame, whose run options make its connections and drawing, where a folder
      // takes the place of the drawing during the run: the drawing cannot be saved, and the model
      // as shipped, never run, stays so.
      {"two-span-kn-cm.vef", {}, 0, ".dxf", 5, ": drawing not made: the drawing step failed",
       "PHANTICH= KDAT LANCHAY=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const std::string name = c.model;
    std::string model;
    if (name.find('/') == std::string::npos) {
      model = Example(name);
    } else {
      model = (dir_.Path() / "models" / fs::path(name).filename()).string();
      fs::create_directories(dir_.Path() / "models");
      fs::copy_file(fs::path(VEK_FIXTURES_DIR) / name, model,
                    fs::copy_options::overwrite_existing);
    }
    std::string text = ReadBytes(model);
    for (const auto& [from, to] : c.changes) {
      const std::size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    testsupport::WriteBytes(model, text);
    if (c.folder) fs::remove(Companion(model, c.folder));  // an earlier case's run may have written it
    auto p = Start(model, c.passes,
                   c.folder ? std::vector<std::pair<std::string, std::string>>{{"VEK_STOP_AT", "connections:STOP"}}
                            : std::vector<std::pair<std::string, std::string>>{});
    if (c.folder) {
      ASSERT_TRUE(p->waitForStarted());
      ASSERT_TRUE(Paused(p->processId()));
      fs::create_directories(Companion(model, c.folder));
      ::kill(static_cast<pid_t>(p->processId()), SIGCONT);
    }
    const Ended e = Wait(*p);
    EXPECT_EQ(e.status, c.status) << e.out << e.err;
    EXPECT_NE(e.err.find(model + c.said), std::string::npos) << e.err;
    if (c.saved) {
      EXPECT_NE(ReadBytes(model).find(c.saved), std::string::npos);
    }
  }
}

// A run that ends not accepted because a displacement exceeds its limit names it on standard error
// as the run log does: the checked two-span frame with DX 0.1 cm in place of 4 cm.
TEST_F(ProgramTest, ADisplacementBeyondItsLimitIsNamedOnStandardError) {
  const std::string model = Example("two-span-kn-cm.vef");
  std::string text = ReadBytes(model);
  const std::size_t at = text.find("DX=4 DY=7.2");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 11, "DX=0.1 DY=7.2");
  testsupport::WriteBytes(model, text);
  auto p = Start(model, 0);
  const Ended e = Wait(*p);
  EXPECT_EQ(e.status, 1) << e.out << e.err;
  // The largest lies at a point the analysis added on a bar: named by the model's bar and the
  // distance along it from its first node.
  const std::string said = model +
                           ": members not accepted: they fail horizontal displacement (DX); "
                           "largest horizontal displacement: bar ";
  const std::size_t from = e.err.find(said);
  ASSERT_NE(from, std::string::npos) << e.err;
  // "<bar>, <distance> cm from node <node>, combination <c>: <value> cm > DX = 0.10 cm", the log's
  // "thanh <bar>, cách nút <node> <distance> cm, tổ hợp <c>: ...".
  const std::string rest = e.err.substr(from + said.size(), e.err.find('\n', from) -
                                                                 from - said.size());
  const std::size_t distance = rest.find(", ");
  const std::size_t node = rest.find(" from node ");
  const std::size_t comma = rest.find(", combination ");
  ASSERT_TRUE(distance != std::string::npos && node != std::string::npos &&
              comma != std::string::npos && distance < node && node < comma)
      << rest;
  EXPECT_EQ(rest.substr(node - 3, 3), " cm") << rest;
  EXPECT_EQ(rest.substr(rest.size() - std::strlen(" cm > DX = 0.10 cm")), " cm > DX = 0.10 cm")
      << rest;
  const std::string logged =
      "thanh " + rest.substr(0, distance) + ", cách nút " +
      rest.substr(node + std::strlen(" from node "), comma - node - std::strlen(" from node ")) +
      " " + rest.substr(distance + 2, node - distance - 2) + ", tổ hợp " +
      rest.substr(comma + std::strlen(", combination "));
  EXPECT_NE(e.out.find(logged), std::string::npos) << logged << "\n" << e.out;
}

// The 24 m portal as the template leaves it, with no joint types and no allowed horizontal
// displacement, run with its joints asked for: the run log names the nodes that want a joint and
// says the horizontal displacement is not checked; the run ends with the status of joints not
// computed, naming the nodes on standard error.
TEST_F(ProgramTest, ARunWithoutJointTypesNamesTheNodesAndEnds3) {
  const std::string model = Example("portal-24m.vef");
  std::string text = ReadBytes(model);
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"KIEULK\r\n  3 LKDAM=2\r\n  2,5 LKDAM=3\r\n  1,4 LKCOT=24 "
                                            "RNBT=900\r\n",
                                            "KIEULK\r\n"},
        {"DX=5 DY=10", "DX=0 DY=10"}}) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  testsupport::WriteBytes(model, text);
  auto p = Start(model, 0);
  const Ended e = Wait(*p);
  EXPECT_EQ(e.status, 3) << e.out << e.err;
  EXPECT_NE(e.err.find(model + ": joints not computed at nodes without a joint type: 1, 2, 3, 4, 5"),
            std::string::npos)
      << e.err;
  EXPECT_NE(e.out.find(" + Nút chưa có kiểu liên kết, không tính liên kết tại đó: 1, 2, 3, 4, 5"),
            std::string::npos)
      << e.out;
  EXPECT_NE(e.out.find(" + Chuyển vị ngang không được kiểm tra: chuyển vị ngang cho phép DX = 0."),
            std::string::npos)
      << e.out;
  EXPECT_EQ(e.out.find("Chuyển vị đứng không được kiểm tra"), std::string::npos) << e.out;
}

// A first run of each example as shipped, with its saved run options (the stability design, its
// connections LK and its drawing BV), computes every joint its file types (knees, ridge, splices,
// the middle column's joint, column bases) and the crane example's brackets, each passing
// (k <= 1), and draws its sheet with every detail: exit status 0, nothing on standard error, the
// ".con" with each record "DAT".
TEST_F(ProgramTest, AFirstRunOfEachExampleDrawsItsSheetWithEveryJointPassing) {
  struct Case {
    const char* name;
    int bases, joints;  // the ".con" counts: column bases, other joints (brackets among them)
  };
  for (const Case& c : {Case{"portal-24m.vef", 2, 3}, Case{"portal-24m-crane.vef", 2, 5},
                        Case{"two-span-kn-cm.vef", 3, 5}}) {
    SCOPED_TRACE(c.name);
    const std::string model = Example(c.name);
    auto p = Start(model, 0);
    const Ended e = Wait(*p);
    EXPECT_EQ(e.status, 0) << e.out << e.err;
    EXPECT_EQ(e.err, "");
    EXPECT_NE(e.out.find(kAccepted), std::string::npos) << e.out;
    const std::string con = ReadBytes(Companion(model, ".con"));
    EXPECT_NE(con.find("CHAN COT   " + std::to_string(c.bases) + "  0"), std::string::npos) << con;
    EXPECT_NE(con.find("LIEN KET   " + std::to_string(c.joints) + "  0"), std::string::npos)
        << con;
    int passing = 0;
    for (std::size_t at = con.find("\nDAT k="); at != std::string::npos;
         at = con.find("\nDAT k=", at + 1))
      ++passing;
    EXPECT_EQ(passing, c.joints) << con;
    EXPECT_EQ(con.find("\nKHONG DAT"), std::string::npos) << con;
    EXPECT_GT(fs::file_size(Companion(model, ".dxf")), 0u);
  }
}

// The project's own frames of the kinds whose joints once failed where an engineer's hand passes
// them: unequal spans (18 + 27 m, cranes) on a pinned middle base, the 24 m frame with pinned
// feet in wind zone V, and a 33 m crane frame with a lean-to whose fixed foot has the pinned
// base 22. Every joint passes or, where it cannot pass, its line names the size it needs (the
// middle column's flange under the two beams' end plates, the bolts' diameter) or the joint type
// that carries it (the 33 m frame's joint at node 10, on bar 5 now 340 deep there, its plates in
// tension held to a column's own limits: "CAN KIEU BAN CANH 7 8"); a base passes
// or names the base type that carries its moment (the lean-to's foot). The 24 m frame runs 8
// passes: under the web limits by the stress gradient its design holds DX 10 cm from pass 6 on
// (its own 5 passes end at 10.14 cm).
TEST_F(ProgramTest, TheProjectsFramesRunWithEveryJointPassingOrNamingWhatItNeeds) {
  struct Case {
    const char* model;  // in the test fixtures
    int passes, status;
  };
  for (const Case& c : {Case{"program/two-span-18-27-pinned-middle.vef", 12, 3},
                        Case{"program/pinned-24m-wind-v.vef", 8, 0},
                        Case{"program/span-33m-crane-lean-to.vef", 0, 3}}) {
    SCOPED_TRACE(c.model);
    fs::create_directories(dir_.Path() / "models");
    const std::string model =
        (dir_.Path() / "models" / fs::path(c.model).filename()).string();
    fs::copy_file(fs::path(VEK_FIXTURES_DIR) / c.model, model,
                  fs::copy_options::overwrite_existing);
    auto p = Start(model, c.passes);
    const Ended e = Wait(*p);
    EXPECT_EQ(e.status, c.status) << e.out << e.err;
    const std::string con = ReadBytes(Companion(model, ".con"));
    ASSERT_FALSE(con.empty());
    std::size_t records = 0;
    for (std::size_t at = con.find("\r\n"); at != std::string::npos;
         at = con.find("\r\n", at + 2)) {
      const std::string line = con.substr(at + 2, con.find("\r\n", at + 2) - at - 2);
      if (line.starts_with("DAT k=")) {
        ++records;
      } else if (line.starts_with("KHONG")) {
        ++records;
        EXPECT_TRUE(line.find(" - CANH COT: CAN DAY UON ") != std::string::npos ||
                    line.find(" - BULONG: CAN BULONG ") != std::string::npos ||
                    line.find(" - BULONG: CAN KIEU BAN CANH ") != std::string::npos)
            << line;
      }
      // A base that fails closes its value line with its reason, in capitals: only the base
      // type it needs.
      if (line.find("_") != std::string::npos) {
        EXPECT_NE(line.find(" CHAN_COT:_CAN_KIEU_2"), std::string::npos) << line;
      }
    }
    EXPECT_GT(records, 2u);
  }
}

// A three-span frame on pinned bases (3 x 20 m, eaves 7 m, ridges 8 m; columns designed freely,
// rafters from the plates 6, 8, 10, 12 mm) once grew its outer rafters far past what they need to
// mend a web (the issue's frame: 659 x 281 x 10 x 12 where 659 x 200 x 8 x 10 passes). Its outer
// rafters (members 5, 6, 9, 10) end no heavier than 1.15 times the section of the same depth
// 200 x 8 x 10 mm at each end, which passes every check there under the final forces (at the
// interior column 630 x 200 x 8 x 10 mm, N 4.30 T, M -26.41 T.m, Q 7.76 T: 0.786, its web the
// governing check; at the other end 438 deep 0.635), and their webs no thicker than 8 mm (the
// 6 mm web fails its limit 96.98 at 630 deep, 1.048: the web is mended with the next plate). The
// margin is one plate step of the flanges (10 to 12 mm) and the width the search takes with the
// depth (205 mm): 1.10 at the column; the issue's 1.44 lies beyond it.
TEST_F(ProgramTest, AThreeSpanFramesOuterRaftersEndNoHeavierThanASectionThatPasses) {
  fs::create_directories(dir_.Path() / "models");
  const std::string model = (dir_.Path() / "models" / "three-span-pinned.vef").string();
  fs::copy_file(fs::path(VEK_FIXTURES_DIR) / "program/three-span-pinned.vef", model,
                fs::copy_options::overwrite_existing);
  const Ended e = Wait(*Start(model, 16));
  ASSERT_EQ(e.status, 0) << e.out << e.err;
  EXPECT_NE(e.out.find(kAccepted), std::string::npos) << e.out;
  // ".tdt": a member's first line "<member> <h> <b> <tw> <tf> TH" (mm), its next "<h> <b> <tw>
  // <tf> TH".
  std::istringstream tdt(ReadBytes(Companion(model, ".tdt")));
  int member = 0;
  std::map<int, bool> seen;
  for (std::string line; std::getline(tdt, line);) {
    std::istringstream fields(line);
    std::vector<double> v;
    for (double x; fields >> x;) v.push_back(x);
    if (v.size() == 5) member = static_cast<int>(v[0]), v.erase(v.begin());
    if (v.size() != 4 || (member != 5 && member != 6 && member != 9 && member != 10)) continue;
    const double h = v[0], b = v[1], tw = v[2], tf = v[3];
    const double area = 2 * b * tf + (h - 2 * tf) * tw;
    const double passing = 2 * 200 * 10 + (h - 2 * 10) * 8;
    EXPECT_LE(area, 1.15 * passing) << "member " << member << ": " << line;
    EXPECT_LE(tw, 8) << "member " << member << ": " << line;
    seen[member] = true;
  }
  for (const int m : {5, 6, 9, 10}) EXPECT_TRUE(seen[m]) << "member " << m << " not in .tdt";
}

// An edit of any line a design depends on, made after a finished run, is designed anew by a plain
// run: its section results, frame drawing data, joints and sheet are those of a first run of the
// edited model in a folder of its own, never the earlier run's (the rafter of the crane frame
// made 550 deep: ".tdt" and ".khu" hold 550 for member 5, 0.55 m for every rafter segment).
TEST_F(ProgramTest, APlainRunAfterAnEditDesignsTheEditedModel) {
  struct Case {
    const char* model;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"portal-24m-crane.vef", "FIXH=0.45", "FIXH=0.55"},                       // fixed depth
      {"portal-24m-crane.vef", "FIXH=0.45 FIXB=0 ", "FIXH=0.45 FIXB=0.25 "},   // fixed width
      {"portal-24m-crane.vef", "FIXD=6,8,10,12", "FIXD=8,10,12"},               // plate list
      {"portal-24m-crane.vef", "FIXH=0.6 FIXB=0 FIXD=TD", "FIXH=0.6 FIXB=0 FIXD=10,12,14"},
      {"portal-24m-crane.vef", "R=23000 RC=13000", "R=21000 RC=12000"},          // steel
      {"portal-24m-crane.vef", "KEO1 KIEU=DAM GM=1 ", "KEO1 KIEU=DAM GM=0.9 "},  // design factor
      {"portal-24m.vef", "FIXH=0.5 ", "FIXH=0.6 "},
      {"portal-24m.vef", "LOAI=3 RK=56000", "LOAI=1 RK=21000"},                  // bolt class
      {"two-span-kn-cm.vef", "BTD=20 H1TD=60 H2TD=60", "BTD=22 H1TD=65 H2TD=65"}, // checked sizes
      {"two-span-kn-cm.vef", "LOAI=3 RK=56 ", "LOAI=1 RK=21 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + ": " + c.to);
    const std::string model = Example(c.model, "edited");
    for (const char* ext : {".td", ".khu", ".con", ".dxf", ".tdt", ".lke"})
      fs::remove(Companion(model, ext));
    ASSERT_EQ(Wait(*Start(model, 0)).status, 0);
    std::string text = ReadBytes(model);
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::strlen(c.from), c.to);
    testsupport::WriteBytes(model, text);
    const Ended edited = Wait(*Start(model, 0));
    // The same model run first in a folder of its own.
    const std::string first = (dir_.Path() / "first" / fs::path(model).filename()).string();
    fs::remove_all(dir_.Path() / "first");
    fs::create_directories(dir_.Path() / "first");
    testsupport::WriteBytes(first, text);
    const Ended fresh = Wait(*Start(first, 0));
    EXPECT_EQ(edited.status, fresh.status) << edited.err << fresh.err;
    for (const char* ext : {".tdt", ".khu", ".con", ".lke"})
      EXPECT_EQ(ReadBytes(Companion(model, ext)), ReadBytes(Companion(first, ext))) << ext;
    EXPECT_EQ(fs::exists(Companion(model, ".td")), fs::exists(Companion(first, ".td")));
    EXPECT_EQ(fs::exists(Companion(model, ".dxf")), fs::exists(Companion(first, ".dxf")));
    if (std::string(c.to) == "FIXH=0.55") {
      EXPECT_NE(ReadBytes(Companion(model, ".tdt")).find("5   550   200"), std::string::npos);
      const std::string khu = ReadBytes(Companion(model, ".khu"));
      EXPECT_NE(khu.find("Nhip\r\nTH 0.55 0.55 "), std::string::npos) << khu;
      EXPECT_EQ(khu.find("TH 0.45"), std::string::npos) << khu;
    }
  }
}

// A run that designs the frame anew and does not make its joints or its drawing leaves no joint or
// drawing file of the earlier design beside the new one, whichever way it skips them: the
// connections or the drawing switched off, a run of one pass that ends not accepted; the run log
// names the files removed. A run that fails a step puts them back with the rest of the earlier
// run's files. (An older release's drawing ".dwg" goes with any new design.)
TEST_F(ProgramTest, ARunThatDesignsAnewLeavesNoJointOrDrawingOfTheOlderDesign) {
  const std::string done = Example("portal-24m.vef", "done");
  ASSERT_EQ(Wait(*Start(done, 0)).status, 0);
  testsupport::WriteBytes(Companion(done, ".dwg"), "an older release's drawing\n");
  for (const char* ext : {".con", ".lke", ".dxf"}) ASSERT_TRUE(fs::exists(Companion(done, ext)));
  const auto earlier = FilesBeside(done);
  const std::string kOptions = "PHANTICH=TH,TK,LK,BV,ODTT,ODCB ";
  struct Case {
    const char* what;
    const char* options;  // in place of kOptions
    int passes;
    const char* fullDisk;  // VEK_NO_SPACE_FOR, or ""
    int status;
    std::vector<std::string> removed;  // the files the run log names; all others stand
  };
  const Case cases[] = {
      {"connections and drawing off", "PHANTICH=TH,TK,ODTT,ODCB ", 0, "", 0,
       {".con", ".lke", ".dxf", ".dwg"}},
      {"drawing off", "PHANTICH=TH,TK,LK,ODTT,ODCB ", 0, "", 0, {".lke", ".dxf", ".dwg"}},
      // The sheet is drawn without joints.
      {"connections off", "PHANTICH=TH,TK,BV,ODTT,ODCB ", 0, "", 0, {".con", ".dwg"}},
      {"one pass, not accepted", nullptr, 1, "", 1, {".con", ".lke", ".dxf", ".dwg"}},
      {"a failed step", nullptr, 0, ".dxf", 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_.Path() / (std::string("case ") + c.what);
    fs::create_directories(folder);
    fs::copy(fs::path(done).parent_path(), folder, fs::copy_options::recursive);
    const std::string model = (folder / fs::path(done).filename()).string();
    if (c.options) {
      std::string text = ReadBytes(model);
      const std::size_t at = text.find(kOptions);
      ASSERT_NE(at, std::string::npos);
      testsupport::WriteBytes(model, text.replace(at, kOptions.size(), c.options));
    }
    const Ended e = Wait(*Start(model, c.passes, {{"VEK_NO_SPACE_FOR", c.fullDisk}}));
    EXPECT_EQ(e.status, c.status) << e.out << e.err;
    std::string names;
    for (const std::string& ext : c.removed) {
      EXPECT_FALSE(fs::exists(Companion(model, ext))) << ext;
      names += (names.empty() ? "" : ", ") + fs::path(Companion(model, ext)).filename().string();
    }
    const std::string line =
        " + Đã xoá tệp liên kết và bản vẽ của thiết kế cũ (lần chạy này không lập lại): ";
    if (c.removed.empty()) {
      // Put back, or never removed: the earlier joints and drawings stand as they were.
      for (const char* ext : {".lke", ".dxf", ".dwg"}) {
        const std::string name = fs::path(Companion(model, ext)).filename().string();
        EXPECT_EQ(ReadBytes(Companion(model, ext)), earlier.at(name)) << ext;
      }
      EXPECT_TRUE(FilesBeside(model) == earlier);
    } else {
      EXPECT_NE(e.out.find(line + names + ".\n"), std::string::npos) << e.out;
    }
    for (const char* ext : {".con", ".lke", ".dxf"}) {
      if (std::find(c.removed.begin(), c.removed.end(), ext) != c.removed.end()) continue;
      EXPECT_TRUE(fs::exists(Companion(model, ext))) << ext;
    }
  }
}

// Joints that fail are a result of the connection step, not a failed step: the run goes on to its
// drawing, which marks each failed joint's detail with its factor, and saves the model analysed
// and its files; the exit status is 3 and standard error says that the joints fail. (The
// 30 m frame with knees and splices, three of whose joints fail.)
TEST_F(ProgramTest, FailingJointsAreMarkedOnTheSheetOfARunThatGoesOn) {
  fs::create_directories(dir_.Path() / "models");
  const std::string model = (dir_.Path() / "models" / "span-30m-knees-splices.vef").string();
  fs::copy_file(fs::path(VEK_FIXTURES_DIR) / "drawing/span-30m-knees-splices.vef", model);
  std::string text = ReadBytes(model);
  const std::size_t at = text.find("PHANTICH=TH,TK ");
  ASSERT_NE(at, std::string::npos);
  testsupport::WriteBytes(model, text.replace(at, 15, "PHANTICH=TH,TK,LK,BV "));
  const Ended e = Wait(*Start(model, 12));
  EXPECT_EQ(e.status, 3) << e.out << e.err;
  EXPECT_NE(e.err.find(model + ": 3 joints fail or were not computed (see the run log)\n"),
            std::string::npos)
      << e.err;
  // The connection library's message names the joints, in English after the model's name as
  // every line there, whatever the language of the run log; no step is said to have failed.
  EXPECT_NE(e.err.find(model + ": Connections not satisfied or not computed at joints: "),
            std::string::npos)
      << e.err;
  for (std::size_t from = 0, end = 0; from < e.err.size(); from = end + 1) {
    EXPECT_EQ(e.err.compare(from, model.size() + 2, model + ": "), 0) << e.err.substr(from);
    end = e.err.find('\n', from);
    if (end == std::string::npos) break;
  }
  EXPECT_EQ(e.err.find("drawing not made"), std::string::npos) << e.err;
  EXPECT_EQ(e.err.find("kept as they were"), std::string::npos) << e.err;
  EXPECT_NE(ReadBytes(model).find("PHANTICH= DAT"), std::string::npos);
  const std::string con = ReadBytes(Companion(model, ".con"));
  const std::string dxf = ReadBytes(Companion(model, ".dxf"));
  int failed = 0;
  for (std::size_t k = con.find("KHONG DAT k="); k != std::string::npos;
       k = con.find("KHONG DAT k=", k + 1)) {
    const std::string factor = con.substr(k + 12, con.find(' ', k + 12) - k - 12);
    EXPECT_NE(dxf.find("k=" + factor), std::string::npos) << factor;
    ++failed;
  }
  EXPECT_GT(failed, 0) << con;
}

// A disk full at one step of a run (its solver input, its joint results, its drawing) ends the
// run at that step: standard error names that step as the one that failed, and the steps after it
// as not run, never as failed; the earlier step that went through is not said to have failed.
TEST_F(ProgramTest, AFullDiskAtOneStepNamesThatStep) {
  struct Case {
    const char* ext;  // the file that finds the disk full
    int status;
    std::vector<std::string> said;  // lines on standard error, after the model's path
    const char* notSaid;
  };
  const Case cases[] = {
      {".S2K", 1,
       {": members not accepted: the analysis failed (see the run log)\n",
        ": joints not computed: the run stopped at the failed analysis\n",
        ": drawing not made: the run stopped at the failed analysis\n"},
       "step failed"},
      {".con", 3,
       {": joints not computed: the connection step failed (see the run log)\n",
        ": drawing not made: the run stopped at the failed connection step\n"},
       "analysis failed"},
      {".dxf", 5, {": drawing not made: the drawing step failed (see the run log)\n"},
       "analysis failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    const std::string model = Example("portal-24m.vef", std::string("full") + c.ext);
    const Ended e = Wait(*Start(model, 0, {{"VEK_NO_SPACE_FOR", c.ext}}));
    EXPECT_EQ(e.status, c.status) << e.out << e.err;
    for (const std::string& line : c.said)
      EXPECT_NE(e.err.find(model + line), std::string::npos) << e.err;
    EXPECT_EQ(e.err.find(c.notSaid), std::string::npos) << e.err;
    EXPECT_NE(e.err.find(model + ": the earlier run's files and model are kept as they were\n"),
              std::string::npos)
        << e.err;
  }
  // The frame solver's output on a full disk: the analysis failed, and the line before says which
  // file the solver could not write and why, as a step of the run's own does.
  const std::string model = Example("portal-24m.vef", "full.OUT");
  const Ended e = Wait(*Start(model, 0, {{"VEK_NO_SPACE_FOR", ".OUT"}}));
  EXPECT_EQ(e.status, 1) << e.out << e.err;
  EXPECT_NE(e.err.find(model + ": the frame solver: cannot write " + Companion(model, ".OUT") +
                       ": " + std::strerror(ENOSPC) + "\n"),
            std::string::npos)
      << e.err;
  EXPECT_NE(e.err.find(model + ": members not accepted: the analysis failed (see the run log)\n"),
            std::string::npos)
      << e.err;
}

// A run its checks refuse says why on standard error after the model's name, in English whatever
// the language of its run log, naming the bars the reason concerns (bar 3 given no material).
TEST_F(ProgramTest, ARefusedRunNamesTheBarsOfItsReasonInEnglish) {
  const std::string model = Example("portal-24m.vef");
  std::string text = ReadBytes(model);
  const std::string all = "  1,2,3,4 VL=BCT3KPC61-T";
  const std::size_t at = text.find(all);
  ASSERT_NE(at, std::string::npos);
  testsupport::WriteBytes(model, text.replace(at, all.size(), "  1,2,4 VL=BCT3KPC61-T"));
  const std::string before = ReadBytes(model);
  const Ended e = Wait(*Start(model, 0));
  EXPECT_EQ(e.status, 1) << e.out << e.err;
  EXPECT_EQ(e.err, model + ": run refused, nothing written: Error! The materials have faults: "
                           "No material for bars 3.\n");
  // The run log, in Vietnamese, names the bar as well.
  EXPECT_NE(e.out.find("   Thanh 3 chưa được gán vật liệu.\n"), std::string::npos) << e.out;
  EXPECT_EQ(ReadBytes(model), before);
}

// A line of the model whose values a tab separates is refused at its line, and the message says
// that the line holds a tab: the units of the system line, a bar list and its section.
TEST_F(ProgramTest, ALineWithATabIsRefusedSayingSo) {
  struct Case {
    const char* blank;  // its blank becomes a tab
    std::size_t at;
    const char* said;
  };
  for (const Case& c : {Case{"DONVI=T,M BAITOAN=", 9, "Invalid units (DONVI=) at line 4"},
                        Case{"  1,4 MATCAT=3", 5, "Invalid number at line 34"}}) {
    SCOPED_TRACE(c.blank);
    const std::string model = Example("portal-24m.vef");
    std::string text = ReadBytes(model);
    const std::size_t at = text.find(c.blank);
    ASSERT_NE(at, std::string::npos);
    text[at + c.at] = '\t';
    testsupport::WriteBytes(model, text);
    const Ended e = Wait(*Start(model, 0));
    EXPECT_EQ(e.status, 2) << e.out << e.err;
    EXPECT_NE(e.err.find(std::string(c.said) + " (the line holds a tab where a blank belongs)"),
              std::string::npos)
        << e.err;
    EXPECT_EQ(ReadBytes(model), text);
  }
}

// A number of passes on the command line is for that run only: the model is saved with its own
// run options (the portal's 5 passes, not from scratch), and a plain run afterwards, going on from
// the one pass, is accepted.
TEST_F(ProgramTest, APassCountIsForThatRunOnly) {
  const std::string model = Example("portal-24m.vef");
  const std::string options = "PHANTICH=TH,TK,LK,BV,ODTT,ODCB NGAM=0 LAP=5\r\n";
  ASSERT_NE(ReadBytes(model).find(options), std::string::npos);
  Ended e = Wait(*Start(model, 1));
  ASSERT_GE(e.status, 0) << e.out << e.err;
  EXPECT_EQ(e.out.find("Tính toán lần thứ 2"), std::string::npos) << e.out;
  EXPECT_NE(ReadBytes(model).find(options), std::string::npos);
  e = Wait(*Start(model, 0));
  EXPECT_EQ(e.status, 0) << e.out << e.err;
  EXPECT_NE(ReadBytes(model).find(options), std::string::npos);
}

// A model whose path is not valid UTF-8 (a folder named in Latin-1) runs: its path is taken as
// the bytes given.
TEST_F(ProgramTest, AModelWhosePathIsNotUtf8Runs) {
  const fs::path folder = dir_.Path() / std::string("M\xfcller");
  fs::create_directories(folder);
  const std::string model = (folder / "frame.vef").string();
  fs::copy_file(fs::path(VEK_EXAMPLES_DIR) / "two-span-kn-cm.vef", model);
  const Ended e = RunSpawned(model);
  ASSERT_TRUE(WIFEXITED(e.status)) << e.status << "\n" << e.err;
  EXPECT_EQ(WEXITSTATUS(e.status), 0) << e.err;
  EXPECT_NE(e.err.find(kAccepted), std::string::npos) << e.err;
  EXPECT_TRUE(fs::exists(Companion(model, ".th")));
}

// A run log that cannot be written (standard output on a full device) is an error: the run ends
// with 2 and says so on standard error.
TEST_F(ProgramTest, ARunLogThatCannotBeWrittenIsAnError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string model = Example("two-span-kn-cm.vef");
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const Ended e = RunSpawned(model, full);
  ::close(full);
  ASSERT_TRUE(WIFEXITED(e.status)) << e.status << "\n" << e.err;
  EXPECT_EQ(WEXITSTATUS(e.status), 2) << e.err;
  EXPECT_NE(e.err.find("the run log could not be written to standard output"), std::string::npos)
      << e.err;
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
