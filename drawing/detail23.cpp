// Type 23: the column base of type 22 with four anchor bolts, two pairs across the plate width at
// one third and two thirds of its length, the web passing between the bolts of each pair.
#include "drawing/columnbase.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

void DrawDetail23(const DetailContext& cx, int Index, double X, double Y) {
  DrawPlainBase(cx, RecordAt(cx.sheet.Details.Type23, Index), X, Y, {1.0 / 3, 2.0 / 3});
  DimDetail23(cx, Index, X, Y);
}

void DimDetail23(const DetailContext& cx, int Index, double X, double Y) {
  DimPlainBase(cx, RecordAt(cx.sheet.Details.Type23, Index), X, Y, {1.0 / 3, 2.0 / 3});
}

}  // namespace vek::dwg
