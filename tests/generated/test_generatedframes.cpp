// Frames nobody tuned, run by the program as users run them, each run checked against the
// invariants of frameinvariants.h: a fixed set (the same frames every time) and a few frames of a
// fresh seed each run, the seed printed. A failure prints the command that repeats its frame
// (`build/bin/vekframes --frame <seed> --passes <n>`). `VEK_FRAMES_SEED=<seed>` repeats a fresh
// set; `VEK_FRAMES_CHECK=all` (or a list of names) checks invariants held back below from the fresh
// frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frameinvariants.h"
#include "tests/support/scratch.h"

namespace vek::framegen {
namespace {

// The seed of the fixed set, its frames and their passes (kept few: the sanitized build runs the
// program about ten times slower). At 6 passes about a third of the frames are accepted, so the
// checks of an accepted design, its joints and its sheet have frames to read (at 3, one in 24).
constexpr std::uint64_t kFixedSeed = 20261216;
constexpr int kFixedFrames = 24;
constexpr int kFixedFreshFrames = 3;
constexpr int kPasses = 6;

// Invariants held back from the fresh frames while frames outside the fixed set break them (each
// name: see frameinvariants.h), with the seeds that do; the fixed set checks every invariant.
// Remove a name once its fault's fix is in; VEK_FRAMES_CHECK=all checks them anyway.
const std::set<std::string>& HeldBackFromFresh() {
  static const std::set<std::string> names = {
      // Two plate callouts of a rafter on each other and on its lines beside a middle column
      // running past the rafters (seed 394893410141).
      "texts",
      // An under-chord joint whose rafter tapers steeply beside the post (230 mm deep at the node,
      // 387 at the pair 97 mm off): its pair listed 397 high, neither side's clear height (seed
      // 338465290730).
      "chord-stiffeners",
  };
  return names;
}

std::set<std::string> Checked(bool fresh) {
  std::set<std::string> out;
  const char* env = std::getenv("VEK_FRAMES_CHECK");
  if (env && std::string(env) != "all" && *env) {
    std::istringstream in(env);
    for (std::string n; std::getline(in, n, ',');) out.insert(n);
    return out;
  }
  for (const std::string& n : InvariantNames())
    if (!fresh || (env && std::string(env) == "all") || !HeldBackFromFresh().count(n))
      out.insert(n);
  return out;
}

std::string Bin() {
  const char* env = std::getenv("VEK_FRAMES_BIN");
  return env && *env ? env : VEK_BIN_DIR;
}

// Runs one frame and reports every breach with the command that repeats it.
void RunFrame(std::uint64_t seed, std::set<std::string> checked, bool costly) {
  if (!costly) {
    checked.erase("rerun");
    checked.erase("more-passes");
  }
  const Shape shape = Draw(seed, kPasses);
  testsupport::ScratchDir dir;
  std::string said;
  const auto breaches = RunAndCheck(shape, Bin(), dir.Path().string(), checked, &said);
  std::cout << shape.Describe() << "\n  " << said << std::endl;
  for (const auto& b : breaches)
    ADD_FAILURE() << b.invariant << ": " << b.what << "\n  frame " << shape.Describe()
                  << "\n  repeat: build/bin/vekframes --frame " << seed << " --passes " << kPasses
                  << " --check " << b.invariant;
}

class FixedFrames : public ::testing::TestWithParam<int> {};

// The fixed set; the saved model's rerun and the run of 20 passes (which take the time of several
// frames) on every twelfth frame.
TEST_P(FixedFrames, KeepTheInvariants) {
  const int i = GetParam();
  RunFrame(FrameSeed(kFixedSeed, i), Checked(false), i % 12 == 0);
}

INSTANTIATE_TEST_SUITE_P(Seeded, FixedFrames, ::testing::Range(0, kFixedFrames));

// A few frames of a fresh seed each run: the seed printed, VEK_FRAMES_SEED repeats it.
TEST(FreshFrames, KeepTheInvariants) {
  std::uint64_t seed = std::random_device{}() % 1000000000ull;
  if (const char* env = std::getenv("VEK_FRAMES_SEED")) seed = std::strtoull(env, nullptr, 10);
  std::cout << "fresh frames: seed " << seed << " (VEK_FRAMES_SEED=" << seed
            << " repeats them; build/bin/vekframes --seed " << seed << " --count "
            << kFixedFreshFrames << " --passes " << kPasses << ")" << std::endl;
  ::testing::Test::RecordProperty("seed", std::to_string(seed));
  for (int i = 0; i < kFixedFreshFrames; ++i) {
    SCOPED_TRACE("fresh seed " + std::to_string(seed));
    RunFrame(FrameSeed(seed, i), Checked(true), false);
  }
}

// The generator itself: a seed gives one frame, a model file of the program's keys; the frames of
// a run differ.
TEST(FrameGenerator, ASeedGivesOneFrame) {
  for (std::uint64_t seed : {1ull, 152ull, 987654321ull}) {
    EXPECT_EQ(ModelFile(Draw(seed)), ModelFile(Draw(seed)));
    EXPECT_EQ(Draw(seed).Describe(), Draw(seed).Describe());
  }
  std::set<std::string> shapes;
  for (int i = 0; i < 50; ++i) shapes.insert(Draw(FrameSeed(7, i)).Describe());
  EXPECT_GT(shapes.size(), 45u);
  const std::string file = ModelFile(Draw(FrameSeed(kFixedSeed, 0)));
  for (const char* key : {"HETHONG", "NUT", "PTTHANH", "DNTHIETKE", "DKBIEN", "TAITRONG",
                          "TOHOPTAI", "TKTHANH", "KIEULK", "KETTHUC"})
    EXPECT_NE(file.find(std::string("\r\n") + key), std::string::npos) << key;
}

// Middle columns running past the rafters (a frame of the fixed set: three spans of 15 m, eaves
// 10.5 m, the columns 2.5 m past them): the two rafters on each head join a column going on (17),
// and the frame is the one of its smaller frame ending them at the rafters (10 there) but for
// their parts above, numbered last.
TEST(FrameGenerator, MiddleColumnsPastTheRaftersTakeType17) {
  const Shape shape = Draw(206310624922);
  ASSERT_EQ(shape.columnsPast, 2.5);
  const auto smaller = Smaller(shape);
  const auto ending = std::find_if(smaller.begin(), smaller.end(), [](const auto& s) {
    return s.first == "middle columns ending at the rafters";
  });
  ASSERT_NE(ending, smaller.end());
  Layout past, end;
  const std::string file = ModelFile(shape, &past), endFile = ModelFile(ending->second, &end);
  ASSERT_EQ(past.nodes, end.nodes + 2);
  ASSERT_EQ(past.bars, end.bars + 2);
  for (int i = 0; i < end.nodes; ++i) EXPECT_EQ(past.nodeAt[i], end.nodeAt[i]) << i;
  for (int i = 0; i < end.bars; ++i) EXPECT_EQ(past.barNodes[i], end.barNodes[i]) << i;
  std::string heads;
  for (int k = 0; k < 2; ++k) {
    const auto [head, top] = past.barNodes[static_cast<std::size_t>(end.bars + k)];
    EXPECT_EQ(past.nodeAt[head - 1], std::make_pair(15.0 * (k + 1), 10.5));
    EXPECT_EQ(past.nodeAt[top - 1], std::make_pair(15.0 * (k + 1), 13.0));
    EXPECT_EQ(past.barKind[static_cast<std::size_t>(end.bars + k)], 0);
    heads += (k ? "," : "") + std::to_string(head);
  }
  EXPECT_NE(file.find("\r\n  " + heads + " LKDAM=17\r\n"), std::string::npos) << heads;
  EXPECT_NE(endFile.find("\r\n  " + heads + " LKDAM=10\r\n"), std::string::npos) << heads;
  EXPECT_EQ(file.find("LKDAM=10"), std::string::npos);
}

// A crane without its wheel loads (a frame of the fixed set): its four braking cases in the
// model and no DMAX or DMIN for its bar. A smaller frame (shrinking) keeps the fault it was made
// smaller for: its case without a line one of its cases, a crane without wheel loads its four
// braking cases (none where that crane went).
TEST(FrameGenerator, SmallerFramesKeepTheirCasesFaults) {
  {
    const Shape shape = Draw(692270280019);
    Layout layout;
    std::istringstream file(ModelFile(shape, &layout));
    ASSERT_EQ(shape.craneWithoutWheels, 1);
    EXPECT_EQ(layout.brakingWithoutWheels, (std::vector<int>{5, 6, 7, 8}));
    const std::string bar = "DCT=" + std::to_string(layout.craneBars[0]);
    for (std::string line; std::getline(file, line);) {
      if (line.find("=DMAX") != std::string::npos || line.find("=DMIN") != std::string::npos) {
        EXPECT_EQ(line.find(bar), std::string::npos) << line;
      }
    }
  }
  for (int i = 0; i < 300; ++i) {
    const Shape shape = Draw(FrameSeed(11, i));
    Layout layout;
    ModelFile(shape, &layout);
    for (const auto& [what, next] : Smaller(shape)) {
      Layout l;
      ModelFile(next, &l);
      SCOPED_TRACE(shape.Describe() + " -> " + what);
      EXPECT_LE(l.loadCases, layout.loadCases);
      EXPECT_LE(next.caseWithoutLine, l.loadCases);
      EXPECT_EQ(next.combos == Combos::ByKindOneCaseWithoutLine, next.caseWithoutLine > 0);
      EXPECT_EQ(l.brakingWithoutWheels.size(), next.craneWithoutWheels ? 4u : 0u);
    }
  }
}

// The checks of a joints' file by themselves, on records of the project's runs and on the same
// records moved until they break, each against the room worked by hand.
TEST(JointInvariants, ReadTheRoomsOfAJointsFile) {
  // A middle column's head (type 10): M24 rows at e 50, p = floor(503/3) = 167 (50 ... 551) on
  // plates 603 deep; stiffeners 10 thick at 0 and 593, welded at min(8, floor(1.2 x 6)) = 7: the
  // top row 50 - 17 = 33 mm from the weld's toe, the seat 23.6. At e 30 (p 181): 30 - 17 = 13 at
  // the top and 586 - 573 = 13 at the bottom.
  const std::string head10 = "LIEN KET   1  0\r\n   8 10\r\nDAT k=0.838 2x4 M24+2x4 M24 t=14 hf=8 (Qmax)\r\n";
  const std::string tail10 = " 4 24 50 80 603 14 270 20 14 270 20 10 0 0.838 8 1 10 250 14 7 10 250 "
                             "7 10 250 117 -6 -6 -5 -5 0 0 8 6\r\n";
  // A base 24 (column 390 200 6 8, M42 in corners a 145 of a plate 640 x 300, gussets 8, welds
  // 7): the anchor 247.5 along and 77.5 across, 247.5 - 202 = 45.5 from the toe of the flange's
  // weld, the nut and washer 39; on a plate 560 long, 207.5 - 202 = 5.5.
  const std::string base24 = " 1 3 390 8 6 200 640 32 42 600 940 320 300 0 0.990 7 1 10 8 110 145 0 0\r\n";
  // A base 25 on eight M24 (chairs 165 wide, rows pr = ceil5(2.5 x 30) = 75 apart, c 115 on
  // chairs 230 + 28 long): (165 - 75)/2 = 45 from the chair's edges, the seat 22; chairs 60
  // wide leave (60 - 75)/2 = -7.5.
  const std::string base25 = " 1 4 600 13 9 230 1230 14 24 660 1866 330 360 330 0 0.992 10 4 10 165 110 "
                             "110 45 14 165 50 115 0 0 8\r\n";
  // A knee on two plates (type 3, column 201 deep, sloped member at 6 degrees, 6 mm stiffeners,
  // welds 7): M20 rows at e 40, p = floor(121/2) = 60 (40, 100, 160); the stiffener's foot
  // 6/cos 6deg = 6.03 along the plate from the column's inner face, its weld's toe at
  // 201 - 6.03 - 7 = 187.97, 27.97 from the last row, the seat 19.65. At e 25 (p 75) the last row
  // stands at 175: 12.97.
  const std::string knee3 = "LIEN KET   1  0\r\n   4  3\r\nDAT k=0.997 2x3 M20 t=25 hf=7 (Mmin)\r\n"
                            "       3 20 40 75 25 181 220 201 20 6 0 0.997 7 4 10 6 189 6 200 6 97 6 6 0\r\n";
  // A beam on cleats (type 9, 200 deep, stiffeners 6 at its flanges on a 6 mm web, welds 7): M20
  // rows at eb 75 and 125, 75 - 6 - 7 = 62 from the top pair's toe and 194 - 7 - 125 = 62 from the
  // bottom one's; at eb 20 (p 160) 20 - 13 = 7 and 187 - 180 = 7.
  const std::string cleats9 = "LIEN KET   1  0\r\n   7  9\r\nDAT k=0.377 2x2 M20 t=8 hf=7 (Qmin)\r\n"
                              "       2 20 75 80 L70x6 200 30 8 6 0 0.377 7 2 10 200 6 6 6 180 6 200 6 "
                              "250 250 122 220 -5 -5 0 0 220 7 0 0 0 0 6\r\n";
  auto moved = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    std::string con, invariant;
    std::size_t breaches;
    std::string said;
  } cases[] = {
      {head10 + "      4 24 50 80 603" + tail10, "stiffener-bolts", 0, ""},
      {head10 + "      4 24 30 80 603" + tail10, "stiffener-bolts", 2, "13.0 mm from the toe"},
      {"CHAN COT   1  0\r\n" + base24, "anchors", 0, ""},
      {"CHAN COT   1  0\r\n" + moved(base24, " 640 ", " 560 "), "anchors", 1,
       "5.5 mm from the toe of the column's flange's weld; the nut and washer need 39.0"},
      {"CHAN COT   1  0\r\n" + base25, "anchors", 0, ""},
      {"CHAN COT   1  0\r\n" + moved(base25, " 10 165 ", " 10 60 "), "anchors", 1,
       "-7.5 mm from the chair's edge along it"},
      {head10 + "      4 24 50 80 603" + moved(tail10, " 20 10 0 ", " 20 3 0 "), "joints", 1,
       "passes with ts 3.0 mm"},
      {knee3, "stiffener-bolts", 0, ""},
      {moved(knee3, " 20 40 75 ", " 20 25 75 "), "stiffener-bolts", 1,
       "M20.0 bolt 175.0 from the column's outer face (e 25.0, p 75.0, g 75.0) 13.0 mm from the toe"},
      {cleats9, "stiffener-bolts", 0, ""},
      {moved(cleats9, " 20 75 80 ", " 20 20 80 "), "stiffener-bolts", 2, "7.0 mm from the toe"},
  };
  testsupport::ScratchDir dir;
  for (const Case& c : cases) {
    const std::string con = (dir.Path() / "f.con").string();
    std::ofstream(con, std::ios::binary) << "VEK LIEN KET - TCVN 5575 - mm\r\n" << c.con;
    const auto found = CheckJointsFile(con, {c.invariant});
    SCOPED_TRACE(c.con);
    ASSERT_EQ(found.size(), c.breaches);
    for (const Breach& b : found) {
      EXPECT_EQ(b.invariant, c.invariant);
      EXPECT_NE(b.what.find(c.said), std::string::npos) << b.what;
    }
  }
}

}  // namespace
}  // namespace vek::framegen
