// The files of one window and one user: the hand-over file of a run, the lock of an open model
// and the user's own folders.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "common/handover.h"
#include "common/modellock.h"
#include "common/platform/filejournal.h"
#include "common/platform/files.h"
#include "common/platform/process.h"
#include "common/programdir.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/userfiles.h"
#include "tests/support/bytes.h"
#include "tests/support/childprocess.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;
using testsupport::CanSwitchUsers;
using testsupport::InChild;
using testsupport::kOtherGroup;
using testsupport::kOtherUser;
using testsupport::ReadBytes;
using testsupport::ScratchDir;
using testsupport::WriteBytes;

// TMPDIR pointed at a folder for a scope.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const std::string& dir) {
    if (const char* old = ::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TemporaryFolderAt() {
    if (old_)
      ::setenv("TMPDIR", old_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

// Makes a folder the shared folder of a team: everyone may write in it (and reach it).
void ShareWithEveryone(const ScratchDir& dir) {
  fs::permissions(dir.Root(), fs::perms::all);
  fs::permissions(dir.Path(), fs::perms::all);
}

// A path the code page holds is written in it, as before; one with letters outside it (and a
// capital with a tone mark, which the code page writes as the small letter) is written in UTF-8
// after the byte-order mark. Both read back to the very path.
TEST(HandOverFile, KeepsEveryLetterOfThePath) {
  ScratchDir dir;
  struct Case {
    std::string path;
    bool codePage;  // written in the code page, else in UTF-8 after the mark
  };
  const Case cases[] = {
      {"/w/frame.vef", true},        {"/w/Nhà xưởng/khung.vef", true},
      {"/w/Müller/frame.vef", false}, {"/w/Año ñ/frame.vef", false},
      {"/w/日本/frame.vef", false},    {"/w/ẤN/frame.vef", false},
  };
  for (const Case& c : cases) {
    const std::string expected =
        c.codePage ? Utf8ToTcvn3(c.path) + "\r\n" : "\xEF\xBB\xBF" + c.path + "\r\n";
    EXPECT_EQ(HandOverBytes(c.path), expected) << c.path;
    ASSERT_EQ(WriteHandOver(dir.Path().string(), c.path), "");
    EXPECT_EQ(ReadBytes(dir.Path() / "vekin.sys"), expected);
    std::string back;
    ASSERT_TRUE(ReadHandOver(dir.File("vekin.sys"), back));
    EXPECT_EQ(back, c.path);
  }
  std::string untouched = "kept";
  EXPECT_FALSE(ReadHandOver(dir.File("none.sys"), untouched));
  EXPECT_EQ(untouched, "kept");
}

// The folder of the hand-over file is the program folder unless a host lent one; a run's work
// folder is fresh, private and gone with the run.
TEST(HandOverFile, LivesInTheFolderOfItsRun) {
  ScratchDir dir;
  SetProgramDirOverride(dir.Path().string());
  EXPECT_EQ(HandOverFile(), dir.File("vekin.sys"));
  std::string kept;
  {
    RunWorkFolder a, b;
    ASSERT_NE(a.Path(), "") << a.Error();
    ASSERT_NE(b.Path(), "") << b.Error();
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(fs::status(a.Path()).permissions() & fs::perms::all, fs::perms::owner_all);
    SetHandOverDir(a.Path());
    EXPECT_EQ(HandOverFile(), a.Path() + "/vekin.sys");
    ASSERT_EQ(WriteHandOver(a.Path(), "/w/frame.vef"), "");
    kept = a.Path();
  }
  EXPECT_FALSE(fs::exists(kept));
  SetHandOverDir("");
  EXPECT_EQ(HandOverFile(), dir.File("vekin.sys"));
  SetProgramDirOverride("");
}

// A run sweeps the work folders that killed runs left in the temporary folder: the user's own
// "vek-run-XXXXXX" folders that no run holds, old or just left (a run killed between making its
// folder and holding it). A folder a run holds (as the run's own is held), another user's and
// anything else named alike stay.
TEST(HandOverFile, ARunSweepsTheFoldersOfKilledRuns) {
  ScratchDir dir;
  const TemporaryFolderAt tmp(dir.Path().string());
  const auto old = [](const fs::path& p) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(2));
  };
  const fs::path killed = dir.Path() / "vek-run-Killed", heldOn = dir.Path() / "vek-run-HeldOn",
                 fresh = dir.Path() / "vek-run-Fresh1", longer = dir.Path() / "vek-run-Longer1",
                 file = dir.Path() / "vek-run-AFile1", others = dir.Path() / "vek-run-Others";
  for (const fs::path& d : {killed, heldOn, fresh, longer}) fs::create_directory(d);
  WriteBytes(killed / "vekin.sys", "/w/frame.vef\r\n");
  WriteBytes(file, "not a folder");
  if (CanSwitchUsers()) {
    fs::create_directory(others);
    ASSERT_EQ(::chown(others.c_str(), kOtherUser, kOtherGroup), 0);
    old(others);
  }
  for (const fs::path& p : {killed, heldOn, longer, file}) old(p);
  const int held = HoldFolder(heldOn.string());
  ASSERT_GE(held, 0);
  {
    RunWorkFolder run;
    ASSERT_NE(run.Path(), "") << run.Error();
    EXPECT_EQ(HoldFolder(run.Path()), -1);  // the run holds its own
  }
  for (const fs::path& p : {killed, fresh}) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : {heldOn, longer, file}) EXPECT_TRUE(fs::exists(p)) << p;
  if (CanSwitchUsers()) {
    EXPECT_TRUE(fs::exists(others));
  }
  LetGoOfFolder(held);
}

// A process that has ended: its number is free.
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return static_cast<long>(child);
}

// The lock of a model: taken by the first, refused to a second live holder with a text naming it,
// taken over from a process that has ended or from a file naming nobody, removed on release only
// when it is still this process's, and absent (yet opening) in a folder that takes no lock.
TEST(ModelLock, OneWindowPerModel) {
  LoadLanguageTable(kTableEnglish);
  ScratchDir dir;
  const std::string model = dir.File("frame.vef");
  const std::string file = (fs::canonical(dir.Path()) / ".~lock.frame.vef#").string();
  EXPECT_EQ(ModelLockFile(model), file);
  const ModelLockHolder self = ThisProcessAsHolder();
  {
    ModelLock lock;
    ASSERT_TRUE(lock.Take(model));
    EXPECT_EQ(ReadBytes(file), ModelLockText(self));
    ModelLock again;  // this process's own lock
    EXPECT_TRUE(again.Take(model));
    again = ModelLock();
    lock.Release();
    EXPECT_FALSE(fs::exists(file));
  }
  // Held by a live process of this computer (process 1 always runs).
  const ModelLockHolder other{"ann", self.host, 1};
  WriteBytes(file, ModelLockLine(other) + "\n");
  {
    ModelLock lock;
    ModelLockHolder holder;
    EXPECT_FALSE(lock.Take(model, &holder));
    EXPECT_EQ(holder.user, "ann");
    EXPECT_EQ(holder.pid, 1);
    EXPECT_EQ(lock.File(), "");
    EXPECT_EQ(ModelHeldText(model, holder),
              "The model " + model + " is already open in another window (user ann, computer " +
                  self.host +
                  ", process 1). Close it there first, or open a copy of the model. If no window "
                  "has it open, remove the lock file " +
                  file + ".");
  }
  EXPECT_EQ(ReadBytes(file), ModelLockLine(other) + "\n");
  // Another computer's lock cannot be checked: it holds.
  WriteBytes(file, ModelLockLine({"ann", self.host + "-elsewhere", EndedProcess()}) + "\n");
  EXPECT_FALSE(ModelLock().Take(model));
  // Stale: the process has ended, or the file names nobody.
  for (const std::string& stale :
       {ModelLockLine({"ann", self.host, EndedProcess()}) + "\n", std::string("garbage\n"),
        std::string()}) {
    WriteBytes(file, stale);
    ModelLock lock;
    EXPECT_TRUE(lock.Take(model)) << stale;
    EXPECT_EQ(ReadBytes(file), ModelLockText(self));
    // A lock another process took over in the meantime stays.
    WriteBytes(file, ModelLockLine(other) + "\n");
    lock.Release();
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);
  }
  // A folder that does not exist takes no lock: nothing to refuse.
  ModelLock none;
  EXPECT_TRUE(none.Take(dir.File("gone/frame.vef")));
  EXPECT_EQ(none.File(), "");
  EXPECT_EQ(ParseModelLockLine("a,b,c,17").host, "b,c");
  EXPECT_EQ(ParseModelLockLine("a,b,-3").pid, 0);
}

// The lock is readable by everyone: another user of a shared folder learns who holds the model
// and is refused (here a second user where the test runs as root). A lock that cannot be read (an
// old lock of another user, mode 0600; without root: a lock without read permission) counts as
// held, is never removed (not even naming a process that has ended) and the message names it.
TEST(ModelLock, ReadableByEveryoneAndAnUnreadableLockHolds) {
  LoadLanguageTable(kTableEnglish);
  ScratchDir dir;
  if (CanSwitchUsers()) ShareWithEveryone(dir);
  const std::string model = dir.File("frame.vef");
  WriteBytes(model, "model");
  fs::permissions(model, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                            fs::perms::others_exec));
  const std::string file = ModelLockFile(model);
  const ModelLockHolder self = ThisProcessAsHolder();
  {
    ModelLock mine;
    ASSERT_TRUE(mine.Take(model));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    if (CanSwitchUsers()) {
      EXPECT_EQ(InChild(
                    [&model, &self] {
                      ModelLock theirs;
                      ModelLockHolder holder;
                      if (theirs.Take(model, &holder)) return 1;
                      return holder.pid == self.pid && holder.user == self.user ? 0 : 2;
                    },
                    kOtherUser, kOtherGroup),
                0);
      EXPECT_EQ(ReadBytes(file), ModelLockText(self));
    }
  }
  EXPECT_FALSE(fs::exists(file));
  const ModelLockHolder gone{"ann", self.host, EndedProcess()};
  WriteBytes(file, ModelLockText(gone));
  const auto refused = [&model, &file] {
    ModelLock lock;
    ModelLockHolder holder;
    if (lock.Take(model, &holder)) return 1;
    if (!holder.unreadable) return 2;
    if (ModelHeldText(model, holder) !=
        "The model " + model + " is locked by the lock file " + file +
            ", which this user cannot read: it is taken to be open in another user's window. "
            "Close it there first, or ask the owner of the lock file to remove it.")
      return 3;
    return fs::exists(file) ? 0 : 4;
  };
  if (CanSwitchUsers()) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(InChild(refused, kOtherUser, kOtherGroup), 0);
  } else {
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(refused(), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  }
  EXPECT_EQ(ReadBytes(file), ModelLockText(gone));
}

// In a shared folder with the sticky bit only a file's owner may remove it: the lock a co-worker's
// window left when it ended cannot be taken over by another user, who is told so with the folder
// (not that the model is open in another window). Needs root (the users are child processes).
TEST(ModelLock, AStaleLockInAFolderWithTheStickyBitIsNamedWithTheFolder) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root to act as two users";
  LoadLanguageTable(kTableEnglish);
  ScratchDir dir;
  ShareWithEveryone(dir);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 01777), 0);
  const std::string model = dir.File("frame.vef");
  WriteBytes(model, "model");
  ASSERT_EQ(::chmod(model.c_str(), 0666), 0);
  const std::string file = ModelLockFile(model);
  const ModelLockHolder self = ThisProcessAsHolder();
  const ModelLockHolder gone{"ann", self.host, EndedProcess()};
  WriteBytes(file, ModelLockText(gone));
  ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
  const std::string folder = fs::path(file).parent_path().string();
  EXPECT_EQ(InChild(
                [&] {
                  ModelLock lock;
                  ModelLockHolder holder;
                  if (lock.Take(model, &holder)) return 1;
                  if (holder.stickyFolder != folder) return 2;
                  return ModelHeldText(model, holder) ==
                                 "The model " + model + " is locked by the lock file " + file +
                                     " of user ann, whose window has ended (computer " +
                                     self.host + ", process " + std::to_string(gone.pid) +
                                     "), but this user cannot remove that lock: the folder " +
                                     folder +
                                     " has the sticky bit, so only the lock's owner or the "
                                     "folder's owner may remove it. Ask one of them to remove "
                                     "the lock file; a folder a team shares should not have the "
                                     "sticky bit."
                             ? 0
                             : 3;
                },
                kOtherUser + 1, kOtherGroup),
            0);
  EXPECT_EQ(ReadBytes(file), ModelLockText(gone));
  // Its owner takes it over.
  EXPECT_EQ(InChild([&model] { return ModelLock().Take(model) ? 0 : 1; }, kOtherUser,
                    kOtherGroup),
            0);
}

// A model that a run without a window holds (the command line's run): its lock says it is a run,
// and a window that finds the model held says that a run holds it, naming the run and the lock to
// remove should no run be under way. With the lock removed, the model file the run holds locked
// and its journal beside it tell that a run is under way, not a window under another name.
TEST(ModelLock, AModelARunHoldsIsSaidToBeRun) {
  LoadLanguageTable(kTableEnglish);
  ScratchDir dir;
  const std::string model = dir.File("frame.vef");
  WriteBytes(model, "model");
  const std::string lockFile = ModelLockFile(model), journal = JournalFolderOf(model);
  std::string said;
  const pid_t run = testsupport::WaitingChild(
      [&] {
        static ModelLock lock;
        if (!lock.Take(model, nullptr, true)) return std::string("not taken");
        fs::create_directory(journal);
        return std::to_string(::getpid());
      },
      said);
  ASSERT_EQ(said, std::to_string(run));
  ModelLockHolder holder;
  EXPECT_FALSE(ModelLock().Take(model, &holder));
  EXPECT_TRUE(holder.run);
  EXPECT_EQ(ModelHeldText(model, holder),
            "The model " + model + " is being run (user " + ThisProcessAsHolder().user +
                ", computer " + ThisProcessAsHolder().host + ", process " + said +
                "). Wait for the run to end, or open a copy of the model. If no run is under way, "
                "remove the lock file " +
                lockFile + ".");
  // A window's lock names no run.
  EXPECT_FALSE(ParseModelLockText(ModelLockText(ThisProcessAsHolder())).run);
  fs::remove(lockFile);
  EXPECT_FALSE(ModelLock().Take(model, &holder));
  EXPECT_EQ(ModelHeldText(model, holder),
            "The model " + model + " is being run: its file is held by a run under way, whose "
            "journal " + journal + " stands beside it. Wait for the run to end, or open a copy "
            "of the model.");
  EXPECT_FALSE(fs::exists(lockFile));
  ::kill(run, SIGKILL);
  testsupport::WaitForChild(run);
  fs::remove(journal);
  EXPECT_TRUE(ModelLock().Take(model));
}

// A model has one lock whatever path leads to it: a window on it through a symbolic link refuses
// it to another process by its own path and by the link, and a hard link to the same file (same
// device and inode) under another name is refused too, leaving no lock of its own behind. Once
// the window lets go, the other name opens.
TEST(ModelLock, OneLockForEveryPathToTheFile) {
  LoadLanguageTable(kTableEnglish);
  ScratchDir dir;
  for (const char* d : {"store", "links", "other"}) fs::create_directory(dir.Path() / d);
  const std::string real = dir.File("store/m.vef"), link = dir.File("links/m.vef"),
                    hard = dir.File("other/n.vef");
  WriteBytes(real, "model");
  fs::create_symlink("../store/m.vef", link);
  fs::create_hard_link(real, hard);
  EXPECT_EQ(ModelLockFile(link), (fs::canonical(dir.Path()) / "store/.~lock.m.vef#").string());
  EXPECT_EQ(ModelLockFile(real), ModelLockFile(link));
  // 0 taken, 1 refused naming the window, 2 refused as held under another name.
  const auto takeElsewhere = [](const std::string& path) {
    return InChild([path] {
      ModelLock lock;
      ModelLockHolder holder;
      if (lock.Take(path, &holder)) return 0;
      if (holder.otherName) return 2;
      return holder.pid == ThisProcessAsHolder().pid ? 3 : 1;
    });
  };
  {
    ModelLock window;
    ASSERT_TRUE(window.Take(link));
    EXPECT_EQ(window.File(), ModelLockFile(real));
    EXPECT_EQ(takeElsewhere(real), 1);
    EXPECT_EQ(takeElsewhere(link), 1);
    EXPECT_EQ(takeElsewhere(hard), 2);
    EXPECT_FALSE(fs::exists(ModelLockFile(hard)));
    ModelLockHolder elsewhere;
    elsewhere.otherName = true;
    EXPECT_EQ(ModelHeldText(hard, elsewhere),
              "The model " + hard +
                  " is already open in another window under another name (a link to the same "
                  "file). Close it there first, or open a copy of the model.");
  }
  EXPECT_EQ(takeElsewhere(hard), 0);
}

// A save puts a new file at the model's path: the window's lock moves to it. A hard link to the
// file replaced now leads to another file, which opens elsewhere; a hard link to the saved file
// is refused.
TEST(ModelLock, AfterASaveTheWindowHoldsTheFileThere) {
  ScratchDir dir;
  for (const char* d : {"store", "other"}) fs::create_directory(dir.Path() / d);
  const std::string real = dir.File("store/m.vef"), before = dir.File("other/before.vef"),
                    after = dir.File("other/after.vef");
  WriteBytes(real, "model");
  fs::create_hard_link(real, before);
  // 0 taken, 2 refused as held under another name.
  const auto takeElsewhere = [](const std::string& path) {
    return InChild([path] {
      ModelLock lock;
      ModelLockHolder holder;
      if (lock.Take(path, &holder)) return 0;
      return holder.otherName ? 2 : 1;
    });
  };
  ModelLock window;
  ASSERT_TRUE(window.Take(real));
  EXPECT_EQ(takeElsewhere(before), 2);
  ASSERT_EQ(WriteFileAtomically(real, "saved"), "");
  ModelFileReplaced(real);
  EXPECT_EQ(ReadBytes(before), "model");  // the file replaced, under its other name
  EXPECT_EQ(takeElsewhere(before), 0);
  fs::create_hard_link(real, after);
  EXPECT_EQ(takeElsewhere(after), 2);
  // A lock moved out of its object keeps following the saves.
  ModelLock moved = std::move(window);
  ASSERT_EQ(WriteFileAtomically(real, "saved again"), "");
  ModelFileReplaced(real);
  EXPECT_EQ(takeElsewhere(after), 0);
}

// A lock names its process's boot and start time: a number that now belongs to another process
// (here process 1, which always runs) does not hold the model when the lock is of an earlier boot
// or of a process started at another time; it holds when boot and start time are that process's,
// and a lock without them (of an earlier version of the program) holds while the number lives.
TEST(ModelLock, AProcessNumberUsedAgainDoesNotHoldTheLock) {
  ScratchDir dir;
  const std::string model = dir.File("frame.vef");
  const std::string file = ModelLockFile(model);
  const ModelLockHolder self = ThisProcessAsHolder();
  const std::string start1 = ProcessStartTime(1);
  if (self.boot.empty() || start1.empty())
    GTEST_SKIP() << "the system tells no boot id or process start time";
  EXPECT_EQ(ParseModelLockText(ModelLockText(self)).start, self.start);
  EXPECT_EQ(ParseModelLockText(ModelLockText(self)).boot, self.boot);
  struct Case {
    const char* what;
    ModelLockHolder holder;
    bool held;
  };
  const Case cases[] = {
      {"a process of an earlier boot", {"ann", self.host, 1, "another-boot", start1}, false},
      {"a process started at another time", {"ann", self.host, 1, self.boot, start1 + "0"}, false},
      {"the very process", {"ann", self.host, 1, self.boot, start1}, true},
      {"a lock without boot and start time", {"ann", self.host, 1}, true},
  };
  for (const Case& c : cases) {
    WriteBytes(file, ModelLockText(c.holder));
    ModelLock lock;
    EXPECT_EQ(lock.Take(model), !c.held) << c.what;
    EXPECT_EQ(ReadBytes(file), c.held ? ModelLockText(c.holder) : ModelLockText(self)) << c.what;
    lock.Release();
    fs::remove(file);
  }
}

// SIGTERM, SIGHUP, SIGINT and SIGPIPE end the program as before, and its lock goes with it. The
// child sets them to their defaults first: a test started under nohup inherits SIGHUP ignored.
TEST(ModelLock, TerminationSignalsReleaseTheLock) {
  ScratchDir dir;
  const std::string model = dir.File("frame.vef");
  // As under nohup: this process ignores SIGHUP, and its children inherit that.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(::sigaction(SIGHUP, &ignore, &old), 0);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) {
    std::string taken;
    const pid_t child = testsupport::WaitingChild(
        [&model] {
          static ModelLock lock;
          return lock.Take(model) && !lock.File().empty() ? "y" : "n";
        },
        taken);
    ASSERT_GT(child, 0);
    EXPECT_EQ(taken, "y");
    EXPECT_TRUE(fs::exists(ModelLockFile(model)));
    ::kill(child, signal);
    const int status = testsupport::WaitForChild(child, 60);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " " << status;
    EXPECT_FALSE(fs::exists(ModelLockFile(model))) << signal;
  }
  ::sigaction(SIGHUP, &old, nullptr);
}

// A run's work folder, with files and a folder in it, goes with a program ended by SIGTERM, SIGHUP,
// SIGINT or SIGPIPE, as its lock does.
TEST(UserFolders, TheRunFolderGoesWithAProgramEndedByASignal) {
  ScratchDir dir;
  const TemporaryFolderAt tmp(dir.Path().string());
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) {
    std::string path;
    const pid_t child = testsupport::WaitingChild(
        [] {
          static const RunWorkFolder folder;
          WriteBytes(folder.Path() + "/vekin.sys", "model");
          fs::create_directories(folder.Path() + "/a/b");
          WriteBytes(folder.Path() + "/a/b/deep.txt", "deep");
          return folder.Path();
        },
        path);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(fs::exists(fs::path(path) / "a" / "b" / "deep.txt")) << path;
    ::kill(child, signal);
    const int status = testsupport::WaitForChild(child, 60);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " " << status;
    EXPECT_FALSE(fs::exists(path)) << signal;
  }
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// The scratch folder of a process killed (SIGKILL: no handler runs) stays behind held by nobody:
// the next process to make one removes it once it is a minute old. A folder a live process holds stays.
TEST(UserFolders, TheScratchFolderOfAProcessEndedByASignalIsSwept) {
  ScratchDir dir;
  const TemporaryFolderAt tmp(dir.Path().string());
  std::string path;
  const pid_t child = testsupport::WaitingChild(
      [] {
        static const ProcessScratchFolder folder;
        WriteBytes(folder.Path() + "/view.tmp", "results");
        return folder.Path();
      },
      path);
  ASSERT_GT(child, 0);
  ::kill(child, SIGKILL);
  testsupport::WaitForChild(child, 60);
  const fs::path ended = path;
  ASSERT_EQ(ended.parent_path(), dir.Path());
  ASSERT_TRUE(fs::exists(ended / "view.tmp"));
  const fs::path live = dir.Path() / "vek-Live01";
  fs::create_directory(live);
  for (const fs::path& p : {ended, live})
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(2));
  const int held = HoldFolder(live.string());
  ASSERT_GE(held, 0);
  std::string next;
  {
    const ProcessScratchFolder folder;
    next = folder.Path();
    ASSERT_NE(next, "");
    EXPECT_EQ(HoldFolder(next), -1);  // held by this process
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(live));
  }
  EXPECT_FALSE(fs::exists(next));
  LetGoOfFolder(held);
}

// What the program writes goes to the user's folders, what it reads comes from there first and
// then from beside the program; a settings file the user does not have starts as the shipped one.
TEST(UserFolders, WritesGoToTheUserAndReadsFallBackToTheProgram) {
  ScratchDir dir;
  const fs::path prog = dir.Path() / "prog", config = dir.Path() / "cfg", data = dir.Path() / "dat";
  fs::create_directories(prog);
  SetProgramDirOverride(prog.string());
  WriteBytes(prog / "Vek.ini", "[MAUSAC]\r\nNGONNGU=ANH\r\n");
  WriteBytes(prog / "theptam.dat", "shipped");
  // Unset: everything beside the program.
  EXPECT_EQ(WritableConfigFile("Vek.ini"), (prog / "Vek.ini").string());
  EXPECT_EQ(ProcessScratchFile("Noiluc.tem"), (prog / "Noiluc.tem").string());
  SetUserFolders(config.string(), data.string());
  EXPECT_EQ(ConfigFileToRead("Vek.ini"), (prog / "Vek.ini").string());
  EXPECT_EQ(WritableConfigFile("Vek.ini"), (config / "Vek.ini").string());
  EXPECT_EQ(ReadBytes(config / "Vek.ini"), "[MAUSAC]\r\nNGONNGU=ANH\r\n");
  EXPECT_EQ(ConfigFileToRead("Vek.ini"), (config / "Vek.ini").string());
  EXPECT_EQ(DataFileToRead("theptam.dat"), (prog / "theptam.dat").string());
  EXPECT_EQ(DataFileToRead("ldfilt.dat"), (prog / "ldfilt.dat").string());
  EXPECT_EQ(WritableDataFile("ldfilt.dat"), (data / "ldfilt.dat").string());
  EXPECT_FALSE(fs::exists(data / "ldfilt.dat"));
  const fs::path scratch = ProcessScratchFile("Noiluc.tem");
  EXPECT_NE(scratch.parent_path(), prog);
  EXPECT_TRUE(fs::is_directory(scratch.parent_path()));
  EXPECT_EQ(ProcessScratchFile("chuyenvi.c1"), (scratch.parent_path() / "chuyenvi.c1").string());
  SetUserFolders("", "");
  SetProgramDirOverride("");
}

}  // namespace
}  // namespace vek
