// The material list dialog (define materials, or assign one to the selected bars) and its Run
// function, which owns the working copy of Materials.
#pragma once
#include "input/definitionlist.h"

namespace vek {

// Lists MaterialsWork; an entry is in use while a bar names the material.
class TfrmDnVL : public TDefinitionListForm {
  Q_OBJECT

 public:
  explicit TfrmDnVL(QWidget* parent = nullptr);

 protected:
  void RunParameterDialog() override;
};

// Copies Materials into MaterialsWork, shows the list (titled with text 1243 when assigning) and
// commits it on OK (materials renamed on the bars; when assigning, the chosen material given to
// the selected bars). True on OK.
bool RunTfrmDnVL(QWidget* parent, ListCommand command);

}  // namespace vek
