// The structure scheme from the solver input ".S2K": load-case and position counts, nodes,
// members with their stations and the sections of their design positions.
#pragma once
#include <cstdint>

namespace vek::dc {

// Reads S2kPath into the node and member lists; sets StructureRead, SchemeLoadCaseCount and
// PositionCount.
//
// A missing file shows "Tệp tin <path> không thấy trên thư mục hiện hành..." and leaves
// StructureRead 0 and the lists empty. A file the library cannot use fails the step with
// DesignInputError naming the line (after showing the same text): a missing SYSTEM, JOINT,
// FRAME SECTION or FRAME block, a joint without its three coordinates, a section size that is not
// a positive number, a frame whose section or end joint is not defined, more load cases than the
// library keeps (30), NSEG outside 1..4 or different from the first frame's, a joint or member
// number outside 1..32767, more than 65535 joints or members. Blocks are found by the word at the
// start of a line, so the comment line (";", the file's path) never opens one.
void ReadStructureScheme();

}  // namespace vek::dc
