// The frame drawing data ".khu": every rafter and column segment of the frame as a tapered welded
// I section with its two end depths, its flanges and web and the X and Z coordinates of its ends,
// for the drawing library.
//
// Layout (8-bit text, CR LF, single blanks between items, reals in the general real format):
//   "TEP TIN SO LIEU VE KHUNG"
//   <rafter segments> <column segments>
//   per rafter segment: "Nhip" / "TH h1 h2 tf1 b1 tf2 b2 tw2" / "x1 z1 x2 z2"
//   per column segment: "COT <name> <alignment 1, 2 or 3>" / the "TH" line / the coordinate line
// Columns are named by their architectural axis labels when every column member has one, else
// numbered from 1.
#pragma once
#include <string>

#include "run/analysismodel.h"

namespace vek {

// The check variant: one segment per bar of every member with the bar's checked sections; depths
// and flange widths rounded as the member size file rounds them (up to 10 mm), so
// that the drawing and the connections use one depth.
std::string CheckFrameDrawingBytes(const TTructure& model);

// The design variant: one segment per member, or two when the member has a chosen break point
// (a bar with two section changes and GeomFlagA1, GeomFlagA2 set); depths and flange widths
// rounded up to whole centimetres (10 mm, as the member size file).
std::string FrameDrawingBytes(const TTructure& model);

// Create or overwrite fileName with the bytes above; a file that cannot be written throws
// TextFileError naming it.
void WriteCheckFrameDrawingFile(const TTructure& model, const std::string& fileName);
void WriteFrameDrawingFile(const TTructure& model, const std::string& fileName);

}  // namespace vek
