#include "run/buildmodel.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/realformat.h"
#include "common/texts.h"
#include "model/globalmodel.h"
#include "model/windpressure.h"

namespace vek {

namespace {

// A spring constant counts when it is above this (strictly).
constexpr double kSpringPresent = 1e-5;

// A value counts as present when its magnitude exceeds this.
constexpr double kPresent = 1e-5;
bool Present(double v) { return std::fabs(v) > kPresent; }

std::string Real(double v) { return FormatRealTrimmed(v); }

// Force unit factor of grams (the model file's unit "G").
constexpr int kGramFactor = 100000;

// Six decimal digits of a release or support code; each character that is not a digit gives 0.
// Nothing when the code is shorter than six characters.
std::optional<std::array<std::uint8_t, 6>> ReadSixDigits(std::string_view code) {
  if (code.size() < 6) return std::nullopt;
  std::array<std::uint8_t, 6> flags{};
  for (int i = 0; i < 6; ++i) {
    const char c = code[static_cast<std::size_t>(i)];
    flags[static_cast<std::size_t>(i)] = (c >= '0' && c <= '9') ? static_cast<std::uint8_t>(c - '0') : 0;
  }
  return flags;
}

bool IsPinnedSpecialBar(std::string_view code) {
  return code == kTrussBar || code == kTensionOnlyBar || code == kCompressionOnlyBar;
}

// The release flags of one end code of a bar. Special kinds are handled by the caller.
TReleaseFlags ReleaseFlags(const TGraphLine& bar, const std::string& code) {
  if (code.empty()) return kConnected;
  const auto flags = ReadSixDigits(code);
  if (!flags)
    throw AnalysisModelError(GetText(kMsgReleaseCode) + std::to_string(bar.Number) + ": \"" +
                             code + "\"");
  return *flags;
}

// Releases the two bending moments (M2, M3) of an end.
void ReleaseBending(TReleaseFlags& flags) {
  flags[4] = 0;
  flags[5] = 0;
}

// Step 7 of the build: the settings of the bar's design definition.
void ApplyDesignDefinition(const TTKeThep& d, TConj& c) {
  c.KeyTD = "TD=" + d.KTD;
  c.KeyKTK = "KTK=1";
  if (d.FIXH > 0) c.KeyKTK = "KTK=2," + Real(d.FIXH);
  if (d.FIXB > 0) c.KeyKTK = "KTK=3," + Real(d.FIXB);
  c.KeyCDT = (d.FIXD.empty() || d.FIXD == "TD") ? "CDT=TC" : "CDT=" + d.FIXD;
  c.PX = d.PX;
  c.PY = d.PY;
  c.KeyGM = "GM=" + Real(d.GM);
  c.KeyHSTD = "HSTD=" + Real(d.HSTD);
  c.KeyTLBH = "TLBH=" + Real(d.TLBH);
  c.KeyTLDCH = "TLDCH=" + Real(d.TLDCH);
  c.KeyTLDBH = "TLDBH=" + Real(d.TLDBH);
}

// Step 8: the check definition's settings and sections (over the design ones).
void ApplyCheckDefinition(const TKTraThep& d, TFrame& f) {
  TConj& c = f.Design;
  c.KeyTD = "TD=" + d.KTD + "," + Real(d.H1TD) + "," + Real(d.H2TD) + "," + Real(d.BTD) + "," +
            Real(d.DBUNG) + "," + Real(d.DCANH);
  c.PX = d.PX;
  c.PY = d.PY;
  c.KeyGM = "GM=" + Real(d.GM);
  f.StartSection.Depth = d.H1TD;
  f.EndSection.Depth = d.H2TD;
  for (TFrameSec* s : {&f.StartSection, &f.EndSection}) {
    s->FlangeWidth = d.BTD;
    s->FlangeThickness = d.DCANH;
    s->WebThickness = d.DBUNG;
  }
}

std::string MaterialText(const TVlThanh& v) {
  return "E=" + Real(v.E) + " R=" + Real(v.R) + " RC=" + Real(v.RC) + " FY=" + Real(v.RCHAY) +
         " TLR=" + Real(v.TLR) + " HSPX=" + Real(v.HSPX) + " ALPHA=" + Real(v.ALP);
}

// The integer an axis name reads as (0 when it does not read as one).
std::int64_t AxisNumber(const std::string& name) {
  const auto v = ParseInt(name);
  return v ? *v : 0;
}

// Steps 5 to 12: the TFrame of a bar that is not a crane runway bar.
TFrame MakeFrame(TGraphLine& bar, const TModel& m) {
  TFrame f;
  f.CraneColumnValue = bar.ICCT;
  f.Number = bar.Number;
  f.StartJoint = bar.StartNode;
  f.EndJoint = bar.EndNode;
  if (bar.NTD == 0) bar.NTD = 2;
  f.SectionChangeCount = bar.NTD;
  f.OutputStations = bar.Shape;

  for (const TTKeThep& d : m.DesignDefs)
    if (d.Name == bar.DesignDef) {
      ApplyDesignDefinition(d, f.Design);
      break;
    }
  for (const TKTraThep& d : m.CheckDefs)
    if (d.Name == bar.CheckDef) {
      ApplyCheckDefinition(d, f);
      break;
    }
  for (const TVlThanh& v : m.Materials)
    if (v.Name == bar.Material) f.MaterialText = MaterialText(v);  // the last one of the name wins
  for (const TTrucKT& a : m.ArchAxes)
    if (AxisNumber(a.Name) == bar.Number) {
      f.AxisLabel = a.Label;
      f.AxisAlignment = Real(a.Alignment);
      break;
    }
  f.Material = bar.Material;

  // An end code holding a special-bar kind is no release code: that end stays released.
  f.EndRelease = IsSpecialBarKind(bar.EndCode) ? TReleaseFlags{} : ReleaseFlags(bar, bar.EndCode);
  if (IsPinnedSpecialBar(bar.StartCode)) {
    // Truss, tension-only and compression-only bars carry no bending moment at their ends.
    f.StartRelease = kConnected;
    ReleaseBending(f.StartRelease);
    ReleaseBending(f.EndRelease);
  } else {
    f.StartRelease = ReleaseFlags(bar, bar.StartCode);
  }
  return f;
}

// ---- Loads ----------------------------------------------------------------------------------

const char* const kLocalDirections[] = {"U1", "U2", "U3"};
const char* const kGlobalDirections[] = {"UX", "UY", "UZ"};

// The direction text of a distributed kind with three local and three global directions in a
// row starting at `first` (piecewise 15..20, wind 26..31).
const char* DirectionOfRun(int kind, int first) {
  const int i = kind - first;
  return i < 3 ? kLocalDirections[i] : kGlobalDirections[i - 3];
}

TDistributed Distributed(std::int32_t bar, const char* dir, double startPos, double startVal,
                         double endPos, double endVal) {
  TDistributed d;
  d.Bar = bar;
  d.Direction = dir;
  d.StartDistance = startPos;
  d.StartValue = startVal;
  d.EndDistance = endPos;
  d.EndValue = endVal;
  return d;
}

// Node indices by number (the first node of a number, as the model's look-up finds it).
using NodeIndex = std::unordered_map<std::int32_t, std::size_t>;

NodeIndex IndexNodes(const TModel& m) {
  NodeIndex index;
  index.reserve(m.Nodes.size());
  for (std::size_t i = 0; i < m.Nodes.size(); ++i) index.emplace(m.Nodes[i].Number, i);
  return index;
}

const TGraphPoint& NodeOfBar(const TModel& m, const NodeIndex& nodes, const TGraphLine& bar,
                             std::uint16_t number) {
  const auto it = nodes.find(number);
  if (it == nodes.end())
    throw AnalysisModelError(GetText(kMsgMissingJoint) + std::to_string(bar.Number) + ", " +
                             std::to_string(number));
  return m.Nodes[it->second];
}

TNodeLoad NodeLoad(std::int32_t joint, int component, double value) {
  TNodeLoad l;
  l.Joint = joint;
  l.Values[static_cast<std::size_t>(component)] = value;
  return l;
}

// The components of a node's loads that the crane items of one case carry into the analysis, by
// node number.
using CraneComponents = std::unordered_map<std::int32_t, std::array<bool, 6>>;

// The records of one bar-load item of case `loadCase` (item counted from 1). The components a
// crane item takes from its nodes are noted in `crane`.
void ConvertBarLoad(const TModel& m, const NodeIndex& nodes, const TGraphLine& bar,
                    int loadCase, int item, const TBarLoad& load, TLoad& out,
                    CraneComponents& crane) {
  const int k = load.Kind;
  const std::int32_t number = bar.Number;
  if (IsPointLoadKind(k)) {
    const bool local = k <= 6;
    const int component = local ? k : k - 6;  // 1..6
    for (int i = 1; i <= 4; ++i) {
      if (!Present(load.Val(i))) continue;
      TConcentrated c;
      c.Bar = number;
      c.Distance = load.Pos(i);
      c.Axes = std::string(local ? kLocalAxes : kGlobalAxes);
      c.Values[static_cast<std::size_t>(component - 1)] = load.Val(i);
      out.Concentrated.push_back(std::move(c));
    }
  } else if (IsUniformLoadKind(k)) {
    const auto& dirs = k == kLoadUniformLocal ? kLocalDirections : kGlobalDirections;
    for (int i = 1; i <= 3; ++i)
      if (Present(load.Val(i)))
        out.Distributed.push_back(
            Distributed(number, dirs[i - 1], load.Pos1, load.Val(i), load.Pos2, load.Val(i)));
  } else if (IsPiecewiseLoadKind(k)) {
    // A segment carries load when it runs forwards along the bar and one of its two ordinates
    // is present (so a triangle rising from zero is kept); segments of zero or negative length,
    // such as the unused points after the last one, carry none.
    const char* dir = DirectionOfRun(k, kLoadPiecewiseFirst);
    for (int s = 1; s <= 3; ++s) {
      const double p1 = load.Pos(s), p2 = load.Pos(s + 1);
      const double v1 = load.Val(s), v2 = load.Val(s + 1);
      if (p2 > p1 && (Present(v1) || Present(v2)))
        out.Distributed.push_back(Distributed(number, dir, p1, v1, p2, v2));
    }
  } else if (k == kLoadSelfWeight) {
    TSelfWeight w;
    w.Bar = number;
    w.Factors = {load.Val1, load.Val2, load.Val3};
    out.Gravity.push_back(w);
  } else if (IsWindLoadKind(k)) {
    if (!Present(load.Val1)) return;
    TBarLoad profile;
    ComputeBarWindLoad(m, bar, loadCase, item, profile);
    out.Distributed.push_back(Distributed(number, DirectionOfRun(k, kLoadWindFirst),
                                          profile.Pos1, profile.Val1, profile.Pos2, profile.Val2));
  } else if (IsCraneLoadKind(k)) {
    // The crane forces of the case sit in the nodal loads of the crane bar's end nodes, marked.
    const TGraphPoint& s = NodeOfBar(m, nodes, bar, bar.StartNode);
    const TGraphPoint& e = NodeOfBar(m, nodes, bar, bar.EndNode);
    const TNodeValueBlock& sl = s.NodeLoads[loadCase];
    const TNodeValueBlock& el = e.NodeLoads[loadCase];
    auto take = [&](const TGraphPoint& node, const TNodeValueBlock& block, int component) {
      out.JointForces.push_back(NodeLoad(node.Number, component, block.Values[component]));
      crane[node.Number][static_cast<std::size_t>(component)] = true;
    };
    if (k == kLoadCraneDmaxAtStart || k == kLoadCraneDmaxAtEnd) {
      if (sl.Mark == 0) return;
      take(s, sl, kFZ);
      take(e, el, kFZ);
      take(e, el, kMY);
      take(s, sl, kMY);
    } else if (k == kLoadCraneT1PlusX || k == kLoadCraneT1MinusX) {
      if (sl.Mark != 0) take(s, sl, kFX);
    } else if (el.Mark != 0) {
      take(e, el, kFX);
    }
  }
  // Kinds 21 to 24 and unknown kinds make nothing.
}

bool AnyPresent(const std::array<double, 6>& v) {
  for (double x : v)
    if (Present(x)) return true;
  return false;
}

TNodeLoad AllSix(std::int32_t joint, const std::array<double, 6>& v) {
  TNodeLoad l;
  l.Joint = joint;
  for (std::size_t i = 0; i < 6; ++i) l.Values[i] = v[i];
  return l;
}

}  // namespace

std::optional<std::uint8_t> ForceUnitCode(int f) {
  switch (f) {
    case 1: return 0;
    case 10: return 1;
    case 1000: return 2;
    case 10000: return 3;
    default: return std::nullopt;
  }
}

std::optional<std::uint8_t> LengthUnitCode(int f) {
  switch (f) {
    case 1: return 0;
    case 100: return 1;
    case 1000: return 2;
    default: return std::nullopt;
  }
}

std::string AnalysisUnitsProblem(const TModel& m) {
  if (!ForceUnitCode(m.ForceUnitFactor))
    return GetText(m.ForceUnitFactor == kGramFactor ? kMsgGramForceUnit : kMsgForceUnit);
  if (!LengthUnitCode(m.LengthUnitFactor)) return GetText(kMsgLengthUnit);
  return {};
}

void BuildAnalysisModel(TModel& m, std::unique_ptr<TTructure>& model) {
  model = std::make_unique<TTructure>();
  TTructure& t = *model;

  if (const std::string problem = AnalysisUnitsProblem(m); !problem.empty())
    throw AnalysisModelError(problem);
  t.ForceUnit = *ForceUnitCode(m.ForceUnitFactor);
  t.LengthUnit = *LengthUnitCode(m.LengthUnitFactor);

  const int caseCount = std::min(m.LoadCaseCount, kMaxLoadCases);
  for (int k = 1; k <= caseCount; ++k) t.Loads.emplace_back().Case = k;

  const NodeIndex nodes = IndexNodes(m);
  std::vector<CraneComponents> crane(static_cast<std::size_t>(std::max(caseCount, 0)));
  for (TGraphLine& bar : m.Bars) {
    NodeOfBar(m, nodes, bar, bar.StartNode);
    NodeOfBar(m, nodes, bar, bar.EndNode);
    if (bar.StartCode == kCraneRunwayBar) {
      t.CraneBeamJoints.push_back(bar.StartNode);
      t.CraneBeamJoints.push_back(bar.EndNode);
    } else {
      t.Frames.push_back(MakeFrame(bar, m));
    }
    for (int j = 1; j <= caseCount; ++j) {
      const TBarLoadList& list = bar.Loads[j];
      for (std::size_t i = 0; i < list.size(); ++i)
        ConvertBarLoad(m, nodes, bar, j, static_cast<int>(i) + 1, list[i],
                       t.Loads[static_cast<std::size_t>(j - 1)],
                       crane[static_cast<std::size_t>(j - 1)]);
    }
  }

  t.IsDesignProblem = m.IsDesignProblem;
  t.Joints.reserve(m.Nodes.size());
  std::unordered_set<std::int32_t> numbersSeen;
  for (const TGraphPoint& n : m.Nodes) {
    if (numbersSeen.insert(n.Number).second && n.DiemCoKet != 0)
      t.RestraintPoints.push_back(n.Number);
    const auto& k = n.Springs.Values;
    if (k[kUX] > kSpringPresent || k[kUZ] > kSpringPresent || k[kRY] > kSpringPresent)
      t.Springs.push_back(TSpring{n.Number, k[kUX] > kSpringPresent ? k[kUX] : 0,
                                  k[kUZ] > kSpringPresent ? k[kUZ] : 0,
                                  k[kRY] > kSpringPresent ? k[kRY] : 0});
    TJoint& joint = t.Joints.emplace_back();
    joint.Number = n.Number;
    joint.Coords = {n.X, n.Y, n.Z};
    for (int j = 1; j <= caseCount; ++j) {
      TLoad& load = t.Loads[static_cast<std::size_t>(j - 1)];
      // The components the crane items of the case took (crane reactions together with the
      // node's own loads of those components) are not taken twice; the node's other loads and
      // its prescribed displacements are.
      std::array<double, 6> own = n.NodeLoads[j].Values;
      const CraneComponents& taken = crane[static_cast<std::size_t>(j - 1)];
      if (const auto it = taken.find(n.Number); it != taken.end())
        for (std::size_t c = 0; c < 6; ++c)
          if (it->second[c]) own[c] = 0;
      if (AnyPresent(own)) load.JointForces.push_back(AllSix(n.Number, own));
      if (AnyPresent(n.NodeDisplacements[j].Values))
        load.JointDisplacements.push_back(AllSix(n.Number, n.NodeDisplacements[j].Values));
    }
  }

  for (const TVlThanh& v : m.Materials) {
    TMaterial& mat = t.MaterialList.emplace_back();
    mat.Name = v.Name;
    mat.SolverName = v.Name;
    mat.DesignType = "S";
    mat.Mass = static_cast<Extended>(v.TLR) / 10;
    mat.Weight = v.TLR;
    mat.T = v.ALP;
    mat.E = v.E;
    mat.Poisson = v.HSPX;
    mat.Alpha = v.ALP;
    mat.Fy = v.R;
  }

  for (std::size_t c = 1; c <= m.SupportCodes.size(); ++c) {
    const std::string& code = m.SupportCodes.At1(c);
    for (const TGraphPoint& n : m.Nodes) {
      if (n.SupportCode != c) continue;
      const auto dof = ReadSixDigits(code);
      if (!dof) throw AnalysisModelError(GetText(kMsgSupportCode) + "\"" + code + "\"");
      t.Restraints.push_back(TRestraint{n.Number, *dof});
    }
  }

  switch (m.SteelCode) {
    case kSteelCodeTcvn5575: t.CodeText = "TCVN 4"; break;
    case kSteelCodeAiscAsd: t.CodeText = "AISC-ASD 4"; break;
    case kSteelCodeAiscLrfd: t.CodeText = "AISC-LRFD 4"; break;
    default: break;
  }
  t.SegmentsPerMember = 22;
}

}  // namespace vek
