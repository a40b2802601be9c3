// Parts of the frame elevation: the welded-section table written as rows of dimensions around the
// frame, the slope arrow and percentage of a sloping rafter, and the welded crane-beam brackets
// (corbels) with the section of the crane beam standing on them.
#pragma once
#include "abi/vdrawlib.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

// Variant 1 of the frame drawing: above the frame the rafter rows (length, bottom flange, web,
// top flange, weld), beside it the rows of the outer columns on both sides, then the base chain.
void DrawSectionTable(TVDRAW4* ctl);

// The slope label of a rafter segment whose ends are given in drawing units: an arrow parallel
// to it, 1.5 m (at the drawing scale) along from its lower end and 2 units above it, pointing
// down the slope, with "i=" and the slope in per cent. Nothing for a level segment. `from`, where
// given (0 or more), sets the arrow's start that far along from the lower end instead.
void DrawSlopeLabel(TVDRAW4* ctl, double X1, double Y1, double X2, double Y2, double from = -1);

// The length of a slope label's arrow along its segment (1.5 m at the drawing scale), in drawing
// units.
double SlopeLabelLength();

// A bracket towards -X whose reference point (X, Y) (drawing units) is the level of its top face
// on the column face away from it; a tip distance equal to the column depth ends the rib at the
// tip depth.
void DrawCraneBracket1(TVDRAW4* ctl, double X, double Y, double RootDepth, double TipDepth,
                       double TipDistance, double ColumnDepth, double BeamAxisDistance,
                       double BeamWidth, double BeamDepth);
// The same towards +X.
void DrawCraneBracket2(TVDRAW4* ctl, double X, double Y, double RootDepth, double TipDepth,
                       double TipDistance, double ColumnDepth, double BeamAxisDistance,
                       double BeamWidth, double BeamDepth);
// Brackets on both sides, symmetric about (X, Y) on the column section's middle (ColumnDepth is
// then half the column's depth).
void DrawCraneBracketBoth(TVDRAW4* ctl, double X, double Y, double RootDepth, double TipDepth,
                          double TipDistance, double ColumnDepth, double BeamAxisDistance,
                          double BeamWidth, double BeamDepth);

}  // namespace vek::dwg
