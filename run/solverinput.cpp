#include "run/solverinput.h"

#include <array>
#include <unordered_map>

#include "common/platform/scratchfiles.h"
#include "common/realformat.h"
#include "common/sectioninertia.h"
#include "common/textfile.h"

namespace vek {

namespace {

// A crane-column second moment of area counts from this on.
constexpr double kCraneColumnPresent = 1E-10;

const char* const kDofNames[6] = {"U1", "U2", "U3", "R1", "R2", "R3"};

std::string R(Extended x) { return FormatRealTrimmed(static_cast<double>(x)); }
std::string I(std::int64_t n) { return std::to_string(n); }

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
    std::string line = "  ADD=" + I(k.Joint);
    if (k.UX > 0) line += "  U1=" + R(k.UX);
    if (k.UZ > 0) line += "  U3=" + R(k.UZ);
    if (k.RY > 0) line += "  R2=" + R(k.RY);
    w.Line(line);
  }
}

std::string SectionLine(const TFrameSection& s) {
  const std::string b = R(s.FlangeWidth), tf = R(s.FlangeThickness);
  std::string line = "  NAME=I" + I(s.Number) + " MAT=" + s.Material + " SH=" + s.SectionShape +
                     " T=" + R(s.Depth) + "," + b + "," + tf + "," + R(s.WebThickness) + "," + b +
                     "," + tf + "," + tf;
  if (s.CraneColumnValue >= kCraneColumnPresent) {
    const double fw = static_cast<double>(s.FlangeWidth);
    const double ft = static_cast<double>(s.FlangeThickness);
    const double inertia = ComputeISectionInertia(static_cast<double>(s.WebThickness),
                                                  static_cast<double>(s.Depth), fw, fw, ft, ft);
    line += " I=" + R(s.CraneColumnValue + inertia) + ",0";
  }
  return line;
}

std::string FrameLine(const TFrame& f) {
  std::string line = " " + I(f.Number) + "  J=" + I(f.StartJoint) + "," + I(f.EndJoint) +
                     "  SEC=II" + I(f.SectionChange) + "  NSEG=4  ANG=" + I(f.Angle);
  const std::string start = DofList(f.StartRelease, 0), end = DofList(f.EndRelease, 0);
  if (!start.empty()) line += "  IREL=" + start;
  line += " ";
  if (!end.empty()) line += "  JREL=" + end;
  return line;
}

std::string SixValues(const std::array<Extended, 6>& v, const char* const names[6]) {
  std::string s;
  for (std::size_t i = 0; i < 6; ++i) s += std::string("  ") + names[i] + "=" + R(v[i]);
  return s;
}

const char* const kGlobalNames[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};

void WriteLoadCase(TextFileWriter& w, const TTructure& model, const TLoad& load,
                   const std::unordered_map<std::int32_t, std::size_t>& firstFrame) {
  const Extended sw = load.SelfWeight < 0 ? -load.SelfWeight : load.SelfWeight;
  w.Line("  NAME=LOAD" + I(load.Case) + "  SW=" + R(sw) + "  CSYS=0");
  if (!load.JointForces.empty()) {
    w.Line("    TYPE=FORCE");
    for (const TNodeLoad& n : load.JointForces)
      w.Line("      ADD=" + I(n.Joint) + SixValues(n.Values, kGlobalNames));
  }
  if (!load.JointDisplacements.empty()) {
    w.Line("    TYPE=RESTRAINT DISPLACEMENT");
    for (const TNodeLoad& n : load.JointDisplacements)
      w.Line("      ADD=" + I(n.Joint) + SixValues(n.Values, kGlobalNames));
  }
  if (!load.Concentrated.empty()) {
    w.Line("    TYPE=CONCENTRATED SPAN");
    for (const TConcentrated& c : load.Concentrated)
      w.Line("      ADD=" + I(c.Bar) + "  RD=" + R(c.Distance) +
             SixValues(c.Values, c.Axes == kLocalAxes ? kDofNames : kGlobalNames));
  }
  if (!load.Distributed.empty()) {
    w.Line("    TYPE=DISTRIBUTED SPAN");
    for (const TDistributed& d : load.Distributed)
      w.Line("      ADD=" + I(d.Bar) + "  RD=" + R(d.StartDistance) + "," + R(d.EndDistance) +
             "  " + d.Direction + "=" + R(d.StartValue) + "," + R(d.EndValue));
  }
  if (!load.Gravity.empty()) {
    w.Line("    TYPE=GRAVITY  ELEM=FRAME");
    for (const TSelfWeight& g : load.Gravity) {
      const auto it = firstFrame.find(g.Bar);
      if (it == firstFrame.end()) continue;
      const std::string factors =
          "  UX=" + R(g.Factors[0]) + "  UY=" + R(g.Factors[1]) + "  UZ=" + R(g.Factors[2]);
      for (std::int32_t e : model.Frames[it->second].SplitElements)
        w.Line("      ADD=" + I(e) + factors);
    }
  }
}

}  // namespace

std::string S2kFileBytes(const TTructure& model, const std::string& fileName) {
  TextFileWriter w;
  w.Line(" ");
  w.Line(" ");
  w.Line("; File " + CommentText(fileName));
  w.Line("SYSTEM");
  w.Line(std::string("  DOF=UX,UZ,RY LENGTH=") + LengthUnitText(model.LengthUnit) + "FORCE=" +
         ForceUnitText(model.ForceUnit) + "PAGE=SECTIONS");
  w.Line(" ");
  w.Line("JOINT");
  for (const TJoint& j : model.Joints)
    w.Line("  " + I(j.Number) + "  X=" + R(j.Coords[0]) + "  Y=" + R(j.Coords[1]) +
           "  Z=" + R(j.Coords[2]));
  w.Line(" ");

  if (!model.Restraints.empty()) {
    w.Line("RESTRAINT");
    for (const TRestraint& r : model.Restraints)
      w.Line("  ADD=" + I(r.Joint) + "  DOF=" + DofList(r.Dof, 1));
  }
  w.Line();

  WriteSpringLines(w, model);
  w.Line();
  w.Line("PATTERN");
  w.Line("  NAME=DEFAULT");
  w.Line();

  w.Line("MATERIAL");
  for (const TMaterial& m : model.MaterialList) {
    w.Line("  NAME=" + m.SolverName + "  IDES=" + m.DesignType + "  M=" + R(m.Mass) +
           "  W=" + R(m.Weight));
    w.Line("    T=" + R(m.T) + "  E=" + R(m.E) + "  U=" + R(m.Poisson) + "  A=" + R(m.Alpha) +
           "  FY=" + R(m.Fy));
  }
  w.Line();
  w.Line("FRAME SECTION");
  for (const TFrameSection& s : model.Sections) w.Line(SectionLine(s));
  w.Line();
  for (const TFrameSectionChange& c : model.SectionChanges) {
    w.Line("  NAME=II" + I(c.Number) + " TYPE=" + c.Kind);
    w.Line("    SEC=I" + I(c.StartSection) + ",I" + I(c.EndSection) + " EIVAR=" +
           I(c.EiVariation1) + "," + I(c.EiVariation2) + " VL=" + I(c.VarLength));
  }

  w.Line("FRAME");
  for (const TFrame& f : model.Frames) w.Line(FrameLine(f));
  w.Line();

  if (!model.Loads.empty()) {
    std::unordered_map<std::int32_t, std::size_t> firstFrame;
    for (std::size_t i = 0; i < model.Frames.size(); ++i)
      firstFrame.emplace(model.Frames[i].Number, i);
    w.Line("LOAD");
    for (const TLoad& load : model.Loads) WriteLoadCase(w, model, load, firstFrame);
  }

  w.Line();
  w.Line("OUTPUT");
  for (const TLoad& load : model.Loads) {
    const std::string name = "LOAD" + I(load.Case);
    w.Line("  ELEM=JOINT  TYPE=DISP  LOAD=" + name);
    w.Line("  ELEM=FRAME  TYPE=FORCE  LOAD=" + name);
    w.Line("  ELEM=JOINT  TYPE=REAC  LOAD=" + name);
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
