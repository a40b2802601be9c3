// The calculation's faults and edges through the library's entries: demands beyond every
// choice, units, records that cannot be computed, settings out of range and stale results.
#include <gtest/gtest.h>

#include "common/jointrecord.h"
#include "platform/connection/conncalc.h"
#include "platform/connection/connlibrary.h"
#include "tests/platform/connection/conncases.h"

namespace vek {
namespace {

using namespace testsupport;

const std::string kFailed = connection::kFailedNodesMessage;

// A joint's k in the one format of a check's ratio (three decimals, above 1 never 1.000): k
// 1.0004 fails and reads 1.001, never 1.000; 1.2341 reads 1.234 as a member's ratio would. A joint
// not satisfied at k 1 or less (a rule of its own fails it) keeps its k in ".con"'s values, but
// its verdict prints none: the text line, the message and the value told the host say
// "not satisfied" and what fails.
TEST(ConnectionCalculation, AFailingJointsVerdictPrintsNoPassingFactor) {
  struct Case {
    int status;
    double k;
    const char* value;    // ".con"'s k
    const char* verdict;  // the k its verdict prints
  };
  const Case cases[] = {{1, 1.0004, "1.001", "1.001"}, {1, 1.000000002, "1.001", "1.001"},
                        {1, 1.2, "1.200", "1.200"},    {1, 1.2341, "1.234", "1.234"},
                        {1, 0.85, "0.850", ""},        {1, 1.0, "1.000", ""},
                        {0, 0.9996, "1.000", "1.000"}, {0, 0.8764, "0.876", "0.876"}};
  for (const Case& c : cases) {
    connection::Record r;
    r.Node = 4;
    r.Code = c.status == 1 ? 24 : 2;
    r.Status = c.status;
    r.k = c.k;
    EXPECT_EQ(connection::FactorText(r), c.value) << c.k;
    EXPECT_EQ(connection::VerdictFactorText(r), c.verdict) << c.k;
  }
  connection::Record knee{3, 2, 1, 1.0004, 1, 8, 8, 0, {}, {}, " 2x4 M20", {}, {}, {}, {}, {}};
  connection::Record base{5, 24, 1, 1.0004, 1, 8, 8, 0, {}, {}, "", {}, {}, {}, {}, {}};
  const TReadDataConjunction con = connection::ResultsOf({}, {knee, base}, "/m");
  ASSERT_EQ(con.Records.size(), 2u);
  EXPECT_EQ(con.Records[0].Values.at(1), "1.001");  // the base's tail: status, k
  EXPECT_EQ(con.Records[1].Text.rfind("KHONG DAT k=1.001 2x4 M20", 0), 0u) << con.Records[1].Text;
  EXPECT_EQ(connection::FailedNodes({knee}), "3 ({#18660|2|1.001})");
  // Failing its bolts' room at k 0.696.
  connection::Record room = knee;
  room.k = 0.696;
  const TReadDataConjunction roomCon = connection::ResultsOf({}, {room}, "/m");
  ASSERT_EQ(roomCon.Records.size(), 1u);
  EXPECT_EQ(roomCon.Records[0].Text.rfind("KHONG DAT 2x4 M20", 0), 0u) << roomCon.Records[0].Text;
  EXPECT_EQ(roomCon.Records[0].Text.find("k="), std::string::npos) << roomCon.Records[0].Text;
  EXPECT_EQ(connection::FailedNodes({room}), "3 ({#18614|2})");
}

// Beyond the largest bolt, anchor and bracket: the largest choice (a bracket's plates stop at
// 25 mm, its root at 1200 = r 600 + d 600), status 1, named once, and told the host as a value
// that reads as ".con" has it.
TEST(ConnectionCalculation, DemandBeyondEveryChoice) {
  struct Case {
    const char* name;
    FrameCase frame;
    int node, code;
    std::vector<std::pair<std::size_t, std::string>> values;  // position, value
  };
  FrameCase ridge = RidgeCase();
  for (MemberCase& m : ridge.members)
    for (auto& f : m.forces) f.second = Scaled(f.second, 10);
  FrameCase base = FixedBaseCase();
  base.members[0].forces[0].second = Scaled(base.members[0].forces[0].second, 10);
  FrameCase bracket = BracketCase();
  bracket.craneBeams = "DAMCAUTRUC\r\n1  DMAX=900  DMIN=10  TMAX=1.2  LECHTAM=0.75  "
                       "DAMDOC=0.3,0.6,0.014,0.008\r\nVITRIDAM\r\n6  KIEU=0,1";
  const Case cases[] = {{"bolts", ridge, 3, 2, {{1, "30"}, {7, "60"}}},
                        {"anchors", base, 5, 24, {{8, "100"}}},
                        {"bracket", bracket, 6, 20, {{0, "25"}, {6, "600"}, {7, "600"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteRunFiles(dir, c.frame);
    std::vector<ToldJoint> told;
    const auto messages = RunConnections(dir, nullptr, &told);
    // Named by node and type, with its utilisation.
    ASSERT_EQ(messages.size(), 1u);
    // Its verdict a part the host says in the user's language ("kiểu 2, KHÔNG ĐẠT k=...").
    EXPECT_EQ(messages[0].rfind(kFailed + std::to_string(c.node) + " ({#18660|" +
                                    std::to_string(c.code) + "|",
                                0),
              0u)
        << messages[0];
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    EXPECT_EQ(r.Node, c.node);
    for (const auto& [at, value] : c.values) EXPECT_EQ(r.Values.at(at), value) << at;
    if (r.Group == 1) {
      EXPECT_EQ(r.Text.rfind("KHONG DAT k=", 0), 0u) << r.Text;
    }
    // The status of the tail: after the dialog positions.
    const std::size_t tail = r.Group == 0 ? 13 : r.TypeCode == 2 ? 10 : 12;
    EXPECT_EQ(r.Values.at(tail), "1");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].node, c.node);
    EXPECT_EQ(told[0].code, c.code);
    EXPECT_EQ(told[0].status, 1);
    EXPECT_EQ(told[0].factor, r.Values.at(tail + 1));
    if (r.Group == 1)
      EXPECT_EQ(GoverningOfText(r.Text), told[0].why.Text()) << r.Text;
    else
      EXPECT_EQ(GoverningOfBaseValues(r.Values), told[0].why.Text());
  }
}

// The ridge in kN and cm gives the ridge's results: with the settings at their reset values
// (always T/m2) and with the same strengths typed in the model's units (kN/cm2).
TEST(ConnectionCalculation, ModelUnitsDoNotChangeTheResults) {
  ScratchDir reference;
  WriteRunFiles(reference, RidgeCase());
  RunConnections(reference);
  const std::string expected = ReadBytes(reference.File("frame.con"));
  ASSERT_FALSE(expected.empty());
  FrameCase kncm = RidgeCase();
  kncm.units = "KN,CM";
  for (auto& n : kncm.nodes) {
    n[1] *= 100;
    n[2] *= 100;
  }
  FrameCase scaled = kncm;
  scaled.weldLine = "   PPHAN=0 HHAN=8 RK=18.275 RN=21.5 RC=12.5 RGH=18 RGT=16.425 DKLV=1 BH=0.7 BB=1";
  scaled.boltLine = "  24,27,30 LOAI=3 RK=25.55 RC=19 REM=37 DKLV=1 HSMS=0.5 HSTC=1.02";
  scaled.anchorLine = "  24,36,42,48,64,72,90,100 RK=14.6 DKLV=1";
  for (const FrameCase& f : {kncm, scaled}) {
    ScratchDir dir;
    WriteRunFiles(dir, f);
    EXPECT_TRUE(RunConnections(dir).empty());
    EXPECT_EQ(ReadBytes(dir.File("frame.con")), expected);
  }
}

// A bolt or anchor-bolt line that begins with its first key holds no diameter list (a model saved
// with an emptied list): the step takes the lists it takes where the input gives none, the reset
// ones the reference writes out, never "LOAI=3" or "RK=14600" as a diameter.
TEST(ConnectionCalculation, ALineWithoutDiametersTakesTheResetList) {
  ScratchDir reference;
  WriteRunFiles(reference, RidgeCase());
  EXPECT_TRUE(RunConnections(reference).empty());
  FrameCase none = RidgeCase();
  none.boltLine = "   LOAI=3 RK=25550 RC=19000 REM=37000 DKLV=1 HSMS=0.5 HSTC=1.02";
  none.anchorLine = "   RK=14600 DKLV=1";
  ScratchDir dir;
  WriteRunFiles(dir, none);
  EXPECT_TRUE(RunConnections(dir).empty());
  EXPECT_EQ(ReadBytes(dir.File("frame.con")), ReadBytes(reference.File("frame.con")));
}

// Records that cannot be computed get status 2 with the reason, and are named.
TEST(ConnectionCalculation, RecordsNotComputed) {
  struct Case {
    const char* name;
    FrameCase frame;
    std::string text;
    int code;
    const char* said;  // the reason's text id
  };
  FrameCase misfit = RidgeCase();
  misfit.types = {{3, 3}};  // a knee at the ridge
  FrameCase noForces = RidgeCase();
  noForces.members[1].forces.clear();
  FrameCase noSection = RidgeCase();
  noSection.members.pop_back();
  FrameCase unsupported = RidgeCase();
  unsupported.types = {{3, 11}};
  FrameCase noCraneBeam = RidgeCase();
  noCraneBeam.types = {{3, 20}};
  const Case cases[] = {{"misfit", misfit, "KHONG TINH: KHONG PHU HOP KIEU", 3, "18663"},
                        {"forces", noForces, "KHONG TINH: KHONG CO NOI LUC", 2, "18665"},
                        {"section", noSection, "KHONG TINH: KHONG CO TIET DIEN", 2, "18664"},
                        {"type", unsupported, "KHONG TINH: KIEU KHONG HO TRO", 11, "18667"},
                        {"bracket", noCraneBeam, "KHONG TINH: KHONG CO DAM CAU TRUC", 20, "18666"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteRunFiles(dir, c.frame);
    std::vector<ToldJoint> told;
    EXPECT_EQ(RunConnections(dir, nullptr, &told),
              std::vector<std::string>{kFailed + "3 ({#18661|" + std::to_string(c.code) +
                                       "}{#" + c.said + "})"});
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    EXPECT_EQ(con.Records[0].Text, c.text);
    // Told the host as the reason's value.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].node, 3);
    EXPECT_EQ(told[0].code, c.code);
    EXPECT_EQ(told[0].status, 2);
    EXPECT_EQ("KHONG TINH: " + told[0].why.Text(), c.text);
    EXPECT_EQ(told[0].why.Tagged(), "{#" + std::string(c.said) + "}");
  }
}

// A setting out of its range or units the calculation does not know: the read fails with one
// message naming it, and no results are left.
TEST(ConnectionCalculation, SchemeThatDoesNotRead) {
  struct Case {
    const char* name;
    FrameCase frame;
    std::string named;
  };
  FrameCase weak = RidgeCase();
  weak.weldLine = "   PPHAN=0 HHAN=8 RK=18275 RN=2150 RC=12500 RGH=18000 RGT=16425 DKLV=1 BH=0.7 BB=1";
  FrameCase bolts = RidgeCase();
  bolts.boltLine = "  24,27.5 LOAI=3 RK=25550 RC=19000 REM=37000 DKLV=1 HSMS=0.5 HSTC=1.02";
  FrameCase units = RidgeCase();
  units.units = "LB,FT";
  const Case cases[] = {{"strength", weak, "SL HAN RN"},
                        {"diameter", bolts, "SL BULONG"},
                        {"units", units, "LB,FT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteRunFiles(dir, c.frame);
    WriteBytes(dir.File("frame.con"), "stale");
    bool read = true;
    const auto messages = RunConnections(dir, &read);
    EXPECT_FALSE(read);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
    EXPECT_FALSE(std::filesystem::exists(dir.File("frame.con")));
  }
}

// A model without connection types still gets its results file, with its crane brackets.
TEST(ConnectionCalculation, NoTypesGiveAnEmptyResultsFile) {
  ScratchDir dir;
  FrameCase f = RidgeCase();
  f.types.clear();
  WriteRunFiles(dir, f);
  EXPECT_TRUE(RunConnections(dir).empty());
  EXPECT_EQ(ReadBytes(dir.File("frame.con")),
            Crlf({"VEK LIEN KET - TCVN 5575 - mm", "CHAN COT   0  0", "", "LIEN KET   0  0"}));
  // Crane beams without their positions make no brackets, and the title says so.
  FrameCase crane = BracketCase();
  crane.craneBeams = crane.craneBeams.substr(0, crane.craneBeams.find("\r\nVITRIDAM"));
  ScratchDir dir2;
  WriteRunFiles(dir2, crane);
  EXPECT_TRUE(RunConnections(dir2).empty());
  EXPECT_EQ(Lines(ReadBytes(dir2.File("frame.con")))[0],
            "VEK LIEN KET - TCVN 5575 - mm - KHONG CO VITRIDAM");
}

// A node where one crane beam ends and the next starts gets brackets on both sides, after the
// user's own type at that node.
TEST(ConnectionCalculation, BracketsOnBothSides) {
  FrameCase f = BracketCase();
  f.craneBeams =
      "DAMCAUTRUC\r\n1  DMAX=35  DMIN=10  TMAX=1.2  LECHTAM=0.75  DAMDOC=0.3,0.6,0.014,0.008\r\n"
      "2  DMAX=20  DMIN=10  TMAX=1.2  LECHTAM=0.75  DAMDOC=0.3,0.6,0.014,0.008\r\n"
      "VITRIDAM\r\n6  KIEU=0,1\r\n7  KIEU=1,0\r\n7  KIEU=0,2";
  f.types = {{7, 2}};
  ScratchDir dir;
  WriteRunFiles(dir, f);
  RunConnections(dir);
  const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
  ASSERT_EQ(con.Records.size(), 3u);
  EXPECT_EQ(con.Records[1].TypeCode, 2);   // the user's type, not computable here
  EXPECT_EQ(con.Records[2].TypeCode, 21);
  const auto& v = con.Records[2].Values;
  ASSERT_GE(v.size(), 25u);
  EXPECT_EQ(v[12], "250");               // B
  EXPECT_EQ(v[11], "300");               // right bracket's beam width
  EXPECT_EQ(v[0], v[13]);                // one plate thickness for both sides
  EXPECT_EQ(con.Records[2].Text.rfind("DAT k=", 0), 0u);
}

// A bracket's welds onto the column are capped by the column flange and the bracket's own plates
// (1.2 x the thinnest), its web is never thicker than its plates and its plates stop at 25 mm.
// Worked by hand (reset settings, HHAN 10, f 215, f_v 125, (beta f_w)min 126; LECHTAM 0.75, crane
// beam 300 x 600: e = ceil10(150 + 30) = 180):
// - DMAX 80 T on a 400x200x8x10 column: V = 800 000 N, a = 750 - 200 = 550, p = 730,
//   M = 4.4e8. Web tw = max(8, V/(h_w f_v)) = 8 at every depth, so the weld cap is
//   floor(1.2 x min(t, 8, 10)) = 9, and the bottom plate's weld 2 x 9 x (200 - 10) = 3 420 mm2
//   takes at most 430 920 N. At the deepest, thickest bracket (t 25, DR 1200: d 600, r 600,
//   tan b = 600/705) C_b = 4.4e8/1175 x sqrt(1 + 0.85106^2) = 491 725 N: 143.78 MPa,
//   k 1.1411 (printed 1.141, as a member's ratio is).
//   No bracket the 10 mm flange can carry: status 1 at t 25, DR 1200 (no 50 mm plates).
// - The two-bracket frame (V 350 000, 450x250) on 6 mm flanges: the cap is
//   floor(1.2 x 6) = 7; DR 450 needs more (438 037/(2 x 7 x 240) = 130.4 > 126), DR 500 (d 250,
//   r 250, tan b = 250/695) C_b = 1.8375e8/490 x 1.06273 = 398 523: 118.6 MPa, k 0.941.
TEST(ConnectionCalculation, BracketWeldsCappedByTheColumnFlange) {
  struct Case {
    const char* name;
    FrameCase frame;
    std::string text;
    std::vector<std::string> values;  // tp tb tr te ts tw
    std::string status;
  };
  FrameCase heavy = BracketCase();
  heavy.craneBeams = "DAMCAUTRUC\r\n1  DMAX=80  DMIN=10  TMAX=1.2  LECHTAM=0.75  "
                     "DAMDOC=0.3,0.6,0.014,0.008\r\nVITRIDAM\r\n6  KIEU=0,1";
  for (MemberCase& m : heavy.members) m.atStart = m.atEnd = {400, 200, 8, 10};
  FrameCase thin = BracketCase();
  for (MemberCase& m : thin.members) m.atStart = m.atEnd = {450, 250, 8, 6};
  const Case cases[] = {
      {"80 T on a 10 mm flange", heavy,
       "KHONG DAT k=1.141 DR=1200 t=25 tw=8 hf=9 (Dmax) - HAN VAI COT: HF TOI DA BUNG 9 8",
       {"25", "25", "25", "25", "25", "8"}, "1"},
      {"6 mm flanges", thin, "DAT k=0.941 DR=500 t=10 tw=8 hf=7 (Dmax)",
       {"10", "10", "10", "10", "10", "8"}, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteRunFiles(dir, c.frame);
    RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_GE(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    EXPECT_EQ(r.Text, c.text);
    ASSERT_GE(r.Values.size(), 15u);
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(r.Values[i], c.values[i]) << i;
    EXPECT_EQ(jointrecord::ValueOf(r, "s"), c.status);
  }
}

// A bracket is welded to the column under it: its lever and projection are taken from that
// column's face, whatever the depth of the column standing on it. The two-bracket frame (V5:
// lower columns 450x250x8x12, LECHTAM 0.75, crane beam 300 wide) with upper columns 350 and 450
// deep gives V5's bracket: a = 750 - 450/2 = 525, e = 180, p = 705, DR 450 (k 0.895), and only
// the upper column's own fields (inner depth 326 or 426) change. Taken from the upper column's
// face the projection would read 755. The lower column's web (8) and flange width (250),
// which its stiffeners stand between, close the record. An upper column deeper than the lower
// one (550 on 450: its outer flange 50 mm beyond the lower column's face) is refused.
TEST(ConnectionCalculation, BracketSizedFromTheColumnItIsWeldedTo) {
  {
    FrameCase f = BracketCase();
    for (MemberCase& m : f.members)
      if (m.number == 5 || m.number == 6) m.atStart = m.atEnd = {550, 250, 8, 12};
    ScratchDir dir;
    WriteRunFiles(dir, f);
    const auto messages = RunConnections(dir);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("6 ({#18661|20}{#18699|550|450})"), std::string::npos)
        << messages[0];
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 2u);
    EXPECT_EQ(con.Records[0].Text, "KHONG TINH: COT TREN SAU HON COT DUOI 550 450");
  }
  for (const double upper : {350.0, 450.0}) {
    SCOPED_TRACE(upper);
    FrameCase f = BracketCase();
    for (MemberCase& m : f.members)
      if (m.number == 5 || m.number == 6) m.atStart = m.atEnd = {upper, 250, 8, 12};
    ScratchDir dir;
    WriteRunFiles(dir, f);
    EXPECT_TRUE(RunConnections(dir).empty());
    const std::string hU = std::to_string(static_cast<int>(upper) - 24);
    const std::string line = "       10 10 10 10 10 8 220 230 628 705 180 300 0 0.895 9 0 10 426 "
                             "12 8 " + hU + " 12 250 0 0 0 0 8 250";
    EXPECT_EQ(ReadBytes(dir.File("frame.con")),
              Crlf({"VEK LIEN KET - TCVN 5575 - mm", "CHAN COT   0  0", "", "LIEN KET   2  0",
                    "   6 20", "DAT k=0.895 DR=450 t=10 tw=8 hf=9 (Dmax)", line, "   7 20",
                    "DAT k=0.895 DR=450 t=10 tw=8 hf=9 (Dmax)", line}));
  }
}

// An eccentricity that leaves the crane beam on the column gives no bracket: the record is not
// computed, its reason names the eccentricity and the least value that leaves an outstand, and
// it carries no size. The least on the V5 frame (lower columns 450 deep, crane beam 300 wide):
// 450/2 + 300/2 + 30 = 405 mm. At 0.405 the bracket is sized: p = 405 - 225 + 180 = 360.
TEST(ConnectionCalculation, NoBracketOutstandIsRefusedWithTheLeastEccentricity) {
  struct Case {
    const char* eccentricity;
    std::string reason;  // empty: computed
    std::string said;    // the reason in the message, a part the host says in its language
  };
  const Case cases[] = {
      {"0", "LECHTAM=0.000 M < 0.405 M: VAI COT KHONG VUON RA", "{#3161|0.000|0.405}"},
      {"0.404", "LECHTAM=0.404 M < 0.405 M: VAI COT KHONG VUON RA", "{#3161|0.404|0.405}"},
      {"0.405", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eccentricity);
    FrameCase f = BracketCase();
    f.craneBeams = std::string("DAMCAUTRUC\r\n1  DMAX=35  DMIN=10  TMAX=1.2  LECHTAM=") +
                   c.eccentricity + "  DAMDOC=0.3,0.6,0.014,0.008\r\nVITRIDAM\r\n6  KIEU=0,1";
    ScratchDir dir;
    WriteRunFiles(dir, f);
    const std::vector<std::string> messages = RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    ASSERT_GE(r.Values.size(), 13u);
    if (c.reason.empty()) {
      EXPECT_EQ(jointrecord::ValueOf(r, "p"), "360");
      EXPECT_NE(jointrecord::ValueOf(r, "s"), "2");
      continue;
    }
    EXPECT_EQ(messages,
              std::vector<std::string>{kFailed + "6 ({#18661|20}" + c.said + ")"});
    EXPECT_EQ(r.Text, "KHONG TINH: " + c.reason);
    EXPECT_EQ(jointrecord::ValueOf(r, "s"), "2");
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(r.Values[i], "0") << i;
    // The reason reads back for the run to say it in the user's language.
    std::string eccentricity, least;
    ASSERT_TRUE(ReadBracketEccentricityReason(c.reason, eccentricity, least));
    EXPECT_EQ(least, "0.405");
  }
}

}  // namespace
}  // namespace vek
