// What a joint that fails names: the check that governs it and its limit, never a stand-in for a
// capacity that is not there; anchors where their plate holds them; plates no wider than what they
// are welded to; holes clear of the angles they pass.
#include <gtest/gtest.h>

#include <cmath>

#include "common/jointrecord.h"
#include "common/idtext.h"
#include "common/texts.h"
#include "platform/connection/connlibrary.h"
#include "platform/connection/connrules.h"
#include "tests/platform/connection/conncases.h"

namespace vek {
namespace {

using namespace testsupport;

// A beam framing into a stepped column at +5.5 (lower column 1 -> 2, upper 2 -> 3, beam 4 -> 2).
FrameCase CleatCase(int code, double columnWidth) {
  FrameCase f;
  f.nodes = {{1, 0, 0}, {2, 0, 5.5}, {3, 0, 8}, {4, 6, 5.5}};
  f.bars = {{1, 1, 2}, {2, 2, 3}, {3, 4, 2}};
  f.types = {{2, code}};
  const SixSets sets = {{{4, -6, 1}, {-1, 2, 0.5}, {2, 3, 0.5}, {4, -6, 1}, {2, 3, 1}, {-1, 2, 0}}};
  f.members = {{1, {500, columnWidth, 8, 20}, {500, columnWidth, 8, 20}, {}},
               {2, {500, columnWidth, 8, 17}, {500, columnWidth, 8, 17}, {}},
               {3, {530, 260, 10, 12}, {530, 260, 10, 12}, {{3, sets}}}};
  return f;
}

// The part of the message that names a joint and its verdict, from the node on.
std::string Named(const std::vector<std::string>& messages, int node) {
  if (messages.size() != 1) return "(" + std::to_string(messages.size()) + " messages)";
  const std::size_t at = messages[0].find(std::to_string(node) + " (");
  return at == std::string::npos ? messages[0] : messages[0].substr(at);
}

// A joint that fails names the check that governs it, with its limit where one caps it, in the
// ".con" the dialogs and the drawing read and in the message; no stand-in takes the place of a
// capacity that is not there.
// - Knee type 4 (V2's knee) with its forces x 2: the column's weld group, 0.867 at h_f 8 in
//   V2, is 1.73 at 8; the web welds stop at their cap floor(1.2 x 8) = 9 of the 8 mm webs, the
//   flange welds at floor(1.2 x 10) = 12 of the 10 mm flange (plate 12): column group
//   (500 200 8 12) at 12/9 under Mmin x 2 (M 4e8, C 130 000, S 90 000): A_w = 12 x 724 +
//   9 x 932 = 17 076, I_w = 8 688 x 244^2 + 1.5 x 466^3 = 669 040 812, W_w = 2 676 163;
//   sigma = 149.47 + 7.61, tau = 10.73 -> 157.45 / 126 = 1.250. No weld mends it at that depth:
//   the part that governs names the column's depth at the knee with which it passes (650).
// - Knee type 3 with friction bolts of RK 50 MPa (B_t = 50 A_bn): under Mmin the rows above the
//   first are pulled beyond B_t, so sum(B_t - N_b+) < 0: no clamping force is left for the shear
//   (this once wrote k=1000.000); no larger bolt mends it either, and the bolts name the column's
//   depth at the knee with which the knee passes, twice the 500 it has.
// - Pinned base (V3) whose column pulls (N -2 T) with a moment of 2 T m: bearing cannot carry
//   a moment without compression (once k=1000.000); the base names the fixed base 23 whose
//   anchors off the centre line carry it.
// - Ridge 120 deep: h_p = 121; d 24: e 40, s_b = 41 < 2.5 x 26; d 27: e 45, s_b 31; d 30: e 50,
//   s_b 21: no two rows fit (once "DAT k=0.000 2x0 M0").
TEST(ConnectionGoverning, AFailingJointNamesWhatGovernsIt) {
  struct Case {
    const char* name;
    FrameCase frame;
    int node;
    std::string written;  // the text line's end, or a base's last value
    std::string said;     // in the message
  };
  FrameCase knee4 = KneeCase();
  knee4.types = {{4, 4}};
  for (auto& f : knee4.members[1].forces) f.second = Scaled(f.second, 2);
  FrameCase weak = KneeCase();
  weak.boltLine = "  24,27,30 LOAI=3 RK=5000 RC=19000 REM=37000 DKLV=1 HSMS=0.5 HSTC=1.02";
  FrameCase pulled = PinnedBaseCase();
  pulled.members[0].forces[0].second = {{{3, 2, -2}, {-2.2, 0, -2.5}, {1, 0, 12},
                                         {-2.2, 0, -2.5}, {1, 0, 12}, {-2.2, 0, -2.5}}};
  FrameCase shallow = RidgeCase();
  for (auto& m : shallow.members) m.atStart = m.atEnd = {120, 100, 6, 8};
  const Case cases[] = {
      {"weld at its cap", knee4, 4, "hf=12/9 (Mmin) - HAN COT: CAN COT CAO 4 4 500 650",
       "4 ({#18660|4|1.250}: {#18640}: {#18993|4|4|500|650})"},
      {"friction used up", weak, 4, " - BULONG: CAN COT CAO 3 3 500 1000",
       "4 ({#18660|3|4.647}: {#18647}: {#18993|3|3|500|1000})"},
      {"moment on a pulled pinned base", pulled, 1, "CHAN_COT:_CAN_KIEU_22_23",
       "1 ({#18614|22}: {#18658}: {#18678|22|23})"},
      {"no bolt row", shallow, 3, "KHONG TINH: KHONG DU CHO BULONG 121",
       "3 ({#18661|2}{#18698|121})"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteRunFiles(dir, c.frame);
    EXPECT_EQ(Named(RunConnections(dir), c.node), c.said);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    const std::string& written = r.Group == 1 ? r.Text : r.Values.back();
    EXPECT_TRUE(written.ends_with(c.written)) << written;
    EXPECT_EQ(ReadBytes(dir.File("frame.con")).find("1000.000"), std::string::npos);
  }
  // Said in the user's language.
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(ExpandTaggedParts("{#18640}: {#18686|9|8}"),
            "weld of the column: 9 mm cap of the 8 mm web");
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(ExpandTaggedParts("{#18640}: {#18686|9|8}"),
            "đường hàn cột: đạt giới hạn 9 mm = 1.2 x bụng 8 mm");
}

// A base passes only where its anchors stand 1.5 dh from the edges of the plate they pass, as
// its detail draws them; otherwise it fails with the holes' place.
// - Type 23 on a 150 mm flange: d 24, c = ceil5(8 + 16 + 48) = 75, (150 - 75)/2 = 37.5 < 45
//   (dh 30) on the flange's width: its plate is ceil10(75 + 90) = 170 wide (47.5 from the
//   edges), and the base passes, the plate's width closing its record.
// - Type 25 (bf 200, tt 10: chairs 220 long) with 42 mm anchors only: dh 48, 1.5 dh = 72, so
//   c <= 220 - 144 = 76, but c >= 2d = 84: c 85, (220 - 85)/2 = 67.5 < 72 (the sheet once
//   refused such a base that the calculation passed with c = 100: 60 < 72).
// - Type 25 with 36 mm anchors: dh 42, c = min(ceil5(100), floor5(220 - 126)) = 90, its holes
//   (220 - 90)/2 = 65 >= 63 from the chairs' ends and (200 - 90)/2 = 55 >= 36 from the traverses.
TEST(ConnectionGoverning, AnchorsStandWhereTheirPlateHoldsThem) {
  FrameCase narrow = PinnedBaseCase();
  narrow.types = {{1, 23}};
  for (auto& m : narrow.members) m.atStart = m.atEnd = {400, 150, 8, 10};
  FrameCase chair42 = FixedBaseCase();
  chair42.types = {{5, 25}};
  chair42.anchorLine = "  42 RK=14600 DKLV=1";
  FrameCase chair36 = chair42;
  chair36.anchorLine = "  36 RK=14600 DKLV=1";
  chair36.members[0].forces[0].second = Scaled(chair36.members[0].forces[0].second, 0.5);
  struct Case {
    const char* name;
    FrameCase frame;
    std::string status, d, c, last;  // c: the anchors' spacing, last: the record's last value
  } cases[] = {
      {"type 23", narrow, "0", "24", "75", "170"},
      {"type 25, 42 mm", chair42, "1", "42", "85", "BAN_DO_NEO:_LO_NEO_CACH_MEP_48_67.5_72"},
      {"type 25, 36 mm", chair36, "0", "36", "90", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteRunFiles(dir, c.frame);
    RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    EXPECT_EQ(jointrecord::ValueOf(r, "s"), c.status);
    EXPECT_EQ(jointrecord::ValueOf(r, "d"), c.d);
    EXPECT_EQ(jointrecord::ValueOf(r, "c"), c.c);  // the anchors' spacing
    EXPECT_EQ(r.Values.back(), c.last);
  }
}

// A base 23's anchors stand L/6 from the plate's middle, c/2 from the web's axis: each keeps the
// room of its nut and washer (half the larger of the nut's width across corners, ISO 4032, and
// the washer's diameter, ISO 7091: M24 22, M48 46) from the toes of the column's welds (8 mm).
// Column 200x250x6x6 under N 9 to 12 T (no moment): L = ceil10(200 + 100) = 300, L/6 = 50, the
// flange's inner face 94 from the middle: 94 - 50 - 8 = 36 of room along the plate.
// - M48 alone: 36 < 46, and a longer plate only takes the anchors nearer the flange: the base
//   fails naming it ("BULONG NEO: CHO DAI OC NEO 48 36 46"); beside the web c = ceil5(6 + 16 +
//   96) = 120, 60 - 3 - 8 = 49 >= 46.
// - M24 first: 36 >= 22 (and beside the web ceil5(70)/2 - 3 - 8 = 24 >= 22): it passes.
// A plate whose bending the list's thickest (60) does not carry names the thickness it needs:
// column 600x400x8x10 under N 200 T: L 700, B 400, sigma = 2e6/(400 x 700) = 7.143 MPa
// (R_loc = 9 x cbrt(1000 x 700/(400 x 700)) = 12.21); between the flanges b1/a1 = 196/580 < 0.5:
// the cantilever b1, m = 7.143 x 196^2/2 = 137 203, t = sqrt(6 x 137 203/215) = 61.88: "BAN DE:
// VUOT DANH MUC 60 62" (k = 6 x 137 203/(60^2 x 215) = 1.064).
TEST(ConnectionGoverning, BaseAnchorsHaveTheirNutsRoomAndPlatesNameTheirNeed) {
  struct Case {
    const char* name;
    std::array<double, 4> column;
    double N;
    const char* anchors;
    std::string status, d, last;
  } cases[] = {
      {"M48", {200, 250, 6, 6}, 12, "  48 RK=14600 DKLV=1", "1", "48",
       "BULONG_NEO:_CHO_DAI_OC_NEO_48_36_46"},
      {"M24, M48", {200, 250, 6, 6}, 12, "  24,48 RK=14600 DKLV=1", "0", "24", "0"},
      {"thick", {600, 400, 8, 10}, 200, "  24 RK=14600 DKLV=1", "1", "24",
       "BAN_DE:_VUOT_DANH_MUC_60_62"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameCase f = PinnedBaseCase();
    f.types = {{1, 23}};
    f.anchorLine = c.anchors;
    for (auto& m : f.members) {
      m.atStart = m.atEnd = c.column;
      SixSets sets;
      sets.fill({0, 0, c.N});
      m.forces = {{1, sets}};
    }
    ScratchDir dir;
    WriteRunFiles(dir, f);
    RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    EXPECT_EQ(jointrecord::ValueOf(r, "s"), c.status);
    EXPECT_EQ(jointrecord::ValueOf(r, "d"), c.d);
    EXPECT_EQ(r.Values.back(), c.last);
    if (std::string(c.name) == "thick") {
      EXPECT_EQ(jointrecord::ValueOf(r, "t"), "60");
      EXPECT_EQ(jointrecord::ValueOf(r, "k"), "1.064");
    }
  }
}

// A beam on flange plates and cleats at a stepped column (lower 500x310x8x20, upper 500x310x8x17,
// beam 530x260x10x12): the plates are min(ceil10(260 + 40), floor10(310)) = 300 wide, never
// the column flange's 310 exceeded; on a 250 mm column flange they would be 250 < 260 + 20, and
// the joint fails naming the column flange of 280 that takes them. The column parts are written at their depths over the flanges (500),
// from which the detail takes the clear depth (466, 460) and its stiffeners. The plates' width
// closes the extras; the web leg, the ribs (zeros: the column does not step) and the lower
// column's web (8) follow.
TEST(ConnectionGoverning, FlangePlatesNoWiderThanTheColumnFlange) {
  struct Case {
    int code;
    double flange;
    std::string status, width, text;
  } cases[] = {{9, 310, "0", "300", "DAT k="},
               {8, 310, "0", "300", "DAT k="},
               {9, 250, "1", "250", " - BAN CANH: CAN CANH COT RONG 250 280"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " on " + std::to_string(c.flange));
    ScratchDir dir;
    WriteRunFiles(dir, CleatCase(c.code, c.flange));
    RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    const std::size_t tail = c.code == 9 ? 9 : 5;
    ASSERT_EQ(r.Values.size(), tail + 5 + 17 + 6);
    EXPECT_EQ(jointrecord::ValueOf(r, "s"), c.status);
    EXPECT_EQ(jointrecord::ValueOf(r, "bp"), c.width);
    EXPECT_EQ(std::vector<std::string>(r.Values.end() - 5, r.Values.end()),
              (std::vector<std::string>{"0", "0", "0", "0", "8"}));  // no ribs, the web "twC"
    EXPECT_EQ(jointrecord::ValueOf(r, "hL"), "500");
    EXPECT_EQ(jointrecord::ValueOf(r, "hU"), "500");
    EXPECT_NE(r.Text.find(c.text), std::string::npos) << r.Text;
  }
}

// A stepped column whose upper flanges stand inside the lower one (lower 500x310x8x20, upper
// 400x310x8x17: 50 mm in each side, clear of the 20 mm flanges) hands each upper flange's force
// to the lower web through bearing ribs under it, between the beam's stiffener pairs (beam
// 530x260x10x12: ts 12, l_r = 530 - 24 = 506; HHAN 8): b_r = floor((310 - 8)/2) = 151, the
// upper column's sets all Q 2 T, M m T m, N -20 T at the node: N_f = m 1e7/383 + 100 000.
// - m 10: N_f = 361 097; t_r = list >= max(17, 361 097/(2 x 151 x 215) = 5.56) = 18; ribs
//   361 097/1 168 740 = 0.309, welds at 8: 361 097/(4 x 8 x 496 x 126) = 0.181, web
//   361 097/(2 x 506 x 8 x 125) = 0.357: the joint passes, its record closed by the web leg and
//   "18 151 506 8" (type 8, welded flange plates: no bolts behind the ribs).
// - Types 7 and 9 bolt through the lower flange, 30 mm in front of the ribs: ribs of 18 mm need
//   ceil(361 097/(2 x 18 x 215)) = 47 of width, so the gauge widens to ceil5(8 + 2 (47 + 37)) =
//   180 (M24, C1 37) and the ribs stop C1 from the bolts: floor(90 - 4 - 37) = 49 wide.
// - m 40: N_f = 1 144 386: t_r = list >= 17.62 = 18, ribs 0.979, welds 0.572, the web 1.131: the
//   joint fails by the lower column's web in shear. Type 7: ribs of 18 would need 148, a gauge the
//   column's flange cannot hold (the plate within 310: g <= floor5(310 - 3 x 26) = 230, the ribs
//   floor(115 - 4 - 37) = 74 wide, 1 144 386/(2 x 74 x 215) = 35.96 -> 36 thick, their welds
//   9): the web governs as before. Type 9: no cleat's gauge of 8 + 2 (148 + C1) stays on the
//   column's flange: it names the flange plates of type 8.
// - Upper column as deep as the lower one: its flanges stand on the lower ones, no ribs.
// - Upper column deeper than the lower one (600 or 510 on 500, both on the node's axis): its outer
//   flange stands 50 (5) mm beyond the lower column's face, on nothing: the joint fails naming
//   the step and the lower column's depth it needs, whatever else passes.
// Types 7 to 9 close their record with the lower column's web (8), which their stiffeners are
// welded to, after the ribs (zeros where the step takes none).
TEST(ConnectionGoverning, StepRibsCarryTheUpperFlanges) {
  struct Case {
    int code;
    double upper, moment;
    std::string text;  // the text line's verdict
    std::string why;   // what governs a joint that fails
    std::vector<std::string> closing;
  } cases[] = {{8, 400, 10, "DAT k=", "", {"18", "151", "506", "8", "8"}},
               {9, 400, 10, "DAT k=", "", {"18", "49", "506", "8", "8"}},
               {7, 400, 10, "DAT k=", "", {"18", "49", "506", "8", "8"}},
               {8, 400, 40, "KHONG DAT k=1.131", "BUNG COT: CAT", {"18", "151", "506", "8", "8"}},
               {7, 400, 40, "KHONG DAT k=1.131", "BUNG COT: CAT", {"36", "74", "506", "9", "8"}},
               {9, 400, 40, "KHONG DAT", "BULONG: CAN KIEU BAN CANH 9 8",
                {"60", "8", "506", "9", "8"}},
               {8, 500, 40, "DAT k=", "", {"0", "0", "0", "0", "8"}},
               {9, 500, 40, "DAT k=", "", {"0", "0", "0", "0", "8"}},
               {7, 500, 40, "DAT k=", "", {"0", "0", "0", "0", "8"}},
               {8, 600, 10, "KHONG DAT", "BUNG COT: CAN COT DUOI SAU 600 500", {"0", "0", "0", "0", "8"}},
               {9, 600, 10, "KHONG DAT", "BUNG COT: CAN COT DUOI SAU 600 500", {"0", "0", "0", "0", "8"}},
               {7, 510, 10, "KHONG DAT", "BUNG COT: CAN COT DUOI SAU 510 500", {"0", "0", "0", "0", "8"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " upper " + std::to_string(c.upper) + " M " +
                 std::to_string(c.moment));
    FrameCase f = CleatCase(c.code, 310);
    f.members[1].atStart = f.members[1].atEnd = {c.upper, 310, 8, 17};
    SixSets up;
    up.fill({2, c.moment, -20});
    f.members[1].forces = {{1, up}};
    ScratchDir dir;
    WriteRunFiles(dir, f);
    RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    EXPECT_EQ(r.Text.rfind(c.text, 0), 0u) << r.Text;
    if (!c.why.empty()) {
      EXPECT_NE(r.Text.find(" - " + c.why), std::string::npos) << r.Text;
    }
    ASSERT_GE(r.Values.size(), c.closing.size());
    const std::vector<std::string> last(r.Values.end() - static_cast<long>(c.closing.size()),
                                        r.Values.end());
    EXPECT_EQ(last, c.closing);
    // Without ribs: the sizes, the five of the verdict, the extras, the web leg, the four zeros
    // and the web.
    if (c.closing.front() == "0") {
      const std::size_t sizes = c.code == 9 ? 9 : c.code == 8 ? 5 : 10;
      EXPECT_EQ(r.Values.size(), sizes + 5 + (c.code == 7 ? 12 : 17) + 1 + 5);
    }
  }
}

// The bolts of a type 5 knee pass beside the angles under its plate: their holes stand g/2 - tw/2
// from the angles' heels and must clear the leg, ta + dh/2. Whatever the forces, a written
// record either keeps that clearance, and the room of the nuts and washers beside the angles'
// upright legs (ta + r + s from the heel), or fails naming it; a gauge that leaves less widens to
// tw + 2 ta + dh (and tw + 2 (ta + r + s)) before a choice fails (V2's knee with HHAN 4, forces
// x 1.5, fails all the same: at the rule's gauge 85 its L200x30 would be cut, 42.5 - 4 = 38.5 <
// 30 + 16.5, and reaches past the column's flange).
TEST(ConnectionGoverning, BoltHolesClearTheAnglesOfTypeFive) {
  for (const double scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    FrameCase k5 = KneeCase();
    k5.types = {{4, 5}};
    k5.weldLine =
        "   PPHAN=0 HHAN=4 RK=18275 RN=21500 RC=12500 RGH=18000 RGT=16425 DKLV=1 BH=0.7 BB=1";
    for (auto& x : k5.members[1].forces) x.second = Scaled(x.second, scale);
    ScratchDir dir;
    WriteRunFiles(dir, k5);
    RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    const double d = std::stod(jointrecord::ValueOf(r, "d"));
    const double g = std::stod(jointrecord::ValueOf(r, "g"));
    const std::string angle = jointrecord::ValueOf(r, "ang");
    const double ta = std::stod(angle.substr(angle.find('x') + 1));
    const double dh = d + (d <= 24 ? 2 : 3);
    if (g / 2 - 8.0 / 2 < ta + dh / 2) {
      EXPECT_NE(r.Text.find(" - BULONG: LO CHAM GOC "), std::string::npos) << r.Text;
    } else if (const int leg = std::stoi(angle.substr(1, angle.find('x') - 1));
               g / 2 - 8.0 / 2 < ta + connection::AngleRootRadius(leg) +
                                     BoltSeatRadius(static_cast<int>(d))) {
      // The nuts and washers do not fit beside the angles: named, or the type that passes.
      EXPECT_TRUE(r.Text.find(" - BULONG: CHO DAI OC ") != std::string::npos ||
                  r.Text.find(" - BULONG: CAN KIEU ") != std::string::npos)
          << r.Text;
    }
    // A knee that passes has its angles within the column's flange, (200 - 8)/2 = 96 from its
    // web; one written with longer legs fails.
    if (std::stoi(angle.substr(1, angle.find('x') - 1)) > 96) {
      EXPECT_EQ(jointrecord::ValueOf(r, "s"), "1") << r.Text;
    }
    if (scale == 1.5) {
      EXPECT_EQ(jointrecord::ValueOf(r, "s"), "1");
    }
  }
}

}  // namespace
}  // namespace vek
