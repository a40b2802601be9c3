// The one reader of the LINE entities of a DXF file: the drawing document's load and the import
// of a frame from a drawing both take their lines from here.
#pragma once
#include <string>
#include <vector>

#include "abi/vdrawlib.h"

namespace vek::vdraw {

struct DxfLine {
  abi::vdraw::VdPoint start, end;
  std::string layer = "0";
  int color = 0;  // 0: the colour of the layer (DXF 256 or no colour given)
};

// Reads the LINE entities of the ENTITIES section, in the file's order; every other entity is
// skipped. "" on success; otherwise why the file could not be read, naming the file and the line
// (a missing file, a file that is not an ASCII DXF drawing, a broken group, a LINE without one of
// the groups 10, 20, 11, 21 before its next group 0, a coordinate that is not a number or beyond
// single precision, a file that does not end with the group 0 EOF), and lines is left empty.
std::string ReadDxfLines(const std::string& fileName, std::vector<DxfLine>& lines);

// The same from the bytes of a file (name is used in the messages).
std::string ReadDxfLinesFromBytes(std::string bytes, const std::string& name,
                                  std::vector<DxfLine>& lines);

}  // namespace vek::vdraw
