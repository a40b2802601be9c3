/*
 * Provides integer-pixel tests for picking bars and nodes and for window and crossing selection, a
 * helper for arrow heads, and the 3-D placement of symbols along a bar. SegmentTouchesRect is
 * built on the rectangle tests and on SegmentsIntersect, the slope-based test applied to the four
 * rectangle edges. BarAxes computes the start, direction and two turned axes once, and Place uses
 * them for any number of points. PointWithAxes wraps one BarAxes, while PointBetween interpolates
 * without axes.
 */
#include "view/pickgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/units.h"

namespace vek {

namespace {

constexpr int kPickTolerance = 5;

// Under the default rounding mode, nearbyint rounds halves to even.
double Round(double v) { return std::nearbyint(v); }

// Strictly inside (lo, hi); both ends included when they are one pixel apart.
bool WithinExtent(long long p, long long lo, long long hi) {
  // Example: for lo 10 and hi 11, both 10 and 11 pass; for lo 10 and hi 12, only 11 passes.
  if (hi - lo == 1) return lo <= p && p <= hi;
  return lo < p && p < hi;
}

bool Within(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

}  // namespace

bool HitTestSegment(int px, int py, int x1, int y1, int x2, int y2) {
  // Working in long long keeps the differences of extreme int coordinates from overflowing.
  const long long xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  const long long ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  // A horizontal segment needs a vertical distance under 5 and an x strictly inside its extent.
  if (ymin == ymax) return std::llabs(static_cast<long long>(py) - ymax) < kPickTolerance &&
                           WithinExtent(px, xmin, xmax);
  if (xmin == xmax) return std::llabs(static_cast<long long>(px) - xmax) < kPickTolerance &&
                           WithinExtent(py, ymin, ymax);
  const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  // For a steeper segment, x on the line at the click's y is solved, and dy is nonzero here.
  // Example: (0,0)-(10,20) at py 10 gives xl 5, so px 1 to 9 hit.
  if (ymax - ymin >= xmax - xmin) {
    const double xl = x1 + dx * (static_cast<double>(py) - y1) / dy;
    return Round(xl - kPickTolerance) < px && px < Round(xl + kPickTolerance) &&
           WithinExtent(px, xmin, xmax) && WithinExtent(py, ymin, ymax);
  }
  // For a flatter segment, y on the line at the click's x is solved instead, and dx is nonzero
  // here.
  const double yl = y1 + dy * (static_cast<double>(px) - x1) / dx;
  return Round(yl - kPickTolerance) < py && py < Round(yl + kPickTolerance) &&
         WithinExtent(py, ymin, ymax) && WithinExtent(px, xmin, xmax);
}

bool IsNearPoint(int x1, int y1, int x2, int y2) {
  return std::llabs(static_cast<long long>(x1) - x2) < 10 &&
         std::llabs(static_cast<long long>(y1) - y2) < 10;
}

bool IsPointInRect(int x1, int y1, int x2, int y2, int px, int py) {
  return std::min(x1, x2) <= px && px <= std::max(x1, x2) && std::min(y1, y2) <= py &&
         py <= std::max(y1, y2);
}

bool IsSegmentInRect(int x1, int y1, int x2, int y2, int sx1, int sy1, int sx2, int sy2) {
  return IsPointInRect(x1, y1, x2, y2, sx1, sy1) && IsPointInRect(x1, y1, x2, y2, sx2, sy2);
}

bool SegmentsIntersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  // Each segment is ordered so that y1 <= y2, which lets the range checks use Y1 <= yi <= Y2
  // directly.
  if (y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (y4 < y3) {
    std::swap(x3, x4);
    std::swap(y3, y4);
  }
  const bool vertical1 = x1 == x2, vertical2 = x3 == x4;
  // Two vertical segments report no meeting, even when they overlap on one line.
  if (vertical1 && vertical2) return false;
  const double X1 = x1, Y1 = y1, X2 = x2, Y2 = y2, X3 = x3, Y3 = y3, X4 = x4, Y4 = y4;
  if (vertical1) {
    const double k2 = (Y4 - Y3) / (X4 - X3), c2 = Y3 - k2 * X3;
    // The intersection y is rounded to a whole pixel before the range checks.
    const double yi = Round(c2 + k2 * X1);
    return Y1 <= yi && yi <= Y2 && Within(X1, X3, X4);
  }
  if (vertical2) {
    const double k1 = (Y2 - Y1) / (X2 - X1), c1 = Y1 - k1 * X1;
    const double yi = Round(c1 + k1 * X3);
    return Y3 <= yi && yi <= Y4 && Within(X3, X1, X2);
  }
  const double k1 = (Y2 - Y1) / (X2 - X1), c1 = Y1 - k1 * X1;
  const double k2 = (Y4 - Y3) / (X4 - X3), c2 = Y3 - k2 * X3;
  // Equal slopes, including collinear overlapping segments, report no meeting.
  if (k1 == k2) return false;
  // Example: (0,0)-(10,10) and (0,10)-(10,0) give k1 1, c1 0, k2 -1, c2 10, so xi 5 and yi 5 lie
  // in both ranges.
  const double xi = Round((c2 - c1) / (k1 - k2));
  const double yi = Round(c1 + k1 * xi);
  return Y3 <= yi && yi <= Y4 && Y1 <= yi && yi <= Y2 && Within(xi, X1, X2) && Within(xi, X3, X4);
}

bool SegmentTouchesRect(int x1, int y1, int x2, int y2, int sx1, int sy1, int sx2, int sy2) {
  // The corners are ordered so that (l, t) is the top-left with y growing downwards.
  const int l = std::min(x1, x2), r = std::max(x1, x2);
  const int t = std::min(y1, y2), b = std::max(y1, y2);
  // A segment lying wholly inside crosses no edge, so that case needs its own test.
  if (IsSegmentInRect(l, t, r, b, sx1, sy1, sx2, sy2)) return true;
  return SegmentsIntersect(sx1, sy1, sx2, sy2, l, t, r, t) ||  // top
         SegmentsIntersect(sx1, sy1, sx2, sy2, r, t, r, b) ||  // right
         SegmentsIntersect(sx1, sy1, sx2, sy2, l, b, r, b) ||  // bottom
         SegmentsIntersect(sx1, sy1, sx2, sy2, l, t, l, b);    // left
}

void CrossProduct3(double& x, double& y, double& z, double ux, double uy, double uz, double vx,
                   double vy, double vz) {
  x = uy * vz - uz * vy;
  y = uz * vx - ux * vz;
  z = ux * vy - uy * vx;
}

void ArrowHeadPoints(ScreenPoint from, ScreenPoint to, std::uint8_t size, ScreenPoint& p1,
                     ScreenPoint& p2) {
  const double dx = static_cast<double>(to.X) - from.X, dy = static_cast<double>(to.Y) - from.Y;
  const double l = std::sqrt(dx * dx + dy * dy);
  // Written as !(l > 0), the test also catches a NaN length.
  if (!(l > 0)) {
    p1 = from;
    p2 = to;
    return;
  }
  const double qx = from.X + (l - size) * dx / l, qy = from.Y + (l - size) * dy / l;
  // Example: from (0,0) to (30,0) with size 12 gives q (18,0), half-width h 2 and normal (0,2), so
  // p1 is (18,2) and p2 is (18,-2).
  const double h = size / 6.0;
  const double nx = -dy / l * h, ny = dx / l * h;
  p1 = {static_cast<std::int32_t>(Round(qx + nx)), static_cast<std::int32_t>(Round(qy + ny))};
  p2 = {static_cast<std::int32_t>(Round(qx - nx)), static_cast<std::int32_t>(Round(qy - ny))};
}

using V3 = BarAxes::Vec;

namespace {
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(V3 a) { return std::sqrt(Dot(a, a)); }
V3 Cross(V3 u, V3 v) {
  V3 r;
  CrossProduct3(r.x, r.y, r.z, u.x, u.y, u.z, v.x, v.y, v.z);
  return r;
}
V3 Unit(V3 a) {
  const double n = Norm(a);
  return n > 0 ? a * (1.0 / n) : a;
}
V3 Of(const ModelPoint& p) { return {p.X, p.Y, p.Z}; }
ModelPoint ToPoint(V3 v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
double Clamp01(double t) {
  // Negatives and NaN both map to 0.
  if (!(t >= 0)) return 0;
  return t > 1 ? 1 : t;
}
}  // namespace

BarAxes::BarAxes(const ModelPoint& s, const ModelPoint& e, double beta) {
  const V3 S = Of(s), D = Of(e) - S;
  const double l = Norm(D);
  // A zero or NaN length leaves length_ at 0, so Valid() is false.
  if (!(l > 0)) return;
  // Beta is reduced by truncation, so its sign is kept: 450 becomes 90 and -450 becomes -90.
  const double b = units::Radians(beta - 360.0 * std::trunc(beta / 360.0));
  const V3 up{0, 0, 1};
  V3 a2, a3;
  // When the bar is nearly parallel to global Z, global X and Y serve as the axes. The 0.01
  // threshold is applied to an unnormalised D, so it depends on the bar's length.
  if (Norm(Cross(D, up)) <= 0.01) {
    a2 = {1, 0, 0};
    a3 = {0, 1, 0};
  } else {
    // Axis 2 is the part of the vertical perpendicular to the bar, and axis 3 is perpendicular to
    // both.
    a2 = Unit(up * Dot(D, D) - D * Dot(D, up));
    a3 = Unit(Cross(D, a2));
  }
  s_ = S;
  d_ = D;
  length_ = l;
  g_ = a2 * std::cos(b) + a3 * std::sin(b);
  // h_ is not a unit vector and scales with the bar's length, which is why Place divides each
  // offset by the stored norm.
  h_ = Cross(D, g_);
  normG_ = Norm(g_);
  normH_ = Norm(h_);
}

bool BarAxes::Place(bool absolute, double position, double alongOffset, double axis2Offset,
                    double axis3Offset, ModelPoint& p0, ModelPoint& pAlong, ModelPoint& pAxis2,
                    ModelPoint& pAxis3) const {
  if (!Valid()) return false;
  // An absolute position is first turned into a fraction of the length. alongOffset is not
  // clamped, so pAlong can fall beyond an end.
  const double t = Clamp01(absolute ? position / length_ : position);
  const V3 P0 = s_ + d_ * t;
  const V3 PAlong = P0 + d_ * (alongOffset / length_);
  p0 = ToPoint(P0);
  pAlong = ToPoint(PAlong);
  pAxis2 = ToPoint(P0 + g_ * (axis2Offset / normG_));
  pAxis3 = ToPoint(P0 + h_ * (axis3Offset / normH_));
  return true;
}

bool PointWithAxes(const ModelPoint& s, const ModelPoint& e, double beta, bool absolute,
                   double position, double alongOffset, double axis2Offset, double axis3Offset,
                   ModelPoint& p0, ModelPoint& pAlong, ModelPoint& pAxis2, ModelPoint& pAxis3) {
  return BarAxes(s, e, beta).Place(absolute, position, alongOffset, axis2Offset, axis3Offset, p0,
                                   pAlong, pAxis2, pAxis3);
}

bool PointBetween(const ModelPoint& a, const ModelPoint& b, double position, ModelPoint& p0,
                  ModelPoint& p1, ModelPoint& p2, ModelPoint& p3) {
  const V3 A = Of(a), D = Of(b) - A;
  if (!(Norm(D) > 0)) return false;
  // All four outputs receive the same point.
  p0 = p1 = p2 = p3 = ToPoint(A + D * Clamp01(position));
  return true;
}

}  // namespace vek
