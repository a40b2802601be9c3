// The results the views draw in the results mode, beside the layers of the model: the displaced
// shape of a load case (still, or animated frame by frame), and the internal-force diagram of one
// force component on every bar, from the scratch files of the program folder:
//   - "chuyenvi.c" + case (TBarDisplacementRec, written by PrepareDisplacementData);
//   - "Noiluc.tem" (TForceDiagramRec), written by TGraph3D::PrepareForceDiagram from the force
//     file BaseName + ".n" + case (or the combination envelope, case = LoadCaseCount + 1) with
//     the screen points of the view that prepared it, and read back by TGraph3D::DrawForceDiagram.
// The animation state lives here (reset with the global state).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QPoint>
#include <QPolygon>
#include <QRect>

#include "common/resultrecords.h"

namespace vek {

// The animation: the frame count n of the last drawing (frames run from -n to n, frame n is the
// full displacement), the frame drawn next and the direction of the sweep.
struct TAnimationState {
  std::uint8_t AnimationFrame = 0;
  int AnimationStep = 0;
  bool Downwards = true;
};
TAnimationState& Animation();
void ResetAnimation();

// The time of one animation frame (milliseconds): the frames from rest to the full displacement
// take about one animation period.
inline constexpr int kAnimationFrameMs = 46;

// The frame count of an animation period: Round(period / 46), at least 1 and at most 255.
std::uint8_t AnimationFrameCount(int periodMs);

// The frame after `step` in the sweep n, n-1, ..., -n, -n+1, ..., n, n-1, ...: the direction
// turns up at -n and down at n and is kept otherwise.
int NextAnimationStep(int step, int n, bool& downwards);

// Centimetres (the displacement files) to the model's length unit (LengthUnitFactor 1 M, 100 CM,
// 1000 MM).
double CentimetresToModelUnit(int lengthUnitFactor);

// The displaced ends of a bar at frame k of n: coordinates + translation / n x k x f x scale.
struct DisplacedBar {
  double X1, Y1, Z1, X2, Y2, Z2;
};
DisplacedBar DisplacedEnds(const rec::TBarDisplacementRec& r, int n, int k, double f,
                           double scale);

// The displacement scale of the drawing: setting (CHVI) when it is above 0; otherwise (automatic)
// the scale that draws the largest translation of the bars' ends at 5 % of the frame's larger
// size (the largest extent of the bars' ends in X, Y or Z). 1 when nothing is displaced.
double DisplacementDrawScale(const std::vector<rec::TBarDisplacementRec>& bars, double f,
                             double setting);

// The screen rectangle a value label takes: text whose top centre is (x, y), as the view draws it,
// turned by angle (tenths of a degree counter-clockwise) about that point.
QRect LabelRoom(const QFontMetrics& fm, int x, int y, const std::string& text, int angle);
// The room of the same label in the view's DXF export: its TEXT of height kDxfViewTextHeight
// centred on the point, unturned, each character taken as wide as the text is high (no character
// of the DXF fonts is wider).
QRect DxfLabelRoom(int x, int y, const std::string& text);
// Whether a label of the given room keeps clear of the labels placed: half its height of blank
// between them, so that two values never read as one ("12.8312.83").
bool LabelKeepsClear(const std::vector<QRect>& placed, const QRect& room);

// Where a diagram's value label stands (the point its room is anchored at, as `room` is anchored
// at 0, 0): beyond the end of its ordinate (axis to end), away from the bar, clear of every
// diagram's hatching (the areas between the bars and their curves, `hatching`) and of the labels
// placed; where the end is crowded (a knee, a ridge), further out, then moved along the bar
// towards its middle (`inward`, a screen direction), then across the bar. Without such a place,
// the first place beyond the end that keeps clear of the labels placed; nothing when none does.
std::optional<QPoint> LabelClearOfDiagrams(const QRect& room, QPoint axis, QPoint end,
                                           QPointF inward, const std::vector<QPolygon>& hatching,
                                           const std::vector<QRect>& placed);

// The ordinate scale of the diagrams: Lmax / Vmax / 3 x diagramScale (0 when Vmax is 0).
double DiagramOrdinateScale(double lmax, double vmax, double diagramScale);

// A station of an envelope diagram: its position along the bar and its value.
struct EnvelopePoint {
  double Position = 0, Value = 0;
  bool IsZero = false;  // a zero crossing between two stations
};

// The points of an envelope diagram over the stations x(1..n) with the values v(1..n):
// positive (the largest values, diagram A) keeps the positive part, otherwise (the smallest
// values, diagram B) the negative part; leading stations of the other sign are skipped, a sign
// change between two stations adds the zero crossing, a station whose value is exactly 0 adds
// no point. At most 23 points: a station point takes the place of the last point once the count
// has reached the station count, and a zero crossing beyond 23 points is left out.
std::vector<EnvelopePoint> EnvelopeDiagram(const std::vector<double>& x,
                                           const std::vector<double>& v, bool positive);

}  // namespace vek
