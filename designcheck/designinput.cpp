#include "designcheck/designinput.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/globalstate.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/thuvien.h"
#include "common/units.h"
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

// The design input as last read: the readers of one step open it one after the other, and a file
// whose bytes are the ones read before is not split into lines again.
struct ReadDesignInput {
  bool valid = false;
  std::string path, bytes;
  LineFile file;
};
ReadDesignInput LastDesignInput;

void ForgetDesignInput() { LastDesignInput = ReadDesignInput{}; }
[[maybe_unused]] const bool kDesignInputReset = RegisterStateReset(&ForgetDesignInput);

// Opens the design input. The run writes it whole, ending with the line "KET THUC": a file
// without a line, or without its last line, is cut short and fails rather than leave members
// without their data.
const LineFile& OpenDesignInput() {
  RefuseFolder(Lib.TatPath);
  std::string bytes;
  if (!ReadFileBytes(Lib.TatPath, bytes))
    throw DesignIoError("cannot open the design input " + Lib.TatPath);
  ReadDesignInput& read = LastDesignInput;
  if (!read.valid || read.path != Lib.TatPath || read.bytes != bytes) {
    read.valid = false;
    read.file.OpenBytes(bytes, Lib.TatPath);
    read.path = Lib.TatPath;
    read.bytes = std::move(bytes);
    read.valid = true;
  }
  const LineFile& f = read.file;
  std::size_t last = f.Count();
  while (last > 0 && f.UpperView(last - 1).empty()) --last;
  if (last == 0) FailInput(f.Path() + ": the design input is empty");
  if (f.FindEqual("KET THUC") == LineFile::npos)
    FailInput(f.Where(last - 1) +
              ": the design input ends before its last line KET THUC (the file is cut short)");
  return f;
}

// The real of a keyed item: nothing when the line has no such item (its default applies); a value
// that is not a number (text, NAN, INF, or nothing after the key) fails naming the line.
std::optional<double> KeyReal(const LineFile& f, std::size_t i, std::string_view line,
                              std::string_view key) {
  const auto text = FindKeyView(line, key);
  if (!text) return std::nullopt;
  const auto v = ParseReal(*text);
  if (!v)
    FailInput(f.Where(i) + ": " + std::string(key) + std::string(*text) + ": \"" +
              std::string(*text) + "\" is not a number");
  return v;
}

// The first two items of a keyed list and how many it has, each a number (see KeyReal); none
// when the line has no such item.
struct KeyedReals {
  double first[2] = {};
  std::size_t count = 0;
};
KeyedReals KeyReals(const LineFile& f, std::size_t i, std::string_view line,
                    std::string_view key) {
  KeyedReals values;
  const auto text = FindKeyView(line, key);
  if (!text) return values;
  ForEachListItem(*text, ',', [&](std::string_view item) {
    const auto v = ParseReal(item);
    if (!v)
      FailInput(f.Where(i) + ": " + std::string(key) + std::string(*text) + ": \"" +
                std::string(item) + "\" is not a number");
    if (values.count < 2) values.first[values.count] = *v;
    ++values.count;
  });
  if (values.count == 0)
    FailInput(f.Where(i) + ": " + std::string(key) + " is followed by no number");
  return values;
}

// A whole number of the continuous members or the corner nodes; text fails naming the line.
std::int64_t WholeNumber(const LineFile& f, std::size_t i, std::string_view text,
                         std::string_view what) {
  const auto n = IntOf(text);
  if (!n)
    FailInput(f.Where(i) + ": " + std::string(what) + " \"" + std::string(text) +
              "\" is not a whole number");
  return *n;
}

// The data lines after line `head`: trimmed and upper-cased, "*" and empty lines skipped, up to
// the next section word or the end of the file.
template <class Fn>
void ForEachDataLine(const LineFile& f, std::size_t head, Fn fn) {
  for (std::size_t i = head + 1; i < f.Count(); ++i) {
    const std::string_view line = f.UpperView(i);
    if (line.empty() || line == "*") continue;
    if (IsKeywordUpperLine(line)) break;
    fn(i, line);
  }
}

// The designation: the text before the first blank ("" without a blank).
std::string_view DesignationOf(std::string_view line) {
  const auto p = line.find(' ');
  return p == std::string_view::npos ? std::string_view() : line.substr(0, p);
}

enum class LineKind { TcvnDesign, AiscDesign, TcvnCheck, AiscCheck };

// The row of the rolled-section table named by an upper-cased name; 0 when none carries it.
std::uint8_t RolledRowByName(std::string_view name) {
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
void ReadAiscSectionKind(std::string_view line, bool beam) {
  const std::string_view td = KeyView(line, "TD=");
  const std::string_view kind = td.substr(0, td.find(','));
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
              std::string_view line) {
  const bool design = lk == LineKind::TcvnDesign || lk == LineKind::AiscDesign;
  const bool tcvn = lk == LineKind::TcvnDesign || lk == LineKind::TcvnCheck;
  const bool beam = kind == kMemberBeam;

  // Both effective-length factors: one left out would leave its buckling length 0.
  const KeyedReals mu = KeyReals(f, i, line, "MUY=");
  if (mu.count == 1)
    FailInput(f.Where(i) + ": MUY= gives one effective-length factor; it needs two");
  float mu1 = mu.count >= 1 ? static_cast<float>(mu.first[0]) : 0.0f;
  float mu2 = mu.count >= 2 ? static_cast<float>(mu.first[1]) : 0.0f;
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

  const auto ktkText = FindKeyView(line, "KTK=");
  const ListViews ktk(ktkText.value_or(std::string_view()));
  if (ktkText && ktk.count == 0) FailInput(f.Where(i) + ": KTK= is followed by no growth mode");
  const auto mode = ktk.count == 0
                        ? std::nullopt
                        : std::optional(WholeNumber(f, i, ktk.item[0], "the growth mode"));
  Working.GrowthMode = mode && *mode >= 0 && *mode <= 255 ? static_cast<std::uint8_t>(*mode) : 0;
  std::optional<double> fixedValue;
  if (ktk.count >= 2) {
    fixedValue = ParseReal(ktk.item[1]);
    if (!fixedValue)
      FailInput(f.Where(i) + ": KTK=" + std::string(*ktkText) + ": \"" + std::string(ktk.item[1]) +
                "\" is not a number");
  }
  if ((Working.GrowthMode == 2 || Working.GrowthMode == 3) && !fixedValue)
    FailInput(f.Where(i) + ": KTK=" + std::string(ktkText.value_or(std::string_view())) +
              ": growth mode " +
              std::to_string(Working.GrowthMode) + " needs its fixed " +
              (Working.GrowthMode == 2 ? "depth" : "width") + " after the comma");
  const float fixed = fixedValue ? static_cast<float>(*fixedValue) : 0.0f;
  // A line of another growth mode fixes no size: no fixed size of a line before stays with it.
  Working.FixedDepth = Working.GrowthMode == 2 ? fixed : 0.0f;
  Working.FixedWidth = Working.GrowthMode == 3 ? fixed : 0.0f;

  // Plate thicknesses in millimetres, kept in the model's length unit.
  const double mm = units::LengthConversionFactor(units::kLengthMM, Lib.LengthUnitCode);
  const auto cdtText = FindKeyView(line, "CDT=");
  const std::string_view cdt = cdtText.value_or(std::string_view());
  for (float& t : Working.Thicknesses) t = 0;
  Working.ThicknessCount = 0;
  if (cdt == "TC") {
    for (int k = 1; k <= kMaxThicknesses; ++k)
      Working.Thicknesses[Working.ThicknessCount++] = static_cast<float>(k * mm);
  } else {
    bool full = false;  // the items after the last thickness kept are not read
    ForEachListItem(cdt, ',', [&](std::string_view item) {
      if (full || Working.ThicknessCount >= kMaxThicknesses) {
        full = true;
        return;
      }
      const auto t = ParseReal(item);
      if (!t || !(*t > 0))
        FailInput(f.Where(i) + ": CDT=" + std::string(cdt) + ": \"" + std::string(item) +
                  "\" is not a plate thickness (a positive number of millimetres)");
      Working.Thicknesses[Working.ThicknessCount++] = static_cast<float>(*t * mm);
    });
    if (cdtText && Working.ThicknessCount == 0)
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
  for (const auto& block : blocks) {
    // Named locals: clang before 16 lets no lambda capture a structured binding.
    const std::string_view word = block.first;
    const std::uint8_t kind = block.second;
    const std::size_t head = f.FindContaining(word);
    if (head == LineFile::npos) continue;
    ForEachDataLine(f, head, [&](std::size_t i, std::string_view line) {
      ReadLine(f, i, lk, kind, line);
      ApplyToMembers(2, kind, Working, DesignationOf(line));
    });
  }
}

// The code line after the problem's heading: the first line that is neither "*" nor empty; ""
// when the file ends first.
std::optional<std::string> CodeLine(const LineFile& f, std::size_t head) {
  for (std::size_t i = head + 1; i < f.Count(); ++i) {
    const std::string_view line = f.UpperView(i);
    if (!line.empty() && line != "*") return std::string(line);
  }
  return std::nullopt;
}

}  // namespace

void ApplyToMembers(int mode, std::uint8_t kind, const PositionRec& working,
                    std::string_view designation) {
  const int positions = Lib.PositionCount < kMaxPositions ? Lib.PositionCount : kMaxPositions;
  const auto apply = [&](std::uint16_t index) {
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
      return;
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
  };
  // The members named, in the order named.
  if (designation == "TC") {
    for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) apply(static_cast<std::uint16_t>(i));
  } else if (designation.find("DEN") == std::string_view::npos) {
    ForEachListItem(designation, ',', [&](std::string_view item) {
      const auto n = IntOf(item);
      std::uint16_t index = 0;
      if (n && *n >= 0 && *n <= 65535 && FindMemberByNumber(static_cast<std::int32_t>(*n), index))
        apply(index);
    });
  }
}

void ReadMaterials() {
  const LineFile& f = OpenDesignInput();
  Working = PositionRec{};
  const std::size_t head = f.FindContaining("VAT LIEU");
  if (head == LineFile::npos) return;
  ForEachDataLine(f, head, [&](std::size_t i, std::string_view line) {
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
  const LineFile& f = OpenDesignInput();
  Working = PositionRec{};
  const std::size_t head = f.FindContaining("THIET KE");
  if (head == LineFile::npos) return;
  Lib.IsDesignRun = true;
  const auto code = CodeLine(f, head);
  if (!code) return;
  const std::string_view word = DesignationOf(*code);
  Lib.DesignCode = word == "TCVN" ? 1 : word == "AISC-ASD" ? 2 : word == "AISC-LRFD" ? 3 : 0;
  if (Lib.DesignCode == 1) ReadMemberLines(f, LineKind::TcvnDesign, "TKDAM", "TKCOT");
  if (Lib.DesignCode == 2 || Lib.DesignCode == 3)
    ReadMemberLines(f, LineKind::AiscDesign, "TKDAM", "TKCOT");
}

void ReadCheckProblem() {
  const LineFile& f = OpenDesignInput();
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
  const LineFile& f = OpenDesignInput();
  const std::size_t head = f.FindContaining("KET CAU");
  if (head == LineFile::npos) return;
  Lib.ContinuousMembers.Clear();
  // The member records are large: room for one per line of the block, made once.
  std::size_t end = head + 1;
  while (end < f.Count() && !IsKeywordUpperLine(f.UpperView(end))) ++end;
  Lib.ContinuousMembers.Reserve(end - head - 1);
  std::vector<std::int64_t> children;
  for (std::size_t i = head + 1; i < end; ++i) {
    const std::string_view line = f.TrimView(i);
    if (line.empty()) continue;
    // A line without PTM= names member 0.
    const auto ptm = FindKeyView(line, "PTM=");
    const std::int64_t parent = ptm ? WholeNumber(f, i, *ptm, "the member number") : 0;
    children.clear();
    ForEachListItem(KeyView(line, "PTC="), ',', [&](std::string_view item) {
      children.push_back(WholeNumber(f, i, item, "the element number"));
    });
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
  const LineFile& f = OpenDesignInput();
  const std::size_t head = f.FindContaining("NUT GOC");
  if (head == LineFile::npos) return;
  for (std::size_t i = head + 1; i < f.Count(); ++i) {
    if (IsKeywordUpperLine(f.UpperView(i))) break;
    ForEachListItem(f.TrimView(i), ',', [&](std::string_view item) {
      const std::int64_t n = WholeNumber(f, i, item, "the node number");
      if (n > 0 && n <= 65535) Lib.CornerNodes.Add(static_cast<std::uint16_t>(n));
    });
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
