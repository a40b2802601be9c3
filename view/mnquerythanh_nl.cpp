#include "view/mnquerythanh_nl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/realformat.h"
#include "common/resultrecords.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "view/resultgrid.h"

namespace vek {
namespace {

constexpr int kHelpTopic = 84;
constexpr const char* kTitle = "Chi tiết nội lực tr.hợp tải ";

}  // namespace

TfrmQueryThanh_NL::TfrmQueryThanh_NL(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmQueryThanh_NL");
  setWindowTitle(QString::fromUtf8("#11200:Báo cáo nội lực thanh"));
  grdChiTietTK = NewResultGrid(this, "grdChiTietTK", {50, 50, 60, 60, 60},
                               {"P.tử", "M.cắt", "M", "Q", "N"});
  grdChiTietTK->setMinimumHeight(300);
  btIn = new QPushButton(QString::fromUtf8("#19:&In"), this);
  btIn->setObjectName("btIn");
  btThoat = new QPushButton(QString::fromUtf8("#26:&Thoát"), this);
  btThoat->setObjectName("btThoat");
  BtnHelp = new QPushButton(QString::fromUtf8("#3:&Trợ giúp"), this);
  BtnHelp->setObjectName("BtnHelp");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btIn, btThoat, BtnHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grdChiTietTK, 1);
  layout->addLayout(buttons);
  connect(btIn, &QPushButton::clicked, this, [this] { btInClick(); });
  connect(btThoat, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(btThoat, btThoat);
  TranslateNewForm();
  FillGrid();
}

void TfrmQueryThanh_NL::FillGrid() {
  const TModel& m = Model();
  const int c = m.CurrentLoadCase;
  setWindowTitle(QString::fromUtf8(kTitle) + QString::number(c));
  grdChiTietTK->setRowCount(0);
  if (c < 1 || c > m.LoadCaseCount || c > rec::kMaxLoadCases) return;
  for (const rec::TDesignResultRec& r : m.DesignResults) {
    if (!IsQueriedBarNumber(static_cast<std::uint16_t>(r.MemberNumber))) continue;
    const int n = std::min<int>(r.StationCount, rec::kMaxStations);
    for (int s : rec::ReportStations(n)) {
      AddGridRow(grdChiTietTK,
                 {s == 1 ? std::to_string(r.MemberNumber) : std::string(),
                  FormatFixed(2, r.StationCoord(s)), FormatFixed(2, r.Force(s, c, 2)),
                  FormatFixed(2, r.Force(s, c, 1)), FormatFixed(2, r.Force(s, c, 3))},
                 s == 1 ? ResultRowColour() : QColor());
    }
  }
  FitResultGrid(grdChiTietTK);
}

void TfrmQueryThanh_NL::btInClick() {
  PrintResultGrid(grdChiTietTK, windowTitle().toStdString());
}

bool RunTfrmQueryThanh_NL(QWidget* parent) {
  TfrmQueryThanh_NL form(parent);
  form.exec();
  return true;
}

}  // namespace vek
