/*
 * Looks up joints and frames of a TTructure by number and derives simple geometry from them.
 * FindJoint keeps a number-to-position index in the model's mutable JointIndex, extends it lazily
 * and falls back to a search from the end. The out-parameter overload, IsVerticalFrame and
 * IsVerticalBar all go through it, while the frame look-ups scan Frames directly.
 */
#include "run/analysismodel.h"

#include <cmath>

namespace vek {

namespace {

// Scans from the end so that, with duplicate numbers, the last joint wins, as in the index.
const TJoint* SearchJoint(const TTructure& model, std::int32_t number) {
  for (auto it = model.Joints.rbegin(); it != model.Joints.rend(); ++it)
    if (it->Number == number) return &*it;
  return nullptr;
}

}  // namespace

const TJoint* FindJoint(const TTructure& model, std::int32_t number) {
  // Joints are only ever appended: index the new ones; fewer joints than indexed means a new list.
  auto& index = model.JointIndex;
  const std::vector<TJoint>& joints = model.Joints;
  // The list was replaced or shrunk, so stored positions could point past its end.
  if (index.indexed > joints.size()) {
    index.last.clear();
    index.indexed = 0;
  }
  // Later joints overwrite earlier ones of the same number: joints numbered 5, 7, 5 map 5 to
  // position 2.
  for (; index.indexed < joints.size(); ++index.indexed)
    index.last[joints[index.indexed].Number] = index.indexed;
  // A joint renumbered in place since it was indexed is found by the search from the end.
  if (const auto it = index.last.find(number);
      it != index.last.end() && joints[it->second].Number == number)
    return &joints[it->second];
  return SearchJoint(model, number);
}

bool FindJoint(const TTructure& model, std::int32_t number, TJoint& joint) {
  const TJoint* j = FindJoint(model, number);
  if (!j) return false;
  joint = *j;
  return true;
}

Extended JointDistance(const TTructure&, const TJoint& a, const TJoint& b) {
  Extended s = 0;
  for (int i = 0; i < 3; ++i) {
    const Extended d = a.Coords[i] - b.Coords[i];
    s += d * d;
  }
  return std::sqrt(s);
}

std::optional<std::size_t> FrameIndexByNumber(const TTructure& model, std::int32_t number) {
  // Counts down from size - 1 to 0 without unsigned wrap; an empty Frames gives nullopt.
  for (std::size_t i = model.Frames.size(); i-- > 0;)
    if (model.Frames[i].Number == number) return i;
  return std::nullopt;
}

bool IsVerticalFrame(const TTructure& model, const TFrame& f) {
  const TJoint* a = FindJoint(model, f.StartJoint);
  const TJoint* b = FindJoint(model, f.EndJoint);
  if (!a || !b) return false;
  return std::fabs(a->Coords[0] - b->Coords[0]) < 1e-5L &&
         std::fabs(a->Coords[1] - b->Coords[1]) < 1e-5L;
}

bool IsVerticalBar(const TTructure& model, std::int32_t number) {
  // Takes the first matching entry, whereas FrameIndexByNumber takes the last.
  for (const TFrame& f : model.Frames)
    if (f.Number == number) return IsVerticalFrame(model, f);
  return false;
}

}  // namespace vek
