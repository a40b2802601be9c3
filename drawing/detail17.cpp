// Type 17: the joint of type 10 on a column that continues above it: the column's flanges 400 mm
// up from the joint with their welds, texts and break line, then the column-top drawing with the
// flange thickness of the column below the plates apart and the left hole label centred as the
// right one.
#include "drawing/detailcolumn.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

DetailRecord17& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type17, Index);
}

}  // namespace

ColumnTopFields ColumnTopOf(DetailRecord17& r) {
  ColumnTopFields c = ColumnTopOf<DetailRecord17>(r);
  c.LowerFlangeThickness = r.LowerFlangeThickness;
  c.LeftLabelCentred = true;
  c.ColumnAbove = true;
  return c;
}

void DrawDetail17(const DetailContext& cx, int Index, double X, double Y) {
  DetailRecord17& r = Record(cx, Index);
  DrawTitleMark(cx, r.DetailMark, X, Y);
  const int tC = r.ColumnFlangeThickness;
  const double clear = cx.U(r.ColumnDepth - 2 * tC);
  DrawColumnAbove(cx, {X, Y}, {X + clear, Y}, r.SlopeUpperLeft, r.SlopeUpperRight, tC, true,
                  ColumnWeldsOutside(cx, clear));
  DrawColumnTopJoint(cx, ColumnTopOf(r), X, Y);
  DimDetail17(cx, Index, X, Y);
}

void DimDetail17(const DetailContext& cx, int Index, double X, double Y) {
  DimColumnTopJoint(cx, ColumnTopOf(Record(cx, Index)), X, Y);
}

}  // namespace vek::dwg
