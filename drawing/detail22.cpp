// Type 22: a column base with two anchor bolts on the plate's centre line across its width, one
// each side of the web. A plan of the base plate with the column section and the holes, and above
// it the elevation n-n: the plate on its pedestal, one anchor bolt with its nut and the column
// stub.
#include "drawing/columnbase.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

void DrawDetail22(const DetailContext& cx, int Index, double X, double Y) {
  DrawPlainBase(cx, RecordAt(cx.sheet.Details.Type22, Index), X, Y, {0.5});
  DimDetail22(cx, Index, X, Y);
}

void DimDetail22(const DetailContext& cx, int Index, double X, double Y) {
  DimPlainBase(cx, RecordAt(cx.sheet.Details.Type22, Index), X, Y, {0.5});
}

}  // namespace vek::dwg
