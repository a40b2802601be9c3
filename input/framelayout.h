// Laying out the frame geometry, without any dialog: the spacing lists of the point grid and the
// grid they make, the two portal-frame templates (a main span with side spans, a gable frame, each
// over a number of bays), copies of bars by a vector and the move of nodes by a vector.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/globalmodel.h"

namespace vek {

// ---------------------------------------------------------------------------------------------
// Point grid

// The spacings of one direction as the grid dialog edits them (single precision); entry i - 1 is
// spacing i, the distance from grid line i - 1 to grid line i.
using GridSpacingList = std::vector<float>;

enum class GridEditResult {
  Done,
  BadPosition,    // position 0, or past the end (count + 1 for an add, count for the others)
  InsertOnlyOne,  // an insert inside the list asked for more than one spacing
  ListFull,       // the list already holds 200 spacings: nothing added
};

// Add at a position counted from 1. At count + 1 the list gets `number` equal spacings of
// total / number (nothing for number 0); inside the list exactly one spacing `total` is inserted
// before the entry at `position` (number 0 or 1; more is InsertOnlyOne).
GridEditResult AddGridSpacings(GridSpacingList& list, std::int32_t position, std::int32_t number,
                               double total);
// Changes spacing `position` (1..count) to `spacing`.
GridEditResult ChangeGridSpacing(GridSpacingList& list, std::int32_t position, double spacing);
// Removes spacing `position`; a position past the end changes nothing and is Done.
GridEditResult DeleteGridSpacing(GridSpacingList& list, std::int32_t position);

// The rows of the grid list: the row number in 3 characters, the coordinate of its grid line
// (the running sum in single precision) and the spacing, each with 2 decimals in 10 characters,
// all right-aligned.
std::vector<std::string> GridRows(const GridSpacingList& list);

// The model's spacings of X (direction 0) or Z (direction 1) as a working list, and back.
GridSpacingList ModelGridSpacings(const TModel& m, int direction);
void StoreGridSpacings(TModel& m, int direction, const GridSpacingList& list);

// Stores both lists into the model and rebuilds the grid points. When fewer than two directions
// (Y counted as the model file gave it) have spacings, all three lists are emptied and the grid
// is the origin alone, ModelPlane left as it was; otherwise ModelPlane becomes the plane of the
// grid ("YZ" without X, "XZ" without Y, "XY" without Z, empty for a grid in space). The model is
// marked as modified.
void CommitGrid(TModel& m, const GridSpacingList& x, const GridSpacingList& z);

// ---------------------------------------------------------------------------------------------
// Portal-frame templates (the frame in the XZ plane, Z up, the bases at Z = 0)

// A main span L with a side span L1 on each side: the outer columns of height A, the inner
// columns meet the side-span rafters at B and the main rafters at C, the ridge at D.
struct SideSpanFrame {
  double L = 0, L1 = 0, A = 0, B = 0, C = 0, D = 0;
  std::int32_t Bays = 0;
};

// A gable frame of span L: columns of height A, the ridge at B.
struct GableFrame {
  double L = 0, A = 0, B = 0;
  std::int32_t Bays = 0;
};

// The height of a point `run` away from a point at height `base` on a roof of `percent` slope.
double HeightFromSlope(double percent, double run, double base);

// The largest number of bays whose nodes keep within the 16-bit node numbers.
std::int32_t MaxSideSpanBays();
std::int32_t MaxGableBays();

// Replace the model by the generated frame: an empty model (what a reset keeps is kept) with the
// frame's nodes and bars numbered from 1, every node free, the one support code "111111" that
// no node uses yet, an empty grid; the model is marked as modified. False, the model untouched,
// when a dimension or the number of bays is not above 0 or the bays would need node numbers
// beyond 65,535.
bool MakeSideSpanFrame(TModel& m, const SideSpanFrame& f);
bool MakeGableFrame(TModel& m, const GableFrame& f);

// ---------------------------------------------------------------------------------------------
// Copying bars and moving nodes

struct CopyResult {
  bool TooMany = false;                 // the copies would pass number 65,535: nothing made
  std::vector<std::uint16_t> Refused;   // source bar of each copy refused for a clash, in order
};

// Makes `copies` translated copies of every selected bar, copy 1 of every selected bar (in list
// order) first, then copy 2, and so on; copy c is moved by c times (dX, dY, dZ). Each end of a
// copy takes the last node that lies within 1e-5 of it on every coordinate, or a new node. A copy
// that would join two nodes another bar already joins is refused and leaves the model as it was.
// A copy takes only the geometry of its source; new nodes and bars are reset records. The model
// is marked as modified when a copy was made. When the copies would need a node or bar number
// beyond 65,535 nothing is changed and TooMany is set.
CopyResult CopyBars(TModel& m, std::int32_t copies, double dx, double dy, double dz);

// Moves the selected nodes by (dX, dY, dZ) as one group; each new position is computed in double
// precision and kept in single precision. A node is refused (it stays) when its new position is
// its own position (a vector too small to move it), the position of a node that stays, or the
// new position of another moving node; a refused node stays, which may refuse further nodes in
// turn. Returns the numbers of the refused nodes in list order. The model is marked as modified
// when a node moved. The selection is left as it is.
std::vector<std::uint16_t> MoveNodes(TModel& m, double dx, double dy, double dz);

// Removes the selected bars of m, then the end nodes of those bars that no remaining bar uses;
// the last bar (node) fills a removed one's place. Marks m modified and sets the last numbers.
void DeleteSelectedBars(TModel& m);

}  // namespace vek
