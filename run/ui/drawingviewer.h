// The drawing viewer: the outside program that shows the drawing of the last run. It is started
// with the drawing's path as its one argument (an argument list, never a command line for a
// shell), and the program does not wait for it: LibreCAD when it is installed, otherwise the
// desktop's program for the file (xdg-open).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vek {

// The viewer program: the path of "librecad" found on the search path, else "xdg-open".
std::string DrawingViewerProgram();

// Starts a program with its arguments without waiting; true when it started.
using ProgramStarter =
    std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
// Tests replace the starter (nullptr gives back the one that starts the program).
void SetProgramStarter(ProgramStarter starter);

// Starts the viewer on `file`; true when it started.
bool StartDrawingViewer(const std::string& file);

}  // namespace vek
