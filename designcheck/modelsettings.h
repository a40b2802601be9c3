// The three sections of the model file that the library reads itself: HETHONG (units and run
// words), TOHOPTAI (load-case kinds, load groups or user combinations) and CHUYENVICP (allowed
// node displacements). Each reader opens the model file, finds its section by the word at the
// start of a line (the file's second line holds its path, which may contain any word) and closes
// the file again.
#pragma once
#include <cstdint>

namespace vek::dc {

// HETHONG of the model file named by SecondModelPath: TitleLine, the unit codes and the six
// stability and displacement switches. False when the file or the section is missing.
bool ReadSystemSettings();

// TOHOPTAI of the model file: KthMode, the load-case table, the cranes, the load groups and their
// relations, or the user combinations with LongTermCase. Reads nothing past the section (it ends
// at the next section keyword of the model file). Kind words "DD1"/"DX1" and "DD2"/"DX2" are the
// two earthquake kinds; a user combination's entry with a negative factor is an SRSS term with
// the factor's magnitude. A load case beyond the SchemeLoadCaseCount cases of the analysis gets
// no kind and no group. Throws DesignIoError when the file cannot be opened and
// DesignInputError (after showing the text) for more than a table holds: 30 entries in a group
// or terms in a combination, 10 group relation rows of at most 5 groups, and for a combination
// term whose load case is not one of the SchemeLoadCaseCount cases of the scheme.
void ReadLoadCombinationSettings();

// CHUYENVICP of the model file: AllowedDx and AllowedDy (given in centimetres) in the model's
// length unit. A limit of 0, or one not given, is no limit and switches its test off. Throws
// DesignIoError when the file cannot be opened, and DesignInputError naming the line (after
// showing the text) for a limit that is not a number, is negative or is too small to test (at
// most 1e-5 in the model's length unit), and for a limit of 0 or none while the displacement
// check (CV) is on.
void ReadAllowedDisplacements();

}  // namespace vek::dc
