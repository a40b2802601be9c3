// AISC design and check of one design position: allowable stress design (ASD, ninth edition) and
// load and resistance factor design (LRFD), both with the kip-inch formulas of the codes.
//
// Each procedure converts a copy of the position from the model's force and length units into
// kips and inches, runs the section search on the copy (welded: growth by 0.1 % of the present
// dimension with b >= 0.375 h; rolled: down the rolled-section table) and copies back the section,
// the stresses (ASD) or nominal strengths (LRFD), the two ratios and the marks. The driver sets Q,
// M, N (compression positive), the end moments M1, M2, the span moment M3 and, for LRFD, the
// quarter-point moments MA, MB, MC before the call.
#pragma once
#include <cstdint>

#include "designcheck/positionrec.h"

namespace vek::dc {

// The outcome of one evaluation: the combined axial and bending check and the shear check.
struct AiscChecks {
  bool Interaction = false;
  bool Shear = false;
  bool Passes() const { return Interaction && Shear; }
};

// Residual stress of the LRFD lateral-torsional formulas, ksi.
inline constexpr double kResidualStressRolled = 10.0;
inline constexpr double kResidualStressWelded = 16.5;

// ---- Working record in kips and inches ----

// The working copy of a position in kips and inches: h, b, tw, tf, the fixed depth and width,
// the thicknesses, L, l0x and l0y times the length factor; E, R, Rc, Fy times force / length^2;
// M, M1, M2, M3 (LRFD also MA, MB, MC) times force x length; N and Q times force. For LRFD, M, N,
// Q, M3, MA, MB and MC are taken as magnitudes; M1 and M2 keep their signs.
PositionRec AiscWorkingCopy(const PositionRec& p, std::uint8_t forceUnit, std::uint8_t lengthUnit,
                            bool lrfd);

// Section properties of the working record's present section: welded from b, h, tf, tw; rolled
// from the position's row of the rolled-section table (mm and cm converted to inches; b, h, tf, tw
// are set from the row). Throws DesignCalculationError for a zero or negative dimension, E or Fy,
// flanges that take the whole depth, or a rolled row outside the table.
void AiscSectionProperties(PositionRec& w);

// The torsion constant J = (2 b tf^3 + hw tw^3) / 3 and the warping constant
// Cw = Iy (h - tf)^2 / 4 of a doubly symmetric I; CwWeak = Ix (h - tf)^2 / 4 is its counterpart
// for bending about the minor axis.
double TorsionConstant(const PositionRec& w);
double WarpingConstant(const PositionRec& w);
double WarpingConstantWeak(const PositionRec& w);

// ---- ASD (kips, inches, ksi) ----

// The lateral-torsional coefficient Cb of ASD from the end moments M1, M2 and the span moment M3:
// M1 and M2 swapped when |M1| > |M2|; 1 when |M2| < |M3| or when M2 is 0 (no end moments);
// otherwise 1.75 + 1.05 (M1/M2) + 0.3 (M1/M2)^2, at most 2.3.
double AsdMomentGradient(double M1, double M2, double M3);

// Properties, compactness class (Q = 0.9 for a class 3 section), actual stresses fa = |N|/A,
// fb = |M|/Wx, fv = |Q|/(h tw), the allowables Fa (column formula with KL/r the larger of
// l0x/ix, l0y/iy), Ft = 0.6 Fy, Fb (0.66 Fy or 0.6 Fy below Lc; beyond Lc the larger of the
// lateral-torsional value and 12000 Cb / (Lb h / Af), never above 0.6 Fy) and Fv, then the
// interaction and shear ratios. Compression beyond fa/Fa = 0.15 takes the larger of the
// amplified and the yield interaction; a compression at or above the Euler stress F'e fails.
AiscChecks EvaluateAsd(PositionRec& w);

// ---- LRFD (kips, inches, ksi) ----

// The lateral-torsional coefficient Cb = 12.5 Mmax / (2.5 Mmax + 3 MA + 4 MB + 3 MC), 1 when the
// member carries no moment.
double LrfdMomentGradient(double Mmax, double MA, double MB, double MC);

// Properties with slenderness parameters, required strengths with the amplification
// B1 = Cm / (1 - Pu/Pe) >= 1 (Cm = 0.6 - 0.4 M1/M2, 1 when M2 is 0), compactness class,
// nominal strengths Pn, Pt, Mn (with lateral-torsional buckling, J and Cw of TorsionConstant and
// WarpingConstant), Vn, then the interaction (passes below 1 and with Pu <= Pe in compression)
// and the shear check (below 1 and hw/tw <= 260).
AiscChecks EvaluateLrfd(PositionRec& w);

// ---- The procedures ----

// Design or check of one position by ASD or LRFD in the model's units: the working copy, the
// rolled or welded search on it (StepLimit 1 checks the present section, 1000 searches), and the
// copy-back: h, b, tw, tf, the fixed depth and width, the rolled row, the interaction and shear
// ratios, the all-checks, section-valid, AISC strength and AISC shear marks, and fa, fb, fv in the
// model's stress unit (ASD) or Pn, Pt, Vn in the model's force unit and Mn in force x length
// (LRFD). May throw DesignCalculationError (the driver decides).
void AsdProcedure(std::uint16_t stepLimit, PositionRec& p, std::uint8_t forceUnit,
                  std::uint8_t lengthUnit);
void LrfdProcedure(std::uint16_t stepLimit, PositionRec& p, std::uint8_t forceUnit,
                   std::uint8_t lengthUnit);

}  // namespace vek::dc
