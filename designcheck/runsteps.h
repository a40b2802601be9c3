// The run steps of the design-check library, in the order the host calls them in every design
// pass, and the five result flags. Each step returns normally on success and throws on failure
// (DesignIoError for a file that cannot be read, written or deleted); no step returns an error
// code.
#pragma once
#include <cstdint>

#include "abi/vekktradll.h"

namespace vek::dc {

// The hand-over file in the host program's folder: one line, the model path.
inline constexpr const char* kHandOverFile = "vekin.sys";
// The two marker files in the work folder (the model's folder).
using abi::vekktradll::kDesignMarkerFile;
using abi::vekktradll::kForceMarkerFile;

// 1. Resets every state of the library, reads the model path from the hand-over file (silently
//    empty when it is missing) and keeps the file open for step 2, then loads the plate grades and
//    the rolled sections in the model's folder (built-in and not written without a model).
void StepReadConfiguration();
// 2. Empties the structure lists, names ".S2K" and ".OUT", closes the hand-over file (throws when
//    it was never opened) and reads the structure scheme.
void StepReadStructure();
// 3. Deletes "XONGTH.TXT"; with a usable scheme reads the combination settings and combines the
//    member forces.
void StepCombineMemberForces();
// 4. Reads and combines the node displacements (DisplacementsCombined tells whether there were
//    any).
void StepCombineDisplacements();
// 5. Reads and combines the support reactions.
void StepCombineReactions();
// 6. Deletes "XONGTD.TXT", reads the model path again (throws when the hand-over file is
//    missing), reads the design settings, the design input and the allowed displacements.
void StepReadDesignData();
// 7. Checks the section data and, with valid data, sets the flags of the checks that run: the
//    capacity and stability flags when a position has design or check data under a known code
//    (otherwise it shows that nothing is checked), each displacement flag when the solver's
//    displacements were combined and its limit is given; checks every member once and tests the
//    node displacements. A flag whose check does not run stays false.
void StepDesignCheckMembers();
// 8. Creates the marker file and writes the result files.
void StepStoreResults();
// 9. In a design problem searches new sections where a check failed and rewrites ".td".
void StepSearchSections();
// The passes the run may still make after this one, for the next section search (negative:
// untold, more to come); none left: the search narrows no flange.
void SetDesignPassesLeft(int passes);
// The elements the search of the pass before changed, for the next section search
// (StartSectionSearch).
void SetSearchedBefore(const VekSearchedElement* searched, int count);
// Empties the member, node, continuous-member and corner-node lists.
void StepClearStructure();

// The displacement tests of step 7: a limit above 1e-5 whose extreme is exceeded (strictly)
// clears DyOk or DxOk and, with the matching redesign switch, requests a redesign.
void TestNodeDisplacements();

// The five result flags.
bool CapacityFlag();
bool OverallStabilityFlag();
bool LocalStabilityFlag();
bool DxFlag();
bool DyFlag();

// The record of the last check (abi VekCheckRecord): the failing members and the largest
// displacement of each direction with its limit, both in centimetres.
const VekCheckRecordData* CheckRecord();

}  // namespace vek::dc
