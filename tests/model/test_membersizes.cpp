// The member size file: rounding of depths and flange widths, one- and two-line members as the
// design-check library writes them, the rewritten layout and its stability.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/textfile.h"
#include "model/membersizes.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

// A value right-aligned in a field.
std::string R(const std::string& text, std::size_t width) {
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

// Lines as the design-check library writes them: number in 6, sizes in 10 separated by one
// blank, then one blank and the tag in 10.
std::string LibraryLine(const std::string& number, const std::string& h, const std::string& b,
                        const std::string& tw, const std::string& tf, const std::string& tag) {
  return R(number, 6) + R(h, 10) + " " + R(b, 10) + " " + R(tw, 10) + " " + R(tf, 10) + " " +
         R(tag, 10) + "\r\n";
}

class MemberSizeFile : public ::testing::Test {
 protected:
  void SetUp() override { path_ = dir_.File("frame.tdt"); }
  void Write(const std::string& bytes) { ASSERT_EQ(WriteFileAtomically(path_, bytes), ""); }
  std::string Read() {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path_, bytes));
    return bytes;
  }
  testsupport::ScratchDir dir_;
  std::string path_;
};

// Depths and flange widths go up to the next 10 mm, so that nothing is built smaller than it was
// checked: a column designed at 392 mm is built at 400 (not 390). The value is taken in whole
// millimetres first, as the design-check library writes it: 390.0000001 and 390.4 stay 390,
// 285.000003 is 285 and gives 290; a whole multiple of 10 stays.
TEST(MemberSizeRounding, DepthsAndFlangeWidthsGoUpToTens) {
  struct Case {
    double in, out;
  } cases[] = {{392, 400},     {347.6, 350},       {182, 190},  {125, 130}, {135, 140},
               {400, 400},     {390.0000001, 390}, {390.4, 390}, {390.6, 400},
               {285.000003, 290}, {273, 280},      {4.9, 10},   {15, 20},   {1234567, 1234570}};
  for (const Case& c : cases) {
    TMemberSizeRec r{1, c.in, c.in, 6.4, 10.5, c.in, c.in, 7.5, 12};
    RoundMemberSizes(r);
    EXPECT_EQ(r.h1, c.out) << c.in;
    EXPECT_EQ(r.b1, c.out) << c.in;
    EXPECT_EQ(r.h2, c.out) << c.in;
    EXPECT_EQ(r.b2, c.out) << c.in;
    // Thicknesses keep their values until they are written.
    EXPECT_EQ(r.tw1, 6.4);
    EXPECT_EQ(r.tf1, 10.5);
    EXPECT_EQ(r.tw2, 7.5);
    EXPECT_EQ(r.tf2, 12);
  }
}

TEST_F(MemberSizeFile, RewritesOneAndTwoLineMembersInItsOwnLayout) {
  // Member 7 tapers from 347.6 x 182 to 600 x 125 (its own end width), which go up to 350 x 190
  // and 600 x 130; member 12 has one design position (one line); member 3 is a rolled section.
  Write(LibraryLine("7", "347.6", "182", "6.4", "10", "TH") +
        LibraryLine("", "600", "125", "8", "12", "TH") +
        LibraryLine("12", "400", "200", "8", "10", "TH") +
        LibraryLine("3", "180", "90", "5.1", "8.1", "I18") +
        LibraryLine("", "180", "90", "5.1", "8.1", "I18"));
  NormalizeSectionSizeFile(path_);
  const std::string expected =
      "7   350   190     6    10 TH\r\n"
      "    600   130     8    12 TH\r\n"
      "12   400   200     8    10 TH\r\n"
      "    400   200     8    10 TH\r\n"
      "3   180    90     5     8 TH\r\n"
      "    180    90     5     8 TH\r\n";
  EXPECT_EQ(Read(), expected);
  ASSERT_EQ(MemberSizeRecs().size(), 3u);
  EXPECT_EQ(MemberSizeRecs()[0], (TMemberSizeRec{7, 350, 190, 6.4, 10, 600, 130, 8, 12}));

  // Its own output reads back to the same file.
  NormalizeSectionSizeFile(path_);
  EXPECT_EQ(Read(), expected);
}

TEST_F(MemberSizeFile, WideValuesGrowTheirFieldAndManyMembersAreRead) {
  std::string in;
  for (int i = 1; i <= 700; ++i) {
    in += LibraryLine(std::to_string(i), "1234567", "250", "10", "12", "TH");
    if (i % 2 == 0) in += LibraryLine("", "800", "250", "10", "12", "TH");
  }
  Write(in);
  NormalizeSectionSizeFile(path_);
  ASSERT_EQ(MemberSizeRecs().size(), 700u);
  EXPECT_EQ(MemberSizeRecs()[699].Number, 700);
  EXPECT_EQ(MemberSizeRecs()[699].h2, 800);
  EXPECT_EQ(MemberSizeRecs()[698].h2, 1234570);
  EXPECT_EQ(Read().substr(0, 32), "1 1234570   250    10    12 TH\r\n");
}

// An empty file, one cut short or with CR-only line ends, a size of 0 or less and member 0 are
// refused with the file and the line, and the file stays as it was.
TEST_F(MemberSizeFile, DamagedFilesThrowNamingTheLineAndAreKept) {
  struct Case {
    const char* fixture;
    std::string fault;
  } cases[] = {
      {"empty.tdt", "member size file: the file is empty"},
      {"cut-short.tdt",
       "member size file, line 6: the file is cut short: its last line has no line end"},
      {"cr-only.tdt",
       "member size file, line 1: a carriage return ends the line without a line feed"},
      {"depth-zero.tdt", "member size file, line 3: the size 0 is not above 0"},
      {"member-zero.tdt", "member size file, line 5: \"0\" is not a member number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(testsupport::FixtureFile("platform/connection/") + c.fixture, bytes));
    Write(bytes);
    try {
      NormalizeSectionSizeFile(path_);
      ADD_FAILURE() << "read";
    } catch (const TextFileError& e) {
      EXPECT_EQ(std::string(e.what()), path_ + ": " + c.fault);
    }
    EXPECT_EQ(Read(), bytes);
  }
}

TEST_F(MemberSizeFile, BadInputThrowsAndKeepsTheFile) {
  const std::string bad = LibraryLine("4", "400", "2x0", "8", "10", "TH");
  Write(bad);
  EXPECT_THROW(NormalizeSectionSizeFile(path_), TextFileError);
  EXPECT_EQ(Read(), bad);

  // A second line with too few sizes.
  const std::string shortLine = LibraryLine("4", "400", "200", "8", "10", "TH") + "  400 200 TH\r\n";
  Write(shortLine);
  EXPECT_THROW(NormalizeSectionSizeFile(path_), TextFileError);
  EXPECT_EQ(Read(), shortLine);

  EXPECT_THROW(NormalizeSectionSizeFile(dir_.File("missing.tdt")), TextFileError);
  std::filesystem::create_directories(dir_.Path() / "folder.tdt");
  EXPECT_THROW(NormalizeSectionSizeFile(dir_.File("folder.tdt")), TextFileError);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.Path() / "folder.tdt"));
}

}  // namespace
}  // namespace vek
