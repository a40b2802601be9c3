// The loads of a divided bar: each piece of a bar that was cut takes the part of the bar's loads
// that lies on it, with positions re-expressed as fractions of the piece.
//
// The pieces lie on the straight line of the bar as it was before the cut (the source); a piece
// is given by its two end nodes, and SA, SB are the fractions of the source's length at which the
// piece starts and ends (0 <= SA < SB <= 1).
#pragma once
#include <array>

#include "model/globalmodel.h"

namespace vek {

struct TPoint3D {
  double X = 0, Y = 0, Z = 0;
};

// The Euclidean distance of two points.
double PointDistance(const TPoint3D& a, const TPoint3D& b);

// How the four (position, value) pairs of a load item are read: four separate point loads, or
// the ordinates of a piecewise linear load.
enum class TRemapMode { Concentrated, Piecewise };

// Four (position, value) pairs of a load item.
struct TLoadPoints {
  std::array<double, 4> Pos{};
  std::array<double, 4> Val{};
  bool operator==(const TLoadPoints&) const = default;
};

// The pairs of one item as they fall on the piece SA..SB, positions relative to the piece; the
// slots after the last point produced hold position 1 and value 0.
// Concentrated: a point at SA <= P < SB moves to (P - SA) / (SB - SA); a point exactly at a cut
// goes only to the piece that starts there, and a point at the source's very end (P = 1) to the
// last piece, at its end.
// Piecewise: the load is made of the stretches between ordinates that run forwards along the bar
// (an ordinate that begins or ends none, such as an unused last one at position 0, carries
// nothing); its ordinates are taken in order of position (stable). The piece gets the load's value
// where it starts (that of the stretch running on from there), the ordinates strictly inside it
// and the load's value where it ends (that of the stretch running up to there), so the pieces that
// meet at a cut both carry the value there; at a jump (two ordinates at the cut) the piece ending
// there takes the value before it and the piece starting there the value after it. At most four
// points result.
TLoadPoints RemapLoadPoints(TRemapMode mode, const TLoadPoints& points, double sa, double sb);

// The stretch loadStart..loadEnd of a uniform load, as it falls on the piece SA..SB, relative to
// the piece; both 0 when nothing of the load lies on the piece.
void ClipLoadInterval(double sa, double sb, double loadStart, double loadEnd, double& newStart,
                      double& newEnd);

// Replaces the load lists of cases 1..LoadCaseCount of `part` by the share of the loads of
// `source` that lies on it: point and piecewise loads by position (an item whose four values all
// come out 0 is dropped), uniform loads clipped to the piece, self weight and wind copied, crane
// loads dropped. The lists of higher cases are left as they are. Node coordinates come from m
// (or the global model). ModelLookupError for an end node that does not exist,
// ZeroLengthBarError when the source has no length.
void SplitBarLoads(const TModel& m, const TGraphLine& source, TGraphLine& part);
void SplitBarLoads(const TGraphLine& source, TGraphLine& part);

}  // namespace vek
