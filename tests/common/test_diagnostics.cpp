#include "common/diagnostics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/libraryhost.h"
#include "common/runlog.h"
#include "tests/support/runlog.h"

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

// While a run is under way its log carries every diagnostic line (the system's reason for a file
// it could not write), which still reaches the installed sink; a library's lines reach its host's
// diagnostic log while the host lends it its services.
TEST(Diagnostics, ReachTheRunLogDuringARunAndTheHostFromALibrary) {
  Recorder r;
  InstallDiagnosticSink(&r);
  testsupport::RecordingRunLog log;
  {
    const RunLogDiagnostics during;
    LogDiagnostic("cannot write /w/frame.tt: No space left on device");
  }
  LogDiagnostic("after the run");
  EXPECT_EQ(log.lines, std::vector<std::string>{"   cannot write /w/frame.tt: No space left on device"});
  EXPECT_EQ(r.lines, (std::vector<std::string>{"cannot write /w/frame.tt: No space left on device",
                                                "after the run"}));

  static std::vector<std::string> host;
  host.clear();
  VekHostServices services{};
  services.addDiagnostic = [](void*, const char* line) { host.emplace_back(line); };
  AttachLibraryToHost(&services);
  LogDiagnostic("cannot write /w/frame.lke: Permission denied");
  AttachLibraryToHost(nullptr);
  LogDiagnostic("detached");
  InstallDiagnosticSink(nullptr);
  EXPECT_EQ(host, std::vector<std::string>{"cannot write /w/frame.lke: Permission denied"});
  EXPECT_EQ(r.lines.back(), "after the run");  // the library's own sink took its lines
}

}  // namespace
}  // namespace vek
