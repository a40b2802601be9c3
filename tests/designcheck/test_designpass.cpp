// A whole design pass on the example models: the run's first preparation writes the solver input
// and the design input, the frame solver analyses the frame, and the library's steps run in
// their order in this process, so the members can be looked at afterwards: every designed
// position ends with a section that satisfies TCVN 5575 and has plausible proportions.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/designdriver.h"
#include "designcheck/runsteps.h"
#include "designcheck/units.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "model/windpressure.h"
#include "run/buildmodel.h"
#include "run/passprep.h"
#include "scratchdir.h"
#include "tests/support/solverlibrary.h"

namespace vek::dc {
namespace {

namespace fs = std::filesystem;
using dctest::ScratchDir;
using dctest::ReadBytes;
using dctest::WriteBytes;

using FrameSolver = testsupport::SolverLibrary;

class DesignPass : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    SetProgramDirOverride(VEK_BIN_DIR);  // effective-length and crane tables
    previous_ = SetCraneBeamSizing(&ComputeCraneBeams);
    LoadLanguageTable(kTableEnglish);
  }
  void TearDown() override {
    SetCraneBeamSizing(previous_);
    SetProgramDirOverride("");
  }
  CraneBeamSizing previous_ = nullptr;
};

// The designed positions of the members: columns at their ends, beams everywhere.
template <class F>
void ForDesignedPositions(F f) {
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    Kpt& m = Lib.Members[i];
    const bool column = m.MemberKind != kMemberBeam;
    for (int pos = 1; pos <= Lib.PositionCount; ++pos) {
      if (column && pos != 1 && pos != Lib.PositionCount) continue;
      if (m.Positions[pos].PositionTask == kTaskDesign) f(m, pos);
    }
  }
}

std::string Where(const Kpt& m, int pos) {
  return "member " + std::to_string(m.Number) + " position " + std::to_string(pos);
}

// One pass on a copy of the example; `stability` gives the model's analysis words the overall and
// local stability checks (as the examples ship) or leaves both out.
void RunExamplePass(const ScratchDir& dir, const std::string& name, bool stability,
                    OneBasedList<Kpt>& given, bool pinnedBases = false) {
  const std::string path = dir.File(name);
  std::string text = ReadBytes(fs::path(VEK_EXAMPLES_DIR) / name);
  if (pinnedBases) {
    const auto fixed = text.find("BIENC=111111");
    ASSERT_NE(fixed, std::string::npos);
    text.replace(fixed, 12, "BIENC=111000");
  }
  const auto at = text.find("PHANTICH=");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find(' ', at) - at,
               stability ? "PHANTICH=TH,TK,ODTT,ODCB" : "PHANTICH=TH,TK");
  WriteBytes(path, text);
  ASSERT_TRUE(OpenModelFile(path));
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  PrepareAnalysisFiles(*t, path);
  ASSERT_TRUE(FrameSolver().Analyse(Companion(path, ".s2k")));

  // The library finds the model through "vekin.sys" in its program folder.
  fs::create_directory(dir.Path() / "prog");
  WriteBytes(dir.Path() / "prog" / kHandOverFile, path + "\r\n");
  SetProgramDirOverride(dir.File("prog"));
  StepReadConfiguration();
  StepReadStructure();
  StepCombineMemberForces();
  StepCombineDisplacements();
  StepCombineReactions();
  StepReadDesignData();
  given = Lib.Members;  // the sections the run started from
  StepDesignCheckMembers();
  StepStoreResults();
  StepSearchSections();
  ASSERT_TRUE(Lib.DataValid);
  ASSERT_EQ(Lib.DesignCode, 1);
  EXPECT_EQ(Lib.CheckOverallBeams, stability);
  EXPECT_EQ(Lib.CheckLocalColumns, stability);
}

void ExpectPlausibleWeldedSection(const PositionRec& p) {
  const double metre = units::LengthConversionFactor(units::kLengthM, Lib.LengthUnitCode);
  EXPECT_GE(p.h, 0.15 * metre);
  EXPECT_LE(p.h, 2.0 * metre);
  EXPECT_GE(p.b, 0.1 * metre);
  EXPECT_LE(p.b, p.h);
  EXPECT_GE(p.tf, 0.004 * metre);
  EXPECT_LE(p.tf, 0.04 * metre);
  EXPECT_GE(p.tw, 0.003 * metre);
  EXPECT_LE(p.hw / p.tw, 5.5 * std::sqrt(p.E / p.R));
}

void DesignExample(const std::string& name, bool stability) {
  ScratchDir dir;  // also the current folder: the steel tables land here
  RecordingMessageSink messages;
  OneBasedList<Kpt> given;
  RunExamplePass(dir, name, stability, given);
  for (const std::string& m : messages.messages) ADD_FAILURE() << m;
  ASSERT_TRUE(Lib.IsDesignRun);

  // The combined forces reach every designed position, and the search only ever enlarges a
  // section, except a column's flange, which may narrow to the least width its force sets need,
  // never below 0.35 of its depth.
  int designed = 0;
  ForDesignedPositions([&](const Kpt& m, int pos) {
    SCOPED_TRACE(Where(m, pos));
    ++designed;
    const PositionRec& p = m.Positions[pos];
    const PositionRec& before = given[KptIndexByNumber(m.Number)].Positions[pos];
    EXPECT_GT(m.ValueA[pos], 0);
    EXPECT_GE(p.h, before.h);
    if (m.MemberKind == kMemberBeam || p.b >= before.b)
      EXPECT_GE(p.b, before.b);
    else
      EXPECT_GE(p.b, 0.35 * p.h - 0.0005 * units::LengthConversionFactor(units::kLengthM,
                                                                        Lib.LengthUnitCode));
    EXPECT_GE(p.tw, before.tw);
  });
  EXPECT_GT(designed, 0);

  // The following passes, on the forces of this one, check the sections found and search again
  // where they fail, until the frame is accepted (capacity, and the stability checks the model
  // asks for); every section then satisfies TCVN 5575 with welded proportions of a portal frame.
  bool accepted = false;
  for (int pass = 2; pass <= 20 && !accepted; ++pass) {
    Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = true;
    DesignCheckAllMembers(1);
    accepted = Lib.CapacityOk && (Lib.OverallStabilityOk || !stability) &&
               (Lib.LocalStabilityOk || !stability);
    if (!accepted) StepSearchSections();
  }
  EXPECT_TRUE(accepted);
  ForDesignedPositions([&](const Kpt& m, int pos) {
    SCOPED_TRACE(Where(m, pos));
    const PositionRec& p = m.Positions[pos];
    EXPECT_EQ(p.AllChecksMark, 1);
    EXPECT_EQ(p.StrengthMark, 1);
    EXPECT_LE(m.ValueA[pos], 1.15 * p.R);  // the reduced stress of a web may reach 1.15 R
    EXPECT_LE(m.ValueB[pos], p.Rc);
    if (stability) {
      EXPECT_EQ(p.OverallMark, 1);
      EXPECT_EQ(p.WebMark, 1);
      EXPECT_EQ(p.FlangeMark, 1);
    }
    ExpectPlausibleWeldedSection(p);
  });
}

// A check problem: the pass checks the given sections once, changes none of them, and its flags
// are those of the position marks.
void CheckExample(const std::string& name, bool stability) {
  ScratchDir dir;
  RecordingMessageSink messages;
  OneBasedList<Kpt> given;
  RunExamplePass(dir, name, stability, given);
  for (const std::string& m : messages.messages) ADD_FAILURE() << m;
  ASSERT_FALSE(Lib.IsDesignRun);
  bool capacity = true, local = true;
  int checked = 0;
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    const bool column = m.MemberKind != kMemberBeam;
    for (int pos = 1; pos <= Lib.PositionCount; ++pos) {
      if (column && pos != 1 && pos != Lib.PositionCount) continue;
      const PositionRec& p = m.Positions[pos];
      if (p.PositionTask != kTaskCheck) continue;
      SCOPED_TRACE(Where(m, pos));
      ++checked;
      const PositionRec& before = given[i].Positions[pos];
      EXPECT_EQ(p.h, before.h);
      EXPECT_EQ(p.b, before.b);
      EXPECT_EQ(p.tf, before.tf);
      EXPECT_EQ(p.tw, before.tw);
      EXPECT_GT(m.ValueA[pos], 0);
      ExpectPlausibleWeldedSection(p);
      capacity = capacity && p.StrengthMark;
      local = local && p.WebMark && p.FlangeMark;
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(Lib.CapacityOk, capacity);
  EXPECT_EQ(Lib.LocalStabilityOk, local);
}

TEST_P(DesignPass, WithoutStabilityChecks) {
  const std::string name = GetParam();
  if (name == "two-span-kn-cm.vef")
    CheckExample(name, false);
  else
    DesignExample(name, false);
}

// As the examples ship: with the overall and local stability checks.
TEST_P(DesignPass, WithStabilityChecks) {
  const std::string name = GetParam();
  if (name == "two-span-kn-cm.vef")
    CheckExample(name, true);
  else
    DesignExample(name, true);
}

// The portal example under dead load and wind from the left (cases 1 and 3) lifts its windward
// base. Wind after TCVN 2737-95, zone II-B (W0 95 daN/m2), terrain B, load factor 1.2, frames at
// 6 m: q = 1.2 x 0.095 x k(z) x c x 6 T/m, k(z) = 1.844 (z/300)^0.18 and k = k(3 m) = 0.8049 below
// 3 m, so the windward column's foot takes 1.2 x 0.095 x 0.8049 x 0.8 x 6 = 0.4405 T/m. The roof
// suction (c 0.6 windward, 0.4 leeward) lifts the roof by 7.90 T in all; with the walls (0.8
// toward, 0.5 away) the moments about the leeward base give the windward base
// V = -5.227 T in case 3 (and the leeward base -2.670 T: 7.897 T up in all). Dead load: each base
// of the symmetric frame carries half of case 1, the roof's 0.1 T/m on 2 x 12.06 m of rafter
// (1.206 T) and half the self weight (1.1 x 7.85 T/m3 of the sections run, 0.60 T): 1.80 T. The
// combination (1,3) leaves -3.43 T, an uplift (about -3.3 T with lighter sections; the examples
// once pressed the roof down: +5.26 T).
TEST_F(DesignPass, PortalExampleLiftsItsWindwardBaseUnderDeadLoadAndWind) {
  ScratchDir dir;
  RecordingMessageSink messages;
  OneBasedList<Kpt> given;
  // On pinned bases (the example stands on fixed ones) the vertical reactions follow from
  // the moments about the other base alone.
  RunExamplePass(dir, "portal-24m.vef", false, given, true);
  // The foot of the windward column at k(3 m).
  const TGraphLine& column = Model().Bars[BarIndexByNumber(1)];
  TBarLoad profile;
  ComputeBarWindLoad(column, 3, 1, profile);
  EXPECT_NEAR(profile.Val1, 1.2 * 0.095 * 0.8049352 * 0.8 * 6, 1e-6);
  EXPECT_NEAR(profile.Val2, 1.2 * 0.095 * 1.844 * std::pow(7.5 / 300, 0.18) * 0.8 * 6, 1e-6);

  ASSERT_EQ(Lib.Supports.Count(), 2u);
  const Kpls& windward = Lib.Supports[1];
  const Kpls& leeward = Lib.Supports[2];
  ASSERT_EQ(windward.Node, 1);
  const double dead = windward.Cases[1].F3, wind = windward.Cases[3].F3;
  EXPECT_NEAR(wind, -5.227, 0.005);
  EXPECT_NEAR(wind + leeward.Cases[3].F3, -7.897, 0.005);
  // Symmetric under dead load: each base half of the whole, the roof's share and the steel's.
  EXPECT_NEAR(dead, leeward.Cases[1].F3, 1e-3);
  EXPECT_GT(dead, 1.206);
  EXPECT_NEAR(dead, 1.80, 0.02);
  EXPECT_NEAR(dead + wind, -3.43, 0.02);
  // The combination (1,3) is the windward base's least vertical reaction.
  const KPhanLuc& least = windward.Extremes[kF3Min];
  EXPECT_EQ(least.Name, "1,3");
  EXPECT_NEAR(least.F3, dead + wind, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Examples, DesignPass,
                         testing::Values("portal-24m.vef", "portal-24m-crane.vef",
                                         "two-span-kn-cm.vef"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           std::string n = param.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace vek::dc
