// The layout of the sheet: where its texts stand, how far everything drawn reaches, and a
// drawing control that only measures.
//
// Every text the primitives add is recorded as its box (common/textbox.h, the measure the sheet
// checks read by). A text, or a group of texts drawn together (a callout's text with its mark),
// that would touch a text already on the sheet is moved as a whole to the nearest clear place.
// Everything added through the document adapter widens the drawn box, so that the details and
// the schedule can be laid out beside what stands already.
#pragma once
#include <memory>
#include <span>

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

// Touches none of the texts on the sheet, also when widened by `margin` at either end.
bool ClearOfTexts(const TextBox& b, double margin = 0);

// The offset that moves every box of the group clear of the texts on the sheet: none when they
// are clear already, else the nearest place on a grid of `step` around (moves up and down tried
// before moves sideways at the same distance), at most 30 steps away (none when no place is
// clear).
Point2 ClearOffset(std::span<const TextBox> group, double step);

// Records texts as standing on the sheet (and widens the drawn box).
void RecordTexts(std::span<const TextBox> group);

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
