// Wheel loads of two equal cranes standing buffer to buffer on a simply supported runway beam,
// the largest moment and shear at a section under the moving wheels, and the crane reactions on
// the column (the middle support of two equal beam spans). Lengths in cm, forces in kG.
#pragma once
#include <array>
#include <cstdint>

#include "common/cranetables.h"

namespace vek::cranebeam {

inline constexpr int kMaxWheelsPerRail = 8;

struct CraneLoadData {
  double Q = 0;  // capacity, kG
  double L = 0;  // beam span, cm
  double P1 = 0, P2 = 0;
  double Pmax = 0;                     // the larger wheel load, kG
  double Pf = 0;                       // factored wheel load f * Pmax
  double Tl = 0;                       // factored lateral force per wheel f * 0.05 * (Q + Gxc) / N0
  double Gxc = 0;                      // trolley weight, kG
  double Gct = 0;                      // crane weight, kG
  double B = 0, K = 0, D = 0, D1 = 0;  // cm
  int N0 = 0;                          // wheels of one crane on one rail
  double Duty = 0;                     // 1 light or medium duty, any other value heavy duty
  // Positions of the wheels of both cranes on one rail: the leading wheel of the first crane at 0,
  // the others behind it; wheels 0..N0-1 belong to the first crane, N0..2*N0-1 to the second.
  std::array<double, 2 * kMaxWheelsPerRail> Wheels{};
  int WheelCount() const { return 2 * N0; }
};

// The load factor on the wheel loads: 1.02 for duty 1, 1.254 for any other duty. It holds the
// factor of two cranes working together (TwoCraneFactor): 1.02 = 1.2 x 0.85, 1.254 = 1.32 x 0.95.
double LoadFactor(double duty);
double TwoCraneFactor(double duty);

// Fills the load data from a span row, the capacity (kG), the beam span (cm) and the duty.
// False when the row's wheel count has no wheel layout (only 2, 4 and 8 have one).
bool SetUpCraneLoads(const CraneSpanRow& row, double capacityKg, double spanCm, double duty,
                     CraneLoadData& data);

// Influence-line ordinates at X on a span L: moment at A (triangle with peak P at A), shear at A
// (left just left of A, right just right of it), reaction of the middle support of two spans L.
double MomentInfluence(double L, double A, double P, double X);
double ShearInfluence(double L, double A, double left, double right, double X);
double SupportReactionInfluence(double L, double X);

// Number of wheel positions one moving-load scan visits with `steps` positions per span; the
// callers refuse work that would not end in reasonable time.
double MomentScanPositions(const CraneLoadData& d, double steps);
double ReactionScanPositions(const CraneLoadData& d, double steps);

// The largest bending moment at the section fraction * L, kG*m (the wheels of both cranes moved
// in steps of L / steps from the leading wheel at L / steps until the last wheel reaches L).
double MaxMomentAt(const CraneLoadData& d, double fraction, double steps);

// The shear of largest magnitude at the section fraction * L, kG, with its sign (the first
// position has the leading wheel at 0).
double MaxShearAt(const CraneLoadData& d, double fraction, double steps);

// The crane reactions on the column, kG, the middle support of two spans L: the larger of the
// wheels of both cranes moved over the two spans with the load factor and the wheels of one crane
// alone with the load factor divided by the two-crane factor (each scan in steps of L / steps and
// with every wheel on the support). Dmax from the factored wheel load, Dmin from the wheel load
// on the far rail (the crane and its load over the wheels, less Pmax) and T from the factored
// lateral force, both on the wheels that give Dmax.
void ComputeCraneReactions(const CraneLoadData& d, double steps, double& Dmax, double& Dmin,
                           double& T);

}  // namespace vek::cranebeam
