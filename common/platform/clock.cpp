/*
 * Gives the local date and time now, converted with localtime_r.
 */
#include "common/platform/clock.h"

namespace vek {

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // Fills this local tm, not a shared static buffer.
  localtime_r(&now, &tm);
  return tm;
}

}  // namespace vek
