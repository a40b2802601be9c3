// The design-check library's solver output readers (".OUT": the joint displacements, the restraint
// forces and the element forces, block by block) on arbitrary bytes, after the scheme of the
// column frame of the tests (VEK_FUZZ_SCHEME, read once). What a reader takes must be a number:
// every displacement and force it keeps is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/textfile.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/linefile.h"
#include "designcheck/solveroutput.h"
#include "dcscheme.h"

namespace {

using namespace vek::dc;

bool Finite(float v) { return std::isfinite(v); }

void CheckDisplacements() {
  for (std::size_t i = 1; i <= Lib.Nodes.Count(); ++i)
    for (std::size_t k = 1; k <= Lib.SchemeLoadCaseCount; ++k) {
      const Kcvi& d = Lib.Nodes[i].Cases[k];
      if (!Finite(d.Dx) || !Finite(d.Dy) || !Finite(d.Rz))
        vek::fuzz::Fault("a displacement not finite");
    }
}

void CheckReactions() {
  for (std::size_t s = 1; s <= Lib.Supports.Count(); ++s)
    for (std::size_t k = 1; k <= Lib.SchemeLoadCaseCount; ++k) {
      const KPhanLuc& r = Lib.Supports[s].Cases[k];
      for (const float v : {r.F1, r.F2, r.F3, r.M1, r.M2, r.M3})
        if (!Finite(v)) vek::fuzz::Fault("a reaction not finite");
    }
}

// Runs one reader; false when it refused the output with its error.
template <class Read>
bool Refused(Read read) {
  try {
    read();
    return false;
  } catch (const DesignInputError&) {
    return true;
  } catch (const DesignIoError&) {
    return true;
  } catch (const vek::TextFileError&) {
    return true;  // a line longer than a reader takes
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vek::fuzz::Silence();
  vek::fuzz::StartFromScheme();
  Lib.OutPath = vek::fuzz::WriteInput("frame.OUT", data, size);
  if (!Refused([] { ReadJointDisplacements(); })) CheckDisplacements();
  if (!Refused([] { ReadRestraintForces(); })) CheckReactions();
  Refused([] {
    vek::TextFile out;
    if (!OpenStreamedTextFile(out, Lib.OutPath)) return;
    std::uint16_t index = 0;
    while (ReadNextElementForces(out, index)) {
      if (index == 0) continue;
      const Kpt& member = Lib.Members[index];
      for (std::size_t p = 1; p <= kMaxPositions; ++p)
        for (std::size_t k = 1; k <= Lib.SchemeLoadCaseCount; ++k)
          for (const float v : member.CaseForces[p][k])
            if (!Finite(v)) vek::fuzz::Fault("an element force not finite");
    }
  });
  return 0;
}
