#include "input/mncopypt.h"

#include <QLabel>
#include <QLineEdit>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "input/framelayout.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

namespace {
constexpr std::int32_t kTextCannotCopy = 5405;
constexpr std::int32_t kTextBarExists = 5406;
constexpr std::int32_t kTextTooManyCopies = 5407;
}  // namespace

TfrmCopyPT::TfrmCopyPT(QWidget* parent)
    : VectorForm(parent, "#5402:Phương X", "#5403:Phương Y", "#5404:Phương Z") {
  setObjectName("frmCopyPT");
  setWindowTitle(QString::fromUtf8("#5400:Sao chép phần tử thanh"));
  const FormParts parts(this);
  Label4 = parts.Label("Label4", "#5401:Số lần sao chép");
  Edit4 = parts.Edit("Edit4", 90, "1");
  LayOut({{Label4, Edit4}});
  TranslateNewForm();
  // The offsets of the copies in the model's length unit.
  for (QLabel* label : {Label1, Label2, Label3}) AppendUnit(label, LengthUnitSuffix(Model()));
}

void TfrmCopyPT::BtnOKClick() {
  std::int32_t copies = 0;
  double dx = 0, dy = 0, dz = 0;
  bool ok = false;
  ReadEditNonNegInt(Edit4, copies, ok);
  if (!ok || !ReadVector(dx, dy, dz)) return;
  const CopyResult result = CopyBars(Model(), copies, dx, dy, dz);
  if (result.TooMany) {
    ShowMessageBox(GetText(kTextTooManyCopies));
    Edit4->setFocus(Qt::OtherFocusReason);
    Edit4->selectAll();
    return;
  }
  for (std::uint16_t bar : result.Refused)
    ShowMessageBox(GetText(kTextCannotCopy) + std::to_string(bar) + GetText(kTextBarExists));
  accept();
}

bool RunTfrmCopyPT(QWidget* parent) {
  TfrmCopyPT dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
