/*
 * Builds two read-only result grids from the model's design results, keeping only the members that
 * pass IsQueriedBarNumber. The design grid adds one row per report station of each queried member,
 * with stresses scaled by the stress factor, then a closing row holding the largest absolute
 * stresses. The weight grid sums weights and largest stresses separately for beams and columns,
 * then adds a total row. Each constructor translates its form and only then calls FillGrid; both
 * Run functions show the form modally and return true however it is closed.
 */
#include "view/mnquerythanh_tkt.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "view/resultdata.h"
#include "view/resultgrid.h"

namespace vek {
namespace {

constexpr int kTextLargestStresses = 16222;
constexpr int kTextMet = 16223;
constexpr int kTextFailed = 16224;
constexpr int kTextBeams = 16230;
constexpr int kTextColumns = 16231;
constexpr int kTextTotal = 16232;

// Columns of the design grid.
enum { kMember, kStation, kSection, kSigma, kTau, kSigmaRatio, kTauRatio, kOverall, kLocal, kM, kQ, kN };

// The raw stored stress is divided by the strength before any unit scaling, so the ratio has no
// unit; a zero strength leaves the cell empty instead of dividing. Example: value 1050 and
// strength 2100 give 0.5, formatted with two decimals.
std::string Ratio(float value, float strength) {
  return strength != 0 ? FormatFixed(2, static_cast<double>(value) / strength) : std::string();
}

}  // namespace

std::string VerdictText(bool met) { return GetText(met ? kTextMet : kTextFailed); }

// Each dimension is multiplied by the size factor and formatted with no decimals; for example h 30
// with f 10 gives 300.
std::string SectionText(const rec::PositionRec& p, double f) {
  return "ITH" + FormatFixed(0, p.h * f) + "x" + FormatFixed(0, p.b * f) + "x" +
         FormatFixed(0, p.tf * f) + "x" + FormatFixed(0, p.tw * f);
}

TFrmQuuerryThanh_TKT::TFrmQuuerryThanh_TKT(QWidget* parent)
    : TResultGridForm(parent, {"FrmQuuerryThanh_TKT", "#16221:Chi tiết thiết kế kiểm tra cấu kiện",
                               "grdChiTietTK",
                               {40, 40, 120, 48, 45, 45, 45, 45, 45, 35, 35, 35},
                               {"#16212:P.tử", "#16213:M.cắt", "#16214:Tiết diện",
                                "#16215:ứ.s.pháp", "#16216:ứ.s tiếp", "#16217:ứ.s.p/R",
                                "#16218:ứ.s.t/R", "#16219:ổ. đ. TT", "#16220:ổ. đ. CB", "M", "Q",
                                "N"},
                               300, 0, false}),
      grdChiTietTK(grid_) {
  // The unit suffixes are appended after TranslateNewForm, so they are added to whatever heading
  // text it leaves.
  TranslateNewForm();
  // The headings carry their units: the station's distance, M, Q and N in the model's units, the
  // section in millimetres and the stresses in kG/cm2.
  const TModel& m = Model();
  const std::pair<int, std::string> units[] = {
      {kStation, LengthUnitSuffix(m)}, {kSection, " (mm)"}, {kSigma, " (kG/cm2)"},
      {kTau, " (kG/cm2)"},            {kM, MomentUnitSuffix(m)}, {kQ, ForceUnitSuffix(m)},
      {kN, ForceUnitSuffix(m)}};
  // Columns without a header item are skipped; trimming first means the only spacing before the
  // unit is the suffix's own.
  for (const auto& [column, unit] : units)
    if (QTableWidgetItem* heading = grdChiTietTK->horizontalHeaderItem(column))
      heading->setText(heading->text().trimmed() + QString::fromStdString(unit));
  // Filling comes last, after the headings are complete.
  FillGrid();
}

void TFrmQuuerryThanh_TKT::FillGrid() {
  const TModel& m = Model();
  // sf scales stored stresses for display and size scales section dimensions; the ratios below use
  // the unscaled values.
  const double sf = StressFactor(m), size = SizeFactor(m);
  // Both maxima start at 0 and take absolute values, so the closing row shows 0 when no member is
  // queried.
  double sigmaMax = 0, tauMax = 0;
  // Clearing first makes a refill replace the rows rather than append to them.
  grdChiTietTK->setRowCount(0);
  for (std::size_t k = 0; k < m.DesignResults.size(); ++k) {
    if (!IsQueriedBarNumber(static_cast<std::uint16_t>(m.DesignResults.MemberNumber(k)))) continue;
    const rec::TDesignResultRec* record = DesignResultRecord(k);
    // A missing record ends the whole fill; rows already added stay, and the closing row still
    // follows.
    if (!record) break;
    const rec::TDesignResultRec& r = *record;
    // The count is capped at kMaxStations so that ValueA[s - 1] and the force arrays are never
    // indexed past what a record holds.
    const int n = std::min<int>(r.StationCount, rec::kMaxStations);
    // Station numbers are 1-based, hence the s - 1 indexing and the s == 1 test for a member's
    // first row.
    for (int s : rec::ReportStations(n)) {
      const rec::PositionRec& p = r.Station(s);
      const float a = r.ValueA[s - 1], b = r.ValueB[s - 1];
      const double sigma = a * sf, tau = b * sf;
      sigmaMax = std::max(sigmaMax, std::abs(sigma));
      tauMax = std::max(tauMax, std::abs(tau));
      // N of the set governing the normal stress, for a rafter's thrust as for a column.
      const float* forcesA = r.ValueAForces[s - 1];
      // Q is read at index 0 of the set governing the shear stress, while M and N come from
      // indices 1 and 2 of the normal-stress set.
      const float* forcesB = r.ValueBForces[s - 1];
      // Only the first station row shows the member number and gets the result colour, which marks
      // where each member starts. The local verdict passes only when both the web and flange marks
      // are set.
      AddGridRow(grdChiTietTK,
                 {s == 1 ? std::to_string(r.MemberNumber) : std::string(),
                  FormatFixed(2, r.StationCoord(s)), SectionText(p, size), FormatFixed(0, sigma),
                  FormatFixed(0, tau), Ratio(a, p.R), Ratio(b, p.Rc),
                  VerdictText(p.OverallMark != 0), VerdictText(p.WebMark && p.FlangeMark),
                  FormatFixed(2, forcesA[1]), FormatFixed(2, forcesB[0]),
                  FormatFixed(2, forcesA[2])},
                 s == 1 ? ResultRowColour() : QColor());
    }
  }
  // Twelve cells match the twelve columns. The label sits under the section column, and the maxima
  // use two decimals, unlike the rows above, which use none.
  std::vector<std::string> last(12);
  last[kSection] = GetText(kTextLargestStresses);
  last[kSigma] = FormatFixed(2, sigmaMax);
  last[kTau] = FormatFixed(2, tauMax);
  AddGridRow(grdChiTietTK, last, ResultRowColour());
  FitResultGrid(grdChiTietTK);
}

TFrmQuuerryThanh_TrongLuong::TFrmQuuerryThanh_TrongLuong(QWidget* parent)
    : TResultGridForm(parent, {"FrmQuuerryThanh_TrongLuong", "#16225:Chi tiết trọng lượng cấu kiện",
                               "grdChiTietTK", {60, 120, 80, 80},
                               {"#16226:Cấu kiện", "#16227:Trọng Lượng", "#16228:ứ.s.pháp max",
                                "#16229:ứ.s tiếp max"}, 110,
                               0, false}),
      grdChiTietTK(grid_) {
  TranslateNewForm();
  FillGrid();
}

void TFrmQuuerryThanh_TrongLuong::FillGrid() {
  const TModel& m = Model();
  grdChiTietTK->setRowCount(0);
  // With no design results the grid stays completely empty, without even the total row.
  if (m.DesignResults.empty()) return;
  const double sf = StressFactor(m);
  // [0] beams, [1] columns: weight, largest normal and shear stress.
  double weight[2] = {0, 0}, sigma[2] = {0, 0}, tau[2] = {0, 0};
  for (std::size_t k = 0; k < m.DesignResults.size(); ++k) {
    const rec::TDesignResultSummary r = m.DesignResults.Summary(k);
    if (!IsQueriedBarNumber(static_cast<std::uint16_t>(r.MemberNumber))) continue;
    // Any kind other than rec::kMemberColumn is counted with the beams.
    const int g = r.MemberKind == rec::kMemberColumn ? 1 : 0;
    weight[g] += r.Weight;
    // Clamping also makes a negative count loop zero times. The summary arrays are indexed from 0
    // here, unlike the station records above.
    const int n = std::clamp<int>(r.StationCount, 0, rec::kMaxStations);
    for (int s = 0; s < n; ++s) {
      sigma[g] = std::max(sigma[g], std::abs(r.ValueA[s] * sf));
      tau[g] = std::max(tau[g], std::abs(r.ValueB[s] * sf));
    }
  }
  auto row = [this](int name, double w, double s, double t, QColor colour) {
    AddGridRow(grdChiTietTK,
               {GetText(name), FormatFixed(2, w), FormatFixed(2, s), FormatFixed(2, t)},
               colour);
  };
  row(kTextBeams, weight[0], sigma[0], tau[0], QColor());
  row(kTextColumns, weight[1], sigma[1], tau[1], QColor());
  // The total row adds the two weights and takes the larger of each pair of group maxima.
  row(kTextTotal, weight[0] + weight[1], std::max(sigma[0], sigma[1]), std::max(tau[0], tau[1]),
      ResultRowColour());
  FitResultGrid(grdChiTietTK);
}

bool RunTFrmQuuerryThanh_TKT(QWidget* parent) {
  TFrmQuuerryThanh_TKT form(parent);
  form.exec();
  return true;
}

bool RunTFrmQuuerryThanh_TrongLuong(QWidget* parent) {
  TFrmQuuerryThanh_TrongLuong form(parent);
  form.exec();
  return true;
}

}  // namespace vek
