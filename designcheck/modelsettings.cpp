#include "designcheck/modelsettings.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/thuvien.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/linefile.h"
#include "designcheck/reportformat.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

// The first line of the model file after its "//" (a line without "//" loses its first
// character), trimmed.
std::string TitleOf(const LineFile& f) {
  if (f.Count() == 0) return {};
  const std::string& first = f.Raw(0);
  const auto p = first.find("//");
  if (p != std::string::npos) return Trimmed(std::string_view(first).substr(p + 2));
  return first.empty() ? std::string() : Trimmed(std::string_view(first).substr(1));
}

void OpenModelFile(LineFile& f, const std::string& path) {
  if (!f.Open(path)) throw DesignIoError("cannot open the model file " + path);
}

// A line that ends a section of the model file: one of the model file's section keywords, or a
// line the library takes for a section word of its files.
bool EndsSection(const std::string& upper) { return IsSectionKeyword(upper) || IsKeywordLine(upper); }

// The four factors of an "HSTH=" value (missing ones 0).
Slots<double, 4> FactorsOf(std::string_view item) {
  Slots<double, 4> f{};
  const std::vector<std::string> v = ListItems(KeyValue(item, "HSTH="), ',');
  for (std::size_t k = 0; k < v.size() && k < 4; ++k) f[k + 1] = RealOrZero(v[k]);
  return f;
}

std::uint8_t CraneKind(int base, int crane) {
  if (crane < 1) crane = 1;  // a crane case without "DCT=" belongs to the first crane
  if (crane > 4) return 0;
  return static_cast<std::uint8_t>(base + 6 * (crane - 1));
}

// The kind of a load case from its word; crane is the ordinal of its "DCT=" text (0 none).
std::uint8_t KindOf(const std::string& word, int crane) {
  static constexpr std::pair<std::string_view, int> kWords[] = {
      {"TT", 1},   {"HT1", 2},  {"HT2", 3},  {"GX1", 4},  {"GX2", 5},
      // Earthquake: the main program writes DD1 and DD2; DX1 and DX2 mean the same.
      {"DX1", 8},  {"DD1", 8},  {"DX2", 9},  {"DD2", 9}};
  for (const auto& [w, k] : kWords)
    if (word == w) return static_cast<std::uint8_t>(k);
  static constexpr std::pair<std::string_view, int> kCraneWords[] = {
      {"DMAX", 12}, {"DMIN", 13}, {"THAM1", 14}, {"THAM2", 15}, {"THAM3", 16}, {"THAM4", 17}};
  for (const auto& [w, k] : kCraneWords)
    if (word == w) return CraneKind(k, crane);
  return 0;
}

// The kind a load case's name names (the main program's names of the kinds), with its default
// factors; kind 0 for a name that names none. craneText is the case's crane bar, as "DCT=" would
// give it.
LoadCaseEntry KindNamedBy(const std::string& name, const std::string& craneText) {
  static constexpr std::pair<std::string_view, int> kNames[] = {
      {"TINHTAI", 1},      {"HOATTAI1", 2},     {"HOATTAI2", 3},     {"GIOX=>", 4},
      {"GIOX<=", 5},       {"DONGDAT1=>", 8},   {"DONGDAT1<=", 9},   {"CAUTRUCDMAX", 12},
      {"CAUTRUCDMIN", 13}, {"CAUTRUCT1=>", 14}, {"CAUTRUCT1<=", 15}, {"CAUTRUCT2=>", 16},
      {"CAUTRUCT2<=", 17}};
  LoadCaseEntry e;
  int kind = 0;
  for (const auto& [n, k] : kNames)
    if (UpperAscii(name) == n) kind = k;
  if (kind == 0) return e;
  if (kind >= 12) {
    std::size_t k = 0;
    while (k < Lib.Cranes.size() && Lib.Cranes[k] != craneText) ++k;
    if (k == Lib.Cranes.size()) Lib.Cranes.push_back(craneText);
    e.Kind = CraneKind(kind, static_cast<int>(k) + 1);
  } else {
    e.Kind = static_cast<std::uint8_t>(kind);
  }
  // The main program's default factors of the kind (slots 1 to 4).
  if (kind == 1)
    e.Factors = {0, 1, 1, 1, 0.95};
  else if (kind == 2 || kind == 3)
    e.Factors = {0, 1, 0.9, 1, 0.8};
  else if (kind == 8 || kind == 9)
    e.Factors = {0, 0, 0, 1, 1};
  else
    e.Factors = {0, 1, 0.9, 0, 0};
  return e;
}

// The line "THTAI n name crane" of load case n; npos when the file has none.
std::size_t CaseLine(const LineFile& f, int n) {
  const std::string number = std::to_string(n);
  for (std::size_t i = 0; i < f.Count(); ++i) {
    const std::string line = f.Upper(i);
    if (!line.starts_with("THTAI ")) continue;
    const std::vector<std::string> items = ListItems(line, ' ');
    if (items.size() >= 2 && items[1] == number) return i;
  }
  return LineFile::npos;
}

// Factors by load-case kind: the lines from `first` up to `end`. Every load case of the analysis
// is combined: one without a line takes the kind its name names, as the main program gives it;
// one whose name names none stops the run, since leaving it out would design for less than the
// model holds.
void ReadKinds(const LineFile& f, std::size_t first, std::size_t end) {
  Lib.Cranes.clear();
  for (LoadCaseEntry& e : Lib.LoadCases) e = LoadCaseEntry{};
  std::vector<bool> listed(static_cast<std::size_t>(kMaxLoadCaseTable) + 1, false);
  for (std::size_t i = first; i < end; ++i) {
    const std::string line = f.Upper(i);
    if (line.empty() || line.front() == 'C') continue;
    int crane = 0;
    if (line.find("DCT") != std::string::npos) {
      SplitHead(line, ' ', 3);
      const std::string dct = GetKeyValue("DCT=", line);
      if (!dct.empty()) {
        std::size_t k = 0;
        while (k < Lib.Cranes.size() && Lib.Cranes[k] != dct) ++k;
        if (k == Lib.Cranes.size()) Lib.Cranes.push_back(dct);
        crane = static_cast<int>(k) + 1;
      }
    } else {
      SplitHead(line, ' ', 2);
    }
    const std::string item = HeadBuf[1];
    const std::string factors = HeadBuf[2];
    const auto eq = item.find('=');
    const auto n = IntOf(item.substr(0, eq));
    if (!n) continue;
    // A case the analysis does not have takes part in no combination.
    if (*n < 1 || *n > kMaxLoadCaseTable || *n > Lib.SchemeLoadCaseCount) continue;
    LoadCaseEntry& e = Lib.LoadCases[static_cast<std::size_t>(*n)];
    const std::string word = eq == std::string::npos ? std::string() : Trimmed(item.substr(eq + 1));
    if (KindOf(word, 1) == 0)
      FailInput(f.Where(i) + ": load case " + std::to_string(*n) + ": \"" + word +
                "\" is no load-case kind (TT, HT1, HT2, GX1, GX2, DMAX, DMIN, THAM1 to THAM4, "
                "DD1, DD2)");
    e.Kind = KindOf(word, crane);
    e.Factors = FactorsOf(factors);
    listed[static_cast<std::size_t>(*n)] = true;
  }
  const int cases = Lib.SchemeLoadCaseCount < kMaxLoadCaseTable ? Lib.SchemeLoadCaseCount
                                                                 : kMaxLoadCaseTable;
  for (int n = 1; n <= cases; ++n) {
    if (listed[static_cast<std::size_t>(n)]) continue;
    const std::size_t at = CaseLine(f, n);
    std::string name, craneText = "0";
    if (at != LineFile::npos) {
      SplitHead(f.Upper(at), ' ', 4);
      name = HeadBuf[3];
      if (const auto bar = IntOf(HeadBuf[4])) craneText = std::to_string(*bar);
    }
    const LoadCaseEntry e = KindNamedBy(name, craneText);
    if (e.Kind == 0)
      FailInput((at == LineFile::npos ? f.Path() : f.Where(at)) + ": load case " +
                std::to_string(n) + (name.empty() ? "" : " \"" + name + "\"") +
                " has no kind: TOHOPTAI (KTH=1) has no line for it and its name names none; "
                "give its kind there (\"" + std::to_string(n) + "=TT\", \"" + std::to_string(n) +
                "=HT1\", ...)");
    Lib.LoadCases[static_cast<std::size_t>(n)] = e;
  }
}

// The index of the line, between `first` and `end`, that is exactly the word; npos when none.
std::size_t FindWordLine(const LineFile& f, std::string_view word, std::size_t first,
                         std::size_t end) {
  for (std::size_t i = first; i < end; ++i)
    if (f.Upper(i) == word) return i;
  return LineFile::npos;
}

// Load groups and their relations, each found inside the section by its own line.
void ReadGroups(const LineFile& f, std::size_t first, std::size_t end) {
  static constexpr std::string_view kGroups[] = {"TT", "HTDL", "HTXK", "HTDT", "HTDB"};
  for (int g = 1; g <= kLoadGroupCount; ++g) {
    const std::size_t head = FindWordLine(f, kGroups[g - 1], first, end);
    if (head == LineFile::npos) continue;
    LoadGroupRec& group = Lib.LoadGroups[static_cast<std::size_t>(g)];
    group.Count = 0;
    for (std::size_t i = head + 1; i < end; ++i) {
      const std::string line = f.Upper(i);
      if (line.empty()) break;
      if (line.front() == 'C') continue;
      SplitHead(line, ' ', 2);
      const auto n = IntOf(HeadBuf[1]);
      if (!n || *n < 1 || *n > Lib.SchemeLoadCaseCount) continue;
      if (group.Count >= kMaxCombinationTerms)
        FailInput(f.Where(i) + ": the load group " + std::string(kGroups[g - 1]) +
                  " holds more than " + std::to_string(kMaxCombinationTerms) + " load cases");
      LoadGroupEntry& e = group.Entries[++group.Count];
      e.LoadCase = static_cast<std::uint8_t>(*n);
      e.Factors = FactorsOf(HeadBuf[2]);
    }
  }
  const std::size_t head = FindWordLine(f, "QHNT", first, end);
  if (head == LineFile::npos) return;
  GroupRelationRec& rel = Lib.GroupRelations;
  rel.RowCount = 0;
  for (std::size_t i = head + 1; i < end; ++i) {
    const std::string line = f.Upper(i);
    if (line.empty()) break;
    if (line.front() == 'C') continue;
    const std::vector<std::string> words = ListItems(line, ' ');
    if (rel.RowCount >= kMaxGroupRelationRows)
      FailInput(f.Where(i) + ": more than " + std::to_string(kMaxGroupRelationRows) +
                " rows of groups that do not act together");
    if (words.size() > static_cast<std::size_t>(kMaxGroupRelationItems))
      FailInput(f.Where(i) + ": a row of groups that do not act together names more than " +
                std::to_string(kMaxGroupRelationItems) + " groups");
    GroupRelationRow& row = rel.Rows[++rel.RowCount];
    row = GroupRelationRow{};
    row.ItemCount = static_cast<std::uint8_t>(words.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
      std::uint8_t code = 0;
      for (int g = 1; g <= kLoadGroupCount; ++g)
        if (words[k] == kGroups[g - 1]) code = static_cast<std::uint8_t>(g);
      row.Codes[k + 1] = code;
    }
  }
}

// User combinations: the long-term line, then one combination per line.
void ReadUserCombinations(const LineFile& f, std::size_t first, std::size_t end) {
  Lib.Combinations.Clear();
  std::size_t i = first;
  while (i < end && f.Upper(i).starts_with("C")) ++i;
  if (i >= end) return;
  SplitHead(f.Upper(i), '=', 2);
  if (const auto n = IntOf(HeadBuf[1]))
    Lib.LongTermCase = static_cast<std::int32_t>(*n);
  else
    ShowMessageBox("Trường hợp tải trọng dài hạn không hợp lệ.");
  for (++i; i < end; ++i) {
    const std::string line = f.Trim(i);
    if (line.empty()) break;
    if (UpperAscii(line).starts_with("C")) continue;
    const std::vector<std::string> items = ListItems(line, ' ');
    Knhomtai& c = Lib.Combinations.Add();
    const std::string name = "combination " + std::to_string(Lib.Combinations.Count());
    for (std::size_t k = 1; k < items.size(); ++k) {
      const std::string& item = items[k];
      const auto comma = item.find(',');
      const auto n = IntOf(item.substr(0, comma));
      if (!n || *n < 1 || *n > Lib.SchemeLoadCaseCount)
        FailInput(f.Where(i) + ": " + name + ": \"" + item + "\" names no load case 1.." +
                  std::to_string(Lib.SchemeLoadCaseCount) + " of the analysis");
      if (c.TermCount >= kMaxCombinationTerms)
        FailInput(f.Where(i) + ": " + name + " has more than " +
                  std::to_string(kMaxCombinationTerms) + " terms");
      const double factor =
          comma == std::string::npos ? 0.0 : RealOrZero(item.substr(comma + 1));
      CombinationTerm& t = c.Terms[++c.TermCount];
      t.LoadCase = static_cast<std::uint8_t>(*n);
      // A negative factor marks a term of the square root of the sum of squares.
      t.Srss = factor < 0 ? 1 : 0;
      t.AppliedFactor = factor < 0 ? -factor : factor;
    }
  }
}

}  // namespace

bool ReadSystemSettings() {
  LineFile f;
  if (!f.Open(Lib.SecondModelPath)) return false;
  Lib.TitleLine = TitleOf(f);
  const std::size_t head = f.FindStarting("HETHONG");
  if (head == LineFile::npos) return false;
  const std::string line = head + 1 < f.Count() ? f.Upper(head + 1) : std::string();

  const std::string units = GetKeyValue("DONVI=", line);
  const auto comma = units.find(',');
  const std::string force = units.substr(0, comma);
  const std::string length = comma == std::string::npos ? std::string() : units.substr(comma + 1);
  Lib.ForceUnitCode = 0;
  for (std::uint8_t c = units::kForceT; c <= units::kForceKIP; ++c)
    if (force == units::kForceCodeWords[c - 1]) Lib.ForceUnitCode = c;
  Lib.LengthUnitCode = 0;
  for (std::uint8_t c = units::kLengthM; c <= units::kLengthINCHES; ++c)
    if (length == units::kLengthCodeWords[c - 1]) Lib.LengthUnitCode = c;

  Lib.AllowedDx = Lib.AllowedDy = 0;
  const bool overall = line.find("ODTT") != std::string::npos;
  const bool local = line.find("ODCB") != std::string::npos;
  const bool displacements = line.find("CV") != std::string::npos;
  // A design with a stability check also holds the model's displacement limits, where it gives
  // them, and grows the sections for stiffness as the displacement check does.
  Lib.CheckOverallColumns = Lib.CheckOverallBeams = overall;
  Lib.CheckLocalColumns = Lib.CheckLocalBeams = local;
  Lib.DisplacementCheckChosen = displacements;
  Lib.DisplacementRedesignColumns = Lib.DisplacementRedesignBeams =
      displacements || overall || local;
  return true;
}

void ReadLoadCombinationSettings() {
  LineFile f;
  OpenModelFile(f, Lib.ModelPath);
  Lib.TitleLine = TitleOf(f);
  const std::size_t head = f.FindStarting("TOHOPTAI");
  if (head == LineFile::npos) return;
  std::size_t end = head + 1;
  while (end < f.Count() && !EndsSection(f.Upper(end))) ++end;

  std::size_t mode = head + 1;
  while (mode < end && f.Upper(mode).empty()) ++mode;
  if (mode >= end) return;
  const auto kth = IntOf(GetKeyValue("KTH=", f.Upper(mode)));
  if (!kth) return;
  Lib.KthMode = static_cast<std::int32_t>(*kth);
  switch (Lib.KthMode) {
    case 1: ReadKinds(f, mode + 1, end); break;
    case 2: ReadGroups(f, mode + 1, end); break;
    case 3: ReadUserCombinations(f, mode + 1, end); break;
    default: break;
  }
}

void ReadAllowedDisplacements() {
  LineFile f;
  OpenModelFile(f, Lib.ModelPath);
  const double factor = units::LengthConversionFactor(units::kLengthCM, Lib.LengthUnitCode);
  const std::size_t head = f.FindStarting("CHUYENVICP");
  std::size_t data = LineFile::npos;
  if (head != LineFile::npos) {
    for (std::size_t i = head + 1; i < f.Count(); ++i) {
      const std::string line = f.Upper(i);
      if (line.empty() || line == "*") continue;
      if (EndsSection(line)) break;
      data = i;
      break;
    }
  }
  // A limit in centimetres: 0, or no key, is no limit (the model file writes 0 until one is
  // given) and switches its test off; anything else must be a number that the test can use.
  auto limit = [&](std::string_view key) {
    if (data == LineFile::npos) return 0.0;
    const std::string line = f.Upper(data);
    if (!HasKey(line, key)) return 0.0;
    const std::string text = KeyValue(line, key);
    const auto v = ParseReal(text);
    const std::string item = std::string(key) + text;
    if (!v) FailInput(f.Where(data) + ": " + item + " is not a number of centimetres");
    if (*v < 0)
      FailInput(f.Where(data) + ": " + item + ": an allowed displacement is not negative");
    if (*v == 0) return 0.0;
    if (!(*v * factor > kDisplacementLimitFloor))
      FailInput(f.Where(data) + ": " + item +
                " is too small to test (a limit must exceed 1e-5 in the model's length unit)");
    return *v * factor;
  };
  Lib.AllowedDx = limit("DX=");
  Lib.AllowedDy = limit("DY=");
  // The displacement check (CV) needs both limits: without one its test never runs and the run
  // could never find the displacements satisfied.
  if (Lib.DisplacementCheckChosen) {
    for (const auto& [value, key] :
         {std::pair{Lib.AllowedDx, "DX="}, std::pair{Lib.AllowedDy, "DY="}})
      if (value == 0)
        FailInput((data == LineFile::npos ? f.Path() : f.Where(data)) +
                  ": the displacement check (CV) is asked for, but CHUYENVICP gives no " + key +
                  " limit (0 or none)");
  }
}

}  // namespace vek::dc
