// The readers on the files of the example models: the run's first preparation writes the solver
// input and the design input, the frame solver (loaded by name, as the run loads it) writes its
// output, and what the library reads is compared with what the solver computes and with the
// analysis model the files were written from.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "designcheck/datamodel.h"
#include "designcheck/designinput.h"
#include "designcheck/runsteps.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/modelfile.h"
#include "readers_support.h"
#include "run/buildmodel.h"
#include "run/passprep.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

namespace fs = std::filesystem;
using dctest::ReadBytes;
using dctest::ScratchDir;
using dctest::WriteBytes;

class ExampleReaders : public testing::TestWithParam<const char*> {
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

TEST_P(ExampleReaders, ReadAsWrittenAndComputed) {
  ScratchDir dir;  // also the current folder
  RecordingMessageSink messages;
  const std::string path = dir.File(GetParam());
  WriteBytes(path, ReadBytes(fs::path(VEK_EXAMPLES_DIR) / GetParam()));
  ASSERT_TRUE(OpenModelFile(path));
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  PrepareAnalysisFiles(*t, path);
  const std::string s2k = Companion(path, ".s2k");
  dctest::SolverLibrary solver;
  ASSERT_TRUE(solver.Analyse(s2k));

  fs::create_directory(dir.Path() / "prog");
  WriteBytes(dir.Path() / "prog" / kHandOverFile, path + "\r\n");
  SetProgramDirOverride(dir.File("prog"));
  StepReadConfiguration();
  StepReadStructure();
  ASSERT_EQ(Lib.StructureRead, 1);
  EXPECT_EQ(Lib.PositionCount, 5);

  // The scheme is the analysis model: its joints (the library's second coordinate is Z), its
  // elements with their end joints and lengths, its load cases.
  ASSERT_EQ(Lib.Nodes.Count(), t->Joints.size());
  for (std::size_t j = 0; j < t->Joints.size(); ++j) {
    const Knut& n = Lib.Nodes[j + 1];
    EXPECT_EQ(n.Number, t->Joints[j].Number);
    const double x = static_cast<double>(t->Joints[j].Coords[0]);
    const double z = static_cast<double>(t->Joints[j].Coords[2]);
    EXPECT_NEAR(n.X, x, 1e-12 * (1 + std::fabs(x)));  // written with 15 digits
    EXPECT_NEAR(n.Z, z, 1e-12 * (1 + std::fabs(z)));
  }
  ASSERT_EQ(Lib.Members.Count(), t->Frames.size());
  for (std::size_t e = 0; e < t->Frames.size(); ++e) {
    const Kpt& m = Lib.Members[e + 1];
    EXPECT_EQ(m.Number, t->Frames[e].Number);
    EXPECT_EQ(Lib.Nodes[m.StartNode].Number, t->Frames[e].StartJoint);
    EXPECT_EQ(Lib.Nodes[m.EndNode].Number, t->Frames[e].EndJoint);
    for (int p = 1; p <= 5; ++p) EXPECT_GT(m.Positions[p].h, 0) << m.Number;
  }
  EXPECT_EQ(Lib.SchemeLoadCaseCount, t->Loads.size());

  // The solver output, page by page, as the solver computed it.
  dctest::ExpectReadersMatchTheSolver(s2k);

  // The design input: every element is treated with its section and material, and the bars
  // hold every element once.
  StepReadDesignData();
  CheckSectionData();
  EXPECT_TRUE(Lib.DataValid);
  EXPECT_EQ(Lib.BeamCount + Lib.ColumnCount, Lib.Members.Count());
  std::size_t elements = 0;
  for (std::size_t c = 1; c <= Lib.ContinuousMembers.Count(); ++c)
    elements += Lib.ContinuousMembers[c].ElementCount;
  EXPECT_EQ(elements, Lib.Members.Count());
  std::size_t bars = 0;  // one KET CAU line per bar of the analysis model
  for (const TFrame& f : t->Frames) bars += f.SplitElements.empty() ? 0 : 1;
  EXPECT_EQ(Lib.ContinuousMembers.Count(), bars);
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i)
    for (int p = 1; p <= 5; ++p)
      EXPECT_NE(Lib.Members[i].Positions[p].PositionTask, kTaskNone) << Lib.Members[i].Number;
  for (const std::string& m : messages.messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleReaders,
                         testing::Values("portal-24m.vef", "portal-24m-crane.vef",
                                         "two-span-kn-cm.vef"));

}  // namespace
}  // namespace vek::dc
