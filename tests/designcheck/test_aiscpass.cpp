// A whole design pass to the AISC codes on the portal fixture: the frame solver analyses it, the
// library's steps run in their order (combinations, design input, check, result files, section
// search), and the node result files and member check reports are looked at against the data
// model the combination steps left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/resultrecords.h"
#include "common/tcvn3.h"
#include "designcheck/datamodel.h"
#include "designcheck/designdriver.h"
#include "designcheck/runsteps.h"
#include "readers_support.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

namespace fs = std::filesystem;
using dctest::CopyFixture;
using dctest::ReadBytes;
using dctest::Replaced;
using dctest::ScratchDir;
using dctest::SolverLibrary;
using dctest::WriteBytes;

class AiscPassTest : public testing::TestWithParam<const char*> {
 protected:
  AiscPassTest() {
    fs::create_directory(dir_.Path() / "prog");
    SetProgramDirOverride(dir_.File("prog"));
  }
  ~AiscPassTest() override { SetProgramDirOverride(""); }
  ScratchDir dir_;
  RecordingMessageSink sink_;
};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST_P(AiscPassTest, PortalDesignedAndReported) {
  const std::string s2k = CopyFixture(dir_, "portal/portal.S2K", "portal.S2K");
  CopyFixture(dir_, "portal/portal.vef", "portal.vef");
  WriteBytes(dir_.File("portal.tat"),
             Replaced(ReadBytes(dctest::Fixture("portal/portal.tat")), "TCVN 4", GetParam()));
  WriteBytes(dir_.Path() / "prog" / kHandOverFile, dir_.File("portal.vef") + "\r\n");
  SolverLibrary solver;
  ASSERT_TRUE(solver.Loaded());
  ASSERT_TRUE(solver.Analyse(s2k));

  StepReadConfiguration();
  StepReadStructure();
  StepCombineMemberForces();
  StepCombineDisplacements();
  StepCombineReactions();
  StepReadDesignData();
  ASSERT_EQ(Lib.DesignCode, std::string(GetParam()) == "AISC-ASD 4" ? 2 : 3);
  StepDesignCheckMembers();
  // The displacement flags hold what their tests found: the largest combined Dx and Dy against
  // 2 and 3 cm.
  ASSERT_TRUE(Lib.DisplacementsCombined);
  const auto& drift = Lib.DisplacementExtremes;
  EXPECT_EQ(Lib.DxOk, std::max(std::fabs(drift[kDxMax].Dx), std::fabs(drift[kDxMin].Dx)) <= 0.02);
  EXPECT_EQ(Lib.DyOk, std::max(std::fabs(drift[kDyMax].Dy), std::fabs(drift[kDyMin].Dy)) <= 0.03);
  EXPECT_NE(drift[kDyMin].Dy, 0.0f);
  StepStoreResults();
  StepSearchSections();
  EXPECT_TRUE(sink_.messages.empty());
  ASSERT_TRUE(Lib.DataValid);

  // Every member is welded (TD=ITH) and after the search every designed position passes.
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i)
    EXPECT_EQ(Lib.Members[i].Positions[1].SectionKind, kSectionWelded);
  Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = true;
  DesignCheckAllMembers(1);
  EXPECT_TRUE(Lib.CapacityOk);
  EXPECT_TRUE(Lib.OverallStabilityOk);

  // The reports: two rafters of three stations (every station) and two columns (both ends).
  const std::string ktd = Tcvn3ToUtf8(ReadBytes(dir_.File("portal.ktd")));
  const std::string ktc = Tcvn3ToUtf8(ReadBytes(dir_.File("portal.ktc")));
  EXPECT_EQ(Count(ktd, "Ith("), 6u) << ktd;
  EXPECT_EQ(Count(ktc, "Ith("), 4u) << ktc;
  EXPECT_EQ(Count(ktd, "Tiêu chuẩn thiết kế AISC-"), 1u);
  EXPECT_NE(ktc.rfind("Kết thúc tính toán.\r\n"), std::string::npos);

  // The node records of each load case hold the displacements the readers took, in centimetres
  // (the model is in metres), for the corner nodes 1 to 5; the reactions as read.
  ASSERT_EQ(Lib.CornerNodes.Count(), 5u);
  for (int k = 1; k <= Lib.SchemeLoadCaseCount; ++k) {
    const auto c = rec::ReadRecordFile<TNodeResultRec>(dir_.File("portal.c" + std::to_string(k)));
    ASSERT_EQ(c.size(), 5u);
    for (std::size_t e = 0; e < c.size(); ++e) {
      const Knut& node = Lib.Nodes[KnutIndexByNumber(c[e].Number)];
      EXPECT_DOUBLE_EQ(c[e].Values[0], node.Cases[static_cast<std::size_t>(k)].Dx * 100.0);
      EXPECT_DOUBLE_EQ(c[e].Values[2], node.Cases[static_cast<std::size_t>(k)].Dy * 100.0);
    }
    const auto pl =
        rec::ReadRecordFile<TNodeResultRec>(dir_.File("portal.pl" + std::to_string(k)));
    ASSERT_EQ(pl.size(), 2u);
    EXPECT_EQ(pl[1].Number, 5);
    EXPECT_DOUBLE_EQ(pl[1].Values[2], Lib.Supports[2].Cases[static_cast<std::size_t>(k)].F3);
  }
  // The combined reaction report names the governing combination of every extreme.
  const std::string thp = ReadBytes(dir_.File("portal.thp"));
  for (std::size_t j = 1; j <= 2; ++j)
    for (int x = kF1Max; x <= kM2Min; ++x) {
      const std::string& name = Lib.Supports[j].Extremes[static_cast<std::size_t>(x)].Name;
      ASSERT_FALSE(name.empty());
      EXPECT_NE(thp.find(" " + name + ".\r\n"), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, AiscPassTest, testing::Values("AISC-ASD 4", "AISC-LRFD 4"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param).substr(5, 3) == "ASD" ? "Asd" : "Lrfd";
                         });

}  // namespace
}  // namespace vek::dc
