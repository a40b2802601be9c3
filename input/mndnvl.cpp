#include "input/mndnvl.h"

#include <QListWidget>

#include "common/ui/untranslation.h"
#include "input/mndnvl1.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 42;
constexpr int kTextAssignCaption = 1243;
}  // namespace

TfrmDnVL::TfrmDnVL(QWidget* parent)
    : TDefinitionListForm(parent, "frmDnVL", QString::fromUtf8("#16060:Định nghĩa các loại vật liệu"),
                          QString::fromUtf8("#8001:Tên vật liệu"), kHelpTopic) {
  TranslateNewForm();
}

bool TfrmDnVL::KiemtraVL(const std::string& name) {
  return AnyBarNames(&TGraphLine::Material, name);
}

std::vector<std::string> TfrmDnVL::WorkNames() const {
  std::vector<std::string> names;
  for (const TVlThanh& v : Model().MaterialsWork) names.push_back(v.Name);
  return names;
}

bool TfrmDnVL::WorkFull() const { return Model().MaterialsWork.full(); }

bool TfrmDnVL::WorkEntryInUse(std::size_t row) const {
  return KiemtraVL(Model().MaterialsWork[row].OldName);
}

void TfrmDnVL::RemoveWorkEntry(std::size_t row) { Model().MaterialsWork.erase(row); }

void TfrmDnVL::RunParameterDialog() {
  TfrmDnVL1 dialog(this, Adding == 1, EditIndex);
  dialog.exec();
}

bool RunTfrmDnVL(QWidget* parent, ListCommand command) {
  TModel& m = Model();
  m.MaterialsWork = m.Materials;
  TfrmDnVL dialog(parent);
  if (command == ListCommand::Assign) dialog.setWindowTitle(TextQ(kTextAssignCaption));
  if (dialog.exec() != QDialog::Accepted) return false;
  CommitDefinitionList(m.Materials, m.MaterialsWork, &TGraphLine::Material, command,
                       dialog.ListBox->currentRow());
  return true;
}

}  // namespace vek
