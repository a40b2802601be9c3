// The pictures of the main window's buttons, drawn by the program.
#pragma once
#include <QIcon>

namespace vek {

// The picture of a button by its kind ("open", "save", "lock", "SBt7", ...); an unknown kind gives
// a plain frame.
QIcon ToolIcon(const QString& kind);

}  // namespace vek
