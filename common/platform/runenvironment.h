// A test hook read from the environment when a run begins, so that one run sees one value from
// its start to its end (a test that sets the variable between runs changes the next run only).
#pragma once
#include <mutex>
#include <string>

namespace vek {

class RunEnvironmentValue {
 public:
  explicit RunEnvironmentValue(const char* name) : name_(name) {}
  RunEnvironmentValue(const RunEnvironmentValue&) = delete;
  RunEnvironmentValue& operator=(const RunEnvironmentValue&) = delete;

  // Reads the variable anew (a run's start).
  void Read();
  // The value read at the run's start, or read now when none was (empty when unset).
  std::string Value();
  // Forgets the value read (the state reset of the tests).
  void Forget();

 private:
  const char* name_;
  std::mutex mutex_;
  std::string value_;
  bool read_ = false;
};

}  // namespace vek
