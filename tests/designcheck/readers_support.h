// Helpers of the reader tests: fixture files copied into a scratch folder, the frame solver run as
// the analysis run runs it (loaded by name) and in process, and a comparison to single precision.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "designcheck/datamodel.h"
#include "platform/sapsolver/sapanalysis.h"
#include "platform/sapsolver/sapreader.h"
#include "scratchdir.h"

namespace vek::dctest {

namespace fs = std::filesystem;

inline std::string Fixture(const std::string& rel) {
  return std::string(VEK_FIXTURES_DIR) + "/designcheck/" + rel;
}

// Copies a fixture file into the folder under a name of the test's choice.
inline std::string CopyFixture(const ScratchDir& dir, const std::string& rel,
                               const std::string& name) {
  const std::string to = dir.File(name);
  fs::copy_file(Fixture(rel), to, fs::copy_options::overwrite_existing);
  return to;
}

// Replaces the first occurrence of `from` (which must be there) by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

// The frame solver library as the run loads it for a pass.
class SolverLibrary {
 public:
  using Entry = unsigned char (*)(const char*, unsigned char, unsigned char, std::int32_t,
                                  std::int32_t, unsigned char, unsigned char);
  SolverLibrary() {
    handle_ = dlopen(VEK_BIN_DIR "/libdllSapUtility.so", RTLD_NOW | RTLD_LOCAL);
    if (handle_) entry_ = reinterpret_cast<Entry>(dlsym(handle_, "AnlSapFile"));
  }
  ~SolverLibrary() {
    if (handle_) dlclose(handle_);
  }
  SolverLibrary(const SolverLibrary&) = delete;
  SolverLibrary& operator=(const SolverLibrary&) = delete;
  bool Loaded() const { return entry_ != nullptr; }
  // Analyses the ".S2K" and leaves ".OUT" beside it; true on success.
  bool Analyse(const std::string& s2k) const {
    return entry_ && entry_(s2k.c_str(), 0, 0, 0, 0, 0, 0) == 1;
  }

 private:
  void* handle_ = nullptr;
  Entry entry_ = nullptr;
};

// What the solver computes for the input, in process (double precision).
struct Reference {
  sapsolver::Model model;
  sapsolver::Results results;
};
inline Reference Solve(const std::string& s2kPath) {
  Reference r;
  r.model = sapsolver::ReadS2k(ReadBytes(s2kPath));
  r.results = sapsolver::Analyze(r.model);
  return r;
}

// A value read from ".OUT" into a single equals the solver's to single precision: the file has
// 8 significant digits and writes 0 for a value of at most 1e-12 of the largest of its kind
// (`scale`), the record holds a float.
inline void ExpectSingle(double got, double expected, double scale, const std::string& what) {
  EXPECT_LE(std::fabs(got - expected), 2e-7 * std::fabs(expected) + 1e-11 * scale)
      << what << ": got " << got << ", expected " << expected;
}

}  // namespace vek::dctest
