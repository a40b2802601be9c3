#include "input/mndntk1.h"

#include <QListWidget>

#include "common/ui/untranslation.h"
#include "input/mntkvn1.h"

namespace vek {

namespace {
constexpr int kHelpTopic = 65;
constexpr int kTextAssignCaption = 1273;
}  // namespace

TfrmDnTK1::TfrmDnTK1(QWidget* parent)
    : TDefinitionListForm(parent, "frmDnTK1", QString::fromUtf8("#16061:Định nghĩa các kiểu thiết kế"),
                          QString::fromUtf8("#7801:Tên kiểu thiết kế thép"), kHelpTopic) {
  TranslateNewForm();
}

bool TfrmDnTK1::KiemtraTK(const std::string& name) {
  return AnyBarNames(&TGraphLine::DesignDef, name);
}

std::vector<std::string> TfrmDnTK1::WorkNames() const {
  std::vector<std::string> names;
  for (const TTKeThep& d : Model().DesignDefsWork) names.push_back(d.Name);
  return names;
}

bool TfrmDnTK1::WorkFull() const { return Model().DesignDefsWork.full(); }

bool TfrmDnTK1::WorkEntryInUse(std::size_t row) const {
  return KiemtraTK(Model().DesignDefsWork[row].OldName);
}

void TfrmDnTK1::RemoveWorkEntry(std::size_t row) { Model().DesignDefsWork.erase(row); }

void TfrmDnTK1::RunParameterDialog() {
  const std::uint8_t code = Model().SteelCode;
  if (code < kSteelCodeTcvn5575 || code > kSteelCodeAiscLrfd) return;
  TfrmTKVN1 dialog(this, Adding == 1, EditIndex);
  dialog.exec();
}

bool RunTfrmDnTK1(QWidget* parent, ListCommand command) {
  TModel& m = Model();
  m.DesignDefsWork = m.DesignDefs;
  TfrmDnTK1 dialog(parent);
  if (command == ListCommand::Assign) dialog.setWindowTitle(TextQ(kTextAssignCaption));
  if (dialog.exec() != QDialog::Accepted) return false;
  CommitDefinitionList(m.DesignDefs, m.DesignDefsWork, &TGraphLine::DesignDef, command,
                       dialog.ListBox->currentRow());
  return true;
}

}  // namespace vek
