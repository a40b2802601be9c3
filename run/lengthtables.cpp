#include "run/lengthtables.h"

#include <array>
#include <vector>

#include "common/companion.h"
#include "common/idtext.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/textfile.h"

namespace vek {

namespace {

constexpr std::size_t kSectionCount = std::size(kLengthTableNames);

// The cells of a line as (start from 0, length), as SplitFieldSpan records them.
std::vector<std::pair<std::size_t, std::size_t>> RecordCells(std::string_view line, char sep) {
  std::vector<std::pair<std::size_t, std::size_t>> cells;
  auto record = [&](std::size_t start, std::size_t length) {
    if (cells.size() >= static_cast<std::size_t>(kMaxTableCells))
      throw LengthTableError("more than " + std::to_string(kMaxTableCells) +
                             " cells in the table row \"" + std::string(line) + "\"");
    cells.emplace_back(start, length);
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != sep) continue;
    if (i > start) record(start, i - start);
    start = i + 1;
  }
  record(start, line.size() - start);
  return cells;
}

Extended CellValue(std::string_view table, std::string_view cell, std::string_view line) {
  if (table != kLengthTableNames[0] && cell == "--") return 0;
  const auto v = ParseReal(cell);
  if (!v)
    throw LengthTableError(std::string(table) + ": \"" + std::string(cell) +
                           "\" is not a number in the row \"" + std::string(line) + "\"");
  return *v;
}

}  // namespace

std::int32_t CountSeparators(std::string_view line, char separator) {
  std::int32_t n = 0;
  for (char c : line)
    if (c == separator) ++n;
  return n;
}

namespace {

// Cell k of the recorded cells of the line, as SplitFieldSpan gives it.
std::pair<std::int32_t, std::int32_t> CellSpan(
    const std::vector<std::pair<std::size_t, std::size_t>>& cells, std::string_view line,
    std::int32_t k) {
  if (k < 0 || static_cast<std::size_t>(k) >= cells.size())
    throw LengthTableError("the table row \"" + std::string(line) + "\" has an empty cell");
  const auto& [start, length] = cells[static_cast<std::size_t>(k)];
  return {static_cast<std::int32_t>(start) + 1, static_cast<std::int32_t>(length)};
}

}  // namespace

std::pair<std::int32_t, std::int32_t> SplitFieldSpan(std::string_view line, char separator,
                                                     std::int32_t k) {
  return CellSpan(RecordCells(line, separator), line, k);
}

void LoadTableLines(TLengthFrame& tables, const std::string& path) {
  TextFile file;
  if (!file.Open(path)) {
    ShowMessageBox(TextOr(7302, " Không tìm thấy tệp tin ") + path +
                   TextOr(7303, " (dữ liệu bảng tra)"));
    return;
  }
  while (!file.Eof()) {
    std::string line = file.ReadLine();
    if (!line.empty()) tables.Lines.push_back(std::move(line));
  }
}

void ParseLengthTables(TLengthFrame& tables) {
  std::array<bool, kSectionCount> open{};
  TTable* current = nullptr;
  for (const std::string& line : tables.Lines) {
    for (std::size_t s = 0; s < kSectionCount; ++s) {
      if (line != kLengthTableNames[s]) continue;
      if (s > 0) open[s - 1] = false;
      open[s] = true;
      tables.Tables.push_back(TTable{std::string(kLengthTableNames[s]), {}});
      current = &tables.Tables.back();
    }
    for (std::size_t s = 0; s < kSectionCount; ++s) {
      if (!open[s] || line == kLengthTableNames[s]) continue;
      auto& row = current->Rows.emplace_back();
      const std::int32_t count = CountSeparators(line, '\t') + 1;
      const auto cells = RecordCells(line, '\t');  // (once a row, as SplitFieldSpan records them)
      for (std::int32_t k = 0; k < count; ++k) {
        const auto [start, length] = CellSpan(cells, line, k);
        const std::string_view cell =
            std::string_view(line).substr(static_cast<std::size_t>(start - 1),
                                          static_cast<std::size_t>(length));
        row.push_back(CellValue(kLengthTableNames[s], cell, line));
      }
    }
  }
}

void LoadLengthTables(TTructure& model, const std::string& fileName) {
  model.LengthTables = std::make_unique<TLengthFrame>();
  LoadTableLines(*model.LengthTables, ProgramFile(fileName));
  ParseLengthTables(*model.LengthTables);
}

}  // namespace vek
