// The layout of the sheet: where its texts stand, how far everything drawn reaches, and a
// drawing control that only measures.
//
// Every text the primitives add is recorded as its box (common/textbox.h, the measure the sheet
// checks read by). A text, or a group of texts drawn together (a callout's text with its mark),
// that would touch a text already on the sheet is moved as a whole to the nearest clear place.
// Everything added through the document adapter widens the drawn box, so that the details and
// the schedule can be laid out beside what stands already.
#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "abi/vdrawlib.h"
#include "common/textbox.h"
#include "drawing/primitives.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

// The control's dimension texts (style "DIM11"): 2.5 high, their baseline 0.5 above the line;
// the tick block "GachCheo" reaches 1.5 beyond the ends of the line.
inline constexpr double kDimTextHeight = 2.5;
inline constexpr double kDimTextGap = 0.5;
inline constexpr double kDimTickReach = 1.5;

// A box of the sheet (drawing units).
using SheetBox = DrawingBox;

// The boxes moved by (dx, dy).
TextBox Moved(const TextBox& b, double dx, double dy);

// Touches none of the texts on the sheet, also when widened by `margin` at either end, stands
// `numberGap` text heights at least from a text of its rotation on its baseline where a digit
// faces it (TextsReadAsOne), and, while deferred annotations are drawn, lies on none of its lines.
bool ClearOfTexts(const TextBox& b, double margin = 0, double numberGap = 0.5);
// The same without the lines: clear of the texts and the bubbles on the sheet.
bool ClearOfTextsAndBubbles(const TextBox& b, double margin = 0, double numberGap = 0.5);

// Clear of the texts on the sheet (ClearOfTexts) and, as a placed text keeps it, `clearance` at
// least from every text and bubble along its line and half of it across.
bool ClearOfTextsBy(const TextBox& b, double clearance);

// No line drawn on the sheet comes within `gap` of the box (its box as measured, unshrunk) but
// those `own` takes for the lines of the part the text labels (its outline and weld ticks).
bool ClearOfLines(const TextBox& b, double gap,
                  const std::function<bool(const Point2&, const Point2&)>& own);

// A line a group draws with its texts: both ends move with the group, or only the second when
// the first stays (a leader from the point it marks to the moved shelf).
struct GroupLine {
  Point2 a, b;
  bool aStays = false;
  bool offBubbles = false;  // it also runs through no mark bubble on the sheet
};
// A mark's bubble a group draws, moving with it.
struct GroupBubble {
  Point2 c;
  double r = 0;
};

// The offset that moves every box of the group clear of the texts on the sheet (while deferred
// annotations are drawn also clear of its lines, its lines off the texts and its bubbles off the
// texts and apart from the bubbles): none when they are clear already, else the nearest place on
// a grid of `step` around (moves up and down tried before moves sideways at the same distance),
// at most 30 steps away, and failing one there at most 60 (none when no place is clear).
// A note (a callout with its bubble) asks for `clearance`: its texts and bubble then stand that
// far at least from every text and bubble on the sheet along its line and half as far across
// (their boxes as measured, unshrunk), its leader and shelf a quarter of it off every text, and
// its shelf (a line that moves whole) half of it off every line drawn along it but where its
// leader meets it, and its bubble across no line drawn, so that it reads apart from the
// dimensions, notes and outlines around it; where no place within reach keeps it, it is placed
// as PlaceOneOf places a group of one way.
Point2 ClearOffset(std::span<const TextBox> group, double step,
                   std::span<const GroupLine> lines = {},
                   std::span<const GroupBubble> bubbles = {}, double clearance = 0);

// One way of drawing a group: its texts, lines and bubbles.
struct GroupLayout {
  std::span<const TextBox> texts;
  std::span<const GroupLine> lines;
  std::span<const GroupBubble> bubbles;
};
// The way chosen and its offset.
struct Placement {
  std::size_t layout = 0;
  Point2 offset;
};
// The place of a group that may be drawn in several ways (a callout's shelf to the right of its
// leader or to the left, from one point of its plate or another), the first preferred, each
// placed as ClearOffset places it, keeping the clearance: the first way where it stands or at the
// nearest place within 30 steps; else the nearest place of the other ways within 30 steps (of two
// at one place the first); else the nearest of any way within 60. Failing all, the same with a
// leader that may start beside a text (at the plate it points at; crossing none, and keeping a
// quarter of the clearance from the texts beyond its first clearance); then for a place clear
// only. The lines that keep off the bubbles do so in each of these; where none is found, the same
// again with those lines free to cross a bubble; failing that too, the first way where it stands.
Placement PlaceOneOf(std::span<const GroupLayout> layouts, double step, double clearance);

// Records a line, a circle (by its chords) or a mark's bubble drawn on the sheet, for the texts
// placed after it to keep off.
void RecordLine(double x1, double y1, double x2, double y2);
void RecordCircle(double x, double y, double r);
void RecordBubble(double x, double y, double r);
// A line drawn with an annotation, reserved before the annotations are flushed (a raised level's
// leader as far as its mark may stand): the dimensions, texts and bubbles placed before it is
// released keep off it as off a line drawn. Its annotation releases it by the id given when it is
// placed, and draws what it takes of it; the flush releases every line at its end.
std::size_t ReserveLine(double x1, double y1, double x2, double y2);
void ReleaseLine(std::size_t id);
// A dimension's line with the ticks at its ends (block "GachCheo": a cross and a slash).
void RecordDimensionLine(double x1, double y1, double x2, double y2);

// The line from (x1, y1) to (x2, y2) keeps `gap` at least off every mark bubble on the sheet.
bool LineClearOfBubbles(double x1, double y1, double x2, double y2, double gap);

// Records texts as standing on the sheet (and widens the drawn box).
void RecordTexts(std::span<const TextBox> group);

// A part's outline as its detail draws it (a beam's stub on its end plate, the plate): a text
// that names another part stands outside it, where it is not read as this part's.
void RecordPartOutline(std::span<const Point2> outline);
// The box (shrunk by 0.075 of its height on every side, as for two texts) reaches into the
// outline of a part other than the one the text names: the part at `own`, a point of its edge
// (an outline that holds it, or whose edge runs within 0.1 unit of it, is its own).
bool InOtherPart(const TextBox& b, const Point2& own);
// Records a text drawn for the part at `own` (its box as measured).
void RecordPartText(const std::string& text, const TextBox& b, const Point2& own);
// The texts drawn for a part that reach into another part's outline (InOtherPart), each as
// "'text' at (x, y) in the outline at (x, y)" (the text's box centre, the outline's first point).
std::vector<std::string> PartTextsInOtherParts();

// The dimension from (X1, Y1) to (X2, Y2) (either way round) is not on the sheet yet; it is
// recorded.
bool FirstDimension(double X1, double Y1, double X2, double Y2);

// Widens the drawn box by a point.
void WidenDrawn(double x, double y);
// The box around everything drawn since the sheet was begun.
SheetBox DrawnSoFar();
// Begins a sheet: no text on it, nothing drawn.
void BeginSheet();

// While one lives, texts are recorded where they are drawn and not moved one by one: the group
// drawing them has found its place already.
class PlacedGroup {
 public:
  PlacedGroup();
  ~PlacedGroup();
  PlacedGroup(const PlacedGroup&) = delete;
  PlacedGroup& operator=(const PlacedGroup&) = delete;

 private:
  bool previous_;
};
// A group is being drawn.
bool InPlacedGroup();

// While one lives, texts placed one by one or in groups keep off the lines drawn so far too, as
// the deferred annotations do when they are flushed (a flag added after its detail is drawn).
class KeepOffLines {
 public:
  KeepOffLines();
  ~KeepOffLines();
  KeepOffLines(const KeepOffLines&) = delete;
  KeepOffLines& operator=(const KeepOffLines&) = delete;

 private:
  bool previous_;
};

// While one lives, the annotations of a drawing (texts, callouts, labels, level marks and
// dimensions drawn outside a placed group) wait until its geometry is drawn, so that each is
// placed clear of every line: Flush draws the dimensions, then the rest, in the order they came
// (what is not flushed belongs to a drawing that failed and is dropped).
class DeferredAnnotations {
 public:
  DeferredAnnotations();
  ~DeferredAnnotations();
  void Flush();
  DeferredAnnotations(const DeferredAnnotations&) = delete;
  DeferredAnnotations& operator=(const DeferredAnnotations&) = delete;

 private:
  bool previous_;
};
// Keeps draw for the flush when annotations are deferred and returns true; returns false when it
// is to be drawn now.
bool Deferred(std::function<void()> draw);
// The same for a dimension from (x1, y1) to (x2, y2): drawn in the first pass, after the lines of
// all the dimensions kept.
bool DeferredDimension(std::function<void()> draw, double x1, double y1, double x2, double y2);

// The box a routine draws, found by drawing it into a control that keeps nothing, with the
// library's model as it was before (counters, schedule rows and the sheet's texts): draw(ctl).
template <class Draw>
SheetBox MeasureDrawing(Draw draw);

// The control that keeps nothing: every operation succeeds.
TVDRAW4* MeasuringControl();

// The model's state that measuring keeps apart: saved before, put back after.
class MeasuringScope {
 public:
  MeasuringScope();
  ~MeasuringScope();
  MeasuringScope(const MeasuringScope&) = delete;
  MeasuringScope& operator=(const MeasuringScope&) = delete;
  SheetBox Drawn() const;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

template <class Draw>
SheetBox MeasureDrawing(Draw draw) {
  MeasuringScope scope;
  draw(MeasuringControl());
  return scope.Drawn();
}

}  // namespace vek::dwg
