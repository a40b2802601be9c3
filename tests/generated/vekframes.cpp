// vekframes: runs generated frames through the program and checks the invariants of every run.
//
//   vekframes [--seed S] [--count N] [--frame F] [--passes P] [--jobs J] [--check a,b|all]
//             [--bin DIR] [--keep DIR] [--write DIR] [--shrink] [--joints FILE.con ...]
//
// --seed: the run's seed (default: a fresh one, printed); --count: frames (default 200);
// --frame: one frame by its own seed (as a failure prints it); --passes: at most that many passes
// (default 6); --check: the invariants checked (default all); --bin: the folder of VEK2005
// (default the build's); --keep: the runs' folders (default a scratch folder, removed at the end,
// but for the frames that broke an invariant); --write: only write the frames' models there;
// --shrink: a frame that breaks an invariant is made smaller while it still breaks the first one
// it broke (lean-tos, cranes, spans, ... left out one at a time), and the smallest frame's model
// file is printed (its folder kept); --joints (repeated): no frames, only the invariants a joints'
// file shows by itself (anchors, stiffener-bolts, the plates of joints) checked on the file of
// another run, as of the project's example and fixture frames.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "frameinvariants.h"

namespace fs = std::filesystem;
using namespace vek::framegen;

int main(int argc, char** argv) {
  std::uint64_t seed = std::random_device{}() % 1000000000ull;
  int count = 200, passes = 6, jobs = 4;
  std::uint64_t frame = 0;
  bool oneFrame = false;
  std::string bin = VEK_BIN_DIR, keep, write, check = "all";
  std::vector<std::string> joints;
  bool shrink = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--shrink") {
      shrink = true;
      continue;
    }
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) {
      std::fprintf(stderr, "vekframes: %s wants a value\n", a.c_str());
      return 2;
    }
    ++i;
    if (a == "--seed") seed = std::strtoull(v, nullptr, 10);
    else if (a == "--count") count = std::atoi(v);
    else if (a == "--frame") frame = std::strtoull(v, nullptr, 10), oneFrame = true;
    else if (a == "--passes") passes = std::atoi(v);
    else if (a == "--jobs") jobs = std::max(1, std::atoi(v));
    else if (a == "--check") check = v;
    else if (a == "--bin") bin = v;
    else if (a == "--keep") keep = v;
    else if (a == "--write") write = v;
    else if (a == "--joints") joints.push_back(v);
    else {
      std::fprintf(stderr, "vekframes: unknown argument %s (see the head of vekframes.cpp)\n", a.c_str());
      return 2;
    }
  }
  std::set<std::string> checked;
  if (check == "all") {
    checked.insert(InvariantNames().begin(), InvariantNames().end());
  } else {
    std::istringstream in(check);
    for (std::string n; std::getline(in, n, ',');) checked.insert(n);
  }
  if (!joints.empty()) {
    int broke = 0;
    for (const std::string& con : joints) {
      const auto breaches = CheckJointsFile(con, checked);
      std::printf("%s: %zu breach(es)\n", con.c_str(), breaches.size());
      for (const auto& b : breaches) std::printf("  BROKEN %s: %s\n", b.invariant.c_str(), b.what.c_str());
      broke += breaches.empty() ? 0 : 1;
    }
    return broke ? 1 : 0;
  }
  std::vector<std::uint64_t> seeds;
  if (oneFrame) seeds.push_back(frame);
  else
    for (int i = 0; i < count; ++i) seeds.push_back(FrameSeed(seed, i));
  if (!oneFrame) std::printf("vekframes: seed %llu, %d frames\n", static_cast<unsigned long long>(seed), count);

  if (!write.empty()) {
    fs::create_directories(write);
    for (std::uint64_t s : seeds) {
      const Shape shape = Draw(s, passes);
      std::ofstream(fs::path(write) / ("f" + std::to_string(s) + ".vef"), std::ios::binary) << ModelFile(shape);
      std::printf("%s\n", shape.Describe().c_str());
    }
    return 0;
  }
  bool scratch = keep.empty();
  if (scratch) {
    std::string pattern = (fs::temp_directory_path() / "vekframes-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    keep = pattern;
  }
  std::mutex mu;
  std::atomic<std::size_t> next{0};
  std::map<std::string, std::vector<std::uint64_t>> broken;
  int failed = 0;
  auto worker = [&] {
    for (std::size_t k; (k = next++) < seeds.size();) {
      const Shape shape = Draw(seeds[k], passes);
      const fs::path dir = fs::path(keep) / ("f" + std::to_string(seeds[k]));
      fs::remove_all(dir);
      fs::create_directories(dir);
      std::string said;
      const auto breaches = RunAndCheck(shape, bin, dir.string(), checked, &said);
      std::vector<std::string> steps;
      std::string smallest, smallestVef;
      if (shrink && !breaches.empty()) {
        const Shape small = Shrink(shape, breaches.front().invariant, bin, dir.string(),
                                   [&steps](const std::string& l) { steps.push_back(l); },
                                   &smallestVef);
        smallest = small.Describe();
      }
      std::lock_guard<std::mutex> lock(mu);
      std::printf("%s\n  %s\n", shape.Describe().c_str(), said.c_str());
      for (const auto& b : breaches) {
        std::printf("  BROKEN %s: %s\n", b.invariant.c_str(), b.what.c_str());
        auto& v = broken[b.invariant];
        if (v.empty() || v.back() != seeds[k]) v.push_back(seeds[k]);
      }
      for (const std::string& l : steps) std::printf("  smaller, %s\n", l.c_str());
      if (!smallest.empty())
        std::printf("  smallest frame breaking %s: %s\n    its model: %s\n",
                    breaches.front().invariant.c_str(), smallest.c_str(), smallestVef.c_str());
      if (!breaches.empty()) {
        ++failed;
        std::printf("  repeat: vekframes --frame %llu --passes %d (folder %s)\n",
                    static_cast<unsigned long long>(seeds[k]), passes, dir.c_str());
      } else if (scratch) {
        fs::remove_all(dir);
      }
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  std::printf("vekframes: %zu frames, %d broke an invariant\n", seeds.size(), failed);
  for (const auto& [name, list] : broken) {
    std::printf("  %s:", name.c_str());
    for (auto s : list) std::printf(" %llu", static_cast<unsigned long long>(s));
    std::printf("\n");
  }
  if (scratch && failed == 0) fs::remove_all(keep);
  return failed ? 1 : 0;
}
