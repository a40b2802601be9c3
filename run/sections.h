// Element sections: every element is a tapered welded I piece between its two end sections; the
// solver sees it as a non-prismatic section joining two prismatic I sections.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "run/analysismodel.h"

namespace vek {

// The start section of a design problem in the model's length unit (0 M, 1 CM, 2 MM): depth and
// flange width 0.2 m, flange and web thickness 6 mm.
TFrameSec StartSectionOfUnit(std::uint8_t lengthUnit);

// Fills EndSections: two entries (start, end) per element of every member, in member and element
// order, each with Element := the element's number and Tag "TH". Design problem (isDesignProblem
// not 0): both are the start section of the length unit. Check problem: with g the elements per
// bar of the member (at least 1) and r the element's position within its bar, the depth runs
// linearly along each bar from its start section's depth to its end section's depth; the start
// entry takes the widths and thicknesses of the bar's start section, the end entry those of its
// end section.
void MakeEndSections(TTructure& model, std::uint8_t isDesignProblem);

// Puts on every element the pair of EndSections whose first entry (at an even position) is the
// first that names the element; an element without one keeps its sections.
void AssignEndSections(TTructure& model);

// Rebuilds Sections (two per element, from its start and end sections, duplicates kept),
// appends one "NONPR" section change per element joining the highest-numbered I sections equal
// to its end sections (same material text, same four sizes exactly), sets each element's
// SectionChange and makes Frames the elements of all members, member by member.
void BuildSections(TTructure& model);

// Frees Frames and Sections, which only the solver and design input files are written from, and
// EndSections, which only AssignEndSections reads, for the time the libraries of a pass run on
// those files (BuildSections makes the first two again before a later pass writes them; a
// rebuild of a model without members makes all three again). The members keep their elements.
void ReleaseElementLists(TTructure& model);

// The largest SectionChangeCount of frames[0..lastIndex], and 0 when that is larger (so 0 for an
// empty list or a negative lastIndex).
std::int32_t MaxSectionChangeCount(const TTructure& model, const std::vector<TFrame>& frames,
                                   std::ptrdiff_t lastIndex);

}  // namespace vek
