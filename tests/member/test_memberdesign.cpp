// The member design program's records, tables, code entries and reports (no window).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/bytes.h"
#include "../support/scratch.h"
#include "common/messagesink.h"
#include "common/programdir.h"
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
  EXPECT_EQ(Member.Length, 7.0);  // the stability test's LoY
  EXPECT_EQ(Member.StrengthOk, 1);
  EXPECT_EQ(Member.OverallOk, 1);
  EXPECT_EQ(Member.LocalOk, 1);
  EXPECT_EQ(Member.CheckPassed, 1);
  // phi_b = psi(alpha) (Iy/Ix) (h/l0)^2 E/R with alpha = 9.6596, psi = 2.92617.
  dc::PositionD p;
  p.b = Member.B;
  p.h = Member.H;
  p.tf = Member.Dtc;
  p.tw = Member.Dtb;
  p.Ix = Member.Ix;
  p.Iy = Member.Iy;
  p.E = Member.ElasticModulus;
  p.R = Member.DesignStrength;
  EXPECT_NEAR(dc::TcvnLateralBucklingPhiB(p, 7.0), 0.66018, 5e-6);

  bool ok = false;
  WriteBeamReport(ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ReportFileName, "Dam.kq");
  const auto lines = Lines(ReadBytes(dir.File("Dam.kq")));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[10], Utf8ToTcvn3("    Ith(400x200x8x10)     530    53  0.25  0.04  Đạt  Đạt  Đạt"));
  EXPECT_EQ(lines[6],
            Utf8ToTcvn3("Dầm   7.00   1.00   1.00  1.00  21500  12500  30000  21000000   5.00   "
                        "1.50   0.00"));
  // Written whole: nothing but the report is left in the folder.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Dam.kq", "thepI.dat"}));
}

TEST_F(MemberProgramTest, ReportLayoutOfTitleRolledSectionAndUnknownCode) {
  Member = CheckedBeam();
  Member.Rolled = 1;
  Member.RolledNumber = 8;  // "20a"
  const auto lines = Lines(ColumnReportBytes());
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], std::string(15, ' ') +
                          Utf8ToTcvn3("VEK2000- Kết quả thiết kế kiểm tra tiết diện Cột chữ I."));
  EXPECT_EQ(lines[2], std::string(35, ' ') + std::string(15, '-'));
  EXPECT_EQ(lines[4], Utf8ToTcvn3("1.Thông số cấu kiên (Tấn- Mét)"));
  EXPECT_EQ(lines[10].substr(0, 21), "       I20a          ");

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
  EXPECT_EQ(sink.messages[0], "Không thể tạo ra tệp tin kết quả thiết kế kiểm tra Cot.kq");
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
  m.AxialForce = -40;  // the entry takes magnitudes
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
  // The strength by hand: N/A + M/Wx within R, the shear Q S/(I tw) within Rc.
  const double hw = d.H - 2 * d.Dtc;
  const double A = 2 * d.B * d.Dtc + hw * d.Dtb;
  const double Ix = (d.B * std::pow(d.H, 3) - (d.B - d.Dtb) * std::pow(hw, 3)) / 12;
  const double sigma = 40 / A + 12 / (2 * Ix / d.H);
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
  ASSERT_EQ(asd.size(), 11u);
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

TEST_F(MemberProgramTest, SteelTablesAreWrittenWhenMissingAndReadBack) {
  ReadSteelPlateTable();
  ASSERT_EQ(SteelGradeCount(), 13);
  EXPECT_EQ(SteelGrades[1].Name, "BCT3KP2-T");
  EXPECT_EQ(SteelGrades[1].Rkn, 22000);
  EXPECT_EQ(SteelGrades[1].Rkn2, 22000);
  const auto lines = Lines(ReadBytes(dir.File("theptam.dat")));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "          CUONG DO TINH TOAN CUA THEP TAM");
  EXPECT_EQ(lines[4], "  BCT3KP2-T   2200.00   1250.00   3000.00     2100000.00");
  // Read back from the file: the same values, the second strength left alone.
  ReadSteelPlateTable();
  ASSERT_EQ(SteelGradeCount(), 13);
  EXPECT_EQ(SteelGrades[12].Rc, 20500);
  EXPECT_EQ(SteelGrades[12].Fy, 30000);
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
