// Every detail code from a frame that fits it: the calculation sizes it, the conversion writes its
// four data lines, and the drawing library's reader finds each value where the type's record
// keeps it (one row per code).
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "abi/vekslvlkdll.h"
#include "common/jointrecord.h"
#include "drawing/connectiondata.h"
#include "tests/platform/connection/conncases.h"

namespace vek {
namespace {

using namespace testsupport;

// A record's value by its name (common/jointrecord.h).
long long V(const TConjunction& r, std::string_view name) {
  return std::stoll(jointrecord::ValueOf(r, name));
}
// The ribs' t b l h_r closing the record.
void ExpectRibs(const dwg::StepRibFields& ribs, const TConjunction& r) {
  EXPECT_GT(ribs.Thickness, 0);
  EXPECT_EQ(ribs.Thickness, V(r, "tr"));
  EXPECT_EQ(ribs.Width, V(r, "br"));
  EXPECT_EQ(ribs.Length, V(r, "lr"));
  EXPECT_EQ(ribs.Weld, V(r, "hr"));
}

// The column's web that the stiffeners weld to, closing the record (types 7 to 10, 17).
void ExpectColumnWeb(int web, const TConjunction& r) {
  EXPECT_GT(web, 0);
  EXPECT_EQ(web, V(r, "twC"));
}

struct TypeCase {
  const char* name;
  FrameCase frame;
  int node;
  std::function<void(const dwg::DrawingModel&, const TConjunction&)> check;
};

const SixSets kBeam = {{{3, 12, 2}, {-1, -4, 1}, {2.5, 14, 2}, {-2, -9, 1}, {3, 11, 2.5},
                        {-2, -9, 1}}};
const SixSets kColumnTop = {{{2, -8, 5}, {-1, 4, 2}, {-1.5, 6, 3}, {2, -9, 5}, {2, -9, 5},
                             {-1, 4, 2}}};
const std::array<double, 4> kI400 = {400, 200, 8, 10}, kI500 = {500, 200, 8, 12};

FrameCase Typed(FrameCase f, int node, int code) {
  f.types = {{node, code}};
  return f;
}

// A stepped column (lower 1-2, upper 2-3) with a beam from node 2.
FrameCase SteppedColumn() {
  FrameCase f;
  f.nodes = {{1, 0, 0}, {2, 0, 5}, {3, 0, 7}, {4, 12, 5.6}};
  f.bars = {{1, 1, 2}, {2, 2, 3}, {3, 2, 4}};
  f.members = {{1, kI500, kI500, {}}, {2, kI400, kI400, {}}, {3, kI400, kI400, {{1, kBeam}}}};
  return f;
}

// A column 1-2 with a beam to each side, and a column above for the continuous case.
FrameCase ColumnTop(bool above) {
  FrameCase f;
  f.nodes = {{1, 12, 0}, {2, 12, 7}, {3, 0, 6.4}, {4, 24, 6.4}};
  f.bars = {{1, 1, 2}, {2, 3, 2}, {3, 2, 4}};
  f.members = {{1, kI500, kI500, {}},
               {2, kI400, kI400, {{3, Negated(kBeam)}}},
               {3, kI400, kI400, {{1, kBeam}}}};
  if (above) {
    f.nodes.push_back({5, 12, 9});
    f.bars.push_back({4, 2, 5});
    f.members.push_back({4, kI400, kI400, {}});
  }
  return f;
}

// A continuous sloped member 1-2-3 with a strut 4-2 under it.
FrameCase UnderChord() {
  FrameCase f;
  f.nodes = {{1, 0, 6}, {2, 12, 7.2}, {3, 24, 8.4}, {4, 12, 0}};
  f.bars = {{1, 1, 2}, {2, 2, 3}, {3, 4, 2}};
  f.members = {{1, kI400, kI400, {}}, {2, kI400, kI400, {}}, {3, kI400, kI400, {{3, kColumnTop}}}};
  return f;
}

FrameCase TwoBrackets() {
  FrameCase f = BracketCase();
  f.craneBeams =
      "DAMCAUTRUC\r\n1  DMAX=35  DMIN=10  TMAX=1.2  LECHTAM=0.75  DAMDOC=0.3,0.6,0.014,0.008\r\n"
      "2  DMAX=20  DMIN=10  TMAX=1.2  LECHTAM=0.75  DAMDOC=0.25,0.5,0.012,0.008\r\n"
      "VITRIDAM\r\n6  KIEU=1,2";
  return f;
}

TEST(EveryDetailCode, SizedConvertedAndReadWhereTheDrawingKeepsIt) {
  const TypeCase cases[] = {
      {"1", Typed(RidgeCase(), 3, 1), 3,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type1.size(), 1u);
         const auto& d = m.Details.Type1[0];
         EXPECT_EQ(d.PlateWidth, V(r, "b"));
         EXPECT_EQ(d.PlateLength, V(r, "hp") + 2 * V(r, "cL"));
         EXPECT_EQ(d.MemberDepth, V(r, "hp"));
         EXPECT_EQ(d.PlateThickness, V(r, "t"));
         EXPECT_EQ(d.WebThickness, V(r, "tw1"));
       }},
      {"4", Typed(KneeCase(), 4, 4), 4,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type4.size(), 1u);
         const auto& d = m.Details.Type4[0];
         EXPECT_EQ("L" + std::to_string(d.AngleLeg) + "x" + std::to_string(d.AngleThickness),
                   jointrecord::ValueOf(r, "ang"));
         EXPECT_EQ(d.AngleEdgeDistance, V(r, "ea"));
         EXPECT_EQ(d.PlateThickness, V(r, "t"));
         EXPECT_EQ(d.PlateLength, V(r, "h") + 2 * V(r, "cL"));
         EXPECT_EQ(d.JointHeight, V(r, "H1"));
         EXPECT_EQ(d.PlateWidth, V(r, "b"));
       }},
      {"5", Typed(KneeCase(), 4, 5), 4,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type5.size(), 1u);
         const auto& d = m.Details.Type5[0];
         EXPECT_EQ(d.BoltsPerRow, V(r, "n"));
         EXPECT_EQ(d.BoltDiameter, V(r, "d"));
         EXPECT_EQ(d.BoltEdgeDistance, V(r, "eb"));
         EXPECT_EQ(d.BoltGauge, V(r, "g"));
         EXPECT_EQ(d.PlateThickness, V(r, "t"));
         EXPECT_EQ(d.JointHeight, V(r, "H1"));
       }},
      {"6", Typed(KneeCase(), 4, 6), 4,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type6.size(), 1u);
         const auto& d = m.Details.Type6[0];
         EXPECT_EQ(d.JointHeight, V(r, "H1"));
         EXPECT_EQ(d.PlateThickness, V(r, "t"));
         EXPECT_EQ(d.PlateLength, V(r, "h") + 2 * V(r, "cL"));
       }},
      {"7", Typed(SteppedColumn(), 2, 7), 2,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type7.size(), 1u);
         const auto& d = m.Details.Type7[0];
         EXPECT_EQ(d.BoltsPerRow, V(r, "n"));
         EXPECT_EQ(d.MemberDepth, V(r, "hp"));
         EXPECT_EQ(d.PlateThickness, V(r, "t"));
         EXPECT_EQ(d.PlateWidth, V(r, "b"));
         EXPECT_EQ(d.PlateLength, V(r, "hp") + 2 * V(r, "cL"));
         EXPECT_EQ(d.StiffenerThickness, V(r, "ts"));
         EXPECT_EQ(d.LowerDepth, V(r, "hL"));
         EXPECT_EQ(d.UpperDepth, V(r, "hU"));
         // The bearing ribs under the upper flanges (the column steps 50 mm each side) and the
         // lower column's web close the record and are read where the record keeps them.
         ExpectRibs(d.Ribs, r);
         ExpectColumnWeb(d.ColumnWebThickness, r);
       }},
      {"8", Typed(SteppedColumn(), 2, 8), 2,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type8.size(), 1u);
         const auto& d = m.Details.Type8[0];
         EXPECT_EQ(d.BeamDepth, V(r, "h"));
         EXPECT_EQ(d.AngleEndDistance, V(r, "e"));
         EXPECT_EQ(d.FlangePlateThickness, V(r, "tp"));
         EXPECT_EQ(d.StiffenerThickness, V(r, "ts"));
         EXPECT_EQ(d.FlangePlateLength, V(r, "Lp"));
         // The flange plates as wide as the calculation makes them: within the column's flange
         // (the last of the extras; the web leg, the bearing ribs and the lower web follow).
         EXPECT_EQ(d.FlangePlateWidth, V(r, "bp"));
         EXPECT_LE(d.FlangePlateWidth, 200);
         // The bearing ribs under the upper flanges (the column steps 50 mm each side) and the
         // lower column's web close the record and are read where the record keeps them.
         ExpectRibs(d.Ribs, r);
         ExpectColumnWeb(d.ColumnWebThickness, r);
       }},
      {"9", Typed(SteppedColumn(), 2, 9), 2,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type9.size(), 1u);
         const auto& d = m.Details.Type9[0];
         EXPECT_EQ(d.BoltsPerRow, V(r, "n"));
         EXPECT_EQ(d.BoltDiameter, V(r, "d"));
         EXPECT_EQ(d.BoltEdgeDistance, V(r, "eb"));
         EXPECT_EQ(d.BoltGauge, V(r, "gb"));
         EXPECT_EQ(d.FlangePlateThickness, V(r, "tp"));
         EXPECT_EQ(d.FlangePlateWidth, V(r, "bp"));
         EXPECT_LE(d.FlangePlateWidth, 200);
         // The bearing ribs under the upper flanges (the column steps 50 mm each side) and the
         // lower column's web close the record and are read where the record keeps them.
         ExpectRibs(d.Ribs, r);
         ExpectColumnWeb(d.ColumnWebThickness, r);
       }},
      {"10", Typed(ColumnTop(false), 2, 10), 2,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type10.size(), 1u);
         const auto& d = m.Details.Type10[0];
         EXPECT_EQ(d.Bolts.BoltsPerRow1, V(r, "n1"));
         EXPECT_EQ(d.Bolts.BoltDiameter2, V(r, "d2"));
         EXPECT_EQ(d.Plates.MemberDepth1, V(r, "h1"));
         EXPECT_EQ(d.Plates.PlateThickness2, V(r, "t2"));
         EXPECT_EQ(d.Plates.PlateLength1, V(r, "h1") + 2 * V(r, "cL1"));
         EXPECT_EQ(d.Plates.StiffenerThickness, V(r, "ts"));
         ExpectColumnWeb(d.ColumnWebThickness, r);
       }},
      {"13", Typed(UnderChord(), 2, 13), 2,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type13.size(), 1u);
         const auto& d = m.Details.Type13[0];
         EXPECT_EQ(d.BoltsPerRow, V(r, "n"));
         EXPECT_EQ(d.MemberDepth, V(r, "hp"));
         EXPECT_EQ(d.PlateThickness, V(r, "t"));
         EXPECT_EQ(d.UpperMemberDepth, V(r, "dU"));
       }},
      {"17", Typed(ColumnTop(true), 2, 17), 2,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type17.size(), 1u);
         const auto& d = m.Details.Type17[0];
         EXPECT_EQ(d.Bolts.BoltsPerRow2, V(r, "n2"));
         EXPECT_EQ(d.Plates.PlateWidth2, V(r, "b2"));
         EXPECT_EQ(d.LowerFlangeThickness, V(r, "tCB"));
         ExpectColumnWeb(d.ColumnWebThickness, r);
       }},
      {"21", TwoBrackets(), 6,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type21.size(), 1u);
         const auto& d = m.Details.Type21[0];
         EXPECT_EQ(d.TopPlateThickness, V(r, "tp"));
         EXPECT_EQ(d.RightBeamWidth, V(r, "bb"));
         EXPECT_EQ(d.BracketWidth, V(r, "B"));
         EXPECT_EQ(d.LeftBeamWidth, V(r, "bb2"));
         EXPECT_EQ(d.BracketWebThickness, std::max(V(r, "tw5"), V(r, "tw18")));
         EXPECT_EQ(d.StiffenerThickness, std::max(V(r, "ts5"), V(r, "ts18")));
       }},
      {"23", Typed(PinnedBaseCase(), 1, 23), 1,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type23.size(), 1u);
         const auto& d = m.Details.Type23[0];
         EXPECT_EQ(d.BasePlateLength, V(r, "L"));
         EXPECT_EQ(d.BasePlateThickness, V(r, "t"));
         EXPECT_EQ(d.AnchorBoltDiameter, V(r, "d"));
         EXPECT_EQ(d.HoleDiameter, V(r, "d") + 6);
         EXPECT_EQ(d.BoltSpacing, V(r, "c"));
       }},
      {"25", Typed(FixedBaseCase(), 5, 25), 5,
       [](const dwg::DrawingModel& m, const TConjunction& r) {
         ASSERT_EQ(m.Details.Type25.size(), 1u);
         const auto& d = m.Details.Type25[0];
         EXPECT_EQ(d.TraverseHeight, V(r, "HT"));
         EXPECT_EQ(d.BasePlateWidth, V(r, "B"));
         EXPECT_EQ(d.GussetHeight, V(r, "hg"));
         EXPECT_EQ(d.ChairPlateThickness, V(r, "tc"));
         EXPECT_EQ(d.BoltSpacing, V(r, "c"));
         // The traverses are designed 2 x_b + tc = L + 4 d + tc long (x_b = L / 2 + 2 d); the
         // record keeps the foundation's length, 300 more, which the drawing takes as the
         // pedestal's width.
         EXPECT_EQ(V(r, "P"), V(r, "L") + 4 * V(r, "d") + V(r, "tc") + 300);
         EXPECT_EQ(d.PedestalWidth, V(r, "P"));
       }},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteRunFiles(dir, c.frame);
    RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    EXPECT_EQ(r.Node, c.node);
    EXPECT_EQ(r.Text.find("KHONG TINH"), std::string::npos) << r.Text;
    {
      namespace conv = abi::vekslvlkdll;
      LoadedLibrary lib(conv::kLibrary, dir.Path().string());
      lib.Entry<conv::StepFn>(conv::kAssignFiles)();
      ASSERT_EQ(lib.Entry<conv::ResultFn>(conv::kRead)(), 1);
      ASSERT_EQ(lib.Entry<conv::ResultFn>(conv::kConvert)(), 1);
      EXPECT_TRUE(lib.messages.empty()) << lib.messages.front();
    }
    dwg::DrawingModel m;
    dwg::ReadConnectionRecords(m, dir.File("frame.lke"));
    EXPECT_EQ(m.ConnectionCount, 1);
    c.check(m, r);
  }
}

// A member welded to its carrier (16) is sized, but has no detail: the drawing leaves it out and
// says so.
TEST(EveryDetailCode, WeldedMemberIsSizedButNotDrawn) {
  FrameCase f;
  f.nodes = {{1, 0, 0}, {2, 0, 6}, {3, 6, 6.6}};
  f.bars = {{1, 1, 2}, {2, 2, 3}};
  f.types = {{2, 16}};
  f.members = {{1, kI500, kI500, {}}, {2, kI400, kI400, {{1, kBeam}}}};
  ScratchDir dir;
  WriteRunFiles(dir, f);
  RunConnections(dir);
  const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
  ASSERT_EQ(con.Records.size(), 1u);
  EXPECT_EQ(con.Records[0].TypeCode, 16);
  EXPECT_EQ(con.Records[0].Text.find("KHONG TINH"), std::string::npos) << con.Records[0].Text;
  EXPECT_EQ(con.Records[0].Values.at(0), "402");  // the member's depth on the column's face
  namespace conv = abi::vekslvlkdll;
  LoadedLibrary lib(conv::kLibrary, dir.Path().string());
  lib.Entry<conv::StepFn>(conv::kAssignFiles)();
  ASSERT_EQ(lib.Entry<conv::ResultFn>(conv::kRead)(), 1);
  ASSERT_EQ(lib.Entry<conv::ResultFn>(conv::kConvert)(), 1);
  EXPECT_EQ(lib.messages,
            std::vector<std::string>{"#18621:Không vẽ chi tiết liên kết tại nút: 2 (16: {#18668})"});
  EXPECT_EQ(Lines(ReadBytes(dir.File("frame.lke"))).at(3), "0");
}

}  // namespace
}  // namespace vek
