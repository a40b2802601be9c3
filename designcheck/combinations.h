// The load combinations of the pass, built from the TOHOPTAI settings, and the combined value of
// one quantity over a combination.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "designcheck/datamodel.h"

namespace vek::dc {

// The most combinations a pass builds: every list of factors by load-case kind fits (four cranes
// give 292,820), while load groups could multiply them beyond what a run can hold.
inline constexpr std::size_t kMaxCombinations = 300000;

// Fills Lib.Combinations (and names them) from KthMode and the load-case table, the load groups or
// the user combinations, and sets LongTermCase.
//
// Factors by load-case kind (mode 1): the dead load alone, then every live load with every earlier
// combination, the wind directions and the earthquake directions each with the combinations made
// so far (never together), every crane's wheel pressures with those, and one braking force at a
// time with its crane's wheel pressure. Load groups (mode 2): the dead-load group, every subset of
// the HTDL group, each HTXK entry alone and, when the groups may act together, with the HTDL
// combinations, and the HTDT group as a whole. User combinations (mode 3): as read.
//
// A case the mode cannot take is refused with a message that names it (DesignInputError): in
// mode 1 a second case of one kind and a fifth crane, in mode 2 an entry of the group HTDB and a
// combination of more than 30 terms; more than kMaxCombinations combinations as well. Another
// mode leaves the list empty.
void BuildCombinations();

// The name of a combination: the load-case numbers of its terms joined by ",".
std::string CombinationName(const Knhomtai& c);

// True when the combination has terms combined as the square root of the sum of squares.
bool HasSrssTerms(const Knhomtai& c);

// The combined value of one quantity: value(k) gives the quantity under load case k. Algebraic
// terms are summed in single precision in term order from 0; the SRSS terms give the square root
// of the sum of the squares of factor x value, which enters with both signs (sign +1 or -1).
// Every term is marked active.
template <class ValueOfCase>
float CombinedValue(Knhomtai& c, int sign, ValueOfCase value) {
  float sum = 0.0f;
  double squares = 0.0;
  for (int t = 1; t <= c.TermCount; ++t) {
    CombinationTerm& term = c.Terms[static_cast<std::size_t>(t)];
    term.Active = 1;
    const float v =
        static_cast<float>(static_cast<double>(value(term.LoadCase)) * term.AppliedFactor);
    if (term.Srss != 0)
      squares += static_cast<double>(v) * static_cast<double>(v);
    else
      sum += v;
  }
  return sum + static_cast<float>(sign) * static_cast<float>(std::sqrt(squares));
}

// The signs under which a combination gives a distinct value set: +1 alone, or +1 then -1 for a
// combination with SRSS terms.
inline int CombinationSignCount(const Knhomtai& c) { return HasSrssTerms(c) ? 2 : 1; }
inline int CombinationSign(int variant) { return variant == 1 ? 1 : -1; }

}  // namespace vek::dc
