#include "input/mnlkcung.h"

#include <QLabel>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"

namespace vek {

TfrmLKCung::TfrmLKCung(QWidget* parent)
    : NumberRowsForm(parent, "frmLKCung", "#9400:Thanh có vùng cứng",
                     {{"#9401:Chiều dài đoạn tuyệt đối cứng đầu phần tử", ReadEditNonNegReal},
                      {"#9402:Chiều dài đoạn tuyệt đối cứng cuối phần tử", ReadEditNonNegReal},
                      {"#9403:Hệ số giảm vùng cứng", ReadEditFraction}},
                     80, kRigidZoneHelpTopic),
      StartLabel(RowLabel(0)),
      EndLabel(RowLabel(1)),
      FactorLabel(RowLabel(2)),
      StartLength(RowEdit(0)),
      EndLength(RowEdit(1)),
      ZoneFactor(RowEdit(2)) {
  // The rigid lengths in the model's length unit; the factor has none.
  for (QLabel* label : {StartLabel, EndLabel}) AppendUnit(label, LengthUnitSuffix(Model()));
}

void TfrmLKCung::Take(const std::vector<double>& values) {
  bool changed = false;
  for (TGraphLine& bar : Model().Bars) {
    if (bar.Selected == 0) continue;
    bar.RigidZones = {values[0], values[1], values[2]};
    bar.Selected = 0;
    changed = true;
  }
  if (changed) ModelChanged();
}

bool RunTfrmLKCung(QWidget* parent) {
  TfrmLKCung dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
