#include "member/memberreport.h"

#include <string_view>

#include "common/idtext.h"
#include "common/platform/files.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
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
  ReportLine& Number(double x, int decimals, std::size_t width) {
    return Field(FormatFixed(decimals, x), width);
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

// The section text of the result line: millimetres for a welded section, the row's number for a
// rolled one.
std::string SectionText(const MemberRecord& m, double toMillimetres) {
  if (m.Rolled == 0) {
    auto mm = [&](double v) { return FormatFixed(0, v * toMillimetres); };
    return "Ith(" + mm(m.H) + "x" + mm(m.B) + "x" + mm(m.Dtb) + "x" + mm(m.Dtc) + ")";
  }
  const std::string sh = m.RolledNumber >= 1 && m.RolledNumber <= kRolledRows
                             ? RolledSections[m.RolledNumber - 1].SH
                             : std::string();
  return "I" + sh + "          ";
}

std::string Build(bool column) {
  const MemberRecord& m = Member;
  Report r;
  r.Line(ReportLine().Field(column ? "VEK2000- Kết quả thiết kế kiểm tra tiết diện Cột chữ I."
                                   : "VEK2000- Kết quả thiết kế kiểm tra tiết diện Dầm chữ I.",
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

  const bool spacedTitle = CodeIndex == 1 || (CodeIndex == 2 && !column);
  r.Line(spacedTitle ? "1.Thông số cấu kiện (Tấn- Mét)" : "1.Thông số cấu kiện (Tấn-Mét)");
  r.Line(" CK     lo   MuyX   MuyY  Gama    Rkn     Rc     Fy         E     Mx     Qy     Nz");
  r.Line(ReportLine()
             .Field(column ? "Cột" : "Dầm", 3)
             .Number(m.Length, 2, 7)
             .Number(m.MuX, 2, 7)
             .Number(m.MuY, 2, 7)
             .Number(m.Gama, 2, 6)
             .Number(m.DesignStrength, 0, 7)
             .Number(m.ShearStrength, 0, 7)
             .Number(m.YieldStrength, 0, 7)
             .Number(m.ElasticModulus, 0, 10)
             .Number(m.Mx, 2, 7)
             .Number(m.Qy, 2, 7)
             .Number(m.AxialForce, 2, 7));
  r.Line();

  ReportLine result;
  if (CodeIndex == 1 || CodeIndex == 2) {
    const double Lc = dc::LengthConversionFactor(LengthUnit, dc::kLengthCM);
    const double Fc = dc::ForceConversionFactor(ForceUnit, dc::kForceKG);
    const double stress = Fc / (Lc * Lc);
    result.Column(SectionText(m, Lc * 10), 20);
    if (CodeIndex == 1) {
      r.Line("2.Kết quả tính toán (KG-CM)");
      r.Line("       Tiết diện(mm)    USPLN USTLN  TSXM  TSTO KNCL ODTT ODCB");
      result.ColumnNumber(m.Sigma * stress, 0, 7)
          .ColumnNumber(m.Tau * stress, 0, 5)
          .ColumnNumber(m.GoverningRatio, 2, 5)  // the governing check
          .ColumnNumber(m.Tau / m.ShearStrength, 2, 5)
          .Column(Mark(m.StrengthOk), 4)
          .Column(Mark(m.OverallOk), 4)
          .Column(Mark(m.LocalOk), 4);
    } else {
      r.Line(column ? "2.Kết quả tính toán (KG-CM)" : "2.Kết quả tính toán (Kg/cm2)");
      r.Line("       Tiết diện(mm)       fa    fb    fv   Gmu   Gmc  KNU  CAT");
      result.ColumnNumber(m.AxialStress * stress, 0, 7)
          .ColumnNumber(m.BendingStress * stress, 0, 5)
          .ColumnNumber(m.ShearStress * stress, 0, 5)
          .ColumnNumber(m.Gmu, 2, 5)
          .ColumnNumber(m.Gmc, 2, 5)
          .Column(Mark(m.StrengthOkAisc), 4)
          .Column(Mark(m.ShearOkAisc), 4);
    }
  } else {
    const double Lc = dc::LengthConversionFactor(LengthUnit, dc::kLengthM);
    const double Fc = dc::ForceConversionFactor(ForceUnit, dc::kForceT);
    r.Line("2.Kết quả tính toán (Tấn-Mét)");
    r.Line("       Tiết diện(mm)       Pn      Vn      Mn   Gmu   Gmc  KNU  CAT");
    result.Column(SectionText(m, Lc * 1000), 20)
        .ColumnNumber(m.Pn * Fc, 1, 7)
        .ColumnNumber(m.Vn * Fc, 1, 7)
        .ColumnNumber(m.Mn * Fc * Lc, 1, 7)
        .ColumnNumber(m.Gmu, 2, 5)
        .ColumnNumber(m.Gmc, 2, 5)
        .Column(Mark(m.StrengthOkAisc), 4)
        .Column(Mark(m.ShearOkAisc), 4);
  }
  r.Line(result);
  // A TCVN column more slender than a main column may be fails its overall stability (ODTT).
  if (CodeIndex == 1 && column && m.OverallOk != 1 && m.LambdaMax > m.ColumnSlendernessLimit &&
      m.LambdaMax > 0)
    r.Line(" Độ mảnh vượt độ mảnh giới hạn (ODTT): " +
           dc::SlendernessBeyondLimitText(m.LambdaMax, m.ColumnSlendernessLimit));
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
  if (failure == WriteFailure::Write)
    ShowNotice(TextOr(7434, "Không thể đóng tệp tin kết quả ") + ReportFileName);
  else
    ShowNotice((column ? TextOr(7435, "Không thể tạo ra tệp tin kết quả thiết kế kiểm tra ")
                       : TextOr(7436, "Không thể tạo ra tệp tin kết quả kiểm tra ")) +
               ReportFileName);
}

}  // namespace

std::string BeamReportBytes() { return Build(false); }
std::string ColumnReportBytes() { return Build(true); }

void WriteBeamReport(bool& ok) { Write(false, ok); }
void WriteColumnReport(bool& ok) { Write(true, ok); }

}  // namespace vek::member
