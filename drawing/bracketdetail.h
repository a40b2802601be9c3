// The steps that the columns with crane-beam brackets (types 20 and 21) share: the column stubs
// above and below the brackets in the elevation, the crane-beam section standing on a bracket,
// a bracket's ribs, end plate and sloping bottom plate, the stiffeners between the lower column's
// flanges, and the separate web plate with its dimensions.
//
// (X, Y) is the inner face of the upper column's left flange at the top of the top plate. A
// bracket's rib depth at the distance z from its tip is d + (z - te) (r - 2 tb) / (p - te): the
// bottom plate falls by r - 2 tb over p - te.
#pragma once
#include <string>

#include "drawing/detailframe.h"

namespace vek::dwg {

// The column's fields that the elevation's stubs take (mm and degrees).
struct BracketColumn {
  double tU = 0, hU = 0, aUL = 0, aUR = 0;  // upper column: flange, inner depth, leans
  double tL = 0, hL = 0, aLL = 0;           // lower column at the brackets
  double DR = 0;                            // the (right) bracket's depth at the column
  double DL = 0;  // the left bracket's (brackets on both sides; 0: as deep as the right one)
  double tp = 0;                            // top plate
  double aS1 = 0, aS2 = 0;                  // leans of the lower stub's left and right flanges
  double tb = 0;                            // the right bottom plate's thickness
  bool bothSides = false;  // the lower left flange starts under the top plate and is welded
                           // on its outer face too (brackets on both sides)
};

// The lower column stands as the analysis model places it: its axis on the upper column's axis,
// so that its flanges' inner faces lie (hL - hU) / 2 outside the upper column's (drawing units).
double LowerColumnShift(const DetailContext& cx, const BracketColumn& c);

// The points of the column that the brackets build on (drawing units).
struct BracketColumnPoints {
  Point2 Bp;      // the lower left flange's inner face at the deeper bracket's bottom
  Point2 Bq;      // the left flange's outer face at the left bracket's bottom (B')
  Point2 K2;      // the lower right flange's outer face at the right bracket's bottom
  Point2 K2L;     // that face at the left bracket's bottom
  double xL = 0;  // the lower column's left outer face at the top plate
  double xA = 0;  // the lower column's left inner face at the top plate
};

// The upper stub, the lower column at the brackets down to the deeper one's bottom and the lower
// stub below it, with their welds, texts and break lines; both columns on one axis.
BracketColumnPoints DrawBracketColumn(const DetailContext& cx, const BracketColumn& c, double X,
                                      double Y);

// The crane beam's section standing on the level Y, its first flange edge at x1, spreading to the
// right (dir 1) or to the left (dir -1): flange width bb, depth hb, plates tc (mm). Returns the
// x of its axis.
double DrawCraneBeamSection(const DetailContext& cx, double x1, int dir, double bb, double hb,
                            double tc, double Y);

// One bracket's sizes (mm) and side (dir 1 right of the column, -1 left of it). Its projection p
// is taken from the face of the column it is welded to: the lower column's outer face, where its
// web and bottom plate meet the column; its root depth r + d is the bottom plate's underside there.
struct Bracket {
  int dir = 1;
  double tp = 0, tb = 0, tr = 0, te = 0;  // top, bottom, rib and end plates
  double r = 0, d = 0, p = 0, e = 0;      // rise, tip depth, projection, tip to beam axis
  // The depth below the top plate's top of the bottom plate's upper face at the distance z (mm)
  // from the tip: d at the end plate's inner face, r + d - tb at the column's face. A projection
  // no longer than the end plate's thickness has no slope and gives d.
  double Depth(double z) const;
  // The web plate between the top plate, the column's face, the bottom plate and the end plate:
  // p - te long, r + d - tb - tp deep at the column and d - tp at the tip.
  double WebLength() const { return p - te; }
  double WebRootDepth() const { return r + d - tb - tp; }
  double WebTipDepth() const { return d - tp; }
  // Every plate of the bracket has a size above 0: a projection beyond the end plate, a web
  // deeper at the column than at the tip, a tip deeper than the top plate.
  bool HasPositiveSizes() const;
};

// The ribs under the beam axis xm: the left face welded on side 0, the right on side 1, each
// down to the bottom plate; "Hh=" WeldHeight2 beside the left face (textDx) at half the right
// face's height; the new mark of the pair (width ribWidth, height the outer face's, rounded to
// whole mm) at the left face in direction dirMark. Returns the rib height through height and the
// mark.
int DrawBracketRibs(const DetailContext& cx, const Bracket& b, double xm, double Y, double ribWidth,
                    double textDx, int dirMark, int& height);

// The end plate at the tip xm + dir U(e): its four edges; with tickSide 0 or 1, welds on its
// inner face below the top plate. Returns the x of its inner face.
double DrawBracketEndPlate(const DetailContext& cx, const Bracket& b, double xm, double Y,
                           int tickSide);

// The sloping bottom plate from Ttip (the end plate's inner foot) to Tcol at the column, welded
// on tickSide; its other face is the segment moved by offset; drawn from K (the column's face)
// to that face's tip end and on to Ttip. New mark "-" tb "x" B "x" length at the middle of that
// face in direction dirMark.
int DrawBracketBottomPlate(const DetailContext& cx, const Point2& Ttip, const Point2& Tcol,
                           const Point2& K, double offset, int tickSide, double tb, double B,
                           int dirMark);

// The angle of the bottom plate's end cut against the column: at K between the plate's face K-U
// and the cut K-T, in whole degrees ("63%%d"), beside K with a leader to it.
void DrawBottomPlateCutAngle(const DetailContext& cx, const Point2& K, const Point2& U,
                             const Point2& T);

// The runway beam's lateral girder, which the beam's check counts on (abi/vekbeam.h), named over
// the beam of flange width bb (mm) whose top flange's middle is (xm, yTop): a leader up to a
// shelf reaching away from the column (dir 1 right, -1 left) under "DẦM HÃM: TẤM -8x" width and
// "THANH BIÊN 30.6cm2 CÁCH TRỤC DẦM 1000"; nothing for a beam of no width.
void DrawLateralGirderNote(const DetailContext& cx, double xm, double yTop, double bb, int dir);

// The stiffener pair between the lower column's flanges, its top on K2's level: new mark (width
// (B - tw) / 2, length hL) at 1 unit inside the left (right = false) or right end. With
// another pair's mark (mark > 0) the pair is one more of that mark: its callout repeated and
// two more in its row. Its texts "D=" ts above and "Hh=" below it (textSide 0), or (a second
// pair, its thickness called out) "Hh=" alone above (1) or below (-1), away from the other pair
// near it. Returns the mark.
int DrawBracketStiffeners(const DetailContext& cx, const Point2& K2, double tL, double hL,
                          double ts, double aLL, double aLR, double B, double tw, bool right,
                          int dirMark, int mark = 0, int textSide = 0);

// The step of a column whose parts differ in depth: the upper column's left outer face set out
// from the lower column's (pts.xL), whole millimetres, just above the top plate's top Y; nothing
// where both faces are one.
void DimColumnStep(const DetailContext& cx, const BracketColumn& c, const BracketColumnPoints& pts,
                   double X, double Y);

// The lower column cut under a bracket in its plan: its flanges (tL thick, bL wide about the
// bracket's middle line yMid) from x0 across hL, its web twL thick, with their welds.
void DrawLowerColumnPlan(const DetailContext& cx, double x0, double yMid, double tL, double bL,
                         double hL, double twL);

// A bracket's web plate: t thick, w long from the column to the end plate, deep at the column
// and shallow at the tip (mm). Its callout names it in full like any tapered plate; its row is
// the trapezoid's.
struct BracketWeb {
  double t = 0, w = 0, deep = 0, shallow = 0;
  std::string Text() const;
  int NewRow(const DetailContext& cx) const;
};

// A bracket's web plate drawn apart: deep at xa, shallow at xa + U(w), its top at y0, with its
// callout and the mark.
void DrawBracketWebPlate(const DetailContext& cx, double xa, double y0, const BracketWeb& web,
                         int mark);
// Its four dimensions: w, the deep and the shallow side, and the rise r between them.
void DimBracketWebPlate(const DetailContext& cx, double xa, double y0, long long w, long long deep,
                        long long shallow, long long r);
// The heights at a bracket's tip on the line x: d below Y, hb above it, r below d.
void DimBracketHeights(const DetailContext& cx, double x, double Y, long long d, long long hb,
                       long long r);

}  // namespace vek::dwg
