// Closed-form verification cases of the frame solver, run through the core and through the
// library loaded by name, and the properties every analysis must have.
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <random>

#include "common/sectioninertia.h"
#include "platform/sapsolver/sapanalysis.h"
#include "platform/sapsolver/sapoutput.h"
#include "platform/sapsolver/sapreader.h"
#include "platform/sapsolver/sapsolver.h"
#include "solver_support.h"

namespace sapsolver::test {
namespace {

// Components: displacements U1..R3, reactions F1..M3, stations P, V2, V3, T, M2, M3.
enum : int { k1 = 0, k2, k3, k4, k5, k6 };
// Station force indices follow the order of Station::forces. In a printed ".OUT" station row each
// component sits one column further right (see OutValue).
enum : int { kP = 0, kV2, kV3, kT, kM2, kM3 };
// Chooses the result table an Expect reads. kDisp and kReac are indexed by joint label, kStation
// by frame label plus station.
enum class Page { kDisp, kReac, kStation };

// One checked value. loadCase is the index of the case in the order the Input declares them, not
// its name. station is read only for Page::kStation and is 0 otherwise.
struct Expect {
  int loadCase;
  Page page;
  std::int64_t id;
  int comp;
  int station;
  double value;
};

// A point load in local axes at an output station, for the M3 / V2 relation.
struct StationLoad {
  // Frame label and station index within that frame. The load acts at that station, whose printed
  // forces already include its jump.
  std::int64_t element;
  int station;
  // p2 is the local-2 force and m3 the local-3 moment. MomentChangeMatchesShearAndLoad uses them
  // to undo the jumps they cause in V2 and M3.
  double p2, m3;
};

// One verification case: the model text, the values it must produce, and any point loads sitting
// on stations.
struct VCase {
  std::string name;
  Input input;
  std::vector<Expect> expect;
  std::vector<StationLoad> stationLoads;
};

// Displacement and reaction expectations carry station 0 because those pages have no stations.
Expect U(int c, std::int64_t joint, int comp, double v) { return {c, Page::kDisp, joint, comp, 0, v}; }
Expect F(int c, std::int64_t joint, int comp, double v) { return {c, Page::kReac, joint, comp, 0, v}; }
// Pushes one expectation per entry, with the station index taken from its position. For example
// {-6, -4.5, -3, -1.5, 0} for frame 1 gives stations 0 to 4.
void Stations(std::vector<Expect>& e, int c, std::int64_t elem, int comp, std::vector<double> v) {
  for (std::size_t s = 0; s < v.size(); ++s)
    e.push_back({c, Page::kStation, elem, comp, static_cast<int>(s), v[s]});
}
// Five equal values, the station count every case here lists per frame.
void Same(std::vector<Expect>& e, int c, std::int64_t elem, int comp, double v) {
  Stations(e, c, elem, comp, {v, v, v, v, v});
}

const char* kForce = "    TYPE=FORCE";
const char* kDist = "    TYPE=DISTRIBUTED SPAN";
const char* kConc = "    TYPE=CONCENTRATED SPAN";

// The UY, RX and RZ terms are written as zero, so this only loads the X-Z plane.
std::string JointForce(std::int64_t j, double ux, double uz, double ry = 0) {
  return "      ADD=" + std::to_string(j) + "  UX=" + R(ux) + "  UY=0  UZ=" + R(uz) +
         "  RX=0  RY=" + R(ry) + "  RZ=0";
}
// Gives the same intensity at both listed positions, so the load does not vary along the element.
std::string Udl(std::int64_t e, const std::string& dir, double v) {
  return "      ADD=" + std::to_string(e) + "  RD=0,1  " + dir + "=" + R(v) + "," + R(v);
}

// The simply supported beam of V3, V3b and V8: pinned at 1, vertical support at 2.
Input SimpleBeam() {
  Input in;
  in.Joint(1, 0, 0).Joint(2, 6, 0).Pinned(1).Restraint(2, "U3").Frame(1, 1, 2);
  return in;
}

// Cases are rebuilt on each call and their positions matter. Other tests take [0] (V1), [2] (V2)
// and [5] (V4) by index.
std::vector<VCase> VerificationCases() {
  std::vector<VCase> all;
  {  // V1: cantilever under a tip load.
    VCase v{"V1", {}, {}, {}};
    v.input.Joint(1, 0, 0).Joint(2, 6, 0).Fixed(1).Frame(1, 1, 2);
    v.input.Case("LOAD1").Load(kForce).Load(JointForce(2, 0, -1));
    // Support reactions balance the unit tip load over 6 m: F3 = 1 and M5 = -1 * 6 = -6. M3 then
    // rises linearly to 0 at the tip, e.g. -6 + 1.5 = -4.5 at station 1.
    v.expect = {U(0, 2, k3, -1.9402825E-2), U(0, 2, k5, 4.7733254E-3), U(0, 2, k1, 0),
                F(0, 1, k1, 0), F(0, 1, k3, 1), F(0, 1, k5, -6)};
    Same(v.expect, 0, 1, kP, 0);
    Same(v.expect, 0, 1, kV2, -1);
    Stations(v.expect, 0, 1, kM3, {-6, -4.5, -3, -1.5, 0});
    all.push_back(v);
  }
  {  // V1b: column, two cases.
    VCase v{"V1b", {}, {}, {}};
    v.input.Joint(1, 0, 0).Joint(2, 0, 6).Fixed(1).Frame(1, 1, 2);
    v.input.Case("LOAD1").Load(kForce).Load(JointForce(2, 0, -10));
    // LOAD2 becomes case index 1, so the expectations below that use 1 check the uniform lateral
    // load.
    v.input.Case("LOAD2").Load(kDist).Load(Udl(1, "U2", 1));
    Same(v.expect, 0, 1, kP, 10);
    v.expect.push_back(U(0, 2, k3, -4.5495905E-4));
    v.expect.push_back(F(0, 1, k3, 10));
    v.expect.push_back(U(1, 2, k1, 4.3888500E-2));
    v.expect.push_back(U(1, 2, k5, 9.5466508E-3));
    // The cantilever column under w = 1 over 6 m gives base shear 6 and moment 6²/2 = 18. Station
    // M3 is (6 - x)²/2, e.g. 4.5²/2 = 10.125.
    v.expect.push_back(F(1, 1, k1, -6));
    v.expect.push_back(F(1, 1, k5, -18));
    Stations(v.expect, 1, 1, kV2, {6, 4.5, 3, 1.5, 0});
    Stations(v.expect, 1, 1, kM3, {18, 10.125, 4.5, 1.125, 0});
    all.push_back(v);
  }
  {  // V2: fixed-fixed beam of four elements under a uniform load.
    VCase v{"V2", {}, {}, {}};
    // Five joints 1.5 m apart span 0 to 6 m, fixed at both ends.
    for (int j = 1; j <= 5; ++j) v.input.Joint(j, 1.5 * (j - 1), 0);
    v.input.Fixed(1).Fixed(5);
    v.input.Case("LOAD1").Load(kDist);
    for (int e = 1; e <= 4; ++e) {
      v.input.Frame(e, e, e + 1);
      v.input.Load(Udl(e, "UZ", -1));
      std::vector<double> m3, v2;
      for (int s = 0; s <= 4; ++s) {
        // Global position of station s on element e: the element start plus s quarters of 1.5 m.
        const double x = 1.5 * (e - 1) + 0.375 * s;
        // Fixed-fixed span of 6 under w = 1: end moments -wL²/12 = -3, M3 = -3 + 3x - x²/2 and V2
        // = x - 3. At x = 3 this gives M3 = 1.5.
        m3.push_back(-3 + 3 * x - x * x / 2);
        v2.push_back(x - 3);
      }
      Stations(v.expect, 0, e, kM3, m3);
      Stations(v.expect, 0, e, kV2, v2);
    }
    v.expect.push_back(U(0, 3, k3, -1.1271414E-3));
    v.expect.push_back(U(0, 2, k3, -6.7754380E-4));
    v.expect.push_back(U(0, 4, k3, -6.7754380E-4));
    v.expect.push_back(U(0, 2, k5, 4.4749925E-4));
    v.expect.push_back(U(0, 4, k5, -4.4749925E-4));
    v.expect.push_back(F(0, 1, k3, 3));
    v.expect.push_back(F(0, 1, k5, -3));
    v.expect.push_back(F(0, 5, k3, 3));
    v.expect.push_back(F(0, 5, k5, 3));
    // Element 1 stations as numbers: at x = 0.375, -3 + 1.125 - 0.0703125 = -1.9453125.
    Stations(v.expect, 0, 1, kM3, {-3, -1.9453125, -1.03125, -0.2578125, 0.375});
    all.push_back(v);
  }
  {  // V3: simply supported beam, local point load at mid-span.
    // The station load mirrors the span load (U2 = -1 at RD = 0.5), which lands on station 2 of
    // element 1.
    VCase v{"V3", SimpleBeam(), {}, {{1, 2, -1, 0}}};
    v.input.Case("LOAD1").Load(kConc).Load("      ADD=1  RD=0.5  U1=0  U2=-1  U3=0  R1=0  R2=0  R3=0");
    v.expect = {U(0, 1, k5, 5.9666567E-4), U(0, 2, k5, -5.9666567E-4), F(0, 1, k3, 0.5),
                F(0, 2, k3, 0.5)};
    // Peak M3 is PL/4 = 6/4 = 1.5, with each support taking 0.5.
    Stations(v.expect, 0, 1, kM3, {0, 0.75, 1.5, 0.75, 0});
    // Station 2 already shows V2 to the right of the load (+0.5). Adding p2 = -1 recovers the -0.5
    // just left of it.
    Stations(v.expect, 0, 1, kV2, {-0.5, -0.5, 0.5, 0.5, 0.5});
    all.push_back(v);
  }
  {  // V3b: span moment in global axes.
    // The global RY moment of 1 is recorded as m3 = -1 in local axes. The moment check uses it to
    // cancel the jump at station 2.
    VCase v{"V3b", SimpleBeam(), {}, {{1, 2, 0, -1}}};
    v.input.Case("LOAD1").Load(kConc).Load("      ADD=1  RD=0.5  UX=0  UY=0  UZ=0  RX=0  RY=1  RZ=0");
    // The supports carry the couple M/L = 1/6 as equal and opposite vertical forces.
    v.expect = {F(0, 1, k3, -1.0 / 6), F(0, 2, k3, 1.0 / 6), U(0, 1, k5, -5.7698302E-5),
                U(0, 2, k5, -5.7698302E-5)};
    Same(v.expect, 0, 1, kV2, 1.0 / 6);
    // M3 jumps by 1 at mid-span, from -0.5 on the left to +0.5 as printed. The moment check gives
    // -1.5 * (1/6 + 1/6)/2 + 1 = 0.75 = 0.5 - (-0.25).
    Stations(v.expect, 0, 1, kM3, {0, -0.25, 0.5, 0.25, 0});
    all.push_back(v);
  }
  {  // V4: three-hinged gable frame.
    VCase v{"V4", {}, {}, {}};
    // Columns 6 m high, ridge at 7.2 m, span 12 m. The JREL=R3 on element 2 puts the third hinge
    // at the ridge joint 3.
    v.input.Joint(1, 0, 0).Joint(2, 0, 6).Joint(3, 6, 7.2).Joint(4, 12, 6).Joint(5, 12, 0);
    v.input.Pinned(1).Pinned(5);
    v.input.Frame(1, 1, 2).Frame(2, 2, 3, "  JREL=R3").Frame(3, 3, 4).Frame(4, 5, 4);
    v.input.Case("LOAD1").Load(kDist).Load(Udl(2, "UZ", -1)).Load(Udl(3, "UZ", -1));
    // vert equals sqrt(6² + 1.2²), the length of one rafter: each base takes half of two rafters
    // loaded per unit of element length.
    const double vert = 6.11882342, h = 2.54950976;
    v.expect = {F(0, 1, k3, vert), F(0, 5, k3, vert), F(0, 1, k1, h), F(0, 5, k1, -h),
                F(0, 1, k5, 0), F(0, 5, k5, 0)};
    // Column M3 grows linearly to h * 6 = 15.2970585 at the eaves.
    const std::vector<double> col = {0, 3.8242646, 7.6485293, 11.4727939, 15.2970585};
    Same(v.expect, 0, 1, kP, vert);
    Same(v.expect, 0, 1, kV2, -h);
    Stations(v.expect, 0, 1, kM3, col);
    Same(v.expect, 0, 4, kV2, h);
    // Element 4 runs upward from joint 5, mirroring element 1, so its moments carry the opposite
    // sign.
    Stations(v.expect, 0, 4, kM3, {-col[0], -col[1], -col[2], -col[3], -col[4]});
    const std::vector<double> m3 = {-15.2970585, -8.0309557, -3.0594117, -0.3824265, 0};
    const std::vector<double> p = {3.7, 3.4, 3.1, 2.8, 2.5};
    Stations(v.expect, 0, 2, kM3, m3);
    Stations(v.expect, 0, 2, kP, p);
    Stations(v.expect, 0, 2, kV2, {-5.5, -4, -2.5, -1, 0.5});
    // Element 3 runs from the ridge down to joint 4, so its stations are element 2's in reverse
    // order.
    Stations(v.expect, 0, 3, kM3, {m3[4], m3[3], m3[2], m3[1], m3[0]});
    Stations(v.expect, 0, 3, kP, {p[4], p[3], p[2], p[1], p[0]});
    Stations(v.expect, 0, 3, kV2, {-0.5, 1, 2.5, 4, 5.5});
    all.push_back(v);
  }
  {  // V5a: releases at an interior joint.
    VCase v{"V5a", {}, {}, {}};
    v.input.Joint(1, 0, 0).Joint(2, 3, 0).Joint(3, 6, 0).Fixed(1).Fixed(3);
    v.input.Frame(1, 1, 2, "  IREL=R3").Frame(2, 2, 3, "  JREL=R3");
    v.input.Case("LOAD1").Load(kDist).Load(Udl(1, "UZ", -1)).Load(Udl(2, "UZ", -1));
    v.expect = {F(0, 1, k3, 3), F(0, 3, k3, 3), F(0, 1, k5, 0), F(0, 3, k5, 0),
                U(0, 2, k3, -4.7071354E-3)};
    Stations(v.expect, 0, 1, kM3, {0, 1.96875, 3.375, 4.21875, 4.5});
    all.push_back(v);
  }
  {  // V5b: propped cantilever by a J-end release.
    VCase v{"V5b", {}, {}, {}};
    // The J-end release at joint 2 leaves that fixed joint with no moment (F5 = 0), so all the end
    // moment goes to joint 1.
    v.input.Joint(1, 0, 0).Joint(2, 6, 0).Fixed(1).Fixed(2).Frame(1, 1, 2, "  JREL=R3");
    v.input.Case("LOAD1").Load(kDist).Load(Udl(1, "UZ", -1));
    v.expect = {F(0, 2, k3, 2.2619644), F(0, 1, k3, 3.7380356), F(0, 1, k5, -4.4282137),
                F(0, 2, k5, 0)};
    // Under w = 1, V2 grows by 1.5 per station, e.g. -3.7380356 + 1.5 = -2.2380356.
    Stations(v.expect, 0, 1, kV2, {-3.7380356, -2.2380356, -0.7380356, 0.7619644, 2.2619644});
    all.push_back(v);
  }
  {  // V6: rotational spring at the base.
    VCase v{"V6", {}, {}, {}};
    // The base is held in U1 and U3 only, with a rotational spring of 1000 in R2. Base rotation is
    // then 6/1000 = 0.006, which adds 0.006 * 6 to V1's tip drop: -0.019402825 - 0.036 =
    // -0.055402825.
    v.input.Joint(1, 0, 0).Joint(2, 6, 0).Restraint(1, "U1,U3").Spring(1, "R2=1000");
    v.input.Frame(1, 1, 2).Case("LOAD1").Load(kForce).Load(JointForce(2, 0, -1));
    v.expect = {U(0, 2, k3, -5.5402825E-2), U(0, 1, k5, 0.006), U(0, 2, k5, 1.0773325E-2),
                F(0, 1, k1, 0), F(0, 1, k3, 1), F(0, 1, k5, -6)};
    all.push_back(v);
  }
  {  // V7: settlement of one end of a fixed-fixed beam.
    VCase v{"V7", {}, {}, {}};
    v.input.Joint(1, 0, 0).Joint(2, 6, 0).Fixed(1).Fixed(2).Frame(1, 1, 2);
    // The -0.01 settlement is imposed on joint 2 through a restraint displacement, not a load. It
    // produces equal and opposite shears and equal end moments, and M3 passes through 0 at
    // mid-span.
    v.input.Case("LOAD1").Load("    TYPE=RESTRAINT DISPLACEMENT");
    v.input.Load("      ADD=2  UX=0  UY=0  UZ=-0.01  RX=0  RY=0  RZ=0");
    v.expect = {U(0, 2, k3, -0.01), F(0, 1, k3, 1.9674005), F(0, 2, k3, -1.9674005),
                F(0, 1, k5, -5.9022015), F(0, 2, k5, -5.9022015)};
    Stations(v.expect, 0, 1, kM3, {-5.9022015, -2.9511007, 0, 2.9511007, 5.9022015});
    Same(v.expect, 0, 1, kV2, -1.9674005);
    all.push_back(v);
  }
  {  // V8: self weight of the simply supported beam.
    VCase v{"V8", SimpleBeam(), {}, {}};
    // UZ=-1.1 is applied per element as a gravity multiplier, so the reactions depend on the
    // section's weight.
    v.input.Case("LOAD1").Load("    TYPE=GRAVITY  ELEM=FRAME").Load("      ADD=1  UX=0  UY=0  UZ=-1.1");
    v.expect = {F(0, 1, k3, 0.1626834), F(0, 2, k3, 0.1626834)};
    Stations(v.expect, 0, 1, kV2, {-0.1626834, -0.0813417, 0, 0.0813417, 0.1626834});
    // Mid-span M3 equals R * L/4 for a uniform load: 0.1626834 * 6/4 = 0.2440251.
    Stations(v.expect, 0, 1, kM3, {0, 0.18301883, 0.2440251, 0.18301883, 0});
    all.push_back(v);
  }
  return all;
}

// Looks a value up in the core's results.
double CoreValue(const Model& m, const Results& r, const Expect& e) {
  // at() throws if the case index exceeds the analysed cases.
  const CaseResult& c = r.cases.at(static_cast<std::size_t>(e.loadCase));
  if (e.page == Page::kStation) {
    // Results are indexed by a frame's position in the model, so the label is searched for.
    for (std::size_t k = 0; k < m.frames.size(); ++k)
      if (m.frames[k].label == e.id)
        return c.Stations(k)[static_cast<std::size_t>(e.station)]
            .forces[static_cast<std::size_t>(e.comp)];
  } else if (e.page == Page::kDisp) {
    for (std::size_t k = 0; k < m.joints.size(); ++k)
      if (m.joints[k].label == e.id) return c.displacements[k][static_cast<std::size_t>(e.comp)];
  } else {
    // Reactions are stored per support in r.supports order, and each entry is a joint index whose
    // label is compared.
    for (std::size_t s = 0; s < r.supports.size(); ++s)
      if (m.joints[static_cast<std::size_t>(r.supports[s])].label == e.id)
        return c.reactions[s][static_cast<std::size_t>(e.comp)];
  }
  // NAN makes the caller's EXPECT_NEAR fail too, so a missing id is reported twice.
  ADD_FAILURE() << "no value for id " << e.id;
  return NAN;
}

double OutValue(const OutFile& o, const std::vector<std::string>& names, const Expect& e) {
  // The ".OUT" file is keyed by case name, so the index is mapped through the model's case order.
  const std::string& c = names.at(static_cast<std::size_t>(e.loadCase));
  if (e.page == Page::kStation)
    return o.stations.at(e.id).at(c).at(static_cast<std::size_t>(e.station))
        [static_cast<std::size_t>(e.comp) + 1];
  const Vec6 v = e.page == Page::kDisp ? o.Disp(c, e.id) : o.Reaction(c, e.id);
  return v[static_cast<std::size_t>(e.comp)];
}

// |got - expected| <= 1e-6 (|expected| + s), s the largest expected magnitude of the same kind
// (translations, rotations, forces, moments) in the case.
int KindOf(const Expect& e) {
  if (e.page == Page::kDisp) return e.comp < 3 ? 0 : 1;
  return e.comp < 3 ? 2 : 3;
}

// Two passes. The first finds the largest magnitude per case and kind, the second checks every
// value against it. In V1 the forces peak at 1, so an expected 0 accepts up to 1e-6, while moments
// peak at 6.
void CheckAll(const VCase& v, const std::function<double(const Expect&)>& got,
              const std::string& path) {
  // The map default-inserts 0.0 on first access, so max starts from zero.
  std::map<std::pair<int, int>, double> largest;
  for (const Expect& e : v.expect) {
    double& s = largest[{e.loadCase, KindOf(e)}];
    s = std::max(s, std::fabs(e.value));
  }
  for (const Expect& e : v.expect) {
    const double s = largest[{e.loadCase, KindOf(e)}];
    EXPECT_NEAR(got(e), e.value, 1e-6 * (std::fabs(e.value) + s))
        << v.name << " (" << path << ") case " << e.loadCase << " page "
        << static_cast<int>(e.page) << " id " << e.id << " comp " << e.comp << " station "
        << e.station;
  }
}

TEST(SolverVerification, ClosedFormCasesThroughCoreAndLibrary) {
  SolverLibrary lib;
  // The solver is loaded as a shared library; dlerror explains a failed load.
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  ScratchDir dir;
  for (const VCase& v : VerificationCases()) {
    SCOPED_TRACE(v.name);
    const std::string text = v.input.Text();
    const Model m = ReadS2k(text);
    const Results r = Analyze(m);
    // First the in-process core, then the same text written to disk and run through the library
    // entry point.
    CheckAll(v, [&](const Expect& e) { return CoreValue(m, r, e); }, "core");

    const std::string path = dir.File(v.name + ".S2K");
    WriteBytes(path, text);
    // A return of 1 means the library wrote its ".OUT"; otherwise the ".LOG" beside the input is
    // shown.
    ASSERT_EQ(lib.Call(path.c_str()), 1) << ReadBytes(dir.File(v.name + ".LOG"));
    const OutFile o = ParseOut(ReadBytes(dir.File(v.name + ".OUT")));
    std::vector<std::string> names;
    for (const LoadCase& c : m.cases) names.push_back(c.name);
    // The printed cases must come in model order, because OutValue maps loadCase through names.
    ASSERT_EQ(o.caseNames, names);
    CheckAll(v, [&](const Expect& e) { return OutValue(o, names, e); }, "library");
    // Every printed value is the core's to 8 significant digits.
    for (std::size_t c = 0; c < names.size(); ++c) {
      for (std::size_t e = 0; e < m.frames.size(); ++e) {
        const auto& rows = o.stations.at(m.frames[e].label).at(names[c]);
        ASSERT_EQ(rows.size(), r.cases[c].Stations(e).size());
        for (std::size_t s = 0; s < rows.size(); ++s)
          for (std::size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(rows[s][k + 1], r.cases[c].Stations(e)[s].forces[k],
                        1e-7 * std::fabs(r.cases[c].Stations(e)[s].forces[k]) + 1e-12);
      }
    }
  }
}

TEST(SolverVerification, EveryCaseIsInEquilibrium) {
  for (const VCase& v : VerificationCases()) {
    const Model m = ReadS2k(v.input.Text());
    const Results r = Analyze(m);
    for (std::size_t c = 0; c < r.cases.size(); ++c)
      for (int k = 0; k < 6; ++k) {
        // Components not flagged in m.active are skipped, since their relative residual is not
        // checked.
        if (m.active[static_cast<std::size_t>(k)]) {
          EXPECT_LE(r.cases[c].equilibrium.Relative(k), 1e-9) << v.name << " component " << k;
        }
      }
  }
}

// M3 changes between stations by -(integral of V2) and by the jump of a moment at a station.
TEST(SolverVerification, MomentChangeMatchesShearAndLoad) {
  for (const VCase& v : VerificationCases()) {
    const Model m = ReadS2k(v.input.Text());
    const Results r = Analyze(m);
    for (std::size_t c = 0; c < r.cases.size(); ++c)
      for (std::size_t e = 0; e < m.frames.size(); ++e) {
        const auto st = r.cases[c].Stations(e);
        double scale = 0;
        // The tolerance scales with the element's largest |M3| plus 1, so elements with no moment
        // still get 1e-9.
        for (const Station& s : st) scale = std::max(scale, std::fabs(s.forces[kM3]));
        for (std::size_t s = 0; s + 1 < st.size(); ++s) {
          double p2 = 0, m3 = 0;  // a point load at the right station
          for (const StationLoad& l : v.stationLoads)
            if (l.element == m.frames[e].label && static_cast<std::size_t>(l.station) == s + 1)
              p2 += l.p2, m3 += l.m3;
          // Station spacing is read from x, so unequal spacing is handled.
          const double h = st[s + 1].x - st[s].x;
          const double leftOfNext = st[s + 1].forces[kV2] + p2;  // V2 just before the load
          const double expected = -h * (st[s].forces[kV2] + leftOfNext) / 2 - m3;
          EXPECT_NEAR(st[s + 1].forces[kM3] - st[s].forces[kM3], expected, 1e-9 * (scale + 1))
              << v.name << " element " << m.frames[e].label << " station " << s;
        }
      }
  }
}

TEST(SolverVerification, OneElementAndFourElementsAgree) {
  // Index 2 is V2, the fixed-fixed beam of four 1.5 m elements.
  const VCase four = VerificationCases()[2];
  Input one;
  // Labelling the far joint 5 keeps support order and end joints the same as in the four-element
  // model.
  one.Joint(1, 0, 0).Joint(5, 6, 0).Fixed(1).Fixed(5).Frame(1, 1, 5);
  one.Case("LOAD1").Load(kDist).Load(Udl(1, "UZ", -1));
  const Model m4 = ReadS2k(four.input.Text()), m1 = ReadS2k(one.Text());
  const Results r4 = Analyze(m4), r1 = Analyze(m1);
  // Both models have two supports in the same order, joint 1 then joint 5.
  for (std::size_t s = 0; s < 2; ++s)
    for (std::size_t k = 0; k < 6; ++k)
      EXPECT_NEAR(r1.cases[0].reactions[s][k], r4.cases[0].reactions[s][k], 1e-9);
  for (std::size_t s = 0; s <= 4; ++s) {
    // Station s of the single element is x = 1.5 s: the I end of element s + 1, or the J end of 4.
    const Station a = r1.cases[0].Stations(0)[s];
    const Station b = s < 4 ? r4.cases[0].Stations(s)[0] : r4.cases[0].Stations(3)[4];
    EXPECT_NEAR(a.x, 1.5 * static_cast<double>(s), 1e-12);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(a.forces[k], b.forces[k], 1e-9) << s;
  }
}

// Runs once without and once with a J-end release. Frame a uses section II1 and frame b uses S1,
// and every station force and reaction must agree to 1e-9.
TEST(SolverVerification, NonPrismaticWithEqualEndsIsPrismatic) {
  for (const std::string& rel : {std::string(), std::string("  JREL=R3")}) {
    Input a, b;
    for (Input* in : {&a, &b}) {
      // Joint 2 is raised 1.5 m, so the element is inclined and the loads have axial parts.
      in->Joint(1, 0, 0).Joint(2, 6, 1.5).Fixed(1).Fixed(2);
      in->Case("LOAD1").Load(kDist).Load(Udl(1, "UZ", -1)).Load(kConc);
      // Axial, shear and moment point components at RD = 0.3 exercise the P, V2 and M3 jumps at
      // once.
      in->Load("      ADD=1  RD=0.3  U1=0.4  U2=-2  U3=0  R1=0  R2=0  R3=0.7");
    }
    a.Frame(1, 1, 2, rel, "II1");
    b.Frame(1, 1, 2, rel, "S1");
    const Model ma = ReadS2k(a.Text()), mb = ReadS2k(b.Text());
    const Results ra = Analyze(ma), rb = Analyze(mb);
    for (std::size_t s = 0; s < 5; ++s)
      for (std::size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(ra.cases[0].Stations(0)[s].forces[k], rb.cases[0].Stations(0)[s].forces[k],
                    1e-10 * 10);
    for (std::size_t j = 0; j < 2; ++j)
      for (std::size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(ra.cases[0].reactions[j][k], rb.cases[0].reactions[j][k], 1e-10 * 10);
  }
}

// A tapered cantilever (depth 0.8 to 0.4) as one element and as eight elements whose inner
// sections carry the area, shear areas and EI that the variation gives there.
TEST(SolverVerification, TaperedCantileverOneElementEqualsEight) {
  const double len = 8, d0 = 0.8, d1 = 0.4, b = 0.2, tf = 0.01, tw = 0.006, e = 21000000;
  auto i33 = [&](double d) { return vek::ComputeISectionInertia(tw, d, b, b, tf, tf); };
  // Weak-axis inertia: two flanges of tf * b³/12 plus the web of (d - 2tf) * tw³/12.
  auto i22 = [&](double d) { return (2 * tf * b * b * b + (d - 2 * tf) * tw * tw * tw) / 12; };
  for (int var = 1; var <= 3; ++var) {
    // Moment of inertia at fraction t. (EI)^(1/var) varies linearly between the end values, then
    // is raised back and divided by e. With var = 2, sqrt(EI) is linear.
    auto inertia = [&](double t) {
      const double p = var;
      const double c0 = std::pow(e * i33(d0), 1 / p), c1 = std::pow(e * i33(d1), 1 / p);
      return std::pow(c0 + (c1 - c0) * t, p) / e;
    };
    for (const char* load : {"tip", "gravity"}) {
      SCOPED_TRACE(std::string(load) + " EIVAR " + std::to_string(var));
      auto build = [&](int parts) {
        Input in;
        in.Joint(1, 0, 0).Fixed(1);
        for (int k = 0; k <= parts; ++k) {
          const double t = static_cast<double>(k) / parts, d = d0 + (d1 - d0) * t;
          if (k > 0) in.Joint(k + 1, len * t, 0);
          std::string sec = "  NAME=T" + std::to_string(k) + " MAT=THEP SH=I T=" + R(d) + "," +
                            R(b) + "," + R(tf) + "," + R(tw) + "," + R(b) + "," + R(tf);
          // Only inner sections get explicit I33 and I22 from the variation. The two end sections
          // are identical in both builds, and the one-element build has no inner sections.
          if (k > 0 && k < parts) sec += " I=" + R(inertia(t)) + "," + R(i22(d));
          in.sections.push_back(sec);
        }
        for (int k = 0; k < parts; ++k) {
          in.sections.push_back("  NAME=N" + std::to_string(k) + " TYPE=NONPR");
          in.sections.push_back("    SEC=T" + std::to_string(k) + ",T" + std::to_string(k + 1) +
                                " EIVAR=" + std::to_string(var) + ",1 VL=1");
          // Each element k spans joints k+1 to k+2 with its own variation section between Tk and
          // Tk+1.
          in.Frame(k + 1, k + 1, k + 2, "", "N" + std::to_string(k));
        }
        in.Case("LOAD1");
        if (std::string(load) == "tip") {
          // The tip load has an axial part (0.3) as well as -1 vertical, so U1 is compared too.
          in.Load(kForce).Load(JointForce(parts + 1, 0.3, -1));
        } else {
          in.Load("    TYPE=GRAVITY  ELEM=FRAME");
          for (int k = 0; k < parts; ++k) in.Load("      ADD=" + std::to_string(k + 1) + "  UZ=-1");
        }
        const Model m = ReadS2k(in.Text());
        return std::make_pair(m, Analyze(m));
      };
      const auto [m1, r1] = build(1);
      const auto [m8, r8] = build(8);
      // Displacements are indexed by joint position, and the tip is the last joint: index 1 for
      // one part, 8 for eight.
      const Vec6 tip1 = r1.cases[0].displacements[1], tip8 = r8.cases[0].displacements[8];
      // Only the in-plane components U1, U3 and R2 are compared.
      for (std::size_t k : {0u, 2u, 4u})
        EXPECT_NEAR(tip1[k], tip8[k], 1e-9 * std::fabs(tip8[k])) << "tip component " << k;
      const Vec6 re1 = r1.cases[0].reactions[0], re8 = r8.cases[0].reactions[0];
      for (std::size_t k : {0u, 2u, 4u})
        EXPECT_NEAR(re1[k], re8[k], 1e-9 * (std::fabs(re8[k]) + 1e-3)) << "reaction " << k;
    }
  }
}

// A cantilever of 6 m cut into 400 elements (1,200 equations: factorized by CHOLMOD where the
// build has it), all cases solved as one block: a tip load, a uniform load and a rotation of
// the support give the closed-form tip displacements and support reactions.
TEST(SolverVerification, LargeSystemsMatchClosedForms) {
  // 401 joints with the first fixed leave 400 joints of three in-plane unknowns: 1,200 equations.
  const int parts = 400;
  // g = e/2.6 is e / (2(1 + 0.3)), a Poisson ratio of 0.3.
  const double len = 6, e = 21000000, g = e / 2.6;
  const double ei = e * vek::ComputeISectionInertia(0.006, 0.4, 0.2, 0.2, 0.01, 0.01);
  // The shear area taken is depth times web thickness.
  const double gas = g * 0.4 * 0.006;
  Input in;
  in.Joint(1, 0, 0).Fixed(1);
  for (int k = 1; k <= parts; ++k) {
    in.Joint(k + 1, len * k / parts, 0);
    in.Frame(k, k, k + 1);
  }
  in.Case("TIP").Load(kForce).Load(JointForce(parts + 1, 0, -1));
  in.Case("UDL").Load(kDist);
  for (int k = 1; k <= parts; ++k) in.Load(Udl(k, "UZ", -1));
  in.Case("TURN").Load("    TYPE=RESTRAINT DISPLACEMENT");
  in.Load("      ADD=1  UX=0  UY=0  UZ=0  RX=0  RY=0.001  RZ=0");
  const Model m = ReadS2k(in.Text());
  const Results r = Analyze(m);
  EXPECT_EQ(r.supernodal, HasSupernodalFactorization());
  ASSERT_EQ(r.freeEquations, 3 * parts);
  struct Expected {
    double u3, r2, f3, m2;  // tip U3, R2; support F3, M2
  };
  // Bending plus shear flexibility of a cantilever. Tip load: L³/3EI + L/GAs and L²/2EI. Uniform
  // load: L⁴/8EI + L²/2GAs and L³/6EI. A support turn of 0.001 rigidly drops the tip by 0.001 * 6
  // = 0.006 and loads nothing.
  const Expected expected[3] = {
      {-(len * len * len / (3 * ei) + len / gas), len * len / (2 * ei), 1, -len},
      {-(len * len * len * len / (8 * ei) + len * len / (2 * gas)), len * len * len / (6 * ei),
       len, -len * len / 2},
      {-0.001 * len, 0.001, 0, 0}};
  for (std::size_t c = 0; c < 3; ++c) {
    SCOPED_TRACE(m.cases[c].name);
    const Vec6 tip = r.cases[c].displacements[parts];
    const Vec6 support = r.cases[c].reactions[0];
    EXPECT_NEAR(tip[2], expected[c].u3, 1e-9 * std::fabs(expected[c].u3));
    EXPECT_NEAR(tip[4], expected[c].r2, 1e-9 * std::fabs(expected[c].r2));
    // No axial load is applied, so the tip U1 must be zero to round-off.
    EXPECT_NEAR(tip[0], 0, 1e-15);
    EXPECT_NEAR(support[2], expected[c].f3, 1e-9 * len);
    EXPECT_NEAR(support[4], expected[c].m2, 1e-9 * len * len);
    if (c < 2) {  // the turn of a determinate support loads nothing
      for (std::size_t k = 0; k < 3; ++k)
        EXPECT_LE(r.cases[c].equilibrium.Relative(static_cast<int>(k)), 1e-9);
    }
  }
}

// A rigid frame of 12 bays and 30 storeys on fixed bases (1,170 equations, above the size CHOLMOD
// takes where it is installed) gives the same displacements, end forces and reactions by the
// simplicial LDLT, the factorization of a machine without CHOLMOD, to round-off.
TEST(SolverVerification, LargeSystemsAreSolvedAlikeWithAndWithoutCholmod) {
  const int bays = 12, storeys = 30;
  // Joints are numbered storey by storey from the base row (storey 0), left to right, from 1.
  auto joint = [&](int storey, int col) { return storey * (bays + 1) + col + 1; };
  std::vector<int> beams;
  Input in = StoreyFrame(bays, storeys, false, &beams);
  in.Case("WIND").Load(kForce);
  // The wind load grows with height, 0.1 per storey on the leftmost column.
  for (int st = 1; st <= storeys; ++st) in.Load(JointForce(joint(st, 0), 0.1 * st, 0));
  in.Case("DEAD").Load(kDist);
  // Each beam gets a slightly different intensity, so the loading is not symmetric.
  for (int b : beams) in.Load(Udl(b, "UZ", -1.0 - 0.01 * b));
  const Model m = ReadS2k(in.Text());
  const Results best = Analyze(m);
  const Results simplicial = Analyze(m, Factorization::kSimplicial);
  // Every joint above the base row has three in-plane unknowns: 30 * 13 * 3 = 1,170.
  ASSERT_EQ(best.freeEquations, 3 * (storeys * (bays + 1)));
  EXPECT_EQ(best.supernodal, HasSupernodalFactorization());
  EXPECT_FALSE(simplicial.supernodal);
  ASSERT_EQ(best.cases.size(), 2u);
  ASSERT_EQ(simplicial.cases.size(), 2u);
  // The tolerance is 1e-9 times the largest magnitude in b. ASSERT_GT stops a zero scale from
  // demanding exact equality. ASSERT_ here returns only from the lambda.
  auto expectAlike = [](const auto& a, const auto& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    double scale = 0;
    for (const auto& row : b)
      for (double x : row) scale = std::max(scale, std::fabs(x));
    ASSERT_GT(scale, 0) << what;
    for (std::size_t i = 0; i < a.size(); ++i)
      for (std::size_t k = 0; k < a[i].size(); ++k)
        ASSERT_NEAR(a[i][k], b[i][k], 1e-9 * scale) << what << " " << i << " component " << k;
  };
  for (std::size_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(m.cases[c].name);
    expectAlike(best.cases[c].displacements, simplicial.cases[c].displacements, "displacement");
    expectAlike(best.cases[c].endForces, simplicial.cases[c].endForces, "end force");
    expectAlike(best.cases[c].reactions, simplicial.cases[c].reactions, "reaction");
  }
}

// ANG=90 turns the weak axis of a cantilever into the X-Z plane: the tip load bends it about
// local axis 2 (M2, V3), against I22 and the flange shear area.
TEST(SolverVerification, AngleTurnsTheSectionAxes) {
  Input in;
  in.Joint(1, 0, 0).Joint(2, 6, 0).Fixed(1).Frame(1, 1, 2, "", "S1");
  // The frame line Frame appended is overwritten with a raw line, to add ANG=90.
  in.frames.back() = " 1  J=1,2  SEC=S1  NSEG=4  ANG=90 ";
  in.Case("LOAD1").Load(kForce).Load(JointForce(2, 0, -1));
  const Model m = ReadS2k(in.Text());
  const Results r = Analyze(m);
  const double e = 21000000, g = e / 2.6, len = 6;
  // I22 of the 0.4 deep section: its web is 0.4 - 2 * 0.01 = 0.38 high.
  const double i22 = (2 * 0.01 * 0.2 * 0.2 * 0.2 + 0.38 * 0.006 * 0.006 * 0.006) / 12;
  // 5/6 of the two flanges' area, the shear area along local 3.
  const double as3 = 5.0 / 6.0 * 2 * 0.2 * 0.01;
  const double tip = -(len * len * len / (3 * e * i22) + len / (g * as3));
  EXPECT_NEAR(r.cases[0].displacements[1][2], tip, 1e-9 * std::fabs(tip));
  const auto st = r.cases[0].Stations(0);
  // M2 is -6 at the fixed end and -3 at station 2, with V3 = 1. M3 and V2 stay zero because
  // nothing bends in the 1-2 plane.
  EXPECT_NEAR(st[0].forces[kM2], -6, 1e-9);
  EXPECT_NEAR(st[2].forces[kM2], -3, 1e-9);
  EXPECT_NEAR(st[0].forces[kV3], 1, 1e-9);
  EXPECT_NEAR(st[0].forces[kM3], 0, 1e-9);
  EXPECT_NEAR(st[0].forces[kV2], 0, 1e-9);
}

// The reader takes LF line ends, comments, blocks in any order and keys in any letter case.
TEST(SolverVerification, ReaderIsIndifferentToLayout) {
  // V1's input, with carriage returns stripped below to get LF-only line ends.
  const std::string canonical = VerificationCases()[0].input.Text();
  std::string lf;
  for (char c : canonical)
    if (c != '\r') lf += c;
  // Move the LOAD block in front of JOINT, add comments, write keys in lower case.
  const auto loadAt = lf.find("LOAD\n"), outputAt = lf.find("\nOUTPUT");
  const std::string load = lf.substr(loadAt, outputAt - loadAt + 1);
  lf.erase(loadAt, load.size());
  std::string moved = load;
  for (const char* key : {"NAME=", "TYPE=", "ADD="}) {
    std::string lower(key);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Each key is replaced in place by its lower-case form of the same length. The next search,
    // starting at the same position, no longer matches it.
    for (auto at = moved.find(key); at != std::string::npos; at = moved.find(key, at))
      moved.replace(at, lower.size(), lower);
  }
  // The block is put before JOINT, together with a whole-line comment, a trailing comment and a
  // tab-only line.
  lf.insert(lf.find("JOINT\n"), "; loads first\n" + moved + "   ; a comment\n\t\n");
  const SolveOutcome a = SolveText(canonical), b = SolveText(lf);
  ASSERT_TRUE(a.ok);
  ASSERT_TRUE(b.ok) << b.log.back();
  // Both texts must produce byte-identical output.
  EXPECT_EQ(a.out, b.out);
}

// Every real of the ".OUT" reads as std::to_chars writes it with 7 decimals in scientific
// form (upper-case exponent, right-aligned in 16 characters, -0 as 0): random values of every
// magnitude, exact halves, and the neighbours of the powers of ten and of rounding boundaries.
TEST(SolverVerification, RealsAreWrittenAsToCharsWritesThem) {
  auto expected = [](double x) {
    // Turns -0 into +0, since -0 == 0 holds.
    if (x == 0) x = 0;
    char buf[40];
    // Precision 7 in scientific form gives 8 significant digits.
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 7);
    std::string s(buf, res.ptr);
    for (char& c : s)
      if (c == 'e') c = 'E';
    // Left-padded to 16 characters.
    return std::string(s.size() < 16 ? 16 - s.size() : 0, ' ') + s;
  };
  // Exact halves at the eighth digit, the smallest subnormal and the largest double, among other
  // hand-picked values.
  std::vector<double> values = {0.0, -0.0, 0.5, 1.5e-7, 12345678.5, 12345677.5, 99999999.5,
                                 9.99999995, 9.999999949999999, 1e22, 1e23, 1e-290, 1e290,
                                 4.9e-324, 1.7976931348623157e308, 123456785.0, 0.15};
  for (int p = -300; p <= 300; ++p) {
    const double ten = std::pow(10.0, p);
    // For every power of ten from 1e-300 to 1e300: the value, its two neighbours, and the
    // neighbourhood of 9.99999995 * 10^p, where rounding to 8 digits carries into the next power.
    for (double v : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 1e308), 9.99999995 * ten,
                     std::nextafter(9.99999995 * ten, 0.0), std::nextafter(9.99999995 * ten, 1e308)})
      values.push_back(v);
  }
  // A fixed seed keeps the values the same on every run.
  std::mt19937_64 random(20240607);
  std::uniform_real_distribution<double> exponent(-40, 40), mantissa(1, 10);
  for (int k = 0; k < 200000; ++k) {
    // Mantissa in [1, 10) times a power of ten from 1e-40 to 1e39. Every other value is negated.
    const double v = mantissa(random) * std::pow(10.0, std::floor(exponent(random)));
    values.push_back(k % 2 ? v : -v);
    // A decimal of 8 digits and a half: a tie unless the double lies beside it.
    const double tie = (std::floor(mantissa(random) * 1e7) + 0.5) * std::pow(10.0, std::floor(exponent(random)));
    values.push_back(tie);
  }
  int wrong = 0;
  for (double v : values) {
    std::string got;
    AppendReal16(got, v);
    // Only the first ten mismatches are reported; the count covers all of them.
    if (got != expected(v) && ++wrong <= 10) ADD_FAILURE() << got << " for " << expected(v);
  }
  EXPECT_EQ(wrong, 0);
}

// The reader converts every number as std::from_chars does, to the bit: random decimals of 1 to
// 18 digits with and without a point, sign or exponent, and forms at the edges.
TEST(SolverVerification, NumbersAreReadAsFromCharsReadsThem) {
  std::vector<std::string> literals = {"0", "-0", "+0", "1.", ".5", "-.5", "0.000", "1E22",
                                       "1e23", "1e-22", "1E-23", "9007199254740993",
                                       "123456789012345", "1234567890123456", "0.1", "2.5E-5",
                                       "+7.85", "21000000", "0.100000001490116", "-2.5E15",
                                       "1e+5", "1E-0", "000012.5000", "4.9e-324", "1.7976931348623157e308"};
  std::mt19937_64 random(77);
  // Returns a value from 0 to n - 1.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  for (int k = 0; k < 20000; ++k) {
    std::string t = std::vector<std::string>{"", "-", "+"}[static_cast<std::size_t>(pick(3))];
    const int whole = pick(10), fraction = pick(10);
    for (int d = 0; d < whole; ++d) t += static_cast<char>('0' + pick(10));
    // A point is added when there are fraction digits or no whole digits. With no whole digits at
    // least one fraction digit follows, so no literal is only a sign and a point.
    if (fraction > 0 || whole == 0) {
      t += '.';
      for (int d = 0; d < std::max(fraction, whole == 0 ? 1 : 0); ++d) t += static_cast<char>('0' + pick(10));
    }
    // Half the literals get an exponent with random letter case, optional sign and value 0 to 39.
    if (pick(2)) {
      t += pick(2) ? 'E' : 'e';
      t += std::vector<std::string>{"", "-", "+"}[static_cast<std::size_t>(pick(3))];
      t += std::to_string(pick(40));
    }
    literals.push_back(t);
  }
  Input in;
  for (std::size_t k = 0; k < literals.size(); ++k)
    in.joints.push_back("  " + std::to_string(k + 1) + "  X=" + literals[k] + "  Y=0  Z=0");
  const Model m = ReadS2k(in.Text());
  ASSERT_EQ(m.joints.size(), literals.size());
  int wrong = 0;
  for (std::size_t k = 0; k < literals.size(); ++k) {
    const std::string& t = literals[k];
    // std::from_chars does not accept a leading '+', so it is skipped before computing the
    // reference.
    const std::size_t skip = t.rfind('+', 0) == 0 ? 1 : 0;
    double expected = 0;
    std::from_chars(t.data() + skip, t.data() + t.size(), expected);
    // Comparing bit patterns also tells -0 from +0.
    if (std::bit_cast<std::uint64_t>(m.joints[k].x[0]) != std::bit_cast<std::uint64_t>(expected) &&
        ++wrong <= 10)
      ADD_FAILURE() << t << " read as " << m.joints[k].x[0] << ", not " << expected;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SolverVerification, TwoRunsGiveIdenticalFiles) {
  SolverLibrary lib;
  ASSERT_TRUE(lib.Loaded());
  ScratchDir dir;
  const std::string path = dir.File("frame.S2K");
  // Index 5 is V4. Running it twice in the same directory must give byte-identical ".OUT" and
  // ".LOG" files.
  WriteBytes(path, VerificationCases()[5].input.Text());
  ASSERT_EQ(lib.Call(path.c_str()), 1);
  const std::string out1 = ReadBytes(dir.File("frame.OUT")), log1 = ReadBytes(dir.File("frame.LOG"));
  ASSERT_EQ(lib.Call(path.c_str()), 1);
  EXPECT_EQ(ReadBytes(dir.File("frame.OUT")), out1);
  EXPECT_EQ(ReadBytes(dir.File("frame.LOG")), log1);
}

}  // namespace
}  // namespace sapsolver::test
