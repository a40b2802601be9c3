// The design input ".tat": materials, the design or check problem with its code and the beam and
// column lines, the continuous members and the corner nodes; and the check of the section data.
// Each reader opens TatPath, finds its section from the top of the file and closes it; a file
// that cannot be opened throws DesignIoError. An empty file, a file without its last line
// "KET THUC" (cut short), and a keyed value that is not a number (text, NAN, INF, nothing after
// the key; a MUY= with one factor; a growth mode 2 or 3 without its value; a plate thickness that
// is not positive; a member, element or node number that is not whole) throw DesignInputError
// naming the file and line, after showing the text. A key that is not on a line keeps its default.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "designcheck/positionrec.h"

namespace vek::dc {

void ReadMaterials();
// Sets IsDesignRun and DesignCode and applies the design lines ("THIET KE").
void ReadDesignProblem();
// Clears IsDesignRun and applies the check lines ("KIEM TRA").
void ReadCheckProblem();
// "KET CAU": the continuous members and their elements (more than 22 elements in one member
// throw DesignInputError after showing the text).
void ReadContinuousMembers();
// "NUT GOC": the node numbers of the model's own nodes.
void ReadCornerNodes();

// Sets DataValid: every treated position has its material (E and, for TCVN, R and Rc, otherwise
// Fy) and its section (b, h, tf, tw); a value that is not positive fails.
void CheckSectionData();

// Applies the working record to the members that the designation names ("TC" every member; a
// designation holding "DEN" none; otherwise the member numbers in a comma list). Mode 1 copies the
// material, mode 2 the design or check data and sets the member kind (kind 0 beam, 1 column) and
// counts the member.
void ApplyToMembers(int mode, std::uint8_t kind, const PositionRec& working,
                    std::string_view designation);

}  // namespace vek::dc
