#include "designcheck/combinations.h"

#include <string>
#include <vector>

#include "designcheck/linefile.h"

namespace vek::dc {
namespace {

// Kinds of the load-case table (factors by load-case kind).
constexpr std::uint8_t kKindLive1 = 2;
constexpr std::uint8_t kKindLive2 = 3;
constexpr std::uint8_t kKindWind1 = 4;
constexpr std::uint8_t kKindWind2 = 5;
constexpr std::uint8_t kKindQuake1 = 8;
constexpr std::uint8_t kKindQuake2 = 9;
constexpr std::uint8_t kKindCraneBase = 12;  // DMAX of crane 1; crane c adds 6 (c - 1)
constexpr int kCraneKinds = 6;               // DMAX, DMIN, THAM1 .. THAM4
constexpr int kMaxCranes = 4;

// The load cases a combination may name: those of the analysis that the member records keep.
int UsableCaseCount() {
  return Lib.SchemeLoadCaseCount < kMaxLoadCases ? Lib.SchemeLoadCaseCount : kMaxLoadCases;
}

std::string KindWord(std::uint8_t kind) {
  switch (kind) {
    case kKindDead: return "TT";
    case kKindLive1: return "HT1";
    case kKindLive2: return "HT2";
    case kKindWind1: return "GX1";
    case kKindWind2: return "GX2";
    case kKindQuake1: return "DX1";
    case kKindQuake2: return "DX2";
    default: break;
  }
  if (kind >= kKindCraneBase && kind < kKindCraneBase + kMaxCranes * kCraneKinds) {
    static const char* const kWords[] = {"DMAX", "DMIN", "THAM1", "THAM2", "THAM3", "THAM4"};
    const int k = kind - kKindCraneBase;
    return std::string(kWords[k % kCraneKinds]) + " of crane " +
           std::to_string(k / kCraneKinds + 1);
  }
  return "kind " + std::to_string(kind);
}

// Appends a combination, refusing more than the list may hold.
Knhomtai& Append(const Knhomtai& c) {
  if (Lib.Combinations.Count() >= kMaxCombinations)
    FailInput("The load combinations number more than " + std::to_string(kMaxCombinations) +
              "; the load groups make too many combinations for one run.");
  return Lib.Combinations.Add(c);
}

// Adds a term for load case k with its four factors (applied factor still to be set).
CombinationTerm& AddTerm(Knhomtai& c, std::uint8_t k, const Slots<double, 4>& factors) {
  if (c.TermCount >= kMaxCombinationTerms) {
    Knhomtai named = c;
    named.Name = CombinationName(c);
    FailInput("The load combination " + named.Name + "," + std::to_string(k) + " has more than " +
              std::to_string(kMaxCombinationTerms) + " terms.");
  }
  CombinationTerm& t = c.Terms[++c.TermCount];
  t = CombinationTerm{};
  t.LoadCase = k;
  t.Factors = factors;
  return t;
}

// ---- Factors by load-case kind ----

// The case of each kind; a second case of one kind is refused.
class KindTable {
 public:
  KindTable() {
    for (int k = 1; k <= UsableCaseCount(); ++k) {
      const std::uint8_t kind = Lib.LoadCases[static_cast<std::size_t>(k)].Kind;
      if (kind == kKindNone) continue;
      int& first = caseOf_[kind];
      if (first != 0)
        FailInput("Load cases " + std::to_string(first) + " and " + std::to_string(k) +
                  " are both of the kind " + KindWord(kind) +
                  "; combinations by load-case kind take one load case of each kind.");
      first = k;
    }
    if (Lib.Cranes.size() > static_cast<std::size_t>(kMaxCranes))
      FailInput("The crane DCT=" + Lib.Cranes[kMaxCranes] +
                " is a fifth crane; combinations by load-case kind take at most " +
                std::to_string(kMaxCranes) + " cranes.");
  }
  // The load case of a kind, 0 when none.
  int CaseOf(int kind) const { return kind >= 0 && kind < 256 ? caseOf_[kind] : 0; }

 private:
  int caseOf_[256]{};
};

enum class Rule { P, A, E };

// Appends a copy of combination c with a term for case k and fixes its applied factors.
void Extend(std::size_t c, int k, Rule rule) {
  Knhomtai copy = Lib.Combinations[c];
  const auto& cases = Lib.LoadCases;
  CombinationTerm& t =
      AddTerm(copy, static_cast<std::uint8_t>(k), cases[static_cast<std::size_t>(k)].Factors);
  const int n = copy.TermCount;
  auto all = [&](int f) {
    for (int i = 1; i <= n; ++i) {
      CombinationTerm& term = copy.Terms[static_cast<std::size_t>(i)];
      term.AppliedFactor = cases[term.LoadCase].Factors[static_cast<std::size_t>(f)];
    }
  };
  switch (rule) {
    case Rule::P: t.AppliedFactor = t.Factors[1]; break;
    case Rule::A:
      if (n < 3)
        t.AppliedFactor = t.Factors[1];
      else
        all(2);
      break;
    case Rule::E: all(n < 3 ? 3 : 4); break;
  }
  Append(copy);
}

// Extends every combination of from..to (downwards when from > to) by case k.
void ExtendRange(std::size_t from, std::size_t to, int k, Rule rule) {
  if (k == 0 || from == 0 || to == 0) return;
  if (from >= to) {
    for (std::size_t c = from; c >= to && c >= 1; --c) Extend(c, k, rule);
  } else {
    for (std::size_t c = from; c <= to; ++c) Extend(c, k, rule);
  }
}

void BuildByKind() {
  const KindTable kinds;
  const int dead = kinds.CaseOf(kKindDead);
  if (dead == 0) return;
  Knhomtai first;
  AddTerm(first, static_cast<std::uint8_t>(dead),
          Lib.LoadCases[static_cast<std::size_t>(dead)].Factors)
      .AppliedFactor = Lib.LoadCases[static_cast<std::size_t>(dead)].Factors[1];
  Append(first);
  Lib.LongTermCase = 1;

  for (std::uint8_t kind : {kKindLive1, kKindLive2})
    ExtendRange(Lib.Combinations.Count(), 1, kinds.CaseOf(kind), Rule::P);

  const std::size_t b = Lib.Combinations.Count();
  for (std::uint8_t kind : {kKindWind1, kKindWind2}) ExtendRange(b, 1, kinds.CaseOf(kind), Rule::A);
  for (std::uint8_t kind : {kKindQuake1, kKindQuake2})
    ExtendRange(b, 1, kinds.CaseOf(kind), Rule::E);

  for (int crane = 1; crane <= kMaxCranes; ++crane) {
    const int base = kKindCraneBase + kCraneKinds * (crane - 1);
    const std::size_t before = Lib.Combinations.Count();
    ExtendRange(before, 1, kinds.CaseOf(base), Rule::A);      // DMAX
    ExtendRange(before, 1, kinds.CaseOf(base + 1), Rule::A);  // DMIN
    const std::size_t after = Lib.Combinations.Count();
    // A crane's braking acts with its wheel loads: it extends the combinations of its DMAX and
    // DMIN. Braking of a crane that has neither would be combined nowhere: the run stops.
    for (int braking = 2; braking < kCraneKinds; ++braking) {
      const int k = kinds.CaseOf(base + braking);
      if (k != 0 && after == before)
        FailInput("Load case " + std::to_string(k) + " is the braking " +
                  KindWord(static_cast<std::uint8_t>(base + braking)) +
                  ", which has no DMAX or DMIN case: combinations by load-case kind combine a "
                  "crane's braking with its wheel loads, so it would be in no combination.");
      if (after > before) ExtendRange(before + 1, after, k, Rule::A);
    }
  }
}

// ---- Load groups ----

const LoadGroupRec& Group(std::uint8_t code) { return Lib.LoadGroups[code]; }

// Groups that never act together: both not empty and named on one relation row.
bool Related(std::uint8_t g, std::uint8_t h) {
  if (Group(g).Count == 0 || Group(h).Count == 0) return false;
  const GroupRelationRec& rel = Lib.GroupRelations;
  for (int r = 1; r <= rel.RowCount && r <= kMaxGroupRelationRows; ++r) {
    const GroupRelationRow& row = rel.Rows[static_cast<std::size_t>(r)];
    bool hasG = false, hasH = false;
    for (int i = 1; i <= row.ItemCount && i <= kMaxGroupRelationItems; ++i) {
      hasG = hasG || row.Codes[static_cast<std::size_t>(i)] == g;
      hasH = hasH || row.Codes[static_cast<std::size_t>(i)] == h;
    }
    if (hasG && hasH) return true;
  }
  return false;
}

// Every term of the combination gets factor f of its own entry.
void AllTerms(Knhomtai& c, int f) {
  for (int i = 1; i <= c.TermCount; ++i) {
    CombinationTerm& t = c.Terms[static_cast<std::size_t>(i)];
    t.AppliedFactor = t.Factors[static_cast<std::size_t>(f)];
  }
}

// HTDL: the new term with f1, the others keep theirs.
void ExtendByLive(std::size_t c, const LoadGroupEntry& e) {
  Knhomtai copy = Lib.Combinations[c];
  CombinationTerm& t = AddTerm(copy, e.LoadCase, e.Factors);
  t.AppliedFactor = t.Factors[1];
  Append(copy);
}

// HTXK: the new term with f1 when it joins the dead load alone, otherwise every term with f2.
void ExtendByShort(std::size_t c, const LoadGroupEntry& e, int deadTerms) {
  Knhomtai copy = Lib.Combinations[c];
  CombinationTerm& t = AddTerm(copy, e.LoadCase, e.Factors);
  if (copy.TermCount == deadTerms + 1)
    t.AppliedFactor = t.Factors[1];
  else
    AllTerms(copy, 2);
  Append(copy);
}

// HTDT, the whole group: the added terms with f1 when the source has at most one term, otherwise
// every term with f2.
void ExtendByGroup(std::size_t c, const LoadGroupRec& g) {
  Knhomtai copy = Lib.Combinations[c];
  const bool single = copy.TermCount <= 1;
  for (int i = 1; i <= g.Count; ++i) {
    const LoadGroupEntry& e = g.Entries[static_cast<std::size_t>(i)];
    AddTerm(copy, e.LoadCase, e.Factors).AppliedFactor = e.Factors[1];
  }
  if (!single) AllTerms(copy, 2);
  Append(copy);
}

void BuildByGroups() {
  const LoadGroupRec& htdb = Group(kGroupHTDB);
  if (htdb.Count != 0) {
    std::string cases;
    for (int i = 1; i <= htdb.Count; ++i)
      cases.append(i > 1 ? "," : "")
          .append(std::to_string(htdb.Entries[static_cast<std::size_t>(i)].LoadCase));
    FailInput("The load group HTDB (load cases " + cases +
              ") cannot be combined; combinations by load groups take the groups TT, HTDL, HTXK "
              "and HTDT.");
  }

  const LoadGroupRec& tt = Group(kGroupTT);
  const LoadGroupRec& live = Group(kGroupHTDL);
  const LoadGroupRec& shortTerm = Group(kGroupHTXK);
  const LoadGroupRec& whole = Group(kGroupHTDT);

  Knhomtai first;
  for (int i = 1; i <= tt.Count; ++i) {
    const LoadGroupEntry& e = tt.Entries[static_cast<std::size_t>(i)];
    AddTerm(first, e.LoadCase, e.Factors).AppliedFactor = e.Factors[1];
  }
  Append(first);
  Lib.LongTermCase = 1;
  const std::size_t n1 = 1;

  for (int i = 1; i <= live.Count; ++i) {
    const std::size_t count = Lib.Combinations.Count();
    for (std::size_t c = 1; c <= count; ++c)
      ExtendByLive(c, live.Entries[static_cast<std::size_t>(i)]);
  }
  const std::size_t n2 = Lib.Combinations.Count();

  for (int i = 1; i <= shortTerm.Count; ++i)
    for (std::size_t c = 1; c <= n1; ++c)
      ExtendByShort(c, shortTerm.Entries[static_cast<std::size_t>(i)], tt.Count);
  const std::size_t n3 = Lib.Combinations.Count();
  if (!Related(kGroupHTDL, kGroupHTXK) && live.Count != 0)
    for (int i = 1; i <= shortTerm.Count; ++i)
      for (std::size_t c = n1 + 1; c <= n2; ++c)
        ExtendByShort(c, shortTerm.Entries[static_cast<std::size_t>(i)], tt.Count);
  const std::size_t n4 = Lib.Combinations.Count();

  if (whole.Count == 0) return;
  for (std::size_t c = 1; c <= n1; ++c) ExtendByGroup(c, whole);
  if (!Related(kGroupHTDL, kGroupHTDT) && live.Count != 0)
    for (std::size_t c = n1 + 1; c <= n2; ++c) ExtendByGroup(c, whole);
  if (!Related(kGroupHTXK, kGroupHTDT) && shortTerm.Count != 0)
    for (std::size_t c = n2 + 1; c <= n3; ++c) ExtendByGroup(c, whole);
  if (!Related(kGroupHTDL, kGroupHTXK) && !Related(kGroupHTDL, kGroupHTDT) &&
      !Related(kGroupHTXK, kGroupHTDT) && live.Count != 0 && shortTerm.Count != 0)
    for (std::size_t c = n3 + 1; c <= n4; ++c) ExtendByGroup(c, whole);
}

// Every term must name a load case the member records keep.
void CheckTerms() {
  const int cases = UsableCaseCount();
  for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c) {
    const Knhomtai& comb = Lib.Combinations[c];
    for (int t = 1; t <= comb.TermCount; ++t) {
      const int k = comb.Terms[static_cast<std::size_t>(t)].LoadCase;
      if (k < 1 || k > cases)
        FailInput("The load combination " + std::to_string(c) + " (" + comb.Name +
                  ") names load case " + std::to_string(k) + ", which the analysis does not have.");
    }
  }
}

}  // namespace

std::string CombinationName(const Knhomtai& c) {
  std::string name;
  for (int t = 1; t <= c.TermCount && t <= kMaxCombinationTerms; ++t) {
    if (t > 1) name += ',';
    name += std::to_string(c.Terms[static_cast<std::size_t>(t)].LoadCase);
  }
  return name;
}

bool HasSrssTerms(const Knhomtai& c) {
  for (int t = 1; t <= c.TermCount && t <= kMaxCombinationTerms; ++t)
    if (c.Terms[static_cast<std::size_t>(t)].Srss != 0) return true;
  return false;
}

void BuildCombinations() {
  switch (Lib.KthMode) {
    case 1:
      Lib.Combinations.Clear();
      Lib.LongTermCase = 0;
      BuildByKind();
      break;
    case 2:
      Lib.Combinations.Clear();
      Lib.LongTermCase = 0;
      BuildByGroups();
      break;
    case 3: break;  // the user's combinations as read
    default: Lib.Combinations.Clear(); break;
  }
  for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c)
    Lib.Combinations[c].Name = CombinationName(Lib.Combinations[c]);
  CheckTerms();
}

}  // namespace vek::dc
