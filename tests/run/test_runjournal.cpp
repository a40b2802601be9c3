#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "common/modellock.h"
#include "common/platform/files.h"
#include "common/platform/scratchfiles.h"
#include "common/platform/termination.h"
#include "common/texts.h"
#include "run/runjournal.h"
#include "tests/support/bytes.h"
#include "tests/support/childprocess.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;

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
  ASSERT_EQ(WriteScratchFile((dir / name).string(), bytes), "");
}

// As another program saves a file: its own new file renamed into place.
void SaveByOtherProgram(const fs::path& dir, const std::string& name, const char* bytes) {
  std::ofstream(dir / "other.new") << bytes;
  fs::rename(dir / "other.new", dir / name);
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
// let go (Drop), as the run left them; the object ended without either (a run nobody ended), as
// the earlier run left them. Each once: a second call changes nothing.
TEST(EarlierRunFiles, PutBackGivesTheEarlierSetAndDropTheRunsOwn) {
  LoadLanguageTable(kTableEnglish);
  testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  const std::string model = (dir / "frame.vef").string();
  enum class End { PutBack, Drop, Ended };
  for (const End end : {End::PutBack, End::Drop, End::Ended}) {
    SCOPED_TRACE(static_cast<int>(end));
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : kEarlier) Replace(dir, name, bytes.c_str());
    auto ended = std::make_unique<EarlierRunFiles>();
    EarlierRunFiles& files = *ended;
    ASSERT_EQ(Say(files.Keep(model, {"Noiluc.tem"})), "");
    EXPECT_TRUE(fs::is_directory(RunJournalFolder(model)));
    RunChangesEverything(dir);
    const auto runs = FilesIn(dir);
    const bool putBack = end != End::Drop;
    if (end == End::PutBack)
      EXPECT_EQ(Say(files.PutBack()), "");
    else if (end == End::Drop)
      files.Drop();
    else
      ended.reset();
    if (!ended) ended = std::make_unique<EarlierRunFiles>();
    auto expected = putBack ? EarlierAfterTheRun() : runs;
    expected.erase(fs::path(RunJournalFolder(model)).filename().string());
    EXPECT_EQ(FilesIn(dir), expected);
    Replace(dir, "frame.td", "later");
    EXPECT_EQ(Say(ended->PutBack()), "");
    EXPECT_EQ(testsupport::ReadBytes((dir / "frame.td").string()), "later");
    EXPECT_EQ(Say(RecoverInterruptedRun(model)), "");
  }
}

// A run file that is not a plain file (a link to a drawing elsewhere, into a colleague's home, or
// a dangling one; a folder; a pipe, which would hold the run) is not run over: keeping the earlier
// files names it and keeps nothing. During a run, a link that takes a run file's name is replaced,
// never written through.
TEST(EarlierRunFiles, ARunFileThatIsNotAPlainFileIsNotRunOver) {
  LoadLanguageTable(kTableEnglish);
  testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path() / "data", outside = scratch.Path();
  fs::create_directories(dir);
  const std::string model = (dir / "frame.vef").string();
  const std::map<std::string, std::function<void(const fs::path&)>> makers = {
      {"a link", [&outside](const fs::path& at) { fs::create_symlink(outside / "drawing.dxf", at); }},
      {"a dangling link", [&outside](const fs::path& at) { fs::create_symlink(outside / "none.dxf", at); }},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }}};
  for (const auto& [kind, make] : makers) {
    SCOPED_TRACE(kind);
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : kEarlier) Replace(dir, name, bytes.c_str());
    std::ofstream(outside / "drawing.dxf") << "a colleague's drawing";
    make(dir / "frame.dxf");
    const std::map<std::string, std::string> before = kind == "a link" ? FilesIn(dir) : std::map<std::string, std::string>();
    EarlierRunFiles files;
    const bool link = kind.find("link") != std::string::npos;
    EXPECT_EQ(Say(files.Keep(model, {"Noiluc.tem"})),
              FormatText(link ? kTextRunFileNotAFile : kTextRunFileNotAPlainFile,
                         {(dir / "frame.dxf").string()}));
    EXPECT_FALSE(files.Kept());
    EXPECT_FALSE(fs::exists(RunJournalFolder(model)));
    if (kind == "a link") {
      EXPECT_EQ(FilesIn(dir), before);
    }
    EXPECT_EQ(fs::symlink_status(dir / "frame.dxf").type(),
              link ? fs::file_type::symlink
                   : kind == "a folder" ? fs::file_type::directory : fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(outside / "none.dxf"));
  }
  // A run under way: its file's name taken by a link is replaced by the run's file.
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  Replace(dir, "frame.vef", "model");
  {
    const RunFilesBesideModel run(model);
    fs::create_symlink(outside / "drawing.dxf", dir / "frame.dxf");
    ASSERT_EQ(WriteScratchFile((dir / "frame.dxf").string(), "run"), "");
    ASSERT_EQ(WriteFileAtomically((dir / "frame.td").string(), "run"), "");
  }
  EXPECT_FALSE(fs::is_symlink(dir / "frame.dxf"));
  EXPECT_EQ(testsupport::ReadBytes((dir / "frame.dxf").string()), "run");
  EXPECT_EQ(testsupport::ReadBytes((outside / "drawing.dxf").string()), "a colleague's drawing");
}

// A model's path resolves once for its journal and its lock: links followed, made absolute; a
// model not there (a link that points nowhere, at the end of a chain too) keeps its name in its
// folder resolved; a folder not there is resolved as far as its folders are there, the rest kept
// as written. The same resolver's other readings: where a write goes (the file's own links
// followed, one that points nowhere to the name it gives; the folders as written), a run's own
// file (its name kept in its folder resolved; none where the folder is not there), and the model
// whose files a run makes (where the write goes, its folder resolved; none where not there).
TEST(EarlierRunFiles, AModelsPathResolvesOnceForItsJournalAndLock) {
  testsupport::ScratchDir scratch;
  const fs::path real = fs::canonical(scratch.Path());
  const fs::path data = real / "data", link = real / "link";
  fs::create_directories(data);
  fs::create_directory_symlink(data, link);
  std::ofstream(data / "frame.vef") << "model";
  fs::create_symlink(data / "frame.vef", data / "linked.vef");
  fs::create_symlink("linked.vef", data / "chain.vef");
  fs::create_symlink("nowhere.vef", data / "dangling.vef");
  fs::create_symlink("dangling.vef", data / "far.vef");
  const struct {
    fs::path given, resolved, writtenTo, inFolder, target;
  } rows[] = {
      {link / "linked.vef", data / "frame.vef", data / "frame.vef", data / "linked.vef",
       data / "frame.vef"},
      {link / "chain.vef", data / "frame.vef", data / "frame.vef", data / "chain.vef",
       data / "frame.vef"},
      {link / "new.vef", data / "new.vef", link / "new.vef", data / "new.vef", data / "new.vef"},
      {link / "dangling.vef", data / "dangling.vef", link / "nowhere.vef", data / "dangling.vef",
       data / "nowhere.vef"},
      {link / "far.vef", data / "far.vef", link / "nowhere.vef", data / "far.vef",
       data / "nowhere.vef"},
      {link / "gone" / ".." / "new.vef", data / "new.vef", link / "gone" / ".." / "new.vef", "", ""},
      {link / "gone" / "new.vef", data / "gone" / "new.vef", link / "gone" / "new.vef", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.given.string());
    EXPECT_EQ(ResolvedModelPath(row.given.string()), row.resolved.string());
    EXPECT_EQ(ResolvePath(row.given.string(), PathReading::Model), row.resolved.string());
    EXPECT_EQ(ResolvePath(row.given.string(), PathReading::WrittenTo), row.writtenTo.string());
    EXPECT_EQ(ResolvePath(row.given.string(), PathReading::InFolder), row.inFolder.string());
    EXPECT_EQ(ResolvePath(row.given.string(), PathReading::Target), row.target.string());
    const std::string name = row.resolved.filename().string();
    EXPECT_EQ(RunJournalFolder(row.given.string()),
              (row.resolved.parent_path() / (".~run." + name + "#")).string());
    EXPECT_EQ(ModelLockFile(row.given.string()),
              (row.resolved.parent_path() / (".~lock." + name + "#")).string());
  }
}

// A file a writer fills as it goes (the solver's log, a design marker) is made anew known to the
// run's journal before it takes its name: a run killed just as it took it, a new run file or one
// that replaced a kept one, leaves the earlier set once the next start has rolled it back.
TEST(EarlierRunFiles, AFileMadeAnewIsKnownBeforeItTakesItsName) {
  LoadLanguageTable(kTableEnglish);
  testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path() / "data";
  fs::create_directories(dir);
  for (const auto& [name, bytes] : kEarlier) Replace(dir, name, bytes.c_str());
  const std::string model = (dir / "frame.vef").string();
  for (const char* name : {"frame.LOG", "frame.td"}) {
    SCOPED_TRACE(name);
    const pid_t child = ::fork();
    if (child == 0) {
      testsupport::DefaultSignals();
      ::setenv("VEK_STOP_AT", "file named:KILL", 1);
      ReadStopPointForRun();
      EarlierRunFiles files;
      if (!files.Keep(model, {"Noiluc.tem"}).Empty()) ::_exit(1);
      const RunFilesBesideModel run(model);
      CreateFileAnew((dir / name).string());
      ::_exit(2);
    }
    const int status = testsupport::WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(Say(RecoverInterruptedRun(model)),
              FormatText(kTextFoundInterruptedRun, {model, GetText(kTextEarlierRestored)}));
    EXPECT_EQ(FilesIn(dir), kEarlier);
  }
}

// A note of a file made that the journal cannot write (a full disk or a quota between two writes
// of the run) fails the write that needed it: the file, new or in place of a kept one, whole or
// made anew to be filled, does not take its name, and no temporary file stays. The run's step
// fails, and putting back gives the earlier set whole, every kept file with it.
TEST(EarlierRunFiles, AFileTheJournalCannotNoteDoesNotTakeItsName) {
  LoadLanguageTable(kTableEnglish);
  testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  for (const auto& [name, bytes] : kEarlier) Replace(dir, name, bytes.c_str());
  const std::string model = (dir / "frame.vef").string();
  EarlierRunFiles files;
  ASSERT_EQ(Say(files.Keep(model, {"Noiluc.tem"})), "");
  const RunFilesBesideModel run(model);
  Replace(dir, "frame.n2", "run");
  Replace(dir, "frame.S2K", "run");
  ::setenv("VEK_NO_SPACE_FOR", "#made", 1);
  ReadNoSpaceForRun();
  const std::string noRoom = std::strerror(ENOSPC);
  for (const char* name : {"frame.td", "frame.con", "frame.vef"}) {
    SCOPED_TRACE(name);
    const std::string why = WriteFileAtomically((dir / name).string(), "unnoted");
    EXPECT_NE(why.find(noRoom), std::string::npos) << why;
    EXPECT_NE(testsupport::ReadBytes((dir / name).string()), "unnoted");
  }
  EXPECT_NE(WriteScratchFile((dir / "frame.n1").string(), "unnoted"), "");
  errno = 0;
  EXPECT_EQ(CreateFileAnew((dir / "frame.LOG").string()), -1);
  EXPECT_EQ(errno, ENOSPC);
  ::unsetenv("VEK_NO_SPACE_FOR");
  ReadNoSpaceForRun();
  auto now = FilesIn(dir);
  now.erase(fs::path(RunJournalFolder(model)).filename().string());
  auto expected = kEarlier;
  expected["frame.n2"] = expected["frame.S2K"] = "run";
  EXPECT_EQ(now, expected);
  EXPECT_EQ(Say(files.PutBack()), "");
  EXPECT_EQ(FilesIn(dir), kEarlier);
}

// Another user's run files that the system lets no other user link to (protected hard links):
// kept as copies, read from the file opened as it stands (never through a link), with their
// modes, and put back byte for byte when the run is put back. Needs root (the run as a co-worker).
TEST(EarlierRunFiles, FilesThatCannotBeLinkedAreKeptAsCopies) {
  if (!testsupport::CanSwitchUsers()) GTEST_SKIP() << "needs root to act as a co-worker";
  if (testsupport::ReadBytes("/proc/sys/fs/protected_hardlinks").rfind('1', 0) != 0)
    GTEST_SKIP() << "the system lets any user link to another's files";
  LoadLanguageTable(kTableEnglish);
  testsupport::ScratchDir scratch;
  fs::permissions(scratch.Path(), fs::perms::owner_all | fs::perms::group_exec |
                                      fs::perms::others_exec);
  const fs::path dir = scratch.Path() / "team";
  fs::create_directory(dir);
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  for (const auto& [name, bytes] : kEarlier) Replace(dir, name, bytes.c_str());
  // One readable by the team's group only.
  ASSERT_EQ(::chown((dir / "frame.td").c_str(), 0, testsupport::kOtherGroup), 0);
  ASSERT_EQ(::chmod((dir / "frame.td").c_str(), 0640), 0);
  const std::string model = (dir / "frame.vef").string();
  ASSERT_EQ(::chown(model.c_str(), testsupport::kOtherUser, testsupport::kOtherGroup), 0);
  // As the co-worker: 0 when everything was kept and put back, 1 otherwise, 2 where the folder
  // cannot be reached.
  const int result = testsupport::InChild(
      [&] {
        if (::access(dir.c_str(), W_OK | X_OK) != 0) return 2;
        if (::link((dir / "frame.S2K").c_str(), (dir / "probe").c_str()) == 0) return 3;
        EarlierRunFiles files;
        if (!files.Keep(model, {"Noiluc.tem"}).Empty()) return 1;
        for (const char* name : {"frame.vef", "frame.td", "frame.S2K", "frame.n2"})
          if (!WriteScratchFile((dir / name).string(), "run").empty()) return 1;
        fs::remove(dir / "frame.n1");
        return files.PutBack().Empty() ? 0 : 1;
      },
      testsupport::kOtherUser, testsupport::kOtherGroup);
  if (result == 2) GTEST_SKIP() << "a co-worker cannot reach " << dir;
  if (result == 3) GTEST_SKIP() << "a co-worker may link to another user's file here";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FilesIn(dir), kEarlier);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "frame.td").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A process ended while it ran: by SIGTERM (its handler puts the earlier files back on the way
// out), or by SIGKILL before, while and after it changed the files (the next start rolls back or
// completes what it finds, in one line). A killed write's temporary file goes with it.
TEST(EarlierRunFiles, AnEndedRunLeavesTheEarlierOrTheFinishedSet) {
  LoadLanguageTable(kTableEnglish);
  testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  const std::string model = (dir / "frame.vef").string();
  const std::string found = "found an interrupted run of " + model + "; ";
  enum class End { TermWhileRunning, KillBeforeChanges, KillWhileRunning, KillAfterDrop, TermInDrop };
  for (const End end : {End::TermWhileRunning, End::KillBeforeChanges, End::KillWhileRunning,
                        End::KillAfterDrop, End::TermInDrop}) {
    SCOPED_TRACE(static_cast<int>(end));
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : kEarlier) Replace(dir, name, bytes.c_str());
    const pid_t child = ::fork();
    if (child == 0) {
      testsupport::DefaultSignals();
      EarlierRunFiles files;
      if (!files.Keep(model, {"Noiluc.tem"}).Empty()) ::_exit(1);
      if (end == End::KillBeforeChanges) ::raise(SIGKILL);
      RunChangesEverything(dir);
      std::ofstream(dir / ".vek-Ab12Cd") << "half written";
      if (end == End::KillAfterDrop) {
        files.Drop();
        ::raise(SIGKILL);
      }
      if (end == End::TermInDrop) {
        // A SIGTERM as the files are let go, taken by another thread of the program: it waits
        // until the run's files stand.
        std::thread([] {
          for (;;) ::pause();
        }).detach();
        ::setenv("VEK_STOP_AT", "letting go:TERM", 1);
        ReadStopPointForRun();
        files.Drop();
        // The signal ends the process, in whichever thread it is taken.
        for (int second = 0; second < 60; ++second) ::sleep(1);
        ::_exit(3);
      }
      ::raise(end == End::TermWhileRunning ? SIGTERM : SIGKILL);
      ::_exit(2);
    }
    const int status = testsupport::WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    const std::string line = Say(RecoverInterruptedRun(model));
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
      case End::TermInDrop:
        EXPECT_EQ(line, "");  // the journal had closed: nothing was interrupted
        fs::remove(dir / ".vek-Ab12Cd");
        expected.clear();
        break;
    }
    if (end == End::TermInDrop) {
      EXPECT_EQ(WTERMSIG(status), SIGTERM);
    }
    if (end == End::KillAfterDrop || end == End::TermInDrop) {
      EXPECT_EQ(FilesIn(dir).count("frame.n2"), 1u);
      EXPECT_EQ(testsupport::ReadBytes(model), "run");
    } else {
      EXPECT_EQ(FilesIn(dir), expected);
    }
    EXPECT_FALSE(fs::exists(RunJournalFolder(model)));
  }
}

// The set a finished run leaves (RunChangesEverything on the earlier set).
std::map<std::string, std::string> FinishedSet() {
  std::map<std::string, std::string> expected = kEarlier;
  for (const char* name : {"frame.vef", "frame.td", "Noiluc.tem", "frame.txt", "frame.b.td",
                           "frame.tmp", "frame.n2", "frame.con", "frame.b.n1", "XONGTD.TXT"})
    expected[name] = "run";
  expected.erase("frame.n1");
  return expected;
}

// A run killed outright whose journal and folder others may have changed since: the next start
// trusts nothing it reads. A hostile journal (a work line naming a folder of the user's outside the
// temporary folder, names with "../" and absolute ones, another model's file) touches nothing
// outside the model's own run files; files changed after the kill (the model saved by another
// program by rename, a new run file, a new ".pdf") stay as they stand and the line names them; a
// run through a link keeps its journal and files beside the model the link leads to, and the next
// start through the link or through the target rolls it back there without undoing a save made
// through the link; a kill inside Keep (no journal written) leaves the earlier set, one after the
// run's files were let go ("#done") the finished set. Each time the model is the one last saved.
TEST(EarlierRunFiles, AKilledRunsRecoveryTouchesOnlyTheRunsOwnFiles) {
  LoadLanguageTable(kTableEnglish);
  const std::string restored = GetText(kTextEarlierRestored);
  struct Row {
    const char* name;
    bool throughLink;
    const char* stopAt;  // VEK_STOP_AT for the run ("" none: killed while it runs)
    bool done;           // the run's files let go ("#done") before the kill
    std::function<void(const fs::path& dir, const fs::path& outside, const std::string& journal)> after;
    bool recoverByLink;
    std::function<std::map<std::string, std::string>()> expected;
    std::function<std::string(const fs::path& dir, const fs::path& outside)> line;
    // A journal that is not followed: what the line says of it (the run's files stay, and so does
    // the journal, for the user to remove).
    std::function<std::string(const std::string& journal)> refused = nullptr;
    bool rootOnly = false;  // acts as another user
  };
  const auto refusedJournal = [](int text, const char* file) {
    return [text, file](const std::string& journal) {
      return FormatText(text, {file[0] ? (fs::path(journal) / file).string() : journal}) + "; " +
             FormatText(kTextRemoveToRunAgain, {journal});
    };
  };
  const auto fifo = [](const char* file) {
    return [file](const fs::path&, const fs::path&, const std::string& journal) {
      fs::remove(fs::path(journal) / file);
      ASSERT_EQ(::mkfifo((fs::path(journal) / file).c_str(), 0644), 0);
    };
  };
  const auto earlierAfterRun = [] { return EarlierAfterTheRun(); };
  const Row rows[] = {
      {"hostile journal", false, "", false,
       [](const fs::path& dir, const fs::path& outside, const std::string& journal) {
         std::ofstream(fs::path(journal) / "#journal", std::ios::app)
             << "work\t" << (outside / "thesis").string() << "\n"
             << "was\t../outside.doc\n"
             << "was\t" << (outside / "victim.td").string() << "\n"
             << "was\tother.td\n"
             << "also\t../outside.doc\n";
         // Copies planted in the journal for the names it gives.
         std::ofstream(fs::path(journal) / "other.td") << "planted";
         (void)dir;
       },
       false, earlierAfterRun,
       [](const fs::path&, const fs::path& outside) {
         return "; " + FormatText(kTextNamesLeftAlone,
                                  {"../outside.doc, " + (outside / "victim.td").string() +
                                   ", other.td, ../outside.doc"}) +
                "; " + FormatText(kTextWorkFolderLeftAlone, {(outside / "thesis").string()});
       }},
      {"files changed after the kill", false, "", false,
       [](const fs::path& dir, const fs::path&, const std::string&) {
         SaveByOtherProgram(dir, "frame.vef", "saved later");
         SaveByOtherProgram(dir, "frame.pdf", "printed");
         SaveByOtherProgram(dir, "frame.PDF", "printed too");
         SaveByOtherProgram(dir, "frame.thp", "made later");
       },
       false,
       [] {
         auto expected = EarlierAfterTheRun();
         expected["frame.vef"] = "saved later";
         expected["frame.pdf"] = "printed";
         expected["frame.PDF"] = "printed too";
         expected["frame.thp"] = "made later";
         return expected;
       },
       [](const fs::path&, const fs::path&) {
         return "; " + FormatText(kTextChangedAfterRun, {"frame.thp, frame.vef"});
       }},
      {"through a link, opened through the link", true, "", false,
       [](const fs::path& dir, const fs::path&, const std::string&) {
         ASSERT_EQ(WriteFileAtomically((dir.parent_path() / "link" / "frame.vef").string(), "saved through the link"), "");
       },
       true,
       [] {
         auto expected = EarlierAfterTheRun();
         expected["frame.vef"] = "saved through the link";
         return expected;
       },
       [](const fs::path&, const fs::path&) {
         return "; " + FormatText(kTextChangedAfterRun, {"frame.vef"});
       }},
      {"through a link, opened through its target", true, "", false, nullptr, false,
       earlierAfterRun, [](const fs::path&, const fs::path&) { return std::string(); }},
      {"inside Keep", false, "keeping:KILL", false, nullptr, false, [] { return kEarlier; },
       nullptr},
      {"after the files were let go", false, "", true, nullptr, false, FinishedSet, nullptr},
      // Edited in place after the kill (the model longer, a run file as long, its time set back
      // as some tools do): no longer what the run left, so it stays as it stands and is named.
      {"edited in place after the kill", false, "", false,
       [](const fs::path& dir, const fs::path&, const std::string&) {
         std::fstream(dir / "frame.vef", std::ios::in | std::ios::out | std::ios::binary) << "edited model";
         std::fstream(dir / "frame.td", std::ios::in | std::ios::out | std::ios::binary) << "RUN";
         const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "frame.td").c_str(), times, 0), 0);
       },
       false,
       [] {
         auto expected = EarlierAfterTheRun();
         expected["frame.vef"] = "edited model";
         expected["frame.td"] = "RUN";
         return expected;
       },
       [](const fs::path&, const fs::path&) {
         return "; " + FormatText(kTextChangedAfterRun, {"frame.td, frame.vef"});
       }},
      // Saved by rename again and again after the kill: the file system may hand the inode of the
      // run's model to a later save, which is still no file of the run's.
      {"saved by rename until the run's inode comes back", false, "", false,
       [](const fs::path& dir, const fs::path&, const std::string&) {
         struct stat made {};
         ASSERT_EQ(::stat((dir / "frame.vef").c_str(), &made), 0);
         for (int save = 0; save < 16; ++save) {
           SaveByOtherProgram(dir, "other.tmp", "-");
           SaveByOtherProgram(dir, "frame.vef", "saved again");
           struct stat now {};
           ASSERT_EQ(::stat((dir / "frame.vef").c_str(), &now), 0);
           if (now.st_ino == made.st_ino) break;
         }
         fs::remove(dir / "other.tmp");
       },
       false,
       [] {
         auto expected = EarlierAfterTheRun();
         expected["frame.vef"] = "saved again";
         return expected;
       },
       [](const fs::path&, const fs::path&) {
         return "; " + FormatText(kTextChangedAfterRun, {"frame.vef"});
       }},
      // A kept file that is a link in the journal (planted there) is never renamed into place.
      {"a link kept in the journal", false, "", false,
       [](const fs::path&, const fs::path& outside, const std::string& journal) {
         fs::remove(fs::path(journal) / "frame.td");
         fs::create_symlink(outside / "victim.td", fs::path(journal) / "frame.td");
       },
       false,
       [] {
         auto expected = EarlierAfterTheRun();
         expected["frame.td"] = "run";
         return expected;
       },
       [](const fs::path&, const fs::path&) {
         return "; " + FormatText(kTextChangedAfterRun, {"frame.td"});
       }},
      // Journals that are not followed: a folder other users may write in, another user's folder,
      // a pipe in place of the journal or of its list of made files (nothing waits on it), a
      // journal far too long to be one.
      {"a journal folder others may write in", false, "", false,
       [](const fs::path&, const fs::path&, const std::string& journal) {
         fs::permissions(journal, fs::perms::all);
       },
       false, FinishedSet, nullptr, refusedJournal(kTextJournalNotTrusted, "")},
      {"another user's journal folder", false, "", false,
       [](const fs::path&, const fs::path&, const std::string& journal) {
         ASSERT_EQ(::chown(journal.c_str(), testsupport::kOtherUser, testsupport::kOtherGroup), 0);
       },
       false, FinishedSet, nullptr, refusedJournal(kTextJournalNotTrusted, ""), true},
      {"another user's list of made files", false, "", false,
       [](const fs::path&, const fs::path&, const std::string& journal) {
         ASSERT_EQ(::chown((fs::path(journal) / "#made").c_str(), testsupport::kOtherUser,
                           testsupport::kOtherGroup), 0);
       },
       false, FinishedSet, nullptr, refusedJournal(kTextJournalDoesNotRead, "#made"), true},
      {"a pipe for the journal", false, "", false, fifo("#journal"), false, FinishedSet, nullptr,
       refusedJournal(kTextJournalDoesNotRead, "#journal")},
      {"a pipe for the made files", false, "", false, fifo("#made"), false, FinishedSet, nullptr,
       refusedJournal(kTextJournalDoesNotRead, "#made")},
      {"a journal too long to be one", false, "", false,
       [](const fs::path&, const fs::path&, const std::string& journal) {
         std::ofstream(fs::path(journal) / "#journal", std::ios::app)
             << "was\t" << std::string(std::size_t{5} << 20, 'x') << "\n";
       },
       false, FinishedSet, nullptr, refusedJournal(kTextJournalDoesNotRead, "#journal")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.rootOnly && !testsupport::CanSwitchUsers()) continue;  // needs root to act as another user
    testsupport::ScratchDir scratch;
    const fs::path dir = scratch.Path() / "data", outside = scratch.Path();
    fs::create_directories(dir);
    fs::create_directories(outside / "thesis");
    std::ofstream(outside / "thesis" / "chapter1.tex") << "chapter";
    std::ofstream(outside / "outside.doc") << "report";
    std::ofstream(outside / "victim.td") << "victim";
    for (const auto& [name, bytes] : kEarlier) Replace(dir, name, bytes.c_str());
    std::ofstream(dir / "other.td") << "other model";
    const std::string model = (dir / "frame.vef").string();
    std::string runAs = model;
    if (row.throughLink) {
      fs::create_directories(outside / "link");
      fs::create_symlink("../data/frame.vef", outside / "link" / "frame.vef");
      runAs = (outside / "link" / "frame.vef").string();
    }
    const pid_t child = ::fork();
    if (child == 0) {
      testsupport::DefaultSignals();
      ::setenv("VEK_STOP_AT", row.stopAt, 1);
      ReadStopPointForRun();
      EarlierRunFiles files;
      if (!files.Keep(runAs, {"Noiluc.tem"}).Empty()) ::_exit(1);
      RunChangesEverything(dir);
      if (row.done)
        fs::rename(fs::path(RunJournalFolder(model)) / "#journal", fs::path(RunJournalFolder(model)) / "#done");
      ::raise(SIGKILL);
      ::_exit(2);
    }
    const int status = testsupport::WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // The journal is beside the model the run's path leads to, never beside a link.
    EXPECT_TRUE(fs::is_directory(RunJournalFolder(model)));
    if (row.throughLink) {
      EXPECT_EQ(RunJournalFolder(runAs), RunJournalFolder(model));
      EXPECT_EQ(fs::directory_iterator(outside / "link")->path().filename(), "frame.vef");
    }
    if (row.after) row.after(dir, outside, RunJournalFolder(model));
    const std::string line = Say(RecoverInterruptedRun(row.recoverByLink ? runAs : model));
    const std::string found = FormatText(kTextFoundInterruptedRun, {row.recoverByLink ? runAs : model, ""});
    if (row.refused)
      EXPECT_EQ(line, found + row.refused(RunJournalFolder(model)));
    else if (row.line)
      EXPECT_EQ(line, found + restored + row.line(dir, outside));
    else if (row.done)
      EXPECT_EQ(line, found + GetText(kTextFinishedCompleted));
    else
      EXPECT_EQ(line, found + GetText(kTextEarlierKept));
    auto expected = row.expected();
    expected["other.td"] = "other model";
    if (row.refused) expected[fs::path(RunJournalFolder(model)).filename().string()] = "<folder>";
    EXPECT_EQ(FilesIn(dir), expected);
    EXPECT_EQ(fs::exists(RunJournalFolder(model)), row.refused != nullptr);
    // Nothing outside the model's own run files was touched.
    EXPECT_EQ(testsupport::ReadBytes((outside / "thesis" / "chapter1.tex").string()), "chapter");
    EXPECT_EQ(testsupport::ReadBytes((outside / "outside.doc").string()), "report");
    EXPECT_EQ(testsupport::ReadBytes((outside / "victim.td").string()), "victim");
    if (row.throughLink) {
      EXPECT_TRUE(fs::is_symlink(outside / "link" / "frame.vef"));
    }
  }
}

}  // namespace
}  // namespace vek
