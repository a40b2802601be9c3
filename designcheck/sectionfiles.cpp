#include "designcheck/sectionfiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/files.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "common/units.h"
#include "designcheck/errors.h"
#include "designcheck/narrowing.h"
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

// The growth for a displacement the pass before made, per kind (0 columns, 1 beams): the
// displacement over its limit it grew for and the stiffness factor it took (0: none), from its
// record (DisplacementGrowthBefore).
double growthRatioBefore[2]{}, growthStiffnessBefore[2]{};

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

// The second moment of area of a welded I-section about its major axis.
double MajorAxisI(double h, double b, double tf, double tw) {
  const double hw = h - 2 * tf, arm = (h - tf) / 2;
  return b * tf * tf * tf / 6 + 2 * b * tf * arm * arm + tw * hw * hw * hw / 12;
}
double MajorAxisI(const PositionRec& p) { return MajorAxisI(p.h, p.b, p.tf, p.tw); }

double Area(const PositionRec& p) { return 2.0 * p.b * p.tf + (p.h - 2.0 * p.tf) * p.tw; }

// The most a size is grown for a displacement in one pass (a bound on the search below).
constexpr double kMostGrowth = 3;

// The part of its web's limit a section deepened for a displacement keeps within: the limit its
// last check found falls as the deeper section's stresses rise, and a web grown up to it in one
// pass would fail the next check by a little, with no thicker plate to mend it (the search never
// makes a section shallower).
constexpr double kWebLimitKept = 0.97;

// A position of growth modes 1 and 3 deepened until its second moment of area reaches `target`:
// whole millimetres deeper, its web thickened to the thinnest listed plate that holds
// kWebLimitKept of the web's limit (`local`); it stops where no listed plate holds it (the depth
// the thickest plate allows) or at kMostGrowth times its depth.
PositionRec DeeperFor(const PositionRec& p, double target, bool local) {
  const double mm = units::LengthConversionFactor(units::kLengthMM, Lib.LengthUnitCode);
  const double limit = kWebLimitKept * p.WebLimit;
  PositionRec g = p;
  const double start = std::floor(p.h / mm + 1e-6);
  for (int k = 1; (start + k) * mm <= kMostGrowth * p.h; ++k) {
    const double h = (start + k) * mm, hw = p.hw + (h - p.h);
    double tw = p.tw;
    if (local && limit > 0 && p.tw > 0 && hw / p.tw > limit * (1 + 1e-9)) {
      tw = ListedPlateAtLeast(p, hw / limit);
      if (!(tw > 0)) break;  // no listed web holds the limit this deep
      tw = std::max<double>(tw, p.tw);
    }
    g.h = static_cast<float>(h);
    g.tw = static_cast<float>(tw);
    if (MajorAxisI(g) >= target) break;
  }
  return g;
}

// A position of growth mode 2 (its depth fixed) widened or given thicker flanges until its second
// moment of area reaches `target`: for its flange thickness and each thicker listed plate, the
// least width (whole millimetres, never narrower) that reaches it with the flange outstand within
// its limit (`local`); the lightest of those, or where none reaches it, the stiffest.
PositionRec WiderFor(const PositionRec& p, double target, bool local) {
  const double mm = units::LengthConversionFactor(units::kLengthMM, Lib.LengthUnitCode);
  std::vector<double> plates{p.tf};
  const int n = std::min<int>(p.ThicknessCount, kMaxThicknesses);
  for (int i = 0; i < n; ++i)
    if (p.Thicknesses[i] > p.tf * (1 + 1e-9)) plates.push_back(p.Thicknesses[i]);
  PositionRec best = p;
  bool reached = false;
  for (const double tf : plates) {
    PositionRec g = p;
    g.tf = static_cast<float>(tf);
    const auto holds = [&](double b) {
      return !local || !(p.FlangeLimit > 0) || (p.b0 + (b - p.b) / 2) / tf <= p.FlangeLimit * (1 + 1e-9);
    };
    if (!holds(p.b)) continue;
    const double start = std::floor(p.b / mm + 1e-6);
    for (int k = 0; MajorAxisI(g) < target && (start + k + 1) * mm <= kMostGrowth * p.b; ++k) {
      const double b = (start + k + 1) * mm;
      if (!holds(b)) break;
      g.b = static_cast<float>(b);
    }
    const bool reaches = MajorAxisI(g) >= target;
    if (reaches && (!reached || Area(g) < Area(best))) best = g;
    if (!reached && !reaches && MajorAxisI(g) > MajorAxisI(best)) best = g;
    reached = reached || reaches;
  }
  return best;
}

// A welded position as ".td" gives it: where `grow` (a displacement its kind answers for failed
// while the capacity held: GrowthOfKinds), grown for the stiffness factor `stiffness` its
// displacement asks (DisplacementStiffness): its second moment of area raised by that factor, in
// depth (growth modes 1, 3) or in width or a thicker listed flange, the lighter (mode 2); by its
// growth factor alone where no factor is known. Where the local stability of the member's kind is
// checked, the grown section keeps within the plate limits its last check found: the web of a
// deeper section (modes 1, 3) and the flange of a wider one (mode 2) take the thinnest listed
// plate that holds the limit; where the list has no plate that thick, the depth or width grows
// only as far as its thickest plate holds the limit.
PositionRec Grown(const PositionRec& p, bool grow, bool local, double stiffness = 0) {
  PositionRec g = p;
  if (!grow || !(p.HSTD > 0)) return g;
  if (p.HSTD > 1 && stiffness > 1 && p.GrowthMode >= 1 && p.GrowthMode <= 3 && p.h > 0 &&
      p.b > 0 && p.tf > 0) {
    const double target = stiffness * MajorAxisI(p);
    return p.GrowthMode == 2 ? WiderFor(p, target, local) : DeeperFor(p, target, local);
  }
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
      const PositionRec g = Grown(p, true, local, p.HSTD * p.HSTD);
      if (!(MajorAxisI(g) > MajorAxisI(p) * (1 + 1e-9))) return true;
    }
  }
  return false;
}

// Which kinds the failed displacements grow (with the capacity held and the kind's redesign on):
// the columns when DX fails, the beams when DY fails; and the other kind too where some member of
// the kind that answers for the failed limit is held at its bound, since the frame's stiffness
// then has to come from the other members (a ridge's sag falls with stiffer columns as well, a
// sway with stiffer rafters). Each kind with the stiffness factor its displacement asks
// (DisplacementStiffness of the largest ratio of the limits it grows for).
struct KindGrowth {
  bool Columns = false, Beams = false;
  double ColumnRatio = 0, BeamRatio = 0;
  double ColumnStiffness = 0, BeamStiffness = 0;
};

// The stiffness one growth step of the kind's design types gives (HSTD^2: Ix grows about with the
// square of the depth), the largest over its welded design positions; 0 without one.
double GrowthStepStiffness(bool columns) {
  double step = 0;
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    if ((m.MemberKind != kMemberBeam) != columns) continue;
    for (int k = 1; k <= PositionCount(); ++k) {
      const PositionRec& p = m.Positions[static_cast<std::size_t>(k)];
      if (p.PositionTask == kTaskDesign && !IsRolled(p) && p.HSTD > 1)
        step = std::max(step, static_cast<double>(p.HSTD) * p.HSTD);
    }
  }
  return step;
}
KindGrowth GrowthOfKinds(bool asThoughAllHeld = false) {
  KindGrowth g;
  // (A pass that gave back a narrowing for its displacements grows nothing else for them.)
  if (!asThoughAllHeld && (!Lib.CapacityOk || !Lib.GivenBackElements.empty())) return g;
  const bool dx = !Lib.DxOk && Lib.AllowedDx > kDisplacementLimitFloor;
  const bool dy = !Lib.DyOk && Lib.AllowedDy > kDisplacementLimitFloor;
  const bool beamHeld = dy && HeldAtItsBound(false), columnHeld = dx && HeldAtItsBound(true);
  g.Columns = Lib.DisplacementRedesignColumns && (dx || beamHeld);
  g.Beams = Lib.DisplacementRedesignBeams && (dy || columnHeld);
  const double rx = DisplacementOverLimit(true), ry = DisplacementOverLimit(false);
  g.ColumnRatio = std::max(dx ? rx : 0.0, beamHeld ? ry : 0.0);
  g.BeamRatio = std::max(dy ? ry : 0.0, columnHeld ? rx : 0.0);
  const auto stiffness = [](int kind, double r, double step) {
    return DisplacementStiffness(r, growthRatioBefore[kind], growthStiffnessBefore[kind], step);
  };
  g.ColumnStiffness = stiffness(0, g.ColumnRatio, GrowthStepStiffness(true));
  g.BeamStiffness = stiffness(1, g.BeamRatio, GrowthStepStiffness(false));
  // Both kinds grown in one pass stiffen the whole frame, each displacement carried by them all:
  // each kind by its own ratio, no more (by ratio^1.5 each, the frame went a third or more below
  // its limits).
  if (g.Columns && g.Beams) {
    g.ColumnStiffness = std::min(g.ColumnStiffness, g.ColumnRatio > 1 ? g.ColumnRatio : 0.0);
    g.BeamStiffness = std::min(g.BeamStiffness, g.BeamRatio > 1 ? g.BeamRatio : 0.0);
  }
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
                                column ? Lib.CheckLocalColumns : Lib.CheckLocalBeams,
                                column ? growth.ColumnStiffness : growth.BeamStiffness);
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

double DisplacementStiffness(double ratio, double ratioBefore, double stiffnessBefore,
                             double step) {
  if (!(ratio > 1)) return 0.0;
  if (!(ratioBefore > 1) || !(stiffnessBefore > 1)) return std::pow(ratio, 1.5);
  // The part of the displacement the grown members carry, from what their last growth did.
  const double phi = (1 - ratio / ratioBefore) / (1 - 1 / stiffnessBefore);
  const double rest = 1 / ratio - 1 + phi;
  if (!(phi >= kLeastCarriedPart) || !(rest > 0)) return step;
  return std::clamp(phi / rest, 1.0, kMostStiffening);
}

void RecordDisplacementGrowth() {
  const KindGrowth growth = GrowthOfKinds();
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    const bool column = m.MemberKind != kMemberBeam;
    const double stiffness = column ? growth.ColumnStiffness : growth.BeamStiffness;
    if (!(column ? growth.Columns : growth.Beams) || !(stiffness > 1)) continue;
    const double ratio = column ? growth.ColumnRatio : growth.BeamRatio;
    if (std::any_of(Lib.Searched.begin(), Lib.Searched.end(),
                    [&](const VekSearchedElement& s) { return s.element == m.Number; }))
      continue;
    VekSearchedElement s{m.Number, stiffness, 0};
    (column ? s.dxBefore : s.dyBefore) = ratio;
    Lib.Searched.push_back(s);
  }
}

void DisplacementGrowthBefore(const std::vector<VekSearchedElement>& before) {
  for (int k = 0; k < 2; ++k) growthRatioBefore[k] = growthStiffnessBefore[k] = 0;
  for (const VekSearchedElement& s : before) {
    if (s.narrowedFrom > 0 || s.heldAt > 0 || s.failedAt > 0 || !(s.ratio > 1)) continue;
    const int kind = s.dxBefore > 0 ? 0 : s.dyBefore > 0 ? 1 : -1;
    if (kind < 0) continue;
    growthRatioBefore[kind] = std::max(growthRatioBefore[kind], kind == 0 ? s.dxBefore : s.dyBefore);
    growthStiffnessBefore[kind] = std::max(growthStiffnessBefore[kind], s.ratio);
  }
}

double DisplacementGrowthVolume() {
  const KindGrowth growth = GrowthOfKinds(true);
  const int last = PositionCount();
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
      added += Area(Grown(p, true, column ? Lib.CheckLocalColumns : Lib.CheckLocalBeams,
                          column ? growth.ColumnStiffness : growth.BeamStiffness)) -
               Area(p);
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
