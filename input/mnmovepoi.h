// The move dialog: every selected node moved by (dX, dY, dZ), the selection as one group. A node
// whose new position is taken (by a node that stays, or by another moving node's new position),
// or that the vector does not move, stays and is named in a message.
#pragma once

#include "input/vectorform.h"

namespace vek {

class TfrmMoveNut : public VectorForm {
  Q_OBJECT

 public:
  explicit TfrmMoveNut(QWidget* parent = nullptr);

  // Reads dX, dY, dZ (a failed read keeps the dialog open), moves the nodes and closes with OK.
  void BtnOKClick() override;
};

// Shows the move dialog modally; true after OK. The selection is left to the caller.
bool RunTfrmMoveNut(QWidget* parent = nullptr);

}  // namespace vek
