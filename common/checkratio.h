// The ratio of a check (a demand over its limit) as the reports and the run log write it.
#pragma once
#include <string>

#include "common/realformat.h"

namespace vek {

// Three decimals, where a ratio above 1 never reads 1.000: 1.0004 reads "1.001", so a failing
// ratio never reads as passing.
inline std::string FormatCheckRatio(double ratio) {
  const std::string text = FormatFixed(3, ratio);
  return ratio > 1 && text == "1.000" ? "1.001" : text;
}

}  // namespace vek
