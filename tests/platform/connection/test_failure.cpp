// A joint's failure as a value: each cause makes its text in ".con" and its tagged part in the
// message from the same words and ids the results mode reads back; the calculation names the size
// a failed joint needs from the value, never from the text it will write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "common/connresults.h"
#include "common/jointfailure.h"
#include "platform/connection/conncalc.h"
#include "platform/connection/conninput.h"
#include "tests/platform/connection/computedcase.h"
#include "tests/platform/connection/conncases.h"

namespace vek {
namespace {

using namespace testsupport;

// Every cause of a check with every part (and none) writes "<part>: <cause> <values>" and says the
// part and the cause by their text ids, with as many values as the cause takes; a joint not
// computed names its cause alone. The message says what the results mode makes of the text ".con"
// keeps, so the two never part.
TEST(JointFailure, EachCauseGivesItsTextAndItsTaggedPart) {
  struct Case {
    JointFailure failure;
    const char* text;
    const char* tagged;
  };
  const Case cases[] = {
      {{JointPart::MemberWeld, JointCause::WeldCapWeb, {"9", "8"}},
       "HAN THANH: HF TOI DA BUNG 9 8", "{#18641}: {#18686|9|8}"},
      {{JointPart::ColumnWeld, JointCause::Stress}, "HAN COT: UNG SUAT", "{#18640}: {#18684}"},
      {{JointPart::Bolts, JointCause::FrictionUsedUp}, "BULONG: HET MA SAT", "{#18647}: {#18685}"},
      {{JointPart::Bolts, JointCause::NeedsBolts, {"30", "36"}}, "BULONG: CAN BULONG 30 36",
       "{#18647}: {#18672|30|36}"},
      {{JointPart::Bolts, JointCause::NeedsTwoPlates, {"5", "3"}}, "BULONG: CAN KIEU HAI BAN 5 3",
       "{#18647}: {#18676|5|3}"},
      {{JointPart::Bolts, JointCause::NeedsWeldedPlate, {"5", "4"}}, "BULONG: CAN KIEU HAN 5 4",
       "{#18647}: {#18677|5|4}"},
      {{JointPart::ColumnBase, JointCause::NeedsBase, {"22", "23"}}, "CHAN COT: CAN KIEU 22 23",
       "{#18658}: {#18678|22|23}"},  // a pinned base: it cannot carry the moment
      {{JointPart::ColumnBase, JointCause::NeedsBase, {"23", "24"}}, "CHAN COT: CAN KIEU 23 24",
       "{#18658}: {#18673|23|24}"},
      {{JointPart::Anchors, JointCause::NeedsAnchors, {"24", "36"}},
       "BULONG NEO: CAN NEO 24 36", "{#18648}: {#18674|24|36}"},
      {{JointPart::ColumnFlange, JointCause::NeedsFlange, {"8", "16"}},
       "CANH COT: CAN DAY UON 8 16", "{#18650}: {#18671|8|16}"},
      {{JointPart::AnchorChair, JointCause::AnchorHoleEdge, {"27", "32.5", "40.5"}},
       "BAN DO NEO: LO NEO CACH MEP 27 32.5 40.5", "{#18656}: {#18692|27|32.5|40.5}"},
      {{JointPart::BearingRibWeld, JointCause::Stress}, "HAN SUON DO: UNG SUAT",
       "{#18732}: {#18684}"},
      {{JointPart::ColumnWeb, JointCause::NeedsLowerColumn, {"540", "510"}},
       "BUNG COT: CAN COT DUOI SAU 540 510", "{#18733}: {#18950|540|510}"},
      {{JointPart::Anchors, JointCause::AnchorNutRoom, {"48", "33.7", "46"}},
       "BULONG NEO: CHO DAI OC NEO 48 33.7 46", "{#18648}: {#18952|48|33.7|46}"},
      {{JointPart::None, JointCause::NoRoomForBolts, {"121"}}, "KHONG DU CHO BULONG 121",
       "{#18698|121}"},
      {{JointPart::None, JointCause::NotOfType}, "KHONG PHU HOP KIEU", "{#18663}"},
      {{JointPart::None, JointCause::TypeNotTreated}, "KIEU KHONG HO TRO", "{#18667}"},
      {{JointPart::None, JointCause::BracketEccentricity, {"0.750", "0.805"}},
       "LECHTAM=0.750 M < 0.805 M: VAI COT KHONG VUON RA", "{#3161|0.750|0.805}"},
      {{}, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.failure.Text(), c.text);
    EXPECT_EQ(c.failure.Tagged(), c.tagged) << c.text;
  }

  std::set<std::string_view> words;
  for (const JointWord& w : JointPartWords()) EXPECT_TRUE(words.insert(w.word).second) << w.word;
  for (const JointWord& w : JointCauseWords()) EXPECT_TRUE(words.insert(w.word).second) << w.word;
  for (int p = 0; p <= static_cast<int>(JointPart::ColumnWeb); ++p)
    for (int k = 1; k <= static_cast<int>(JointCause::BracketEccentricity); ++k) {
      const auto cause = static_cast<JointCause>(k);
      if (p > 0 && k >= static_cast<int>(JointCause::NotOfType)) continue;
      const JointFailure f(static_cast<JointPart>(p), cause,
                           std::vector<std::string>(WordOf(cause).values, "12.5"));
      EXPECT_EQ(ReadJointFailure(f.Text()), f) << f.Text();
      EXPECT_EQ(f.Text().find('_'), std::string::npos);
      EXPECT_EQ(GoverningOfBaseValues({BaseReasonToken(f.Text())}), f.Text());
    }
}

FrameCase BaseUnderMoment(int type, double moment, const char* anchors) {
  FrameCase base;
  base.nodes = {{1, 0, 0}, {2, 0, 6}};
  base.bars = {{1, 1, 2}};
  base.types = {{1, type}};
  base.anchorLine = anchors;
  SixSets sets;
  sets.fill({0, moment, 0});
  base.members = {{1, {400, 200, 8, 10}, {400, 200, 8, 10}, {{1, sets}}}};
  return base;
}

// Failing joints worked by hand in the sizing tests, each as the value the calculation names: the
// size or type it needs where one mends it (the ridge's M30 bolts that need M36, the pinned base
// whose moment needs the base 23, the base 23 that needs the base 24, the base 24 whose M24
// anchors need M36, the shallow knee 5 that needs the welded knee 4 or, under a twentieth of its
// forces, the knee 3 of two plates), the column's depth at the knee where no bolt, plate or type
// does (the knee 4 whose column weld stops at its cap of the 10 mm flange: 650 deep). The record's ".con" text is the
// value's. A joint not computed carries its reason as a value too.
TEST(JointFailure, TheCalculationNamesWhatAJointNeedsFromTheValue) {
  FrameCase ridge = RidgeCase();
  for (auto& m : ridge.members)
    for (auto& f : m.forces) f.second = Scaled(f.second, 1.7);
  FrameCase shallow = KneeCase();
  shallow.types = {{4, 5}};
  for (auto& f : shallow.members[1].forces) f.second = Scaled(f.second, 0.3);
  shallow.members[1].atStart = shallow.members[1].atEnd = {220, 200, 8, 12};
  FrameCase lighter = shallow;
  for (auto& f : lighter.members[1].forces) f.second = Scaled(f.second, 0.05);
  FrameCase knee4 = KneeCase();
  knee4.types = {{4, 4}};
  for (auto& f : knee4.members[1].forces) f.second = Scaled(f.second, 2);
  const std::string kAnchors24 = "  24 RK=14600 DKLV=1";
  struct Case {
    const char* name;
    FrameCase frame;
    JointFailure named;
  };
  const Case cases[] = {
      {"ridge", ridge, {JointPart::Bolts, JointCause::NeedsBolts, {"30", "36"}}},
      {"pinned base", BaseUnderMoment(22, 3, kAnchors24.c_str()),
       {JointPart::ColumnBase, JointCause::NeedsBase, {"22", "23"}}},
      {"base 23", BaseUnderMoment(23, 7, kAnchors24.c_str()),
       {JointPart::ColumnBase, JointCause::NeedsBase, {"23", "24"}}},
      {"base 24", BaseUnderMoment(24, 16, kAnchors24.c_str()),
       {JointPart::Anchors, JointCause::NeedsAnchors, {"24", "36"}}},
      {"shallow knee 5", shallow, {JointPart::Bolts, JointCause::NeedsWeldedPlate, {"5", "4"}}},
      {"lighter knee 5", lighter, {JointPart::Bolts, JointCause::NeedsTwoPlates, {"5", "3"}}},
      {"knee 4", knee4, {JointPart::ColumnWeld, JointCause::NeedsDepth, {"4", "4", "500", "650"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const connection::Record r = Computed(c.frame);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Governing, c.named) << r.Governing.Text();
    const TConjunction written = connection::ResultsOf({}, {r}, "/m").Records.at(0);
    EXPECT_EQ(r.IsBase() ? GoverningOfBaseValues(written.Values) : GoverningOfText(written.Text),
              c.named.Text());
  }
  // A ridge 120 deep (h_p 121) has no room for two rows of any bolt: not computed, for that.
  FrameCase shallowRidge = RidgeCase();
  for (auto& m : shallowRidge.members) m.atStart = m.atEnd = {120, 100, 6, 8};
  const connection::Record notComputed = Computed(shallowRidge);
  EXPECT_EQ(notComputed.Status, 2);
  EXPECT_EQ(notComputed.Reason, JointFailure(JointPart::None, JointCause::NoRoomForBolts, {"121"}));
  EXPECT_TRUE(notComputed.Governing.Empty());
}

// A knee of type 5 whose plate's bending governs at the thickest plate of the list: the angles'
// roots and the nuts' seats widen its gauge, so its lever m grows with the angles a thicker plate
// takes. Column 415x225x7x12 under a rafter 506x208x8x16, M24 of class 10.9 (f_hb 700 MPa), the
// column's set 4 M = 28 T m, N = 0.91 T. By hand, the record's 2x4 M24, e 80, g 155, t 60 (plate
// 415 x 250): p = (415 - 160)/3 = 85, m = 155/2 - 7/2 - 0.8 x 8 = 67.6, e_x = (250 - 155)/2 = 47.5
// = n_e, w = min(85, 4 m + 1.25 e_x) = 85; M_pl = 85 x 60^2 x 215/4 = 16 447 500 N mm;
// B_t = 700 x 352.5 = 246 752 N; the top bolt N_b = 3 x 2.8e8/(85 x 4 x 7) - 9100/8 = 351 804 N;
// mode 2: N_b (m + n_e)/(M_pl + n_e B_t) = 351 804 x 115.1/28 168 220 = 1.4375 (mode 1: 0.723).
// It names the knee of type 3, which passes, with the part that fails: its plate as thick as that
// takes angles L200x30 whose legs reach past the column's flange ((225 - 7)/2 = 109 from the web),
// the first rule it breaks ("THEP GOC: CAN KIEU HAI BAN 5 3"), where it named nothing before.
TEST(JointFailure, AKneeOfTypeFiveWhosePlateBendsNamesTheTypeItNeeds) {
  FrameCase knee = KneeCase();
  knee.types = {{4, 5}};
  knee.boltLine = "  24 LOAI=3 RK=70000 RC=40000 REM=37000 DKLV=1 HSMS=0.35 HSTC=1.02";
  knee.members[0].atStart = knee.members[0].atEnd = {506, 208, 8, 16};
  knee.members[1].atStart = knee.members[1].atEnd = {415, 225, 7, 12};
  for (auto& f : knee.members[1].forces) {
    f.second = Scaled(f.second, 1.4);
    for (Qmn& x : f.second) {
      x.Q *= 0.39;
      x.N *= 0.1;
    }
  }
  const connection::Record r = Computed(knee);
  EXPECT_EQ(r.Status, 1);
  EXPECT_NEAR(r.k, 1.4375, 0.0005);
  EXPECT_EQ(r.Set, 4);
  EXPECT_EQ(r.Values, (std::vector<std::string>{"4", "24", "80", "155", "L200x30", "415", "28",
                                                "60", "25"}));
  EXPECT_EQ(r.Governing, JointFailure(JointPart::Angle, JointCause::NeedsTwoPlates, {"5", "3"}))
      << r.Governing.Text();
  EXPECT_EQ(r.Governing.Text(), "THEP GOC: CAN KIEU HAI BAN 5 3");
}

// Knees of every type (3 to 6) on columns 250 to 700 deep (some tapered), rafters rising to either
// side and falling as lean-tos, under the V2 knee's forces scaled to the moment the lighter member
// carries (a fifth of it to 1.5 times) and shears and axial forces varied, a third with bolts of 20
// and 22 only: every knee that fails names what it needs (a type, a bolt, a column's depth at the
// knee), and what it names, applied to the knee (its type, the bolts' list, the column's section at
// the knee), passes.
TEST(JointFailure, EveryFailingKneeNamesWhatItNeedsAndThatPasses) {
  std::mt19937 random(122005);
  const auto uniform = [&](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(random() - random.min()) /
                    static_cast<double>(random.max() - random.min());
  };
  const auto whole = [&](int lo, int hi) {
    return static_cast<int>(std::floor(uniform(lo, hi + 0.999)));
  };
  int failed = 0;
  for (int i = 0; i < 400; ++i) {
    FrameCase knee = KneeCase();
    const int code = i % 4 == 3 ? 3 + whole(0, 3) : 5;
    knee.types = {{4, code}};
    if (i % 3 == 1)
      knee.boltLine = "  20,22 LOAI=3 RK=25550 RC=19000 REM=37000 DKLV=1 HSMS=0.5 HSTC=1.02";
    const double side = i % 2 ? 1 : -1, rise = uniform(0.02, 0.3) * 12;
    knee.nodes[0] = {3, 24 + side * 12, 6 + (i % 3 == 0 ? -1 : 1) * rise};
    const double hc = 10 * whole(25, 70), hr = 10 * whole(25, 70);
    const std::array<double, 4> column{hc, 10.0 * whole(15, 30), 1.0 * whole(5, 10),
                                       2.0 * whole(4, 10)};
    const std::array<double, 4> rafter{hr, 10.0 * whole(15, 30), 1.0 * whole(5, 10),
                                       2.0 * whole(4, 10)};
    knee.members[0].atStart = knee.members[0].atEnd = rafter;
    knee.members[1].atStart = knee.members[1].atEnd = column;
    if (i % 5 == 0) knee.members[1].atStart[0] = std::max(200.0, hc - 10 * whole(5, 20));
    // The V2 knee's largest moment (20 T m) scaled to a share of what the lighter member carries
    // in bending (W f, f 215; 1 T m = 1e7 N mm): a member that does not carry its forces is the
    // frame's design to mend, not the knee's.
    const auto carries = [](const std::array<double, 4>& m) {
      const double h = m[0], b = m[1], tw = m[2], tf = m[3];
      return (b * tf * (h - tf) * (h - tf) / 2 + tw * std::pow(h - 2 * tf, 3) / 12) * 2 / h * 215 /
             1e7;
    };
    const double scale = uniform(0.2, 1.5) * std::min(carries(column), carries(rafter)) / 20;
    for (auto& f : knee.members[1].forces) {
      f.second = Scaled(f.second, scale);
      for (Qmn& x : f.second) {
        x.Q *= uniform(0.3, 1.5);
        x.N *= uniform(0.1, 1.5);
      }
    }
    const std::string name = "knee " + std::to_string(i) + " type " + std::to_string(code);
    SCOPED_TRACE(name);
    const connection::Record r = Computed(knee);
    if (r.Status != 1) continue;
    ++failed;
    if (!NamesANeed(r.Governing.cause)) {
      ADD_FAILURE() << r.Governing.Text() << " k=" << r.k;
      continue;
    }
    // What it names, applied.
    FrameCase mended = knee;
    const std::vector<std::string>& v = r.Governing.values;
    const std::string boltTail = knee.boltLine.substr(knee.boltLine.find(" LOAI="));
    switch (r.Governing.cause) {
      case JointCause::NeedsTwoPlates:
      case JointCause::NeedsWeldedPlate:
        mended.types = {{4, std::stoi(v.at(1))}};
        break;
      case JointCause::NeedsBolts:
        mended.boltLine = "  " + v.at(1) + boltTail;
        break;
      case JointCause::NeedsTwoPlatesBolts:
        mended.types = {{4, std::stoi(v.at(1))}};
        mended.boltLine = "  " + v.at(2) + boltTail;
        break;
      case JointCause::NeedsDepth:
        mended.types = {{4, std::stoi(v.at(1))}};
        EXPECT_EQ(std::stod(v.at(2)), column[0]);
        mended.members[1].atEnd[0] = std::stod(v.at(3));
        break;
      default:
        ADD_FAILURE() << "a knee names " << r.Governing.Text();
    }
    const connection::Record again = Computed(mended);
    EXPECT_EQ(again.Status, 0) << r.Governing.Text() << " -> " << again.Governing.Text();
  }
  EXPECT_GT(failed, 10);
}

}  // namespace
}  // namespace vek
