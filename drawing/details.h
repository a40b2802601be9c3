// The connection and column-base details: one drawing routine per stored type code, each drawing
// record Index (1-based) of its type with its reference point (X, Y) in drawing units.
//
// Type N is drawn by DrawDetailN in drawing/detailNN.cpp (the build takes every such file), which
// ends by calling its DimDetailN; the shared steps are in drawing/detailframe.h. A new type is
// its file and its line in the table of DetailRoutine (details.cpp).
#pragma once
#include "abi/vdrawlib.h"
#include "drawing/detailcontext.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

// A detail is drawn with the context the sheet made for it (cx: the control, the sheet, the joint's
// head line and legs); record Index of its type is read from cx's sheet.
using DrawDetailFn = void (*)(const DetailContext& cx, int Index, double X, double Y);

// The drawing routine of a type code; null for a type whose detail is not drawn (its place on
// the sheet's grid stays empty).
DrawDetailFn DetailRoutine(int code);

// The routines of the types (one pair per type code 1 to 10, 13, 17, 20 to 25).
#define VEK_DETAIL_ROUTINES(N)                                   \
  void DrawDetail##N(const DetailContext& cx, int Index, double X, double Y); \
  void DimDetail##N(const DetailContext& cx, int Index, double X, double Y);
VEK_DETAIL_ROUTINES(1)
VEK_DETAIL_ROUTINES(2)
VEK_DETAIL_ROUTINES(3)
VEK_DETAIL_ROUTINES(4)
VEK_DETAIL_ROUTINES(5)
VEK_DETAIL_ROUTINES(6)
VEK_DETAIL_ROUTINES(7)
VEK_DETAIL_ROUTINES(8)
VEK_DETAIL_ROUTINES(9)
VEK_DETAIL_ROUTINES(10)
VEK_DETAIL_ROUTINES(13)
VEK_DETAIL_ROUTINES(17)
VEK_DETAIL_ROUTINES(20)
VEK_DETAIL_ROUTINES(21)
VEK_DETAIL_ROUTINES(22)
VEK_DETAIL_ROUTINES(23)
VEK_DETAIL_ROUTINES(24)
VEK_DETAIL_ROUTINES(25)
#undef VEK_DETAIL_ROUTINES

}  // namespace vek::dwg
