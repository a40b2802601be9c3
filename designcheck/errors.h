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

// Input the library cannot use: a broken solver input, model-file section or design input, or
// more than a table of the library holds (the text names the file, the line or the limit).
class DesignInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vek::dc
