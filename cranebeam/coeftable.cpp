/*
 * Loads coefficient tables from space-separated text and interpolates in them. ReadLookupTable
 * reads the file; ReadLookupTableFromBytes splits each line with ExtractField into a header of
 * counts, lines of column keys, and rows of keys and values. Any short or unreadable line throws
 * CraneTableError. InterpolateTable picks at most two keys per axis with SelectKeys and
 * interpolates linearly between them.
 */
#include "cranebeam/coeftable.h"

#include <climits>

#include "common/cranetables.h"
#include "common/realformat.h"
#include "common/textfile.h"

namespace vek::cranebeam {
namespace {

// Every read failure ends here, so callers get one exception whose text names the table, the
// 1-based line and the fault.
[[noreturn]] void Fail(const std::string& name, int lineNo, const std::string& what) {
  throw CraneTableError(name + ", line " + std::to_string(lineNo) + ": " + what);
}

double RealField(const std::string& line, int n, const std::string& name, int lineNo) {
  const std::string f = ExtractField(line, n);
  const auto v = ParseReal(f);
  if (!v) Fail(name, lineNo, "field " + std::to_string(n) + " (\"" + f + "\") is not a number");
  return *v;
}

int IntField(const std::string& line, int n, const std::string& name, int lineNo) {
  const std::string f = ExtractField(line, n);
  // The parsed value may be wider than int; one outside int's range is refused like text that does
  // not parse.
  const auto v = ParseInt(f);
  if (!v || *v < INT_MIN || *v > INT_MAX)
    Fail(name, lineNo, "field " + std::to_string(n) + " (\"" + f + "\") is not a whole number");
  return static_cast<int>(*v);
}

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The selected keys (0-based, at most two) for argument x: the edge key outside the keys, the
// equal key, or the two keys that bracket x.
std::vector<int> SelectKeys(const std::vector<double>& keys, double x) {
  std::vector<int> sel;
  const int n = static_cast<int>(keys.size());
  int previous = 0;
  for (int i = 0; i < n; ++i) {
    // Keys need not ascend: a sign change between neighbouring keys brackets x either way. Keys
    // {1,2,4} with x 3 give signs +,+,- and select {1,2}; x 2 selects only {1}, since a zero sign
    // breaks the bracket test.
    const int s = Sign(x - keys[i]);
    if (i == 0 && s == -1) sel.push_back(0);
    if (i == n - 1 && s == 1) sel.push_back(n - 1);
    if (s == 0) sel.push_back(i);
    if (i > 0 && s != 0 && previous != 0 && s != previous) {
      sel.push_back(i - 1);
      sel.push_back(i);
    }
    previous = s;
  }
  // Duplicate keys equal to x can select more than two; only the first two stay.
  if (sel.size() > 2) sel.resize(2);
  return sel;
}

}  // namespace

std::string ExtractField(std::string_view line, int n) {
  if (n < 0) return "";
  // Field 0 is the text before the first space, so "3 12.5 7" gives "12.5" as field 1; a negative
  // n or a field past the last space gives "".
  std::size_t start = 0;
  for (int f = 0;; ++f) {
    // The first character of a field after a separator is never a separator itself.
    const std::size_t from = f == 0 ? start : start + 1;
    const std::size_t sep = from <= line.size() ? line.find(' ', from) : std::string_view::npos;
    if (f == n) {
      if (start >= line.size()) return "";
      const std::size_t end = sep == std::string_view::npos ? line.size() : sep;
      return std::string(line.substr(start, end - start));
    }
    if (sep == std::string_view::npos) return "";
    start = sep + 1;
  }
}

void ReadLookupTableFromBytes(std::string bytes, const std::string& name, CoefficientTable& table) {
  // The output is emptied first and the new table built apart, so a throw leaves it empty, not
  // half filled.
  table = CoefficientTable{};
  TextFile file;
  file.OpenFromBytes(std::move(bytes), name);
  int lineNo = 0;
  auto next = [&]() {
    if (file.Eof()) Fail(name, lineNo + 1, "the table ends before its header says");
    ++lineNo;
    return file.ReadLine();
  };

  const std::string header = next();
  CoefficientTable t;
  // The header's field 0 is skipped; fields 1 to 4 hold the counts.
  t.LineCount = IntField(header, 1, name, lineNo);
  t.FieldCount = IntField(header, 2, name, lineNo);
  t.KeyCount = IntField(header, 3, name, lineNo);
  t.HeaderCount = IntField(header, 4, name, lineNo);
  if (t.KeyCount < 1 || t.HeaderCount < 1 || t.FieldCount <= t.KeyCount ||
      t.LineCount <= t.HeaderCount)
    Fail(name, lineNo, "the header does not describe a table of keys and values");

  t.ColumnKeys.resize(t.HeaderCount);
  for (int h = 0; h < t.HeaderCount; ++h) {
    const std::string line = next();
    for (int f = t.KeyCount + 1; f <= t.FieldCount; ++f)
      t.ColumnKeys[h].push_back(RealField(line, f, name, lineNo));
  }
  t.RowKeys.resize(t.KeyCount);
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string line = next();
    for (int k = 0; k < t.KeyCount; ++k)
      t.RowKeys[k].push_back(RealField(line, k + 1, name, lineNo));
    std::vector<double> row;
    for (int f = t.KeyCount + 1; f <= t.FieldCount; ++f)
      row.push_back(RealField(line, f, name, lineNo));
    t.Values.push_back(std::move(row));
  }
  table = std::move(t);
}

void ReadLookupTable(const std::string& path, CoefficientTable& table) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) throw CraneTableError("cannot read the table " + path);
  ReadLookupTableFromBytes(std::move(bytes), path, table);
}

double InterpolateTable(const CoefficientTable& table, double a, double b) {
  // Only the first key column and the first header line are used; at throws for a table with none,
  // such as one a failed read emptied.
  const std::vector<double>& rowKeys = table.RowKeys.at(0);
  const std::vector<double>& colKeys = table.ColumnKeys.at(0);
  const std::vector<int> rows = SelectKeys(rowKeys, a);
  const std::vector<int> cols = SelectKeys(colKeys, b);
  if (rows.empty() || cols.empty()) return 0;  // an empty table

  // A single selected key returns its value unchanged, so a point outside the keys takes the edge
  // value and is never extrapolated.
  auto alongRow = [&](int r) {
    const double w1 = table.Values[r][cols[0]];
    if (cols.size() < 2 || colKeys[cols[1]] == colKeys[cols[0]]) return w1;
    const double w2 = table.Values[r][cols[1]];
    return w1 + (w2 - w1) * (b - colKeys[cols[0]]) / (colKeys[cols[1]] - colKeys[cols[0]]);
  };
  // Row keys {1,2}, column keys {0.5,1}, values {10,20},{30,40}: a 1.5, b 0.8 give 16 along row 0,
  // 36 along row 1, then 26.
  const double v1 = alongRow(rows[0]);
  if (rows.size() < 2 || rowKeys[rows[1]] == rowKeys[rows[0]]) return v1;
  const double v2 = alongRow(rows[1]);
  return v1 + (v2 - v1) * (a - rowKeys[rows[0]]) / (rowKeys[rows[1]] - rowKeys[rows[0]]);
}

double LookUpCoefficient(const std::string& path, double a, double b) {
  // The file is read and parsed again on every call.
  CoefficientTable t;
  ReadLookupTable(path, t);
  return InterpolateTable(t, a, b);
}

}  // namespace vek::cranebeam
