// Bar property and support sections of the model file: VLTHANH (material), TDTHANH (section
// name, read only), MCTHANH (output sections), TDTIETDIEN (section changes), LKTHANH (rigid end
// zones), GPLKTHANH (end releases), DBTHANH (special bars), ICOTCT (crane column values), DPTHANH
// (local axes), LTTHANH (end offsets) and DKBIEN (support codes and spring constants).
//
// Every item line begins with a list of bars (nodes in DKBIEN) or "TC", then keys with their
// values; a later line overrides an earlier one for the bars it names. The grouping writers
// (GPLKTHANH, DPTHANH, LKTHANH, DKBIEN K=) gather bars of equal value into one line, holding at
// most 20 groups at a time.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/fieldranges.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "model/globalmodel.h"
#include "model/modelfile_nodevalues.h"
#include "model/modelfile_sections.h"

namespace vek {

namespace {

constexpr int kMaxShapeWritten = 23;

// Release letters of the six positions of a release code, N Q2 Q3 M1 M2 M3.
constexpr std::array<std::string_view, 6> kReleaseLetters = {"N", "Q2", "Q3", "M1", "M2", "M3"};

// Special-bar kinds and their DB= words, in the order they are written.
struct SpecialKind {
  std::string_view code;
  std::string_view word;
};
constexpr std::array<SpecialKind, 4> kSpecialKinds = {{{kTrussBar, "DAN"},
                                                       {kTensionOnlyBar, "KEO"},
                                                       {kCompressionOnlyBar, "NEN"},
                                                       {kCraneRunwayBar, "DAMCT"}}};

// The item lines of one section, each with its list of targets.
template <class Apply>
void ForEachItemLine(ModelReadState& s, const NumberIndex& index, Apply apply) {
  std::vector<std::size_t> targets;
  while (NextItemLine(s)) {
    ListTargets(FirstWord(s.Line), index, targets);
    apply(s.Line, targets);
  }
}

// A list of bar numbers of the bars (in array order) that pass the test.
template <class Test>
std::string BarList(const TModel& m, Test test) {
  std::string list;
  for (const TGraphLine& bar : m.Bars)
    if (test(bar)) AppendToList(list, bar.Number);
  return list;
}

void WriteIfAny(ModelWriteState& w, const std::string& list, std::string_view suffix) {
  if (!list.empty()) WriteListLines(w, list, "  ", suffix);
}

std::string TripleText(const std::array<double, 3>& v) {
  return RealText(v[0]) + "," + RealText(v[1]) + "," + RealText(v[2]);
}

// Three numbers of a value split at ","; false when one is missing or not a number.
bool ReadTriple(std::string_view value, std::array<double, 3>& out) {
  SplitIntoFieldsN(value, ',', 3);
  for (int i = 0; i < 3; ++i) {
    const auto v = ParseReal(FieldBuf[static_cast<std::size_t>(i + 1)]);
    if (!v) return false;
    out[static_cast<std::size_t>(i)] = *v;
  }
  return true;
}

// The byte value of MATCAT= or NTD=: a whole number, of which a byte keeps the low 8 bits (256
// is 0, -1 is 255); false when it is no whole number.
bool ReadByteCode(std::string_view value, std::uint8_t& out) {
  const auto v = ParseInt(value);
  if (!v) return false;
  out = static_cast<std::uint8_t>(static_cast<std::uint64_t>(*v) & 0xFFu);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading.

void ReadBarMaterialSection(ModelReadState& s, bool& ok) {
  if (!FindModelSection(s, "VLTHANH")) return;
  TModel& m = s.Model;
  OneValueEach given(m.Bars.size(), false, "VL=");
  ForEachItemLine(s, s.BarNumbers, [&](const std::string& line, const auto& bars) {
    const std::string name = KeyValue(line, "VL=");
    // A material that DNVATLIEU does not define: the writer would leave the bars without it.
    if (!name.empty() && std::none_of(m.Materials.begin(), m.Materials.end(),
                                      [&](const TVlThanh& v) { return v.Name == name; }))
      throw ModelReadError(kMsgNoSuchMaterial);
    for (std::size_t b : bars) {
      given.Give(s, b, m.Bars[b].Number, name);
      m.Bars[b].Material = name;
    }
  });
}

void ReadBarSectionNames(ModelReadState& s, bool& ok) {
  if (!FindModelSection(s, "TDTHANH")) return;
  TModel& m = s.Model;
  ForEachItemLine(s, s.BarNumbers, [&](const std::string& line, const auto& bars) {
    const std::string name = KeyValue(line, "TD=");
    for (std::size_t b : bars) m.Bars[b].Section = name;
  });
}

namespace {

// MCTHANH and TDTIETDIEN: a whole number after key into a byte field of every listed bar, as
// the save would keep it (taken): one that is no whole number fails the read (kMsgBarSection).
void ReadBarByteSection(ModelReadState& s, bool& ok, std::string_view keyword,
                        std::string_view key, std::uint8_t TGraphLine::*field,
                        std::uint8_t (*taken)(std::uint8_t)) {
  if (!FindModelSection(s, keyword)) return;
  TModel& m = s.Model;
  const NumberIndex& index = s.BarNumbers;
  OneValueEach given(m.Bars.size(), false, std::string(key));
  std::vector<std::size_t> bars;
  while (NextItemLine(s)) {
    ListTargets(FirstWord(s.Line), index, bars);
    std::uint8_t value = 0;
    if (!ReadByteCode(KeyValue(s.Line, key), value)) {
      FailRead(s, ok, kMsgBarSection);
      return;
    }
    value = taken(value);
    for (std::size_t b : bars) {
      given.Give(s, b, m.Bars[b].Number, std::to_string(value));
      m.Bars[b].*field = value;
    }
  }
}

// An output-section code above 23 has no line of the writer: the bar comes back from its file
// with the default code 0 (written as 3), and takes it here.
std::uint8_t TakenShape(std::uint8_t code) { return code > kMaxShapeWritten ? 0 : code; }

// A number of section changes above 2 is written 2 (a bar of NTD 5 is saved and read back with
// 2), and taken so here: the run and the dialogs know 1 and 2 (and 0, a bar not given one).
std::uint8_t TakenSectionChanges(std::uint8_t count) { return count > 2 ? 2 : count; }

}  // namespace

// Every whole number is taken, as a byte (its low 8 bits), and then as the save keeps it.
void ReadBarCutSection(ModelReadState& s, bool& ok) {
  ReadBarByteSection(s, ok, "MCTHANH", "MATCAT=", &TGraphLine::Shape, TakenShape);
}

void ReadSectionChangeSection(ModelReadState& s, bool& ok) {
  ReadBarByteSection(s, ok, "TDTIETDIEN", "NTD=", &TGraphLine::NTD, TakenSectionChanges);
}

void ReadRigidZoneSection(ModelReadState& s, bool& ok) {
  if (!FindModelSection(s, "LKTHANH")) return;
  TModel& m = s.Model;
  const NumberIndex& index = s.BarNumbers;
  std::vector<std::size_t> bars;
  while (NextItemLine(s)) {
    ListTargets(FirstWord(s.Line), index, bars);
    const std::string value = KeyValue(s.Line, "LKC=");
    if (value.empty()) continue;
    const std::vector<std::string> items = SplitList(value, ',');
    std::vector<double> numbers;
    for (const std::string& item : items) {
      const auto v = ParseReal(item);
      if (!v) {
        FailRead(s, ok, kMsgRigidZone);
        return;
      }
      numbers.push_back(*v);
    }
    if (numbers.size() < 2) {
      FailRead(s, ok, kMsgRigidZone);
      return;
    }
    const std::array<double, 3> zones{numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 1.0};
    const FieldRange length = ModelUnitsRange(s, ranges::kRigidLength);
    CheckItemRange(length, zones[0]);
    CheckItemRange(length, zones[1]);
    CheckItemRange(ranges::kRigidFactor, zones[2]);
    for (std::size_t b : bars) m.Bars[b].RigidZones = zones;
  }
}

void ReadEndReleaseSection(ModelReadState& s, bool& ok) {
  if (!FindModelSection(s, "GPLKTHANH")) return;
  TModel& m = s.Model;
  ForEachItemLine(s, s.BarNumbers, [&](const std::string& line, const auto& bars) {
    std::string value = KeyValue(line, "DAU=");
    const bool start = !value.empty();
    if (!start) value = KeyValue(line, "CUOI=");
    std::string code(6, '1');
    for (std::size_t i = 0; i < kReleaseLetters.size(); ++i)
      if (value.find(kReleaseLetters[i]) != std::string::npos) code[i] = '0';
    for (std::size_t b : bars) (start ? m.Bars[b].StartCode : m.Bars[b].EndCode) = code;
  });
}

void ReadSpecialBarSection(ModelReadState& s, bool& ok) {
  if (!FindModelSection(s, "DBTHANH")) return;
  TModel& m = s.Model;
  ForEachItemLine(s, s.BarNumbers, [&](const std::string& line, const auto& bars) {
    const std::string word = KeyValue(line, "DB=");
    // A line without DB=, or with a word that names no kind, changes nothing.
    for (const SpecialKind& kind : kSpecialKinds)
      if (word == kind.word)
        for (std::size_t b : bars) m.Bars[b].StartCode = std::string(kind.code);
  });
}

void ReadCraneColumnSection(ModelReadState& s, bool& ok) {
  if (!FindModelSection(s, "ICOTCT")) return;
  TModel& m = s.Model;
  const NumberIndex& index = s.BarNumbers;
  while (NextItemLine(s)) {
    const auto number = ParseInt(FirstWord(s.Line));
    if (!number) throw ModelReadError(kMsgNotANumber);
    const std::string icct = KeyValue(s.Line, "ICCT=");
    if (icct.empty()) continue;
    const auto b = index.Find(*number);
    if (!b) continue;
    // These two values are taken as they read; a text that is not a number gives 0.
    m.Bars[*b].ICCT = ParseReal(icct).value_or(0.0);
    m.Bars[*b].KCCCT = ParseReal(KeyValue(s.Line, "KCCCT=")).value_or(0.0);
    CheckItemRange(ModelUnitsRange(s, ranges::kCraneColumnInertia), m.Bars[*b].ICCT);
    CheckItemRange(ModelUnitsRange(s, ranges::kCraneColumnDistance), m.Bars[*b].KCCCT);
  }
}

void ReadLocalAxisSection(ModelReadState& s, bool& ok) {
  if (!FindModelSection(s, "DPTHANH")) return;
  TModel& m = s.Model;
  const NumberIndex& index = s.BarNumbers;
  std::vector<std::size_t> bars;
  while (NextItemLine(s)) {
    ListTargets(FirstWord(s.Line), index, bars);
    const std::string beta = KeyValue(s.Line, "BETA=");
    if (!beta.empty()) {
      const auto v = ParseReal(beta);
      if (!v) {
        FailRead(s, ok, kMsgLocalAxis);
        return;
      }
      CheckItemRange(ranges::kAxisAngleInFile, *v);
      for (std::size_t b : bars) {
        m.Bars[b].LocalAxisCode = 0;
        m.Bars[b].AxisValues[0] = *v;
      }
    }
    const std::string point = KeyValue(s.Line, "DP=");
    if (!point.empty()) {
      std::array<double, 3> values{};
      if (!ReadTriple(point, values)) {
        FailRead(s, ok, kMsgLocalAxis);
        return;
      }
      for (double v : values) CheckItemRange(ModelUnitsRange(s, ranges::kCoordinate), v, "DP");
      for (std::size_t b : bars) {
        m.Bars[b].LocalAxisCode = 1;
        m.Bars[b].AxisValues = values;
      }
    }
  }
}

void ReadEndOffsetSection(ModelReadState& s, bool& ok) {
  if (!FindModelSection(s, "LTTHANH")) return;
  TModel& m = s.Model;
  const NumberIndex& index = s.BarNumbers;
  std::vector<std::size_t> bars;
  while (NextItemLine(s)) {
    ListTargets(FirstWord(s.Line), index, bars);
    std::string value = KeyValue(s.Line, "DAU=");
    const bool start = !value.empty();
    if (!start) value = KeyValue(s.Line, "CUOI=");
    if (value.empty()) continue;
    std::array<double, 3> offsets{};
    if (!ReadTriple(value, offsets)) {
      FailRead(s, ok, kMsgEndOffset);
      return;
    }
    for (double v : offsets)
      CheckItemRange(ModelUnitsRange(s, ranges::kCoordinate), v, start ? "DAU" : "CUOI");
    for (std::size_t b : bars) (start ? m.Bars[b].StartOffsets : m.Bars[b].EndOffsets) = offsets;
  }
}

void ReadSupportSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  m.SupportCodes.clear();
  if (!FindModelSection(s, "DKBIEN")) return;
  const NumberIndex& index = s.NodeNumbers;
  // A node's support code and its springs are values of their own.
  OneValueEach givenCode(m.Nodes.size(), true, "BIENC="), givenSprings(m.Nodes.size(), true, "K=");
  std::vector<std::size_t> nodes;
  while (NextItemLine(s)) {
    ListTargets(FirstWord(s.Line), index, nodes);
    const std::string code = KeyValue(s.Line, "BIENC=");
    if (!code.empty()) {
      const std::string cut = FirstCharacters(code, 6);
      if (!SupportCodeReads(cut))
        throw ModelReadError(FormatText(kMsgNotASupportCode, {"BIENC", code}));
      std::size_t k = 0;
      while (k < m.SupportCodes.size() && m.SupportCodes[k] != cut) ++k;
      if (k == m.SupportCodes.size()) {
        if (m.SupportCodes.full()) throw ModelReadError(kMsgOutOfRange);
        m.SupportCodes.push_back(cut);
      }
      for (std::size_t n : nodes) {
        givenCode.Give(s, n, m.Nodes[n].Number, cut);
        m.Nodes[n].SupportCode = static_cast<std::uint8_t>(k + 1);
      }
      continue;
    }
    const std::string springs = KeyValue(s.Line, "K=");
    if (springs.empty()) {
      FailRead(s, ok, kMsgSupport);
      return;
    }
    // The six constants are taken as they read; a text that is not a number gives 0.
    SplitIntoFieldsN(springs, ',', 6);
    std::array<double, 6> values{};
    std::string written;
    const FieldRange along = ModelUnitsRange(s, ranges::kSpringInFile);
    const FieldRange about = ModelUnitsRange(s, ranges::kRotationalSpringInFile);
    for (std::size_t i = 0; i < 6; ++i) {
      values[i] = ParseReal(FieldBuf[i + 1]).value_or(0.0);
      CheckItemRange(i < 3 ? along : about, values[i]);
      written += RealText(values[i]) + ",";
    }
    for (std::size_t n : nodes) {
      givenSprings.Give(s, n, m.Nodes[n].Number, written);
      m.Nodes[n].Springs.Values = values;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Writing.

namespace {

// The output-section code and the number of section changes of a bar as they are written (and
// as SetWrittenBarFields sets them): a code 0 is written 3, a number 0 is written 1 and one
// above 2 is written 2.
std::uint8_t WrittenShape(const TGraphLine& bar) { return bar.Shape == 0 ? 3 : bar.Shape; }

std::uint8_t WrittenSectionChanges(const TGraphLine& bar) {
  return bar.NTD == 0 ? 1 : bar.NTD > 2 ? 2 : bar.NTD;
}

}  // namespace

void SetWrittenBarFields(TModel& m) {
  for (TGraphLine& bar : m.Bars) {
    bar.Shape = WrittenShape(bar);
    bar.NTD = WrittenSectionChanges(bar);
  }
}

void WriteBarMaterialSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  bool any = false;
  for (const TGraphLine& bar : m.Bars) any = any || !bar.Material.empty();
  if (!any) return;
  w.Line();
  w.Line("VLTHANH");
  for (const TVlThanh& material : m.Materials)
    WriteIfAny(w, BarList(m, [&](const TGraphLine& b) { return b.Material == material.Name; }),
               " VL=" + material.Name);
}

void WriteBarCutSection(ModelWriteState& w) {
  w.Line();
  w.Line("MCTHANH");
  for (int v = 1; v <= kMaxShapeWritten; ++v)
    WriteIfAny(w, BarList(w.Model, [v](const TGraphLine& b) {
                 return WrittenShape(b) == v && b.StartCode != kCraneRunwayBar;
               }),
               " MATCAT=" + std::to_string(v));
}

void WriteSectionChangeSection(ModelWriteState& w) {
  w.Line();
  w.Line("TDTIETDIEN");
  for (int v = 1; v <= 2; ++v)
    WriteIfAny(w, BarList(w.Model, [v](const TGraphLine& b) {
                 return WrittenSectionChanges(b) == v && b.StartCode != kCraneRunwayBar;
               }),
               " NTD=" + std::to_string(v));
}

namespace {

std::string ReleaseLetters(std::string_view code) {
  std::string letters;
  for (std::size_t i = 0; i < kReleaseLetters.size() && i < code.size(); ++i) {
    if (code[i] != '0') continue;
    if (!letters.empty()) letters += ',';
    letters += kReleaseLetters[i];
  }
  return letters;
}

void WriteReleaseGroups(ModelWriteState& w, bool start) {
  const std::string key = start ? " DAU=" : " CUOI=";
  EqualValueGroups<std::string> groups(
      [](const std::string& a, const std::string& b) { return a == b; },
      [&](const auto& held) {
        for (const auto& g : held) WriteListLines(w, g.list, "  ", key + ReleaseLetters(g.value));
      });
  for (const TGraphLine& bar : w.Model.Bars) {
    const std::string& code = start ? bar.StartCode : bar.EndCode;
    if (code == kNoRelease) continue;
    if (start && IsSpecialBarKind(code)) continue;
    groups.Add(bar.Number, code);
  }
  groups.Finish();
}

}  // namespace

void WriteEndReleaseSection(ModelWriteState& w) {
  bool any = false;
  for (const TGraphLine& bar : w.Model.Bars)
    any = any || (!IsSpecialBarKind(bar.StartCode) &&
                  (bar.StartCode != kNoRelease || bar.EndCode != kNoRelease));
  if (!any) return;
  w.Line();
  w.Line("GPLKTHANH");
  WriteReleaseGroups(w, true);
  WriteReleaseGroups(w, false);
}

namespace {

struct AxisValue {
  std::uint8_t code = 0;
  std::array<double, 3> values{};
};

bool WritesLocalAxis(const TGraphLine& bar) {
  return bar.LocalAxisCode == 1 || (bar.LocalAxisCode == 0 && std::fabs(bar.Beta()) > 1e-5);
}

}  // namespace

void WriteLocalAxisSection(ModelWriteState& w) {
  bool any = false;
  for (const TGraphLine& bar : w.Model.Bars) any = any || WritesLocalAxis(bar);
  if (!any) return;
  w.Line();
  w.Line("DPTHANH");
  EqualValueGroups<AxisValue> groups(
      [](const AxisValue& a, const AxisValue& b) {
        if (a.code != b.code) return false;
        if (a.code == 0) return a.values[0] == b.values[0];
        for (std::size_t i = 0; i < 3; ++i)
          if (std::fabs(a.values[i] - b.values[i]) > 1e-5) return false;
        return true;
      },
      [&](const auto& held) {
        for (const auto& g : held)
          WriteListLines(w, g.list, "  ",
                         g.value.code == 0 ? " BETA=" + RealText(g.value.values[0])
                                           : "  DP=" + TripleText(g.value.values));
      });
  for (const TGraphLine& bar : w.Model.Bars) {
    if (bar.LocalAxisCode == 0 && !(std::fabs(bar.Beta()) > 1e-5)) continue;
    if (bar.LocalAxisCode != 0 && bar.LocalAxisCode != 1) continue;
    groups.Add(bar.Number, AxisValue{bar.LocalAxisCode, bar.AxisValues});
  }
  groups.Finish();
}

void WriteSpecialBarSection(ModelWriteState& w) {
  bool any = false;
  for (const TGraphLine& bar : w.Model.Bars) any = any || IsSpecialBarKind(bar.StartCode);
  if (!any) return;
  w.Line();
  w.Line("DBTHANH");
  for (const SpecialKind& kind : kSpecialKinds)
    WriteIfAny(w, BarList(w.Model, [&](const TGraphLine& b) { return b.StartCode == kind.code; }),
               " DB=" + std::string(kind.word));
}

void WriteCraneColumnSection(ModelWriteState& w) {
  bool any = false;
  for (const TGraphLine& bar : w.Model.Bars) any = any || bar.ICCT > 1e-8;
  if (!any) return;
  w.Line();
  w.Line("ICOTCT");
  for (const TGraphLine& bar : w.Model.Bars)
    if (bar.ICCT > 1e-9)
      w.Line("  " + std::to_string(bar.Number) + " ICCT=" + RealText(bar.ICCT) +
             " KCCCT=" + RealText(bar.KCCCT));
}

void WriteRigidZoneSection(ModelWriteState& w) {
  auto has = [](const TGraphLine& b) { return b.RigidZones[0] > 0 || b.RigidZones[1] > 0; };
  bool any = false;
  for (const TGraphLine& bar : w.Model.Bars) any = any || has(bar);
  if (!any) return;
  w.Line();
  w.Line("LKTHANH");
  EqualValueGroups<std::array<double, 3>> groups(
      [](const auto& a, const auto& b) { return a == b; },
      [&](const auto& held) {
        for (const auto& g : held) WriteListLines(w, g.list, "  ", " LKC=" + TripleText(g.value));
      });
  for (const TGraphLine& bar : w.Model.Bars)
    if (has(bar)) groups.Add(bar.Number, bar.RigidZones);
  groups.Finish();
}

void WriteEndOffsetSection(ModelWriteState& w) {
  // Every offset other than zero is written, negative components too.
  auto has = [](const std::array<double, 3>& v) { return v[0] != 0 || v[1] != 0 || v[2] != 0; };
  bool any = false;
  for (const TGraphLine& bar : w.Model.Bars)
    any = any || has(bar.StartOffsets) || has(bar.EndOffsets);
  if (!any) return;
  w.Line();
  w.Line("LTTHANH");
  for (const TGraphLine& bar : w.Model.Bars)
    if (has(bar.StartOffsets))
      w.Line("  " + std::to_string(bar.Number) + " DAU=" + TripleText(bar.StartOffsets));
  for (const TGraphLine& bar : w.Model.Bars)
    if (has(bar.EndOffsets))
      w.Line("  " + std::to_string(bar.Number) + " CUOI=" + TripleText(bar.EndOffsets));
}

void WriteSupportSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  bool any = false;
  for (const TGraphPoint& node : m.Nodes) {
    any = any || node.SupportCode != 0;
    for (double k : node.Springs.Values) any = any || k > 1e-5;
  }
  if (!any) return;
  w.Line();
  w.Line("DKBIEN");
  for (std::size_t k = 1; k <= m.SupportCodes.size(); ++k) {
    std::string list;
    for (const TGraphPoint& node : m.Nodes)
      if (node.SupportCode == k) AppendToList(list, node.Number);
    WriteIfAny(w, list, " BIENC=" + m.SupportCodes.At1(k));
  }
  std::vector<std::array<double, 6>> springs;
  springs.reserve(m.Nodes.size());
  for (const TGraphPoint& node : m.Nodes) springs.push_back(node.Springs.Values);
  WriteNodeValueGroups(w, NodeValueKey::Spring, springs);
}

}  // namespace vek
