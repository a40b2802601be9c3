#include "platform/vdraw/dxflines.h"

#include <cmath>
#include <limits>

#include "common/dxfreader.h"
#include "common/textfile.h"

namespace vek::vdraw {
namespace {

std::string Trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

}  // namespace

std::string ReadDxfLinesFromBytes(std::string bytes, const std::string& name,
                                  std::vector<DxfLine>& lines) {
  lines.clear();
  if (const std::string why = DxfNotDxfReason(bytes); !why.empty())
    return name + " is not a DXF drawing: " + why;
  DxfGroupReader reader(std::move(bytes));
  DxfGroup g;
  bool inSection = false;
  bool expectSectionName = false;
  bool inEntities = false;
  bool inLine = false;
  bool ended = false;  // the group 0 EOF was read
  DxfLine line;
  std::size_t lineStart = 0;  // the line of the LINE's group 0
  unsigned pointGroups = 0;   // the groups 10, 20, 11, 21 of the LINE seen (bits 0 to 3)
  std::vector<DxfLine> found;
  std::string broken;
  const auto finishEntity = [&] {
    if (inLine && pointGroups != 0xF) {
      // A LINE without both its end points (a drawing cut inside it) would make a bar that is
      // not in the drawing.
      broken = "line " + std::to_string(lineStart) +
               ": the LINE does not give both its end points (groups 10, 20, 11 and 21)";
    } else if (inLine) {
      found.push_back(line);
    }
    inLine = false;
  };
  const auto setCoordinate = [&](double& target, const std::string& value, unsigned bit) {
    const std::string where = "line " + std::to_string(reader.Line() + 1) + ": \"" +
                              Trimmed(value).substr(0, 40) + "\"";
    const auto v = DxfRealValue(value);
    if (!v) {
      broken = where + " is not a number";
      return;
    }
    // The model holds coordinates in single precision, as its file does.
    if (std::fabs(*v) > std::numeric_limits<float>::max()) {
      broken = where + " is out of range";
      return;
    }
    target = *v;
    pointGroups |= bit;
  };
  while (broken.empty() && reader.Next(g)) {
    if (expectSectionName) {
      expectSectionName = false;
      if (g.code == 2) {
        inEntities = Trimmed(g.value) == "ENTITIES";
        continue;
      }
    }
    if (g.code == 0) {
      const std::string kind = Trimmed(g.value);
      finishEntity();
      if (!broken.empty()) break;
      if (kind == "SECTION") {
        inSection = true;
        expectSectionName = true;
        inEntities = false;
      } else if (kind == "ENDSEC") {
        inSection = false;
        inEntities = false;
      } else if (kind == "EOF") {
        ended = true;
        break;
      } else if (inSection && inEntities && kind == "LINE") {
        inLine = true;
        line = DxfLine{};
        lineStart = reader.Line();
        pointGroups = 0;
      }
      continue;
    }
    if (!inLine) continue;
    switch (g.code) {
      case 8: line.layer = DxfDecodeText(Trimmed(g.value)); break;
      case 62: {
        const auto c = DxfIntValue(g.value);
        line.color = (!c || *c == 256 || *c < 0) ? 0 : static_cast<int>(*c);
        break;
      }
      case 10: setCoordinate(line.start.x, g.value, 1); break;
      case 20: setCoordinate(line.start.y, g.value, 2); break;
      case 30: setCoordinate(line.start.z, g.value, 0); break;
      case 11: setCoordinate(line.end.x, g.value, 4); break;
      case 21: setCoordinate(line.end.y, g.value, 8); break;
      case 31: setCoordinate(line.end.z, g.value, 0); break;
      default: break;
    }
  }
  if (broken.empty() && !reader.Error().empty()) broken = reader.Error();
  // Every DXF file ends with the group 0 EOF: a file without it was cut short.
  if (broken.empty() && !ended) {
    finishEntity();
    if (broken.empty())
      broken = "line " + std::to_string(reader.Line()) +
               ": the file ends without its EOF group (it was cut short)";
  }
  if (!broken.empty()) return name + ": " + broken;
  lines = std::move(found);
  return "";
}

std::string ReadDxfLines(const std::string& fileName, std::vector<DxfLine>& lines) {
  lines.clear();
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return "cannot read " + fileName;
  return ReadDxfLinesFromBytes(std::move(bytes), fileName, lines);
}

}  // namespace vek::vdraw
