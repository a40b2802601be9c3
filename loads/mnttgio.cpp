#include "loads/mnttgio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

namespace {

constexpr int kMsgNoCoefficient = 14803;
constexpr int kHelpTopic = 87;  // the sign rule of the coefficients
constexpr TBarLoadKind kWindLocal2 = 27;
constexpr TBarLoadKind kWindGlobalX = 29;

WindLoadMemory g_memory;
void ResetWindMemory() { g_memory = WindLoadMemory{}; }
[[maybe_unused]] const bool kMemoryReset = RegisterStateReset(&ResetWindMemory);

}  // namespace

WindLoadMemory& WindMemory() { return g_memory; }

TfrmTTGio::TfrmTTGio(QWidget* parent)
    : BarLoadDialog(parent, "#15601:Trường hợp tải trọng", 6, kHelpTopic) {
  setObjectName("frmTTGio");
  setWindowTitle(QString::fromUtf8("#7290:Tải trọng gió của phần tử thanh"));
  Label2 = NewLabel(this, "Label2", "#15602:Phương");
  ComboBox2 = NewCombo(this, "ComboBox2");
  ComboBox2->addItem("         2");
  ComboBox2->addItem("         X");
  Label3 = NewLabel(this, "Label3", "#14801:Hệ số khí động");
  Edit2 = NewEdit(this, "Edit2", "");
  Label4 = NewLabel(this, "Label4", "#14802:Bề rộng đón gió");
  Edit3 = NewEdit(this, "Edit3", "6");

  auto* fields = LabelledRows({{Label2, ComboBox2}, {Label3, Edit2}, {Label4, Edit3}});
  FinishFrame(fields);
  // The width the wind acts on, in the model's length unit.
  AppendUnit(Label4, LengthUnitSuffix(Model()));

  const WindLoadMemory& memory = WindMemory();
  ComboBox2->setCurrentIndex(memory.LastDirection >= 1 ? 1 : 0);
  Edit2->setText(QString::fromStdString(FormatRealTrimmed(memory.LastCoefficient)));
  if (memory.LastWidth > 0.001)
    Edit3->setText(QString::fromStdString(FormatRealTrimmed(memory.LastWidth)));
}

bool TfrmTTGio::ReadLoad(TBarLoad& load, BarLoadPlacement& placement) {
  placement.Absolute = false;
  placement.DistanceCount = 0;
  WindLoadMemory& memory = WindMemory();
  const int direction = ComboBox2->currentIndex();
  memory.LastDirection = direction;
  double coefficient = 0;
  bool ok = false;
  ReadEditInRange(Edit2, coefficient, ok, InModelUnits(ranges::kLoadValue, Model()));
  if (!ok) return false;
  if (coefficient == 0) {
    ShowMessageBox(GetText(kMsgNoCoefficient));
    Edit2->setFocus(Qt::OtherFocusReason);
    return false;
  }
  double width = memory.LastWidth;
  ReadEditPositiveReal(Edit3, width, ok);
  if (ok && !InFieldRange(width, InModelUnits(ranges::kLoadValue, Model()))) {
    ok = false;
    RefuseOutOfRange(Edit3, InModelUnits(ranges::kLoadValue, Model()));
  }
  memory.LastWidth = width;
  if (!ok) return false;
  load = TBarLoad{};
  load.Kind = direction == 1 ? kWindGlobalX : kWindLocal2;
  load.Val1 = coefficient;
  load.Val2 = width;
  return true;
}

bool RunTfrmTTGio(QWidget* parent) {
  TfrmTTGio dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
