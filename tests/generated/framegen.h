// Frames nobody tuned: a portal frame drawn from a seed (spans, heights, lean-tos, cranes, bases,
// design types, wind zone, combinations, units, design code, joints) and written as a model file
// the way a user types one. The same seed always gives the same frame, on every machine.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vek::framegen {

// A small, portable generator (splitmix64): the standard distributions differ between libraries.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // A whole number from lo to hi (both included).
  int Int(int lo, int hi);
  bool Chance(double p);

 private:
  std::uint64_t state_;
};

// The seed of the i-th frame of a run started from `runSeed`.
std::uint64_t FrameSeed(std::uint64_t runSeed, int i);

enum class Combos { ByKind, ByKindOneCaseWithoutLine, User };
enum class Code { Tcvn, AiscAsd, AiscLrfd };

struct Shape {
  std::uint64_t seed = 0;
  std::vector<double> spans;  // m, left to right
  double eaves = 7;           // m
  double slope = 0.1;         // rise over run
  bool leanLeft = false, leanRight = false;
  double leanWidth = 6, leanEaves = 4.5;  // m
  std::vector<bool> crane;  // per span
  double craneTons = 0;
  bool stepped = false;     // columns in two design types, stepped at the bracket (or mid-height)
  double stepHeight = 0;    // m
  bool fixedLeft = true, fixedRight = true;  // the outer main columns' bases
  bool fixedSizes = false;                   // design types with a fixed depth
  // How far (m) the middle columns run on above the rafters' joint on their heads, which then
  // joins two rafters to a column going on (17) in place of a column's head (10); 0: they end
  // there. Drawn after everything else, so that the frames of a seed are otherwise as before.
  double columnsPast = 0;
  int windZone = 2;                          // 1 (I) to 5 (V)
  Combos combos = Combos::ByKind;
  int caseWithoutLine = 0;  // the load case left without its combination line (ByKindOneCase...)
  // A crane (1, 2, ... left to right; 0 none) whose wheel loads (DMAX, DMIN) the model lacks: its
  // braking cases alone (combinations by kind only).
  int craneWithoutWheels = 0;
  bool kNcm = false;
  Code code = Code::Tcvn;
  int passes = 4;

  // The type of its fixed bases (23 to 25), whether its rafters are spliced and whether posts
  // stand under the splices of the spans without a crane (the rafters running over them), by its
  // seed and spans.
  int FixedBaseType() const;
  bool Splices() const;
  bool Posts() const;
  // Whether the frame and its loads mirror about the building's middle.
  bool Mirrors() const;
  // One line: the frame's features, for the test's output.
  std::string Describe() const;
};

// The frame of a seed; `maxPasses` bounds the run's passes (a short run for the tests).
Shape Draw(std::uint64_t seed, int maxPasses = 6);

// The frames one step smaller than a shape, each with what it leaves out: a lean-to, a crane
// (with its six load cases), a span, the step of the columns, the fixed depths, the user's
// combinations (by kind instead), kN,cm (T,M instead), an AISC code (TCVN instead), the middle
// columns running past the rafters (ending at them instead). Smallest first where it matters
// little; a frame keeps its seed, so its joints' types stay.
std::vector<std::pair<std::string, Shape>> Smaller(const Shape& s);

// What the model file says beyond the shape: its bars and load cases, for the checks.
struct Layout {
  int nodes = 0, bars = 0, loadCases = 0;
  std::vector<int> craneBars;
  // The braking cases of the crane without its wheel loads (none where every crane has them).
  std::vector<int> brakingWithoutWheels;
  // The mirrored bar of each bar (0-based; -1 where the frame does not mirror).
  std::vector<int> mirrorBar;
  // The stepped columns: the bar under the step and the bar on it (1-based).
  std::vector<std::pair<int, int>> steps;
  // Each bar's length (m) and whether it is a crane bar (no member of the frame).
  std::vector<double> barLength;
  // Each node's place (m, across and up), each bar's nodes (1-based, a column's from its foot up)
  // and kind (0 a column, 1 a rafter, 2 a crane bar).
  std::vector<std::pair<double, double>> nodeAt;
  std::vector<std::pair<int, int>> barNodes;
  std::vector<int> barKind;
};

// The model file (bytes, CRLF lines) of a shape, and its layout.
std::string ModelFile(const Shape& s, Layout* layout = nullptr);

}  // namespace vek::framegen
