#include "drawing/details.h"

namespace vek::dwg {

DrawDetailFn DetailRoutine(int /*code*/) { return nullptr; }

}  // namespace vek::dwg
