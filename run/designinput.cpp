#include "run/designinput.h"

#include <unordered_map>
#include <vector>

#include "common/platform/scratchfiles.h"
#include "common/realformat.h"
#include "common/textfile.h"

namespace vek {

namespace {

std::string R(Extended x) { return FormatRealTrimmed(static_cast<double>(x)); }

constexpr int kJointsPerLine = 10;

Extended DistanceOfJoints(const TTructure& model, std::int32_t a, std::int32_t b) {
  TJoint ja, jb;
  FindJoint(model, a, ja);
  FindJoint(model, b, jb);
  return JointDistance(model, ja, jb);
}

std::string ElementLine(const TTructure& model, const TTotalFrame& member, const TFrame& e,
                        bool design) {
  const auto [mux, muy] = ScaledLengthFactors(model, member, e);
  const TConj& c = e.Design;
  std::string line = std::to_string(e.Number) + " " + c.KeyTD + " " + c.KeyKTK + " MUY=" + R(mux) +
                     "," + R(muy) + " " + c.KeyCDT + " " + c.KeyGM + " " + c.KeyHSTD;
  if (design) line += " " + c.KeyTLBH + " " + c.KeyTLDCH + " " + c.KeyTLDBH + " ";
  return line;
}

}  // namespace

std::pair<Extended, Extended> ScaledLengthFactors(const TTructure& model,
                                                  const TTotalFrame& member, const TFrame& element) {
  const TConj& c = element.Design;
  if (member.ChainElements.empty()) return {c.PX, c.PY};
  const Extended memberLength = DistanceOfJoints(model, member.ChainElements.front().StartJoint,
                                                 member.ChainElements.back().EndJoint);
  const Extended elementLength = DistanceOfJoints(model, element.StartJoint, element.EndJoint);
  // Coincident joints give no length to scale by (and NaN fails the test too).
  if (!(memberLength > 0) || !(elementLength > 0)) return {c.PX, c.PY};
  return {memberLength * c.PX / elementLength, memberLength * c.PY / elementLength};
}

std::string DesignInputBytes(const TTructure& model) {
  TextFileWriter w;
  w.Line("VAT LIEU");
  for (const TTotalFrame& member : model.Members)
    for (const TFrame& e : member.ChainElements)
      w.Line(std::to_string(e.Number) + " " + e.MaterialText);

  const bool design = model.IsDesignProblem != 0;
  // IsVerticalBar of every element: the first entry of Frames with its number.
  std::unordered_map<std::int32_t, const TFrame*> firstFrame;
  for (const TFrame& f : model.Frames) firstFrame.emplace(f.Number, &f);
  auto vertical = [&](std::int32_t number) {
    const auto it = firstFrame.find(number);
    return it != firstFrame.end() && IsVerticalFrame(model, *it->second);
  };
  std::vector<std::string> columns, beams;
  for (const TTotalFrame& member : model.Members)
    for (const TFrame& e : member.ChainElements)
      (vertical(e.Number) ? columns : beams).push_back(ElementLine(model, member, e, design));
  w.Line(design ? "THIET KE" : "KIEM TRA");
  w.Line(model.CodeText);
  w.Line(design ? "TKCOT" : "KTCOT");
  for (const std::string& line : columns) w.Line(line);
  w.Line(design ? "TKDAM" : "KTDAM");
  for (const std::string& line : beams) w.Line(line);

  w.Line("KET CAU");
  for (const TFrame& f : model.Frames) {
    if (f.SplitElements.empty()) continue;
    std::string list;
    for (std::int32_t n : f.SplitElements) {
      if (!list.empty()) list += ',';
      list += std::to_string(n);
    }
    w.Line("PTM=" + std::to_string(f.SplitElements.front()) + " PTC=" + list +
           " SMC=" + std::to_string(f.OutputStations));
  }

  w.Line("NUT GOC");
  std::string line;
  int onLine = 0;
  for (const TJoint& j : model.Joints) {
    if (j.Number > model.MaxJoint) continue;
    line += std::to_string(j.Number);
    if (++onLine < kJointsPerLine) {
      line += ',';
    } else {
      w.Line(line);
      line.clear();
      onLine = 0;
    }
  }
  w.Line(line);
  w.Line("KET THUC");
  return w.Bytes();
}

void WriteDesignInputFile(const TTructure& model, const std::string& fileName) {
  if (const std::string why = WriteScratchFile(fileName, DesignInputBytes(model)); !why.empty())
    throw TextFileError("cannot write the design input " + fileName + ": " + why);
}

}  // namespace vek
