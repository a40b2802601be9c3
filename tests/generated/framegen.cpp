/*
 * Builds random portal frames for the tests and writes each as a model file. `Dice` gives a
 * reproducible stream of numbers from a seed. `Draw` uses that stream to pick a `Shape`, and
 * `Smaller` lists simpler variants of a shape. `ModelFile` lays out the shape's nodes and bars
 * with a `Builder`, writes every section of the file, and can fill a `Layout` with the numbering
 * and geometry it used. Everything depends only on the seed, so one seed always gives the same
 * frame and the same file.
 */
#include "framegen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace vek::framegen {

// Adds a fixed increment to the state, then mixes it with xor-shifts and multiplications. The same
// starting state always gives the same sequence.
std::uint64_t Dice::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Both ends are included, so `Int(4, 12)` takes one of 9 values. When hi is not above lo, it
// returns lo without consuming a draw, which shifts every later draw of the stream.
int Dice::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
}

// True when a draw modulo one million falls below p·10⁶. `Chance(0.35)` is true for draws 0 to
// 349999, so p at or above 1 is always true and p at or below 0 is never true.
bool Dice::Chance(double p) { return static_cast<double>(Next() % 1000000) < p * 1e6; }

// Frame i's dice start from the run seed xored with the constant times i+1, so frame 0 too starts
// elsewhere than the run seed. The modulo keeps the result below 10¹².
std::uint64_t FrameSeed(std::uint64_t runSeed, int i) {
  Dice d(runSeed ^ (0xA5A5A5A5ull * static_cast<std::uint64_t>(i + 1)));
  return d.Next() % 1000000000000ull;  // twelve digits at most: easy to type
}

namespace {

// Rounds to one decimal, so 5.44 becomes 5.4 and 5.46 becomes 5.5. Coordinates pass through it so
// that the frame's points sit on the same tenths each time they are computed.
double Round1(double v) { return std::round(v * 10) / 10; }

// Indexed by `windZone - 1`, since `Draw` picks zones 1 to 5.
const char* kZones[] = {"I", "II", "III", "IV", "V"};

}  // namespace

// Whether the frame is its own mirror image: the same lean-to and base on both sides, and a span
// and crane sequence that reads the same backwards. Stepped columns, lean width and columns past
// the rafters apply to both sides alike, so they are not checked.
bool Shape::Mirrors() const {
  if (leanLeft != leanRight || fixedLeft != fixedRight) return false;
  // The user combinations take a crane's maximum wheel loads with its braking one way and its
  // minimum ones with the other: their mirror images are not among them.
  if (combos == Combos::User && std::find(crane.begin(), crane.end(), true) != crane.end())
    return false;
  // Compares span i with its counterpart from the right. For example, 18+24+18 with a crane only
  // in the middle span passes, and 18+24 fails.
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (spans[i] != spans[spans.size() - 1 - i]) return false;
    if (crane[i] != crane[spans.size() - 1 - i]) return false;
  }
  return true;
}

// A third of the frames on each fixed base: on its plate alone (23), on gussets (24), on
// traverses and chairs (25).
int Shape::FixedBaseType() const { return 23 + static_cast<int>(seed / 13 % 3); }

// Decided by the first span only, yet `ModelFile` then splices the rafters of every span. With
// seed 9 (9 % 3 == 0) nothing is spliced, whatever the spans.
bool Shape::Splices() const { return spans[0] >= 21 && seed % 3 != 0; }

// In half the frames with spliced rafters, a post under each splice of a span without a crane, the
// rafter running over it (13) in place of the splice.
bool Shape::Posts() const { return Splices() && seed / 19 % 2 == 0; }

// A one-line summary of the shape, written into the model file's first comment line. It mentions
// only what differs from the plain case.
std::string Shape::Describe() const {
  std::ostringstream o;
  o << "seed " << seed << ": ";
  for (std::size_t i = 0; i < spans.size(); ++i) o << (i ? "+" : "") << spans[i];
  o << " m, eaves " << eaves << " m, slope " << std::lround(slope * 100) << " %";
  if (leanLeft || leanRight)
    o << ", lean-to " << (leanLeft && leanRight ? "both sides" : leanLeft ? "left" : "right")
      << " " << leanWidth << " m";
  int cranes = static_cast<int>(std::count(crane.begin(), crane.end(), true));
  if (cranes) o << ", " << cranes << " crane(s) " << craneTons << " t";
  if (stepped) o << ", stepped columns";
  o << ", bases " << (fixedLeft ? "fixed" : "pinned") << "/" << (fixedRight ? "fixed" : "pinned");
  if (fixedLeft || fixedRight) o << " (type " << FixedBaseType() << ")";
  // Posts stand only under spans without a crane, so they are named only if such a span exists.
  if (Posts() && std::find(crane.begin(), crane.end(), false) != crane.end())
    o << ", posts under the rafters (type 13)";
  // A single-span frame has no middle column to run past the rafters. This happens when `Smaller`
  // drops spans and keeps `columnsPast`.
  if (columnsPast > 0 && spans.size() > 1)
    o << ", middle columns " << columnsPast << " m past the rafters (type 17)";
  if (fixedSizes) o << ", fixed depths";
  o << ", wind " << kZones[windZone - 1];
  switch (combos) {
    case Combos::ByKind: o << ", combinations by kind"; break;
    case Combos::ByKindOneCaseWithoutLine:
      o << ", combinations by kind, case " << caseWithoutLine << " without its line";
      break;
    case Combos::User: o << ", user combinations"; break;
  }
  if (craneWithoutWheels) o << ", crane " << craneWithoutWheels << " without DMAX and DMIN";
  o << (kNcm ? ", kN,cm" : ", T,M");
  o << (code == Code::Tcvn ? ", TCVN" : code == Code::AiscAsd ? ", AISC-ASD" : ", AISC-LRFD");
  o << ", " << passes << " passes" << (Mirrors() ? ", mirrors" : "");
  return o.str();
}

// Every call on `d` consumes one number, in a fixed order. Adding, removing or reordering a draw
// changes every later field for all seeds, which is why later features are drawn at the end. Some
// values are drawn even when unused (tons without a crane, step height, lean width), so the stream
// keeps its position.
Shape Draw(std::uint64_t seed, int maxPasses) {
  Dice d(seed);
  Shape s;
  s.seed = seed;
  // Half the frames have one span; the others have 2 or 3, with equal spans in 60 % of them.
  const int spans = d.Chance(0.5) ? 1 : d.Int(2, 3);
  const bool same = d.Chance(0.6);
  const double first = 3.0 * d.Int(4, 12);  // 12 to 36 m
  for (int i = 0; i < spans; ++i) s.spans.push_back(same ? first : 3.0 * d.Int(4, 12));
  s.eaves = 0.5 * d.Int(10, 24);  // 5 to 12 m
  s.slope = d.Int(5, 20) / 100.0;
  // 0, 1 or 2 give no lean-to, 3 left, 4 right and 5 both.
  const int lean = d.Int(0, 5);  // none (half), left, right, both
  s.leanLeft = lean == 3 || lean == 5;
  s.leanRight = lean == 4 || lean == 5;
  s.leanWidth = 0.5 * d.Int(10, 18);
  s.crane.assign(spans, false);
  // 0 or 1 give no crane, 2 a crane in one span drawn at random, and 3 a crane in every span.
  const int cranes = d.Int(0, 3);  // none (half), one span, every span
  if (cranes == 2) s.crane[d.Int(0, spans - 1)] = true;
  if (cranes == 3) s.crane.assign(spans, true);
  // The capacities of the crane tables (3 t is not among them: a 3 t crane is refused).
  static const int kTons[] = {5, 10, 15, 20, 30};
  // Drawn whether or not a crane exists, then zeroed below when there is none, so the stream
  // advances alike for every seed.
  s.craneTons = kTons[d.Int(0, 4)];
  const bool anyCrane = std::count(s.crane.begin(), s.crane.end(), true) > 0;
  if (!anyCrane) s.craneTons = 0;
  s.stepped = anyCrane ? d.Chance(0.7) : d.Chance(0.15);
  // The step lies at 55 % to 75 % of the eaves, in steps of 5 %. For eaves 8 m and a draw of 2,
  // that is 8·0.65 = 5.2 m.
  s.stepHeight = Round1(s.eaves * (0.55 + 0.05 * d.Int(0, 4)));
  // 0 and 1 fix both bases, 2 pins both, 3 fixes only the left and 4 only the right.
  const int bases = d.Int(0, 4);  // fixed (two in five), pinned, one of each
  s.fixedLeft = bases <= 1 || bases == 3;
  s.fixedRight = bases <= 1 || bases == 4;
  s.fixedSizes = d.Chance(0.35);
  s.windZone = d.Int(1, 5);
  // Half the frames combine by kind, one in six leaves one case without its line, and a third use
  // user combinations.
  const int combos = d.Int(0, 5);
  s.combos = combos <= 2 ? Combos::ByKind : combos == 3 ? Combos::ByKindOneCaseWithoutLine
                                                         : Combos::User;
  s.kNcm = d.Chance(0.3);
  // Two thirds use TCVN, one sixth AISC-ASD and one sixth AISC-LRFD.
  const int code = d.Int(0, 5);
  s.code = code <= 3 ? Code::Tcvn : code == 4 ? Code::AiscAsd : Code::AiscLrfd;
  s.passes = std::min(maxPasses, d.Int(2, 8));
  // The lean-to's eaves: its rafter (10 %) meets the column between the step and the knee.
  const double low = s.stepped || anyCrane ? s.stepHeight + 0.5 : std::max(3.6, s.eaves * 0.5);
  const double high = s.eaves - 0.5;
  const double attach = Round1(low + (high - low) * d.Int(0, 10) / 10.0);
  // Example: eaves 8, a step at 4.4, so low 4.9 and high 7.5. A draw of 5 gives attach = 4.9 +
  // 2.6·0.5 = 6.2, and a width of 6 m gives lean eaves 6.2 − 0.6 = 5.6. `ModelFile` recovers the
  // attach height as `Round1(5.6 + 0.6)`.
  s.leanEaves = Round1(attach - 0.1 * s.leanWidth);
  // The case without a line: drawn once the cases are known (ModelFile counts them).
  const int cases = 4 + 6 * static_cast<int>(std::count(s.crane.begin(), s.crane.end(), true));
  // Drawn from 2 upward, so the dead-load case always keeps its line.
  s.caseWithoutLine = s.combos == Combos::ByKindOneCaseWithoutLine ? d.Int(2, cases) : 0;
  // At times a crane's braking cases without its wheel loads, as a model whose DMAX and DMIN
  // cases were deleted: drawn last, so that the frames of a seed are otherwise as before.
  const int craneCount = static_cast<int>(std::count(s.crane.begin(), s.crane.end(), true));
  if (s.combos == Combos::ByKind && craneCount > 0 && d.Chance(0.2))
    s.craneWithoutWheels = d.Int(1, craneCount);
  // In some frames of two or three spans the middle columns run on 1.5 to 2.5 m above the
  // rafters (a monitor's or a higher roof's posts): drawn last, as the crane above.
  if (spans > 1 && d.Chance(0.35)) s.columnsPast = 0.5 * d.Int(3, 5);
  return s;
}

// Each entry is a copy of s with one feature removed or simplified, and a label naming the change.
// Candidates whose case without a line would be lost or out of range are left out.
std::vector<std::pair<std::string, Shape>> Smaller(const Shape& s) {
  std::vector<std::pair<std::string, Shape>> out;
  const int n = static_cast<int>(s.spans.size());
  const int cranes = static_cast<int>(std::count(s.crane.begin(), s.crane.end(), true));
  // The crane cases' numbers after the cranes before them: the case without its line must
  // still be one of the frame's cases, and keep its kind.
  auto keepsCase = [](const Shape& t) {
    // Counts the cases as `Draw` did, with six per crane. A case number past that count would name
    // a case that the frame no longer has.
    const int count = 4 + 6 * static_cast<int>(std::count(t.crane.begin(), t.crane.end(), true));
    return t.caseWithoutLine <= count;
  };
  // Without span or crane i: the crane numbers of those after it move down.
  auto withoutCraneOf = [&](Shape t, int span) {
    // The crane's ordinal counts cranes from the left up to and including span. Spans 0 and 2 with
    // cranes give ordinals 1 and 2. This is only read while `t.crane[span]` still holds the crane.
    int ordinal = 0;
    for (int i = 0; i <= span; ++i) ordinal += t.crane[static_cast<std::size_t>(i)] ? 1 : 0;
    if (t.crane[static_cast<std::size_t>(span)]) {
      if (t.craneWithoutWheels == ordinal) t.craneWithoutWheels = 0;
      else if (t.craneWithoutWheels > ordinal) --t.craneWithoutWheels;
      // Crane k owns cases 4+6(k−1)+1 to 4+6k. Example, cranes at ordinals 1 and 2 with case 13
      // without its line: removing crane 2 (cases 11 to 16) clears it, while removing crane 1
      // moves it to 7.
      if (t.caseWithoutLine > 4 + 6 * (ordinal - 1)) {
        // A crane case without its line: of this crane, it goes; of a later one, it moves down.
        if (t.caseWithoutLine <= 4 + 6 * ordinal) t.caseWithoutLine = 0;
        else t.caseWithoutLine -= 6;
      }
    }
    return t;
  };
  for (int side = 0; side < 2; ++side)
    if (side == 0 ? s.leanLeft : s.leanRight) {
      Shape t = s;
      (side == 0 ? t.leanLeft : t.leanRight) = false;
      out.push_back({side == 0 ? "no left lean-to" : "no right lean-to", t});
    }
  for (int i = 0; i < n; ++i)
    if (s.crane[static_cast<std::size_t>(i)]) {
      // `withoutCraneOf` must see the crane before its flag is cleared; with the two steps
      // swapped, the case numbers would not be moved.
      Shape t = withoutCraneOf(s, i);
      t.crane[static_cast<std::size_t>(i)] = false;
      if (cranes == 1) t.craneTons = 0;
      // A shape of this kind with its case cleared would have no case left without a line, so it
      // no longer matches its kind and is skipped.
      if (t.combos == Combos::ByKindOneCaseWithoutLine && t.caseWithoutLine == 0) continue;
      if (keepsCase(t)) out.push_back({"no crane in span " + std::to_string(i + 1), t});
    }
  if (n > 1)
    for (int i = 0; i < n; ++i) {
      Shape t = withoutCraneOf(s, i);
      // Removing the span also removes its crane flag. The renumbering above has already accounted
      // for the crane, if there was one.
      t.spans.erase(t.spans.begin() + i);
      t.crane.erase(t.crane.begin() + i);
      if (std::count(t.crane.begin(), t.crane.end(), true) == 0) t.craneTons = 0;
      if (t.combos == Combos::ByKindOneCaseWithoutLine && t.caseWithoutLine == 0) continue;
      if (keepsCase(t)) out.push_back({"no span " + std::to_string(i + 1), t});
    }
  if (s.stepped) {
    Shape t = s;
    t.stepped = false;
    out.push_back({"no step in the columns", t});
  }
  if (s.fixedSizes) {
    Shape t = s;
    t.fixedSizes = false;
    out.push_back({"no fixed depths", t});
  }
  if (s.combos == Combos::User) {
    Shape t = s;
    t.combos = Combos::ByKind;
    out.push_back({"combinations by kind", t});
  }
  if (s.kNcm) {
    Shape t = s;
    t.kNcm = false;
    out.push_back({"T,M", t});
  }
  if (s.code != Code::Tcvn) {
    Shape t = s;
    t.code = Code::Tcvn;
    out.push_back({"TCVN", t});
  }
  if (s.columnsPast > 0 && n > 1) {
    Shape t = s;
    t.columnsPast = 0;
    out.push_back({"middle columns ending at the rafters", t});
  }
  return out;
}

namespace {

// A point of the frame's plane, in metres: x along the frame and y upward.
struct Node {
  double x, y;
};
// `kind` separates columns, rafters and crane bars when the bars are listed, loaded and designed.
struct Bar {
  int i, j;          // nodes, 1-based
  std::string type;  // design type; "" for a crane bar
  int kind;          // 0 column, 1 rafter, 2 crane bar
};

// Gathers nodes and bars in creation order. A node's number or a bar's number is its position in
// that order plus one, which is the numbering written to the file.
class Builder {
 public:
  // Returns the existing node within 1e-6 in both coordinates, otherwise adds one. This is how a
  // column's step node, a lean-to's joint and a splice node are shared by the bars that meet
  // there.
  int NodeAt(double x, double y) {
    for (std::size_t k = 0; k < nodes.size(); ++k)
      if (std::abs(nodes[k].x - x) < 1e-6 && std::abs(nodes[k].y - y) < 1e-6)
        return static_cast<int>(k) + 1;
    nodes.push_back({x, y});
    return static_cast<int>(nodes.size());
  }
  // Returns the new bar's 1-based number, as the file's bar list and the load lines use it.
  int AddBar(int i, int j, const std::string& type, int kind) {
    bars.push_back({i, j, type, kind});
    return static_cast<int>(bars.size());
  }
  std::vector<Node> nodes;
  std::vector<Bar> bars;
};

// Six significant digits, with values below 5e-10 in magnitude written as 0, so rounding noise
// never prints as "-0" or as a tiny exponent.
std::string Num(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.6g", std::abs(v) < 5e-10 ? 0.0 : v);
  return b;
}

// Comma-separated, with no spaces; an empty vector gives an empty string.
std::string List(const std::vector<int>& v) {
  std::string out;
  for (int x : v) out += (out.empty() ? "" : ",") + std::to_string(x);
  return out;
}

}  // namespace

// Lays out the frame in metres, then writes each section in order, scaling lengths by L and forces
// by F. When `layout` is not null, it also returns the node and bar numbering, the load case
// numbers and the mirror pairs of the bars.
std::string ModelFile(const Shape& s, Layout* layout) {
  // With kN and cm, a 6 m length is written as 600, and a load of −0.1 per metre becomes
  // −0.1·10/100 = −0.01 kN/cm.
  const double L = s.kNcm ? 100 : 1;     // length: m or cm
  const double F = s.kNcm ? 10 : 1;      // force: T or kN
  const double Q = F / L;                // force per length
  Builder b;
  const int n = static_cast<int>(s.spans.size());
  std::vector<double> x(n + 1, 0);
  // Column lines from the left. Spans 18+24 give x = 0, 18, 42.
  for (int i = 0; i < n; ++i) x[i + 1] = x[i] + s.spans[i];
  const double attach = Round1(s.leanEaves + 0.1 * s.leanWidth);
  const double ridgeSplice = 0.45;  // splice of a long rafter: this share of its half from the knee
  const bool splices = s.Splices();

  // Columns, left to right: their nodes from the foot up, their bars.
  std::vector<int> foot(n + 1), top(n + 1), step(n + 1, 0), leanNode(n + 1, 0);
  std::vector<std::vector<int>> columnBars(n + 1);
  std::vector<std::pair<int, int>> steps;
  // Each column gets nodes at the foot, at the step (when stepped or beside a crane), at a
  // lean-to's joint and at the eaves. They are sorted upward and joined by one bar per interval.
  for (int j = 0; j <= n; ++j) {
    const bool outer = j == 0 || j == n;
    const bool hasCrane = (j > 0 && s.crane[j - 1]) || (j < n && s.crane[j]);
    std::vector<double> levels = {0};
    // A column beside a crane has its step node even when the frame is not stepped. The crane bar
    // and the bracket loads need that node.
    if (s.stepped || hasCrane) levels.push_back(s.stepHeight);
    const bool lean = (j == 0 && s.leanLeft) || (j == n && s.leanRight);
    if (lean && std::find(levels.begin(), levels.end(), attach) == levels.end())
      levels.push_back(attach);
    levels.push_back(s.eaves);
    std::sort(levels.begin(), levels.end());
    std::vector<int> ids;
    for (double y : levels) ids.push_back(b.NodeAt(x[j], y));
    foot[j] = ids.front();
    top[j] = ids.back();
    if (s.stepped || hasCrane) step[j] = b.NodeAt(x[j], s.stepHeight);
    if (lean) leanNode[j] = b.NodeAt(x[j], attach);
    int lower = 0;
    // Example, outer stepped column with levels 0, 5.2, 6.2 and 8: the bars are COTD from 0 to
    // 5.2, then COTT and COTT above the step.
    for (std::size_t k = 0; k + 1 < ids.size(); ++k) {
      std::string type = outer ? "COT1" : "COTG";
      if (s.stepped) type = levels[k + 1] <= s.stepHeight + 1e-9 ? (outer ? "COTD" : "COTGD")
                                                                 : (outer ? "COTT" : "COTGT");
      const int bar = b.AddBar(ids[k], ids[k + 1], type, 0);
      columnBars[j].push_back(bar);
      // `lower` is the bar that ends at the step. The next bar, which starts there, forms the pair
      // (lower part, upper part) recorded in `steps`.
      if (s.stepped && std::abs(levels[k + 1] - s.stepHeight) < 1e-9) lower = bar;
      if (s.stepped && lower && std::abs(levels[k] - s.stepHeight) < 1e-9)
        steps.push_back({lower, bar});
    }
  }
  // Rafters: each span a gable, its ridge at the middle; a long rafter spliced.
  std::vector<int> ridges, spliceNodes, rafterBars, postFeet, postTops;
  for (int i = 0; i < n; ++i) {
    // Rise = slope·half, kept to two decimals of a metre. For slope 0.1 and span 24, that is 1.2
    // m, so the ridge sits at eaves + 1.2.
    const double half = s.spans[i] / 2;
    const double rise = Round1(s.slope * half * 100) / 100;  // to the centimetre
    const int ridge = b.NodeAt(x[i] + half, s.eaves + rise);
    ridges.push_back(ridge);
    for (int side = 0; side < 2; ++side) {
      const int knee = side == 0 ? top[i] : top[i + 1];
      const double kx = side == 0 ? x[i] : x[i + 1];
      const double dir = side == 0 ? 1 : -1;
      if (splices) {
        // For span 24, half is 12 and the splice is Round1(5.4) = 5.4 m in from each knee, on the
        // rafter's slope.
        const double sx = Round1(half * ridgeSplice);
        const int sp = b.NodeAt(kx + dir * sx, s.eaves + Round1(s.slope * sx * 100) / 100);
        // A post replaces the splice's joint: its top is listed with type 13 instead of 2, and its
        // foot is pinned below.
        if (s.Posts() && !s.crane[i]) {
          const int postFoot = b.NodeAt(kx + dir * sx, 0);
          b.AddBar(postFoot, sp, "COTC", 0);
          postFeet.push_back(postFoot);
          postTops.push_back(sp);
        } else {
          spliceNodes.push_back(sp);
        }
        // The bars on both sides run left to right: knee to splice to ridge on the left, and ridge
        // to splice to knee on the right.
        const int a = side == 0 ? b.AddBar(knee, sp, "KEOD", 1) : 0;
        const int c = b.AddBar(side == 0 ? sp : ridge, side == 0 ? ridge : sp, "KEO1", 1);
        const int e = side == 1 ? b.AddBar(sp, knee, "KEOD", 1) : 0;
        for (int v : {a, c, e})
          if (v) rafterBars.push_back(v);
      } else {
        rafterBars.push_back(side == 0 ? b.AddBar(knee, ridge, "KEO1", 1)
                                       : b.AddBar(ridge, knee, "KEO1", 1));
      }
    }
  }
  // Lean-tos: an outer column and a rafter rising 10 % to the main column.
  std::vector<int> leanFeet, leanTops, leanColumns, leanRafters;
  for (int side = 0; side < 2; ++side) {
    if (side == 0 ? !s.leanLeft : !s.leanRight) continue;
    const int j = side == 0 ? 0 : n;
    // The lean-to's outer column stands leanWidth outside the end column. Its rafter also runs
    // left to right, so on the left it ends at the main column's joint.
    const double ox = side == 0 ? x[0] - s.leanWidth : x[n] + s.leanWidth;
    const int f = b.NodeAt(ox, 0), t = b.NodeAt(ox, s.leanEaves);
    leanFeet.push_back(f);
    leanTops.push_back(t);
    leanColumns.push_back(b.AddBar(f, t, "COTP", 0));
    leanRafters.push_back(side == 0 ? b.AddBar(t, leanNode[j], "DAMP", 1)
                                    : b.AddBar(leanNode[j], t, "DAMP", 1));
  }
  // Crane bars: between the brackets of a span's columns.
  std::vector<int> craneBars;
  // A crane bar joins the step nodes of a span's two columns, which exist because those columns
  // border a crane.
  for (int i = 0; i < n; ++i)
    if (s.crane[i]) craneBars.push_back(b.AddBar(step[i], step[i + 1], "", 2));
  // The middle columns running past the rafters: each one's part above them, of its top's design
  // type, a free end that carries its weight alone; numbered last, so that the other nodes and
  // bars keep the numbers of the frame without them.
  if (s.columnsPast > 0)
    for (int j = 1; j < n; ++j) {
      // The column's last bar so far, which is its top part, gives the design type for the part
      // above.
      const std::string type = b.bars[static_cast<std::size_t>(columnBars[j].back() - 1)].type;
      const int above = b.NodeAt(x[j], s.eaves + s.columnsPast);
      columnBars[j].push_back(b.AddBar(top[j], above, type, 0));
    }

  // `allBars` takes every bar for the material line. `frameBars` leaves out the crane bars, which
  // carry no design type.
  std::vector<int> frameBars, allBars;
  for (std::size_t k = 0; k < b.bars.size(); ++k) {
    allBars.push_back(static_cast<int>(k) + 1);
    if (b.bars[k].kind != 2) frameBars.push_back(static_cast<int>(k) + 1);
  }

  std::ostringstream o;
  // Every line ends in CR LF, whatever the platform.
  auto line = [&o](const std::string& t) { o << t << "\r\n"; };
  line("// Khung sinh ngau nhien (" + s.Describe() + ")");
  line("HETHONG");
  line(std::string("DONVI=") + (s.kNcm ? "KN,CM" : "T,M") +
       " BAITOAN=PHANG PHANTICH=TH,TK,LK,BV,ODTT,ODCB NGAM=0 LAP=" + std::to_string(s.passes));
  line("");
  line("NUT");
  for (std::size_t k = 0; k < b.nodes.size(); ++k) {
    char t[128];
    // The frame's y becomes the file's third coordinate, with 0 as the second.
    std::snprintf(t, sizeof t, "%8zu%12.3f%12.3f%12.3f", k + 1, b.nodes[k].x * L, 0.0,
                  b.nodes[k].y * L);
    line(t);
  }
  line("");
  line("PTTHANH");
  for (std::size_t k = 0; k < b.bars.size(); ++k) {
    char t[64];
    std::snprintf(t, sizeof t, "%8zu%10d%10d", k + 1, b.bars[k].i, b.bars[k].j);
    line(t);
  }
  line("");
  line("DNVATLIEU");
  line(s.kNcm ? "  BCT3KPC61-T E=21000 R=23 RC=13 RCHAY=23.5 TLR=7.85E-5 HSPX=0.3 ALP=1E-6"
              : "  BCT3KPC61-T E=21000000 R=23000 RC=13000 RCHAY=23500 TLR=7.85 HSPX=0.3 "
                "ALP=1E-6");
  line("");
  // Design types: the buckling lengths a user would give (PX over the bar, PY of a 2.5 m brace).
  line("DNTHIETKE");
  line(std::string("TKTHEP ") + (s.code == Code::Tcvn      ? "TCVN5575-91"
                                 : s.code == Code::AiscAsd ? "AISC-ASD"
                                                           : "AISC-LRFD"));
  const std::string gm = s.code == Code::AiscLrfd ? "0.9" : "1";
  // The longest bar of each design type sets that type's brace factors below.
  std::map<std::string, double> typeLength;
  for (const Bar& bar : b.bars) {
    if (bar.kind == 2) continue;
    const Node &p = b.nodes[bar.i - 1], &q = b.nodes[bar.j - 1];
    typeLength[bar.type] = std::max(typeLength[bar.type], std::hypot(p.x - q.x, p.y - q.y));
  }
  const bool fixedBase = s.fixedLeft && s.fixedRight;
  for (const auto& [type, len] : typeLength) {
    const bool column = type.rfind("COT", 0) == 0;
    // For a 10 m column, PY = 2.5/10 = 0.25; for bars shorter than 2.5 m it is capped at 1.
    double px = 1, py = std::min(1.0, Round1(2.5 / len * 1000) / 1000);
    double fixh = 0;
    if (column) {
      // PX depends on the part and on whether both outer bases are fixed. Lower parts take 2.0 or
      // 2.5, upper parts 3.0, lean-to columns 1.2 and posts 1.0.
      px = fixedBase ? 1.5 : 2.2;
      if (type == "COTD" || type == "COTGD") px = fixedBase ? 2.0 : 2.5;
      if (type == "COTT" || type == "COTGT") px = 3.0;
      if (type == "COTP") px = 1.2;
      if (type == "COTC") px = 1.0;  // a post pinned at both ends
      // Upper column parts get a fixed depth of 0, the other columns 0.5 m, and KEO1 rafters 0.45
      // m. All are written in the file's length unit.
      if (s.fixedSizes && type != "COTP" && type != "COTC")
        fixh = type == "COTT" || type == "COTGT" ? 0 : 0.5;
    } else {
      py = std::min(1.0, Round1(3.0 / len * 1000) / 1000);
      if (s.fixedSizes && type == "KEO1") fixh = 0.45;
    }
    line("  " + type + " KIEU=" + (column ? "COT" : "DAM") + " GM=" + gm + " HSTD=1.05 PY=" +
         Num(py) + " PX=" + Num(px) + " KTD=ITH FIXH=" + Num(fixh * L) + " FIXB=0 FIXD=" +
         (column ? "TD" : "6,8,10,12") + " TLBH=0 TLDCH=0 TLDBH=0");
  }
  line("");
  line("VLTHANH");
  line("  " + List(allBars) + " VL=BCT3KPC61-T");
  line("");
  line("DKBIEN");
  std::vector<int> fixedFeet, pinnedFeet;
  for (int j = 0; j <= n; ++j) {
    // Middle columns are fixed only when both outer bases are fixed.
    const bool fixed = j == 0 ? s.fixedLeft : j == n ? s.fixedRight : fixedBase;
    (fixed ? fixedFeet : pinnedFeet).push_back(foot[j]);
  }
  for (std::size_t k = 0; k < leanFeet.size(); ++k) {
    // When only the right lean-to exists, its foot is `leanFeet[0]`, so `k == 0` alone would not
    // mean the left side.
    const bool left = s.leanLeft && k == 0;
    ((left ? s.fixedLeft : s.fixedRight) ? fixedFeet : pinnedFeet).push_back(leanFeet[k]);
  }
  // Posts are always pinned.
  pinnedFeet.insert(pinnedFeet.end(), postFeet.begin(), postFeet.end());
  if (!fixedFeet.empty()) line("  " + List(fixedFeet) + " BIENC=111111");
  if (!pinnedFeet.empty()) line("  " + List(pinnedFeet) + " BIENC=111000");
  line("");
  std::vector<int> columns, rafters;
  for (int bar : frameBars) (b.bars[bar - 1].kind == 0 ? columns : rafters).push_back(bar);
  line("MCTHANH");
  line("  " + List(columns) + " MATCAT=3");
  line("  " + List(rafters) + " MATCAT=5");
  line("");
  line("TDTIETDIEN");
  line("  " + List(columns) + " NTD=1");
  line("  " + List(rafters) + " NTD=2");
  line("");
  if (!craneBars.empty()) {
    line("DBTHANH");
    line("  " + List(craneBars) + " DB=DAMCT");
    line("");
  }
  // Load cases: dead, live, wind both ways, and six for each crane (four for a crane without its
  // wheel loads).
  const int cases = 4 + 6 * static_cast<int>(craneBars.size()) - (s.craneWithoutWheels ? 2 : 0);
  // Each crane case: its number, its kind (0 DMAX .. 5 braking) and its crane bar.
  struct CraneCase {
    int number, kind, bar;
  };
  std::vector<CraneCase> craneCases;
  std::vector<int> brakingWithoutWheels;
  // Cases are numbered from 5 in crane order, and a wheelless crane keeps only its four braking
  // cases. With two cranes and the second one wheelless, crane 1 takes cases 5 to 10 and crane 2
  // takes 11 to 14, so `cases` is 14.
  for (std::size_t k = 0, c = 5; k < craneBars.size(); ++k)
    for (int kind = 0; kind < 6; ++kind) {
      const bool wheelless = static_cast<int>(k) + 1 == s.craneWithoutWheels;
      if (wheelless && kind < 2) continue;
      craneCases.push_back({static_cast<int>(c), kind, craneBars[k]});
      if (wheelless) brakingWithoutWheels.push_back(static_cast<int>(c));
      ++c;
    }
  line("TAITRONG " + std::to_string(cases));
  line("  DNTAIGIO");
  line(std::string("    VAL=") + kZones[s.windZone - 1] + ",B DDH=B CSN=0 N=1.2");
  if (!craneBars.empty()) {
    line("  DNTAICT 1");
    line("    TenCT    SucTruc    L.Tam   B.Khung   CD.LViec    NhomThep");
    line("    CT" + Num(s.craneTons) + "T    " + Num(s.craneTons) + "    " + Num(0.5 * L) +
         "    " + Num(6 * L) + "    NHE,TB     BCT3KP2-G");
  }
  line("THTAI 1 TINHTAI 0");
  line("TAITHANH");
  line("  " + List(frameBars) + " TL=0,0,-1.1");
  line("  " + List(rafters) + " QT=0,1,0,0," + Num(-0.1 * Q));
  if (!craneBars.empty()) {
    // The runway beams' weight on the brackets, 0.5 m in from the column's axis.
    line("TAINUT");
    for (int j = 0; j <= n; ++j) {
      const bool left = j > 0 && s.crane[j - 1], right = j < n && s.crane[j];
      if (!left && !right) continue;
      // Each adjoining crane span puts 0.55 down at the step, with a moment of 0.55·0.5 = 0.275
      // whose sign follows the side. Between two crane spans, the load is −1.1 and the moment
      // cancels to 0.
      const double fz = -0.55 * ((left ? 1 : 0) + (right ? 1 : 0));
      const double m = 0.275 * ((right ? 1 : 0) - (left ? 1 : 0));
      line("  " + std::to_string(step[j]) + " F=0,0," + Num(fz * F) + ",0," + Num(m * F * L) +
           ",0");
    }
  }
  line("THTAI 2 HOATTAI1 0");
  line("TAITHANH");
  line("  " + List(rafters) + " QT=0,1,0,0," + Num(-0.234 * Q));
  std::vector<int> leftWall = columnBars[0], rightWall = columnBars[n];
  if (s.leanLeft) leftWall.push_back(leanColumns[0]);
  if (s.leanRight) rightWall.push_back(leanColumns.back());
  std::sort(leftWall.begin(), leftWall.end());
  std::sort(rightWall.begin(), rightWall.end());
  // The first and the last rafter of the building (with its lean-to's) take the larger suction.
  std::vector<int> windward, leeward, others;
  // Rafters with their midpoint left of the first span's middle, including a left lean-to's
  // rafter, are windward. Those right of the last span's middle are leeward. In a single span, no
  // rafter falls in between.
  for (int bar : rafters) {
    const Node& p = b.nodes[b.bars[bar - 1].i - 1];
    const Node& q = b.nodes[b.bars[bar - 1].j - 1];
    const double mid = (p.x + q.x) / 2;
    if (mid < x[0] + s.spans[0] / 2 + 1e-9)
      windward.push_back(bar);
    else if (mid > x[n] - s.spans[n - 1] / 2 - 1e-9)
      leeward.push_back(bar);
    else
      others.push_back(bar);
  }
  const std::string width = Num(6 * L);
  for (int dir = 0; dir < 2; ++dir) {
    line(std::string("THTAI ") + (dir == 0 ? "3 GIOX=> 0" : "4 GIOX<= 0"));
    line("TAITHANH");
    line("  " + List(leftWall) + " GX=" + width + "," + (dir == 0 ? "0.8" : "-0.5"));
    line("  " + List(rightWall) + " GX=" + width + "," + (dir == 0 ? "0.5" : "-0.8"));
    line("  " + List(windward) + " G2=" + width + "," + (dir == 0 ? "0.6" : "0.4"));
    line("  " + List(leeward) + " G2=" + width + "," + (dir == 0 ? "0.4" : "0.6"));
    // Only this list can be empty, which happens in a single span; the walls always have the end
    // columns.
    if (!others.empty()) line("  " + List(others) + " G2=" + width + ",0.4");
  }
  static const char* kCraneCases[] = {"CAUTRUCDMAX", "CAUTRUCDMIN", "CAUTRUCT1=>",
                                      "CAUTRUCT1<=", "CAUTRUCT2=>", "CAUTRUCT2<="};
  static const char* kCraneLoads[] = {"DMAX1=0", "DMAX2=0", "T1X=0", "T1-X=0", "T2X=0", "T2-X=0"};
  for (const CraneCase& cc : craneCases) {
    line("THTAI " + std::to_string(cc.number) + " " + kCraneCases[cc.kind] + " " +
         std::to_string(cc.bar));
    line("TAITHANH");
    line("  " + std::to_string(cc.bar) + " " + kCraneLoads[cc.kind]);
  }
  line("");
  line("TOHOPTAI");
  if (s.combos == Combos::User) {
    line("KTH=3");
    line("   1=TT");
    std::vector<std::string> combos = {"1,1.00  2,1.00", "1,1.00  3,1.00", "1,1.00  4,1.00",
                                       "1,1.00  2,0.90  3,0.90", "1,1.00  2,0.90  4,0.90"};
    for (std::size_t k = 0; k < craneBars.size(); ++k) {
      // Crane k's cases are assumed to start at 5+6k. This holds because `Draw` gives a wheelless
      // crane only to frames combined by kind.
      const int f = 5 + 6 * static_cast<int>(k);
      auto cs = [](int v) { return std::to_string(v) + ",0.90"; };
      combos.push_back("1,1.00  " + std::to_string(f) + ",1.00");
      combos.push_back("1,1.00  " + std::to_string(f + 1) + ",1.00");
      combos.push_back("1,1.00  2,0.90  " + cs(f) + "  " + cs(f + 2));
      combos.push_back("1,1.00  2,0.90  " + cs(f + 1) + "  " + cs(f + 3));
      combos.push_back("1,1.00  3,0.90  " + cs(f) + "  " + cs(f + 4));
      combos.push_back("1,1.00  4,0.90  " + cs(f + 1) + "  " + cs(f + 5));
    }
    for (std::size_t k = 0; k < combos.size(); ++k)
      line("   " + std::to_string(k + 1) + "  " + combos[k]);
  } else {
    line("KTH=1");
    static const char* kKinds[] = {"TT", "HT1", "GX1", "GX2"};
    static const char* kCraneKinds[] = {"DMAX", "DMIN", "THAM1", "THAM2", "THAM3", "THAM4"};
    // One line per case, with the skipped case leaving a gap in the numbering. `craneCases` holds
    // exactly cases − 4 entries, so `k − 5` indexes it.
    for (int k = 1; k <= cases; ++k) {
      if (k == s.caseWithoutLine) continue;
      char t[128];
      if (k <= 4) {
        const char* hsth = k == 1   ? "1.00,1.00,1.00,0.95"
                           : k == 2 ? "1.00,0.90,1.00,0.80"
                                    : "1.00,0.90,0.00,0.00";
        std::snprintf(t, sizeof t, "%5d=%-8s HSTH=%s", k, kKinds[k - 1], hsth);
      } else {
        const CraneCase& cc = craneCases[static_cast<std::size_t>(k - 5)];
        std::snprintf(t, sizeof t, "%5d=%-8s HSTH=1.00,0.90,0.00,0.00  DCT=%d", k,
                      kCraneKinds[cc.kind], cc.bar);
      }
      line(t);
    }
  }
  line("");
  line("TKTHANH");
  std::map<std::string, std::vector<int>> byType;
  for (int bar : frameBars) byType[b.bars[bar - 1].type].push_back(bar);
  for (const auto& [type, list] : byType) line("  " + List(list) + " TK=" + type);
  line("CHUYENVICP");
  double widest = *std::max_element(s.spans.begin(), s.spans.end());
  // Eaves 8 gives DX = Round1(5.33) = 5.3, and a widest span of 24 gives DY = 12.
  line("    DX=" + Num(Round1(s.eaves * 100 / 150)) + " DY=" + Num(Round1(widest * 100 / 200)));
  line("KETQUA");
  line("    PHANTICH= KDAT LANCHAY=0");
  line("");
  // Joints: knees, ridges, splices, the middle columns' heads, lean-tos' joints, steps, bases.
  line("KIEULK");
  // The knee joint type, 3 to 6, is picked from the seed without consuming a draw. The lean-to
  // joints below and the fixed base type are picked the same way.
  const int knee = 3 + static_cast<int>(s.seed / 7 % 4);
  line("  " + List({top[0], top[n]}) + " LKDAM=" + std::to_string(knee));
  line("  " + List(ridges) + " LKDAM=1");
  if (!spliceNodes.empty()) line("  " + List(spliceNodes) + " LKDAM=2");
  std::vector<int> heads;
  for (int j = 1; j < n; ++j) heads.push_back(top[j]);
  // Middle column heads take type 17 when the column runs past the rafters, and type 10 otherwise.
  if (!heads.empty()) line("  " + List(heads) + " LKDAM=" + (s.columnsPast > 0 ? "17" : "10"));
  if (!postTops.empty()) line("  " + List(postTops) + " LKDAM=13");
  if (!leanTops.empty()) line("  " + List(leanTops) + " LKDAM=4");
  std::vector<int> sideJoints;
  for (int j : {0, n})
    if (leanNode[j]) sideJoints.push_back(leanNode[j]);
  std::sort(sideJoints.begin(), sideJoints.end());
  sideJoints.erase(std::unique(sideJoints.begin(), sideJoints.end()), sideJoints.end());
  // Joint type 7 to 9 for the main column's point where a lean-to rafter meets it.
  if (!sideJoints.empty())
    line("  " + List(sideJoints) + " LKDAM=" + std::to_string(7 + static_cast<int>(s.seed / 5 % 3)));
  if (!fixedFeet.empty())
    line("  " + List(fixedFeet) + " LKCOT=" + std::to_string(s.FixedBaseType()) + " RNBT=900");
  if (!pinnedFeet.empty()) line("  " + List(pinnedFeet) + " LKCOT=22 RNBT=900");
  line("SL HAN");
  line("   PPHAN=0 HHAN=10 RK=18275 RN=21500 RC=12500 RGH=18000 RGT=16425 DKLV=1 BH=0.7 BB=1");
  line("SL BULONG");
  line(std::string("  24,27,30 LOAI=3 RK=") + (s.kNcm ? "56 RC=19 REM=37" : "56000 RC=19000 REM=37000") +
       " DKLV=1 HSMS=0.5 HSTC=1.02");
  line("SL BLONGNEO");
  line("  24,36,42,48,64,72,90,100 RK=14600 DKLV=1");
  line("");
  line("KETTHUC");

  // Lengths and positions here are in metres, whatever the file's units. Bar and node numbers are
  // 1-based, as in the file.
  if (layout) {
    layout->nodes = static_cast<int>(b.nodes.size());
    layout->bars = static_cast<int>(b.bars.size());
    layout->loadCases = cases;
    layout->craneBars = craneBars;
    layout->brakingWithoutWheels = brakingWithoutWheels;
    layout->steps = steps;
    layout->barLength.clear();
    layout->nodeAt.clear();
    // Listed in node order, so entry k holds node k+1.
    for (const Node& nd : b.nodes) layout->nodeAt.push_back({nd.x, nd.y});
    layout->barNodes.clear();
    layout->barKind.clear();
    for (const Bar& bar : b.bars) {
      layout->barNodes.push_back({bar.i, bar.j});
      layout->barKind.push_back(bar.kind);
    }
    // For mirror frames, each bar is matched to the bar whose ends reflect about the middle of the
    // full width, lean-tos included. A bar on the axis, such as a two-span frame's middle column,
    // matches itself, and -1 means no match.
    layout->mirrorBar.assign(b.bars.size(), -1);
    const double left = s.leanLeft ? x[0] - s.leanWidth : x[0];
    const double right = s.leanRight ? x[n] + s.leanWidth : x[n];
    for (std::size_t k = 0; k < b.bars.size(); ++k) {
      const Node &p = b.nodes[b.bars[k].i - 1], &q = b.nodes[b.bars[k].j - 1];
      layout->barLength.push_back(std::hypot(p.x - q.x, p.y - q.y));
      if (!s.Mirrors()) continue;
      for (std::size_t m = 0; m < b.bars.size(); ++m) {
        const Node &pm = b.nodes[b.bars[m].i - 1], &qm = b.nodes[b.bars[m].j - 1];
        auto same = [&](const Node& a, const Node& e) {
          // Two points mirror each other when their x values add up to left + right and they share
          // the same height.
          return std::abs(left + right - a.x - e.x) < 1e-6 && std::abs(a.y - e.y) < 1e-6;
        };
        if ((same(p, pm) && same(q, qm)) || (same(p, qm) && same(q, pm)))
          layout->mirrorBar[k] = static_cast<int>(m);
      }
    }
  }
  return o.str();
}

}  // namespace vek::framegen
