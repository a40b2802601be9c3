#include "model/gridpoints.h"

namespace vek {

void BuildGridPoints(TModel& m) {
  m.GridPoints.clear();
  m.GridPoints.reserve((m.GridX.size() + 1) * (m.GridY.size() + 1) * (m.GridZ.size() + 1));
  float z = 0;
  for (std::size_t k = 0; k <= m.GridZ.size(); ++k) {
    if (k > 0) z = static_cast<float>(z + m.GridZ[k - 1]);
    float y = 0;
    for (std::size_t j = 0; j <= m.GridY.size(); ++j) {
      if (j > 0) y = static_cast<float>(y + m.GridY[j - 1]);
      float x = 0;
      for (std::size_t i = 0; i <= m.GridX.size(); ++i) {
        if (i > 0) x = static_cast<float>(x + m.GridX[i - 1]);
        TGraphPoint p = MakeNode(x, y, z);
        p.Visible1 = p.Visible2 = 1;
        m.GridPoints.push_back(p);
      }
    }
  }
}

}  // namespace vek
