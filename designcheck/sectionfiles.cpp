#include "designcheck/sectionfiles.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: nothing is written.
void WriteSectionSizeFile() {}
void WriteSectionResultFile() {}

}  // namespace vek::dc
