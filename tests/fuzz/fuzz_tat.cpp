// The design-check library's design input readers (".tat": the materials, the design or check
// problem, the continuous members and the corner nodes, read in the order of the run) on arbitrary
// bytes, after the scheme of the column frame of the tests (tests/fuzz/dcscheme.h), so that the
// design lines reach its members. What they take must hold what the design relies on: a design
// code of the library (0 to 3) and continuous members within the library's 22 elements.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/textfile.h"
#include "designcheck/datamodel.h"
#include "designcheck/designinput.h"
#include "designcheck/errors.h"
#include "dcscheme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vek::dc;
  vek::fuzz::Silence();
  vek::fuzz::StartFromScheme();
  Lib.TatPath = vek::fuzz::WriteInput("frame.tat", data, size);
  try {
    ReadMaterials();
    ReadDesignProblem();
    ReadCheckProblem();
    ReadContinuousMembers();
    ReadCornerNodes();
    CheckSectionData();
  } catch (const DesignInputError&) {
    return 0;  // refused with its message
  } catch (const DesignIoError&) {
    return 0;
  } catch (const vek::TextFileError&) {
    return 0;  // a line longer than a reader takes
  }
  if (Lib.DesignCode > 3) vek::fuzz::Fault("a design code other than 0 to 3");
  for (std::size_t i = 1; i <= Lib.ContinuousMembers.Count(); ++i) {
    const ContinuousMemberRec& c = Lib.ContinuousMembers[i];
    if (c.ElementCount > kMaxElements) vek::fuzz::Fault("more elements than a member keeps");
  }
  return 0;
}
