#include "common/ui/enablecontrols.h"

#include <QWidget>

namespace vek {
namespace {
void Enable(QWidget* w, bool enabled) {
  if (!w) return;
  w->setEnabled(enabled);
  for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) Enable(child, enabled);
}
}  // namespace

void EnableControls(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* w : controls) Enable(w, enabled);
}

}  // namespace vek
