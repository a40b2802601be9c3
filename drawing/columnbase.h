// The steps that the column bases (types 22 to 25) share: the base plate in plan with its mark,
// the column's section and web weld, the holes of the anchor bolts with their label, the section
// cut, and the elevation above the plan: the base plate on its pedestal, the anchor bolts with
// their nuts and their schedule row, and the column stub with its flange welds.
//
// (X, Y) is the upper-left corner of the base plate in the plan; the elevation's base plate has
// its top face at Ye = Y + U(t + 400) + 18.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "drawing/detailframe.h"
#include "drawing/detailrecords.h"

namespace vek::dwg {

struct DrawingModel;

// The top face of the base plate (thickness t mm) in the elevation.
double BaseElevationTop(const DetailContext& cx, double Y, double t);

// The title, circled, 30 units left of the plan's corner.
void DrawBaseTitle(const DetailContext& cx, int detailMark, double X, double Y);

// The base plate B x L in plan and its new mark (quantity 1, callout above its middle).
int DrawBasePlatePlan(const DetailContext& cx, double X, double Y, double t, double B, double L);

// The column section in plan, its outer flange face at x and its flange tips' line at y: flanges
// bf x tf along the width, web tw over h - 2 tf along the length; outline and welds.
void DrawBaseColumnSection(const DetailContext& cx, double x, double y, double h, double tf,
                           double bf, double tw);

// The leader of the web's weld from (xw, yw) down by drop and 10 to the left, with "Hh="
// WeldHeight2 centred 5 left of the leader, 2 above its foot.
void DrawBaseWebWeld(const DetailContext& cx, double xw, double yw, double drop);

// A hole of diameter dh (mm) at (x, y): centre cross of half-size U(dh) and its circle.
void DrawAnchorHole(const DetailContext& cx, double x, double y, double dh);

// Four holes of diameter dh at the corners (x1 or x2, y1 or y2), labelled at (x2, y2).
void DrawFourAnchorHoles(const DetailContext& cx, double x1, double x2, double y1, double y2,
                         double dh);

// The label "LO BU LONG %%c" dh of the hole at (xh, yh): a "Note" leader 10 down, then as many
// text heights right as the text has characters, the text centred 2 above that line.
void DrawAnchorHoleLabel(const DetailContext& cx, double xh, double yh, double dh);

// The section cut through the plan: a new view number at (xLeft - 5) and (xRight + 5) at half the
// plate width B. Returns the view number.
int DrawBaseCut(const DetailContext& cx, double xLeft, double xRight, double Y, double B);

// The base plate L x t in the elevation and the pedestal P wide, centred on the plate and cut off
// 400 mm below it.
void DrawBaseAndPedestal(const DetailContext& cx, double X, double Ye, double L, double t,
                         double P);

// An anchor bolt of diameter d (mm) on its axis x, from 2 d above the level yb down to the
// pedestal's cut, on the hidden layer; returns the middle of its left side (the callout point).
Point2 DrawAnchorBolt(const DetailContext& cx, double x, double yb, double Ye, double t, double d);
// Its nut, 2 d wide and d high, standing on the level yb, on the layer given.
void DrawAnchorNut(const DetailContext& cx, double x, double yb, double d,
                   const std::string& layer);
// The threaded length of an anchor bolt of diameter d whose nut bears on a plate `seat` mm thick:
// the 2 d standing above the plate (nut and end), the plate and d below it, up to 10 mm.
int AnchorThreadLength(double d, double seat);
// The anchor bolts' callout: quantity " BULONG NEO %%c" d, their steel, " REN " the threaded
// length and " NHÔ " how far they stand above the base plate's top (the bearing level `above` mm
// over it, then 2 d): "4 BULONG NEO %%c36 CT38 REN 140 NHÔ 72".
std::string AnchorBoltText(const DrawingModel& sheet, int quantity, double d, double seat,
                           double above);
// The new mark of the anchor bolts: the shelf callout (AnchorBoltText) at P and its row (shape
// "BU LONG NEO %%c" d and the steel, length by the diameter, area 0, the round bar's kg/m).
int DrawAnchorBoltMark(const DetailContext& cx, int quantity, double d, double seat, double above,
                       const Point2& P);

// The anchor bolts of the elevation on their axes xs (drawing units) in order, their nuts on the
// level yb on plates `seat` mm thick, each bolt followed by its nut on the hidden layer, except
// that the last nut goes on lastNutLayer and the new mark of all quantity bolts comes between the
// last bolt and its nut.
int DrawAnchorBolts(const DetailContext& cx, const std::vector<double>& xs, double yb, double Ye,
                    double t, double d, double seat, int quantity,
                    const std::string& lastNutLayer);

// The column stub standing on the base plate: outer flange faces from (xf, Ye) and (xg, Ye),
// height U(height) and leaning by the flange angles over U(400); inner faces tf inside with their
// welds and flange texts; the break line across the top.
void DrawBaseColumnStub(const DetailContext& cx, double xf, double xg, double Ye, double tf,
                        double aL, double aR, double height);

// The chain below the plan of a plate L long and B wide under a column h deep centred on it: L 30
// below the plate, and 24 below it the column's depth between the plate's two ends (each
// (L - h) / 2 rounded, halves to the even neighbour).
void DimBaseLengthChain(const DetailContext& cx, double X, double Y, double L, double B, double h);
// The chain over the gussets at the level y: each gusset's level top (g long next to the column)
// and the rest of its length to the plate's end.
void DimGussetTops(const DetailContext& cx, double X, double y, double L, double h, double g);

// The gusset pair in the web's plane of the elevation (types 24 and 25), one each side of a column
// h deep centred on the plate L long: hCol high at the column's face, level for flat from there,
// then sloping down to hEnd at the plate's end; each drawn as its closed outline.
void DrawGussetOutlines(const DetailContext& cx, double X, double Ye, double L, double h,
                        double hCol, double hEnd, double flat);
// Their new mark: the row's area is the outline's, the callout names that outline:
// "-" t "x" hCol "/" hEnd "x" flat "+" slope, the level length and the sloping rest ("-8x250/90x
// 75+50": 75 x 250 + 50 x (250 + 90) / 2 mm2); "-" t "x" hCol "/" hEnd "x" length when nothing is
// level, "-" t "x" hCol "x" length when the outline is a rectangle. Returns the mark.
int NewGussetMark(const DetailContext& cx, int quantity, double t, double hCol, double hEnd,
                  double flat, double length, double x, double y, int dir);

// The traverse pair of a base of type 25 as the elevation draws it: hCol high over the base plate
// (level along its length flat), its lower edge rising over the ends beyond the plate to hEnd
// high at each end, length long in all, reaching endLeft beyond the plate on the left. Their new
// mark names that outline, the two ends and the level middle: "-" t "x" hCol "/" hEnd "x"
// endLeft "+" flat "+" the right end ("-10x150/100x93+420+93": 420 x 150 + 2 x 93 x (150 + 100)
// / 2 mm2); the row's area is the outline's. A traverse no longer than the plate is a rectangle.
// Returns the mark.
int NewTraverseMark(const DetailContext& cx, int quantity, double t, double hCol, double hEnd,
                    double flat, double length, double endLeft, double x, double y, int dir);

// The general note of a base detail, centred at (x, y): the size of every weld it draws without
// its own "Hh=" text, "CÁC ĐƯỜNG HÀN KHÔNG GHI: Hh=" leg.
void DrawUnmarkedWeldsNote(const DetailContext& cx, double x, double y, int leg);

// The base plate with two (type 22) or four (type 23) anchor bolts: the whole detail with its
// bolts in pairs across the width on the axes at the fractions of the plate length given.
void DrawPlainBase(const DetailContext& cx, const ColumnBaseFields& r, double X, double Y,
                   std::initializer_list<double> boltFractions);
// The anchors' holes, c apart across the plate B wide, stand on it at least LeastEdgeAcross from
// its edges. A plain base whose holes do not fit is drawn without holes and anchors, failed with
// that misfit (HoleEdgeMisfit).
bool PlainBaseHolesFit(const ColumnBaseFields& r);
// Where its holes stand along the plate L long, in whole millimetres from its left edge (the
// fractions of L given, WholeMmHoles).
std::vector<double> PlainBaseHolesAlong(double L, std::initializer_list<double> fractions);
// Its dimensions: the holes' chains along and across the plate (edge, pitches, edge), L, h, B,
// the web's thickness, the pedestal's width P and the plate's thickness t.
void DimPlainBase(const DetailContext& cx, const ColumnBaseFields& r, double X, double Y,
                  std::initializer_list<double> boltFractions);

}  // namespace vek::dwg
