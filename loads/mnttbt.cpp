#include "loads/mnttbt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "model/modelranges.h"

namespace vek {

namespace {
constexpr int kMsgNoFactor = 14404;
}  // namespace

TfrmTTBT::TfrmTTBT(QWidget* parent)
    : BarLoadDialog(parent, "#15601:Trường hợp tải trọng", 27, 0) {
  setObjectName("frmTTBT");
  setWindowTitle(QString::fromUtf8("#14400:Tải trọng bản thân của phần tử thanh"));
  Label2 = NewLabel(this, "Label2", "#14401:Hệ số theo phương X");
  Edit1 = NewEdit(this, "Edit1", "0");
  Label3 = NewLabel(this, "Label3", "#14402:Hệ số theo phương Y");
  Edit2 = NewEdit(this, "Edit2", "0");
  Label4 = NewLabel(this, "Label4", "#14403:Hệ số theo phương Z");
  Edit3 = NewEdit(this, "Edit3", "-1.1");

  auto* fields = LabelledRows({{Label2, Edit1}, {Label3, Edit2}, {Label4, Edit3}});
  FinishFrame(fields);
}

bool TfrmTTBT::ReadLoad(TBarLoad& load, BarLoadPlacement& placement) {
  placement.Absolute = false;
  placement.DistanceCount = 0;
  std::array<double, 3> f{};
  QLineEdit* edits[] = {Edit1, Edit2, Edit3};
  bool ok = false;
  for (std::size_t i = 0; i < 3; ++i) {
    ReadEditInRange(edits[i], f[i], ok, InModelUnits(ranges::kLoadValue, Model()));
    if (!ok) return false;
  }
  if (f[0] == 0 && f[1] == 0 && f[2] == 0) {
    ShowMessageBox(GetText(kMsgNoFactor));
    Edit1->setFocus(Qt::OtherFocusReason);
    return false;
  }
  load = SelfWeightLoad(f);
  return true;
}

bool RunTfrmTTBT(QWidget* parent) {
  TfrmTTBT dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
