// Small helpers of the view control's drawing (internal to view/).
#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "common/units.h"
#include "view/pickgeometry.h"
#include "model/globalmodel.h"
#include "view/graph3d.h"

namespace vek::drawhelpers {

// The nearest integer (half to even) of v, clamped to +-kMaxScreenCoordinate; 0 for a value that
// is not a number.
inline int ClampRound(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r >= kMaxScreenCoordinate) return kMaxScreenCoordinate;
  if (r <= -kMaxScreenCoordinate) return -kMaxScreenCoordinate;
  return static_cast<int>(r);
}

// A sum of integers in 64 bits, clamped to +-kMaxScreenCoordinate.
inline int ClampSum(std::int64_t a, std::int64_t b, std::int64_t c = 0) {
  const std::int64_t s = a + b + c;
  if (s > kMaxScreenCoordinate) return kMaxScreenCoordinate;
  if (s < -kMaxScreenCoordinate) return -kMaxScreenCoordinate;
  return static_cast<int>(s);
}

// The direction of a text along the screen segment p1-p2, from its left end, in tenths of a
// degree counter-clockwise (-900..900): 900 for a vertical segment, 0 when the ends meet.
inline int TextAngleOf(ScreenPoint p1, ScreenPoint p2) {
  if (p2.X < p1.X) std::swap(p1, p2);
  double alpha = 0;
  if (p1 == p2) alpha = 0;
  else if (p1.X == p2.X) alpha = std::numbers::pi / 2;
  else alpha = std::atan((static_cast<double>(p1.Y) - p2.Y) / (static_cast<double>(p2.X) - p1.X));
  return ClampRound(units::TenthsOfDegree(alpha));
}

// The visibility byte of a node, grid point or bar in view 1 or 2 (0 for any other view).
template <class T>
std::uint8_t VisibleIn(const T& item, std::uint8_t view) {
  return view == 1 ? item.Visible1 : view == 2 ? item.Visible2 : 0;
}

// The view that the load layers and zoom to fit look at: view 2 when the active view is 2,
// otherwise view 1.
inline std::uint8_t ActiveViewNumber() { return Program().ActiveView == 2 ? 2 : 1; }

// The point of a bar from s to e (local-axis angle beta, degrees) at fraction t (clamped to
// 0..1), moved by `offset` along the bar's second local axis; s itself for a bar of no length.
inline ModelPoint BarPoint(const TGraphPoint& s, const TGraphPoint& e, double beta, double t,
                           double offset) {
  ModelPoint p0, pa, p2, p3;
  if (!PointWithAxes({s.X, s.Y, s.Z}, {e.X, e.Y, e.Z}, beta, false, t, 0, offset, 0, p0, pa, p2,
                     p3))
    return {s.X, s.Y, s.Z};
  return offset == 0 ? p0 : p2;
}

// Nodes by number: the first node that carries the number, as the look-ups of the model find it.
class NodeLookup {
 public:
  explicit NodeLookup(const TModel& m) : nodes_(m.Nodes) {
    std::uint16_t largest = 0;
    for (const TGraphPoint& n : m.Nodes) largest = n.Number > largest ? n.Number : largest;
    index_.assign(static_cast<std::size_t>(largest) + 1, -1);
    for (std::size_t i = m.Nodes.size(); i-- > 0;)
      index_[m.Nodes[i].Number] = static_cast<std::int32_t>(i);
  }
  const TGraphPoint* Find(std::uint16_t number) const {
    if (number >= index_.size() || index_[number] < 0) return nullptr;
    return &nodes_[static_cast<std::size_t>(index_[number])];
  }

 private:
  const std::vector<TGraphPoint>& nodes_;
  std::vector<std::int32_t> index_;
};

}  // namespace vek::drawhelpers
