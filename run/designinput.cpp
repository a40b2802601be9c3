#include "run/designinput.h"

#include <algorithm>
#include <optional>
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

bool Contains(const std::vector<std::int32_t>& list, std::int32_t n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

// The height of a joint; nothing when the model has no joint of that number.
std::optional<Extended> HeightOf(const TTructure& model, std::int32_t joint) {
  const TJoint* j = FindJoint(model, joint);
  if (!j) return std::nullopt;
  return j->Coords[2];
}

// The far joint of the vertical member that goes on in line from a column through `joint`, away
// from the column's other end at height `from`; nothing at a crane runway joint (a stepped
// column's step) or a restraint point, or where no vertical member goes on.
std::optional<std::int32_t> ColumnGoesOn(const TTructure& model, std::int32_t joint, Extended from) {
  if (Contains(model.CraneBeamJoints, joint) || Contains(model.RestraintPoints, joint))
    return std::nullopt;
  const auto here = HeightOf(model, joint);
  if (!here) return std::nullopt;
  for (const TTotalFrame& other : model.Members) {
    if (other.ChainElements.empty() || !IsVerticalFrame(model, other.ChainElements.front()))
      continue;
    const std::int32_t a = other.ChainElements.front().StartJoint;
    const std::int32_t b = other.ChainElements.back().EndJoint;
    if (a != joint && b != joint) continue;
    const std::int32_t far = a == joint ? b : a;
    const auto there = HeightOf(model, far);
    if (there && (*there - *here) * (from - *here) < 0) return far;
  }
  return std::nullopt;
}

// The length of a column in the frame plane: from its base to its head through the joints of the
// members it meets on its way (a lean-to beam's or a pinned beam's joint gives it no sway
// restraint), up to a crane runway joint (its step, where the stepped column's rule takes each
// part), a restraint point or its ends. Other members: their own length.
Extended InPlaneLength(const TTructure& model, const TTotalFrame& member, Extended memberLength) {
  if (!IsVerticalFrame(model, member.ChainElements.front())) return memberLength;
  std::int32_t ends[2] = {member.ChainElements.front().StartJoint,
                          member.ChainElements.back().EndJoint};
  for (int side = 0; side < 2; ++side) {
    // (Each step moves one member further along the line: at most as many as there are members.)
    for (std::size_t steps = 0; steps < model.Members.size(); ++steps) {
      const auto other = HeightOf(model, ends[1 - side]);
      if (!other) break;
      const auto next = ColumnGoesOn(model, ends[side], *other);
      if (!next) break;
      ends[side] = *next;
    }
  }
  const Extended length = DistanceOfJoints(model, ends[0], ends[1]);
  return length > memberLength ? length : memberLength;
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
  const Extended lengthX = InPlaneLength(model, member, memberLength);
  return {lengthX * c.PX / elementLength, memberLength * c.PY / elementLength};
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
