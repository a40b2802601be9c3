// The connection input readers (".vel", ".tdt", ".th" as the connection library reads them) on
// arbitrary bytes: the input is the ".vel", then after a NUL byte the ".tdt" and after a second
// the ".th". Whatever a reader takes must hold what the calculation relies on: finite coordinates
// and forces, sizes and the weld size above 0, every bar, crane position and type on a node of the
// frame, type codes 0 to 25.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "fuzzsupport.h"
#include "platform/connection/conncalc.h"
#include "platform/connection/conninput.h"

namespace {

using namespace vek::connection;

bool Finite(double v) { return std::isfinite(v); }
bool Size(double v) { return std::isfinite(v) && v > 0; }

void CheckFrame(const FrameInput& in) {
  std::set<int> nodes;
  for (const Node& n : in.Nodes) {
    if (!nodes.insert(n.Number).second) vek::fuzz::Fault("a node read twice");
    if (!Finite(n.X) || !Finite(n.Z)) vek::fuzz::Fault("a coordinate not finite");
    if (n.Type < 0 || n.Type > 25) vek::fuzz::Fault("a type code outside 0 to 25");
  }
  for (const Bar& b : in.Bars)
    if (!nodes.count(b.Start) || !nodes.count(b.End)) vek::fuzz::Fault("a bar to a missing node");
  for (const auto& [node, at] : in.CranePositions)
    if (!nodes.count(node)) vek::fuzz::Fault("a crane position on a missing node");
  for (const CraneBeam& c : in.CraneBeams)
    if (!Finite(c.Dmax) || !Finite(c.Eccentricity) || !Size(c.FlangeWidth) ||
        !Size(c.WebHeight) || !Size(c.FlangeThickness) || !Size(c.WebThickness))
      vek::fuzz::Fault("a crane beam value not finite or a size not above 0");
  if (!Size(in.Set.Hf0)) vek::fuzz::Fault("a weld size not above 0");
  for (const Job& job : PlanJobs(in))
    if (!nodes.count(job.Node)) vek::fuzz::Fault("a job on a missing node");
}

void CheckMembers(const std::map<int, MemberData>& members) {
  for (const auto& [number, m] : members) {
    if (number < 1) vek::fuzz::Fault("a member number below 1");
    for (const auto& s : {m.AtStart, m.AtEnd})
      if (s && (!Size(s->h) || !Size(s->b) || !Size(s->tw) || !Size(s->tf)))
        vek::fuzz::Fault("a member size not above 0");
    for (const auto& sets : {m.StartForces, m.EndForces})
      if (sets)
        for (const ForceSet& f : *sets)
          if (!Finite(f.Q) || !Finite(f.M) || !Finite(f.N)) vek::fuzz::Fault("a force not finite");
  }
}

// The part of the input before the next NUL (all of it when there is none); moves past the NUL.
std::string Part(std::string_view& input) {
  const std::size_t end = input.find('\0');
  const std::string part(input.substr(0, end));
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vek::fuzz::Silence();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string vel = Part(input), tdt = Part(input), th = Part(input);
  try {
    CheckFrame(ParseFrameInput(vel, "frame.vel"));
  } catch (const ConnectionError&) {
    // refused with its message
  }
  std::map<int, MemberData> members;
  try {
    ReadMemberSizes(tdt, members, "frame.tdt");
    ReadMemberForces(th, members, "frame.th");
  } catch (const ConnectionError&) {
    return 0;  // the library reads no member then
  }
  CheckMembers(members);
  return 0;
}
