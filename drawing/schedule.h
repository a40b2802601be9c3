// The steel schedule "Bảng thống kê thép" that ends the drawing: every plate, bolt, anchor bolt,
// angle and rolled member that the drawings marked (the model's ScheduleRows), with its sizes,
// quantity and mass, and the mass totals of the structure. Steel is 7850 kg/m3 (units::kSteelUnitWeight).
#pragma once
#include <string>
#include <vector>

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

// The steel schedule as it is listed: each row's cells as printed and the masses of the
// structure by kind (kg).
struct ListedSteel {
  struct Row {
    std::string number, quantity, shape;
    bool failed = false;  // of a failed joint's detail: "KĐ" in the first column
    // A row with a mass: its area (m2) or length (m), that times the quantity, its unit mass and
    // its total mass (kg); a row of another shape lists its shape only.
    bool massed = true;
    std::string measure, totalMeasure, unitMass, totalMass;
  };
  std::vector<Row> rows;
  bool anyFailed = false;
  // Welded plates (with FrameVariant 1 the frame's segments, SegmentMasses), flat plates given by
  // their area, rolled members and angles, bolts.
  double plates = 0, flats = 0, rolled = 0, bolts = 0;
  double Total() const { return plates + flats + rolled + bolts; }
};

// The schedule of the model's first ScheduleRowCount rows: numbers the rows, turns their lengths
// into millimetres and computes their unit masses, in place, and gives their cells and the
// masses.
ListedSteel ListSteel();

// Draws a listed schedule with its top-left corner (X, Y) and the text height H: title, header,
// one line per row and the five total lines, 10 (n + 7) units high (one line more, the legend of
// "KĐ", when a row belongs to a failed joint's detail: such rows carry "KĐ" in the first column;
// two more naming the friction-grip bolts' pretension and faying surfaces where they are used).
void DrawSteelSchedule(TVDRAW4* ctl, const ListedSteel& steel, double X, double Y, double H);
// Lists the model's schedule (ListSteel) and draws it.
void DrawSteelSchedule(TVDRAW4* ctl, double X, double Y, double H);

// How the faying surfaces of friction-grip bolts are prepared to give the friction factor mu:
// the least preparation of the code's table whose factor reaches mu (Vietnamese, for the sheet).
std::string FayingSurfacePreparation(double mu);

}  // namespace vek::dwg
