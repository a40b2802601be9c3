#include "designcheck/solveroutput.h"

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
  if (!f.Open(Lib.OutPath)) throw DesignIoError("cannot open the solver output " + Lib.OutPath);
}

// The next line, trimmed and (with upper) upper-cased; nothing at the end of the file. A line
// that holds "PAGE" is a page break: the line after it is skipped and the one after that is taken
// as it stands.
std::optional<std::string> NextLine(TextFile& f, bool upper) {
  if (f.Eof()) return std::nullopt;
  std::string line = Trimmed(f.ReadLine());
  if (upper) UpperCaseAscii(line);
  if (Contains(line, "PAGE")) {
    if (!f.Eof()) f.ReadLine();
    if (f.Eof()) return std::nullopt;
    return f.ReadLine();
  }
  return line;
}

// The next data line of the displacement page or of an element block: not empty and without the
// heading words.
std::optional<std::string> NextDataLine(TextFile& f, bool joints) {
  while (auto line = NextLine(f, true)) {
    const std::string& l = *line;
    if (l.empty() || Contains(l, "LOAD") || Contains(l, "SAP2000") || Contains(l, "F R A M E") ||
        Contains(l, "REL"))
      continue;
    if (joints && (Contains(l, "JOINT") || Contains(l, "TRANSLATIONS"))) continue;
    return line;
  }
  return std::nullopt;
}

// Splits a data line into its seven fields (HeadBuf 1..7).
void SplitData(const std::string& line) { SplitHead(line, ' ', 7); }

float Field(int k) { return static_cast<float>(RealOrZero(HeadBuf[k])); }

}  // namespace

bool ReadJointDisplacements() {
  TextFile f;
  OpenOutput(f);
  if (!FindLineContaining(kDisplacementTitle, f)) return false;
  const std::size_t nodes = Lib.Nodes.Count();
  for (int k = 1; k <= Lib.SchemeLoadCaseCount; ++k) {
    for (std::size_t i = 0; i < nodes; ++i) {
      const auto line = NextDataLine(f, true);
      if (!line) return true;  // the values read so far
      SplitData(*line);
      const auto number = IntOf(HeadBuf[1]);
      const std::uint16_t index =
          number ? KnutIndexByNumber(static_cast<std::int32_t>(*number)) : std::uint16_t{0};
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
  if (!FindLineContaining(kReactionTitle, f)) return false;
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
    SplitData(line);
    const auto number = IntOf(HeadBuf[1]);
    if (!number || *number < 1 || *number > 65535)
      FailInput(Lib.OutPath + ": \"" + HeadBuf[1] + "\" on the reaction page is no joint number");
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
        if (f.Eof()) return true;
        const std::string raw = f.ReadLine();
        if (Contains(raw, "SAP2000")) return true;
        line = UpperAscii(Trimmed(raw));
      } while (line.empty() || Contains(line, "JOINT") || Contains(line, "LOAD"));
      SplitData(line);
      store(Lib.Supports[j].Cases[k]);
    }
  }
  return true;
}

bool ReadNextElementForces(TextFile& out, std::uint16_t& memberIndex) {
  memberIndex = 0;
  std::string number;
  for (;;) {
    const auto line = NextLine(out, false);
    if (!line) return false;
    if (line->empty()) continue;
    SplitHead(*line, ' ', 6);
    if (HeadBuf[1] == "ELEM" && HeadBuf[3] == "==================" &&
        !Contains(*line, "TYPE = SHELL") && Contains(*line, "LENGTH")) {
      number = HeadBuf[2];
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
  for (int k = 1; k <= Lib.SchemeLoadCaseCount; ++k) {
    for (int s = 1; s <= stations; ++s) {
      const auto line = NextDataLine(out, false);
      if (!line) return true;  // the values read so far
      SplitData(*line);
      if (k == 1) e.StationPos[s] = RealOrZero(HeadBuf[1]);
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
