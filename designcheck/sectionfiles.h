// The section result files: ".tdt" (sizes at the ends of every continuous member) and ".td"
// (the sections of the next design pass).
#pragma once
#include <cstdint>

namespace vek::dc {

void WriteSectionSizeFile();
void WriteSectionResultFile();

}  // namespace vek::dc
