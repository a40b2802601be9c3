// The column flanges narrowed over the passes of a TCVN design (NarrowTcvnColumnFlanges narrows
// them within a pass): a narrower column softens the frame, and only the analysis of the next pass
// tells by how much. A narrowing is kept where that analysis keeps DX and DY; where it exceeds one,
// the part of the narrowing the displacement asks for is given back, and the flange is held there.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "abi/vekktradll.h"

namespace vek::dc {

// The largest horizontal (vertical) displacement of the pass over its limit DX (DY); 0 where the
// limit tests nothing or no displacement was combined.
double DisplacementOverLimit(bool horizontal);

// Whether the pass's displacements keep within DX and DY, so that its search may narrow flanges.
bool DisplacementsAllowNarrowing();

// At the start of a pass's section search, from what the search of the pass before changed: the
// flanges held by a narrowing given back stay held; and where this pass's analysis exceeds DX or
// DY, every column whose flange the pass before narrowed takes back the part f of that step that
// brings the displacement to its limit on the line between the two analyses: f = (r - 1) / (r - r0),
// r this pass's displacement over its limit and r0 that of the pass that narrowed (the largest over
// the directions that fail, at most 1). The flange's width then is b + f (b0 - b), b0 its width
// before the narrowing, rounded up to whole millimetres; it is held there. Between the two widths
// the displacement, the inverse of a stiffness linear in the width, lies below that line, so the
// width given back keeps the limit. The pass then grows nothing else for its displacements.
void GiveBackNarrowing(const std::vector<VekSearchedElement>& before);

// The width an element's flange is never narrowed below (a narrowing given back); 0 where none.
double NarrowingFloor(std::uint16_t element);

// An element's column flange was narrowed in this pass's search from the widest width b0 (model
// unit) of its positions.
void NoteNarrowing(std::uint16_t element, double widthBefore);

// The elements of a frame symmetric about the vertical line midway between its outermost nodes,
// each with its mirror image (itself where it lies across that line): every node has its image,
// every element an element between the images of its nodes with the same design data at its
// mirrored positions, every support a support at its image; and its loads are taken both ways:
// every load combination has one whose reactions' resultant (the horizontal and vertical forces
// and the moment about the foot of that line, the solver's reactions combined) is its mirror
// image. The resultant of a combination's reactions balances its loads, whatever the sections, so
// a frame analysed with unequal sections tells its symmetry all the same. Empty where the frame or
// its loads are not symmetric (a lean-to on one side, wind one way only).
struct Mirror {
  std::uint16_t image = 0;
  bool reversed = false;  // the image runs the other way: its position p mirrors last + 1 - p
};
std::unordered_map<std::uint16_t, Mirror> MirroredElements();

// After a pass's search and narrowing (but for the run's last pass), in a symmetric frame
// (MirroredElements): each designed
// position of a mirrored pair takes the larger section of the two (by area), so that the pair is
// designed for the larger of its needs and ends equal. The elements changed go to PairedElements.
void PairMirroredSections();

// After the search: the narrowings of the pass and the flanges held go to the record of what the
// search changed (Lib.Searched), for the next pass.
void RecordNarrowings();

}  // namespace vek::dc
