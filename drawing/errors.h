// The failures of the drawing library. Each reaches the host as an exception (catch
// std::exception around each call): a file that cannot be opened or read, a value that must be a
// number and is not, a drawing-control operation that failed.
#pragma once
#include <stdexcept>
#include <string>

namespace vek::dwg {

class DrawingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be opened or read, or that ends before what it announces.
class DrawingIoError : public DrawingError {
 public:
  using DrawingError::DrawingError;
};

// A field that must be an integer or a real and is not (the text names the file and the line).
class DrawingConversionError : public DrawingError {
 public:
  using DrawingError::DrawingError;
};

// An operation of the lent drawing control that did not succeed.
class DrawingControlError : public DrawingError {
 public:
  using DrawingError::DrawingError;
};

}  // namespace vek::dwg
