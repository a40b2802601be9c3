// The entry of libdllSapUtility.so (abi/dllsaputility.h), called for every analysis pass.
#include <string>

#include "abi/dllsaputility.h"

#include "common/diagnostics.h"
#include "platform/sapsolver/sapsolver.h"

extern "C" VEK_ABI_EXPORT unsigned char AnlSapFile(const char* path, unsigned char, unsigned char,
                                                   std::int32_t, std::int32_t, unsigned char,
                                                   unsigned char) {
  try {
    return sapsolver::AnalyzeFile(path) ? 1 : 0;
  } catch (...) {
    vek::LogCaughtException(std::string("AnlSapFile ") + (path ? path : ""));
    return 0;
  }
}
