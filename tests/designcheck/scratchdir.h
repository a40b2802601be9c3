// The scratch folder of the design-check tests: a fresh folder per test that is the current folder
// while it lives (the steel tables and the marker files live in the current folder), and files as
// bytes.
#pragma once
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek::dctest {

using ScratchDir = testsupport::ScratchWorkDir;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

}  // namespace vek::dctest
