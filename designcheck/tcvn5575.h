// TCVN 5575 design and check of welded and rolled I-members (the reports cite TCXDVN 338-2005):
// the coefficient functions of the code, the evaluation of one design position of a beam
// (strength, lateral-torsional stability, local stability of flange and web) and of a column in
// compression with bending (strength, stability in and out of the frame plane, local stability),
// and the two procedures that run these evaluations inside the section search.
//
// The evaluations are written once for the library's single-precision PositionRec and the member
// design program's double-precision PositionD (positionrec.h); the procedures are the library's.
//
// Everything works in the model's force and length units: E, R and Rc are stresses in those units.
// The rolled section table is given in millimetres and centimetres and is converted with the
// model's length unit code (units.h).
#pragma once
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "designcheck/positionrec.h"
#include "designcheck/steeltables.h"

namespace vek::dc {

// An evaluation that cannot be carried out: a zero or negative section dimension, modulus or
// strength, or a column without axial force. The design driver decides what it means.
class DesignCalculationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The outcome of one evaluation: strength, overall stability, local stability.
struct TcvnChecks {
  bool Strength = false;
  bool Overall = false;
  bool Local = false;
  // Strength holds, and each stability check holds or is switched off.
  bool Passes(bool overallOn, bool localOn) const {
    return Strength && (Overall || !overallOn) && (Local || !localOn);
  }
};

// ---- Coefficients ----

// Buckling coefficient phi of a centrally compressed member of slenderness lambda:
// lambda-bar = lambda sqrt(R/E);
//   lambda-bar <= 2.5:        1 - (0.073 - 5.53 R/E) lambda-bar^1.5
//   2.5 < lambda-bar <= 4.5:  1.47 - 13 R/E - (0.371 - 27.3 R/E) lambda-bar
//                              + (0.0275 - 5.53 R/E) lambda-bar^2
//   lambda-bar > 4.5:         332 / (lambda-bar^2 (51 - lambda-bar));
// from lambda-bar 51 on the curve has no value: raises DesignCalculationError.
double BucklingCoefficient(double E, double R, double lambda);
// The same phi, 0 from lambda-bar 51 on (beyond the buckling curve).
double BucklingCoefficientOnCurve(double E, double R, double lambda);

// phi_e of the eccentric-compression table for the reduced relative eccentricity m1 and the
// reduced slenderness lambda-bar (clamped to 0.1..20 and 0.5..14), interpolated linearly in m1 on
// the two rows around lambda-bar and then in lambda-bar.
template <class Real>
double EccentricBucklingCoefficient(const EccentricityTableOf<Real>& table, double m1,
                                    double lambdaBar);

// Shape factor eta of a welded or rolled I-section bent about its strong axis, for the ratio
// r = Af/Aw of one flange to the web, the relative eccentricity m and the reduced slenderness
// lambda-bar. Rows of the table (lambda-bar <= 5 and m <= 5 / lambda-bar <= 5 and m > 5 /
// lambda-bar > 5):
//   r = 0.25:  1.45 - 0.05 m - 0.01 (5 - m) lambda-bar  /  1.2              /  1.2
//   r = 0.5:   1.75 - 0.1 m - 0.02 (5 - m) lambda-bar   /  1.25             /  1.25
//   r >= 1:    1.90 - 0.1 m - 0.02 (6 - m) lambda-bar   /  1.4 - 0.02 lambda-bar  /  1.3
// linear between the rows; r below 0.25 takes the 0.25 row.
double ShapeFactor(double r, double m, double lambdaBar);

// psi of the lateral-torsional buckling of an I-beam with two axes of symmetry (TCVN 5575, the psi
// table of phi_b): a beam braced between its supports takes 2.25 + 0.07 alpha below alpha 40,
// else 3.6 + 0.04 alpha - 0.000035 alpha^2 (any load); a beam without a brace between its
// supports takes the row of a distributed load on the top flange, 1.6 + 0.08 alpha up to alpha
// 40, else 3.15 + 0.04 alpha - 0.000027 alpha^2.
double LateralBucklingPsi(double alpha, bool bracedBetweenSupports);

// A position is braced out of the plane between its supports when its out-of-plane length
// l0y = mu_y L is shorter than the span (mu_y below 1). A position without mu_y (0) counts as
// braced, as its l0y is given alone.
template <class P>
bool BracedBetweenSupports(const P& p) {
  return !(p.mu2 >= 1);
}

// phi_b from phi_1: phi_1 up to 0.85, else 0.68 + 0.21 phi_1, at most 1.
double LateralBucklingPhiB(double phi1);

// Critical coefficient of the web's normal-stress buckling from the flange restraint delta:
// the table's rows, linear between them (common/webbuckling.h).
double WebBucklingCoefficient(double delta);

// Coefficient c of the stability out of the bending plane for the relative eccentricity mx of
// the equivalent moment:
//   mx <= 5:      c = beta / (1 + alpha mx), alpha = 0.7 (mx <= 1) or 0.65 + 0.05 mx;
//   mx >= 10:     c = 1 / (1 + mx phiY / phiB);
//   in between:   c = c5 (2 - 0.2 mx) + c10 (0.2 mx - 1), c5 = beta / (1 + 0.9 * 5),
//                 c10 = 1 / (1 + 10 phiY / phiB).
// beta and phiB are given by the caller.
double OutOfPlaneCoefficient(double mx, double beta, double phiY, double phiB);

// Upper limit of c for an I-section with two axes of symmetry (torsional-flexural buckling):
//   c_max = 2 / (1 + delta + sqrt((1 - delta)^2 + 16/mu (M'/(N hf))^2)),
//   delta = 4 rho/mu, rho = (Ix + Iy)/(A hf^2), mu = 2 + 0.156 It lambda-y^2/(A hf^2),
// with hf = h - tf the distance between the flange centres and It = (2 b tf^3 + hw tw^3)/3 the
// torsion constant of the plates. c_max is never above 1 (it is 1 without moment unless
// delta > 1). Takes the section properties and lambda-y of the position, N > 0 and M'. The
// out-of-plane check takes the smaller of c and c_max.
template <class P>
double OutOfPlaneCoefficientLimit(const P& p, double N, double MPrime);

// phi_b of the lateral-torsional buckling of an I over the length l0, as for a beam:
//   alpha = 8 (l0 tf/(b (h - tf)))^2 (1 + tw^3 ((h - tf)/2)/(b tf^3)),
//   phi_1 = psi(alpha, braced) (Iy/Ix)(h/l0)^2 E/R, phi_b from phi_1, the row of psi by
//   BracedBetweenSupports;
// 1 without a length (the compression flange cannot buckle sideways).
template <class P>
double TcvnLateralBucklingPhiB(const P& p, double l0);

// ---- Evaluations of one position (the position's present section) ----

// Section properties: welded from b, h, tf, tw; rolled from the position's row of the rolled
// section table (dimensions written into b, h, tf, tw). Slenderness from l0x, l0y, E and R.
// Throw DesignCalculationError for a zero or negative dimension, E, R or Rc, or a rolled row
// outside the table.
// Section values of an I from its plates, shared by every code: IPlateValues the derived plate
// values (h - tf, hw, b0, Af, Aw), WeldedIProperties also A, I, i, W and S of the welded section,
// RolledIProperties those of the position's rolled row in the given length unit. They throw
// DesignCalculationError for a dimension that is not above zero or a row outside the table.
template <class P>
void IPlateValues(P& p);
template <class P>
void WeldedIProperties(P& p);
template <class P>
void RolledIProperties(P& p, std::uint8_t lengthUnit);

// Of the properties of a welded section those a beam's bending and shear stresses take (the plate
// values, Ix, Wx, Sx), set as TcvnBeamProperties sets them; throws as it would.
void TcvnWeldedBendingProperties(PositionRec& p);
// Ix of a welded I from b, h, tw and hw: the enclosing rectangle less the two spaces beside the
// web.
inline double WeldedIx(double b, double h, double tw, double hw) {
  return (b * h * h * h - (b - tw) * hw * hw * hw) / 12;
}

// Whether the bending stress M/Wx of the welded section exceeds gamma_c R (the section's first
// check in TcvnBeamStrength after TcvnBeamProperties), found without setting a field; false also
// for a section the evaluation would refuse.
inline bool TcvnWeldedBendingFails(const PositionRec& p) {
  const double b = p.b, h = p.h, tf = p.tf, tw = p.tw;
  // (What would stop the evaluation leaves the answer to it.)
  if (!(p.E > 0 && p.R > 0 && p.Rc > 0 && b > 0 && h > 0 && tf > 0 && tw > 0)) return false;
  const double hw = h - 2 * tf;
  if (!(hw > 0)) return false;
  // hw, Ix and Wx as WeldedIProperties stores them, the stress as TcvnBeamStrength takes it.
  const float Wx = static_cast<float>(2 * WeldedIx(b, h, tw, static_cast<float>(hw)) / h);
  const double M = std::fabs(p.M);
  const double R = p.R, gc = p.gammaC;
  return !(M / Wx <= gc * R);
}

template <class P>
void TcvnBeamProperties(P& p, std::uint8_t lengthUnit);
template <class P>
void TcvnColumnProperties(P& p, std::uint8_t lengthUnit);

// The section a member's normal stresses take: A, Ix and Wx of the whole section, or of its
// reduced section where its web lies beyond its limit (Reduced).
struct TcvnSection {
  double A = 0, Ix = 0, Wx = 0;
  bool Reduced = false;
};
// The whole section of a position (its properties).
template <class P>
TcvnSection TcvnFullSection(const P& p) {
  return {static_cast<double>(p.A), static_cast<double>(p.Ix), static_cast<double>(p.Wx), false};
}
// The reduced section of a member in compression whose web is more slender than its limit
// [hw/tw] (TCVN 5575 as SNiP II-23-81*: the web is not failed, the member is checked with the
// part of the web its limit allows): of the web only the depth [hw/tw] tw counts, half of it next
// to each flange; the middle strip of depth hw - [hw/tw] tw is dropped from A, from Ix (about its
// own centre, the section's axis) and so from Wx = 2 Ix/h. The whole section where the web is
// within the limit.
template <class P>
TcvnSection TcvnReducedSection(const P& p, double webLimit) {
  const double hw = p.hw, tw = p.tw;
  const double counted = webLimit * tw;
  if (!(webLimit > 0) || !(counted < hw)) return TcvnFullSection(p);
  const double dropped = hw - counted;
  const double Ix = static_cast<double>(p.Ix) - tw * dropped * dropped * dropped / 12;
  return {static_cast<double>(p.A) - dropped * tw, Ix, 2 * Ix / static_cast<double>(p.h), true};
}
// The most slender web (hw/tw) a member in compression carries with its reduced section:
// 5.5 sqrt(E/R), the bound of every web of the code (a beam's with web stiffeners).
template <class P>
double TcvnMostSlenderWeb(const P& p) {
  return 5.5 * std::sqrt(static_cast<double>(p.E) / p.R);
}
// The most slender web a member in compression carries with its reduced section, by the stress
// gradient alpha of its web (TcvnCompressedWebLimitOf): TcvnMostSlenderWeb where the limit is the
// table's (alpha <= 0.5: a web in near-uniform compression, which the code reduces); where it is
// the gradient formula's (alpha >= 1) the formula's limit itself, so a web beyond it fails (the
// formula is the web's buckling under its bending and shear, which no reduced section answers);
// between them linear from TcvnMostSlenderWeb at alpha 0.5 to the formula's limit at alpha 1.
template <class P>
double TcvnMostSlenderReducedWeb(const P& p);
// The web panel of a column whose web is carried with its reduced section: its length is the
// spacing of the web stiffeners where the position has them (WebStiffener, StiffenerSpacing
// above 0), else the column's length (SegmentLength; endless where 0). A column's web beyond its
// limit is carried reduced only where this panel passes TcvnWebPanelBucklingRatio (of a member in
// compression: sigma1 = N/A + (M/Wx) hw/h of the whole section) within 1, at every alpha: the
// reduced section answers a web buckled by its normal stress, not one buckled in shear.
template <class P>
double TcvnColumnWebPanelLength(const P& p);
template <class P>
double TcvnColumnWebPanelRatio(const P& p);
// The ratio of the web of an evaluated column in compression that failed its local stability:
// beyond the most slender web reduced, hw/tw over that web; within it (its panel failing the
// interaction, so the web is not reduced), hw/tw over the web's limit (WebLimit). Above 1 either
// way.
template <class P>
double TcvnColumnFailedWebRatio(const P& p);
// The limit of hw/tw a web carried with its reduced section is held to (its ratio's):
// TcvnMostSlenderReducedWeb, of a beam in compression (beam) at most a beam's own limit
// (sqrt(10.3 E/R), with web stiffeners 5.5 sqrt(E/R)).
template <class P>
double TcvnReducedWebLimit(const P& p, bool beam);
// Whether an evaluated position carries its web with the reduced section: the web passed (web
// mark 1) though more slender than the web limit the evaluation stored.
template <class P>
bool TcvnWebReduced(const P& p) {
  return p.WebMark != 0 && p.WebLimit > 0 &&
         static_cast<double>(p.hw) / p.tw > static_cast<double>(p.WebLimit);
}
// The section of an evaluated position: the reduced one where TcvnWebReduced, else the whole.
template <class P>
TcvnSection TcvnEffectiveSection(const P& p) {
  return TcvnWebReduced(p) ? TcvnReducedSection(p, p.WebLimit) : TcvnFullSection(p);
}

// Beam checks on the properties above; M, Q, N are taken as magnitudes. The strength check leaves
// in SigmaResult the largest of M/Wx, N/A + M/Wx and the reduced stress at the web edge; the
// normal stresses take A and Wx of the given section (the whole one unless a beam in compression
// carries its web with the reduced section), the shear the whole section.
template <class P>
bool TcvnBeamStrength(P& p, const TcvnSection& section);
template <class P>
bool TcvnBeamStrength(P& p) {
  return TcvnBeamStrength(p, TcvnFullSection(p));
}
// The lateral-torsional buckling M/(phi_b Wx) within 0.95 gamma_c R, Wx of the given section.
template <class P>
bool TcvnBeamOverallStability(P& p, const TcvnSection& section);
template <class P>
bool TcvnBeamOverallStability(P& p) {
  return TcvnBeamOverallStability(p, TcvnFullSection(p));
}
// The local stability of flange and web. A beam in compression (compressed: N above 0, the shape
// factor and TcvnCompressionStability evaluated) takes the smaller of the beam's limits and those
// of a member in compression with bending (TcvnCompressedFlangeLimit and TcvnCompressedWebLimitOf,
// raised by TcvnUnderstressRaise; WebLimit then holds the smaller web limit). Its web beyond the
// compressed member's limit but within a beam's own (sqrt(10.3 E/R), with stiffeners
// 5.5 sqrt(E/R)) passes and is carried with the reduced section (TcvnWebReduced), which its
// evaluation then checks.
template <class P>
bool TcvnBeamLocalStability(P& p, bool compressed = false);
// The reduced stress at the edge of the web, sqrt(sigma1^2 + 3 tau1^2) with sigma1 = |N|/A +
// (M/Wx) hw/h and tau1 = Q b tf (h - tf)/2 /(Ix tw) (the first moment of a flange); held to
// 1.15 gamma_c R in beams and columns. sigma1 takes A and Wx of the given section (of an evaluated
// position: TcvnEffectiveSection), tau1 the whole section's Ix.
template <class P>
double TcvnReducedWebEdgeStress(const P& p, const TcvnSection& section);
template <class P>
double TcvnReducedWebEdgeStress(const P& p) {
  return TcvnReducedWebEdgeStress(p, TcvnEffectiveSection(p));
}
// The web buckling interaction sqrt((sigma1/sigmaCr)^2 + (tau/tauCr)^2) of the beam's local
// stability check: sigma1 = (M/Wx) hw/h, of a beam in compression N/A + (M/Wx) hw/h,
// sigmaCr = Ccr R / lambda-w^2 with
// delta = 0.8 (b/hw)(tf/tw)^3 and lambda-w = (hw/tw) sqrt(R/E); tau = Q/(hw tw),
// tauCr = 10.3 (1 + 0.76/mu^2) Rc / lambda-w^2 with mu = l0/hw.
template <class P>
double TcvnBeamWebBucklingRatio(const P& p, bool compressed = false);
// The same interaction of the web panel of the given length (mu = panelLength/hw; a panel of no
// length takes no shear term, an endless one, infinity, tauCr = 10.3 Rc / lambda-w^2): the one
// home of the web panel's sigma-tau check, of beams (their l0) and of the reduced web of a column
// (TcvnColumnWebPanelRatio).
template <class P>
double TcvnWebPanelBucklingRatio(const P& p, bool compressed, double panelLength);
// Properties, strength, overall and local stability (all three always). A beam in compression
// (given the eccentric-compression table; N above 0) is a member in compression with bending: its
// overall stability also takes the stability in and out of the plane of the moment
// (TcvnCompressionStability, after the shape factor), beside its lateral-torsional buckling; a
// beam (MemberKindCopy 0) without compression leaves the in-plane and out-of-plane stresses 0.
// With compressedLimits (the member program's "Dầm", the positions of a frame's rafters) a beam in
// compression also takes the plate limits and the web's buckling stress of TcvnBeamLocalStability's
// compressed beam: a compressed member's limits raised as far as the member is stressed below its
// stability (a rafter's position near a point of contraflexure, its web at a few per cent of R,
// keeps a beam's); without, a beam's.
// A column (MemberKindCopy not 0) not in compression takes the plate rules of a member in tension
// with bending (TcvnTensionLocalStability) in place of a beam's: the member program's "Cột" and a
// frame's column under a force set in tension alike.
template <class P>
TcvnChecks EvaluateTcvnBeam(P& p, std::uint8_t lengthUnit,
                            const EccentricityTableOf<RealOf<P>>* compression = nullptr,
                            bool compressedLimits = true);
// The governing ratio of an evaluated beam: the largest of each check's value to its limit
// (bending, shear and N/A + sigma to gamma_c R or gamma_c Rc, the reduced stress to 1.15 gamma_c R,
// sigma/phi_b to 0.95 gamma_c R, b0/tf and hw/tw to their limits, the web buckling interaction
// to 1, and of a beam in compression the in-plane and out-of-plane stresses to gamma_c R); 1 or
// below passes. A beam in compression (compressed) takes its plate limits and its web's buckling
// stress as TcvnBeamLocalStability does.
template <class P>
double TcvnBeamGoverningRatio(const P& p, bool compressed = false);

// The checks whose ratios make up the governing ratios of a beam and a column.
enum class TcvnCheck : std::uint8_t {
  Bending,          // beam: M/Wx to gamma_c R
  Shear,            // tau to gamma_c Rc
  ReducedStress,    // reduced stress at the web edge to 1.15 gamma_c R
  AxialAndBending,  // N/A + M/Wx to gamma_c R
  LateralBuckling,  // beam: sigma/phi_b to 0.95 gamma_c R
  Flange,           // b0/tf to its limit
  WebSlenderness,   // hw/tw to its limit
  WebBuckling,      // the web panel's buckling interaction to 1 (a beam; a column's reduced web)
  InPlane,          // column: N/(phi_e A) to gamma_c R
  OutOfPlane,       // column: N/(c phi_y A) to gamma_c R
  Slenderness,      // column: lambda-max to the limit of a main column
};
// The governing ratio and the check it comes from (the first of equal ratios).
struct TcvnGoverning {
  double Ratio = 0;
  TcvnCheck Check = TcvnCheck::Bending;
};
// What a TCVN check is, as the reports and the run log name it (a column's slenderness against
// its limit, a beam's own).
std::string_view TcvnCheckName(TcvnCheck check, bool column);
// What a failed check of the check record is (VekFailedCheck), as the run log names it; "" for
// kVekCheckUnnamed.
// kVekCheckInteraction names the formula and the limit of its bending where it carries them.
std::string FailedCheckName(int check);

// A column not in compression is held to the plate limits its TcvnTensionLocalStability stored
// (none where 0), without the beam's web buckling check.
template <class P>
TcvnGoverning TcvnBeamGoverning(const P& p, bool compressed = false);

// Column checks on the properties above; N must be above 0 (compression).
template <class P>
void TcvnColumnShapeFactor(P& p);
// Strength: N/A + M/Wx within gamma_c R, the shear Q Sx/(Ix tw) within gamma_c Rc and the reduced
// stress at the web edge (TcvnReducedWebEdgeStress) within 1.15 gamma_c R; the normal stresses
// take A and Wx of the given section, the shear the whole section.
template <class P>
bool TcvnColumnStrength(P& p, const TcvnSection& section);
template <class P>
bool TcvnColumnStrength(P& p) {
  return TcvnColumnStrength(p, TcvnFullSection(p));
}
// Stability in and out of the frame plane, and the slenderness within the limit of a main column
// (TcvnColumnSlendernessLimit): a lambda-x beyond it clears InPlaneMark, a lambda-y beyond it
// OutOfPlaneMark, as the stability check of that plane failed. In the frame plane
// N/(phi A) <= gamma_c R with the in-plane coefficient phi = min(phi_e, phi of lambda-x), which
// phiE keeps: the member is checked as eccentrically compressed (phi_e of m1, at least 0.1) and
// as centrally compressed (TCVN 5575), so a small or no moment never passes above the centric
// buckling load (beyond the buckling curve phi_e alone, the slenderness limit failing it anyway).
template <class P>
bool TcvnColumnOverallStability(P& p, const EccentricityTableOf<RealOf<P>>& table);
// The stability of a member in compression with bending in and out of the plane of the moment, as
// TcvnColumnOverallStability without the slenderness limit (which a column adds): sets phiE,
// phiY, the two stresses and their marks; true when both hold. Takes the properties and the shape
// factor of the position, N above 0.
template <class P>
bool TcvnCompressionStability(P& p, const EccentricityTableOf<RealOf<P>>& table);
// The limiting slenderness of a main column in compression (TCVN 5575, table of the limiting
// slenderness of compression members): [lambda] = 180 - 60 alpha, alpha = N/(phi A R gamma_c),
// at least 0.5 (so [lambda] is at most 150). As the table's note lets phi_e stand for phi in a
// member in compression with bending, phi is the in-plane coefficient of the evaluated position
// (phiE, min(phi_e, phi of lambda-x)), never above the centric phi of the larger slenderness
// lambda-max. alpha has no upper bound: above 1 the stability of the column fails anyway and the
// limit falls below 120, down to 0 (alpha 3 or more). A larger slenderness beyond the buckling
// curve (lambda-bar 51 or more) takes 120. Takes the properties, N and phiE of the evaluated
// position. Every column of the library and of the member program counts as a main column (the
// strictest row of columns).
template <class P>
double TcvnColumnSlendernessLimit(const P& p);
// The reason a slenderness fails its limit, as the reports and the run log give it: "lambda 159 >
// 150", whole numbers, or one decimal where whole numbers would read equal. A limit of 0 (alpha 3
// or more) is said as the limit 180 - 60 alpha that leaves none, the compression three times the
// stability resistance or more.
std::string SlendernessBeyondLimitText(double lambda, double limit);
// The web limit [hw/tw] of a member in compression with bending (TCVN 5575, local stability of the
// web of members in compression and in compression with bending).
// The table's limit (TcvnWebTableLimit) holds for a web in near-uniform compression: a centric
// member (m = 0) takes the row of the slenderness of its buckling plane, s = lambda-bar-max:
// (1.3 + 0.15 s^2) sqrt(E/R) below s 2, (1.2 + 0.35 s) sqrt(E/R) up to 2.3 sqrt(E/R) from 2 on,
// never below wa (the row of m <= 0.3, which a moment however small would give); with a moment s = lambda-bar-x, the plane of the moment: s <= 0.8: wa = sqrt(E/R),
// wb = 1.3 sqrt(E/R); s > 0.8: wa = (0.36 + 0.8 s) sqrt(E/R) <= 2.9 sqrt(E/R),
// wb = (0.9 + 0.5 s) sqrt(E/R) <= 3.1 sqrt(E/R); wa for m <= 0.3, wb for m >= 1, linear between.
double TcvnWebTableLimit(double lambdaBarX, double lambdaBarMax, double m, double root);
// The gradient formula 4.35 sqrt((2a - 1) E/(sigmaMax (2 - a + sqrt(a^2 + 4 b^2)))), at most
// 3.8 sqrt(E/R), with b = 1.4 (2a - 1) tau/sigmaMax (a >= 0.5).
double TcvnGradientWebLimit(double alpha, double sigmaMax, double tau, double E, double R);
// The limit by the stress gradient alpha = (sigmaMax - sigmaMin)/sigmaMax across the web: the
// table's limit for alpha <= 0.5, the gradient formula at the actual alpha for alpha >= 1, and
// between them linear from the table's limit (alpha 0.5) to the formula's at alpha 1.
double TcvnCompressedWebLimit(double tableLimit, double alpha, double sigmaMax, double tau,
                              double E, double R);
// The same for a position: its properties, m (the shape factor's), N, M and Q (tau = Q/(hw tw)).
// tableRaise multiplies the table's limit (a beam in compression: TcvnUnderstressRaise).
template <class P>
double TcvnCompressedWebLimitOf(const P& p, double tableRaise = 1);
// The raise of the plate limits of a member in compression stressed below its stability (TCVN
// 5575, as its origin SNiP II-23-81*: the limit times sqrt(phi_m gamma_c R / sigma), sigma = N/A,
// phi_m the smaller of phi_e and c phi_y of its stability check, by at most 25 %):
// sqrt(gamma_c R / sigma_s) with sigma_s the larger of the in-plane and out-of-plane stresses
// N/(phi_e A), N/(c phi_y A) of TcvnCompressionStability, at most kTcvnUnderstressRaiseCap; 1
// where those are 0 or at gamma_c R or above.
inline constexpr double kTcvnUnderstressRaiseCap = 1.25;
template <class P>
double TcvnUnderstressRaise(const P& p);
// The flange outstand limit of a member in compression with bending, (0.36 + 0.1 lambda-bar-x)
// sqrt(E/R) with lambda-bar-x taken within 0.8 ... 4.
template <class P>
double TcvnCompressedFlangeLimit(const P& p);
// The local stability of a column: the flange outstand within TcvnCompressedFlangeLimit and the
// web within TcvnCompressedWebLimitOf (its table's limit), both raised by `raise`
// (TcvnUnderstressRaise after the stability checks; 1 without them); FlangeLimit and WebLimit
// hold the raised limits. A web beyond its limit but more stocky than TcvnMostSlenderReducedWeb
// whose panel passes TcvnColumnWebPanelRatio within 1 passes (web mark 1) and is carried with the
// reduced section (TcvnWebReduced), which the evaluation then checks.
template <class P>
bool TcvnColumnLocalStability(P& p, double raise);
// The local stability of a member in tension with bending (a column under uplift: N below 0 or
// none; the magnitude of N is its tension): its plates take the limits of a member in compression
// with bending as N tends to 0, so a verdict does not turn as N passes 0. A flange compressed
// (M/Wx above N/A) takes TcvnCompressedFlangeLimit raised by TcvnTensionRaise; the web with a
// compressed edge the gradient formula (TcvnGradientWebLimit) at its edge stresses (alpha above
// 2), unraised; a web nowhere compressed the formula's limit as that edge vanishes,
// min(4.35 sqrt(E/(2.8 tau)), 3.8 sqrt(E/R)), none without shear; a flange nowhere compressed no
// limit. FlangeLimit and WebLimit hold the limits (0: none); no reduced section.
template <class P>
bool TcvnTensionLocalStability(P& p);
// The web limit of TcvnTensionLocalStability (0: none).
template <class P>
double TcvnTensionWebLimit(const P& p);
// The raise of the plate limits of a member in tension with bending: TcvnUnderstressRaise as N
// tends to 0, sqrt(gamma_c R / sigma) with sigma the out-of-plane stress N/(c phi_y A) of
// TcvnCompressionStability in that limit (M'/(phi_b Wx), or the torsional-flexural bound's), at
// most kTcvnUnderstressRaiseCap; 1 where sigma reaches gamma_c R or has no value.
template <class P>
double TcvnTensionRaise(const P& p);
// Properties, shape factor, strength, then overall and local stability: always for a welded
// section; for a rolled one only when switched on (a check not run counts as held). A web that the
// local stability carries with its reduced section (TcvnWebReduced) has the strength and the
// stability stresses checked again on it: N/A + M/Wx and the reduced stress at the web edge with
// A and Wx of the reduced section, N/(phi_e A) and N/(c phi_y A) with its A (the coefficients
// phi_e, phi_y and c, the slenderness and the eccentricities stay those of the whole section).
template <class P>
TcvnChecks EvaluateTcvnColumn(P& p, bool overallOn, bool localOn, std::uint8_t lengthUnit,
                              const EccentricityTableOf<RealOf<P>>& table);
// The governing ratio of an evaluated column: the largest of sigma to gamma_c R, tau to
// gamma_c Rc, the reduced stress at the web edge to 1.15 gamma_c R, and, of the checks run, the in-plane and out-of-plane stresses to gamma_c R, lambda-max to its limit
// (with the overall stability) and b0/tf and hw/tw to their limits (a reduced web hw/tw to
// TcvnMostSlenderReducedWeb and its panel's TcvnColumnWebPanelRatio to 1); 1 or below passes.
template <class P>
double TcvnColumnGoverningRatio(const P& p, bool overallRun, bool localRun);
template <class P>
TcvnGoverning TcvnColumnGoverning(const P& p, bool overallRun, bool localRun);

// The adaptive growth step (growth mode 4) after an evaluation with the given outcome, with the
// step d in the model's length unit: a failed strength deepens the section (h + 2d, b + d while
// h/3 > b); a failed stability in the plane does the same, out of the plane widens (b + d,
// h + d); failed local stability thickens the flange or web by d/10 (tf at least tw); a web that
// passes is thinned in steps of d/10 to the thinnest web that still passes.
void TcvnColumnAdaptiveStep(PositionRec& p, const TcvnChecks& last, double d,
                            std::uint8_t lengthUnit, const EccentricityTable& table);

// Web stiffeners of a welded column design: when hw/tw > 2.2 sqrt(E/R), spacing 3 hw, width b/2,
// thickness 2 (b/2) sqrt(R/E); otherwise all 0.
void SizeWebStiffeners(PositionRec& p);

// Growth steps of the TCVN welded searches, in metres: beams 0.1 mm, columns 0.5 mm, the adaptive
// mode 10 mm (its thickness steps are a tenth of that).
inline constexpr double kTcvnBeamStepMetres = 0.0001;
inline constexpr double kTcvnColumnStepMetres = 0.0005;
inline constexpr double kTcvnAdaptiveStepMetres = 0.01;

// ---- The procedures ----

// Design or check of a beam position (or of a column end in tension) with the overall- and
// local-stability switches of the member's side. Replaces M, Q and N by their magnitudes, then
// runs the rolled or the welded search (welded: growth 0.1 mm, b >= TLBH h with 0.45 when TLBH is
// below 1e-5, a failed check clears the all-checks mark, a check of depth 0 is not evaluated).
// PositionTask 0: nothing is evaluated.
// A beam position in compression (compressed) is evaluated with the stability of a member in
// compression with bending too (EvaluateTcvnBeam, the table of the library step).
void TcvnBeamProcedure(std::uint16_t stepLimit, PositionRec& p, bool overallOn, bool localOn,
                       std::uint8_t lengthUnit, bool compressed = false);

// Design or check of a column end in compression. Takes the eccentric-compression table of the
// library step ("ldfilt.dat", UseEccentricityTable: read once per step), replaces N, M, Q and M' by their magnitudes, then runs
// the rolled or the welded search (welded: growth 0.5 mm, b >= TLBH h with 0.35 when TLBH is below
// 1e-5, growth mode 4 adaptive, a failed check clears the section-valid mark); a welded design
// clears the web stiffener flag before its search and sizes the stiffeners after it. A welded
// section that fails only out of the frame plane grows its flange width first (up to the depth),
// or, with the width fixed (growth mode 3), its flange thickness. True when a flange of fixed
// width was thickened so.
bool TcvnColumnProcedure(std::uint16_t stepLimit, PositionRec& p, bool overallOn, bool localOn,
                         std::uint8_t lengthUnit);

// Clears the marks of the checks that failed: the strength mark, the overall mark (when its
// switch is on) and the local mark (when its switch is on).
template <class P>
void ClearFailedTcvnMarks(P& p, const TcvnChecks& last, bool overallOn, bool localOn);

}  // namespace vek::dc
