// The prescribed-displacement dialog: displacements along and rotations about the global axes of
// the selected nodes (supports).
#pragma once
#include "loads/nodeloadframe.h"

namespace vek {

class TfrmCVNut : public NodeValueDialog {
  Q_OBJECT

 public:
  explicit TfrmCVNut(QWidget* parent = nullptr);
};

bool RunTfrmCVNut(QWidget* parent);

}  // namespace vek
