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

}  // namespace
}  // namespace vek
