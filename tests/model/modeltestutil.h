// Small builders for the tests of the global model.
#pragma once
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "tests/support/modelbuilders.h"

namespace vek::testing {

using testsupport::AddBar;
using testsupport::AddNode;

}  // namespace vek::testing
