#include "designcheck/checkreports.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: nothing is written.
void WriteBeamCheckReport() {}
void WriteColumnCheckReport() {}

}  // namespace vek::dc
