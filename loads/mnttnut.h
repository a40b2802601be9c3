// The nodal-load dialog: forces and moments along the global axes on the selected nodes.
#pragma once
#include "loads/nodeloadframe.h"

namespace vek {

class TfrmTTNut : public NodeValueDialog {
  Q_OBJECT

 public:
  explicit TfrmTTNut(QWidget* parent = nullptr);
};

bool RunTfrmTTNut(QWidget* parent);

}  // namespace vek
