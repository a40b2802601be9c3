/*
 * Defines check types. The shared TDefinitionListForm lists the working copy CheckDefsWork and
 * counts an entry as in use through each bar's CheckDef. RunParameterDialog opens TfrmKTVN1 on the
 * entry being added or edited. RunTfrmDnKT1 passes both copies of the list to RunDefinitionList,
 * which runs this form.
 */
#include "input/mndnkt1.h"

#include "common/ui/untranslation.h"
#include "input/mnktvn1.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 65;
constexpr int kTextAssignCaption = 1273;
}  // namespace

TfrmDnKT1::TfrmDnKT1(QWidget* parent)
    : TDefinitionListForm(parent, "frmDnKT1",
                          QString::fromUtf8("#14130:Định nghĩa các kiểu kiểm tra"),
                          QString::fromUtf8("#14131:Tên kiểu kiểm tra thép"), kHelpTopic) {
  ListWorkingCopy(Model().CheckDefsWork, &TGraphLine::CheckDef);
  TranslateNewForm();
}

void TfrmDnKT1::RunParameterDialog() {
  const std::uint8_t code = Model().SteelCode;
  // A steel code outside kSteelCodeTcvn5575 to kSteelCodeAiscLrfd opens no parameter dialog, so
  // the entry's parameters cannot be edited.
  if (code < kSteelCodeTcvn5575 || code > kSteelCodeAiscLrfd) return;
  TfrmKTVN1 dialog(this, Adding == 1, EditIndex);
  dialog.exec();
}

bool RunTfrmDnKT1(QWidget* parent, ListCommand command) {
  TModel& m = Model();
  return RunDefinitionList<TfrmDnKT1>(parent, command, m.CheckDefs, m.CheckDefsWork,
                                      &TGraphLine::CheckDef, kTextAssignCaption);
}

}  // namespace vek
