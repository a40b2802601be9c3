/*
 * Builds a modal dialog that shows the crane runway beam of the picked bar. The grid gets one
 * empty row per crane runway beam of the model, and only row 0 is filled, from a beam whose
 * BarNumber equals ViewState().PickedNumber. Forces are shown in the model's force unit. Under the
 * grid, a label names the lateral girder for a sized flange and is hidden otherwise.
 */
#include "view/frm_showdct.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "abi/vekbeam.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "common/units.h"
#include "model/globalmodel.h"
#include "view/resultgrid.h"
#include "view/viewstate.h"

namespace vek {

namespace {
constexpr int kTextLateralGirder = 16204;
}  // namespace

std::string LateralGirderText(double flangeWidthMm) {
  namespace b = abi::vekbeam;
  // The flange width goes to GirderPlateWidthCm in cm and the result comes back in mm (300 mm is
  // passed as 30); the width is rounded before it is formatted.
  const double width = b::GirderPlateWidthCm(flangeWidthMm / 10) * 10;  // mm
  return FormatText(kTextLateralGirder,
                    {FormatRealTrimmed(b::kGirderPlateThicknessCm * 10),
                     FormatRealTrimmed(std::round(width)),
                     FormatRealTrimmed(b::kGirderEdgeAreaCm2),
                     FormatRealTrimmed(b::kGirderLeverCm * 10)});
}

TfrmshowDCT::TfrmshowDCT(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmshowDCT");
  setWindowTitle(QString::fromUtf8("#16200:Dầm cầu trục"));
  grdDam = NewResultGrid(this, "grdDam", {38, 53, 45, 44, 37, 50, 45, 42, 42, 41},
                         {"#16201:Tên cầu trục", "#16202:Vật liệu", "D max", "D min", "T", "#16203:Lệch tâm", "H(mm)",
                          "B(mm)", "Db(mm)", "Dc(mm)"});
  grdDam->setMinimumHeight(120);
  lbDamHam = new QLabel(this);
  lbDamHam->setObjectName("lbDamHam");
  lbDamHam->setWordWrap(true);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->addWidget(grdDam, 1);
  body->addWidget(lbDamHam);
  const QueryButtons buttons = LayOutQueryForm(this, body, false, 1);
  btThoat = buttons.Thoat;
  BtnHelp = buttons.Help;
  TranslateNewForm();

  const TModel& m = Model();
  // Rows are made first because the loop below writes into cells of row 0.
  for (std::size_t i = 0; i < m.CraneBeams.size(); ++i) AddGridRow(grdDam, {});
  const double f = m.ForceUnitFactor;
  auto text = [](long double v) { return FormatRealTrimmed(static_cast<double>(v)); };
  for (const KieuDCT& c : m.CraneBeams) {
    // If several beams match, the last one overwrites row 0 and the label.
    if (c.BarNumber != ViewState().PickedNumber) continue;
    // Each force is divided by kKgPerTonne and then multiplied by ForceUnitFactor, in that order.
    const std::vector<std::string> cells = {
        std::to_string(c.BarNumber), c.SteelName, text(c.Dmax / units::kKgPerTonne * f),
        text(c.Dmin / units::kKgPerTonne * f),
        text(c.T / units::kKgPerTonne * f), text(c.Eccentricity), text(c.WebHeight),
        text(c.FlangeWidth),
        text(c.WebThickness), text(c.FlangeThickness)};
    // The ten cells match the ten grid columns one for one.
    for (int col = 0; col < grdDam->columnCount(); ++col)
      grdDam->item(0, col)->setText(QString::fromStdString(cells[static_cast<std::size_t>(col)]));
    lbDamHam->setText(c.FlangeWidth > 0 ? QString::fromStdString(LateralGirderText(
                                              static_cast<double>(c.FlangeWidth)))
                                        : QString());
  }
  // The label is empty when no beam matched or the flange width is not positive.
  lbDamHam->setVisible(!lbDamHam->text().isEmpty());
  FitResultGrid(grdDam);
}

bool RunTfrmshowDCT(QWidget* parent) {
  TfrmshowDCT form(parent);
  form.exec();
  // The result is true whichever way the dialog closes.
  return true;
}

}  // namespace vek
