// Type 9: the beam of type 8 on angle cleats bolted to the stepped column's
// face through two rows of bolts: the bolts in the elevation, the holes in
// section 1-1 and their callout, without the cleats' welds, the face plate's
// text and the bottom flange plate's weld note.
#include "drawing/detailcolumn.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

DetailRecord9& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type9, Index);
}

}  // namespace

CleatBolts CleatBoltsOf(const DetailRecord9& r) {
  return {r.BoltsPerRow, static_cast<double>(r.BoltDiameter), static_cast<double>(r.BoltGauge),
          static_cast<double>(r.BoltEdgeDistance)};
}

CleatAngles CleatAnglesOf(const DetailRecord9& r, const CleatBolts& bolts) {
  return {r.AngleEndDistance, r.AngleLegWidth, r.AngleThickness, r.AngleLength, &bolts};
}

void DrawDetail9(const DetailContext& cx, int Index, double X, double Y) {
  DetailRecord9& r = Record(cx, Index);
  const CleatBolts bolts = CleatBoltsOf(r);
  DrawCleatJoint(cx, r, CleatAnglesOf(r, bolts), X, Y);
  DimDetail9(cx, Index, X, Y);
}

void DimDetail9(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord9& r = Record(cx, Index);
  const CleatBolts bolts = CleatBoltsOf(r);
  DimCleatJoint(cx, r, CleatAnglesOf(r, bolts), X, Y);
}

}  // namespace vek::dwg
