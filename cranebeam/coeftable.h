// Two-way coefficient tables of the web stability check ("bangtra/bang 3.7.txt", "bang 3.8.txt",
// "bang 3.9.txt" beside the program) and their bilinear interpolation.
//
// Layout, one item a line, fields separated by a blank (field 0, the text before the first blank,
// is a label and never read):
//   1. header: line count (lines after this one), field count (keys + values), key count, header
//      count;
//   2. header-count lines of column keys in fields key count + 1 .. field count;
//   3. line count - header count data lines: the row keys, then the values.
// Lines after the counted ones are not read (the shipped files name their source there).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vek::cranebeam {

struct CoefficientTable {
  int LineCount = 0;
  int FieldCount = 0;
  int KeyCount = 0;
  int HeaderCount = 0;
  int RowCount() const { return LineCount - HeaderCount; }
  int ValueCount() const { return FieldCount - KeyCount; }
  std::vector<std::vector<double>> RowKeys;     // [key field][row]
  std::vector<std::vector<double>> ColumnKeys;  // [header line][column]
  std::vector<std::vector<double>> Values;      // [row][column]
};

inline constexpr const char* kWebTable37 = "bangtra/bang 3.7.txt";
inline constexpr const char* kWebTable38 = "bangtra/bang 3.8.txt";
inline constexpr const char* kWebTable39 = "bangtra/bang 3.9.txt";

// Field n of a line: field 0 is the text before the first blank; field n the text after the n-th
// separating blank up to the next one. The character after a separator always belongs to the
// field, so two blanks act as one separator (the field starts with a blank). "" when absent.
std::string ExtractField(std::string_view line, int n);

// Reads a table. Throws CraneTableError when the file cannot be read, is shorter than its header
// says, or holds a field that is not a number.
void ReadLookupTable(const std::string& path, CoefficientTable& table);
void ReadLookupTableFromBytes(std::string bytes, const std::string& name, CoefficientTable& table);

// The value at row argument a (first key field) and column argument b (first header line):
// linear between the two bracketing rows and columns, the row or column itself when the argument
// equals its key, and the edge row or column (no extrapolation) outside the keys.
double InterpolateTable(const CoefficientTable& table, double a, double b);

// Reads the table and looks one value up.
double LookUpCoefficient(const std::string& path, double a, double b);

}  // namespace vek::cranebeam
