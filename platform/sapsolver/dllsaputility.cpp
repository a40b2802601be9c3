// The solver library's one entry, loaded by name for every analysis pass.
#include <cstdint>
#include <new>
#include <string>

#include "common/diagnostics.h"
#include "platform/sapsolver/sapsolver.h"

extern "C" __attribute__((visibility("default"))) unsigned char AnlSapFile(
    const char* path, unsigned char, unsigned char, std::int32_t, std::int32_t, unsigned char,
    unsigned char) {
  try {
    return sapsolver::AnalyzeFile(path) ? 1 : 0;
  } catch (...) {
    vek::LogCaughtException(std::string("AnlSapFile ") + (path ? path : ""));
    return 0;
  }
}
