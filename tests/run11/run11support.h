// Hand-made members for the tests of the later passes: joints along a line, elements with their
// designed sections.
#pragma once
#include <cstdint>
#include <vector>

#include "run/analysismodel.h"

namespace vek::run11 {

inline TFrameSec Sec(Extended h, Extended b = 0.2L, Extended tf = 0.01L, Extended tw = 0.006L,
                     std::int32_t element = 0) {
  TFrameSec s;
  s.Depth = h;
  s.FlangeWidth = b;
  s.FlangeThickness = tf;
  s.WebThickness = tw;
  s.Tag = "TH";
  s.Element = element;
  return s;
}

// Appends a member (the reference is valid until the next member is added) from (x0, z0) to (x1, z1) of one bar divided into `depths.size()` elements;
// element i gets the result sections of depths[i] (one per station, flanges of Sec()). Joints
// and elements are numbered on from the model's highest.
inline TTotalFrame& AddMember(TTructure& model, const char* kind, Extended x0, Extended z0,
                              Extended x1, Extended z1,
                              const std::vector<std::vector<Extended>>& depths,
                              std::int32_t sectionChanges) {
  const auto n = depths.size();
  std::int32_t joint = 0, element = 0;
  for (const TJoint& j : model.Joints) joint = std::max(joint, j.Number);
  for (const TTotalFrame& m : model.Members)
    for (const TFrame& e : m.ChainElements) element = std::max(element, e.Number);
  TTotalFrame member;
  member.Kind = kind;
  const std::int32_t firstJoint = joint + 1;
  for (std::size_t i = 0; i <= n; ++i) {
    const Extended t = static_cast<Extended>(i) / static_cast<Extended>(n);
    model.Joints.push_back({++joint, {x0 + (x1 - x0) * t, 0, z0 + (z1 - z0) * t}});
  }
  TFrame bar;
  bar.Number = element + 1;
  bar.StartJoint = firstJoint;
  bar.EndJoint = joint;
  bar.SectionChangeCount = sectionChanges;
  member.ChainBars.push_back(bar);
  for (std::size_t i = 0; i < n; ++i) {
    TFrame e;
    e.Number = ++element;
    e.StartJoint = firstJoint + static_cast<std::int32_t>(i);
    e.EndJoint = e.StartJoint + 1;
    e.SectionChangeCount = sectionChanges;
    for (Extended h : depths[i]) e.ResultSections.push_back(Sec(h, 0.2L, 0.01L, 0.006L, e.Number));
    member.ChainElements.push_back(e);
  }
  model.Members.push_back(member);
  return model.Members.back();
}

}  // namespace vek::run11
