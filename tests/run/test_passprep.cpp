// The example models from ".vef" through the first preparation and the project's own frame
// solver to a ".OUT" whose reactions balance the loads of every load case; the design-check
// library then reads the prepared files through its steps.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "abi/vekktradll.h"
#include "common/companion.h"
#include "common/libraryhost.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/runlog.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "model/windpressure.h"
#include "run/buildmodel.h"
#include "run/passprep.h"
#include "run/readiness.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"
#include "tests/support/solverlibrary.h"

namespace vek {
namespace {

using namespace testsupport;
namespace fs = std::filesystem;

// ---- Plane statics: forces along X and Z and the moment about Y of the origin -------------

struct Plane {
  double fx = 0, fz = 0, my = 0;
};

using Vec = std::array<double, 3>;
Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Lerp(const Vec& a, const Vec& b, double t) {
  return {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
}
double Norm(const Vec& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Unit(const Vec& a) {
  const double n = Norm(a);
  return {a[0] / n, a[1] / n, a[2] / n};
}

// A force f at p, and a moment vector m.
void AddForce(Plane& s, const Vec& p, const Vec& f) {
  s.fx += f[0];
  s.fz += f[2];
  s.my += p[2] * f[0] - p[0] * f[2];
}
void AddMoment(Plane& s, const Vec& m) { s.my += m[1]; }

// The frame solver's local axes of a bar from a to b: 3 = 1 x Z (1 x X for a vertical bar).
std::array<Vec, 3> LocalAxes(const Vec& a, const Vec& b) {
  const Vec e1 = Unit(Sub(b, a));
  Vec e3 = Cross(e1, {0, 0, 1});
  if (Norm(e3) < 1e-3) e3 = Cross(e1, {1, 0, 0});
  e3 = Unit(e3);
  return {e1, Cross(e3, e1), e3};
}
const std::array<Vec, 3> kGlobal = {Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}};

// A load per length along `unit` rising linearly from q1 at t1 to q2 at t2 (fractions of a-b).
void AddLinear(Plane& s, const Vec& a, const Vec& b, const Vec& unit, double t1, double q1,
               double t2, double q2) {
  if (t2 <= t1) return;
  const double length = Norm(Sub(b, a)) * (t2 - t1);
  // The resultant of the two triangles q1 (centroid at 1/3) and q2 (at 2/3).
  const double f1 = length * q1 / 2, f2 = length * q2 / 2;
  AddForce(s, Lerp(a, b, t1 + (t2 - t1) / 3), {unit[0] * f1, unit[1] * f1, unit[2] * f1});
  AddForce(s, Lerp(a, b, t1 + 2 * (t2 - t1) / 3), {unit[0] * f2, unit[1] * f2, unit[2] * f2});
}

Vec PointOf(const TGraphPoint& n) { return {n.X, n.Y, n.Z}; }

double Area(const TFrameSec& s) {
  const double d = static_cast<double>(s.Depth), b = static_cast<double>(s.FlangeWidth);
  const double tf = static_cast<double>(s.FlangeThickness),
               tw = static_cast<double>(s.WebThickness);
  return 2 * b * tf + tw * (d - 2 * tf);
}

// The loads of case j as the global model gives them. Crane forces are the marked nodal loads
// of the case; a crane runway bar's own loads do not reach the frame. Self weight is the bar's
// factors times its material's unit weight times the area of its elements, which vary linearly.
Plane AppliedLoads(const TTructure& t, int j) {
  const TModel& m = Model();
  Plane s;
  for (const TGraphLine& bar : m.Bars) {
    if (bar.StartCode == kCraneRunwayBar) continue;
    const Vec a = PointOf(StartNodeOf(bar)), b = PointOf(EndNodeOf(bar));
    const auto local = LocalAxes(a, b);
    const TBarLoadList& list = bar.Loads[j];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const TBarLoad& l = list[i];
      const int k = l.Kind;
      if (IsPointLoadKind(k)) {
        const auto& axes = k <= 6 ? local : kGlobal;
        const int c = (k - 1) % 6;
        for (int p = 1; p <= 4; ++p) {
          const Vec& u = axes[static_cast<std::size_t>(c % 3)];
          const Vec v = {u[0] * l.Val(p), u[1] * l.Val(p), u[2] * l.Val(p)};
          if (c < 3)
            AddForce(s, Lerp(a, b, l.Pos(p)), v);
          else
            AddMoment(s, v);
        }
      } else if (IsUniformLoadKind(k)) {
        for (std::size_t c = 0; c < 3; ++c)
          AddLinear(s, a, b, k == kLoadUniformLocal ? local[c] : kGlobal[c],
                    std::min(l.Pos1, l.Pos2), l.Val(static_cast<int>(c) + 1),
                    std::max(l.Pos1, l.Pos2), l.Val(static_cast<int>(c) + 1));
      } else if (IsPiecewiseLoadKind(k)) {
        const std::size_t c = static_cast<std::size_t>((k - kLoadPiecewiseFirst) % 3);
        const Vec& unit = k < kLoadPiecewiseFirst + 3 ? local[c] : kGlobal[c];
        for (int p = 1; p <= 3; ++p)
          AddLinear(s, a, b, unit, l.Pos(p), l.Val(p), l.Pos(p + 1), l.Val(p + 1));
      } else if (IsWindLoadKind(k)) {
        TBarLoad w;
        ComputeBarWindLoad(bar, j, static_cast<int>(i) + 1, w);
        const std::size_t c = static_cast<std::size_t>((k - kLoadWindFirst) % 3);
        AddLinear(s, a, b, k < kLoadWindFirst + 3 ? local[c] : kGlobal[c], w.Pos1, w.Val1, w.Pos2,
                  w.Val2);
      } else if (k == kLoadSelfWeight) {
        double weight = 0;
        for (const TVlThanh& v : m.Materials)
          if (v.Name == bar.Material) weight = v.TLR;
        const auto first = FrameIndexByNumber(t, bar.Number);
        EXPECT_TRUE(first.has_value()) << bar.Number;
        if (!first) continue;
        for (std::int32_t e : t.Frames[*first].SplitElements) {
          const TFrame& f = t.Frames[*FrameIndexByNumber(t, e)];
          const TJoint* ja = FindJoint(t, f.StartJoint);
          const TJoint* jb = FindJoint(t, f.EndJoint);
          const Vec pa = {double(ja->Coords[0]), double(ja->Coords[1]), double(ja->Coords[2])};
          const Vec pb = {double(jb->Coords[0]), double(jb->Coords[1]), double(jb->Coords[2])};
          const double a1 = Area(f.StartSection), a2 = Area(f.EndSection);
          const double w = weight * Norm(Sub(pb, pa)) * (a1 + a2) / 2;
          const Vec at = Lerp(pa, pb, (a1 + 2 * a2) / (3 * (a1 + a2)));
          AddForce(s, at, {l.Val1 * w, l.Val2 * w, l.Val3 * w});
        }
      }
    }
  }
  for (const TGraphPoint& n : m.Nodes) {
    const auto& v = n.NodeLoads[j].Values;
    AddForce(s, PointOf(n), {v[kFX], v[kFY], v[kFZ]});
    AddMoment(s, {v[kMX], v[kMY], v[kMZ]});
  }
  return s;
}

// The reaction page of ".OUT": per case name, the lines of the supports (joint, F1 .. M3).
std::map<std::string, std::vector<std::pair<int, std::array<double, 6>>>> ReadReactions(
    const std::string& out) {
  std::map<std::string, std::vector<std::pair<int, std::array<double, 6>>>> cases;
  std::istringstream in(out);
  std::string line, current;
  bool page = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("R E S T R A I N T") != std::string::npos) page = true;
    if (!page) continue;
    if (line.rfind(" LOAD CASE ", 0) == 0) {
      current = line.substr(11);
      cases[current];
      continue;
    }
    std::istringstream words(line);
    int joint = 0;
    std::array<double, 6> v{};
    if (!(words >> joint)) continue;
    for (double& x : v) words >> x;
    if (words.fail()) continue;
    cases[current].emplace_back(joint, v);
  }
  return cases;
}

// The design-check library as the run loads it for a pass, its messages going to the message
// sink installed at the time.
class DesignCheckLibrary {
 public:
  explicit DesignCheckLibrary(const std::string& programDir) {
    handle_ = dlopen(VEK_BIN_DIR "/libVEKKTRADLL.so", RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return;
    for (int i = 0; i < kHostSteps; ++i)
      steps_[i] = reinterpret_cast<StepFn>(dlsym(handle_, kSteps[i]));
    if (const auto attach = reinterpret_cast<abi::AttachHostFn>(dlsym(handle_, abi::kAttachHost)))
      attached_.emplace(attach, programDir);
  }
  ~DesignCheckLibrary() {
    attached_.reset();
    if (handle_) dlclose(handle_);
  }
  bool Loaded() const { return attached_.has_value(); }
  // Runs the nine steps of a design pass in order; the name of the step that failed, or "".
  std::string RunPass() {
    for (int i = 0; i < kHostSteps; ++i) {
      if (!steps_[i]) return std::string(kSteps[i]) + " (missing)";
      try {
        steps_[i]();
      } catch (const std::exception& e) {
        return std::string(kSteps[i]) + ": " + e.what();
      }
    }
    return "";
  }

 private:
  using StepFn = abi::vekktradll::StepFn;
  static constexpr const auto& kSteps = abi::vekktradll::kSteps;
  static constexpr int kHostSteps = abi::vekktradll::kHostSteps;
  void* handle_ = nullptr;
  StepFn steps_[kHostSteps]{};
  std::optional<LibraryAttachment> attached_;
};

class ExampleModels : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    SetProgramDirOverride(VEK_BIN_DIR);
    previous_ = SetCraneBeamSizing(&ComputeCraneBeams);
    LoadLanguageTable(kTableEnglish);
  }
  void TearDown() override {
    SetCraneBeamSizing(previous_);
    SetProgramDirOverride("");
  }
  CraneBeamSizing previous_ = nullptr;
};

// Relative tolerance of the balance: the ".OUT" values carry 8 significant digits.
constexpr double kBalance = 1e-6;

TEST_P(ExampleModels, ReactionsBalanceTheLoadsOfEveryCase) {
  const std::string name = GetParam();
  // A model under folders named after block words of the solver input: the comment line that
  // holds the path must never open a block for the solver or the design-check library.
  ScratchDir dir("joints/FRAME SECTION/load");
  const std::string path = dir.File(name);
  fs::copy_file(fs::path(VEK_EXAMPLES_DIR) / name, path);
  RecordingMessageSink messages;
  ASSERT_TRUE(OpenModelFile(path));
  ASSERT_TRUE(messages.messages.empty()) << messages.messages.front();
  {
    InstallRunLogSink(nullptr);
    EXPECT_TRUE(LogReadinessChecks());
  }

  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  PrepareAnalysisFiles(*t, path);
  const std::string s2k = Companion(path, ".s2k"), tat = Companion(path, ".tat");
  ASSERT_EQ(s2k, BaseNameOf(path) + ".S2K");
  ASSERT_TRUE(fs::exists(s2k));
  ASSERT_TRUE(fs::exists(tat));
  EXPECT_FALSE(fs::exists(Companion(path, ".khu")));
  EXPECT_FALSE(fs::exists(dir.File(kAfterTxt)));
  EXPECT_EQ(ReadBytes(s2k).find("; File " + s2k + "\r\nSYSTEM\r\n"), 6u);  // after " \r\n" twice
  EXPECT_TRUE(messages.messages.empty());

  {
    SolverLibrary solver;
    ASSERT_TRUE(solver.Loaded()) << dlerror();
    ASSERT_TRUE(solver.Analyse(s2k)) << ReadBytes(Companion(path, ".LOG"));
  }
  const auto reactions = ReadReactions(ReadBytes(Companion(path, ".OUT")));
  const int caseCount = Model().LoadCaseCount;
  ASSERT_GT(caseCount, 0);
  ASSERT_EQ(reactions.size(), static_cast<std::size_t>(caseCount));
  for (int j = 1; j <= caseCount; ++j) {
    SCOPED_TRACE("case " + std::to_string(j));
    const auto it = reactions.find("LOAD" + std::to_string(j));
    ASSERT_NE(it, reactions.end());
    ASSERT_FALSE(it->second.empty());
    const Plane applied = AppliedLoads(*t, j);
    Plane reacted;
    double forceScale = std::fabs(applied.fx) + std::fabs(applied.fz);
    double momentScale = std::fabs(applied.my);
    for (const auto& [joint, v] : it->second) {
      const Vec p = PointOf(Model().Nodes[NodeIndexByNumber(static_cast<std::uint16_t>(joint))]);
      AddForce(reacted, p, {v[0], v[1], v[2]});
      AddMoment(reacted, {v[3], v[4], v[5]});
      forceScale += std::fabs(v[0]) + std::fabs(v[2]);
      momentScale += std::fabs(v[4]) + std::fabs(p[2] * v[0]) + std::fabs(p[0] * v[2]);
    }
    EXPECT_GT(forceScale, 0);
    EXPECT_NEAR(reacted.fx + applied.fx, 0, kBalance * forceScale) << applied.fx;
    EXPECT_NEAR(reacted.fz + applied.fz, 0, kBalance * forceScale) << applied.fz;
    EXPECT_NEAR(reacted.my + applied.my, 0, kBalance * momentScale) << applied.my;
  }

  // The design-check library reads the prepared files and the solver's output through its steps
  // of a design pass: the model is found through "vekin.sys" in its program folder.
  ScratchDir prog("prog"), work("work");
  WriteBytes(prog.File(kVekinSys), path + "\r\n");
  CurrentFolder cwd(work.Path());
  RecordingMessageSink libraryMessages;
  DesignCheckLibrary library(prog.Path().string());
  ASSERT_TRUE(library.Loaded()) << dlerror();
  EXPECT_EQ(library.RunPass(), "");
  for (const std::string& m : libraryMessages.messages) ADD_FAILURE() << m;
  EXPECT_TRUE(fs::exists(Companion(path, ".td")));
}

// The preparation reports a file it cannot write by throwing; the run logs the step as failed.
TEST(FirstPreparation, AnUnwritableFolderThrows) {
  SetProgramDirOverride(VEK_BIN_DIR);
  LoadLanguageTable(kTableEnglish);
  ScratchDir dir;
  const std::string path = dir.File("portal-24m.vef");
  fs::copy_file(fs::path(VEK_EXAMPLES_DIR) / "portal-24m.vef", path);
  RecordingMessageSink messages;
  ASSERT_TRUE(OpenModelFile(path));
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  EXPECT_THROW(PrepareAnalysisFiles(*t, dir.File("missing/portal-24m.vef")), TextFileError);
  EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
  SetProgramDirOverride("");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleModels,
                         testing::Values("portal-24m.vef", "portal-24m-crane.vef",
                                         "two-span-kn-cm.vef"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           std::string n = param.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace vek
