// Every bolted joint, as its record describes it to the detail, is one a shop can assemble: each
// bolt's seat clear of the welds' toes beside it, a socket's room on the side of its nuts and room
// along its axis to put it in and turn its nut, against every plate, web, flange, stiffener, rib
// and angle's leg of the joint; or the record fails naming what it lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/connresults.h"
#include "common/jointfailure.h"
#include "common/jointparts.h"
#include "common/jointrecord.h"
#include "platform/connection/connjoint.h"
#include "tests/platform/connection/computedcase.h"
#include "tests/platform/connection/conncases.h"

namespace vek {
namespace {

using namespace testsupport;

// A post (bar 1, foot at node 1) under a rafter of two bars rising 1:10 over 18 m (nodes 2, 3, 4),
// joined at node 3 by type 13; the post's forces at its head the same in every set.
FrameCase PostFrame(const std::array<double, 4>& left, const std::array<double, 4>& right,
                          const std::array<double, 4>& foot, const std::array<double, 4>& head) {
  FrameCase post;
  post.nodes = {{2, 0, 6}, {3, 9, 6.9}, {4, 18, 7.8}, {1, 9, 0}};
  post.bars = {{2, 2, 3}, {3, 3, 4}, {1, 1, 3}};
  post.types = {{3, 13}};
  SixSets onPost;
  onPost.fill({1.5, 4, -8});
  post.members = {{2, left, left, {}}, {3, right, right, {}}, {1, foot, head, {{3, onPost}}}};
  return post;
}

// A record's value by its name (common/jointrecord.h).
double V(const TConjunction& r, std::string_view name) {
  return std::stod(jointrecord::ValueOf(r, name));
}

// A computed record's position or extra by its name.
const std::string& Written(const connection::Record& r, std::string_view name) {
  const jointrecord::RecordTable& table = *jointrecord::TableOf(r.Code);
  const auto at = std::find(table.positions.begin(), table.positions.end(), name);
  if (at != table.positions.end())
    return r.Values.at(static_cast<std::size_t>(at - table.positions.begin()));
  const auto extra = std::find(table.extras.begin(), table.extras.end(), name);
  return r.Extras.at(static_cast<std::size_t>(extra - table.extras.begin()));
}

// The record's weld legs from its text line: "hf=12/9" (flanges/web) or "hf=8".
std::pair<double, double> Legs(const TConjunction& r) {
  const std::size_t at = r.Text.find("hf=");
  if (at == std::string::npos) return {0, 0};
  const double flange = std::stod(r.Text.substr(at + 3));
  const std::size_t slash = r.Text.find('/', at);
  const std::size_t blank = r.Text.find(' ', at);
  const double web = slash != std::string::npos && slash < blank
                         ? std::stod(r.Text.substr(slash + 1))
                         : flange;
  return {flange, web};
}

// A member's side of a plate as the record gives it.
joint::PlateSide Side(double h, double bf, double tf, double tw, double t, double b, double cL,
                      std::pair<double, double> legs, double n, double d, double e, double g,
                      double rows = 0) {
  return {h, bf, tf, tw, 0, 0, t, b, cL, legs.first, legs.second, static_cast<int>(n),
          static_cast<int>(d), e, g, rows};
}

// The angle "L80x6" of a record: its leg and thickness.
std::pair<double, double> AngleOf(const std::string& name) {
  const std::size_t x = name.find('x');
  return {std::stod(name.substr(1, x - 1)), std::stod(name.substr(x + 1))};
}

joint::JointParts BeamOnSteppedColumn(const TConjunction& r) {
  const auto legs = Legs(r);
  joint::BeamOnColumn c;
  c.beam = Side(V(r, "hp"), V(r, "bf_B"), V(r, "tf_B"), V(r, "tw_B"), V(r, "t"), V(r, "b"),
                V(r, "cL"), legs, V(r, "n"), V(r, "d"), V(r, "e"), V(r, "g"));
  c.tC = V(r, "tL");
  c.twC = V(r, "twC");
  c.bC = 2 * V(r, "bst") + c.twC;
  c.hC = V(r, "hL");
  c.hf0 = V(r, "hf0");
  c.ts = V(r, "ts");
  c.stiffenerFoot = V(r, "hw");
  c.tr = V(r, "tr");
  c.br = V(r, "br");
  c.step = std::floor((V(r, "hL") - V(r, "hU")) / 2);
  return joint::PartsOf(c);
}

joint::JointParts CleatsOnSteppedColumn(const TConjunction& r) {
  const auto angle = AngleOf(jointrecord::ValueOf(r, "ang"));
  joint::CleatsOnColumn c;
  c.h = V(r, "h");
  c.tw = V(r, "tw_B");
  c.a = angle.first;
  c.ta = angle.second;
  c.r = connection::AngleRootRadius(static_cast<int>(angle.first));
  c.e = V(r, "e");
  c.n = static_cast<int>(V(r, "n"));
  c.d = static_cast<int>(V(r, "d"));
  c.eb = V(r, "eb");
  c.gb = V(r, "gb");
  c.tC = V(r, "tL");
  c.twC = V(r, "twC");
  c.bC = V(r, "wF");
  c.hf0 = V(r, "hf0");
  c.hC = V(r, "hL");
  c.ts = V(r, "ts");
  c.stiffenerFoot = V(r, "hw");
  c.tr = V(r, "tr");
  c.br = V(r, "br");
  c.step = std::floor((V(r, "hL") - V(r, "hU")) / 2);
  return joint::PartsOf(c);
}

joint::JointParts TwoBeamsOnColumn(const TConjunction& r) {
  const auto legs = Legs(r);
  joint::BeamOnColumn c;
  c.beam = Side(V(r, "h1"), V(r, "bf1"), V(r, "tf1"), V(r, "tw1"), V(r, "t1"), V(r, "b1"),
                V(r, "cL1"), legs, V(r, "n1"), V(r, "d1"), V(r, "e1"), V(r, "g1"));
  const joint::PlateSide right =
      Side(V(r, "h2"), V(r, "bf2"), V(r, "tf2"), V(r, "tw2"), V(r, "t2"), V(r, "b2"),
           V(r, "cL2"), legs, V(r, "n2"), V(r, "d2"), V(r, "e2"), V(r, "g2"));
  c.tC = V(r, "tC");
  c.twC = V(r, "twC");
  c.bC = 2 * V(r, "bst") + c.twC;
  c.hC = V(r, "dC");
  c.hf0 = V(r, "hf0");
  c.ts = V(r, "ts");
  c.stiffenerFoot = legs.second;
  return joint::PartsOf(joint::TwoBeamsOnColumn{c, right});
}

// A splice (2): both members on their plates, as deep as the frame makes them on the plate
// (unstepped: the plate's depth), the rows over the shallower where the design steps.
std::function<joint::JointParts(const TConjunction&)> Splice(double hLeft, double hRight) {
  return [=](const TConjunction& r) {
    const auto legs = Legs(r);
    const bool stepped = std::fabs(hLeft - hRight) > 10;
    const double rows = stepped ? V(r, "hR") : 0;
    const double hL = stepped ? hLeft : V(r, "hp"), hR = stepped ? hRight : V(r, "hp");
    const auto side = [&](double h, double tf) {
      return Side(h, V(r, "bf1"), tf, V(r, "tw1"), V(r, "t"), V(r, "b"), V(r, "cL"), legs,
                  V(r, "n"), V(r, "d"), V(r, "e"), V(r, "g"), rows);
    };
    return joint::PartsOf(joint::SpliceJoint{side(hL, V(r, "tf1")), side(hR, V(r, "tf2"))});
  };
}

// The V2 knee of type 3 (column 500 200 8 12, rafter 400 200 8 10): two plates, k.h deep.
joint::JointParts KneeOnPlates(const TConjunction& r) {
  const auto legs = Legs(r);
  const auto side = [&](double tf) {
    return Side(V(r, "h"), 200, tf, 8, V(r, "t"), V(r, "b"), V(r, "cL"), legs, V(r, "n"),
                V(r, "d"), V(r, "e"), V(r, "g"));
  };
  return joint::PartsOf(joint::KneeOnPlates{side(10), side(12)});
}

// The same knee of type 5: the plate on two angles.
joint::JointParts KneeOnAngles(const TConjunction& r) {
  const auto legs = Legs(r);
  const auto angle = AngleOf(jointrecord::ValueOf(r, "ang"));
  joint::KneeOnAngles k;
  k.member = Side(V(r, "h"), 200, 10, 8, V(r, "t"), 220, V(r, "cL"), legs, V(r, "n"), V(r, "d"),
                  V(r, "eb"), V(r, "g"));
  k.a = angle.first;
  k.ta = angle.second;
  k.r = connection::AngleRootRadius(static_cast<int>(angle.first));
  k.ea = V(r, "ea");
  k.tfC = 12;
  k.twC = 8;
  k.bC = 200;
  k.hfC = legs.first;
  return joint::PartsOf(k);
}

// A post 300 200 8 10 under a rafter whose web twU stands beside the nuts and whose flange bU wide
// runs over the plates (13).
joint::JointParts PostUnder(const TConjunction& r, double twU, double bU) {
  const auto legs = Legs(r);
  joint::UnderChord u;
  u.post = Side(V(r, "hp"), V(r, "bf_Lo"), V(r, "tf_Lo"), V(r, "tw_Lo"), V(r, "t"), V(r, "b"),
                V(r, "cL"), legs, V(r, "n"), V(r, "d"), V(r, "e"), V(r, "g"));
  u.section = V(r, "hw_Lo") + 2 * V(r, "tf_Lo");
  u.tfU = std::max(V(r, "tf_U1"), V(r, "tf_U2"));
  u.twU = twU;
  u.bU = bU;
  u.hf0 = V(r, "hf0");
  u.ts = V(r, "ts");
  u.stiffenerFoot = legs.second;
  return joint::PartsOf(u);
}

// Under a rafter 500 200 8 10.
joint::JointParts PostUnderRafter(const TConjunction& r) { return PostUnder(r, 8, 200); }

// Under rafters of two webs: the left 500 250 14 12, whose flange (the heavier) runs over the
// plates and whose web stands beside the nuts, the right 500 200 6 10.
joint::JointParts PostUnderHeavierLeftRafter(const TConjunction& r) { return PostUnder(r, 14, 250); }

// A beam joint on a column 400 250 8 32 under two rafters (10), or through it (17).
FrameCase BeamsOnColumn(int code, std::array<double, 4> left, std::array<double, 4> right) {
  FrameCase f = RidgeCase();
  f.nodes.push_back({1, 12, 0});
  f.bars.push_back({1, 1, 3});
  f.types = {{3, code}};
  f.members[0].atStart = f.members[0].atEnd = left;
  f.members[1].atStart = f.members[1].atEnd = right;
  f.members.push_back({1, {400, 250, 8, 32}, {400, 250, 8, 32}, {}});
  if (code == 17) {
    f.nodes.push_back({5, 12, 12});
    f.bars.push_back({4, 3, 5});
    f.members.push_back({4, {400, 250, 8, 32}, {400, 250, 8, 32}, {}});
  }
  return f;
}

// A beam at a column stepping at +5.5 (lower 500 310 8 20, the upper `upper` deep).
FrameCase BeamOnStep(int code, double upper) {
  FrameCase f;
  f.nodes = {{1, 0, 0}, {2, 0, 5.5}, {3, 0, 8}, {4, 6, 5.5}};
  f.bars = {{1, 1, 2}, {2, 2, 3}, {3, 4, 2}};
  f.types = {{2, code}};
  const SixSets sets = {{{4, -6, 1}, {-1, 2, 0.5}, {2, 3, 0.5}, {4, -6, 1}, {2, 3, 1}, {-1, 2, 0}}};
  SixSets up;
  up.fill({2, 10, -20});
  f.members = {{1, {500, 310, 8, 20}, {500, 310, 8, 20}, {}},
               {2, {upper, 310, 8, 17}, {upper, 310, 8, 17}, {{1, up}}},
               {3, {530, 260, 10, 12}, {530, 260, 10, 12}, {{3, sets}}}};
  return f;
}

// The beams' forces scaled by `factor` (halved: the deeper beam's three rows at 50, 251.5 and 453
// carry them, the middle one on the 250 beam's bottom stiffener (242 to 252) unless the rows are
// kept clear of it).
FrameCase Lighter(FrameCase f, double factor = 0.5) {
  for (MemberCase& m : f.members)
    for (auto& x : m.forces) x.second = Scaled(x.second, factor);
  return f;
}

FrameCase Raised(FrameCase f) {
  f.weldLine = "   PPHAN=0 HHAN=12 RK=18275 RN=21500 RC=12500 RGH=18000 RGT=16425 DKLV=1 BH=0.7 "
               "BB=1";
  return f;
}

// The words of ".con" for a lack of a bolt's rooms.
const char* LackWord(joint::Lack what) {
  switch (what) {
    case joint::Lack::Seat: return "CHO DAI OC CANH HAN";
    case joint::Lack::Wrench: return "CHO CO LE";
    default: return "CHO DOC TRUC";
  }
}

// The connection calculation's results on a whole frame's connection input as a run leaves it
// (tests/fixtures/platform/connection/frames/<name>.vel, .th, .tdt).
TReadDataConjunction ConnectionsOfFrame(const std::string& name) {
  ScratchDir dir;
  for (const std::string ext : {".vel", ".th", ".tdt"})
    WriteBytes(dir.File("frame" + ext),
               ReadBytes(std::string(VEK_FIXTURES_DIR) + "/platform/connection/frames/" + name +
                         ext));
  WriteBytes(dir.File("vekin.sys"), dir.File("frame.vef") + "\r\n");
  RunConnections(dir);
  return ResultsRewrittenIdentically(dir);
}

// Every bolted type with and without a step, on members of one and of two depths, at the
// starting welds and at raised ones; the joints of the kind in particular: a stepped
// column's ribs behind the bolts of 7 and 9 (stopped clear of them, the gauge widened), rafters
// of 340 and 450 on a middle column (a stiffener pair at each flange, the bolts clear of all),
// a post's rows measured from its flanges as drawn.
TEST(JointRooms, EveryBoltOfEveryBoltedJointHasItsRoomsOnTheJointsParts) {
  FrameCase splice;
  splice.nodes = {{2, 0, 6}, {3, 6, 6}, {4, 12, 6}};
  splice.bars = {{2, 2, 3}, {3, 3, 4}};
  splice.types = {{3, 2}};
  SixSets small{}, large{};
  small.fill({0.1, 0.1, 0});
  large.fill({2, 5, 0});
  splice.members = {{2, {740, 200, 8, 10}, {740, 200, 8, 10}, {{3, small}}},
                    {3, {450, 200, 8, 10}, {450, 200, 8, 10}, {{1, large}}}};
  FrameCase knee5 = KneeCase();
  knee5.types = {{4, 5}};
  const FrameCase post =
      PostFrame({500, 200, 8, 10}, {500, 200, 8, 10}, {300, 200, 8, 10}, {300, 200, 8, 10});
  const FrameCase postUnderTwo =
      PostFrame({500, 250, 14, 12}, {500, 200, 6, 10}, {300, 200, 8, 10}, {300, 200, 8, 10});

  using Parts = std::function<joint::JointParts(const TConjunction&)>;
  struct Case {
    const char* name;
    FrameCase frame;
    Parts parts;
    bool passes;  // the joint of the case passes (else it names what it lacks)
  } cases[] = {
      {"2 one depth", RidgeCase(), Splice(400, 400), true},
      {"2 raised welds", Raised(RidgeCase()), Splice(400, 400), true},
      {"2 across a step", splice, Splice(740, 450), true},
      {"3", KneeCase(), KneeOnPlates, true},
      {"3 raised welds", Raised(KneeCase()), KneeOnPlates, true},
      {"5", knee5, KneeOnAngles, false},
      {"7 no step", BeamOnStep(7, 500), BeamOnSteppedColumn, true},
      {"7 stepped onto ribs", BeamOnStep(7, 400), BeamOnSteppedColumn, true},
      {"7 stepped, raised welds", Raised(BeamOnStep(7, 400)), BeamOnSteppedColumn, true},
      {"9 no step", BeamOnStep(9, 500), CleatsOnSteppedColumn, true},
      {"9 stepped onto ribs", BeamOnStep(9, 400), CleatsOnSteppedColumn, true},
      {"10 one depth", BeamsOnColumn(10, {400, 200, 8, 10}, {400, 200, 8, 10}), TwoBeamsOnColumn,
       true},
      {"10 of 340 and 450", BeamsOnColumn(10, {340, 200, 6, 8}, {450, 200, 8, 10}),
       TwoBeamsOnColumn, true},
      {"10 of 450 and 340, raised welds",
       Raised(BeamsOnColumn(10, {450, 200, 8, 10}, {340, 200, 6, 8})), TwoBeamsOnColumn, true},
      {"10 of 250 and 500", Lighter(BeamsOnColumn(10, {250, 200, 6, 8}, {500, 200, 8, 10})),
       TwoBeamsOnColumn, true},
      {"17 of 340 and 450", BeamsOnColumn(17, {340, 200, 6, 8}, {450, 200, 8, 10}),
       TwoBeamsOnColumn, true},
      // One stiffener for both bottom flanges (193 to 222): rafters this shallow leave the
      // nuts no room beside the flange welds, which the joint names.
      {"10 of 222 and 201", Lighter(BeamsOnColumn(10, {222, 150, 6, 8}, {201, 150, 6, 8}), 0.1),
       TwoBeamsOnColumn, false},
      // Under their full forces the bolts' friction is used up as well: the joint names that,
      // then what its bolts lack of their rooms (below).
      {"10 of 222 and 201, full forces", BeamsOnColumn(10, {222, 150, 6, 8}, {201, 150, 6, 8}),
       TwoBeamsOnColumn, false},
      {"13 under a sloped rafter", post, PostUnderRafter, true},
      {"13 under rafters of two webs", postUnderTwo, PostUnderHeavierLeftRafter, true},
  };
  const auto rooms = [](int d) { return RoomsOfBolt(d); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteRunFiles(dir, c.frame);
    RunConnections(dir);
    const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
    ASSERT_EQ(con.Records.size(), 1u);
    const TConjunction& r = con.Records[0];
    EXPECT_EQ(r.Text.starts_with("DAT k="), c.passes) << r.Text;
    joint::JointParts parts = c.parts(r);
    ASSERT_FALSE(parts.bolts.empty());
    // Every two stiffener pairs stand far enough apart to be welded.
    std::vector<joint::Box> pairs;
    for (const joint::Part& p : parts.parts)
      if (p.kind == joint::PartKind::Stiffener && p.box.x0 >= 0) pairs.push_back(p.box);
    std::sort(pairs.begin(), pairs.end(),
              [](const joint::Box& a, const joint::Box& b) { return a.y0 < b.y0; });
    for (std::size_t i = 1; i < pairs.size(); ++i)
      EXPECT_GE(pairs[i].y0 - pairs[i - 1].y1, joint::kStiffenerWeldRoom) << "pair " << i;
    const std::vector<joint::RoomLack> lacks = joint::CheckRooms(parts, rooms);
    if (r.Text.starts_with("DAT k=")) {
      EXPECT_TRUE(lacks.empty()) << r.Text << ": bolt " << lacks.front().bolt << " part "
                                 << lacks.front().part << " room " << lacks.front().room
                                 << " of " << lacks.front().needed;
    } else {
      // A joint that fails names each kind of lack its bolts have, whatever governs it.
      for (const joint::RoomLack& l : lacks)
        EXPECT_NE(r.Text.find(std::string("BULONG: ") + LackWord(l.what) + " " +
                              std::to_string(l.d) + " "),
                  std::string::npos)
            << r.Text;
    }
  }
}

// A joint that fails by its strength names what its bolts lack of their rooms after it: rafters
// 222 and 201 deep (flanges 150 x 8, webs 6) on a column 400 250 8 32 under their full forces,
// M30 washers 17 from the toe of the weld of the stiffener that covers both bottom flanges, where
// the seat needs 28 + 1.5 = 29.5: that stiffener is the 30 mm stock plate (29 needed) welded at the
// least leg of a 30 mm part, 8 (19 with a 29 mm plate at the record's leg 7).
TEST(JointRooms, AFailingJointNamesWhatItsBoltsLackAfterWhatGovernsIt) {
  ScratchDir dir;
  WriteRunFiles(dir, BeamsOnColumn(10, {222, 150, 6, 8}, {201, 150, 6, 8}));
  RunConnections(dir);
  const TReadDataConjunction con = ResultsRewrittenIdentically(dir);
  ASSERT_EQ(con.Records.size(), 1u);
  EXPECT_TRUE(con.Records[0].Text.ends_with(
      " - BULONG: HET MA SAT; BULONG: CHO DAI OC CANH HAN 30 17 29.5"))
      << con.Records[0].Text;
}

// The stiffener pairs of two beams on a column (their tops level, ts thick): a pair at the tops
// and one at each bottom flange, flush with its outer face, where they stand 45 mm or more apart;
// else one covering both bottom flanges, as thick as the rolled plate that covers them.
TEST(JointParts, StiffenerSpansOfTwoBeams) {
  using Spans = std::vector<std::pair<double, double>>;
  const struct {
    double hL, hR, ts;
    Spans spans;
  } cases[] = {
      {340, 450, 10, {{0, 10}, {330, 340}, {440, 450}}},  // 100 clear
      {450, 340, 10, {{0, 10}, {330, 340}, {440, 450}}},
      {400, 345, 10, {{0, 10}, {335, 345}, {390, 400}}},  // 45 clear: the room itself
      {400, 346, 10, {{0, 10}, {336, 400}}},  // 44: one, 64 thick (beyond the list's 60)
      {222, 201, 8, {{0, 8}, {192, 222}}},    // 13: one, 29 needed, the plate 30 thick
      {400, 395, 10, {{0, 10}, {384, 400}}},  // overlapping: 15 needed, the plate 16 thick
      {400, 400, 10, {{0, 10}, {390, 400}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hL << " and " << c.hR);
    Spans spans;
    for (const joint::Span& s : joint::StiffenerSpans(c.hL, c.hR, c.ts))
      spans.emplace_back(s.y0, s.y1);
    EXPECT_EQ(spans, c.spans);
  }
}

// A column's stiffeners stand from its web as wide as the shop cuts them, (b - tw)/2 in whole
// millimetres, a half to the even one: their tips 3.5 + 96 = 99.5 from the axis of a 200 flange
// with a 7 mm web, short of the flange's 100; without a listed width they reach the tips.
TEST(JointParts, StiffenersAsWideAsListed) {
  const struct {
    double bC, twC, width, tip;
  } cases[] = {
      {200, 7, 96, 99.5},   // 96.5 to the even 96
      {203, 8, 98, 102},    // 97.5 to the even 98
      {220, 8, 106, 110},   // whole: to the flange's tips
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bC << " x " << c.twC);
    EXPECT_EQ(joint::StiffenerWidth(c.bC, c.twC), c.width);
    for (const double bs : {c.width, 0.0}) {
      joint::JointParts j;
      joint::AddStiffenerPair(j, 0, 10, 12, 388, c.twC, c.bC, 6, bs);
      ASSERT_EQ(j.parts.size(), 2u);
      const double tip = bs > 0 ? c.tip : c.bC / 2;
      EXPECT_DOUBLE_EQ(j.parts[0].box.x0, c.twC / 2);
      EXPECT_DOUBLE_EQ(j.parts[0].box.x1, tip);
      EXPECT_DOUBLE_EQ(j.parts[1].box.x0, -tip);
    }
  }
}

// A stiffener pair's welds to the web, which no check sizes, are the leg given as the rule of
// such welds takes it (UncheckedFilletLeg), the one leg the rooms are checked on and the detail
// names: 6 beside a 10 mm web and 20 mm stiffeners is raised to the 20 mm part's least leg 7; 10
// beside a 6 mm web is capped at 1.2 x 6 = 7.2, 7; 6 beside 8 and 10 stands; a web not known
// leaves the leg as given.
TEST(JointParts, StiffenerWeldsTakeTheRuleOfUncheckedWelds) {
  const struct {
    double twC, ts, leg, foot;
  } cases[] = {
      {10, 20, 6, 7},
      {6, 10, 10, 7},
      {8, 10, 6, 6},
      {0, 10, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "web " << c.twC << " stiffener " << c.ts << " leg " << c.leg);
    joint::JointParts j;
    joint::AddStiffenerPair(j, 0, c.ts, 12, 388, c.twC, 200, c.leg, 96);
    ASSERT_EQ(j.parts.size(), 2u);
    EXPECT_EQ(j.parts[0].foot, c.foot);
    EXPECT_EQ(j.parts[1].foot, c.foot);
  }
}

// Type 13's stiffeners fill the upper member between its flanges and stand over the lower
// member's faces: a rafter 200 deep with 6 mm flanges over plates 12 thick, its stiffeners
// 200 - 6 - 6 = 188 high from the flange's face; on a joint line 7 degrees from the post's normal
// they stand (6 + 24) tan 7 = 3.6835 further along it.
TEST(JointParts, UnderChordStiffenersBetweenTheFlangesOverThePost) {
  EXPECT_EQ(joint::UnderChordClearHeight(200, 6, 6), 188);
  joint::UnderChord u;
  u.post.h = 300;
  u.post.b = 200;
  u.post.t = 12;
  u.section = 300;
  u.tfU = 6;
  u.twU = 6;
  u.bU = 250;
  u.ts = 8;
  u.stiffenerFoot = 6;
  u.clear = joint::UnderChordClearHeight(200, 6, 6);
  for (const double lean : {0.0, std::tan(7 * std::numbers::pi / 180)}) {
    SCOPED_TRACE(testing::Message() << "lean " << lean);
    u.lean = lean;
    const joint::JointParts j = joint::UnderChordParts(u);
    std::vector<joint::Box> pairs;
    for (const joint::Part& p : j.parts)
      if (p.kind == joint::PartKind::Stiffener && p.box.x0 > 0) pairs.push_back(p.box);
    ASSERT_EQ(pairs.size(), 2u);
    const double shift = lean > 0 ? 3.6835 : 0;
    EXPECT_NEAR(pairs[0].y0, shift, 1e-4);
    EXPECT_NEAR(pairs[1].y1, 300 + shift, 1e-4);
    for (const joint::Box& b : pairs) {
      EXPECT_DOUBLE_EQ(b.z0, 6);
      EXPECT_DOUBLE_EQ(b.z1, 6 + 188);
    }
  }
}

// A post under a rafter of one depth (500, webs 6) whose bottom flange steps at it: the bolts grip
// the two plates and the flange that runs over them, the larger by area (the thicker where the
// areas are equal), and the stiffeners stand on it with its outstand: 250 x 6 (1500 mm2 against
// 1280 of 160 x 8) on either side, grip 2t + 6 and (250 - 6) / 2 = 122; equal areas (150 x 8 and
// 200 x 6, 1200 mm2), the 150 x 8: 2t + 8 and (150 - 6) / 2 = 72. Where the rafter steps at the
// post, 280 deep (200 x 8, web 6) on the left and 450 (200 x 10, web 10) on the right, it runs
// through 450 deep with the 200 x 10 over the plates: 2t + 10 and (200 - 10) / 2 = 95.
TEST(JointRooms, UnderChordGripsTheFlangeThatRunsOverThePlates) {
  const struct {
    std::array<double, 4> left, right;  // h b tw tf
    double flange, outstand;
  } cases[] = {
      {{500, 250, 6, 6}, {500, 160, 6, 8}, 6, 122},
      {{500, 160, 6, 8}, {500, 250, 6, 6}, 6, 122},
      {{500, 150, 6, 8}, {500, 200, 6, 6}, 8, 72},
      {{280, 200, 6, 8}, {450, 200, 10, 10}, 10, 95},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left[1] << " x " << c.left[3] << " | " << c.right[1]
                                    << " x " << c.right[3]);
    const FrameCase post =
        PostFrame(c.left, c.right, {300, 200, 8, 10}, {300, 200, 8, 10});
    const connection::Record r = Computed(post);
    ASSERT_FALSE(r.Parts.bolts.empty());
    const double t = std::stod(Written(r, "t"));
    for (const joint::Bolt& b : r.Parts.bolts) EXPECT_DOUBLE_EQ(b.zHi - b.zLo, 2 * t + c.flange);
    EXPECT_EQ(Written(r, "bst"), std::to_string(static_cast<int>(c.outstand)));
  }
}

// A post tapered under a rafter 500 deep rising 1:10 (cos theta = 0.995037) is sized where it
// stands, on the lower plate's underside (500 + 2t) / cos theta along it from the node, as the
// elevation draws it: a post 200 deep at its foot (+0) and 500 at the node (+6.9) is 300 / 6900
// shallower a millimetre down; under plates 20 thick, 542.69 down: 476.4, whole 476 deep, 478.4
// on the plate, 479 up (not the node's 500, 503). A post of one depth is sized at it.
TEST(JointRooms, UnderChordSizesATaperedPostOnThePlates) {
  for (const double foot : {200.0, 500.0}) {
    SCOPED_TRACE(foot);
    const FrameCase post = PostFrame({500, 200, 6, 10}, {500, 200, 6, 10},
                                           {foot, 200, 8, 10}, {500, 200, 8, 10});
    const connection::Record r = Computed(post);
    ASSERT_FALSE(r.Parts.bolts.empty());
    const double t = std::stod(Written(r, "t")), cosTheta = 10 / std::hypot(10.0, 1.0);
    const double h = std::nearbyint(500 - (500 - foot) / 6900 * (500 + 2 * t) / cosTheta);
    EXPECT_EQ(std::stod(Written(r, "hw_Lo")), h - 20);
    EXPECT_EQ(std::stod(Written(r, "hp")), std::ceil(h / cosTheta));
  }
}

// Frames with beams on stepped columns (lean-tos on types 7 and 9, their connection input as a run
// leaves it): each beam joint's bolts have their rooms against the ribs and every other part as
// the record gives them, and a joint that fails names what it needs (the flange plates of type 8
// where ribs that carry the upper flange cannot stand clear of the bolts).
TEST(JointRooms, BeamsOnSteppedColumnsOfWholeFramesFitOrNameWhatTheyNeed) {
  const auto rooms = [](int d) { return RoomsOfBolt(d); };
  int beams = 0;
  for (const std::string name :
       {"span-33m-lean-tos-7-9", "lean-tos-7-stepped", "lean-tos-8-9-stepped"}) {
    SCOPED_TRACE(name);
    const TReadDataConjunction con = ConnectionsOfFrame(name);
    for (const TConjunction& r : con.Records) {
      if (r.Group != 1 || (r.TypeCode != 7 && r.TypeCode != 9)) continue;
      SCOPED_TRACE(r.Node);
      ++beams;
      EXPECT_TRUE(r.Text.starts_with("DAT k=") || r.Text.find(" - BULONG: CAN KIEU BAN CANH ") !=
                                                       std::string::npos)
          << r.Text;
      joint::JointParts parts =
          r.TypeCode == 7 ? BeamOnSteppedColumn(r) : CleatsOnSteppedColumn(r);
      if (r.Text.starts_with("DAT k=")) {
        EXPECT_TRUE(joint::CheckRooms(parts, rooms).empty());
      }
    }
  }
  EXPECT_GT(beams, 0);
}

// Every joint of five whole frames (a light roof of 33 m with lean-tos on types 7 and 9, lean-tos
// on stepped columns of types 7, 8 and 9, 30 m with knees and splices, two spans with a crane,
// traverses and bases), their connection input as a run leaves it: each joint, base or bracket
// passes or names what it needs (a size, a type or a depth), never only the check that governs.
TEST(JointRooms, EveryJointOfWholeFramesPassesOrNamesWhatItNeeds) {
  std::vector<std::string> needs;
  for (const JointWord& w : JointCauseWords())
    if (NamesANeed(static_cast<JointCause>(&w - JointCauseWords().data() + 1)))
      needs.push_back(std::string(": ") + std::string(w.word) + " ");
  const auto namesANeed = [&](const std::string& governing) {
    return std::any_of(needs.begin(), needs.end(), [&](const std::string& word) {
      return (" " + governing + " ").find(word) != std::string::npos;
    });
  };
  int joints = 0;
  for (const std::string name :
       {"span-33m-lean-tos-7-9", "lean-tos-7-stepped", "lean-tos-8-9-stepped",
        "span-30m-knees-splices", "two-span-crane-traverse-bases"}) {
    SCOPED_TRACE(name);
    const TReadDataConjunction con = ConnectionsOfFrame(name);
    for (const TConjunction& r : con.Records) {
      ++joints;
      const bool base = r.Group == 0;
      const std::string governing =
          base ? GoverningOfBaseValues(r.Values) : GoverningOfText(r.Text);
      const bool passed =
          base ? jointrecord::ValueOf(r, "s") == "0" : r.Text.starts_with("DAT k=");
      EXPECT_TRUE(passed || namesANeed(governing))
          << "node " << r.Node << " type " << r.TypeCode << (base ? " (base)" : "") << ": "
          << (base ? governing : r.Text);
    }
  }
  EXPECT_GT(joints, 0);
}

// The check itself, on parts of hand-measured rooms: an M24 (seat's room 23.6, C1 37, washer 4,
// nut 19.2, H2 42: the socket's room from the plate 4 + 19.2 + 42 + 2 (37 - 3.2) = 132.8; the
// head 16, its bolt through a grip of 30 the listed M24x65, 30 + 8 + 19.2 + 6 = 63.2 up to 65,
// entering 4 + 16 + 65 = 85) at the origin, clamping z 0 .. 30.
TEST(JointRooms, TheCheckMeasuresEachRoomFromThePartsFaces) {
  const joint::BoltRooms m24 = AxialRooms(24, 23.6, 37);
  EXPECT_NEAR(m24.socket, 132.8, 1e-9);
  struct Case {
    const char* name;
    joint::Part part;
    int nuts;
    joint::Lack what;
    double room, needed;
  } cases[] = {
      {"a web 30 away, welded at 8: the seat", {joint::PartKind::Web, {30, 38, -500, 500, 30, 400}, 8},
       1, joint::Lack::Seat, 22, 23.6},
      {"a web 33 away beside the nut: the socket", {joint::PartKind::Web, {33, 41, -500, 500, 30, 400}, 0},
       1, joint::Lack::Wrench, 33, 37},
      {"the same web beside the head", {joint::PartKind::Web, {33, 41, -500, 500, 30, 400}, 0},
       -1, joint::Lack::None, 0, 0},
      {"a rib 40 in front of the nut", {joint::PartKind::Rib, {-5, 100, -500, 500, 70, 88}, 0}, 1,
       joint::Lack::Axis, 40, 132.8},
      {"a rib 40 in front of the head", {joint::PartKind::Rib, {-5, 100, -500, 500, 70, 88}, 0},
       -1, joint::Lack::Axis, 40, 85},
      {"a rib 84 in front of the head: the listed bolt does not go in",
       {joint::PartKind::Rib, {-5, 100, -500, 500, 114, 132}, 0}, -1, joint::Lack::Axis, 84, 85},
      {"a rib 85 in front of the head", {joint::PartKind::Rib, {-5, 100, -500, 500, 115, 133}, 0},
       -1, joint::Lack::None, 0, 0},
      {"a rib stopped 37 short of the axis", {joint::PartKind::Rib, {37, 100, -500, 500, 70, 88}, 0},
       1, joint::Lack::None, 0, 0},
      {"a far flange 140 in front of the nut", {joint::PartKind::Flange, {-100, 100, -500, 500, 170, 180}, 0},
       1, joint::Lack::None, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    joint::JointParts j;
    j.parts = {c.part};
    j.bolts = {{24, 0, 0, 0, 30, c.nuts}};
    const joint::RoomLack l = joint::BoltLack(j, 0, c.nuts, m24);
    EXPECT_EQ(l.what, c.what);
    if (c.what != joint::Lack::None) {
      EXPECT_NEAR(l.room, c.room, 1e-9);
      EXPECT_NEAR(l.needed, c.needed, 1e-9);
    }
  }
  // Left to choose, the bolt takes its nuts on the side that has the socket's room.
  joint::JointParts j;
  j.parts = {{joint::PartKind::Web, {33, 41, -500, 500, 30, 400}, 0}};
  j.bolts = {{24, 0, 0, 0, 30, 0}};
  EXPECT_TRUE(joint::CheckRooms(j, [&](int) { return m24; }).empty());
  EXPECT_EQ(j.bolts[0].nuts, -1);
}

// The calculation checks the bolts where the shop sets them out and the detail draws them: the
// first row the whole millimetres of (b - g)/2 from the plate's left edge. On a 225 plate at
// gauge 110 the right row stands 54.5 from the webs, not 55: 54.5 - 5 - 8 = 41.5 from the weld's
// toe, short of a 41.8 seat that the half gauge would have left room for (55 - 13 = 42).
TEST(JointRooms, BoltsStandWhereTheShopSetsThemOutAcrossThePlate) {
  struct Case {
    double b, g, left;
  } cases[] = {{225, 110, -55.5}, {220, 110, -55}, {0, 100, -50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b);
    joint::PlateSide s;
    s.h = 400;
    s.n = 2;
    s.d = 20;
    s.e = 100;
    s.b = c.b;
    s.g = c.g;
    joint::JointParts j;
    joint::AddPlateBolts(j, s, 0, 30);
    ASSERT_EQ(j.bolts.size(), 4u);
    for (std::size_t row : {0u, 2u}) {
      EXPECT_DOUBLE_EQ(j.bolts[row].x, c.left);
      EXPECT_DOUBLE_EQ(j.bolts[row + 1].x, c.left + c.g);
    }
  }
  joint::PlateSide s;
  s.h = 400;
  s.bf = 200;
  s.tf = 10;
  s.tw = 10;
  s.t = 20;
  s.b = 225;
  s.cL = 0;
  s.hfFlange = s.hfWeb = 8;
  s.n = 2;
  s.d = 20;
  s.e = 100;
  s.g = 110;
  const joint::JointParts j = joint::SpliceParts(s, s);
  joint::BoltRooms rooms;
  rooms.seat = 41.8;
  rooms.wrench = 30;
  const joint::RoomLack right = joint::BoltLack(j, 1, 1, rooms);
  EXPECT_EQ(right.what, joint::Lack::Seat);
  EXPECT_NEAR(right.room, 41.5, 1e-9);
  EXPECT_TRUE(joint::BoltLack(j, 0, 1, rooms).Empty());
}

}  // namespace
}  // namespace vek
