// The effective-length tables file "Table.txt" beside the program.
//
// Tab-separated text: nine sections named TABLE1, TABLE2, TABLE3, TABLE41, TABLE42, TABLE51,
// TABLE52, TABLE71, TABLE72 (a line that is exactly the name opens the section), each followed
// by its rows, one line each, cells separated by one tab, at most 101 cells. A cell is a number
// with '.' as decimal point; outside TABLE1 a cell may be "--" (no value, stored as 0). Empty
// lines are ignored anywhere, lines before the first section name too.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "run/analysismodel.h"

namespace vek {

// A table file that does not load: a cell that is no number, or a row of too many cells.
class LengthTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The section names in the order the file gives them.
inline constexpr std::string_view kLengthTableNames[] = {
    "TABLE1", "TABLE2", "TABLE3", "TABLE41", "TABLE42", "TABLE51", "TABLE52", "TABLE71", "TABLE72"};

inline constexpr int kMaxTableCells = 101;

// Makes the model's LengthTables and loads them from `fileName` (always "Table.txt") in the
// program folder. A missing or unreadable file shows " Không tìm thấy tệp tin <path> (dữ liệu bảng
// tra)" and leaves the tables empty; the pass goes on. A malformed file throws LengthTableError;
// the tables read so far stay with the model.
void LoadLengthTables(TTructure& model, const std::string& fileName);

// Appends every non-empty line of the file to Lines; shows the message above when the file
// cannot be read (the lines read so far stay).
void LoadTableLines(TLengthFrame& tables, const std::string& path);

// Builds Tables from Lines (LengthTableError on a cell that does not convert or a row of more
// than 101 cells).
void ParseLengthTables(TLengthFrame& tables);

// The number of separator characters in the line.
std::int32_t CountSeparators(std::string_view line, char separator);

// Start (from 1) and length of cell k (from 0) of the line. Cells are the runs of characters
// ended by a separator (a separator at the start of the line or right after another records no
// cell) and the text after the last separator, always recorded, even when empty. At most 101
// cells are recorded: a line with more throws LengthTableError; asking for a cell the line does
// not have throws it too.
std::pair<std::int32_t, std::int32_t> SplitFieldSpan(std::string_view line, char separator,
                                                     std::int32_t k);

}  // namespace vek
