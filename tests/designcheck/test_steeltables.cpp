#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "designcheck/errors.h"
#include "designcheck/steeltables.h"
#include "scratchdir.h"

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

TEST(PlateGrades, ShortLongAndBlankFiles) {
  ScratchDir dir;
  const std::string head =
      "          CUONG DO TINH TOAN CUA THEP TAM\r\n   MAC THEP       Rkn        Rc              "
      "E\r\n          1         2         3              4\r\n";
  WriteBytes(kPlateGradeFile, head);
  LoadPlateGrades();
  EXPECT_EQ(SteelTables.PlateGradeCount, 0);

  std::string many = head;
  for (int i = 1; i <= 22; ++i) many += "G" + std::to_string(i) + " 2000 1200 2100000\r\n";
  WriteBytes(kPlateGradeFile, many);
  LoadPlateGrades();
  EXPECT_EQ(SteelTables.PlateGradeCount, 20);
  EXPECT_EQ(SteelTables.PlateGrades[20].Name, "G20");

  WriteBytes(kPlateGradeFile, head + "A 2100 x 2000000\r\n\r\n");
  LoadPlateGrades();
  ASSERT_EQ(SteelTables.PlateGradeCount, 2);
  EXPECT_EQ(SteelTables.PlateGrades[1].Rc, 0.0f);  // not a number
  EXPECT_EQ(SteelTables.PlateGrades[1].E, 2000000.0f);
  EXPECT_EQ(SteelTables.PlateGrades[2].Name, "");  // a blank line is an empty grade
  EXPECT_EQ(SteelTables.PlateGrades[2].R, 0.0f);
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

TEST(EccentricityTable, BadAndShortFiles) {
  ScratchDir dir;
  EccentricityGrid grid;
  EXPECT_FALSE(ReadEccentricityFile(kEccentricityFile, grid));
  WriteBytes(kEccentricityFile, "0.1 0.25 x\r\n");
  EXPECT_THROW(ReadEccentricityFile(kEccentricityFile, grid), DesignIoError);
  // Values run on over line ends; what is missing at the end reads 0.
  WriteBytes(kEccentricityFile, "1 2\r\n3\r\n");
  ASSERT_TRUE(ReadEccentricityFile(kEccentricityFile, grid));
  EXPECT_EQ(grid[1][2], 1.0);
  EXPECT_EQ(grid[1][3], 2.0);
  EXPECT_EQ(grid[1][4], 3.0);
  EXPECT_EQ(grid[1][5], 0.0);
  EXPECT_EQ(grid[22][1], 0.0);
}

// The column checks of a library step share one read of the table: an edit of the file shows in
// the next step, and a file that fails to read fails every check of the step.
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
  EXPECT_THROW(UseEccentricityTable(), DesignIoError);
  EXPECT_THROW(UseEccentricityTable(), DesignIoError);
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
