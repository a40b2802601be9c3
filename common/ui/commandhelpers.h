// What the commands of the bars share, whichever subsystem owns them: whether anything of a list
// is selected, and a dialog run under a status text over the shell's window.
#pragma once
#include "common/texts.h"
#include "common/ui/appshell.h"

class QWidget;

namespace vek {

// True when an element of `list` (nodes or bars) is selected.
template <typename List>
bool AnySelected(const List& list) {
  for (const auto& x : list)
    if (x.Selected) return true;
  return false;
}

// A dialog command: the status text (text id, 0 none) while the dialog is up; true after OK.
// `dialog` is shown over the shell's window (Shell().Window()) or takes no parent.
template <typename Dialog>
bool RunDialog(int statusText, Dialog&& dialog) {
  if (statusText) Shell().SetStatusText(GetText(statusText));
  bool ok = false;
  if constexpr (requires { dialog(Shell().Window()); }) ok = dialog(Shell().Window());
  else ok = dialog();
  if (statusText) Shell().SetStatusText("");
  return ok;
}

// The same for the usual form of a dialog, `bool RunTfrmX(QWidget* parent)` (an overloaded name
// picks this form).
inline bool RunDialog(int statusText, bool (*dialog)(QWidget*)) {
  return RunDialog<bool (*&)(QWidget*)>(statusText, dialog);
}

}  // namespace vek
