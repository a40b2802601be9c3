// System, grid, node, bar, axis, allowed displacement, analysis state and restraint point
// sections of the model file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "common/realformat.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/units.h"
#include "model/globalmodel.h"
#include "model/gridpoints.h"
#include "model/modelfile_sections.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

const std::string kFileNameComment = "// Tên tệp:";

struct ProblemWord {
  const char* word;
  std::uint8_t kind;
};

constexpr ProblemWord kProblemWords[] = {
    {"PHANG", kProblemPlaneFrame}, {"KHONGGIAN", kProblemSpaceFrame}, {"DAN", kProblemTruss}};

// The run-option words in the writer's order with their fields.
struct OptionWord {
  const char* word;
  std::uint8_t TModel::*field;
};

constexpr OptionWord kOptionWords[] = {
    {"TH", &TModel::RunCombine},
    {"TK", &TModel::RunDesign},
    {"LK", &TModel::RunConnections},
    {"BV", &TModel::RunDrawings},
    {"NEW", &TModel::RunFromScratch},
    {"ODTT", &TModel::CheckOverallStability},
    {"ODCB", &TModel::CheckLocalStability},
    {"CV", &TModel::CheckDisplacements},
};

std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += ',';
    out += item;
  }
  return out;
}

// Reads the spacings of one grid list; false after showing the list's message.
bool ReadGridList(ModelReadState& s, bool& ok, const char* keyword, int message,
                  TGridSpacings& spacings) {
  if (!FindModelSection(s, keyword)) return true;
  spacings.clear();
  while (NextItemLine(s)) {
    const auto v = ParseReal(s.Line);
    if (!v) {
      FailRead(s, ok, message);
      return false;
    }
    CheckItemRange(ModelUnitsRange(s, ranges::kCoordinate), *v, keyword);
    spacings.push_back(*v);
  }
  return true;
}

}  // namespace

std::string UnitsPanelText() { return UnitsPanelText(Model()); }

std::string UnitsPanelText(const TModel& m) {
  std::string text;
  switch (m.ForceUnitFactor) {
    case 1: text = GetText(1901); break;
    case 10: text = "KN / "; break;
    case 1000: text = "Kg / "; break;
    case 10000: text = "N / "; break;
    case 100000: text = "Gam / "; break;
    default: break;
  }
  switch (m.LengthUnitFactor) {
    case 1: text += GetText(1902); break;
    case 100: text += "Cm"; break;
    case 1000: text += "Mm"; break;
    default: break;
  }
  return text;
}

namespace {
std::string ForceUnitShort(const TModel& m) {
  return std::string(units::ForceUnitSymbol(m.ForceUnitFactor));
}
std::string LengthUnitShort(const TModel& m) {
  return std::string(units::LengthUnitSymbol(m.LengthUnitFactor));
}
}  // namespace

std::string LoadCaseLabel(const TModel& m, int c) {
  if (c >= 1 && c <= m.LoadCaseCount && c <= kMaxLoadCases && !m.LoadCases[c].Name.empty())
    return m.LoadCases[c].Name + ": " + std::to_string(c);
  // Text 13409 is the label's prefix " Trường hợp tải : ", written without its blanks here.
  std::string words = GetText(13409);
  while (!words.empty() && (words.back() == ' ' || words.back() == ':')) words.pop_back();
  while (!words.empty() && words.front() == ' ') words.erase(0, 1);
  return words + ": " + std::to_string(c);
}

std::string LengthUnitSuffix(const TModel& m) { return " (" + LengthUnitShort(m) + ")"; }

std::string StressUnitSuffix(const TModel& m) {
  return " (" + ForceUnitShort(m) + "/" + LengthUnitShort(m) + "2)";
}

std::string UnitWeightUnitSuffix(const TModel& m) {
  return " (" + ForceUnitShort(m) + "/" + LengthUnitShort(m) + "3)";
}

std::string ForceUnitSuffix(const TModel& m) { return " (" + ForceUnitShort(m) + ")"; }

std::string ForcePerLengthUnitSuffix(const TModel& m) {
  return " (" + ForceUnitShort(m) + "/" + LengthUnitShort(m) + ")";
}

std::string MomentUnitSuffix(const TModel& m) {
  return " (" + ForceUnitShort(m) + "." + LengthUnitShort(m) + ")";
}

std::string RotationalStiffnessUnitSuffix(const TModel& m) {
  return " (" + ForceUnitShort(m) + "." + LengthUnitShort(m) + "/rad)";
}

// ---------------------------------------------------------------------------------------------
// HETHONG

void WriteSystemSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (!m.ModelTitle.empty()) w.Line("// " + m.ModelTitle);
  w.Line(kFileNameComment + w.FileName);
  w.Line("HETHONG");
  std::string force(units::ForceUnitWord(m.ForceUnitFactor)),
      length(units::LengthUnitWord(m.LengthUnitFactor));
  if (force.empty()) force = "T";
  if (length.empty()) length = "M";
  std::vector<std::string> options;
  for (const auto& o : kOptionWords)
    if (m.*o.field != 0) options.emplace_back(o.word);
  const std::string kind = m.ProblemKindText.empty() ? "KHONGGIAN" : m.ProblemKindText;
  const std::string optionText = options.empty() ? "TH,TK" : Joined(options);
  // The base level is written as it is, negative levels included.
  // The number of design passes of a run follows when it is not the one of a new model.
  w.Line("DONVI=" + force + "," + length + " BAITOAN=" + kind + " PHANTICH=" + optionText +
         " NGAM=" + RealText(m.BaseLevel) +
         (m.IterationCount != 1 ? " LAP=" + std::to_string(m.IterationCount) : std::string()));
}

void ReadSystemSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  // The title is the first comment line when it is not the file name line; it is read from the
  // file as written, so it keeps its letter case.
  m.ModelTitle.clear();
  if (s.FirstLine.starts_with("// ") && !s.FirstLine.starts_with(kFileNameComment))
    m.ModelTitle = s.FirstLine.substr(3);
  if (!FindModelSection(s, "HETHONG")) {
    FailRead(s, ok, kMsgNoSystem, false);
    return;
  }
  int lines = 0;
  while (NextSettingsLine(s, "HETHONG", lines)) {
    const auto units = FindKeyValue(s.Line, "DONVI=");
    if (!units || units->empty()) {
      FailRead(s, ok, kMsgBadUnits);
      return;
    }
    SplitIntoFieldsN(*units, ',', 2);
    const std::string forceWord = FieldBuf[1], lengthWord = FieldBuf[2];
    const int force = units::ForceUnitFactor(forceWord);
    const int length = units::LengthUnitFactor(lengthWord);
    if (force == 0 || length == 0) {
      FailRead(s, ok, kMsgBadUnits);
      return;
    }
    m.ForceUnitFactor = force;
    m.LengthUnitFactor = length;

    m.ProblemKindText = KeyValue(s.Line, "BAITOAN=");
    for (const auto& p : kProblemWords)
      if (m.ProblemKindText == p.word) m.ProblemKind = p.kind;

    std::string optionText = KeyValue(s.Line, "PHANTICH=");
    if (optionText.empty()) optionText = "TH,TK";
    m.CheckOverallStability = m.CheckLocalStability = m.CheckDisplacements = 0;
    for (const std::string& word : SplitList(optionText, ',')) {
      // A word no option has (a changed byte) would turn its option off without a word.
      const auto o = std::find_if(std::begin(kOptionWords), std::end(kOptionWords),
                                  [&](const auto& w) { return word == w.word; });
      if (o != std::end(kOptionWords)) {
        m.*o->field = 1;
      } else if (!word.empty()) {
        throw ModelReadError(FormatText(kMsgUnknownOption, {word}));
      }
    }

    const auto base = FindKeyValue(s.Line, "NGAM=");
    m.BaseLevel = base ? RealItem(*base) : 0.0;
    CheckItemRange(ModelUnitsRange(s, ranges::kBaseLevel), m.BaseLevel);

    // The passes of a run, within the run options' bounds; 1 without the key.
    m.IterationCount = 1;
    if (const auto passes = FindKeyValue(s.Line, "LAP=")) {
      const std::int64_t n = IntItem(*passes);
      CheckItemRange(ranges::kPasses, static_cast<double>(n));
      m.IterationCount = static_cast<int>(n);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// HELUOI

void WriteGridSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.GridPoints.empty()) return;
  w.Line();
  w.Line("HELUOI");
  const std::pair<const char*, const TGridSpacings*> lists[] = {
      {"LUOIX", &m.GridX}, {"LUOIY", &m.GridY}, {"LUOIZ", &m.GridZ}};
  for (const auto& [keyword, spacings] : lists) {
    if (spacings->empty()) continue;
    w.Line(keyword);
    for (double d : *spacings) w.Line(RightAligned(RealText(d), 8));
  }
}

void ReadGridSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  if (!FindModelSection(s, "HELUOI")) return;
  if (!ReadGridList(s, ok, "LUOIX", kMsgGridX, m.GridX)) return;
  if (!ReadGridList(s, ok, "LUOIY", kMsgGridY, m.GridY)) return;
  if (!ReadGridList(s, ok, "LUOIZ", kMsgGridZ, m.GridZ)) return;
  BuildGridPoints(m);
}

// ---------------------------------------------------------------------------------------------
// NUT

void WriteNodeSection(ModelWriteState& w) {
  // The keyword is written even without nodes: the reader needs the section, and a model that
  // has only definitions so far must open again with them.
  w.Line();
  w.Line("NUT");
  // A coordinate as wide as its column or wider gets a blank before it, so that the reader,
  // which splits at blanks, finds it apart from the item before.
  auto coordinate = [](float v) {
    const std::string text = FormatFixed(3, v);
    return text.size() >= 12 ? " " + text : RightAligned(text, 12);
  };
  for (const TGraphPoint& n : w.Model.Nodes)
    w.Line(RightAligned(std::to_string(n.Number), 8) + coordinate(n.X) + coordinate(n.Y) +
           coordinate(n.Z));
}

void ReadNodeSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  m.LastNodeNumber = 0;
  if (!FindModelSection(s, "NUT")) {
    FailRead(s, ok, kMsgNoNodes, false);
    return;
  }
  m.Nodes.clear();
  s.NodeNumbers.Clear();
  while (NextItemLine(s)) {
    SplitIntoFieldsN(s.Line, ' ', 4);
    const auto number = ParseInt(FieldBuf[1]);
    const auto x = ParseReal(FieldBuf[2]);
    const auto y = ParseReal(FieldBuf[3]);
    const auto z = ParseReal(FieldBuf[4]);
    if (!number || !x || !y || !z) {
      FailRead(s, ok, kMsgNode);
      return;
    }
    const std::uint16_t n = NumberItem(FieldBuf[1]);
    // Coordinates are held in single precision.
    for (double v : {*x, *y, *z})
      if (std::fabs(v) > std::numeric_limits<float>::max()) throw ModelReadError(kMsgOutOfRange);
    if (!s.NodeNumbers.Append(n)) throw ModelReadError(kMsgDuplicateNode);
    if (n > m.LastNodeNumber) m.LastNodeNumber = n;
    TGraphPoint node = MakeNode(*x, *y, *z);
    node.Number = n;
    ResetNodeRecord(node);
    m.Nodes.push_back(std::move(node));
  }
  m.Nodes.shrink_to_fit();

  // The plane that holds every node, if any.
  m.ModelPlane.clear();
  if (m.Nodes.empty()) return;
  const TGraphPoint& first = m.Nodes.front();
  auto all = [&](auto coordinate) {
    for (const TGraphPoint& n : m.Nodes)
      if (std::fabs(coordinate(n) - coordinate(first)) >= 0.001) return false;
    return true;
  };
  if (all([](const TGraphPoint& n) { return double(n.Z); }))
    m.ModelPlane = "XY";
  else if (all([](const TGraphPoint& n) { return double(n.Y); }))
    m.ModelPlane = "XZ";
  else if (all([](const TGraphPoint& n) { return double(n.X); }))
    m.ModelPlane = "YZ";
}

// ---------------------------------------------------------------------------------------------
// PTTHANH

void WriteBarSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.Bars.empty()) return;
  w.Line();
  w.Line("PTTHANH");
  for (const TGraphLine& b : m.Bars)
    w.Line(RightAligned(std::to_string(b.Number), 8) + RightAligned(std::to_string(b.StartNode), 10) +
           RightAligned(std::to_string(b.EndNode), 10));
}

void ReadBarSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  m.LastBarNumber = 0;
  if (!FindModelSection(s, "PTTHANH")) {
    // The bars stay as they are: the sections after this one look them up.
    s.BarNumbers.Build(m.Bars);
    return;
  }
  m.Bars.clear();
  s.BarNumbers.Clear();
  while (NextItemLine(s)) {
    SplitIntoFieldsN(s.Line, ' ', 3);
    if (!ParseInt(FieldBuf[1]) || !ParseInt(FieldBuf[2]) || !ParseInt(FieldBuf[3])) {
      FailRead(s, ok, kMsgBar);
      return;
    }
    TGraphLine bar;
    bar.Number = NumberItem(FieldBuf[1]);
    if (s.BarNumbers.Find(bar.Number)) throw ModelReadError(kMsgDuplicateBar);
    // Both end nodes must exist.
    bar.StartNode = m.Nodes[NodeIndexItem(s, FieldBuf[2])].Number;
    bar.EndNode = m.Nodes[NodeIndexItem(s, FieldBuf[3])].Number;
    if (bar.Number > m.LastBarNumber) m.LastBarNumber = bar.Number;
    ResetBarRecord(bar);
    s.BarNumbers.Append(bar.Number);
    m.Bars.push_back(std::move(bar));
  }
  m.Bars.shrink_to_fit();
}

// ---------------------------------------------------------------------------------------------
// TRUCKT

void WriteAxisSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.ArchAxes.empty()) return;
  w.Line("TRUCKT");
  for (const TTrucKT& a : m.ArchAxes)
    w.Line("     " + a.Name + " " + RealText(a.Alignment) + " " + a.Label);
}

void ReadAxisSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  if (!FindModelSection(s, "TRUCKT")) return;
  m.ArchAxes.clear();
  while (NextItemLine(s)) {
    TTrucKT& axis = m.ArchAxes.emplace_back();
    SplitIntoFieldsN(s.Line, ' ', 3);
    const auto alignment = ParseReal(FieldBuf[2]);
    if (!ParseInt(FieldBuf[1]) || !alignment) {
      m.ArchAxes.erase(m.ArchAxes.size() - 1);
      FailRead(s, ok, kMsgAxis);
      return;
    }
    axis.Name = FieldBuf[1];
    axis.Alignment = *alignment;
    axis.Label = FieldBuf[3];
    // The axis stands on a column bar, which must exist.
    BarIndexItem(s, axis.Name);
  }
}

// ---------------------------------------------------------------------------------------------
// CHUYENVICP

void WriteAllowedDisplacementSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  w.Line("CHUYENVICP");
  w.Line("    DX=" + RealText(m.AllowedDriftX) + " DY=" + RealText(m.AllowedDriftY));
}

void ReadAllowedDisplacementSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  if (!FindModelSection(s, "CHUYENVICP")) return;
  int lines = 0;
  while (NextSettingsLine(s, "CHUYENVICP", lines, true)) {
    const auto dx = ParseReal(KeyValue(s.Line, "DX="));
    if (!dx) {
      FailRead(s, ok, kMsgDisplacements);
      return;
    }
    m.AllowedDriftX = *dx;
    m.AllowedDriftY = ParseReal(KeyValue(s.Line, "DY=")).value_or(0.0);
    // 0 sets a test off; a limit below it is none the run can test.
    for (const auto& [key, value] :
         {std::pair{"DX", m.AllowedDriftX}, std::pair{"DY", m.AllowedDriftY}})
    {
      if (value < 0)
        throw ModelReadError(FormatText(kMsgBelowZero, {key, FormatRealTrimmed(value)}));
      CheckItemRange(ranges::kAllowedDrift, value, key);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// KETQUA

void WriteResultSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  w.Line("KETQUA");
  w.Line(std::string("    PHANTICH= ") + (m.AnalysisPassed != 0 ? "DAT" : "KDAT") +
         " LANCHAY=" + std::to_string(m.RunCount));
}

void ReadResultSection(ModelReadState& s, bool&) {
  TModel& m = s.Model;
  if (!FindModelSection(s, "KETQUA")) return;
  int lines = 0;
  while (NextSettingsLine(s, "KETQUA", lines)) {
    m.AnalysisPassed = KeyValue(s.Line, "PHANTICH=") == "DAT" ? 1 : 0;
    const auto runs = ParseInt(KeyValue(s.Line, "LANCHAY="));
    m.RunCount = runs && *runs >= 0 && *runs <= 1000000 ? static_cast<int>(*runs) : 0;
  }
}

// ---------------------------------------------------------------------------------------------
// DIEMCOKET

void WriteRestraintPointSection(ModelWriteState& w) {
  std::string list;
  for (const TGraphPoint& n : w.Model.Nodes)
    if (n.DiemCoKet == 1) AppendToList(list, n.Number);
  if (list.empty()) return;
  w.Line("DIEMCOKET");
  // Cut into lines like every other list, so that any number of points reads back.
  WriteListLines(w, list, "    ", "");
}

void ReadRestraintPointSection(ModelReadState& s, bool&) {
  TModel& m = s.Model;
  if (!FindModelSection(s, "DIEMCOKET")) return;
  for (TGraphPoint& n : m.Nodes) n.DiemCoKet = 0;
  while (NextItemLine(s))
    for (std::size_t i : NodeListItem(s, s.Line)) m.Nodes[i].DiemCoKet = 1;
}

}  // namespace vek
