#include "platform/vdraw/dxflines.h"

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
  DxfLine line;
  std::vector<DxfLine> found;
  std::string broken;
  const auto finishEntity = [&] {
    if (inLine) found.push_back(line);
    inLine = false;
  };
  const auto setCoordinate = [&](double& target, const std::string& value) {
    const auto v = DxfRealValue(value);
    if (!v) {
      broken = "line " + std::to_string(reader.Line() + 1) + ": \"" + Trimmed(value) +
               "\" is not a number";
      return;
    }
    target = *v;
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
      if (kind == "SECTION") {
        inSection = true;
        expectSectionName = true;
        inEntities = false;
      } else if (kind == "ENDSEC") {
        inSection = false;
        inEntities = false;
      } else if (kind == "EOF") {
        break;
      } else if (inSection && inEntities && kind == "LINE") {
        inLine = true;
        line = DxfLine{};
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
      case 10: setCoordinate(line.start.x, g.value); break;
      case 20: setCoordinate(line.start.y, g.value); break;
      case 30: setCoordinate(line.start.z, g.value); break;
      case 11: setCoordinate(line.end.x, g.value); break;
      case 21: setCoordinate(line.end.y, g.value); break;
      case 31: setCoordinate(line.end.z, g.value); break;
      default: break;
    }
  }
  if (broken.empty() && !reader.Error().empty()) broken = reader.Error();
  if (!broken.empty()) return name + ": " + broken;
  finishEntity();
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
