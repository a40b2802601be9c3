// The files of one window and one user: the hand-over file of a run, the lock of an open model
// and the user's own folders.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/handover.h"
#include "common/modellock.h"
#include "common/platform/process.h"
#include "common/programdir.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/userfiles.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::ScratchDir;
using testsupport::WriteBytes;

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
  const std::string file = dir.File(".~lock.frame.vef#");
  EXPECT_EQ(ModelLockFile(model), file);
  const ModelLockHolder self = ThisProcessAsHolder();
  {
    ModelLock lock;
    ASSERT_TRUE(lock.Take(model));
    EXPECT_EQ(ReadBytes(file), ModelLockLine(self) + "\n");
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
                  self.host + ", process 1). Close it there first, or open a copy of the model.");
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
    EXPECT_EQ(ReadBytes(file), ModelLockLine(self) + "\n");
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
