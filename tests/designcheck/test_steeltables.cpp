#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "designcheck/errors.h"
#include "designcheck/steeltables.h"
#include "scratchdir.h"
#include "tests/support/runlog.h"

namespace vek::dc {
namespace {

using dctest::ReadBytes;
using dctest::ScratchDir;
using dctest::WriteBytes;

using testsupport::Lines;

TEST(PlateGrades, WrittenWithDefaultsWhenMissingAndReadBackEqual) {
  ScratchDir dir;
  LoadPlateGrades();
  ASSERT_EQ(SteelTables.PlateGradeCount, 13);
  const std::vector<std::string> lines = Lines(ReadBytes(kPlateGradeFile));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "          CUONG DO TINH TOAN CUA THEP TAM");
  EXPECT_EQ(lines[1], "   MAC THEP       Rkn        Rc              E");
  EXPECT_EQ(lines[2], "          1         2         3              4");
  EXPECT_EQ(lines[3], "  BCT3KP2-G   2150.00   1250.00     2100000.00");
  EXPECT_EQ(lines[15], "   10XCHD-G   3350.00   2050.00     2100000.00");
  const SteelTableSet built = SteelTables;
  EXPECT_EQ(built.PlateGrades[3].Name, "BCT3KPC61-T");
  EXPECT_EQ(built.PlateGrades[3].R2, 2300.0f);  // the built-in second strength equals R

  LoadPlateGrades();  // now read from the file
  ASSERT_EQ(SteelTables.PlateGradeCount, 13);
  for (int i = 1; i <= 13; ++i) {
    const KThep &a = built.PlateGrades[i], &b = SteelTables.PlateGrades[i];
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.R, b.R);
    EXPECT_EQ(a.Rc, b.Rc);
    EXPECT_EQ(a.E, b.E);
    EXPECT_EQ(b.R2, 0.0f);  // not read from the file
  }
}

const char* const kPlateHead =
    "          CUONG DO TINH TOAN CUA THEP TAM\r\n   MAC THEP       Rkn        Rc              "
    "E\r\n          1         2         3              4\r\n";

TEST(PlateGrades, LongFilesAndBlankEndLines) {
  ScratchDir dir;
  std::string many = kPlateHead;
  for (int i = 1; i <= 22; ++i)
    many.append(1, 'G').append(std::to_string(i)).append(" 2000 1200 2100000\r\n");
  WriteBytes(kPlateGradeFile, many);
  LoadPlateGrades();
  EXPECT_EQ(SteelTables.PlateGradeCount, 20);
  EXPECT_EQ(SteelTables.PlateGrades[20].Name, "G20");

  WriteBytes(kPlateGradeFile, std::string(kPlateHead) + "A 2100 1250 2000000\r\n\r\n  \r\n");
  LoadPlateGrades();
  ASSERT_EQ(SteelTables.PlateGradeCount, 1);
  EXPECT_EQ(SteelTables.PlateGrades[1].Rc, 1250.0f);
  EXPECT_EQ(SteelTables.PlateGrades[1].E, 2000000.0f);
}

// The built-in eccentricity table as its file holds it, line by line.
std::vector<std::string> BuiltInEccentricityLines() {
  WriteEccentricityFile("built-in.dat", BuiltInEccentricityTable());
  return Lines(ReadBytes("built-in.dat"));
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// A table file with a value missing, not a number, not finite, not positive or beyond single
// precision, or with rows missing (an empty file too) is not read: the built-in table is written
// in its place, and the run log says so in one line that names the file and the line; the next
// load reads the table written and says nothing.
TEST(SteelTables, DamagedFilesAreReplacedByTheBuiltInTable) {
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    std::string fault;  // the log line between " + " and the note on the built-in table
  };
  const std::string head = kPlateHead;
  const std::string memberHead =
      "          CUONG DO TINH TOAN CUA THEP TAM\r\nMAC THEP Rkn Rc Fy E\r\n1 2 3 4 5\r\n";
  std::vector<Case> cases = {
      {"empty grade file", kPlateGradeFile, "", "theptam.dat: không có mác thép nào"},
      {"header only", kPlateGradeFile, head, "theptam.dat: không có mác thép nào"},
      {"strength as text", kPlateGradeFile,
       head + "A 2100 1250 2100000\r\nB 2100 x 2100000\r\n",
       "theptam.dat, dòng 5: \"x\" không phải số dương"},
      {"value missing", kPlateGradeFile, head + "A 2100 1250\r\n",
       "theptam.dat, dòng 4: thiếu giá trị"},
      {"blank line between grades", kPlateGradeFile,
       head + "A 2100 1250 2100000\r\n\r\nB 2200 1250 2100000\r\n",
       "theptam.dat, dòng 5: thiếu giá trị"},
      {"zero modulus", kPlateGradeFile, head + "A 2100 1250 0\r\n",
       "theptam.dat, dòng 4: \"0\" không phải số dương"},
      {"negative strength", kPlateGradeFile, head + "A -2100 1250 2100000\r\n",
       "theptam.dat, dòng 4: \"-2100\" không phải số dương"},
      {"beyond single precision", kPlateGradeFile, head + "A 2100 1250 1E39\r\n",
       "theptam.dat, dòng 4: \"1E39\" không phải số dương"},
      {"not finite", kPlateGradeFile, head + "A 2100 1250 1E400\r\n",
       "theptam.dat, dòng 4: \"1E400\" không phải số dương"},
      {"member layout, yield strength missing", kPlateGradeFile,
       memberHead + "A 2100 1250 2100000\r\n", "theptam.dat, dòng 4: thiếu giá trị"},
      {"empty eccentricity file", kEccentricityFile, "", "ldfilt.dat: tệp rỗng"},
  };
  ScratchDir dir;
  const std::vector<std::string> good = BuiltInEccentricityLines();
  const auto damaged = [&](std::size_t line, std::size_t at, const std::string& value) {
    std::vector<std::string> l = good;
    l[line - 1].replace(at, 8, value);
    return Joined(l);
  };
  cases.push_back({"coefficient as text", kEccentricityFile, damaged(3, 8, "   0.8x4"),
                   "ldfilt.dat, dòng 3: \"0.8x4\" không phải số dương"});
  cases.push_back({"zero coefficient", kEccentricityFile, damaged(22, 16, "   0.000"),
                   "ldfilt.dat, dòng 22: \"0.000\" không phải số dương"});
  cases.push_back({"negative head", kEccentricityFile, damaged(1, 0, "  -0.100"),
                   "ldfilt.dat, dòng 1: \"-0.100\" không phải số dương"});
  cases.push_back({"last row missing", kEccentricityFile,
                   Joined(std::vector<std::string>(good.begin(), good.end() - 1)),
                   "ldfilt.dat, dòng 21: bảng thiếu dòng (cần 22 dòng)"});
  std::string cut = Joined(good);
  cut.resize(cut.size() - 26);  // the last row without its last three values
  cases.push_back({"cut inside the last row", kEccentricityFile, cut,
                   "ldfilt.dat, dòng 22: bảng thiếu dòng (cần 22 dòng)"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::RecordingRunLog log;
    WriteBytes(c.file, c.bytes);
    const bool plates = std::string(c.file) == kPlateGradeFile;
    if (plates) {
      LoadPlateGrades();
      ASSERT_EQ(SteelTables.PlateGradeCount, 13);
      EXPECT_EQ(SteelTables.PlateGrades[2].R, 2200.0f);
      EXPECT_EQ(Lines(ReadBytes(kPlateGradeFile)).size(), 16u);
    } else {
      LoadEccentricityTable();
      EXPECT_EQ(SteelTables.Eccentricity[2][2], 0.967f);
      EXPECT_EQ(SteelTables.Eccentricity[22][1], 14.0f);
      EXPECT_EQ(Lines(ReadBytes(kEccentricityFile)), good);
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], " + " + c.fault + "; dùng và ghi lại bảng mặc định.");
    if (plates)
      LoadPlateGrades();
    else
      LoadEccentricityTable();
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

// The member design program writes its grades with a yield-strength column before E. The library
// reads such a file with E in its place (and the member program reads the library's file with
// its E), whichever program wrote the shared file first.
TEST(PlateGrades, EachProgramReadsTheOthersLayout) {
  ScratchDir dir;
  std::vector<PlateGradeRow> rows = BuiltInPlateGrades();
  rows[0].Fy = 2450;
  WritePlateGradeFile(kPlateGradeFile, rows, PlateTableLayout::MemberProgram);
  const std::vector<std::string> lines = Lines(ReadBytes(kPlateGradeFile));
  EXPECT_EQ(lines[1], "   MAC THEP       Rkn        Rc        Fy              E");
  EXPECT_EQ(lines[3], "  BCT3KP2-G   2150.00   1250.00   2450.00     2100000.00");
  LoadPlateGrades();
  ASSERT_EQ(SteelTables.PlateGradeCount, 13);
  EXPECT_EQ(SteelTables.PlateGrades[1].R, 2150.0f);
  EXPECT_EQ(SteelTables.PlateGrades[1].Rc, 1250.0f);
  EXPECT_EQ(SteelTables.PlateGrades[1].E, 2100000.0f);

  std::vector<PlateGradeRow> back;
  PlateTableLayout layout{};
  ASSERT_TRUE(ReadPlateGradeFile(kPlateGradeFile, back, &layout));
  EXPECT_EQ(layout, PlateTableLayout::MemberProgram);
  EXPECT_EQ(back[0].Fy, 2450.0);

  WritePlateGradeFile(kPlateGradeFile, rows, PlateTableLayout::Library);
  ASSERT_TRUE(ReadPlateGradeFile(kPlateGradeFile, back, &layout));
  EXPECT_EQ(layout, PlateTableLayout::Library);
  EXPECT_EQ(back[0].E, 2100000.0);
  // Without a yield column a grade takes the yield of the built-in grade of its name.
  EXPECT_EQ(back[0].Fy, 2250.0);
  rows[0].Name = "S235";
  WritePlateGradeFile(kPlateGradeFile, rows, PlateTableLayout::Library);
  ASSERT_TRUE(ReadPlateGradeFile(kPlateGradeFile, back, &layout));
  EXPECT_EQ(back[0].Fy, kDefaultYieldStrength);

  // Without a usable header the first data line decides.
  EXPECT_EQ(DetectPlateTableLayout("", "X 1 2 3 4"), PlateTableLayout::MemberProgram);
  EXPECT_EQ(DetectPlateTableLayout("", "X 1 2 3"), PlateTableLayout::Library);
  EXPECT_EQ(DetectPlateTableLayout("MAC THEP RKN RC E", "X 1 2 3 4"), PlateTableLayout::Library);
}

TEST(RolledSections, RewrittenAtEveryLoad) {
  ScratchDir dir;
  WriteBytes(kRolledSectionFile, "edited by hand\r\n");
  LoadRolledSections();
  const std::vector<std::string> lines = Lines(ReadBytes(kRolledSectionFile));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "     THEP DAT DINH HINH MAT CAT CHU I");
  EXPECT_EQ(lines[1],
            "   SH       N       h       b       d       t       R       r       A          Jx"
            "      Wx      ix      Sx      Jy      Wy      iy");
  EXPECT_EQ(lines[2].substr(0, 21), "    1       2       3");
  EXPECT_EQ(lines[3],
            "   10    9.46  100.00   55.00    4.50    7.20    7.00    2.50   12.00      198.00"
            "   39.70    4.06   23.00   17.90    6.49    1.22");
  EXPECT_EQ(lines[25].substr(0, 13), "   60  108.00");
  EXPECT_EQ(SteelTables.RolledSections[6].Name, "18a");
  EXPECT_EQ(SteelTables.RolledSections[13].Wx, 371.9f);
  EXPECT_EQ(SteelTables.RolledSections[23].iy, 3.54f);
}

TEST(EccentricityTable, WrittenWithDefaultsWhenMissingAndReadBackEqual) {
  ScratchDir dir;
  LoadEccentricityTable();
  const EccentricityTable& t = SteelTables.Eccentricity;
  // Heads and values of the TCVN 5575 table (x 1000 in the table).
  EXPECT_EQ(t[1][2], 0.1f);
  EXPECT_EQ(t[1][27], 20.0f);
  EXPECT_EQ(t[2][1], 0.5f);
  EXPECT_EQ(t[22][1], 14.0f);
  EXPECT_EQ(t[2][2], 0.967f);   // lambda 0.5, m1 0.1
  EXPECT_EQ(t[1][16], 5.0f);
  EXPECT_EQ(t[2][16], 0.280f);   // lambda 0.5, m1 5
  EXPECT_EQ(t[11][16], 0.135f);  // lambda 5, m1 5
  EXPECT_EQ(t[22][27], 0.026f);  // lambda 14, m1 20

  const std::vector<std::string> lines = Lines(ReadBytes(kEccentricityFile));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0].substr(0, 24), "   0.100   0.250   0.500");
  EXPECT_EQ(lines[1].substr(0, 16), "   0.967   0.922");
  EXPECT_EQ(lines[1].substr(lines[1].size() - 16), "   0.077   0.500");

  EccentricityGrid grid;
  ASSERT_TRUE(ReadEccentricityFile(kEccentricityFile, grid));
  EXPECT_EQ(grid, BuiltInEccentricityTable());
  const EccentricityTable first = t;
  LoadEccentricityTable();  // from the file now
  EXPECT_EQ(SteelTables.Eccentricity, first);
}

TEST(EccentricityTable, DamagedFilesThrowAndValuesRunOnOverLineEnds) {
  ScratchDir dir;
  EccentricityGrid grid{};
  EXPECT_FALSE(ReadEccentricityFile(kEccentricityFile, grid));
  WriteBytes(kEccentricityFile, "0.1 0.25 x\r\n");
  EXPECT_THROW(ReadEccentricityFile(kEccentricityFile, grid), DamagedTableError);
  EXPECT_EQ(grid, EccentricityGrid{});  // untouched
  // The heads may run on over line ends; each row starts on a line of its own.
  std::vector<std::string> lines = BuiltInEccentricityLines();
  lines.insert(lines.begin() + 1, lines[0].substr(80));
  lines[0].resize(80);
  WriteBytes(kEccentricityFile, Joined(lines));
  ASSERT_TRUE(ReadEccentricityFile(kEccentricityFile, grid));
  EXPECT_EQ(grid, BuiltInEccentricityTable());
}

// The column checks of a library step share one read of the table: an edit of the file shows in
// the next step, and a damaged file gives way to the built-in table for the whole step.
TEST(EccentricityTable, ReadOncePerLibraryStep) {
  ScratchDir dir;
  UseEccentricityTable();  // writes the built-in table
  EccentricityGrid grid = BuiltInEccentricityTable();
  grid[2][2] = 0.5;
  WriteEccentricityFile(kEccentricityFile, grid);
  UseEccentricityTable();
  EXPECT_EQ(SteelTables.Eccentricity[2][2], 0.967f);
  ForgetEccentricityTable();
  UseEccentricityTable();
  EXPECT_EQ(SteelTables.Eccentricity[2][2], 0.5f);
  SetWorkFolder(std::string());  // a new run's configuration step reads it again too
  WriteBytes(kEccentricityFile, "0.1 x\r\n");
  UseEccentricityTable();
  EXPECT_EQ(SteelTables.Eccentricity[2][2], 0.967f);
}

TEST(SteelTables, FailureToWriteThrows) {
  ScratchDir dir;
  EXPECT_THROW(WriteRolledSectionFile("missing/thepI.dat"), DesignIoError);
  EXPECT_THROW(WritePlateGradeFile("missing/theptam.dat", BuiltInPlateGrades(),
                                   PlateTableLayout::Library),
               DesignIoError);
}

}  // namespace
}  // namespace vek::dc
