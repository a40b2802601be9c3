// The run input reader: finds the current model through "vekin.sys" in the program folder and
// reads the run's companion files of that model into the drawing model: the connection input
// ".vel" (written by the model's connection input writer), the frame drawing data ".khu" (the
// run's frame drawing writer) and the connection drawing data ".lke" (connectiondata.h).
//
// Reading order (each ".vel" step reads the file again from its top, so its sections may come
// in any order; what a step sets stays set when a later step stops the read):
//   1. "vekin.sys": its first line is the model path, without ".VEF"; missing, or naming no
//      model (an empty line, "."): false.
//   2. Defaults: layer names, scale 50, detail scale 20, text height 2.5.
//   3. ".vel": the "LOP VE" settings and layer names, and the length unit of "DONVI=".
//   4. ".lke" missing: false; else the crane-bracket rows.
//   5-7. ".vel": the crane-beam nodes ("VITRIDAM"), the base level ("NGAM=", metres) and the
//      frame variant ("KGC=").
//   8-9. ".khu" missing or not opening: false; else the rafter and column segments.
//   10-11. ".lke" missing: false; else the record store.
//   12-15. ".vel": the nodes ("NUT") and their extents, the nodes of "LK THANH" then of "LK COT".
//   16. ".lke": the marks and types by connection number.
// Lengths of ".vel" and ".khu" are in the model's length unit and become metres.
#pragma once
#include <string>
#include <string_view>

#include "drawing/drawingmodel.h"

namespace vek::dwg {

// Fills m (an empty model) and sets m.ReadResult: false when "vekin.sys", ".lke" or ".khu" is
// missing (or ".khu" does not open), true when everything was read. A ".vel" that cannot be read,
// a ".khu" shorter than its counts or a field that must be a number and is not throws
// (DrawingIoError, DrawingConversionError).
void ReadDrawingInput(DrawingModel& m);

// Name without its last four characters when they equal Ext (compared without regard to case)
// and Name is longer than three characters; otherwise Name. An empty Name shows "Tên tệp tin
// không hợp lệ!" and gives "".
std::string CutFileExtension(std::string_view name, std::string_view ext);

}  // namespace vek::dwg
