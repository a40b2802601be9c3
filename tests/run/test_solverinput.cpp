// The solver input ".S2K": the golden file of a small hand-made frame, its sections, lines and
// blocks, and the frame solver reading the written file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "model/globalmodel.h"
#include "run/designinput.h"
#include "run/solverinput.h"
#include "analysismodels.h"
#include "tests/support/bytes.h"
#include "tests/support/golden.h"
#include "tests/support/scratch.h"
#include "tests/support/solverlibrary.h"

namespace vek {
namespace {

using namespace runtest;
using namespace testsupport;


// A path whose folders are block words of the solver input, in both letter cases.
const std::string kGoldenName = "/models/joints/FRAME/load/small.S2K";

TEST(SolverInput, SmallFrameMatchesTheGoldenFile) {
  const TTructure t = SmallFrame();
  const std::string got = S2kFileBytes(t, kGoldenName);
  ExpectMatchesGolden(got, FixtureFile("run/small.S2K"));
  // Every line ends with CR LF, none with a lone LF.
  EXPECT_EQ(got.substr(got.size() - 5), "END\r\n");
  std::size_t lf = 0, crlf = 0;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i] == '\n') ++lf, crlf += i > 0 && got[i - 1] == '\r';
  EXPECT_EQ(lf, crlf);
}

// The file the writer leaves is the one the solver analyses, from a folder named after blocks.
TEST(SolverInput, TheFrameSolverAnalysesTheWrittenFile) {
  const TTructure t = SmallFrame();
  ScratchDir dir("joints/FRAME");
  const std::string path = dir.File("small.S2K");
  WriteS2kFile(t, path);
  EXPECT_EQ(ReadBytes(path), S2kFileBytes(t, path));
  SolverLibrary solver;
  ASSERT_TRUE(solver.Loaded()) << dlerror();
  ASSERT_TRUE(solver.Analyse(path)) << ReadBytes(Companion(path, ".LOG"));
  const std::string out = ReadBytes(Companion(path, ".OUT"));
  for (const char* page : {" LOAD CASE LOAD1", " LOAD CASE LOAD2", " LOAD CASE LOAD3"})
    EXPECT_NE(out.find(page), std::string::npos) << page;
}

TEST(SolverInput, SectionsAndLinesOfTheSmallFrame) {
  TTructure t = SmallFrame();
  const std::vector<std::string> lines = Lines(S2kFileBytes(t, kGoldenName));
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  auto sectionI0 = [](const std::vector<std::string>& all) {
    for (const std::string& line : all)
      if (line.rfind("  NAME=I0 ", 0) == 0) return line;
    return std::string();
  };
  // Crane column: I= is the added value plus the section's own second moment of area:
  // 0.4 x 0.2, tf 0.01, tw 0.006: web 0.006 x 0.38^3 / 12 = 2.7436e-5, flanges
  // 2 x (0.2 x 0.01^3 / 12 + 0.002 x 0.195^2) = 1.521333e-4; 0.001 + 1.795693e-4.
  const double inertia = 0.006 * 0.38 * 0.38 * 0.38 / 12 +
                         2 * (0.2 * 0.01 * 0.01 * 0.01 / 12 + 0.002 * 0.195 * 0.195);
  const std::string i0 = sectionI0(lines);
  ASSERT_EQ(i0.rfind("  NAME=I0 MAT=THEP SH=I T=0.4,0.2,0.01,0.006,0.2,0.01,0.01 I=", 0), 0u)
      << i0;
  EXPECT_NEAR(std::stod(i0.substr(i0.find(" I=") + 3)), 0.001 + inertia, 1e-15);
  EXPECT_EQ(i0.substr(i0.size() - 2), ",0");
  // Below 1E-10 there is no I= item.
  t.Sections[0].CraneColumnValue = 0.99e-10;
  EXPECT_EQ(sectionI0(Lines(S2kFileBytes(t, kGoldenName))),
            "  NAME=I0 MAT=THEP SH=I T=0.4,0.2,0.01,0.006,0.2,0.01,0.01");
  // Single-precision coordinates keep their digits; small values go to the exponent form.
  EXPECT_TRUE(has("  3  X=6.09999990463257  Y=0  Z=4"));
  EXPECT_TRUE(has("      ADD=3  RD=0,0.5  U2=-5E-5,-0.0001"));
  // Releases: none (ends with one blank), start only, end only.
  EXPECT_TRUE(has(" 1  J=1,2  SEC=II0  NSEG=4  ANG=0 "));
  EXPECT_TRUE(has(" 2  J=2,5  SEC=II1  NSEG=4  ANG=0  IREL=R2,R3 "));
  EXPECT_TRUE(has(" 4  J=5,3  SEC=II2  NSEG=4  ANG=0   JREL=R3"));
}

TEST(SolverInput, EmptyListsLeaveTheirBlocksOut) {
  TTructure t = SmallFrame();
  t.Springs.clear();
  t.Restraints.clear();
  t.Loads.clear();
  const std::vector<std::string> lines = Lines(S2kFileBytes(t, "x.S2K"));
  const auto at = [&](const std::string& s) {
    return std::find(lines.begin(), lines.end(), s) - lines.begin();
  };
  EXPECT_EQ(at("RESTRAINT"), static_cast<long>(lines.size()));
  EXPECT_EQ(at("SPRING"), static_cast<long>(lines.size()));
  EXPECT_EQ(at("LOAD"), static_cast<long>(lines.size()));
  // After the joint block's blank line: the restraint block's empty line, the spring block's
  // empty line, then PATTERN.
  const long pattern = at("PATTERN");
  EXPECT_EQ(lines[pattern - 3], " ");
  EXPECT_EQ(lines[pattern - 2], "");
  EXPECT_EQ(lines[pattern - 1], "");
  // OUTPUT stands even without load cases.
  const long output = at("OUTPUT");
  ASSERT_LT(output + 2, static_cast<long>(lines.size()));
  EXPECT_EQ(lines[output + 1], "");
  EXPECT_EQ(lines[output + 2], "END");
}

// Units of the SYSTEM line, and a path with line breaks stays on the one comment line.
TEST(SolverInput, SystemLineAndCommentLine) {
  TTructure t = SmallFrame();
  const struct {
    std::uint8_t length, force;
    const char* line;
  } cases[] = {{0, 0, "  DOF=UX,UZ,RY LENGTH=M FORCE=Ton PAGE=SECTIONS"},
               {1, 1, "  DOF=UX,UZ,RY LENGTH=Cm FORCE=KN PAGE=SECTIONS"},
               {2, 2, "  DOF=UX,UZ,RY LENGTH=Mm FORCE=Kgf PAGE=SECTIONS"},
               {0, 3, "  DOF=UX,UZ,RY LENGTH=M FORCE=N PAGE=SECTIONS"}};
  for (const auto& c : cases) {
    t.LengthUnit = c.length;
    t.ForceUnit = c.force;
    EXPECT_EQ(Lines(S2kFileBytes(t, "x.S2K"))[4], c.line);
  }
  const std::vector<std::string> lines = Lines(S2kFileBytes(t, "/a\nJOINT\r\nb.S2K"));
  EXPECT_EQ(lines[2], "; File /a JOINT  b.S2K");
  EXPECT_EQ(lines[3], "SYSTEM");
}

TEST(InputFiles, AFileThatCannotBeWrittenThrows) {
  const TTructure t = SmallFrame();
  ScratchDir dir;
  const std::string missing = dir.File("no-such-folder/x.S2K");
  EXPECT_THROW(WriteS2kFile(t, missing), TextFileError);
  EXPECT_THROW(WriteDesignInputFile(t, dir.File("no-such-folder/x.tat")), TextFileError);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "no-such-folder"));
}

}  // namespace
}  // namespace vek
