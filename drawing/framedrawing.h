// The sheet: the frame elevation at the drawing scale with the model's origin at the drawing's
// origin (segments, ground line, connection and base marks, column bases, crane corbels, slope
// labels, level marks, the flags of the joints not computed) followed by the member drawing of
// the frame variant; then the steel schedule beside them and the details in rows to its right.
#pragma once
#include <string>

#include "abi/vdrawlib.h"
#include "drawing/primitives.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

// The frame elevation and the member drawing of FrameVariant (1 the section table, 2 the member
// plates, 3 the rolled members). Moves the abscissa of a connection node on a column whose
// section lies on one side of its line by half the first column's depth, and clears the schedule.
void DrawFrame(TVDRAW4* ctl);

// The steel schedule right beside the frame and its member drawing, and every stored detail in
// type-code order in rows after it: each detail in a cell as large as it draws, the cells
// 20 units apart, a row as wide as five grid pitches. The view and mark counters continue from
// the member drawing.
void DrawAllDetails(TVDRAW4* ctl);

// The grid's pitches (drawing units) by the detail scale: 380 x 150 from 20 on, 450 x 210 for 16
// to 19, 650 x 300 for 15 and below.
Point2 DetailPitch(int detailScale);

// The level text of a value (metres): two decimals, "+" before a value above 0.001.
std::string LevelText(double v);

}  // namespace vek::dwg
