/*
 * Writes the beam and column check reports as text files, and logs TCVN columns that exceed their
 * limiting slenderness. Both reports go through WriteCheckReport, which a ReportKind sets up. It
 * prints the heading for the model's design code, passes the writer to TcvnTable or AiscTable, and
 * then commits the text to the companion path. The tables walk Lib.ContinuousMembers and keep the
 * members of the report's kind. Each prints one row per position chosen by PrintedPositions,
 * reading the per-position arrays at p - 1 and the position record through Station(p). ModelUnits
 * reads the units once per report, so every cell uses the same unit names and decimals.
 */
#include "designcheck/checkreports.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/runlog.h"
#include "common/textfile.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/reportformat.h"
#include "designcheck/steeltables.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

// Appends a cell to a table row after one blank.
void AddCell(std::string& row, std::string_view cell) {
  // The leading blank is the column separator, so a cell added this way takes one character more
  // than its own width.
  row += ' ';
  row += cell;
}

// What differs between the beam and the column report.
struct ReportKind {
  // True for the column report: it takes the non-beam members and only positions 1 and n, and
  // under TCVN it also adds the N column and the slenderness lines.
  bool Columns;
  // The file extension handed to CompanionPath to form the report's path.
  const char* Extension;
  const char* Title;
  // Printed only under TCVN; the AISC code lines are the same for both kinds.
  const char* TcvnCodeLine;
  // Shown with the path appended when the report cannot be committed.
  const char* CreationMessage;
};

const ReportKind kBeamReport = {false, ".ktd",
                                "VEK- Kết quả thiết kế kiểm tra tiết diện Dầm chữ I.",
                                "Tiêu chuẩn thiết kế TCVN 338-2005.",
                                "Không thể tạo ra tệp tin kết quả kiểm tra "};
const ReportKind kColumnReport = {true, ".ktc",
                                  "VEK- Kết quả thiết kế kiểm tra tiết diện Cột chữ I.",
                                  "Tiêu chuẩn thiết kế TCXDVN 338-2005.",
                                  "Không thể tạo ra tệp tin kết quả thiết kế kiểm tra "};

// The lines that name a slender element of an AISC position.
constexpr const char* kSlenderFlangeLine = " Bản cánh mảnh, vượt giới hạn của tiêu chuẩn: KoD";
constexpr const char* kSlenderWebLine = " Bản bụng mảnh, vượt giới hạn của tiêu chuẩn: KoD";
// The line that names a TCVN column more slender than its limit, followed by the reason.
constexpr const char* kSlenderColumnLine = " Độ mảnh vượt độ mảnh giới hạn (ODTT): ";

// The reason a TCVN column position fails the limiting slenderness; "" when it does not.
std::string SlendernessReason(const ContinuousMemberRec& m, int p) {
  // The arrays count from 0 while positions count from 1.
  const float lambda = m.SlendernessBeyondLimit[p - 1];
  // The negated comparison also treats NaN as no excess, and a position whose overall stability
  // mark is set gets no reason even with a positive lambda.
  if (!(lambda > 0) || m.Station(p).OverallMark) return {};
  return SlendernessBeyondLimitText(lambda, m.SlendernessLimit[p - 1]);
}

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// A unit word under its column: a blank and the word, right-aligned in the column's width.
std::string UnitCell(const std::string& unit, std::size_t width) {
  // An empty unit still yields width blanks, so the columns to its right stay aligned.
  return unit.empty() ? Blanks(width) : PadLeft(" " + unit, width);
}

std::string PassWord(std::uint8_t mark) { return PadLeft(mark ? "Dat" : "KoD", 4); }
std::string SwitchedPassWord(bool on, std::uint8_t mark) {
  // KoX (not considered) whenever the check is switched off, whatever the stored mark holds.
  return on ? PassWord(mark) : PadLeft("KoX", 4);
}

// The units of the model as the cells print them.
struct Units {
  std::string Force, Moment, Stress;
  // Decimals for stress cells, chosen from the force and length units.
  int StressDecimals;
  // Multiplier from the model's length unit to millimetres, used to print welded section
  // dimensions.
  double Millimetres;
};

Units ModelUnits() {
  Units u;
  u.Force = ForceUnitName(Lib.ForceUnitCode);
  u.Moment = MomentUnitName(Lib.ForceUnitCode, Lib.LengthUnitCode);
  u.Stress = StressUnitName(Lib.ForceUnitCode, Lib.LengthUnitCode);
  u.StressDecimals = StressDecimals(Lib.ForceUnitCode, Lib.LengthUnitCode);
  u.Millimetres = units::LengthConversionFactor(Lib.LengthUnitCode, units::kLengthMM);
  return u;
}

// The first cell (11 characters): the member number on the row of position 1, the distance of the
// position with a "*" when its search or check found no satisfying section.
std::string FirstCell(const ContinuousMemberRec& m, int p) {
  const PositionRec& pos = m.Station(p);
  // A designed position fails when not all its checks passed, and a checked one when its given
  // section is not valid; a position with any other task never gets the star.
  const bool failed = (pos.PositionTask == kTaskDesign && !pos.AllChecksMark) ||
                      (pos.PositionTask == kTaskCheck && !pos.SectionValidMark);
  const std::string distance =
      std::string(failed ? "*" : "").append(FormatFixed(2, m.StationCoord(p)));
  // 4 + 1 + 6 = 11 characters, as on the later rows; for example, member 12 at 0.00 gives "  12
  // 0.00".
  if (p == 1) return PadLeft(std::to_string(m.MemberNumber), 4) + " " + PadLeft(distance, 6);
  // For example, a failing position at 3.50 gives "      *3.50".
  return PadLeft(distance, 11);
}

std::string RolledName(std::uint8_t row) {
  // A row number outside 1..kRolledSectionCount prints "?" instead of indexing the table.
  return row >= 1 && row <= kRolledSectionCount ? SteelTables.RolledSections[row].Name : "?";
}

// The section cell: a blank and the section text right-aligned in 20 characters.
std::string SectionCell(const PositionRec& pos, const Units& u, bool tcvn) {
  std::string text;
  if (pos.SectionKind == kSectionWelded) {
    // The dimensions are kept in model units and rounded to whole millimetres; for example, h =
    // 0.45 with a factor of 1000 prints 450.
    const auto mm = [&](float v) { return FormatFixed(0, v * u.Millimetres); };
    text = "Ith(" + mm(pos.h) + "x" + mm(pos.b) + "x" + mm(pos.tw) + "x" + mm(pos.tf) + ")";
  } else if (tcvn) {
    // TCVN places the rolled name between 10 blanks before and 5 after; AISC puts it first with 10
    // blanks after.
    text = Blanks(10) + "I" + RolledName(pos.RolledRow) + Blanks(5);
  } else {
    text = std::string(1, 'I').append(RolledName(pos.RolledRow)).append(Blanks(10));
  }
  return std::string(1, ' ').append(PadLeft(text, 20));
}

// The positions a table prints: TCVN beams 1, n div 2 and n; TCVN columns and every AISC column
// 1 and n; AISC beams all; only treated positions, each once, in order.
std::vector<int> PrintedPositions(const ContinuousMemberRec& m, bool columns, bool tcvn) {
  // Caps the count so Station(p) and the per-position arrays are never read past kMaxStations.
  const int n = m.StationCount < kMaxStations ? m.StationCount : kMaxStations;
  std::vector<int> out;
  for (int p = 1; p <= n; ++p) {
    // This uses integer division. For n = 5, a TCVN beam prints positions 1, 2 and 5. For n = 2, n
    // / 2 is 1, so it prints 1 and 2, each once because each p is tested only once.
    const bool wanted = columns ? p == 1 || p == n : !tcvn || p == 1 || p == n / 2 || p == n;
    // Positions with no task are left out even when chosen, so a member may print fewer rows, or
    // none.
    if (wanted && m.Station(p).PositionTask != kTaskNone) out.push_back(p);
  }
  return out;
}

void TcvnTable(TextFileWriter& w, const ReportKind& kind, const Units& u) {
  const bool columns = kind.Columns;
  w.Line("Các ký hiệu");
  w.Line("+ Tiết diện  : h x b x dtb x dtc");
  w.Line("+ USPLN      : ứng suất pháp lớn nhất");
  w.Line("+ USTLN      : ứng suất tiếp lớn nhất");
  w.Line(columns ? "+ TSXM       : Tỉ số ứng suất pháp lớn nhất và cường độ kéo nén của thép"
                 : "+ TSXM       : tỉ số ứng suất pháp lớn nhất và cường độ kéo nén của thép");
  w.Line(columns ? "+ TSTO       : Tỉ số ứng suất tiếp lớn nhất và cường độ cắt của thép"
                 : "+ TSTO       : tỉ số ứng suất tiếp lớn nhất và cường độ cắt của thép");
  w.Line("+ KNCL       : Khả năng chịu lực của tiết diện");
  w.Line("+ ODTT       : ổn định tổng thể");
  w.Line("+ ODBB       : ổn định bản bụng");
  w.Line("+ ODBC       : ổn định bản cánh");
  w.Line("+    M       : Mô men tính toán");
  w.Line("+    Q       : Lực cắt tính toán.");
  if (columns) w.Line("+    N       : Lực dọc tính toán.");
  w.Line("+ Dat,KoD,KoX: Đạt, không đạt, không xét.");
  w.Line();
  w.Line("-----------------");
  std::string head1 =
      "Phần    Mặt     Tiết diện        USPLN USTLN  TSXM  TSTO KNCL ODTT ODBB ODBC       M       Q";
  // The unit row is spaced to fall under USPLN, USTLN, M and Q; the 32 blanks span the ratio and
  // mark columns.
  std::string head2 = "  tử    cắt        mm" + UnitCell(u.Stress, 17) + UnitCell(u.Stress, 6) +
                      Blanks(32) + UnitCell(u.Moment, 8) + UnitCell(u.Force, 8);
  if (columns) {
    head1 += "       N";
    head2 += UnitCell(u.Force, 8);
  }
  w.Line(head1);
  w.Line(head2);
  w.Line();

  // When a check is switched off, its column prints KoX at every position.
  const bool overallOn = columns ? Lib.CheckOverallColumns : Lib.CheckOverallBeams;
  const bool localOn = columns ? Lib.CheckLocalColumns : Lib.CheckLocalBeams;
  for (std::size_t i = 1; i <= Lib.ContinuousMembers.Count(); ++i) {
    const ContinuousMemberRec& m = Lib.ContinuousMembers[i];
    // Non-beam members belong to the column report and beams to the beam report.
    if ((m.MemberKind != kMemberBeam) != columns) continue;
    for (int p : PrintedPositions(m, columns, true)) {
      const PositionRec& pos = m.Station(p);
      const float a = m.ValueA[p - 1], b = m.ValueB[p - 1];
      std::string row = FirstCell(m, p) + SectionCell(pos, u, true);
      AddCell(row, FixedCell(a, u.StressDecimals, 5));
      AddCell(row, FixedCell(b, u.StressDecimals, 5));
      // The ratios to the limits the checks hold them to: gamma_c R and gamma_c Rc.
      const double gR = static_cast<double>(pos.gammaC) * pos.R;
      const double gRc = static_cast<double>(pos.gammaC) * pos.Rc;
      // For example, a = 150 with gammaC = 0.95 and R = 210 gives 150 / 199.5 = 0.75; a limit that
      // is not positive prints 0 instead of being divided by.
      AddCell(row, FixedCell(gR > 0 ? a / gR : 0, 2, 5));
      AddCell(row, FixedCell(gRc > 0 ? b / gRc : 0, 2, 5));
      AddCell(row, PassWord(pos.StrengthMark));
      AddCell(row, SwitchedPassWord(overallOn, pos.OverallMark));
      AddCell(row, SwitchedPassWord(localOn, pos.WebMark));
      AddCell(row, SwitchedPassWord(localOn, pos.FlangeMark));
      // These cells are appended without a separating blank, each filling the 8 characters of its
      // header column, such as "       M".
      row += FixedCell(m.ValueAForces[p - 1][kM - 1], 2, 8);
      row += FixedCell(m.ValueBForces[p - 1][kQ - 1], 2, 8);
      // N is read from the ValueA forces, like M, while Q comes from the ValueB forces.
      if (columns) row += FixedCell(m.ValueAForces[p - 1][kN - 1], 2, 8);
      w.Line(row);
      // The reason is worked out for beams too, but it is printed only under column rows.
      if (const std::string reason = SlendernessReason(m, p); columns && !reason.empty())
        w.Line(Blanks(11) + kSlenderColumnLine + reason);
    }
    w.Line();
  }
  // The column report gets one more blank line before the closing line.
  if (columns) w.Line();
}

// ASD prints stresses with the model's stress decimals, while LRFD prints Pn, Vn and Mn with one
// decimal.
void AiscTable(TextFileWriter& w, const ReportKind& kind, const Units& u, bool asd) {
  if (asd) {
    w.Line("Phần    Mặt       Tiết diện(mm)       fa    fb    fv   Gmu   Gmc  KNU  CAT");
    w.Line("  tử    cắt" + Blanks(21) + UnitCell(u.Stress, 8) + UnitCell(u.Stress, 6) +
           UnitCell(u.Stress, 6));
  } else {
    w.Line("Phần    Mặt       Tiết diện(mm)       Pn      Vn      Mn   Gmu   Gmc  KNU  CAT");
    w.Line("  tử    cắt" + Blanks(21) + UnitCell(u.Force, 8) + UnitCell(u.Force, 8) +
           UnitCell(u.Moment, 8));
  }
  for (std::size_t i = 1; i <= Lib.ContinuousMembers.Count(); ++i) {
    const ContinuousMemberRec& m = Lib.ContinuousMembers[i];
    if ((m.MemberKind != kMemberBeam) != kind.Columns) continue;
    for (int p : PrintedPositions(m, kind.Columns, false)) {
      const PositionRec& pos = m.Station(p);
      std::string row = FirstCell(m, p) + SectionCell(pos, u, false);
      if (asd) {
        // ASD prints ValueC first, whereas the LRFD branch prints it last.
        AddCell(row, FixedCell(m.ValueC[p - 1], u.StressDecimals, 7));  // fa
        AddCell(row, FixedCell(m.ValueA[p - 1], u.StressDecimals, 5));  // fb
        AddCell(row, FixedCell(m.ValueB[p - 1], u.StressDecimals, 5));  // fv
      } else {
        AddCell(row, FixedCell(m.ValueA[p - 1], 1, 7));  // Pn
        AddCell(row, FixedCell(m.ValueB[p - 1], 1, 7));  // Vn
        AddCell(row, FixedCell(m.ValueC[p - 1], 1, 7));  // Mn
      }
      AddCell(row, FixedCell(m.RatioD[p - 1], 2, 5));
      AddCell(row, FixedCell(m.RatioE[p - 1], 2, 5));
      AddCell(row, PassWord(pos.AiscStrengthMark));
      AddCell(row, PassWord(pos.AiscShearMark));
      w.Line(row);
      // A slender flange or web fails the strength check (KNU); the line under the row names it.
      if (Lib.DataValid) {
        if (!pos.FlangeMark) w.Line(Blanks(11) + kSlenderFlangeLine);
        if (!pos.WebMark) w.Line(Blanks(11) + kSlenderWebLine);
      }
    }
    w.Line();
  }
  w.Line();
}

void WriteCheckReport(const ReportKind& kind) {
  // This is reset for each report so an earlier failure does not carry over; only a failed commit
  // clears it.
  Lib.ResultFileOk = true;
  const std::string path = CompanionPath(kind.Extension);
  const Units u = ModelUnits();
  TextFileWriter w;
  w.Line(PadLeft(kind.Title, 70));
  const std::uint8_t code = Lib.DesignCode;
  // One code line prints for TCVN, ASD or LRFD; any other code gets no code line and no table,
  // only the heading and the closing line.
  if (code == kCodeTcvn) w.Line(PadLeft(kind.TcvnCodeLine, 60));
  if (code == kCodeAsd) w.Line(PadLeft("Tiêu chuẩn thiết kế AISC-ASD.", 60));
  if (code == kCodeLrfd) w.Line(PadLeft("Tiêu chuẩn thiết kế AISC-LRFD.", 60));
  w.Line(Blanks(15) + Lib.TitleLine);
  w.Line();
  w.Line("-----------------");
  if (code == kCodeTcvn) TcvnTable(w, kind, u);
  if (code == kCodeAsd || code == kCodeLrfd) AiscTable(w, kind, u, code == kCodeAsd);
  w.Line("Kết thúc tính toán.");
  // An empty result from Commit means success; any other text is the reason the file could not be
  // made.
  if (const std::string why = w.Commit(path); !why.empty()) {
    Lib.ResultFileOk = false;
    // The report's own line, then the step fails with the system's reason: a run never ends well
    // without its report.
    ShowMessageBox(kind.CreationMessage + path);
    FailUnlessWritten(why);
  }
}

}  // namespace

// Both reports share one writer and differ only in their ReportKind constants.
void WriteBeamCheckReport() { WriteCheckReport(kBeamReport); }
void WriteColumnCheckReport() { WriteCheckReport(kColumnReport); }

void LogColumnsBeyondLimitingSlenderness() {
  // Nothing is logged unless the code is TCVN and the overall stability of columns is checked.
  if (Lib.DesignCode != kCodeTcvn || !Lib.CheckOverallColumns) return;
  for (std::size_t i = 1; i <= Lib.ContinuousMembers.Count(); ++i) {
    const ContinuousMemberRec& m = Lib.ContinuousMembers[i];
    if (m.MemberKind == kMemberBeam) continue;
    // These are the same positions the TCVN column table prints (1 and n, treated only), so each
    // logged line matches a report row that has a slenderness line under it.
    for (int p : PrintedPositions(m, true, true)) {
      const std::string reason = SlendernessReason(m, p);
      if (reason.empty()) continue;
      // For example, member 7 at 4.20 logs "   Phần tử 7, mặt cắt 4.20: độ mảnh vượt giới hạn, "
      // followed by the reason.
      AddRunReportLine(3, "   Phần tử " + std::to_string(m.MemberNumber) + ", mặt cắt " +
                              FormatFixed(2, m.StationCoord(p)) +
                              ": độ mảnh vượt giới hạn, " + reason);
    }
  }
}

}  // namespace vek::dc
