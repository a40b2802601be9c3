// The member drawings of the frame elevation: every column and rafter segment cut into its welded
// plates (two flanges and a web) with their schedule rows, callouts, section cuts and numbered
// section views, or listed as one rolled member each; the dimension chain of the column bases; and
// the point searches and look-ups these rely on.
//
// Frame data are metres, drawn as v x 1000 / DrawingScale; section views are drawn at the detail
// scale from millimetres.
#pragma once
#include <string>
#include <vector>

#include "abi/vdrawlib.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

// Where a point lies on the rafters: 3 on a segment (V the depth interpolated along X), 2 at a
// segment's end (V the depth there; wins over 3), 1 elsewhere (V 0). A later segment that holds
// replaces an earlier one. On an upright segment V is the depth of the nearer end.
int FindOnRafter(double X, double Y, double& V);

// Where a point lies for rafter segment Skip (1-based): 1 at an end of another rafter segment
// (V 0), 3 on a column segment (V the depth interpolated along Y), 2 at a column segment's end
// (V the depth there; where one column segment ends and the next begins, the one ending there,
// below), 4 none of these; 2 wins over 3 and 3 over 1. For a column V is then the
// part of its depth on the rafter's side of the column's reference line. Index is the column
// segment found (1-based, 0 for none). On a level column segment V is the depth of the nearer end.
int FindOnColumn(int Skip, double X, double Y, double& V, int& Index);

// Variant 2 of the frame drawing: the plates of every segment with their schedule rows (from row
// 1) and callouts, the member plate list with its cut marks, the section views from (0, -300),
// five to a line 150 units apart, and the base chain.
void DrawMemberPlates(TVDRAW4* ctl);

// Variant 3: one schedule row and one callout per segment, columns first; then the base chain.
void DrawRolledMembers(TVDRAW4* ctl);

// The section view of member plate list row Row (1-based) with its top-left point (X, Y), its
// plate callouts and its numbered title; a plate without a schedule row gets no callout.
void DrawMemberPlate(TVDRAW4* ctl, int Row, double X, double Y);
// The flange width and the depth of that view, dimensioned.
void DimMemberPlate(TVDRAW4* ctl, int Row, double X, double Y);

// The dimension chain under the column bases (segments whose first end is within 0.05 m of the
// frame's lowest level), left to right with each base once, and the overall dimension under a
// chain of two spans or more.
void DimColumnBases(TVDRAW4* ctl);

// The rafter splices (joints of type 1 or 2 on a rafter) on the elevation: a line across the
// rafter at each splice inside a segment (Lines), and the dimensions along the rafter, above it,
// that set each splice out from the joints either side of it (the knee or eave, the next splice,
// the ridge), whole millimetres (Dimensions: after the joints' marks, whose bubbles they keep
// off).
enum class SpliceDrawing { Lines, Dimensions };
void DrawRafterSplices(TVDRAW4* ctl, SpliceDrawing part);

// The shop butt welds inside the members (where a plate changes between two joints): a line
// across the member (a rafter's end lines are drawn with its segments), the weld named beside it,
// and its distance from the member's first joint, whole millimetres, dimensioned along it. A
// column's weld is named beside the column, clear of the joints' rings and marks' bubbles given
// (drawing units) by half a text height.
struct MarkCircle {
  double x, y, r;
};
void DrawButtWelds(TVDRAW4* ctl, const std::vector<MarkCircle>& marks = {});

// kg/m of a rolled I-section by name ("I30", any case); 0 for a name the table lacks.
double RolledIMassPerMetre(const std::string& Name);

// The 1-based index of the last node numbered Number in the node table, 0 when there is none.
int DrawingNodeIndex(int Number);

}  // namespace vek::dwg
