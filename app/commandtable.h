// The command table of the main window: every item of its two menu bars (model mode TBToolbar1,
// results mode TBToolbar3), of the command toolbar TBToolbar2 and of the editing tool window Tw97,
// in the order of its bar. The rows are their owners' (input/, loads/, view/, run/ui and the main
// window's own file, view-window and mode commands); this table only puts them in order. The main window builds its
// bars from this table only.
#pragma once
#include <span>

#include "common/ui/commandrows.h"

namespace vek {

// The rows of every bar in the order of the bars: TBToolbar1, TBToolbar3, TBToolbar2, Tw97, then
// the window's own actions.
std::span<const CommandRow> CommandTable();

// The main window's own rows (file, view-window, language, help, lock and results-mode commands).
std::span<const CommandRow> MainFormCommandRows();

// The items that need a model: disabled while none is open.
std::span<const char* const> ModelCommandGroupNames();

}  // namespace vek
