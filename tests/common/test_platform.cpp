// The operating-system layer: libraries loaded by name from the program folder, replacing and
// removing files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "common/platform/files.h"
#include "common/platform/process.h"
#include "common/platform/scratchfiles.h"
#include "common/platform/sharedlibrary.h"
#include "common/platform/termination.h"
#include "common/programdir.h"
#include "common/textfile.h"
#include "tests/support/bytes.h"
#include "tests/support/childprocess.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;
using ProbeFn = int (*)();

// The program folder pointed at the folder of the probe library for one test.
class ProbeFolder {
 public:
  ProbeFolder() { SetProgramDirOverride(VEK_PROBE_DIR); }
  ~ProbeFolder() { SetProgramDirOverride(""); }
};

TEST(SharedLibrary, LoadsByNameFromTheProgramFolderOnly) {
  {
    ProbeFolder folder;
    EXPECT_EQ(LibraryFile("vekprobe"), VEK_PROBE_DIR "/libvekprobe.so");
    SharedLibrary lib = SharedLibrary::ByName("vekprobe");
    ASSERT_TRUE(lib.Loaded()) << lib.Error();
    EXPECT_EQ(lib.Error(), "");
    const auto count = lib.Entry<ProbeFn>("VekProbeCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(lib.Entry<ProbeFn>("NoSuchEntry"), nullptr);

    // Moved, the reference goes with it; closed, nothing is found any more.
    SharedLibrary moved = std::move(lib);
    EXPECT_FALSE(lib.Loaded());
    EXPECT_EQ(lib.Symbol("VekProbeCount"), nullptr);
    EXPECT_NE(moved.Symbol("VekProbeCount"), nullptr);
    moved.Close();
    EXPECT_EQ(moved.Symbol("VekProbeCount"), nullptr);
    EXPECT_FALSE(ModuleLoaded("vekprobe"));
  }
  // Elsewhere the program folder has no such library: no search path is tried.
  SharedLibrary missing = SharedLibrary::ByName("vekprobe");
  EXPECT_FALSE(missing.Loaded());
  EXPECT_NE(missing.Error().find("libvekprobe.so"), std::string::npos) << missing.Error();
  EXPECT_EQ(missing.Entry<ProbeFn>("VekProbeCount"), nullptr);
}

// A library kept loaded by several references is released by name, all of them at once.
TEST(SharedLibrary, UnloadModuleReleasesEveryReference) {
  ProbeFolder folder;
  for (int i = 0; i < 3; ++i) {
    SharedLibrary lib = SharedLibrary::ByName("vekprobe");
    ASSERT_TRUE(lib.Loaded()) << lib.Error();
    lib.Keep();
  }
  EXPECT_TRUE(ModuleLoaded("vekprobe"));
  UnloadModule("vekprobe");
  EXPECT_FALSE(ModuleLoaded("vekprobe"));
  UnloadModule("vekprobe");  // not loaded: nothing happens
  // Loaded anew, the library starts from its first state.
  SharedLibrary lib = SharedLibrary::ByName("vekprobe");
  ASSERT_NE(lib.Entry<ProbeFn>("VekProbeCount"), nullptr);
  EXPECT_EQ(lib.Entry<ProbeFn>("VekProbeCount")(), 1);
}

class Files : public testing::Test {
 protected:
  std::string File(const char* name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::string bytes;
    return ReadFileBytes(path, bytes) ? bytes : "<missing>";
  }
  static void Write(const std::string& path, const char* bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  testsupport::ScratchDir scratch_;
  const fs::path& dir_ = scratch_.Path();
};

TEST_F(Files, ReplaceFileTakesThePlaceOfTheOldFile) {
  Write(File("new"), "new");
  Write(File("old"), "old");
  EXPECT_EQ(ReplaceFile(File("new"), File("old")), "");
  EXPECT_EQ(Read(File("old")), "new");
  EXPECT_FALSE(fs::exists(File("new")));
  // Nothing to rename: the target stays as it was and the reason is given.
  EXPECT_NE(ReplaceFile(File("new"), File("old")), "");
  EXPECT_EQ(Read(File("old")), "new");
}

TEST_F(Files, RemoveFileTakesAMissingFileAsDone) {
  Write(File("a"), "a");
  EXPECT_EQ(RemoveFile(File("a")), "");
  EXPECT_FALSE(fs::exists(File("a")));
  EXPECT_EQ(RemoveFile(File("a")), "");
  fs::create_directories(dir_ / "sub");
  EXPECT_NE(RemoveFile(File("sub")), "");  // a folder is no file
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
}

// A file made new in one step (the model's lock): the temporary files of earlier makings of its
// name that no process holds (a maker killed midway) are removed first; one a maker holds, and
// files of other names, stay. A name that stands is refused (EEXIST), and a write that fails
// (a full disk) leaves neither the file nor its temporary file.
TEST_F(Files, AFileMadeNewSweepsTheUnheldTemporariesOfItsName) {
  const std::string lock = File(".~lock.m.vef#");
  Write(lock + ".stale1", "");
  Write(lock + ".stale2", "root,host,1\n");
  Write(lock + ".held12", "");
  Write(File(".~lock.n.vef#.other1"), "");
  Write(lock + ".toolong1", "");
  const int held = ::open((lock + ".held12").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(CreateNewFile(lock, "me\n", 0644), 0);
  EXPECT_EQ(Read(lock), "me\n");
  EXPECT_EQ(CreateNewFile(lock, "another\n", 0644), EEXIST);
  EXPECT_EQ(Read(lock), "me\n");
  ::close(held);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".~lock.m.vef#", ".~lock.m.vef#.held12",
                                             ".~lock.m.vef#.toolong1", ".~lock.n.vef#.other1"}));
  // On a full disk (VEK_NO_SPACE_FOR, the end of the name).
  const std::string other = File(".~lock.o.vef#");
  ::setenv("VEK_NO_SPACE_FOR", "o.vef#", 1);
  ReadNoSpaceForRun();
  EXPECT_EQ(CreateNewFile(other, "me\n", 0644), ENOSPC);
  ::unsetenv("VEK_NO_SPACE_FOR");
  ReadNoSpaceForRun();
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find(".~lock.o.vef#"), std::string::npos);
}

// A test's full disk at the n-th file the writers begin in a run (VEK_FAIL_WRITE): that file alone
// fails, whichever writer makes it (written whole, empty, as a scratch file, streamed, made anew
// to be filled as it goes), named with the system's reason; the file it was to replace stays as
// it was and no temporary file is left. Each run counts anew.
TEST_F(Files, TheNthFileARunWritesFindsTheDiskFull) {
  const std::string target = File("f.txt");
  const std::string fails = "cannot write " + target + ": " + std::strerror(ENOSPC);
  const std::pair<const char*, std::function<std::string()>> writers[] = {
      {"whole", [&] { return WriteFileAtomically(target, "new"); }},
      {"empty", [&] { return WriteFileAtomically(target, ""); }},
      {"scratch", [&] { return WriteScratchFile(target, "new"); }},
      {"streamed",
       [&] {
         ScratchFileStream stream(target);
         stream.AppendUncollected("new");
         return stream.Commit();
       }},
      {"made anew",
       [&] {
         std::string why;
         const int fd = CreateFileAnew(target, &why);
         if (fd >= 0) ::close(fd);
         return fd < 0 && errno == ENOSPC ? why : "made: " + why;
       }},
  };
  ::setenv("VEK_FAIL_WRITE", "2", 1);
  for (const auto& [what, write] : writers) {
    SCOPED_TRACE(what);
    Write(target, "old");
    const RunFilesBesideModel run("");
    EXPECT_EQ(WriteFileAtomically(File("first.txt"), "1"), "");
    EXPECT_EQ(write(), fails);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(WriteScratchFile(File("third.txt"), "3"), "");
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
  ::unsetenv("VEK_FAIL_WRITE");
  const RunFilesBesideModel after("");
  EXPECT_EQ(WriteFileAtomically(File("first.txt"), "1"), "");
  EXPECT_EQ(WriteFileAtomically(target, "new"), "");
  EXPECT_EQ(Read(target), "new");
}

// A replacement that cannot be made leaves the old file whole and no temporary file behind.
TEST_F(Files, AtomicWriteThatFailsKeepsTheOldFile) {
  fs::create_directories(dir_ / "target");
  Write(File("target/inside"), "kept");
  EXPECT_NE(WriteFileAtomically(File("target"), "bytes"), "");
  EXPECT_EQ(Read(File("target/inside")), "kept");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);
}

// A document written whole goes through a symbolic link to the file it names, keeps the mode of
// the file it replaces and refuses a read-only file, which stays as it was.
TEST_F(Files, AtomicWriteFollowsLinksKeepsTheModeAndRefusesReadOnlyFiles) {
  fs::create_directories(dir_ / "real");
  Write(File("real/frame.vef"), "old");
  fs::create_symlink("real/frame.vef", dir_ / "frame.vef");
  ::chmod(File("real/frame.vef").c_str(), 0600);
  ASSERT_EQ(WriteFileAtomically(File("frame.vef"), "new"), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "frame.vef"));
  EXPECT_EQ(Read(File("real/frame.vef")), "new");
  struct stat st {};
  ASSERT_EQ(::stat(File("real/frame.vef").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  ::chmod(File("real/frame.vef").c_str(), 0444);
  int error = 0;
  WriteFailure failure = WriteFailure::None;
  EXPECT_NE(WriteFileAtomically(File("frame.vef"), "newer", &failure, &error), "");
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(failure, WriteFailure::Create);
  EXPECT_EQ(Read(File("real/frame.vef")), "new");
  ASSERT_EQ(::stat(File("real/frame.vef").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_ / "real")) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left
}

// The hidden temporary files of a write killed midway are removed by the next write in that
// folder; one that a live write holds, or one just made, stays.
TEST_F(Files, AtomicWriteRemovesTheTemporariesOfKilledWrites) {
  const auto makeTemporary = [this](const char* name, bool old) {
    Write(File(name), "half");
    if (old) {
      const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
      ::utimensat(AT_FDCWD, File(name).c_str(), times, 0);
    }
  };
  makeTemporary(".vek-Ab12Cd", true);
  makeTemporary(".vek-Ef34Gh", true);
  makeTemporary(".vek-Ij56Kl", false);
  makeTemporary(".vek-notours", true);
  const int held = ::open(File(".vek-Ef34Gh").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_EQ(WriteFileAtomically(File("frame.vef"), "model"), "");
  EXPECT_FALSE(fs::exists(File(".vek-Ab12Cd")));
  EXPECT_TRUE(fs::exists(File(".vek-Ef34Gh")));
  EXPECT_TRUE(fs::exists(File(".vek-Ij56Kl")));
  EXPECT_TRUE(fs::exists(File(".vek-notours")));
  EXPECT_EQ(Read(File("frame.vef")), "model");
  ::close(held);
}

// A model given through a link (or links) that another user made in a folder of that user's is
// followed (WhyModelLinkIsNotFollowed finds nothing against it), and what its run says names the
// link, where it leads and who made it; kept for the model it leads to until the model is given
// by another path. A link of the user's own is said by none.
TEST_F(Files, AModelGivenThroughAnotherUsersLinkIsSaidWhereItLeads) {
  using namespace testsupport;
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root to make a co-worker's link";
  fs::create_directories(dir_ / "private");
  fs::create_directories(dir_ / "team");
  Write(File("private/m.vef"), "model");
  ASSERT_EQ(::chown(File("team").c_str(), kOtherUser, kOtherGroup), 0);
  fs::create_symlink(File("private/m.vef"), dir_ / "team" / "m.vef");
  ASSERT_EQ(::lchown(File("team/m.vef").c_str(), kOtherUser, kOtherGroup), 0);
  fs::create_symlink(File("team/m.vef"), dir_ / "mine.vef");
  const std::string model = ResolvedModelPath(File("private/m.vef"));
  EXPECT_EQ(WhyModelLinkIsNotFollowed(File("mine.vef")), "");
  const std::string said = File("team/m.vef") + " is a link to " + File("private/m.vef") +
                           " made by user " + std::to_string(kOtherUser);
  for (const std::string& given : {File("team/m.vef"), File("mine.vef")}) {
    EXPECT_EQ(NoteModelLink(given), said) << given;
    EXPECT_EQ(ModelLinkNoteOf(model), said) << given;
  }
  EXPECT_EQ(NoteModelLink(File("private/m.vef")), "");
  EXPECT_EQ(ModelLinkNoteOf(model), "");
}

// In a folder open to all (1777) or a team's, another user's unheld temporaries (a co-worker's
// left ".vek-" file of a whole-file write, two hours old, and the left making of a lock) are the
// co-worker's: root's writes and lock leave them, and sweep root's own.
TEST_F(Files, TheSweepsOfLeftTemporariesLeaveAnotherUsersFiles) {
  using namespace testsupport;
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root to give files to a co-worker";
  ASSERT_EQ(::chmod(dir_.c_str(), 01777), 0);
  const struct timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 7200, 0}};
  const std::string lock = File(".~lock.m.vef#");
  for (const std::string& name : {File(".vek-OlDaBc"), File(".vek-MiNeAb"), lock + ".AbCdEf",
                                  lock + ".MiNeCd"}) {
    Write(name, "half");
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), old, 0), 0);
  }
  for (const std::string& theirs : {File(".vek-OlDaBc"), lock + ".AbCdEf"})
    ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(WriteFileAtomically(File("frame.vef"), "model"), "");
  EXPECT_EQ(CreateNewFile(lock, "me\n", 0644), 0);
  EXPECT_TRUE(fs::exists(File(".vek-OlDaBc")));
  EXPECT_TRUE(fs::exists(lock + ".AbCdEf"));
  EXPECT_FALSE(fs::exists(File(".vek-MiNeAb")));
  EXPECT_FALSE(fs::exists(lock + ".MiNeCd"));
}

// A file of a team's group (mode 0660, group "projects") stays the group's when saved, whoever
// saves it: a co-worker in the group keeps the group (the owner becomes the co-worker: only root
// may give a file away), root keeps owner and group. Without root the same is checked with a
// group of the user other than the user's own, where the user has one.
TEST_F(Files, AtomicWriteKeepsTheGroupOfTheFileReplaced) {
  using namespace testsupport;
  const std::string file = File("frame.vef");
  const auto ownerAndGroup = [&file] {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return std::pair{st.st_uid, st.st_gid};
  };
  const auto mode = [&file] {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
  };
  if (CanSwitchUsers()) {
    // The folder is the team's: the co-worker writes in it.
    fs::permissions(scratch_.Root(), fs::perms::all);
    fs::permissions(dir_, fs::perms::all);
    Write(file, "old");
    ASSERT_EQ(::chown(file.c_str(), kOtherUser + 1, kSharedGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
    // Root saves: owner and group stay.
    ASSERT_EQ(WriteFileAtomically(file, "root"), "");
    EXPECT_EQ(ownerAndGroup(), std::pair(kOtherUser + 1, kSharedGroup));
    EXPECT_EQ(mode(), 0660u);
    // A co-worker in the group saves: the group and the mode stay.
    EXPECT_EQ(InChild([&file] { return WriteFileAtomically(file, "co-worker").empty() ? 0 : 1; },
                      kOtherUser, kOtherGroup, {kSharedGroup}),
              0);
    EXPECT_EQ(Read(file), "co-worker");
    EXPECT_EQ(ownerAndGroup(), std::pair(kOtherUser, kSharedGroup));
    EXPECT_EQ(mode(), 0660u);
    return;
  }
  std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
  const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
  gid_t other = ::getegid();
  for (const gid_t g : groups)
    if (g != ::getegid()) other = g;
  if (other == ::getegid()) GTEST_SKIP() << "the user is in no group but the user's own";
  Write(file, "old");
  ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), other), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
  ASSERT_EQ(WriteFileAtomically(file, "new"), "");
  EXPECT_EQ(ownerAndGroup(), std::pair(::geteuid(), other));
  EXPECT_EQ(mode(), 0660u);
}

// The files a run makes beside its model are its own: while the run goes on, one that this user
// may not write (made read-only, or a co-worker's) is replaced all the same and takes the model's
// permission bits and group; the model itself, read-only, stays refused.
TEST_F(Files, ARunReplacesItsOwnFilesWithTheModelsGroupAndMode) {
  const std::string model = File("frame.vef"), trace = File("after.txt");
  const auto mode = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  };
  Write(model, "model");
  Write(trace, "old");
  ASSERT_EQ(::chmod(model.c_str(), 0640), 0);
  ASSERT_EQ(::chmod(trace.c_str(), 0444), 0);
  EXPECT_NE(WriteFileAtomically(trace, "refused"), "");  // no run: a read-only file is refused
  {
    const RunFilesBesideModel run(model);
    EXPECT_EQ(WriteFileAtomically(trace, "run"), "");
    EXPECT_EQ(Read(trace), "run");
    EXPECT_EQ(mode(trace), 0640u);
    EXPECT_EQ(WriteScratchFile(File("frame.tat"), "tat"), "");
    EXPECT_EQ(mode(File("frame.tat")), 0640u);
    ASSERT_EQ(::chmod(model.c_str(), 0444), 0);
    EXPECT_NE(WriteFileAtomically(model, "changed"), "");
    EXPECT_EQ(Read(model), "model");
    ASSERT_EQ(::chmod(model.c_str(), 0640), 0);
  }
  ASSERT_EQ(::chmod(trace.c_str(), 0444), 0);
  EXPECT_NE(WriteFileAtomically(trace, "refused"), "");  // the run has ended
  if (!testsupport::CanSwitchUsers()) return;

  // A team's folder (setgid, group "projects") and a model the team writes: the first run's file
  // of mode 0644 is replaced by a co-worker's run, and takes the model's group and mode.
  using namespace testsupport;
  fs::permissions(scratch_.Root(), fs::perms::all);
  const fs::path team = dir_ / "team";
  fs::create_directory(team);
  ASSERT_EQ(::chown(team.c_str(), 0, kSharedGroup), 0);
  ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
  const std::string shared = (team / "frame.vef").string(), made = (team / "after.txt").string();
  Write(shared, "model");
  ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
  Write(made, "first user's");
  ASSERT_EQ(::chmod(made.c_str(), 0644), 0);
  const auto coWorkerRun = [&shared, &made] {
    const RunFilesBesideModel run(shared);
    return WriteFileAtomically(made, "co-worker's");
  };
  EXPECT_EQ(InChild([&] { return coWorkerRun().empty() ? 0 : 1; }, kOtherUser, kOtherGroup,
                    {kSharedGroup}),
            0);
  struct stat st {};
  ASSERT_EQ(::stat(made.c_str(), &st), 0);
  EXPECT_EQ(Read(made), "co-worker's");
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(st.st_gid, kSharedGroup);
  EXPECT_EQ(st.st_mode & 0777, 0664u);
  // With the sticky bit only a file's owner may replace it: another co-worker is told so, with
  // the folder.
  ASSERT_EQ(::chmod(team.c_str(), 03775), 0);
  const std::string expected = "cannot replace " + made +
                               ": it is another user's file and the folder " + team.string() +
                               " has the sticky bit, where only a file's owner may replace it";
  EXPECT_EQ(InChild([&] { return coWorkerRun() == expected ? 0 : 1; }, kOtherUser + 1,
                    kOtherGroup, {kSharedGroup}),
            0);
  EXPECT_EQ(Read(made), "co-worker's");
}

// While a run holds its model's folder, the system is given its files through the folder held
// ("/proc/self/fd/<n>/name"), and only those: a file of another folder, of a folder below, or a
// name that leaves the folder is given as written; no folder is held before or after the run.
TEST_F(Files, ARunReachesOnlyItsOwnFolderThroughTheFolderHeld) {
  const std::string model = File("frame.vef");
  Write(model, "model");
  fs::create_directories(dir_ / "sub");
  EXPECT_EQ(HeldRunFolder(), -1);
  EXPECT_EQ(PathThroughRunFolder(File("frame.td")), File("frame.td"));
  const std::string other = (dir_.parent_path() / "frame.td").string();
  {
    const RunFilesBesideModel run(model);
    ASSERT_EQ(run.Refusal(), "");
    const int held = HeldRunFolder();
    ASSERT_GE(held, 0);
    // The folder held is the model's folder, by its device and inode.
    struct stat byName {}, byHold {};
    ASSERT_EQ(::stat(dir_.c_str(), &byName), 0);
    ASSERT_EQ(::fstat(held, &byHold), 0);
    EXPECT_TRUE(byName.st_dev == byHold.st_dev && byName.st_ino == byHold.st_ino);
    const std::string through = "/proc/self/fd/" + std::to_string(held);
    const std::pair<std::string, std::string> cases[] = {
        {File("frame.td"), through + "/frame.td"},
        {model, through + "/frame.vef"},
        {dir_.string(), through},
        {File("sub/frame.td"), File("sub/frame.td")},
        {File(".."), File("..")},
        {other, other},
        {"frame.td", "frame.td"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(PathThroughRunFolder(path), expected) << path;
    {
      // A second hold of the same folder (the run's driver) shares it; the latest is lent.
      const RunFilesBesideModel again(model);
      ASSERT_GE(HeldRunFolder(), 0);
      ASSERT_EQ(::fstat(HeldRunFolder(), &byHold), 0);
      EXPECT_TRUE(byName.st_dev == byHold.st_dev && byName.st_ino == byHold.st_ino);
    }
    EXPECT_EQ(HeldRunFolder(), held);
  }
  EXPECT_EQ(HeldRunFolder(), -1);
  EXPECT_EQ(PathThroughRunFolder(File("frame.td")), File("frame.td"));
}

// Names a co-worker changes while a run holds its folder lead no write elsewhere: the folder
// renamed away (a new folder, or a link to another, at its name), or a link planted at a file's
// name. Every write, replacement and removal of the run's files goes to the folder the run
// began in, wherever it now is, and the file or folder at the name now is left as it was.
TEST_F(Files, NamesChangedUnderARunLeadNoWriteOutsideItsFolder) {
  enum class Change { FolderRenamed, FolderSwappedForLink, LinkAtName };
  const fs::path folder = dir_ / "project", moved = dir_ / "moved", elsewhere = dir_ / "elsewhere";
  for (const Change change : {Change::FolderRenamed, Change::FolderSwappedForLink, Change::LinkAtName}) {
    SCOPED_TRACE(static_cast<int>(change));
    for (const fs::path& p : {folder, moved, elsewhere}) fs::remove_all(p);
    fs::create_directories(folder);
    fs::create_directories(elsewhere);
    const std::string model = (folder / "frame.vef").string();
    Write(model, "model");
    for (const char* name : {"frame.td", "frame.old", "frame.vef", "frame.tmp", "frame.LOG"})
      Write((elsewhere / name).string(), "theirs");
    Write((folder / "frame.old").string(), "the run's old");
    Write((folder / "frame.tmp").string(), "the run's scratch");
    const RunFilesBesideModel run(model);
    ASSERT_EQ(run.Refusal(), "");
    fs::path runs = folder;  // where the run's folder is now
    if (change == Change::LinkAtName) {
      for (const char* name : {"frame.td", "frame.old", "frame.tmp", "frame.LOG"}) {
        fs::remove(folder / name);
        fs::create_symlink(elsewhere / name, folder / name);
      }
    } else {
      fs::rename(folder, moved);
      runs = moved;
      if (change == Change::FolderRenamed)
        fs::create_directories(folder);
      else
        fs::create_directory_symlink(elsewhere, folder);
    }
    // The run names its files as it did when it began.
    EXPECT_EQ(WriteFileAtomically((folder / "frame.td").string(), "td"), "");
    EXPECT_EQ(WriteScratchFile((folder / "frame.new").string(), "new"), "");
    EXPECT_EQ(ReplaceFile((folder / "frame.new").string(), (folder / "frame.old").string()), "");
    EXPECT_EQ(RemoveFile((folder / "frame.tmp").string()), "");
    EXPECT_EQ(WriteFileAtomically(model, "saved"), "");
    EXPECT_EQ(Read((runs / "frame.td").string()), "td");
    EXPECT_EQ(Read((runs / "frame.old").string()), "new");
    EXPECT_FALSE(fs::exists(fs::symlink_status(runs / "frame.tmp")));
    EXPECT_EQ(Read((runs / "frame.vef").string()), "saved");
    // Its looks, reads and removals reach the folder it began in too: what stands elsewhere (or
    // behind a link at a name) is neither seen, read nor removed.
    const std::string log = (folder / "frame.LOG").string();
    EXPECT_EQ(LookAtName(log).holds, change == Change::LinkAtName ? NameHolds::Link : NameHolds::Nothing);
    std::string bytes;
    if (change != Change::LinkAtName) {
      EXPECT_FALSE(NameStands(log));
      EXPECT_FALSE(ReadFileBytes(log, bytes));
    }
    EXPECT_EQ(RemoveFile(log), "");
    const NameLook td = LookAtName((folder / "frame.td").string());
    EXPECT_EQ(td.holds, NameHolds::File);
    EXPECT_EQ(td.size, 2u);
    EXPECT_TRUE(ReadFileBytes((folder / "frame.td").string(), bytes));
    EXPECT_EQ(bytes, "td");
    EXPECT_EQ(LookAtName(folder.string()).holds, NameHolds::Folder);
    for (const char* name : {"frame.td", "frame.old", "frame.vef", "frame.tmp", "frame.LOG"})
      EXPECT_EQ(Read((elsewhere / name).string()), "theirs") << name;
    if (change == Change::FolderRenamed) {
      EXPECT_TRUE(fs::is_empty(folder));
    }
  }
}

// Where a slow cleanup of a signal writes its marks (a path set before the child starts).
char gCleanupMarks[4096];

void SlowCleanup() {
  const int fd = ::open(gCleanupMarks, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return;
  if (::write(fd, "begun\n", 6) != 6) {
  }
  const timespec pause{0, 600000000};
  ::nanosleep(&pause, nullptr);
  if (::write(fd, "ended\n", 6) != 6) {
  }
  ::close(fd);
}

// A signal that comes while the cleanups of another run (a kill from outside, taken by another
// thread of the program) waits for them: they run to their end, and the program ends by the
// first signal. (Were the handler set back to the default on its first delivery, the second
// signal would end the program half way through the cleanups.)
TEST(Termination, ASecondSignalWaitsForTheCleanupsOfTheFirst) {
  testsupport::ScratchDir scratch;
  const std::string marks = scratch.File("marks");
  std::ofstream(marks).flush();
  ASSERT_LT(marks.size(), sizeof gCleanupMarks);
  std::strcpy(gCleanupMarks, marks.c_str());
  const pid_t child = ::fork();
  if (child == 0) {
    testsupport::DefaultSignals();
    ::alarm(testsupport::kChildSeconds);
    CleanUpOnTermination(&SlowCleanup);
    // A thread that takes any signal the main thread holds back.
    std::thread([] {
      for (;;) ::pause();
    }).detach();
    ::raise(SIGTERM);
    ::_exit(2);
  }
  ASSERT_GT(child, 0);
  for (int tries = 0; tries < 10000 && testsupport::ReadBytes(marks).empty(); ++tries)
    ::usleep(1000);
  ASSERT_EQ(testsupport::ReadBytes(marks), "begun\n");
  ::kill(child, SIGTERM);
  const int status = testsupport::WaitForChild(child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(testsupport::ReadBytes(marks), "begun\nended\n");
}

}  // namespace
}  // namespace vek
