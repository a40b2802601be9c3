// Screen geometry for picking and selecting nodes and bars with the mouse (integer pixels, y grows
// downwards) and the placing of symbols along a bar in its local axes (model coordinates; the
// global Z axis is vertical). Rounding is to the nearest integer, half to even.
#pragma once
#include <cstdint>

namespace vek {

struct ScreenPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A point of the model in single precision (the X, Y, Z of a node).
struct ModelPoint {
  float X = 0;
  float Y = 0;
  float Z = 0;
};

// Bar pick with a tolerance of 5 pixels across the segment. Along the segment the click must lie
// strictly between the end coordinates, so a click beyond an end never hits; where the end points
// differ by exactly one pixel in a coordinate, that coordinate's range includes its ends, so that
// such a bar can still be picked.
bool HitTestSegment(int px, int py, int x1, int y1, int x2, int y2);

// Node pick: both coordinate differences below 10 pixels.
bool IsNearPoint(int x1, int y1, int x2, int y2);

// (px, py) within the rectangle of corners (x1, y1), (x2, y2), bounds included.
bool IsPointInRect(int x1, int y1, int x2, int y2, int px, int py);

// Window selection: both ends of the segment lie in the rectangle, bounds included.
bool IsSegmentInRect(int x1, int y1, int x2, int y2, int sx1, int sy1, int sx2, int sy2);

// Whether the segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) meet, by the slopes of their lines
// and a rounded intersection point; two vertical segments and two of equal slope never meet.
bool SegmentsIntersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

// Crossing selection: both ends inside the rectangle, or the segment meets its top, right,
// bottom or left edge.
bool SegmentTouchesRect(int x1, int y1, int x2, int y2, int sx1, int sy1, int sx2, int sy2);

inline int MaxInt2(int a, int b) { return a > b ? a : b; }
inline int MinInt2(int a, int b) { return a < b ? a : b; }

// (x, y, z) := u x v.
void CrossProduct3(double& x, double& y, double& z, double ux, double uy, double uz, double vx,
                   double vy, double vz);

// The two base points of an arrow head of size `size` pixels whose tip is `to`: the points at a
// distance size/6 on either side of the arrow, size pixels before the tip. A zero-length arrow
// gives `from` and `to`.
void ArrowHeadPoints(ScreenPoint from, ScreenPoint to, std::uint8_t size, ScreenPoint& p1,
                     ScreenPoint& p2);

// Places a symbol on the bar from s to e whose local-axis angle is beta (degrees): p0 at the
// position (a fraction of the length, or a distance when absolute; clamped to the bar), pAlong
// alongOffset further along the bar, pAxis2 and pAxis3 offset from p0 along the bar's local axes 2
// and 3 turned by beta. False, and nothing set, for a bar of no length.
bool PointWithAxes(const ModelPoint& s, const ModelPoint& e, double beta, bool absolute,
                   double position, double alongOffset, double axis2Offset, double axis3Offset,
                   ModelPoint& p0, ModelPoint& pAlong, ModelPoint& pAxis2, ModelPoint& pAxis3);

// The local axes of the bar from s to e turned by beta (degrees), worked out once to place many
// symbols on the bar: Place gives what PointWithAxes gives for the same bar.
class BarAxes {
 public:
  BarAxes(const ModelPoint& s, const ModelPoint& e, double beta);
  // False for a bar of no length.
  bool Valid() const { return length_ > 0; }
  // PointWithAxes of this bar; false, and nothing set, for a bar of no length.
  bool Place(bool absolute, double position, double alongOffset, double axis2Offset,
             double axis3Offset, ModelPoint& p0, ModelPoint& pAlong, ModelPoint& pAxis2,
             ModelPoint& pAxis3) const;

  struct Vec {
    double x = 0, y = 0, z = 0;
  };

 private:
  Vec s_, d_, g_, h_;  // the start, start to end, axis 2 and axis 3 turned by beta
  double length_ = 0, normG_ = 0, normH_ = 0;
};

// The point at `position` (clamped to 0..1) from a to b, into all four outputs. False, and
// nothing set, when a and b coincide.
bool PointBetween(const ModelPoint& a, const ModelPoint& b, double position, ModelPoint& p0,
                  ModelPoint& p1, ModelPoint& p2, ModelPoint& p3);

}  // namespace vek
