// The three steel tables in the work folder: "theptam.dat" (plate steel grades), "thepI.dat"
// (hot-rolled I-sections, always rewritten, never read) and "ldfilt.dat" (the coefficient phi_e of
// eccentrically compressed solid-web members). Each has a built-in default that is written when
// the file is needed and missing.
//
// The work folder is the current folder unless one is set: the design-check library works in the
// folder of the model of its run, beside the model's own files, whatever folder the host program
// was started from.
//
// The plate grade file has two layouts: the design-check library writes the columns name, Rkn, Rc,
// E and the member design program name, Rkn, Rc, Fy, E (values in kG/cm2 in both). A reader takes
// the layout from the file itself, so either program reads the other's file correctly.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "designcheck/errors.h"
#include "designcheck/slots.h"

namespace vek::dc {

inline constexpr const char* kPlateGradeFile = "theptam.dat";
inline constexpr const char* kRolledSectionFile = "thepI.dat";
inline constexpr const char* kEccentricityFile = "ldfilt.dat";

inline constexpr int kMaxPlateGrades = 20;
inline constexpr int kRolledSectionCount = 23;

// ---- File layer (double precision, the file's units) ----

// One plate grade as the file holds it: strengths and modulus in kG/cm2.
struct PlateGradeRow {
  std::string Name;
  double R{};   // design strength Rkn
  double Rc{};  // shear strength
  double Fy{};  // yield strength
  double E{};   // modulus of elasticity
};

enum class PlateTableLayout { Library, MemberProgram };

// The yield strength of a grade read from a file without it whose name is no built-in grade's
// (kG/cm2).
inline constexpr double kDefaultYieldStrength = 3000.0;

// The 13 built-in grades: the main program's steel table (common/steelgrades.h) in kG/cm2.
const std::vector<PlateGradeRow>& BuiltInPlateGrades();

// The layout of an open plate grade file: the header's column words when they tell (a column
// "Fy", or the columns without it), otherwise the number of fields of the first data line.
PlateTableLayout DetectPlateTableLayout(const std::string& headerLine,
                                        const std::string& firstDataLine);

// Reads a plate grade file: three header lines, then one grade per line (at most 20; the lines
// after the 20th grade and blank lines at the end are not read). A grade of the library layout
// gets the yield strength of the built-in grade of its name, else kDefaultYieldStrength. False when the file cannot be opened. Throws DamagedTableError
// (rows and layout untouched) for a file without any grade or a grade with a value missing, not
// a number, not finite, not positive or beyond single precision.
bool ReadPlateGradeFile(const std::string& path, std::vector<PlateGradeRow>& rows,
                        PlateTableLayout* layoutFound = nullptr);

// Writes a plate grade file in the given layout; throws DesignIoError when it cannot be written.
void WritePlateGradeFile(const std::string& path, const std::vector<PlateGradeRow>& rows,
                         PlateTableLayout layout);

// One built-in rolled I-section: dimensions h, b, d (web), t (flange), R, r in mm, A in cm2,
// Jx, Jy in cm4, Wx, Wy, Sx in cm3, ix, iy in cm, N (mass) in kg/m.
struct RolledSectionRow {
  std::string_view Name;
  double N, h, b, d, t, R, r, A, Jx, Wx, ix, Sx, Jy, Wy, iy;
};

// The built-in rolled sections, in table order: the sections a run can design or check (the
// main program's section dialogs offer exactly these names).
const std::array<RolledSectionRow, kRolledSectionCount>& BuiltInRolledSections();

// Writes the built-in rolled sections; throws DesignIoError when the file cannot be written.
void WriteRolledSectionFile(const std::string& path);

// The eccentric-compression table: row 1, columns 2..27 the heads m1; column 1, rows 2..22 the
// heads lambda-bar; rows 2..22, columns 2..27 the coefficients phi_e. Row 1, column 1 unused.
template <class Real>
using EccentricityTableOf = Slots<Slots<Real, 27>, 22>;
using EccentricityGrid = EccentricityTableOf<double>;

const EccentricityGrid& BuiltInEccentricityTable();

// Reads the table in free format: 26 heads, then per row 26 coefficients and the row's head, each
// row read from the start of a line. False when the file cannot be opened. Throws
// DamagedTableError (grid untouched) for a file that ends before the last row or a value that is
// not a number, not finite, not positive or beyond single precision.
bool ReadEccentricityFile(const std::string& path, EccentricityGrid& grid);

// Writes the table: the heads on line 1, then one line per row with its coefficients followed by
// its head, every value with three decimals right-aligned in 8 characters. Throws DesignIoError.
void WriteEccentricityFile(const std::string& path, const EccentricityGrid& grid);

// The one line that reports a damaged table: the file, the line and the fault, and that the
// built-in table is written in its place.
std::string DamagedTableText(const DamagedTableError& e);

// Runs one of the readers above: a damaged file is reported (its DamagedTableText) and counts as
// a file that cannot be opened (false), so that the caller writes the built-in table over it.
bool ReadTableOrReport(const std::function<bool()>& read,
                       const std::function<void(const std::string&)>& report);

// ---- The library's tables (single precision) ----

// A plate grade: R, a second strength (equal to R in the built-in table, not read from a file),
// Rc and E, in kG/cm2.
struct KThep {
  std::string Name;
  float R{};
  float R2{};
  float Rc{};
  float E{};
};

// A rolled I-section row (units as RolledSectionRow).
struct ktdtIdh {
  std::string Name;
  float N{}, h{}, b{}, d{}, t{}, R{}, r{}, A{}, Jx{}, Wx{}, ix{}, Sx{}, Jy{}, Wy{}, iy{};
};

using EccentricityTable = EccentricityTableOf<float>;

struct SteelTableSet {
  Slots<KThep, kMaxPlateGrades> PlateGrades;
  std::uint8_t PlateGradeCount{};
  Slots<ktdtIdh, kRolledSectionCount> RolledSections;
  EccentricityTable Eccentricity{};
};

extern SteelTableSet SteelTables;

// The work folder of the steel tables and of the library's marker files: "" for the current
// folder (the default), a folder, or nothing (no work folder: the tables are the built-in ones and
// no file is read or written).
void SetWorkFolder(std::optional<std::string> folder);
// The path of a file of the work folder; nothing when there is no work folder.
std::optional<std::string> WorkFile(std::string_view name);

// Reads "theptam.dat" in the work folder, or sets the 13 built-in grades and writes them (also in
// place of a damaged file, which the run log reports in one line).
void LoadPlateGrades();
// Sets the built-in rolled sections and writes "thepI.dat" in the work folder.
void LoadRolledSections();
// Reads "ldfilt.dat" in the work folder, or sets the built-in table and writes it (also in place of
// a damaged file, which the run log reports in one line).
void LoadEccentricityTable();
// LoadEccentricityTable once per library step: the first call after ForgetEccentricityTable (or
// after the work folder is set) loads the table, later calls keep it. A load that fails is tried
// again by the next call.
void UseEccentricityTable();
// The next UseEccentricityTable reads the file again (each library step starts with this).
void ForgetEccentricityTable();
// Empties all three tables; the work folder becomes the current folder again.
void ResetSteelTables();

}  // namespace vek::dc
