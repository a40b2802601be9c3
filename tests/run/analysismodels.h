// Hand-made analysis models: sections and design data of elements, the small frame of the input
// file tests, and members along a line with their designed sections for the later passes.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/texts.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "run/analysismodel.h"

namespace vek::runtest {

// An I section of depth h, flange width b and thicknesses tf, tw (welded, "TH"), the result
// section of `element` where given.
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

// ---- A small frame, made by hand -------------------------------------------------------------
//
//   2 ------- 5 ------- 3        units M, T; joint 5 was added when bar 2 was divided into the
//   |    E2       E4    |        elements 2 (2-5) and 4 (5-3); E2 is released in R2, R3 at its
//   | E1             E3 |        start, E4 in R3 at its end. Joint 1 is fixed, joint 4 pinned
//   1                   4        with a rotational spring, joint 3 has an empty restraint code.
// x:  0       3.05     6.1 (single precision), height 4.

inline TConj ColumnDesign() {
  TConj c;
  c.PX = 1.5;
  c.PY = 1;
  c.KeyTD = "TD=ITH";
  c.KeyKTK = "KTK=1";
  c.KeyCDT = "CDT=TC";
  c.KeyGM = "GM=1";
  c.KeyHSTD = "HSTD=1.05";
  c.KeyTLBH = "TLBH=0";
  c.KeyTLDCH = "TLDCH=0";
  c.KeyTLDBH = "TLDBH=0";
  return c;
}

inline TConj BeamDesign() {
  TConj c = ColumnDesign();
  c.PX = 1;
  c.PY = 1;
  c.KeyKTK = "KTK=2,0.6";
  c.KeyCDT = "CDT=6,8,10";
  return c;
}

inline TFrame Element(std::int32_t number, std::int32_t a, std::int32_t b, std::int32_t change,
                      const TConj& design) {
  TFrame f;
  f.Number = number;
  f.StartJoint = a;
  f.EndJoint = b;
  f.SectionChange = change;
  f.SectionChangeCount = 1;
  f.Design = design;
  f.Material = "THEP";
  f.MaterialText = "E=21000000 R=21000 RC=12500 FY=24000 TLR=7.85 HSPX=0.3 ALPHA=0.000012";
  f.StartRelease = kConnected;
  f.EndRelease = kConnected;
  return f;
}

// The global model's nodes 1 to 4, and the analysis model of the frame with springs at joints 1
// (U1) and 4 (R2).
inline TTructure SmallFrame() {
  LoadLanguageTable(kTableEnglish);
  ResetModel();
  auto& m = Model();
  const float x = 6.1f, half = 3.05f;
  const float nodes[4][3] = {{0, 0, 0}, {0, 0, 4}, {x, 0, 4}, {x, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    TGraphPoint n = MakeNode(nodes[i][0], nodes[i][1], nodes[i][2]);
    n.Number = static_cast<std::uint16_t>(i + 1);
    m.Nodes.push_back(n);
  }
  TTructure t;
  t.Springs = {TSpring{1, 2e-5, 0, 0}, TSpring{4, 0, 0, 1000}};
  t.LengthUnit = 0;
  t.ForceUnit = 0;
  t.CodeText = "TCVN 4";
  t.SegmentsPerMember = 22;
  t.MaxJoint = 4;
  const float joints[5][3] = {{0, 0, 0}, {0, 0, 4}, {x, 0, 4}, {x, 0, 0}, {half, 0, 4}};
  for (int i = 0; i < 5; ++i)
    t.Joints.push_back(TJoint{i + 1, {joints[i][0], joints[i][1], joints[i][2]}});
  t.Restraints = {{1, {1, 1, 1, 1, 1, 1}}, {4, {1, 1, 1, 0, 0, 0}}, {3, {0, 0, 0, 0, 0, 0}}};

  TMaterial steel;
  steel.Name = steel.SolverName = "THEP";
  steel.DesignType = "S";
  steel.Mass = 0.785L;
  steel.Weight = 7.85L;
  steel.T = steel.Alpha = 0.000012L;
  steel.E = 21000000;
  steel.Poisson = 0.3L;
  steel.Fy = 21000;
  t.MaterialList.push_back(steel);

  TFrame e1 = Element(1, 1, 2, 0, ColumnDesign());
  e1.SplitElements = {1};
  e1.OutputStations = 3;
  e1.CraneColumnValue = 0.001;
  e1.StartSection = Sec(0.4L, 0.2L, 0.01L, 0.006L);
  e1.EndSection = Sec(0.3L, 0.2L, 0.01L, 0.006L);
  TFrame e2 = Element(2, 2, 5, 1, BeamDesign());
  e2.SplitElements = {2, 4};
  e2.OutputStations = 5;
  e2.StartRelease = {1, 1, 1, 1, 0, 0};
  e2.StartSection = Sec(0.45L, 0.18L, 0.008L, 0.005L);
  e2.EndSection = Sec(0.25L, 0.18L, 0.008L, 0.005L);
  TFrame e4 = Element(4, 5, 3, 2, BeamDesign());
  e4.EndRelease = {1, 1, 1, 1, 1, 0};
  e4.StartSection = e2.EndSection;
  e4.EndSection = Sec(0.45L, 0.18L, 0.008L, 0.005L);
  TFrame e3 = Element(3, 4, 3, 3, ColumnDesign());
  e3.SplitElements = {3};
  e3.OutputStations = 3;
  e3.StartSection = e3.EndSection = Sec(0.3L, 0.2L, 0.01L, 0.006L);
  t.Frames = {e1, e2, e4, e3};

  TTotalFrame m1, m2, m3;
  m1.ChainElements = {e1};
  m1.Kind = "C";
  m2.ChainElements = {e2, e4};
  m2.Kind = "B";
  m3.ChainElements = {e3};
  m3.Kind = "C";
  t.Members = {m1, m2, m3};

  for (const TFrame& e : t.Frames)
    for (const TFrameSec* s : {&e.StartSection, &e.EndSection}) {
      TFrameSection& fs = t.Sections.emplace_back();
      fs.Number = static_cast<std::int32_t>(t.Sections.size() - 1);
      fs.SectionShape = "I";
      fs.Material = e.Material;
      fs.Depth = s->Depth;
      fs.FlangeWidth = s->FlangeWidth;
      fs.FlangeThickness = s->FlangeThickness;
      fs.WebThickness = s->WebThickness;
      fs.CraneColumnValue = e.CraneColumnValue;
    }
  for (std::int32_t k = 0; k < 4; ++k)
    t.SectionChanges.push_back(TFrameSectionChange{k, "NONPR", 2 * k, 2 * k + 1, 1, 1, 1});

  TLoad c1, c2, c3;
  c1.Case = 1;
  c1.JointForces.push_back(TNodeLoad{2, {1, 0, 0, 0, 0, 0}});
  c1.Concentrated.push_back(TConcentrated{2, 0.5L, kLocalAxes, {0, -2, 0, 0, 0, 0}});
  TDistributed d1;
  d1.Bar = 4;
  d1.StartDistance = 0;
  d1.EndDistance = 1;
  d1.Direction = "UZ";
  d1.StartValue = d1.EndValue = -0.5L;
  c1.Distributed.push_back(d1);
  c1.Gravity.push_back(TSelfWeight{2, {0, 0, -1}});
  c1.Gravity.push_back(TSelfWeight{1, {0, 0, -1.1L}});
  c2.Case = 2;
  c2.JointDisplacements.push_back(TNodeLoad{1, {0, 0, -0.01L, 0, 0, 0}});
  c2.Concentrated.push_back(TConcentrated{1, 0.25L, kGlobalAxes, {0.0001L, 0, 0, 0, 0, 0}});
  c2.Concentrated.push_back(TConcentrated{3, 0.75L, kGlobalAxes, {0, 0, 0, 0, 0.5L, 0}});
  TDistributed d2;
  d2.Bar = 3;
  d2.StartDistance = 0;
  d2.EndDistance = 0.5L;
  d2.Direction = "U2";
  d2.StartValue = -0.00005L;
  d2.EndValue = -0.0001L;
  c2.Distributed.push_back(d2);
  c3.Case = 3;
  t.Loads = {c1, c2, c3};
  return t;
}

// ---- Members along a line, for the later passes ----------------------------------------------

// Appends a member (the reference is valid until the next member is added) from (x0, z0) to
// (x1, z1) of one bar divided into `depths.size()` elements; element i gets the result sections
// of depths[i] (one per station, flanges of Sec()). Joints and elements are numbered on from the
// model's highest.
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

}  // namespace vek::runtest
