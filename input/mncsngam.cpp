#include "input/mncsngam.h"

#include <QLabel>
#include <QLineEdit>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"

namespace vek {

TfrmCSngam::TfrmCSngam(QWidget* parent)
    : NumberRowsForm(parent, "frmCSngam", "#5600:Chiều sâu ngàm",
                     {{"#5601:Chiều sâu ngàm", ReadEditNonNegReal}}, 90, 0),
      DepthLabel(RowLabel(0)),
      Depth(RowEdit(0)) {
  Depth->setText("0");
  // A level, in the model's length unit.
  AppendUnit(DepthLabel, LengthUnitSuffix(Model()));
}

void TfrmCSngam::showEvent(QShowEvent* e) {
  const double depth = Model().BaseLevel;
  if (depth > 0) Depth->setText(RealQ(depth));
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
