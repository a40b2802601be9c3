/*
 * Edits the model's structure for the input commands: the spacings of the point grid, the
 * portal-frame templates, copying bars, moving nodes and deleting bars. Grid edits work on a float
 * list that ModelGridSpacings fills and CommitGrid writes back, after which the grid points are
 * rebuilt. Each template replaces the whole model with one that FrameBuilder builds from an
 * emptied copy. CopyBars and MoveNodes call ModelChanged only when something changed. CopyBars
 * puts the model back as it was when it runs out of numbers.
 */
#include "input/framelayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "common/realformat.h"
#include "model/gridpoints.h"
#include "model/modelchange.h"
#include "model/modelerrors.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

// Text longer than the width comes back whole, not cut.
std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Direction 0 picks X; any other value picks Z.
TGridSpacings& Spacings(TModel& m, int direction) { return direction == 0 ? m.GridX : m.GridZ; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Point grid

GridEditResult AddGridSpacings(GridSpacingList& list, std::int32_t position, std::int32_t number,
                               double total) {
  const auto count = static_cast<std::int64_t>(list.size());
  // Positions count from 1; count + 1 means after the last spacing.
  if (position < 1 || position > count + 1) return GridEditResult::BadPosition;
  if (position == count + 1) {
    // Adding zero spacings changes nothing, which also keeps the division below from dividing by
    // zero.
    if (number == 0) return GridEditResult::Done;
    if (count + number > kMaxGridSpacings) return GridEditResult::ListFull;
    // The total is split evenly: a total of 12 over number 4 appends four spacings of 3.
    list.insert(list.end(), static_cast<std::size_t>(number), static_cast<float>(total / number));
    return GridEditResult::Done;
  }
  // Inside the list, a single spacing of the whole total goes in before position.
  if (number > 1) return GridEditResult::InsertOnlyOne;
  if (count >= kMaxGridSpacings) return GridEditResult::ListFull;
  list.insert(list.begin() + (position - 1), static_cast<float>(total));
  return GridEditResult::Done;
}

GridEditResult ChangeGridSpacing(GridSpacingList& list, std::int32_t position, double spacing) {
  if (position < 1 || static_cast<std::size_t>(position) > list.size())
    return GridEditResult::BadPosition;
  list[static_cast<std::size_t>(position - 1)] = static_cast<float>(spacing);
  return GridEditResult::Done;
}

GridEditResult DeleteGridSpacing(GridSpacingList& list, std::int32_t position) {
  if (position < 1) return GridEditResult::BadPosition;
  // A position past the end deletes nothing yet counts as done.
  if (static_cast<std::size_t>(position) > list.size()) return GridEditResult::Done;
  list.erase(list.begin() + (position - 1));
  return GridEditResult::Done;
}

std::vector<std::string> GridRows(const GridSpacingList& list) {
  std::vector<std::string> rows;
  rows.reserve(list.size());
  float coordinate = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Each row shows the spacing number, the running coordinate from 0 and the spacing, with two
    // decimals, in fields 3, 10 and 10 wide: spacings 3 and 4.5 give coordinates 3.00 and 7.50.
    coordinate += list[i];
    rows.push_back(RightAligned(std::to_string(i + 1), 3) +
                   RightAligned(FormatFixed(2, coordinate), 10) +
                   RightAligned(FormatFixed(2, list[i]), 10));
  }
  return rows;
}

GridSpacingList ModelGridSpacings(const TModel& m, int direction) {
  const TGridSpacings& s = direction == 0 ? m.GridX : m.GridZ;
  GridSpacingList list;
  list.reserve(s.size());
  for (double d : s) list.push_back(static_cast<float>(d));
  return list;
}

void StoreGridSpacings(TModel& m, int direction, const GridSpacingList& list) {
  TGridSpacings& s = Spacings(m, direction);
  s.clear();
  for (float d : list) s.push_back(d);
}

void CommitGrid(TModel& m, const GridSpacingList& x, const GridSpacingList& z) {
  StoreGridSpacings(m, 0, x);
  StoreGridSpacings(m, 1, z);
  // Only X and Z are written; Y keeps what the model held and still counts here.
  const int directions = !m.GridX.empty() + !m.GridY.empty() + !m.GridZ.empty();
  // A grid needs at least two directions; with fewer, all three lists are cleared and the model
  // plane is left as it was.
  const bool dropped = directions < 2;
  if (dropped) {
    m.GridX.clear();
    m.GridY.clear();
    m.GridZ.clear();
  }
  BuildGridPoints(m);
  if (!dropped) {
    // The plane is named by the two directions that have spacings, and is blank when all three
    // have them.
    m.ModelPlane = m.GridX.empty()   ? "YZ"
                   : m.GridY.empty() ? "XZ"
                   : m.GridZ.empty() ? "XY"
                                     : "";
  }
  ModelChanged(m);
}

// ---------------------------------------------------------------------------------------------
// Portal-frame templates

namespace {

constexpr std::int32_t kSideSpanNodesPerBay = 9;
constexpr std::int32_t kGableNodesPerBay = 3;

// Appends nodes and bars numbered from 1 to a model emptied as a reset leaves it.
class FrameBuilder {
 public:
  explicit FrameBuilder(const TModel& m) : model_(EmptiedModel(m)) {}

  void Node(double x, double z) {
    TGraphPoint n = MakeNode(x, 0, z);
    n.Number = ++model_.LastNodeNumber;
    ResetNodeRecord(n);
    // The template's columns stand on fixed bases, as its picture draws them.
    if (z == 0) n.SupportCode = kFixedSupportIndex;
    model_.Nodes.push_back(std::move(n));
  }
  void Bar(std::int32_t start, std::int32_t end) {
    TGraphLine b;
    b.Number = ++model_.LastBarNumber;
    b.StartNode = static_cast<std::uint16_t>(start);
    b.EndNode = static_cast<std::uint16_t>(end);
    ResetBarRecord(b);
    model_.Bars.push_back(std::move(b));
  }
  // The frame takes the place of the model m.
  void Finish(TModel& m) {
    // The one code that kFixedSupportIndex points at is added here, after the nodes that use it.
    model_.SupportCodes.push_back(kFixedSupport);
    // The built model is moved out, so the builder is not to be used after Finish.
    m = std::move(model_);
    ModelChanged(m);
  }

 private:
  static constexpr const char* kFixedSupport = "111111";
  static constexpr std::uint8_t kFixedSupportIndex = 1;  // SupportCodes.At1: the one code
  TModel model_;
};

}  // namespace

// The rise is percent of the run, added to the base: 10 % over a run of 6 on a base of 5 gives
// 5.6.
double HeightFromSlope(double percent, double run, double base) { return percent / 100 * run + base; }

// The two nodes of the first column plus nine a bay must stay within kMaxNumber; the gable frame
// takes three a bay.
std::int32_t MaxSideSpanBays() { return (kMaxNumber - 2) / kSideSpanNodesPerBay; }
std::int32_t MaxGableBays() { return (kMaxNumber - 2) / kGableNodesPerBay; }

bool MakeSideSpanFrame(TModel& m, const SideSpanFrame& f) {
  // Every size must be positive and the bay count within the node limit; when refused, the model
  // is not touched.
  if (!(f.L > 0 && f.L1 > 0 && f.A > 0 && f.B > 0 && f.C > 0 && f.D > 0 && f.Bays > 0) ||
      f.Bays > MaxSideSpanBays())
    return false;
  FrameBuilder frame(m);
  frame.Node(0, 0);
  frame.Node(0, f.A);
  for (std::int32_t k = 1; k <= f.Bays; ++k) {
    // Each bay is 2·L1 + L wide and starts where the last ended: with L 18 and L1 6, bay 1 spans 0
    // to 30, its inner columns stand at 6 and 24, and its top node is at 15.
    const double x0 = (k - 1) * (2 * f.L1 + f.L);
    const double inner1 = x0 + f.L1;
    const double inner2 = x0 + f.L1 + f.L;
    frame.Node(inner1, 0);
    frame.Node(inner1, f.B);
    frame.Node(inner1, f.C);
    frame.Node(x0 + f.L1 + f.L / 2, f.D);
    frame.Node(inner2, 0);
    frame.Node(inner2, f.B);
    frame.Node(inner2, f.C);
    frame.Node(x0 + 2 * f.L1 + f.L, 0);
    frame.Node(x0 + 2 * f.L1 + f.L, f.A);
  }
  frame.Bar(1, 2);
  for (std::int32_t k = 1; k <= f.Bays; ++k) {
    // Nodes b + 3 to b + 11 are bay k's nine, in the order made above; b + 2 is the top of the
    // previous bay's outer column (node 2 in the first bay), so neighbouring bays share that
    // column.
    const std::int32_t b = kSideSpanNodesPerBay * (k - 1);
    const std::pair<std::int32_t, std::int32_t> bars[] = {
        {2, 4}, {3, 4}, {4, 5}, {5, 6}, {6, 9}, {7, 8}, {8, 9}, {8, 11}, {10, 11}};
    for (const auto& [start, end] : bars) frame.Bar(b + start, b + end);
  }
  frame.Finish(m);
  return true;
}

bool MakeGableFrame(TModel& m, const GableFrame& f) {
  if (!(f.L > 0 && f.A > 0 && f.B > 0 && f.Bays > 0) || f.Bays > MaxGableBays()) return false;
  FrameBuilder frame(m);
  frame.Node(0, 0);
  frame.Node(0, f.A);
  for (std::int32_t k = 1; k <= f.Bays; ++k) {
    const double x0 = (k - 1) * f.L;
    // Bay k adds its top node at mid-span, height B, then the base and top of its right column; b
    // + 2 is the top of the left column, which it shares with the previous bay.
    frame.Node(x0 + f.L / 2, f.B);
    frame.Node(x0 + f.L, 0);
    frame.Node(x0 + f.L, f.A);
  }
  frame.Bar(1, 2);
  for (std::int32_t k = 1; k <= f.Bays; ++k) {
    const std::int32_t b = kGableNodesPerBay * (k - 1);
    frame.Bar(b + 2, b + 3);
    frame.Bar(b + 3, b + 5);
    frame.Bar(b + 4, b + 5);
  }
  frame.Finish(m);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Copying bars and moving nodes

namespace {

constexpr double kCopyTolerance = 1e-5;

bool Coincide(const TGraphPoint& a, const TGraphPoint& b) {
  // Each coordinate is compared as a double within 1e-5.
  return std::fabs(double{a.X} - b.X) < kCopyTolerance &&
         std::fabs(double{a.Y} - b.Y) < kCopyTolerance &&
         std::fabs(double{a.Z} - b.Z) < kCopyTolerance;
}

// Index of the last node within the tolerance of p.
std::optional<std::size_t> LastNodeAt(const TModel& m, const TGraphPoint& p) {
  std::optional<std::size_t> found;
  // All nodes are scanned and the last match is kept.
  for (std::size_t i = 0; i < m.Nodes.size(); ++i)
    if (Coincide(m.Nodes[i], p)) found = i;
  return found;
}

bool BarJoins(const TModel& m, std::uint16_t a, std::uint16_t b) {
  for (const TGraphLine& bar : m.Bars)
    if ((bar.StartNode == a && bar.EndNode == b) || (bar.StartNode == b && bar.EndNode == a))
      return true;
  return false;
}

struct NumbersUsedUp {};

std::uint16_t NextNumber(std::uint16_t& last) {
  // Running out of numbers throws, so that CopyBars can undo the whole copy.
  if (last >= kMaxNumber) throw NumbersUsedUp{};
  return ++last;
}

// What CopyBars changes, to be put back.
struct CopyUndo {
  std::size_t nodes, bars;
  std::uint16_t lastNode, lastBar;
  // Copying only appends nodes and bars, so truncating to the old sizes and restoring both
  // counters undoes it.
  void Restore(TModel& m) const {
    m.Nodes.resize(nodes);
    m.Bars.resize(bars);
    m.LastNodeNumber = lastNode;
    m.LastBarNumber = lastBar;
  }
};

}  // namespace

CopyResult CopyBars(TModel& m, std::int32_t copies, double dx, double dy, double dz) {
  CopyResult result;
  if (m.Bars.empty() || copies <= 0) return result;
  const CopyUndo undo{m.Nodes.size(), m.Bars.size(), m.LastNodeNumber, m.LastBarNumber};
  bool copied = false;
  try {
    for (std::int32_t c = 1; c <= copies; ++c) {
      // Copy c is moved by c times the offset: 2 copies with dx 3 put a bar from x 0 to 3 at 3 to
      // 6 and at 6 to 9, the second copy reusing the node the first made at 6.
      for (std::size_t i = 0; i < m.Bars.size(); ++i) {
        if (m.Bars[i].Selected == 0) continue;
        const std::uint16_t source = m.Bars[i].Number;
        const TGraphPoint& s = StartNodeOf(m, m.Bars[i]);
        const TGraphPoint& e = EndNodeOf(m, m.Bars[i]);
        const TGraphPoint startPoint = MakeNode(s.X + c * dx, s.Y + c * dy, s.Z + c * dz);
        const TGraphPoint endPoint = MakeNode(e.X + c * dx, e.Y + c * dy, e.Z + c * dz);
        const auto start = LastNodeAt(m, startPoint);
        // The end takes the new start node when it lies there too.
        const auto end = LastNodeAt(m, endPoint);
        // When the start node is new, LastNodeAt could not have found it for the end, so an end on
        // the same point reuses it instead of making a second node.
        const bool endOnNewStart = !start && Coincide(startPoint, endPoint);
        // A copy whose two end nodes already exist and are already joined is skipped and its
        // source number reported; a bar refused in several copies is reported once for each.
        if (start && end && BarJoins(m, m.Nodes[*start].Number, m.Nodes[*end].Number)) {
          result.Refused.push_back(source);
          continue;
        }
        const auto nodeFor = [&m](const std::optional<std::size_t>& found,
                                  const TGraphPoint& point) {
          if (found) return m.Nodes[*found].Number;
          TGraphPoint n = point;
          n.Number = NextNumber(m.LastNodeNumber);
          ResetNodeRecord(n);
          m.Nodes.push_back(std::move(n));
          return m.Nodes.back().Number;
        };
        const std::uint16_t startNumber = nodeFor(start, startPoint);
        const std::uint16_t endNumber = endOnNewStart ? startNumber : nodeFor(end, endPoint);
        TGraphLine bar;
        bar.Number = NextNumber(m.LastBarNumber);
        bar.StartNode = startNumber;
        bar.EndNode = endNumber;
        ResetBarRecord(bar);
        m.Bars.push_back(std::move(bar));
        copied = true;
      }
    }
  } catch (const NumbersUsedUp&) {
    // On running out of numbers everything is put back and only TooMany is reported.
    undo.Restore(m);
    result.Refused.clear();
    result.TooMany = true;
    return result;
  } catch (...) {
    // Any other failure is undone too and passed on.
    undo.Restore(m);
    throw;
  }
  if (copied) ModelChanged(m);
  return result;
}

std::vector<std::uint16_t> MoveNodes(TModel& m, double dx, double dy, double dz) {
  using Position = std::tuple<float, float, float>;
  const auto positionOf = [](const TGraphPoint& n) { return Position{n.X, n.Y, n.Z}; };
  std::vector<std::size_t> moving;
  std::map<std::size_t, Position> target;
  for (std::size_t i = 0; i < m.Nodes.size(); ++i) {
    const TGraphPoint& n = m.Nodes[i];
    if (n.Selected == 0) continue;
    moving.push_back(i);
    // Targets are kept as floats and later compared exactly, without the copy tolerance.
    target[i] = Position{static_cast<float>(n.X + dx), static_cast<float>(n.Y + dy),
                         static_cast<float>(n.Z + dz)};
  }
  std::set<std::size_t> refused;
  // A refused node stays where it is and may so refuse others: repeat until nothing changes.
  for (bool changed = true; changed;) {
    changed = false;
    std::multiset<Position> staying, arriving;
    for (std::size_t i = 0; i < m.Nodes.size(); ++i)
      if (m.Nodes[i].Selected == 0 || refused.count(i) != 0) staying.insert(positionOf(m.Nodes[i]));
    for (std::size_t i : moving)
      if (refused.count(i) == 0) arriving.insert(target[i]);
    for (std::size_t i : moving) {
      if (refused.count(i) != 0) continue;
      const Position& p = target[i];
      // Refused when the node would not move, when a staying node holds its target, or when
      // another moving node shares that target. Example: A at x 0 and B at 1 move by 1, and an
      // unselected node stands at 2; B is refused, and in the next pass B stays at 1, so A is
      // refused too.
      if (p == positionOf(m.Nodes[i]) || staying.count(p) != 0 || arriving.count(p) > 1) {
        refused.insert(i);
        changed = true;
      }
    }
  }
  std::vector<std::uint16_t> refusedNumbers;
  bool moved = false;
  // Refused numbers come back in node order.
  for (std::size_t i : moving) {
    TGraphPoint& n = m.Nodes[i];
    if (refused.count(i) != 0) {
      refusedNumbers.push_back(n.Number);
      continue;
    }
    std::tie(n.X, n.Y, n.Z) = target[i];
    moved = true;
  }
  if (moved) ModelChanged(m);
  return refusedNumbers;
}

void DeleteSelectedBars(TModel& m) {
  if (m.Bars.empty()) return;
  // The end nodes of the bars that go; only those of them that no remaining bar uses go too.
  std::vector<std::uint16_t> ends;
  for (std::size_t i = 0; i < m.Bars.size();) {
    if (m.Bars[i].Selected) {
      ends.push_back(m.Bars[i].StartNode);
      ends.push_back(m.Bars[i].EndNode);
      // Removal swaps in the last bar, so the remaining bars change order.
      m.Bars[i] = std::move(m.Bars.back());
      m.Bars.pop_back();
    } else {
      ++i;
    }
  }
  auto used = [&m](std::uint16_t number) {
    return std::any_of(m.Bars.begin(), m.Bars.end(), [number](const TGraphLine& b) {
      return b.StartNode == number || b.EndNode == number;
    });
  };
  for (std::size_t i = 0; i < m.Nodes.size();) {
    const std::uint16_t number = m.Nodes[i].Number;
    // Only end nodes of removed bars may go; a node that was already without bars stays.
    if (std::find(ends.begin(), ends.end(), number) != ends.end() && !used(number)) {
      m.Nodes[i] = std::move(m.Nodes.back());
      m.Nodes.pop_back();
    } else {
      ++i;
    }
  }
  // Both counters become the highest number left, or 0 when none is left, so new numbers continue
  // from there.
  m.LastBarNumber = 0;
  for (const TGraphLine& b : m.Bars) m.LastBarNumber = std::max(m.LastBarNumber, b.Number);
  m.LastNodeNumber = 0;
  for (const TGraphPoint& n : m.Nodes) m.LastNodeNumber = std::max(m.LastNodeNumber, n.Number);
  // Called even when no bar was selected.
  ModelChanged(m);
}

}  // namespace vek
