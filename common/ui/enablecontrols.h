// Enables or disables groups of controls (the connection detail dialogs): every control of the
// list and, for a control with child widgets, every child to any depth.
#pragma once
#include <initializer_list>

class QWidget;

namespace vek {

void EnableControls(std::initializer_list<QWidget*> controls, bool enabled);

}  // namespace vek
