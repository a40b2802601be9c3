/*
 * A dialog that reads three offsets. The constructor makes three edits captioned by the caller,
 * plus OK, Cancel and Help. A derived form calls LayOut with its own rows, which come first, and
 * implements BtnOKClick, which calls ReadVector.
 */
#include "input/vectorform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "model/modelranges.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 40;
}  // namespace

VectorForm::VectorForm(QWidget* parent, const char* x, const char* y, const char* z)
    : VekDialog(parent) {
  const FormParts parts(this);
  Label1 = parts.Label("Label1", x);
  Edit1 = parts.Edit("Edit1", 90);
  Label2 = parts.Label("Label2", y);
  Edit2 = parts.Edit("Edit2", 90);
  Label3 = parts.Label("Label3", z);
  Edit3 = parts.Edit("Edit3", 90);
  BtnOK = parts.Button("BtnOK", "#21:Đồ&ng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = parts.Button("BtnHelp", "#3:&Trợ giúp");
}

void VectorForm::LayOut(std::initializer_list<std::pair<QLabel*, QWidget*>> before) {
  std::vector<LabelledRow> rows(before.begin(), before.end());
  // The three offset rows always follow the caller's rows.
  rows.insert(rows.end(), {{Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}});
  LayOutRows(this, rows, {BtnOK, BtnCancel, BtnHelp});
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);
}

bool VectorForm::ReadVector(double& dx, double& dy, double& dz) {
  // Each offset within a coordinate's range.
  const FieldRange offset = InModelUnits(ranges::kCoordinate, Model());
  return ReadEditsInRange({{Edit1, &dx, offset}, {Edit2, &dy, offset}, {Edit3, &dz, offset}});
}

}  // namespace vek
