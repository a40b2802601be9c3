// The frame solver on arbitrary ".S2K" text: read, check, analyse and format, as the library's
// entry does without the files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sapsolver/sapsolver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sapsolver::SolveText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
