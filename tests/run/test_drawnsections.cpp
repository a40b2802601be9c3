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

}  // namespace
}  // namespace vek
