#include "model/barloadsplit.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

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

// The pairs in order of position; pairs at one position keep their order.
TLoadPoints SortedByPosition(const TLoadPoints& p) {
  std::array<std::size_t, 4> order{};
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return p.Pos[a] < p.Pos[b]; });
  TLoadPoints s;
  for (std::size_t i = 0; i < 4; ++i) {
    s.Pos[i] = p.Pos[order[i]];
    s.Val[i] = p.Val[order[i]];
  }
  return s;
}

// The value of the piecewise load between ordinates i and i + 1 at position x.
double Interpolated(const TLoadPoints& p, std::size_t i, double x) {
  return p.Val[i] + (x - p.Pos[i]) * (p.Val[i + 1] - p.Val[i]) / (p.Pos[i + 1] - p.Pos[i]);
}

}  // namespace

double PointDistance(const TPoint3D& a, const TPoint3D& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, dz = b.Z - a.Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TLoadPoints RemapLoadPoints(TRemapMode mode, const TLoadPoints& points, double sa, double sb) {
  const bool piecewise = mode == TRemapMode::Piecewise;
  const TLoadPoints p = piecewise ? SortedByPosition(points) : points;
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
  const bool lastPiece = sb >= 1;

  if (piecewise) {
    for (std::size_t i = 0; i < 3; ++i)
      if (p.Pos[i] < sa && sa < p.Pos[i + 1]) {
        produce(0, Interpolated(p, i, sa));
        break;
      }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (sa <= p.Pos[i] && p.Pos[i] < sb)
      produce((p.Pos[i] - sa) / span, p.Val[i]);
    else if (!piecewise && lastPiece && p.Pos[i] == sb)
      produce(1, p.Val[i]);  // a point load at the bar's very end stays on the last piece
  }
  if (piecewise) {
    if (p.Pos[3] == sb) produce(1, p.Val[3]);
    for (std::size_t i = 0; i < 3; ++i)
      if (p.Pos[i] <= sb && sb < p.Pos[i + 1]) {
        produce(1, Interpolated(p, i, sb));
        break;
      }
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
