// The pictures of the support presets: each restraint code drawn as an engineer sketches the
// support of a plane frame (X to the right, Z up): a fixed base with its hatched ground, a pin, a
// roller, a sliding clamp on rollers, or a free node. Supports that hold X stand against a wall on
// the left with the bar coming in from the right.
#pragma once
#include <string_view>

#include <QPixmap>

namespace vek {

// The picture of a restraint code ("111111", "111000", "100000", "010000", "001000", "100111",
// "010111", "001111", "000000"), size × size pixels on a transparent ground. Any other code is
// drawn as the free node.
QPixmap SupportPresetPicture(std::string_view code, int size);

}  // namespace vek
