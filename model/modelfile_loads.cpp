// The load section of the model file: TAITRONG with the wind definition (DNTAIGIO), the crane
// table (DNTAICT) and one block per load case (THTAI) holding its bar loads (TAITHANH) and its
// nodal loads and prescribed displacements (TAINUT).
//
// Crane reactions on nodes are not written as nodal loads: they come back from the crane bar
// loads when the file is read (the crane step, model/cranereactions.h), and the nodal-load lines
// of the case, which follow the bar loads, add the node's own loads to them. The writer therefore
// writes for each node what its nodal loads hold beyond the crane reactions that reading its
// bar-load lines puts back, so the node's own loads and prescribed displacements survive a save
// whether or not the node also carries crane reactions.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "model/cranereactions.h"
#include "model/globalmodel.h"
#include "model/kindsandgrades.h"
#include "model/loadfilemessages.h"
#include "model/loadlines.h"
#include "model/modelfile_nodevalues.h"
#include "model/modelfile_sections.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

// ---- Load lines -------------------------------------------------------------------------------

// The keys of the load lines in the order they are looked for: a line takes the kind of the
// first of them that occurs anywhere in it (so F1 is found before F).
struct LoadKey {
  std::string_view key;
  TBarLoadKind kind;
};
constexpr std::array<LoadKey, 35> kLoadKeys = {{
    {"TL", 25},    {"F1", 1},     {"F2", 2},     {"F3", 3},   {"M1", 4},   {"M2", 5},
    {"M3", 6},     {"FX", 7},     {"FY", 8},     {"FZ", 9},   {"MX", 10},  {"MY", 11},
    {"MZ", 12},    {"QD", 13},    {"QT", 14},    {"Q1", 15},  {"Q2", 16},  {"Q3", 17},
    {"QX", 18},    {"QY", 19},    {"QZ", 20},    {"F", 21},   {"CV", 22},  {"G1", 26},
    {"G2", 27},    {"G3", 28},    {"GX", 29},    {"GY", 30},  {"GZ", 31},  {"DMAX1", 32},
    {"DMAX2", 33}, {"T1X", 34},   {"T1-X", 35},  {"T2X", 36}, {"T2-X", 37},
}};

// Sub-blocks of a case block.
constexpr int kBlockNone = -1;
constexpr int kBlockNodes = 1;     // TAINUT
constexpr int kBlockBars = 2;      // TAITHANH
constexpr int kBlockTransfer = 3;  // TRUYENTAISAN (skipped)
constexpr int kBlockPlates = 4;    // TAITAM (skipped)

}  // namespace

int LoadBlockKind(std::string_view line) {
  if (StartsWithKeyword("TAINUT", line)) return kBlockNodes;
  if (StartsWithKeyword("TAITHANH", line)) return kBlockBars;
  if (StartsWithKeyword("TRUYENTAISAN", line)) return kBlockTransfer;
  if (StartsWithKeyword("TAITAM", line)) return kBlockPlates;
  return kBlockNone;
}

TBarLoadKind ReadLoadKeyValues(std::string_view line, std::array<double, 8>& values) {
  TBarLoadKind kind = 0;
  for (const LoadKey& k : kLoadKeys) {
    if (line.find(k.key) != std::string_view::npos) {
      kind = k.kind;
      break;
    }
  }
  values.fill(0.0);
  if (line.find('=') == std::string_view::npos) return kind;
  const std::string numbers = GetKeyValue("=", line);
  std::size_t i = 0;
  std::string_view rest = numbers;
  while (!rest.empty() && i < values.size()) {
    const auto comma = rest.find(',');
    const std::string_view item = comma == std::string_view::npos ? rest : rest.substr(0, comma);
    if (!Trimmed(item).empty()) {
      const auto v = ParseReal(item);
      if (!v) throw ModelReadError(kMsgLoad);
      values[i] = *v;
    }
    ++i;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return kind;
}

namespace {

// The key of a load line as the file writes it: the text before its "=".
std::string LoadKeyOfLine(std::string_view line) {
  const std::string_view values = line.substr(0, line.find('='));
  const auto blank = values.find_last_of(' ');
  return std::string(blank == std::string_view::npos ? values : values.substr(blank + 1));
}

// The load record of a bar-load line of the given kind and numbers.
TBarLoad LoadFromValues(TBarLoadKind kind, const std::array<double, 8>& v) {
  TBarLoad load;
  load.Kind = kind;
  if (IsPointLoadKind(kind) || IsPiecewiseLoadKind(kind)) {
    for (int p = 1; p <= 4; ++p) {
      load.Pos(p) = v[static_cast<std::size_t>(2 * p - 2)];
      load.Val(p) = v[static_cast<std::size_t>(2 * p - 1)];
    }
  } else if (IsUniformLoadKind(kind)) {
    load.Pos1 = v[0];
    load.Pos2 = v[1];
    load.Val1 = v[2];
    load.Val2 = v[3];
    load.Val3 = v[4];
  } else if (kind == kLoadSelfWeight) {
    load.Val1 = v[0];
    load.Val2 = v[1];
    load.Val3 = v[2];
  } else if (IsWindLoadKind(kind)) {
    load.Val2 = v[0];  // exposed width
    load.Val1 = v[1];  // aerodynamic coefficient
  } else if (IsCraneLoadKind(kind)) {
    load.Val1 = v[0];  // crane index
  }
  // Kinds 21 and 22 keep their kind with every field 0.
  return load;
}

// The most values a line of the kind takes after its "=": the writer writes as many, or fewer
// when the last ones are 0 (a point or piecewise load).
std::size_t MostLoadValues(TBarLoadKind kind) {
  if (IsPointLoadKind(kind) || IsPiecewiseLoadKind(kind)) return 8;
  if (IsUniformLoadKind(kind)) return 5;
  if (kind == kLoadSelfWeight) return 3;
  if (IsWindLoadKind(kind)) return 2;
  if (IsCraneLoadKind(kind)) return 1;
  return 6;  // the nodal forces and displacements: three forces and three moments
}

// A line with more values than its kind takes is refused: a value would be dropped or taken for
// another ("GX=6,0,8" for "GX=6,0.8" would read as a coefficient of 0).
void CheckLoadValueCount(std::string_view line, TBarLoadKind kind) {
  if (line.find('=') == std::string_view::npos) return;
  const std::string numbers = GetKeyValue("=", line);
  if (numbers.empty()) return;
  const std::size_t found =
      static_cast<std::size_t>(std::count(numbers.begin(), numbers.end(), ',')) + 1;
  const std::size_t most = MostLoadValues(kind);
  if (found > most)
    throw ModelReadError(FormatText(kMsgValueCount, {LoadKeyOfLine(line), std::to_string(most),
                                                     std::to_string(found)}));
}

class LoadReader {
 public:
  explicit LoadReader(ModelReadState& state) : s(state) {}

  void NodeLine(int loadCase) {
    std::array<double, 8> v{};
    const TBarLoadKind kind = ReadLoadKeyValues(s.Line, v);
    CheckLoadValueCount(s.Line, kind);
    CheckLoadValues(v);
    ListTargets(FirstWord(s.Line), nodes, targets);
    const bool force = kind == kLoadNodalForceKey;
    for (std::size_t n : targets) {
      TNodeValueBlock& block =
          force ? m.Nodes[n].NodeLoads[loadCase] : m.Nodes[n].NodeDisplacements[loadCase];
      for (std::size_t i = 0; i < 6; ++i) block.Values[i] += v[i];
      // The lines of one node add up to the one value the writer gives it: the sum is bounded
      // as each line is.
      std::array<double, 8>& own = nodeSums[{n, force}];
      for (std::size_t i = 0; i < 6; ++i) own[i] += v[i];
      CheckLoadValues(own);
    }
  }

  // A bar-load line. Its loads join the bars' lists when the case ends (FinishCase); a list that
  // would hold more than it may fails here.
  void BarLine(int loadCase) {
    std::array<double, 8> v{};
    const TBarLoadKind kind = ReadLoadKeyValues(s.Line, v);
    // A line with no load key (a key misspelt) names the sub-block that does not take it.
    if (kind == 0)
      throw ModelReadError(FormatText(kMsgLineNotTaken, {"TAITHANH", std::string(Trimmed(s.Line))}));
    CheckLoadValueCount(s.Line, kind);
    CheckLoadValues(v);
    const TBarLoad load = LoadFromValues(kind, v);
    if (IsCraneLoadKind(kind) && !IsCraneIndex(m, CraneIndexOfLoad(load)))
      throw ModelReadError(kMsgNoSuchCrane);
    ListTargets(FirstWord(s.Line), bars, targets);
    if (added.size() != m.Bars.size()) {
      added.assign(m.Bars.size(), 0);
      room.assign(m.Bars.size(), 0);
      start.assign(m.Bars.size(), 0);
    }
    for (std::size_t b : targets) {
      if (added[b] == 0) {
        touched.push_back(b);
        room[b] = static_cast<std::uint8_t>(TBarLoadList::capacity() -
                                            m.Bars[b].Loads[loadCase].size());
      }
      if (added[b] >= room[b]) throw ModelReadError(kMsgTooManyBarLoads);
      ++added[b];
      pending.push_back(PendingLoad{b, load});
      if (IsCraneLoadKind(kind)) {
        try {
          ApplyCraneLoad(m, m.Bars[b], load, loadCase);
        } catch (const ModelLookupError&) {
          throw ModelReadError(kMsgNoSuchNode);
        }
      }
    }
  }

  // Adds the loads of the case's bar-load lines to the bars: bar after bar in array order, each
  // list allocated once at its size, its loads in the order they were read.
  void FinishCase(int loadCase) {
    std::sort(touched.begin(), touched.end());
    std::uint32_t next = 0;
    for (std::size_t b : touched) {
      start[b] = next;
      next += added[b];
    }
    sorted.resize(pending.size());
    for (const PendingLoad& p : pending) sorted[start[p.bar]++] = p.load;
    for (std::size_t b : touched) {
      TBarLoadList& list = m.Bars[b].Loads[loadCase];
      list.reserve(list.size() + added[b]);
      for (std::uint32_t k = start[b] - added[b]; k < start[b]; ++k) list.push_back(sorted[k]);
      added[b] = 0;
    }
    touched.clear();
    pending.clear();
    nodeSums.clear();
  }

 private:
  // Every value of a load within ranges::kLoadValue in the model's units.
  void CheckLoadValues(const std::array<double, 8>& v) const {
    const FieldRange range = ModelUnitsRange(s, ranges::kLoadValue);
    const std::string key = LoadKeyOfLine(s.Line);
    for (double x : v) CheckItemRange(range, x, key);
  }

  struct PendingLoad {
    std::size_t bar;
    TBarLoad load;
  };
  ModelReadState& s;
  TModel& m = s.Model;
  const NumberIndex& nodes = s.NodeNumbers;
  const NumberIndex& bars = s.BarNumbers;
  std::vector<std::size_t> targets;
  // The loads of the case's bar-load lines read so far, in the order read, and the bars that
  // take them.
  std::vector<PendingLoad> pending;
  std::vector<std::size_t> touched;
  // By bar: the loads it takes in the case, the loads its list has room for, and the place of
  // its loads among the case's loads ordered by bar.
  std::vector<std::uint8_t> added, room;
  std::vector<std::uint32_t> start;
  std::vector<TBarLoad> sorted;
  // By node and kind (forces or prescribed displacements): what the case's node lines give it.
  std::map<std::pair<std::size_t, bool>, std::array<double, 8>> nodeSums;
};

}  // namespace

void ReadLoadSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  if (!FindModelSection(s, "TAITRONG")) return;

  // Count line.
  const std::uint32_t countLine = s.LineNo;
  SplitIntoFieldsN(s.Line, ' ', 2);
  const auto count = ParseInt(FieldBuf[2]);
  if (!count || *count < 1) {
    FailRead(s, ok, kMsgLoad);
    return;
  }
  if (*count > kMaxLoadCases) {
    FailRead(s, ok, kMsgTooManyLoadCases);
    return;
  }
  m.LoadCaseCount = static_cast<int>(*count);

  // Wind definition: the four items are taken by their place on the line.
  if (FindModelSection(s, "DNTAIGIO") && !s.File.Eof()) {
    const std::string line = Trimmed(s.File.ReadLine());
    ++s.LineNo;
    if (!line.empty() && !IsSectionKeywordLine(line) && line.substr(0, 2) != "//") {
      s.Line = line;
      s.Take(s.LineNo - 1);
      std::uint16_t n = 0;
      SplitIntoFields(line, ' ', n);
      std::array<std::string, 5> item;
      for (std::uint16_t i = 1; i <= 4 && i <= n; ++i) item[i] = FieldBuf[i];
      const std::string zone = GetKeyValue("VAL=", item[1]);
      if (!zone.empty()) m.WindZone = zone;
      const std::string terrain = GetKeyValue("DDH=", item[2]);
      if (terrain == "A") m.TerrainType = kTerrainA;
      if (terrain == "B") m.TerrainType = kTerrainB;
      if (terrain == "C") m.TerrainType = kTerrainC;
      // The wind pressure takes terrains A to C: another letter would leave the model without
      // its wind definition.
      if (!terrain.empty() && terrain != "A" && terrain != "B" && terrain != "C")
        throw ModelReadError(FormatText(kMsgNotALetter, {"DDH", terrain, "A, B, C"}));
      m.BaseLevel = RealItem(GetKeyValue("CSN=", item[3]));
      m.WindCsn = RealItem(GetKeyValue("N=", item[4]));
      CheckItemRange(ModelUnitsRange(s, ranges::kBaseLevel), m.BaseLevel, "CSN");
      CheckItemRange(ranges::kWindLoadFactor, m.WindCsn);
    }
  }

  // Cranes.
  if (FindModelSection(s, "DNTAICT")) {
    SplitIntoFieldsN(s.Line, ' ', 2);
    const std::uint8_t craneCount = ByteItem(FieldBuf[2]);
    const std::uint32_t tableLine = s.LineNo;
    m.Cranes.clear();
    m.Cranes.resize(craneCount);
    // The column header, then one row per crane. A table with fewer rows than its count would
    // leave cranes without a name, which the writer cannot write so that they read back.
    for (std::size_t k = 0; k <= craneCount && craneCount > 0; ++k) {
      if (!NextItemLine(s)) {
        s.LineNo = tableLine;
        throw ModelReadError(kMsgShortCraneTable);
      }
      if (k == 0) continue;  // the header
      SplitIntoFieldsN(s.Line, ' ', 6);
      // A row of one item gives that item as the duty and leaves the name empty.
      if (FieldBuf[1].empty()) throw ModelReadError(kMsgBadCraneRow);
      TCauTruc& crane = m.Cranes[k - 1];
      crane.Name = FieldBuf[1];
      // A number of a row that does not read is refused: it would be saved as 0.
      crane.SucTruc = RealItem(FieldBuf[2]);
      crane.LTam = RealItem(FieldBuf[3]);
      CheckItemRange(ModelUnitsRange(s, ranges::kCraneEccentricity), crane.LTam);
      crane.BKhung = RealItem(FieldBuf[4]);
      CheckItemRange(ModelUnitsRange(s, ranges::kCraneFrameSpacing), crane.BKhung);
      crane.CDLViec = FieldBuf[5];
      crane.NhomThep = FieldBuf[6];
    }
  }

  // Case blocks. The current sub-block of bar or nodal loads carries over from one block to the
  // next; an older release's sub-block (TRUYENTAISAN, TAITAM) ends at the next case line, so that
  // a load line that follows that line bare is not read over as one of its lines.
  LoadReader reader(s);
  int block = kBlockNone;
  // The blocks follow one another in the order of their numbers, from 1 to the count: a block
  // that is missing, numbered otherwise or written otherwise ("THTAI 02", two blanks) would leave
  // its case without its loads.
  std::uint32_t blockEnd = 0;  // the line after the last block read (0: none read yet)
  for (int c = 1; c <= m.LoadCaseCount; ++c) {
    const std::string header = "THTAI " + std::to_string(c);
    if (!FindModelSection(s, header) || s.LineNo < blockEnd) {
      const std::string before = c == 1 ? "TAITRONG " + std::to_string(m.LoadCaseCount)
                                        : "THTAI " + std::to_string(c - 1);
      s.LineNo = c == 1 ? countLine : blockEnd;
      throw ModelReadError(FormatText(kMsgExpectedAfter, {header, before}));
    }
    SplitIntoFieldsN(s.Line, ' ', 4);
    // A line of the number alone ("THTAI 3") names no case: the split puts the number, as its
    // last item, in the third field.
    const bool named = !FieldBuf[2].empty();
    // The model holds a name of at most 20 characters: a longer one would be cut without a word.
    if (named && Utf8Length(FieldBuf[3]) > kMaxLoadCaseNameLength)
      throw ModelReadError(FormatText(
          kMsgCaseNameTooLong, {std::to_string(c), std::to_string(kMaxLoadCaseNameLength)}));
    m.LoadCases[c].Name = named ? FieldBuf[3] : "";
    m.LoadCases[c].CraneBar = FieldBuf[4].empty() ? 0 : NumberItem(FieldBuf[4]);
    if (block == kBlockTransfer || block == kBlockPlates) block = kBlockNone;
    while (NextItemLine(s)) {
      const int opens = LoadBlockKind(s.Line);
      if (opens != kBlockNone) {
        block = opens;
        // The line of an older sub-block is not written back either.
        if (opens == kBlockTransfer || opens == kBlockPlates)
          s.Take(s.LineNo - 1, ModelReadState::Taken::Skipped);
        continue;
      }
      if (block == kBlockNodes)
        reader.NodeLine(c);
      else if (block == kBlockBars)
        reader.BarLine(c);
      else if (block == kBlockNone)
        throw ModelReadError(kMsgLoad);  // a load line outside any sub-block
      else
        s.Take(s.LineNo - 1, ModelReadState::Taken::Skipped);  // an older sub-block, read over
    }
    // The line that ended the block: the next block's line stands there when it follows.
    blockEnd = s.LineNo;
    reader.FinishCase(c);
  }

  // A block beyond the count would be left unread with its loads.
  if (const auto beyond = s.File.FindSectionLine("THTAI " + std::to_string(m.LoadCaseCount + 1))) {
    s.LineNo = static_cast<std::uint32_t>(*beyond + 1);
    throw ModelReadError(FormatText(
        kMsgCaseBeyondCount,
        {"THTAI " + std::to_string(m.LoadCaseCount + 1), std::to_string(m.LoadCaseCount)}));
  }

  if (m.LoadCaseCount > 0) m.CurrentLoadCase = 1;
  // A case takes the kind its name names until the combination section gives one; a name that
  // names no kind leaves the case without one (taking it for a dead load would make a second
  // one), and the run then asks for it.
  for (int c = 1; c <= m.LoadCaseCount; ++c) {
    TLoadCaseDef& def = m.LoadCaseDefs[c];
    if (def.Kind != 0) continue;
    def.Kind = LoadKindNamedBy(m.LoadCases[c].Name);
    if (def.Kind == 0) continue;
    SetDefaultCombinationFactors(def);
    if (IsCraneCaseKind(def.Kind)) def.CraneBar = m.LoadCases[c].CraneBar;
    m.LoadKindByName[c] = 1;
  }
}

// ---------------------------------------------------------------------------------------------
// Writing.

namespace {

// The text of a point or piecewise load after its list: the key, "=" and the points up to the
// last one that carries a value or ends a segment that starts with one; the key alone when every
// value is zero. Points before the first value are written too, so that every point keeps its
// place: a piecewise load whose leading points moved up a place would read back with its last
// segment running back from its end to position 0.
std::string PointsText(std::string_view key, const TBarLoad& load) {
  int last = 0;
  for (int p = 1; p <= 4; ++p)
    if (load.Val(p) != 0 || (p > 1 && load.Val(p - 1) != 0)) last = p;
  std::string text(key);
  if (last == 0) return text;
  text += '=';
  for (int p = 1; p <= last; ++p) {
    if (p > 1) text += ',';
    text += RealText(load.Pos(p));
    text += ',';
    text += RealText(load.Val(p));
  }
  return text;
}

std::string Joined(std::initializer_list<double> values) {
  std::string text;
  for (double v : values) {
    if (!text.empty()) text += ',';
    text += RealText(v);
  }
  return text;
}

// The text of a bar load after its list ("QD=0,1,0,-1.5,0"); "" for a kind no line expresses.
std::string LoadText(const TBarLoad& load) {
  const int kind = load.Kind;
  const std::string key(BarLoadKindKey(kind));
  if (IsPointLoadKind(kind) || IsPiecewiseLoadKind(kind)) return PointsText(key, load);
  if (IsUniformLoadKind(kind))
    return key + "=" + Joined({load.Pos1, load.Pos2, load.Val1, load.Val2, load.Val3});
  if (kind == kLoadSelfWeight) return key + "=" + Joined({load.Val1, load.Val2, load.Val3});
  if (IsWindLoadKind(kind)) return key + "=" + Joined({load.Val2, load.Val1});
  if (IsCraneLoadKind(kind)) return key + "=" + RealText(load.Val1);
  return {};
}

bool Writable(const TBarLoad& load) {
  const int k = load.Kind;
  return (k >= kLoadPointFirst && k <= kLoadPiecewiseLast) || k == kLoadSelfWeight ||
         (k >= kLoadWindFirst && k <= kLoadCraneLast);
}

// Two loads of one kind whose written fields are exactly equal are written alike.
bool SameFields(const TBarLoad& a, const TBarLoad& b) {
  if (a.Kind != b.Kind) return false;
  const int k = a.Kind;
  if (IsPointLoadKind(k) || IsPiecewiseLoadKind(k)) return a == b;
  if (IsUniformLoadKind(k))
    return a.Pos1 == b.Pos1 && a.Pos2 == b.Pos2 && a.Val1 == b.Val1 && a.Val2 == b.Val2 &&
           a.Val3 == b.Val3;
  if (k == kLoadSelfWeight) return a.Val1 == b.Val1 && a.Val2 == b.Val2 && a.Val3 == b.Val3;
  if (IsWindLoadKind(k)) return a.Val1 == b.Val1 && a.Val2 == b.Val2;
  return a.Val1 == b.Val1;
}

// One bar-load line group as written: the load (of its first bar), its text and its bars.
struct BarLoadGroup {
  TBarLoad load;
  std::string text;
  std::string list;
  std::vector<std::uint16_t> numbers;
};

// Writes the bar loads of a case; returns the groups in the order they were written.
std::vector<BarLoadGroup> WriteBarLoads(ModelWriteState& w, int loadCase) {
  std::vector<BarLoadGroup> written;
  std::vector<BarLoadGroup> held;
  auto flush = [&] {
    for (BarLoadGroup& g : held) {
      WriteListLines(w, g.list, "  ", " " + g.text);
      written.push_back(std::move(g));
    }
    held.clear();
  };
  for (const TGraphLine& bar : w.Model.Bars) {
    for (const TBarLoad& load : bar.Loads[loadCase]) {
      if (!Writable(load)) continue;
      BarLoadGroup* group = nullptr;
      for (BarLoadGroup& g : held)
        if (SameFields(g.load, load)) group = &g;
      std::string text;
      if (group == nullptr) {
        text = LoadText(load);
        for (BarLoadGroup& g : held)
          if (g.text == text) group = &g;
      }
      if (group == nullptr) {
        if (held.size() >= 20) flush();
        held.push_back(BarLoadGroup{load, std::move(text), {}, {}});
        group = &held.back();
      }
      AppendToList(group->list, bar.Number);
      group->numbers.push_back(bar.Number);
    }
  }
  flush();
  return written;
}

// The nodal loads that reading the written bar-load lines of a case puts on the nodes: for each
// node, the values the crane step assigns and which components it assigns.
struct CraneShare {
  std::vector<std::array<double, 6>> values;
  std::vector<std::array<bool, 6>> assigned;
};

CraneShare CraneShareOf(const TModel& m, const std::vector<BarLoadGroup>& groups) {
  CraneShare share;
  bool any = false;
  for (const BarLoadGroup& g : groups) any = any || IsCraneLoadKind(g.load.Kind);
  if (!any) return share;
  share.values.assign(m.Nodes.size(), {});
  share.assigned.assign(m.Nodes.size(), {});
  NumberIndex bars(kMsgNoSuchBar);
  bars.Build(m.Bars);
  const KieuDCT unsized;
  for (const BarLoadGroup& g : groups) {
    if (!IsCraneLoadKind(g.load.Kind)) continue;
    // The crane index as the reader will take it from the written number.
    TBarLoad asRead = g.load;
    asRead.Val1 = ParseReal(RealText(g.load.Val1)).value_or(0.0);
    const int crane = CraneIndexOfLoad(asRead);
    if (!IsCraneIndex(m, crane)) continue;
    for (std::uint16_t number : g.numbers) {
      const auto b = bars.Find(number);
      if (!b) continue;
      const TGraphLine& bar = m.Bars[*b];
      const auto beam = FindCraneBeam(m, bar.Number, crane);
      try {
        const CraneReactionList reactions =
            CraneReactions(m, bar, beam ? m.CraneBeams[*beam] : unsized, g.load.Kind);
        for (const CraneReaction& r : reactions) {
          share.values[r.Node][static_cast<std::size_t>(r.Component)] = r.Value;
          share.assigned[r.Node][static_cast<std::size_t>(r.Component)] = true;
        }
      } catch (const ModelLookupError&) {
        // A bar whose end node does not exist puts nothing on the nodes.
      }
    }
  }
  return share;
}

// The part of a node's load beyond the crane reaction assigned to the same component. The
// difference is rounded to 13 significant digits of the reaction, so that what is written reads
// back to the same total and is written the same way again.
double OwnPart(double total, double crane) {
  const double d = total - crane;
  if (d == 0 || crane == 0) return d == 0 ? 0.0 : d;
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(crane))) - 12);
  return std::nearbyint(d / unit) * unit;
}

}  // namespace

void WriteLoadSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.LoadCaseCount <= 0) return;
  w.Line();
  w.Line("TAITRONG " + std::to_string(m.LoadCaseCount));
  if (m.TerrainType != kTerrainNone) {
    w.Line("  DNTAIGIO");
    std::string line = "    VAL=" + m.WindZone;
    if (m.TerrainType == kTerrainA) line += " DDH=A";
    if (m.TerrainType == kTerrainB) line += " DDH=B";
    if (m.TerrainType == kTerrainC) line += " DDH=C";
    line += " CSN=" + RealText(m.BaseLevel) + " N=" + RealText(m.WindCsn);
    w.Line(line);
  }
  if (!m.Cranes.empty()) {
    w.Line("  DNTAICT " + std::to_string(m.Cranes.size()));
    w.Line("    TenCT    SucTruc    L.Tam   B.Khung   CD.LViec    NhomThep");
    for (const TCauTruc& c : m.Cranes)
      w.Line("    " + c.Name + "    " + RealText(c.SucTruc) + "    " + RealText(c.LTam) + "    " +
             RealText(c.BKhung) + "    " + c.CDLViec + "     " + c.NhomThep);
  }

  const int caseCount = std::min(m.LoadCaseCount, kMaxLoadCases);
  std::vector<std::array<double, 6>> own(m.Nodes.size());
  std::vector<std::array<double, 6>> displacements(m.Nodes.size());
  for (int c = 1; c <= caseCount; ++c) {
    // A case without a name and crane bar (one whose block the file did not hold) is written
    // as its number alone: the reader, which splits at blanks, would take the crane bar of
    // "THTAI 3  0" for the name.
    const TLoadCase& loadCase = m.LoadCases[c];
    if (loadCase.Name.empty() && loadCase.CraneBar == 0)
      w.Line("THTAI " + std::to_string(c));
    else
      w.Line("THTAI " + std::to_string(c) + " " + loadCase.Name + " " +
             std::to_string(loadCase.CraneBar));

    std::vector<BarLoadGroup> groups;
    bool anyBarLoad = false;
    for (const TGraphLine& bar : m.Bars)
      for (const TBarLoad& load : bar.Loads[c]) anyBarLoad = anyBarLoad || Writable(load);
    if (anyBarLoad) {
      w.Line("TAITHANH");
      groups = WriteBarLoads(w, c);
    }

    const CraneShare crane = CraneShareOf(m, groups);
    bool anyNodeValue = false;
    for (std::size_t n = 0; n < m.Nodes.size(); ++n) {
      const TGraphPoint& node = m.Nodes[n];
      for (std::size_t i = 0; i < 6; ++i) {
        const double total = node.NodeLoads[c].Values[i];
        own[n][i] = !crane.assigned.empty() && crane.assigned[n][i]
                        ? OwnPart(total, crane.values[n][i])
                        : total;
        displacements[n][i] = node.NodeDisplacements[c].Values[i];
        anyNodeValue = anyNodeValue || own[n][i] != 0 || displacements[n][i] != 0;
      }
    }
    if (anyNodeValue) {
      w.Line("TAINUT");
      WriteNodeValueGroups(w, NodeValueKey::Force, own);
      WriteNodeValueGroups(w, NodeValueKey::Displacement, displacements);
    }
  }
}

}  // namespace vek
