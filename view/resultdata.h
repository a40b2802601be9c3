// Preparation of the result data the views draw after a run, and the text editor window on any
// text file of a run:
//  - PrepareDisplacementData writes, for one load case, the scratch file "chuyenvi.c" + case in
//    the program folder with the displacements of both ends of every bar (TBarDisplacementRec of
//    common/resultrecords.h), from the node displacement file BaseName + ".c" + case;
//  - LoadDesignResults reads the design result file BaseName + ".pt" into the model's
//    DesignResults (read once; a member's record is decoded when it is asked for);
//  - OpenFileInEditor shows a file in a new text editor window.
// Progress goes to a callback (status text, value 0..100), by default the main window's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/idtext.h"
#include "common/resultrecords.h"
#include "common/ui/appshell.h"

namespace vek {

// The messages of the result preparation.
inline constexpr IdText kNoDisplacementFileText{18602,
                                                "Không tồn tại tệp tin chuyển vị phương án tải "};
inline constexpr IdText kPreparingDisplacementsText{18603, "Đang chuẩn bị số liệu chuyển vị ..."};
inline constexpr IdText kPreparingDesignText{18604, "Đang chuẩn bị số liệu thiết kế ..."};
inline constexpr int kMsgBrokenResultFile = 1290;  // followed by the file name

// Builds the scratch file of load case loadCase; caseCount (the cases prepared in this round)
// scales the progress. A missing node displacement file is reported, turns the displaced shape
// off and writes nothing; so does one that is not a whole number of records or cannot be read.
// A bar whose end node has no record ends the scratch file before that bar. True when the
// scratch file holds a record for every bar.
bool PrepareDisplacementData(std::uint8_t loadCase, std::uint8_t caseCount,
                             const ShellProgress& progress = ShowInShell());

// Fills the model's DesignResults from the design result file when it exists. A file that is not
// a whole number of records, or cannot be read, is reported and DesignResults stays as it was.
// False only then.
bool LoadDesignResults(const ShellProgress& progress = ShowInShell());

// Record k of the model's design results, read from the design result file when first asked for;
// nullptr, reported as a broken file, when the file no longer holds it.
const rec::TDesignResultRec* DesignResultRecord(std::size_t k);

// Shows fileName in a new text editor window (caption "Tệp tin: " and the name in capitals), or,
// when it does not exist, lets the user choose a file first. The window is FrmEditText.
void OpenFileInEditor(const std::string& fileName);

}  // namespace vek
