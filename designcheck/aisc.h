// AISC design and check of one design position: allowable stress design (ASD, ninth edition) and
// load and resistance factor design (LRFD), both with the kip-inch formulas of the codes.
//
// Each procedure converts a copy of the position from the model's force and length units into
// kips and inches, runs the section search on the copy (welded: growth by 0.1 % of the present
// dimension with b >= 0.375 h; rolled: down the rolled-section table) and copies back the section,
// the stresses (ASD) or nominal strengths (LRFD), the two ratios and the marks. The driver sets Q,
// M, N (compression positive), the end moments M1, M2, the span moment M3 and, for LRFD, the
// quarter-point moments MA, MB, MC before the call, all from the moment diagram of the force set
// under evaluation.
//
// End moments follow AISC's sign: M1 and M2 are the moments that act on the two member ends, both
// taken clockwise positive, M2 the one of larger magnitude, so that M1/M2 is negative in single
// curvature and positive in reverse curvature (uniform moment: M1/M2 = -1).
//
// The evaluations are written once for the library's PositionRec and the member design program's
// double-precision PositionD; the working copy of PositionD also scales Mmax, the segment's largest
// moment, which that program gives itself (SegmentMaxMoment).
//
// A flange or web beyond the code's noncompact limit in bending (a slender element) fails the
// combined check: the reduced bending strength of plate girders is not built, so no strength is
// established for such a section. LRFD takes a flange or web slender in axial compression (the
// lower limits of Table B5.1 for members in compression) into the column strength by the factors
// Qs and Qa of Appendix B5.3; ASD judges the web by its bending limit alone.
#pragma once
#include <cstdint>

#include "abi/vekktradll.h"
#include "designcheck/positionrec.h"

namespace vek::dc {

// The outcome of one evaluation: the combined axial and bending check and the shear check.
// Flange and Web say whether the element is within the code's noncompact limit: a slender
// element fails its local stability, not the interaction (a section passes with all four).
struct AiscChecks {
  bool Interaction = false;
  bool Shear = false;
  bool Flange = true;
  bool Web = true;
  // The limits the flange (b / (2 tf)) and the web (h / tw, clear depth) were judged against.
  double FlangeLimit = 0;
  double WebLimit = 0;
  // Each element's slenderness over that limit (above 1 where it is slender).
  double FlangeRatio = 0;
  double WebRatio = 0;
  // A member in compression: its slenderness KL/r, the larger of l0x/ix and l0y/iy (0 otherwise).
  double Slenderness = 0;
  // The interaction formula that gave the ratio (VekInteractionFormula) and the limit state of
  // the bending strength in it (VekBendingLimit; none without bending).
  int Formula = 0;
  int BendingLimit = 0;
  // LRFD in compression: the reduction factors of the flange (Qs) and the web (Qa) slender in
  // axial compression, 1 for an element within its limit and for a member not in compression.
  double Qs = 1;
  double Qa = 1;
  bool Passes() const { return Interaction && Shear && Flange && Web; }
};

// The slenderness KL/r of a member in compression the codes advise not to exceed (ASD B7, LRFD
// B7): the run says a member beyond it, which its checks do not fail for it.
inline constexpr double kAiscAdvisedSlenderness = 200;

// Residual stress of the LRFD lateral-torsional formulas, ksi.
inline constexpr double kResidualStressRolled = 10.0;
inline constexpr double kResidualStressWelded = 16.5;

// ---- Working record in kips and inches ----

// The working copy of a position in kips and inches: h, b, tw, tf, the fixed depth and width,
// the thicknesses, L, l0x and l0y times the length factor; E, R, Rc, Fy times force / length^2;
// M, M1, M2, M3 (LRFD also MA, MB, MC, Mmax) times force x length; N and Q times force. For
// LRFD, M, N, Q, M3, MA, MB, MC and Mmax are taken as magnitudes; M1 and M2 keep their signs.
template <class P>
P AiscWorkingCopy(const P& p, std::uint8_t forceUnit, std::uint8_t lengthUnit, bool lrfd);

// Section properties of the working record's present section: welded from b, h, tf, tw; rolled
// from the position's row of the rolled-section table (mm and cm converted to inches; b, h, tf, tw
// are set from the row). Throws DesignCalculationError for a zero or negative dimension, E or Fy,
// flanges that take the whole depth, or a rolled row outside the table.
template <class P>
void AiscSectionProperties(P& w);

// The torsion constant J = (2 b tf^3 + hw tw^3) / 3 and the warping constant
// Cw = Iy (h - tf)^2 / 4 of a doubly symmetric I; CwWeak = Ix (h - tf)^2 / 4 is its counterpart
// for bending about the minor axis.
template <class P>
double TorsionConstant(const P& w);
template <class P>
double WarpingConstant(const P& w);
template <class P>
double WarpingConstantWeak(const P& w);

// ---- ASD (kips, inches, ksi) ----

// The lateral-torsional coefficient Cb of ASD (F1.3) from the end moments M1, M2 (AISC's sign)
// and the span moment M3: M1 and M2 swapped when |M1| > |M2|; 1 when |M2| < |M3| (a larger moment
// within the span) or when M2 is 0 (no end moments); otherwise 1.75 + 1.05 (M1/M2) +
// 0.3 (M1/M2)^2, at most 2.3. Uniform moment (M1/M2 = -1) gives 1.
double AsdMomentGradient(double M1, double M2, double M3);

// The allowable shear stress of ASD (F4) for a web of clear depth to thickness h/tw without
// stiffeners: 0.4 Fy up to h/tw = 380/sqrt(Fy); beyond, Fy Cv / 2.89 and at most 0.4 Fy, with
// kv = 5.34, Cv = 45000 kv / (Fy (h/tw)^2) when that is at most 0.8, otherwise
// Cv = 190 / (h/tw) sqrt(kv / Fy). Fy in ksi.
double AsdAllowableShear(double webRatio, double Fy);

// Properties, compactness class (Table B5.1, the worse of flange and web: 1 compact, 2 noncompact,
// 3 slender), actual stresses fa = |N|/A, fb = |M|/Wx, fv = |Q|/(h tw), the allowables Fa (column
// formula with KL/r the larger of l0x/ix, l0y/iy), Ft = 0.6 Fy, Fb (unbraced length Lb = l0y;
// 0.66 Fy or 0.6 Fy below Lc; beyond Lc the larger of the lateral-torsional value and
// 12000 Cb / (Lb h / Af), never above 0.6 Fy) and Fv (AsdAllowableShear), then the interaction and
// shear ratios. Compression beyond fa/Fa = 0.15 takes the larger of the amplified and the yield
// interaction; a compression at or above the Euler stress F'e fails. Slender: a flange with
// b/(2 tf) above 95/sqrt(Fy) (rolled) or 95/sqrt(Fy/kc) (welded, kc = 4.05/(h/tw)^0.46 when
// h/tw > 70, else 1), a web with h/tw above 760/sqrt(Fb) (h the clear depth).
template <class P>
AiscChecks EvaluateAsd(P& w);

// ---- LRFD (kips, inches, ksi) ----

// The lateral-torsional coefficient Cb = 12.5 Mmax / (2.5 Mmax + 3 MA + 4 MB + 3 MC), 1 when the
// member carries no moment.
double LrfdMomentGradient(double Mmax, double MA, double MB, double MC);

// The factor Cm of the amplification B1 (C1.3) from the end moments M1, M2 (AISC's sign) and the
// span moment M3: 0.6 - 0.4 M1/M2 (M1 and M2 swapped when |M1| > |M2|); 1 when M2 is 0 and when
// |M3| > |M2|, where a moment within the span larger than both end moments shows transverse
// loading between the ends (the value of unrestrained ends is taken). Uniform moment gives 1.
double LrfdMomentFactor(double M1, double M2, double M3);

// Properties with slenderness parameters, required strengths with the amplification
// B1 = Cm / (1 - Pu/Pe) >= 1 (LrfdMomentFactor; Pe = A Fy/lambda-c,x^2, the Euler load of the
// plane of bending), compactness class (Table B5.1, the worse of
// flange and web), nominal strengths Pn (in compression A Fcr with Q = Qs Qa, Appendix B5.3:
// a flange beyond 109/sqrt(Fy/kc) welded or 95/sqrt(Fy) rolled, a web whose hw/tw reaches
// 253/sqrt(f), f = phi_c Fcr with Q = Qs), Pt, Mn (the least of lateral-torsional buckling, with J
// and Cw of TorsionConstant and WarpingConstant, flange local buckling and web local buckling by
// Appendix F: Mp down to Mr = (Fy - Fr) Sx for the flange and Mr = Fy Sx for the web between
// the compact and the noncompact limit, Fcr Sx for a slender flange), Vn, then the interaction (passes below 1 and with
// Pu <= Pe in compression) and the shear check (below 1 and hw/tw <= 260). Slender: a flange
// with b/(2 tf) above 141/sqrt(Fy - 10) (rolled) or 162/sqrt((Fy - 16.5)/kc) (welded,
// kc = 4/sqrt(h/tw) within 0.35 and 0.763), a web with h/tw above
// 970/sqrt(Fy) (1 - 0.74 Pu/(phi_b Py)) (h the clear depth).
template <class P>
AiscChecks EvaluateLrfd(P& w);

// ---- The procedures ----

// Design or check of one position by ASD or LRFD in the model's units: the working copy, the
// rolled or welded search on it (StepLimit 1 checks the present section, 1000 searches), and the
// copy-back: h, b, tw, tf, the fixed depth and width, the rolled row, the interaction and shear
// ratios, the all-checks, section-valid, AISC strength and AISC shear marks, the web and flange
// marks (cleared when the element is slender for the code), and fa, fb, fv in the
// model's stress unit (ASD) or Pn, Pt, Vn in the model's force unit and Mn in force x length
// (LRFD). May throw DesignCalculationError (the driver decides).
// `last`, where given, receives the outcome of the last evaluation (left as it is where none was
// made).
void AsdProcedure(std::uint16_t stepLimit, PositionRec& p, std::uint8_t forceUnit,
                  std::uint8_t lengthUnit, AiscChecks* last = nullptr);
void LrfdProcedure(std::uint16_t stepLimit, PositionRec& p, std::uint8_t forceUnit,
                   std::uint8_t lengthUnit, AiscChecks* last = nullptr);

}  // namespace vek::dc
