// The failure of a step of the design-check library: a file that cannot be opened, created,
// written or deleted, or a value of a table file that is not a number. It reaches the host as an
// exception (catch std::exception around each call).
#pragma once
#include <stdexcept>
#include <string>

namespace vek::dc {

class DesignIoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fails the step when a file could not be written: `why` the writer's reason, naming the file
// ("" when it was written).
inline void FailUnlessWritten(const std::string& why) {
  if (!why.empty()) throw DesignIoError(why);
}

// A steel table file that is there but cannot be used: a value missing, not a number, not finite
// or not positive, or rows missing. The text names the file and the line (Vietnamese, as the run
// log that reports it); the table's reader then takes the built-in table in its place.
class DamagedTableError : public DesignIoError {
 public:
  using DesignIoError::DesignIoError;
};

// Input the library cannot use: a broken solver input, model-file section or design input, or
// more than a table of the library holds (the text names the file, the line or the limit).
class DesignInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vek::dc
