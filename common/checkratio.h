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

// The ratio a verdict that fails prints: FormatCheckRatio above 1, empty at or below 1 (a check
// that fails on a rule of its own, a bolt's room or a plate's slenderness, not by its ratio: the
// verdict then says what fails and prints no ratio that reads as passing).
inline std::string FailingRatioText(double ratio) {
  return ratio > 1 ? FormatCheckRatio(ratio) : std::string();
}

}  // namespace vek
