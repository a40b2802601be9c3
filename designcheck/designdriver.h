// The design and check driver: every member position through the code procedure of DesignCode,
// one governing force set after the other, with the member result arrays (values A, B, C with
// their governing force sets, ratios D and E) and the member-wide result flags.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "designcheck/datamodel.h"

namespace vek::dc {

// Runs the drivers of DesignCode with the given search limit (1 checks the present sections,
// 1000 searches new ones): TCVN 5575 columns then beams, AISC ASD columns then beams, AISC LRFD
// columns then beams; any other code runs nothing. When a treated position lacks its section or
// material data, the driver names it in a message and evaluates nothing.
void DesignCheckAllMembers(std::uint16_t stepLimit);

// The run log lines of a design pass's section search, by member (the continuous members of
// ".tdt", named by their numbers): for each member a search could not make pass, why (the plate
// too slender at the thickest plate of the list, the bound of the section, a section its design
// type keeps, the steps run out); then the members that failed the pass's check of the present
// sections (abi kFailingMembersLine), when any did.
void LogSearchFailures();

// The members (numbers of ".tdt") whose designed positions the last check of the present sections
// took with other sections than it read, or whose column flanges the pass narrowed (abi
// VekCheckRecordData::changed), ascending, each once.
std::vector<int> ChangedMembers();

// The members (numbers of ".tdt") that failed the last check of the present sections, each once
// in ascending order with the largest ratio of its elements (0 where the code gives none) and the
// check it comes from.
std::vector<VekFailingMember> FailingMembers();

// A failing member as the run log lists it: "2 (k=1.003, ổn định tổng thể ngoài mặt phẳng)", the
// ratio with three decimals (one above 1 never reads 1.000) and its check; the number alone where
// the ratio is not above 1 (a check that gives none failed).
std::string FailingMemberText(const VekFailingMember& failing);

// TCVN 5575. Columns: the end positions, each force set in compression through the column
// procedure and in tension (or without axial force) through the beam procedure, with the column
// switches; the equivalent moment M' of each set from the moment diagram of its combination.
// Beams: every position through the beam procedure with the beam switches. A procedure that fails
// (an exception) clears the marks of its position; the next force set is still evaluated.
// Positions of a rolled design all take the largest row and are evaluated again. The strength,
// overall, web and flange marks of the treated positions clear CapacityOk, OverallStabilityOk and
// LocalStabilityOk.
void DesignTcvnColumns(std::uint16_t stepLimit);
void DesignTcvnBeams(std::uint16_t stepLimit);

// AISC ASD and LRFD: every force set of the driver's positions (columns: the ends; beams: all;
// inner positions take the first four sets), each with the end moments M1, M2, the span moment M3
// (and the quarter-point moments MA, MB, MC of LRFD) of its own combination's moment diagram
// (AiscMomentsOfSet). A failed AISC strength, shear or combined check of a treated position
// clears CapacityOk, a failed combined check also OverallStabilityOk when the overall-stability
// check of the member's side is on, and a slender web or flange LocalStabilityOk. A procedure
// that fails (an exception) clears the marks of its position and the next force set is still
// evaluated; in the uniform rolled pass the exception leaves the driver.
void DesignAsdColumns(std::uint16_t stepLimit);
void DesignAsdBeams(std::uint16_t stepLimit);
void DesignLrfdColumns(std::uint16_t stepLimit);
void DesignLrfdBeams(std::uint16_t stepLimit);

// TCVN 5575, the columns of a design pass after their search. The search only grows, from the
// section analysed: a flange widened for the forces of an earlier pass (a shallow position whose
// check out of the frame plane takes the M' of the whole braced length, under the forces of the
// first pass's start sections) is never narrowed by it, and a continuous member takes the widest
// flange of its elements. Here every designed welded column position of free depth (growth mode
// 1) that passes every force set of the pass (the six sets and its combination sets) finds the
// least whole-millimetre width, not below the design type's least width-to-depth ratio, with
// which it still passes them all, its depth and plates kept, nor below the width a narrowing
// given back or kept with a growth holds it at (NarrowingFloor). A continuous member whose widest
// need lies more than one growth step below its width (the width over its design type's growth
// factor HSTD, and at least a millimetre; mirrored columns left unequal, any need below it) takes
// its elements' least widths, mirrored columns the larger of their two, where the pass's
// displacements keep within their limits (DisplacementsAllowNarrowing); the others keep their
// sections. The elements whose width that leaves narrower go to NarrowedElements, and
// ChangedMembers names their members.
void NarrowTcvnColumnFlanges();

// The start of a pass's section search, from what the search of the pass before changed (abi
// VekDesignSearchedBefore): an element grown there after failing by a little (a ratio up to
// 1.25) that now fails again with a ratio k above the ratio r its new section had then grows in
// this search for its forces risen by k / r, at most 1.25 (Lib.Rises). Then the sections are
// noted, for RecordSearchedElements.
void StartSectionSearch(const std::vector<VekSearchedElement>& before);
// After the search and the narrowing: the elements whose designed sections changed since
// StartSectionSearch, each with the largest ratio its new section has under the pass's forces and
// the ratio it failed the pass's check with (Lib.Searched).
void RecordSearchedElements();

// The design moment M' of the out-of-plane check of a column from its moment diagram, the
// moments at stations 1..count (equally spaced from the start node to the end node, linear
// between them): the moment of largest magnitude within the middle third of the length, raised
// to half the largest moment along the member when that is larger in magnitude. Either direction
// of the member gives the same value.
float MiddleThirdMoment(const Slots<float, kMaxPositions>& moments, int count);

// The same over the stretch of the bar from `from` to `to` (0 at station 1, 1 at station
// count): the largest magnitude within the middle third of the stretch, at least half the largest
// over the stretch (TCVN 5575, M' of a member in compression with bending over its length l0y).
// MiddleThirdMoment is the stretch 0 to 1.
float BracedLengthMoment(const Slots<float, kMaxPositions>& moments, int count, double from,
                         double to);

// M' of every position and force set of the elements of each bar (ContinuousMembers) over the
// braced length l0y of the position along the bar: the moment diagram of the set's combination
// from the case forces of the bar's elements (linear between their stations), over the stretch l0y
// from the bar's end at a position within l0y/2 of it, else centred on the position; the whole bar
// when l0y is 0 or not shorter than the bar. Kept in BracedMoments (BracedMomentsSet); a bar with
// an element the library does not hold or without its case forces is left as it is. Run by
// DesignCheckAllMembers with step limit 1 (the check of a pass, while the case forces are held).
void SetBracedLengthMoments();
// The same, and for TCVN 5575 (DesignCode 1) the combination sets of each column's end positions
// (Kpt::CombinationSets): every combination (each sign of one with SRSS terms) at the station,
// its Q, M, N and M' over the braced length, is judged under the position's present section by
// the ratios of the strength (|N|/A + |M|/Wx to gamma_c R) and, in compression, of the stability
// in and out of the frame plane (TcvnCompressionStability); the combination of the largest ratio
// of each check that is none of the six sets' is kept. A position whose section cannot be
// evaluated keeps none.
void SetBracedLengthMomentsAndCombinationSets();

// M' of force set k at position pos: the element's BracedMoments when set; otherwise from the
// moment diagram of the combination of that set (SetStationMoments) over the element's
// PositionCount stations, over the braced length l0y within the element (BracedLengthMoment: at an
// end position the stretch l0y from that end, at an inner position l0y centred on it; the whole
// element when l0y is 0 or not shorter than it).
float EquivalentMoment(const Kpt& member, int pos, int k);

// The first treated position (PositionTask 1 or 2) whose modulus, strengths (R and Rc for TCVN,
// Fy for the AISC codes) or section sizes b, h, tf, tw are not above 0; false when there is none.
bool FindInvalidDesignData(std::uint16_t& memberNumber, int& position);
// Shows a message that names that member and position; true when there was one.
bool ReportInvalidDesignData();

// The moments of the AISC checks of one force set from its combination's moment diagram, the
// moments at stations 1..count (equally spaced from the start node to the end node, sagging
// positive as the solver gives them). M1 and M2 are the end moments in AISC's sign: the moments
// acting on the two ends, clockwise positive (minus the start station's moment, the end station's
// moment), M2 the one of larger magnitude (the end moment on a tie); equal end moments of the
// diagram (single curvature) give M1/M2 = -1, end moments of opposite sign (reverse curvature) a
// positive M1/M2. M3 is the inner station moment of largest magnitude (0 without inner stations).
// MA, MB, MC are the magnitudes at the quarter, middle and three-quarter points; a point between
// two stations takes the larger magnitude of the two. One station counts as both ends.
struct AiscMoments {
  float M1 = 0, M2 = 0, M3 = 0, MA = 0, MB = 0, MC = 0;
};
AiscMoments AiscMomentsOfSet(const Slots<float, kMaxPositions>& diagram, int count);

}  // namespace vek::dc
