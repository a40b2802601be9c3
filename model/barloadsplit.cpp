#include "model/barloadsplit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/modelupkeep.h"

namespace vek {

namespace {

TPoint3D PointOfNode(const TGraphPoint& n) { return {n.X, n.Y, n.Z}; }

TLoadPoints PointsOf(const TBarLoad& load) {
  TLoadPoints p;
  for (int i = 1; i <= 4; ++i) {
    p.Pos[static_cast<std::size_t>(i - 1)] = load.Pos(i);
    p.Val[static_cast<std::size_t>(i - 1)] = load.Val(i);
  }
  return p;
}

// The ordinates of a piecewise load that it is made of, in order of position (ordinates at one
// position keep their order): those that begin or end a stretch running forwards along the bar.
// The others carry nothing, such as the unused ordinates at position 0 after the last one that a
// load read from a model file has.
std::vector<std::pair<double, double>> Ordinates(const TLoadPoints& p) {
  std::vector<std::pair<double, double>> used;
  for (std::size_t i = 0; i < 4; ++i) {
    const bool from = i > 0 && p.Pos[i] > p.Pos[i - 1];
    const bool to = i < 3 && p.Pos[i + 1] > p.Pos[i];
    if (from || to) used.emplace_back(p.Pos[i], p.Val[i]);
  }
  std::stable_sort(used.begin(), used.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return used;
}

// The value of the piecewise load between ordinates i and i + 1 at position x.
double Interpolated(const std::vector<std::pair<double, double>>& o, std::size_t i, double x) {
  const auto [p0, v0] = o[i];
  const auto [p1, v1] = o[i + 1];
  return v0 + (x - p0) * (v1 - v0) / (p1 - p0);
}

}  // namespace

double PointDistance(const TPoint3D& a, const TPoint3D& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, dz = b.Z - a.Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TLoadPoints RemapLoadPoints(TRemapMode mode, const TLoadPoints& points, double sa, double sb) {
  TLoadPoints out;
  out.Pos.fill(1);
  out.Val.fill(0);
  std::size_t k = 0;
  const auto produce = [&](double pos, double val) {
    if (k >= 4) return;
    out.Pos[k] = pos;
    out.Val[k] = val;
    ++k;
  };
  const double span = sb - sa;

  if (mode == TRemapMode::Concentrated) {
    const bool lastPiece = sb >= 1;
    for (std::size_t i = 0; i < 4; ++i) {
      const double p = points.Pos[i];
      if (sa <= p && p < sb)
        produce((p - sa) / span, points.Val[i]);
      else if (lastPiece && p == sb)
        produce(1, points.Val[i]);  // a point load at the bar's very end stays on the last piece
    }
    return out;
  }

  // The load where the piece starts is the value of the stretch that runs on from there, and
  // where it ends the value of the stretch that runs up to there: at a jump (two ordinates at one
  // position) the piece ending there takes the value before it, the piece starting there the value
  // after it.
  const std::vector<std::pair<double, double>> o = Ordinates(points);
  const std::size_t n = o.size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (o[i].first <= sa && sa < o[i + 1].first) {
      produce(0, o[i].first == sa ? o[i].second : Interpolated(o, i, sa));
      break;
    }
  for (const auto& [p, v] : o)
    if (sa < p && p < sb) produce((p - sa) / span, v);
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (o[i].first < sb && sb <= o[i + 1].first) {
      produce(1, o[i + 1].first == sb ? o[i + 1].second : Interpolated(o, i, sb));
      break;
    }
  return out;
}

void ClipLoadInterval(double sa, double sb, double loadStart, double loadEnd, double& newStart,
                      double& newEnd) {
  const double span = sb - sa;
  if (sa < loadStart)
    newStart = (loadStart - sa) / span;
  else if (sa < loadEnd)
    newStart = 0;
  else
    newStart = 1;
  if (sb < loadStart)
    newEnd = 0;
  else if (sb < loadEnd)
    newEnd = 1;
  else
    newEnd = (loadEnd - sa) / span;
  if (newStart >= newEnd) newStart = newEnd = 0;
}

void SplitBarLoads(const TModel& m, const TGraphLine& source, TGraphLine& part) {
  const TPoint3D s = PointOfNode(StartNodeOf(m, source));
  const TPoint3D e = PointOfNode(EndNodeOf(m, source));
  const TPoint3D a = PointOfNode(StartNodeOf(m, part));
  const TPoint3D b = PointOfNode(EndNodeOf(m, part));
  const double length = PointDistance(s, e);
  if (!(length > 0))
    throw ZeroLengthBarError("bar " + std::to_string(source.Number) +
                             " has no length: its loads cannot be divided");
  const double sa = PointDistance(s, a) / length;
  const double sb = PointDistance(s, b) / length;

  for (int c = 1; c <= m.LoadCaseCount && c <= kMaxLoadCases; ++c) {
    const TBarLoadList& from = source.Loads[c];
    if (from.empty() && part.Loads[c].empty()) continue;  // leaves an unwritten case unwritten
    TBarLoadList carried;
    for (const TBarLoad& load : from) {
      const int kind = load.Kind;
      TBarLoad piece;
      piece.Kind = load.Kind;
      if (IsPointLoadKind(kind) || IsPiecewiseLoadKind(kind)) {
        const TLoadPoints r =
            RemapLoadPoints(IsPointLoadKind(kind) ? TRemapMode::Concentrated : TRemapMode::Piecewise,
                            PointsOf(load), sa, sb);
        if (std::all_of(r.Val.begin(), r.Val.end(), [](double v) { return v == 0; })) continue;
        for (int i = 1; i <= 4; ++i) {
          piece.Pos(i) = r.Pos[static_cast<std::size_t>(i - 1)];
          piece.Val(i) = r.Val[static_cast<std::size_t>(i - 1)];
        }
      } else if (IsUniformLoadKind(kind)) {
        double start = 0, end = 0;
        ClipLoadInterval(sa, sb, load.Pos1, load.Pos2, start, end);
        if (start == end) continue;
        piece.Pos1 = start;
        piece.Pos2 = end;
        piece.Val1 = load.Val1;
        piece.Val2 = load.Val2;
        piece.Val3 = load.Val3;
      } else if (kind == kLoadSelfWeight || IsWindLoadKind(kind)) {
        piece.Val1 = load.Val1;
        piece.Val2 = load.Val2;
        piece.Val3 = load.Val3;
      } else {
        continue;  // crane loads and kinds that are no bar loads stay off the pieces
      }
      carried.push_back(piece);
    }
    part.Loads[c] = std::move(carried);
  }
}

void SplitBarLoads(const TGraphLine& source, TGraphLine& part) {
  SplitBarLoads(Model(), source, part);
}

}  // namespace vek
