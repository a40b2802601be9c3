#include "input/bardivision.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "common/messagesink.h"
#include "common/texts.h"
#include "model/modelchange.h"
#include "model/modelupkeep.h"
#include "model/structurecodes.h"

namespace vek {

namespace {

constexpr double kCoincide = 1e-5;
constexpr int kTextLengthsTooLong = 4014;
constexpr std::size_t kMaxStationCuts = 4;

TPoint3D PointOf(const TGraphPoint& n) { return {n.X, n.Y, n.Z}; }

// The point as a node stores it (single precision).
TPoint3D Stored(const TPoint3D& p) {
  return {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z)};
}

bool Coincide(const TPoint3D& a, const TPoint3D& b) {
  return std::fabs(a.X - b.X) < kCoincide && std::fabs(a.Y - b.Y) < kCoincide &&
         std::fabs(a.Z - b.Z) < kCoincide;
}

// The node standing at p: the last one in Nodes within 1e-5.
std::optional<std::uint16_t> NodeStandingAt(const TModel& m, const TPoint3D& p) {
  for (std::size_t i = m.Nodes.size(); i-- > 0;)
    if (Coincide(PointOf(m.Nodes[i]), p)) return m.Nodes[i].Number;
  return std::nullopt;
}

std::uint16_t NewNodeAt(TModel& m, const TPoint3D& p) {
  if (m.LastNodeNumber >= kMaxNumber) throw ModelLimitError("node numbers are used up to 65535");
  TGraphPoint node = MakeNode(p.X, p.Y, p.Z);
  node.Number = ++m.LastNodeNumber;
  ResetNodeRecord(node);
  m.Nodes.push_back(std::move(node));
  return m.LastNodeNumber;
}

// The point at fraction t of the way from s to e.
TPoint3D Along(const TPoint3D& s, const TPoint3D& e, double t) {
  return {s.X + (e.X - s.X) * t, s.Y + (e.Y - s.Y) * t, s.Z + (e.Z - s.Z) * t};
}

bool IsCraneBar(const TGraphLine& bar) { return bar.StartCode == kCraneRunwayBar; }

// Runs a division on a copy of the global model and keeps the copy only when it went through.
template <class Divide>
bool InWorkingCopy(Divide&& divide) {
  TModel work = Model();
  try {
    divide(work);
  } catch (const CraneBarDivisionError&) {
    ShowMessageBox(GetText(kTextCraneBarNotDivided));
    return false;
  } catch (const ModelLimitError&) {
    ShowMessageBox(GetText(kTextNumbersUsedUp));
    return false;
  }
  Model() = std::move(work);
  // The working copy's edits are reported once it has taken the model's place.
  if (Model().Modified) ModelChanged();
  return true;
}

// What the marked stations of one bar give: the number of pieces (1 + marks), whether a mark
// stands at an end of the bar, whether the bar fails, and the fractions of the cuts.
struct StationMarks {
  std::size_t count = 1;
  bool atEnd = false;
  bool failed = false;
  std::vector<double> cuts;
};

StationMarks ReadStationMarks(const TModel& m, const TGraphLine& bar) {
  StationMarks s;
  const std::vector<std::uint8_t>& flags = bar.SectionPointFlags;
  if (flags.empty()) return s;
  const double length = BarLength(m, bar);
  const std::size_t last = flags.size() - 1;
  // n, the last station; a list of fewer than two stations has no place inside the bar.
  const std::size_t stations = bar.SectionPoints.size();
  const std::size_t n = stations > 0 ? stations - 1 : 0;
  double lengthSoFar = 0;
  for (std::size_t h = 0; h <= last; ++h) {
    if (flags[h] == 0) continue;
    ++s.count;
    if (h == 0 || h == last || h == n) s.atEnd = s.failed = true;
    if (n == 0 || h > n || s.count > kMaxStationCuts + 1) {
      s.failed = true;
      continue;
    }
    const double piece = static_cast<double>(h) * length / static_cast<double>(n) - lengthSoFar;
    if (!(piece > 0)) s.failed = true;
    lengthSoFar += piece;
    s.cuts.push_back(static_cast<double>(h) / static_cast<double>(n));
  }
  if (lengthSoFar - length > 0) s.failed = true;
  return s;
}

}  // namespace

std::size_t DivideBarAtPoints(TModel& m, std::size_t index, const std::vector<TPoint3D>& points) {
  const TGraphLine source = m.Bars.at(index);
  const TPoint3D end = PointOf(EndNodeOf(m, source));
  TPoint3D previous = PointOf(StartNodeOf(m, source));
  std::vector<std::uint16_t> cuts;
  for (const TPoint3D& point : points) {
    const TPoint3D p = Stored(point);
    if (Coincide(p, previous) || Coincide(p, end)) continue;
    if (IsCraneBar(source))
      throw CraneBarDivisionError("bar " + std::to_string(source.Number) +
                                  " is a crane runway beam");
    const std::optional<std::uint16_t> standing = NodeStandingAt(m, p);
    cuts.push_back(standing ? *standing : NewNodeAt(m, p));
    previous = PointOf(m.Nodes[NodeIndexByNumber(m, cuts.back())]);
  }
  if (cuts.empty()) return 0;

  m.Bars[index].EndNode = cuts.front();
  SplitBarLoads(m, source, m.Bars[index]);
  for (std::size_t e = 1; e <= cuts.size(); ++e) {
    if (m.LastBarNumber >= kMaxNumber) throw ModelLimitError("bar numbers are used up to 65535");
    TGraphLine piece = source;
    piece.Number = ++m.LastBarNumber;
    piece.StartNode = cuts[e - 1];
    piece.EndNode = e < cuts.size() ? cuts[e] : source.EndNode;
    SplitBarLoads(m, source, piece);
    m.Bars.push_back(std::move(piece));
  }
  return cuts.size();
}

bool DivideSelectedBars(int segments, const std::vector<double>& lengths) {
  if (segments < 2) return false;
  const TModel& g = Model();
  std::size_t selected = 0;
  for (const TGraphLine& bar : g.Bars) {
    if (bar.Selected == 0) continue;
    ++selected;
    if (IsCraneBar(bar)) {
      ShowMessageBox(GetText(kTextCraneBarNotDivided));
      return false;
    }
  }
  double total = 0;
  for (double l : lengths) total += l;
  if (!lengths.empty())
    for (const TGraphLine& bar : g.Bars)
      if (bar.Selected != 0 && BarLength(g, bar) - total < kCoincide) {
        ShowMessageBox(GetText(kTextLengthsTooLong));
        return false;
      }
  // Room for the new numbers (a division point on an existing node takes no new node number).
  const auto pieces = static_cast<unsigned long long>(segments - 1) * selected;
  if (pieces > static_cast<unsigned long long>(kMaxNumber - g.LastBarNumber)) {
    ShowMessageBox(GetText(kTextNumbersUsedUp));
    return false;
  }

  return InWorkingCopy([&](TModel& m) {
    const std::size_t existing = m.Bars.size();
    for (std::size_t i = 0; i < existing; ++i) {
      if (m.Bars[i].Selected == 0) continue;
      ModelChanged(m);
      const TPoint3D s = PointOf(StartNodeOf(m, m.Bars[i]));
      const TPoint3D e = PointOf(EndNodeOf(m, m.Bars[i]));
      const double length = PointDistance(s, e);
      std::vector<TPoint3D> points;
      double along = 0;
      for (int k = 1; k < segments; ++k) {
        if (lengths.empty()) {
          points.push_back(Along(s, e, static_cast<double>(k) / segments));
        } else {
          along += lengths[static_cast<std::size_t>(k - 1)];
          points.push_back(Along(s, e, along / length));
        }
      }
      DivideBarAtPoints(m, i, points);
    }
  });
}

bool DivideBarsAtIntersections() {
  const TModel& g = Model();
  std::vector<TPoint3D> crossings;
  for (std::size_t i = 0; i + 1 < g.Bars.size(); ++i) {
    if (g.Bars[i].Selected == 0) continue;
    for (std::size_t j = i + 1; j < g.Bars.size(); ++j) {
      if (g.Bars[j].Selected == 0) continue;
      float x = 0, y = 0, z = 0;
      if (IntersectBars(i, j, x, y, z)) crossings.push_back({x, y, z});
    }
  }
  // A crane runway beam that only lies through a crossing is left whole; a selected one that a
  // crossing would cut stops the command.
  std::vector<bool> leftWhole;
  for (const TGraphLine& bar : g.Bars) leftWhole.push_back(IsCraneBar(bar) && bar.Selected == 0);
  bool changed = false;
  const bool done = InWorkingCopy([&](TModel& m) {
    for (TGraphLine& bar : m.Bars) bar.Selected = 0;
    for (const TPoint3D& p : crossings) {
      const std::size_t existing = m.Bars.size();
      for (std::size_t k = 0; k < existing; ++k) {
        if (k < leftWhole.size() && leftWhole[k]) continue;
        const TGraphPoint& s = StartNodeOf(m, m.Bars[k]);
        const TGraphPoint& e = EndNodeOf(m, m.Bars[k]);
        const auto px = static_cast<float>(p.X), py = static_cast<float>(p.Y),
                   pz = static_cast<float>(p.Z);
        if (!IsPointOnLine3D(px, py, pz, s.X, s.Y, s.Z, e.X, e.Y, e.Z)) continue;
        const auto between = [](double a, double b, double c) { return (a - c) * (b - c) < 0; };
        if (!between(s.X, e.X, px) && !between(s.Y, e.Y, py) && !between(s.Z, e.Z, pz)) continue;
        ModelChanged(m);
        changed = DivideBarAtPoints(m, k, {p}) > 0 || changed;
      }
    }
  });
  return done && changed;
}

bool DivideBarsAtSectionStations() {
  const TModel& g = Model();
  for (const TGraphLine& bar : g.Bars) {
    if (bar.Selected == 0) continue;
    const StationMarks s = ReadStationMarks(g, bar);
    if (!s.failed) continue;
    ShowMessageBox(s.count > kMaxStationCuts + 1 ? kMsgTooManyStations
                   : s.atEnd                     ? kMsgStationAtBarEnd
                                                 : kMsgRecomputeFirst);
    return false;
  }
  const bool done = InWorkingCopy([](TModel& m) {
    const std::size_t existing = m.Bars.size();
    for (std::size_t i = 0; i < existing; ++i) {
      if (m.Bars[i].Selected == 0) continue;
      const StationMarks s = ReadStationMarks(m, m.Bars[i]);
      m.Bars[i].Selected = 0;
      ModelChanged(m);
      if (s.cuts.empty()) continue;
      const TPoint3D a = PointOf(StartNodeOf(m, m.Bars[i]));
      const TPoint3D b = PointOf(EndNodeOf(m, m.Bars[i]));
      std::vector<TPoint3D> points;
      for (double t : s.cuts) points.push_back(Along(a, b, t));
      DivideBarAtPoints(m, i, points);
    }
  });
  if (!done) return false;
  Program().ShowSectionLines = 0;
  return true;
}

}  // namespace vek
