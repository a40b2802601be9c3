// libdllSapUtility.so, the frame solver, loaded by name for every analysis pass.
//
// AnlSapFile analyses the ".S2K" at `path` (the ending in any letter case) and writes ".OUT" and
// ".LOG" beside it. The six trailing arguments are accepted and ignored (the run passes zeros).
// Returns 1 when the whole ".OUT" was written, else 0 (a null path or another ending touches no
// file). No exception leaves it; no state survives a call. It needs nothing of its host; a host
// that attaches it (VekAttachHost, abi/libraryhost.h) gets the errors of a ".LOG" that could not
// be written (a full disk) as diagnostic lines.
#pragma once
#include <cstdint>

#include "abi/libraryhost.h"

extern "C" {

unsigned char AnlSapFile(const char* path, unsigned char, unsigned char, std::int32_t,
                         std::int32_t, unsigned char, unsigned char);

}  // extern "C"

namespace vek::abi::dllsaputility {

inline constexpr const char* kLibrary = "dllSapUtility";

using AnlSapFileFn = decltype(&AnlSapFile);

inline constexpr const char* kAnalyse = VEK_ABI_ENTRY_NAME(AnlSapFile);

inline constexpr const char* kExports[] = {kAnalyse, kAttachHost};

}  // namespace vek::abi::dllsaputility
