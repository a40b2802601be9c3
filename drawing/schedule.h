// The steel schedule "Bảng thống kê thép" that ends the drawing: every plate, bolt, anchor bolt,
// angle and rolled member that the drawings marked (the model's ScheduleRows), with its sizes,
// quantity and mass, and the mass totals of the structure. Steel is 7850 kg/m3 (units::kSteelUnitWeight).
#pragma once
#include <string>

#include "abi/vdrawlib.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

// The width of the schedule's table (drawing units).
inline constexpr double kScheduleWidth = 200;

// The mass per metre in kg/m of a round bar of diameter d millimetres (bolts, anchor bolts).
double RoundBarMassPerMetre(double d);

// kg/m of the equal-leg angle Name ("L" followed by a size of the angle table, as "L63x5"); 0 for
// a size the table lacks or a name that does not start with L or l.
double AngleMassPerMetre(const std::string& Name);

// With Variant 1, Total := the mass in kg of every rafter and column segment of the model; any
// other Variant leaves Total as it is.
void SegmentMasses(int Variant, double& Total);

// Draws the schedule of the model's first ScheduleRowCount rows with its top-left corner (X, Y)
// and the text height H: title, header, one line per row and the five total lines, 10 (n + 7)
// units high (one line more, the legend of "KĐ", when a row belongs to a failed joint's detail:
// such rows carry "KĐ" in the first column). Numbers the rows, turns their lengths into millimetres and computes their unit
// masses, in place.
void DrawSteelSchedule(TVDRAW4* ctl, double X, double Y, double H);

// How the faying surfaces of friction-grip bolts are prepared to give the friction factor mu:
// the least preparation of the code's table whose factor reaches mu (Vietnamese, for the sheet).
std::string FayingSurfacePreparation(double mu);

}  // namespace vek::dwg
