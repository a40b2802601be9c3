// The copy dialog: n translated copies of every selected bar, copy c moved by c times (dX, dY,
// dZ). The copies join nodes that already stand at their ends; a copy that would lie on an
// existing bar is refused with a message naming its source bar.
#pragma once

#include "input/vectorform.h"

namespace vek {

class TfrmCopyPT : public VectorForm {
  Q_OBJECT

 public:
  explicit TfrmCopyPT(QWidget* parent = nullptr);

  QLabel* Label4 = nullptr;
  QLineEdit* Edit4 = nullptr;  // number of copies

  // Reads n, dX, dY, dZ (a failed read keeps the dialog open) and makes the copies; closes with
  // OK. Copies that would need numbers beyond 65,535 are refused with a message, nothing made,
  // and the dialog stays open.
  void BtnOKClick() override;
};

// Shows the copy dialog modally; true after OK. The selection is left to the caller.
bool RunTfrmCopyPT(QWidget* parent = nullptr);

}  // namespace vek
