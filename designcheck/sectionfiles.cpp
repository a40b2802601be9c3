#include "designcheck/sectionfiles.h"

#include <string>

#include "common/realformat.h"
#include "common/textfile.h"
#include "designcheck/datamodel.h"
#include "designcheck/steeltables.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

// A size in whole millimetres (half to even), right-aligned in width characters. A size as wide
// as its column or wider gets a blank before it: the readers split the lines at blanks, and a
// depth run into the member number before it would read as another line's sizes.
std::string Size(double v, std::size_t width) {
  const std::string text =
      FormatFixed(0, v * LengthConversionFactor(Lib.LengthUnitCode, kLengthMM));
  return text.size() >= width ? " " + text : PadLeft(text, width);
}

// h, b, tw, tf right-aligned in width characters each, separated by one blank.
std::string Sizes(double h, double b, double tw, double tf, std::size_t width) {
  return Size(h, width) + " " + Size(b, width) + " " + Size(tw, width) + " " + Size(tf, width);
}

std::string Sizes(const PositionRec& p, std::size_t width) {
  return Sizes(p.h, p.b, p.tw, p.tf, width);
}

bool IsRolled(const PositionRec& p) { return p.SectionKind != kSectionWelded; }

// "I" and the name of the position's rolled-section row; "I" alone for a row outside the table.
std::string RolledName(const PositionRec& p) {
  const std::size_t row = p.RolledRow;
  if (row < 1 || row > static_cast<std::size_t>(kRolledSectionCount)) return "I";
  return "I" + SteelTables.RolledSections[row].Name;
}

int PositionCount() {
  return Lib.PositionCount < kMaxPositions ? Lib.PositionCount : kMaxPositions;
}

// A welded position as ".td" gives it: enlarged by its growth factor when the member's
// displacement failed while its capacity held.
PositionRec Grown(const PositionRec& p, bool redesign, bool displacementOk) {
  PositionRec g = p;
  if (!redesign || !Lib.CapacityOk || displacementOk || !(p.HSTD > 0)) return g;
  if (p.GrowthMode == 1 || p.GrowthMode == 3) g.h *= p.HSTD;
  if (p.GrowthMode == 2) g.b *= p.HSTD;
  return g;
}

// The lines of one welded member of ".td": the given positions, the member number on the first.
void WeldedLines(TextFileWriter& w, const Kpt& m, bool column) {
  const int last = PositionCount();
  bool first = true;
  for (int p = 1; p <= last; ++p) {
    if (column && p != 1 && p != last) continue;
    const PositionRec g = column ? Grown(m.Positions[static_cast<std::size_t>(p)],
                                         Lib.DisplacementRedesignColumns, Lib.DxOk)
                                 : Grown(m.Positions[static_cast<std::size_t>(p)],
                                         Lib.DisplacementRedesignBeams, Lib.DyOk);
    w.Line((first ? PadLeft(std::to_string(m.Number), 4) : std::string(4, ' ')) + Sizes(g, 7));
    first = false;
  }
}

// One block of ".td": its header with the count and the lines of its members; nothing when the
// count is 0.
void Block(TextFileWriter& w, const char* header, int count, bool column, bool rolled) {
  if (count == 0) return;
  w.Line(std::string(header) + "   " + std::to_string(count));
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    const PositionRec& p1 = m.Positions[1];
    if ((m.MemberKind != kMemberBeam) != column || IsRolled(p1) != rolled ||
        p1.PositionTask == kTaskNone)
      continue;
    if (rolled)
      w.Line(std::to_string(m.Number) + PadLeft(RolledName(p1), 7));
    else
      WeldedLines(w, m, column);
  }
}

}  // namespace

void WriteSectionSizeFile() {
  Lib.ResultFileOk = true;
  TextFileWriter w;
  for (std::size_t j = 1; j <= Lib.ContinuousMembers.Count(); ++j) {
    const ContinuousMemberRec& c = Lib.ContinuousMembers[j];
    if (c.Station(1).PositionTask == kTaskNone) continue;
    const int n = c.StationCount < kMaxStations ? c.StationCount : kMaxStations;
    auto line = [&](const PositionRec& p) {
      return Sizes(p, 10) + (IsRolled(p) ? PadLeft(RolledName(p), 10) : " " + PadLeft("TH", 10));
    };
    w.Line(PadLeft(std::to_string(c.MemberNumber), 6) + line(c.Station(1)));
    if (n > 1) w.Line(std::string(6, ' ') + line(c.Station(n)));
  }
  if (!w.Commit(CompanionPath(".tdt")).empty()) Lib.ResultFileOk = false;
}

void WriteSectionResultFile() {
  Lib.ResultFileOk = true;
  TextFileWriter w;
  w.Line("KET QUA THIET KE TIET DIEN");
  const int beams = Lib.BeamCount, columns = Lib.ColumnCount;
  const int rolledBeams = Lib.RolledBeamDesignCount, rolledColumns = Lib.RolledColumnDesignCount;
  Block(w, "DAM_DINH_HINH", rolledBeams, false, true);
  Block(w, "DAM_TO_HOP", beams - rolledBeams, false, false);
  Block(w, "COT_DINH_HINH", rolledColumns, true, true);
  Block(w, "COT_TO_HOP", columns - rolledColumns, true, false);
  if (!w.Commit(CompanionPath(".td")).empty()) Lib.ResultFileOk = false;
}

}  // namespace vek::dc
