#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/platform/files.h"
#include "common/platform/runsave.h"
#include "common/platform/scratchfiles.h"
#include "common/programdir.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;

TEST(Companion, OneSpellingPerExtension) {
  EXPECT_EQ(Companion("/w/frame.vef", ".s2k"), "/w/frame.S2K");
  EXPECT_EQ(Companion("/w/frame.VEF", ".S2K"), "/w/frame.S2K");
  EXPECT_EQ(Companion("/w/frame.vef", ".TH"), "/w/frame.th");
  EXPECT_EQ(Companion("/w/frame.vef", ".out"), "/w/frame.OUT");
  EXPECT_EQ(Companion("/w/a.b/frame", ".tat"), "/w/a.b/frame.tat");
  EXPECT_EQ(CompanionN("/w/frame.vef", ".N", 12), "/w/frame.n12");
  EXPECT_EQ(CompanionN("/w/frame.vef", ".pl", 3), "/w/frame.pl3");
  EXPECT_EQ(CanonicalExtension(".p3"), ".P3");
  EXPECT_EQ(CanonicalExtension(".xyz"), ".XYZ");
  EXPECT_EQ(CanonicalExtension(".abc"), ".abc");
  EXPECT_EQ(CompanionOfBase("/w/my.frame", ".khu"), "/w/my.frame.khu");
  EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(DirOf("/a/b.vef"), "/a");
  EXPECT_EQ(DirOf("b.vef"), "");
}

TEST(ProgramDir, IsTheExecutablesFolderUnlessOverridden) {
  EXPECT_EQ(ProgramDir(), fs::read_symlink("/proc/self/exe").parent_path().string());
  SetProgramDirOverride("/tmp/x");
  EXPECT_EQ(ProgramFile("vekin.sys"), "/tmp/x/vekin.sys");
  SetProgramDirOverride("");
}

TEST(TextFiles, WriterUsesTcvn3AndCrLfAndReplacesWhole) {
  const testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  const std::string path = (dir / "a.txt").string();
  TextFileWriter w;
  w.Line("Đ 1.5");
  w.Line();
  ASSERT_EQ(w.Commit(path), "");
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "\xA7 1.5\r\n\r\n");
  TextFile f;
  ASSERT_TRUE(f.Open(path));
  EXPECT_EQ(f.ReadLine(), "Đ 1.5");
  EXPECT_EQ(f.ReadLine(), "");
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(fs::directory_iterator(dir) == fs::directory_iterator(), false);
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left

  // A folder that cannot be written leaves the old file as it was and says why.
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(WriteFileAtomically(path, "new"), "");
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "\xA7 1.5\r\n\r\n");
  }
  EXPECT_NE(WriteFileAtomically((dir / "missing" / "b.txt").string(), "x"), "");
  EXPECT_NE(WriteScratchFile((dir / "missing" / "b.txt").string(), "x"), "");
  // A run's scratch file replaces the old one whole as well (only not flushed to the disk), and
  // a read takes a file of any size whole.
  const std::string big(200000, 'x');
  ASSERT_EQ(WriteScratchFile(path, big), "");
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, big);
  files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  TextFile missing;
  EXPECT_FALSE(missing.Open((dir / "none.txt").string()));
}

// A folder named where a file is expected is no file: not an empty one either. An empty file
// still reads, as no bytes.
TEST(TextFiles, AFolderIsNoFileToRead) {
  const testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  fs::create_directories(dir / "frame.vef");
  std::ofstream(dir / "empty.txt", std::ios::binary).flush();
  std::string bytes = "kept";
  EXPECT_FALSE(ReadFileBytes((dir / "frame.vef").string(), bytes));
  EXPECT_EQ(bytes, "kept");
  TextFile f;
  EXPECT_FALSE(f.Open((dir / "frame.vef").string()));
  EXPECT_FALSE(f.IsOpen());
  ASSERT_TRUE(ReadFileBytes((dir / "empty.txt").string(), bytes));
  EXPECT_EQ(bytes, "");
}

// A large scratch file written in pieces: the same bytes as written whole, the old file left as it
// was until the commit and when the stream is dropped, no temporary file left behind, and a
// failure told by the commit in the words of the whole write.
TEST(TextFiles, ScratchFileStreamWritesInPieces) {
  const testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  const std::string path = (dir / "frame.pt").string();
  ASSERT_EQ(WriteScratchFile(path, "old"), "");
  std::string expected;
  for (int i = 0; i < 900000; ++i) expected += static_cast<char>('a' + i % 26) + std::to_string(i);
  {
    ScratchFileStream out(path);
    // Some pieces go to the file without being collected, in their place among the others.
    for (std::size_t at = 0; at < expected.size(); at += 1000) {
      const std::string_view piece = std::string_view(expected).substr(at, 1000);
      if (at % 7000 == 3000)
        out.AppendUncollected(piece);
      else
        out.Append(piece);
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "old");  // pieces went to a temporary file
    ASSERT_EQ(out.Commit(), "");
  }
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, expected);
  {
    ScratchFileStream dropped(path);
    dropped.Append(expected);
    dropped.Append("more");
  }
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, expected);
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  {
    ScratchFileStream small(path);  // what stays in memory is written whole
    small.Append("x");
    ASSERT_EQ(small.Commit(), "");
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "x");
  }
  for (const std::string& size : {std::string("x"), expected}) {
    const std::string missing = (dir / "missing" / "b.pt").string();
    ScratchFileStream out(missing), uncollected(missing);
    out.Append(size);
    uncollected.AppendUncollected(size);
    EXPECT_EQ(out.Commit(), WriteScratchFile(missing, size));
    EXPECT_EQ(uncollected.Commit(), WriteScratchFile(missing, size));
    EXPECT_NE(WriteScratchFile(missing, size), "");
  }
}

// A file read a piece at a time gives the lines of the whole read: CR LF and LF ends, empty
// lines, a last line without its end, lines across the pieces; a rewind starts again at the top.
TEST(TextFiles, StreamedReadGivesTheSameLines) {
  const testsupport::ScratchDir scratch;
  std::string longLines;
  for (int i = 0; i < 40000; ++i) longLines += std::string(static_cast<std::size_t>(i % 97), 'x') + "\r\n";
  const std::string contents[] = {"",          "a",       "a\r\n",           "a\nb",
                                  "\n\n",      "\r\n\r\nc", "\xA7 1.5\r\nEND\r\n", longLines,
                                  longLines + "tail"};
  for (const std::string& content : contents) {
    const std::string path = scratch.File("out.txt");
    ASSERT_EQ(WriteScratchFile(path, content), "");
    TextFile whole, streamed;
    ASSERT_TRUE(whole.Open(path));
    ASSERT_TRUE(streamed.OpenStreamed(path));
    EXPECT_EQ(streamed.LineCount(), whole.LineCount());
    for (int round = 0; round < 2; ++round) {
      std::size_t n = 0;
      while (!whole.Eof()) {
        ASSERT_FALSE(streamed.Eof()) << n;
        // (The second round reads the lines' bytes, converted here.)
        if (round == 0)
          ASSERT_EQ(streamed.ReadLine(), whole.ReadLine()) << n;
        else
          ASSERT_EQ(Tcvn3ToUtf8(streamed.ReadLineBytes()), whole.ReadLine()) << n;
        ++n;
        EXPECT_EQ(streamed.LinesRead(), n);
      }
      EXPECT_TRUE(streamed.Eof());
      EXPECT_THROW(streamed.ReadLine(), TextFileError);
      whole.Reset();
      streamed.Reset();
    }
  }
  TextFile none;
  EXPECT_FALSE(none.OpenStreamed(scratch.File("none.txt")));
  EXPECT_FALSE(none.OpenStreamed(scratch.Path().string()));
  // A line over the limit is refused as the whole read refuses it.
  ASSERT_EQ(WriteScratchFile(scratch.File("long.txt"), "a\n" + std::string(kMaxLineLength + 1, 'y')), "");
  TextFile f;
  ASSERT_TRUE(f.OpenStreamed(scratch.File("long.txt")));
  EXPECT_EQ(f.ReadLine(), "a");
  EXPECT_THROW(f.ReadLine(), TextFileError);
  f.Reset();
  EXPECT_EQ(f.ReadLineBytes(), "a");
  EXPECT_THROW(f.ReadLineBytes(), TextFileError);
}

// Whether a line of source opens, makes or renames a file for writing other than through the
// program's writer (common/platform/files.h): fopen for writing, an output stream, Qt's files for
// writing, open() for writing, temporary files, copies, renames, links, truncation.
bool WritesAFile(const std::string& line) {
  static const std::regex ways(
      R"(\bfopen\s*\([^;]*"[^"]*[wa+][^"]*"|\bofstream\b|\bfstream\b|\bQSaveFile\b|)"
      R"(Q(IODevice|File)::(WriteOnly|ReadWrite|Append)|\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b|)"
      R"(\bcreat\s*\(|\bmk(o|s|os)temps?\s*\(|\btmpfile\s*\(|\bcopy_file\s*\(|)"
      R"(\b(fs|filesystem)::copy\s*\(|\brename(at2?)?\s*\(|\b(sym)?link(at)?\s*\(|\bf?truncate\s*\()");
  // (Only lines with one of the words the ways take are searched: the search is slow.)
  static const char* const words[] = {"open", "stream", "QSave", "O_", "creat", "temp", "file",
                                      "copy", "rename", "link", "truncate"};
  for (const char* word : words)
    if (line.find(word) != std::string::npos) return std::regex_search(line, ways);
  return false;
}

// No file is written beside a model but by the program's writer, which makes every file anew
// beside its name (never through a link), tells a run's journal of it before it takes its name,
// and renames it into place: the product's sources (the libraries and stand-ins included) open,
// copy, rename or link no file for writing anywhere else than in the few places below, none of
// which writes beside a model but the writer and the journal.
TEST(FileWriters, NoFileIsWrittenButByTheProgramsWriter) {
  for (const auto& [line, writes] : std::vector<std::pair<std::string, bool>>{
           {R"(std::FILE* f = std::fopen(tmp.c_str(), "wb");)", true},
           {R"(std::FILE* f = std::fopen(path.c_str(), "rb");)", false},
           {"std::ofstream out(path);", true},
           {"std::ifstream in(path, std::ios::binary);", false},
           {"const int fd = ::open(p, O_WRONLY | O_CLOEXEC);", true},
           {"const int fd = ::open(p, O_RDONLY | O_CLOEXEC);", false},
           {"file.open(QIODevice::WriteOnly);", true},
           {"std::filesystem::copy_file(a, b, ec);", true},
           {"if (std::rename(a, b) != 0)", true},
           {"QFileInfo info(name);", false}})
    EXPECT_EQ(WritesAFile(line), writes) << line;
  // Each place that writes otherwise, and why it may.
  const std::map<std::string, std::string> allowed = {
      {"common/platform/files.cpp", "the writer itself"},
      {"common/platform/filejournal.cpp",
       "the journal's own files and kept copies, in its folder that no other user may write in"},
      {"common/platform/process.cpp",
       "the folder gate under the temporary folder; the lock file, made by mkstemp and link(), "
       "which takes no name that stands"},
      {"run/keptfiles.cpp", "the user's steel tables copied into the run's own work folder"},
      {"common/userfiles.cpp", "the user's settings in the user's data folder"},
      {"common/ui/dtopen.cpp", "a rename the user asks for in the open dialog"},
      {"common/ui/printout.cpp", "a PDF made in memory, then written by the writer"},
  };
  const fs::path source = VEK_SOURCE_DIR;
  std::vector<std::string> found;
  for (const char* folder : {"abi", "app", "common", "cranebeam", "designcheck", "drawing", "input",
                             "loads", "member", "model", "platform", "run", "view"}) {
    ASSERT_TRUE(fs::is_directory(source / folder)) << folder;
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string name = entry.path().lexically_relative(source).generic_string();
      if (allowed.count(name)) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("#include", 0) == 0) continue;
        const std::size_t comment = line.find("//");
        if (WritesAFile(line.substr(0, comment)))
          found.push_back(name + ":" + std::to_string(number) + ": " + line);
      }
    }
  }
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// The lines of a source file that reach a file by its name, whatever for: the file-system calls of
// <filesystem> (under std::filesystem or any alias the file gives it, or brought in by a using),
// the streams of <fstream> opened on a path, the file calls of <cstdio> and of the system (open,
// fopen, opendir, remove, rename, stat, unlink, ..., and the at-calls at AT_FDCWD) and Qt's files
// and folders, where a folder on the way may have been renamed and a link left in its place. The
// calls of common/platform/files.h (LookAtName, NameStands, OpenToRead, OpenStreamToRead,
// RemoveFile, ReplaceFile and the writers) reach a run's files through the folder it holds.
std::vector<int> LinesReachingFilesByName(const std::string& text) {
  // (Only lines with one of the words the ways take are searched: the search is slow.)
  std::vector<std::string> words = {"filesystem", "fstream", "filebuf", "open", "stat", "access",
                                    "unlink", "rmdir", "truncate", "chmod", "chown", "utime",
                                    "readlink", "realpath", "mkdir", "link", "mks", "mkd", "chdir",
                                    "remove", "rename", "ftw", "glob", "tmp", "creat",
                                    "AT_FDCWD", "QFile", "QDir", "QSaveFile", "QTemporary",
                                    "QLockFile", "QStorageInfo"};
  std::string names = "std::filesystem";
  static const std::regex alias(R"(namespace\s+(\w+)\s*=\s*(::)?std::filesystem\s*;)");
  for (std::sregex_iterator it(text.begin(), text.end(), alias), end; it != end; ++it) {
    names += "|" + (*it)[1].str();
    words.push_back((*it)[1].str() + "::");
  }
  const std::regex ways(
      R"(\b()" + names +
      R"()::(canonical|weakly_canonical|copy|copy_file|copy_symlink|create_directory|)"
      R"(create_directories|create_hard_link|create_symlink|create_directory_symlink|current_path|)"
      R"(equivalent|exists|file_size|hard_link_count|last_write_time|permissions|read_symlink|)"
      R"(remove|remove_all|rename|resize_file|space|status|symlink_status|temp_directory_path|)"
      R"(is_block_file|is_character_file|is_directory|is_empty|is_fifo|is_other|is_regular_file|)"
      R"(is_socket|is_symlink|directory_iterator|recursive_directory_iterator|directory_entry|)"
      R"(relative|proximate)\b|)"
      R"(\busing\s+(namespace\s+)?(::)?std::filesystem\b|)"
      R"(\b(basic_)?[io]?fstream\s*(<[^>]*>\s*)?(\w+\s*)?[({]\s*[^\s)}]|\bfilebuf\b|)"
      R"(\.open\s*\(\s*[^\s)Q]|)"
      R"(::(open|openat|creat|fopen|freopen|opendir|scandir|stat|lstat|stat64|lstat64|access|)"
      R"(euidaccess|unlink|rmdir|truncate|chmod|chown|lchown|utimes?|readlink|realpath|mkdir|)"
      R"(link|symlink|mkstemps?|mkdtemp|chdir|remove|rename|nftw|ftw|glob|tmpfile|tmpnam)\s*\()"
      R"((?![^;]*\bbegin\s*\()|)"
      R"((^|[^\w.>:])(open|fopen|freopen|opendir|stat|lstat|access|unlink|rmdir|truncate|chmod|)"
      R"(chown|readlink|realpath|mkdir|remove|rename|creat)\s*\([^;]*(c_str\s*\(|"))"
      R"((?![^;]*\bbegin\s*\()|)"
      R"(\bAT_FDCWD\b|)"
      R"(\b(QFile|QDir|QFileInfo|QSaveFile|QTemporaryFile|QTemporaryDir|QDirIterator|QLockFile|)"
      R"(QStorageInfo)\b)");
  std::vector<int> lines;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.find_first_not_of(" \t") != std::string::npos &&
        line.compare(line.find_first_not_of(" \t"), 8, "#include") == 0)
      continue;
    const std::string code = line.substr(0, line.find("//"));
    for (const std::string& word : words)
      if (code.find(word) != std::string::npos) {
        if (std::regex_search(code, ways)) lines.push_back(number);
        break;
      }
  }
  return lines;
}

// A run reaches every name of its folder through the folder it holds (the at-calls behind
// LookAtName, NameStands, OpenToRead, RemoveFile and ReplaceFile of common/platform/files.h), never
// by a path, so that a folder renamed during the run and a link left in its place lead no look,
// read or removal elsewhere, and the window reads a run's files as the run does. Every source
// folder of the program and its libraries (the window's dialogs included) reaches files by their
// names only in the files below, each for files that are no run's.
TEST(FileWriters, NoRunFileIsReachedByItsNameButInThePlacesAllowed) {
  for (const auto& [text, byName] : std::vector<std::pair<std::string, bool>>{
           {"return std::filesystem::exists(path, ec);", true},
           {"namespace sfs = std::filesystem;\nif (sfs::is_regular_file(p, ec)) return;", true},
           {"using std::filesystem::remove;", true},
           {"for (const auto& e : std::filesystem::directory_iterator(folder))", true},
           {"std::filesystem::remove(path, ec);", true},
           {"::remove(path.c_str());", true},
           {"if (::rename(from.c_str(), to.c_str()) != 0) return errno;", true},
           {"if (std::remove(old.c_str()) != 0)", true},
           {"std::ifstream in(path, std::ios::binary);", true},
           {"in.open(path, std::ios::binary);", true},
           {R"(std::FILE* f = std::fopen(name.c_str(), "rb");)", true},
           {"const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);", true},
           {"DIR* d = opendir(folder.c_str());", true},
           {"if (::fstatat(AT_FDCWD, path.c_str(), &st, 0) == 0)", true},
           {"::statx(AT_FDCWD, p, 0, STATX_INO, &sx);", true},
           {"if (::lstat(path.c_str(), &st) != 0) return std::nullopt;", true},
           {"if (stat(path.c_str(), &st) == 0)", true},
           {"::unlink(PathThroughRunFolder(path).c_str());", true},
           {"QFile(name).remove();", true},
           {"QDir(folder).rename(a, b);", true},
           {"QFileInfo info(name);", true},
           {"std::ifstream in;", false},
           {"if (!OpenStreamToRead(path, in, size)) return false;", false},
           {"if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)", false},
           {"::unlinkat(at.dir, at.name.c_str(), 0);", false},
           {"if (::fstat(fd, &st) != 0) return false;", false},
           {"std::erase(v, x); v.erase(std::remove(v.begin(), v.end(), 0), v.end());", false},
           {"const std::string name = std::filesystem::path(path).filename().string();", false},
           {"pdfBytes.open(QIODevice::WriteOnly);", false},
           {"return open(w) && IsTypingField(w);", false},
           {"const NameLook look = LookAtName(path);", false},
           {"if (!NameStands(run.File(\".td\"))) return;", false}})
    EXPECT_EQ(!LinesReachingFilesByName(text).empty(), byName) << text;
  // Each file that reaches files by their names, and why it may.
  const std::map<std::string, std::string> allowed = {
      {"common/platform/files.cpp",
       "the at-calls themselves, the writer's temporary files through the folder held, and the "
       "resolution of a model's path before a run holds its folder"},
      {"common/platform/filejournal.cpp",
       "the journal, through its folder open (/proc/self/fd), and the run's work folder under "
       "the temporary folder"},
      {"common/platform/process.cpp",
       "the run's work folder and the folder gate under the temporary folder (this user's "
       "alone), the lock's temporary file beside the lock as the run reaches it, and /proc"},
      {"common/platform/programfolder.cpp", "the program's own path (/proc/self/exe)"},
      {"common/modellock.cpp",
       "the lock and the model file it holds locked, by the path through the folder a run holds "
       "(a window's by the model's path), and the lock removed by a signal handler"},
      {"common/userfiles.cpp", "the user's settings in the user's data folder"},
      {"model/vekimport.cpp", "a \".vek\" import the user asks for in the window, not a run"},
      {"run/keptfiles.cpp",
       "the user's steel tables beside the model, read through the folder held, copied into the "
       "run's own work folder"},
      {"app/main.cpp", "the path the command line gives, made absolute"},
      {"app/helpwindow.cpp", "the help pages shipped beside the program"},
      {"app/mainform.cpp",
       "the window's settings file and the folders its save dialog opens in (the user's)"},
      {"app/mrulist.cpp",
       "the recent files' list in the user's settings folder, and the names it compares"},
      {"common/ui/dtopen.cpp", "the open and save dialog: the folders and files the user browses"},
      {"common/ui/savetarget.cpp", "the file a user names in a save dialog, and its folder"},
      {"common/ui/frmedittext.cpp", "the folder of a text the user saves under another name"},
      {"common/ui/printout.cpp", "the file a user names to print to"},
      {"input/mnopendwg.cpp", "a drawing the user imports, and the model beside it"},
  };
  const fs::path source = VEK_SOURCE_DIR;
  std::vector<std::string> found;
  // Every folder of the sources but the tests' and the benchmarks' (and a build folder in the
  // tree).
  for (const auto& top : fs::directory_iterator(source)) {
    const std::string folder = top.path().filename().string();
    if (!top.is_directory() || folder[0] == '.' || folder == "tests" || folder == "bench" ||
        folder.rfind("build", 0) == 0)
      continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string name = entry.path().lexically_relative(source).generic_string();
      if (allowed.count(name)) continue;
      std::ifstream in(entry.path());
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::istringstream lines(text);
      std::string line;
      int number = 0;
      for (const int at : LinesReachingFilesByName(text)) {
        while (number < at && std::getline(lines, line)) ++number;
        found.push_back(name + ":" + std::to_string(at) + ": " + line);
      }
    }
  }
  for (const auto& [name, why] : allowed) EXPECT_TRUE(fs::exists(source / name)) << name;
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// A run that could not save its model at its end is refused before it writes anything, with the
// reason that holds: a model on a file system mounted read-only says so, whoever owns the file;
// another user's model in a folder with the sticky bit, where only a file's owner may replace it,
// is refused whatever its mode (0666 included), as another user's run file there is; one's own
// model there runs. Needs root (a mount, another user).
TEST(RunSave, AModelARunCouldNotSaveIsRefusedBeforeTheRun) {
  if (!testsupport::CanSwitchUsers())
    GTEST_SKIP() << "needs root to mount a file system and act as another user";
  testsupport::ScratchDir scratch;
  fs::permissions(scratch.Path(), fs::perms::owner_all | fs::perms::group_exec |
                                      fs::perms::others_exec);
  const fs::path readOnly = scratch.Path() / "read-only";
  fs::create_directory(readOnly);
  if (::mount("vek-test", readOnly.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a file system: " << std::strerror(errno);
  const std::string onReadOnly = (readOnly / "frame.vef").string();
  std::ofstream(onReadOnly) << "model";
  const bool remounted =
      ::mount(nullptr, readOnly.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  const int remountError = errno;
  const std::string said = WhyRunCannotSave(onReadOnly);
  ::umount2(readOnly.c_str(), MNT_DETACH);
  ASSERT_TRUE(remounted) << std::strerror(remountError);
  EXPECT_EQ(said, "cannot save " + onReadOnly + ": the file system that holds it is read-only");

  const fs::path shared = scratch.Path() / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string theirs = (shared / "frame.vef").string(), mine = (shared / "own.vef").string();
  std::ofstream(theirs) << "model";
  std::ofstream(mine) << "model";
  ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
  ASSERT_EQ(::chown(mine.c_str(), testsupport::kOtherUser, testsupport::kOtherGroup), 0);
  // As the other user: 0 as expected, 1 otherwise, 2 where the folder cannot be reached.
  const std::string refusal = "cannot replace " + theirs + ": it belongs to root and the folder " +
                              shared.string() +
                              " has the sticky bit, where only a file's owner may replace it";
  const int result = testsupport::InChild(
      [&] {
        if (::access(theirs.c_str(), R_OK) != 0) return 2;
        return WhyRunCannotSave(theirs) == refusal && WhyRunCannotSave(mine).empty() ? 0 : 1;
      },
      testsupport::kOtherUser, testsupport::kOtherGroup);
  if (result == 2) GTEST_SKIP() << "another user cannot reach " << shared;
  EXPECT_EQ(result, 0) << refusal;
}

}  // namespace
}  // namespace vek
