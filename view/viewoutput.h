// The view output commands: printing the active view, saving it as a bitmap and exporting it as
// a DXF drawing (TGraph3D::OutputView, PrintView, SaveViewBitmap, SaveViewDxf), and the pieces
// they share.
#pragma once
#include <string>

namespace vek {

// The title of a printout of the view, from what the view shows: a force diagram of the case
// (or of the combinations' envelope) by its component, the load diagram, the displaced shape,
// the reactions, the steel areas of beams or columns, otherwise the structure.
std::string ViewPrintTitle();

// What a result or load view shows, for its corner and its printout: the title above with the
// name of the load case and the unit of the values, e.g. "Biểu đồ mô men uốn M3 trường hợp tải 1:
// TINHTAI (T.m)"; the displaced shape in cm, the loads of a case in force and force per length
// ("(T, T/m)"). Empty when the view shows neither a result (force diagram, displaced shape,
// reactions) nor the bar or node loads of a load case.
std::string ResultViewCaption();

// The name of an exported file as typed in the file dialog: ext (".bmp", ".dxf") is appended
// when the file's name has no '.' and the dialog stood on its first file type.
std::string ExportFileName(const std::string& chosen, int fileTypeIndex, const std::string& ext);

// The zoom of a printout along one side: the whole number of times the view fits into the page,
// times the print factor.
double PrintZoom(int pageSize, int viewSize, double printFactor);

}  // namespace vek
