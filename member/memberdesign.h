// The design-code entries of the member design program: design or check of the member by TCVN 5575
// (beam, column), AISC ASD and AISC LRFD. The evaluations are the design-check library's, run in
// double precision; the design loops are this program's own: a welded section grows by 0.1 % a
// step (growth rule 1 keeps B at least 0.45 H for a TCVN beam, 0.35 H for a TCVN column and
// 0.375 H for AISC) with both plates from ChoosePlateThickness after each growth; a rolled section
// walks down the table up to row 23; at most StepLimit evaluations. Each welded step is evaluated
// with its four plates raised to whole millimetres, and a design ends on that section, so the
// section a report prints checks again to the same result.
//
// Afterwards: DesignFound is cleared when a design ends without a passing section, CheckPassed
// when a check fails (or has no section to check), and the pass flags of the tests that failed the
// last evaluation (every flag when nothing was evaluated). The evaluations may throw
// dc::DesignCalculationError.
#pragma once
#include <cstdint>

#include "member/memberrecord.h"

namespace vek::member {

inline constexpr std::uint16_t kStepLimit = 5000;

void DesignBeamTCVN(std::uint16_t stepLimit, MemberRecord& m);
// Reads "ldfilt.dat" first.
void DesignColumnTCVN(std::uint16_t stepLimit, MemberRecord& m);
// On a copy in kips and inches (unbraced length := Length); writes back the section, the
// stresses fa, fb, fv, the ratios and the flags.
void DesignMemberASD(std::uint16_t stepLimit, MemberRecord& m);
// On a copy in kips and inches with |Mx|, |N|, |Qy| and the segment's largest moment (the largest
// magnitude of Mx and the quarter-point moments); writes back the section, Pn, PnTension, Vn, Mn,
// the ratios and the flags.
void DesignMemberLRFD(std::uint16_t stepLimit, MemberRecord& m);

}  // namespace vek::member
