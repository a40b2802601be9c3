// Joints sized as the mechanics carry them (docs/connections.md): flange and web welds with their
// own legs, a base's anchors given a longer plate before the base fails, a column flange too thin
// for a beam's end plate named with the thickness it needs.
#include <gtest/gtest.h>

#include "common/idtext.h"
#include "common/jointrecord.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "platform/connection/connjoint.h"
#include "platform/connection/connrules.h"
#include "tests/platform/connection/conncases.h"

namespace vek {
namespace {

using namespace testsupport;
using jointrecord::ValueOf;
using connection::Demand;
using connection::Section;
using connection::Settings;
using connection::WeldGroupK;

// The one record of a frame's ".con", rewritten byte for byte.
TConjunction OnlyRecord(const FrameCase& f, std::vector<std::string>* messages = nullptr) {
  ScratchDir dir;
  WriteRunFiles(dir, f);
  const std::vector<std::string> said = RunConnections(dir);
  if (messages) *messages = said;
  const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
  EXPECT_EQ(con.Records.size(), 1u);
  return con.Records.empty() ? TConjunction{} : con.Records[0];
}

// Bolts through a column's flange stand on it, each hole 1.5 dh from the flange's edge: g + 3 dh
// <= b; else the flange's width needed, g + 3 dh (a two-span frame's type 17: an 80 mm flange,
// M24 at gauge 95, needs 95 + 78 = 173).
TEST(ConnectionSizing, BoltsThroughAColumnFlangeStandOnIt) {
  struct Case {
    int d, dh;
    double g, b;
    std::vector<std::string> values;  // empty: the bolts stand on the flange
  } cases[] = {{24, 26, 95, 80, {"24", "95", "80", "173"}},
               {24, 26, 95, 173, {}},
               {20, 22, 75, 140, {"20", "75", "140", "141"}}};
  for (const Case& c : cases) {
    const JointFailure f = connection::calc::FlangeWidthForBolts(c.d, c.dh, c.g, c.b);
    EXPECT_EQ(f.values, c.values) << c.g << " on " << c.b;
    if (!c.values.empty()) {
      EXPECT_TRUE(f.Is(JointPart::ColumnFlange, JointCause::NarrowForBolts));
      EXPECT_EQ(f.Text(), "CANH COT: HEP CHO BULONG " + c.values[0] + " " + c.values[1] + " " +
                              c.values[2] + " " + c.values[3]);
    }
  }
}

// The knee of type 4 (column 500 200 8 12, rafter 500 200 8 10, plate 12) under the V2 knee's
// forces x 1.5 (Mmin: M 3e8, C 97 500, S 67 500). The web welds stop at floor(1.2 x 8) = 9, the
// flange welds go on to floor(1.2 x min(10, 12)) = 12. Column group at 12/9: A_w = 12 x 724 +
// 9 x 932 = 17 076, I_w = 8 688 x 244^2 + 1.5 x 466^3 = 669 040 812, W_w = 2 676 163;
// sigma = 112.10 + 5.71, tau = 8.05 -> 118.09 / 126 = 0.937; at 11/9 it is 126.04 / 126 > 1.
// One leg capped by the web stopped at 9 (k 1.157). The V2 knee's own forces pass at 8 with one
// leg, written as before (no web leg after the extras).
TEST(ConnectionSizing, FlangeWeldsGoOnWhereTheWebCapsTheWebWelds) {
  const Section column{500, 200, 8, 12};
  const Settings set;
  const Demand mmin{97500, 67500, 3e8, 4};
  EXPECT_NEAR(WeldGroupK(column, 12, 9, mmin, set), 0.937, 0.0005);
  EXPECT_GT(WeldGroupK(column, 11, 9, mmin, set), 1.0);
  EXPECT_NEAR(WeldGroupK(column, 9, 9, mmin, set), WeldGroupK(column, 9, mmin, set), 1e-12);

  FrameCase knee = KneeCase();
  knee.types = {{4, 4}};
  for (auto& f : knee.members[1].forces) f.second = Scaled(f.second, 1.5);
  const TConjunction r = OnlyRecord(knee);
  EXPECT_EQ(r.Text, "DAT k=0.937 t=12 hf=12/9 (Mmin)");
  ASSERT_EQ(r.Values.size(), 5u + 5 + 12 + 1);
  EXPECT_EQ(r.Values[5 + 2], "12");  // the tail's leg: the flange welds'
  EXPECT_EQ(r.Values.back(), "9");   // the web welds'

  FrameCase plain = KneeCase();
  plain.types = {{4, 4}};
  const TConjunction p = OnlyRecord(plain);
  EXPECT_NE(p.Text.find(" hf=8 ("), std::string::npos) << p.Text;
  EXPECT_EQ(p.Values.size(), 5u + 5 + 12);
}

// The same knee under the V2 knee's forces x 1.7 (Mmin: M 3.4e8, C 110 500, S 76 500) fails at
// its caps 12/9: column group sigma = 127.05 + 6.47, tau = 9.12 -> 133.83 / 126 = 1.062. Its
// flange welds stay fillets: the rafter's flange (200 x 10) would carry 749 128 N of its own
// 430 000, and a butt weld of it 328 950 N in tension against the fillets' 547 344 N (12 x 362 x
// 126). Its values close with the web leg alone. No weld mends it at the column's depth of 500: it
// names the column 550 deep, where the column's group at its caps 12/9 (web 550 - 24 - 10 = 516,
// l_w 1 032) has A_w = 12 x 724 + 9 x 1 032 = 17 976, I_w = 8 688 x 269^2 + 1.5 x 516^3 =
// 834 754 512, W_w = 3 035 471: sigma = 112.01 + 6.15, tau = 8.24 -> 118.45 / 126 = 0.940.
TEST(ConnectionSizing, AFlangeWhoseFilletsFailAtTheirCapIsNotGivenAButtWeld) {
  const Section column{500, 200, 8, 12};
  const Demand mmin{110500, 76500, 3.4e8, 4};
  EXPECT_NEAR(WeldGroupK(column, 12, 9, mmin, Settings{}), 1.062, 0.0005);
  for (const int code : {4, 6}) {
    SCOPED_TRACE(code);
    FrameCase knee = KneeCase();
    knee.types = {{4, code}};
    for (auto& f : knee.members[1].forces) f.second = Scaled(f.second, 1.7);
    const TConjunction r = OnlyRecord(knee);
    EXPECT_EQ(r.Text, "KHONG DAT k=1.062 t=12 hf=12/9 (Mmin) - HAN COT: CAN COT CAO " +
                          std::to_string(code) + " " + std::to_string(code) + " 500 550");
    EXPECT_EQ(r.Values.back(), "9");
  }
}

// The knee under the V2 forces on a column tapered from 300 at its base to 500 at the knee
// (1/30 per mm over 6 000), the rafter 400 deep rising at tan theta = 0.1 (cos 0.995037). The
// seat stands H1 under the rafter's top at the column's outer face, h/2 x 0.1 under the node:
// at h 487, H1 = ceil(400/0.995037 - 48.7) = ceil(353.30) = 354, the seat 354 + 24.35 = 378.35
// under the node, where the column is 500 - 378.35/30 = 487.39 -> 487 deep (web 487 - 24 = 463).
// The plate (type 6) and the plate with its angles (type 4) are sized on 487, not the node's 500.
TEST(ConnectionSizing, AKneeOnATaperedColumnTakesTheDepthAtItsSeat) {
  struct Case {
    int code;
    std::size_t h, H1;  // the values' places
  };
  for (const Case c : {Case{6, 0, 1}, Case{4, 1, 5 + 5 + 11}}) {
    SCOPED_TRACE(c.code);
    FrameCase knee = KneeCase();
    knee.types = {{4, c.code}};
    knee.members[1].atStart = {300, 200, 8, 12};
    const TConjunction r = OnlyRecord(knee);
    ASSERT_GT(r.Values.size(), c.H1);
    EXPECT_EQ(r.Values[c.h], "487");
    EXPECT_EQ(r.Values[c.H1], "354");
  }
}

// The knee of type 5 (column 500 200 8 12, rafter 400 200 8 10, h_f0 8) under the V2 knee's
// forces x 0.3 (Mmin: M 6e7, C 19 500, S 13 500). M24 (dh 26): the rule's rows e = ceil5(12 + 8 +
// 24) = 45 stood 15 from the angles' ends at ea 30 (the old record), where 2 dh = 52 is needed;
// the angles reach to ea 25 (12 + 8 + 5) and still leave 20, so the rows move to ceil5(25 + 52) =
// 80 and the angles end at 80 - 52 = 28. Three rows at p = (500 - 160)/2 = 170: the top bolt
// N = 3 M/(p n (2n - 1)) - C/(2n) = 70 588 - 3 250 = 67 338 of B_t = 255.5 x 352.5 = 90 064
// (k 0.748). The nuts and washers under the angles' legs need ta + r + s from the heel (s 22.6
// for M24): at the plate of 16 (L70x8, r 8) the gauge widens from the rule's 75 to
// ceil5(8 + 2 x (8 + 8 + 22.6)) = 90, the T-stub's m = 45 - 4 - 6.4 = 34.6, e_x 65, n_e 43.25,
// w 170: 67 338 x 77.85/(170 x 16^2 x 215/4 + 43.25 x 90 064) = 0.841 governs the record (0.762 at
// the gauge 75 before; at 14 mm the pitch 170 exceeds 12 t). The same knee on a column 220 deep
// has no room for two rows 80 from its faces (220 - 160 < 2.5 dh): no layout keeps the distance,
// and the last tried (M30, dh 33: e = ceil5(12 + 8 + 30) = 50, the angles at 25) stands 25 from
// the angles' ends, 66 needed; the knee names the type 3 that passes in its place, or else the
// type 4.
TEST(ConnectionSizing, Knee5BoltRowsKeepTheirDistanceFromTheAnglesEnds) {
  FrameCase knee = KneeCase();
  knee.types = {{4, 5}};
  for (auto& f : knee.members[1].forces) f.second = Scaled(f.second, 0.3);
  const TConjunction r = OnlyRecord(knee);
  EXPECT_TRUE(r.Text.starts_with("DAT k=0.841 2x3 M24 t=16 ")) << r.Text;
  ASSERT_GT(r.Values.size(), 6u);
  EXPECT_EQ(ValueOf(r, "eb"), "80");
  EXPECT_EQ(ValueOf(r, "g"), "90");
  EXPECT_EQ(ValueOf(r, "ea"), "28");
  const double top = 3 * 6e7 / (170.0 * 3 * 5) - 19500.0 / 6;
  EXPECT_NEAR(top / (255.5 * 352.5), 0.748, 0.0005);

  FrameCase shallow = knee;
  shallow.members[1].atStart = shallow.members[1].atEnd = {220, 200, 8, 12};
  const TConjunction s = OnlyRecord(shallow);
  EXPECT_TRUE(s.Text.starts_with("KHONG DAT ")) << s.Text;
  // No type 3 passes there; the knee of type 4, its plate welded on the angles, does.
  EXPECT_TRUE(s.Text.ends_with(" - BULONG: CAN KIEU HAN 5 4")) << s.Text;
  FrameCase welded = shallow;
  welded.types = {{4, 4}};
  EXPECT_TRUE(OnlyRecord(welded).Text.starts_with("DAT k="));
  // Under a twentieth of those forces a type 3 on it passes, and the knee names it.
  for (auto& f : shallow.members[1].forces) f.second = Scaled(f.second, 0.05);
  EXPECT_TRUE(OnlyRecord(shallow).Text.ends_with(" - BULONG: CAN KIEU HAI BAN 5 3"));
  shallow.types = {{4, 3}};
  EXPECT_TRUE(OnlyRecord(shallow).Text.starts_with("DAT k="));
}

// A fixed base of type 23 (column 400 200 8 10) under M 3 T m without axial force, with 24 mm
// anchors only (A_bn f_ba = 51 465): the stress block (c_z = L/2, a_N = L/3) leaves
// Z = M/(x_b + a_N) = 2 M/L, T = M/L. At L 500, where the concrete first bears (sigma 3.6 <=
// 13.5), T = 60 000 (k 1.166). The anchors need M/L <= 51 465, L >= 582.9: L 590, T = 50 847,
// k 0.988 (the plate: the anchor strip T c_a/(2 c_a) = 25 424 -> 26.64 -> 28 mm, 0.905).
TEST(ConnectionSizing, BaseAnchorsTakeALongerPlateBeforeTheBaseFails) {
  FrameCase base;
  base.nodes = {{1, 0, 0}, {2, 0, 6}};
  base.bars = {{1, 1, 2}};
  base.types = {{1, 23}};
  base.anchorLine = "  24 RK=14600 DKLV=1";
  SixSets sets;
  sets.fill({0, 3, 0});
  base.members = {{1, {400, 200, 8, 10}, {400, 200, 8, 10}, {{1, sets}}}};
  const TConjunction r = OnlyRecord(base);
  ASSERT_GE(r.Values.size(), 13u);
  EXPECT_EQ(ValueOf(r, "L"), "590");
  EXPECT_EQ(ValueOf(r, "t"), "28");
  EXPECT_EQ(ValueOf(r, "d"), "24");
  EXPECT_EQ(ValueOf(r, "s"), "0");  // passed
  EXPECT_EQ(ValueOf(r, "k"), "0.988");
}

// A plain base (22, 23) stands on a plate as wide as the column's flange, wider where its
// anchors' holes need 1.5 dh from its edges: column 300 x bf x 6 x 8, welds 8, anchors c =
// ceil5(6 + 16 + 2 d) apart. On a 120 flange M24 (dh 30, c 70) stood (120 - 70)/2 = 25 from the
// edges: the plate is ceil10(70 + 90) = 160 (45 each side), its foundation 460; M36 (dh 42, c 95)
// ceil10(95 + 126) = 230. On a 200 flange M24 stands 65 from the edges: the plate is the flange.
// The wider plate closes the record after the extras "c aL aR".
TEST(ConnectionSizing, APlainBaseWidensItsPlateForItsAnchorsHoles) {
  struct Case {
    int type;
    const char* anchors;
    double bf;
    const char *c, *plate;  // "" for the flange's width
  } cases[] = {{22, "24", 120, "70", "160"}, {23, "24", 120, "70", "160"},
               {22, "36", 120, "95", "230"}, {23, "24", 200, "70", ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.type) + " M" + k.anchors + " on " + std::to_string(k.bf));
    FrameCase base;
    base.nodes = {{1, 0, 0}, {2, 0, 6}};
    base.bars = {{1, 1, 2}};
    base.types = {{1, k.type}};
    base.anchorLine = std::string("  ") + k.anchors + " RK=14600 DKLV=1";
    SixSets sets;
    sets.fill({0.5, 0, -5});
    base.members = {{1, {300, k.bf, 6, 8}, {300, k.bf, 6, 8}, {{1, sets}}}};
    const TConjunction r = OnlyRecord(base);
    ASSERT_GE(r.Values.size(), 19u);
    EXPECT_EQ(ValueOf(r, "s"), "0");  // passed
    EXPECT_EQ(ValueOf(r, "bf"), FormatRealTrimmed(k.bf));
    EXPECT_EQ(ValueOf(r, "c"), k.c);
    const std::string plate = *k.plate ? k.plate : FormatRealTrimmed(k.bf);
    EXPECT_EQ(ValueOf(r, "Bf"), std::to_string(std::stoi(plate) + 300));
    EXPECT_EQ(r.Values.size(), *k.plate ? 20u : 19u);
    if (*k.plate) {
      EXPECT_EQ(r.Values[19], k.plate);
    }
  }
}

// A base whose anchors have no lever for its moment names the base of a longer lever that
// carries it (column 400 200 8 10, no axial force, 24 mm anchors only, A_bn f_ba = 51 465).
// Pinned base 22 under M 3 T m: its anchors stand on the centre line and C = 0 leaves no
// compression to bear the moment on; the base 23 above carries it at L 590 (k 0.988), so the
// base 22 names 23. Base 23 under M 7 T m: T = M/L needs L >= 1 360.1, beyond 3 h = 1 200
// (k 1.133 there); a base 24 (a = 90, x_b = L/2 - 45, a_N = L/3) needs
// M/(5 L/6 - 45) <= 102 930, L >= 870.1: at L 880 Z = 101 695, T = 50 847 (k 0.988), and the
// base 23 names 24. The pinned base is said as one that cannot carry the moment at all.
TEST(ConnectionSizing, ABaseWithNoLeverForItsMomentNamesTheBaseThatCarriesIt) {
  struct Case {
    int type;
    double moment;  // T m
    const char* reason;
    const char* message;
  };
  for (const Case& c : {Case{22, 3, "CHAN_COT:_CAN_KIEU_22_23", "{#18658}: {#18678|22|23}"},
                        Case{23, 7, "CHAN_COT:_CAN_KIEU_23_24", "{#18658}: {#18673|23|24}"}}) {
    SCOPED_TRACE(c.type);
    FrameCase base;
    base.nodes = {{1, 0, 0}, {2, 0, 6}};
    base.bars = {{1, 1, 2}};
    base.types = {{1, c.type}};
    base.anchorLine = "  24 RK=14600 DKLV=1";
    SixSets sets;
    sets.fill({0, c.moment, 0});
    base.members = {{1, {400, 200, 8, 10}, {400, 200, 8, 10}, {{1, sets}}}};
    std::vector<std::string> messages;
    const TConjunction r = OnlyRecord(base, &messages);
    ASSERT_GE(r.Values.size(), 13u);
    EXPECT_EQ(ValueOf(r, "s"), "1");  // failed
    EXPECT_EQ(r.Values.back(), c.reason);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    base.types = {{1, c.type + 1}};
    const TConjunction named = OnlyRecord(base);
    EXPECT_EQ(ValueOf(named, "s"), "0");  // the base named passes
    EXPECT_EQ(ValueOf(named, "k"), "0.988");
  }
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(ExpandTaggedParts("{#18658}: {#18678|22|23}"),
            "column base: type 22 is a pinned base (its anchors on the plate's centre line) and "
            "cannot carry the moment: needs type 23 (anchors on a lever that carries the moment)");
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(ExpandTaggedParts("{#18658}: {#18673|23|24}"),
            "chân cột: kiểu 23, cần kiểu 24 (bu lông neo có cánh tay đòn chịu mô men)");
}

// A base 24 whose anchors fail at the largest diameter of the list names the anchor it needs
// (column 400 200 8 10, no axial force, M 16 T m, the list M24 only). With C = 0 the stress
// block leaves the anchors of one side Z = M/(x_b + L/3), x_b = L/2 - a/2, a = ceil5(3 dh), on a
// plate of at most 3 h = 1 200: M24 (A_bn f_ba = 51 465 each): Z = 1.6e8/955 = 167 539 > 102 930;
// M27 (67 014 each, a 100): 1.6e8/950 = 168 421 > 134 028; M30 (81 906 each, a 110):
// 1.6e8/945 = 169 312 > 163 812; M36 (119 241 each, a 130) carries Z from 5 L/6 - 65 >= 670.9,
// L 890 (T = 118 227, k 0.992). So the record names M36; with M36 in the list the base passes,
// with M30 it does not.
TEST(ConnectionSizing, ABaseWhoseAnchorsFailAtTheLargestDiameterNamesTheOneItNeeds) {
  FrameCase base;
  base.nodes = {{1, 0, 0}, {2, 0, 6}};
  base.bars = {{1, 1, 2}};
  base.types = {{1, 24}};
  base.anchorLine = "  24 RK=14600 DKLV=1";
  SixSets sets;
  sets.fill({0, 16, 0});
  base.members = {{1, {400, 200, 8, 10}, {400, 200, 8, 10}, {{1, sets}}}};
  std::vector<std::string> messages;
  const TConjunction r = OnlyRecord(base, &messages);
  ASSERT_GE(r.Values.size(), 15u);
  EXPECT_EQ(ValueOf(r, "s"), "1");  // failed
  EXPECT_EQ(r.Values.back(), "BULONG_NEO:_CAN_NEO_24_36");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("{#18648}: {#18674|24|36}"), std::string::npos) << messages[0];
  for (const auto& [list, status] : {std::pair{"  30 RK=14600 DKLV=1", "1"},
                                     std::pair{"  36 RK=14600 DKLV=1", "0"}}) {
    base.anchorLine = list;
    const TConjunction trial = OnlyRecord(base);
    ASSERT_GE(trial.Values.size(), 15u);
    EXPECT_EQ(ValueOf(trial, "s"), status) << list;
  }
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(ExpandTaggedParts("{#18648}: {#18674|24|30}"),
            "anchor bolts: M24, needs M30 (tension and shear)");
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(ExpandTaggedParts("{#18648}: {#18674|24|30}"), "bu lông neo: M24, cần M30 (kéo và cắt)");
}

// A beam on each side of a column whose 8 mm flange fails in bending under their end plates (the
// V1 ridge's beams, 400 200 8 10, on a column 400 200 8 8): the joint cannot pass by any end
// plate, and names the least flange of the plate list with which it passes. That flange passes,
// the one before it in the list does not.
TEST(ConnectionSizing, AColumnFlangeTooThinIsNamedWithTheThicknessItNeeds) {
  auto frame = [](double flange) {
    FrameCase f = RidgeCase();
    f.nodes.push_back({1, 12, 0});
    f.bars.push_back({1, 1, 3});
    f.types = {{3, 10}};
    f.members.push_back({1, {400, 200, 8, flange}, {400, 200, 8, flange}, {}});
    return f;
  };
  std::vector<std::string> messages;
  const TConjunction r = OnlyRecord(frame(8), &messages);
  const std::string kNeeds = " - CANH COT: CAN DAY UON 8 ";
  const std::size_t at = r.Text.find(kNeeds);
  ASSERT_NE(at, std::string::npos) << r.Text;
  EXPECT_TRUE(r.Text.starts_with("KHONG DAT k=")) << r.Text;
  const int needed = std::stoi(r.Text.substr(at + kNeeds.size()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(": {#18650}: {#18671|8|" + std::to_string(needed) + "})"),
            std::string::npos)
      << messages[0];

  int before = 8;
  for (int t : connection::kPlates)
    if (t < needed) before = t;
  EXPECT_TRUE(OnlyRecord(frame(needed)).Text.starts_with("DAT k=")) << needed;
  const TConjunction thinner = OnlyRecord(frame(before));
  EXPECT_TRUE(thinner.Text.starts_with("KHONG DAT k=")) << before;

  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(ExpandTaggedParts("{#18650}: {#18671|8|16}"),
            "column flange: 8 mm, needs 16 mm (bending)");
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(ExpandTaggedParts("{#18650}: {#18671|8|16}"), "cánh cột: 8 mm, cần 16 mm (uốn)");
}

// The V1 ridge (h_p 402) under its forces x 1.7 (Mmax: M 1.53e8, C 65 294). M30 (B_t 143 226),
// at most 4 per row at p 100.67: N_b = 3 M/(p 4 x 7) - C/8 = 154 680, k 1.080; fewer and smaller
// bolts do worse. M36 (dh 39, B_t 208 670) with its wrench's room (C1 49 from the web's and the
// flanges' faces): g = ceil5(8 + 98) = 110, e = ceil5(10 + 49) = 60, b 230; 3 per row at
// p = (402 - 120)/2 = 141: N_b = 217 021 - 10 882 = 206 139 (bolts 0.988); plate (m 44.6,
// n_e 55.75, w 141) by mode 2 >= 34.56 -> 36. The joint names M36, and passes with it in the list
// (at e 55, g 100 it passed at 0.964 on a 32 mm plate, a nut 40.5 from the web's face).
TEST(ConnectionSizing, BoltsTooSmallAreNamedWithTheDiameterTheyNeed) {
  FrameCase ridge = RidgeCase();
  for (auto& m : ridge.members)
    for (auto& f : m.forces) f.second = Scaled(f.second, 1.7);
  std::vector<std::string> messages;
  const TConjunction r = OnlyRecord(ridge, &messages);
  EXPECT_TRUE(r.Text.starts_with("KHONG DAT k=")) << r.Text;
  EXPECT_TRUE(r.Text.ends_with(" - BULONG: CAN BULONG 30 36")) << r.Text;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("{#18647}: {#18672|30|36})"), std::string::npos) << messages[0];
  ridge.boltLine = "  36 LOAI=3 RK=25550 RC=19000 REM=37000 DKLV=1 HSMS=0.5 HSTC=1.02";
  EXPECT_EQ(OnlyRecord(ridge).Text.substr(0, 28), "DAT k=0.988 2x3 M36 t=36 hf=");
}

// A splice of type 1 between rafters the design stepped from 740 to 450 (level, 200 x 8 x 10
// both): the plate is as deep as the deeper, and the shallower member's welds carry its forces on
// its own depth. The right member's end under M 2e8, S 20 000 at hf 8: l_f = 362, web 420,
// A_w = 8 x 724 + 8 x 840 = 12 512, I_w = 5 792 x 220^2 + 16 x 420^3 / 12 = 379 116 800,
// W_w = 1 684 964; sigma = 118.70, tau = 2.98 -> 118.73 / 126 = 0.942. Taken on the 740 group
// (I_w = 1 248 853 867, W_w = 3 375 281) it read 0.47, with welds of half the strength needed.
TEST(ConnectionSizing, ASpliceWhereTheDesignStepsWeldsEachMemberOnItsOwnDepth) {
  const Settings set;
  const Demand right{0, 20000, 2e8, 1};
  EXPECT_NEAR(WeldGroupK(Section{450, 200, 8, 10}, 8, right, set), 0.942, 0.0005);
  FrameCase f;
  f.nodes = {{2, 0, 6}, {3, 6, 6}, {4, 12, 6}};
  f.bars = {{2, 2, 3}, {3, 3, 4}};
  f.types = {{3, 1}};
  SixSets small{}, large{};
  small.fill({0.1, 0.1, 0});
  large.fill({2, 20, 0});
  f.members = {{2, {740, 200, 8, 10}, {740, 200, 8, 10}, {{3, small}}},
               {3, {450, 200, 8, 10}, {450, 200, 8, 10}, {{1, large}}}};
  const TConjunction r = OnlyRecord(f);
  EXPECT_TRUE(r.Text.starts_with("DAT k=0.942 ")) << r.Text;
  ASSERT_GE(r.Values.size(), 2u);
  EXPECT_EQ(ValueOf(r, "hp"), "740");  // the plate's depth
}

// The same step bolted through end plates (type 2), the shallower member's end under M 5e7:
// the plates are as deep as the deeper member (740) and bolted within both members' flanges, the
// rows set on the shallower member's 450 from the members' tops: M24 (A_n = pi/4 (24 - 0.9382 x
// 3)^2 = 352.5, B_t = 255.5 x 352.5 = 90 064). The nut's seat beside the flange weld and a
// wrench's room take e = 50 and g = 85 (docs/connections.md, the bolt seats), s_b = 450 - 100 =
// 350, three rows at p = 175 (50, 225, 400 from the top); top bolt 3 x 5e7 / (175 x 3 x 5) =
// 57 143 (0.634 of B_t). The plate's T-stub governs: m = 85/2 - 8/2 - 0.8 x 8 = 32.1, n_e =
// min(67.5, 1.25 m) = 40.125, w = 175, M_pl = 175 x 16^2 x 215/4 = 2 408 000; bolts with prying
// 57 143 (32.1 + 40.125) / (2 408 000 + 40.125 x 90 064) = 0.685. The depth the rows are set on
// closes the record for the drawing. Laid over the 740 (five rows at 162.5, the last two at 532.5
// and 695 under the shallower member's bottom flange) the bolts read 0.228.
TEST(ConnectionSizing, ASpliceWhereTheDesignStepsBoltsWithinBothMembers) {
  FrameCase f;
  f.nodes = {{2, 0, 6}, {3, 6, 6}, {4, 12, 6}};
  f.bars = {{2, 2, 3}, {3, 3, 4}};
  f.types = {{3, 2}};
  SixSets small{}, large{};
  small.fill({0.1, 0.1, 0});
  large.fill({2, 5, 0});
  f.members = {{2, {740, 200, 8, 10}, {740, 200, 8, 10}, {{3, small}}},
               {3, {450, 200, 8, 10}, {450, 200, 8, 10}, {{1, large}}}};
  const TConjunction r = OnlyRecord(f);
  EXPECT_TRUE(r.Text.starts_with("DAT k=0.685 2x3 M24 ")) << r.Text;
  ASSERT_GE(r.Values.size(), 10u);
  EXPECT_EQ(ValueOf(r, "e"), "50");
  EXPECT_EQ(ValueOf(r, "g"), "85");
  EXPECT_EQ(ValueOf(r, "hp"), "740");  // the plate's depth
  EXPECT_EQ(r.Values.back(), "450");
}

// The cleats of a type 9 joint (beam 530 260 10 12, M24: dh 26, leg >= 78: L80x6): the rule's
// gauge ceil5(10 + 80 + 6) = 100 puts the holes 45 from the heel, 35 from the toe < 1.5 dh = 39;
// the widest that keeps 39 is floor5(10 + 2 (80 - 39)) = 90: 40 from the heel (>= 6 + 13), 40
// from the toe.
TEST(ConnectionSizing, CleatHolesKeepTheirEdgeDistanceFromTheToe) {
  FrameCase f;
  f.nodes = {{1, 0, 0}, {2, 0, 5.5}, {3, 0, 8}, {4, 6, 5.5}};
  f.bars = {{1, 1, 2}, {2, 2, 3}, {3, 4, 2}};
  f.types = {{2, 9}};
  const SixSets sets = {{{4, -6, 1}, {-1, 2, 0.5}, {2, 3, 0.5}, {4, -6, 1}, {2, 3, 1}, {-1, 2, 0}}};
  f.members = {{1, {500, 310, 8, 20}, {500, 310, 8, 20}, {}},
               {2, {500, 310, 8, 17}, {500, 310, 8, 17}, {}},
               {3, {530, 260, 10, 12}, {530, 260, 10, 12}, {{3, sets}}}};
  const TConjunction r = OnlyRecord(f);
  ASSERT_GE(r.Values.size(), 5u);
  EXPECT_EQ(ValueOf(r, "d"), "24");
  EXPECT_EQ(ValueOf(r, "gb"), "90");
  EXPECT_EQ(ValueOf(r, "ang"), "L80x6");
}

// The project's own frames, their connection input as a run leaves it: the 30 m frame with knees
// and splices (a long span) and the two-span crane frame on pinned bases. Every joint passes or,
// where no joint of its type and settings can pass, names the size it needs: bolts beyond the
// reset list's M30 (their diameter), the middle column's 9 mm flange (its thickness).
TEST(ConnectionSizing, TheProjectsFramesPassOrNameWhatTheyNeed) {
  for (const std::string name : {"span-30m-knees-splices", "two-span-crane-traverse-bases"}) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    for (const std::string ext : {".vel", ".th", ".tdt"})
      WriteBytes(dir.File("frame" + ext),
                 ReadBytes(std::string(VEK_FIXTURES_DIR) + "/platform/connection/frames/" + name +
                           ext));
    WriteBytes(dir.File("vekin.sys"), dir.File("frame.vef") + "\r\n");
    RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_GT(con.Records.size(), 3u);
    for (const TConjunction& r : con.Records) {
      SCOPED_TRACE(r.Node);
      if (r.Group == 0) {
        // A base that fails closes its values with its reason.
        EXPECT_EQ(r.Values.back().find_first_not_of("-0123456789"), std::string::npos)
            << r.Values.back();
        continue;
      }
      const bool names = r.Text.find(" - BULONG: CAN BULONG 30 ") != std::string::npos ||
                         r.Text.find(" - CANH COT: CAN DAY UON ") != std::string::npos;
      // The 30 m frame's right knee (type 5) passed with its M30 holes 25 from the angles' ends
      // (8.5 from the hole's edge); with its rows 2 dh from them its bolts fail, larger bolts and
      // a knee of type 3 do not pass, and it names the knee of type 4 (k 0.967), welded.
      if (name == "span-30m-knees-splices" && r.Node == 4) {
        EXPECT_NE(r.Text.find("KHONG DAT k="), std::string::npos) << r.Text;
        EXPECT_NE(r.Text.find(" - BULONG: CAN KIEU HAN 5 4"), std::string::npos) << r.Text;
        continue;
      }
      EXPECT_TRUE(r.Text.starts_with("DAT k=") || names) << r.Text;
    }
  }
}

// The V4 base (type 24) on a column 400 200 6 8 under its forces x 1.2: d 42, L 650, B 300,
// gussets 8 thick; the column's weld at its cap floor(1.2 x 6) = 7 (A_w = 7 x 1 476 = 10 332,
// W_w = 1 284 002). Mmax (M 1.68e8, C 144 000, S 42 000): sigma 0.739 +- 7.953, q = 8.691 x 300,
// V_g = q x 125 = 325 917 (Z 301 125). All of M on the column's weld: sigma_w = 130.84 + 13.94,
// tau_w 8.02 -> 1.151, the base failed at the weld's cap. The gussets taking V_g over
// h - tf = 392 leave M_w = 40.24e6: sigma_w = 31.34 + 13.94 -> 0.365, and the base passes.
TEST(ConnectionSizing, GussetsRelieveTheColumnWeldOfABase) {
  FrameCase f = FixedBaseCase();
  f.members[0].atStart = f.members[0].atEnd = {400, 200, 6, 8};
  for (auto& x : f.members[0].forces) x.second = Scaled(x.second, 1.2);
  const TConjunction r = OnlyRecord(f);
  ASSERT_GE(r.Values.size(), 16u);
  EXPECT_EQ(ValueOf(r, "L"), "650");
  EXPECT_EQ(ValueOf(r, "d"), "42");
  EXPECT_EQ(ValueOf(r, "s"), "0");  // passed
  EXPECT_EQ(ValueOf(r, "hf"), "7");
}

// A base with traverses (type 25, column 400 200 8 10, tt 10, B 320, c 100) under M 16 T m
// without axial force, with 24 mm anchors only (A_bn f_ba = 51 465): the stress block leaves
// Z = M/(x_b + L/3). Four anchors (x_b = L/2 + 48, T = Z/2) fail at every plate up to
// 3 h = 1 200: T = 1.6e8/(2 x 1 048) = 76 336 (k 1.483). Eight, two rows at each end 75 apart
// (2.5 dh = 75; x_b = L/2 + 48 + 37.5, T = Z/4), need 1.6e8/(5 L/6 + 85.5) <= 205 860,
// L >= 830.1: at L 840 T = 1.6e8/(4 x 785.5) = 50 923 (k 0.989), the concrete bearing 4.25 of
// 13.5. The chairs 90 + 75 = 165 wide, the traverses 840 + 96 + 150 + 90 = 1 176 long
// (foundation 1 476); the record closes with its 8.
TEST(ConnectionSizing, ATraverseBaseTakesTwoRowsOfAnchorsBeforeItFails) {
  FrameCase base;
  base.nodes = {{1, 0, 0}, {2, 0, 6}};
  base.bars = {{1, 1, 2}};
  base.types = {{1, 25}};
  base.anchorLine = "  24 RK=14600 DKLV=1";
  SixSets sets;
  sets.fill({0, 16, 0});
  base.members = {{1, {400, 200, 8, 10}, {400, 200, 8, 10}, {{1, sets}}}};
  const TConjunction r = OnlyRecord(base);
  ASSERT_GE(r.Values.size(), 30u);
  EXPECT_EQ(ValueOf(r, "L"), "840");
  EXPECT_EQ(ValueOf(r, "d"), "24");
  EXPECT_EQ(ValueOf(r, "P"), "1476");  // the foundation under the traverses
  EXPECT_EQ(ValueOf(r, "s"), "0");  // passed
  EXPECT_EQ(ValueOf(r, "tc"), "165");  // the chairs' width
  EXPECT_EQ(r.Values.back(), "8");
}

// The V4 base (type 24, d 42, a 145, B 300, L 650) under Mmax: T = 125 469. Its anchor stands in
// the plate's corner, 44.5 from the flange's weld ((650 - 400)/2 - 72.5 - 8) and 65.5 from the
// gusset's (150 - 72.5 - 4 - 8), the flange reaching its line (50 <= 72.5). Crossed strips 145
// wide share T as 1/c^3: the flange's takes 65.5^3/(44.5^3 + 65.5^3) = 0.7613 of it,
// m = 0.7613 x 125 469 x 44.5/145 = 29 314 -> t >= 28.60 (alone, 38 506 -> 32.78 -> 36); the end
// zone's 32 650 -> 30.19 governs: t 32.
TEST(ConnectionSizing, TheGussetAndTheFlangeShareABaseAnchorsForce) {
  EXPECT_NEAR(connection::CrossedStripsMoment(125469, 65.5, 44.5, 145), 29314, 1);
  EXPECT_NEAR(connection::CrossedStripsMoment(125469, 44.5, 44.5, 145), 38506.0 / 2, 1);
  EXPECT_EQ(connection::CrossedStripsMoment(125469, -3, 44.5, 145), 0);
  const TConjunction r = OnlyRecord(FixedBaseCase());
  ASSERT_GE(r.Values.size(), 16u);
  EXPECT_EQ(ValueOf(r, "L"), "650");
  EXPECT_EQ(ValueOf(r, "t"), "32");
  EXPECT_EQ(ValueOf(r, "d"), "42");
  EXPECT_EQ(ValueOf(r, "s"), "0");  // passed
}


// The cantilever column 340 200 6 8, 5 m, 20 kN at its top (M 1e8, S 20 000) on a base 24 and a
// base 25 with M30 anchors only (A_bn f_ba = 81 845, A_bn f_v = 70 075), under 1 kN of
// compression and 1 kN of uplift. One rule for every sign of N, the stress block: the uplift
// takes the plate the compression takes, or a longer one (the old all-tension rule,
// Z = M/(2 x_b) + 500, gave the uplift L 730 and 500). By hand, base 24 (a 110, x_b = L/2 - 55):
// C +1 000 at L 800: c_z 400.53, a_N 266.49, Z = (1e8 - 266 490)/611.49 = 163 099, T 81 550,
// V_a = 19 700/4 -> hypot(0.9964, 0.0703) = 0.999; C -1 000 at L 800: a_N 266.84,
// Z = 163 877, T 81 939 (1.001), so L 810: a_N 270.18, Z = 161 679, T 80 840 -> 0.990.
// Base 25 (x_b = L/2 + 60) at L 670: C -1 000: a_N 223.46, Z = 100 223 460/618.46 = 162 053,
// T 81 026, V_a 5 000 -> 0.993; C +1 000: 0.988.
TEST(ConnectionSizing, ABaseUnderALittleUpliftIsNoSmallerThanUnderALittleCompression) {
  struct Case {
    int type;
    double N;  // T
    const char* L;
    const char* k;
  };
  for (const Case& c : {Case{24, 0.1, "800", "0.999"}, Case{24, -0.1, "810", "0.990"},
                        Case{25, 0.1, "670", "0.988"}, Case{25, -0.1, "670", "0.993"}}) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.N));
    FrameCase base;
    base.nodes = {{1, 0, 0}, {2, 0, 5}};
    base.bars = {{1, 1, 2}};
    base.types = {{1, c.type}};
    base.anchorLine = "  30 RK=14600 DKLV=1";
    SixSets sets;
    sets.fill({2, 10, c.N});
    base.members = {{1, {340, 200, 6, 8}, {340, 200, 6, 8}, {{1, sets}}}};
    const TConjunction r = OnlyRecord(base);
    ASSERT_GE(r.Values.size(), 16u);
    EXPECT_EQ(ValueOf(r, "L"), c.L);
    EXPECT_EQ(ValueOf(r, "d"), "30");
    EXPECT_EQ(ValueOf(r, "s"), "0");  // passed
    EXPECT_EQ(ValueOf(r, "k"), c.k);
  }
}

// An end plate's search gives its bolts the room beside the welds the choice has and a wrench's
// room (docs/connections.md section 10): member 500 deep, flanges 16, web 8, M24, h_f0 8, a light
// moment (M 1e7). The rule's layout: e = ceil5(16 + 8 + 24) = 50, g = ceil5(72) = 75, 3 a row.
// Welds 19/9: the seat wants e = 16 + 19 + 23.6 = 58.6 -> 60 and the wrench g = 2 (4 + 37) = 82
// -> 85 (b 220); p = (500 - 120)/2 = 190, the first plate with p <= 12 t and t >= tf is 16. At the
// starting legs 8/8 the wrench's e 16 + 37 = 53 -> 55 governs: p 195, t 18. Without the sides,
// the rule's layout: p 200, t 18. A plate 180 deep keeps its two rows 80 apart at e 50 only: the
// rows cannot move to 60, and the washers stand 50 - 16 - 19 = 15 from the flange welds' toes.
// A plate 300 deep under M 1e9 fails every choice: its rule's rows hold 2 to 4 bolts (s_b 200),
// at e 60 only 3 (s_b 180, p 90); it is written with 3 a row on the thickest plate, its bolts
// in tension named (N_b = 3e9/(90 x 3 x 5) = 2 222 222 of 90 065), not with 4 a row that its
// rows cannot hold with their room.
TEST(ConnectionSizing, EndPlateBoltsSeatBesideTheirWeldsAndLeaveAWrenchItsRoom) {
  using connection::BoltSide;
  using connection::WeldLegs;
  Settings set;
  set.Hf0 = 8;
  set.Bolts = {24};
  struct Case {
    const char* name;
    double M;
    double hp;
    int hfFlange, hfWeb;
    bool sides;
    bool ok;
    double e, g, b, p;
    int n, t;
    std::string why;
  } cases[] = {
      {"raised welds", 1e7, 500, 19, 9, true, true, 60, 85, 220, 190, 3, 16, ""},
      {"starting legs", 1e7, 500, 8, 8, true, true, 55, 85, 220, 195, 3, 18, ""},
      {"no room asked", 1e7, 500, 19, 9, false, true, 50, 75, 220, 200, 3, 18, ""},
      {"rows that cannot move", 1e7, 180, 19, 9, true, false, 50, 85, 220, 80, 2, 60,
       "BULONG: CHO DAI OC CANH HAN 24 15 23.6"},
      {"failing, written with room", 1e9, 300, 19, 9, true, false, 60, 85, 220, 90, 3, 60,
       "BULONG: KEO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Demand> demands = {{0, 0, c.M, 1}};
    const auto extra = [&](const connection::BoltLayout&, int, double, int) {
      return WeldLegs{c.hfFlange, c.hfWeb, {}};
    };
    const auto sides = [](const WeldLegs& legs, int) {
      const BoltSide s = connection::calc::MemberSide(8, legs.web, 16, legs.flange);
      return std::vector<BoltSide>{s, s};
    };
    const connection::calc::EndPlateChoice ch = connection::calc::SearchEndPlate(
        set, c.hp, 16, 8, 200, 8, 0, demands, extra, nullptr, nullptr,
        c.sides ? connection::calc::BoltSides(sides) : nullptr);
    EXPECT_EQ(ch.ok, c.ok);
    EXPECT_EQ(ch.lay.e, c.e);
    EXPECT_EQ(ch.lay.g, c.g);
    EXPECT_EQ(ch.lay.b, c.b);
    EXPECT_NEAR(ch.p, c.p, 1e-9);
    EXPECT_EQ(ch.n, c.n);
    EXPECT_EQ(ch.t, c.t);
    EXPECT_EQ(ch.worst.Governing().Text(), c.why);
  }
}

}  // namespace
}  // namespace vek
