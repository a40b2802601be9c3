// The structure scheme reader and the solver output readers on the frames the analysis run
// writes, with the ".OUT" the frame solver really writes for them, and on hand-made output pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/textfile.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/runsteps.h"
#include "designcheck/schemereader.h"
#include "designcheck/solveroutput.h"
#include "readers_support.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

namespace fs = std::filesystem;
using dctest::CopyFixture;
using dctest::ExpectSingle;
using dctest::ScratchDir;
using dctest::SolverLibrary;
using dctest::WriteBytes;

// The model "<scratch>/<name>.vef" handed over as the run does; the program folder is "prog".
class SchemeTest : public testing::Test {
 protected:
  SchemeTest() {
    fs::create_directory(dir_.Path() / "prog");
    SetProgramDirOverride(dir_.File("prog"));
  }
  ~SchemeTest() override { SetProgramDirOverride(""); }
  // Copies the fixture's ".S2K" beside the model, hands the model over and runs steps 1 and 2.
  void ReadScheme(const std::string& fixtureS2k, const std::string& name) {
    s2k_ = CopyFixture(dir_, fixtureS2k, name + ".S2K");
    WriteBytes(dir_.Path() / "prog" / kHandOverFile, dir_.File(name + ".vef") + "\r\n");
    StepReadConfiguration();
    StepReadStructure();
  }
  ScratchDir dir_;
  RecordingMessageSink sink_;
  std::string s2k_;
};

TEST_F(SchemeTest, PortalAsTheRunWritesIt) {
  ReadScheme("portal/portal.S2K", "portal");
  EXPECT_EQ(Lib.StructureRead, 1);
  EXPECT_EQ(Lib.SchemeLoadCaseCount, 6);
  EXPECT_EQ(Lib.PositionCount, 5);
  EXPECT_EQ(Lib.ForceComponentCount, 3);
  EXPECT_TRUE(sink_.messages.empty());

  ASSERT_EQ(Lib.Nodes.Count(), 7u);
  const Knut& ridge = Lib.Nodes[3];
  EXPECT_EQ(ridge.Number, 3);
  EXPECT_EQ(ridge.X, 6.0);
  EXPECT_EQ(ridge.Z, 7.19999980926514);  // the vertical axis, as written
  EXPECT_EQ(ridge.Y, 0.0);

  ASSERT_EQ(Lib.Members.Count(), 6u);
  const int numbers[] = {1, 2, 5, 3, 6, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Lib.Members[i + 1].Number, numbers[i]);

  // Column 1: 6 m from joint 1 to joint 2, tapered from 0.3 to 0.6.
  const Kpt& column = Lib.Members[1];
  EXPECT_EQ(column.StartNode, 1);
  EXPECT_EQ(column.EndNode, 2);
  EXPECT_EQ(column.StationCount, 5);
  EXPECT_FLOAT_EQ(column.Length, 6.0f);
  const float x[] = {0, 1.5f, 3, 4.5f, 6};
  const float h[] = {0.3f, 0.375f, 0.45f, 0.525f, 0.6f};
  for (int p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    const PositionRec& pos = column.Positions[p];
    EXPECT_FLOAT_EQ(column.StationX[p], x[p - 1]);
    EXPECT_FLOAT_EQ(pos.h, h[p - 1]);
    EXPECT_FLOAT_EQ(pos.b, 0.2f);
    EXPECT_FLOAT_EQ(pos.tf, 0.01f);
    EXPECT_FLOAT_EQ(pos.tw, 0.006f);
    EXPECT_FLOAT_EQ(pos.SegmentLength, 6.0f);
    EXPECT_EQ(pos.SectionKind, kSectionWelded);
    EXPECT_EQ(pos.PositionTask, kTaskNone);
  }
  // Element 5, the upper half of the left rafter: joint 6 to the ridge, 0.45 to 0.3.
  const Kpt& rafter = Lib.Members[3];
  EXPECT_EQ(Lib.Nodes[rafter.StartNode].Number, 6);
  EXPECT_EQ(Lib.Nodes[rafter.EndNode].Number, 3);
  EXPECT_NEAR(rafter.Length, std::sqrt(9 + 0.36), 1e-6);
  EXPECT_FLOAT_EQ(rafter.Positions[1].h, 0.45f);
  EXPECT_FLOAT_EQ(rafter.Positions[3].h, 0.375f);
  EXPECT_FLOAT_EQ(rafter.Positions[5].h, 0.3f);
  EXPECT_FLOAT_EQ(rafter.Positions[4].b, 0.18f);
  // Column 4 is drawn from its base (joint 5) upward.
  EXPECT_EQ(Lib.Nodes[Lib.Members[6].StartNode].Number, 5);
  EXPECT_EQ(Lib.Nodes[Lib.Members[6].EndNode].Number, 4);
}

TEST_F(SchemeTest, MissingSolverInputShowsItsMessageOnce) {
  WriteBytes(dir_.Path() / "prog" / kHandOverFile, dir_.File("none.vef") + "\r\n");
  StepReadConfiguration();
  StepReadStructure();
  EXPECT_EQ(Lib.StructureRead, 0);
  EXPECT_EQ(Lib.Nodes.Count(), 0u);
  EXPECT_EQ(Lib.Members.Count(), 0u);
  EXPECT_EQ(sink_.messages, std::vector<std::string>{"Tệp tin " + dir_.File("none.S2K") +
                                                     " không thấy trên thư mục hiện hành..."});
}

// Comment lines ("C" first, or the solver's ";") inside the blocks are passed over; a comment that
// holds NAME is no load case.
TEST_F(SchemeTest, CommentLinesInsideTheBlocks) {
  std::string text = dctest::ReadBytes(dctest::Fixture("roundtrip/v1b.S2K"));
  text = dctest::Replaced(text, "JOINT\r\n", "JOINT\r\nC the column\r\n");
  text = dctest::Replaced(text, "FRAME SECTION\r\n", "FRAME SECTION\r\nC NAME=I9 SH=I T=-1\r\n");
  text = dctest::Replaced(text, "FRAME\r\n", "FRAME\r\n; 9  J=1,2  SEC=II9\r\n");
  text = dctest::Replaced(text, "LOAD\r\n", "LOAD\r\nC  NAME=LOADX\r\n");
  WriteBytes(dir_.File("c.S2K"), text);
  WriteBytes(dir_.Path() / "prog" / kHandOverFile, dir_.File("c.vef") + "\r\n");
  StepReadConfiguration();
  StepReadStructure();
  EXPECT_EQ(Lib.Nodes.Count(), 2u);
  ASSERT_EQ(Lib.Members.Count(), 1u);
  EXPECT_EQ(Lib.Members[1].Number, 1);
  EXPECT_EQ(Lib.SchemeLoadCaseCount, 2);
  EXPECT_FLOAT_EQ(Lib.Members[1].Positions[3].h, 0.4f);
}

TEST_F(SchemeTest, PortalOutputReadAsTheSolverComputedIt) {
  SolverLibrary solver;
  ASSERT_TRUE(solver.Loaded());
  ReadScheme("portal/portal.S2K", "portal");
  ASSERT_TRUE(solver.Analyse(s2k_));
  ASSERT_TRUE(fs::exists(Lib.OutPath));
  dctest::ExpectReadersMatchTheSolver(s2k_);
  EXPECT_TRUE(sink_.messages.empty());

  // The supports in file order: the fixed base, then the pinned base.
  ASSERT_EQ(Lib.Supports.Count(), 2u);
  EXPECT_EQ(Lib.Supports[1].Node, 1);
  EXPECT_EQ(Lib.Supports[2].Node, 5);
  // Live load (case 2): 0.3 T/m on four rafter elements of sqrt(3^2 + 0.6^2) m each; the two
  // vertical reactions carry it all, and the pinned base takes no moment (1e-6 relative).
  const double total = 0.3 * 4 * std::sqrt(9 + 0.36);
  EXPECT_NEAR(Lib.Supports[1].Cases[2].F3 + Lib.Supports[2].Cases[2].F3, total, 1e-6 * total);
  EXPECT_NEAR(Lib.Supports[1].Cases[2].F1 + Lib.Supports[2].Cases[2].F1, 0, 1e-6 * total);
  EXPECT_EQ(Lib.Supports[2].Cases[2].M2, 0.0f);
  // The settlement of case 6 shows at joint 5 as given.
  EXPECT_FLOAT_EQ(Lib.Nodes[5].Cases[6].Dy, -0.005f);
}

// The column and the frame with large joint numbers, a spring, releases and an empty case.
TEST_F(SchemeTest, SmallFramesOutputReadAsTheSolverComputedIt) {
  SolverLibrary solver;
  ASSERT_TRUE(solver.Loaded());
  for (const char* name : {"v1b", "v12"}) {
    SCOPED_TRACE(name);
    ReadScheme(std::string("roundtrip/") + name + ".S2K", name);
    ASSERT_TRUE(solver.Analyse(s2k_));
    dctest::ExpectReadersMatchTheSolver(s2k_);
  }
  // v12: the unconnected joint 20000 is no support; the spring support 10004 is.
  ASSERT_EQ(Lib.Supports.Count(), 2u);
  EXPECT_EQ(Lib.Supports[1].Node, 10001);
  EXPECT_EQ(Lib.Supports[2].Node, 10004);
  EXPECT_EQ(Lib.Nodes[KnutIndexByNumber(20000)].Cases[1].Dx, 0.0f);
  EXPECT_TRUE(sink_.messages.empty());
}

// Hand-made output pages for a scheme of nodes 1 and 2 and element 7 with two load cases.
class OutputPagesTest : public testing::Test {
 protected:
  OutputPagesTest() {
    ResetLibraryState();
    Lib.SchemeLoadCaseCount = 2;
    Lib.PositionCount = 5;
    for (int n : {1, 2}) Lib.Nodes.Add().Number = static_cast<std::int16_t>(n);
    Kpt& m = Lib.Members.Add();
    m.Number = 7;
    m.StationCount = 5;
    Lib.OutPath = dir_.File("frame.OUT");
  }
  void Write(const std::string& text) { WriteBytes(Lib.OutPath, text); }
  ScratchDir dir_;
};

std::string DataLine(double a, double b, double c = 0, double d = 0, double e = 0, double f = 0,
                     double g = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%16.7E%16.7E%16.7E%16.7E%16.7E%16.7E%16.7E\r\n", a, b, c, d, e,
                f, g);
  return buf;
}

TEST_F(OutputPagesTest, DisplacementLinesCountPerNodeAndPageBreaks) {
  Write(" J O I N T   D I S P L A C E M E N T S\r\n\r\n LOAD CASE LOAD1\r\n"
        "   JOINT  U1 U2 U3 R1 R2 R3\r\n"
        "       9   5 5 5 5 5 5\r\n"  // not a node: the line still counts
        "       2   1.0E+00 0 2.0E+00 0 3.0E+00 0\r\n"
        " PAGE 2\r\n skipped line\r\n"
        "       1   4.0E+00 0 5.0E+00 0 6.0E+00 0\r\n"  // taken as it stands after the break
        "       2   7.0E+00 0 8.0E+00 0 9.0E+00 0\r\n");
  ASSERT_TRUE(ReadJointDisplacements());
  EXPECT_EQ(Lib.Nodes[2].Cases[1].Dx, 1.0f);
  EXPECT_EQ(Lib.Nodes[2].Cases[1].Dy, 2.0f);
  EXPECT_EQ(Lib.Nodes[2].Cases[1].Rz, 3.0f);
  EXPECT_EQ(Lib.Nodes[1].Cases[1].Dx, 0.0f);  // its line in case 1 was the unknown joint 9
  EXPECT_EQ(Lib.Nodes[1].Cases[2].Dx, 4.0f);
  EXPECT_EQ(Lib.Nodes[2].Cases[2].Rz, 9.0f);

  // A page the scheme needs and the output lacks is a broken output, not one without values.
  RecordingMessageSink sink;
  Write("no displacements here\r\n");
  EXPECT_THROW(ReadJointDisplacements(), DesignInputError);
  Lib.SchemeLoadCaseCount = 0;  // nothing to read
  EXPECT_FALSE(ReadJointDisplacements());
}

TEST_F(OutputPagesTest, ReactionsOfLaterCasesAreTakenByPosition) {
  Write(" R E S T R A I N T   F O R C E S   ( R E A C T I O N S )\r\n\r\n LOAD CASE LOAD1\r\n"
        "\r\n   JOINT  F1\r\n\r\n\r\n"
        "       1   1 2 3 4 5 6\r\n"
        "       2   7 8 9 10 11 12\r\n"
        "\r\n LOAD CASE LOAD2\r\n\r\n   JOINT  F1\r\n\r\n"
        "       2   -7 -8 -9 -10 -11 -12\r\n"
        "       1   -1 -2 -3 -4 -5 -6\r\n");
  ASSERT_TRUE(ReadRestraintForces());
  ASSERT_EQ(Lib.Supports.Count(), 2u);
  EXPECT_EQ(Lib.Supports[1].Node, 1);
  EXPECT_EQ(Lib.Supports[1].Cases[1].M3, 6.0f);
  EXPECT_EQ(Lib.Supports[2].Cases[1].F1, 7.0f);
  // Case 2 lists joint 2 first: its values go to the first support.
  EXPECT_EQ(Lib.Supports[1].Cases[2].F1, -7.0f);
  EXPECT_EQ(Lib.Supports[2].Cases[2].M3, -6.0f);
}

TEST_F(OutputPagesTest, ElementHeadersAndDataLines) {
  std::string block;
  for (int k = 1; k <= 2; ++k) {
    block += "\r\n LOAD CASE LOAD" + std::to_string(k) + "   P  V2  V3  T  M2  M3\r\n";
    for (int s = 0; s < 5; ++s) block += DataLine(1.5 * s, 10 * k, k, 0.5, 0.25, 0.125, s + 10 * k);
  }
  Write(" F R A M E   E L E M E N T   F O R C E S\r\n"
        " ELEM 7 ================= LENGTH = 6.0E+00\r\n" + block +    // 17 "=": not a header
        " ELEM 7 =================== LENGTH = 6.0E+00\r\n" + block +  // 19 "="
        " ELEM 7 ================== TYPE = SHELL LENGTH = 6.0E+00\r\n" + block +
        " ELEM 8 ================== LENGTH = 6.0E+00\r\n" +  // no such member
        " ELEM 7 ================== LENGTH = 6.0E+00\r\n" + block);
  TextFile out;
  ASSERT_TRUE(out.Open(Lib.OutPath));
  std::uint16_t index = 99;
  ASSERT_TRUE(ReadNextElementForces(out, index));
  EXPECT_EQ(index, 0);  // element 8 names no member
  ASSERT_TRUE(ReadNextElementForces(out, index));
  ASSERT_EQ(index, 1);
  const Kpt& m = Lib.Members[1];
  for (int k = 1; k <= 2; ++k)
    for (int s = 1; s <= 5; ++s) {
      SCOPED_TRACE(testing::Message() << k << " " << s);
      const ForceVec& v = m.CaseForces[s][k];
      EXPECT_EQ(v[kQ], static_cast<float>(k));             // V2
      EXPECT_EQ(v[kM], static_cast<float>(s - 1 + 10 * k));  // M3
      EXPECT_EQ(v[kN], static_cast<float>(10 * k));        // P
      EXPECT_EQ(v[4], 0.5f);                               // V3
      EXPECT_EQ(v[5], 0.125f);                             // M2
      EXPECT_EQ(v[6], 0.25f);                              // T
      EXPECT_EQ(Lib.Element.StationPos[s], 1.5 * (s - 1));
    }
  EXPECT_EQ(Lib.Element.MemberNumber, 7);
  EXPECT_FALSE(ReadNextElementForces(out, index));
}

}  // namespace
}  // namespace vek::dc
