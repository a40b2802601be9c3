// Crane brackets (20: one crane beam, 21: one each side) welded to the column under them.
#include <algorithm>
#include <cmath>

#include "common/jointrecord.h"
#include "platform/connection/connjoint.h"

namespace vek::connection::calc {

namespace {

struct BracketSide {
  int t = 0, DR = 0, tw = 0, ts = 0;
  double d = 0, r = 0, hb = 0, p = 0, e = 0, bb = 0;
  Worst worst;
  int hf = 0;
};

// The bracket plates stop at 25 mm: a thicker plate welded onto a column flange is not built.
constexpr int kBracketPlateMax = 25;

// The crane beam's flange clears the face of the column a bracket is welded to by this much at the
// least: below it the beam would stand on the column, and no bracket stands out to carry it.
constexpr double kBracketClearance = 30;

// The least eccentricity (mm, crane axis to column axis) that leaves a bracket an outstand on a
// column of depth D: the beam's half flange and the clearance beyond the column's face.
double LeastBracketEccentricity(const CraneBeam& beam, double D) {
  return D / 2 + beam.FlangeWidth / 2 + kBracketClearance;
}

// One bracket side at plate thickness t and root depth DR on a column of depth D (the column the
// bracket is welded to, centred on its node: the bracket's lever and projection are taken from
// its face); tC is the column flange the bracket is welded onto (its welds are capped by it as by
// the bracket's own plates).
BracketSide SizeBracketAt(const Settings& set, const CraneBeam& beam, double D, double B, double tC,
                          int t, int DR) {
  BracketSide s;
  s.t = t;
  s.DR = DR;
  s.ts = PlateAtLeast(t);
  const double V = beam.Dmax;
  const double a = beam.Eccentricity - D / 2;
  s.bb = beam.FlangeWidth;
  s.hb = beam.WebHeight + 2 * beam.FlangeThickness;
  s.e = Ceil10(s.bb / 2 + 30);
  s.p = a + s.e;
  const double M = V * a;
  s.d = Ceil10(DR / 2.0);
  s.r = DR - s.d;
  const double hw = DR - 2.0 * t;
  // The web is never thicker than the plates it joins: a web that would need more fails here.
  const int twNeeded = PlateAtLeast(std::max(8.0, V / (hw * set.fv * set.GammaC)));
  s.tw = std::min(twNeeded, t);
  const double fg = set.f * set.GammaC;
  const double arm = (DR - t) / 2.0;
  const double I = s.tw * hw * hw * hw / 12 + 2 * (B * t * t * t / 12.0 + B * t * arm * arm);
  Worst& w = s.worst;
  w.Add(M * (DR / 2.0) / I / fg, 0, {JointPart::Bracket, JointCause::Bending});
  const double tau = V / (s.tw * hw);
  w.Add(tau / (set.fv * set.GammaC), 0, {JointPart::Bracket, JointCause::Shear});
  const double sigma1 = M * (hw / 2) / I;
  w.Add(std::sqrt(sigma1 * sigma1 + 3 * tau * tau) / (1.15 * fg), 0,
        {JointPart::Bracket, JointCause::Stress});
  const double tanBeta = s.r / (s.p - t);
  const double Cb = M / (DR - t) * std::sqrt(1 + tanBeta * tanBeta);
  w.Add(Cb / (B * t * fg), 0, {JointPart::Bracket, JointCause::Compression});
  if ((B - s.tw) / 2 > 15.0 * t + 1e-9)
    w.Fail({JointPart::Bracket, JointCause::Outstand, {MmText((B - s.tw) / 2), MmText(15.0 * t)}});
  w.Add(V / (t * (B - s.tw) * fg), 0, {JointPart::Bracket, JointCause::Bearing});
  const double fw = set.Weld * set.GammaC;
  const WeldLeg leg = SizeWeld(set.Hf0, std::max<double>(t, s.tw), ThinnestOf(s.tw, tC, t),
                               [&](int hf) {
                                 Worst ww;
                                 ww.Add(V / (2 * hf * EffectiveWeldLength(hw)) / fw, 0,
                                        {JointPart::BracketWeld, JointCause::Stress});
                                 ww.Add(Cb / (2 * hf * EffectiveWeldLength(B)) / fw, 0,
                                        {JointPart::BracketWeld, JointCause::Stress});
                                 return ww;
                               });
  s.hf = leg.hf;
  w.Add(leg.worst);
  return s;
}

// One bracket's positions, each name with `suffix` ("2" of a 21's left bracket; its stiffener and
// web "18" where its right one's are "5").
jointrecord::Named BracketValues(const BracketSide& s, int code, bool second) {
  static const std::string_view kFirst[] = {"tp", "tb", "tr", "te", "ts", "tw",
                                            "r",  "d",  "hb", "p",  "e",  "bb"};
  static const std::string_view kRight[] = {"tp", "tb", "tr", "te", "ts5", "tw5",
                                            "r",  "d",  "hb", "p",  "e",   "bb"};
  static const std::string_view kLeft[] = {"tp2", "tb2", "tr2", "te2", "ts18", "tw18",
                                           "r2",  "d2",  "hb2", "p2",  "e2",   "bb2"};
  const std::string_view* names = code == 20 ? kFirst : second ? kLeft : kRight;
  const std::string values[] = {Int(s.t), Int(s.t), Int(s.t), Int(s.t), Int(s.ts), Int(s.tw),
                                Int(s.r), Int(s.d), Int(s.hb), Int(s.p), Int(s.e), Int(s.bb)};
  jointrecord::Named out;
  for (std::size_t i = 0; i < 12; ++i) out.emplace_back(names[i], values[i]);
  return out;
}

}  // namespace

void ComputeBracket(const Joint& j, const FrameInput& frame, const Settings& set, Record& r) {
  const CraneBeamAt* at = nullptr;
  for (const auto& [node, a] : frame.CranePositions)
    if (node == r.Node) at = &a;
  auto beam = [&](int i) -> const CraneBeam* {
    if (i < 1 || i > static_cast<int>(frame.CraneBeams.size())) return nullptr;
    return &frame.CraneBeams[static_cast<std::size_t>(i - 1)];
  };
  // The beams at the node and the side each lies on (toward the beam's other node).
  struct Side {
    const CraneBeam* beam;
    bool right;
  };
  std::vector<Side> sides;
  if (at) {
    for (int i : {at->Ending, at->Starting}) {
      if (!beam(i)) continue;
      double otherX = j.N().X;
      for (const auto& [node, a] : frame.CranePositions)
        if (node != r.Node && (a.Ending == i || a.Starting == i))
          for (const Node& n : frame.Nodes)
            if (n.Number == node) otherX = n.X;
      const bool right = otherX != j.N().X ? otherX > j.N().X : i == at->Starting;
      sides.push_back({beam(i), right});
    }
  }
  if (sides.empty() || (r.Code == 21 && sides.size() < 2))
    throw NotComputed{JointCause::NoCraneBeam};
  if (r.Code == 20) sides.resize(1);
  if (r.Code == 21 && sides[0].right) std::swap(sides[0], sides[1]);
  // sides: for 21 [left, right]
  const Arm& Lo = j.One(IsVerticalBelow);
  const Arm& U = j.One(IsVerticalAbove);
  if (!Lo.atNode || !U.atNode || !Lo.atFar || !U.atFar) throw NotComputed{JointCause::NoSection};
  const Section &u = U.Sec(), &l = Lo.Sec();
  // Both columns are centred on the node: an upper column deeper than the lower one stands with
  // its outer flange beyond the lower column's face, on nothing the bracket provides.
  if (u.h > l.h + 1e-9)
    throw NotComputed{JointCause::UpperColumnDeeper, {MmText(u.h), MmText(l.h)}};
  // The bracket is welded to the column below it (its web and bottom plate meet that column's
  // flange): its lever and projection are taken from that column's face, whatever the depth of
  // the column above. Its width is the upper column's flange, on which that column stands.
  const double D = l.h, B = u.b;
  // An eccentricity that leaves the crane beam on the column itself gives no bracket: refused
  // with the eccentricity and the least value (m, whole mm up) that leaves an outstand.
  for (const Side& side : sides) {
    const double least = LeastBracketEccentricity(*side.beam, D);
    if (side.beam->Eccentricity < least - 1e-9)
      throw NotComputed{BracketEccentricityFailure(side.beam->Eccentricity, least)};
  }
  // One thickness for every side: the first that each side passes at some depth.
  std::vector<BracketSide> chosen(sides.size());
  // The column flange under the bracket's welds: the thinner of the two column parts at the node.
  const double tC = std::min(u.tf, l.tf);
  for (int t : kPlates) {
    if (t < 10 || t > kBracketPlateMax) continue;
    bool all = true;
    for (std::size_t i = 0; i < sides.size(); ++i) {
      bool found = false;
      for (int DR = 300; DR <= 1200; DR += 50) {
        chosen[i] = SizeBracketAt(set, *sides[i].beam, D, B, tC, t, DR);
        if (chosen[i].worst.Ok()) {
          found = true;
          break;
        }
      }
      all = all && found;
    }
    if (all) break;
  }
  Worst w;
  int hf = 0, DR = 0, tw = 0;
  for (const BracketSide& s : chosen) {
    w.Add(s.worst);
    hf = std::max(hf, s.hf);
    DR = std::max(DR, s.DR);
    tw = std::max(tw, s.tw);
  }
  Finish(r, w, hf, hf);
  r.Set = 0;
  r.Detail = " DR=" + std::to_string(DR) + " t=" + std::to_string(chosen[0].t) +
             " tw=" + std::to_string(tw);
  // Each column part at its own depth: the lower column may be deeper than the upper one. The
  // lower column's web and flange width close the extras: its stiffeners stand between them.
  const std::string hL = Int(l.h - 2 * l.tf);
  if (r.Code == 20) {
    r.Values = jointrecord::Positions(20, BracketValues(chosen[0], 20, false));
    r.Extras = jointrecord::Extras(
        20, {{"hL", hL}, {"tL", Int(l.tf)}, {"twU", Int(u.tw)}, {"hU", Int(u.h - 2 * u.tf)},
             {"tU", Int(u.tf)}, {"B", Int(B)}, {"aUL", Deg(-U.delta / 2)},
             {"aUR", Deg(-U.delta / 2)}, {"aS1", Deg(-Lo.delta / 2)}, {"aS2", Deg(-Lo.delta / 2)},
             {"twL", Int(l.tw)}, {"bL", Int(l.b)}});
  } else {
    jointrecord::Named both = BracketValues(chosen[1], 21, false);
    both.emplace_back("B", Int(B));
    for (auto& v : BracketValues(chosen[0], 21, true)) both.push_back(std::move(v));
    r.Values = jointrecord::Positions(21, both);
    r.Extras = jointrecord::Extras(
        21, {{"hL", hL}, {"tL", Int(l.tf)}, {"twU", Int(u.tw)}, {"hU", Int(u.h - 2 * u.tf)},
             {"tU", Int(u.tf)}, {"aUL", Deg(-U.delta / 2)}, {"aUR", Deg(-U.delta / 2)},
             {"aS", Deg(-Lo.delta / 2)}, {"twL", Int(l.tw)}, {"bL", Int(l.b)}});
  }
}

}  // namespace vek::connection::calc
