// The frame drawing data against the member size file the check accepted.
#include <gtest/gtest.h>

#include <string>

#include "model/globalmodel.h"
#include "run/drawnsections.h"
#include "tests/support/modelbuilders.h"

namespace vek {
namespace {

using testsupport::AddBar;
using testsupport::AddNode;

// A lean-to of its own: a column (bar 1, 0,0 to 0,4) and a sloping beam (bar 2, 0,4 to 6,4.5),
// in metres or centimetres; the beam's segments split at x = 2.4.
void LeanTo(int lengthUnitFactor) {
  Model() = TModel{};
  Model().LengthUnitFactor = lengthUnitFactor;
  const double u = lengthUnitFactor;  // model units per metre
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 4 * u);
  AddNode(3, 6 * u, 0, 4.5 * u);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3);
}

// The drawing data: two segments of the beam (flange b, thicknesses tf, tw in mm) and the column.
std::string Khu(int lengthUnitFactor, double beamB, double beamTf, double beamTw) {
  const double u = lengthUnitFactor;
  const auto r = [u](double mm) { return std::to_string(mm / 1000 * u); };
  const std::string beam = "TH " + r(300) + " " + r(250) + " " + r(beamTf) + " " + r(beamB) +
                           " " + r(beamTf) + " " + r(beamB) + " " + r(beamTw) + "\r\n";
  return "TEP TIN SO LIEU VE KHUNG\r\n2 1\r\nNhip\r\n" + beam + "0 " + std::to_string(4 * u) +
         " " + std::to_string(2.4 * u) + " " + std::to_string(4.2 * u) + "\r\nNhip\r\n" + beam +
         std::to_string(2.4 * u) + " " + std::to_string(4.2 * u) + " " + std::to_string(6 * u) +
         " " + std::to_string(4.5 * u) + "\r\nCOT 1 1\r\nTH " + r(400) + " " + r(400) + " " +
         r(10) + " " + r(220) + " " + r(10) + " " + r(220) + " " + r(8) + "\r\n0 0 0 " +
         std::to_string(4 * u) + "\r\n";
}

// The check's sizes: the column 400x220x8x10; the beam tapering 300 to 250 deep, 150 wide (a
// designed 147 rounds up to 150), plates 8 and 6.
const std::string kTdt =
    "1   400   220     8    10 TH\r\n    400   220     8    10 TH\r\n"
    "2   300   147     6     8 TH\r\n    250   147     6     8 TH\r\n";

TEST(DrawnSections, TheDrawingDataOfAMemberAgreeWithItsCheckedPlatesOrNameIt) {
  struct Case {
    const char* what;
    int unit;
    double b, tf, tw;  // the beam's, in the drawing data
    std::string tdt;
    int member;
  };
  const Case cases[] = {
      {"agree, metres", 1, 150, 8, 6, kTdt, 0},
      {"agree, centimetres", 100, 150, 8, 6, kTdt, 0},
      {"flanges of an older design, 200 wide", 1, 200, 8, 6, kTdt, 2},
      {"flanges of an older design, centimetres", 100, 200, 8, 6, kTdt, 2},
      {"flange plate of 10", 1, 150, 10, 6, kTdt, 2},
      {"web of 8", 1, 150, 8, 8, kTdt, 2},
      {"the beam not in the size file", 1, 200, 8, 6,
       "1   400   220     8    10 TH\r\n    400   220     8    10 TH\r\n", 0},
      {"a size file that does not read", 1, 200, 8, 6, "1 400\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LeanTo(c.unit);
    EXPECT_EQ(MemberDrawnOtherwise(Model(), Khu(c.unit, c.b, c.tf, c.tw), c.tdt), c.member);
  }
}

// A rafter from the knee (0, 8) to the ridge (16, 10) in metres, spliced at node 2 (8, 9):
// bar 5 from the knee to the splice, bar 6 from the splice to the ridge.
void SplicedRafter() {
  Model() = TModel{};
  Model().LengthUnitFactor = 1;
  AddNode(1, 0, 0, 8);
  AddNode(2, 8, 0, 9);
  AddNode(3, 16, 0, 10);
  AddBar(5, 1, 2);
  AddBar(6, 2, 3);
}

std::string Rafters(const std::vector<std::string>& segments) {
  std::string bytes = "TEP TIN SO LIEU VE KHUNG\r\n" + std::to_string(segments.size() / 2) + " 0\r\n";
  for (std::size_t i = 0; i + 1 < segments.size(); i += 2)
    bytes += "Nhip\r\n" + segments[i] + "\r\n" + segments[i + 1] + "\r\n";
  return bytes;
}

TEST(DrawnSections, ARafterIsDrawnAtTheDepthsItsBarsWereDesignedAt) {
  SplicedRafter();
  const std::string plates = " 0.012 0.37 0.012 0.37 0.012";
  // The design steps at the splice: the knee's bar 880 to 740, the ridge's 450 over its length;
  // the drawing data's second part tapered from 740. The ridge's bar is drawn at its 450.
  const std::string stepped = Rafters({"TH 0.88 0.74" + plates, "0 8 8 9",
                                       "TH 0.74 0.45" + plates, "8 9 16 10"});
  const std::string tdtStepped = "5 880 370 12 12 TH\r\n 740 370 12 12 TH\r\n"
                                 "6 450 370 12 12 TH\r\n 450 370 12 12 TH\r\n";
  EXPECT_EQ(DrawnAtDesignedDepths(Model(), stepped, tdtStepped),
            Rafters({"TH 0.88 0.74" + plates, "0 8 8 9", "TH 0.45 0.45" + plates,
                     "8 9 16 10"}));
  // The taper breaks at x 7.84, 0.16 before the splice: 910 to 600 there, then 600 to 710 at the
  // ridge, so 600 + 110 x 0.16 / 8.16 = 602.16 at the splice. Straight from the knee's 910 to
  // that, 7.84 lies at 910 - 307.84 x 7.84 / 8 = 608.32, 8.32 from the 600 drawn: the rounding,
  // no change of section. The rafter is drawn in its two bars, cut at the splice, 602.16 there up
  // to 610 as the design's 601 (no piece of 160 between the break and the splice).
  const std::string broken = Rafters({"TH 0.91 0.6" + plates, "0 8 7.84 8.98",
                                      "TH 0.6 0.71" + plates, "7.84 8.98 16 10"});
  const std::string tdtBroken = "5 905 369 12 12 TH\r\n 601 369 12 12 TH\r\n"
                                "6 601 370 12 12 TH\r\n 705 370 12 12 TH\r\n";
  EXPECT_EQ(DrawnAtDesignedDepths(Model(), broken, tdtBroken),
            Rafters({"TH 0.91 0.61" + plates, "0 8 8 9", "TH 0.61 0.71" + plates,
                     "8 9 16 10"}));
  // A break 3 m before the splice (600 at x 5; 910 - 280 x 5 / 8 = 735 on the straight taper to
  // the splice's 630) is a change of section: it stays, and so does a rafter whose designed
  // depths the drawing data hold within their rounding (630 at the splice).
  const std::string farBreak = Rafters({"TH 0.91 0.6" + plates, "0 8 5 8.625",
                                        "TH 0.6 0.71" + plates, "5 8.625 16 10"});
  const std::string tdtFar = "5 905 369 12 12 TH\r\n 630 369 12 12 TH\r\n"
                             "6 630 370 12 12 TH\r\n 705 370 12 12 TH\r\n";
  EXPECT_EQ(DrawnAtDesignedDepths(Model(), farBreak, tdtFar), farBreak);
  // One taper 910 to 710 reads 810 at the splice; the bars were designed 812 there, 820 as built.
  // Within the rounding the taper stands, but a splice plate of type 2 was designed on the 820:
  // the rafter is cut there and both webs drawn 820 deep at the plate.
  const std::string straight = Rafters({"TH 0.91 0.71" + plates, "0 8 16 10"});
  const std::string tdtStraight = "5 905 369 12 12 TH\r\n 812 369 12 12 TH\r\n"
                                  "6 812 370 12 12 TH\r\n 705 370 12 12 TH\r\n";
  EXPECT_EQ(DrawnAtDesignedDepths(Model(), straight, tdtStraight), straight);
  Model().Nodes[1].ConnectionType = 2;
  EXPECT_EQ(DrawnAtDesignedDepths(Model(), straight, tdtStraight),
            Rafters({"TH 0.91 0.82" + plates, "0 8 8 9", "TH 0.82 0.71" + plates, "8 9 16 10"}));
  Model().Nodes[1].ConnectionType = 0;
  // A size file that does not read leaves the data as they are.
  EXPECT_EQ(DrawnAtDesignedDepths(Model(), stepped, "5 880\r\n"), stepped);
}

// A gable of 24 m from the knee (0, 7.5) to the ridge (12, 8.7) and down to (24, 7.5), bar 1
// on the left, bar 2 on the right.
void Gable() {
  Model() = TModel{};
  Model().LengthUnitFactor = 1;
  AddNode(1, 0, 0, 7.5);
  AddNode(2, 12, 0, 8.7);
  AddNode(3, 24, 0, 7.5);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3);
}

// Where the run turns or the bars' plates change, the node is a cut whatever the depths; each
// piece is drawn with its own bar's flanges and web as checked.
TEST(DrawnSections, ARunIsCutWhereItTurnsOrItsBarsChangePlates) {
  struct Case {
    const char* what;
    void (*frame)();
    std::string khu, tdt, drawn;
  };
  const Case cases[] = {
      // Both bars designed 520 deep all along, drawn 500: each side is drawn at its 520; the
      // ridge stays where the rafters meet, though the depths agree on both sides of it and
      // along them.
      {"a ridge of one depth", Gable,
       Rafters({"TH 0.5 0.5 0.01 0.2 0.01 0.2 0.006", "0 7.5 12 8.7",
                "TH 0.5 0.5 0.01 0.2 0.01 0.2 0.006", "12 8.7 24 7.5"}),
       "1 520 200 6 10 TH\r\n 520 200 6 10 TH\r\n2 520 200 6 10 TH\r\n 520 200 6 10 TH\r\n",
       Rafters({"TH 0.52 0.52 0.01 0.2 0.01 0.2 0.006", "0 7.5 12 8.7",
                "TH 0.52 0.52 0.01 0.2 0.01 0.2 0.006", "12 8.7 24 7.5"})},
      // A splice where the flanges change from 250 x 8 to 160 x 8 (the drawing data give the
      // member's first and last flanges in one segment): cut at the splice, each side with its
      // own bar's flanges and web, 910 to 820 and 820 to 710 (designed 812 at the plate).
      {"a splice between bars of other plates", SplicedRafter,
       Rafters({"TH 0.91 0.71 0.008 0.25 0.008 0.16 0.006", "0 8 16 10"}),
       "5 905 250 6 8 TH\r\n 812 250 6 8 TH\r\n6 812 160 6 8 TH\r\n 705 160 6 8 TH\r\n",
       Rafters({"TH 0.91 0.82 0.008 0.25 0.008 0.25 0.006", "0 8 8 9",
                "TH 0.82 0.71 0.008 0.16 0.008 0.16 0.006", "8 9 16 10"})},
      // The flanges step from 250 x 6 to 160 x 8 at a node the taper runs straight through
      // (810 there, designed 810): the node is a cut, the depths stand.
      {"a flange step where the taper runs on", SplicedRafter,
       Rafters({"TH 0.91 0.71 0.006 0.25 0.008 0.16 0.006", "0 8 16 10"}),
       "5 905 250 6 6 TH\r\n 810 250 6 6 TH\r\n6 810 160 6 8 TH\r\n 705 160 6 8 TH\r\n",
       Rafters({"TH 0.91 0.81 0.006 0.25 0.006 0.25 0.006", "0 8 8 9",
                "TH 0.81 0.71 0.008 0.16 0.008 0.16 0.006", "8 9 16 10"})},
      // Both bars of one section as drawn: nothing to change.
      {"one section", SplicedRafter,
       Rafters({"TH 0.91 0.71 0.008 0.25 0.008 0.25 0.006", "0 8 16 10"}),
       "5 905 250 6 8 TH\r\n 810 250 6 8 TH\r\n6 810 250 6 8 TH\r\n 705 250 6 8 TH\r\n",
       Rafters({"TH 0.91 0.71 0.008 0.25 0.008 0.25 0.006", "0 8 16 10"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.frame();
    if (c.frame == SplicedRafter) Model().Nodes[1].ConnectionType = 2;
    const std::string drawn = DrawnAtDesignedDepths(Model(), c.khu, c.tdt);
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(MemberDrawnOtherwise(Model(), drawn, c.tdt), 0);
  }
}

}  // namespace
}  // namespace vek
