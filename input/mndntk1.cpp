/*
 * Defines design types. The shared TDefinitionListForm lists the working copy DesignDefsWork and
 * counts an entry as in use through each bar's DesignDef. RunParameterDialog opens TfrmTKVN1 on
 * the entry being added or edited. RunTfrmDnTK1 passes both copies of the list to
 * RunDefinitionList, which runs this form.
 */
#include "input/mndntk1.h"

#include "common/ui/untranslation.h"
#include "input/mntkvn1.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 65;
constexpr int kTextAssignCaption = 1273;
}  // namespace

TfrmDnTK1::TfrmDnTK1(QWidget* parent)
    : TDefinitionListForm(parent, "frmDnTK1",
                          QString::fromUtf8("#14132:Định nghĩa các kiểu thiết kế"),
                          QString::fromUtf8("#7801:Tên kiểu thiết kế thép"), kHelpTopic) {
  ListWorkingCopy(Model().DesignDefsWork, &TGraphLine::DesignDef);
  TranslateNewForm();
}

void TfrmDnTK1::RunParameterDialog() {
  const std::uint8_t code = Model().SteelCode;
  // A steel code outside kSteelCodeTcvn5575 to kSteelCodeAiscLrfd opens no parameter dialog, so
  // the entry's parameters cannot be edited.
  if (code < kSteelCodeTcvn5575 || code > kSteelCodeAiscLrfd) return;
  TfrmTKVN1 dialog(this, Adding == 1, EditIndex);
  dialog.exec();
}

bool RunTfrmDnTK1(QWidget* parent, ListCommand command) {
  TModel& m = Model();
  return RunDefinitionList<TfrmDnTK1>(parent, command, m.DesignDefs, m.DesignDefsWork,
                                      &TGraphLine::DesignDef, kTextAssignCaption);
}

}  // namespace vek
