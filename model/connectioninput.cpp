// The connection input file ".vel".
#include "model/connectioninput.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/platform/scratchfiles.h"
#include "common/realformat.h"
#include "common/units.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelfile_sections.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Title, file name, system keyword and units.
void WriteConnectionFileHeader(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (!m.ModelTitle.empty()) w.Line("// " + m.ModelTitle);
  w.Line("// Tên tệp:" + w.FileName);
  w.Line("HE THONG");
  w.Line("DONVI=" + std::string(units::ForceUnitWord(m.ForceUnitFactor)) + "," +
         std::string(units::LengthUnitWord(m.LengthUnitFactor)) +
         "  PHANTICH=TH,CT,BV");
}

// A coordinate right-aligned in 12 columns; one as wide as its column or wider gets a blank
// before it, so that it stands apart from the item before.
std::string Coordinate(float v) {
  const std::string text = FormatFixed(3, v);
  return text.size() >= 12 ? " " + text : RightAligned(text, 12);
}

// Nodes in the frame's plane: number, X and Z.
void WriteConnectionFileNodes(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.Nodes.empty()) return;
  w.Line();
  w.Line("NUT");
  for (const TGraphPoint& n : m.Nodes)
    w.Line(RightAligned(std::to_string(n.Number), 8) + Coordinate(n.X) + Coordinate(n.Z));
}

// Bars without the crane runway bars, which carry no frame member.
void WriteConnectionFileBars(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.Bars.empty()) return;
  w.Line();
  w.Line("PHAN TU");
  for (const TGraphLine& b : m.Bars) {
    if (b.StartCode == kCraneRunwayBar) continue;
    w.Line(RightAligned(std::to_string(b.Number), 8) + RightAligned(std::to_string(b.StartNode), 10) +
           RightAligned(std::to_string(b.EndNode), 10));
  }
}

std::string Real(long double v) { return RealText(static_cast<double>(v)); }

// The crane runway beams with the sizing library's results, and where they sit on the frame.
void WriteConnectionFileCraneBeams(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.CraneBeams.empty()) return;
  const long double force = m.ForceUnitFactor;
  const long double length = m.LengthUnitFactor;
  w.Line("DAMCAUTRUC");
  std::size_t i = 0;
  for (const KieuDCT& beam : m.CraneBeams) {
    ++i;
    w.Line(std::to_string(i) + "  DMAX=" + Real(beam.Dmax / units::kKgPerTonne * force) +
           "  DMIN=" + Real(beam.Dmin / units::kKgPerTonne * force) +
           "  TMAX=" + Real(beam.T / units::kKgPerTonne * force) +
           "  LECHTAM=" + Real(beam.Eccentricity) +
           "  DAMDOC=" + Real(beam.FlangeWidth / units::kMillimetresPerMetre * length) + "," +
           Real(beam.WebHeight / units::kMillimetresPerMetre * length) + "," +
           Real(beam.FlangeThickness / units::kMillimetresPerMetre * length) + "," +
           Real(beam.WebThickness / units::kMillimetresPerMetre * length));
  }

  // With crane-carrying columns the drawing places the beams itself.
  for (const TGraphLine& b : m.Bars)
    if (b.ICCT > 1e-8) return;
  w.Line("VITRIDAM");
  i = 0;
  for (const KieuDCT& beam : m.CraneBeams) {
    ++i;
    // A beam whose bar is gone has no place on the frame.
    const auto bar = FindBarIndex(beam.BarNumber);
    if (!bar) continue;
    const TGraphLine& b = m.Bars[*bar];
    w.Line(std::to_string(b.StartNode) + "  KIEU=0," + std::to_string(i));
    w.Line(std::to_string(b.EndNode) + "  KIEU=" + std::to_string(i) + ",0");
  }
}

// Node lists of one connection code: one list per distinct concrete strength for column bases
// (in the order met), one list for a bar connection code.
struct CodeList {
  double rnbt = 0;
  std::string list;
};

std::vector<CodeList> NodesOfCode(const TModel& m, TConnectionType code, bool byStrength) {
  std::vector<CodeList> lists;
  for (const TGraphPoint& n : m.Nodes) {
    if (n.ConnectionType != code) continue;
    CodeList* target = nullptr;
    for (CodeList& l : lists) {
      if (!byStrength || l.rnbt == n.RNBT) {
        target = &l;
        break;
      }
    }
    if (target == nullptr) target = &lists.emplace_back(CodeList{n.RNBT, {}});
    AppendToList(target->list, n.Number);
  }
  return lists;
}

// Design code, column bases, bar connections and the connection settings.
void WriteConnectionFileTypes(ModelWriteState& w) {
  const TModel& m = w.Model;
  bool any = false, anyBase = false, anyBarConnection = false;
  for (const TGraphPoint& n : m.Nodes) {
    if (n.ConnectionType == kNoConnection) continue;
    any = true;
    if (n.ConnectionType >= kFirstColumnBase) anyBase = true;
    if (n.ConnectionType <= kLastBarConnection) anyBarConnection = true;
  }
  if (!any) return;
  w.Line();
  switch (m.SteelCode) {
    case kSteelCodeTcvn5575: w.Line("TCVN 4"); break;
    case kSteelCodeAiscAsd: w.Line("AISC-ASD 4"); break;
    case kSteelCodeAiscLrfd: w.Line("AISC-LRFD 4"); break;
    default: break;
  }
  w.Line("TK LIEN KET");
  if (anyBase) {
    w.Line("LK COT");
    for (int code = kFirstColumnBase; code <= kLastColumnBase; ++code)
      for (const CodeList& l : NodesOfCode(m, static_cast<TConnectionType>(code), true))
        WriteListLines(w, l.list, "  ",
                       " KIEU=" + std::to_string(code) + " RNBT=" + RealText(l.rnbt));
  }
  if (anyBarConnection) {
    w.Line("LK THANH");
    for (int code = kFirstBarConnection; code <= kLastBarConnection; ++code)
      for (const CodeList& l : NodesOfCode(m, static_cast<TConnectionType>(code), false))
        WriteListLines(w, l.list, "  ", " KIEU=" + std::to_string(code));
  }
  WriteConnectionSettings(w);
}

// The nodes that want a joint and have no joint type, for the drawing to flag their places.
void WriteNodesWithoutJointType(ModelWriteState& w, const std::vector<int>& nodes) {
  if (nodes.empty()) return;
  std::string list;
  for (const int n : nodes) AppendToList(list, static_cast<std::uint32_t>(n));
  w.Line();
  w.Line(kNodesWithoutJointTypeSection);
  WriteListLines(w, list, "  ", "");
}

}  // namespace

std::string ConnectionInputFileBytes(const TModel& m, const std::string& fileName,
                                     const std::vector<int>& nodesWithoutJointType) {
  ModelWriteState w(m, fileName);
  WriteConnectionFileHeader(w);
  WriteConnectionFileNodes(w);
  WriteConnectionFileBars(w);
  WriteConnectionFileCraneBeams(w);
  WriteConnectionFileTypes(w);
  WriteNodesWithoutJointType(w, nodesWithoutJointType);
  w.Line();
  w.Line("KET THUC");
  return w.File.Bytes();
}

std::string ConnectionInputFileBytes(const std::string& fileName) {
  return ConnectionInputFileBytes(Model(), fileName);
}

bool WriteConnectionInputFile(const TModel& m, const std::string& fileName, std::string* why,
                              const std::vector<int>& nodesWithoutJointType) {
  const std::string reason =
      WriteScratchFile(fileName, ConnectionInputFileBytes(m, fileName, nodesWithoutJointType));
  if (why) *why = reason;
  return reason.empty();
}

bool WriteConnectionInputFile(const std::string& fileName, std::string* why) {
  return WriteConnectionInputFile(Model(), fileName, why);
}

}  // namespace vek
