#include "run/designinput.h"

#include <vector>

#include "common/platform/scratchfiles.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "run/firstframe.h"

namespace vek {

namespace {

constexpr int kJointsPerLine = 10;

Extended DistanceOfJoints(const TTructure& model, std::int32_t a, std::int32_t b) {
  TJoint ja, jb;
  FindJoint(model, a, ja);
  FindJoint(model, b, jb);
  return JointDistance(model, ja, jb);
}

void WriteElementLine(TextFileWriter& w, const TTructure& model, const TTotalFrame& member,
                      const TFrame& e, bool design) {
  const auto [mux, muy] = ScaledLengthFactors(model, member, e);
  const TConj& c = e.Design;
  w.AddInt(e.Number).Add(" ").Add(c.KeyTD).Add(" ").Add(c.KeyKTK);
  w.Add(" MUY=").AddReal(static_cast<double>(mux)).Add(",").AddReal(static_cast<double>(muy));
  w.Add(" ").Add(c.KeyCDT).Add(" ").Add(c.KeyGM).Add(" ").Add(c.KeyHSTD);
  if (design) w.Add(" ").Add(c.KeyTLBH).Add(" ").Add(c.KeyTLDCH).Add(" ").Add(c.KeyTLDBH).Add(" ");
  w.EndLine();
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
      w.AddInt(e.Number).Add(" ").Add(e.MaterialText).EndLine();

  const bool design = model.IsDesignProblem != 0;
  // IsVerticalBar of every element: the first entry of Frames with its number.
  const FirstFrameIndex firstFrame(model.Frames);
  auto vertical = [&](std::int32_t number) {
    const std::size_t frame = firstFrame.Find(number);
    return frame != FirstFrameIndex::kNone && IsVerticalFrame(model, model.Frames[frame]);
  };
  // The columns, then the beams, each in the order of the members.
  std::vector<char> isColumn;
  for (const TTotalFrame& member : model.Members)
    for (const TFrame& e : member.ChainElements) isColumn.push_back(vertical(e.Number));
  w.Line(design ? "THIET KE" : "KIEM TRA");
  w.Line(model.CodeText);
  for (const bool columns : {true, false}) {
    w.Line(columns ? (design ? "TKCOT" : "KTCOT") : (design ? "TKDAM" : "KTDAM"));
    std::size_t i = 0;
    for (const TTotalFrame& member : model.Members)
      for (const TFrame& e : member.ChainElements)
        if ((isColumn[i++] != 0) == columns) WriteElementLine(w, model, member, e, design);
  }

  w.Line("KET CAU");
  for (const TFrame& f : model.Frames) {
    if (f.SplitElements.empty()) continue;
    w.Add("PTM=").AddInt(f.SplitElements.front()).Add(" PTC=");
    for (std::size_t i = 0; i < f.SplitElements.size(); ++i) {
      if (i > 0) w.Add(",");
      w.AddInt(f.SplitElements[i]);
    }
    w.Add(" SMC=").AddInt(f.OutputStations).EndLine();
  }

  w.Line("NUT GOC");
  int onLine = 0;
  for (const TJoint& j : model.Joints) {
    if (j.Number > model.MaxJoint) continue;
    w.AddInt(j.Number);
    if (++onLine < kJointsPerLine) {
      w.Add(",");
    } else {
      w.EndLine();
      onLine = 0;
    }
  }
  w.EndLine();
  w.Line("KET THUC");
  return w.Bytes();
}

void WriteDesignInputFile(const TTructure& model, const std::string& fileName) {
  if (const std::string why = WriteScratchFile(fileName, DesignInputBytes(model)); !why.empty())
    throw TextFileError("cannot write the design input " + fileName + ": " + why);
}

}  // namespace vek
