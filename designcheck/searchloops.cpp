#include "designcheck/searchloops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "designcheck/sectionroutines.h"
#include "designcheck/steeltables.h"

namespace vek::dc {
namespace {

constexpr double kEndless = std::numeric_limits<double>::infinity();

// The thickness a plate was last rounded to and the thicknesses that round to it too: those above
// `above` up to `upTo` (a plate grows by little, so its next thickness is mostly the same).
struct LastRounding {
  double above = std::numeric_limits<double>::quiet_NaN();
  double upTo = std::numeric_limits<double>::quiet_NaN();
  float t = 0;
};

// The rounding of a plate thickness into the position's list (RoundToThicknessList), taken once
// per search: a list that ascends from a positive thickness is searched by halves, any other list
// as RoundToThicknessList walks it.
class ThicknessRounding {
 public:
  explicit ThicknessRounding(const PositionRec& p)
      : list_(p.Thicknesses), count_(std::min<int>(p.ThicknessCount, kMaxThicknesses)) {
    ascending_ = count_ > 0 && list_[0] > 0;
    for (int i = 1; ascending_ && i < count_; ++i) ascending_ = list_[i - 1] <= list_[i];
  }

  // Whether the list ascends from a positive thickness: the rounding then never falls as t rises
  // and keeps a listed thickness as it is.
  bool Ascending() const { return ascending_; }

  double operator()(double t, LastRounding& last) const {
    if (last.above < t && t <= last.upTo) return last.t;
    if (!ascending_ || !(t == t)) return RoundToThicknessList(t, list_, count_);
    // The first listed thickness not below t is the smallest such; the last one takes every t
    // above it too.
    const float* at = std::lower_bound(list_, list_ + count_ - 1, t,
                                       [](float x, double v) { return x < v; });
    const auto i = static_cast<int>(at - list_);
    last.t = *at;
    last.above = i == 0 ? -kEndless : list_[i - 1];
    last.upTo = i == count_ - 1 ? kEndless : list_[i];
    return *at;
  }

 private:
  const float* list_;
  int count_;
  bool ascending_ = false;
};

// The thickness rounding of a search with the last roundings of its web and flange.
struct PlateRounding {
  ThicknessRounding round;
  LastRounding web, flange;
};

// A growth step of modes 1 to 3 (1: h, with b kept at least LeastRatio * h; 2: b; 3: h), and the
// growth mode and column flag of the plates' minima (WebThickness, FlangeThickness), with what they
// take of the rules and the position taken once per search (neither changes during one).
class PlateGrowth {
 public:
  PlateGrowth(const PositionRec& p, const WeldedLoopRules& rules)
      : mode_(p.GrowthMode), column_(rules.ColumnRounding), byFactor_(rules.StepFactor > 0),
        factor_(rules.StepFactor), step_(rules.Step), leastRatio_(rules.LeastRatio) {
    // The minima are k b in mode 2 and k h otherwise.
    const double b = mode_ == 2 ? 1 : 0, h = 1 - b;
    webK_ = WebThicknessMinimum(b, h, mode_, column_);
    flangeK_ = FlangeThicknessMinimum(b, h, mode_, column_);
  }

  // The grown width and depth.
  void Grow(float& b, float& h) const {
    switch (mode_) {
      case 1:
        h = Grown(h);
        if (b / h < leastRatio_) b = static_cast<float>(leastRatio_ * h);
        break;
      case 2:
        b = Grown(b);
        break;
      default:
        h = Grown(h);
        break;
    }
  }
  // Whether every step grows the growing dimension and the minima never fall as it grows.
  bool Increasing() const {
    return (byFactor_ ? factor_ > 1 : step_ > 0) && webK_ >= 0 && flangeK_ >= 0;
  }
  std::uint8_t Mode() const { return mode_; }
  bool Column() const { return column_; }

 private:
  float Grown(float x) const {
    return static_cast<float>(byFactor_ ? x * factor_ : x + step_);
  }

  std::uint8_t mode_;
  bool column_;
  bool byFactor_;
  double factor_, step_, leastRatio_;
  double webK_ = 0, flangeK_ = 0;
};

bool Evaluate(PositionRec& p, const CodeEvaluation& code, SearchOutcome& out) {
  out.Evaluated = true;
  ++out.Evaluations;
  out.Passed = code.Evaluate(p);
  return out.Passed;
}

bool GrowsFromTheList(const PositionRec& p) { return p.GrowthMode >= 1 && p.GrowthMode <= 3; }

// The thicknesses growth can give a plate: the position's list, ascending. Empty without a list
// (the plates then follow the section's proportions without bound).
struct PlateList {
  std::array<float, kMaxThicknesses> t{};
  std::size_t n = 0;

  explicit PlateList(const PositionRec& p) {
    n = static_cast<std::size_t>(std::clamp<int>(p.ThicknessCount, 0, kMaxThicknesses));
    std::copy_n(p.Thicknesses, n, t.begin());
    std::sort(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n));
  }
  std::size_t size() const { return n; }
  bool empty() const { return n == 0; }
  float operator[](std::size_t i) const { return t[i]; }
  float front() const { return t[0]; }
};

double Rounded(const PlateList& list, double t) {
  return RoundToThicknessList(t, list.t.data(), static_cast<int>(list.n));
}

// The thickest plate of the list; 0 without a list.
double ThickestPlate(const PositionRec& p) {
  const int count = std::clamp<int>(p.ThicknessCount, 0, kMaxThicknesses);
  double t = 0;
  for (int i = 0; i < count; ++i) t = std::max<double>(t, p.Thicknesses[i]);
  return t;
}

// A lower bound of the slenderness (width over thickness) that growth can still give one plate.
// The growing dimension rises from d; the plate's thickness becomes Rounded(max(t, k d')) at d'.
// `width(from, to)` is the least width of the plate while d' runs from `from` to `to` with the
// plate at one listed thickness (its width never falls as d' rises, apart from the other plate
// thickening, which `width` takes at `to`).
template <class Width>
double LeastSlenderness(const PlateList& list, double d, double t, double k, Width width) {
  const double first = Rounded(list, std::max(t, k * d));
  double least = kEndless;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] < first) continue;
    // The depths (or widths) at which the plate takes this thickness.
    const double from = list[i] == first || i == 0 ? d : std::max(d, list[i - 1] / k);
    const double to = i + 1 == list.size() ? kEndless : list[i] / k;
    least = std::min(least, width(from, to) / list[i]);
  }
  return least;
}

// The least web slenderness hw/tw growth can still give the section.
double LeastWebSlenderness(const PositionRec& p, const WeldedLoopRules& rules,
                           const PlateList& list) {
  const bool col = rules.ColumnRounding;
  const std::uint8_t mode = p.GrowthMode;
  if (mode == 2) {  // the width grows, the depth stays
    const double kw = WebThicknessMinimum(1, 0, mode, col);
    const double kf = FlangeThicknessMinimum(1, 0, mode, col);
    return LeastSlenderness(list, p.b, p.tw, kw, [&](double, double to) {
      return p.h - 2 * Rounded(list, std::max<double>(p.tf, kf * to));
    });
  }
  const double kw = WebThicknessMinimum(0, 1, mode, col);
  const double kf = FlangeThicknessMinimum(0, 1, mode, col);
  return LeastSlenderness(list, p.h, p.tw, kw, [&](double from, double to) {
    return from - 2 * Rounded(list, std::max<double>(p.tf, kf * to));
  });
}

// The least flange outstand slenderness b0/tf growth can still give the section.
double LeastFlangeSlenderness(const PositionRec& p, const WeldedLoopRules& rules,
                              const PlateList& list) {
  const bool col = rules.ColumnRounding;
  const std::uint8_t mode = p.GrowthMode;
  if (mode == 2) {
    const double kw = WebThicknessMinimum(1, 0, mode, col);
    const double kf = FlangeThicknessMinimum(1, 0, mode, col);
    return LeastSlenderness(list, p.b, p.tf, kf, [&](double from, double to) {
      return (from - Rounded(list, std::max<double>(p.tw, kw * to))) / 2;
    });
  }
  const double kw = WebThicknessMinimum(0, 1, mode, col);
  const double kf = FlangeThicknessMinimum(0, 1, mode, col);
  return LeastSlenderness(list, p.h, p.tf, kf, [&](double from, double to) {
    const double b = mode == 1 ? std::max<double>(p.b, rules.LeastRatio * from) : p.b;
    return (b - Rounded(list, std::max<double>(p.tw, kw * to))) / 2;
  });
}

// A failed plate check that no growth step of modes 1 to 3 can mend: even the plates growth can
// still give leave the web or the flange outstand more slender than the limit it failed, or a
// shear of the web with the depth fixed (mode 2) and no thicker web in the list.
bool GrowthCannotMend(const PositionRec& p, const WeldedLoopRules& rules, const PlateFailures& f) {
  if (!GrowsFromTheList(p)) return false;
  const bool web = f.WebSlenderness && f.WebLimit > 0;
  const bool flange = f.FlangeSlenderness && f.FlangeLimit > 0;
  const bool shear = f.WebShear && p.GrowthMode == 2;
  if (!web && !flange && !shear) return false;
  const PlateList list(p);
  if (list.empty() || !(list.front() > 0)) return false;
  if (web && LeastWebSlenderness(p, rules, list) > f.WebLimit) return true;
  if (flange && LeastFlangeSlenderness(p, rules, list) > f.FlangeLimit) return true;
  return shear && Rounded(list, kEndless) <= p.tw;
}

// The same after a failed evaluation, with the plate checks the code names.
bool GrowthCannotMend(const PositionRec& p, const WeldedLoopRules& rules,
                      const CodeEvaluation& code) {
  if (!code.FailedPlateChecks || !GrowsFromTheList(p)) return false;
  return GrowthCannotMend(p, rules, code.FailedPlateChecks(p));
}

// Least flange width to depth ratio of a welded I that growth keeps at the least: a flange
// narrower than a tenth of the depth leaves the section no lateral stiffness (a smaller least
// ratio of the rules stands).
constexpr double kLeastWidthToDepth = 0.1;

// The bounds of growth: even with the thickest listed plates a deeper section would have a web, a
// wider one a flange outstand, more slender than the code ever accepts; and the depth never grows
// past the width over the least width to depth ratio. Taken once per search.
class GrowthBounds {
 public:
  GrowthBounds(const PositionRec& p, const WeldedLoopRules& rules)
      : ratio_(rules.LeastRatio > 0 ? std::min(kLeastWidthToDepth, rules.LeastRatio)
                                    : kLeastWidthToDepth) {
    const double t = ThickestPlate(p);
    if (!(t > 0)) return;
    if (rules.MostSlenderWeb > 0) depth_ = (rules.MostSlenderWeb + 2) * t;
    if (rules.MostSlenderFlange > 0) width_ = (2 * rules.MostSlenderFlange + 1) * t;
  }

  bool Passed(float bBefore, float hBefore, float b, float h) const {
    return Which(bBefore, hBefore, b, h) != SizeBoundKind::None;
  }
  // The bound that a step from (bBefore, hBefore) to (b, h) passes; None within them.
  SizeBoundKind Which(float bBefore, float hBefore, float b, float h) const {
    const bool deeper = h > hBefore, wider = b > bBefore;
    // (The tolerance keeps a width just rounded to the least ratio within the bound.)
    if (deeper && h * ratio_ > b * (1 + 1e-6)) return SizeBoundKind::Ratio;
    if (deeper && h > depth_) return SizeBoundKind::Depth;
    return wider && b > width_ ? SizeBoundKind::Width : SizeBoundKind::None;
  }

 private:
  double ratio_;
  double depth_ = kEndless;  // the deepest section, the widest: endless without a bound
  double width_ = kEndless;
};

// The dimensions growth changes (modes 1 to 3).
struct Plates {
  float b, h, tw, tf;
  explicit Plates(const PositionRec& p) : b(p.b), h(p.h), tw(p.tw), tf(p.tf) {}
  void PutInto(PositionRec& p) const {
    p.b = b;
    p.h = h;
    p.tw = tw;
    p.tf = tf;
  }
};

// One growth step of the width and depth (modes 1 to 3) within the bounds; false, with them as
// they were, when the step would take the section past the bounds.
bool GrowSize(Plates& s, const PlateGrowth& growth, const GrowthBounds& bounds) {
  float b = s.b, h = s.h;
  growth.Grow(b, h);
  if (bounds.Passed(s.b, s.h, b, h)) return false;
  s.b = b;
  s.h = h;
  return true;
}

// The plates from the list for the present width and depth, no thinner than tw and tf.
void RoundPlates(Plates& s, double tw, double tf, const PlateGrowth& growth, PlateRounding& r) {
  const std::uint8_t mode = growth.Mode();
  const bool column = growth.Column();
  s.tw = static_cast<float>(WebThickness(tw, s.b, s.h, mode, column, 1,
                                         [&r](double t) { return r.round(t, r.web); }));
  s.tf = static_cast<float>(FlangeThickness(tf, s.b, s.h, mode, column, 1,
                                            [&r](double t) { return r.round(t, r.flange); }));
}

// One growth step of modes 1 to 3 within the bounds, with the new plates from the list; false,
// with the plates as they were, when the step would take them past the bounds.
bool GrowWithinBounds(Plates& s, const PlateGrowth& growth, PlateRounding& r,
                      const GrowthBounds& bounds) {
  if (!GrowSize(s, growth, bounds)) return false;
  RoundPlates(s, s.tw, s.tf, growth, r);
  return true;
}

// The same on the position's section.
bool GrowWithinBounds(PositionRec& p, const PlateGrowth& growth, PlateRounding& r,
                      const GrowthBounds& bounds) {
  Plates s(p);
  if (!GrowWithinBounds(s, growth, r, bounds)) return false;
  s.PutInto(p);
  return true;
}

// Whether a failed evaluation, with the step counter already counting the next one, may be
// followed by a growth step.
bool MayGrow(const WeldedLoopRules& rules, unsigned counter, std::uint16_t stepLimit) {
  return rules.GrowUpToLimit ? counter <= stepLimit : counter < stepLimit;
}

// Whether the code's forecast finds the position's section sure to fail, with a failure that growth
// can mend, and a growth step may follow its evaluation.
bool SureToFailAndMendable(PositionRec& p, const WeldedLoopRules& rules, const CodeEvaluation& code,
                           unsigned next, std::uint16_t stepLimit) {
  if (!code.SureFailure || !GrowsFromTheList(p)) return false;
  if (!MayGrow(rules, next, stepLimit)) return false;
  PlateFailures failures;
  if (!code.SureFailure(p, failures)) return false;
  const bool plates = failures.WebSlenderness || failures.FlangeSlenderness || failures.WebShear;
  return !(plates && code.FailedPlateChecks && GrowthCannotMend(p, rules, failures));
}

// A section the code's forecast finds sure to fail, with a failure that growth can mend and a step
// within the bounds after it, grows without its evaluation: the evaluation of the grown section
// sets everything the skipped one would have set. False, with the section as it was, otherwise.
bool SkipSureFailure(PositionRec& p, const WeldedLoopRules& rules, const CodeEvaluation& code,
                     unsigned next, std::uint16_t stepLimit, const PlateGrowth& growth,
                     PlateRounding& round, const GrowthBounds& bounds) {
  return SureToFailAndMendable(p, rules, code, next, stepLimit) &&
         GrowWithinBounds(p, growth, round, bounds);
}

// The design loop of WeldedSearch (its growth mode's fixed dimension set).
class WeldedDesign {
 public:
  WeldedDesign(std::uint16_t stepLimit, PositionRec& p, const WeldedLoopRules& rules,
               const CodeEvaluation& code)
      : stepLimit_(stepLimit), p_(p), rules_(rules), code_(code), growth_(p, rules),
        round_{ThicknessRounding(p), {}, {}}, bounds_(p, rules), skipped_(p) {}

  void Run(SearchOutcome& out) {
    try {
      Loop(out);
    } catch (...) {
      // A section that cannot be evaluated leaves the position with the values of the section
      // evaluated before it: a skipped evaluation is made up.
      if (skippedLast_) {
        const Plates now(p_);
        skipped_.PutInto(p_);
        code_.Evaluate(p_);
        now.PutInto(p_);
      }
      throw;
    }
  }

 private:
  void Loop(SearchOutcome& out) {
    PositionRec& p = p_;
    unsigned counter = 1;
    while (counter <= stepLimit_) {
      const Plates before(p);
      if (SkipSureFailure(p, rules_, code_, counter + 1, stepLimit_, growth_, round_, bounds_)) {
        out.Evaluated = true;  // (counted as the evaluation it stands for)
        ++out.Evaluations;
        out.Passed = false;
        ++counter;
        skipped_ = before;
        skippedLast_ = true;
        SkipAhead(counter, out);
        continue;
      }
      const bool passed = Evaluate(p, code_, out);
      skippedLast_ = false;
      if (passed) {
        if (GrowPastWrittenFailure(counter)) {
          ++counter;
          continue;
        }
        out.End = SearchEnd::Passed;
        return;
      }
      ++counter;
      if (!MayGrow(rules_, counter, stepLimit_)) {
        out.End = SearchEnd::StepLimit;
        return;
      }
      // A larger section would fail the same way: a plate too slender for its limit takes the
      // next thicker plate of the list; without one the search keeps this section.
      if (GrowthCannotMend(p, rules_, code_)) {
        if (ThickenSlenderPlates()) continue;
        out.End = SearchEnd::Unmendable;
        out.Plates = code_.FailedPlateChecks(p);
        return;
      }
      if (MendTheWebAlone()) continue;
      if (!GrowsFromTheList(p)) {
        // Without growth the next evaluation would repeat this one: the search ends here.
        if (p.GrowthMode != 4 || !code_.AdaptiveStep) {
          out.End = SearchEnd::NoGrowth;
          return;
        }
        // (On a copy: a step that throws leaves the position as it was.)
        PositionRec grown = p;
        code_.AdaptiveStep(grown);
        p = grown;
        continue;
      }
      if (GrowAsTheFailedChecksNeed()) continue;
      if (!GrowWithinBounds(p, growth_, round_, bounds_)) {
        out.End = SearchEnd::SizeBound;
        float b = p.b, h = p.h;
        growth_.Grow(b, h);
        out.Bound = bounds_.Which(p.b, p.h, b, h);
        return;
      }
    }
  }

  // After a failed evaluation whose web or flange outstand is more slender than its limit: each
  // such plate takes the next thicker plate of the position's list (growth in depth or width
  // takes its plates from the section's proportions, which may never make them stocky enough).
  // False, the position as it was, when no failing plate has a thicker one in the list.
  bool ThickenSlenderPlates() {
    if (!code_.FailedPlateChecks) return false;
    const PlateFailures f = code_.FailedPlateChecks(p_);
    const PlateList list(p_);
    const auto thicker = [&list](float t) {
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] > t) return list[i];
      return t;
    };
    const float tw = f.WebSlenderness && f.WebLimit > 0 ? thicker(p_.tw) : p_.tw;
    const float tf = f.FlangeSlenderness && f.FlangeLimit > 0 ? thicker(p_.tf) : p_.tf;
    if (tw == p_.tw && tf == p_.tf) return false;
    p_.tw = tw;
    p_.tf = tf;
    return true;
  }

  // After a failed evaluation whose only failure is the web's slenderness: the web takes the next
  // thicker plate of the list (a deeper section, the whole section grown, would leave the web as
  // slender or more). False, the position as it was, without a thicker web in the list.
  bool MendTheWebAlone() {
    if (!code_.FailedPlateChecks || !GrowsFromTheList(p_)) return false;
    const PlateFailures f = code_.FailedPlateChecks(p_);
    if (!f.WebAlone || !f.WebSlenderness || !(f.WebLimit > 0)) return false;
    const PlateList list(p_);
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] > p_.tw) {
        p_.tw = list[i];
        if (p_.tf < p_.tw) p_.tf = p_.tw;
        return true;
      }
    return false;
  }

  // The code's own growth step for the checks that failed (GoverningStep), its plates rounded up
  // into the list, when it grows the section within its bounds; false, the position as it was,
  // otherwise. The step sets the plates it needs: the proportional minima of a growth in depth
  // are not taken (a web raised to its minimum of the depth lowers the i_y a wider flange is
  // for, and outweighs the width that step needs).
  // (The marks of `failed`, the evaluation that failed, tell the step what failed; the step grows
  // the position's own section.)
  bool GrowAsTheFailedChecksNeed() { return GrowAsTheFailedChecksNeed(p_); }
  bool GrowAsTheFailedChecksNeed(const PositionRec& failed) {
    if (!code_.GoverningStep || p_.GrowthMode == 2) return false;
    PositionRec grown = failed;
    Plates(p_).PutInto(grown);
    if (!code_.GoverningStep(grown)) return false;
    const Plates before(p_);
    Plates s(grown);
    s.tw = static_cast<float>(round_.round(s.tw, round_.web));
    s.tf = static_cast<float>(round_.round(s.tf, round_.flange));
    const bool same = s.b == before.b && s.h == before.h && s.tw == before.tw && s.tf == before.tf;
    if (same || bounds_.Passed(before.b, before.h, s.b, s.h)) return false;
    s.PutInto(p_);
    return true;
  }

  // After a passing evaluation: when the section as the result files write it (whole
  // millimetres, WholeMillimetres) fails, the position grows one step and true is returned, with
  // the step counter at `counter` now, if a growth step of modes 1 to 3 may follow within the
  // bounds. False otherwise, the position as it was with the code's state of its evaluation.
  bool GrowPastWrittenFailure(unsigned counter) {
    const double f = rules_.WholeMillimetres;
    if (!(f > 0) || !GrowsFromTheList(p_) || !MayGrow(rules_, counter + 1, stepLimit_))
      return false;
    PositionRec written = p_;
    const auto whole = [f](float& v) { v = static_cast<float>(std::nearbyint(v * f) / f); };
    whole(written.h);
    whole(written.b);
    whole(written.tw);
    whole(written.tf);
    if (written.h == p_.h && written.b == p_.b && written.tw == p_.tw && written.tf == p_.tf)
      return false;
    bool fails = false;
    try {
      fails = !code_.Evaluate(written);
    } catch (...) {
      // (A written section that cannot be evaluated is left to the next pass.)
    }
    // (A written section that fails as the code's own step mends grows by that step.)
    if (fails && (GrowAsTheFailedChecksNeed(written) ||
                  GrowWithinBounds(p_, growth_, round_, bounds_)))
      return true;
    code_.Evaluate(p_);
    return false;
  }

  // The section i growth steps past the present one (states_[0]). Where the steps grow the
  // dimension and the minima and the list ascends, a plate grown step by step is the rounding of
  // the larger of its first thickness and its last minimum (the rounding keeps the larger of two
  // roundings and a listed thickness as they are), so only the width and depth are grown step by
  // step, with the float additions of the walk; otherwise each step rounds the plates.
  Plates Section(std::size_t i) {
    Plates s = states_[i];
    if (i > 0 && sizesOnly_) RoundPlates(s, states_[0].tw, states_[0].tf, growth_, round_);
    return s;
  }

  // Whether the evaluation of section i would be skipped, with the step counter at `counter`
  // now. The forecast of a section that cannot be evaluated counts as not skipped (the walk
  // meets it, if at all, where it stops skipping).
  bool Skippable(std::size_t i, unsigned counter) {
    while (states_.size() <= i + 1) {
      Plates next = states_.back();
      if (!(sizesOnly_ ? GrowSize(next, growth_, bounds_)
                       : GrowWithinBounds(next, growth_, round_, bounds_)))
        return false;
      states_.push_back(next);
    }
    Section(i).PutInto(p_);
    try {
      return SureToFailAndMendable(p_, rules_, code_, counter + static_cast<unsigned>(i) + 1,
                                   stepLimit_);
    } catch (...) {
      return false;
    }
  }

  // After a skipped evaluation: skips the evaluations the walk would skip next in one go. A larger
  // section only has the larger modulus and the thicker plates, so the skipped steps are one
  // unbroken run; its end is found by galloping and halving over the step index, the sections
  // grown as the walk grows them, so that the search lands on the very section the walk lands on
  // (the forecasts set nothing the evaluation of that section does not set anew).
  void SkipAhead(unsigned& counter, SearchOutcome& out) {
    states_.assign(1, Plates(p_));
    std::size_t skippable = 0;  // the steps known to be skipped
    std::size_t stop = 0;       // the first step known not to be
    for (std::size_t reach = 1;; reach *= 2) {
      const std::size_t i = skippable + reach - 1;
      if (!Skippable(i, counter)) {
        stop = i;
        break;
      }
      skippable = i + 1;
    }
    while (skippable < stop) {
      const std::size_t mid = skippable + (stop - skippable) / 2;
      if (Skippable(mid, counter))
        skippable = mid + 1;
      else
        stop = mid;
    }
    Section(stop).PutInto(p_);
    if (stop == 0) return;
    skipped_ = Section(stop - 1);
    counter += static_cast<unsigned>(stop);
    out.Evaluations += static_cast<int>(stop);
  }

  const std::uint16_t stepLimit_;
  PositionRec& p_;
  const WeldedLoopRules& rules_;
  const CodeEvaluation& code_;
  const PlateGrowth growth_;
  PlateRounding round_;
  const GrowthBounds bounds_;
  Plates skipped_;  // the section before the last growth step, when its evaluation was skipped
  bool skippedLast_ = false;
  // The sections of SkipAhead, one growth step apart (with sizesOnly_ their width and depth).
  std::vector<Plates> states_;
  const bool sizesOnly_ = growth_.Increasing() && round_.round.Ascending();
};

SearchOutcome* gSearchFailures = nullptr;

// Leaves a design search's outcome in the record when the search ended without a pass.
SearchOutcome Recorded(const PositionRec& p, const SearchOutcome& out) {
  if (gSearchFailures && p.PositionTask == kTaskDesign && out.Evaluated && !out.Passed)
    *gSearchFailures = out;
  return out;
}

// The steel of a welded I-section per unit length.
double SectionArea(const PositionRec& p) {
  return 2.0 * p.b * p.tf + (static_cast<double>(p.h) - 2.0 * p.tf) * p.tw;
}

// After a passing search of fixed depth (growth mode 2) that grew the section from `start`: the
// growth in width raises the web and the flanges to their proportions of the width at its first
// step (0.04 b and 0.0489 b: 8.0 and 9.8 mm at 200 mm), whatever the excess it mends: a section
// of 6 mm plates failing by 0.3 % took 9 and 10 mm, 56 % more steel. The section then
// ends on the lightest that passes of the one grown, the start widened by whole millimetres with
// its plates kept, and the start with a thicker flange (the next listed plates, or whole
// millimetres without a list), each family taken at its first pass, lighter than the one grown.
// The section taken is evaluated last, so that the code's state and marks are its own.
void TakeTheLightestFixedDepth(PositionRec& p, const PositionRec& start,
                               const WeldedLoopRules& rules, const CodeEvaluation& code) {
  // (Neither family grows its steel without a flange wider than the web.)
  if (!(start.tf > 0) || !(start.b > start.tw)) return;
  const double mm = 1 / rules.WholeMillimetres;
  PositionRec best = p;
  double least = SectionArea(p);
  const auto tryCandidate = [&](PositionRec candidate) {
    // (-1: no lighter than the best; 0: failed; 1: passed, now the best.)
    if (!(SectionArea(candidate) < least)) return -1;
    bool passed = false;
    try {
      passed = code.Evaluate(candidate);
    } catch (...) {
      // (A section that cannot be evaluated is not taken.)
    }
    if (!passed) return 0;
    least = SectionArea(candidate);
    best = candidate;
    return 1;
  };
  const auto whole = [&](double v) { return std::nearbyint(v / mm) * mm; };
  // Wider by whole millimetres, the plates kept.
  for (int k = 1;; ++k) {
    PositionRec c = start;
    c.b = static_cast<float>(whole(start.b) + k * mm);
    const int r = tryCandidate(c);
    if (r != 0) break;
  }
  // A thicker flange, the width kept.
  const PlateList list(start);
  for (double tf = start.tf;;) {
    double next = whole(tf) + mm;
    if (!list.empty()) {
      next = 0;
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] > tf) {
          next = list[i];
          break;
        }
      if (!(next > 0)) break;
    }
    tf = next;
    PositionRec c = start;
    c.tf = static_cast<float>(tf);
    const int r = tryCandidate(c);
    if (r != 0) break;
  }
  p = best;
  code.Evaluate(p);
}

SearchOutcome Search(std::uint16_t stepLimit, PositionRec& p, const WeldedLoopRules& rules,
                     const CodeEvaluation& code) {
  SearchOutcome out;
  if (p.PositionTask == kTaskDesign) {
    if (p.GrowthMode == 2) p.h = p.FixedDepth;
    if (p.GrowthMode == 3) p.b = p.FixedWidth;
    const PositionRec start = p;
    WeldedDesign(stepLimit, p, rules, code).Run(out);
    if (out.Passed && rules.LightestFixedDepth && rules.WholeMillimetres > 0 &&
        p.GrowthMode == 2 && SectionArea(p) > SectionArea(start))
      TakeTheLightestFixedDepth(p, start, rules, code);
    if (!out.Passed) p.AllChecksMark = 0;
    code.ClearFailedMarks(p);
  } else if (p.PositionTask == kTaskCheck) {
    if (rules.CheckSkipsZeroDepth && p.h == 0) {
      p.SectionValidMark = 0;
      return out;
    }
    const bool passed = Evaluate(p, code, out);
    out.End = passed ? SearchEnd::Passed : SearchEnd::StepLimit;
    if (!passed) {
      if (rules.CheckFailureClearsAllChecks)
        p.AllChecksMark = 0;
      else
        p.SectionValidMark = 0;
    }
    code.ClearFailedMarks(p);
  }
  return out;
}

SearchOutcome Search(std::uint16_t stepLimit, PositionRec& p, const CodeEvaluation& code) {
  SearchOutcome out;
  if (p.PositionTask == kTaskDesign) {
    if (p.RolledRow == 0) p.RolledRow = 1;
    unsigned counter = 1;
    while (p.RolledRow <= kRolledSectionCount && counter <= stepLimit) {
      if (Evaluate(p, code, out)) {
        out.End = SearchEnd::Passed;
        break;
      }
      ++counter;
      if (counter >= stepLimit) {
        out.End = SearchEnd::StepLimit;
        break;
      }
      // The table ends at its last row: the search keeps that row and reports the failure.
      if (p.RolledRow >= kRolledSectionCount) {
        out.End = SearchEnd::NoGrowth;
        break;
      }
      ++p.RolledRow;
    }
    if (!out.Passed) p.AllChecksMark = 0;
    code.ClearFailedMarks(p);
  } else if (p.PositionTask == kTaskCheck) {
    if (p.RolledRow < 1 || p.RolledRow > kRolledSectionCount) {
      p.SectionValidMark = 0;
      return out;
    }
    const bool passed = Evaluate(p, code, out);
    out.End = passed ? SearchEnd::Passed : SearchEnd::StepLimit;
    if (!passed) p.SectionValidMark = 0;
    code.ClearFailedMarks(p);
  }
  return out;
}

}  // namespace

SearchFailureRecord::SearchFailureRecord(SearchOutcome& failed) : before_(gSearchFailures) {
  failed = SearchOutcome{};
  gSearchFailures = &failed;
}

SearchFailureRecord::~SearchFailureRecord() { gSearchFailures = before_; }

SearchOutcome WeldedSearch(std::uint16_t stepLimit, PositionRec& p, const WeldedLoopRules& rules,
                           const CodeEvaluation& code) {
  return Recorded(p, Search(stepLimit, p, rules, code));
}

SearchOutcome RolledSearch(std::uint16_t stepLimit, PositionRec& p, const CodeEvaluation& code) {
  return Recorded(p, Search(stepLimit, p, code));
}

WeldedLoopRules AiscWeldedLoopRules(const PositionRec& p) {
  WeldedLoopRules rules;
  rules.StepFactor = 1.001;
  rules.LeastRatio = 0.375;
  rules.GrowUpToLimit = false;
  rules.ColumnRounding = p.MemberKindCopy != kMemberBeam;
  rules.CheckFailureClearsAllChecks = false;
  rules.CheckSkipsZeroDepth = true;
  rules.MostSlenderWeb = kAiscMostSlenderWeb;
  if (p.Fy > 10) rules.MostSlenderFlange = 141 / std::sqrt(static_cast<double>(p.Fy) - 10);
  return rules;
}

}  // namespace vek::dc
