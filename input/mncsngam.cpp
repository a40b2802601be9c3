#include "input/mncsngam.h"

#include <QLabel>
#include <QLineEdit>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

namespace {

// The level of the fixed bases within its range in the model's length unit.
void ReadBaseLevel(QLineEdit* edit, double& value, bool& ok) {
  ReadEditInRange(edit, value, ok, InModelUnits(ranges::kBaseLevel, Model()));
}

}  // namespace

TfrmCSngam::TfrmCSngam(QWidget* parent)
    : NumberRowsForm(parent, "frmCSngam", "#5600:Chiều sâu ngàm",
                     {{"#5601:Chiều sâu ngàm", ReadBaseLevel}}, 90, 0),
      DepthLabel(RowLabel(0)),
      Depth(RowEdit(0)) {
  Depth->setText("0");
  // A level, in the model's length unit.
  AppendUnit(DepthLabel, LengthUnitSuffix(Model()));
}

void TfrmCSngam::showEvent(QShowEvent* e) {
  const double depth = Model().BaseLevel;
  // A level below 0 (bases below the ground) is shown as well: OK would otherwise store 0.
  if (depth != 0) Depth->setText(RealQ(depth));
  NumberRowsForm::showEvent(e);
}

void TfrmCSngam::Take(const std::vector<double>& values) {
  Model().BaseLevel = values[0];
  ModelChanged();
}

bool RunTfrmCSngam(QWidget* parent) {
  TfrmCSngam dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
