// The entry of libdllSapUtility.so (abi/dllsaputility.h), called for every analysis pass.
#include <string>

#include "abi/dllsaputility.h"

#include "common/diagnostics.h"
#include "common/libraryhost.h"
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

// The host lends its diagnostic lines for a use: the errors of a log that could not be written
// reach the run's log through them.
extern "C" VEK_ABI_EXPORT void VekAttachHost(const VekHostServices* host) {
  vek::AttachLibraryToHost(host);
}
