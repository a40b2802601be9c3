// A run's scratch files (solver and design input, result records, hand-over files: made again by
// the next run) are written whole as the user's files are (common/platform/files.h), but not
// flushed to the disk first: only a document (the model, a drawing, a report, settings) must
// survive a crash of the system, and flushing every file of a pass costs more than the pass.
#pragma once
#include <string>
#include <string_view>

namespace vek {

// WriteFileAtomically without the flush to the disk. Returns "" on success, else the reason.
std::string WriteScratchFile(const std::string& path, std::string_view bytes);

}  // namespace vek
