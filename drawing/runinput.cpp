#include "drawing/runinput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "common/boltweld.h"
#include "common/companion.h"
#include "common/connresults.h"
#include "common/diagnostics.h"
#include "common/fieldranges.h"
#include "common/handover.h"
#include "common/platform/files.h"
#include "common/idtext.h"
#include "common/realformat.h"
#include "common/thuvien.h"
#include "common/units.h"
#include "drawing/connectiondata.h"
#include "drawing/errors.h"
#include "drawing/inputfile.h"
#include "drawing/membercuts.h"
#include "drawing/numberline.h"

namespace vek::dwg {
namespace {

// Looked at in the folder the run holds; one that is not there is named.
bool FileExists(const std::string& path) {
  if (NameStands(path)) return true;
  LogDiagnostic("the drawing data " + path + " are not there");
  return false;
}

// The blank-separated words of a line (runs of blanks count as one).
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) break;
    std::size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    words.emplace_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

int StrictInt(std::string_view text, const InputFile& f, std::string_view what) {
  const std::optional<std::int64_t> v = ParseInt(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX)
    throw DrawingConversionError(f.Where() + ": " + std::string(what) + " '" + std::string(text) +
                                 "' is not an integer");
  return static_cast<int>(*v);
}

double StrictDouble(std::string_view text, const InputFile& f, std::string_view what) {
  const std::optional<double> v = ParseReal(text);
  if (!v)
    throw DrawingConversionError(f.Where() + ": " + std::string(what) + " '" + std::string(text) +
                                 "' is not a number");
  return *v;
}

auto Containing(std::string_view key) {
  return [key](const std::string& line) { return line.find(key) != std::string::npos; };
}

auto Equal(std::string_view key) {
  return [key](const std::string& line) { return line == key; };
}

// The text after key in a line that holds it, trimmed.
std::string After(const std::string& line, std::string_view key) {
  return InputFile::Trimmed(std::string_view(line).substr(line.find(key) + key.size()));
}

std::string VelPath(const DrawingModel& m) { return CompanionOfBase(m.ModelPath, ".vel"); }

// The value of "KEY=" among the words of a settings line.
std::optional<double> KeyValue(const std::vector<std::string>& words, std::string_view key) {
  for (const std::string& w : words)
    if (w.rfind(key, 0) == 0) return ParseReal(std::string_view(w).substr(key.size()));
  return std::nullopt;
}

// The bolts' kind and class of "SL BULONG": its value line "<diameters> LOAI=k RK=.. RC=..
// REM=..". The strengths are in T/m2 while all three keep their reset values, otherwise in the
// model's force and length units. Ordinary and precise bolts: the class whose shear strength RC
// gives; friction-grip bolts (kind 3): the class whose f_hb RK gives, the joints' design tension
// strength (HighStrengthBoltClass).
void ReadBoltSettings(DrawingModel& m, const std::string& forceWord) {
  m.BoltKind = 1;
  m.BoltClass.clear();
  m.BoltTensionStrength = m.BoltFriction = 0;
  m.AnchorSteel.clear();
  const int force = units::ForceUnitFactor(forceWord);
  // MPa per unit of a line's strengths: T/m2 while they keep their reset values.
  const double modelMpa = units::MpaPerModelStress(force > 0 ? force : 1, m.LengthUnitFactor);
  const auto mpaPer = [&](bool reset) {
    return reset ? units::kMpaPerTonnePerSquareMetre : modelMpa;
  };
  {
    // The anchors' steel by "SL BLONGNEO" RK, in T/m2 while it keeps its reset value.
    InputFile anchors(VelPath(m));
    if (anchors.Find(Equal("SL BLONGNEO")) && !anchors.AtEnd()) {
      const std::optional<double> rk =
          KeyValue(Words(InputFile::UpperTrimmed(anchors.Next())), "RK=");
      if (rk) m.AnchorSteel = AnchorBoltSteel(*rk * mpaPer(AnchorStrengthAtReset(*rk)));
    }
  }
  InputFile vel(VelPath(m));
  if (!vel.Find(Equal("SL BULONG")) || vel.AtEnd()) return;
  const std::vector<std::string> words = Words(InputFile::UpperTrimmed(vel.Next()));
  const std::optional<double> kind = KeyValue(words, "LOAI=");
  if (kind && *kind >= 1 && *kind <= 3) m.BoltKind = static_cast<int>(*kind);
  const std::optional<double> rk = KeyValue(words, "RK="), rc = KeyValue(words, "RC="),
                              rem = KeyValue(words, "REM=");
  const double toMpa = mpaPer(rk && rc && rem && BoltStrengthsAtReset(*rk, *rc, *rem));
  if (m.BoltKind == 3) {
    if (rk) {
      m.BoltTensionStrength = *rk * toMpa;
      m.BoltClass = HighStrengthBoltClass(m.BoltTensionStrength);
    }
    m.BoltFriction = KeyValue(words, "HSMS=").value_or(0);
    return;
  }
  if (!rc) return;
  const double mpa = *rc * toMpa;
  if (const BoltClass* c = BoltClassOfShear(mpa)) m.BoltClass = c->name;
}

// Step 3: the drawing settings of "LOP VE" (a value that is missing, or a scale below 1, keeps
// its default) and the length unit of "DONVI=".
void ReadSettings(DrawingModel& m) {
  InputFile vel(VelPath(m));
  if (vel.Find(Containing("LOP VE"))) {
    const std::vector<double> values = ParseKeyValueList(vel.Next());
    if (values.size() >= 1) {
      const int scale = RoundUpToInt(values[0], vel.Where() + " drawing scale");
      if (scale >= 1) m.DrawingScale = scale;
    }
    if (values.size() >= 2) {
      const int scale = RoundUpToInt(values[1], vel.Where() + " detail scale");
      if (scale >= 1) m.DetailScale = scale;
    }
    if (values.size() >= 3) m.DrawingTextHeight = values[2];
    for (std::string& layer : m.LayerNames) {
      const std::vector<std::string> fields = Words(InputFile::Trimmed(vel.Next()));
      // Name, line type and colour; the colour must be an integer and is not used.
      StrictInt(fields.size() >= 3 ? fields[2] : "", vel, "the colour of a layer");
      layer = fields[0];
    }
  }

  InputFile unitLine(VelPath(m));
  std::string forceWord = "T";
  if (const auto line = unitLine.Find(Containing("DONVI="))) {
    // "DONVI=KN,CM  PHANTICH=...": the force unit, a comma and the length unit.
    const std::vector<std::string> words = Words(After(*line, "DONVI="));
    const std::string value = words.empty() ? std::string() : words[0];
    const auto comma = value.find(',');
    const std::string length =
        comma == std::string::npos ? std::string() : InputFile::Trimmed(value.substr(comma + 1));
    const int lengthFactor = units::LengthUnitFactor(length);
    m.LengthUnitFactor = lengthFactor > 0 ? lengthFactor : 1;
    forceWord = InputFile::Trimmed(value.substr(0, comma == std::string::npos ? 0 : comma));
  }
  ReadBoltSettings(m, forceWord);
}

// Step 5: rows '<node> KIEU=<ending beam>,<starting beam>' after "VITRIDAM".
void ReadCraneBeamNodes(DrawingModel& m) {
  InputFile vel(VelPath(m));
  if (!vel.Find(Containing("VITRIDAM"))) return;
  m.CraneBeamNodes.clear();
  while (!vel.AtEnd()) {
    std::string row = InputFile::UpperTrimmed(vel.Next());
    if (row.empty() || row == "BANVE" || row == "KET THUC") break;
    if (const auto key = row.find("KIEU="); key != std::string::npos) row.erase(key, 5);
    row = InputFile::Trimmed(row);
    const auto blank = row.find(' ');
    CraneBeamNode node;
    node.Node = StrictInt(InputFile::Trimmed(row.substr(0, blank)), vel, "the crane-beam node");
    if (blank != std::string::npos) {
      const std::vector<double> beams = ParseCommaList(row.substr(blank + 1));
      node.EndingBeam = RoundToInt(beams[0], vel.Where() + " crane beam");
      if (beams.size() >= 2) node.StartingBeam = RoundToInt(beams[1], vel.Where() + " crane beam");
    }
    m.CraneBeamNodes.push_back(node);
  }
}

// Steps 6 and 7: the base level "NGAM=" and the frame variant "KGC=".
void ReadBaseLevelAndVariant(DrawingModel& m) {
  m.DrawingBaseLevel = 0;
  InputFile level(VelPath(m));
  if (const auto line = level.Find(Containing("NGAM=")))
    m.DrawingBaseLevel = StrictDouble(After(*line, "NGAM="), level, "the base level");
  m.FrameVariant = 1;
  InputFile variant(VelPath(m));
  if (const auto line = variant.Find(Containing("KGC=")))
    m.FrameVariant = StrictInt(After(*line, "KGC="), variant, "the frame variant");
}

// The section line of a segment: a kind token ("TH") and seven values.
void ReadSection(Doan_dam& s, InputFile& khu, double unit) {
  const std::string line = InputFile::Trimmed(khu.Required("a section line"));
  const auto blank = line.find(' ');
  const bool letter = !line.empty() && ((line[0] >= 'A' && line[0] <= 'Z') ||
                                        (line[0] >= 'a' && line[0] <= 'z'));
  if (blank == std::string::npos || !letter)
    throw DrawingConversionError(khu.Where() + ": the section line '" + line +
                                 "' has no section kind before its values");
  s.SegmentKindText = line.substr(0, blank);
  const char kind = static_cast<char>(line[0] & ~0x20);
  s.SegmentKind = kind == 'T' ? 1 : kind == 'I' ? 2 : 0;
  const NumberValues v = ParseNumberLine(InputFile::Trimmed(line.substr(blank + 1)));
  s.h1 = v[1] / unit;
  s.h2 = v[2] / unit;
  s.tf1 = v[3] / unit;
  s.bf1 = v[4] / unit;
  s.tf2 = v[5] / unit;
  s.bf2 = v[6] / unit;
  s.tw = v[7] / unit;
}

void ReadEnds(Doan_dam& s, InputFile& khu, double unit) {
  const NumberValues v = ParseNumberLine(InputFile::Trimmed(khu.Required("a coordinates line")));
  s.X1 = v[1] / unit;
  s.Y1 = v[2] / unit;
  s.X2 = v[3] / unit;
  s.Y2 = v[4] / unit;
}

// Steps 8 and 9: the segments of ".khu"; false when it is missing or does not open.
bool ReadSegments(DrawingModel& m) {
  const std::string path = CompanionOfBase(m.ModelPath, ".khu");
  InputFile khu;
  if (!FileExists(path)) return false;
  if (!khu.TryOpen(path)) {
    LogDiagnostic("cannot read the drawing data " + path);
    return false;
  }
  m.FrameDataRead = true;
  khu.Required("the title");
  const NumberValues counts = ParseNumberLine(InputFile::Trimmed(khu.Required("the counts")));
  const int rafters = RoundUpToInt(counts[1], khu.Where() + " rafter segments");
  const int columns = RoundUpToInt(counts[2], khu.Where() + " column segments");
  const double unit = m.LengthUnitFactor;
  for (int k = 0; k < rafters; ++k) {
    Doan_dam s;
    khu.Required("a rafter segment");
    ReadSection(s, khu, unit);
    ReadEnds(s, khu, unit);
    m.RafterSegments.push_back(s);
  }
  for (int k = 0; k < columns; ++k) {
    Doan_cot s;
    // 'COT <name> <side>': the name is what stands between the first and the last word.
    const std::string head = InputFile::Trimmed(khu.Required("a column segment"));
    const std::vector<std::string> words = Words(head);
    if (words.size() < 3)
      throw DrawingConversionError(khu.Where() + ": the column line '" + head +
                                   "' has no name and side");
    s.ColumnSide = StrictInt(words.back(), khu, "the column side");
    const auto nameStart = head.find(words[1], words[0].size());
    const auto nameEnd = head.rfind(words.back());
    s.ColumnName = InputFile::Trimmed(head.substr(nameStart, nameEnd - nameStart));
    ReadSection(s, khu, unit);
    ReadEnds(s, khu, unit);
    m.ColumnSegments.push_back(s);
  }
  return true;
}

// Step 12 and 13: the nodes and their extents.
void ReadNodes(DrawingModel& m) {
  m.Nodes.clear();
  m.NodesAsRead.clear();
  InputFile vel(VelPath(m));
  if (vel.Find(Equal("NUT"))) {
    while (!vel.AtEnd()) {
      const std::string line = InputFile::UpperTrimmed(vel.Next());
      if (line.empty() || line == "PHAN TU") break;
      const NumberValues v = ParseNumberLine(line);
      m.Nodes.push_back({RoundToInt(v[1], vel.Where() + " node"), v[2] / m.LengthUnitFactor,
                         v[3] / m.LengthUnitFactor});
    }
  }
  if (m.Nodes.empty()) return;
  m.FrameXMin = m.FrameXMax = m.Nodes.front().X;
  m.FrameYMin = m.FrameYMax = m.Nodes.front().Y;
  for (const FrameNode& n : m.Nodes) {
    m.FrameXMin = std::min(m.FrameXMin, n.X);
    m.FrameXMax = std::max(m.FrameXMax, n.X);
    m.FrameYMin = std::min(m.FrameYMin, n.Y);
    m.FrameYMax = std::max(m.FrameYMax, n.Y);
  }
}

// The heading of the nodes that want a joint and have no joint type (the run lists them when it
// asks for joints).
constexpr std::string_view kNodesWithoutJointType = "LK CHUA CO KIEU";

// Steps 14 and 15: appends the nodes of the lists of a section ("LK THANH" or "LK COT") in
// ascending order. The section ends at the other one, at a settings section or at the end.
void AppendConnectionNodes(DrawingModel& m, std::string_view section, std::string_view other) {
  const std::size_t boundary = m.ConnectionNodes.size();
  InputFile vel(VelPath(m));
  if (vel.Find(Equal(section))) {
    while (!vel.AtEnd()) {
      const std::string line = InputFile::UpperTrimmed(vel.Next());
      if (line == other || line == "SL HAN" || line == "SL BULONG" || line == "SL BLONGNEO" ||
          line == kNodesWithoutJointType || line == "KET THUC")
        break;
      if (line.empty()) continue;
      const ListHead list = ParseListHead(line);
      for (double v : list.values)
        m.ConnectionNodes.push_back(RoundToInt(v, vel.Where() + " node"));
    }
  }
  std::sort(m.ConnectionNodes.begin() + static_cast<std::ptrdiff_t>(boundary),
            m.ConnectionNodes.end());
}

// The nodes the run computed no joint at for want of a type, as its ".vel" lists them: the lines
// after the heading up to the next heading, an empty line or the end.
void ReadNodesWithoutJointType(DrawingModel& m) {
  m.NodesWithoutJointType.clear();
  InputFile vel(VelPath(m));
  if (!vel.Find(Equal(kNodesWithoutJointType))) return;
  while (!vel.AtEnd()) {
    const std::string line = InputFile::UpperTrimmed(vel.Next());
    if (line.empty() || line == "KET THUC" || line.find_first_of("0123456789") != 0) break;
    for (double v : ParseListHead(line).values)
      m.NodesWithoutJointType.push_back(RoundToInt(v, vel.Where() + " node"));
  }
}

}  // namespace

std::string CutFileExtension(std::string_view name, std::string_view ext) {
  return StripExtension(name, ext);
}

namespace {

// What each joint that did not pass fails by, from the connection results beside the model: a
// member connection's text line after its verdict, a column base's last value, keyed by the
// joint's type as the details know it (JointTypeCode). Results that are missing or do not read
// leave the joints without it (their flags stand as the records give them).
void ReadFailuresOfJoints(DrawingModel& m) {
  TReadDataConjunction results;
  try {
    LoadConnectionResults(results, m.ModelPath);
  } catch (const std::exception&) {
    return;
  }
  for (const TConjunction& r : results.Records) {
    if (r.Kind != 0) continue;
    const std::string text = r.Group == 1 ? GoverningOfText(r.Text) : GoverningOfBaseValues(r.Values);
    std::vector<std::string> said;
    for (const JointFailure& why : vek::ReadJointFailures(text))
      if (!why.Empty()) said.push_back(ExpandTaggedPartsInVietnamese(why.Tagged()));
    if (!said.empty()) m.FailureByJoint[{r.Node, JointTypeCode(r)}] = std::move(said);
  }
}

}  // namespace

void ReadDrawingInput(DrawingModel& m) {
  m.ReadResult = true;
  std::string model;
  if (!ReadHandOver(HandOverFile(), model)) {
    m.ReadResult = false;
    return;
  }
  if (!NamesAModel(model)) {  // an empty first line or "."
    m.ReadResult = false;
    return;
  }
  m.ModelPath = CutFileExtension(model, ".VEF");

  SetDrawingDefaults(m);
  m.DrawingScale = 50;
  m.DetailScale = 20;
  m.DrawingTextHeight = 2.5;
  ReadSettings(m);

  const std::string lke = CompanionOfBase(m.ModelPath, ".lke");
  if (!FileExists(lke)) {
    m.ReadResult = false;
    return;
  }
  m.DetailDataPresent = true;
  ReadCraneBracketRows(m, lke);
  ReadCraneBeamNodes(m);
  ReadBaseLevelAndVariant(m);

  if (!ReadSegments(m) || !FileExists(lke)) {
    m.ReadResult = false;
    return;
  }
  ReadConnectionRecords(m, lke);
  ReadNodes(m);
  m.ConnectionNodes.clear();
  AppendConnectionNodes(m, "LK THANH", "LK COT");
  AppendConnectionNodes(m, "LK COT", "LK THANH");
  ReadNodesWithoutJointType(m);
  ReadConnectionMaps(m, lke);
  ReadFailuresOfJoints(m);
  MatchDepthsAtPlates(m);
}

}  // namespace vek::dwg
