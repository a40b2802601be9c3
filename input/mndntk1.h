// The design-type list dialog (define design types, or assign one to the selected bars) and its
// Run function, which owns the working copy of DesignDefs.
#pragma once
#include "input/definitionlist.h"

namespace vek {

// Lists DesignDefsWork; an entry is in use while a bar's design type names it.
class TfrmDnTK1 : public TDefinitionListForm {
  Q_OBJECT

 public:
  explicit TfrmDnTK1(QWidget* parent = nullptr);

 protected:
  // The parameter dialog TfrmTKVN1 for each of the three design codes; nothing for another code.
  void RunParameterDialog() override;
};

// Copies DesignDefs into DesignDefsWork, shows the list (titled with text 1273 when assigning)
// and commits it on OK (types renamed on the bars' DesignDef; when assigning, the chosen type given
// to the selected bars). True on OK.
bool RunTfrmDnTK1(QWidget* parent, ListCommand command);

}  // namespace vek
