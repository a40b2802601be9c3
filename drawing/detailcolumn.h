// What the joints of beams at a column's flanges share (types 8, 9, 10 and 17):
// points and directions of the elevation, the column's flange stubs with their
// welds, texts and outer faces, the beam flanges seen from the side, the pair
// of stiffeners across the column between its beam-side face and its far
// flange, and the two drawings whose variants are parameters: a beam on angle
// cleats at a stepped column (welded cleats, or bolted ones) and two beams
// bolted through end plates to a column top (ending at the joint, or continuing
// above it).
#pragma once
#include <limits>
#include <vector>

#include "common/jointparts.h"
#include "drawing/detailframe.h"
#include "drawing/detailparts.h"
#include "drawing/detailrecords.h"

namespace vek::dwg {

// --- points and directions (drawing units) ---

// The unit vector at phi degrees: (cos phi, sin phi).
Point2 Dir(double phi);
// The direction of the segment A-B taken upwards (from its lower end to its
// upper end).
double UpAngle(const Point2& A, const Point2& B);

// --- the column and the beams in the elevation ---

// A column flange seen from the side: its inner face A-B with weld ticks on
// Side, the texts "D=" thickness (moved textDx in x) and "Hh=" WeldHeight1
// (moved -textDx) at its middle, reading upwards, and its outer face
// OffsetSegment(A, B, outerOffset) with, when closeNear, the line from A to the
// outer face's first end. With weldOutside the "Hh=" stands beyond the "D=", off the inner
// face (where a bearing rib stands there with its own weld). Returns the outer face's far end.
Point2 DrawColumnFlange(const DetailContext& cx, const Point2& A, const Point2& B, int side,
                        int thickness, double textDx, double outerOffset, bool closeNear = true,
                        bool weldOutside = false);

// The two flanges of a column above a joint, each 400 mm long: the beam-side
// (left) flange's inner face from P0 up at aUL (its top moves left for a
// positive angle), the far (right) flange's from P1 up at aUR (its top moves
// left too, or right when `opening`), their ticks inside the column, their
// outer faces the flange thickness t outside, and the break line across the two
// outer tops.
// With weldOutside each flange's "Hh=" stands beyond its "D=" (ColumnWeldsOutside).
void DrawColumnAbove(const DetailContext& cx, const Point2& P0, const Point2& P1, int aUL, int aUR,
                     int t, bool opening, bool weldOutside = false);

// A column too narrow for its flanges' upright weld texts inside it and a stiffener's texts
// between them: `clear` drawing units between the flanges' inner faces hold less than two upright
// texts with a fifth of a text height each side and a stiffener's "Hh=" with a two-digit leg and
// its own. Its flanges' "Hh=" then stand beyond their "D=", outside the column.
bool ColumnWeldsOutside(const DetailContext& cx, double clear);

// The x to give the level texts of a stiffener ("D=", "Hh=") for them to stand centred on x.
double StiffenerTextsX(const DetailContext& cx, double x);
// The x offset of a column flange's "Hh=" set beyond its "D=" (moved textDx), off the inner face.
double FlangeWeldOutside(const DetailContext& cx, double textDx);

// A column stepped at a beam's joint (types 7 to 9): the upper column stands on the lower one's
// axis, as in the elevation. The step on the beam's side, from the lower column's outer face to
// the upper one's (mm): half the difference of their depths, in whole millimetres (an odd
// difference leaves the extra millimetre on the far side).
long long StepInset(int lowerDepth, int upperDepth);
// The step on the far side dimensioned over the joint's level Y: from the upper column's outer
// face at x1 to the lower one's at x2, `value` mm; nothing for a column that does not step.
void DimColumnStepAt(const DetailContext& cx, double x1, double x2, double Y, long long value);

// A stepped column's joint (types 7 to 9) on its sheet as the record its parts are built from
// (common/jointparts.h, joint::PartsOf), the record the connection calculation checks its rooms
// on, from the sizes the detail's record gives in whole millimetres, its weld legs on the sheet
// (LegsOnSheet) and the lower column's flange width the frame's at the node. The parts: the beam's plate or cleats with its bolts (their rows at the
// detail's whole-millimetre pitch), the lower column's flanges, web and stiffener pairs, and the
// bearing ribs under the upper flanges where the record gives them. The frame: z across the
// column from the lower column's outer face on the beam's side, y down from the beam's top.
joint::BeamOnColumn JointOf(const DrawingModel& sheet, const DetailRecord7& r);
// Types 8 and 9 (bolts where the cleats have them).
struct CleatAngles;
joint::CleatsOnColumn JointOf(const DrawingModel& sheet, const CleatFields& r,
                              const CleatAngles& a);

// Where the parts of a stepped column's joint stand in its elevation (drawing units): across the
// column at x0 + U(z), along the column's face from the beam's top `top` down the face's unit
// vector F by U(y).
struct StepFrame {
  const DetailContext& cx;  // the detail drawn: its scale
  double x0 = 0;
  Point2 top, F;
  double X(double z) const { return x0 + cx.U(z); }
  Point2 At(double y) const { return top + cx.U(y) * F; }
};

// The parts of a stepped column's joint as its detail reads them (boxes of the joint's frame, the
// plates' thickness along z). A part the value lacks reads as an empty box.
// The beam's end plate on the beam's side of the column (z <= 0; type 7).
joint::Box EndPlateOf(const joint::JointParts& parts);
// The beam's flanges on its end plate (type 7), the top one first.
std::vector<joint::Box> BeamFlangesOf(const joint::JointParts& parts);
// The lower column's flange on the beam's side, from its outer face (z = 0) in.
joint::Box FaceFlangeOf(const joint::JointParts& parts);
// One bearing rib of each side's pair (x >= 0 of the web), the beam's side first.
std::vector<joint::Box> StepRibsOf(const joint::JointParts& parts);
// A cleat's leg against the column's face (z from -ta to 0, x from the beam's web face out by the
// leg's width; types 8 and 9).
joint::Box CleatLegOf(const joint::JointParts& parts);

// Whether bearing ribs as a record gives them can be cut and welded: at least 4 mm thick and wide,
// and wide enough to carry their fillets' legs on their faces with the toes 2 mm short of their
// free edge (b_r >= h_r + 2). The ribs the bolts leave of a joint that then names another type
// (2 to 5 mm wide under 10 mm fillets) cannot: no detail draws or lists them.
bool RibsCanBeWelded(const StepRibFields& ribs);

// The bearing ribs under a stepped column's upper flanges (types 7 to 9) in the elevation, as the
// joint's parts place them: each upper flange (its outer face flush with its rib's, tU thick)
// continued from the joint's level Y down onto the top stiffener at yTop, and under it the rib
// from the top stiffener's lower face to the bottom one's upper face, welded along both edges; one
// mark for the four ribs (two each side of the web) and "Hh=" their leg (the record's) upright
// beside each side's rib (DrawTextsBeside): by its inner edge, else by its outer face, slid along
// the rib to the first place clear of the texts and lines already there. Returns the ribs' mark,
// 0 (and nothing drawn) where the parts hold no ribs or the ribs cannot be welded
// (RibsCanBeWelded).
int DrawStepRibs(const DetailContext& cx, const StepRibFields& ribs, int tU,
                 const joint::JointParts& parts, const StepFrame& frame, double Y, double yTop);

// A beam flange seen from the side: the outer line from outerNear along the
// unit vector `along` for 400 mm, the inner line from innerNear the same way
// with weld ticks on Side, and the texts at the inner line's middle, reading
// left to right, "D=" moved textDy in y and "Hh=" moved -textDy. Returns the
// outer line's far end.
Point2 DrawBeamFlange(const DetailContext& cx, const Point2& outerNear, const Point2& innerNear,
                      const Point2& along, int side, int thickness, double textDy);

// The stiffeners that cross a column between its beam-side face (from P0 down
// along the unit vector F) and the line through P1 and R of its far flange: at
// the depths kTop and kBottom (mm along F from P0) and tS inside each, every
// face a line from the face to the far line with weld ticks, and the texts of
// the two outer faces. The upper stiffener's length Round(s |E - S|) mm gives
// the schedule row of the four (quantity 4) when the lower pair is as long,
// else a row of the upper pair and one of the lower (quantity 2 each); with
// callouts each mark is shown at its outer face's far end, else only the rows
// are filled. When the far line has no point at a stiffener's height (R level with
// P1) nothing is drawn and no row is filled: the result is then 0, else the
// upper stiffener's length. The texts' "Hh=" is `leg`, the stiffeners' weld to the web as the
// joint's parts hold it (StiffenerLegOf), else (0) the flange leg.
// Where two beams of unequal depth meet the column (kMiddle >= 0), a third pair at the shallower
// beam's bottom flange, its outer face at kMiddle, marked with the others when as long.
// Given textsX (a stepped column's bearing ribs labelled inside it), the texts stand centred on
// x = textsX, between the ribs' labels, else on the stiffeners' middle. The bottom pair is tBottom
// thick where that is given (one stiffener covering two beams' bottom flanges), else tS; a pair
// of another thickness has its own mark. The texts that find no room beside their pair stand on
// a leader within the column: from `above` drawing units over P0 (where the column goes on above
// the joint) to `below` under R (the column drawn below the plates).
int DrawPanelStiffeners(const DetailContext& cx, const Point2& P0, const Point2& F,
                        const Point2& P1, const Point2& R, double kTop, double kBottom, int tS,
                        int bS, bool callouts, int leg = 0, double kMiddle = -1,
                        double textsX = std::numeric_limits<double>::quiet_NaN(), int tBottom = 0,
                        double above = 0, double below = 0);

// --- the two drawings ---

// The cleats of a beam at a stepped column: welded (type 8) or bolted through
// the column face (type 9, with `Bolts`).
struct CleatBolts {
  int n = 0;         // bolts per row, two rows
  double d = 0;      // bolt diameter
  double gauge = 0;  // between the rows, centred on section 1-1
  double edge = 0;   // of the first and last bolt from the beam's top and bottom
};
struct CleatAngles {
  int EndDistance = 0, LegWidth = 0, Thickness = 0, Length = 0;
  const CleatBolts* Bolts = nullptr;  // null: welded cleats
};
// The bolts and cleats of a type 9 record (the angles hold `bolts`).
CleatBolts CleatBoltsOf(const DetailRecord9& r);
CleatAngles CleatAnglesOf(const DetailRecord9& r, const CleatBolts& bolts);
// The elevation, section 1-1 and plan 2-2 of a beam on cleats at a stepped
// column; writes the measured stiffener length into the record and ends with
// the ten dimensions.
void DrawCleatJoint(const DetailContext& cx, CleatFields& r, const CleatAngles& a, double X,
                    double Y);
void DimCleatJoint(const DetailContext& cx, const CleatFields& r, const CleatAngles& a, double X,
                   double Y);

// The fields of two beams bolted through end plates to a column's two flanges.
struct ColumnTopFields {
  int ColumnDepth = 0, ColumnFlangeThickness = 0;
  int LowerFlangeThickness = 0;  // of the column below the plates
  int ColumnWebThickness = 0;    // that the stiffeners are welded to (0: not given)
  int LeftWebThickness = 0, LeftFlangeThickness = 0, LeftFlangeWidth = 0;
  int RightWebThickness = 0, RightFlangeThickness = 0, RightFlangeWidth = 0;
  TwoPlateFields* Plates = nullptr;
  const TwoBoltGroupFields* Bolts = nullptr;
  int SlopeLowerLeft = 0, SlopeLowerRight = 0, SlopeFaceLeft = 0, SlopeFaceRight = 0;
  bool LeftLabelCentred = false;  // the left hole label centred as the right one
  bool ColumnAbove = false;       // the column goes on above the joint (type 17)
  const DetailHeader* Header = nullptr;  // the record's head: its weld legs
};
// The fields of a column-top record (types 10 and 17 name them alike); the column below the
// plates has the flange thickness of the column at the joint.
template <class Record>
ColumnTopFields ColumnTopOf(Record& r) {
  ColumnTopFields c;
  c.ColumnDepth = r.ColumnDepth;
  c.ColumnFlangeThickness = r.ColumnFlangeThickness;
  c.LowerFlangeThickness = r.ColumnFlangeThickness;
  c.ColumnWebThickness = r.ColumnWebThickness;
  c.LeftWebThickness = r.LeftWebThickness;
  c.LeftFlangeThickness = r.LeftFlangeThickness;
  c.LeftFlangeWidth = r.LeftFlangeWidth;
  c.RightWebThickness = r.RightWebThickness;
  c.RightFlangeThickness = r.RightFlangeThickness;
  c.RightFlangeWidth = r.RightFlangeWidth;
  c.Plates = &r.Plates;
  c.Bolts = &r.Bolts;
  c.SlopeLowerLeft = r.SlopeLowerLeft;
  c.SlopeLowerRight = r.SlopeLowerRight;
  c.SlopeFaceLeft = r.SlopeFaceLeft;
  c.SlopeFaceRight = r.SlopeFaceRight;
  c.Header = &r;
  return c;
}
// A type 17's: the column below the plates has its own flange thickness; its left hole label
// stands centred.
ColumnTopFields ColumnTopOf(DetailRecord17& r);
// Everything of the column-top joint after its title: the elevation at the
// plates, the cuts and the front and hole views of both plates (the right
// plate's 1600 mm lower); writes the measured stiffener length into the plates'
// fields.
void DrawColumnTopJoint(const DetailContext& cx, const ColumnTopFields& c, double X, double Y);
void DimColumnTopJoint(const DetailContext& cx, const ColumnTopFields& c, double X, double Y);

}  // namespace vek::dwg
