#include "run/sections.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "run/members.h"
#include "run/numberslots.h"

namespace vek {

TFrameSec StartSectionOfUnit(std::uint8_t lengthUnit) {
  TFrameSec s;
  switch (lengthUnit) {
    case 1: s.Depth = 20; s.FlangeWidth = 20; s.FlangeThickness = 0.6L; s.WebThickness = 0.6L; break;
    case 2: s.Depth = 200; s.FlangeWidth = 200; s.FlangeThickness = 6; s.WebThickness = 6; break;
    default:
      s.Depth = 0.2L; s.FlangeWidth = 0.2L; s.FlangeThickness = 0.006L; s.WebThickness = 0.006L;
      break;
  }
  return s;
}

namespace {

std::size_t ElementCount(const TTructure& model) {
  std::size_t n = 0;
  for (const TTotalFrame& member : model.Members) n += member.ChainElements.size();
  return n;
}

}  // namespace

void MakeEndSections(TTructure& model, std::uint8_t isDesignProblem) {
  model.EndSections.clear();
  model.EndSections.reserve(2 * ElementCount(model));
  const TFrameSec unitStart = StartSectionOfUnit(model.LengthUnit);
  for (const TTotalFrame& member : model.Members) {
    // Elements per bar; a member of many bars keeps its bars whole (one element each).
    const std::int32_t g = std::max<std::int32_t>(
        1, ElementsPerBar(model.SegmentsPerMember,
                          static_cast<std::int32_t>(member.ChainBars.size())));
    for (std::size_t i = 0; i < member.ChainElements.size(); ++i) {
      const TFrame& e = member.ChainElements[i];
      TFrameSec start, end;
      if (isDesignProblem != 0) {
        start = end = unitStart;
      } else {
        const TFrameSec& s = e.StartSection;
        const TFrameSec& f = e.EndSection;
        const Extended r = static_cast<Extended>(static_cast<std::int32_t>(i) % g);
        start = s;
        start.Depth = s.Depth + (r / g) * (f.Depth - s.Depth);
        end = f;
        end.Depth = s.Depth + ((r + 1) / g) * (f.Depth - s.Depth);
      }
      for (TFrameSec* sec : {&start, &end}) {
        sec->Element = e.Number;
        sec->Tag = "TH";
        model.EndSections.push_back(*sec);
      }
    }
  }
}

void AssignEndSections(TTructure& model) {
  const std::vector<TFrameSec>& ends = model.EndSections;
  std::int32_t lo = 0, hi = -1;
  for (std::size_t k = 0; k < ends.size(); k += 2) {
    lo = k == 0 ? ends[k].Element : std::min(lo, ends[k].Element);
    hi = k == 0 ? ends[k].Element : std::max(hi, ends[k].Element);
  }
  NumberSlots firstPair(lo, hi, ends.size() / 2);
  for (std::size_t k = 0; k < ends.size(); k += 2) firstPair.SetFirst(ends[k].Element, k);
  for (TTotalFrame& member : model.Members)
    for (TFrame& e : member.ChainElements) {
      const std::size_t k = firstPair.Find(e.Number);
      if (k == NumberSlots::kNone) continue;
      e.StartSection = ends[k];
      if (k + 1 < ends.size()) e.EndSection = ends[k + 1];
    }
}

void BuildSections(TTructure& model) {
  model.Sections.clear();
  model.Sections.reserve(2 * ElementCount(model));
  model.SectionChanges.reserve(model.SectionChanges.size() + ElementCount(model));
  auto add = [&](const TFrame& e, const TFrameSec& s) {
    TFrameSection& fs = model.Sections.emplace_back();
    fs.Number = static_cast<std::int32_t>(model.Sections.size() - 1);
    fs.SectionShape.assign(1, 'I');
    fs.Material = e.Material;
    fs.Depth = s.Depth;
    fs.WebThickness = s.WebThickness;
    fs.FlangeThickness = s.FlangeThickness;
    fs.FlangeWidth = s.FlangeWidth;
    fs.CraneColumnValue = e.CraneColumnValue;
  };
  for (const TTotalFrame& member : model.Members)
    for (const TFrame& e : member.ChainElements) {
      add(e, e.StartSection);
      add(e, e.EndSection);
    }

  // The highest-numbered I section of each material and size (exact comparison); a material
  // stands as its position among the names met (the elements of a run share a few).
  std::vector<const std::string*> materials;
  std::size_t lastMaterial = 0;
  auto materialOf = [&](const std::string& name) {
    if (lastMaterial < materials.size() && *materials[lastMaterial] == name) return lastMaterial;
    for (lastMaterial = 0; lastMaterial < materials.size(); ++lastMaterial)
      if (*materials[lastMaterial] == name) return lastMaterial;
    materials.push_back(&name);
    return lastMaterial;
  };
  using Key = std::tuple<std::size_t, Extended, Extended, Extended, Extended>;
  std::map<Key, std::int32_t> last;
  for (const TFrameSection& s : model.Sections)
    last[Key{materialOf(s.Material), s.Depth, s.WebThickness, s.FlangeThickness, s.FlangeWidth}] =
        s.Number;
  auto find = [&](const TFrame& e, const TFrameSec& s) {
    return last.at(
        Key{materialOf(e.Material), s.Depth, s.WebThickness, s.FlangeThickness, s.FlangeWidth});
  };

  for (TTotalFrame& member : model.Members)
    for (TFrame& e : member.ChainElements) {
      TFrameSectionChange& c = model.SectionChanges.emplace_back();
      c.Number = static_cast<std::int32_t>(model.SectionChanges.size() - 1);
      c.Kind = "NONPR";
      c.StartSection = find(e, e.StartSection);
      c.EndSection = find(e, e.EndSection);
      c.EiVariation1 = 1;
      c.EiVariation2 = 1;
      c.VarLength = 1;
      e.SectionChange = c.Number;
    }

  // Frames := the elements; a list of as many records (the one DivideMembers left) is
  // overwritten in place, its texts and lists keeping their room.
  if (model.Frames.size() == ElementCount(model)) {
    auto to = model.Frames.begin();
    for (const TTotalFrame& member : model.Members)
      to = std::copy(member.ChainElements.begin(), member.ChainElements.end(), to);
    return;
  }
  std::vector<TFrame> elements;
  elements.reserve(ElementCount(model));
  for (const TTotalFrame& member : model.Members)
    elements.insert(elements.end(), member.ChainElements.begin(), member.ChainElements.end());
  model.Frames = std::move(elements);
}

void ReleaseElementLists(TTructure& model) {
  std::vector<TFrame>().swap(model.Frames);
  std::vector<TFrameSection>().swap(model.Sections);
  std::vector<TFrameSec>().swap(model.EndSections);
}

std::int32_t MaxSectionChangeCount(const TTructure&, const std::vector<TFrame>& frames,
                                   std::ptrdiff_t lastIndex) {
  std::int32_t result = 0;
  for (std::ptrdiff_t i = 0; i <= lastIndex && i < static_cast<std::ptrdiff_t>(frames.size()); ++i)
    result = std::max(result, frames[static_cast<std::size_t>(i)].SectionChangeCount);
  return result;
}

}  // namespace vek
