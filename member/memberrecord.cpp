/*
 * Holds the member program's globals and clears them through a registered reset hook. It loads the
 * steel grade, rolled section and buckling tables; when a file cannot be read it falls back to
 * built-in data and writes that data to the work folder. It also picks each design step's plate
 * thickness from the record's thickness list.
 */
#include "member/memberrecord.h"

#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/userfiles.h"

namespace vek::member {

MemberRecord Member;
std::uint8_t CodeIndex = 0;
std::uint8_t MemberKind = 1;
std::uint8_t LengthUnit = 1;
std::uint8_t ForceUnit = 1;
std::vector<KThep> SteelGrades;
std::array<ktdtIdh, kRolledRows> RolledSections;
dc::EccentricityGrid BucklingTable{};
bool InputOk = false;
bool ReportOk = false;
std::string ReportFileName;

namespace {

void ResetMemberProgram() {
  Member = MemberRecord{};
  CodeIndex = 0;
  MemberKind = 1;
  LengthUnit = 1;
  ForceUnit = 1;
  SteelGrades.clear();
  RolledSections = {};
  BucklingTable = {};
  InputOk = false;
  ReportOk = false;
  ReportFileName.clear();
}

// Registering during static initialisation hooks the reset into the shared state reset; the flag
// exists only so the call is made.
[[maybe_unused]] const bool kMemberProgramReset = RegisterStateReset(&ResetMemberProgram);

}  // namespace

std::string WorkFile(const std::string& name) { return WritableDataFile(name); }

void ReadSteelPlateTable() {
  const std::string path = DataFileToRead(dc::kPlateGradeFile);
  std::vector<dc::PlateGradeRow> rows;
  const bool read =
      dc::ReadTableOrReport([&] { return dc::ReadPlateGradeFile(path, rows); }, ShowMessageBox);
  if (!read) rows = dc::BuiltInPlateGrades();
  SteelGrades.clear();
  for (const dc::PlateGradeRow& r : rows) {
    // Grades past kMaxSteelGrades are dropped, since the count is the vector's size.
    if (SteelGradeCount() >= kMaxSteelGrades) break;
    KThep g;
    g.Name = r.Name;
    // The file is in kG/cm2 and 1 kG/cm2 is 10 T/m2, so 2100 kG/cm2 becomes 21000 T/m2.
    g.Rkn = r.R * 10;
    g.Rc = r.Rc * 10;
    g.Fy = r.Fy * 10;
    g.E = r.E * 10;
    // Only built-in rows set Rkn2; grades read from the file keep it 0.
    if (!read) g.Rkn2 = g.Rkn;
    SteelGrades.push_back(g);
  }
  // The built-in table is written out only when it was used, so a later run can read it.
  if (!read)
    dc::WritePlateGradeFile(WorkFile(dc::kPlateGradeFile), rows, dc::PlateTableLayout::MemberProgram);
}

void BuildRolledSectionTable() {
  const auto& rows = dc::BuiltInRolledSections();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const dc::RolledSectionRow& s = rows[i];
    RolledSections[i] = ktdtIdh{std::string(s.Name), s.N, s.h, s.b, s.d, s.t, s.R, s.r, s.A,
                                s.Jx, s.Wx, s.ix, s.Sx, s.Jy, s.Wy, s.iy};
  }
  dc::WriteRolledSectionFile(WorkFile(dc::kRolledSectionFile));
}

void ReadBucklingTable() {
  const std::string path = DataFileToRead(dc::kEccentricityFile);
  if (!dc::ReadTableOrReport([&] { return dc::ReadEccentricityFile(path, BucklingTable); },
                             ShowMessageBox)) {
    BucklingTable = dc::BuiltInEccentricityTable();
    dc::WriteEccentricityFile(WorkFile(dc::kEccentricityFile), BucklingTable);
  }
}

double ChoosePlateThickness(double tw, double b, double h, std::uint8_t growthRule,
                            const double* thicknesses, int count, bool isColumn) {
  double t = tw;
  // For a beam with growth rule 1 and H = 0.5, the bound is 0.018 x 0.5 = 0.009. A web of 0.008 is
  // raised to 0.009 before the list is searched.
  const double bound = growthRule == 2 ? (isColumn ? 0.0429 : 0.04) * b
                                       : (isColumn ? 0.015 : 0.018) * h;
  if (bound > t) t = bound;
  // The end tests and the search expect the list in ascending order.
  if (t <= thicknesses[0]) return thicknesses[0];
  if (t >= thicknesses[count - 1]) return thicknesses[count - 1];
  for (int i = 0; i < count; ++i)
    if (thicknesses[i] >= t) return thicknesses[i];
  return thicknesses[count - 1];
}

double ChoosePlateThickness(const MemberRecord& m, bool isColumn) {
  // The count is clamped to 1..40, so an empty list still returns Thicknesses[0].
  const int n = m.ThicknessCount < 1 ? 1
                : m.ThicknessCount > kMaxPlateThicknesses ? kMaxPlateThicknesses
                                                          : m.ThicknessCount;
  return ChoosePlateThickness(m.Dtb, m.B, m.H, m.GrowthRule, m.Thicknesses.data(), n, isColumn);
}

}  // namespace vek::member
