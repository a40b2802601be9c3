/*
 * Defines materials. The shared TDefinitionListForm lists MaterialsWork, with each bar's Material
 * marking an entry as in use. RunParameterDialog opens TfrmDnVL1 on the entry being added or
 * edited, with no check of the steel code. RunTfrmDnVL passes Materials and its working copy to
 * RunDefinitionList.
 */
#include "input/mndnvl.h"

#include "common/ui/untranslation.h"
#include "input/mndnvl1.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 42;
constexpr int kTextAssignCaption = 1243;
}  // namespace

TfrmDnVL::TfrmDnVL(QWidget* parent)
    : TDefinitionListForm(parent, "frmDnVL",
                          QString::fromUtf8("#14133:Định nghĩa các loại vật liệu"),
                          QString::fromUtf8("#8001:Tên vật liệu"), kHelpTopic) {
  ListWorkingCopy(Model().MaterialsWork, &TGraphLine::Material);
  TranslateNewForm();
}

void TfrmDnVL::RunParameterDialog() {
  TfrmDnVL1 dialog(this, Adding == 1, EditIndex);
  dialog.exec();
}

bool RunTfrmDnVL(QWidget* parent, ListCommand command) {
  TModel& m = Model();
  return RunDefinitionList<TfrmDnVL>(parent, command, m.Materials, m.MaterialsWork,
                                     &TGraphLine::Material, kTextAssignCaption);
}

}  // namespace vek
