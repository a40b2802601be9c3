// The design moments M' of the TCVN out-of-plane check over the braced lengths of the bars, and
// the combination sets of the column ends (designcheck/designdriver.h: MiddleThirdMoment,
// BracedLengthMoment, SetBracedLengthMoments, SetBracedLengthMomentsAndCombinationSets,
// EquivalentMoment).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "abi/vekktradll.h"
#include "common/checkratio.h"
#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/runlog.h"
#include "common/units.h"
#include "designcheck/aisc.h"
#include "designcheck/combinations.h"
#include "designcheck/designdriver.h"
#include "designcheck/searchloops.h"
#include "designcheck/steeltables.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

int PositionsInUse() { return std::min<int>(Lib.PositionCount, kMaxPositions); }

bool IsColumn(const Kpt& m) { return m.MemberKind != kMemberBeam; }

}  // namespace

namespace {

// M' over the stretch from `from` to `to` of a moment diagram given by its points (x ascending,
// linear between them): the largest magnitude within the middle third of the stretch, at least
// half the largest over the stretch. The largest of a stretch lies at one of its ends or at a
// point within it.
double StretchMoment(const std::vector<std::pair<double, double>>& points, double from,
                     double to) {
  if (points.empty()) return 0;
  if (points.size() == 1) return points.front().second;
  auto along = [&](double x) {
    if (x <= points.front().first) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const auto& [x0, m0] = points[i - 1];
      const auto& [x1, m1] = points[i];
      if (x <= x1 && x1 > x0) return m0 + (m1 - m0) * (x - x0) / (x1 - x0);
    }
    return points.back().second;
  };
  auto largestWithin = [&](double a, double b, bool open) {
    double v = along(a);
    if (std::fabs(along(b)) > std::fabs(v)) v = along(b);
    for (const auto& [x, m] : points) {
      const bool inside = open ? x > a && x < b : x >= a && x <= b;
      if (inside && std::fabs(m) > std::fabs(v)) v = m;
    }
    return v;
  };
  const double largest = largestWithin(from, to, false);
  const double third = (to - from) / 3;
  double middle = largestWithin(from + third, to - third, true);
  if (std::fabs(middle) < std::fabs(largest) / 2) middle = largest / 2;
  return middle;
}

// The stretch of length `part` of a bar of length `length` around the section at x: from the
// end at an end, centred on the section elsewhere, within the bar; the whole bar for a part that
// is 0 or not shorter than the bar.
std::pair<double, double> BracedStretch(double x, double part, double length) {
  if (!(part > 0) || !(part < length)) return {0, length};
  const double from = std::clamp(x - part / 2, 0.0, length - part);
  return {from, from + part};
}

}  // namespace

float BracedLengthMoment(const Slots<float, kMaxPositions>& moments, int count, double from,
                         double to) {
  const int n = std::clamp(count, 1, kMaxPositions);
  std::vector<std::pair<double, double>> points;
  for (int s = 1; s <= n; ++s)
    points.emplace_back(n > 1 ? static_cast<double>(s - 1) / (n - 1) : 0.0,
                        moments[static_cast<std::size_t>(s)]);
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, from, 1.0);
  return static_cast<float>(StretchMoment(points, from, to));
}

float MiddleThirdMoment(const Slots<float, kMaxPositions>& moments, int count) {
  return BracedLengthMoment(moments, count, 0, 1);
}

namespace {

// A bar's stations in order along it (each element's, from the bar's start) and the moment
// diagrams of the combinations its force sets name, each built once for the bar. M' of a stretch
// takes the stations of the elements the stretch reaches: a run of them.
class BarDiagrams {
 public:
  BarDiagrams(const std::vector<Kpt*>& elements, const std::vector<double>& starts, int count)
      : elements_(elements), count_(count) {
    for (std::size_t i = 0; i < elements.size(); ++i)
      for (int t = 1; t <= count; ++t)
        xs_.push_back(starts[i] + elements[i]->StationX[static_cast<std::size_t>(t)]);
    for (std::size_t i = 1; i < xs_.size() && ascending_; ++i)
      ascending_ = xs_[i] >= xs_[i - 1];
  }

  // M' over from..to of the combination's diagram with that sign, over the stations of the
  // elements first to last.
  double StretchMoment(Knhomtai& combination, std::int32_t number, int sign, std::size_t first,
                       std::size_t last, double from, double to) {
    const Diagram& d = DiagramOf(combination, number, sign);
    const std::size_t lo = first * static_cast<std::size_t>(count_);
    const std::size_t hi = (last + 1) * static_cast<std::size_t>(count_);
    if (!ascending_) {
      std::vector<std::pair<double, double>> points;
      for (std::size_t i = lo; i < hi; ++i) points.emplace_back(xs_[i], d.m[i]);
      return vek::dc::StretchMoment(points, from, to);
    }
    if (hi - lo == 1) return d.m[lo];
    const double largest = LargestWithin(d, lo, hi, from, to, false);
    const double third = (to - from) / 3;
    double middle = LargestWithin(d, lo, hi, from + third, to - third, true);
    if (std::fabs(middle) < std::fabs(largest) / 2) middle = largest / 2;
    return middle;
  }

 private:
  struct Diagram {
    std::vector<double> m;
    // best[k][i]: the first station of largest magnitude among the 2^k from station i.
    std::vector<std::vector<std::uint32_t>> best;
  };

  static double Magnitude(double m) {
    return std::isnan(m) ? -std::numeric_limits<double>::infinity() : std::fabs(m);
  }

  const Diagram& DiagramOf(Knhomtai& combination, std::int32_t number, int sign) {
    const std::int64_t key =
        static_cast<std::int64_t>(number) * 256 + static_cast<std::uint8_t>(sign);
    if (const auto it = built_.find(key); it != built_.end()) return diagrams_[it->second];
    Diagram d;
    d.m.reserve(xs_.size());
    for (const Kpt* element : elements_)
      for (int t = 1; t <= count_; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        d.m.push_back(CombinedValue(combination, sign, [&](int lc) {
          return element->CaseForces[ti][static_cast<std::size_t>(lc)][kM];
        }));
      }
    const std::size_t n = d.m.size();
    d.best.emplace_back(n);
    for (std::size_t i = 0; i < n; ++i) d.best[0][i] = static_cast<std::uint32_t>(i);
    for (std::size_t span = 1; 2 * span <= n; span *= 2) {
      const std::vector<std::uint32_t>& below = d.best.back();
      std::vector<std::uint32_t> level(n - 2 * span + 1);
      for (std::size_t i = 0; i < level.size(); ++i)
        level[i] = Better(d, below[i], below[i + span]);
      d.best.push_back(std::move(level));
    }
    built_.emplace(key, diagrams_.size());
    diagrams_.push_back(std::move(d));
    return diagrams_.back();
  }

  // Of two stations, the later only when its magnitude is larger.
  static std::uint32_t Better(const Diagram& d, std::uint32_t earlier, std::uint32_t later) {
    return Magnitude(d.m[later]) > Magnitude(d.m[earlier]) ? later : earlier;
  }

  // The diagram at x, linear between the stations lo..hi-1; beyond them, the end value.
  double Along(const Diagram& d, std::size_t lo, std::size_t hi, double x) const {
    if (x <= xs_[lo]) return d.m[lo];
    if (std::isnan(x)) return d.m[hi - 1];
    const auto at = std::lower_bound(xs_.begin() + static_cast<std::ptrdiff_t>(lo + 1),
                                     xs_.begin() + static_cast<std::ptrdiff_t>(hi), x);
    if (at == xs_.begin() + static_cast<std::ptrdiff_t>(hi)) return d.m[hi - 1];
    const auto i = static_cast<std::size_t>(at - xs_.begin());
    const double x0 = xs_[i - 1], x1 = xs_[i], m0 = d.m[i - 1], m1 = d.m[i];
    return m0 + (m1 - m0) * (x - x0) / (x1 - x0);
  }

  // The value of largest magnitude at a and b and at the stations within them (open: a and b
  // themselves left out); of equal magnitudes the first of a, b and the stations in order.
  double LargestWithin(const Diagram& d, std::size_t lo, std::size_t hi, double a, double b,
                       bool open) const {
    double v = Along(d, lo, hi, a);
    if (const double w = Along(d, lo, hi, b); std::fabs(w) > std::fabs(v)) v = w;
    if (std::isnan(a) || std::isnan(b)) return v;
    const auto begin = xs_.begin() + static_cast<std::ptrdiff_t>(lo);
    const auto end = xs_.begin() + static_cast<std::ptrdiff_t>(hi);
    const auto from = open ? std::upper_bound(begin, end, a) : std::lower_bound(begin, end, a);
    const auto to = open ? std::lower_bound(begin, end, b) : std::upper_bound(begin, end, b);
    if (from >= to) return v;
    const auto l = static_cast<std::size_t>(from - xs_.begin());
    const auto r = static_cast<std::size_t>(to - xs_.begin());
    std::size_t k = 0;
    while ((std::size_t{2} << k) <= r - l) ++k;
    const std::uint32_t j = Better(d, d.best[k][l], d.best[k][r - (std::size_t{1} << k)]);
    if (Magnitude(d.m[j]) > std::fabs(v)) v = d.m[j];
    return v;
  }

  const std::vector<Kpt*>& elements_;
  int count_;
  std::vector<double> xs_;
  bool ascending_ = true;
  std::unordered_map<std::int64_t, std::size_t> built_;
  std::deque<Diagram> diagrams_;
};

}  // namespace

namespace {

// The worst combination of each check among those of one column position.
class CombinationJudge {
 public:
  static constexpr std::size_t kChecks = 3;  // strength, in the plane, out of the plane
  // False when the position's section cannot be evaluated.
  bool Start(const PositionRec& p) {
    q_ = p;
    try {
      TcvnColumnProperties(q_, Lib.LengthUnitCode);
    } catch (const std::exception&) {
      return false;
    }
    for (auto& w : worst_) w = Worst{};
    return true;
  }
  void Judge(std::int32_t c, std::int8_t sign, float Q, float M, float N, float MPrime) {
    const double gR = q_.gammaC * static_cast<double>(q_.R);
    const double compression = N;  // (the sets' N: compression above 0)
    Take(0, (std::fabs(compression) / q_.A + std::fabs(M) / q_.Wx) / gR, c, sign, Q, M, N, MPrime);
    if (!(compression > 0)) return;
    q_.N = static_cast<float>(compression);
    q_.M = std::fabs(M);
    q_.Q = std::fabs(Q);
    q_.MPrime = std::fabs(MPrime);
    try {
      TcvnColumnShapeFactor(q_);
      TcvnCompressionStability(q_, SteelTables.Eccentricity);
    } catch (const std::exception&) {
      return;  // (beyond the buckling curve: the six sets' evaluation says so)
    }
    Take(1, q_.SigmaInPlane / gR, c, sign, Q, M, N, MPrime);
    Take(2, q_.SigmaOutOfPlane / gR, c, sign, Q, M, N, MPrime);
  }
  // The worst combinations that are none of the position's six sets, once each.
  void Keep(Kpt& element, std::size_t pos) const {
    std::uint8_t n = 0;
    const Worst* kept[kChecks] = {};
    for (const Worst& w : worst_) {
      if (w.Combination < 1) continue;
      bool known = false;
      for (int k = 1; k <= kForceSetCount; ++k)
        known = known || (element.SetCombination[pos][static_cast<std::size_t>(k)] ==
                              w.Combination &&
                          element.SetSign[pos][static_cast<std::size_t>(k)] == w.Sign);
      for (std::uint8_t i = 0; i < n; ++i)
        known = known || (kept[i]->Combination == w.Combination && kept[i]->Sign == w.Sign);
      if (known) continue;
      kept[n] = &w;
      ++n;
      element.CombinationSets[pos][n] = w.Forces;
      element.CombinationMPrime[pos][n] = w.MPrime;
    }
    element.CombinationSetCount[pos] = n;
  }

 private:
  struct Worst {
    double Ratio = -1;
    std::int32_t Combination = 0;
    std::int8_t Sign = 1;
    SetForces Forces{};
    float MPrime = 0;
  };
  void Take(int check, double ratio, std::int32_t c, std::int8_t sign, float Q, float M, float N,
            float MPrime) {
    Worst& w = worst_[static_cast<std::size_t>(check)];
    if (!(ratio > w.Ratio)) return;
    w.Ratio = ratio;
    w.Combination = c;
    w.Sign = sign;
    w.Forces[kQ] = Q;
    w.Forces[kM] = M;
    w.Forces[kN] = N;
    w.MPrime = MPrime;
  }
  PositionRec q_{};
  Worst worst_[kChecks];
};

void BracedMomentsOfBars(bool combinationSets) {
  const int count = PositionsInUse();
  if (combinationSets) UseEccentricityTable();
  CombinationJudge judge;
  for (std::size_t b = 1; b <= Lib.ContinuousMembers.Count(); ++b) {
    const ContinuousMemberRec& bar = Lib.ContinuousMembers[b];
    // The bar's elements from its start, each with its start along the bar; a bar with an
    // element the library does not hold, or without the case forces, keeps its elements' own.
    std::vector<Kpt*> elements;
    std::vector<double> starts;
    double length = 0;
    for (int e = 0; e < std::min<int>(bar.ElementCount, kMaxElements); ++e) {
      std::uint16_t index = 0;
      if (!FindMemberByNumber(bar.ElementNumbers[e], index)) {
        elements.clear();
        break;
      }
      Kpt& element = Lib.Members[index];
      const auto& forces = element.CaseForces[1];
      if (forces.begin() == forces.end()) {
        elements.clear();
        break;
      }
      elements.push_back(&element);
      starts.push_back(length);
      length += element.Length;
    }
    if (elements.empty() || !(length > 0)) continue;
    BarDiagrams diagrams(elements, starts, count);
    for (std::size_t j = 0; j < elements.size(); ++j) {
      Kpt& element = *elements[j];
      const bool column = combinationSets && IsColumn(element);
      for (int pos = 1; pos <= count; ++pos) {
        const auto p = static_cast<std::size_t>(pos);
        // (Named apart from the pair: a lambda below takes them, which not every compiler lets a
        // structured binding do.)
        const auto stretch = BracedStretch(starts[j] + element.StationX[p],
                                           element.Positions[p].l0y, length);
        const double from = stretch.first, to = stretch.second;
        // The elements the stretch reaches: a run along the bar.
        std::size_t first = elements.size(), last = 0, reached = 0;
        for (std::size_t i = 0; i < elements.size(); ++i) {
          if (starts[i] > to || starts[i] + elements[i]->Length < from) continue;
          first = std::min(first, i);
          last = i;
          ++reached;
        }
        // M' of combination c with its sign over the stretch.
        auto stretchMoment = [&](std::int32_t c, int sign) {
          Knhomtai& combination = Lib.Combinations[static_cast<std::size_t>(c)];
          if (reached == 0 || reached != last - first + 1) {
            // (Stretches reach a run of elements; anything else is taken point by point.)
            std::vector<std::pair<double, double>> points;
            for (std::size_t i = 0; i < elements.size(); ++i) {
              const Kpt& other = *elements[i];
              if (starts[i] > to || starts[i] + other.Length < from) continue;
              for (int t = 1; t <= count; ++t) {
                const auto ti = static_cast<std::size_t>(t);
                const float m = CombinedValue(combination, sign, [&](int lc) {
                  return other.CaseForces[ti][static_cast<std::size_t>(lc)][kM];
                });
                points.emplace_back(starts[i] + other.StationX[ti], m);
              }
            }
            return static_cast<float>(StretchMoment(points, from, to));
          }
          return static_cast<float>(
              diagrams.StretchMoment(combination, c, sign, first, last, from, to));
        };
        for (int k = 1; k <= kForceSetCount; ++k) {
          const auto ki = static_cast<std::size_t>(k);
          const std::int32_t c = element.SetCombination[p][ki];
          float& kept = element.BracedMoments[p][ki];
          if (c < 1 || static_cast<std::size_t>(c) > Lib.Combinations.Count()) {
            kept = MiddleThirdMoment(element.SetStationMoments[p][ki], count);
            continue;
          }
          kept = stretchMoment(c, element.SetSign[p][ki]);
        }
        // A column's end: every combination at the station.
        element.CombinationSetCount[p] = 0;
        if (!column || (pos != 1 && pos != count)) continue;
        const PositionRec& section = element.Positions[p];
        if (section.PositionTask == kTaskNone || !judge.Start(section)) continue;
        const auto& forces = element.CaseForces[p];
        for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c) {
          Knhomtai& combination = Lib.Combinations[c];
          for (int variant = 1; variant <= CombinationSignCount(combination); ++variant) {
            const int sign = CombinationSign(variant);
            auto value = [&](int component) {
              return CombinedValue(combination, sign, [&](int lc) {
                return forces[static_cast<std::size_t>(lc)][static_cast<std::size_t>(component)];
              });
            };
            const auto number = static_cast<std::int32_t>(c);
            judge.Judge(number, static_cast<std::int8_t>(sign), value(kQ), value(kM), value(kN),
                        stretchMoment(number, sign));
          }
        }
        judge.Keep(element, p);
      }
      element.BracedMomentsSet = true;
    }
  }
}

}  // namespace

void SetBracedLengthMoments() { BracedMomentsOfBars(false); }

void SetBracedLengthMomentsAndCombinationSets() {
  BracedMomentsOfBars(Lib.DesignCode == kCodeTcvn);
}

float EquivalentMoment(const Kpt& member, int pos, int k) {
  const auto p = static_cast<std::size_t>(pos);
  if (member.BracedMomentsSet) return member.BracedMoments[p][static_cast<std::size_t>(k)];
  const int count = PositionsInUse();
  const auto& diagram = member.SetStationMoments[p][static_cast<std::size_t>(k)];
  // Without the bar's forces: the braced length within the element itself.
  const double length = member.Length;
  const double l0y = member.Positions[p].l0y;
  const double x = count > 1 ? static_cast<double>(pos - 1) / (count - 1) : 0.0;
  const auto [from, to] =
      BracedStretch(x, length > 0 && l0y > 0 ? l0y / length : 0.0, 1.0);
  return BracedLengthMoment(diagram, count, from, to);
}

}  // namespace vek::dc
