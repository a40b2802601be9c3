// The commands of the run: the analysis and design run (Analysis > Run and its button) and the
// drawing of the last run in the drawing viewer (Results > Drawing). They reach the main window
// through the shell.
#pragma once
#include <functional>
#include <span>

#include "common/ui/commandrows.h"

namespace vek {

class TfrmLuachon;

// The rows of these commands (the order of the bars is app/commandtable.cpp's).
std::span<const CommandRow> RunCommandRows();

// Saves a new or modified model (a save that fails or gets no name ends the command), clears the
// selection and shows the run options, whose OK runs the analysis and design; a locked model
// ends in the lock state.
void MnTinhtoanClick();
// The drawing of the last run (BaseName + ".dxf") in the drawing viewer.
void MnKQBanveClick();

// Tests set up the run options dialog here before it is shown (nothing by default; reset with
// the global state).
std::function<void(TfrmLuachon&)>& PrepareRunOptions();

}  // namespace vek
