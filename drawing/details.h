// The connection and column-base details: one drawing routine per stored type code, each drawing
// record Index (1-based) of its type with its reference point (X, Y) in drawing units.
#pragma once
#include "abi/vdrawlib.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

using DrawDetailFn = void (*)(TVDRAW4* ctl, int Index, double X, double Y);

// The drawing routine of a type code; null for a type whose detail is not drawn (its place on
// the sheet's grid stays empty).
DrawDetailFn DetailRoutine(int code);

}  // namespace vek::dwg
