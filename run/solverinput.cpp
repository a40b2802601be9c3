#include "run/solverinput.h"

#include <array>
#include <string_view>

#include "common/platform/scratchfiles.h"
#include "common/realformat.h"
#include "common/sectioninertia.h"
#include "common/textfile.h"
#include "run/firstframe.h"

namespace vek {

namespace {

// A crane-column second moment of area counts from this on.
constexpr double kCraneColumnPresent = 1E-10;

const char* const kDofNames[6] = {"U1", "U2", "U3", "R1", "R2", "R3"};

const char* LengthUnitText(std::uint8_t code) {
  switch (code) {
    case 1: return "Cm ";
    case 2: return "Mm ";
    default: return "M ";
  }
}

const char* ForceUnitText(std::uint8_t code) {
  switch (code) {
    case 1: return "KN ";
    case 2: return "Kgf ";
    case 3: return "N ";
    default: return "Ton ";
  }
}

// The degrees of freedom whose flag equals `flag`, joined by ",".
std::string DofList(const std::array<std::uint8_t, 6>& flags, std::uint8_t flag) {
  std::string list;
  for (std::size_t i = 0; i < 6; ++i) {
    if (flags[i] != flag) continue;
    if (!list.empty()) list += ',';
    list += kDofNames[i];
  }
  return list;
}

// The comment holds the path as given; a line break inside it would end the comment early and
// leave the rest of the path as a line of its own, so line breaks are written as blanks.
std::string CommentText(const std::string& fileName) {
  std::string s = fileName;
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

void WriteSpringLines(TextFileWriter& w, const TTructure& model) {
  if (model.Springs.empty()) return;
  w.Line("SPRING");
  for (const TSpring& k : model.Springs) {
    w.Add("  ADD=").AddInt(k.Joint);
    if (k.UX > 0) w.Add("  U1=").AddReal(k.UX);
    if (k.UZ > 0) w.Add("  U3=").AddReal(k.UZ);
    if (k.RY > 0) w.Add("  R2=").AddReal(k.RY);
    w.EndLine();
  }
}

void WriteSectionLine(TextFileWriter& w, const TFrameSection& s) {
  // ",b" and ",tf" each formatted once for the two flanges.
  std::string b = ",", tf = ",";
  AppendRealTrimmed(b, static_cast<double>(s.FlangeWidth));
  AppendRealTrimmed(tf, static_cast<double>(s.FlangeThickness));
  w.Add("  NAME=I").AddInt(s.Number).Add(" MAT=").Add(s.Material).Add(" SH=").Add(s.SectionShape);
  w.Add(" T=").AddReal(static_cast<double>(s.Depth)).Add(b).Add(tf).Add(",");
  w.AddReal(static_cast<double>(s.WebThickness)).Add(b).Add(tf).Add(tf);
  if (s.CraneColumnValue >= kCraneColumnPresent) {
    const double fw = static_cast<double>(s.FlangeWidth);
    const double ft = static_cast<double>(s.FlangeThickness);
    const double inertia = ComputeISectionInertia(static_cast<double>(s.WebThickness),
                                                  static_cast<double>(s.Depth), fw, fw, ft, ft);
    w.Add(" I=").AddReal(s.CraneColumnValue + inertia).Add(",0");
  }
  w.EndLine();
}

void WriteFrameLine(TextFileWriter& w, const TFrame& f) {
  w.Add(" ").AddInt(f.Number).Add("  J=").AddInt(f.StartJoint).Add(",").AddInt(f.EndJoint);
  w.Add("  SEC=II").AddInt(f.SectionChange).Add("  NSEG=4  ANG=").AddInt(f.Angle);
  const std::string start = DofList(f.StartRelease, 0), end = DofList(f.EndRelease, 0);
  if (!start.empty()) w.Add("  IREL=").Add(start);
  w.Add(" ");
  if (!end.empty()) w.Add("  JREL=").Add(end);
  w.EndLine();
}

// Each value after its name: "  U1=", "  UX=" and so on.
void AddSixValues(TextFileWriter& w, const std::array<Extended, 6>& v,
                  const std::string_view names[6]) {
  for (std::size_t i = 0; i < 6; ++i) w.Add(names[i]).AddReal(static_cast<double>(v[i]));
}

constexpr std::string_view kLocalValueNames[6] = {"  U1=", "  U2=", "  U3=",
                                                  "  R1=", "  R2=", "  R3="};
constexpr std::string_view kGlobalValueNames[6] = {"  UX=", "  UY=", "  UZ=",
                                                   "  RX=", "  RY=", "  RZ="};

void WriteLoadCase(TextFileWriter& w, const TTructure& model, const TLoad& load,
                   const FirstFrameIndex& firstFrame) {
  const Extended sw = load.SelfWeight < 0 ? -load.SelfWeight : load.SelfWeight;
  w.Add("  NAME=LOAD").AddInt(load.Case).Add("  SW=").AddReal(static_cast<double>(sw));
  w.Add("  CSYS=0").EndLine();
  if (!load.JointForces.empty()) {
    w.Line("    TYPE=FORCE");
    for (const TNodeLoad& n : load.JointForces) {
      w.Add("      ADD=").AddInt(n.Joint);
      AddSixValues(w, n.Values, kGlobalValueNames);
      w.EndLine();
    }
  }
  if (!load.JointDisplacements.empty()) {
    w.Line("    TYPE=RESTRAINT DISPLACEMENT");
    for (const TNodeLoad& n : load.JointDisplacements) {
      w.Add("      ADD=").AddInt(n.Joint);
      AddSixValues(w, n.Values, kGlobalValueNames);
      w.EndLine();
    }
  }
  if (!load.Concentrated.empty()) {
    w.Line("    TYPE=CONCENTRATED SPAN");
    for (const TConcentrated& c : load.Concentrated) {
      w.Add("      ADD=").AddInt(c.Bar).Add("  RD=").AddReal(static_cast<double>(c.Distance));
      AddSixValues(w, c.Values, c.Axes == kLocalAxes ? kLocalValueNames : kGlobalValueNames);
      w.EndLine();
    }
  }
  if (!load.Distributed.empty()) {
    w.Line("    TYPE=DISTRIBUTED SPAN");
    for (const TDistributed& d : load.Distributed) {
      w.Add("      ADD=").AddInt(d.Bar).Add("  RD=").AddReal(static_cast<double>(d.StartDistance));
      w.Add(",").AddReal(static_cast<double>(d.EndDistance)).Add("  ").Add(d.Direction).Add("=");
      w.AddReal(static_cast<double>(d.StartValue)).Add(",");
      w.AddReal(static_cast<double>(d.EndValue)).EndLine();
    }
  }
  if (!load.Gravity.empty()) {
    w.Line("    TYPE=GRAVITY  ELEM=FRAME");
    for (const TSelfWeight& g : load.Gravity) {
      const std::size_t frame = firstFrame.Find(g.Bar);
      if (frame == FirstFrameIndex::kNone) continue;
      std::string factors;
      const char* const names[3] = {"  UX=", "  UY=", "  UZ="};
      for (std::size_t i = 0; i < 3; ++i) {
        factors += names[i];
        AppendRealTrimmed(factors, static_cast<double>(g.Factors[i]));
      }
      for (std::int32_t e : model.Frames[frame].SplitElements)
        w.Add("      ADD=").AddInt(e).Add(factors).EndLine();
    }
  }
}

}  // namespace

std::string S2kFileBytes(const TTructure& model, const std::string& fileName) {
  TextFileWriter w;
  w.Line(" ");
  w.Line(" ");
  w.Add("; File ").Add(CommentText(fileName)).EndLine();
  w.Line("SYSTEM");
  w.Add("  DOF=UX,UZ,RY LENGTH=").Add(LengthUnitText(model.LengthUnit)).Add("FORCE=");
  w.Add(ForceUnitText(model.ForceUnit)).Add("PAGE=SECTIONS").EndLine();
  w.Line(" ");
  w.Line("JOINT");
  for (const TJoint& j : model.Joints) {
    w.Add("  ").AddInt(j.Number).Add("  X=").AddReal(static_cast<double>(j.Coords[0]));
    w.Add("  Y=").AddReal(static_cast<double>(j.Coords[1]));
    w.Add("  Z=").AddReal(static_cast<double>(j.Coords[2])).EndLine();
  }
  w.Line(" ");

  if (!model.Restraints.empty()) {
    w.Line("RESTRAINT");
    for (const TRestraint& r : model.Restraints)
      w.Add("  ADD=").AddInt(r.Joint).Add("  DOF=").Add(DofList(r.Dof, 1)).EndLine();
  }
  w.Line();

  WriteSpringLines(w, model);
  w.Line();
  w.Line("PATTERN");
  w.Line("  NAME=DEFAULT");
  w.Line();

  w.Line("MATERIAL");
  for (const TMaterial& m : model.MaterialList) {
    w.Add("  NAME=").Add(m.SolverName).Add("  IDES=").Add(m.DesignType);
    w.Add("  M=").AddReal(static_cast<double>(m.Mass));
    w.Add("  W=").AddReal(static_cast<double>(m.Weight)).EndLine();
    w.Add("    T=").AddReal(static_cast<double>(m.T)).Add("  E=").AddReal(static_cast<double>(m.E));
    w.Add("  U=").AddReal(static_cast<double>(m.Poisson));
    w.Add("  A=").AddReal(static_cast<double>(m.Alpha));
    w.Add("  FY=").AddReal(static_cast<double>(m.Fy)).EndLine();
  }
  w.Line();
  w.Line("FRAME SECTION");
  for (const TFrameSection& s : model.Sections) WriteSectionLine(w, s);
  w.Line();
  for (const TFrameSectionChange& c : model.SectionChanges) {
    w.Add("  NAME=II").AddInt(c.Number).Add(" TYPE=").Add(c.Kind).EndLine();
    w.Add("    SEC=I").AddInt(c.StartSection).Add(",I").AddInt(c.EndSection).Add(" EIVAR=");
    w.AddInt(c.EiVariation1).Add(",").AddInt(c.EiVariation2).Add(" VL=").AddInt(c.VarLength);
    w.EndLine();
  }

  w.Line("FRAME");
  for (const TFrame& f : model.Frames) WriteFrameLine(w, f);
  w.Line();

  if (!model.Loads.empty()) {
    const FirstFrameIndex firstFrame(model.Frames);
    w.Line("LOAD");
    for (const TLoad& load : model.Loads) WriteLoadCase(w, model, load, firstFrame);
  }

  w.Line();
  w.Line("OUTPUT");
  for (const TLoad& load : model.Loads) {
    w.Add("  ELEM=JOINT  TYPE=DISP  LOAD=LOAD").AddInt(load.Case).EndLine();
    w.Add("  ELEM=FRAME  TYPE=FORCE  LOAD=LOAD").AddInt(load.Case).EndLine();
    w.Add("  ELEM=JOINT  TYPE=REAC  LOAD=LOAD").AddInt(load.Case).EndLine();
  }
  w.Line();
  w.Line("END");
  return w.Bytes();
}

void WriteS2kFile(const TTructure& model, const std::string& fileName) {
  const std::string bytes = S2kFileBytes(model, fileName);
  if (const std::string why = WriteScratchFile(fileName, bytes); !why.empty())
    throw TextFileError("cannot write the solver input " + fileName + ": " + why);
}

}  // namespace vek
