#include "designcheck/searchloops.h"

#include "designcheck/sectionroutines.h"
#include "designcheck/steeltables.h"

namespace vek::dc {
namespace {

float Grown(float x, const WeldedLoopRules& rules) {
  return static_cast<float>(rules.StepFactor > 0 ? x * rules.StepFactor : x + rules.Step);
}

void NewThicknesses(PositionRec& p, const WeldedLoopRules& rules) {
  p.tw = static_cast<float>(RoundWebThickness(p, rules.ColumnRounding, false));
  p.tf = static_cast<float>(RoundFlangeThickness(p, rules.ColumnRounding, false));
}

// One growth step; false when the growth mode does not grow this section.
bool Grow(PositionRec& p, const WeldedLoopRules& rules, const CodeEvaluation& code) {
  switch (p.GrowthMode) {
    case 1:
      p.h = Grown(p.h, rules);
      if (p.b / p.h < rules.LeastRatio) p.b = static_cast<float>(rules.LeastRatio * p.h);
      NewThicknesses(p, rules);
      return true;
    case 2:
      p.b = Grown(p.b, rules);
      NewThicknesses(p, rules);
      return true;
    case 3:
      p.h = Grown(p.h, rules);
      NewThicknesses(p, rules);
      return true;
    case 4:
      if (!code.AdaptiveStep) return false;
      code.AdaptiveStep(p);
      return true;
    default:
      return false;
  }
}

bool Evaluate(PositionRec& p, const CodeEvaluation& code, SearchOutcome& out) {
  out.Evaluated = true;
  ++out.Evaluations;
  out.Passed = code.Evaluate(p);
  return out.Passed;
}

}  // namespace

SearchOutcome WeldedSearch(std::uint16_t stepLimit, PositionRec& p, const WeldedLoopRules& rules,
                           const CodeEvaluation& code) {
  SearchOutcome out;
  if (p.PositionTask == kTaskDesign) {
    if (p.GrowthMode == 2) p.h = p.FixedDepth;
    if (p.GrowthMode == 3) p.b = p.FixedWidth;
    unsigned counter = 1;
    while (counter <= stepLimit) {
      if (Evaluate(p, code, out)) break;
      ++counter;
      const bool mayGrow = rules.GrowUpToLimit ? counter <= stepLimit : counter < stepLimit;
      // Without growth the next evaluation would repeat this one: the search ends here.
      if (!mayGrow || !Grow(p, rules, code)) break;
    }
    if (!out.Passed) p.AllChecksMark = 0;
    code.ClearFailedMarks(p);
  } else if (p.PositionTask == kTaskCheck) {
    if (rules.CheckSkipsZeroDepth && p.h == 0) {
      p.SectionValidMark = 0;
      return out;
    }
    if (!Evaluate(p, code, out)) {
      if (rules.CheckFailureClearsAllChecks)
        p.AllChecksMark = 0;
      else
        p.SectionValidMark = 0;
    }
    code.ClearFailedMarks(p);
  }
  return out;
}

SearchOutcome RolledSearch(std::uint16_t stepLimit, PositionRec& p, const CodeEvaluation& code) {
  SearchOutcome out;
  if (p.PositionTask == kTaskDesign) {
    if (p.RolledRow == 0) p.RolledRow = 1;
    unsigned counter = 1;
    while (p.RolledRow <= kRolledSectionCount && counter <= stepLimit) {
      if (Evaluate(p, code, out)) break;
      ++counter;
      // The table ends at its last row: the search keeps that row and reports the failure.
      if (counter >= stepLimit || p.RolledRow >= kRolledSectionCount) break;
      ++p.RolledRow;
    }
    if (!out.Passed) p.AllChecksMark = 0;
    code.ClearFailedMarks(p);
  } else if (p.PositionTask == kTaskCheck) {
    if (p.RolledRow < 1 || p.RolledRow > kRolledSectionCount) {
      p.SectionValidMark = 0;
      return out;
    }
    if (!Evaluate(p, code, out)) p.SectionValidMark = 0;
    code.ClearFailedMarks(p);
  }
  return out;
}

WeldedLoopRules AiscWeldedLoopRules(const PositionRec& p) {
  WeldedLoopRules rules;
  rules.StepFactor = 1.001;
  rules.LeastRatio = 0.375;
  rules.GrowUpToLimit = false;
  rules.ColumnRounding = p.MemberKindCopy != kMemberBeam;
  rules.CheckFailureClearsAllChecks = false;
  rules.CheckSkipsZeroDepth = true;
  return rules;
}

}  // namespace vek::dc
