#include "run/designinput.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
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

bool Contains(const std::vector<std::int32_t>& list, std::int32_t n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

// The height of a joint; nothing when the model has no joint of that number.
std::optional<Extended> HeightOf(const TTructure& model, std::int32_t joint) {
  const TJoint* j = FindJoint(model, joint);
  if (!j) return std::nullopt;
  return j->Coords[2];
}

// The vertical members of a model by their end joints, and the in-plane length of each column
// once it has been asked for.
class ColumnLines {
 public:
  explicit ColumnLines(const TTructure& model) : model_(model) {
    for (std::size_t i = 0; i < model.Members.size(); ++i) {
      const TTotalFrame& m = model.Members[i];
      if (m.ChainElements.empty() || !IsVerticalFrame(model, m.ChainElements.front())) continue;
      const std::int32_t a = m.ChainElements.front().StartJoint;
      const std::int32_t b = m.ChainElements.back().EndJoint;
      atJoint_[a].push_back(i);
      if (b != a) atJoint_[b].push_back(i);
    }
  }

  // The length of a column in the frame plane: from its base to its head, on through every joint
  // where another vertical member goes on in line with it, whatever beams meet it there (the
  // joints are not told apart by the beams' end fixities), up to a crane runway joint (its step,
  // where the stepped column's rule takes each part), a restraint point or a joint where no
  // vertical member goes on. Other members: their own length.
  Extended InPlaneLength(const TTotalFrame& member, Extended memberLength) {
    if (!IsVerticalFrame(model_, member.ChainElements.front())) return memberLength;
    const auto known = lengths_.find(&member);
    if (known != lengths_.end() && known->second.first == memberLength)
      return known->second.second;
    std::int32_t ends[2] = {member.ChainElements.front().StartJoint,
                            member.ChainElements.back().EndJoint};
    for (int side = 0; side < 2; ++side) {
      // (Each step moves one member further along the line: at most as many as there are
      // members.)
      for (std::size_t steps = 0; steps < model_.Members.size(); ++steps) {
        const auto other = HeightOf(model_, ends[1 - side]);
        if (!other) break;
        const auto next = GoesOn(ends[side], *other);
        if (!next) break;
        ends[side] = *next;
      }
    }
    const Extended length = DistanceOfJoints(model_, ends[0], ends[1]);
    const Extended kept = length > memberLength ? length : memberLength;
    lengths_[&member] = {memberLength, kept};
    return kept;
  }

 private:
  // The far joint of the first vertical member (in the order of the members) that goes on in
  // line from a column through `joint`, away from the column's other end at height `from`;
  // nothing at a crane runway joint (a stepped column's step) or a restraint point, or where no
  // vertical member goes on.
  std::optional<std::int32_t> GoesOn(std::int32_t joint, Extended from) const {
    if (Contains(model_.CraneBeamJoints, joint) || Contains(model_.RestraintPoints, joint))
      return std::nullopt;
    const auto here = HeightOf(model_, joint);
    if (!here) return std::nullopt;
    const auto members = atJoint_.find(joint);
    if (members == atJoint_.end()) return std::nullopt;
    for (const std::size_t i : members->second) {
      const TTotalFrame& other = model_.Members[i];
      const std::int32_t a = other.ChainElements.front().StartJoint;
      const std::int32_t far = a == joint ? other.ChainElements.back().EndJoint : a;
      const auto there = HeightOf(model_, far);
      if (there && (*there - *here) * (from - *here) < 0) return far;
    }
    return std::nullopt;
  }

  const TTructure& model_;
  std::unordered_map<std::int32_t, std::vector<std::size_t>> atJoint_;
  std::unordered_map<const TTotalFrame*, std::pair<Extended, Extended>> lengths_;
};

std::pair<Extended, Extended> ScaledFactors(const TTructure& model, ColumnLines& columns,
                                            const TTotalFrame& member, const TFrame& element) {
  const TConj& c = element.Design;
  if (member.ChainElements.empty()) return {c.PX, c.PY};
  const Extended memberLength = DistanceOfJoints(model, member.ChainElements.front().StartJoint,
                                                 member.ChainElements.back().EndJoint);
  const Extended elementLength = DistanceOfJoints(model, element.StartJoint, element.EndJoint);
  // Coincident joints give no length to scale by (and NaN fails the test too).
  if (!(memberLength > 0) || !(elementLength > 0)) return {c.PX, c.PY};
  const Extended lengthX = columns.InPlaneLength(member, memberLength);
  return {lengthX * c.PX / elementLength, memberLength * c.PY / elementLength};
}

void WriteElementLine(TextFileWriter& w, const TTructure& model, ColumnLines& columns,
                      const TTotalFrame& member, const TFrame& e, bool design) {
  const auto [mux, muy] = ScaledFactors(model, columns, member, e);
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
  ColumnLines columns(model);
  return ScaledFactors(model, columns, member, element);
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
  ColumnLines columnLines(model);
  w.Line(design ? "THIET KE" : "KIEM TRA");
  w.Line(model.CodeText);
  for (const bool columns : {true, false}) {
    w.Line(columns ? (design ? "TKCOT" : "KTCOT") : (design ? "TKDAM" : "KTDAM"));
    std::size_t i = 0;
    for (const TTotalFrame& member : model.Members)
      for (const TFrame& e : member.ChainElements)
        if ((isColumn[i++] != 0) == columns)
          WriteElementLine(w, model, columnLines, member, e, design);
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
