// The section search around a design code's evaluation of one position: a check evaluates the
// given section once; a design grows a welded section step by step, or walks down the rolled
// I-section table, until the evaluation passes or the step limit is reached. One loop serves
// every code; each code describes its welded growth with WeldedLoopRules and gives its evaluation
// as a CodeEvaluation.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "designcheck/positionrec.h"

namespace vek::dc {

// One step of a code's side of the search: a callable (a lambda of the code's procedure) kept in
// the step itself, never on the heap, and called through one plain function pointer. Empty until
// a callable is given; calling an empty step is an error.
template <class Signature>
class CodeStep;

template <class R, class... Args>
class CodeStep<R(Args...)> {
 public:
  CodeStep() = default;
  CodeStep(const CodeStep& other) { CopyFrom(other); }
  CodeStep& operator=(const CodeStep& other) {
    if (this != &other) {
      Reset();
      CopyFrom(other);
    }
    return *this;
  }
  ~CodeStep() { Reset(); }

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, CodeStep> &&
             std::is_invocable_r_v<R, const std::decay_t<F>&, Args...>)
  CodeStep& operator=(F&& f) {
    using D = std::decay_t<F>;
    static_assert(sizeof(D) <= kRoom && alignof(D) <= alignof(std::max_align_t),
                  "a code step's lambda captures more than a step holds");
    Reset();
    ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
    call_ = [](const void* d, Args... args) -> R {
      return (*std::launder(static_cast<const D*>(d)))(std::forward<Args>(args)...);
    };
    copy_ = [](void* to, const void* from) {
      ::new (to) D(*std::launder(static_cast<const D*>(from)));
    };
    if constexpr (!std::is_trivially_destructible_v<D>)
      destroy_ = [](void* d) { std::launder(static_cast<D*>(d))->~D(); };
    return *this;
  }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... args) const { return call_(room_, std::forward<Args>(args)...); }

 private:
  static constexpr std::size_t kRoom = 64;

  void Reset() {
    if (destroy_) destroy_(room_);  // (none for a lambda of references and plain values)
    call_ = nullptr;
    copy_ = nullptr;
    destroy_ = nullptr;
  }
  void CopyFrom(const CodeStep& other) {
    if (!other.call_) return;
    other.copy_(room_, other.room_);
    call_ = other.call_;
    copy_ = other.copy_;
    destroy_ = other.destroy_;
  }

  alignas(std::max_align_t) unsigned char room_[kRoom];
  R (*call_)(const void*, Args...) = nullptr;
  void (*copy_)(void*, const void*) = nullptr;
  void (*destroy_)(void*) = nullptr;
};

// How a code grows a welded section and what a failed check clears.
struct WeldedLoopRules {
  double Step = 0;        // growth of h or b per step, in the model's length unit ...
  double StepFactor = 0;  // ... or, when above 0, the factor h or b is multiplied by per step
  double LeastRatio = 0;  // least b/h that growth mode 1 keeps
  // true: a failed evaluation is followed by a growth step while the step counter (already
  // counting the next evaluation) is at most the step limit; false: while it is below it.
  bool GrowUpToLimit = false;
  bool ColumnRounding = false;  // column fractions in RoundWebThickness / RoundFlangeThickness
  // A failed check clears the all-checks mark (true) or the section-valid mark (false).
  bool CheckFailureClearsAllChecks = false;
  // A check of a section of depth 0 clears the section-valid mark and evaluates nothing.
  bool CheckSkipsZeroDepth = false;
  // The most slender web (hw/tw) and flange outstand (b0/tf) the code ever accepts; 0 when the
  // code sets none. With a thickness list, growth modes 1 to 3 never take the depth or the width
  // past the size at which even the thickest listed plates would be more slender than these.
  double MostSlenderWeb = 0;
  double MostSlenderFlange = 0;
  // Millimetres in the model's length unit when the search judges the section it hands on as the
  // result files write it, in whole millimetres (half to even), which the next pass checks; 0
  // takes the section as it is.
  double WholeMillimetres = 0;
  // With WholeMillimetres, a design of fixed depth (growth mode 2) whose search grew it ends on
  // the lightest passing section of three: the one the growth in width reached (its plates raised
  // to their proportions of the width), the first whole millimetre of width that passes with the
  // plates kept, and the first thicker flange that passes at the width kept (the next listed
  // plate, or the next whole millimetre without a list).
  bool LightestFixedDepth = false;
};

// The failed checks of an evaluation that only the plates themselves can mend: a web (hw/tw) or a
// flange outstand (b0/tf) more slender than its limit, mended only by a thicker plate; and a shear
// of the web that no widening of the flanges could bring within its limit, mended only by a
// thicker or deeper web. A slenderness without its limit (0) is not judged.
struct PlateFailures {
  bool WebSlenderness = false;
  double WebLimit = 0;
  bool FlangeSlenderness = false;
  double FlangeLimit = 0;
  bool WebShear = false;
  // The web's slenderness is all that failed the evaluation: the search mends it with the web
  // (the next thicker listed web plate) before it grows the section.
  bool WebAlone = false;
};

// A code's side of the search.
struct CodeEvaluation {
  // One evaluation of the position's present section (properties and checks); true when it
  // passes. May throw DesignCalculationError.
  CodeStep<bool(PositionRec&)> Evaluate;
  // Clears the code's marks of the checks that failed in the last evaluation (every check when
  // nothing was evaluated).
  CodeStep<void(PositionRec&)> ClearFailedMarks;
  // The growth step of growth mode 4, after a failed evaluation; empty when the code has none.
  CodeStep<void(PositionRec&)> AdaptiveStep;
  // The plate checks among the checks that failed the last evaluation (only those that fail it,
  // switches considered); empty when the code names none.
  CodeStep<PlateFailures(const PositionRec&)> FailedPlateChecks;
  // A forecast of the evaluation of the present section, for the growth modes 1 to 3: true when
  // the evaluation would surely fail (without throwing), with `failures` set so that the search
  // judges them as it judges FailedPlateChecks after that evaluation; false when the forecast
  // cannot tell. It throws what the evaluation would throw, and sets no fields but some of those
  // the evaluation sets, to the values the evaluation gives them. The search skips the evaluation
  // of a section sure to fail when a growth step follows it (the section it keeps is always the
  // one evaluated last); empty when the code has none.
  CodeStep<bool(PositionRec&, PlateFailures&)> SureFailure;
  // A growth step of growth modes 1 and 3 in place of the mode's own, where the checks that
  // failed the last evaluation need another dimension grown than the mode grows (a column
  // failing only out of the frame plane needs a wider flange, not a deeper web): it sets the
  // grown width or depth and the least web and flange thicknesses it needs, and returns true;
  // false when the mode's own step serves. The search takes the plates from the list; a step
  // that grows nothing or passes the bounds of the section gives way to the mode's own. Empty
  // when the code has none.
  CodeStep<bool(PositionRec&)> GoverningStep;
};

// Why a welded or rolled search ended.
enum class SearchEnd {
  NotRun,      // nothing was evaluated
  Passed,      // the last evaluation passed
  StepLimit,   // the step counter reached its bound
  NoGrowth,    // the growth mode does not grow this section (or the rolled table ended)
  Unmendable,  // a failed plate check that no growth step can mend
  SizeBound,   // the next step would grow the section past its bounds
};

// Which bound of the section a search met (SearchEnd::SizeBound).
enum class SizeBoundKind {
  None,
  Depth,  // a deeper web would be too slender even with the thickest listed plate
  Width,  // a wider flange would be too slender even with the thickest listed plate
  Ratio,  // the depth would exceed the flange width over the least width-to-depth ratio
};

struct SearchOutcome {
  bool Evaluated = false;  // at least one evaluation ran
  bool Passed = false;     // the last evaluation passed
  int Evaluations = 0;
  SearchEnd End = SearchEnd::NotRun;
  // With SearchEnd::Unmendable: the plate checks that no growth could mend; with
  // SearchEnd::SizeBound: the bound met.
  PlateFailures Plates;
  SizeBoundKind Bound = SizeBoundKind::None;
};

// While one lives, every design search (WeldedSearch, RolledSearch of PositionTask 1) that ends
// without a pass leaves its outcome in `failed` (the last such search); `failed.End` stays NotRun
// while every search passes. One at a time.
class SearchFailureRecord {
 public:
  explicit SearchFailureRecord(SearchOutcome& failed);
  ~SearchFailureRecord();
  SearchFailureRecord(const SearchFailureRecord&) = delete;
  SearchFailureRecord& operator=(const SearchFailureRecord&) = delete;

 private:
  SearchOutcome* before_;
};

// The welded loop. Design (PositionTask 1): growth mode 2 first sets h to the fixed depth, mode 3
// b to the fixed width; then evaluate, and after each failure grow by the growth mode (1: h, with
// b kept at least LeastRatio * h; 2: b; 3: h; each followed by new web and flange thicknesses from
// the position's list; 4: the code's adaptive step). A search that ends without a pass clears the
// all-checks mark. A mode that cannot grow ends the search at once (every further evaluation would
// repeat the last one). So does, in growth modes 1 to 3, a failed check that growth cannot mend:
// a web or flange outstand more slender than its limit where even the plates the thickness
// rounding can still give on the way (at most the thickest listed, while growth never narrows a
// plate) leave it above that limit, judged at the limit of the present section; or the shear of
// a web that has the thickest listed plate when the depth is fixed (mode 2). And so does a step
// that would take the section past its bounds: a depth or width at which even the thickest
// listed plates would be more slender than the code's most slender web or flange, or a depth
// above the width over the least width-to-depth ratio (0.1, or the rules' least ratio when
// smaller). Such a search keeps its last section, evaluated, with the marks of the checks that
// failed it. With WholeMillimetres, a passing section whose whole-millimetre sizes fail (a depth
// of half a millimetre more than a failing one, written as that one) is grown one more step when
// a growth step may follow (modes 1 to 3, within the step limit and the bounds); otherwise the
// search ends on it as before. With LightestFixedDepth, a grown design of fixed depth ends on
// the lightest passing section of its growth, its widening alone and its thicker flange alone.
// Check (PositionTask 2): one evaluation; a failure clears the mark the rules name. The
// marks of the failed checks are cleared in both. PositionTask 0: nothing.
SearchOutcome WeldedSearch(std::uint16_t stepLimit, PositionRec& p, const WeldedLoopRules& rules,
                           const CodeEvaluation& code);

// The rolled loop. Design: row 0 becomes 1; evaluate, and after each failure step to the next row
// while the step counter is below the step limit. A search that fails on the last row of the
// table keeps that row; a search without a pass clears the all-checks mark. Check: a row outside
// the table clears the section-valid mark and evaluates nothing; otherwise one evaluation, whose
// failure clears the section-valid mark. The marks of the failed checks are cleared in both.
SearchOutcome RolledSearch(std::uint16_t stepLimit, PositionRec& p, const CodeEvaluation& code);

// The welded rules of the AISC codes: growth by 0.1 % of the present dimension, b >= 0.375 h, the
// column fractions of the thickness rounding for a column (member kind copy), growth while the
// counter is below the limit, a failed check clears the section-valid mark, a check of depth 0 is
// not evaluated. The most slender plates are a web of hw/tw = 260 (beyond it a web needs
// stiffeners) and a flange outstand of 141/sqrt(Fy - 10), the most slender flange the AISC section
// classes admit (Fy in ksi: the rules are made for the working record in kips and inches).
WeldedLoopRules AiscWeldedLoopRules(const PositionRec& p);
inline constexpr double kAiscMostSlenderWeb = 260;

}  // namespace vek::dc
