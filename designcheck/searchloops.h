// The section search around a design code's evaluation of one position: a check evaluates the
// given section once; a design grows a welded section step by step, or walks down the rolled
// I-section table, until the evaluation passes or the step limit is reached. One loop serves
// every code; each code describes its welded growth with WeldedLoopRules and gives its evaluation
// as a CodeEvaluation.
#pragma once
#include <cstdint>
#include <functional>

#include "designcheck/positionrec.h"

namespace vek::dc {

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
};

// A code's side of the search.
struct CodeEvaluation {
  // One evaluation of the position's present section (properties and checks); true when it
  // passes. May throw DesignCalculationError.
  std::function<bool(PositionRec&)> Evaluate;
  // Clears the code's marks of the checks that failed in the last evaluation (every check when
  // nothing was evaluated).
  std::function<void(PositionRec&)> ClearFailedMarks;
  // The growth step of growth mode 4, after a failed evaluation; empty when the code has none.
  std::function<void(PositionRec&)> AdaptiveStep;
};

struct SearchOutcome {
  bool Evaluated = false;  // at least one evaluation ran
  bool Passed = false;     // the last evaluation passed
  int Evaluations = 0;
};

// The welded loop. Design (PositionTask 1): growth mode 2 first sets h to the fixed depth, mode 3
// b to the fixed width; then evaluate, and after each failure grow by the growth mode (1: h, with
// b kept at least LeastRatio * h; 2: b; 3: h; each followed by new web and flange thicknesses from
// the position's list; 4: the code's adaptive step). A search that ends without a pass clears the
// all-checks mark. A mode that cannot grow ends the search at once (every further evaluation would
// repeat the last one). Check (PositionTask 2): one evaluation; a failure clears the mark the
// rules name. The marks of the failed checks are cleared in both. PositionTask 0: nothing.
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
// not evaluated.
WeldedLoopRules AiscWeldedLoopRules(const PositionRec& p);

}  // namespace vek::dc
