#include "member/memberreport.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/checkratio.h"
#include "common/idtext.h"
#include "common/platform/files.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/units.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"
#include "member/frmthongbao.h"
#include "member/memberrecord.h"

namespace vek::member {
namespace {

// One report line in TCVN3 bytes, built field by field.
class ReportLine {
 public:
  // UTF-8 text right-aligned in width bytes (a longer text is kept whole).
  ReportLine& Field(std::string_view utf8, std::size_t width) {
    const std::string bytes = Utf8ToTcvn3(utf8);
    if (bytes.size() < width) line_.append(width - bytes.size(), ' ');
    line_ += bytes;
    return *this;
  }
  // A blank, then the field.
  ReportLine& Column(std::string_view utf8, std::size_t width) {
    line_ += ' ';
    return Field(utf8, width);
  }
  ReportLine& ColumnNumber(double x, int decimals, std::size_t width) {
    return Column(FormatFixed(decimals, x), width);
  }
  const std::string& Bytes() const { return line_; }

 private:
  std::string line_;
};

class Report {
 public:
  void Line(std::string_view utf8 = {}) { Add(Utf8ToTcvn3(utf8)); }
  void Line(const ReportLine& l) { Add(l.Bytes()); }
  const std::string& Bytes() const { return bytes_; }

 private:
  void Add(const std::string& bytes) {
    bytes_ += bytes;
    bytes_ += "\r\n";
  }
  std::string bytes_;
};

std::string_view Mark(std::uint8_t flag) { return flag == 1 ? "Đạt" : "KoĐ"; }

// A plate size in millimetres as it was checked: whole millimetres without decimals, any other
// size with the decimals it needs (up to two), so that typing the printed size checks it again.
std::string Millimetres(double mm) {
  if (std::fabs(mm - std::round(mm)) < 1e-6) return FormatFixed(0, mm);
  std::string text = FormatFixed(2, mm);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// The section text of the result line: millimetres for a welded section, the row's number for a
// rolled one.
std::string SectionText(const MemberRecord& m, double toMillimetres) {
  if (m.Rolled == 0) {
    auto mm = [&](double v) { return Millimetres(v * toMillimetres); };
    return "Ith(" + mm(m.H) + "x" + mm(m.B) + "x" + mm(m.Dtb) + "x" + mm(m.Dtc) + ")";
  }
  const std::string sh = m.RolledNumber >= 1 && m.RolledNumber <= kRolledRows
                             ? RolledSections[m.RolledNumber - 1].SH
                             : std::string();
  return "I" + sh + "          ";
}

// What a TCVN check is, as the report names the governing one.
std::string_view TcvnCheckName(std::uint8_t check, bool column) {
  return dc::TcvnCheckName(static_cast<dc::TcvnCheck>(check), column);
}

// A plate's slenderness against the limit its ratio takes: " Cánh b0/tf = 17.60 <= [b0/tf] =
// 18.37: 0.958"; a plate without a limit (nowhere compressed) is not checked.
std::string PlateLine(const std::string& name, const std::string& bracket, double value,
                      double limit) {
  std::string line = " " + name + " = " + FormatFixed(2, value);
  if (!(limit > 0)) return line + ": không chịu nén, không xét";
  return line + (value <= limit ? " <= " : " > ") + bracket + " = " + FormatFixed(2, limit) +
         ": " + FormatCheckRatio(value / limit);
}

std::string Build(bool column) {
  const MemberRecord& m = Member;
  const bool design = m.TaskKind == 1;
  Report r;
  const std::string kind = column ? "Cột" : "Dầm";
  r.Line(ReportLine().Field((design ? "VEK2000- Kết quả thiết kế tiết diện " + kind + " chữ I."
                                    : "VEK2000- Kết quả kiểm tra tiết diện " + kind + " chữ I."),
                            70));
  // The code as the window's list names it.
  const char* codeLine = CodeIndex == 1   ? "Tiêu chuẩn thiết kế TCVN 338-2005."
                         : CodeIndex == 2 ? "Tiêu chuẩn thiết kế AISC-ASD."
                         : CodeIndex == 3 ? "Tiêu chuẩn thiết kế AISC-LRFD."
                                          : nullptr;
  if (codeLine) r.Line(ReportLine().Field(codeLine, 60));
  r.Line(ReportLine().Field("---------------", 50));
  r.Line();
  if (!codeLine) return r.Bytes();

  r.Line("1.Thông số cấu kiện (T, T.m, m; Rkn, Rc, Fy, E: T/m2)");
  // Each value after a blank, in a width that holds it at the bounds the window takes (L 60 m,
  // l0 = mu L up to 6000 m, mu 100, strengths 100000, E 1E11, forces -10000.00), so that no two
  // numbers run together; the header follows the same widths.
  struct DataColumn {
    const char* title;
    double value;
    int decimals;
    std::size_t width;
  };
  const DataColumn columns[] = {
      {"L", m.Length, 2, 6},           {"l0x", m.LoX, 2, 7},
      {"l0y", m.LoY, 2, 7},            {"MuyX", m.MuX, 2, 6},
      {"MuyY", m.MuY, 2, 6},           {"Gama", m.Gama, 2, 5},
      {"Rkn", m.DesignStrength, 0, 6}, {"Rc", m.ShearStrength, 0, 6},
      {"Fy", m.YieldStrength, 0, 6},   {"E", m.ElasticModulus, 0, 12},
      {"Mx", m.Mx, 2, 9},              {"Qy", m.Qy, 2, 9},
      {"Nz", m.AxialForce, 2, 9}};
  ReportLine header, data;
  header.Field("CK", 3);
  data.Field(kind, 3);
  for (const DataColumn& c : columns) {
    header.Column(c.title, c.width);
    data.ColumnNumber(c.value, c.decimals, c.width);
  }
  r.Line(header);
  r.Line(data);
  // The equivalent moment of the stability out of the frame plane (a member in compression).
  if (CodeIndex == 1 && m.AxialForce > 0)
    r.Line(" Mo = " + FormatFixed(2, m.Mo) + " T.m; M' = max(|Mo|, |Mx|/2) = " +
           FormatFixed(2, std::max(std::fabs(m.Mo), std::fabs(m.Mx) / 2)) +
           " T.m (ổn định ngoài mặt phẳng)");
  r.Line();

  ReportLine result;
  bool passed = false;
  double ratio = 0;
  std::string governs;
  if (CodeIndex == 1 || CodeIndex == 2) {
    const double Lc = units::LengthConversionFactor(LengthUnit, units::kLengthCM);
    const double Fc = units::ForceConversionFactor(ForceUnit, units::kForceKG);
    const double stress = Fc / (Lc * Lc);
    result.Column(SectionText(m, Lc * 10), 20);
    r.Line("2.Kết quả tính toán (ứng suất kG/cm2, tiết diện mm)");
    if (CodeIndex == 1) {
      // TSLN: the governing ratio of all the checks; TSTO: the shear stress to gamma_c Rc.
      r.Line("       Tiết diện(mm)    USPLN USTLN   TSLN  TSTO KNCL ODTT ODCB");
      // The largest normal stress: N/A + M/Wx (the Sigma of a beam, and of a column in tension,
      // is M/Wx alone), of the reduced section where the web is carried so.
      const double area = m.ReducedArea > 0 ? m.ReducedArea : m.Area;
      const double normal = (column && m.AxialForce > 0) || !(area > 0)
                                ? m.Sigma
                                : m.Sigma + std::fabs(m.AxialForce) / area;
      const double shearLimit = m.Gama * m.ShearStrength;
      result.ColumnNumber(normal * stress, 0, 7)
          .ColumnNumber(m.Tau * stress, 0, 5)
          .Column(FormatCheckRatio(m.GoverningRatio), 6)  // the governing check
          .Column(FormatCheckRatio(shearLimit > 0 ? m.Tau / shearLimit : 0), 5)
          .Column(Mark(m.StrengthOk), 4)
          .Column(Mark(m.OverallOk), 4)
          .Column(Mark(m.LocalOk), 4);
      passed = m.StrengthOk == 1 && m.OverallOk == 1 && m.LocalOk == 1;
      ratio = m.GoverningRatio;
      governs = TcvnCheckName(m.GoverningCheck, column);
    } else {
      r.Line("       Tiết diện(mm)       fa    fb    fv   Gmu   Gmc  KNU  CAT");
      result.ColumnNumber(m.AxialStress * stress, 0, 7)
          .ColumnNumber(m.BendingStress * stress, 0, 5)
          .ColumnNumber(m.ShearStress * stress, 0, 5)
          .Column(FormatCheckRatio(m.Gmu), 5)
          .Column(FormatCheckRatio(m.Gmc), 5)
          .Column(Mark(m.StrengthOkAisc), 4)
          .Column(Mark(m.ShearOkAisc), 4);
    }
  } else {
    const double Lc = units::LengthConversionFactor(LengthUnit, units::kLengthM);
    const double Fc = units::ForceConversionFactor(ForceUnit, units::kForceT);
    r.Line("2.Kết quả tính toán (lực T, mô men T.m, tiết diện mm)");
    r.Line("       Tiết diện(mm)       Pn      Vn      Mn   Gmu   Gmc  KNU  CAT");
    result.Column(SectionText(m, Lc * units::kMillimetresPerMetre), 20)
        .ColumnNumber(m.Pn * Fc, 1, 7)
        .ColumnNumber(m.Vn * Fc, 1, 7)
        .ColumnNumber(m.Mn * Fc * Lc, 1, 7)
        .Column(FormatCheckRatio(m.Gmu), 5)
        .Column(FormatCheckRatio(m.Gmc), 5)
        .Column(Mark(m.StrengthOkAisc), 4)
        .Column(Mark(m.ShearOkAisc), 4);
  }
  if (CodeIndex != 1) {
    passed = m.StrengthOkAisc == 1 && m.ShearOkAisc == 1;
    ratio = std::max(m.Gmu, m.Gmc);
    governs = m.Gmu >= m.Gmc ? "tương tác (Gmu)" : "cắt (Gmc)";
  }
  // A design that found no section prints none: the last section it tried is not a result.
  const bool noneFound = design && m.DesignFound != 1;
  if (!noneFound) {
    r.Line(result);
    const bool webGoverns =
        m.GoverningCheck == static_cast<std::uint8_t>(dc::TcvnCheck::WebSlenderness);
    r.Line(" Tỷ số lớn nhất " + FormatCheckRatio(ratio) + ": " + governs +
           (CodeIndex == 1 && webGoverns && m.ReducedArea > 0 ? " (tiết diện giảm yếu)" : ""));
    // A web beyond its limit in compression: the section its checks took.
    if (CodeIndex == 1 && m.ReducedArea > 0 && m.Dtb > 0) {
      const double Lc = units::LengthConversionFactor(LengthUnit, units::kLengthCM);
      r.Line(" Bụng hw/tw = " + FormatFixed(2, m.WebDepth / m.Dtb) + " > [hw/tw] = " +
             FormatFixed(2, m.WebSlendernessLimit) + ": tiết diện giảm yếu (bụng " +
             FormatFixed(0, m.WebSlendernessLimit * m.Dtb * Lc * 10) + " mm), A = " +
             FormatFixed(2, m.ReducedArea * Lc * Lc) + " cm2, Wx = " +
             FormatFixed(1, m.ReducedWx * Lc * Lc * Lc) + " cm3");
    }
    // The plates against the limits their ratios take (a member in compression, a column in
    // tension): a reduced web against the most slender web it is carried to.
    if (CodeIndex == 1 && (column || m.AxialForce > 0) && m.Dtb > 0 && m.Dtc > 0) {
      r.Line(PlateLine("Cánh b0/tf", "[b0/tf]", m.Outstand / m.Dtc, m.OutstandLimit));
      if (m.ReducedArea > 0)
        r.Line(PlateLine("Bụng giảm yếu hw/tw", "bụng mảnh nhất giảm yếu", m.WebDepth / m.Dtb,
                         m.ReducedWebLimit));
      else
        r.Line(PlateLine("Bụng hw/tw", "[hw/tw]", m.WebDepth / m.Dtb, m.WebSlendernessLimit));
      // A column's web beyond its limit: its panel under its normal stress and shear lets it be
      // reduced or keeps it whole.
      if (m.WebPanelRatio > 0)
        r.Line(" Ô bụng sqrt((sigma1/sigma_cr)^2 + (tau/tau_cr)^2) = " +
               FormatCheckRatio(m.WebPanelRatio) +
               (m.WebPanelRatio <= 1 ? " <= 1: bụng được giảm yếu"
                                     : " > 1: bụng không được giảm yếu"));
    }
  }
  // (A beam in compression is checked as a beam-column.)
  if (!noneFound && CodeIndex == 1 && m.AxialForce > 0 && m.OverallOk != 1) {
    // A column above its centric buckling load: its slenderness limit says nothing more.
    const double lambdaMax = std::max({m.LambdaMax, m.LambdaX, m.LambdaY});
    const double phi = std::min(
        dc::BucklingCoefficientOnCurve(m.ElasticModulus, m.DesignStrength, lambdaMax),
        m.PhiE > 0 ? m.PhiE : 1.0);
    const double capacity = phi * m.Area * m.DesignStrength * m.Gama;
    if (std::fabs(m.AxialForce) > capacity)
      r.Line(" N = " + FormatFixed(2, std::fabs(m.AxialForce)) +
             " T vượt khả năng chịu nén phi A gamma R = " + FormatFixed(2, capacity) +
             " T (ODTT)");
    else if (column && m.LambdaMax > m.ColumnSlendernessLimit && m.LambdaMax > 0)
      // A TCVN column more slender than a main column may be fails its overall stability.
      r.Line(" Độ mảnh vượt độ mảnh giới hạn (ODTT): " +
             dc::SlendernessBeyondLimitText(m.LambdaMax, m.ColumnSlendernessLimit));
  }
  if (design)
  {
    std::string section =
        SectionText(m, units::kMillimetresPerMetre *
                           units::LengthConversionFactor(LengthUnit, units::kLengthM));
    while (!section.empty() && section.back() == ' ') section.pop_back();
    r.Line(passed && m.DesignFound == 1
               ? " Kết luận: Đạt - tiết diện thiết kế " + section
               : std::string(" Kết luận: Không đạt - không tìm được tiết diện đạt"));
  }
  else
    r.Line(passed ? " Kết luận: Đạt" : " Kết luận: Không đạt");
  return r.Bytes();
}

void Write(bool column, bool& ok) {
  ok = true;
  ReportFileName = column ? kColumnReportFile : kBeamReportFile;
  WriteFailure failure = WriteFailure::None;
  const std::string why = WriteFileAtomically(WorkFile(ReportFileName), Build(column), &failure);
  if (why.empty()) return;
  ok = false;
  // Bytes that did not all reach the disk show when the file is closed; anything else is a file
  // that could not be made.
  // The message names the file by its full path: the work folder is not the program's.
  const std::string path = WorkFile(ReportFileName);
  if (failure == WriteFailure::Write)
    ShowNotice(TextOr(7434, "Không thể đóng tệp tin kết quả ") + path);
  else
    ShowNotice((column ? TextOr(7435, "Không thể tạo ra tệp tin kết quả thiết kế kiểm tra ")
                       : TextOr(7436, "Không thể tạo ra tệp tin kết quả kiểm tra ")) +
               path);
}

}  // namespace

std::string BeamReportBytes() { return Build(false); }
std::string ColumnReportBytes() { return Build(true); }

void WriteBeamReport(bool& ok) { Write(false, ok); }
void WriteColumnReport(bool& ok) { Write(true, ok); }

}  // namespace vek::member
