#include "designcheck/designinput.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/globalstate.h"
#include "common/realformat.h"
#include "common/thuvien.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/linefile.h"
#include "designcheck/steeltables.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

// The record the design input lines fill one after the other: a line sets every key its reader
// reads and leaves the other fields as the earlier lines left them.
PositionRec Working;

void ResetWorkingRecord() { Working = PositionRec{}; }
[[maybe_unused]] const bool kWorkingRecordReset = RegisterStateReset(&ResetWorkingRecord);

// Opens the design input. The run writes it whole, ending with the line "KET THUC": a file
// without a line, or without its last line, is cut short and fails rather than leave members
// without their data.
void OpenDesignInput(LineFile& f) {
  if (!f.Open(Lib.TatPath)) throw DesignIoError("cannot open the design input " + Lib.TatPath);
  std::size_t last = f.Count();
  while (last > 0 && f.Upper(last - 1).empty()) --last;
  if (last == 0) FailInput(f.Path() + ": the design input is empty");
  if (f.FindEqual("KET THUC") == LineFile::npos)
    FailInput(f.Where(last - 1) +
              ": the design input ends before its last line KET THUC (the file is cut short)");
}

// The real of a keyed item: nothing when the line has no such item (its default applies); a value
// that is not a number (text, NAN, INF, or nothing after the key) fails naming the line.
std::optional<double> KeyReal(const LineFile& f, std::size_t i, const std::string& line,
                              std::string_view key) {
  if (!HasKey(line, key)) return std::nullopt;
  const std::string text = KeyValue(line, key);
  const auto v = ParseReal(text);
  if (!v)
    FailInput(f.Where(i) + ": " + std::string(key) + text + ": \"" + text + "\" is not a number");
  return v;
}

// The items of a keyed list, each a number (see KeyReal); empty when the line has no such item.
std::vector<double> KeyReals(const LineFile& f, std::size_t i, const std::string& line,
                             std::string_view key) {
  std::vector<double> values;
  if (!HasKey(line, key)) return values;
  const std::string text = KeyValue(line, key);
  for (const std::string& item : ListItems(text, ',')) {
    const auto v = ParseReal(item);
    if (!v)
      FailInput(f.Where(i) + ": " + std::string(key) + text + ": \"" + item + "\" is not a number");
    values.push_back(*v);
  }
  if (values.empty()) FailInput(f.Where(i) + ": " + std::string(key) + " is followed by no number");
  return values;
}

// A whole number of the continuous members or the corner nodes; text fails naming the line.
std::int64_t WholeNumber(const LineFile& f, std::size_t i, const std::string& text,
                         std::string_view what) {
  const auto n = IntOf(text);
  if (!n)
    FailInput(f.Where(i) + ": " + std::string(what) + " \"" + text + "\" is not a whole number");
  return *n;
}

// The data lines after line `head`: trimmed and upper-cased, "*" and empty lines skipped, up to
// the next section word or the end of the file.
template <class Fn>
void ForEachDataLine(const LineFile& f, std::size_t head, Fn fn) {
  for (std::size_t i = head + 1; i < f.Count(); ++i) {
    const std::string line = f.Upper(i);
    if (line.empty() || line == "*") continue;
    if (IsKeywordLine(line)) break;
    fn(i, line);
  }
}

// The designation: the text before the first blank ("" without a blank).
std::string DesignationOf(const std::string& line) {
  const auto p = line.find(' ');
  return p == std::string::npos ? std::string() : line.substr(0, p);
}

enum class LineKind { TcvnDesign, AiscDesign, TcvnCheck, AiscCheck };

// The row of the rolled-section table named by an upper-cased name; 0 when none carries it.
std::uint8_t RolledRowByName(const std::string& name) {
  for (int row = 1; row <= kRolledSectionCount; ++row)
    if (UpperAscii(SteelTables.RolledSections[row].Name) == name)
      return static_cast<std::uint8_t>(row);
  return 0;
}

// The section kind of an AISC design line follows its design type "TD=": "ITH" designs a welded
// section; "I" and the name of a rolled section designs from the rolled-section table, starting at
// that section (at the table's first row when the name is not in it). A line without a design
// type designs a rolled section when it is a beam line; a column line keeps the kind of the line
// before it.
void ReadAiscSectionKind(const std::string& line, bool beam) {
  const std::string td = KeyValue(line, "TD=");
  const std::string kind = td.substr(0, td.find(','));
  if (kind.empty()) {
    if (beam) Working.SectionKind = kSectionRolled;
  } else if (kind.size() > 1 && kind[0] == 'I' && kind != "ITH") {
    Working.SectionKind = kSectionRolled;
    Working.RolledRow = RolledRowByName(kind.substr(1));
  } else {
    Working.SectionKind = kSectionWelded;
    Working.RolledRow = 0;
  }
}

// Sets the working record from one beam (kind 0) or column (kind 1) line (line i of f).
void ReadLine(const LineFile& f, std::size_t i, LineKind lk, std::uint8_t kind,
              const std::string& line) {
  const bool design = lk == LineKind::TcvnDesign || lk == LineKind::AiscDesign;
  const bool tcvn = lk == LineKind::TcvnDesign || lk == LineKind::TcvnCheck;
  const bool beam = kind == kMemberBeam;

  // Both effective-length factors: one left out would leave its buckling length 0.
  const std::vector<double> mu = KeyReals(f, i, line, "MUY=");
  if (mu.size() == 1)
    FailInput(f.Where(i) + ": MUY= gives one effective-length factor; it needs two");
  float mu1 = mu.size() >= 1 ? static_cast<float>(mu[0]) : 0.0f;
  float mu2 = mu.size() >= 2 ? static_cast<float>(mu[1]) : 0.0f;
  if (tcvn && beam) {
    if (std::fabs(mu1) <= 1e-5f) mu1 = 1;
    if (std::fabs(mu2) <= 1e-5f) mu2 = 1;
  }
  Working.mu1 = mu1;
  Working.mu2 = mu2;
  // A line without a working-condition factor works with 1.
  const auto gm = KeyReal(f, i, line, "GM=");
  Working.gammaC = gm ? static_cast<float>(*gm) : 1.0f;
  Working.PositionTask = design ? kTaskDesign : kTaskCheck;
  if (lk == LineKind::TcvnDesign) Working.SectionKind = kSectionWelded;
  if (lk == LineKind::AiscDesign) ReadAiscSectionKind(line, beam);
  if (!design) return;

  float hstd = static_cast<float>(KeyReal(f, i, line, "HSTD=").value_or(0.0));
  if (tcvn ? hstd < 1 : hstd == 0) hstd = 1;
  Working.HSTD = hstd;

  const std::vector<std::string> ktk = ListItems(KeyValue(line, "KTK="), ',');
  if (HasKey(line, "KTK=") && ktk.empty())
    FailInput(f.Where(i) + ": KTK= is followed by no growth mode");
  const auto mode =
      ktk.empty() ? std::nullopt : std::optional(WholeNumber(f, i, ktk[0], "the growth mode"));
  Working.GrowthMode = mode && *mode >= 0 && *mode <= 255 ? static_cast<std::uint8_t>(*mode) : 0;
  std::optional<double> fixedValue;
  if (ktk.size() >= 2) {
    fixedValue = ParseReal(ktk[1]);
    if (!fixedValue)
      FailInput(f.Where(i) + ": KTK=" + KeyValue(line, "KTK=") + ": \"" + ktk[1] +
                "\" is not a number");
  }
  if ((Working.GrowthMode == 2 || Working.GrowthMode == 3) && !fixedValue)
    FailInput(f.Where(i) + ": KTK=" + KeyValue(line, "KTK=") + ": growth mode " +
              std::to_string(Working.GrowthMode) + " needs its fixed " +
              (Working.GrowthMode == 2 ? "depth" : "width") + " after the comma");
  const float fixed = fixedValue ? static_cast<float>(*fixedValue) : 0.0f;
  if (Working.GrowthMode == 2) Working.FixedDepth = fixed;
  if (Working.GrowthMode == 3) Working.FixedWidth = fixed;

  // Plate thicknesses in millimetres, kept in the model's length unit.
  const double mm = LengthConversionFactor(kLengthMM, Lib.LengthUnitCode);
  const std::string cdt = KeyValue(line, "CDT=");
  for (float& t : Working.Thicknesses) t = 0;
  Working.ThicknessCount = 0;
  if (cdt == "TC") {
    for (int k = 1; k <= kMaxThicknesses; ++k)
      Working.Thicknesses[Working.ThicknessCount++] = static_cast<float>(k * mm);
  } else {
    for (const std::string& item : ListItems(cdt, ',')) {
      if (Working.ThicknessCount >= kMaxThicknesses) break;
      const auto t = ParseReal(item);
      if (!t || !(*t > 0))
        FailInput(f.Where(i) + ": CDT=" + cdt + ": \"" + item +
                  "\" is not a plate thickness (a positive number of millimetres)");
      Working.Thicknesses[Working.ThicknessCount++] = static_cast<float>(*t * mm);
    }
    if (HasKey(line, "CDT=") && Working.ThicknessCount == 0)
      FailInput(f.Where(i) + ": CDT= is followed by no plate thickness");
  }

  if (lk == LineKind::TcvnDesign) {
    Working.TLBH = KeyReal(f, i, line, "TLBH=").value_or(0.0);
    Working.TLDCH = KeyReal(f, i, line, "TLDCH=").value_or(0.0);
    Working.TLDBH = KeyReal(f, i, line, "TLDBH=").value_or(0.0);
  }
}

// The beam lines after the first line holding beamWord, then the column lines after the first
// line holding columnWord.
void ReadMemberLines(const LineFile& f, LineKind lk, std::string_view beamWord,
                     std::string_view columnWord) {
  const std::pair<std::string_view, std::uint8_t> blocks[] = {{beamWord, kMemberBeam},
                                                              {columnWord, kMemberColumn}};
  for (const auto& [word, kind] : blocks) {
    const std::size_t head = f.FindContaining(word);
    if (head == LineFile::npos) continue;
    ForEachDataLine(f, head, [&](std::size_t i, const std::string& line) {
      ReadLine(f, i, lk, kind, line);
      ApplyToMembers(2, kind, Working, DesignationOf(line));
    });
  }
}

// The code line after the problem's heading: the first line that is neither "*" nor empty; ""
// when the file ends first.
std::optional<std::string> CodeLine(const LineFile& f, std::size_t head) {
  for (std::size_t i = head + 1; i < f.Count(); ++i) {
    const std::string line = f.Upper(i);
    if (!line.empty() && line != "*") return line;
  }
  return std::nullopt;
}

}  // namespace

void ApplyToMembers(int mode, std::uint8_t kind, const PositionRec& working,
                    const std::string& designation) {
  std::vector<std::uint16_t> named;
  if (designation == "TC") {
    for (std::size_t i = 1; i <= Lib.Members.Count(); ++i)
      named.push_back(static_cast<std::uint16_t>(i));
  } else if (designation.find("DEN") == std::string::npos) {
    for (const std::string& item : ListItems(designation, ',')) {
      const auto n = IntOf(item);
      std::uint16_t index = 0;
      if (n && *n >= 0 && *n <= 65535 && FindMemberByNumber(static_cast<std::int32_t>(*n), index))
        named.push_back(index);
    }
  }
  const int positions = Lib.PositionCount < kMaxPositions ? Lib.PositionCount : kMaxPositions;
  for (std::uint16_t index : named) {
    Kpt& m = Lib.Members[index];
    if (mode == 1) {
      for (int p = 1; p <= positions; ++p) {
        PositionRec& pos = m.Positions[p];
        pos.E = working.E;
        pos.R = working.R;
        pos.Rc = working.Rc;
        pos.Fy = working.Fy;
        pos.HSPX = working.HSPX;
      }
      continue;
    }
    m.MemberKind = kind;
    for (int p = 1; p <= positions; ++p) {
      PositionRec& pos = m.Positions[p];
      pos.MemberKindCopy = kind;
      pos.SectionKind = working.SectionKind;
      pos.RolledRow = working.RolledRow;
      pos.mu1 = working.mu1;
      pos.mu2 = working.mu2;
      pos.gammaC = working.gammaC;
      pos.PositionTask = working.PositionTask;
      pos.GrowthMode = working.GrowthMode;
      pos.FixedDepth = working.FixedDepth;
      pos.FixedWidth = working.FixedWidth;
      pos.HSTD = working.HSTD;
      pos.ThicknessCount = working.ThicknessCount;
      for (int k = 0; k < kMaxThicknesses; ++k) pos.Thicknesses[k] = working.Thicknesses[k];
      pos.TLBH = working.TLBH;
      pos.TLDCH = working.TLDCH;
      pos.TLDBH = working.TLDBH;
    }
    const bool rolledDesign =
        working.SectionKind != kSectionWelded && working.PositionTask == kTaskDesign;
    if (kind == kMemberColumn) {
      ++Lib.ColumnCount;
      if (rolledDesign) ++Lib.RolledColumnDesignCount;
    } else {
      ++Lib.BeamCount;
      if (rolledDesign) ++Lib.RolledBeamDesignCount;
    }
  }
}

void ReadMaterials() {
  LineFile f;
  OpenDesignInput(f);
  Working = PositionRec{};
  const std::size_t head = f.FindContaining("VAT LIEU");
  if (head == LineFile::npos) return;
  ForEachDataLine(f, head, [&](std::size_t i, const std::string& line) {
    auto value = [&](std::string_view key) {
      return static_cast<float>(KeyReal(f, i, line, key).value_or(0.0));
    };
    Working.E = value("E=");
    Working.R = value("R=");
    Working.Rc = value("RC=");
    Working.Fy = value("FY=");
    Working.HSPX = value("HSPX=");
    ApplyToMembers(1, kMemberBeam, Working, DesignationOf(line));
  });
}

void ReadDesignProblem() {
  Lib.BeamCount = Lib.ColumnCount = 0;
  Lib.RolledBeamDesignCount = Lib.RolledColumnDesignCount = 0;
  Lib.SectionWriterCount1 = Lib.SectionWriterCount2 = 0;
  LineFile f;
  OpenDesignInput(f);
  Working = PositionRec{};
  const std::size_t head = f.FindContaining("THIET KE");
  if (head == LineFile::npos) return;
  Lib.IsDesignRun = true;
  const auto code = CodeLine(f, head);
  if (!code) return;
  const std::string word = DesignationOf(*code);
  Lib.DesignCode = word == "TCVN" ? 1 : word == "AISC-ASD" ? 2 : word == "AISC-LRFD" ? 3 : 0;
  if (Lib.DesignCode == 1) ReadMemberLines(f, LineKind::TcvnDesign, "TKDAM", "TKCOT");
  if (Lib.DesignCode == 2 || Lib.DesignCode == 3)
    ReadMemberLines(f, LineKind::AiscDesign, "TKDAM", "TKCOT");
}

void ReadCheckProblem() {
  LineFile f;
  OpenDesignInput(f);
  const std::size_t head = f.FindContaining("KIEM TRA");
  if (head == LineFile::npos) return;
  Lib.IsDesignRun = false;
  const auto code = CodeLine(f, head);
  if (!code) return;
  const auto has = [&](std::string_view w) { return code->find(w) != std::string::npos; };
  Lib.DesignCode = has("TCVN") ? 1 : has("AISC-ASD") ? 2 : has("AISC-LRFD") ? 3 : 0;
  if (Lib.DesignCode == 1) ReadMemberLines(f, LineKind::TcvnCheck, "KTDAM", "KTCOT");
  if (Lib.DesignCode == 2 || Lib.DesignCode == 3)
    ReadMemberLines(f, LineKind::AiscCheck, "KTDAM", "KTCOT");
}

void ReadContinuousMembers() {
  LineFile f;
  OpenDesignInput(f);
  const std::size_t head = f.FindContaining("KET CAU");
  if (head == LineFile::npos) return;
  Lib.ContinuousMembers.Clear();
  // The member records are large: room for one per line of the block, made once.
  std::size_t end = head + 1;
  while (end < f.Count() && !IsKeywordLine(f.Trim(end))) ++end;
  Lib.ContinuousMembers.Reserve(end - head - 1);
  for (std::size_t i = head + 1; i < end; ++i) {
    const std::string line = f.Trim(i);
    if (line.empty()) continue;
    // A line without PTM= names member 0.
    const std::int64_t parent =
        HasKey(line, "PTM=") ? WholeNumber(f, i, KeyValue(line, "PTM="), "the member number") : 0;
    std::vector<std::int64_t> children;
    for (const std::string& item : ListItems(KeyValue(line, "PTC="), ','))
      children.push_back(WholeNumber(f, i, item, "the element number"));
    if (children.size() > static_cast<std::size_t>(kMaxElements))
      FailInput(f.Where(i) + ": the library keeps at most " + std::to_string(kMaxElements) +
                " elements in one member; this member has " + std::to_string(children.size()));
    auto fits = [](std::int64_t n) { return n >= 0 && n <= 32767; };
    if (!fits(parent))
      FailInput(f.Where(i) + ": member number " + std::to_string(parent) + " is outside 0..32767");
    ContinuousMemberRec& c = Lib.ContinuousMembers.Add();
    c.MemberNumber = static_cast<std::int16_t>(parent);
    c.ElementCount = static_cast<std::uint8_t>(children.size());
    for (std::size_t k = 0; k < children.size(); ++k) {
      if (!fits(children[k]))
        FailInput(f.Where(i) + ": element number " + std::to_string(children[k]) +
                  " is outside 0..32767");
      c.Element(static_cast<int>(k) + 1) = static_cast<std::int16_t>(children[k]);
    }
  }
}

void ReadCornerNodes() {
  Lib.CornerNodes.Clear();
  LineFile f;
  OpenDesignInput(f);
  const std::size_t head = f.FindContaining("NUT GOC");
  if (head == LineFile::npos) return;
  for (std::size_t i = head + 1; i < f.Count(); ++i) {
    const std::string line = f.Trim(i);
    if (IsKeywordLine(line)) break;
    for (const std::string& item : ListItems(line, ',')) {
      const std::int64_t n = WholeNumber(f, i, item, "the node number");
      if (n > 0 && n <= 65535) Lib.CornerNodes.Add(static_cast<std::uint16_t>(n));
    }
  }
}

void CheckSectionData() {
  Lib.DataValid = true;
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    for (int p = 1; p <= kMaxPositions; ++p) {
      const PositionRec& pos = m.Positions[p];
      if (pos.PositionTask != kTaskDesign && pos.PositionTask != kTaskCheck) continue;
      bool ok = pos.E > 0 && pos.b > 0 && pos.h > 0 && pos.tf > 0 && pos.tw > 0;
      ok = ok && (Lib.DesignCode == 1 ? pos.R > 0 && pos.Rc > 0 : pos.Fy > 0);
      if (!ok) Lib.DataValid = false;
    }
  }
}

}  // namespace vek::dc
