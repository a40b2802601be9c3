// The clock.
#pragma once
#include <ctime>

namespace vek {

// The local date and time now.
std::tm LocalTimeNow();

}  // namespace vek
