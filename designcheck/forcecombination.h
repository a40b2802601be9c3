// The combination of the member forces over the load combinations: the governing force sets of
// every design position, and the scratch reports ".tt" (long-term load forces) and ".bdb" (extreme
// table), which nothing reads.
#pragma once
#include <cstdint>

namespace vek::dc {

// Opens OutPath (a file that cannot be opened shows "Không mở được tệp tin: " with the path and
// the error number and ends the step), builds the combinations, reads every element block and
// combines it, and gives each member its six force sets, their names and their moment diagrams per
// position. An empty combination list fails the step (DesignInputError after a message): a pass
// with no load combination has no forces to design for. Throws DesignIoError when ".tt" or ".bdb"
// cannot be written.
void CombineMemberForces();

// Combines the five stations of Lib.Element over Lib.Combinations: per station and component
// (Q, M, N) the largest and the smallest combined value with its combination (the earlier one of
// equal values), the six force sets Qmax, Qmin, Mmax, Mmin, Nmax, Nmin (Q, M and N of the
// combination that gives each) with their names, and the forces of the long-term combination. A
// combination with SRSS terms gives two force sets, the algebraic part plus and minus the root of
// the sum of squares, the plus one first. With each set it keeps its combination and the moment
// of that combination (under the same sign) at every station of the element.
void CombineElementStations();

}  // namespace vek::dc
