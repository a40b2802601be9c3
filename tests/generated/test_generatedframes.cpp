// Frames nobody tuned, run by the program as users run them, each run checked against the
// invariants of frameinvariants.h: a fixed set (the same frames every time) and a few frames of a
// fresh seed each run, the seed printed. A failure prints the command that repeats its frame
// (`build/bin/vekframes --frame <seed> --passes <n>`). `VEK_FRAMES_SEED=<seed>` repeats a fresh
// set; `VEK_FRAMES_CHECK=all` (or a list of names) checks invariants held back below.
#include <gtest/gtest.h>

#include <cstdlib>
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

// Invariants that frames of today's program break, held back from the set the tests check until
// the faults they find are mended (each name: see frameinvariants.h). Remove a name once its
// fault's fix is in, or set VEK_FRAMES_CHECK=all to see what they find.
const std::set<std::string>& HeldBack() {
  static const std::set<std::string> names = {};
  return names;
}

std::set<std::string> Checked() {
  std::set<std::string> out;
  const char* env = std::getenv("VEK_FRAMES_CHECK");
  if (env && std::string(env) != "all" && *env) {
    std::istringstream in(env);
    for (std::string n; std::getline(in, n, ',');) out.insert(n);
    return out;
  }
  for (const std::string& n : InvariantNames())
    if ((env && std::string(env) == "all") || !HeldBack().count(n)) out.insert(n);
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
  RunFrame(FrameSeed(kFixedSeed, i), Checked(), i % 12 == 0);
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
    RunFrame(FrameSeed(seed, i), Checked(), false);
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

}  // namespace
}  // namespace vek::framegen
