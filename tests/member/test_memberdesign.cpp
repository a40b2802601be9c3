// The member design program's records, tables, code entries and reports (no window).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../support/bytes.h"
#include "../support/scratch.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/steelgrades.h"
#include "common/tcvn3.h"
#include "designcheck/positionrec.h"
#include "designcheck/steeltables.h"
#include "designcheck/tcvn5575.h"
#include "member/memberdesign.h"
#include "member/memberrecord.h"
#include "member/memberreport.h"

namespace vek::member {
namespace {

using testsupport::Lines;
using testsupport::WriteBytes;
using testsupport::ReadBytes;
using testsupport::ScratchDir;

// A member as the readers leave it: TCVN, check, flags set, steel of 21500 / 12500 T/m2.
MemberRecord CheckedBeam() {
  MemberRecord m;
  m.IsColumn = 0;
  m.TaskKind = 2;
  m.Length = 7;
  m.MuX = m.MuY = 1;
  m.LoX = m.LoY = 7;
  m.Gama = 1;
  m.Mx = 5;
  m.Qy = 1.5;
  m.DesignStrength = 21500;
  m.ShearStrength = 12500;
  m.YieldStrength = 30000;
  m.ElasticModulus = 2.1e7;
  m.PoissonRatio = 0.3;
  m.H = 0.4;
  m.B = 0.2;
  m.Dtb = 0.008;
  m.Dtc = 0.01;
  m.StrengthOk = m.OverallOk = m.LocalOk = m.StrengthOkAisc = m.ShearOkAisc = 1;
  m.DesignFound = m.CheckPassed = 1;
  return m;
}

// The plate list of a design as the readers leave it: every thickness from 1 to 40 mm.
void GivePlatesOf1To40mm(MemberRecord& m) {
  m.ThicknessCount = kMaxPlateThicknesses;
  for (int i = 0; i < kMaxPlateThicknesses; ++i) m.Thicknesses[i] = (i + 1) * 0.001;
}

class MemberProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramDirOverride(dir.Path().string());
    BuildRolledSectionTable();
    CodeIndex = 1;
  }
  ScratchDir dir;
  RecordingMessageSink sink;
};

TEST_F(MemberProgramTest, TcvnBeamCheckGivesTheHandValuesAndItsReportLine) {
  Member = CheckedBeam();
  DesignBeamTCVN(kStepLimit, Member);
  // Wx = 2 Ix / h with Ix = (b h^3 - (b - tw) hw^3) / 12; S = b tf (h - tf)/2 + tw hw^2/8.
  EXPECT_NEAR(Member.Sigma, 5299.0, 0.05);
  EXPECT_NEAR(Member.Tau, 530.96, 0.005);
  EXPECT_EQ(Member.Length, 7.0);  // the member's length, whatever l0 the checks took
  EXPECT_EQ(Member.StrengthOk, 1);
  EXPECT_EQ(Member.OverallOk, 1);
  EXPECT_EQ(Member.LocalOk, 1);
  EXPECT_EQ(Member.CheckPassed, 1);
  // phi_b = psi(alpha) (Iy/Ix) (h/l0)^2 E/R with alpha = 9.6596; no brace between the supports
  // (mu_y 1): psi = 1.6 + 0.08 alpha = 2.37276, phi_b = 0.53533.
  dc::PositionD p;
  p.mu2 = Member.MuY;
  p.b = Member.B;
  p.h = Member.H;
  p.tf = Member.Dtc;
  p.tw = Member.Dtb;
  p.Ix = Member.Ix;
  p.Iy = Member.Iy;
  p.E = Member.ElasticModulus;
  p.R = Member.DesignStrength;
  EXPECT_NEAR(dc::TcvnLateralBucklingPhiB(p, 7.0), 0.535328, 5e-6);
  // Braced between the supports (mu_y below 1) the beam keeps psi = 2.25 + 0.07 alpha = 2.92617.
  p.mu2 = 0.99;
  EXPECT_NEAR(dc::TcvnLateralBucklingPhiB(p, 7.0), 0.660184, 5e-6);

  bool ok = false;
  WriteBeamReport(ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ReportFileName, "Dam.kq");
  const auto lines = Lines(ReadBytes(dir.File("Dam.kq")));
  ASSERT_EQ(lines.size(), 13u);
  // The ratio column shows the governing check: the flange outstand b0/tf = 9.6 against
  // 0.5 sqrt(E/R) = 15.625 (0.614), above bending 0.25 and overall stability
  // 5299/(0.53533 x 0.95 x 21500) = 0.48; the line under it names it, then the one verdict.
  EXPECT_NEAR(Member.GoverningRatio, 9.6 / (0.5 * std::sqrt(2.1e7 / 21500)), 1e-9);
  EXPECT_EQ(lines[10],
            Utf8ToTcvn3("    Ith(400x200x8x10)     530    53  0.614 0.042  Đạt  Đạt  Đạt"));
  EXPECT_EQ(lines[11], Utf8ToTcvn3(" Tỷ số lớn nhất 0.614: ổn định cục bộ bản cánh b0/tf"));
  EXPECT_EQ(lines[12], Utf8ToTcvn3(" Kết luận: Đạt"));
  EXPECT_EQ(lines[0], std::string(70 - 46, ' ') +
                          Utf8ToTcvn3("VEK2000- Kết quả kiểm tra tiết diện Dầm chữ I."));
  // L, l0x and l0y.
  EXPECT_EQ(lines[5], " CK      L     l0x     l0y   MuyX   MuyY  Gama    Rkn     Rc     Fy"
                      "            E        Mx        Qy        Nz");
  EXPECT_EQ(lines[6], Utf8ToTcvn3("Dầm   7.00    7.00    7.00   1.00   1.00  1.00  21500  12500  "
                                  "30000     21000000      5.00      1.50      0.00"));
  // Written whole: nothing but the report is left in the folder.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Dam.kq", "thepI.dat"}));
}

// The blank-separated items of a report line.
std::vector<std::string> Items(const std::string& line) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while ((i = line.find_first_not_of(' ', i)) != std::string::npos) {
    const std::size_t end = std::min(line.find(' ', i), line.size());
    items.push_back(line.substr(i, end - i));
    i = end;
  }
  return items;
}

// Where each blank-separated item of a line ends.
std::vector<std::size_t> ItemEnds(const std::string& line) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) ends.push_back(i + 1);
  return ends;
}

// At every bound of the member window's ranges (L 0.1 to 60 m, mu above 0 to 100, gamma above 0
// to 1.2, strengths 1000 to 100000 T/m2, E above 0 to 1E11 T/m2, forces -10000 to 10000 T and
// T.m) every number of the data line stands apart, under the end of its heading, and reads back
// as the value it prints; the result line keeps its numbers apart at huge stresses too.
TEST_F(MemberProgramTest, TheReportKeepsEveryNumberApartAtTheBoundsOfItsRanges) {
  struct Case {
    const char* name;
    double length, mu, gama, strength, e, force;
  };
  const Case cases[] = {
      {"least", 0.1, 0.001, 0.001, 1000, 0.5, -10000},
      {"greatest", 60, 100, 1.2, 100000, 1e11, 10000},
      {"greatest, forces negative", 60, 100, 1.2, 100000, 1e11, -10000},
      {"E 1E11 after Fy 22500", 7, 1, 1, 22500, 1e11, 5},
      {"Mx 10000 after E 21000000", 7, 1, 1, 21000, 2.1e7, 10000},
  };
  for (const bool column : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (column ? ", column" : ", beam"));
      MemberRecord m = CheckedBeam();
      m.IsColumn = column ? 1 : 0;
      m.Length = c.length;
      m.MuX = m.MuY = c.mu;
      m.LoX = m.LoY = c.mu * c.length;
      m.Gama = c.gama;
      m.DesignStrength = m.ShearStrength = m.YieldStrength = c.strength;
      m.ElasticModulus = c.e;
      m.Mx = m.Qy = m.AxialForce = c.force;
      m.Sigma = m.Tau = 1e12;
      m.GoverningRatio = 123456.789;
      Member = m;
      const auto lines = Lines(column ? ColumnReportBytes() : BeamReportBytes());
      ASSERT_GE(lines.size(), 12u);
      const double values[] = {m.Length, m.LoX, m.LoY, m.MuX, m.MuY, m.Gama,
                               m.DesignStrength, m.ShearStrength, m.YieldStrength,
                               m.ElasticModulus, m.Mx, m.Qy, m.AxialForce};
      const int decimals[] = {2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 2, 2, 2};
      const std::vector<std::string> items = Items(lines[6]);
      ASSERT_EQ(items.size(), 14u) << lines[6];
      EXPECT_EQ(items[0], Utf8ToTcvn3(column ? "Cột" : "Dầm"));
      for (std::size_t i = 0; i < 13; ++i)
        EXPECT_EQ(items[i + 1], FormatFixed(decimals[i], values[i])) << lines[6];
      EXPECT_EQ(ItemEnds(lines[6]), ItemEnds(lines[5])) << lines[5] << "\n" << lines[6];
      // The result line, under its header: the section, the two stresses, the ratios and the
      // three marks.
      const std::string heading = Utf8ToTcvn3("       Tiết diện(mm)");
      std::size_t header = 7;
      while (header + 1 < lines.size() && lines[header].rfind(heading, 0) != 0) ++header;
      ASSERT_LT(header + 1, lines.size());
      EXPECT_EQ(Items(lines[header + 1]).size(), 8u) << lines[header + 1];
    }
  }
}

// TCVN 5575 out of the frame plane: M' is never less than half the larger end moment. Welded
// column 400 x 200 x 8 x 12 mm, 7.5 m, mu 1.5 / 1, N 22 T, Mx 16 T.m, R 21000 T/m2, E 2.1e7:
// A = 78.08 cm2, Wx = 1080.74 cm3, iy = 4.529 cm, lambda-y = 165.6, phi-y = 0.26455;
// M' = 16/2 = 8 T.m: mx = M' A/(N Wx) = 2.6271, beta = sqrt(phi-c/phi-y) = 1.49893,
// c = beta/(1 + (0.65 + 0.05 mx) mx) = 0.49101 (below c-max 0.56796),
// sigma = N/(c phi-y A) = 21,691 T/m2 > 21,000: fails ("KoĐ"). Taken as typed (M' = 0) the
// column passed at 10,650 T/m2. The strength N/A + M/Wx = 17,622 (ratio 0.84) does not govern,
// nor does the out-of-plane 21,691/21,000 = 1.03: lambda-y 165.6 is beyond the limiting
// slenderness of a main column (TCVN 5575, with phi_e for phi as the table's note allows in
// compression with bending: lambda-x = 67.615, lambda-bar-x 2.13819, m = e A/Wx = 5.25430 > 5,
// r = 24/30.08 = 0.79787, eta = 1.25 + (1.4 - 0.02 x 2.13819 - 1.25)(0.59574) = 1.31389,
// m1 = 6.90354; phi-e between the columns 6.5 and 7 of rows 2 (182, 170 -> 172.315) and 2.5 (168,
// 158 -> 159.929): 0.168892, below phi-x 0.78905 and phi-y; alpha = N/(phi-e A R) =
// 22/(0.168892 x 0.007808 x 21000) = 0.79443, [lambda] = 180 - 60 alpha = 132.334), so the
// report's ratio is 165.597/132.334 = 1.251 and the line under it names the slenderness.
TEST_F(MemberProgramTest, TcvnColumnTakesAtLeastHalfTheMomentOutOfPlane) {
  struct Case {
    double mo, sigmaOut;
  };
  for (const Case& c : {Case{0, 21690.92}, Case{8, 21690.92}, Case{-8, 21690.92}}) {
    MemberRecord m = CheckedBeam();
    m.IsColumn = 1;
    m.Length = 7.5;
    m.MuX = 1.5;
    m.MuY = 1;
    m.LoX = 11.25;
    m.LoY = 7.5;
    m.DesignStrength = 21000;
    m.ShearStrength = 12500;
    m.AxialForce = 22;
    m.Mx = 16;
    m.Qy = 2;
    m.Mo = c.mo;
    m.Dtc = 0.012;
    Member = m;
    DesignColumnTCVN(kStepLimit, Member);
    EXPECT_NEAR(Member.OutOfPlaneStress, c.sigmaOut, 0.05) << c.mo;
    EXPECT_NEAR(Member.Sigma, 17622.25, 0.05);
    EXPECT_EQ(Member.StrengthOk, 1);
    EXPECT_EQ(Member.OverallOk, 0) << c.mo;
    EXPECT_EQ(Member.CheckPassed, 0);
    EXPECT_NEAR(Member.ColumnSlendernessLimit, 132.334, 1e-3);
    EXPECT_NEAR(Member.GoverningRatio, 165.597 / 132.334, 1e-5);
  }
  bool ok = false;
  WriteColumnReport(ok);
  ASSERT_TRUE(ok);
  const auto lines = Lines(ReadBytes(dir.File("Cot.kq")));
  ASSERT_EQ(lines.size(), 17u);
  // M' as it entered the check (the last case: Mo -8).
  EXPECT_EQ(lines[7],
            Utf8ToTcvn3(" Mo = -8.00 T.m; M' = max(|Mo|, |Mx|/2) = 8.00 T.m (ổn định ngoài mặt phẳng)"));
  EXPECT_EQ(lines[12], Utf8ToTcvn3(" Tỷ số lớn nhất 1.251: độ mảnh lambda / [lambda]"));
  EXPECT_EQ(lines[15], Utf8ToTcvn3(" Độ mảnh vượt độ mảnh giới hạn (ODTT): lambda 166 > 132"));
  EXPECT_EQ(lines[16], Utf8ToTcvn3(" Kết luận: Không đạt"));
  // Shear Q Sx/(Ix tw) = 2 x 606.98/(21614.9 x 0.8) = 70.2 kG/cm2, 0.056 of Rc.
  const std::string tail = Utf8ToTcvn3("  1.251 0.056  Đạt  KoĐ  Đạt");
  ASSERT_GE(lines[11].size(), tail.size());
  EXPECT_EQ(lines[11].substr(lines[11].size() - tail.size()), tail) << lines[11];
  // A larger typed M' is kept: 10 T.m gives mx = 3.2839 and a larger stress still.
  Member.Mo = 10;
  Member.TaskKind = 2;
  DesignColumnTCVN(kStepLimit, Member);
  EXPECT_GT(Member.OutOfPlaneStress, 21690.92 + 1000);
}

// The limiting slenderness of a main column (TCVN 5575, table of the limiting slenderness of
// compression members: 180 - 60 alpha, alpha = N/(phi A R gamma_c) >= 0.5): welded 612 x 207 x 11
// x 14 mm, R 23000 T/m2, N 31.7 T, M 30.2 T.m, l0y 2.5 m (the hand values of
// TcvnColumn.MainColumnWithinItsLimitingSlenderness, in T and m; alpha takes the in-plane
// coefficient, phi-e). l0x 38.1 m: lambda-x 159.09, the in-plane stability 0.99274 passes,
// alpha = 0.99274, limit 120.435: fails, ratio 159.09/120.435 = 1.3210, named under the result
// line. l0x 27 m: lambda-x 112.74, in-plane 0.78890 = alpha, limit 132.666: passes at
// 112.74/132.666 = 0.8498. Designed from the first, the section grows until lambda-x keeps within
// its limit.
TEST_F(MemberProgramTest, TcvnColumnBeyondItsLimitingSlendernessFails) {
  struct Case {
    double lox;
    int task;
    std::uint8_t passed;
    double ratio, limit;
  };
  for (const Case& c : {Case{38.1, 2, 0, 1.3210, 120.435}, Case{27, 2, 1, 0.8498, 132.666},
                        Case{38.1, 1, 1, 0, 0}}) {
    SCOPED_TRACE(c.lox + c.task);
    MemberRecord m = CheckedBeam();
    m.IsColumn = 1;
    m.TaskKind = c.task;
    m.GrowthRule = 1;
    GivePlatesOf1To40mm(m);
    m.Length = c.lox;
    m.MuX = 1;
    m.MuY = 2.5 / c.lox;
    m.LoX = c.lox;
    m.LoY = 2.5;
    m.DesignStrength = 23000;
    m.ShearStrength = 13000;
    m.AxialForce = 31.7;
    m.Mx = 30.2;
    m.Qy = 0;
    m.H = 0.612;
    m.B = 0.207;
    m.Dtb = 0.011;
    m.Dtc = 0.014;
    Member = m;
    DesignColumnTCVN(kStepLimit, Member);
    EXPECT_EQ(c.task == 1 ? Member.DesignFound : Member.CheckPassed, c.passed);
    EXPECT_EQ(Member.OverallOk, c.passed);
    EXPECT_EQ(Member.StrengthOk, 1);
    if (c.task == 2) {
      EXPECT_NEAR(Member.ColumnSlendernessLimit, c.limit, 1e-3);
      EXPECT_NEAR(Member.GoverningRatio, c.ratio, 1e-4);
    } else {
      EXPECT_GT(Member.H, 0.612);
      EXPECT_LE(Member.LambdaMax, Member.ColumnSlendernessLimit);
    }
    bool ok = false;
    WriteColumnReport(ok);
    ASSERT_TRUE(ok);
    const auto lines = Lines(ReadBytes(dir.File("Cot.kq")));
    const std::string note = Utf8ToTcvn3(" Độ mảnh vượt độ mảnh giới hạn (ODTT): lambda 159 > 120");
    if (c.passed) {
      ASSERT_EQ(lines.size(), 16u);
    } else {
      ASSERT_EQ(lines.size(), 17u);
      EXPECT_EQ(lines[15], note);
      EXPECT_NE(lines[11].find(Utf8ToTcvn3("  1.321 0.000  Đạt  KoĐ  Đạt")), std::string::npos)
          << lines[11];
    }
  }
}

// A column with little or no moment is checked in the frame plane as centrally compressed too
// (TCVN 5575: N/(phi A) <= R gamma_c with phi of lambda-x, beside N/(phi_e A) <= R gamma_c; the
// hand values of TcvnColumn.InPlaneCoefficientIsNeverAboveTheCentricPhi in T and m): welded
// 321 x 200 x 7 x 8 mm, l0x 16 m, l0y 3 m, N 60 T, R 23000 T/m2: A = 53.35 cm2, lambda-x 119.938,
// lambda-bar-x 3.96926, phi = 0.439687, N/(phi A R) = 1.11210 fails (phi-e 0.510041 at M 0 gave
// 0.95870, 0.467888 at M 1 T.m 1.04507); [lambda] = 180 - 60 x 1.11210 = 113.274. Designed, the
// section grows until N/(phi A R) <= 1 with the phi of its own slenderness.
TEST_F(MemberProgramTest, TcvnColumnAboveItsCentricCapacityFailsAndIsGrown) {
  for (const int task : {2, 1}) {
    for (const double mx : {0.0, 1.0}) {
      SCOPED_TRACE(testing::Message() << "task " << task << " M " << mx);
      MemberRecord m = CheckedBeam();
      m.IsColumn = 1;
      m.TaskKind = task;
      m.GrowthRule = 1;
      GivePlatesOf1To40mm(m);
      m.Length = 16;
      m.MuX = 1;
      m.MuY = 3.0 / 16;
      m.LoX = 16;
      m.LoY = 3;
      m.DesignStrength = 23000;
      m.ShearStrength = 13000;
      m.AxialForce = 60;
      m.Mx = mx;
      m.Qy = 0.5;
      m.H = 0.321;
      m.B = 0.2;
      m.Dtb = 0.007;
      m.Dtc = 0.008;
      Member = m;
      DesignColumnTCVN(kStepLimit, Member);
      const MemberRecord& d = Member;
      if (task == 2) {
        EXPECT_EQ(d.CheckPassed, 0);
        EXPECT_EQ(d.StrengthOk, 1);
        EXPECT_EQ(d.OverallOk, 0);
        EXPECT_NEAR(d.PhiE, 0.439687, 2e-6);
        EXPECT_NEAR(d.InPlaneStress / 23000, 1.11210, 1e-5);
        EXPECT_NEAR(d.ColumnSlendernessLimit, 113.274, 1e-3);
        // The report says the force is beyond the capacity phi A gamma_c R = 0.439687 x 53.35
        // cm2 x 23000 T/m2 = 53.95 T, not a slenderness beyond its limit.
        const std::string report = Tcvn3ToUtf8(ColumnReportBytes());
        EXPECT_NE(report.find("\r\n N = 60.00 T vượt khả năng chịu nén phi A gamma R = 53.95 T "
                              "(ODTT)\r\n Kết luận: Không đạt\r\n"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("lambda"), report.find("lambda / [lambda]"));
      } else {
        EXPECT_EQ(d.DesignFound, 1);
        EXPECT_EQ(d.OverallOk, 1);
        EXPECT_GT(d.H, 0.321);
        const double hw = d.H - 2 * d.Dtc;
        const double A = 2 * d.B * d.Dtc + hw * d.Dtb;
        const double Ix = (d.B * std::pow(d.H, 3) - (d.B - d.Dtb) * std::pow(hw, 3)) / 12;
        const double phi = dc::BucklingCoefficient(2.1e7, 23000, 16 / std::sqrt(Ix / A));
        EXPECT_LE(60 / (phi * A * 23000), 1 + 1e-9);
        EXPECT_LE(d.LambdaMax, d.ColumnSlendernessLimit);
      }
    }
  }
}

// Beam overall stability (TCVN 5575, phi_b): welded 400 x 200 x 8 x 10 mm over 7 m, mu_y 1, no
// brace between the supports, load on the top flange: alpha = 9.6595, psi = 1.6 + 0.08 alpha =
// 2.37276, phi_b = phi_1 = psi (Iy/Ix)(h/l)^2 E/R = 0.54807 (R 21000), so M/(phi_b Wx) <=
// 0.95 gamma_c R passes up to M = 0.54807 x 0.95 x 21000 x 943.573 cm3 = 10.32 T.m (the braced
// row 2.25 + 0.07 alpha gave 12.72). gamma_c 0.9 lowers it to 9.285 T.m.
TEST_F(MemberProgramTest, TcvnBeamOverallStabilityByBracingAndGammaC) {
  struct Case {
    double gamma, mx;
    std::uint8_t overall;
  };
  for (const Case& c : {Case{1, 10.31, 1}, Case{1, 10.33, 0}, Case{1, 12.7, 0},
                        Case{0.9, 9.28, 1}, Case{0.9, 9.30, 0}}) {
    MemberRecord m = CheckedBeam();
    m.DesignStrength = 21000;
    m.Gama = c.gamma;
    m.Mx = c.mx;
    m.Qy = 1;
    Member = m;
    DesignBeamTCVN(kStepLimit, Member);
    EXPECT_EQ(Member.StrengthOk, 1) << c.gamma << " " << c.mx;
    EXPECT_EQ(Member.OverallOk, c.overall) << c.gamma << " " << c.mx;
    const double ratio = c.mx / 9.43573333e-4 / 0.54807395 / (0.95 * c.gamma * 21000);
    EXPECT_NEAR(Member.GoverningRatio, ratio, 1e-6) << c.gamma << " " << c.mx;
  }
  // Braced at mid-span (mu_y 0.5, l0y 3.5 m) the braced row applies over 3.5 m: alpha = 2.41489,
  // psi = 2.41904, phi_1 = 2.2350 > 0.85, phi_b = min(1, 0.68 + 0.21 phi_1) = 1.
  MemberRecord braced = CheckedBeam();
  braced.DesignStrength = 21000;
  braced.MuY = 0.5;
  braced.LoY = 3.5;
  braced.Mx = 18;
  Member = braced;
  DesignBeamTCVN(kStepLimit, Member);
  EXPECT_EQ(Member.OverallOk, 1);
}

std::string ReportLineWith(const std::string& tcvn3, const std::string& utf8);

// A TCVN column of the member program checked as given (R 21500, E 2.1e7, Q 0): the web's limit
// takes the reduced slenderness in the plane of the moment, lambda-bar-x (as the flange's does),
// never the larger lambda-bar-max of a weak y axis. With s = lambda-bar-x, sqrt(E/R) = 31.25291:
// s <= 0.8: wa = sqrt(E/R), wb = 1.3 sqrt(E/R); else wa = (0.36 + 0.8 s), wb = (0.9 + 0.5 s)
// sqrt(E/R); wa up to m 0.3, wb from m 1, linear between. That table holds a web in near-uniform
// compression (stress gradient alpha <= 0.5); from alpha 1 the gradient formula sets the limit
// (at most 3.8 sqrt(E/R) = 118.761), between them linear; a centric member (m 0) takes the
// centric row at the buckling plane's slenderness lambda-bar-max. The table's limit is raised by
// sqrt(R/sigma_s), sigma_s the larger stability stress, at most 1.25, and a web beyond the limit
// is carried with its reduced section (only [hw/tw] tw of it counts).
//  712 x 250 x 11 x 11, L 6, N 100, M 10: s 0.70277, m 0.47704: table 33.6242, raised by
//    sqrt(21500/18527.11) = 1.077247: 36.2216, alpha 0.632292 (sigma-max 11171.13):
//    36.2216 + (4.35 sqrt(E/(2 sigma-max)) - 36.2216) 0.264584 = 58.060178 < hw/tw 62.727
//    (56.1500 failed it unraised; lambda-bar-y 4.0985 gave 85.09): carried with its reduced
//    section, 58.06 x 11 = 638.7 mm of the web, A 0.013090 -> 0.012525 m2, N/A + M/Wx 11628.63 T/m2,
//    N/(c phi-y A) 19362.43 T/m2, both within R: passes;
//  600 x 250 x 8 x 14, L 6, N 5, M 40: alpha 1.946654: 118.761 >= 71.5 (passes: a beam's web, the
//    table's 40.6288 failed it);
//  300 x 200 x 6 x 12, L 6, N 20, M 5: alpha 1.338394: 118.761 >= 46 (the table gave 51.0999);
//  420 x 300 x 5.8 x 14, L 6, centric N 150: lambda-bar-max 2.4989: (1.2 + 0.35 x 2.4989) sqrt(E/R)
//    = 64.8362, raised by sqrt(21500/19145.74) = 1.059700: 68.706935 >= 67.586 (64.8362 failed
//    it; the row of m 0.3 at lambda-bar-x gave 36.8455);
//  400 x 200 x 8 x 12, l0x 12, l0y 2, N 30, M 5: lambda-bar-x 2.30773 above lambda-bar-y 1.41297,
//    m 1.20411, alpha 1.061853: 118.761 >= 47 (the table gave 64.1892).
TEST_F(MemberProgramTest, TcvnColumnWebLimitTakesTheSlendernessInThePlaneOfTheMoment) {
  struct Case {
    double h, b, tw, tf, lox, loy, N, M, limit;
    std::uint8_t local;
  };
  for (const Case& c : {Case{0.712, 0.25, 0.011, 0.011, 6, 6, 100, 10, 58.060178, 1},
                        Case{0.6, 0.25, 0.008, 0.014, 6, 6, 5, 40, 118.761, 1},
                        Case{0.3, 0.2, 0.006, 0.012, 6, 6, 20, 5, 118.761, 1},
                        Case{0.42, 0.3, 0.0058, 0.014, 6, 6, 150, 0, 68.706935, 1},
                        Case{0.4, 0.2, 0.008, 0.012, 12, 2, 30, 5, 118.761, 1}}) {
    SCOPED_TRACE(testing::Message() << c.h << " x " << c.b << " N " << c.N);
    MemberRecord m = CheckedBeam();
    m.IsColumn = 1;
    m.Length = 6;
    m.LoX = c.lox;
    m.LoY = c.loy;
    m.MuX = c.lox / 6;
    m.MuY = c.loy / 6;
    m.H = c.h;
    m.B = c.b;
    m.Dtb = c.tw;
    m.Dtc = c.tf;
    m.AxialForce = c.N;
    m.Mx = c.M;
    m.Qy = 0;
    Member = m;
    DesignColumnTCVN(kStepLimit, Member);
    EXPECT_NEAR(Member.WebSlendernessLimit, c.limit, 1e-3);
    EXPECT_EQ(Member.LocalOk, c.local);
    // (The first web, beyond its limit, is carried with its reduced section.)
    EXPECT_EQ(Member.ReducedArea > 0, c.h == 0.712);
    if (c.h == 0.712) {
      EXPECT_NEAR(Member.ReducedArea, 0.01252528, 1e-8);
      EXPECT_NEAR(Member.Sigma, 11628.63, 0.01);
      EXPECT_NEAR(Member.OutOfPlaneStress, 19362.43, 0.01);
      EXPECT_EQ(Member.CheckPassed, 1);
    }
  }
  // The design of the first member (M' 5 T.m) ends on a web within the limit of its own
  // lambda-bar-x and stress gradient, raised by the stresses of its stability checks, by hand
  // from the printed plates, or beyond it carried with its reduced section.
  MemberRecord m = CheckedBeam();
  m.IsColumn = 1;
  m.TaskKind = 1;
  m.GrowthRule = 1;
  m.Length = m.LoX = m.LoY = 6;
  m.AxialForce = 100;
  m.Mx = 10;
  m.Mo = 5;
  m.Qy = 2;
  GivePlatesOf1To40mm(m);
  m.H = 0.15;
  m.B = 0.0675;
  m.Dtb = 0.00225;
  m.Dtc = 0.0033;
  Member = m;
  DesignColumnTCVN(kStepLimit, Member);
  const MemberRecord& d = Member;
  ASSERT_EQ(d.DesignFound, 1);
  const double hw = d.H - 2 * d.Dtc;
  const double A = 2 * d.B * d.Dtc + hw * d.Dtb;
  const double Ix = (d.B * std::pow(d.H, 3) - (d.B - d.Dtb) * std::pow(hw, 3)) / 12;
  const double root = std::sqrt(2.1e7 / 21500);
  const double s = 6 / std::sqrt(Ix / A) / root;
  const double mRel = 10.0 / 100 * A / (2 * Ix / d.H);
  const double wa = s <= 0.8 ? root : std::min((0.36 + 0.8 * s) * root, 2.9 * root);
  const double wb = s <= 0.8 ? 1.3 * root : std::min((0.9 + 0.5 * s) * root, 3.1 * root);
  // (The stability stresses of a reduced section are those of the whole one times A/A_r.)
  const double scale = d.ReducedArea > 0 ? d.ReducedArea / A : 1;
  const double sigmaS = std::max(d.InPlaneStress, d.OutOfPlaneStress) * scale;
  const double raise = sigmaS < 21500 ? std::min(1.25, std::sqrt(21500 / sigmaS)) : 1;
  const double table =
      (mRel <= 0.3 ? wa : mRel >= 1 ? wb : wa + (wb - wa) * (mRel - 0.3) / 0.7) * raise;
  const double bending = 10 * hw / (2 * Ix), sigmaMax = 100 / A + bending;
  const double alpha = 2 * bending / sigmaMax;
  const double tau = 2 / (hw * d.Dtb), beta = 1.4 * tau / sigmaMax;
  const double atOne = std::min(
      4.35 * std::sqrt(2.1e7 / (sigmaMax * (1 + std::sqrt(1 + 4 * beta * beta)))), 3.8 * root);
  ASSERT_GT(alpha, 0.5);
  ASSERT_LT(alpha, 1);
  EXPECT_NEAR(d.WebSlendernessLimit, table + (atOne - table) * (alpha - 0.5) / 0.5, 1e-6);
  EXPECT_TRUE(hw / d.Dtb <= d.WebSlendernessLimit || d.ReducedArea > 0);
}

// A beam in compression takes the plate limits of a member in compression with bending (the
// smaller of those and a beam's), and the reduced stress at the web edge takes N, in beams and
// columns (R 21000, E 2.1e7: sqrt(E/R) = 31.622777; mu 1, 1; checks as given):
//  "Dầm" 600 x 250 x 6 x 14, L 6, N 80 T, M 10 T.m: m 0.563176 at lambda-bar-x 0.735288 <= 0.8:
//    table (1 + 0.3 (m - 0.3)/0.7) sqrt(E/R) = 35.189500; alpha 0.698674, sigma-max 11786.0: the
//    formula at alpha 1, 4.35 sqrt(E/(2 sigma-max)) = 129.84, capped at 3.8 sqrt(E/R) = 120.1666;
//    the table's limit raised for a member stressed below its stability: out of the plane
//    lambda-y 101.479, phi-y 0.580298, beta sqrt(phi-c/phi-y) = 1.012075, mx (M/2) A/(N Wx) =
//    0.281588, c = beta/(1 + 0.7 mx) = 0.845431, sigma_s = N/(c phi-y A) = 15631.22 T/m2, raise
//    sqrt(R/sigma_s) = 1.159079 (below the cap 1.25): 40.7874 + (120.1666 - 40.7874) 0.397349 =
//    72.328646 < hw/tw 95.333, within a beam's sqrt(10.3 E/R) = 101.489: the web is carried with
//    its reduced section (72.33 x 6 = 434.0 mm of it; A 104.32 -> 96.0383 cm2, Wx 2315.44 ->
//    2311.06 cm3: N/(c phi-y A) 16979.2 T/m2 = 0.809 R), and the web's own ratio is 95.333 to the
//    beam's 101.489: passes at 0.939347 (it failed at 1.318058 against the limit before the reduced
//    section, at 1.383 unraised); in tension (N -80 T) it keeps the beam's limits and passes at
//    0.939347;
//  "Dầm" 300 x 300 x 8 x 10, L 3, N 60 T, M 3 T.m: lambda-bar-x 0.7257 <= 0.8: flange limit
//    (0.36 + 0.08) sqrt(E/R) = 13.914022 raised by sqrt(R/N/(phi-e A)) = sqrt(21000/9799.09),
//    1.464, capped at 1.25: 17.392528, above the beam's 0.5 sqrt(E/R) = 15.811388, which holds
//    b0/tf = 14.6: passes at 0.923385 (it failed at 1.049301 unraised);
//  "Dầm" 600 x 300 x 10 x 20, L 1.5, N 150 T either sign, M 48 T.m, Q 65 T: sigma1 = |N|/A +
//    (M/Wx) hw/h = 8522.73 + 11626.83, tau1 = Q b tf (h - tf)/2/(Ix tw) = 9784.19:
//    sqrt(sigma1^2 + 3 tau1^2) = 26328.6 = 1.090212 x 1.15 R (fails; M alone passed at 0.999);
//  "Cột" 500 x 300 x 14 x 20, L 3, N 260 T, M 22 T.m, Q 75 T: sigma1 = 14099.78 + 6284.48,
//    tau1 = 9581.08: 26285.1 = 1.088412 x 1.15 R (fails; N/A + M/Wx passed at 0.997 and columns
//    had no such check).
TEST_F(MemberProgramTest, TcvnCompressedBeamLimitsAndTheReducedStressTakeN) {
  struct Case {
    bool column;
    double h, b, tw, tf, L, N, M, Q;
    double ratio;
    dc::TcvnCheck check;
    std::uint8_t strength, local;
  };
  using C = dc::TcvnCheck;
  for (const Case& c : {Case{false, 0.6, 0.25, 0.006, 0.014, 6, 80, 10, 0, 0.939347,
                             C::WebSlenderness, 1, 1},
                        Case{false, 0.6, 0.25, 0.006, 0.014, 6, -80, 10, 0, 0.939347,
                             C::WebSlenderness, 1, 1},
                        Case{false, 0.3, 0.3, 0.008, 0.01, 3, 60, 3, 0, 0.923385, C::Flange, 1, 1},
                        Case{false, 0.6, 0.3, 0.01, 0.02, 1.5, 150, 48, 65, 1.090212,
                             C::ReducedStress, 0, 1},
                        Case{false, 0.6, 0.3, 0.01, 0.02, 1.5, -150, 48, 65, 1.090212,
                             C::ReducedStress, 0, 1},
                        Case{true, 0.5, 0.3, 0.014, 0.02, 3, 260, 22, 75, 1.088412,
                             C::ReducedStress, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << (c.column ? "column " : "beam ") << c.h << " x " << c.b
                                    << " N " << c.N);
    MemberRecord m = CheckedBeam();
    m.IsColumn = c.column ? 1 : 0;
    m.Length = m.LoX = m.LoY = c.L;
    m.DesignStrength = 21000;
    m.ShearStrength = 12180;
    m.H = c.h;
    m.B = c.b;
    m.Dtb = c.tw;
    m.Dtc = c.tf;
    m.AxialForce = c.N;
    m.Mx = c.M;
    m.Qy = c.Q;
    Member = m;
    if (c.column)
      DesignColumnTCVN(kStepLimit, Member);
    else
      DesignBeamTCVN(kStepLimit, Member);
    EXPECT_NEAR(Member.GoverningRatio, c.ratio, 2e-6);
    EXPECT_EQ(Member.GoverningCheck, static_cast<std::uint8_t>(c.check));
    EXPECT_EQ(Member.StrengthOk, c.strength);
    EXPECT_EQ(Member.LocalOk, c.local);
    EXPECT_EQ(Member.CheckPassed, c.ratio <= 1 ? 1 : 0);
    // (The first beam carries its web with the reduced section.)
    EXPECT_EQ(Member.ReducedArea > 0, !c.column && c.N == 80);
    if (!c.column && c.N == 80) {
      EXPECT_NEAR(Member.ReducedArea, 0.00960383, 1e-8);
      EXPECT_NEAR(Member.OutOfPlaneStress / 21000, 0.808531, 1e-6);
    }
  }
}

// The plates of a member in compression stressed below its stability: the flange and web limits
// raised by sqrt(gamma_c R / sigma_s) (sigma_s the larger of N/(phi_e A) and N/(c phi_y A)), by at
// most 25 %, and a web beyond its limit carried with its reduced section (of the web only
// [hw/tw] tw counts, half next to each flange: A and Wx of the strength and A of the stability
// checks reduced), failing only where the member so reduced fails (docs/tcvn5575-member-checks.md,
// the hand cases; E 2.1e7 T/m2, M' = M/2):
//  "Cột" 956 x 251 x 14 x 14 at 4 % of R (a pinned base: M 0), l0x 9.75, l0y 2.5 m, N 17.2 T,
//    R 21500: N/A 859.14 T/m2; lambda-bar-max 1.857964 < 2: the table's (1.3 + 0.15 s^2)
//    sqrt(E/R) = 56.811683 < hw/tw 66.286 failed it (1.167); sigma_s = N/(c phi-y A) 1035.78,
//    sqrt(R/sigma_s) 4.556 capped at 1.25: 71.014603: passes at 0.933410 (the web governs);
//  "Cột" 604 x 300 x 6 x 12 at 30 % of R, l0x 3, l0y 4.5 m, N 69 T, M 0, R 21500: lambda-bar-y
//    2.024738: table (1.2 + 0.35 s) sqrt(E/R) = 59.651122, x 1.25 (sqrt(R/8015.79) = 1.638
//    capped) = 74.563902 < hw/tw 96.667: the web counts 74.56 x 6 = 447.4 mm, A 0.01068 ->
//    0.0098843 m2: N/A 6980.77 (0.325 R), N/(c phi-y A) 8661.07 (0.403 R); the flange outstand
//    12.25 against (0.36 + 0.08) sqrt(E/R) x 1.25 = 17.189 governs at 0.712661;
//  the same strut as "Dầm": the smaller of a beam's sqrt(10.3 E/R) = 100.30 and 74.563902 limits
//    the web, carried reduced; the web's own ratio 96.667/100.30 = 0.963757 governs (with the raise
//    uncapped, 1.638 x 59.65 = 97.7, the web passed whole though its elastic buckling stress
//    3.615 E (tw/hw)^2 = 8124.6 T/m2 is only 1.26 x N/A);
//  "Dầm" 600 x 200 x 6 x 10, R 21000, L 6, l0y 1.5 m, near a point of contraflexure, N 3 T,
//    M 0.2 T.m, Q 1 T (N/A 1.9 % of R): table 32.106 x 1.25 = 40.132576 < hw/tw 96.667: carried
//    reduced (A 0.00748 -> 0.00544477 m2, every stress below 3.4 % of R), the web's own ratio
//    96.667/101.489 = 0.952485 governs (before: the raise of 6.24 capped at a beam's 101.489 only).
TEST_F(MemberProgramTest, TcvnPlatesOfAMemberInCompressionBelowItsStability) {
  struct Case {
    bool column;
    double h, b, tw, tf, L, muX, muY, R, N, M, Q;
    double webLimit, reducedA, ratio;
    dc::TcvnCheck check;
  };
  using C = dc::TcvnCheck;
  for (const Case& c :
       {Case{true, 0.956, 0.251, 0.014, 0.014, 7.5, 1.3, 1.0 / 3, 21500, 17.2, 0, 0.5, 71.014603, 0,
             0.933410, C::WebSlenderness},
        Case{true, 0.604, 0.3, 0.006, 0.012, 4.5, 2.0 / 3, 1, 21500, 69, 0, 0, 74.563902,
             0.0098843005, 0.712661, C::Flange},
        Case{false, 0.604, 0.3, 0.006, 0.012, 4.5, 2.0 / 3, 1, 21500, 69, 0, 0, 74.563902,
             0.0098843005, 0.963757, C::WebSlenderness},
        Case{false, 0.6, 0.2, 0.006, 0.01, 6, 1, 0.25, 21000, 3, 0.2, 1, 40.132576, 0.0054447727,
             0.952485, C::WebSlenderness}}) {
    SCOPED_TRACE(testing::Message() << (c.column ? "column " : "beam ") << c.h << " x " << c.b);
    MemberRecord m = CheckedBeam();
    m.IsColumn = c.column ? 1 : 0;
    m.Length = c.L;
    m.MuX = c.muX;
    m.MuY = c.muY;
    m.LoX = c.L * c.muX;
    m.LoY = c.L * c.muY;
    m.DesignStrength = c.R;
    m.ShearStrength = 0.58 * c.R;
    m.H = c.h;
    m.B = c.b;
    m.Dtb = c.tw;
    m.Dtc = c.tf;
    m.AxialForce = c.N;
    m.Mx = c.M;
    m.Qy = c.Q;
    Member = m;
    if (c.column)
      DesignColumnTCVN(kStepLimit, Member);
    else
      DesignBeamTCVN(kStepLimit, Member);
    EXPECT_NEAR(Member.WebSlendernessLimit, c.webLimit, 2e-6);
    EXPECT_NEAR(Member.ReducedArea, c.reducedA, 1e-9);
    EXPECT_NEAR(Member.GoverningRatio, c.ratio, 2e-6);
    EXPECT_EQ(Member.GoverningCheck, static_cast<std::uint8_t>(c.check));
    EXPECT_EQ(Member.StrengthOk + Member.OverallOk + Member.LocalOk, 3);
    EXPECT_EQ(Member.CheckPassed, 1);
    // The report names the reduced section it checked.
    const std::string report = Tcvn3ToUtf8(c.column ? ColumnReportBytes() : BeamReportBytes());
    EXPECT_EQ(report.find("tiết diện giảm yếu") != std::string::npos, c.reducedA > 0) << report;
  }
  // The strut's printed line: hw/tw, the limit, the web counted and the reduced A and Wx.
  MemberRecord m = CheckedBeam();
  m.IsColumn = 1;
  m.Length = 4.5;
  m.MuX = 2.0 / 3;
  m.MuY = 1;
  m.LoX = 3;
  m.LoY = 4.5;
  m.H = 0.604;
  m.B = 0.3;
  m.Dtb = 0.006;
  m.Dtc = 0.012;
  m.AxialForce = 69;
  m.Mx = m.Qy = 0;
  Member = m;
  DesignColumnTCVN(kStepLimit, Member);
  EXPECT_NE(Tcvn3ToUtf8(ColumnReportBytes())
                .find(" Bụng hw/tw = 96.67 > [hw/tw] = 74.56: tiết diện giảm yếu (bụng 447 mm), "
                      "A = 98.84 cm2, Wx = 2408.3 cm3"),
            std::string::npos)
      << Tcvn3ToUtf8(ColumnReportBytes());
  // And the limits its ratios take: the flange 12.25 of 17.189 governs, the reduced web is held
  // to 5.5 sqrt(E/R) = 171.89 (alpha 0), 96.667/171.891 = 0.562.
  const std::string report = Tcvn3ToUtf8(ColumnReportBytes());
  EXPECT_NE(report.find(" Tỷ số lớn nhất 0.713: ổn định cục bộ bản cánh b0/tf\r\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find(" Cánh b0/tf = 12.25 <= [b0/tf] = 17.19: 0.713\r\n"), std::string::npos);
  EXPECT_NE(report.find(" Bụng giảm yếu hw/tw = 96.67 <= bụng mảnh nhất giảm yếu = 171.89: 0.562\r\n"),
            std::string::npos);
}

// A column in tension (under uplift; N below 0) is checked in tension with bending, as a beam:
// 400 x 200 x 8 x 12, L 6 (mu 1, 1), N -60 T, M 10 T.m, Q 3 T, R 21500: |N|/A + M/Wx = 7684.43 +
// 9252.89 = 16937.32 T/m2 = 0.787782 R (passes; the lateral buckling M/(phi_b Wx), phi_b
// 0.742820, gives 0.609862 of 0.95 R). Taken as compressed, the magnitude of N failed it out of
// the frame plane (N/(c phi-y A) = 1.048 R), and the window refused it ("N (T): -60 nằm ngoài
// khoảng trên 0 đến 10000 T"). The report prints N with its sign, USPLN |N|/A + M/Wx = 1694
// kG/cm2, and no M'.
TEST_F(MemberProgramTest, TcvnColumnInTensionIsCheckedInTensionWithBending) {
  MemberRecord m = CheckedBeam();
  m.IsColumn = 1;
  m.Length = m.LoX = m.LoY = 6;
  m.H = 0.4;
  m.B = 0.2;
  m.Dtb = 0.008;
  m.Dtc = 0.012;
  m.AxialForce = -60;
  m.Mx = 10;
  m.Qy = 3;
  Member = m;
  DesignColumnTCVN(kStepLimit, Member);
  EXPECT_NEAR(Member.GoverningRatio, 0.787782, 1e-6);
  EXPECT_EQ(Member.GoverningCheck, static_cast<std::uint8_t>(dc::TcvnCheck::AxialAndBending));
  EXPECT_EQ(Member.CheckPassed, 1);
  EXPECT_EQ(Member.AxialForce, -60);
  EXPECT_EQ(Member.OutOfPlaneStress, 0);
  const std::string report = Tcvn3ToUtf8(ColumnReportBytes());
  const std::string line = ReportLineWith(Utf8ToTcvn3(report), "Ith(400x200x8x12)");
  EXPECT_EQ(line.substr(0, 29), "    Ith(400x200x8x12)    1694") << line;
  EXPECT_NE(report.find(" -60.00\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("M' = max"), std::string::npos) << report;
  // The same in compression fails out of the frame plane.
  m.AxialForce = 60;
  Member = m;
  DesignColumnTCVN(kStepLimit, Member);
  EXPECT_NEAR(Member.OutOfPlaneStress / 21500, 1.048196, 1e-6);
  EXPECT_EQ(Member.CheckPassed, 0);
}

// A column web whose limit is the stress gradient formula's (alpha >= 1) and which lies beyond it
// fails, however lightly its section is stressed: the reduced section is that of a web in
// near-uniform compression. "Cột" 1000 x 300 x 6 x 16 (hw/tw 161.333), L 6, l0y 3 m, R 21500,
// N 3 T, M 101.5 T.m: A 0.015408 m2, Ix 0.00277754 m4, sigma at the web's edge N/A + M hw/(2 Ix)
// = 194.70 + 17686.88 = 17881.59 T/m2, alpha 1.978223. Q 40 T: tau 6887.05, beta 1.594136, the
// formula 131.94 is capped at 3.8 sqrt(E/R) = 118.761046: ratio 1.358470; Q 60 T: tau 10330.58,
// beta 2.391204, limit 112.433832, ratio 1.434918 (the reduced section passed both at 0.94).
// Around N = 0 the plates keep one rule: "Cột" 800 x 250 x 7 x 12 (hw/tw 110.857), L 6 m, M 30 T.m,
// Q 6 T: at N 0.01, 0 and -0.01 T alpha is 1.99982, 2 and 2.00018, the formula (235.8) capped at
// 118.761046 and the web governs at 0.933447 each time (at N 0 and -0.01 a beam's sqrt(10.3 E/R)
// failed it at 1.105). 400 x 360 x 8 x 10, N -5 T, M 0, Q 0: no plate compressed, no plate
// limit; N/A = 5/0.01024 = 488.28 T/m2 governs at 0.022711 (its flange failed a beam's
// 0.5 sqrt(E/R) at 1.126).
TEST_F(MemberProgramTest, TcvnColumnPlatesBeyondTheGradientFormulaAndAroundNoAxialForce) {
  struct Case {
    double h, b, tw, tf, N, M, Q;
    double webLimit, ratio;
    dc::TcvnCheck check;
    std::uint8_t passes;
  };
  using C = dc::TcvnCheck;
  for (const Case& c : {Case{1.0, 0.3, 0.006, 0.016, 3, 101.5, 40, 118.761046, 1.358470,
                             C::WebSlenderness, 0},
                        Case{1.0, 0.3, 0.006, 0.016, 3, 101.5, 60, 112.433832, 1.434918,
                             C::WebSlenderness, 0},
                        Case{0.8, 0.25, 0.007, 0.012, 0.01, 30, 6, 118.761046, 0.933447,
                             C::WebSlenderness, 1},
                        Case{0.8, 0.25, 0.007, 0.012, 0, 30, 6, 118.761046, 0.933447,
                             C::WebSlenderness, 1},
                        Case{0.8, 0.25, 0.007, 0.012, -0.01, 30, 6, 118.761046, 0.933447,
                             C::WebSlenderness, 1},
                        Case{0.4, 0.36, 0.008, 0.01, -5, 0, 0, 0, 0.022711, C::AxialAndBending,
                             1}}) {
    SCOPED_TRACE(testing::Message() << c.h << " x " << c.b << ", N " << c.N << ", Q " << c.Q);
    MemberRecord m = CheckedBeam();
    m.IsColumn = 1;
    m.Length = m.LoX = 6;
    m.MuX = 1;
    m.MuY = 0.5;
    m.LoY = 3;
    m.H = c.h;
    m.B = c.b;
    m.Dtb = c.tw;
    m.Dtc = c.tf;
    m.AxialForce = c.N;
    m.Mx = c.M;
    m.Qy = c.Q;
    Member = m;
    DesignColumnTCVN(kStepLimit, Member);
    EXPECT_NEAR(Member.WebSlendernessLimit, c.webLimit, 2e-6);
    EXPECT_NEAR(Member.GoverningRatio, c.ratio, 2e-6);
    EXPECT_EQ(Member.GoverningCheck, static_cast<std::uint8_t>(c.check));
    EXPECT_EQ(Member.ReducedArea, 0);
    EXPECT_EQ(Member.LocalOk, c.passes);
    EXPECT_EQ(Member.CheckPassed, c.passes);
    // The report gives the web's limit and ratio (none where the web is nowhere compressed).
    const std::string report = Tcvn3ToUtf8(ColumnReportBytes());
    const std::string web = " Bụng hw/tw = " + FormatFixed(2, (c.h - 2 * c.tf) / c.tw) +
                            (c.webLimit > 0 ? (c.passes ? " <= [hw/tw] = " : " > [hw/tw] = ") +
                                                  FormatFixed(2, c.webLimit) + ": "
                                            : std::string(": không chịu nén, không xét"));
    EXPECT_NE(report.find(web), std::string::npos) << report;
  }
}

// A column's web beyond its limit is carried with its reduced section only where its panel, over
// the column's length, passes the beams' interaction of its normal stress and shear,
// sqrt((sigma1/sigma_cr)^2 + (tau/tau_cr)^2) <= 1: the reduced section answers a web buckled by
// its normal stress, not one buckled in shear. "Cột" 1000 x 300 x 6 x 16, L 6, l0y 3 m, R 21500,
// Rc 12500, gamma_c 1: hw 0.968 m, hw/tw 161.333, A 0.015408 m2, Wx 0.005555078 m3;
// lambda-w^2 = 161.333^2 x 21500/2.1e7 = 26.648169; delta = 0.8 (0.3/0.968)(16/6)^3 = 4.70:
// Ccr 34.670 (interpolated), sigma_cr = 34.670 x 21500/26.648169 = 27972.22 T/m2; mu = 6.198347,
// tau_cr = 10.3 (1 + 0.76/mu^2) 12500/26.648169 = 4927.05 T/m2. N 99.38 T, M 0: sigma1 = N/A =
// 6449.90 (0.230583 of sigma_cr); the web limit the centric row at lambda-bar-y 1.404058,
// (1.3 + 0.15 s^2) sqrt(E/R) = 49.870483, raised 1.25 (sqrt(21500/7263.65) capped): 62.338103.
//   Q 40 T: tau = 40/(0.968 x 0.006) = 6887.05 = 1.397804 tau_cr, the panel at 1.416695: not
//     reduced, the web fails at 161.333/62.338103 = 2.588037 (as "Dầm" fails it); it passed
//     reduced at 161.333/(5.5 sqrt(E/R) = 171.891) = 0.938579;
//   Q 28 T: tau 4820.94, the panel at 1.005068: fails at 2.588037;
//   Q 27.5 T: tau 4734.85, the panel at 0.988267: reduced, the panel governs at 0.988267;
//   M 13 T.m, Q 40 T: m 0.362828, the table's wa + 0.3 sqrt(E/R)(m - 0.3)/0.7 = 32.094428 x 1.25
//     = 40.118035; alpha 0.519853, the formula at alpha 1 (sigma 8715.21, beta 1.106339) 115.327006:
//     limit 43.104303, the panel at 1.431855: fails at 3.742859 (it passed reduced at 0.951);
//   N 0.01 T, M 0, Q 40 T: the panel at 1.397804, the same limit: fails at 2.588037, and at N 0 on
//     the rules of a member in tension with bending (4.35 sqrt(E/(2.8 tau)) capped at 3.8 sqrt(E/R)
//     = 118.761046) at 1.358470: the verdict no longer turns at N = 0 (N 0.01 passed reduced).
TEST_F(MemberProgramTest, TcvnColumnWebIsReducedOnlyWhereItsPanelHoldsItsShear) {
  struct Case {
    double N, M, Q;
    double webLimit, ratio;
    dc::TcvnCheck check;
    std::uint8_t passes;
    double panel;
  };
  using C = dc::TcvnCheck;
  for (const Case& c :
       {Case{99.38, 0, 40, 62.338103, 2.588037, C::WebSlenderness, 0, 1.416695},
        Case{99.38, 0, 28, 62.338103, 2.588037, C::WebSlenderness, 0, 1.005265},
        Case{99.38, 0, 27.5, 62.338103, 0.988267, C::WebBuckling, 1, 0.988267},
        Case{99.38, 13, 40, 43.104303, 3.742859, C::WebSlenderness, 0, 1.432107},
        Case{0.01, 0, 40, 62.338103, 2.588037, C::WebSlenderness, 0, 1.397804},
        Case{0, 0, 40, 118.761046, 1.358470, C::WebSlenderness, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "N " << c.N << ", M " << c.M << ", Q " << c.Q);
    MemberRecord m = CheckedBeam();
    m.IsColumn = 1;
    m.Length = m.LoX = 6;
    m.MuX = 1;
    m.MuY = 0.5;
    m.LoY = 3;
    m.H = 1.0;
    m.B = 0.3;
    m.Dtb = 0.006;
    m.Dtc = 0.016;
    m.AxialForce = c.N;
    m.Mx = c.M;
    m.Qy = c.Q;
    Member = m;
    DesignColumnTCVN(kStepLimit, Member);
    EXPECT_NEAR(Member.WebSlendernessLimit, c.webLimit, 2e-6);
    EXPECT_NEAR(Member.GoverningRatio, c.ratio, 2e-6);
    EXPECT_EQ(Member.GoverningCheck, static_cast<std::uint8_t>(c.check));
    EXPECT_EQ(Member.ReducedArea > 0, c.passes == 1);
    EXPECT_EQ(Member.LocalOk, c.passes);
    EXPECT_EQ(Member.CheckPassed, c.passes);
    // The report gives the panel that kept the web whole or let it be reduced (none in tension).
    EXPECT_NEAR(Member.WebPanelRatio, c.panel, 2e-6);
    const std::string report = Tcvn3ToUtf8(ColumnReportBytes());
    const std::string panel = " Ô bụng sqrt((sigma1/sigma_cr)^2 + (tau/tau_cr)^2) = " +
                              FormatFixed(3, c.panel) +
                              (c.passes ? " <= 1: bụng được giảm yếu\r\n"
                                        : " > 1: bụng không được giảm yếu\r\n");
    EXPECT_EQ(report.find(panel) != std::string::npos, c.panel > 0) << report;
  }
}

// The flange of a column around N = 0 keeps the limit of a member in compression with bending and
// its raise: 400 x 360 x 8 x 10 (b0/tf 17.6), L 6, l0y 3 m, M 10 T.m, R 21500: A 0.01024 m2,
// Ix 3.104213e-4 m4, lambda-bar-x 1.102643, (0.36 + 0.110264) sqrt(E/R) = 14.697127; the raise
// sqrt(R/sigma), sigma the out-of-plane stress as N tends to 0, at most M'/(phi_b Wx) with M' =
// M/2 and phi_b up to 1 (3221.43/phi_b, sqrt(21500/3221.43) = 2.58), capped at 1.25: limit
// 18.371409 and the flange governing at 0.958010 at N 0.01, 0 and -0.01 alike (a beam's
// 0.5 sqrt(E/R) = 15.626 held the column in tension and failed it at 1.126).
TEST_F(MemberProgramTest, TcvnColumnFlangeLimitIsContinuousThroughNoAxialForce) {
  for (double N : {0.01, 0.0, -0.01}) {
    SCOPED_TRACE(N);
    MemberRecord m = CheckedBeam();
    m.IsColumn = 1;
    m.Length = m.LoX = 6;
    m.MuX = 1;
    m.MuY = 0.5;
    m.LoY = 3;
    m.H = 0.4;
    m.B = 0.36;
    m.Dtb = 0.008;
    m.Dtc = 0.01;
    m.AxialForce = N;
    m.Mx = 10;
    m.Qy = 0;
    Member = m;
    DesignColumnTCVN(kStepLimit, Member);
    EXPECT_NEAR(Member.OutstandLimit, 18.371409, 2e-6);
    EXPECT_NEAR(Member.GoverningRatio, 0.958010, 2e-6);
    EXPECT_EQ(Member.GoverningCheck, static_cast<std::uint8_t>(dc::TcvnCheck::Flange));
    EXPECT_EQ(Member.CheckPassed, 1);
  }
}

// AISC ASD: a member in tension compresses no part of its web by the axial force, so the web's
// compact limit is bending's, 640/sqrt(Fy) (fa 0), not 257/sqrt(Fy) of fa/Fy above 0.16.
// 500 x 250 x 8 x 14, L 3 m, Fy 24000 T/m2 (34.14 ksi): A 0.010776 m2, Wx 1.934231e-3 m3,
// d/tw 62.5 within 640/sqrt(Fy) = 109.5: compact, Lb 3 m below Lc (76 bf/sqrt(Fy) = 3.25 m):
// Fb = 0.66 Fy = 15840, Ft = 0.6 Fy = 14400 T/m2. N -60 T, M 15 T.m: 5567.93/14400 +
// 7754.98/15840 = 0.876244 (0.925 with Fb 0.6 Fy); N -150 T, M 20 T.m: 13919.82/14400 +
// 10339.98/15840 = 1.619431 (1.685).
TEST_F(MemberProgramTest, AsdMemberInTensionTakesTheWebLimitOfBending) {
  for (const auto& [N, M, ratio] : {std::tuple{-60.0, 15.0, 0.876244}, {-150.0, 20.0, 1.619431}}) {
    SCOPED_TRACE(N);
    MemberRecord m = CheckedBeam();
    m.IsColumn = 1;
    m.Length = m.LoX = m.LoY = 3;
    m.YieldStrength = 24000;
    m.H = 0.5;
    m.B = 0.25;
    m.Dtb = 0.008;
    m.Dtc = 0.014;
    m.AxialForce = N;
    m.Mx = M;
    m.Qy = 0;
    Member = m;
    CodeIndex = 2;
    DesignMemberASD(kStepLimit, Member);
    EXPECT_EQ(Member.CompactClass, 1);
    EXPECT_NEAR(Member.Gmu, ratio, 2e-6);
  }
}

// The report prints Mx, Qy and Mo as they were typed, signs and all (N always kept its sign); the
// checks take their magnitudes, so -5 T.m and -1.5 T give the ratios of 5 and 1.5 under every
// code, and the ratios print in the one format of a check's ratio (three decimals).
TEST_F(MemberProgramTest, TheReportKeepsTheSignsOfTheTypedForces) {
  for (const int code : {1, 2, 3}) {
    for (const bool column : {false, true}) {
      SCOPED_TRACE(std::to_string(code) + (column ? " column" : " beam"));
      std::string reports[2];
      double ratios[2][2] = {};
      for (const int sign : {1, -1}) {
        MemberRecord m = CheckedBeam();
        m.IsColumn = column ? 1 : 0;
        m.AxialForce = 10;
        m.Mx = sign * 5;
        m.Qy = sign * 1.5;
        m.Mo = sign * 3;
        Member = m;
        CodeIndex = static_cast<std::uint8_t>(code);
        if (code == 1 && column) DesignColumnTCVN(kStepLimit, Member);
        if (code == 1 && !column) DesignBeamTCVN(kStepLimit, Member);
        if (code == 2) DesignMemberASD(kStepLimit, Member);
        if (code == 3) DesignMemberLRFD(kStepLimit, Member);
        EXPECT_EQ(Member.Mx, sign * 5.0);
        EXPECT_EQ(Member.Qy, sign * 1.5);
        EXPECT_EQ(Member.Mo, sign * 3.0);
        const std::size_t at = sign > 0 ? 0 : 1;
        ratios[at][0] = code == 1 ? Member.GoverningRatio : Member.Gmu;
        ratios[at][1] = code == 1 ? Member.Tau : Member.Gmc;
        reports[at] = Tcvn3ToUtf8(column ? ColumnReportBytes() : BeamReportBytes());
      }
      EXPECT_GT(ratios[0][0], 0);
      EXPECT_EQ(ratios[0][0], ratios[1][0]);
      EXPECT_EQ(ratios[0][1], ratios[1][1]);
      // Mx, Qy and Nz at the end of the data line.
      EXPECT_NE(reports[0].find("      5.00      1.50     10.00\r\n"), std::string::npos)
          << reports[0];
      EXPECT_NE(reports[1].find("     -5.00     -1.50     10.00\r\n"), std::string::npos)
          << reports[1];
      if (code == 1 && column) {
        EXPECT_NE(reports[1].find(" Mo = -3.00 T.m; M' = max(|Mo|, |Mx|/2) = 3.00 T.m"),
                  std::string::npos)
            << reports[1];
      }
      // Past the data line the two reports are the same.
      const auto tail = [](const std::string& r) { return r.substr(r.find("2.K")); };
      EXPECT_EQ(tail(reports[0]), tail(reports[1]));
      // The AISC ratios with three decimals.
      if (code != 1) {
        EXPECT_NE(reports[0].find(" " + FormatFixed(3, Member.Gmu) + " " +
                                  FormatFixed(3, Member.Gmc) + " "),
                  std::string::npos)
            << reports[0];
      }
    }
  }
}

// A column's shear within gamma_c Rc, in the check and in its ratio: 300 x 200 x 6 x 12, Q 18.5 T,
// tau = Q Sx/(Ix tw) = 18.5 x 4.02732e-4/(1.101027e-4 x 0.006) = 11278.17 T/m2; Rc 12500 passes at
// 0.9023 with gamma_c 1 and fails at 11278.17/(0.8 x 12500) = 1.1278 with 0.8 (Rc alone passed it
// at 0.902). The other checks stay below 0.8 (N 10 T, M 1 T.m, l0x 12, l0y 3).
TEST_F(MemberProgramTest, TcvnColumnShearTakesGammaC) {
  struct Case {
    double gamma, ratio;
    std::uint8_t strength;
    const char* tsto;
  };
  for (const Case& c : {Case{1, 0.90225, 1, "0.902"}, Case{0.8, 1.12782, 0, "1.128"}}) {
    SCOPED_TRACE(c.gamma);
    MemberRecord m = CheckedBeam();
    m.IsColumn = 1;
    m.Length = 6;
    m.MuX = 2;
    m.MuY = 0.5;
    m.LoX = 12;
    m.LoY = 3;
    m.Gama = c.gamma;
    m.H = 0.3;
    m.B = 0.2;
    m.Dtb = 0.006;
    m.Dtc = 0.012;
    m.AxialForce = 10;
    m.Mx = 1;
    m.Qy = 18.5;
    Member = m;
    DesignColumnTCVN(kStepLimit, Member);
    EXPECT_NEAR(Member.Tau, 11278.17, 0.01);
    EXPECT_EQ(Member.StrengthOk, c.strength);
    EXPECT_EQ(Member.CheckPassed, c.strength);
    EXPECT_NEAR(Member.GoverningRatio, c.ratio, 1e-5);
    EXPECT_EQ(Member.GoverningCheck, static_cast<std::uint8_t>(dc::TcvnCheck::Shear));
    const std::string line = ReportLineWith(ColumnReportBytes(), "Ith(300x200x6x12)");
    EXPECT_NE(line.find(std::string(" ") + c.tsto + " "), std::string::npos) << line;
  }
}

// A beam in compression is a beam-column: 300 x 300 x 8 x 14, 8 m (mu 1, 1), M 2 T.m, Q 1 T,
// R 21500. A = 105.76 cm2, Wx = 1235.497 cm3, iy = 7.7188 cm, lambda-y = 103.643, lambda-bar-y
// 3.31624, phi-y = 0.559214; M' = M/2 = 1: mx = M' A/(N Wx) = 0.057067, lambda-c = 98.134 <
// lambda-y: beta = sqrt(phi-c/phi-y) = sqrt(0.594831/0.559214) = 1.031354, c = beta/(1 + 0.7 mx) =
// 0.991737 (c-max 0.998919); N/(c phi-y A) = 25573.81 T/m2 = 1.18948 R, above the in-plane check
// (phi at most phi-x 0.81893: 17319 T/m2). As "Dầm" N 150 T was checked by N/A + M/Wx = 15801.8
// T/m2 alone (0.735) and passed; now it fails as the same member as "Cột" does, and the report
// says N is above phi A gamma R = 0.559214 x 105.76 cm2 x 21500 = 127.16 T. In tension (N -150)
// the beam is no beam-column. The report prints N/A + M/Wx as USPLN (1580 kG/cm2) and N with its
// sign.
TEST_F(MemberProgramTest, TcvnBeamInCompressionIsCheckedAsABeamColumn) {
  struct Case {
    bool column;
    double N;
    std::uint8_t overall;
    double outOfPlane, ratio;
  };
  for (const Case& c : {Case{false, 150, 0, 25573.81, 1.18948}, Case{true, 150, 0, 25573.81, 1.18948},
                        Case{false, -150, 1, 0, 15801.84 / 21500}}) {
    SCOPED_TRACE(testing::Message() << (c.column ? "column" : "beam") << " N " << c.N);
    MemberRecord m = CheckedBeam();
    m.IsColumn = c.column ? 1 : 0;
    m.Length = m.LoX = m.LoY = 8;
    m.H = m.B = 0.3;
    m.Dtb = 0.008;
    m.Dtc = 0.014;
    m.AxialForce = c.N;
    m.Mx = 2;
    m.Qy = 1;
    Member = m;
    if (c.column)
      DesignColumnTCVN(kStepLimit, Member);
    else
      DesignBeamTCVN(kStepLimit, Member);
    EXPECT_EQ(Member.StrengthOk, 1);
    EXPECT_EQ(Member.OverallOk, c.overall);
    EXPECT_EQ(Member.CheckPassed, c.overall);
    EXPECT_NEAR(Member.OutOfPlaneStress, c.outOfPlane, 0.05);
    // (A column's governing ratio also weighs lambda-y 103.6 against its limit, here below.)
    EXPECT_NEAR(Member.GoverningRatio, c.ratio, 1e-5);
    const std::string report = Tcvn3ToUtf8(c.column ? ColumnReportBytes() : BeamReportBytes());
    const std::string line = ReportLineWith(Utf8ToTcvn3(report), "Ith(300x300x8x14)");
    EXPECT_EQ(line.substr(0, 29), "    Ith(300x300x8x14)    1580") << line;
    EXPECT_NE(report.find(FormatFixed(2, c.N) + "\r\n"), std::string::npos) << report;
    EXPECT_EQ(report.find(" Mo = 0.00 T.m; M' = max(|Mo|, |Mx|/2) = 1.00 T.m") != std::string::npos,
              c.N > 0);
    const bool capacityNote =
        report.find(" N = 150.00 T vượt khả năng chịu nén phi A gamma R = 127.16 T (ODTT)") !=
        std::string::npos;
    EXPECT_EQ(capacityNote, c.overall == 0);
  }
}

// A welded design keeps its plates within the ranges the window takes for a check (H 0.05 to 3 m,
// B 0.03 to 1.5 m, plates 0.002 to 0.1 m): a short light member starts at H = L/40 = 0.05 m and
// B = 0.45 H = 0.0225 m, which a check refuses, and is raised to B 0.03 m. Past the largest depth
// the search goes on within the ranges (the width up to 1.5 m, then plates beyond the list up to
// 100 mm): a column of 8 m under N 6000 T, M 600 T.m (2200 x 1500 x 70 x 60 passes at 0.999), and
// one of 30 m with mu-x 3 under N 10 T, M 5 T.m (1400 x 900 x 14 x 20 passes at 0.995) find a
// section that a check passes (they stopped at 40 mm plates and b = 0.35 h, none found); a column
// under N 20000 T, above A R of the largest section of the ranges (0.58 m2 x 21500 T/m2 =
// 12470 T), finds no section and its report prints none (it printed a section 22 m deep under
// "no section found"). The ratio column is headed for the governing ratio it holds (TSLN).
TEST_F(MemberProgramTest, WeldedDesignStaysWithinTheInputRanges) {
  struct Case {
    bool column;
    double L, N, M;
    std::uint8_t found;
    double muX = 1;
  };
  for (const Case& c : {Case{false, 2, 0, 0.1, 1}, Case{true, 2, 1, 0.1, 1},
                        Case{true, 8, 6000, 600, 1}, Case{true, 30, 10, 5, 1, 3},
                        Case{true, 6, 20000, 10, 0}}) {
    SCOPED_TRACE(testing::Message() << (c.column ? "column" : "beam") << " N " << c.N);
    MemberRecord m = CheckedBeam();
    m.IsColumn = c.column ? 1 : 0;
    m.TaskKind = 1;
    m.GrowthRule = 1;
    m.Length = m.LoX = m.LoY = c.L;
    m.MuX = c.muX;
    m.LoX = c.L * c.muX;
    m.AxialForce = c.N;
    m.Mx = c.M;
    m.Qy = 0.1;
    GivePlatesOf1To40mm(m);
    m.H = c.L / 40;
    m.B = 0.45 * m.H;
    m.Dtb = (c.column ? 0.015 : 0.018) * m.H;
    m.Dtc = 0.022 * m.H;
    Member = m;
    if (c.column)
      DesignColumnTCVN(kStepLimit, Member);
    else
      DesignBeamTCVN(kStepLimit, Member);
    const MemberRecord& d = Member;
    EXPECT_EQ(d.DesignFound, c.found);
    EXPECT_GE(d.H, 0.05);
    EXPECT_LE(d.H, 3.0);
    EXPECT_GE(d.B, 0.03);
    EXPECT_LE(d.B, 1.5);
    for (const double t : {d.Dtb, d.Dtc}) {
      EXPECT_GE(t, 0.002);
      EXPECT_LE(t, 0.1);
    }
    const std::string report = Tcvn3ToUtf8(c.column ? ColumnReportBytes() : BeamReportBytes());
    EXPECT_NE(report.find("Tiết diện(mm)    USPLN USTLN   TSLN  TSTO"), std::string::npos);
    if (c.found) {
      EXPECT_NE(report.find("Kết luận: Đạt - tiết diện thiết kế Ith("), std::string::npos)
          << report;
      // The section found passes a check of its own.
      MemberRecord again = d;
      again.TaskKind = 2;
      again.CheckPassed = 1;
      Member = again;
      if (c.column)
        DesignColumnTCVN(kStepLimit, Member);
      else
        DesignBeamTCVN(kStepLimit, Member);
      EXPECT_EQ(Member.CheckPassed, 1);
    } else {
      EXPECT_EQ(report.find("Ith("), std::string::npos) << report;
      EXPECT_EQ(report.find("Tỷ số lớn nhất"), std::string::npos) << report;
      EXPECT_NE(report.find(" Kết luận: Không đạt - không tìm được tiết diện đạt\r\n"),
                std::string::npos);
    }
  }
}

// A design step whose coefficients have no value (a slenderness beyond the buckling curve,
// lambda-bar 51 or more, where phi has none) is a failed step: the search goes on from it and
// finds a section or says none was found, never an error. A column of 8 m with E 1e6 T/m2 starts
// at 50 x 30 mm (lambda-bar far beyond 51); one of 60 m with mu 10 can never hold lambda <= 150
// within 3 m and ends without a section.
TEST_F(MemberProgramTest, DesignStepWithoutCoefficientsIsAFailedStep) {
  struct Case {
    double E, L, mu;
    std::uint8_t found;
  };
  for (const Case& c : {Case{1e6, 8, 1, 1}, Case{2.1e7, 60, 10, 0}}) {
    SCOPED_TRACE(testing::Message() << "E " << c.E << " L " << c.L);
    MemberRecord m = CheckedBeam();
    m.IsColumn = 1;
    m.TaskKind = 1;
    m.GrowthRule = 1;
    m.ElasticModulus = c.E;
    m.Length = c.L;
    m.MuX = m.MuY = c.mu;
    m.LoX = m.LoY = c.L * c.mu;
    m.AxialForce = 10;
    m.Mx = 5;
    m.Qy = 1;
    GivePlatesOf1To40mm(m);
    m.H = 0.05;
    m.B = 0.03;
    m.Dtb = m.Dtc = 0.002;
    Member = m;
    ASSERT_NO_THROW(DesignColumnTCVN(kStepLimit, Member));
    EXPECT_EQ(Member.DesignFound, c.found);
    std::string report;
    ASSERT_NO_THROW(report = Tcvn3ToUtf8(ColumnReportBytes()));
    EXPECT_NE(report.find(c.found ? "Kết luận: Đạt - tiết diện thiết kế Ith("
                                  : " Kết luận: Không đạt - không tìm được tiết diện đạt\r\n"),
              std::string::npos)
        << report;
  }
}

TEST_F(MemberProgramTest, ReportLayoutOfTitleRolledSectionAndUnknownCode) {
  Member = CheckedBeam();
  Member.AxialForce = 10;  // (a column in compression: its report gives M')
  Member.Rolled = 1;
  Member.RolledNumber = 8;  // "20a"
  const auto lines = Lines(ColumnReportBytes());
  ASSERT_EQ(lines.size(), 16u);
  // The title names the task.
  EXPECT_EQ(lines[0], std::string(70 - 46, ' ') +
                          Utf8ToTcvn3("VEK2000- Kết quả kiểm tra tiết diện Cột chữ I."));
  Member.TaskKind = 1;
  EXPECT_EQ(Lines(ColumnReportBytes())[0],
            std::string(70 - 46, ' ') +
                Utf8ToTcvn3("VEK2000- Kết quả thiết kế tiết diện Cột chữ I."));
  Member.TaskKind = 2;
  EXPECT_EQ(lines[2], std::string(35, ' ') + std::string(15, '-'));
  // The code as the window's list offers it.
  EXPECT_EQ(lines[1],
            std::string(60 - 34, ' ') + Utf8ToTcvn3("Tiêu chuẩn thiết kế TCVN 338-2005."));
  EXPECT_EQ(lines[4], Utf8ToTcvn3("1.Thông số cấu kiện (T, T.m, m; Rkn, Rc, Fy, E: T/m2)"));
  EXPECT_EQ(lines[9], Utf8ToTcvn3("2.Kết quả tính toán (ứng suất kG/cm2, tiết diện mm)"));
  EXPECT_EQ(lines[11].substr(0, 21), "       I20a          ");

  CodeIndex = 4;
  const auto shortReport = Lines(BeamReportBytes());
  ASSERT_EQ(shortReport.size(), 3u);
  EXPECT_EQ(shortReport[1], std::string(35, ' ') + std::string(15, '-'));
  EXPECT_EQ(shortReport[2], "");
}

TEST_F(MemberProgramTest, ReportThatCannotBeWrittenGivesItsMessage) {
  std::filesystem::create_directory(dir.File("Cot.kq"));
  bool ok = true;
  WriteColumnReport(ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(sink.messages.size(), 1u);
  // The message names the file by its full path.
  EXPECT_EQ(sink.messages[0], "Không thể tạo ra tệp tin kết quả thiết kế kiểm tra " +
                                  dir.File("Cot.kq"));
}

TEST(ChoosePlateThicknessTest, RaisesToTheSectionBoundAndTheList) {
  MemberRecord m;
  m.ThicknessCount = 40;
  for (int i = 0; i < 40; ++i) m.Thicknesses[i] = (i + 1) * 0.001;
  m.GrowthRule = 1;
  m.Dtb = 0.006;
  struct Case {
    double h;
    bool column;
    double expected;
  };
  for (const Case& c : {Case{0.45, false, 0.009}, Case{0.45, true, 0.007},
                        Case{2.5, false, 0.040}, Case{0.1, false, 0.006}}) {
    m.H = c.h;
    EXPECT_NEAR(ChoosePlateThickness(m, c.column), c.expected, 1e-12) << c.h << " " << c.column;
  }
}

TEST_F(MemberProgramTest, WeldedColumnDesignEndsOnASectionThatPassesByHand) {
  MemberRecord m = CheckedBeam();
  m.IsColumn = 1;
  m.TaskKind = 1;
  m.GrowthRule = 1;
  m.Length = 6;
  m.LoX = m.LoY = 6;
  m.AxialForce = 40;  // (N -40 T is a column in tension now, checked as such)
  m.Mx = 12;
  m.Qy = 3;
  m.ThicknessCount = 40;
  for (int i = 0; i < 40; ++i) m.Thicknesses[i] = (i + 1) * 0.001;
  m.H = 0.15;
  m.B = 0.0675;
  m.Dtb = 0.00225;
  m.Dtc = 0.0033;
  Member = m;
  DesignColumnTCVN(kStepLimit, Member);
  const MemberRecord& d = Member;
  EXPECT_EQ(d.DesignFound, 1);
  EXPECT_EQ(d.StrengthOk + d.OverallOk + d.LocalOk, 3);
  EXPECT_TRUE(std::filesystem::exists(dir.File("ldfilt.dat")));
  // Grown from h = 0.15 m in steps of 0.1 %, b at least 0.35 h, both plates one listed size.
  EXPECT_GT(d.H, 0.15);
  EXPECT_GE(d.B, 0.35 * d.H - 1e-12);
  EXPECT_EQ(d.Dtb, d.Dtc);
  EXPECT_NEAR(d.Dtb * 1000, std::round(d.Dtb * 1000), 1e-9);
  // The strength by hand: N/A + M/Wx within R (of the reduced section where the web lies beyond
  // its limit: only [hw/tw] tw of the web counts), the shear Q S/(I tw) within Rc.
  const double hw = d.H - 2 * d.Dtc;
  const double A = 2 * d.B * d.Dtc + hw * d.Dtb;
  const double Ix = (d.B * std::pow(d.H, 3) - (d.B - d.Dtb) * std::pow(hw, 3)) / 12;
  const double dropped = std::max(0.0, hw - d.WebSlendernessLimit * d.Dtb);
  EXPECT_EQ(d.ReducedArea > 0, dropped > 0);
  const double Ar = A - dropped * d.Dtb;
  const double Ixr = Ix - d.Dtb * std::pow(dropped, 3) / 12;
  const double sigma = 40 / Ar + 12 / (2 * Ixr / d.H);
  EXPECT_NEAR(d.Sigma, sigma, 1e-6 * sigma);
  EXPECT_LE(sigma, 21500);
  const double S = d.B * d.Dtc * (d.H - d.Dtc) / 2 + d.Dtb * hw * hw / 8;
  EXPECT_LE(3 * S / (Ix * d.Dtb), 12500);

  // The section found passes as a check.
  MemberRecord check = d;
  check.TaskKind = 2;
  Member = check;
  DesignColumnTCVN(kStepLimit, Member);
  EXPECT_EQ(Member.CheckPassed, 1);
}

// The report line that holds the text, or "" (reports in UTF-8).
std::string ReportLineWith(const std::string& tcvn3, const std::string& utf8) {
  for (const std::string& l : Lines(tcvn3)) {
    const std::string u = Tcvn3ToUtf8(l);
    if (u.find(utf8) != std::string::npos) return u;
  }
  return {};
}

// The four plates of the printed welded section "Ith(h x b x tw x tf)", in metres.
bool PrintedPlates(const std::string& line, MemberRecord& m) {
  double mm[4] = {};
  const std::size_t at = line.find("Ith(");
  if (at == std::string::npos) return false;
  if (std::sscanf(line.c_str() + at, "Ith(%lfx%lfx%lfx%lf)", &mm[0], &mm[1], &mm[2], &mm[3]) != 4)
    return false;
  m.H = mm[0] / 1000;
  m.B = mm[1] / 1000;
  m.Dtb = mm[2] / 1000;
  m.Dtc = mm[3] / 1000;
  return true;
}

// Designs near the limits of their checks, each printed section typed back into a check: the
// check gives the same verdict, the same marks and ratio and the same result line to the digit.
// (Designed on plates that were not whole millimetres and printed rounded, three of eight welded
// designs failed their own check, among them the column 643 x 225 x 10 x 10 at lambda 142.4 >
// 142.3.)
TEST_F(MemberProgramTest, PrintedDesignChecksAgainToTheSameResult) {
  struct Case {
    bool column, rolled;
    double L, muY, Mx, Qy, N, Mo;
  };
  const Case cases[] = {
      {true, false, 6, 1, 10, 3, 50, 0},     {true, false, 8, 0.5, 20, 4, 80, 12},
      {true, false, 5, 1, 2, 1, 150, 0},     {true, false, 12, 0.5, 35, 6, 40, 0},
      {false, false, 6, 1, 10, 3, 0, 0},     {false, false, 8, 1, 25, 8, 0, 0},
      {false, false, 12, 0.5, 40, 12, 5, 0}, {false, false, 4, 0.25, 8, 30, 0, 0},
      {false, true, 5, 1, 3, 2, 0, 0},       {true, true, 8, 0.25, 2, 1, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.column ? "column" : "beam") << (c.rolled ? " rolled" : "")
                                    << " L " << c.L << " Mx " << c.Mx << " N " << c.N);
    // As the readers leave a design: the first section, the plates of 1 to 40 mm.
    MemberRecord m = CheckedBeam();
    m.IsColumn = c.column ? 1 : 0;
    m.TaskKind = 1;
    m.GrowthRule = 1;
    m.Length = c.L;
    m.MuX = 1;
    m.MuY = c.muY;
    m.LoX = c.L;
    m.LoY = c.muY * c.L;
    m.Mx = c.Mx;
    m.Qy = c.Qy;
    m.AxialForce = c.N;
    m.Mo = c.Mo;
    m.DesignStrength = 22000;
    m.Rolled = c.rolled ? 1 : 0;
    m.RolledNumber = 1;
    GivePlatesOf1To40mm(m);
    m.H = c.L / 40;
    m.B = 0.45 * m.H;
    m.Dtb = (c.column ? 0.015 : 0.018) * m.H;
    m.Dtc = 0.022 * m.H;
    const MemberRecord typed = m;
    auto run = [&](MemberRecord& r) {
      Member = r;
      if (c.column)
        DesignColumnTCVN(kStepLimit, Member);
      else
        DesignBeamTCVN(kStepLimit, Member);
      r = Member;
      return c.column ? ColumnReportBytes() : BeamReportBytes();
    };
    const std::string designed = run(m);
    ASSERT_EQ(m.DesignFound, 1);
    const std::string result = ReportLineWith(designed, c.rolled ? "       I" : "Ith(");
    ASSERT_FALSE(result.empty()) << Tcvn3ToUtf8(designed);

    MemberRecord check = typed;
    check.TaskKind = 2;
    if (c.rolled) {
      check.RolledNumber = m.RolledNumber;
    } else {
      ASSERT_TRUE(PrintedPlates(result, check)) << result;
      // Plates of whole millimetres.
      const std::size_t at = result.find("Ith(");
      EXPECT_EQ(result.substr(at, result.find(')', at) - at).find('.'), std::string::npos);
    }
    const std::string checked = run(check);
    EXPECT_EQ(check.CheckPassed, 1);
    EXPECT_EQ(check.StrengthOk + check.OverallOk + check.LocalOk, 3);
    EXPECT_EQ(ReportLineWith(checked, c.rolled ? "       I" : "Ith("), result);
    EXPECT_EQ(ReportLineWith(checked, "Tỷ số lớn nhất"),
              ReportLineWith(designed, "Tỷ số lớn nhất"));
    EXPECT_EQ(ReportLineWith(checked, "Kết luận"), " Kết luận: Đạt");
    // Near the limit: the governing check is within a few per cent of 1 for a welded design.
    if (!c.rolled) {
      EXPECT_GT(m.GoverningRatio, 0.85) << result;
    }
    EXPECT_LE(m.GoverningRatio, 1.0);
  }
}

TEST_F(MemberProgramTest, RolledBeamDesignWalksDownTheTable) {
  Member = CheckedBeam();
  Member.TaskKind = 1;
  Member.Rolled = 1;
  Member.RolledNumber = 1;
  DesignBeamTCVN(kStepLimit, Member);
  EXPECT_EQ(Member.DesignFound, 1);
  const int found = Member.RolledNumber;
  EXPECT_GT(found, 1);
  // The row before fails the check.
  Member.TaskKind = 2;
  Member.RolledNumber = static_cast<std::uint8_t>(found - 1);
  Member.StrengthOk = Member.OverallOk = Member.LocalOk = 1;
  DesignBeamTCVN(kStepLimit, Member);
  EXPECT_EQ(Member.CheckPassed, 0);
}

TEST_F(MemberProgramTest, AiscRoutesGiveStressesAndStrengthsInTheMemberUnits) {
  // ASD: fa = N/A, fb = M/Wx, fv = Q/(h tw), back in T/m2.
  Member = CheckedBeam();
  Member.AxialForce = 10;
  CodeIndex = 2;
  DesignMemberASD(kStepLimit, Member);
  const double A = 2 * 0.2 * 0.01 + 0.38 * 0.008;
  EXPECT_NEAR(Member.AxialStress, 10 / A, 1e-3);
  EXPECT_NEAR(Member.BendingStress, 5299.0, 0.05);
  EXPECT_NEAR(Member.ShearStress, 1.5 / (0.4 * 0.008), 1e-3);
  EXPECT_EQ(Member.UnbracedLength, 7.0);
  EXPECT_GT(Member.Gmu, 0);
  EXPECT_EQ(Member.StrengthOkAisc, Member.Gmu <= 1 ? 1 : 0);
  const auto asd = Lines(BeamReportBytes());
  ASSERT_EQ(asd.size(), 13u);
  EXPECT_EQ(asd[9], "       Ti" + Utf8ToTcvn3("ết") + " di" + Utf8ToTcvn3("ện") +
                        "(mm)       fa    fb    fv   Gmu   Gmc  KNU  CAT");

  // LRFD: the tensile strength A Fy in T; no moment anywhere leaves Cb at 1 and the ratios finite.
  Member = CheckedBeam();
  Member.Mx = 0;
  Member.AxialForce = 10;
  CodeIndex = 3;
  DesignMemberLRFD(kStepLimit, Member);
  EXPECT_NEAR(Member.PnTension, A * 30000, 1e-6 * A * 30000);
  EXPECT_EQ(Member.MaxMoment, 0.0);
  EXPECT_TRUE(std::isfinite(Member.Gmu));
  EXPECT_GT(Member.Pn, 0);
  EXPECT_GT(Member.Vn, 0);
}

// The member program's LRFD check limits Mn by local buckling of a noncompact flange (AISC LRFD
// Appendix F, A-F1-3), in kips and inches: welded 16 x 12 in, tf 0.375, tw 0.3125, Fy 36 ksi,
// Lb 24 in, Mu 2600 k-in. Sx = 2 Ix/h = 80.2226, Zx = 88.4815, Mp = 3185.33; b/2tf = 16,
// lambda_p = 10.8333, lambda_r = 162/sqrt(19.5/0.57260) = 27.7602, Mr = 19.5 Sx = 1564.34:
// Mn = 3185.33 - 1620.99 (5.1667/16.9269) = 2690.55; 2600/(0.9*2690.55) = 1.0737 fails.
TEST_F(MemberProgramTest, LrfdCheckTakesFlangeLocalBuckling) {
  const std::uint8_t length = LengthUnit, force = ForceUnit;
  LengthUnit = 4;
  ForceUnit = 6;
  Member = CheckedBeam();
  Member.Length = Member.LoX = Member.LoY = 24;
  Member.H = 16;
  Member.B = 12;
  Member.Dtc = 0.375;
  Member.Dtb = 0.3125;
  Member.YieldStrength = 36;
  Member.ElasticModulus = 29000;
  Member.Mx = 2600;
  Member.Qy = 1;
  CodeIndex = 3;
  DesignMemberLRFD(kStepLimit, Member);
  LengthUnit = length;
  ForceUnit = force;
  EXPECT_EQ(Member.CompactClass, 2);
  EXPECT_NEAR(Member.Mn, 2690.55, 0.02);
  EXPECT_NEAR(Member.Gmu, 1.07372, 1e-4);
  EXPECT_EQ(Member.StrengthOkAisc, 0);
}

// The member program's LRFD column takes a flange slender in axial compression into Pn (AISC LRFD
// Table B5.1, Appendix B5.3, A-B5-5), in kips and inches: welded 16 x 17.6 in, tf 0.4, tw 0.4,
// Fy 36 ksi, l0 180 in, Pu 400 k, Mu 900 k-in in reverse curvature (B1 = 1). b/2tf = 22 is
// within the flexural limit 29.55 but beyond 109/sqrt(Fy/kc) = 14.63 (kc = 4/sqrt(38)):
// Qs = 1.415 - 0.00381*22*sqrt(36/0.648886) = 0.790669; lc 0.475388,
// Fcr = Qs 0.658^(Qs lc^2) 36 = 26.4129, Pn = 20.16 Fcr = 532.485 (Q = 1 gave 660.257);
// Mn 3346.74 (noncompact flange): 400/(0.85*532.485) + 8/9*900/(0.9*3346.74) = 1.14936 fails
// (0.978 with Q = 1).
TEST_F(MemberProgramTest, LrfdColumnTakesAFlangeSlenderInCompression) {
  const std::uint8_t length = LengthUnit, force = ForceUnit;
  LengthUnit = 4;
  ForceUnit = 6;
  Member = CheckedBeam();
  Member.IsColumn = 1;
  Member.Length = Member.LoX = Member.LoY = 180;
  Member.H = 16;
  Member.B = 17.6;
  Member.Dtc = 0.4;
  Member.Dtb = 0.4;
  Member.YieldStrength = 36;
  Member.ElasticModulus = 29000;
  Member.AxialForce = 400;
  Member.Mx = Member.Ma = Member.Mb = 900;
  Member.Mc = 0;
  Member.M025 = Member.M050 = Member.M075 = 900;
  Member.Qy = 1;
  CodeIndex = 3;
  DesignMemberLRFD(kStepLimit, Member);
  LengthUnit = length;
  ForceUnit = force;
  EXPECT_NEAR(Member.Pn, 532.485, 0.01);
  EXPECT_NEAR(Member.Mn, 3346.74, 0.02);
  EXPECT_NEAR(Member.Gmu, 1.14936, 1e-4);
  EXPECT_EQ(Member.StrengthOkAisc, 0);
  EXPECT_EQ(Member.CheckPassed, 0);
}

// AISC LRFD in kips and inches: welded 16 x 8 x 0.3125 x 0.5 in, Fy 36 ksi, E 29000 ksi, l0x 240,
// l0y 120 in; end moments -600 and 600 kip-in (single curvature: Cm = 0.6 + 0.4 = 1), uniform
// 600 kip-in. A = 12.6875 in2, ix = 6.694206, iy = 1.834638 in: lambda-c,x = 240/ix/pi
// sqrt(36/29000) = 0.402082, lambda-c,y = 0.733556 (the column strength's). The amplification
// takes the Euler load of the plane of bending, Pe = A Fy/lambda-c,x^2 = 2825.20 kips: under
// N 200 kips B1 = 1/(1 - 200/2825.20) = 1.076185 (the weaker plane's 848.81 kips gave 1.308255).
// In tension (N -200 kips) nothing is amplified and the axial ratio is Pu/(0.9 A Fy) = 200/
// (0.9 x 456.75) = 0.486531, where it was checked as compressed. Interaction: r + 8/9 Mu/(0.9 Mn)
// for r >= 0.2, with the Pn and Mn the check reports.
TEST_F(MemberProgramTest, LrfdAmplifiesInThePlaneOfBendingAndChecksTensionAsTension) {
  const std::uint8_t length = LengthUnit, force = ForceUnit;
  LengthUnit = 4;
  ForceUnit = 6;
  CodeIndex = 3;
  for (const double N : {200.0, -200.0}) {
    SCOPED_TRACE(N);
    Member = CheckedBeam();
    Member.IsColumn = 1;
    Member.Length = 240;
    Member.LoX = 240;
    Member.LoY = 120;
    Member.MuX = 1;
    Member.MuY = 0.5;
    Member.H = 16;
    Member.B = 8;
    Member.Dtc = 0.5;
    Member.Dtb = 0.3125;
    Member.YieldStrength = 36;
    Member.ElasticModulus = 29000;
    Member.AxialForce = N;
    Member.Mx = 600;
    Member.Ma = -600;
    Member.Mb = 600;
    Member.Mc = 0;
    Member.M025 = Member.M050 = Member.M075 = 600;
    Member.Qy = 1;
    DesignMemberLRFD(kStepLimit, Member);
    ASSERT_GT(Member.Mn, 0);
    EXPECT_NEAR(Member.PnTension, 456.75, 1e-3);
    const double bending = 8.0 / 9 * 600 / (0.9 * Member.Mn);
    const double expected = N > 0 ? 200 / (0.85 * Member.Pn) + 1.076185 * bending
                                  : 0.486531 + bending;
    EXPECT_NEAR(Member.Gmu, expected, 2e-5);
  }
  LengthUnit = length;
  ForceUnit = force;
}

// AISC LRFD: a member in tension takes the web limits of bending alone (Table B5.1: compact up to
// 640/sqrt(Fy) = 3.76 sqrt(E/Fy)), not those the axial ratio p = Pu/(phi_b Py) of compression
// lowers. Welded 16 x 8 x (1/6) x 0.5 in, Fy 36 ksi: h/tw = 15 x 6 = 90, b/(2 tf) = 8 (compact up
// to 65/6 = 10.83). Under N 200 kips p = 200/(0.9 x 10.5 x 36) = 0.587889: compact up to
// max(191/6 (2.33 - p), 253/6) = 55.46, noncompact up to 970/6 (1 - 0.74 p) = 91.34: class 2; in
// tension (N -200) compact up to 106.67: class 1 (it took the compressed class 2).
TEST_F(MemberProgramTest, LrfdMemberInTensionTakesTheWebLimitsOfBending) {
  const std::uint8_t length = LengthUnit, force = ForceUnit;
  LengthUnit = 4;
  ForceUnit = 6;
  CodeIndex = 3;
  for (const auto& [N, compactClass] : {std::pair{200.0, 2}, std::pair{-200.0, 1}}) {
    SCOPED_TRACE(N);
    Member = CheckedBeam();
    Member.IsColumn = 1;
    Member.Length = Member.LoX = 240;
    Member.LoY = 120;
    Member.MuX = 1;
    Member.MuY = 0.5;
    Member.H = 16;
    Member.B = 8;
    Member.Dtc = 0.5;
    Member.Dtb = 1.0 / 6;
    Member.YieldStrength = 36;
    Member.ElasticModulus = 29000;
    Member.AxialForce = N;
    Member.Mx = 100;
    Member.Ma = -100;
    Member.Mb = 100;
    Member.Mc = 0;
    Member.M025 = Member.M050 = Member.M075 = 100;
    Member.Qy = 1;
    DesignMemberLRFD(kStepLimit, Member);
    EXPECT_EQ(Member.CompactClass, compactClass);
  }
  LengthUnit = length;
  ForceUnit = force;
}

TEST_F(MemberProgramTest, SteelTablesAreWrittenWhenMissingAndReadBack) {
  ReadSteelPlateTable();
  ASSERT_EQ(SteelGradeCount(), 13);
  EXPECT_EQ(SteelGrades[1].Name, "BCT3KP2-T");
  EXPECT_EQ(SteelGrades[1].Rkn, 22000);
  EXPECT_EQ(SteelGrades[1].Rkn2, 22000);
  const auto lines = Lines(ReadBytes(dir.File("theptam.dat")));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "          CUONG DO TINH TOAN CUA THEP TAM");
  EXPECT_EQ(lines[4], "  BCT3KP2-T   2200.00   1250.00   2250.00     2100000.00");
  // The grades are the main program's, each with its own yield strength (BCT3KP2-T 22500 T/m2 as
  // the material dialog gives it, no longer 30000 for every grade).
  for (std::size_t i = 0; i < kSteelGrades.size(); ++i) {
    SCOPED_TRACE(kSteelGrades[i].Name);
    EXPECT_EQ(SteelGrades[i].Name, kSteelGrades[i].Name);
    EXPECT_EQ(SteelGrades[i].Rkn, kSteelGrades[i].R);
    EXPECT_EQ(SteelGrades[i].Rc, kSteelGrades[i].Rc);
    EXPECT_EQ(SteelGrades[i].Fy, kSteelGrades[i].Ry);
    EXPECT_EQ(SteelGrades[i].E, kSteelModulus);
  }
  // Read back from the file: the same values, the second strength left alone.
  ReadSteelPlateTable();
  ASSERT_EQ(SteelGradeCount(), 13);
  EXPECT_EQ(SteelGrades[12].Rc, 20500);
  EXPECT_EQ(SteelGrades[12].Fy, 39000);
  EXPECT_EQ(SteelGrades[12].Rkn2, 0);
}

// A damaged table beside the program: one message naming the file and the line, the built-in
// table written in its place and used.
TEST_F(MemberProgramTest, DamagedSteelTablesAreReplacedWithAMessage) {
  WriteBytes(dir.File("theptam.dat"), "title\r\nMAC THEP Rkn Rc Fy E\r\n1 2 3 4 5\r\n"
                                      "  CT38   2300.00   text   2400.00     2100000.00\r\n");
  ReadSteelPlateTable();
  ASSERT_EQ(SteelGradeCount(), 13);
  EXPECT_EQ(SteelGrades[1].Rkn, 22000);
  EXPECT_EQ(Lines(ReadBytes(dir.File("theptam.dat"))).size(), 16u);
  WriteBytes(dir.File("ldfilt.dat"), "");
  ReadBucklingTable();
  EXPECT_EQ(BucklingTable, dc::BuiltInEccentricityTable());
  EXPECT_EQ(Lines(ReadBytes(dir.File("ldfilt.dat"))).size(), 22u);
  EXPECT_EQ(sink.messages,
            (std::vector<std::string>{
                "theptam.dat, dòng 4: \"text\" không phải số dương; dùng và ghi lại bảng mặc định.",
                "ldfilt.dat: tệp rỗng; dùng và ghi lại bảng mặc định."}));
}

}  // namespace
}  // namespace vek::member
