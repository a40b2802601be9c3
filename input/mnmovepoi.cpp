/*
 * Moves the selected nodes by the vector read from the three edits of the shared vector form,
 * whose labels carry the model's length unit, then closes with OK.
 */
#include "input/mnmovepoi.h"

#include <QLabel>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "input/framelayout.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

namespace {
constexpr std::int32_t kTextCannotMove = 10204;
constexpr std::int32_t kTextNodeExists = 10205;
}  // namespace

TfrmMoveNut::TfrmMoveNut(QWidget* parent)
    : VectorForm(parent, "#10201:Phương X", "#10202:Phương Y", "#10203:Phương Z") {
  setObjectName("frmMoveNut");
  // The title has no text id: the same in both languages.
  setWindowTitle(QString::fromUtf8("#9850:Dịch chuyển nút"));
  LayOut({});
  TranslateNewForm();
  // The move in the model's length unit.
  for (QLabel* label : {Label1, Label2, Label3}) AppendUnit(label, LengthUnitSuffix(Model()));
}

void TfrmMoveNut::BtnOKClick() {
  double dx = 0, dy = 0, dz = 0;
  if (!ReadVector(dx, dy, dz)) return;
  // MoveNodes gives the numbers of the nodes left in place; each is named in its own message box,
  // one after another, and the dialog closes with OK even when some stayed.
  for (std::uint16_t node : MoveNodes(Model(), dx, dy, dz))
    ShowMessageBox(GetText(kTextCannotMove) + std::to_string(node) + GetText(kTextNodeExists));
  accept();
}

bool RunTfrmMoveNut(QWidget* parent) {
  TfrmMoveNut dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
