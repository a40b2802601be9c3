// The solver input ".S2K" and the design input ".tat": golden files of a small hand-made frame,
// the design and check forms of the design input, the effective-length scaling, and the frame
// solver reading the golden solver input.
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
#include "run10support.h"

namespace vek {
namespace {

using namespace run10;

const std::string kFixtures = std::string(VEK_FIXTURES_DIR) + "/run10/";

// A path whose folders are block words of the solver input, in both letter cases.
const std::string kGoldenName = "/models/joints/FRAME/load/small.S2K";

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(SolverInput, SmallFrameMatchesTheGoldenFile) {
  const TTructure t = SmallFrame();
  const std::string got = S2kFileBytes(t, kGoldenName);
  EXPECT_EQ(got, ReadBytes(kFixtures + "small.S2K")) << got;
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

TEST(DesignInput, SmallFrameMatchesTheGoldenFile) {
  TTructure t = SmallFrame();
  t.IsDesignProblem = 1;
  const std::string got = DesignInputBytes(t);
  EXPECT_EQ(got, ReadBytes(kFixtures + "small.tat")) << got;
  ScratchDir dir;
  WriteDesignInputFile(t, dir.File("small.tat"));
  EXPECT_EQ(ReadBytes(dir.File("small.tat")), got);
}

// A check problem: the check blocks, lines without the design-only keys and without a blank at
// the end; a code outside 1..3 gives an empty code line; only beams leave KTCOT empty.
TEST(DesignInput, CheckProblemLines) {
  TTructure t = SmallFrame();
  t.IsDesignProblem = 0;
  t.CodeText = "";
  t.Members.erase(t.Members.begin() + 2);
  t.Members.erase(t.Members.begin());
  for (TFrame& e : t.Members[0].ChainElements) {
    TConj c;
    c.PX = 0.7L;
    c.PY = 0.5L;
    c.KeyTD = "TD=ITH,0.45,0.25,0.18,0.005,0.008";
    c.KeyGM = "GM=0.9";
    e.Design = c;
  }
  const std::vector<std::string> lines = Lines(DesignInputBytes(t));
  const std::vector<std::string> want = {
      "VAT LIEU",
      "2 E=21000000 R=21000 RC=12500 FY=24000 TLR=7.85 HSPX=0.3 ALPHA=0.000012",
      "4 E=21000000 R=21000 RC=12500 FY=24000 TLR=7.85 HSPX=0.3 ALPHA=0.000012",
      "KIEM TRA",
      "",
      "KTCOT",
      "KTDAM",
      "2 TD=ITH,0.45,0.25,0.18,0.005,0.008  MUY=1.4,1  GM=0.9 ",
      "4 TD=ITH,0.45,0.25,0.18,0.005,0.008  MUY=1.4,1  GM=0.9 "};
  ASSERT_GE(lines.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + want.size()), want);
}

// NUT GOC: the model's own joints (not above MaxJoint), ten to a line.
TEST(DesignInput, NodeListTenToALine) {
  const struct {
    int nodes;
    std::vector<std::string> tail;
  } cases[] = {
      {11, {"NUT GOC", "1,2,3,4,5,6,7,8,9,10", "11,", "KET THUC"}},
      {10, {"NUT GOC", "1,2,3,4,5,6,7,8,9,10", "", "KET THUC"}},
      {3, {"NUT GOC", "1,2,3,", "KET THUC"}},
  };
  for (const auto& c : cases) {
    TTructure t;
    t.IsDesignProblem = 1;
    for (int n = 1; n <= c.nodes + 2; ++n) t.Joints.push_back(TJoint{n, {0, 0, 0}});
    t.MaxJoint = c.nodes;
    const std::vector<std::string> lines = Lines(DesignInputBytes(t));
    ASSERT_GE(lines.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()),
              c.tail)
        << c.nodes;
  }
}

// The factors scaled to the member: (member length x factor) / element length. Coincident joints
// give the definition's own factors rather than a division by zero.
TEST(DesignInput, EffectiveLengthFactorsScaledToTheMember) {
  TTructure t;
  t.Joints = {{1, {0, 0, 0}}, {2, {0, 0, 2}}, {3, {0, 0, 8}}, {4, {0, 0, 8}}, {5, {3, 0, 0}}};
  auto element = [](std::int32_t n, std::int32_t a, std::int32_t b) {
    TFrame f;
    f.Number = n;
    f.StartJoint = a;
    f.EndJoint = b;
    f.Design.PX = 1;
    f.Design.PY = 0.5L;
    return f;
  };
  TTotalFrame member;
  member.ChainElements = {element(1, 1, 2), element(2, 2, 3), element(3, 3, 4)};
  TTotalFrame closed;  // begins and ends at one joint
  closed.ChainElements = {element(4, 1, 5), element(5, 5, 1)};
  const struct {
    const TTotalFrame& member;
    std::size_t index;
    double mux, muy;
  } cases[] = {
      {member, 0, 4, 2},      // a quarter of the 8 m member
      {member, 1, 8.0 / 6, 8.0 / 12},
      {member, 2, 1, 0.5},    // zero length: unscaled
      {closed, 0, 1, 0.5},    // zero member length: unscaled
  };
  for (const auto& c : cases) {
    const auto [mux, muy] = ScaledLengthFactors(t, c.member, c.member.ChainElements[c.index]);
    EXPECT_NEAR(static_cast<double>(mux), c.mux, 1e-15) << c.index;
    EXPECT_NEAR(static_cast<double>(muy), c.muy, 1e-15) << c.index;
  }
  // The file carries them: no division by zero shows up as inf or nan.
  t.IsDesignProblem = 1;
  t.Members = {member};
  t.Frames = member.ChainElements;
  const std::string bytes = DesignInputBytes(t);
  EXPECT_NE(bytes.find("1   MUY=4,2 "), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("3   MUY=1,0.5 "), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("inf"), std::string::npos);
  EXPECT_EQ(bytes.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace vek
