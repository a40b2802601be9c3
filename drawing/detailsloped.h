// The side view that the joints of a sloped member on a vertical member share (types 3 to 6):
// the sloped member's end above the vertical member's right flange, the vertical member's left
// flange, the sloped member's top and bottom edges with their break line, the stiffener's first
// face up to the top flange and the cut at the top of the plate. (X, Y) is the top of the sloped
// member's end at the vertical member's right face.
#pragma once
#include "drawing/detailframe.h"
#include "drawing/detailrecords.h"

namespace vek::dwg {

// The derived places of one record (drawing units).
struct SlopedJoint {
  SlopedJoint(const DetailContext& cx, const SlopedOnVerticalFields& r, double X, double Y,
              double jointHeight, double plateStack);
  const DetailContext& cx;  // the detail drawn: its scale
  const SlopedOnVerticalFields& r;
  double X, Y;
  double yP;  // the top of the (upper) plate: Y - cx.U(H1)
  double yc;  // the bottom of the (lower) plate, the top of the vertical member
  double xh;  // the vertical member's left face
  double xa;  // the left end of the plates, centred on the vertical member
  double yT, yB;  // the vertical member's faces in the plan view
  double x0;      // the plan view's left edge: X + cx.U(400) + 35
  Point2 P;       // the stiffener's foot (xh, yP)
  Point2 F;       // the foot of the perpendicular from P on the top flange's inner face
};

// The sloped member's end (its flange on the vertical member's face, welded) and the vertical
// member's right flange with its texts.
void DrawSlopedMemberEnd(const DetailContext& cx, const SlopedJoint& j);
// The strip that closes the sloped member's end on the vertical member's face, from the plate to
// the top (jointHeight high, as thick and as wide as the vertical member's flange it continues):
// its mark, callout and row.
int MarkSlopedMemberEnd(const DetailContext& cx, const SlopedJoint& j, double jointHeight);
// The vertical member's left flange with its inner line (ticks on side 1) and its break line.
void DrawVerticalLeftFlange(const DetailContext& cx, const SlopedJoint& j);
// The top edge from (X, Y) to the far end, its inner line U(tf2) below with ticks on tickSide,
// and its texts at the middle of its part over the vertical member.
void DrawSlopedTopEdge(const DetailContext& cx, const SlopedJoint& j, int tickSide);
// The bottom edge from P to the far end, its inner face (OffsetSegment by -U(tf2), ticks on side
// 0) with its texts, and the break line across the sloped member's far end.
void DrawSlopedBottomEdge(const DetailContext& cx, const SlopedJoint& j);
// The stiffener's first face P-F with ticks on side 1.
void DrawStiffenerFirstFace(const DetailContext& cx, const SlopedJoint& j);
// The stiffener's second face A-B (ticks on side 0), its length Round(s |AB|) mm, the new mark of
// the stiffener pair (quantity 2, callout at B) and its texts at the face's middle; returns the
// length for the record.
int DrawStiffenerSecondFace(const DetailContext& cx, const SlopedJoint& j, const Point2& A,
                            const Point2& B);
// The cut at the plate's top: a new view number at both ends (kind 1); returns it.
int DrawPlateCut(const DetailContext& cx, const SlopedJoint& j);

// The stiffener of a joint with one plate (types 4 to 6): its first face P-F, its second face
// from (xh + ts, yP) on the plate to F moved by the sloped member's flange thickness, its mark;
// returns its length for the record.
int DrawStiffenerOnPlate(const DetailContext& cx, const SlopedJoint& j);

// The two equal-leg angles under the plate of types 4 and 5, one each side of the vertical
// member's web (mm): leg a, thickness ta, their ends ea inside the member's faces, La = h - 2 ea
// long.
struct PlateAngles {
  std::int32_t leg, thickness, edge, length;
};

// What types 4 and 5 draw alike. The side view: title, the sloped member's end, the plate
// (quantity 1) with its mark, the angles under it with their weld, the vertical member's left
// flange, the top edge (ticks on side 1), the bottom edge, the stiffener on the plate (its length
// into stiffenerLength) and the cut. The plan of the plate: the vertical member's section with its
// flange welds as ticks, the angles beside its web with their welds and weld label, the plate's
// callout, the angles' mark (quantity 2) and the view title. Returns the plate's mark.
int DrawPlateWithAngles(const DetailContext& cx, const SlopedJoint& j, const PlateAngles& angles,
                        std::int32_t& stiffenerLength);

// The dimensions types 4 and 5 share: H1 at the side view, then L, h and La beside the plan and
// b and bs under it.
void DimPlateWithAngles(const DetailContext& cx, const SlopedOnVerticalFields& r, double X,
                        double Y, std::int32_t jointHeight, std::int32_t angleLength);

}  // namespace vek::dwg
