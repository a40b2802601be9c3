// Continuous members and analysis elements.
//
// A continuous member is a chain of collinear bars that the design treats as one piece: it runs
// through a joint only when exactly two bars meet there, or more bars meet but no column comes
// up from below, and the joint is neither a restraint point (the analysis model's
// RestraintPoints) nor an end of a crane runway bar. Every member is divided into about SegmentsPerMember (22) elements with new
// joints between them; the bar loads of every case move onto the elements.
#pragma once
#include <cstdint>

#include "run/analysismodel.h"

namespace vek {

// Fills Members, each with its ChainBars, from the bars in Frames. Every bar of Frames joins
// exactly one member; the first bar not yet in a member seeds the next one, which then grows at
// both ends through the first collinear bar (in Frames order) that is not in a member yet.
void BuildMembers(TTructure& model);

// Divides every member into elements and replaces Frames by the elements, member by member.
//   - MaxJoint := the largest joint number; added joints are numbered after it, new elements
//     after the largest bar number, both in the order they are made.
//   - The bars of a member are put in chain order. Bars drawn against the member's direction
//     (the direction most of its bars follow; with a tie the first bar's) are turned round in the
//     analysis model: their joints, releases, end sections and loads (positions mirrored, the
//     components along and about local axes 1 and 3 reversed) follow.
//   - Each bar becomes m = SegmentsPerMember / (bars in the member) elements, rounded half to
//     even (22, 11, 7, 6, 4, 4, 3, 3, 2 ... 2, then 1 from 15 bars on; 0 counts as 1). Element
//     ends inside a bar are connected; the first element of every bar keeps the bar's start
//     release and its last element the bar's end release.
//   - SplitElements of each bar lists its elements from its start to its end, the bar's own
//     number (kept by the bar's first element) first; the first element carries the list.
//   - The concentrated and distributed loads of every case move onto the elements (a distributed
//     load over several elements is cut into one piece per element, the first piece keeping the
//     load's place in its list and the others appended). Loads of a bar that is not in Frames (a
//     crane runway bar, which the analysis leaves out) are removed, gravity records included:
//     they never reach another bar. Gravity records stay on their bar; the solver input spreads
//     them over the bar's SplitElements.
void DivideMembers(TTructure& model);

// The joint and element numbers DivideMembers will give, counted on the members BuildMembers
// made, before anything is divided: the first number beyond `limit` of each (a number already
// in the model, or the first one the division adds), 0 when none lies beyond it.
struct NumbersBeyond {
  std::int32_t joint = 0;
  std::int32_t element = 0;
};
NumbersBeyond FirstNumbersBeyond(const TTructure& model, std::int32_t limit);

// Kind of every member from its first element: "C" when its end joints differ by less than 1e-5
// in X and in Y, else "B".
void SetMemberKinds(TTructure& model);

// ---- Pieces, for the run's other steps and for tests ---------------------------------------

// Elements per bar of a member of barCount bars: segments / barCount rounded half to even.
std::int32_t ElementsPerBar(std::int32_t segmentsPerMember, std::int32_t barCount);

// |(c - a) x (a - b)|^2: below 0.0001 (model length unit) the three joints lie on one line.
Extended CollinearityMeasure(const TJoint& a, const TJoint& b, const TJoint& c);

// Both joints of q lie on the line of p (false when a joint is missing).
bool BarsCollinear(const TTructure& model, const TFrame& p, const TFrame& q);

// p and q join the same two joints, in either direction.
bool SameBar(const TFrame& p, const TFrame& q);

// A member may run through joint `number` (the pass-through rule above, from the bars in Frames).
bool JointContinues(const TTructure& model, std::int32_t number);

}  // namespace vek
