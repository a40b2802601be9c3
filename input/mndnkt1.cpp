#include "input/mndnkt1.h"

#include <QListWidget>

#include "common/ui/untranslation.h"
#include "input/mnktvn1.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 65;
constexpr int kTextAssignCaption = 1273;
}  // namespace

TfrmDnKT1::TfrmDnKT1(QWidget* parent)
    : TDefinitionListForm(parent, "frmDnKT1", QString::fromUtf8("#16058:Định nghĩa các kiểu kiểm tra"),
                          QString::fromUtf8("#16059:Tên kiểu kiểm tra thép"), kHelpTopic) {
  TranslateNewForm();
}

bool TfrmDnKT1::KiemtraTK(const std::string& name) {
  return AnyBarNames(&TGraphLine::CheckDef, name);
}

std::vector<std::string> TfrmDnKT1::WorkNames() const {
  std::vector<std::string> names;
  for (const TKTraThep& d : Model().CheckDefsWork) names.push_back(d.Name);
  return names;
}

bool TfrmDnKT1::WorkFull() const { return Model().CheckDefsWork.full(); }

bool TfrmDnKT1::WorkEntryInUse(std::size_t row) const {
  return KiemtraTK(Model().CheckDefsWork[row].OldName);
}

void TfrmDnKT1::RemoveWorkEntry(std::size_t row) { Model().CheckDefsWork.erase(row); }

void TfrmDnKT1::RunParameterDialog() {
  const std::uint8_t code = Model().SteelCode;
  if (code < kSteelCodeTcvn5575 || code > kSteelCodeAiscLrfd) return;
  TfrmKTVN1 dialog(this, Adding == 1, EditIndex);
  dialog.exec();
}

bool RunTfrmDnKT1(QWidget* parent, ListCommand command) {
  TModel& m = Model();
  m.CheckDefsWork = m.CheckDefs;
  TfrmDnKT1 dialog(parent);
  if (command == ListCommand::Assign) dialog.setWindowTitle(TextQ(kTextAssignCaption));
  if (dialog.exec() != QDialog::Accepted) return false;
  CommitDefinitionList(m.CheckDefs, m.CheckDefsWork, &TGraphLine::CheckDef, command,
                       dialog.ListBox->currentRow());
  return true;
}

}  // namespace vek
