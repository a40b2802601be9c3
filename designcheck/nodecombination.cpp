#include "designcheck/nodecombination.h"

#include <utility>

#include "designcheck/combinations.h"
#include "designcheck/datamodel.h"

namespace vek::dc {
namespace {

// Runs fn(record) for every combined record of the combinations in list order: one per
// combination, two (plus, then minus) for a combination with SRSS terms.
template <class Record, class Combine, class Fn>
void ForEachCombined(Combine combine, Fn fn) {
  for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c) {
    Knhomtai& comb = Lib.Combinations[c];
    for (int variant = 1; variant <= CombinationSignCount(comb); ++variant) {
      Record r = combine(comb, CombinationSign(variant));
      r.Name = comb.Name;
      fn(r);
    }
  }
}

// Keeps in extremes[maxSlot] the record with the largest value and in extremes[minSlot] the one
// with the smallest; the first record fills both, equal values keep the earlier record.
template <class Record, class Value>
void Keep(Slots<Record, 6>& extremes, const Record& r, bool first, int maxSlot, int minSlot,
          Value value) {
  Record& hi = extremes[static_cast<std::size_t>(maxSlot)];
  Record& lo = extremes[static_cast<std::size_t>(minSlot)];
  if (first || value(r) > value(hi)) hi = r;
  if (first || value(r) < value(lo)) lo = r;
}

float Dx(const Kcvi& d) { return d.Dx; }
float Dy(const Kcvi& d) { return d.Dy; }
float Rz(const Kcvi& d) { return d.Rz; }
float F1(const KPhanLuc& r) { return r.F1; }
float F3(const KPhanLuc& r) { return r.F3; }
float M2(const KPhanLuc& r) { return r.M2; }

}  // namespace

void CombineNodeDisplacements() {
  for (std::size_t i = 1; i <= Lib.Nodes.Count(); ++i) {
    Knut& node = Lib.Nodes[i];
    node.Extremes = {};
    bool first = true;
    ForEachCombined<Kcvi>(
        [&](Knhomtai& comb, int sign) {
          Kcvi d;
          auto at = [&](int k) -> const Kcvi& {
            return std::as_const(node.Cases)[static_cast<std::size_t>(k)];
          };
          d.Dx = CombinedValue(comb, sign, [&](int k) { return at(k).Dx; });
          d.Dy = CombinedValue(comb, sign, [&](int k) { return at(k).Dy; });
          d.Rz = CombinedValue(comb, sign, [&](int k) { return at(k).Rz; });
          return d;
        },
        [&](const Kcvi& d) {
          Keep(node.Extremes, d, first, kDxMax, kDxMin, Dx);
          Keep(node.Extremes, d, first, kDyMax, kDyMin, Dy);
          Keep(node.Extremes, d, first, kRzMax, kRzMin, Rz);
          first = false;
        });
  }

  // Over the structure: the node whose extreme is the largest (smallest); the earlier node of
  // equal values.
  auto& x = Lib.DisplacementExtremes;
  x = {};
  for (std::size_t i = 1; i <= Lib.Nodes.Count(); ++i) {
    const Knut& node = Lib.Nodes[i];
    const bool first = i == 1;
    auto take = [&](int slot, float (*value)(const Kcvi&), bool larger) {
      const Kcvi& d = node.Extremes[static_cast<std::size_t>(slot)];
      KCVNut& e = x[static_cast<std::size_t>(slot)];
      const float v = value(d);
      const float held = slot <= kDxMin ? e.Dx : slot <= kDyMin ? e.Dy : e.Rz;
      if (!first && !(larger ? v > held : v < held)) return;
      e = KCVNut{};
      e.Node = static_cast<std::uint16_t>(node.Number);
      if (slot <= kDxMin)
        e.Dx = v;
      else if (slot <= kDyMin)
        e.Dy = v;
      else
        e.Rz = v;
      e.Name = d.Name;
    };
    take(kDxMax, Dx, true);
    take(kDxMin, Dx, false);
    take(kDyMax, Dy, true);
    take(kDyMin, Dy, false);
    take(kRzMax, Rz, true);
    take(kRzMin, Rz, false);
  }
}

void CombineReactions() {
  for (std::size_t j = 1; j <= Lib.Supports.Count(); ++j) {
    Kpls& support = Lib.Supports[j];
    support.Extremes = {};
    const std::size_t cases = support.Cases.Count();
    auto at = [&](int k) -> const KPhanLuc& {
      // A support lists the load cases of the analysis; a term beyond them reads zeros.
      return support.Cases[static_cast<std::size_t>(k) <= cases ? static_cast<std::size_t>(k) : 0];
    };
    bool first = true;
    ForEachCombined<KPhanLuc>(
        [&](Knhomtai& comb, int sign) {
          KPhanLuc r;
          r.F1 = CombinedValue(comb, sign, [&](int k) { return at(k).F1; });
          r.F3 = CombinedValue(comb, sign, [&](int k) { return at(k).F3; });
          r.M2 = CombinedValue(comb, sign, [&](int k) { return at(k).M2; });
          return r;
        },
        [&](const KPhanLuc& r) {
          Keep(support.Extremes, r, first, kF1Max, kF1Min, F1);
          Keep(support.Extremes, r, first, kF3Max, kF3Min, F3);
          Keep(support.Extremes, r, first, kM2Max, kM2Min, M2);
          first = false;
        });
  }
}

}  // namespace vek::dc
