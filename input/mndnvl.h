// The material list dialog (define materials, or assign one to the selected bars) and its Run
// function, which owns the working copy of Materials.
#pragma once
#include "input/definitionlist.h"

namespace vek {

class TfrmDnVL : public TDefinitionListForm {
  Q_OBJECT

 public:
  explicit TfrmDnVL(QWidget* parent = nullptr);

  // In-use test: a bar names the material by name (the previous name of a working entry).
  static bool KiemtraVL(const std::string& name);

 protected:
  std::vector<std::string> WorkNames() const override;
  bool WorkFull() const override;
  bool WorkEntryInUse(std::size_t row) const override;
  void RemoveWorkEntry(std::size_t row) override;
  void RunParameterDialog() override;
};

// Copies Materials into MaterialsWork, shows the list (titled with text 1243 when assigning) and
// commits it on OK (materials renamed on the bars; when assigning, the chosen material given to
// the selected bars). True on OK.
bool RunTfrmDnVL(QWidget* parent, ListCommand command);

}  // namespace vek
