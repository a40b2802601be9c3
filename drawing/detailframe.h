// The common frame of the connection details: the steps that every detail type repeats, one
// routine each, so that each type's file (drawing/detailNN.cpp) only lays out its own geometry.
//
// Conventions shared by every detail:
// - A detail is drawn by DrawDetailN (Ctl, Index, X, Y) for record Index (1-based) of its type
//   with its reference point (X, Y); its last step is DimDetailN with the same arguments.
// - Record lengths are whole millimetres; U(v) = v / DetailScale turns them into drawing units
//   (millimetres of paper). Fixed offsets (5, 30, 35, ...) are drawing units already. Member stubs
//   of side views are 400 mm long. An angle field a enters as TanDeg(a) (or SinDeg/CosDeg).
// - y grows upwards: a detail is drawn downwards from its reference point.
// - Everything goes on the outline layer (OutlineLayer()) unless a step says otherwise; the
//   primitives put weld ticks, texts, dimensions, circles and break lines on their own layers.
// - Marks: each new plate, angle pair or bolt group increments the model's PlateMarkCounter; the
//   new value is its mark in the callout and the index of the schedule row it fills. A second
//   view of the same item repeats its mark (keep the value the routine returned; do not count
//   back from the counter). Each section view increments ViewNumberCounter once.
// - Bolts: n bolts per row in two rows; the pitch of n = 1 is 0 and n <= 0 draws no bolt, hole,
//   hole label, bolt callout or bolt row, and the marks after it come one earlier.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "abi/vdrawlib.h"
#include "common/boltweld.h"
#include "common/jointparts.h"
#include "drawing/detailcontext.h"
#include "drawing/detailrecords.h"
#include "drawing/primitives.h"

namespace vek::dwg {

struct Doan_dam;
struct DrawingModel;

using abi::vdraw::TVDRAW4;

// --- units, layers and texts ---

double TanDeg(double deg);
double SinDeg(double deg);
double CosDeg(double deg);
// The fixed layer of weld leaders, hole-label lines and notes.
extern const std::string kNoteLayer;

// A whole number as text ("D=", "Hh=", marks, counts).
std::string IntText(long long v);
// The weld note of a member welded all round to a plate: "Hh=" the joint's leg, or
// "Hh=<flanges>/<web>" ("Hh=12/9") where the member's web welds have a leg of their own.
std::string MemberWeldText(const DetailLegs& legs);
// The note of welds of the web's leg (the angles along a knee's web): "Hh=" that leg.
std::string WebWeldText(const DetailLegs& legs);
// The plate callout text "-" t "x" b "x" L, each size in its shortest form (whole millimetres read
// as plain integers: -10x180x350).
std::string PlateText(double t, double b, double L);
// A plate whose width runs from b1 to b2 along its length: "-" t "x" b1 "/" b2 "x" L.
std::string TaperedPlateText(double t, double b1, double b2, double L);

// --- geometry ---

// The foot of the perpendicular from P onto the line through (X1, Y1) and (X2, Y2), found as the
// midpoint of P and its mirror image in the line. A line whose two points coincide gives half of
// P.
void LineCircleMidPoint(double& RX, double& RY, double X1, double Y1, double X2, double Y2,
                        double PX, double PY);
// The segment A-B moved by D (OffsetSegment) as two points.
void OffsetPoints(const Point2& A, const Point2& B, double D, Point2& A1, Point2& B1);
// The direction of a stub's edge, taken so that its texts read left to right (from the end with
// the smaller x towards the other).
double ReadingAngle(const Point2& A, const Point2& B);
// The bolt pitch in millimetres the details dimension and the rooms are checked on (WholeMmPitch).
double BoltPitch(double depth, double edge, int n);

// --- the steps every detail shares ---

// The title: the circled DetailMark 30 units above (X, Y), radius 3 text heights; cx notes it as
// the mark the sheet's flag stands beside.
void DrawTitleMark(const DetailContext& cx, int detailMark, double X, double Y);

// A new item's schedule row without a callout: increments PlateMarkCounter and fills that row for
// Quantity plates of thickness t, width b and length L (mm): thickness t / 1000 m, area
// (b / 1000) (L / 1000) m2. Returns the mark.
int NewPlateRow(const DetailContext& cx, int quantity, double t, double b, double L);
// A new plate mark: NewPlateRow, then the callout of PlateText(t, b, L) with that mark at (x, y)
// in direction Dir (1 up-right, 2 up-left, 3 down-left, 4 down-right). Returns the mark.
int NewPlateMark(const DetailContext& cx, int quantity, double t, double b, double L, double x,
                 double y, int dir);
// The callout of another view of a marked item: the same text and mark, no new row.
void RepeatMark(const DetailContext& cx, const std::string& text, int mark, double x, double y,
                int dir);

// The kind and class of the joints' bolts as a callout names them before the diameter: nothing
// for ordinary bolts, "TINH" (precise) or "CĐC" (high strength, friction grip) and the class
// with a blank after each ("CĐC 8.8 ").
std::string BoltKindText(const DrawingModel& sheet);
// The bolt group's callout and row: for n >= 1 increments PlateMarkCounter and draws the shelf
// callout "2n" "BULONG " BoltKindText() "%%c" d at (x, y) with that mark (friction-grip bolts:
// "M" d "x" length, the row's length, in place of "%%c" d); its row holds 2n bolts, shape text
// "BU LONG " BoltKindText() "%%c" d, the length BoltLength(d, grip) in metres (the
// schedule's length column), area 0 and the round bar's mass per metre. For n <= 0 nothing and 0
// is returned.
int DrawBoltCallout(const DetailContext& cx, int n, double d, double grip, double x, double y);

// Increments ViewNumberCounter and returns the new view number.
int NewViewNumber(const DetailContext& cx);
// The view title "n-n" (kind 1, underlined) at (x, y).
void DrawViewTitle(const DetailContext& cx, int view, double x, double y);
// The view number n at a cut's end (kind 1 underlined, kind 2 with a bar beside it).
void DrawCutLabel(const DetailContext& cx, int view, double x, double y, int kind);

// The flange texts beside an edge: "D=" thickness at (x + dDx, y + dDy) and "Hh=" the detail's
// first leg (cx.legs.first) at (x + hDx, y + hDy), both rotated by angle (degrees).
void DrawFlangeTexts(const DetailContext& cx, int thickness, double x, double y, double angle,
                     double dDx, double dDy, double hDx, double hDy);
// The leg of a stiffener's welds to a web, which no check sizes: the record's web leg (its one leg
// where it has one) as the rule of such welds takes it (UncheckedFilletLeg: not below the least
// leg of the thicker of web and stiffener, not above 1.2 x the thinner); the leg itself where
// either thickness is unknown.
int StiffenerToWebLeg(const DetailLegs& legs, double webThickness, double stiffenerThickness);
// The stiffener's texts beside an edge as DrawFlangeTexts, its welds "Hh=" that leg.
void DrawStiffenerTexts(const DetailContext& cx, int thickness, double webThickness, double x,
                        double y, double angle, double dDx, double dDy, double hDx, double hDy);
// How far a face's weld ticks stand off it (DrawTicks: as far as they stand apart).
inline constexpr double kWeldTickReach = 0.5;

// A part seen edge-on (a flange, a stiffener) as its texts stand beside it: from `m` on its edge
// the stretch from uMin to uMax along the texts' reading direction, and from lo to hi across it
// (along the texts' up direction, its weld ticks included). Where reachLo < lo or reachHi > hi,
// its texts may stand on a leader as far across as those (a stiffener's: within the column it
// crosses, from the joint's top to its plates' ends).
struct PartEdge {
  Point2 m;
  double uMin = 0, uMax = 0, lo = 0, hi = 0;
  double reachLo = 0, reachHi = 0;
};
// A text of a part: drawn as DrawTextShifted at m + offset, rotated by the part's angle.
struct PartText {
  std::string text;
  Point2 offset;
};
// The two texts of a part drawn beside it: either side of it at their offsets, or both on the
// first's side, or both on the second's (the other one line further out), each way slid along the
// part by half text heights up to its ends; the first place where both stand within its ends,
// clear of the sheet's texts and a fifth of a text height at least from every line but the
// part's own, keeping a text height from the texts along their line where any place does. Where
// none does and the part gives a reach across, both stand one over the other further out within
// it on a leader to the part; else where they only touch no line, or are clear of the texts only.
// Where none of these is found, each is placed as any other text. A part with one text gives the
// second empty, its offset the place of the one text on the part's other side, tried after its
// own (slid along the part as above).
void DrawTextsBeside(const DetailContext& cx, const PartEdge& part, double angle,
                     const PartText& first, const PartText& second);
// The texts "D=" thickness and "Hh=" leg of a part beside it, offset as DrawFlangeTexts's.
void DrawPartTexts(const DetailContext& cx, const PartEdge& part, double angle, int thickness,
                   int leg, double dDx, double dDy, double hDx, double hDy);

// A flange drawn as its edge A-B and a weld line A1-B1 with weld ticks on Side (step 0.5).
void DrawWeldedFlange(const DetailContext& cx, const Point2& A, const Point2& B, const Point2& A1,
                      const Point2& B1, int side);

// One flange of a member stub in a side view (types 1, 2 and the like): the edge from the plate
// point A to the far end B, the inner line the same moved by inner units in y (negative: down),
// weld ticks along it on Side, and the flange texts at the middle of the edge: for a top edge
// "D=" 2 up and "Hh=" 3 down, for a bottom edge "D=" 2 down and "Hh=" 3 up, reading left to right.
void DrawStubFlange(const DetailContext& cx, const Point2& A, const Point2& B, double inner,
                    int side, int thickness, bool topEdge);

// The two member stubs of a plate joint seen from the side (types 1 and 2): the left member's
// edges from (xLeft, yT) and (xLeft, yB), the right member's from (xRight, yT) and (xRight, yB),
// each 400 mm long at its own slope, inner lines tfs inside, their welds (the left member's tick
// sides follow its slopes), texts tf1 on the left and tf2 on the right, and a break line across
// each far end. The right member's bottom edge starts at yBRight when it is given (a member of
// another depth), else at yB.
void DrawTwoMemberStubs(const DetailContext& cx, const DetailRecord1& r, double xLeft,
                        double xRight, double yT, double yB, double yBRight = std::nan(""));

// A rafter segment's end at a joint's node: the segment, whether it is its first end (X1, Y1),
// and the run (m) from there to its other end.
struct SegmentEnd {
  const Doan_dam* segment = nullptr;
  bool first = true;
  double dx = 0, dy = 0;
};
// The ends of the frame's rafter segments at a joint's node: the one reaching to -X (left) and
// the one to +X (right), each left empty (segment null) where the frame holds none; false where
// the frame has no such node.
bool SegmentsAtJoint(const DrawingModel& sheet, int connection, SegmentEnd& left,
                     SegmentEnd& right);

// The depths (mm, on a vertical plate: h / cos(theta)) of the two rafters that meet at a joint's
// node, the one reaching to -X (left) and the one to +X (right); false when the frame does not
// hold both.
bool MemberDepthsAtJoint(const DrawingModel& sheet, int connection, double& left,
                         double& right);

// A member's section at its end at a joint's node as the frame gives it (mm): its flange width
// and thickness there, its web; zeros where the frame holds no such member.
struct EndSection {
  double b = 0, tf = 0, tw = 0;
  bool Given() const { return b > 0 && tw > 0; }
};
// The section of a rafter segment's end (SegmentsAtJoint), zeros for an empty end.
EndSection SectionAt(const SegmentEnd& end);
// The rafter at a knee's node: the one rafter segment ending there (zeros where the frame holds
// none, or one on each side).
EndSection RafterAtKnee(const DrawingModel& sheet, int connection);
// The column below a joint's node: the column segment whose top end stands at the node.
EndSection ColumnBelowJoint(const DrawingModel& sheet, int connection);

// The member section seen end-on in a front view (outline and welds), its top-left corner at
// (x, y), flanges bf x tf and a web tw x hw (mm).
void DrawWeldedSection(const DetailContext& cx, double x, double y, double bf, double tf, double hw,
                       double tw);

// The weld leaders of a front view: J = (x0 + U(b) + 5, jy); lines from J to
// (x0 + 0.75 U(b), yUpper) and (x0 + 0.75 U(b), yLower) on leaderLayer, a shelf on "Note" from
// (Jx + 20, jy) to (x0 + U(b) / 2 + 1, jy), and the member's weld note (MemberWeldText) at
// (Jx + 10, jy + 0.25 text height).
void DrawWeldLeaders(const DetailContext& cx, double x0, double b, double jy, double yUpper,
                     double yLower, const std::string& leaderLayer);

// A bolt seen from its side, its head's face at (x, y), axis at angle (degrees): grip, washer
// (WasherThickness), nut 0.8 d and the end out of the nut, as long under the head as the bolt is
// listed (BoltLength of the grip), diameter d, overhang d / 2; outline and axis layers.
void DrawBolt(const DetailContext& cx, int angle, double x, double y, double grip, double d);

// The hole label "LO %%c" dh of the hole H = (hx, hy): a "Note" line from H to
// (plateRight + characters x text height, hy) ("%%c" counts three characters) and the text 0.25
// text height above it, centred between plateRight and the line's end; DrawHoleLabelAt puts the
// text's centre at textX instead.
void DrawHoleLabel(const DetailContext& cx, double hx, double hy, double plateRight, double dh);
void DrawHoleLabelAt(const DetailContext& cx, double hx, double hy, double plateRight, double dh,
                     double textX);

// --- the bolts of a joint's parts (common/jointparts.h) ---
//
// A plate's views draw its bolts where the joint's parts value (built from the record by the
// builders the calculation checks) holds them: a bolt at (x, y) of the parts' frame (mm across
// from the members' web centre, down from the member's top face) stands in a plan of the plate
// [x0, x0 + U(b)] at (x0 + U(b / 2 + x), yTop - U(y)), yTop the member's top face in the view.

// The bolts of a parts value from index `from`, `count` of them (all the rest where count is 0).
std::vector<joint::Bolt> BoltsOf(const joint::JointParts& parts, std::size_t from = 0,
                                 std::size_t count = 0);
// The bolts' faces in a plan (filled circles of diameter d).
void DrawBoltFacesOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts, double x0,
                     double b, double yTop, double d);
// The holes in a plan (a centre cross of half-size U(dh) on the axis layer and a circle of
// diameter dh).
void DrawHolesOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts, double x0,
                 double b, double yTop, double dh);
// The level in a plan of the hole a hole label points at: the last row's.
double LabelledHoleYOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts, double yTop);
// The front view's bolts (DrawBoltFacesOf), its weld leaders on "Note" (J at half the plate
// length L, to yUpper and yLower) and the bolt callout (bolts of d through grip) at the first bolt
// of the right row; nothing of the bolts where there are none.
void DrawFrontViewBoltsOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts, double x0,
                          double Y, double b, double L, double g, double yTop, double d,
                          double grip, double yUpper, double yLower);
// The view of a plate with its holes: the plate b x L with its top-left corner (x1, Y), its
// callout (text and mark of the plate's first view) at the top-right corner, the holes
// (DrawHolesOf) and, where it has bolts, the hole label of the right row's last hole.
void DrawHoleViewOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts, double x1,
                    double Y, double b, double L, const std::string& text, int mark, double g,
                    double yTop, double dh);
// A bolt's side view (DrawBolt) along a row's axis: its grip the plates it clamps (zHi - zLo),
// the head's face on the zLo side where its nuts stand on the zHi side (nuts >= 0), else on the
// zHi side. `at` is the view's place of the zLo face on the bolt's axis, `axis` the angle
// (degrees) from zLo towards zHi.
void DrawBoltAlong(const DetailContext& cx, const joint::Bolt& bolt, const Point2& at, int axis);

// A record of a type's list by its 1-based Index.
template <class Record>
Record& RecordAt(std::vector<Record>& records, int Index) {
  return records.at(static_cast<std::size_t>(Index - 1));
}

// --- dimensions ---

// An aligned dimension at the detail scale with a whole-number text.
void DimInt(const DetailContext& cx, double x1, double y1, double x2, double y2, long long value);
// The same with a real text in its shortest form (50.5).
void DimReal(const DetailContext& cx, double x1, double y1, double x2, double y2, double value);
// The edge distance of two holes g apart across a plate b wide, in whole millimetres: the
// half millimetre of an odd b - g goes to the far edge (220 and 75: 72 + 75 + 73).
double GaugeEdge(double b, double g);
// The bolt gauge across a plate view whose left edge is x and top Y, b wide (6 units above it):
// the chain edge, g, edge (GaugeEdge).
void DimGauge(const DetailContext& cx, double x, double Y, double b, double g);
// Holes set out at the places at (mm from a plate's edge, in order) in whole millimetres: the
// first rounded down, each next one the previous plus the whole pitch.
std::vector<double> WholeMmHoles(const std::vector<double>& at);
// The chain that locates holes from both edges of a plate: along the line from (x1, y1), one
// edge of the plate, to (x2, y2), the other, the plate mm long and its holes at (mm from (x1, y1),
// in order): edge, pitches, edge, each a whole-number dimension, the last what is left of the
// plate.
void DimHoleChain(const DetailContext& cx, double x1, double y1, double x2, double y2, double plate,
                  const std::vector<double>& at);
// Equal pitches written once: count "x" p "=" their sum ("4x98=392").
std::string EqualPitchesText(int count, double p);
// The vertical chain of a hole view at x from the top Y of a plate L long: e', then the n - 1
// pitches p (two or more as one dimension, EqualPitchesText), then the rest of L below the last
// bolt (e' = ePrime mm), so that the chain closes on the plate. Nothing for n <= 0.
void DimBoltChain(const DetailContext& cx, double x, double Y, double L, double ePrime, double p,
                  int n);
// The plate's front-view dimensions (types 1 to 6): L at x0 - lx, h (yB to yT) at x0 - hx, b 12
// below the plate and bs 6 below it, centred on the plate width.
void DimPlateFront(const DetailContext& cx, double x0, double Y, double L, double b, double bs,
                   double h, double lx, double hx);

// --- angles ---

// A new angle pair's mark: increments PlateMarkCounter, fills its row (quantity, shape text
// "L" a "x" a "x" ta, length La / 1000 m, the mass per metre of "L" a "x" ta from the angle table,
// 0 for a size the table lacks) and draws the callout of that text with the mark at (x, y) in
// direction dir. Returns the mark.
int NewAngleMark(const DetailContext& cx, int quantity, double leg, double thickness, double length,
                 double x, double y, int dir);

// --- points and welded faces of sloped layouts ---

inline Point2 operator+(const Point2& a, const Point2& b) { return {a.x + b.x, a.y + b.y}; }
inline Point2 operator-(const Point2& a, const Point2& b) { return {a.x - b.x, a.y - b.y}; }
inline Point2 operator*(double k, const Point2& a) { return {k * a.x, k * a.y}; }
inline Point2 Mid(const Point2& a, const Point2& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The line a-b on the outline layer.
void DrawOutline(const DetailContext& cx, const Point2& a, const Point2& b);
// Weld ticks along a-b on side (step 0.5), without the line.
void DrawTicks(const DetailContext& cx, int side, const Point2& a, const Point2& b);
// The line a-b on the outline layer with weld ticks along it on side (step 0.5).
void DrawTickedLine(const DetailContext& cx, const Point2& a, const Point2& b, int side);
// A welded face: DrawTickedLine, then the flange texts of thickness at its middle rotated by angle,
// "D=" moved by (dDx, dDy) and "Hh=" by (hDx, hDy).
void DrawWeldedFace(const DetailContext& cx, const Point2& a, const Point2& b, int side,
                    int thickness, double angle, double dDx, double dDy, double hDx, double hDy);

}  // namespace vek::dwg
