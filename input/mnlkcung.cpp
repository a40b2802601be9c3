/*
 * Reads three numbers through NumberRowsForm, one row per reader, and Take writes them as the
 * rigid zones of each selected bar. The two lengths are checked in the model's length unit; the
 * factor is checked without a unit.
 */
#include "input/mnlkcung.h"

#include <QLabel>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

namespace {

// The lengths and the factor within the ranges the model file takes.
void ReadRigidLength(QLineEdit* edit, double& value, bool& ok) {
  ReadEditInRange(edit, value, ok, InModelUnits(ranges::kRigidLength, Model()));
}

void ReadRigidFactor(QLineEdit* edit, double& value, bool& ok) {
  ReadEditInRange(edit, value, ok, ranges::kRigidFactor);
}

}  // namespace

// The order of these rows fixes the order of values in Take: 0 is the start length, 1 the end
// length, 2 the factor.
TfrmLKCung::TfrmLKCung(QWidget* parent)
    : NumberRowsForm(parent, "frmLKCung", "#9400:Thanh có vùng cứng",
                     {{"#9401:Chiều dài đoạn tuyệt đối cứng đầu phần tử", ReadRigidLength},
                      {"#9402:Chiều dài đoạn tuyệt đối cứng cuối phần tử", ReadRigidLength},
                      {"#9403:Hệ số giảm vùng cứng", ReadRigidFactor}},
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
    // For example, values {0.3, 0.2, 0.8} give each selected bar a start of 0.3, an end of 0.2 and
    // a factor of 0.8.
    bar.RigidZones = {values[0], values[1], values[2]};
    bar.Selected = 0;
    changed = true;
  }
  // With no bar selected, the model is left unmarked.
  if (changed) ModelChanged();
}

bool RunTfrmLKCung(QWidget* parent) {
  TfrmLKCung dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
