#include "run/members.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>


namespace vek {

namespace {

constexpr Extended kCollinear = 0.0001L;
constexpr Extended kVertical = 1e-5L;

// Look-ups over the bars of Frames, made once per step.
class BarIndex {
 public:
  explicit BarIndex(const TTructure& model) : model_(model) {
    for (const TJoint& j : model.Joints) joints_[j.Number] = &j;  // the last of a number wins
    const auto& frames = model.Frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      firstOfNumber_.emplace(frames[i].Number, i);
      atJoint_[frames[i].StartJoint].push_back(i);
      if (frames[i].EndJoint != frames[i].StartJoint) atJoint_[frames[i].EndJoint].push_back(i);
    }
    for (std::size_t k = 0; k < model.CraneBeamJoints.size(); ++k)
      craneJoints_.insert(model.CraneBeamJoints[k]);
    restraintPoints_.insert(model.RestraintPoints.begin(), model.RestraintPoints.end());
  }

  const TJoint* Joint(std::int32_t number) const {
    const auto it = joints_.find(number);
    return it == joints_.end() ? nullptr : it->second;
  }

  // Positions in Frames of the bars that start or end at the joint, in Frames order.
  const std::vector<std::size_t>& BarsAt(std::int32_t joint) const {
    static const std::vector<std::size_t> none;
    const auto it = atJoint_.find(joint);
    return it == atJoint_.end() ? none : it->second;
  }

  bool IsVertical(std::int32_t number) const {
    const auto it = firstOfNumber_.find(number);
    if (it == firstOfNumber_.end()) return false;
    const TFrame& f = model_.Frames[it->second];
    const TJoint* a = Joint(f.StartJoint);
    const TJoint* b = Joint(f.EndJoint);
    return a && b && std::fabs(a->Coords[0] - b->Coords[0]) < kVertical &&
           std::fabs(a->Coords[1] - b->Coords[1]) < kVertical;
  }

  bool Continues(std::int32_t number) const {
    const auto cached = continues_.find(number);
    if (cached != continues_.end()) return cached->second;
    const bool result = ComputeContinues(number);
    continues_.emplace(number, result);
    return result;
  }

  bool Collinear(const TFrame& p, const TFrame& q) const {
    const TJoint* a = Joint(p.StartJoint);
    const TJoint* b = Joint(p.EndJoint);
    const TJoint* c = Joint(q.StartJoint);
    const TJoint* d = Joint(q.EndJoint);
    if (!a || !b || !c || !d) return false;
    return CollinearityMeasure(*a, *b, *c) < kCollinear &&
           CollinearityMeasure(*a, *b, *d) < kCollinear;
  }

 private:
  bool ComputeContinues(std::int32_t number) const {
    if (restraintPoints_.count(number) != 0) return false;
    if (craneJoints_.count(number)) return false;
    const auto& bars = BarsAt(number);
    if (bars.size() == 2) return true;
    if (bars.size() < 2) return false;
    const TJoint* here = Joint(number);
    for (std::size_t i : bars) {
      const TFrame& f = model_.Frames[i];
      if (!IsVertical(f.Number)) continue;
      const TJoint* other = Joint(f.StartJoint == number ? f.EndJoint : f.StartJoint);
      if (here && other && other->Coords[2] < here->Coords[2]) return false;  // column below
    }
    return true;
  }

  const TTructure& model_;
  std::unordered_map<std::int32_t, const TJoint*> joints_;
  std::unordered_map<std::int32_t, std::size_t> firstOfNumber_;
  std::unordered_map<std::int32_t, std::vector<std::size_t>> atJoint_;
  std::unordered_set<std::int32_t> craneJoints_;
  std::unordered_set<std::int32_t> restraintPoints_;
  mutable std::unordered_map<std::int32_t, bool> continues_;
};

std::int32_t OtherJoint(const TFrame& f, std::int32_t joint) {
  return f.StartJoint == joint ? f.EndJoint : f.StartJoint;
}

// The next bar of a chain through `joint` after bar `current` (positions in Frames).
std::optional<std::size_t> FindNextBar(const TTructure& model, const BarIndex& index,
                                       const std::vector<bool>& inMember, std::size_t current,
                                       std::int32_t joint) {
  if (!index.Continues(joint)) return std::nullopt;
  const TFrame& p = model.Frames[current];
  for (std::size_t i : index.BarsAt(joint)) {
    const TFrame& q = model.Frames[i];
    // A bar already in a member is passed over like the current bar itself, so no bar joins two
    // members and a chain cannot run round forever.
    if (SameBar(p, q) || inMember[i]) continue;
    if (index.Collinear(p, q)) return i;
  }
  return std::nullopt;
}

void ReverseFrame(TFrame& f) {
  std::swap(f.StartJoint, f.EndJoint);
  std::swap(f.StartRelease, f.EndRelease);
  std::swap(f.StartSection, f.EndSection);
}

// Puts the bars of a member in chain order and turns the bars that point against the member's
// direction. Returns the numbers of the bars turned round.
std::vector<std::int32_t> OrderChain(TTotalFrame& member) {
  auto& bars = member.ChainBars;
  const std::size_t n = bars.size();
  if (n < 2) return {};
  std::map<std::int32_t, std::vector<std::size_t>> atJoint;
  for (std::size_t i = 0; i < n; ++i) {
    atJoint[bars[i].StartJoint].push_back(i);
    if (bars[i].EndJoint != bars[i].StartJoint) atJoint[bars[i].EndJoint].push_back(i);
  }
  // A chain end: the first bar with a joint that no other bar of the member shares.
  std::optional<std::size_t> first;
  std::int32_t entry = 0;
  for (std::size_t i = 0; i < n && !first; ++i) {
    if (atJoint[bars[i].StartJoint].size() == 1) {
      first = i;
      entry = bars[i].StartJoint;
    } else if (atJoint[bars[i].EndJoint].size() == 1) {
      first = i;
      entry = bars[i].EndJoint;
    }
  }
  if (!first) return {};  // no free end: the order stays as found

  std::vector<std::size_t> order;
  std::vector<bool> forward;  // the bar runs in the walking direction
  std::vector<bool> visited(n, false);
  std::optional<std::size_t> cur = first;
  while (cur) {
    visited[*cur] = true;
    order.push_back(*cur);
    forward.push_back(bars[*cur].StartJoint == entry);
    entry = OtherJoint(bars[*cur], entry);
    cur.reset();
    for (std::size_t i : atJoint[entry])
      if (!visited[i]) {
        cur = i;
        break;
      }
  }
  if (order.size() != n) return {};  // not a simple chain: the order stays as found

  const auto forwardCount = static_cast<std::size_t>(std::count(forward.begin(), forward.end(), true));
  const std::size_t seedAt =
      static_cast<std::size_t>(std::find(order.begin(), order.end(), 0) - order.begin());
  if (forwardCount * 2 < n || (forwardCount * 2 == n && !forward[seedAt])) {
    std::reverse(order.begin(), order.end());
    std::reverse(forward.begin(), forward.end());
    forward.flip();
  }

  std::vector<TFrame> ordered;
  ordered.reserve(n);
  std::vector<std::int32_t> turned;
  for (std::size_t k = 0; k < n; ++k) {
    ordered.push_back(std::move(bars[order[k]]));
    if (!forward[k]) {
      ReverseFrame(ordered.back());
      turned.push_back(ordered.back().Number);
    }
  }
  bars = std::move(ordered);
  return turned;
}

bool IsLocalAxis1Or3(const std::string& direction) {
  return direction == "U1" || direction == "U3";
}

// The loads of a bar turned round: positions mirrored, components along and about the local
// axes 1 and 3 (which turn with the bar; axis 2 does not) reversed.
void TurnBarLoads(TTructure& model, const std::unordered_set<std::int32_t>& turned) {
  if (turned.empty()) return;
  for (TLoad& load : model.Loads) {
    for (TConcentrated& c : load.Concentrated) {
      if (!turned.count(c.Bar)) continue;
      c.Distance = 1 - c.Distance;
      if (c.Axes == kLocalAxes)
        for (std::size_t i : {0u, 2u, 3u, 5u}) c.Values[i] = -c.Values[i];
    }
    for (TDistributed& d : load.Distributed) {
      if (!turned.count(d.Bar)) continue;
      const Extended start = 1 - d.EndDistance, end = 1 - d.StartDistance;
      const Extended startValue = d.EndValue, endValue = d.StartValue;
      const Extended sign = IsLocalAxis1Or3(d.Direction) ? -1 : 1;
      d.StartDistance = start;
      d.EndDistance = end;
      d.StartValue = sign * startValue;
      d.EndValue = sign * endValue;
    }
  }
}

// The interval of a relative position among n equal intervals: the last i with i/n <= d (so a
// position on a boundary belongs to the later interval), 0 for positions before the start.
std::size_t IntervalOf(Extended d, std::size_t n) {
  std::size_t i = 0;
  while (i + 1 < n && static_cast<Extended>(i + 1) / static_cast<Extended>(n) <= d) ++i;
  return i;
}

Extended Boundary(std::size_t k, std::size_t n) {
  return static_cast<Extended>(k) / static_cast<Extended>(n);
}

Extended Relative(Extended d, std::size_t i, std::size_t n) {
  return (d - Boundary(i, n)) / (Boundary(i + 1, n) - Boundary(i, n));
}

void MapConcentratedLoad(TConcentrated& c, const std::vector<std::int32_t>& split) {
  const std::size_t n = split.size();
  const std::size_t i = IntervalOf(c.Distance, n);
  c.Bar = split[i];
  c.Distance = Relative(c.Distance, i, n);
}

// Cuts a distributed load into one piece per element it covers: the first piece replaces the
// load, the others are added to `appended` in order.
void SplitDistributedLoad(TDistributed& d, const std::vector<std::int32_t>& split,
                          std::vector<TDistributed>& appended) {
  if (d.StartDistance > d.EndDistance) {
    // Given end first: the same load (each value stays at its own position).
    std::swap(d.StartDistance, d.EndDistance);
    std::swap(d.StartValue, d.EndValue);
  }
  const std::size_t n = split.size();
  const TDistributed original = d;
  const Extended length = original.EndDistance - original.StartDistance;
  auto valueAt = [&](std::size_t k) -> Extended {  // the load's value at boundary k
    if (length == 0) return 0;
    return original.StartValue + (original.EndValue - original.StartValue) *
                                     (Boundary(k, n) - original.StartDistance) / length;
  };
  const std::size_t s = IntervalOf(d.StartDistance, n);
  const std::size_t e = IntervalOf(d.EndDistance, n);
  if (s == e) {
    d.Bar = split[s];
    d.StartDistance = Relative(d.StartDistance, s, n);
    d.EndDistance = Relative(d.EndDistance, s, n);
    return;
  }
  for (std::size_t j = s + 1; j < e; ++j) {
    TDistributed piece = original;
    piece.Bar = split[j];
    piece.StartDistance = 0;
    piece.EndDistance = 1;
    piece.StartValue = valueAt(j);
    piece.EndValue = valueAt(j + 1);
    appended.push_back(std::move(piece));
  }
  TDistributed last = original;
  last.Bar = split[e];
  last.StartDistance = 0;
  last.EndDistance = Relative(original.EndDistance, e, n);
  last.StartValue = valueAt(e);
  appended.push_back(std::move(last));

  d.Bar = split[s];
  d.StartDistance = Relative(original.StartDistance, s, n);
  d.EndDistance = 1;
  d.EndValue = valueAt(s + 1);
}

// Moves the bar loads of every case onto the elements, while Frames still holds the bars.
void RedistributeLoads(TTructure& model) {
  std::unordered_map<std::int32_t, const std::vector<std::int32_t>*> splits;
  for (const TFrame& f : model.Frames) splits[f.Number] = &f.SplitElements;  // the last wins
  auto splitOf = [&](std::int32_t bar) -> const std::vector<std::int32_t>* {
    const auto it = splits.find(bar);
    if (it == splits.end() || it->second->empty()) return nullptr;
    return it->second;
  };
  for (TLoad& load : model.Loads) {
    std::vector<TConcentrated> concentrated;
    concentrated.reserve(load.Concentrated.size());
    for (TConcentrated& c : load.Concentrated) {
      const auto* split = splitOf(c.Bar);
      if (!split) continue;  // a bar left out of the analysis: the load goes nowhere
      MapConcentratedLoad(c, *split);
      concentrated.push_back(std::move(c));
    }
    load.Concentrated = std::move(concentrated);

    std::vector<TDistributed> distributed, appended;
    distributed.reserve(load.Distributed.size());
    for (TDistributed& d : load.Distributed) {
      const auto* split = splitOf(d.Bar);
      if (!split) continue;
      SplitDistributedLoad(d, *split, appended);
      distributed.push_back(std::move(d));
    }
    for (TDistributed& d : appended) distributed.push_back(std::move(d));
    load.Distributed = std::move(distributed);

    std::erase_if(load.Gravity, [&](const TSelfWeight& w) { return !splitOf(w.Bar); });
  }
}

}  // namespace

std::int32_t ElementsPerBar(std::int32_t segmentsPerMember, std::int32_t barCount) {
  if (barCount <= 0) return 0;
  return static_cast<std::int32_t>(
      std::nearbyint(static_cast<double>(segmentsPerMember) / static_cast<double>(barCount)));
}

Extended CollinearityMeasure(const TJoint& a, const TJoint& b, const TJoint& c) {
  const Extended u[3] = {c.Coords[0] - a.Coords[0], c.Coords[1] - a.Coords[1],
                         c.Coords[2] - a.Coords[2]};
  const Extended v[3] = {a.Coords[0] - b.Coords[0], a.Coords[1] - b.Coords[1],
                         a.Coords[2] - b.Coords[2]};
  const Extended x = u[1] * v[2] - u[2] * v[1];
  const Extended y = u[2] * v[0] - u[0] * v[2];
  const Extended z = u[0] * v[1] - u[1] * v[0];
  return x * x + y * y + z * z;
}

bool BarsCollinear(const TTructure& model, const TFrame& p, const TFrame& q) {
  return BarIndex(model).Collinear(p, q);
}

bool SameBar(const TFrame& p, const TFrame& q) {
  return (p.StartJoint == q.StartJoint && p.EndJoint == q.EndJoint) ||
         (p.StartJoint == q.EndJoint && p.EndJoint == q.StartJoint);
}

bool JointContinues(const TTructure& model, std::int32_t number) {
  return BarIndex(model).Continues(number);
}

void BuildMembers(TTructure& model) {
  model.Members.clear();
  const BarIndex index(model);
  const auto& frames = model.Frames;
  std::vector<bool> inMember(frames.size(), false);
  for (std::size_t seed = 0; seed < frames.size(); ++seed) {
    if (inMember[seed]) continue;
    TTotalFrame& member = model.Members.emplace_back();
    member.ChainBars.push_back(frames[seed]);
    inMember[seed] = true;
    std::size_t forwardBar = seed, backwardBar = seed;
    std::int32_t forwardJoint = frames[seed].EndJoint, backwardJoint = frames[seed].StartJoint;
    for (bool grew = true; grew;) {
      grew = false;
      for (auto [bar, joint] : {std::pair{&forwardBar, &forwardJoint},
                                std::pair{&backwardBar, &backwardJoint}}) {
        const auto next = FindNextBar(model, index, inMember, *bar, *joint);
        if (!next) continue;
        member.ChainBars.push_back(frames[*next]);
        inMember[*next] = true;
        *joint = OtherJoint(frames[*next], *joint);
        *bar = *next;
        grew = true;
      }
    }
  }
}

NumbersBeyond FirstNumbersBeyond(const TTructure& model, std::int32_t limit) {
  NumbersBeyond beyond;
  std::int64_t lastJoint = 0, lastElement = 0, added = 0;
  for (const TJoint& j : model.Joints) {
    lastJoint = std::max<std::int64_t>(lastJoint, j.Number);
    if (j.Number > limit && !beyond.joint) beyond.joint = j.Number;
  }
  for (const TFrame& f : model.Frames) {
    lastElement = std::max<std::int64_t>(lastElement, f.Number);
    if (f.Number > limit && !beyond.element) beyond.element = f.Number;
  }
  for (const TTotalFrame& member : model.Members) {
    const std::int32_t m =
        ElementsPerBar(model.SegmentsPerMember, static_cast<std::int32_t>(member.ChainBars.size()));
    if (m > 1)
      added += std::int64_t{m - 1} * static_cast<std::int64_t>(member.ChainBars.size());
  }
  // Each bar divided into m elements adds m - 1 joints and m - 1 elements, numbered on from the
  // largest numbers of the model.
  if (!beyond.joint && lastJoint + added > limit) beyond.joint = limit + 1;
  if (!beyond.element && lastElement + added > limit) beyond.element = limit + 1;
  return beyond;
}

void DivideMembers(TTructure& model) {
  model.MaxJoint = 0;
  for (const TJoint& j : model.Joints) model.MaxJoint = std::max(model.MaxJoint, j.Number);
  std::int32_t elementCounter = 0;
  for (const TFrame& f : model.Frames) elementCounter = std::max(elementCounter, f.Number);
  std::int32_t jointCounter = model.MaxJoint;
  std::unordered_map<std::int32_t, TJoint> jointOf;  // the joints before the division
  for (const TJoint& j : model.Joints) jointOf[j.Number] = j;  // the last of a number wins

  std::unordered_map<std::int32_t, std::size_t> frameOf;
  for (std::size_t i = 0; i < model.Frames.size(); ++i) frameOf[model.Frames[i].Number] = i;

  std::unordered_set<std::int32_t> turned;
  for (TTotalFrame& member : model.Members) {
    for (std::int32_t number : OrderChain(member)) {
      turned.insert(number);
      if (const auto it = frameOf.find(number); it != frameOf.end())
        ReverseFrame(model.Frames[it->second]);
    }
  }
  TurnBarLoads(model, turned);

  // Room for the elements and the added joints, made once: the element records are large.
  std::size_t addedJoints = 0;
  for (TTotalFrame& member : model.Members) {
    const std::int32_t m =
        ElementsPerBar(model.SegmentsPerMember, static_cast<std::int32_t>(member.ChainBars.size()));
    const std::size_t perBar = m <= 1 ? 1 : static_cast<std::size_t>(m);
    member.ChainElements.reserve(member.ChainElements.size() + perBar * member.ChainBars.size());
    addedJoints += (perBar - 1) * member.ChainBars.size();
  }
  model.Joints.reserve(model.Joints.size() + addedJoints);
  for (TTotalFrame& member : model.Members) {
    const std::int32_t m =
        ElementsPerBar(model.SegmentsPerMember, static_cast<std::int32_t>(member.ChainBars.size()));
    for (const TFrame& bar : member.ChainBars) {
      std::vector<std::int32_t> numbers;
      if (m <= 1) {
        member.ChainElements.push_back(bar);
        numbers.push_back(bar.Number);
      } else {
        TJoint start, end;
        if (const auto it = jointOf.find(bar.StartJoint); it != jointOf.end()) start = it->second;
        if (const auto it = jointOf.find(bar.EndJoint); it != jointOf.end()) end = it->second;
        std::int32_t previous = bar.StartJoint;
        for (std::int32_t k = 1; k <= m; ++k) {
          std::int32_t next = bar.EndJoint;
          if (k < m) {
            TJoint& j = model.Joints.emplace_back();
            j.Number = ++jointCounter;
            for (std::size_t c = 0; c < 3; ++c)
              j.Coords[c] = start.Coords[c] + k * (end.Coords[c] - start.Coords[c]) / m;
            next = j.Number;
          }
          TFrame& e = member.ChainElements.emplace_back(bar);
          e.Number = k == 1 ? bar.Number : ++elementCounter;
          e.StartJoint = previous;
          e.EndJoint = next;
          e.StartRelease = k == 1 ? bar.StartRelease : kConnected;
          e.EndRelease = k == m ? bar.EndRelease : kConnected;
          numbers.push_back(e.Number);
          previous = next;
        }
      }
      if (const auto it = frameOf.find(bar.Number); it != frameOf.end())
        model.Frames[it->second].SplitElements = std::move(numbers);
    }
  }

  RedistributeLoads(model);

  std::unordered_map<std::int32_t, const std::vector<std::int32_t>*> splits;
  for (const TFrame& f : model.Frames) splits[f.Number] = &f.SplitElements;
  for (TTotalFrame& member : model.Members)
    for (TFrame& e : member.ChainElements)
      if (const auto it = splits.find(e.Number); it != splits.end()) e.SplitElements = *it->second;

  std::vector<TFrame> elements;
  for (const TTotalFrame& member : model.Members)
    elements.insert(elements.end(), member.ChainElements.begin(), member.ChainElements.end());
  model.Frames = std::move(elements);
}

void SetMemberKinds(TTructure& model) {
  for (TTotalFrame& member : model.Members) {
    member.Kind = 'B';
    if (member.ChainElements.empty()) continue;
    const TFrame& e = member.ChainElements.front();
    const TJoint* a = FindJoint(model, e.StartJoint);
    const TJoint* b = FindJoint(model, e.EndJoint);
    if (a && b && std::fabs(a->Coords[0] - b->Coords[0]) < kVertical &&
        std::fabs(a->Coords[1] - b->Coords[1]) < kVertical)
      member.Kind = 'C';
  }
}

}  // namespace vek
