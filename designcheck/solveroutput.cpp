#include "designcheck/solveroutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/realformat.h"
#include "common/thuvien.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/linefile.h"
#include "designcheck/toolkit.h"

namespace vek::dc {
namespace {

constexpr std::string_view kDisplacementTitle = "J O I N T   D I S P L A C E M E N T S";
constexpr std::string_view kReactionTitle =
    "R E S T R A I N T   F O R C E S   ( R E A C T I O N S )";

bool Contains(std::string_view line, std::string_view word) {
  return line.find(word) != std::string_view::npos;
}

void OpenOutput(TextFile& f) {
  if (!OpenStreamedTextFile(f, Lib.OutPath))
    throw DesignIoError("cannot open the solver output " + Lib.OutPath);
}

// FindLineContaining for a title of upper-case ASCII: the lines without its first letter in
// either case are passed over in bulk, the others tried as the search tries them.
bool FindTitle(std::string_view title, TextFile& f) {
  f.Reset();
  const char first = title.front();
  const char other = first >= 'A' && first <= 'Z' ? static_cast<char>(first - 'A' + 'a') : first;
  while (!f.Eof()) {
    f.SkipLinesWithout(first, other);
    if (f.Eof()) break;
    const std::string_view bytes = f.ReadLineBytes();
    if (ContainsUpper(bytes, title) &&
        UpperAscii(TrimView(Tcvn3ToUtf8(bytes))).find(title) != std::string::npos)
      return true;
  }
  return false;
}

// A fault at the line read last.
[[noreturn]] void FailAt(const TextFile& f, const std::string& what) {
  FailInput(f.Path() + ", line " + std::to_string(f.LinesRead()) + ": " + what);
}

// Whether text surely holds none of the words the readers look for: no byte with bit 0x40 but
// the exponent letters 'E' and 'e' (each of those words has a letter other than E). Eight bytes at
// a time: the digits, blanks, signs and points of a data line are all below 0x40.
bool OnlyNumbers(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (!(word & 0x4040404040404040u)) continue;
    for (std::size_t k = i; k < i + 8; ++k)
      if ((text[k] & 0x40) && text[k] != 'E' && text[k] != 'e') return false;
  }
  for (; i < text.size(); ++i)
    if ((text[i] & 0x40) && text[i] != 'E' && text[i] != 'e') return false;
  return true;
}

// A line of the output. Mostly the file's bytes, trimmed: the code page keeps ASCII as it is and
// turns no other byte into ASCII, so the words and numbers of the line are those of its
// conversion, read in place; with `upper` its words count as upper-cased. The line taken as it
// stands after a page break is converted, in `kept`.
struct OutputLine {
  std::string_view text;
  bool bytes = true;
  bool upper = false;
  bool numbers = false;  // OnlyNumbers(text)
  std::string kept;

  bool Has(std::string_view word) const {
    return upper ? ContainsUpper(text, word) : Contains(text, word);
  }
  // The line as the readers once took it: converted and, with `upper`, upper-cased (for the
  // messages that quote it).
  std::string Converted() const {
    if (!bytes) return kept;
    std::string line = Tcvn3ToUtf8(text);
    if (upper) UpperCaseAscii(line);
    return line;
  }
};

// The next line, trimmed and (with upper) counting as upper-cased; false at the end of the file.
// A line that holds "PAGE" is a page break: the line after it is skipped and the one after that is
// taken as it stands.
bool NextLine(TextFile& f, bool upper, OutputLine& line) {
  if (f.Eof()) return false;
  line.text = TrimView(f.ReadLineBytes());
  line.bytes = true;
  line.upper = upper;
  line.numbers = OnlyNumbers(line.text);
  if (!line.numbers && line.Has("PAGE")) {
    if (!f.Eof()) f.ReadLineBytes();
    if (f.Eof()) return false;
    line.kept = f.ReadLine();
    line.text = line.kept;
    line.bytes = false;
    line.upper = false;
    line.numbers = OnlyNumbers(line.text);
  }
  return true;
}

// The next data line of the displacement page or of an element block: not empty and without the
// heading words.
bool NextDataLine(TextFile& f, bool joints, OutputLine& line) {
  while (NextLine(f, true, line)) {
    if (line.text.empty()) continue;
    if (line.numbers) return true;
    if (line.Has("LOAD") || line.Has("SAP2000") || line.Has("F R A M E") || line.Has("REL"))
      continue;
    if (joints && (line.Has("JOINT") || line.Has("TRANSLATIONS"))) continue;
    return true;
  }
  return false;
}

// The numbers of fields 1..7 that RequireNumbers accepted last.
double FieldValues[8];

// The solver's own field "[-]d.dddddddE(+|-)dd" at p, followed by a blank or the end: its value
// (as ParsePlainDecimal reads it: eight digits times a power of ten within 1e22 either way) and p
// moved past it. False for anything else, p left as it is.
bool SolverField(const char*& p, const char* end, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
  const char* q = p;
  const bool negative = q != end && *q == '-';
  if (negative) ++q;
  if (end - q < 13 || (end - q > 13 && q[13] != ' ')) return false;
  if (!digit(q[0]) || q[1] != '.' || q[9] != 'E' || (q[10] != '+' && q[10] != '-') ||
      !digit(q[11]) || !digit(q[12]))
    return false;
  std::uint32_t mantissa = static_cast<std::uint32_t>(q[0] - '0');
  for (int k = 2; k <= 8; ++k) {
    if (!digit(q[k])) return false;
    mantissa = mantissa * 10 + static_cast<std::uint32_t>(q[k] - '0');
  }
  const int e = (q[11] - '0') * 10 + (q[12] - '0');
  const int scale = (q[10] == '-' ? -e : e) - 7;
  if (scale < -22 || scale > 22) return false;
  const double m = static_cast<double>(mantissa);
  const double v = scale >= 0 ? m * kPowers[scale] : m / kPowers[-scale];
  value = negative ? -v : v;
  p = q + 13;
  return true;
}

// The quick reading of a data line: fields 1..7 as SplitHeadViews(text, ' ', 7) splits them
// (blank-separated words, the last word the rest of the line), fields first..7 plain decimals that
// a single holds, read in the same pass into FieldValues. False for any other line, which the
// split and ParseReal read then (and fail as they do).
bool QuickFields(std::string_view text, int first, std::string_view* fields) {
  const char* p = text.data();
  const char* const end = p + text.size();
  for (int k = 1; k <= 7; ++k) {
    while (p != end && *p == ' ') ++p;
    const char* const start = p;
    if (k < first) {
      while (p != end && *p != ' ') ++p;
      if (p == end) return false;
    } else {
      double v = 0;
      if (!SolverField(p, end, v)) p = ParsePlainDecimal(p, end, v);
      if (!p || !(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
      if (k < 7 ? p == end || *p != ' ' : std::find_if(p, end, [](char c) { return c != ' '; }) != end)
        return false;
      FieldValues[k] = v;
    }
    fields[k] = std::string_view(start, static_cast<std::size_t>(p - start));
  }
  return true;
}

// Fields first..7 of the data line just split (HeadBuf 1..7) must be numbers that a single
// holds: an empty field (a line cut short), text, NAN or INF is an error naming the line, never
// a value of 0.
void RequireNumbers(const TextFile& f, int first) {
  for (int k = first; k <= 7; ++k) {
    const auto v = ParseReal(HeadBuf[k]);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
      FailAt(f, "field " + std::to_string(k) + " \"" + HeadBuf[k] +
                    "\" is not a number of the solver's results");
    FieldValues[k] = *v;
  }
}

// Splits the data line just read into its seven fields and requires fields first..7.
void SplitData(const TextFile& f, const std::string& line, int first) {
  SplitHead(line, ' ', 7);
  RequireNumbers(f, first);
}

// The same for a line of the output, read in place: a field that is no number fails as above.
void SplitData(const TextFile& f, const OutputLine& line, int first) {
  std::string_view fields[8];
  if (QuickFields(line.text, first, fields)) return;
  SplitHeadViews(line.text, ' ', 7, fields);
  for (int k = first; k <= 7; ++k) {
    const auto v = ParseReal(fields[k]);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) {
      SplitData(f, line.Converted(), first);  // names the field as the line reads
      return;
    }
    FieldValues[k] = *v;
  }
}

// A field that RequireNumbers accepted.
float Field(int k) { return static_cast<float>(FieldValues[k]); }

}  // namespace

bool ReadJointDisplacements() {
  TextFile f;
  OpenOutput(f);
  const std::size_t nodes = Lib.Nodes.Count();
  const bool expected = nodes > 0 && Lib.SchemeLoadCaseCount > 0;
  if (!FindTitle(kDisplacementTitle, f)) {
    if (expected)
      FailInput(f.Path() + ": the solver output has no joint displacements (empty or cut short)");
    return false;
  }
  for (std::size_t i = 1; i <= nodes; ++i) Lib.Nodes[i].Cases.Reserve(Lib.SchemeLoadCaseCount);
  OutputLine line;
  for (int k = 1; k <= Lib.SchemeLoadCaseCount; ++k) {
    for (std::size_t i = 0; i < nodes; ++i) {
      if (!NextDataLine(f, true, line))
        FailAt(f, "the solver output ends inside the joint displacements of load case " +
                      std::to_string(k) + " (" + std::to_string(i) + " of " +
                      std::to_string(nodes) + " joints read)");
      std::string_view fields[8];
      const bool quick = QuickFields(line.text, 2, fields);
      if (!quick) SplitHeadViews(line.text, ' ', 7, fields);
      const auto number = IntOf(fields[1]);
      if (!number) {
        SplitHead(line.Converted(), ' ', 7);
        FailAt(f, "\"" + HeadBuf[1] + "\" on the displacement page is no joint number");
      }
      if (!quick) SplitData(f, line, 2);
      const std::uint16_t index = KnutIndexByNumber(static_cast<std::int32_t>(*number));
      if (index == 0) continue;  // the line is used up
      Kcvi& d = Lib.Nodes[index].Cases[k];
      d.Dx = Field(2);  // U1
      d.Dy = Field(4);  // U3
      d.Rz = Field(6);  // R2
    }
  }
  return true;
}

bool ReadRestraintForces() {
  TextFile f;
  OpenOutput(f);
  if (!FindTitle(kReactionTitle, f)) {
    if (Lib.Nodes.Count() > 0 && Lib.SchemeLoadCaseCount > 0)
      FailInput(f.Path() + ": the solver output has no restraint forces (empty or cut short)");
    return false;
  }
  for (int skip = 0; skip < 6 && !f.Eof(); ++skip) f.ReadLine();
  const int cases = Lib.SchemeLoadCaseCount;
  if (cases < 1) return true;

  auto store = [](KPhanLuc& r) {
    r.F1 = Field(2);
    r.F2 = Field(3);
    r.F3 = Field(4);
    r.M1 = Field(5);
    r.M2 = Field(6);
    r.M3 = Field(7);
  };

  // The first load case: one support per line.
  while (!f.Eof()) {
    const std::string line = UpperAscii(Trimmed(f.ReadLine()));
    if (Contains(line, "SAP2000")) return true;
    if (Contains(line, "LOAD")) break;
    if (line.empty() || Contains(line, "JOINT")) continue;
    SplitHead(line, ' ', 7);
    const auto number = IntOf(HeadBuf[1]);
    if (!number || *number < 1 || *number > 65535)
      FailAt(f, "\"" + HeadBuf[1] + "\" on the reaction page is no joint number");
    RequireNumbers(f, 2);
    Kpls& support = Lib.Supports.Add();
    support.Node = static_cast<std::uint16_t>(*number);
    support.Cases.Resize(static_cast<std::size_t>(cases));
    store(support.Cases[1]);
  }

  // Each further load case: the supports in the order of the first, by position.
  for (int k = 2; k <= cases; ++k) {
    for (std::size_t j = 1; j <= Lib.Supports.Count(); ++j) {
      std::string line;
      do {
        if (f.Eof())
          FailAt(f, "the solver output ends inside the restraint forces of load case " +
                        std::to_string(k) + " (" + std::to_string(j - 1) + " of " +
                        std::to_string(Lib.Supports.Count()) + " supports read)");
        const std::string raw = f.ReadLine();
        if (Contains(raw, "SAP2000")) return true;
        line = UpperAscii(Trimmed(raw));
      } while (line.empty() || Contains(line, "JOINT") || Contains(line, "LOAD"));
      SplitData(f, line, 2);
      store(Lib.Supports[j].Cases[k]);
    }
  }
  return true;
}

bool ReadNextElementForces(TextFile& out, std::uint16_t& memberIndex) {
  memberIndex = 0;
  std::string number;
  OutputLine line;
  for (;;) {
    if (!NextLine(out, false, line)) return false;
    if (line.text.empty()) continue;
    // (Only a line whose first word is ELEM can be the header.)
    const std::size_t head = line.text.find_first_not_of(' ');
    if (head == std::string_view::npos || line.text.compare(head, 4, "ELEM") != 0) continue;
    std::string_view fields[7];
    SplitHeadViews(line.text, ' ', 6, fields);
    if (fields[1] == "ELEM" && fields[3] == "==================" &&
        !line.Has("TYPE = SHELL") && line.Has("LENGTH")) {
      number = line.bytes ? Tcvn3ToUtf8(fields[2]) : std::string(fields[2]);
      break;
    }
  }
  const auto n = IntOf(number);
  if (!n) return true;
  memberIndex = KptIndexByNumber(static_cast<std::int32_t>(*n));
  if (memberIndex == 0) return true;

  Kpt& member = Lib.Members[memberIndex];
  ElementScratch& e = Lib.Element;
  const int stations = member.StationCount;
  e.MemberNumber = member.Number;
  e.StationCount = static_cast<std::uint8_t>(stations);
  e.Forces = {};
  e.StationPos = {};
  for (int s = 1; s <= stations; ++s) member.CaseForces[s].Reserve(Lib.SchemeLoadCaseCount);
  for (int k = 1; k <= Lib.SchemeLoadCaseCount; ++k) {
    for (int s = 1; s <= stations; ++s) {
      if (!NextDataLine(out, false, line))
        FailAt(out, "the solver output ends inside the forces of element " +
                        std::to_string(member.Number) + " (load case " + std::to_string(k) +
                        ", station " + std::to_string(s) + ")");
      SplitData(out, line, 1);
      if (k == 1) e.StationPos[s] = FieldValues[1];
      // Fields P, V2, V3, T, M2, M3 in the component order Q, M, N, V3, M2, T.
      ForceVec v{};
      v[kQ] = Field(3);
      v[kM] = Field(7);
      v[kN] = Field(2);
      v[4] = Field(4);
      v[5] = Field(6);
      v[6] = Field(5);
      e.Forces[s][k] = v;
      member.CaseForces[s][k] = v;
    }
  }
  return true;
}

}  // namespace vek::dc
