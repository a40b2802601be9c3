// The critical coefficient Ccr of a web's buckling under normal stress (sigma_cr = Ccr R /
// lambda-bar-w^2), from the restraint the flanges give the web, delta = beta (bf/hw)(tf/tw)^3.
#pragma once
#include <array>
#include <cstddef>
#include <utility>

namespace vek {

// TCVN 5575's table by delta: 30.0 at 0.8 and below, 31.5 at 1, 33.3 at 2, 34.6 at 4, 34.8 at 6,
// 35.1 at 10, 35.5 at 30 and above; linear between its rows (delta 0.9 gives 30.75, 4.7 gives
// 34.67), never the next row's value for a delta just past a row.
inline double WebBucklingCcr(double delta) {
  constexpr std::array<std::pair<double, double>, 7> rows{
      {{0.8, 30.0}, {1, 31.5}, {2, 33.3}, {4, 34.6}, {6, 34.8}, {10, 35.1}, {30, 35.5}}};
  if (!(delta > rows.front().first)) return rows.front().second;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto& [d0, c0] = rows[i - 1];
    const auto& [d1, c1] = rows[i];
    if (delta < d1) return c0 + (c1 - c0) * (delta - d0) / (d1 - d0);
  }
  return rows.back().second;
}

}  // namespace vek
