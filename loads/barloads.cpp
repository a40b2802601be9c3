#include "loads/barloads.h"

#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "model/modelerrors.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

// The length of a bar for its distances; 0 when an end node is missing (no distance fits).
double LengthForDistances(const TGraphLine& bar) {
  try {
    return BarLength(bar);
  } catch (const ModelLookupError&) {
    return 0;
  }
}

// The load as it goes on one bar: absolute distances turned into fractions of its length.
// failed is the number of the first distance that does not fit (the message has been shown).
TBarLoad PlacedOn(const TGraphLine& bar, const TBarLoad& load, const BarLoadPlacement& placement,
                  int& failed) {
  failed = 0;
  TBarLoad placed = load;
  if (!placement.Absolute || placement.DistanceCount <= 0) return placed;
  std::array<double, 4> d{};
  for (int i = 1; i <= placement.DistanceCount && i <= 4; ++i)
    d[static_cast<std::size_t>(i - 1)] = load.Pos(i);
  std::array<double, 4> r{};
  DistancesToRatiosOfLength(LengthForDistances(bar), r[0], r[1], r[2], r[3], failed, d[0], d[1],
                            d[2], d[3]);
  if (failed != 0) return placed;
  for (int i = 1; i <= placement.DistanceCount && i <= 4; ++i)
    placed.Pos(i) = r[static_cast<std::size_t>(i - 1)];
  return placed;
}

TBarLoadKind DirectionKind(LoadDirection direction, TBarLoadKind local1, TBarLoadKind globalX) {
  const int d = static_cast<int>(direction);
  return static_cast<TBarLoadKind>(d < 3 ? local1 + d : globalX + (d - 3));
}

}  // namespace

BarLoadOutcome ApplyBarLoad(int loadCase, BarLoadAction action, const TBarLoad& load,
                            const BarLoadPlacement& placement) {
  TModel& m = Model();
  BarLoadOutcome outcome;
  // Check every selected bar first; keep the load each one gets.
  std::vector<std::pair<std::size_t, TBarLoad>> planned;
  for (std::size_t b = 0; b < m.Bars.size(); ++b) {
    const TGraphLine& bar = m.Bars[b];
    if (bar.Selected == 0) continue;
    TBarLoad placed;
    if (action != BarLoadAction::Erase) {
      int failed = 0;
      placed = PlacedOn(bar, load, placement, failed);
      if (failed != 0) {
        outcome.Ok = false;
        outcome.FailedDistance = failed;
        return outcome;
      }
      if (action == BarLoadAction::Add && bar.Loads[loadCase].full()) {
        ShowMessageBox(GetText(kTextBarLoadsFull) + std::to_string(bar.Number));
        outcome.Ok = false;
        outcome.Full = true;
        return outcome;
      }
    }
    planned.emplace_back(b, placed);
  }
  for (const auto& [b, placed] : planned) {
    TGraphLine& bar = m.Bars[b];
    TBarLoadList& list = bar.Loads[loadCase];
    switch (action) {
      case BarLoadAction::Add: list.push_back(placed); break;
      case BarLoadAction::Replace:
        list.clear();
        list.push_back(placed);
        break;
      case BarLoadAction::Erase: list.clear(); break;
    }
    bar.Selected = 0;
  }
  return outcome;
}

TBarLoad PointLoad(bool moment, LoadDirection direction, const std::array<double, 4>& distances,
                   const std::array<double, 4>& values) {
  TBarLoad l;
  l.Kind = moment ? DirectionKind(direction, 4, 10) : DirectionKind(direction, 1, 7);
  for (int i = 1; i <= 4; ++i) {
    l.Pos(i) = distances[static_cast<std::size_t>(i - 1)];
    l.Val(i) = values[static_cast<std::size_t>(i - 1)];
  }
  return l;
}

TBarLoad PiecewiseLoad(LoadDirection direction, const std::array<double, 4>& distances,
                       const std::array<double, 4>& ordinates) {
  TBarLoad l = PointLoad(false, direction, distances, ordinates);
  l.Kind = DirectionKind(direction, 15, 18);
  return l;
}

TBarLoad UniformLoad(bool global, double start, double end, const std::array<double, 3>& q) {
  TBarLoad l;
  l.Kind = global ? kLoadUniformGlobal : kLoadUniformLocal;
  l.Pos1 = start;
  l.Pos2 = end;
  l.Val1 = q[0];
  l.Val2 = q[1];
  l.Val3 = q[2];
  return l;
}

TBarLoad SelfWeightLoad(const std::array<double, 3>& factors) {
  TBarLoad l;
  l.Kind = kLoadSelfWeight;
  l.Val1 = factors[0];
  l.Val2 = factors[1];
  l.Val3 = factors[2];
  return l;
}

std::vector<std::string> LoadCaseChoiceLines(int blanks) {
  const TModel& m = Model();
  std::vector<std::string> lines;
  for (int c = 1; c <= std::min(m.LoadCaseCount, kMaxLoadCases); ++c) {
    const TLoadCase& lc = m.LoadCases[c];
    if (lc.Name.empty())
      lines.push_back(std::string(static_cast<std::size_t>(blanks), ' ') + std::to_string(c));
    else
      lines.push_back(" " + lc.Name + (lc.CraneBar != 0 ? std::to_string(lc.CraneBar) : ""));
  }
  return lines;
}

int InitialChosenCase() {
  const TModel& m = Model();
  const int count = std::min(m.LoadCaseCount, kMaxLoadCases);
  if (m.CurrentLoadCase >= 1 && m.CurrentLoadCase <= count) return m.CurrentLoadCase;
  return count > 0 ? 1 : 0;
}

}  // namespace vek
