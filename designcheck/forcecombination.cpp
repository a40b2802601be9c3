#include "designcheck/forcecombination.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "designcheck/combinations.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/forcereports.h"
#include "designcheck/linefile.h"
#include "designcheck/solveroutput.h"
#include "designcheck/toolkit.h"

namespace vek::dc {
namespace {

// text right-aligned in width characters, appended to out.
void AppendGeneral(std::string& out, const std::string& text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

// FormatFixed(decimals, v) (decimals 0..8), after a blank with `blank`, right-aligned in width
// characters, appended to out. The digits are written in place where the nearest whole number of
// v * 10^decimals is plain (as FormatFixed finds it: the product below 2^40 and not within 2^-12
// of a half), else FormatFixed gives them.
void AppendFixed(std::string& out, double v, int decimals, std::size_t width, bool blank) {
  static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const double scaled = std::fabs(v) * kPowers[decimals];
  // (scaled + 0.5 is exact below 2^40: its whole part is the nearest whole number but at a half.)
  auto n = scaled < 0x1p40 ? static_cast<std::uint64_t>(scaled + 0.5) : 0;
  const double whole = static_cast<double>(n);
  if (!(scaled < 0x1p40 && std::fabs(scaled - whole) < 0.5 - 0x1p-12))
    return AppendGeneral(out, std::string(blank ? " " : "").append(FormatFixed(decimals, v)),
                         width);
  char cell[48];
  char* const end = cell + sizeof cell;
  char* p = end;
  for (int k = 0; k < decimals; ++k, n /= 10) *--p = static_cast<char>('0' + n % 10);
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (std::signbit(v) && whole != 0) *--p = '-';
  if (blank) *--p = ' ';
  while (static_cast<std::size_t>(end - p) < width && p != cell) *--p = ' ';
  const auto length = static_cast<std::size_t>(end - p);
  if (length < width) out.append(width - length, ' ');
  out.append(p, length);
}

// A blank and the value with the given decimals (decimals 0..8), right-aligned in width
// characters, appended to out.
void AppendCell(std::string& out, double v, int decimals, std::size_t width) {
  AppendFixed(out, v, decimals, width, true);
}

// The long-term combination: LongTermCase, where 0 (and a number the list does not hold) counts as
// the first combination.
std::size_t LongTermIndex() {
  const std::int32_t c = Lib.LongTermCase;
  if (c < 1 || static_cast<std::size_t>(c) > Lib.Combinations.Count()) return 1;
  return static_cast<std::size_t>(c);
}

// One combined force set: Q, M, N.
struct Combined {
  float v[4]{};  // 1..3
};

void CombineStation(int s) {
  ElementScratch& e = Lib.Element;
  StationExtremes& x = e.Stations[static_cast<std::size_t>(s)];
  x = StationExtremes{};
  const auto& forces = e.Forces[static_cast<std::size_t>(s)];
  bool first = true;
  Combined best[7];  // force sets 1..6
  std::int32_t combination[7] = {};
  std::int8_t signs[7] = {};
  Combined longTerm;
  const std::size_t longTermIndex = LongTermIndex();
  for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c) {
    Knhomtai& comb = Lib.Combinations[c];
    const int variants = CombinationSignCount(comb);
    for (int variant = 1; variant <= variants; ++variant) {
      const int sign = CombinationSign(variant);
      Combined value;
      for (int q = 1; q <= 3; ++q)
        value.v[q] = CombinedValue(comb, sign, [&](int k) {
          return forces[static_cast<std::size_t>(k)][static_cast<std::size_t>(q)];
        });
      if (variant == 1) {
        for (int q = 1; q <= 3; ++q) comb.Sums[static_cast<std::size_t>(q)] = value.v[q];
        if (c == longTermIndex) longTerm = value;
      }
      for (int q = 1; q <= 3; ++q) {
        const std::size_t qi = static_cast<std::size_t>(q);
        const int maxSet = 2 * q - 1, minSet = 2 * q;
        if (first || value.v[q] > x.MaxValue[qi]) {
          x.MaxValue[qi] = value.v[q];
          x.MaxIndex[qi] = static_cast<std::int32_t>(c);
          best[maxSet] = value;
          combination[maxSet] = static_cast<std::int32_t>(c);
          signs[maxSet] = static_cast<std::int8_t>(sign);
        }
        if (first || value.v[q] < x.MinValue[qi]) {
          x.MinValue[qi] = value.v[q];
          x.MinIndex[qi] = static_cast<std::int32_t>(c);
          best[minSet] = value;
          combination[minSet] = static_cast<std::int32_t>(c);
          signs[minSet] = static_cast<std::int8_t>(sign);
        }
      }
      first = false;
    }
  }
  for (int r = 1; r <= kForceSetCount; ++r)
    for (int q = 1; q <= 3; ++q)
      x.Sets[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)] = best[r].v[q];
  for (int r = 1; r <= kForceSetCount; ++r) {
    // (The name of the combination that gave the set, taken once at the end.)
    if (combination[r] != 0)
      x.SetNames[static_cast<std::size_t>(r)] =
          Lib.Combinations[static_cast<std::size_t>(combination[r])].Name;
    x.SetCombination[static_cast<std::size_t>(r)] = combination[r];
    x.SetSign[static_cast<std::size_t>(r)] = signs[r];
  }
  for (int q = 1; q <= 3; ++q) x.LongTerm[static_cast<std::size_t>(q)] = longTerm.v[q];
}

// The lines of the long-term forces of one element.
// (nameCell: the cell of the long-term combination's name.)
void LongTermLines(TextFileWriter& tt, const std::string& nameCell) {
  const ElementScratch& e = Lib.Element;
  std::string line;
  line.reserve(64);
  line += std::to_string(e.MemberNumber);
  line += "---";
  tt.Line(line);
  const int positions = Lib.PositionCount < kMaxPositions ? Lib.PositionCount : kMaxPositions;
  for (int s = 1; s <= positions; ++s) {
    const StationExtremes& x = e.Stations[static_cast<std::size_t>(s)];
    line.assign(2, ' ');
    AppendFixed(line, e.StationPos[static_cast<std::size_t>(s)], 2, 4, false);
    AppendCell(line, x.LongTerm[1], 3, 12);
    AppendCell(line, x.LongTerm[2], 3, 12);
    if (s == 1 || s == positions)
      AppendCell(line, x.LongTerm[3], 3, 12);
    else
      line.append(12, ' ');
    line += nameCell;
    tt.Line(line);
  }
}

// The two lines of the extreme table of one element.
void ExtremeLines(TextFileWriter& bdb) {
  const ElementScratch& e = Lib.Element;
  const int positions = Lib.PositionCount < kMaxPositions ? Lib.PositionCount : kMaxPositions;
  std::string line1, line2;
  line1.reserve(static_cast<std::size_t>(30 * std::max(positions, 0)));
  line2.reserve(static_cast<std::size_t>(30 * std::max(positions, 0)));
  for (int s = 1; s <= positions; ++s) {
    const auto& sets = e.Stations[static_cast<std::size_t>(s)].Sets;
    auto value = [&](int set, int q) {
      return static_cast<double>(sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(q)]);
    };
    const bool isFirst = s == 1, isLast = s == positions && !isFirst;
    const double sign = isFirst || isLast ? -1.0 : 1.0;
    const int n1 = isLast ? kNmax : kNmin, n2 = isLast ? kNmin : kNmax;
    const int q1 = isLast ? kQmin : kQmax, q2 = isLast ? kQmax : kQmin;
    const int m1 = isLast ? kMmin : kMmax, m2 = isLast ? kMmax : kMmin;
    AppendCell(line1, value(n1, kN), 3, 10);
    AppendCell(line2, value(n2, kN), 3, 10);
    AppendCell(line1, sign * value(q1, kQ), 3, 10);
    AppendCell(line2, sign * value(q2, kQ), 3, 10);
    AppendCell(line1, sign * value(m1, kM), 3, 10);
    AppendCell(line2, sign * value(m2, kM), 3, 10);
  }
  bdb.Line(line1);
  bdb.Line(line2);
}

void Commit(const TextFileWriter& w, const std::string& path) {
  const std::string why = w.Commit(path);
  if (!why.empty()) throw DesignIoError("cannot write " + path + ": " + why);
}

// The moment diagram of every station's force sets: the moment of the set's combination, under
// the same sign, at each station of the element.
void SetMomentDiagrams() {
  ElementScratch& e = Lib.Element;
  for (int s = 1; s <= kMaxPositions; ++s) {
    StationExtremes& x = e.Stations[static_cast<std::size_t>(s)];
    for (int r = 1; r <= kForceSetCount; ++r) {
      const std::size_t ri = static_cast<std::size_t>(r);
      auto& moments = x.SetMoments[ri];
      moments = {};
      const std::int32_t c = x.SetCombination[ri];
      if (c < 1 || static_cast<std::size_t>(c) > Lib.Combinations.Count()) continue;
      Knhomtai& comb = Lib.Combinations[static_cast<std::size_t>(c)];
      for (int t = 1; t <= kMaxPositions; ++t) {
        const auto& forces = e.Forces[static_cast<std::size_t>(t)];
        moments[static_cast<std::size_t>(t)] = CombinedValue(comb, x.SetSign[ri], [&](int k) {
          return forces[static_cast<std::size_t>(k)][static_cast<std::size_t>(kM)];
        });
      }
    }
  }
}

}  // namespace

void CombineElementStations() {
  for (int s = 1; s <= kMaxPositions; ++s) CombineStation(s);
  SetMomentDiagrams();
}

void CombineMemberForces() {
  TextFile out;
  errno = 0;
  if (!OpenStreamedTextFile(out, Lib.OutPath)) {
    const int code = errno != 0 ? errno : ENOENT;
    ShowMessageBox("Không mở được tệp tin: " + Lib.OutPath + " Mã lỗi:" + std::to_string(code));
    return;
  }

  BuildCombinations();
  if (Lib.Combinations.Empty())
    FailInput(
        "There is no load combination: the member forces cannot be combined (combination "
        "mode " +
        std::to_string(Lib.KthMode) + " of the model file's TOHOPTAI section).");
  const std::string longTermCell = PadLeft(" " + Lib.Combinations[LongTermIndex()].Name, 10);

  TextFileWriter tt, bdb;
  tt.Line("Nội lực tải trọng dài hạn");
  tt.Line("PT VT      Lực cắt       Mô men      Lực dọc     Tổ hợp");
  tt.Line("                 Q            M            N           ");

  bool anyElement = false;
  std::vector<bool> read(Lib.Members.Count() + 1, false);
  std::uint16_t index = 0;
  std::vector<PooledName> pooled(Lib.Combinations.Count() + 1);
  std::vector<bool> isPooled(pooled.size(), false);
  while (ReadNextElementForces(out, index)) {
    if (index == 0) continue;
    read[index] = true;
    CombineElementStations();
    if (!anyElement) WriteMemberForceReport();  // the continuous members come later: heading only
    anyElement = true;
    LongTermLines(tt, longTermCell);
    ExtremeLines(bdb);
    Kpt& member = Lib.Members[index];
    member.BracedMomentsSet = false;  // (made again from these forces before the checks)
    for (int p = 1; p <= kMaxPositions; ++p) {
      const StationExtremes& x = Lib.Element.Stations[static_cast<std::size_t>(p)];
      for (int r = 1; r <= kForceSetCount; ++r) {
        // (A set's name is its combination's: pooled once per combination.)
        const std::size_t ri = static_cast<std::size_t>(r);
        PooledName& name = member.GoverningNames[static_cast<std::size_t>(p)][ri];
        const std::int32_t c = x.SetCombination[ri];
        if (c < 1 || static_cast<std::size_t>(c) >= pooled.size()) {
          name = x.SetNames[ri];
          continue;
        }
        const auto ci = static_cast<std::size_t>(c);
        if (!isPooled[ci]) {
          pooled[ci] = x.SetNames[ri];
          isPooled[ci] = true;
        }
        name = pooled[ci];
      }
    }
    for (int p = 1; p <= kMaxPositions; ++p) {
      const StationExtremes& x = Lib.Element.Stations[static_cast<std::size_t>(p)];
      for (int r = 1; r <= kForceSetCount; ++r) {
        SetForces& set =
            member.GoverningForces[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
        for (int q = 1; q <= kN; ++q)
          set[static_cast<std::size_t>(q)] =
              x.Sets[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)];
        member.SetStationMoments[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)] =
            x.SetMoments[static_cast<std::size_t>(r)];
        member.SetCombination[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)] =
            x.SetCombination[static_cast<std::size_t>(r)];
        member.SetSign[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)] =
            x.SetSign[static_cast<std::size_t>(r)];
      }
    }
  }
  // A member without its forces would be checked with none: the output is empty, cut short or
  // not the output of this structure.
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    if (read[i]) continue;
    if (out.LineCount() == 0) FailInput(Lib.OutPath + ": the solver output is empty");
    FailInput(Lib.OutPath + ": the solver output holds no forces of element " +
              std::to_string(Lib.Members[i].Number));
  }
  Commit(tt, CompanionPath(".tt"));
  Commit(bdb, CompanionPath(".bdb"));
}

}  // namespace vek::dc
