// The welded section search: where growth stops without a pass. The loop cases run on a stand-in
// evaluation whose outcome is worked out by hand; the procedure cases run the design codes on a
// short column (kG and cm: E = 2.1e6, R = 2150, Rc = 1250, Fy = 2400 kG/cm2).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "common/units.h"
#include "designcheck/aisc.h"
#include "designcheck/searchloops.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

void SetPlates(PositionRec& p, std::initializer_list<float> list) {
  p.ThicknessCount = 0;
  for (float t : list) p.Thicknesses[p.ThicknessCount++] = t;
}

// A welded design in cm: b x h x tf x tw, with the plates 6, 8, 10 and 12 mm.
PositionRec Design(std::uint8_t mode, float b, float h, float tf, float tw) {
  PositionRec p{};
  p.b = p.FixedWidth = b;
  p.h = p.FixedDepth = h;
  p.tf = tf;
  p.tw = tw;
  p.GrowthMode = mode;
  p.PositionTask = kTaskDesign;
  p.AllChecksMark = p.SectionValidMark = 1;
  SetPlates(p, {0.6f, 0.8f, 1.0f, 1.2f});
  return p;
}

// Growth by 0.5 mm with the beam's thickness fractions (web 0.015 h, flange 0.022 h; mode 2:
// 0.04 b and 0.0489 b), or the column's with `column` (0.0185 h, 0.022 h; 0.0429 b, 0.0628 b).
WeldedLoopRules Rules(bool column = false) {
  WeldedLoopRules r;
  r.Step = 0.05;
  r.LeastRatio = 0.45;
  r.ColumnRounding = column;
  return r;
}

double WebSlenderness(const PositionRec& p) { return (p.h - 2.0 * p.tf) / p.tw; }

// A stand-in code whose only check is the web slenderness hw/tw <= limit.
CodeEvaluation WebOnly(double limit) {
  CodeEvaluation code;
  code.Evaluate = [=](PositionRec& p) { return WebSlenderness(p) <= limit; };
  code.ClearFailedMarks = [](PositionRec&) {};
  code.FailedPlateChecks = [=](const PositionRec& p) {
    PlateFailures f;
    f.WebSlenderness = WebSlenderness(p) > limit;
    f.WebLimit = limit;
    return f;
  };
  return code;
}

// Mode 3 from 300 x 6 x 8 mm with a 200 mm flange. The thinnest webs growth can still give
// (thickness from the rounding of max(tw, 0.015 h'), the flanges at most as thick as the rounding
// of 0.022 h' at the end of each span of depths):
//   6 mm from h' = h up to 0.6/0.015 = 40 cm, flanges up to 10 mm: (h - 2)/0.6
//   8 mm from max(h, 40) up to 53.3 cm, flanges up to 12 mm:       (max(h, 40) - 2.4)/0.8
//   10 mm from 53.3 cm and 12 mm from 66.7 cm:                      50.9 and 53.6.
// At h = 30 the least is (30 - 2)/0.6 = 46.67: growth cannot meet a limit of 46, so the web takes
// the next thicker plate of the list, 8 mm: (30 - 1.6)/0.8 = 35.5 passes at the same depth. A
// limit of 47.1 can be met by growth with an 8 mm web from 40 cm on (47.0) until (h - 2.4)/0.8
// passes 47.1 at h = 40.08: the depth runs 30 -> 40.1 cm (202 steps), where growth can no longer
// mend the 8 mm web (hw/tw = (40.1 - 2)/0.8 = 47.6); the 10 mm plate does, (40.1 - 2)/1.0 = 38.1
// (one evaluation more). A limit of 20 is beyond even the thickest plate at h = 30: the web runs
// through 8, 10 and 12 mm, (30 - 1.6)/1.2 = 23.7, and the search stops there, failed. A web of
// 5 mm (not in the list) fails a limit of 50 and is mended by the first step, which rounds it to
// 6 mm: (30.05 - 1.6)/0.6 = 47.4.
// A stand-in code that passes from the depth `least` on (cm). The search steps by 0.5 mm from
// 442 mm; the result files write whole millimetres, half to even. With a least depth of 44.225
// cm, 442.5 mm passes but is written 442, which fails: judging the written section, the search
// steps on to 443. With 44.14 cm from 441.5 mm the first section passes, and so does its written
// 442 mm: the search keeps its own section, as without the judgement.
TEST(WeldedSearch, JudgesTheSectionAsWrittenInWholeMillimetres) {
  struct Row {
    float h, least;
    double whole, end;
  };
  const Row rows[] = {{44.2f, 44.225f, 0, 44.25}, {44.2f, 44.225f, 10, 44.3},
                      {44.15f, 44.14f, 10, 44.15}, {44.15f, 44.14f, 0, 44.15}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.h << " " << r.whole);
    PositionRec p = Design(1, 25, r.h, 1.0f, 0.8f);
    CodeEvaluation code;
    code.Evaluate = [least = r.least](PositionRec& q) { return q.h >= least; };
    code.ClearFailedMarks = [](PositionRec&) {};
    WeldedLoopRules rules = Rules();
    rules.WholeMillimetres = r.whole;
    const SearchOutcome out = WeldedSearch(100, p, rules, code);
    EXPECT_TRUE(out.Passed);
    EXPECT_NEAR(p.h, r.end, 1e-4);
    EXPECT_EQ(p.tw, 0.8f);
    EXPECT_EQ(p.tf, 1.0f);
  }
}

// A design of fixed depth 50 x 20 x 0.6 x 0.6 cm (mode 2, the beam's fractions, plates 6 to 12 mm)
// under a stand-in code: it passes where the flanges' area 2 b tf reaches 24.072 cm2 (0.3 % over
// the 24 of the start), the outstand (b - tw) / 2 tf within a limit, and the web at least `web`.
// The growth in width fails at 20 cm and passes at its first step, 20.05 cm, whose plates rise
// to the rounding of 0.04 x 20.05 = 0.80 and 0.0489 x 20.05 = 0.98 cm: 10 and 10 mm, 2 x 20.05 x 1
// + 48 x 1 = 88.1 cm2. The lightest that passes: with an outstand limit of 17, 20.1 cm wide with
// the plates kept (24.12 cm2 of flange, outstand 16.25; 24.12 + 48.8 x 0.6 = 53.40 cm2; the
// 8 mm flange, 32 + 48.4 x 0.6 = 61.04, is heavier); with a limit of 16.2 every width fails
// (16.25 at 20.1 cm) and the 8 mm flange passes (outstand 12.13, 61.04 cm2); a web of at least
// 10 mm passes neither, and the grown section stands, as it does without the rule.
TEST(WeldedSearch, FixedDepthEndsOnTheLightestSectionThatPasses) {
  struct Row {
    bool lightest;
    double outstand, web;
    float b, tf, tw;
  };
  const Row rows[] = {{false, 17, 0, 20.05f, 1.0f, 1.0f},
                      {true, 17, 0, 20.1f, 0.6f, 0.6f},
                      {true, 16.2, 0, 20.0f, 0.8f, 0.6f},
                      {true, 17, 1.0, 20.05f, 1.0f, 1.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.lightest << " " << r.outstand << " " << r.web);
    PositionRec p = Design(2, 20, 50, 0.6f, 0.6f);
    PositionRec last{};
    CodeEvaluation code;
    code.Evaluate = [&last, r](PositionRec& q) {
      last = q;
      return 2.0 * q.b * q.tf >= 24.072 - 1e-9 && (q.b - q.tw) / (2.0 * q.tf) <= r.outstand &&
             q.tw >= r.web - 1e-6;
    };
    code.ClearFailedMarks = [](PositionRec&) {};
    WeldedLoopRules rules = Rules();
    rules.WholeMillimetres = 10;
    rules.LightestFixedDepth = r.lightest;
    const SearchOutcome out = WeldedSearch(100, p, rules, code);
    EXPECT_TRUE(out.Passed);
    EXPECT_EQ(p.h, 50);
    EXPECT_NEAR(p.b, r.b, 1e-4);
    EXPECT_FLOAT_EQ(p.tf, r.tf);
    EXPECT_FLOAT_EQ(p.tw, r.tw);
    // The code's last evaluation is of the section taken.
    EXPECT_EQ(last.b, p.b);
    EXPECT_EQ(last.tf, p.tf);
    EXPECT_EQ(last.tw, p.tw);
  }
}

// A code's steps keep their lambdas, captures and all, through copies and new assignments, and
// let their captures go with them.
TEST(WeldedSearch, CodeStepsKeepAndReleaseTheirLambdas) {
  auto depth = std::make_shared<float>(30);
  {
    CodeEvaluation code;
    EXPECT_FALSE(code.AdaptiveStep);
    code.Evaluate = [depth, name = std::string(40, 'h')](PositionRec& p) {
      return p.h >= *depth && name.size() == 40;
    };
    code.AdaptiveStep = [depth](PositionRec& p) { p.h = *depth; };
    CodeEvaluation copy = code;
    code.Evaluate = [](PositionRec& p) { return p.h < 0; };
    PositionRec p{};
    p.h = 31;
    EXPECT_TRUE(copy.Evaluate(p));
    EXPECT_FALSE(code.Evaluate(p));
    copy = code;
    EXPECT_FALSE(copy.Evaluate(p));
    copy.AdaptiveStep(p);
    EXPECT_EQ(p.h, 30);
    EXPECT_TRUE(copy.AdaptiveStep && !copy.SureFailure);
  }
  EXPECT_EQ(depth.use_count(), 1);
}

TEST(WeldedSearch, StopsWhereNoPlateOfTheListCanMendTheWeb) {
  struct Case {
    double limit;
    float tw;
    SearchEnd end;
    int evaluations;
    double depth;
    float web;
  };
  const Case cases[] = {
      {46, 0.6f, SearchEnd::Passed, 2, 30, 0.8f},
      {47.1, 0.6f, SearchEnd::Passed, 204, 40.1, 1.0f},
      {20, 0.6f, SearchEnd::Unmendable, 4, 30, 1.2f},
      {50, 0.5f, SearchEnd::Passed, 2, 30.05, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit));
    PositionRec p = Design(3, 20, 30, 0.8f, c.tw);
    SearchOutcome recorded;
    SearchOutcome out;
    {
      const SearchFailureRecord record(recorded);
      out = WeldedSearch(1000, p, Rules(), WebOnly(c.limit));
    }
    EXPECT_EQ(out.End, c.end);
    // Only a search that ends failed is recorded, with the plate nothing could mend.
    EXPECT_EQ(recorded.End, c.end == SearchEnd::Passed ? SearchEnd::NotRun : c.end);
    EXPECT_EQ(recorded.Plates.WebSlenderness, c.end == SearchEnd::Unmendable);
    EXPECT_EQ(out.Evaluations, c.evaluations);
    EXPECT_NEAR(p.h, c.depth, 1e-3);  // 202 float additions of 0.05
    EXPECT_FLOAT_EQ(p.tw, c.web);
    EXPECT_EQ(p.b, 20);
    EXPECT_EQ(p.AllChecksMark, c.end == SearchEnd::Passed ? 1 : 0);
  }
}

// A stand-in code that never passes; it names nothing or the shear of the web.
CodeEvaluation NeverPasses(bool webShear) {
  CodeEvaluation code;
  code.Evaluate = [](PositionRec&) { return false; };
  code.ClearFailedMarks = [](PositionRec&) {};
  code.FailedPlateChecks = [=](const PositionRec&) {
    PlateFailures f;
    f.WebShear = webShear;
    return f;
  };
  return code;
}

// A search that can never pass stays within the section's bounds; the dimension that grows ends
// within one step (0.05 cm) of its bound:
// - mode 1 with a web of at most hw/tw = 50 and an outstand of 15 at the thickest plate of 12 mm:
//   depth (50 + 2) 1.2 = 62.4 cm, width (2 x 15 + 1) 1.2 = 37.2 cm; b = 0.45 h reaches the width
//   bound only at 82.7 cm, so the depth stops the search below 62.4 cm;
// - mode 2 (depth 30 cm) with the same outstand: a width below 37.2 cm;
// - mode 3 with a 5 cm flange and no plate bounds: a depth below ten times the width, 50 cm;
// - mode 2 with the shear of the web failing (column fractions): the web is 12 mm from
//   b > 1.0/0.0429 = 23.31 cm on, and a wider flange cannot mend its shear: the search stops at
//   the first width past 23.31 cm.
TEST(WeldedSearch, StaysWithinTheBoundsOfTheSection) {
  struct Case {
    std::uint8_t mode;
    float b;
    double web, flange;  // most slender web and outstand; 0: none
    bool webShear;
    SearchEnd end;
    float PositionRec::*grows;
    double from, to;  // where the grown dimension ends
    SizeBoundKind bound;
  };
  const double step = 0.05, tol = 1e-3;
  const double shear = 1.0 / 0.0429;
  const Case cases[] = {
      {1, 10, 50, 15, false, SearchEnd::SizeBound, &PositionRec::h, 62.4 - step, 62.4,
       SizeBoundKind::Depth},
      {2, 10, 50, 15, false, SearchEnd::SizeBound, &PositionRec::b, 37.2 - step, 37.2,
       SizeBoundKind::Width},
      {3, 5, 0, 0, false, SearchEnd::SizeBound, &PositionRec::h, 50 - step, 50,
       SizeBoundKind::Ratio},
      {2, 10, 0, 0, true, SearchEnd::Unmendable, &PositionRec::b, shear, shear + step,
       SizeBoundKind::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    PositionRec p = Design(c.mode, c.b, 30, 0.8f, 0.6f);
    WeldedLoopRules rules = Rules(c.webShear);
    rules.MostSlenderWeb = c.web;
    rules.MostSlenderFlange = c.flange;
    const SearchOutcome out = WeldedSearch(1000, p, rules, NeverPasses(c.webShear));
    EXPECT_EQ(out.End, c.end);
    EXPECT_EQ(out.Bound, c.bound);
    EXPECT_GE(p.*c.grows, c.from - tol);
    EXPECT_LE(p.*c.grows, c.to + tol);
    EXPECT_EQ(p.AllChecksMark, 0);
  }
}

// A stand-in code of two checks, each evaluation writing what it finds into the position: the
// bending stress M / W with W = h^2 b / 6 within 1, and the web slenderness within `web`. A
// section deeper than `refused` cannot be evaluated. With `forecast` the code foretells a failed
// bending stress, as the search allows it to. `evaluations` counts the evaluations made.
CodeEvaluation BendingAndWeb(double web, float refused, bool forecast, int& evaluations) {
  auto modulus = [](const PositionRec& p) { return static_cast<float>(p.h * p.h * p.b / 6); };
  CodeEvaluation code;
  code.Evaluate = [=, &evaluations](PositionRec& p) {
    ++evaluations;
    if (p.h > refused) throw DesignCalculationError("too deep");
    p.Wx = modulus(p);
    p.sigma = p.M / p.Wx;
    p.StrengthMark = p.sigma <= 1;
    p.WebMark = WebSlenderness(p) <= web;
    return p.StrengthMark && p.WebMark;
  };
  code.ClearFailedMarks = [](PositionRec&) {};
  auto plates = [=](const PositionRec& p) {
    PlateFailures f;
    f.WebSlenderness = WebSlenderness(p) > web;
    f.WebLimit = web;
    return f;
  };
  code.FailedPlateChecks = plates;
  if (forecast) {
    code.SureFailure = [=](PositionRec& p, PlateFailures& f) {
      if (p.h > refused || p.M / modulus(p) <= 1) return false;
      f = plates(p);
      return true;
    };
  }
  return code;
}

// A search that skips the evaluations its code foretells as failures ends where the search that
// evaluates every section ends: the same section, the same values of the last evaluation in the
// position, the same count and the same reason, in every growth mode and with either step rule,
// whether it passes, runs out of steps, meets a web it cannot mend or a bound, or meets a section
// that cannot be evaluated (the position then holds what the last section evaluated gave).
TEST(WeldedSearch, ForetoldFailuresEndWhereEvaluatedOnesEnd) {
  struct Case {
    const char* name;
    std::uint8_t mode;
    float M;
    double web;          // the web slenderness limit
    std::uint16_t steps;  // the step limit
    double flangeBound;  // the rules' most slender flange; 0: none
    float refused;       // the deepest section the code evaluates
    SearchEnd end;
  };
  const float endless = 1e9f;
  const Case cases[] = {
      {"passes", 1, 4000, 1000, 1000, 0, endless, SearchEnd::Passed},
      {"runs out of steps", 1, 4000, 1000, 20, 0, endless, SearchEnd::StepLimit},
      {"unmendable web", 3, 1e6f, 47.1, 1000, 0, endless, SearchEnd::Unmendable},
      {"flange bound", 2, 1e6f, 1000, 1000, 15, endless, SearchEnd::SizeBound},
      {"refused section", 1, 1e6f, 1000, 1000, 0, 35, SearchEnd::NotRun},
      // Runs of hundreds of foretold steps, ending at each step count in turn.
      {"long run, mode 1", 1, 2e4f, 1000, 1000, 0, endless, SearchEnd::Passed},
      {"long run, mode 2", 2, 8e3f, 1000, 1000, 0, endless, SearchEnd::Passed},
      {"long run, mode 3", 3, 1.5e4f, 1000, 1000, 0, endless, SearchEnd::Passed},
      {"long run to the limit", 3, 1.5e4f, 1000, 301, 0, endless, SearchEnd::StepLimit},
  };
  for (const Case& c : cases) {
    // The plates of an ascending list and of one in no order (each step rounds them anew).
    for (bool upToLimit : {true, false})
    for (bool ordered : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (upToLimit ? ", up to the limit" : ", below it") +
                   (ordered ? "" : ", plates in no order"));
      WeldedLoopRules rules = Rules();
      rules.GrowUpToLimit = upToLimit;
      rules.MostSlenderFlange = c.flangeBound;
      PositionRec evaluated = Design(c.mode, 20, 30, 0.8f, 0.6f);
      if (!ordered) SetPlates(evaluated, {1.0f, 0.6f, 1.2f, 0.8f});
      evaluated.M = c.M;
      PositionRec foretold = evaluated;
      SearchOutcome a, b;
      bool threwA = false, threwB = false;
      int madeA = 0, madeB = 0;
      try {
        a = WeldedSearch(c.steps, evaluated, rules, BendingAndWeb(c.web, c.refused, false, madeA));
      } catch (const DesignCalculationError&) {
        threwA = true;
      }
      try {
        b = WeldedSearch(c.steps, foretold, rules, BendingAndWeb(c.web, c.refused, true, madeB));
      } catch (const DesignCalculationError&) {
        threwB = true;
      }
      EXPECT_LT(madeB, madeA / 2);  // most evaluations were foretold
      EXPECT_EQ(threwA, c.end == SearchEnd::NotRun);
      EXPECT_EQ(threwB, threwA);
      EXPECT_EQ(a.End, c.end);
      EXPECT_EQ(b.End, a.End);
      EXPECT_EQ(b.Evaluations, a.Evaluations);
      EXPECT_EQ(b.Passed, a.Passed);
      EXPECT_EQ(b.Evaluated, a.Evaluated);
      EXPECT_GT(foretold.h + foretold.b, 50.0f);  // the section grew
      EXPECT_EQ(std::memcmp(&foretold, &evaluated, sizeof(PositionRec)), 0);
      EXPECT_EQ(foretold.h, evaluated.h);
      EXPECT_EQ(foretold.b, evaluated.b);
      EXPECT_EQ(foretold.Wx, evaluated.Wx);
    }
  }
}

// ---- The design codes ----

class SectionSearchTest : public testing::Test {
 protected:
  dctest::ScratchDir dir_;  // "ldfilt.dat" lands here
};

enum class Code { TcvnColumn, Asd, Lrfd };

void RunDesign(Code code, PositionRec& p) {
  p.AllChecksMark = p.SectionValidMark = p.StrengthMark = p.OverallMark = p.LocalMark = 1;
  p.AiscStrengthMark = p.AiscShearMark = 1;
  switch (code) {
    case Code::TcvnColumn:
      TcvnColumnProcedure(1000, p, true, true, units::kLengthCM);
      break;
    case Code::Asd:
      AsdProcedure(1000, p, units::kForceKG, units::kLengthCM);
      break;
    case Code::Lrfd:
      LrfdProcedure(1000, p, units::kForceKG, units::kLengthCM);
      break;
  }
}

// A column piece 1.5 m long, 300 x 150 x 8 x 6 mm to start with, and the plates it may take.
PositionRec ShortColumn(std::uint8_t mode, float N, float Q, bool allPlates) {
  PositionRec p = Design(mode, 15, 30, 0.8f, 0.6f);
  if (allPlates) {  // 1 to 40 mm
    p.ThicknessCount = kMaxThicknesses;
    for (int i = 0; i < kMaxThicknesses; ++i) p.Thicknesses[i] = 0.1f * (i + 1);
  }
  p.MemberKindCopy = kMemberColumn;
  p.SegmentLength = p.l0x = p.l0y = 150;
  p.mu1 = p.mu2 = 1;
  p.E = 2.1e6f;
  p.R = 2150;
  p.Rc = 1250;
  p.Fy = 2400;
  p.HSPX = 0.3f;
  p.gammaC = 1;
  p.N = N;
  p.M = 5e5f;  // 5 T.m
  p.MPrime = 2.5e5f;
  p.Q = Q;
  return p;
}

// A TCVN beam designed in tenth-millimetre steps ends on a section that still passes as the result
// files write it (whole millimetres, half to even), the section the next pass checks: 4 m with
// l0y 2 m, from 300 x 150 x 8 x 6 mm, under moments of 2 to 30 T.m (in kG.cm) with a shear of
// 3 T. (Judged unrounded, a depth of 0.4 mm past a failing one was written as that one.)
TEST_F(SectionSearchTest, TcvnBeamDesignPassesAsWrittenInWholeMillimetres) {
  int designs = 0;
  for (float moment = 2e5f; moment <= 30e5f; moment += 0.25e5f) {
    SCOPED_TRACE(moment);
    PositionRec p = ShortColumn(1, 0, 3000, true);
    p.MemberKindCopy = kMemberBeam;
    p.SegmentLength = p.l0x = 400;
    p.l0y = 200;
    p.mu2 = 0.5f;
    p.M = moment;
    p.AllChecksMark = p.SectionValidMark = p.StrengthMark = p.OverallMark = p.LocalMark = 1;
    TcvnBeamProcedure(5000, p, true, true, units::kLengthCM);
    if (p.AllChecksMark != 1) continue;
    ++designs;
    PositionRec written = p;
    for (float PositionRec::*size : {&PositionRec::h, &PositionRec::b, &PositionRec::tw,
                                     &PositionRec::tf})
      written.*size = static_cast<float>(std::nearbyint(written.*size * 10) / 10);
    written.PositionTask = kTaskCheck;
    written.AllChecksMark = 1;
    TcvnBeamProcedure(5000, written, true, true, units::kLengthCM);
    EXPECT_EQ(written.AllChecksMark, 1) << p.h << " written " << written.h;
  }
  EXPECT_GT(designs, 100);
}

// Growth that cannot mend the check that fails stops with the position failed and that check
// named, the section as it was when the search saw it could not be mended or at its bound, and
// later passes keep it; the same member under a load growth can carry grows and passes.
// - TCVN, mode 1, plates up to 12 mm, N 400 T: the web limit of this short column (lambda-bar-x
//   below 0.8, m below 0.3) is sqrt(E/R) = 31.253 at the start, unraised (the column is stressed
//   beyond its stability); the web beyond its limit is carried with its reduced section (37.5 cm of web at 12 mm),
//   whose area hardly grows with the depth, so the strength fails on; the flanges, 12 mm at most,
//   widen with the depth (b 0.35 h) until their outstand passes (0.36 + 0.1 x 0.8) sqrt(E/R) =
//   13.751 at b = 2 x 1.2 x 13.751 + 1.2 = 34.2 cm (h 97.7 cm), which no listed plate mends: the
//   growth stops there with the flange named (the web failed for good at 64.9 cm before the
//   reduced section carried it). Under N 100 T the column passes before its web runs out of
//   plates.
// - ASD, mode 2 (depth 300 mm), Q 40 T: fv = Q/(h tw) does not fall as the flanges widen; the web
//   is 12 mm once 0.0429 b > 1.0 cm (b > 23.31 cm) and the shear check fails for good. With the
//   plates up to 40 mm the web thickens until the shear passes.
// - LRFD, mode 3 (width 150 mm), l0y 9 m, N 150 T: the weak-axis buckling a deeper section cannot
//   mend; the depth stops at ten times the width, 150 cm.
// - ASD, mode 2 (depth 300 mm), M 60 T.m, plates up to 12 mm: the flanges widen until their
//   outstand is slender, b / (2 tf) > 95 / sqrt(Fy / kc) = 16.3 (Fy 34.1 ksi, kc 1) at
//   b = 2 x 1.2 x 16.3 = 39.1 cm; no listed plate mends it, so the width stops within a step.
TEST_F(SectionSearchTest, GrowthStopsWhereItCannotMendTheFailedCheck) {
  struct Case {
    const char* name;
    Code code;
    std::uint8_t mode;
    float N, Q;
    bool allPlates;
    float l0y;
    bool passes;
    std::uint8_t PositionRec::*named;  // the mark of the check that fails
    float PositionRec::*grows;
    double bound;  // the grown dimension stays within it
  };
  const Case cases[] = {
      {"TCVN flange", Code::TcvnColumn, 1, 400000, 5000, false, 150, false,
       &PositionRec::FlangeMark, &PositionRec::h, (2 * 1.2 * 0.44 * 31.252907 + 1.2) / 0.35 + 0.1},
      {"TCVN mended", Code::TcvnColumn, 1, 100000, 3000, false, 150, true, nullptr, &PositionRec::h,
       1.2 / 0.0185},
      {"ASD shear", Code::Asd, 2, 100000, 40000, false, 150, false, &PositionRec::AiscShearMark,
       &PositionRec::b, 1.2 / 0.0429},
      {"ASD mended", Code::Asd, 2, 100000, 40000, true, 150, true, nullptr, &PositionRec::b, 40},
      {"ASD slender flange", Code::Asd, 2, 1000, 1000, false, 150, false, &PositionRec::FlangeMark,
       &PositionRec::b, 40},
      {"LRFD weak axis", Code::Lrfd, 3, 150000, 3000, true, 900, false,
       &PositionRec::AiscStrengthMark, &PositionRec::h, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PositionRec p = ShortColumn(c.mode, c.N, c.Q, c.allPlates);
    p.l0y = c.l0y;
    if (c.named == &PositionRec::FlangeMark) p.M = 6e6f;  // 60 T.m on a depth of 300 mm
    const float start = p.*c.grows;
    // Passes, each from the section the last one left (a pass grows by at most 998 steps), until
    // a pass leaves the section as it found it (the AISC codes take it to inches and back).
    bool settled = false;
    for (int pass = 1; pass <= 5 && !settled; ++pass) {
      const PositionRec before = p;
      RunDesign(c.code, p);
      settled = pass > 1 && std::fabs(p.h - before.h) < 1e-4f && std::fabs(p.b - before.b) < 1e-4f;
    }
    EXPECT_TRUE(settled);
    EXPECT_EQ(p.AllChecksMark, c.passes ? 1 : 0);
    EXPECT_GT(p.*c.grows, start);
    EXPECT_LE(p.*c.grows, c.bound + 1e-3);
    if (c.named) {
      EXPECT_EQ(p.*c.named, 0);
    }
    if (c.code == Code::TcvnColumn && !c.passes) {
      EXPECT_EQ(p.LocalMark, 0);
      EXPECT_EQ(p.StrengthMark, 0);
      EXPECT_FLOAT_EQ(p.tw, 1.2f);  // the thickest plate
      EXPECT_GT(WebSlenderness(p), p.WebLimit);
      EXPECT_TRUE(TcvnWebReduced(p));
    }
    if (c.code == Code::Asd && !c.passes) {
      EXPECT_FLOAT_EQ(p.tw, 1.2f);
    }
  }
}

// A TCVN column that fails only its slenderness out of the frame plane widens its flanges and
// keeps its plates: 700 x 250 x 7 x 11 mm, l0y 8 m, i_y = sqrt(2 x 1.1 x 25^3 / 12 / A) = 5.29 cm
// with A = 102.5 cm2, lambda-y 151 > 180 - 60 x 0.5 = 150 under a light load (alpha at its
// floor 0.5). Flanges 25.3 cm wide give i_y 5.37 cm, lambda-y 149.1; plates raised to the
// depth's minima (0.0185 h and 0.022 h: 14 and 16 mm) would double the column's weight and, the
// thicker web lowering i_y, still ask for a wider flange.
TEST_F(SectionSearchTest, TcvnColumnSlenderOutOfPlaneWidensItsFlangesAlone) {
  PositionRec p = ShortColumn(1, 10000, 1000, true);
  p.h = p.FixedDepth = 70;
  p.b = p.FixedWidth = 25;
  p.tw = 0.7f;
  p.tf = 1.1f;
  p.SegmentLength = p.l0x = p.l0y = 800;
  p.M = 1e5f;  // 1 T.m
  p.MPrime = 0.5e5f;
  RunDesign(Code::TcvnColumn, p);
  EXPECT_EQ(p.AllChecksMark, 1);
  EXPECT_FLOAT_EQ(p.tw, 0.7f);
  EXPECT_FLOAT_EQ(p.tf, 1.1f);
  EXPECT_FLOAT_EQ(p.h, 70);
  EXPECT_GT(p.b, 25.1f);
  EXPECT_LT(p.b, 25.6f);
  EXPECT_LE(p.lambdaY, 150);
}

}  // namespace
}  // namespace vek::dc
