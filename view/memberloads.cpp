/*
 * Draws the loads on bars for one load case: it sorts item kinds into classes, finds one set of
 * scales from every visible bar, then draws each bar's items. Concentrated forces and moments
 * become arrows. Uniform, piecewise and wind loads become ordinate arrows joined by an outline.
 * Self-weight becomes a text. DrawMemberLoads calls FindMemberLoadScales first with the same load
 * case, so every bar's glyphs share its scales. SelfWeightText keeps a static cache of its texts
 * across calls.
 */
#include "view/memberloads.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "view/pickgeometry.h"
#include "common/realformat.h"
#include "common/vekini.h"
#include "model/modelerrors.h"
#include "model/windpressure.h"
#include "view/drawhelpers.h"
#include "view/graph3d.h"

namespace vek {

using drawhelpers::ActiveViewNumber;
using drawhelpers::NodeLookup;
using drawhelpers::VisibleIn;

// Indexed by kind minus 13, one entry for each kind 13..37. Kind 25 falls at index 12, SelfWeight.
const std::array<LoadClass, 25> LoadClassTable = {
    LoadClass::Uniform,   LoadClass::Uniform,    // 13, 14
    LoadClass::Piecewise, LoadClass::Piecewise,  // 15, 16
    LoadClass::Piecewise, LoadClass::Piecewise,  // 17, 18
    LoadClass::Piecewise, LoadClass::Piecewise,  // 19, 20
    LoadClass::None,      LoadClass::None,       // 21, 22
    LoadClass::None,      LoadClass::None,       // 23, 24
    LoadClass::SelfWeight,                       // 25
    LoadClass::Wind,      LoadClass::Wind,       // 26, 27
    LoadClass::Wind,      LoadClass::Wind,       // 28, 29
    LoadClass::Wind,      LoadClass::Wind,       // 30, 31
    LoadClass::Crane,     LoadClass::Crane,      // 32, 33
    LoadClass::Crane,     LoadClass::Crane,      // 34, 35
    LoadClass::Crane,     LoadClass::Crane,      // 36, 37
};

// A kind outside 13..37 is None. Kind 28, for example, reads index 15 and is Wind.
LoadClass LoadClassOf(int kind) {
  if (kind < 13 || kind > 37) return LoadClass::None;
  return LoadClassTable[static_cast<std::size_t>(kind - 13)];
}

namespace {

// A value of magnitude 1e-5 or less counts as absent.
bool Present(double v) { return std::fabs(v) > 1e-5; }

ModelPoint Of(const TGraphPoint& p) { return {p.X, p.Y, p.Z}; }

// The differences are taken in double, whatever type the coordinates hold.
double Length(const TGraphPoint& a, const TGraphPoint& b) {
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y,
               dz = static_cast<double>(b.Z) - a.Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Directions of load glyphs: 0..2 the bar's local axes 1..3, 3..5 the global X, Y, Z.
constexpr int kGlobalX = 3;

// A bar as the glyphs see it: its local axes, worked out once for all its glyphs.
struct BarFrame {
  // Built once per bar from its end nodes and Beta, so every glyph of that bar uses the same local
  // axes.
  BarAxes axes;

  // P, the point at fraction t, and Q = P moved by `offset` along direction dir. False for a bar
  // of no length.
  bool PointAndOffset(double t, int dir, double offset, ModelPoint& p, ModelPoint& q) const {
    // Only the component matching a local direction is non-zero, so Place offsets P along that one
    // axis. For a global direction all three components are zero.
    ModelPoint pa, p2, p3;
    const double along = dir == 0 ? offset : 0, a2 = dir == 1 ? offset : 0,
                 a3 = dir == 2 ? offset : 0;
    // Place failing (a bar of no length) leaves p and q unset, and the caller must skip the glyph.
    if (!axes.Place(false, t, along, a2, a3, p, pa, p2, p3)) return false;
    switch (dir) {
      case 0: q = pa; break;
      case 1: q = p2; break;
      case 2: q = p3; break;
      // A global direction shifts one coordinate of P by the offset: dir 5 adds it to Z. The
      // result is narrowed to float.
      default: {
        double c[3] = {p.X, p.Y, p.Z};
        c[dir - kGlobalX] += offset;
        q = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
      }
    }
    return true;
  }
};

// The direction of the concentrated kinds 1..12 and whether the kind is a moment.
struct ConcentratedKind {
  int dir;
  bool moment;
};
// Kind 8 gives dir 4, a force along global Y. Kind 10 is a moment about global X. Kinds 11 and 12,
// and any other kind reaching here, fall to the default and take dir 5.
ConcentratedKind ConcentratedOf(int kind) {
  switch (kind) {
    case 1: case 2: case 3: return {kind - 1, false};
    case 4: case 5: case 6: return {kind - 4, true};
    case 7: case 8: case 9: return {kind - 7 + kGlobalX, false};
    case 10: return {kGlobalX, true};
    // A moment about Y takes its arc size from a Z offset, as one about Z does.
    default: return {kGlobalX + 2, true};
  }
}

// The ordinate direction of the piecewise (15..20) and wind (26..31) kinds.
int DistributedDir(int kind) {
  // Any kind at or past kLoadWindFirst counts as wind. The piecewise kinds must therefore lie
  // below it to get their offset from kLoadPiecewiseFirst.
  if (kind >= kLoadWindFirst) return kind - kLoadWindFirst;
  return kind - kLoadPiecewiseFirst;
}

// The self-weight text: " X=", " Y=", " Z=" with each factor of magnitude 1e-4 or more, trimmed.
// The bars of a frame share a few factors: each text is made once.
const std::string& SelfWeightText(const TBarLoad& item) {
  using Key = std::array<std::uint64_t, 3>;
  // Mixes the three bit patterns by shift and xor; keys that collide are still told apart by the
  // map's equality test.
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return k[0] ^ (k[1] << 1) ^ (k[2] << 2); }
  };
  static std::unordered_map<Key, std::string, KeyHash> texts;
  // The key is the exact bits of the three factors, so 0.0 and -0.0 make separate entries with the
  // same text.
  const Key key{std::bit_cast<std::uint64_t>(item.Val1), std::bit_cast<std::uint64_t>(item.Val2),
                std::bit_cast<std::uint64_t>(item.Val3)};
  if (const auto it = texts.find(key); it != texts.end()) return it->second;
  // Emptying the whole cache at 20000 entries keeps its size bounded when factors vary widely.
  if (texts.size() >= 20000) texts.clear();
  std::string s;
  const char* const names[] = {" X=", " Y=", " Z="};
  for (int i = 1; i <= 3; ++i)
    if (std::fabs(item.Val(i)) >= 1e-4) s += names[i - 1] + FormatRealTrimmed(item.Val(i));
  // Drops the leading blank of the first part. With every factor below 1e-4 the text is empty.
  const auto first = s.find_first_not_of(' ');
  return texts.emplace(key, first == std::string::npos ? std::string() : s.substr(first))
      .first->second;
}

}  // namespace

// item is the 1-based position of the load in the bar's list for this load case.
bool BarWindProfile(const TGraphLine& bar, int loadCase, int item, TBarLoad& profile) {
  try {
    ComputeBarWindLoad(bar, loadCase, item, profile);
    return true;
  } catch (const WindDefinitionError&) {
    // Wind items without a complete wind definition have no profile and are not drawn.
    return false;
  }
}

// Scans every bar visible in the active view, skipping any whose end nodes are not found. MaxLen
// tracks the longest such bar. MaxQ tracks the largest magnitude among the three uniform values,
// the four piecewise values and the two ends of each wind profile. A crane item anywhere replaces
// the concentrated scale with 0.3. An out-of-range load case returns MaxLen 0 and Conc as given.
MemberLoadScales FindMemberLoadScales(int loadCase, double concScale) {
  MemberLoadScales r;
  r.Conc = concScale;
  r.MaxLen = 0;
  const TModel& m = Model();
  if (loadCase < 1 || loadCase > kMaxLoadCases) return r;
  const std::uint8_t view = ActiveViewNumber();
  const NodeLookup nodes(m);
  for (const TGraphLine& b : m.Bars) {
    if (VisibleIn(b, view) == 0) continue;
    const TGraphPoint* sn = nodes.Find(b.StartNode);
    const TGraphPoint* en = nodes.Find(b.EndNode);
    if (!sn || !en) continue;
    r.MaxLen = std::max(r.MaxLen, Length(*sn, *en));
    const TBarLoadList& items = b.Loads[loadCase];
    for (std::size_t k = 0; k < items.size(); ++k) {
      const TBarLoad& item = items[k];
      switch (LoadClassOf(item.Kind)) {
        case LoadClass::Uniform:
          for (int i = 1; i <= 3; ++i) r.MaxQ = std::max(r.MaxQ, std::fabs(item.Val(i)));
          break;
        case LoadClass::Piecewise:
          for (int i = 1; i <= 4; ++i) r.MaxQ = std::max(r.MaxQ, std::fabs(item.Val(i)));
          break;
        case LoadClass::SelfWeight: r.SelfWeight = true; break;
        case LoadClass::Wind: {
          TBarLoad profile;
          if (BarWindProfile(b, loadCase, static_cast<int>(k) + 1, profile))
            r.MaxQ = std::max({r.MaxQ, std::fabs(profile.Val1), std::fabs(profile.Val2)});
          break;
        }
        case LoadClass::Crane: r.Conc = 0.3; break;
        case LoadClass::None: break;
      }
    }
  }
  // With no measurable bar, MaxLen becomes 1 so the distributed scale still comes out finite and
  // positive.
  if (r.MaxLen == 0) r.MaxLen = 1.0;
  r.AnythingToDraw = Present(r.MaxQ) || Present(r.Conc) || r.SelfWeight;
  // The largest intensity is drawn as a sixth of the longest bar before the user factor. MaxLen 12
  // and MaxQ 4 give Dist 0.5, so an intensity of 4 draws 2 long.
  r.Dist = Present(r.MaxQ) ? r.MaxLen / (6 * r.MaxQ) : 0;
  r.Dist *= ViewSettings().DistLoadScale;
  return r;
}

// Draws nothing unless the scales report something to draw, so the visible bars are scanned twice.
void TGraph3D::DrawMemberLoads(int loadCase, QPainter& canvas, double concScale) {
  if (loadCase < 1 || loadCase > kMaxLoadCases) return;
  const MemberLoadScales scales = FindMemberLoadScales(loadCase, concScale);
  if (!scales.AnythingToDraw) return;
  const double S = scales.Conc, Q = scales.Dist;
  const TModel& m = Model();
  const std::uint8_t view = ActiveViewNumber();
  const NodeLookup nodes(m);
  canvas.setPen(QPen(QColor(255, 255, 0), 1));
  canvas.setBrush(Qt::NoBrush);
  canvas.setBackgroundMode(Qt::TransparentMode);

  // Every glyph of the layer is in the one pen: its texts pass its lines.
  const LineRun run(*this, canvas, true);
  auto line = [&](ScreenPoint p, ScreenPoint q) { DrawLine(canvas, p.X, p.Y, q.X, q.Y); };
  // Each point of an outline is projected once, for its ordinate and for the outline.
  auto arrow = [&](ScreenPoint tail, ScreenPoint head, double v) {
    DrawLoadArrow(tail, head, canvas, v, 2);
  };
  // Indexed by how far a node pointer lies into m.Nodes, so NodeLookup's pointers must point into
  // that same vector.
  const std::vector<ScreenPoint> nodeScreen = ProjectNodes();
  auto onScreen = [&](const TGraphPoint* node) {
    return nodeScreen[static_cast<std::size_t>(node - m.Nodes.data())];
  };

  for (std::size_t barIndex = 0; barIndex < m.Bars.size(); ++barIndex) {
    const TGraphLine& b = m.Bars[barIndex];
    if (VisibleIn(b, view) == 0) continue;
    const TGraphPoint* sn = nodes.Find(b.StartNode);
    const TGraphPoint* en = nodes.Find(b.EndNode);
    const TBarLoadList& items = b.Loads[loadCase];
    // Bars of zero length are skipped here, so PointAndOffset only fails later for other reasons.
    if (items.empty() || !sn || !en || Length(*sn, *en) == 0) continue;
    const BarFrame frame{BarAxes(Of(*sn), Of(*en), b.Beta())};
    // The ordinate of intensity v at t in direction dir: its tail (P - v Q along dir) and P.
    auto ordinate = [&](double t, double v, int dir, ModelPoint& p, ModelPoint& tail) {
      // The tail lies at -v·Q from P along dir, so the arrow drawn from tail to P ends on the bar.
      return frame.PointAndOffset(t, dir, -v * Q, p, tail);
    };

    for (std::size_t k = 0; k < items.size(); ++k) {
      const TBarLoad& item = items[k];
      const int kind = item.Kind;
      if (IsPointLoadKind(kind)) {
        const ConcentratedKind ck = ConcentratedOf(kind);
        for (int i = 1; i <= 4; ++i) {
          const double v = item.Val(i);
          if (!Present(v)) continue;
          ModelPoint p, q;
          // A moment is offset by +v·S and drawn from P outwards in style 1. A force puts its tail
          // at -v·S and points back onto the bar in style 0.
          if (ck.moment) {
            if (frame.PointAndOffset(item.Pos(i), ck.dir, v * S, p, q))
              DrawLoadArrow(p, q, canvas, v, 1);
          } else if (frame.PointAndOffset(item.Pos(i), ck.dir, -v * S, p, q)) {
            DrawLoadArrow(q, p, canvas, v, 0);
          }
        }
      } else if (IsUniformLoadKind(kind)) {
        if (!Present(item.Val1) && !Present(item.Val2) && !Present(item.Val3)) continue;
        // kLoadUniformLocal uses the bar's local axes; the other uniform kind uses global X, Y, Z.
        const int base = kind == kLoadUniformLocal ? 0 : kGlobalX;
        ScreenPoint previousTail[3];
        // Three stations: start, middle and end of Pos1..Pos2. Pos1 0.2 and Pos2 0.8 give t = 0.2,
        // 0.5, 0.8. Each component's tails are joined station to station.
        for (int station = 0; station <= 2; ++station) {
          const double t = item.Pos1 + (item.Pos2 - item.Pos1) * station / 2;
          for (int c = 0; c < 3; ++c) {
            const double v = item.Val(c + 1);
            if (!Present(v)) continue;
            ModelPoint p, tail;
            if (!ordinate(t, v, base + c, p, tail)) continue;
            const ScreenPoint tailOnScreen = ProjectNode(tail);
            DrawLoadArrow(tailOnScreen, ProjectNode(p), canvas, v, 0);
            if (station > 0) line(previousTail[c], tailOnScreen);
            previousTail[c] = tailOnScreen;
          }
        }
      } else if (IsPiecewiseLoadKind(kind)) {
        if (!Present(item.Val1) && !Present(item.Val2) && !Present(item.Val3) &&
            !Present(item.Val4))
          continue;
        const int dir = DistributedDir(kind);
        // The first three piecewise kinds are the local ones.
        const bool local = kind <= kLoadPiecewiseFirst + 2;
        bool previousDrawn = false;
        // Four positions bound three segments. A segment is drawn only when it has positive length
        // and a value present at one of its ends.
        for (int seg = 1; seg <= 3; ++seg) {
          const double t0 = item.Pos(seg), t1 = item.Pos(seg + 1);
          const double v0 = item.Val(seg), v1 = item.Val(seg + 1);
          const bool drawn = t1 > t0 && (Present(v0) || Present(v1));
          if (drawn) {
            ModelPoint p0, tail0, p1, tail1;
            if (ordinate(t0, v0, dir, p0, tail0) && ordinate(t1, v1, dir, p1, tail1)) {
              const ScreenPoint s0 = ProjectNode(tail0), s1 = ProjectNode(tail1);
              arrow(s1, ProjectNode(p1), v1);
              // The local kinds draw a shared ordinate once; the global ones draw it again.
              if (!(local && previousDrawn)) arrow(s0, ProjectNode(p0), v0);
              line(s0, s1);
            }
          }
          previousDrawn = drawn;
        }
      } else if (kind == kLoadSelfWeight) {
        ModelPoint p, q;
        // The text stands at mid-bar, turned along the bar's screen direction.
        if (!frame.PointAndOffset(0.5, 0, 0, p, q)) continue;
        const ScreenPoint at = ProjectNode(p);
        canvas.setBackgroundMode(Qt::TransparentMode);
        DrawText(canvas, at.X, at.Y, SelfWeightText(item),
                 drawhelpers::TextAngleOf(onScreen(sn), onScreen(en)));
      } else if (IsWindLoadKind(kind)) {
        TBarLoad profile;
        if (!BarWindProfile(b, loadCase, static_cast<int>(k) + 1, profile)) continue;
        // The profile is skipped when both end values are absent or its end position does not
        // exceed its start.
        if ((!Present(profile.Val1) && !Present(profile.Val2)) || !(profile.Pos2 > profile.Pos1))
          continue;
        const int dir = DistributedDir(kind);
        ModelPoint p0, tail0, p1, tail1;
        if (!ordinate(profile.Pos1, profile.Val1, dir, p0, tail0) ||
            !ordinate(profile.Pos2, profile.Val2, dir, p1, tail1))
          continue;
        const ScreenPoint s0 = ProjectNode(tail0), s1 = ProjectNode(tail1);
        arrow(s0, ProjectNode(p0), profile.Val1);
        arrow(s1, ProjectNode(p1), profile.Val2);
        line(s0, s1);
      }
      // Crane kinds and kinds 21..24 are not drawn.
    }
  }
}

}  // namespace vek
