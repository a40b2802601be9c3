#include "designcheck/sectionfiles.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "common/platform/files.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "common/units.h"
#include "designcheck/errors.h"
#include "designcheck/datamodel.h"
#include "designcheck/steeltables.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

// The lines of a section file as TextFileWriter writes them (TCVN3, each ending with CR LF), made
// in place: the sizes and numbers are ASCII, which TCVN3 keeps as it is.
class SizeLines {
 public:
  SizeLines()
      : toMillimetres_(units::LengthConversionFactor(Lib.LengthUnitCode, units::kLengthMM)) {}

  void Text(std::string_view ascii) { bytes_ += ascii; }
  void Blanks(std::size_t n) { bytes_.append(n, ' '); }
  // UTF-8 text right-aligned in width characters (PadLeft).
  void PaddedText(std::string_view utf8, std::size_t width) {
    const std::size_t length = Utf8Length(utf8);
    if (length < width) Blanks(width - length);
    bytes_ += Utf8ToTcvn3(utf8);
  }
  void PaddedNumber(long long n, std::size_t width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    PaddedText(std::string_view(digits, static_cast<std::size_t>(end - digits)), width);
  }
  // A size in whole millimetres (half to even), right-aligned in width characters. A size as wide
  // as its column or wider gets a blank before it: the readers split the lines at blanks, and a
  // depth run into the member number before it would read as another line's sizes.
  // (`lead` blanks before it.)
  void Size(double v, std::size_t width, std::size_t lead = 0) {
    const double x = v * toMillimetres_;
    char digits[kWholeNumberChars];
    const std::size_t size = FormatWholeNumber(x, digits);
    if (size == 0) {
      const std::string text = FormatFixed(0, x);
      Blanks(lead + (text.size() >= width ? 1 : width - text.size()));
      bytes_ += text;
      return;
    }
    char field[64];
    const std::size_t pad = lead + (size >= width ? 1 : width - size);
    if (pad + size > sizeof field) {
      Blanks(pad);
      bytes_.append(digits, size);
      return;
    }
    std::memset(field, ' ', pad);
    std::memcpy(field + pad, digits, size);
    bytes_.append(field, pad + size);
  }
  // h, b, tw, tf right-aligned in width characters each, separated by one blank.
  void Sizes(const PositionRec& p, std::size_t width) {
    Size(p.h, width);
    Size(p.b, width, 1);
    Size(p.tw, width, 1);
    Size(p.tf, width, 1);
  }
  void EndLine() { bytes_ += "\r\n"; }
  // Writes the lines; "" on success, else the reason (TextFileWriter::Commit).
  std::string Commit(const std::string& path) const { return WriteFileAtomically(path, bytes_); }

 private:
  double toMillimetres_;
  std::string bytes_;
};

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

// A length (model unit) cut down to whole millimetres, as the section files write it, so that a
// size grown up to a limit stays within it once written.
double WholeMillimetresBelow(double x) {
  const double mm = units::LengthConversionFactor(Lib.LengthUnitCode, units::kLengthMM);
  return mm > 0 ? std::floor(x * mm + 1e-6) / mm : x;
}

// The thinnest plate of the position's list at least t thick; 0 when the list has none (t itself
// without a list).
double ListedPlateAtLeast(const PositionRec& p, double t) {
  const int n = p.ThicknessCount < kMaxThicknesses ? p.ThicknessCount : kMaxThicknesses;
  if (n <= 0) return t;
  for (int i = 0; i < n; ++i)
    if (p.Thicknesses[i] >= t * (1 - 1e-9)) return p.Thicknesses[i];
  return 0;
}

// A welded position as ".td" gives it: enlarged by its growth factor when `grow` (a displacement
// its kind answers for failed while the capacity held: GrowthOfKinds).
// Where the local stability of the member's kind is checked, the grown section keeps within the
// plate limits its last check found: the web of a deeper section (modes 1, 3) and the flange of a
// wider one (mode 2) take the thinnest listed plate that holds the limit; where the list has no
// plate that thick, the depth or width grows only as far as its thickest plate holds the limit.
PositionRec Grown(const PositionRec& p, bool grow, bool local) {
  PositionRec g = p;
  if (!grow || !(p.HSTD > 0)) return g;
  if (p.GrowthMode == 1 || p.GrowthMode == 3) {
    g.h *= p.HSTD;
    if (local && p.WebLimit > 0 && p.tw > 0) {
      const double hw = p.hw + (g.h - p.h);  // the grown web's depth
      if (hw / p.tw > p.WebLimit * (1 + 1e-9)) {
        const double t = ListedPlateAtLeast(p, hw / p.WebLimit);
        if (t > 0) {
          g.tw = static_cast<decltype(g.tw)>(std::max<double>(p.tw, t));
        } else {
          g.tw = static_cast<decltype(g.tw)>(
              std::max<double>(p.tw, p.Thicknesses[p.ThicknessCount - 1]));
          g.h = static_cast<decltype(g.h)>(
              std::max<double>(p.h, WholeMillimetresBelow(p.h + (p.WebLimit * g.tw - p.hw))));
        }
      }
    }
  }
  if (p.GrowthMode == 2) {
    g.b *= p.HSTD;
    if (local && p.FlangeLimit > 0 && p.tf > 0) {
      const double b0 = p.b0 + (g.b - p.b) / 2;  // the grown flange's outstand
      if (b0 / p.tf > p.FlangeLimit * (1 + 1e-9)) {
        const double t = ListedPlateAtLeast(p, b0 / p.FlangeLimit);
        if (t > 0) {
          g.tf = static_cast<decltype(g.tf)>(std::max<double>(p.tf, t));
        } else {
          g.tf = static_cast<decltype(g.tf)>(
              std::max<double>(p.tf, p.Thicknesses[p.ThicknessCount - 1]));
          g.b = static_cast<decltype(g.b)>(
              std::max<double>(p.b, WholeMillimetresBelow(p.b + 2 * (p.FlangeLimit * g.tf - p.b0))));
        }
      }
    }
  }
  return g;
}

// Whether a welded design position of the given kind that a failed displacement would grow by
// its factor (above 1; growth modes 1 to 3) is held at its size: its plate list lets it grow no
// further within its plate limits.
bool HeldAtItsBound(bool columns) {
  const int last = PositionCount();
  const bool local = columns ? Lib.CheckLocalColumns : Lib.CheckLocalBeams;
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    if ((m.MemberKind != kMemberBeam) != columns) continue;
    for (int k = 1; k <= last; ++k) {
      if (columns && k != 1 && k != last) continue;
      const PositionRec& p = m.Positions[static_cast<std::size_t>(k)];
      if (IsRolled(p) || p.PositionTask != kTaskDesign || !(p.HSTD > 1) || p.GrowthMode < 1 ||
          p.GrowthMode > 3)
        continue;
      const PositionRec g = Grown(p, true, local);
      if (p.GrowthMode == 2 ? !(g.b > p.b) : !(g.h > p.h)) return true;
    }
  }
  return false;
}

// Which kinds the failed displacements grow (with the capacity held and the kind's redesign on):
// the columns when DX fails, the beams when DY fails; and the other kind too where some member of
// the kind that answers for the failed limit is held at its bound, since the frame's stiffness
// then has to come from the other members (a ridge's sag falls with stiffer columns as well, a
// sway with stiffer rafters).
struct KindGrowth {
  bool Columns = false, Beams = false;
};
KindGrowth GrowthOfKinds(bool asThoughAllHeld = false) {
  KindGrowth g;
  // (A pass that gave back a narrowing for its displacements grows nothing else for them.)
  if (!asThoughAllHeld && (!Lib.CapacityOk || !Lib.GivenBackElements.empty())) return g;
  const bool dx = !Lib.DxOk && Lib.AllowedDx > kDisplacementLimitFloor;
  const bool dy = !Lib.DyOk && Lib.AllowedDy > kDisplacementLimitFloor;
  g.Columns = Lib.DisplacementRedesignColumns && (dx || (dy && HeldAtItsBound(false)));
  g.Beams = Lib.DisplacementRedesignBeams && (dy || (dx && HeldAtItsBound(true)));
  return g;
}

// The lines of one welded member of ".td": the given positions, the member number on the first.
void WeldedLines(SizeLines& w, const Kpt& m, bool column, const KindGrowth& growth) {
  const int last = PositionCount();
  bool first = true;
  for (int p = 1; p <= last; ++p) {
    if (column && p != 1 && p != last) continue;
    const PositionRec g = Grown(m.Positions[static_cast<std::size_t>(p)],
                                column ? growth.Columns : growth.Beams,
                                column ? Lib.CheckLocalColumns : Lib.CheckLocalBeams);
    if (first)
      w.PaddedNumber(m.Number, 4);
    else
      w.Blanks(4);
    w.Sizes(g, 7);
    w.EndLine();
    first = false;
  }
}

// One block of ".td": its header with the count and the lines of its members; nothing when the
// count is 0.
void Block(SizeLines& w, const char* header, int count, bool column, bool rolled,
           const KindGrowth& growth) {
  if (count == 0) return;
  w.Text(header);
  w.Blanks(3);
  w.Text(std::to_string(count));
  w.EndLine();
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    const PositionRec& p1 = m.Positions[1];
    if ((m.MemberKind != kMemberBeam) != column || IsRolled(p1) != rolled ||
        p1.PositionTask == kTaskNone)
      continue;
    if (rolled) {
      w.Text(std::to_string(m.Number));
      w.PaddedText(RolledName(p1), 7);
      w.EndLine();
    } else {
      WeldedLines(w, m, column, growth);
    }
  }
}

}  // namespace

double DisplacementGrowthVolume() {
  const KindGrowth growth = GrowthOfKinds(true);
  const int last = PositionCount();
  const auto area = [](const PositionRec& p) {
    return 2.0 * p.b * p.tf + (p.h - 2.0 * p.tf) * p.tw;
  };
  double volume = 0;
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    const bool column = m.MemberKind != kMemberBeam;
    if (!(column ? growth.Columns : growth.Beams)) continue;
    double added = 0;
    int count = 0;
    for (int k = 1; k <= last; ++k) {
      if (column && k != 1 && k != last) continue;
      const PositionRec& p = m.Positions[static_cast<std::size_t>(k)];
      if (IsRolled(p) || p.PositionTask != kTaskDesign) continue;
      added += area(Grown(p, true, column ? Lib.CheckLocalColumns : Lib.CheckLocalBeams)) - area(p);
      ++count;
    }
    if (count > 0) volume += added / count * m.Length;
  }
  return volume;
}

void WriteSectionSizeFile() {
  Lib.ResultFileOk = true;
  SizeLines w;
  for (std::size_t j = 1; j <= Lib.ContinuousMembers.Count(); ++j) {
    const ContinuousMemberRec& c = Lib.ContinuousMembers[j];
    if (c.Station(1).PositionTask == kTaskNone) continue;
    const int n = c.StationCount < kMaxStations ? c.StationCount : kMaxStations;
    auto line = [&](const PositionRec& p) {
      w.Sizes(p, 10);
      if (IsRolled(p)) {
        w.PaddedText(RolledName(p), 10);
      } else {
        w.Blanks(1);
        w.PaddedText("TH", 10);
      }
      w.EndLine();
    };
    w.PaddedNumber(c.MemberNumber, 6);
    line(c.Station(1));
    if (n > 1) {
      w.Blanks(6);
      line(c.Station(n));
    }
  }
  // A file not written fails the step, its reason said: the passes never read an older one.
  if (const std::string why = w.Commit(CompanionPath(".tdt")); !why.empty()) {
    Lib.ResultFileOk = false;
    FailUnlessWritten(why);
  }
}

void WriteSectionResultFile() {
  Lib.ResultFileOk = true;
  SizeLines w;
  w.Text("KET QUA THIET KE TIET DIEN");
  w.EndLine();
  const int beams = Lib.BeamCount, columns = Lib.ColumnCount;
  const int rolledBeams = Lib.RolledBeamDesignCount, rolledColumns = Lib.RolledColumnDesignCount;
  const KindGrowth growth = GrowthOfKinds();
  Block(w, "DAM_DINH_HINH", rolledBeams, false, true, growth);
  Block(w, "DAM_TO_HOP", beams - rolledBeams, false, false, growth);
  Block(w, "COT_DINH_HINH", rolledColumns, true, true, growth);
  Block(w, "COT_TO_HOP", columns - rolledColumns, true, false, growth);
  // A file not written fails the step, its reason said: the passes never read an older one.
  if (const std::string why = w.Commit(CompanionPath(".td")); !why.empty()) {
    Lib.ResultFileOk = false;
    FailUnlessWritten(why);
  }
}

}  // namespace vek::dc
