#include "drawing/details.h"

namespace vek::dwg {

DrawDetailFn DetailRoutine(int code) {
  // One line per drawn type; a type without a line is not drawn yet.
  switch (code) {
    case 1: return DrawDetail1;
    case 2: return DrawDetail2;
    case 3: return DrawDetail3;
    case 4: return DrawDetail4;
    case 5: return DrawDetail5;
    case 6: return DrawDetail6;
    case 7: return DrawDetail7;
    case 13: return DrawDetail13;
    case 8: return DrawDetail8;
    case 9: return DrawDetail9;
    case 10: return DrawDetail10;
    case 17: return DrawDetail17;
    case 20: return DrawDetail20;
    case 21: return DrawDetail21;
    case 22: return DrawDetail22;
    case 23: return DrawDetail23;
    case 24: return DrawDetail24;
    case 25: return DrawDetail25;
    default: return nullptr;
  }
}

}  // namespace vek::dwg
