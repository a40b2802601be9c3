// A shop drawing read back from its DXF file as a fabricator reads it: every text as the box it
// takes (also the texts inside dimensions and block inserts), the detail cells, the steel schedule
// and the callouts, and the checks of a legible, complete sheet on them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/textbox.h"

namespace vek::testsupport {

using SheetBox = DrawingBox;

// The numbers of a text, in order (digits with their decimal point; signs are not read).
std::vector<double> NumbersIn(const std::string& text);

// The diameter a bolt callout or row names: the number after "%%c", or after "M" in "M24x80"
// (friction-grip bolts with their length); 0 when it names none.
double BoltDiameterOf(const std::string& text);

// Both boxes share more than `margin` across and up.
bool Shares(const SheetBox& a, const SheetBox& b, double margin);

struct SheetText {
  std::string text;  // UTF-8
  std::string layer;
  TextBox box;
  double x = 0, y = 0;  // the alignment point
  std::size_t order = 0;  // the drawing order of its entity (a dimension's text: the dimension's)
};

struct SheetCircle {
  double x = 0, y = 0, r = 0;
  std::size_t order = 0;
};

struct SheetPolyline {
  std::vector<std::pair<double, double>> points;
  std::size_t order = 0;
};

// A dimension: its measured points (groups 13 and 14) and its text (the override, or the text
// placed on its own beside it when the dimension shows none).
struct SheetDimension {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
  std::size_t order = 0;
};

struct SheetLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::size_t order = 0;
  std::string layer;
};

// A straight piece of a line, a polyline, a solid's edge, or of a circle or an arc (as a chord),
// also inside a dimension or an insert.
struct SheetStroke {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::size_t order = 0;  // the drawing order of its entity
};

struct Sheet {
  std::string error;  // "" when the file was read
  std::optional<SheetBox> header;  // $EXTMIN / $EXTMAX
  std::vector<SheetBox> entities;  // the box of each entity of ENTITIES, in drawing order
  std::vector<std::string> kinds;  // the entity names, alike
  std::vector<SheetText> texts;
  std::vector<SheetCircle> circles;
  std::vector<SheetPolyline> polylines;
  std::vector<SheetStroke> strokes;
  SheetBox groundLine;  // the first line of colour 9: the frame's ground line
  std::vector<SheetDimension> dimensions;
  std::vector<SheetLine> lines;  // the LINE entities of ENTITIES
};

Sheet ReadSheet(const std::string& dxfBytes);

// The pairs of texts that overlap, each as "'a' at (x, y) / 'b' at (x, y)".
std::vector<std::string> OverlappingTexts(const Sheet& sheet);

// The texts that lie on a line of the sheet (their boxes shrunk as for an overlap): every stroke
// but those of the text's own entity (a dimension's line under its text) and of its own bubble
// (the circle it stands in) counts, each as "'text' at (x, y) on <stroke>".
std::vector<std::string> TextsOnLines(const Sheet& sheet);

// The mark bubbles (circles with their number, or a title mark's half, at the centre) that
// intersect or hold one another without being drawn concentric, as pairs.
std::vector<std::string> IntersectingBubbles(const Sheet& sheet);

// The mark bubbles that a dimension runs through (a stroke of a DIMENSION nearer the bubble's
// centre than 0.95 of its radius): a dimension's line across a joint's mark, which then reads as
// crossed out. The strokes lying within the bubble are the mark's own.
std::vector<std::string> DimensionsThroughBubbles(const Sheet& sheet);

// The detail cells: from each title mark (two concentric circles, the second the smaller, a line
// and the mark's text) right of the frame's ground line to the next one or to the steel schedule.
struct DetailCell {
  std::string mark;
  SheetBox box;
  std::size_t first = 0, end = 0;  // entity orders [first, end)
};
std::vector<DetailCell> DetailCells(const Sheet& sheet);
// The pairs of cells sharing more than 2 units both across and up.
std::vector<std::string> OverlappingCells(const std::vector<DetailCell>& cells);

// The entities that stand outside the header's extents (or why there are no extents).
std::vector<std::string> OutsideHeaderExtents(const Sheet& sheet);

// The steel schedule's rows: number, shape, length or area, quantity and unit mass as printed.
struct ScheduleLine {
  int number = 0;
  std::string shape;
  double lengthOrArea = 0;
  int quantity = 0;
  double unitMass = 0;
};
std::vector<ScheduleLine> ScheduleLines(const Sheet& sheet);

// A callout of a detail: its text and the number in its bubble.
struct Callout {
  std::string text;
  int mark = 0;
  std::string cell;  // the mark of the detail it stands in
};
// The callouts of the details whose texts start like a plate ("-") or a bolt group ("... BULONG").
std::vector<Callout> DetailCallouts(const Sheet& sheet, const std::vector<DetailCell>& cells);

// The bolts a detail draws from the side (head, shank through the grip, washer, nut and the end
// standing out, five rectangles along one axis, upright, level or at a slope): the grip and the
// length under the head in millimetres, taken from the one diameter of the detail's bolt callouts
// (of several, the one the detail's scale finds).
struct BoltView {
  std::string cell;
  double d = 0;       // mm
  double grip = 0;    // mm
  double length = 0;  // mm, from under the head to the end
};
std::vector<BoltView> BoltViews(const Sheet& sheet, const std::vector<DetailCell>& cells);

// --- one plate, one size; holes that fit; bolt kinds ---

// The dimensions of no length, or whose text is 0.
std::vector<std::string> ZeroLengthDimensions(const Sheet& sheet);

// The detail scale of a cell: the median of text / drawn length over its dimensions (0 when it
// has none).
double CellScale(const Sheet& sheet, const DetailCell& cell);

// The unit mass (kg) of a plate callout "-t x b x L" or "-t x b1/b2 x L" as drawn in its cell: a
// closed outline of the cell that is neither a rectangle nor the trapezoid, as long and as wide
// as the callout says, gives its own area (a gusset level at the top, then sloping); otherwise
// the rectangle or the trapezoid.
double DrawnPlateMass(const Sheet& sheet, const DetailCell& cell, const std::string& callout);

// One plate, one size: the callouts of one mark that differ; the rows whose unit mass is not that
// of the plate as drawn (DrawnPlateMass); the plate views (a rectangle the callout's leader starts
// on) with one side of the callout's sizes and the other a few per cent off one.
std::vector<std::string> PlateSizeConflicts(const Sheet& sheet,
                                            const std::vector<DetailCell>& cells,
                                            const std::vector<ScheduleLine>& rows);

// The bolt-hole chains (three or more vertical dimensions end to end, their top at a plate
// rectangle's top just right of them) that do not add up to the plate's length or whose parts
// are not dimensioned as drawn.
std::vector<std::string> OpenHoleChains(const Sheet& sheet, const std::vector<DetailCell>& cells);

// The bolt callouts of the joints (not the anchor bolts) and their rows that do not name the
// bolts' kind: "CĐC" for high-strength (kind 3), "TINH" for precise (kind 2) bolts; ordinary ones
// (kind 1) name neither.
std::vector<std::string> UnnamedBoltKinds(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                          const std::vector<ScheduleLine>& rows, int kind);

// --- holes a shop can find, gussets named as drawn, marks that read as one ---

// A plate callout's sizes: "-t x b x L", "-t x b1/b2 x L" or a gusset level for a part of its
// length, then sloping: "-t x b1/b2 x flat+slope" (flat the level length next to b1), or a
// traverse level in its middle and sloping at both ends: "-t x b1/b2 x end+flat+end".
struct PlateCalloutSizes {
  double t = 0, b1 = 0, b2 = 0, flat = 0, length = 0;
  double Area() const;  // mm2: the outline the sizes fix
};
std::optional<PlateCalloutSizes> ReadPlateCallout(const std::string& text);

// The holes (circles with a centre cross) not located from two edges of each plate they are cut
// in (each rectangle of their detail holding them, but a washer square with one hole in its
// middle): across and up, a chain of dimensions end to end from one edge of the plate to the
// other through the hole's centre, whole millimetres, each part as drawn, adding up to the plate.
std::vector<std::string> UnlocatedHoles(const Sheet& sheet, const std::vector<DetailCell>& cells);

// The plate callouts whose sizes give another unit mass than their row (area of the callout's
// outline x t x 7850 kg/m3): a gusset called out as a trapezoid but listed as the outline drawn.
std::vector<std::string> CalloutAreaConflicts(const Sheet& sheet,
                                              const std::vector<DetailCell>& cells,
                                              const std::vector<ScheduleLine>& rows);

// The texts that stand inside a mark bubble (a circle with its number at its centre, a title
// mark's circles) that are not its own number: their boxes, shrunk as for an overlap, reach into
// the bubble's disc.
std::vector<std::string> TextsInBubbles(const Sheet& sheet);
// The callouts of plates and bolt groups (before the steel schedule; their texts read without the
// blanks before them) that stand nearer another text than one text height along their line or
// half of one across it (boxes as measured; their own mark's number, in the bubble at the end of
// their shelf, aside), or nearer another bubble than half a text height: a note reads apart from
// the dimensions and notes around it.
std::vector<std::string> CrowdedNotes(const Sheet& sheet);
// The same callouts (their texts read without the blanks before them, as the elevation's column
// callouts stand off their columns) whose text a stroke of another entity crosses (its box shrunk
// as for an overlap; its own bubble's ring aside), or whose bubble a stroke of another entity
// passes through (nearer its centre than 0.95 of its radius: a member's outline, a joint's ring,
// a dimension line): a note reads clear of the outlines it points at.
std::vector<std::string> NotesOnOutlines(const Sheet& sheet);
// The welds of the details that no size names: weld ticks (lines on the weld layer "DuongHan")
// of a cell that holds no general note naming the size of the welds not marked ("... HÀN KHÔNG
// GHI: Hh=" n) and stand farther than 15 units from every "Hh=" n text of the cell (n > 0), each
// cell once with the count and the first such tick; and the "Hh=" texts of the details that name
// no size above 0.
std::vector<std::string> UnsizedWelds(const Sheet& sheet, const std::vector<DetailCell>& cells);

// --- one bracket geometry; no plate of no size ---

// One geometry per crane bracket across its views. A bracket's web is the tapered plate callout
// "-t x a/b x L" (a > b) drawn apart as its trapezoid: a top L long, sides a and b square to it,
// the sloping bottom. The conflicts: a web whose outline the detail does not hold a second time
// (the elevation's space between top plate, column face, bottom plate and end plate, either way
// round), or not as two lines t apart and L long (the plan); an outline whose root (side a) no
// horizontal dimension of at least L starts or ends on (the projection from the column's face);
// a rectangle that a pair of end-to-end horizontal dimensions (column depth, then projection)
// hangs under (within 12 units), starting where the pair starts and longer than its first part,
// but not ending where the pair ends.
std::vector<std::string> BracketGeometryConflicts(const Sheet& sheet,
                                                  const std::vector<DetailCell>& cells);

// The stiffeners standing proud of a column's flanges: in a cell that cuts an I-section across
// its depth (two flange rectangles of one size, the web's rectangle between their faces about
// their middle), a plate callout "-t x b x L" as long as the web drawn (within half a millimetre)
// and wider than (b_f - t_w) / 2 of that section.
std::vector<std::string> StiffenersBeyondFlanges(const Sheet& sheet,
                                                 const std::vector<DetailCell>& cells);

// --- stepped columns and spliced members as built ---

// The elevation's scale in millimetres per unit: the base dimensions' under its ground line (0
// when it has none).
double ElevationScale(const Sheet& sheet);

// The column steps of the elevation (upright faces a metre long or more ending where others
// start) whose upper column does not stand on the lower one's axis (its outermost faces set in
// unequally), or whose offset, whole millimetres, no bracket detail (a cell naming a lateral
// girder "DẦM HÃM") gives as a horizontal dimension, on a sheet that has bracket details: the
// elevation and the details agree on where the upper column stands.
std::vector<std::string> UnsetColumnSteps(const Sheet& sheet,
                                          const std::vector<DetailCell>& cells);

// A splice of a member on the elevation: its point (model metres, as the elevation draws them)
// and the member's direction there.
struct SplicePoint {
  double x = 0, y = 0, ux = 1, uy = 0;
};
// The splices a shop cannot place or that a plate runs through: no dimension along the member
// (parallel to it, within 40 units of it, before the details) ending at the splice on each side
// with its length as text; a plate callout of the elevation (its leader, the line drawn two
// entities before its text, starting within 1.5 m of the member's line) whose middle stands less
// than half its length from the splice (measured along the member from the point of its line
// above or below the leader's start: a member's depth is drawn upright).
std::vector<std::string> SpliceConflicts(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                         const std::vector<SplicePoint>& splices);

// The plate callouts of the details and the plate rows of the schedule ("-t x b x L", "d=t") with
// a size of 0 or less (a "-" among the sizes, a size 0, or a row whose area or unit mass is not
// above 0).
std::vector<std::string> NonPositivePlates(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                           const std::vector<ScheduleLine>& rows);

// The plate callouts of the details and the plate rows of the schedule ("-t x b x L", "d=t") whose
// thickness or width is under `least` mm: no shop cuts and welds such a plate.
std::vector<std::string> PlatesUnderLeastSize(const Sheet& sheet,
                                              const std::vector<DetailCell>& cells,
                                              const std::vector<ScheduleLine>& rows,
                                              double least);

// --- numbers that read as one; one mark per place; flags clear ---

// The pairs of texts of one rotation on one line (baselines less than a text height apart) less
// than half a text height apart, a digit facing the other (TextsReadAsOne: "98" "98" reading
// "9898", "177" before "LO BU LONG"), that no line of the sheet parts (the columns of a table).
std::vector<std::string> NumbersReadAsOne(const Sheet& sheet);

// The dimension texts placed apart from their dimension (the dimension shows none, its text comes
// next) that stand farther than one text height from the dimension's line: a staggered text is
// read with its own span.
std::vector<std::string> StrayDimensionTexts(const Sheet& sheet);

// The bubbles of one mark drawn twice at one place (two texts of the same number in circles that
// intersect or coincide) and the level texts ("+5.000") written twice at one place (within ten
// text heights).
std::vector<std::string> RepeatedMarks(const Sheet& sheet);

// The failure flags ("KHÔNG ĐẠT k=...", "CHƯA TÍNH") whose framed area (the text and half a text
// height around it) a line of another entity crosses: a flag across a pedestal's outline.
std::vector<std::string> FlagsAcrossOutlines(const Sheet& sheet);

}  // namespace vek::testsupport

namespace vek::testsupport {

// --- every mark sized, holes on their plates, whole millimetres ---

// The schedule rows whose mark has no bubble on the sheet (a circle with the number at its
// centre, not a detail's title mark), or whose bubble gives no size: no callout with that mark
// (a plate or bolt callout on the shelf beside its bubble) and no text outside the schedule that
// names the row's shape as listed (a member plate's callout along its member).
std::vector<std::string> UnsizedMarks(const Sheet& sheet, const std::vector<DetailCell>& cells,
                                      const std::vector<ScheduleLine>& rows);

// The holes of the details (circles with a centre cross) that stand on no plate (no rectangle of
// their detail holds their centre) or nearer to an edge of the plate holding them (the smallest
// rectangle) than 1.5 hole diameters, the code's least edge distance across the force at cut
// edges (half a millimetre allowed for setting out in whole millimetres).
std::vector<std::string> HolesOffTheirPlates(const Sheet& sheet,
                                             const std::vector<DetailCell>& cells);

// Millimetres a shop can measure: the plate and bolt callouts (a bolt's diameter and length, not
// its class) and the dimension texts with a number that is not whole, and the chains of a detail (dimensions end to end on one line) that
// do not add up to the dimension spanning the same part.
std::vector<std::string> BrokenMillimetres(const Sheet& sheet,
                                           const std::vector<DetailCell>& cells);

}  // namespace vek::testsupport
