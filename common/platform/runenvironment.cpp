#include "common/platform/runenvironment.h"

#include <cstdlib>

namespace vek {

void RunEnvironmentValue::Read() {
  const char* value = std::getenv(name_);
  const std::lock_guard<std::mutex> hold(mutex_);
  value_ = value ? value : "";
  read_ = true;
}

std::string RunEnvironmentValue::Value() {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (read_) return value_;
  }
  Read();
  const std::lock_guard<std::mutex> hold(mutex_);
  return value_;
}

void RunEnvironmentValue::Forget() {
  const std::lock_guard<std::mutex> hold(mutex_);
  read_ = false;
}

}  // namespace vek
