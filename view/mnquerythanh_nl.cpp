/*
 * Fills a grid with the design-result forces of each queried bar for the current load case, at the
 * report stations of each bar. The constructor builds the form and calls FillGrid, which sets the
 * title and adds the rows. The first row of each bar carries its number and the highlight colour;
 * the rows after it leave the number blank.
 */
#include "view/mnquerythanh_nl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/realformat.h"
#include "common/resultrecords.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "view/resultdata.h"
#include "view/resultgrid.h"

namespace vek {
namespace {

constexpr int kHelpTopic = 84;
constexpr const char* kTitle = "Chi tiết nội lực tr.hợp tải ";
constexpr int kTextReportTitle = 11200;  // "Frame Forces Report" in English

}  // namespace

TfrmQueryThanh_NL::TfrmQueryThanh_NL(QWidget* parent)
    : TResultGridForm(parent, {"frmQueryThanh_NL", "#11200:Báo cáo nội lực thanh", "grdChiTietTK",
                               {50, 50, 60, 60, 60}, {"#16212:P.tử", "#16213:M.cắt", "M", "Q", "N"}, 300,
                               kHelpTopic, true}),
      grdChiTietTK(grid_) {
  TranslateNewForm();
  FillGrid();
}

void TfrmQueryThanh_NL::FillGrid() {
  const TModel& m = Model();
  const int c = m.CurrentLoadCase;
  // The English title comes from the text table with " - Load case " added; other languages use
  // the fixed local text. The case number is appended in both cases.
  const std::string title = LanguageCode == kLanguageEnglish
                                ? GetText(kTextReportTitle) + " - Load case "
                                : std::string(kTitle);
  setWindowTitle(QString::fromStdString(title) + QString::number(c));
  grdChiTietTK->setRowCount(0);
  // A case outside 1..count, or above the record's case capacity, leaves the grid empty but the
  // title set.
  if (c < 1 || c > m.LoadCaseCount || c > rec::kMaxLoadCases) return;
  for (std::size_t k = 0; k < m.DesignResults.size(); ++k) {
    if (!IsQueriedBarNumber(static_cast<std::uint16_t>(m.DesignResults.MemberNumber(k)))) continue;
    const rec::TDesignResultRec* record = DesignResultRecord(k);
    // A missing record stops the listing of all the remaining bars, not just the current one.
    if (!record) break;
    const rec::TDesignResultRec& r = *record;
    const int n = std::min<int>(r.StationCount, rec::kMaxStations);
    // The station count is capped at kMaxStations before ReportStations chooses the stations to
    // show.
    for (int s : rec::ReportStations(n)) {
      // Force components 2, 1 and 3 fill the columns headed M, Q and N, in that order.
      AddGridRow(grdChiTietTK,
                 {s == 1 ? std::to_string(r.MemberNumber) : std::string(),
                  FormatFixed(2, r.StationCoord(s)), FormatFixed(2, r.Force(s, c, 2)),
                  FormatFixed(2, r.Force(s, c, 1)), FormatFixed(2, r.Force(s, c, 3))},
                 s == 1 ? ResultRowColour() : QColor());
    }
  }
  FitResultGrid(grdChiTietTK);
}

bool RunTfrmQueryThanh_NL(QWidget* parent) {
  TfrmQueryThanh_NL form(parent);
  form.exec();
  // The result is always true.
  return true;
}

}  // namespace vek
