#include "designcheck/designdriver.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: no member is evaluated and no flag changes.
void DesignCheckAllMembers(std::uint16_t) {}

}  // namespace vek::dc
