/*
 * Writes the member force reports from Lib.ContinuousMembers: each report is built line by line in
 * a TextFileWriter, with forces converted to tonnes and moments to tonne-metres, and is committed
 * to its companion path only after the last member; a failed commit throws DesignIoError.
 */
#include "designcheck/forcereports.h"

#include <string>
#include <vector>

#include "common/realformat.h"
#include "common/textfile.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

// A blank and the value with the given decimals, right-aligned in width characters, appended to
// the line.
void Cell(std::string& line, double v, int decimals, std::size_t width) {
  const std::string text = FormatFixed(decimals, v);  // ASCII
  // Right-aligns the text in width when it leaves room for a blank, else adds one blank: "12.34"
  // in 15 gets 10 blanks, while a 15-character number gets one blank and pushes the later columns
  // right.
  line.append(text.size() + 1 < width ? width - text.size() : 1, ' ');
  line += text;
}

// A moment is force times length, so it takes both factors.
double ForceFactor() { return units::ForceConversionFactor(Lib.ForceUnitCode, units::kForceT); }
double LengthFactor() { return units::LengthConversionFactor(Lib.LengthUnitCode, units::kLengthM); }

int LoadCaseCount() {
  return Lib.SchemeLoadCaseCount < kMaxLoadCases ? Lib.SchemeLoadCaseCount : kMaxLoadCases;
}

int StationCountOf(const ContinuousMemberRec& c) {
  // A negative count reports no stations; one above kMaxStations is cut to it.
  return c.StationCount < 0 ? 0 : c.StationCount < kMaxStations ? c.StationCount : kMaxStations;
}

void Commit(const TextFileWriter& w, const std::string& path) {
  // An empty reason means the file was written.
  const std::string why = w.Commit(path);
  if (!why.empty()) throw DesignIoError("cannot write " + path + ": " + why);
}

}  // namespace

void WriteMemberForceReport() {
  const double f = ForceFactor(), lf = LengthFactor();
  TextFileWriter w;
  w.Line(" VEK- KET QUA NOI LUC PHAN TU.");
  w.Line("             -----");
  w.Line("Ten     VT     TH             Q              M              N");
  w.Line(" PT   MCAT    TAI           Tan        Tan*Met            Tan ");
  w.Line();
  std::string line;
  for (std::size_t j = 1; j <= Lib.ContinuousMembers.Count(); ++j) {
    const ContinuousMemberRec& c = Lib.ContinuousMembers[j];
    for (int s : ReportStations(StationCountOf(c))) {
      for (int k = 1; k <= LoadCaseCount(); ++k) {
        line.clear();
        // Only load case 1 fills the first ten columns: the member number and coordinate at
        // station 1, and the coordinate alone at other stations; later load cases leave these
        // columns blank.
        if (k > 1) {
          line.append(10, ' ');
        } else if (s == 1) {
          AppendPadLeft(line, std::to_string(c.MemberNumber), 3);
          AppendPadLeft(line, FormatFixed(2, c.StationCoord(s)), 7);
        } else {
          AppendPadLeft(line, FormatFixed(2, c.StationCoord(s)), 10);
        }
        AppendPadLeft(line, std::to_string(k), 6);
        Cell(line, c.Force(s, k, kQ) * f, 2, 15);
        Cell(line, c.Force(s, k, kM) * lf * f, 2, 15);
        Cell(line, c.Force(s, k, kN) * f, 2, 15);
        w.Line(line);
      }
    }
    w.Line("----------");
  }
  Commit(w, CompanionPath(".nlt"));
}

void WriteCombinedForceReport() {
  // Index 0 is unused, so row r names force set r.
  static const char* const kRowNames[] = {"", "Qln", "Qnn", "Mln", "Mnn", "Nln", "Nnn"};
  const double f = ForceFactor(), lf = LengthFactor();
  TextFileWriter w;
  w.Line("PT    VT   TPTH      Lực cắt       Mô men      Lực dọc         Tổ hợp");
  w.Line("                           Q            M            N               ");
  std::string line, name;
  for (std::size_t j = 1; j <= Lib.ContinuousMembers.Count(); ++j) {
    const ContinuousMemberRec& c = Lib.ContinuousMembers[j];
    w.Line(std::to_string(c.MemberNumber) + "---");
    const int n = StationCountOf(c);
    for (int s = 1; s <= n; ++s) {
      // Only the first, n/2-th and last stations are written, and the first test wins: n = 5 gives
      // stations 1, 2 and 5, while n = 3 gives 1 and 3 and no middle.
      const int code = s == 1 ? 1 : s == n / 2 ? 2 : s == n ? 3 : 0;
      if (code == 0) continue;
      // The middle station has four rows, Qln to Mnn, and a blank N column.
      const int rows = code == 2 ? 4 : 6;
      for (int r = 1; r <= rows; ++r) {
        line.clear();
        if (r == 1) {
          AppendPadLeft(line, std::to_string(code), 2);
          Cell(line, c.StationCoord(s), 2, 6);
          AppendPadLeft(line, kRowNames[r], 7);
        } else {
          AppendPadLeft(line, kRowNames[r], 15);
        }
        Cell(line, c.ForceSet(s, r, kQ) * f, 3, 13);
        Cell(line, c.ForceSet(s, r, kM) * lf * f, 3, 13);
        if (code == 2)
          line.append(13, ' ');
        else
          Cell(line, c.ForceSet(s, r, kN) * f, 3, 13);
        name.assign(1, ' ');
        name += c.SetName(s, r).Get();
        name += '.';
        AppendPadLeft(line, name, 14);
        w.Line(line);
      }
      w.Line();
    }
  }
  Commit(w, CompanionPath(".th"));
}

}  // namespace vek::dc
