// The shape of an aligned dimension, shared by the DXF save and the view: its dimension line,
// its extension lines (only when the dimension line is moved off the measured points), the two
// ticks at the ends of the dimension line and its text.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/vdraw/vdrawdocument.h"

namespace vek::vdraw {

// The height of dimension texts and the gap between a text's baseline and the dimension line.
inline constexpr double kDimTextHeight = 2.5;
inline constexpr double kDimTextGap = 0.5;
// How far an extension line runs past the dimension line.
inline constexpr double kDimExtension = 1.0;

struct DimensionShape {
  VdPoint lineStart, lineEnd;  // the dimension line
  std::vector<std::pair<VdPoint, VdPoint>> extensionLines;
  double direction = 0;  // radians: the direction of the dimension line (and of its ticks)
  std::string text;      // the override, the measured length, or none for a blank override
  VdPoint textPoint;     // the text's baseline centre
  double textRotation = 0;
};

// The shape of an aligned dimension figure.
DimensionShape ShapeOfDimension(const Figure& dim);

// The measured length as the dimension shows it without an override (at most 2 decimals).
std::string MeasuredText(double length);

}  // namespace vek::vdraw
