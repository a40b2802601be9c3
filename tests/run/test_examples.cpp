// The example models build into analysis models whose element loads add up to the model's own
// loads, case by case.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/messagesink.h"
#include "common/programdir.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/modelfile.h"
#include "model/windpressure.h"
#include "run/buildmodel.h"
#include "run/members.h"
#include "run/sections.h"
#include "runtestutil.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using namespace runtest;

// Opens a copy of an example in a folder of its own (the reader leaves its working copy beside
// the model), with the crane runway beams sized from the shipped crane tables.
class ExampleCopy {
 public:
  explicit ExampleCopy(const std::string& name) : path_(dir_.File(name)) {
    std::filesystem::copy_file(std::filesystem::path(VEK_EXAMPLES_DIR) / name, path_);
  }
  const std::string& Path() const { return path_; }

 private:
  testsupport::ScratchDir dir_;
  std::string path_;
};

Vec PointOf(const TGraphPoint& n) { return {n.X, n.Y, n.Z}; }

struct CaseTotals {
  Resultant loads;  // forces and moments about the origin
  Vec selfWeight{};  // self-weight factors times the loaded length
};

void AddLinear(Resultant& r, const Vec& a, const Vec& b, const Vec& unit, double t1, double q1,
               double t2, double q2) {
  const double length = Norm(Sub(b, a));
  const double tm = (t1 + t2) / 2, qm = (q1 + q2) / 2;
  const double total = (t2 - t1) * qm * length;
  const double moment = (t2 - t1) / 6 * (t1 * q1 + 4 * tm * qm + t2 * q2) * length;
  r.F = Add(r.F, Scale(unit, total));
  r.M = Add(r.M, Add(Cross(a, Scale(unit, total)), Cross(Sub(b, a), Scale(unit, moment))));
}

// The loads of case j as the global model holds them, worked out from the bar-load items and
// the nodes directly. Crane forces are the marked nodal loads of the case; the other loads of a
// crane runway bar do not reach the frame.
CaseTotals ModelTotals(int j) {
  const TModel& m = Model();
  CaseTotals t;
  const Vec globalAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const TGraphLine& bar : m.Bars) {
    if (bar.StartCode == kCraneRunwayBar) continue;
    const Vec a = PointOf(StartNodeOf(bar)), b = PointOf(EndNodeOf(bar));
    const auto local = LocalAxes(a, b);
    const TBarLoadList& list = bar.Loads[j];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const TBarLoad& l = list[i];
      const int k = l.Kind;
      if (IsPointLoadKind(k)) {
        const auto& axes = k <= 6 ? local : std::array<Vec, 3>{globalAxes[0], globalAxes[1], globalAxes[2]};
        const int c = (k - 1) % 6;
        for (int p = 1; p <= 4; ++p) {
          const Vec at = Add(a, Scale(Sub(b, a), l.Pos(p)));
          if (c < 3) {
            t.loads.F = Add(t.loads.F, Scale(axes[c], l.Val(p)));
            t.loads.M = Add(t.loads.M, Cross(at, Scale(axes[c], l.Val(p))));
          } else {
            t.loads.M = Add(t.loads.M, Scale(axes[c - 3], l.Val(p)));
          }
        }
      } else if (IsUniformLoadKind(k)) {
        for (int c = 0; c < 3; ++c)
          AddLinear(t.loads, a, b, k == kLoadUniformLocal ? local[c] : globalAxes[c],
                    std::min(l.Pos1, l.Pos2), l.Val(c + 1), std::max(l.Pos1, l.Pos2), l.Val(c + 1));
      } else if (IsPiecewiseLoadKind(k)) {
        const int c = (k - kLoadPiecewiseFirst) % 3;
        const Vec unit = k < 18 ? local[c] : globalAxes[c];
        for (int s = 1; s <= 3; ++s)
          if (l.Pos(s + 1) > l.Pos(s)) AddLinear(t.loads, a, b, unit, l.Pos(s), l.Val(s), l.Pos(s + 1), l.Val(s + 1));
      } else if (k == kLoadSelfWeight) {
        t.selfWeight = Add(t.selfWeight, Scale({l.Val1, l.Val2, l.Val3}, Norm(Sub(b, a))));
      } else if (IsWindLoadKind(k)) {
        TBarLoad p;
        ComputeBarWindLoad(bar, j, static_cast<int>(i) + 1, p);
        const int c = (k - kLoadWindFirst) % 3;
        AddLinear(t.loads, a, b, k < 29 ? local[c] : globalAxes[c], p.Pos1, p.Val1, p.Pos2, p.Val2);
      }
    }
  }
  for (const TGraphPoint& n : m.Nodes) {
    const auto& v = n.NodeLoads[j].Values;
    t.loads.F = Add(t.loads.F, {v[0], v[1], v[2]});
    t.loads.M = Add(t.loads.M, Add(Cross(PointOf(n), {v[0], v[1], v[2]}), {v[3], v[4], v[5]}));
  }
  return t;
}

// The same from the analysis model's element loads; self weight over the elements each gravity
// record reaches through its bar's element list.
CaseTotals ElementTotals(const TTructure& t, int j) {
  CaseTotals r;
  r.loads = LoadResultant(t, static_cast<std::size_t>(j - 1));
  auto lengthOf = [&](std::int32_t number) {
    for (const TFrame& f : t.Frames)
      if (f.Number == number) return Norm(Sub(JointPoint(t, f.EndJoint), JointPoint(t, f.StartJoint)));
    throw std::runtime_error("no element " + std::to_string(number));
  };
  for (const TSelfWeight& w : t.Loads[static_cast<std::size_t>(j - 1)].Gravity) {
    const auto bar = std::find_if(t.Frames.begin(), t.Frames.end(),
                                  [&](const TFrame& f) { return f.Number == w.Bar; });
    EXPECT_NE(bar, t.Frames.end()) << w.Bar;
    if (bar == t.Frames.end()) continue;
    double length = 0;
    for (std::int32_t e : bar->SplitElements) length += lengthOf(e);
    r.selfWeight = Add(r.selfWeight, Scale({double(w.Factors[0]), double(w.Factors[1]),
                                            double(w.Factors[2])}, length));
  }
  return r;
}

void ExpectNear(const Vec& got, const Vec& want, double scale, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-9 * scale) << what << i;
}

TEST(ExampleModels, ElementLoadsAddUpCaseByCase) {
  struct Example {
    const char* file;
    std::size_t members, elements;
  };
  const Example examples[] = {{"portal-24m.vef", 4, 88},
                              {"portal-24m-crane.vef", 6, 132},
                              {"two-span-kn-cm.vef", 5, 110}};
  SetProgramDirOverride(VEK_BIN_DIR);
  const auto previous = SetCraneBeamSizing(&ComputeCraneBeams);
  for (const Example& e : examples) {
    SCOPED_TRACE(e.file);
    LoadLanguageTable(kTableEnglish);
    RecordingMessageSink sink;
    ExampleCopy copy(e.file);
    ASSERT_TRUE(OpenModelFile(copy.Path()));
    EXPECT_TRUE(sink.messages.empty());

    std::unique_ptr<TTructure> t;
    BuildAnalysisModel(Model(), t);
    BuildMembers(*t);
    DivideMembers(*t);
    MakeEndSections(*t, Model().IsDesignProblem);
    SetMemberKinds(*t);
    AssignEndSections(*t);
    BuildSections(*t);
    EXPECT_EQ(t->Members.size(), e.members);
    EXPECT_EQ(t->Frames.size(), e.elements);
    EXPECT_EQ(t->SectionChanges.size(), e.elements);
    ASSERT_EQ(t->Loads.size(), static_cast<std::size_t>(Model().LoadCaseCount));

    bool anyCraneLoad = false;
    for (int j = 1; j <= Model().LoadCaseCount; ++j) {
      SCOPED_TRACE("case " + std::to_string(j));
      const CaseTotals want = ModelTotals(j), got = ElementTotals(*t, j);
      const double scale = 1 + Norm(want.loads.F) + Norm(want.loads.M);
      ExpectNear(got.loads.F, want.loads.F, scale, "F");
      ExpectNear(got.loads.M, want.loads.M, scale, "M");
      ExpectNear(got.selfWeight, want.selfWeight, 1 + Norm(want.selfWeight), "self weight");
      EXPECT_GT(Norm(want.loads.F) + Norm(want.selfWeight), 0);  // every case loads the frame
      if (IsCraneCaseKind(Model().LoadCaseDefs[j].Kind) && Norm(want.loads.F) > 0)
        anyCraneLoad = true;
    }
    if (std::string(e.file) == "portal-24m-crane.vef") {
      EXPECT_TRUE(anyCraneLoad);
      EXPECT_EQ(t->CraneBeamJoints, (std::vector<std::int32_t>{3, 4}));
    }
  }
  SetCraneBeamSizing(previous);
  SetProgramDirOverride("");
}

}  // namespace
}  // namespace vek
