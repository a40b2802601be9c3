#include "cranebeam/beamsection.h"

#include <algorithm>
#include <cmath>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/webbuckling.h"
#include "cranebeam/coeftable.h"

namespace vek::cranebeam {
namespace {

constexpr double kMaxHeight = 400;  // cm

// A whole centimetre, halves to the even neighbour.
double WholeCm(double x) { return std::nearbyint(x); }

// Squares and cubes are plain products (a signed distance may be squared); roots and other
// powers go through PowerChecked.
double Sq(double x) { return x * x; }
double Cube(double x) { return x * x * x; }
double Root(double base, double exponent) { return PowerChecked(base, exponent); }

enum class SizingResult { Ok, Failed };

// The sizing loop: grows the web and the flange thickness (and the height when both reach their
// limits) until the flange outstand fits, with the required section modulus W. After a height
// raise the plates restart at a flange of 1.6 cm and a web of restartTw.
SizingResult SizingLoop(BeamDesign& d, double W, int restartTw) {
  RunwaySection& s = d.sec;
  const double E = d.steel.E, R = d.steel.R;
  const double webRatio = 5.5 * std::sqrt(E / R);
  for (int pass = 0;; ++pass) {
    if (pass >= kMaxSizingPasses) {
      ShowMessageBox(kMsgCheckData);
      return SizingResult::Failed;
    }
    // 1. Both plates at their limits: one centimetre more height.
    if (s.tf == d.flangeLimit && s.tw == d.webLimit) {
      s.H += 1;
      s.lambdaW = WebLimitsByHeight(d, s.H);
      if (s.lambdaW == 1) return SizingResult::Failed;
      s.tf = 160;
      s.tw = restartTw;
    }
    // 2. A thicker web while the flange is well ahead of it, else a thicker flange.
    if ((s.tf - s.tw >= 60 || s.tf == d.flangeLimit) && s.tw < d.webLimit)
      s.tw += 10;
    else
      s.tf = RoundUpToPlate(d.plates, s.tf + 10, 140, d.flangeLimit);
    // 3. Web slenderness.
    s.hw = s.H - 2 * s.Tf();
    while (!(s.hw / s.Tw() < webRatio)) {
      s.tw += 10;
      if (s.tw > s.H * 100) {  // a web thicker than the section: nothing to size
        ShowMessageBox(kMsgCheckData);
        return SizingResult::Failed;
      }
    }
    s.tw = RoundUpToPlate(d.plates, s.tw, 80, d.webLimit);
    // 4. Mode 0: the web's own slenderness rule.
    if (d.mode == 0) {
      const double k = std::sqrt(R / E);
      while (k * s.hw / s.Tw() > 2.2 && s.tw != d.webLimit) {
        const int next = RoundUpToPlate(d.plates, s.tw + 10, 80, d.webLimit);
        if (next <= s.tw) break;  // the plate list has nothing thicker
        s.tw = next;
      }
      if (k * s.hw / s.Tw() > 2.2) {
        ShowMessageBox(kMsgTooHard);
        d.designImpossible = true;
      }
    }
    // 5. Flange width from the required flange area.
    const double hw = s.hw, tw = s.Tw(), tf = s.Tf();
    const double Af = 2 * (W * s.H / 2 - tw * hw * hw * hw / 12) / (hw * hw);
    s.bf = WholeCm(Af / tf);
    if (s.bf < 18 || s.bf < s.H / 10) s.bf = std::max(WholeCm(s.H / 10), 18.0);
    // 6. Flange outstand.
    double lim = 0.75 * std::sqrt(E / R) * tf;
    if (s.bf > 30 * tf) {
      s.tf = d.flangeLimit;
      s.tw = d.webLimit;
      lim = 0;
    }
    if (s.bf - s.Tw() <= lim || d.designImpossible) return SizingResult::Ok;
  }
}

// A wider flange when 0.3 H fits the flange's limits.
void WiderFlange(BeamDesign& d) {
  RunwaySection& s = d.sec;
  const double b2 = WholeCm(0.3 * s.H);
  const double tf = s.Tf();
  if (b2 > s.bf && b2 <= 30 * tf && b2 <= 0.75 * std::sqrt(d.steel.E / d.steel.R) * tf) s.bf = b2;
}

}  // namespace

double WebLimitsByHeight(BeamDesign& d, double H) {
  double lw = 1;
  if (H > 40 && H <= 100) {
    lw = 100 + (H - 40) * 25 / 60;
    d.webLimit = 80;
  } else if (H > 100 && H <= 150) {
    lw = 125 + (H - 100) * 25 / 50;
    d.webLimit = 100;
  } else if (H > 150 && H <= 200) {
    lw = 145 + (H - 150) * 20 / 50;
    d.webLimit = 120;
  } else if (H > 200 && H <= 300) {
    lw = 165 + (H - 200) * 20 / 100;
    d.webLimit = 160;
  } else if (H > 300 && H <= kMaxHeight) {
    lw = 185 + (H - 300) * 15 / 100;
    d.webLimit = 200;
  } else if (H > kMaxHeight) {
    ShowMessageBox(kMsgBeamTooTall);
  }
  if (d.mode == 0) d.webLimit = 180;
  d.flangeLimit = std::min(d.webLimit + 100, 240);
  return lw;
}

double PowerChecked(double base, double exponent) {
  if (base > 0 && exponent > 0) return std::exp(exponent * std::log(base));
  ShowMessageBox(kMsgCheckData);
  return 1;
}

int RoundUpToPlate(const std::vector<int>& plates, double x, int min, int limit) {
  if (plates.empty()) return limit;
  int t = plates.back();
  for (std::size_t i = 1; i < plates.size(); ++i) {
    if (plates[i] >= x && plates[i] >= min) {
      t = plates[i];
      break;
    }
  }
  return std::min(t, limit);
}

double SpanFactor(double L) {
  if (L < 1200) return 1.03;
  if (L < 1800) return 1.05;
  return 1.08;
}

double WebBucklingCoefficient(double delta) { return WebBucklingCcr(delta); }

bool DesignRunwayBeamSection(BeamDesign& d) {
  d.designImpossible = false;
  RunwaySection& s = d.sec;
  s = RunwaySection{};
  const CraneLoadData& c = d.loads;
  const double E = d.steel.E, R = d.steel.R, L = c.L;

  // Design crane values.
  const double g = c.Duty == 1 ? 0.85 : 1.045;
  d.Pmax = c.Pmax;
  d.Pd = g * c.Pmax;
  d.Td = g * 0.05 * (c.Q + c.Gxc) / c.N0;

  // Stiffness height and its band (taken before the moving-load scans: a height out of range
  // stops the design whatever the loads).
  const double rho = c.Duty == 1 ? 500 : 600;
  s.hmin = 5 * rho * R * L / (24 * 1.2 * E);
  s.lambdaW = WebLimitsByHeight(d, s.hmin);
  if (s.lambdaW == 1) {
    if (!(s.hmin > kMaxHeight)) ShowMessageBox(kMsgCheckData);  // too short a beam to size
    return false;
  }

  // Largest moment and shear over the span, one section per whole centimetre.
  const double sections = std::floor(L) + 1;
  if (sections * MomentScanPositions(c, 100) > kMaxScanPositions) {
    ShowMessageBox(kMsgCheckData);
    return false;
  }
  d.Mmax = 0;
  d.Vmax = 0;
  for (double i = 0; i <= std::floor(L); ++i) {
    const double m = MaxMomentAt(c, i / L, 100);
    if (m > d.Mmax) d.Mmax = m;
  }
  d.Mmax *= 100;
  for (double i = 0; i <= std::floor(L); ++i) {
    const double v = MaxShearAt(c, i / L, 100);
    if (v > d.Vmax) d.Vmax = v;
  }
  d.My = d.Mmax * d.Td / d.Pd;
  const double k = SpanFactor(L);
  d.Mf = k * d.Mmax;
  d.Vf = k * d.Vmax;
  d.W = d.Mf / (R - 200);

  const double hec = PowerChecked(1.5 * s.lambdaW * d.W, 1.0 / 3);
  s.hreq = std::max(hec, s.hmin);
  s.tw = RoundUpToPlate(d.plates, 70 + 0.3 * s.hmin, 80, d.webLimit);
  s.H = WholeCm(d.mode == 0 ? s.hmin : s.hreq);
  if (s.H > kMaxHeight) {  // the economic height alone can leave the range
    ShowMessageBox(kMsgBeamTooTall);
    return false;
  }
  s.tf = RoundUpToPlate(d.plates, s.tw + 60, 140, d.flangeLimit);
  s.hw = s.H - 2 * s.Tf();

  if (SizingLoop(d, d.W, 80) != SizingResult::Ok) return false;
  WiderFlange(d);
  d.girder = LateralGirder{};
  d.girder.x = abi::vekbeam::GirderPlateWidthCm(s.bf);
  return true;
}

double CheckRunwayBeamSection(BeamDesign& d, CheckValues* values) {
  RunwaySection& s = d.sec;
  if (s.H == 0) return 0;
  const double E = d.steel.E, R = d.steel.R, Rc = d.steel.Rc, L = d.loads.L;
  const double H = s.H, tf = s.Tf(), tw = s.Tw(), bf = s.bf;
  const double hw = H - 2 * tf;
  s.hw = hw;
  const double Mf = d.Mf, Vf = d.Vf, My = d.My;

  // Section.
  s.Ix = tw * Cube(hw) / 12 + 2 * bf * Cube(tf) / 12 + 2 * bf * tf * Sq((hw + tf) / 2);
  s.Iy = 2 * tf * Cube(bf) / 12 + hw * Cube(tw) / 12;
  s.Wx = 2 * s.Ix / H;

  // Top flange with the lateral girder.
  const LateralGirder& g = d.girder;
  const double yc =
      (g.Ac * g.z0 + g.tp * g.x * (g.x / 2 + g.z0) + tf * bf * g.c) / (g.tp * g.x + g.Ac + tf * bf);
  const double Iyb = g.Ic + g.Ac * Sq(yc) + g.tp * Cube(g.x) / 12 +
                     g.x * g.tp * Sq(g.x / 2 + g.z0 - yc) + tf * Cube(bf) / 12 +
                     tf * bf * Sq(g.c - yc);
  const double Wyb = Iyb / (g.c + bf / 2 - yc);

  CheckValues v;
  v.sigma = Mf / s.Wx + My / Wyb;

  // Local pressure under one wheel: the wheel load spreads over the conventional length
  // lz = 3.25 (I1f / tw)^(1/3) of the web of a welded or rolled beam, I1f the inertia of the top
  // flange and the rail about their own axes; the wheel load takes the dynamic factor 1.1 and the
  // load factor 1.1, but not the factor of two cranes working together, which a single wheel
  // does not share.
  const double lz = 3.25 * Root((Cube(tf) * bf / 12 + d.railJx) / tw, 1.0 / 3);
  v.sigmaLoc = 1.1 * 1.1 * d.Pmax / (tw * lz);

  // Web-to-flange junction.
  const double sigma1 = Mf * (H / 2 - tf) / (s.Wx * H / 2);
  const double tau1 = Vf * bf * tf * (H - tf) / 2 / (s.Ix * tw);
  v.sigmaEq = Root(Sq(sigma1) + Sq(v.sigmaLoc) - sigma1 * v.sigmaLoc + 3 * Sq(tau1), 0.5);

  // Stiffener spacing.
  const double rootRE = Root(R / E, 0.5);
  const double lambdaWbar = rootRE * hw / tw;
  const double amax = lambdaWbar > 3.2 ? 2 * hw : 2.5 * hw;
  s.a = 0;
  for (int n = 2; n <= 20; ++n) {
    if (L / n < amax) {
      s.a = WholeCm(L / n);
      break;
    }
  }

  // Lateral-torsional stability.
  const double alpha =
      8 * Sq(L * tf / ((H - tf) * bf)) * (1 + 0.5 * (H - tf) * Cube(tw) / (bf * Cube(tf)));
  const double psi =
      alpha <= 40 ? 2.25 + 0.07 * alpha : 3.6 + 0.04 * alpha - 0.000035 * alpha * alpha;
  const double phi1 = psi * (s.Iy / s.Ix) * Sq(H / L) * E / R;
  v.phiB = std::min(phi1 <= 0.85 ? phi1 : 0.68 + 0.21 * phi1, 1.0);
  v.sigmaSt = Mf / (0.95 * v.phiB * s.Wx);

  // Local stability of the web between stiffeners.
  v.lambdaLoc = 0;
  if (s.a != 0) {
    const double a = s.a;
    const double sigmaW = Mf / s.Wx;
    const double tau = std::fabs(MaxShearAt(d.loads, 0.5, 100)) / (tw * H);
    const double mu = std::max(a, hw) / std::min(a, hw);
    const double dShort = std::min(a, hw);
    const double tauCr = 10.3 * (1 + 0.76 / Sq(mu)) * Rc / Sq(dShort / tw * rootRE);
    const double delta = 2 * (bf / hw) * Cube(tf / tw);
    const double sigmaCr = WebBucklingCoefficient(delta) * R / Sq(lambdaWbar);
    const std::string t37 = JoinPath(d.tableDir, kWebTable37);
    double sigmaLocCr;
    if (a / hw <= 0.8) {
      const double c1 = LookUpCoefficient(t37, delta, a / hw);
      sigmaLocCr = c1 * R / Sq(a / tw * rootRE);
    } else {
      const double limit = LookUpCoefficient(JoinPath(d.tableDir, kWebTable38), delta, a / hw);
      if (v.sigmaLoc / sigmaW > limit) {
        const double c2 = LookUpCoefficient(JoinPath(d.tableDir, kWebTable39), 1.0, a / hw);
        sigmaLocCr = c2 * R / Sq(lambdaWbar);
      } else {
        const double c1 = LookUpCoefficient(t37, delta, a / (2 * hw));
        sigmaLocCr = c1 * R / Sq(a / (2 * tw) * rootRE);
      }
    }
    v.lambdaLoc = Root(Sq(sigmaW / sigmaCr + v.sigmaLoc / sigmaLocCr) + Sq(tau / tauCr), 0.5);
  }
  if (values) *values = v;

  // Verdict: the largest stress against R, and the web's local stability ratio against 1.
  const double m = std::max({v.sigma, v.sigmaLoc, v.sigmaEq, v.sigmaSt});
  if (m > R) return m == v.sigmaSt ? v.phiB : 1;
  if (v.lambdaLoc > 1) return 1;
  return 0;
}

bool ResizeRunwayBeamSection(BeamDesign& d, double r) {
  RunwaySection& s = d.sec;
  const double W = d.Mf / (r * (d.steel.R - 200));
  s.tf = 160;
  s.tw = 100;
  if (r == 1) {
    s.H += 1;
    s.lambdaW = WebLimitsByHeight(d, s.H);
    if (s.lambdaW == 1) return false;
  }
  s.hw = s.H - 2 * s.Tf();
  if (SizingLoop(d, W, 100) != SizingResult::Ok) return false;
  WiderFlange(d);
  return true;
}

LoopResult CheckAndResizeLoop(BeamDesign& d, int maxRounds) {
  d.designImpossible = false;
  for (int round = 0; round < maxRounds; ++round) {
    const double r = CheckRunwayBeamSection(d);
    if (r == 0) return LoopResult::Passed;
    if (!ResizeRunwayBeamSection(d, r)) return LoopResult::Failed;
    if (d.designImpossible) return LoopResult::Impossible;
  }
  ShowMessageBox(kMsgCheckData);
  return LoopResult::Failed;
}

}  // namespace vek::cranebeam
