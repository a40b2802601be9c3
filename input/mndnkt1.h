// The check-type list dialog (define check types, or assign one to the selected bars) and its
// Run function, which owns the working copy of CheckDefs.
#pragma once
#include "input/definitionlist.h"

namespace vek {

// Lists CheckDefsWork; an entry is in use while a bar's check type names it.
class TfrmDnKT1 : public TDefinitionListForm {
  Q_OBJECT

 public:
  explicit TfrmDnKT1(QWidget* parent = nullptr);

 protected:
  // The parameter dialog TfrmKTVN1 for each of the three design codes; nothing for another code.
  void RunParameterDialog() override;
};

// Copies CheckDefs into CheckDefsWork, shows the list (titled with text 1273 when assigning)
// and commits it on OK (types renamed on the bars' CheckDef; when assigning, the chosen type given
// to the selected bars). True on OK.
bool RunTfrmDnKT1(QWidget* parent, ListCommand command);

}  // namespace vek
