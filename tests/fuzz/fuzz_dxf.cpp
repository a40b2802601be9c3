// The DXF line reader (the drawing document's load and the import of a frame from a drawing) on
// arbitrary bytes. A drawing that reads gives lines whose coordinates the model can hold (finite,
// within single precision), and it reads the same a second time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzzsupport.h"
#include "platform/vdraw/dxflines.h"

namespace {

bool Holdable(double v) {
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vek;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<vdraw::DxfLine> lines;
  const std::string why = vdraw::ReadDxfLinesFromBytes(bytes, "drawing.dxf", lines);
  if (!why.empty()) {
    if (!lines.empty()) fuzz::Fault("a refused drawing left lines: " + why);
    if (why.find("drawing.dxf") == std::string::npos) fuzz::Fault("the reason names no file");
    return 0;
  }
  for (const vdraw::DxfLine& l : lines)
    for (double v : {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z})
      if (!Holdable(v)) fuzz::Fault("a coordinate the model cannot hold was read");
  std::vector<vdraw::DxfLine> again;
  if (!vdraw::ReadDxfLinesFromBytes(bytes, "drawing.dxf", again).empty() ||
      again.size() != lines.size())
    fuzz::Fault("the drawing does not read the same twice");
  return 0;
}
