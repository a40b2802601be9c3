// The beam and column check reports of a small portal frame in T and M, checked and designed in
// each code by the driver and completed into continuous members as a pass does: a column
// (element 1, one element) checked as given, and a rafter of two elements (2 and 3) designed.
// Golden files in tests/fixtures/designcheck/reports/; on a difference the report written is left
// in the temporary folder as vek-<golden name> for inspection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "common/tcvn3.h"
#include "common/units.h"
#include "designcheck/checkreports.h"
#include "designcheck/datamodel.h"
#include "designcheck/designdriver.h"
#include "designcheck/errors.h"
#include "designcheck/resultfiles.h"
#include "designcheck/steeltables.h"
#include "designcheck/units.h"
#include "scratchdir.h"
#include "tests/support/golden.h"
#include "tests/support/runlog.h"

namespace vek::dc {
namespace {

namespace fs = std::filesystem;
using dctest::ReadBytes;
using dctest::ScratchDir;

std::string Golden(const std::string& name) {
  return std::string(VEK_FIXTURES_DIR) + "/designcheck/reports/" + name;
}

void ExpectGolden(const std::string& written, const std::string& name) {
  testsupport::ExpectMatchesGolden(ReadBytes(written), Golden(name));
}

class CheckReportTest : public testing::Test {
 protected:
  CheckReportTest() {
    ResetLibraryState();
    LoadRolledSections();
    Lib.ModelPath = dir_.File("portal.vef");
    Lib.ForceUnitCode = units::kForceT;
    Lib.LengthUnitCode = units::kLengthM;
    Lib.PositionCount = 5;
    Lib.SchemeLoadCaseCount = 1;
    Lib.DataValid = true;
    Lib.TitleLine = "Khung thép một nhịp 18 m";
    Lib.CheckOverallBeams = Lib.CheckLocalBeams = true;
    Lib.CheckOverallColumns = true;  // local stability of columns switched off
    Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = true;
    // The column: 400 x 250 x 8 x 12, 6 m (l0x 9 m, l0y 6 m); N 40 T, M up to 12 T.m at the foot.
    Kpt& c = Element(1, kMemberColumn, 0.25f, 0.4f, 0.012f, 0.008f, kTaskCheck);
    for (int pos : {1, 5})
      for (int k = 1; k <= 6; ++k) Set(c, pos, k, 3, pos == 1 ? 4.0f + k : -8.0f + k, 40);
    Set(c, 1, kMmax, 3.5f, 12, 38);
    // The rafter: 500 x 200 x 8 x 10 to be designed, two elements of 6 m (l0x 6 m, l0y 3 m).
    for (std::uint16_t n : {2, 3}) {
      Kpt& r = Element(n, kMemberBeam, 0.2f, 0.5f, 0.01f, 0.008f, kTaskDesign);
      for (int pos = 1; pos <= 5; ++pos)
        for (int k = 1; k <= 6; ++k) {
          const float m = n == 2 ? -18.0f + 6.0f * pos : 6.0f - 1.5f * pos;
          Set(r, pos, k, n == 2 ? 6.0f - pos : 1.0f, k % 2 ? m : 0.8f * m, 3);
        }
    }
    ContinuousMemberRec& column = Lib.ContinuousMembers.Add();
    column.MemberNumber = 1;
    column.ElementCount = 1;
    column.Element(1) = 1;
    ContinuousMemberRec& rafter = Lib.ContinuousMembers.Add();
    rafter.MemberNumber = 2;
    rafter.ElementCount = 2;
    rafter.Element(1) = 2;
    rafter.Element(2) = 3;
  }

  static Kpt& Element(std::uint16_t number, std::uint8_t kind, float b, float h, float tf,
                      float tw, std::uint8_t task) {
    Kpt& m = Lib.Members.Add();
    m.Number = number;
    m.MemberKind = kind;
    m.Length = 6;
    for (int pos = 1; pos <= 5; ++pos) {
      PositionRec& p = m.Positions[pos];
      p.MemberKindCopy = kind;
      p.b = b;
      p.h = h;
      p.tf = tf;
      p.tw = tw;
      p.mu1 = kind ? 1.5f : 1.0f;
      p.mu2 = kind ? 1.0f : 0.5f;
      p.SegmentLength = 6;
      p.l0x = 6 * p.mu1;
      p.l0y = 6 * p.mu2;
      p.E = 2.1e7f;
      p.R = 21000;
      p.Rc = 12180;
      p.Fy = 24000;
      p.HSPX = 0.3f;
      p.gammaC = 1;
      p.HSTD = 1;
      p.PositionTask = task;
      p.GrowthMode = 1;
      p.ThicknessCount = 8;
      for (int i = 0; i < 8; ++i) p.Thicknesses[i] = 0.006f + 0.002f * i;
    }
    return m;
  }
  static void Set(Kpt& m, int pos, int k, float Q, float M, float N) {
    m.GoverningForces[pos][k][kQ] = Q;
    m.GoverningForces[pos][k][kM] = M;
    m.GoverningForces[pos][k][kN] = N;
  }
  // Checks and designs in the code, as the check step and the section search of a pass do, then
  // completes the continuous members and writes both reports.
  void Run(std::uint8_t code) {
    // Each force set's moment diagram: the set's moments at the member's stations.
    for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
      Kpt& m = Lib.Members[i];
      for (int pos = 1; pos <= 5; ++pos)
        for (int k = 1; k <= 6; ++k)
          for (int t = 1; t <= 5; ++t)
            m.SetStationMoments[pos][k][t] = m.GoverningForces[t][k][kM];
    }
    Lib.DesignCode = code;
    DesignCheckAllMembers(1);
    DesignCheckAllMembers(1000);
    CompleteContinuousMembers();
    WriteBeamCheckReport();
    WriteColumnCheckReport();
  }
  std::string Report(const char* ext) const { return dir_.File(std::string("portal") + ext); }
  ScratchDir dir_;
  RecordingMessageSink sink_;
};

TEST_F(CheckReportTest, Tcvn) {
  Run(1);
  ExpectGolden(Report(".ktd"), "tcvn.ktd");
  ExpectGolden(Report(".ktc"), "tcvn.ktc");
  EXPECT_TRUE(Lib.ResultFileOk);
}

TEST_F(CheckReportTest, AiscAsd) {
  Run(2);
  ExpectGolden(Report(".ktd"), "asd.ktd");
  ExpectGolden(Report(".ktc"), "asd.ktc");
}

TEST_F(CheckReportTest, AiscLrfd) {
  Run(3);
  ExpectGolden(Report(".ktd"), "lrfd.ktd");
  ExpectGolden(Report(".ktc"), "lrfd.ktc");
}

// A checked column with flanges of 250 x 6 mm: b/2tf = 20.8 is above the ASD limit
// 95/sqrt(Fy) = 16.3 (Fy = 24000 T/m2 = 34.1 ksi, hw/tw 48.5 so kc = 1) and fails with a line
// that names the flange under each of its rows; LRFD's limit (29.2) holds it.
TEST_F(CheckReportTest, ASlenderFlangeIsNamedUnderItsRow) {
  for (int pos = 1; pos <= 5; ++pos) Lib.Members[1].Positions[pos].tf = 0.006f;
  Run(2);
  const std::string ktc = Tcvn3ToUtf8(ReadBytes(Report(".ktc")));
  const std::string note = std::string(11, ' ') + " Bản cánh mảnh, vượt giới hạn của tiêu chuẩn: KoD\r\n";
  const auto row1 = ktc.find("   1  *0.00     Ith(400x250x8x6)");
  const auto row2 = ktc.find("      *6.00     Ith(400x250x8x6)");
  ASSERT_NE(row1, std::string::npos) << ktc;
  ASSERT_NE(row2, std::string::npos) << ktc;
  EXPECT_EQ(ktc.find("KoD  Dat\r\n" + note, row1), ktc.find("\r\n", row1) - 8) << ktc;
  EXPECT_EQ(ktc.find("KoD  Dat\r\n" + note, row2), ktc.find("\r\n", row2) - 8) << ktc;
  EXPECT_EQ(ktc.find("Bản bụng"), std::string::npos);
  EXPECT_FALSE(Lib.LocalStabilityOk);

  Run(3);
  EXPECT_EQ(Tcvn3ToUtf8(ReadBytes(Report(".ktc"))).find("Bản cánh mảnh"), std::string::npos);
}

// A column whose every force set pulls (N -20 T) is checked by the beam rules, whose combined
// check takes N/A + M/Wx; the report prints that stress and its ratio, not M/Wx alone.
// 400 x 250 x 8 x 12: A = 2*0.25*0.012 + 0.376*0.008 = 0.009008 m2,
// Ix = (0.25*0.4^3 - 0.242*0.376^3)/12 = 2.6132625e-4 m4, Wx = 2 Ix/0.4 = 1.30663e-3 m3.
// Foot, M 12 T.m: 20/0.009008 + 12/1.30663e-3 = 2220.25 + 9183.88 = 11404.1 T/m2,
// TSXM 11404.1/21000 = 0.54 (M/Wx alone: 9184 and 0.44).
// Head, M 6 T.m: 2220.25 + 4591.94 = 6812.2 T/m2: 0.32 (4592 and 0.22).
// tau = Q S/(Ix tw) = 3*7.23376e-4/(2.6132625e-4*0.008) = 1038 T/m2 at both.
TEST_F(CheckReportTest, AColumnInTensionPrintsTheStressItsCheckTook) {
  Kpt& c = Lib.Members[1];
  for (int pos : {1, 5})
    for (int k = 1; k <= 6; ++k) Set(c, pos, k, 3, pos == 1 ? 12 : 6, -20);
  Run(1);
  const std::string ktc = Tcvn3ToUtf8(ReadBytes(Report(".ktc")));
  EXPECT_NE(ktc.find("   1   0.00    Ith(400x250x8x12) 11404  1038  0.54  0.09  Dat"),
            std::string::npos)
      << ktc;
  EXPECT_NE(ktc.find("       6.00    Ith(400x250x8x12)  6812  1038  0.32  0.09  Dat"),
            std::string::npos)
      << ktc;
  EXPECT_TRUE(Lib.CapacityOk);
}

// The ratios TSXM and TSTO are those to the limits the checks hold the stresses to, gamma_c R and
// gamma_c Rc. The column under N 40 T, M 5 T.m, Q 30 T at both ends with gamma_c 0.8: A = 90.08
// cm2, Wx = 1306.63 cm3, N/A + M/Wx = 8267 T/m2, 8267/(0.8 x 21000) = 0.49 (0.39 of R alone);
// tau = Q Sx/(Ix tw) = 30 x 723.376/(26132.63 x 0.8) cm = 10380 T/m2, 10380/(0.8 x 12180) = 1.07:
// its shear fails (KoD), where the ratio to Rc alone printed 0.85 beside it.
TEST_F(CheckReportTest, RatiosAreToTheLimitsWithGammaC) {
  Kpt& c = Lib.Members[1];
  for (int pos = 1; pos <= 5; ++pos) c.Positions[pos].gammaC = 0.8f;
  for (int pos : {1, 5})
    for (int k = 1; k <= 6; ++k) Set(c, pos, k, 30, 5, 40);
  Run(1);
  const std::string ktc = Tcvn3ToUtf8(ReadBytes(Report(".ktc")));
  EXPECT_NE(ktc.find("   1  *0.00    Ith(400x250x8x12)  8267 10380  0.49  1.07  KoD"),
            std::string::npos)
      << ktc;
  EXPECT_FALSE(Lib.CapacityOk);
}

// The column with l0x 27 m (mu 4.5) under N 10 T, M 5 T.m, Q 1 T at both ends: 400 x 250 x 8 x 12,
// A = 90.08 cm2, ix = 17.0325 cm, lambda-x = 158.52 (lambda-y = 600/5.8915 = 101.84). TCVN 5575,
// limiting slenderness of a main column: phi(158.52) (lambda-bar = 158.52 sqrt(21000/2.1e7) =
// 5.0129) = 332/(5.0129^2 (51 - 5.0129)) = 0.28730; alpha = N/(phi A R) = 10/(0.28730 * 0.009008
// * 21000) = 0.184 -> 0.5, [lambda] = 180 - 60 * 0.5 = 150 < 158.52. Its stability holds (in the
// plane m1 = 4.480, lambda-bar 5.0129, phi-e 0.14299, N/(phi-e A) = 7764 T/m2, 0.37 of R):
// only the limit fails it, named under each row of the report and in the run log.
TEST_F(CheckReportTest, AColumnBeyondItsLimitingSlendernessIsNamed) {
  Kpt& c = Lib.Members[1];
  for (int pos = 1; pos <= 5; ++pos) {
    c.Positions[pos].mu1 = 4.5f;
    c.Positions[pos].l0x = 27;
  }
  for (int pos : {1, 5})
    for (int k = 1; k <= 6; ++k) Set(c, pos, k, 1, 5, 10);
  for (const bool overall : {true, false}) {
    SCOPED_TRACE(overall);
    Lib.CheckOverallColumns = overall;
    Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = true;
    testsupport::RecordingRunLog log;
    Run(1);
    LogColumnsBeyondLimitingSlenderness();
    const std::string ktc = Tcvn3ToUtf8(ReadBytes(Report(".ktc")));
    const std::string note =
        std::string(11, ' ') + " Độ mảnh vượt độ mảnh giới hạn (ODTT): lambda 159 > 150\r\n";
    const auto row1 = ktc.find("   1  *0.00    Ith(400x250x8x12)");
    const auto row2 = ktc.find("      *6.00    Ith(400x250x8x12)");
    const auto at1 = "   Phần tử 1, mặt cắt 0.00: độ mảnh vượt giới hạn, lambda 159 > 150";
    const auto at2 = "   Phần tử 1, mặt cắt 6.00: độ mảnh vượt giới hạn, lambda 159 > 150";
    if (overall) {
      ASSERT_NE(row1, std::string::npos) << ktc;
      ASSERT_NE(row2, std::string::npos) << ktc;
      EXPECT_NE(ktc.find(" Dat  KoD  KoX  KoX", row1), std::string::npos);
      EXPECT_EQ(ktc.find(note, row1), ktc.find("\r\n", row1) + 2) << ktc;
      EXPECT_EQ(ktc.find(note, row2), ktc.find("\r\n", row2) + 2) << ktc;
      EXPECT_FALSE(Lib.OverallStabilityOk);
      EXPECT_TRUE(Lib.CapacityOk);
      EXPECT_TRUE(log.Has(at1));
      EXPECT_TRUE(log.Has(at2));
      EXPECT_EQ(log.lines.size(), 2u);
    } else {
      EXPECT_NE(ktc.find("   1   0.00    Ith(400x250x8x12)"), std::string::npos) << ktc;
      EXPECT_EQ(ktc.find("Độ mảnh"), std::string::npos) << ktc;
      EXPECT_TRUE(Lib.OverallStabilityOk);
      EXPECT_TRUE(log.lines.empty());
    }
  }
}

TEST_F(CheckReportTest, NoCodeWritesTheFrameOnly) {
  Run(0);
  const std::string ktd = Tcvn3ToUtf8(ReadBytes(Report(".ktd")));
  EXPECT_EQ(ktd, std::string(19, ' ') + "VEK- Kết quả thiết kế kiểm tra tiết diện Dầm chữ I.\r\n" +
                     std::string(15, ' ') + "Khung thép một nhịp 18 m\r\n\r\n-----------------\r\n" +
                     "Kết thúc tính toán.\r\n");
}

TEST_F(CheckReportTest, RowsOfRolledSectionsFailedSearchesAndOtherUnits) {
  Lib.ForceUnitCode = units::kForceKN;
  Lib.LengthUnitCode = units::kLengthCM;
  Lib.CheckOverallBeams = false;
  CompleteContinuousMembers();
  ContinuousMemberRec& rafter = Lib.ContinuousMembers[2];
  rafter.MemberNumber = 12345;  // a five-digit number widens its first row
  for (int s = 1; s <= 3; ++s) {
    PositionRec& p = rafter.Station(s);
    p.SectionKind = kSectionRolled;
    p.RolledRow = 6;  // "18a"
    p.AllChecksMark = s != 1;  // the search of station 1 found no section
    p.StrengthMark = p.WebMark = p.FlangeMark = p.AiscStrengthMark = p.AiscShearMark = 1;
    rafter.StationCoord(s) = 600.0f * (s - 1);
    rafter.ValueA[s - 1] = 21.5f;  // KN/CM2: one decimal
  }
  Lib.DesignCode = 1;
  WriteBeamCheckReport();
  const std::string tcvn = Tcvn3ToUtf8(ReadBytes(Report(".ktd")));
  EXPECT_NE(tcvn.find("  tử    cắt        mm           KN/CM2 KN/CM2"), std::string::npos) << tcvn;
  EXPECT_NE(tcvn.find("12345  *0.00            I18a       21.5"), std::string::npos) << tcvn;
  EXPECT_NE(tcvn.find("    1200.00            I18a       21.5"), std::string::npos) << tcvn;
  EXPECT_NE(tcvn.find(" Dat  KoX  Dat  Dat"), std::string::npos);  // overall stability off
  Lib.DesignCode = 2;
  WriteBeamCheckReport();
  const std::string asd = Tcvn3ToUtf8(ReadBytes(Report(".ktd")));
  EXPECT_NE(asd.find("12345  *0.00       I18a           "), std::string::npos) << asd;
}

TEST_F(CheckReportTest, AReportThatCannotBeCreatedIsNamed) {
  Lib.ModelPath = dir_.File("missing/portal.vef");
  Lib.DesignCode = 1;
  // The report's line, then the step fails with the writer's reason.
  EXPECT_THROW(WriteBeamCheckReport(), DesignIoError);
  EXPECT_FALSE(Lib.ResultFileOk);
  EXPECT_THROW(WriteColumnCheckReport(), DesignIoError);  // from a good flag, failing on its own
  EXPECT_FALSE(Lib.ResultFileOk);
  ASSERT_EQ(sink_.messages.size(), 2u);
  EXPECT_EQ(sink_.messages[0],
            "Không thể tạo ra tệp tin kết quả kiểm tra " + dir_.File("missing/portal.ktd"));
  EXPECT_EQ(sink_.messages[1], "Không thể tạo ra tệp tin kết quả thiết kế kiểm tra " +
                                   dir_.File("missing/portal.ktc"));
}

}  // namespace
}  // namespace vek::dc
