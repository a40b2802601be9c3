// Errors of the global model. Every limit of the model (50 load cases, 50 loads per bar and
// case, 20 materials, 16-bit numbers, ...) is enforced by one of these, never by writing past a
// table; callers that face the user (model file reader, dialogs, run) catch them and report.
#pragma once
#include <stdexcept>
#include <string>

namespace vek {

// Base of every error the model raises.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A table of the model is full, or an entry outside a table's range was asked for
// (the 21st material, load case 51, node number 65,536, ...).
class ModelLimitError : public ModelError {
 public:
  using ModelError::ModelError;
};

// A node or bar number that no node or bar carries.
class ModelLookupError : public ModelError {
 public:
  using ModelError::ModelError;
};

// A bar whose two end nodes coincide, where a computation needs to divide by its length.
class ZeroLengthBarError : public ModelError {
 public:
  using ModelError::ModelError;
};

// Wind loads are asked for while the model's wind definition is missing or incomplete.
class WindDefinitionError : public ModelError {
 public:
  using ModelError::ModelError;
};

}  // namespace vek
