#include "platform/vdraw/dimension.h"

#include <cmath>

#include "common/realformat.h"

namespace vek::vdraw {

std::string MeasuredText(double length) {
  return FormatRealTrimmed(std::nearbyint(length * 100) / 100);
}

DimensionShape ShapeOfDimension(const Figure& dim) {
  DimensionShape s;
  const VdPoint p1 = dim.points.size() > 0 ? dim.points[0] : VdPoint{};
  const VdPoint p2 = dim.points.size() > 1 ? dim.points[1] : p1;
  const VdPoint pos = dim.points.size() > 2 ? dim.points[2] : p1;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double length = std::hypot(dx, dy);
  double ux = 1, uy = 0;
  if (length > 1e-12) {
    ux = dx / length;
    uy = dy / length;
  }
  const double nx = -uy, ny = ux;
  // How far the dimension line lies from the measured points, across the measured direction.
  const double d = (pos.x - p1.x) * nx + (pos.y - p1.y) * ny;
  s.lineStart = {p1.x + d * nx, p1.y + d * ny, 0};
  s.lineEnd = {p2.x + d * nx, p2.y + d * ny, 0};
  if (std::abs(d) > 1e-9) {
    const double reach = d + std::copysign(kDimExtension, d);
    s.extensionLines.push_back({{p1.x, p1.y, 0}, {p1.x + reach * nx, p1.y + reach * ny, 0}});
    s.extensionLines.push_back({{p2.x, p2.y, 0}, {p2.x + reach * nx, p2.y + reach * ny, 0}});
  }
  s.direction = std::atan2(uy, ux);
  // A blank override hides the text (the drawing places it itself).
  if (dim.overrideText.empty())
    s.text = MeasuredText(length);
  else if (dim.overrideText.find_first_not_of(' ') != std::string::npos)
    s.text = dim.overrideText;
  s.textRotation = dim.dimTextRotation ? *dim.dimTextRotation : s.direction;
  // The text stands on the side that is up for its own direction, just off the line's middle.
  const double upx = -std::sin(s.textRotation), upy = std::cos(s.textRotation);
  s.textPoint = {(s.lineStart.x + s.lineEnd.x) / 2 + kDimTextGap * upx,
                 (s.lineStart.y + s.lineEnd.y) / 2 + kDimTextGap * upy, 0};
  return s;
}

}  // namespace vek::vdraw
