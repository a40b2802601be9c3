// The connection drawing data ".lke": for every computed connection and column base, a head line
// (connection number, type code, detail mark) and four data lines of whole millimetres and
// degrees, after a header of four lines (line 2: the weld heights and further global values;
// line 4: the number of connections). Read in three passes, each a step of the run input reader.
#pragma once
#include <string>

#include "drawing/drawingmodel.h"

namespace vek::dwg {

// The crane-bracket rows of the connections of type 20 and 21 (replaces CraneBracketRows).
void ReadCraneBracketRows(DrawingModel& m, const std::string& path);

// The weld heights, the connection count and the record store (replaces all records). A head
// line of a code without records (11, 12, 14 to 16, 18, 19, and codes below 1 or above 25) has
// its four data lines read past.
void ReadConnectionRecords(DrawingModel& m, const std::string& path);

// The detail mark and the type code of every connection by its number.
void ReadConnectionMaps(DrawingModel& m, const std::string& path);

}  // namespace vek::dwg
