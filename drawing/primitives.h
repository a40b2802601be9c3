// The drawing primitives: every line, circle, polyline, text and dimension of the drawing is
// added through these routines, which put each entity on its layer and give texts their
// placement and colour. Beside them stand the geometric routines that the drawings lay their
// geometry out with, and the length of an anchor bolt by its diameter.
//
// Coordinates are drawing units (millimetres of paper), x to the right and y upwards; angles are
// degrees unless a name says radians. The settings (layer names, text height, scales) are read
// from the library's model (Dwg()).
#pragma once
#include <string>
#include <vector>

#include "abi/vdrawlib.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

struct Point2 {
  double x = 0, y = 0;
};

// --- geometry ---

// The direction of (DX, DY) in degrees, 0 <= result < 360; a component within 1e-4 of zero
// counts as zero; (0, 0) gives 0.
double AngleDeg(double DX, double DY);
// The local point (PX, PY) turned by AngDeg about the origin and moved to (OX, OY).
void RotateOffsetPoint(double OX, double OY, double PX, double PY, double AngDeg, double& RX,
                       double& RY);
// The segment moved by D: a level one up, an upright one to the right, a slanted one to the left
// of its direction.
void OffsetSegment(double X1, double Y1, double X2, double Y2, double D, double& RX1, double& RY1,
                   double& RX2, double& RY2);
// P on the segment (within 1e-4).
bool PointOnSegment(double PX, double PY, double X1, double Y1, double X2, double Y2);
// One of the three points lies between the other two (within 1e-5), or P is at an end.
bool PointsCollinearBetween(double PX, double PY, double X1, double Y1, double X2, double Y2);
// The length in metres of an anchor bolt of diameter D millimetres.
double AnchorBoltLength(double D);

// --- basic entities ---

void DrawLine(TVDRAW4* ctl, const std::string& Layer, double X1, double Y1, double X2, double Y2);
void DrawCircle(TVDRAW4* ctl, const std::string& Layer, double X, double Y, double R);
void DrawHoleCircle(TVDRAW4* ctl, const std::string& Layer, double X, double Y, double R,
                    double R0);
void DrawRectangle(TVDRAW4* ctl, const std::string& Layer, double X1, double Y1, double X2,
                   double Y2);
// The closed outline through the points (the first repeated at the end) on Layer.
void DrawClosedOutline(TVDRAW4* ctl, const std::string& Layer, const std::vector<Point2>& pts);
void DrawQuad(TVDRAW4* ctl, const std::string& Layer, double X1, double Y1, double X2, double Y2,
              double X3, double Y3, double X4, double Y4);

// --- texts ---

void DrawTextAt(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                double Y, double H);
// On "TextBTK" when Layer is exactly "TextBTK", else on the text layer; a text of height H
// centred on (X, Y).
void DrawTextCentred(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                     double Y, double H, double AngDeg);
void DrawTextShifted(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                     double Y, double H, double AngDeg);
// Kind 1 underlines the text, Kind 2 puts a bar beside it.
void DrawLabel(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
               double Y, double H, double AngDeg, int Kind);

// --- dimension ---

// Shows the length times Scale as a whole number, or Override when it is not empty. A dimension of
// no length is not drawn.
void DrawAlignedDim(TVDRAW4* ctl, int DrawingScale, int Scale, double X1, double Y1, double X2,
                    double Y2, const std::string& Layer, const std::string& Override);

// --- marks and callouts ---

void DrawDetailMark(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                    double Y, double R);
// A joint's rings at (X, Y): R and R widened by the column's flanges; gives the outer radius.
double DrawAxisRings(TVDRAW4* ctl, const std::string& Layer, double X, double Y, double R);
// A joint's detail mark of radius R beside its rings (centred at (X, Y), `ring` the outer
// radius), at (bx, by) where its bubble and number lie across no line (a member's outline, a
// dimension line, a leader) and touch no text or bubble, else at the nearest place that does,
// on a leader from the rings. Gives its centre: where it is drawn, or (bx, by) while it waits
// with the annotations.
Point2 DrawJointMark(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                     double Y, double ring, double bx, double by, double R);
// AngRad 0 points downwards, pi / 2 to the right.
void DrawLeaderBubble(TVDRAW4* ctl, const std::string& Text, const std::string& Layer, double X,
                      double Y, double AngRad, double S);
// LevelText is a number (DrawingConversionError otherwise); shown with three decimals. A mark
// that may slide (slide -1 to the left, 1 to the right) moves along its level, in steps of half
// a text height, to the first place where it touches no text, bubble or line on the sheet; it
// stays where asked when none is within 20 text heights.
void DrawLevelMark(TVDRAW4* ctl, const std::string& Layer, const std::string& TextLayer,
                   double X, double Y, double H, const std::string& LevelText, int slide = 0);
// How far a level mark's lines reach right of its upright: four text heights, or its text as
// shown (three decimals) and 0.6 of a height where that is wider.
double LevelMarkReach(const std::string& LevelText, double H);
// Dir 1 up and right, 2 up and left, 3 down and left, 4 down and right. A callout (this and the
// two below) whose shelf finds no room near its side of the point may turn to the other side
// (Dir 1 to 2, 3 to 4; a shelf callout's shelf to the left, the blanks before its text after
// it); a mark callout given other points of the plate it names (`also`, in the order preferred)
// may start from one of them: the nearest room of all these ways (PlaceOneOf).
void DrawMarkCallout(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                     double Y, double H, const std::string& Mark, int Dir,
                     const std::vector<Point2>& also = {});
void DrawShelfCallout(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                      double Y, double H, const std::string& Mark);
void DrawShortCallout(TVDRAW4* ctl, const std::string& Layer, const std::string& Text, double X,
                      double Y, double H, const std::string& Mark);

// --- weld, strip, break and centre symbols ---

// Side 1 ticks on the left of the segment's direction (above a level one), Side 0 on the right.
void DrawWeldTicks(TVDRAW4* ctl, const std::string& Layer, int Side, double X1, double Y1,
                   double X2, double Y2, double Step);
// A strip T wide along a rotated segment of length Len centred at (X, Y), as an angle's leg seen
// from its edge: the inner line at its thickness t (drawing units) from the first edge, as the
// angle is listed; Side 1 lies on the left of the segment's direction, Side 0 on the right.
void DrawAngleStrip(TVDRAW4* ctl, const std::string& Layer, int Side, double X, double Y,
                    double AngDeg, double Len, double T, double t);
void DrawBreakLine(TVDRAW4* ctl, const std::string& Layer, double X1, double Y1, double X2,
                   double Y2);
void DrawCentreCross(TVDRAW4* ctl, const std::string& Layer, double X, double Y, double S);

// --- welded I-sections seen end-on (sizes in millimetres, drawn / Scale) ---

void DrawIPlateOutline(TVDRAW4* ctl, int Scale, const std::string& Layer, double X, double Y,
                       double T1, double B1, double HW, double TW, double T2, double B2);
void DrawIPlateOutline2(TVDRAW4* ctl, int Scale, const std::string& Layer, double X, double Y,
                        double T1, double B, double HW, double TW, double T2, double B2);
void DrawIPlateWelds(TVDRAW4* ctl, int Scale, const std::string& Layer, double X, double Y,
                     double T1, double B1, double HW, double TW, double T2, double B2);
void DrawIPlateWelds2(TVDRAW4* ctl, int Scale, const std::string& Layer, double X, double Y,
                      double T1, double B, double HW, double TW, double T2, double B2);

// --- bolt ---

// A bolt seen from its side, its head's bearing face at (X, Y), its axis in the direction AngDeg.
void DrawBoltSideView(TVDRAW4* ctl, int AngDeg, int Scale, double X, double Y, double Grip,
                      double Washer, double Nut, double Projection, double D, double Overhang,
                      const std::string& Layer1, const std::string& Layer2);

// The document's current colour and text style.
void SetCurrentColour(TVDRAW4* ctl, int colour);
void SetCurrentTextStyle(TVDRAW4* ctl, const std::string& style);

}  // namespace vek::dwg
