// The verification frames through the library's entries, loaded by name: ".con" byte for byte,
// and every ".con" reads back and rewrites identically.
#include <gtest/gtest.h>

#include "tests/platform/connection/conncases.h"

namespace vek {
namespace {

using namespace testsupport;
struct VerificationCase {
  const char* name;
  FrameCase frame;
  std::vector<std::string> con;
};

class Verification : public testing::TestWithParam<VerificationCase> {};

TEST_P(Verification, ResultsFileByteForByte) {
  ScratchDir dir;
  WriteRunFiles(dir, GetParam().frame);
  const auto messages = RunConnections(dir);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(ReadBytes(dir.File("frame.con")), Crlf(GetParam().con));
  ResultsRewrittenIdentically(dir);
}

const std::string kTitle = "VEK LIEN KET - TCVN 5575 - mm";
const std::string kBracket =
    "       10 10 10 10 10 8 220 230 628 705 180 300 0 0.895 9 0 10 426 12 8 426 12 250 0 0 0 0 8 "
    "250";

// The V1 ridge and the V2 knee keep a wrench's room beside their members' webs and flanges
// (docs/connections.md section 10): the ridge's M24 at g 85, e 50 (5 a row at p 75.5, the plate's
// mode 2 0.979), the knee's M27 at g 90 (its T-stub's m 34.6, mode 2 0.997).
INSTANTIATE_TEST_SUITE_P(
    Connections, Verification,
    testing::Values(
        VerificationCase{"Ridge", RidgeCase(),
                         {kTitle, "CHAN COT   0  0", "", "LIEN KET   1  0", "   3  2",
                          "DAT k=0.979 2x5 M24 t=22 hf=8 (Mmax)",
                          "       5 24 50 85 220 402 442 22 169 20 0 0.979 8 3 8 8 10 200 10 6 6 "
                          "6 6"}},
        VerificationCase{"Knee", KneeCase(),
                         {kTitle, "CHAN COT   0  0", "", "LIEN KET   1  0", "   4  3",
                          "DAT k=0.997 2x6 M27 t=28 hf=8 (Mmin)",
                          "       6 27 50 90 28 352 220 500 20 10 0 0.997 8 4 8 8 476 12 200 10 "
                          "96 6 6 0"}},
        VerificationCase{"PinnedBase", PinnedBaseCase(),
                         {kTitle, "CHAN COT   1  0",
                          " 1 1 400 10 8 200 500 14 24 500 800 0 0.890 8 2 8 75 0 0", "",
                          "LIEN KET   0  0"}},
        VerificationCase{"FixedBase", FixedBaseCase(),
                         {kTitle, "CHAN COT   1  0",
                          " 5 3 400 10 8 200 650 32 42 600 950 280 300 0 0.970 8 3 8 8 100 145 0 0",
                          "", "LIEN KET   0  0"}},
        VerificationCase{"CraneBrackets", BracketCase(),
                         {kTitle, "CHAN COT   0  0", "", "LIEN KET   2  0", "   6 20",
                          "DAT k=0.895 DR=450 t=10 tw=8 hf=9 (Dmax)", kBracket, "   7 20",
                          "DAT k=0.895 DR=450 t=10 tw=8 hf=9 (Dmax)", kBracket}}),
    [](const testing::TestParamInfo<VerificationCase>& p) { return p.param.name; });

}  // namespace
}  // namespace vek
