#include "common/diagnostics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vek {
namespace {

struct Recorder : DiagnosticSink {
  std::vector<std::string> lines;
  void AddDiagnostic(const std::string& line) override { lines.push_back(line); }
};

// What a guarded step caught reaches the log with its text, whatever was thrown.
TEST(Diagnostics, CaughtExceptionsAreLoggedWithTheirText) {
  Recorder r;
  InstallDiagnosticSink(&r);
  try {
    throw std::runtime_error("cannot write x.khu");
  } catch (...) {
    LogCaughtException("frame drawing");
  }
  try {
    throw 42;
  } catch (...) {
    LogCaughtException("solver");
  }
  InstallDiagnosticSink(nullptr);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"frame drawing: cannot write x.khu",
                                                "solver: unknown exception"}));
  EXPECT_EQ(CurrentExceptionText(), "");  // outside a catch block
}

}  // namespace
}  // namespace vek
