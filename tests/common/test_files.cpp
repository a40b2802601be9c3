#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/companion.h"
#include "common/platform/scratchfiles.h"
#include "common/programdir.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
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

}  // namespace
}  // namespace vek
