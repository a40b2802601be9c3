#include "run/drawnsections.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <sstream>
#include <vector>

#include "common/bytelines.h"
#include "model/membersizes.h"

namespace vek {
namespace {

// The numbers of a line, or none when a field is no number.
std::vector<double> Numbers(const std::string& line, std::size_t skip) {
  std::istringstream in(line);
  std::vector<double> values;
  std::string field;
  for (std::size_t i = 0; in >> field; ++i) {
    if (i < skip) continue;
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    if (end == field.c_str() || *end) return {};
    values.push_back(v);
  }
  return values;
}

bool AmongWithin(double value, double a, double b) {
  return std::fabs(value - a) <= 1.0 || std::fabs(value - b) <= 1.0;
}

}  // namespace

int MemberDrawnOtherwise(const TModel& model, const std::string& khu, const std::string& tdt) {
  std::map<int, TMemberSizeRec> sizes;
  try {
    // Flange widths as the drawing data round them.
    for (TMemberSizeRec r : ParseMemberSizes(tdt)) {
      RoundMemberSizes(r);
      sizes[r.Number] = r;
    }
  } catch (const std::exception&) {
    return 0;
  }
  std::map<int, const TGraphPoint*> nodes;
  for (const TGraphPoint& n : model.Nodes) nodes[n.Number] = &n;
  const double mm = 1000.0 / (model.LengthUnitFactor > 0 ? model.LengthUnitFactor : 1);
  // The bar of a segment: both its ends on the bar, between its nodes.
  const auto barOf = [&](double x1, double z1, double x2, double z2) -> int {
    for (const TGraphLine& bar : model.Bars) {
      if (!sizes.count(bar.Number)) continue;
      const auto a = nodes.find(bar.StartNode), b = nodes.find(bar.EndNode);
      if (a == nodes.end() || b == nodes.end()) continue;
      const double ax = a->second->X, az = a->second->Z;
      const double dx = b->second->X - ax, dz = b->second->Z - az;
      const double length = std::hypot(dx, dz);
      if (length <= 0) continue;
      const double tolerance = 1e-4 * length;
      const auto on = [&](double x, double z) {
        const double across = std::fabs(dx * (z - az) - dz * (x - ax)) / length;
        const double along = (dx * (x - ax) + dz * (z - az)) / length;
        return across <= tolerance && along >= -tolerance && along <= length + tolerance;
      };
      if (on(x1, z1) && on(x2, z2)) return bar.Number;
    }
    return 0;
  };
  const std::vector<std::string> lines = SplitByteLines(khu);
  // After the title and the counts: per segment its heading, its "TH" line and its ends.
  for (std::size_t i = 2; i + 2 < lines.size(); i += 3) {
    const std::vector<double> th = Numbers(lines[i + 1], 1);
    const std::vector<double> ends = Numbers(lines[i + 2], 0);
    if (th.size() != 7 || ends.size() != 4 || lines[i + 1].rfind("TH ", 0) != 0) return 0;
    const int member = barOf(ends[0], ends[1], ends[2], ends[3]);
    if (member == 0) continue;
    const TMemberSizeRec& r = sizes[member];
    // h1 h2 tf1 b1 tf2 b2 tw
    const bool agrees =
        AmongWithin(th[2] * mm, r.tf1, r.tf2) && AmongWithin(th[4] * mm, r.tf1, r.tf2) &&
        AmongWithin(th[3] * mm, r.b1, r.b2) && AmongWithin(th[5] * mm, r.b1, r.b2) &&
        AmongWithin(th[6] * mm, r.tw1, r.tw2);
    if (!agrees) return member;
  }
  return 0;
}

}  // namespace vek
