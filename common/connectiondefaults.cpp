/*
 * Writes a list of diameters as comma-separated decimal integers, empty for none.
 */
#include "common/connectiondefaults.h"

namespace vek {

std::string DiameterListText(std::span<const int> diameters) {
  std::string text;
  for (const int d : diameters) {
    if (!text.empty()) text += ',';
    text += std::to_string(d);
  }
  return text;
}

}  // namespace vek
