// The pages of the solver output ".OUT" that the library reads: joint displacements, restraint
// forces (reactions) and frame element forces. Every reader counts the load cases in the order of
// the solver input's LOAD block (SchemeLoadCaseCount) and finds nodes and members in the lists the
// scheme reader filled.
#pragma once
#include <cstdint>

#include "common/textfile.h"

namespace vek::dc {

// The data lines of every page must hold a number in each value field (text, NAN, INF or a line
// cut short fail) and a page must not end early: such an output fails with DesignInputError naming
// the file and line (after showing the text), never read as zeros.

// The displacements of every node and load case (Dx = U1, Dy = U3, Rz = R2 of each joint line)
// into the nodes' Cases. A joint line's number must be a whole number; a number that is no node
// of the scheme uses the line up. False when there is nothing to read (no node or no load case)
// and the page is missing; with nodes and load cases a missing page fails. Throws DesignIoError
// when OutPath cannot be opened.
bool ReadJointDisplacements();

// The supports (one per joint line of the first load case, in file order) and their reactions per
// load case (by position). False when there is nothing to read and the page is missing; with
// nodes and load cases a missing page fails, and so does a support number that is not a joint
// number. Throws DesignIoError when OutPath cannot be opened.
bool ReadRestraintForces();

// The member force combination opens OutPath once and calls this until it returns false: reads the
// next element block from the current position of `out`. True when a block was found; memberIndex
// is then the index of its member, or 0 for a block that names no member (its data lines are left
// unread and the next call searches on from the line after its header). The forces of every load
// case and station (components Q = V2, M = M3, N = P, V3, M2, T) go into the member's CaseForces
// and into Lib.Element, the station positions of load case 1 into Lib.Element.StationPos. A block
// that ends before its last station fails.
bool ReadNextElementForces(TextFile& out, std::uint16_t& memberIndex);

}  // namespace vek::dc
