// The design-check library's scheme reader (the solver input ".S2K" as the library reads it) on
// arbitrary bytes. A scheme it takes must hold what the later steps rely on: finite coordinates,
// every member on nodes of the scheme, the load cases and positions within the library's tables.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/textfile.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/schemereader.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vek::dc;
  vek::fuzz::Silence();
  ResetLibraryState();
  Lib.S2kPath = vek::fuzz::WriteInput("frame.S2K", data, size);
  try {
    ReadStructureScheme();
  } catch (const DesignInputError&) {
    return 0;  // refused with its message
  } catch (const vek::TextFileError&) {
    return 0;  // a line longer than a reader takes
  }
  if (!Lib.StructureRead) return 0;
  if (Lib.SchemeLoadCaseCount > 30) vek::fuzz::Fault("more load cases than the library keeps");
  for (std::size_t i = 1; i <= Lib.Nodes.Count(); ++i) {
    const Knut& n = Lib.Nodes[i];
    if (!std::isfinite(n.X) || !std::isfinite(n.Y) || !std::isfinite(n.Z))
      vek::fuzz::Fault("a coordinate not finite");
  }
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    if (m.StartNode < 1 || m.StartNode > Lib.Nodes.Count() || m.EndNode < 1 ||
        m.EndNode > Lib.Nodes.Count())
      vek::fuzz::Fault("a member on a node the scheme has not");
    if (!std::isfinite(m.Length)) vek::fuzz::Fault("a member length not finite");
  }
  return 0;
}
