// The column flanges narrowed over the passes of a TCVN design (NarrowTcvnColumnFlanges narrows
// them within a pass), and the mirrored members of a symmetric frame. A narrower column softens
// the frame, and only the analysis of the next pass tells by how much: a narrowing is kept where
// that analysis keeps DX and DY; where it exceeds one, the part of the narrowing the displacement
// asks for is given back and the flange held there, or, where the growth for the displacement
// costs less steel than that give-back, the narrowing is kept with the growth and the flange held
// at its narrowed width.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "abi/vekktradll.h"
#include "designcheck/datamodel.h"

namespace vek::dc {

// The largest horizontal (vertical) displacement of the pass over its limit DX (DY); 0 where the
// limit tests nothing or no displacement was combined.
double DisplacementOverLimit(bool horizontal);

// Whether the pass's displacements keep within DX and DY, so that its search may narrow flanges.
bool DisplacementsAllowNarrowing();

// At the start of a pass's section search, from what the search of the pass before changed: the
// flanges held before stay held; and where this pass's analysis exceeds DX or DY, every column
// whose flange the pass before narrowed takes back the part f of that step that brings the
// displacement to its limit on the line between the two analyses: f = (r - 1) / (r - r0), r this
// pass's displacement over its limit and r0 that of the pass that narrowed (the largest over the
// directions that fail, at most 1). The flange's width then is b + f (b0 - b), b0 its width before
// the narrowing, rounded up to whole millimetres (mirrored columns the larger of their two). Between
// the two widths the displacement, the inverse of a stiffness linear in the width, lies below that
// line, so the width given back keeps the limit. That give-back is weighed against the growth for
// the displacement that the pass would make instead (DisplacementGrowthVolume: the growth sized
// for the whole excess, not one growth step): the cheaper is made. Given back, the flange is held
// at its new width and the pass grows nothing else for its displacements; kept, the flange is held
// at its width as analysed (narrowed again it would exceed the limit again) and the pass grows
// for its displacements. Both say so in the run log with the two tonnages.
void GiveBackOrKeepNarrowing(const std::vector<VekSearchedElement>& before);

// The width an element's flange is never narrowed below (a narrowing given back, or kept with the
// growth for a displacement); 0 where none.
double NarrowingFloor(std::uint16_t element);

// An element's column flange was narrowed in this pass's search from the widest width b0 (model
// unit) of its positions.
void NoteNarrowing(std::uint16_t element, double widthBefore);

// A plain view of a frame, as its symmetry is judged: its nodes (by number), its elements with
// their end nodes' numbers and their design data at each position, its supports with their
// restrained degrees of freedom and springs, each load case's load lines as the solver input
// gives them, and each combination's terms.
struct FrameView {
  struct Node {
    std::int64_t number = 0;
    double x = 0, z = 0;
  };
  struct Element {
    std::uint16_t number = 0;
    std::int64_t start = 0, end = 0;
    bool column = false;
    std::vector<PositionRec> positions;
  };
  struct Term {
    int loadCase = 0;  // 1-based, as `cases` holds them
    double factor = 0;
    bool srss = false;
  };
  std::vector<Node> nodes;
  std::vector<Element> elements;
  std::vector<SchemeSupport> supports;
  std::vector<std::vector<SchemeLoad>> cases;
  std::vector<std::vector<Term>> combinations;
};

// The view of the frame the library holds: its scheme, the supports and loads of its solver input
// (Lib.SchemeSupports, Lib.SchemeLoads) and its combinations.
FrameView FrameOfLibrary();

// Nodes mirror where they lie within this part of the span of each other's image; loads where
// they agree within this part of the largest load value of their case (the solver input gives
// them to six digits and more), springs within this part of their stiffness.
inline constexpr double kMirrorNodeTolerance = 1e-5;
inline constexpr double kMirrorLoadTolerance = 1e-4;
// The largest difference (mm) of two sizes of a mirrored pair that PairMirroredSections takes as
// one size: half the least growth step of a search (a TCVN beam's 0.1 mm).
inline constexpr double kPairedSizeTolerance = 0.05;

// The elements of a frame symmetric about the vertical line midway between its outermost nodes,
// each with its mirror image (itself where it lies across that line): every node has its image;
// every element an element between the images of its nodes with the same design data at its
// mirrored positions; every support a support at its image with the same restrained degrees of
// freedom and springs; every load case an image case, whose load lines are its own mirrored (on
// the images of their joints and elements, the global horizontal components and the moments in
// the plane turned, relative distances from the other end of an element that runs the other way;
// local transverse components by their size); and every combination an image: a combination of
// the image cases by the same factors. Empty where the frame, its supports or its loads are not
// symmetric (a base fixed on one side and pinned on the other, a lean-to on one side, wind or a
// braking force one way only).
struct Mirror {
  std::uint16_t image = 0;
  bool reversed = false;  // the image runs the other way: its position p mirrors last + 1 - p
};
std::unordered_map<std::uint16_t, Mirror> MirroredElements(const FrameView& frame);
// Of FrameOfLibrary().
std::unordered_map<std::uint16_t, Mirror> MirroredElements();

// After a pass's search and narrowing (but for the run's last pass), in a symmetric frame
// (MirroredElements): each designed position of a mirrored pair takes, size by size, the larger
// of the two (depth, flange width, flange and web thickness; a rolled pair the later row), so that
// the pair is designed for the larger of its needs, ends equal, and neither loses stiffness or
// strength. The elements changed go to PairedElements.
void PairMirroredSections();

// After the search: the narrowings of the pass and the flanges held go to the record of what the
// search changed (Lib.Searched), for the next pass.
void RecordNarrowings();

}  // namespace vek::dc
