// The fields of each connection type's record, one table per type: the names of the values its
// ".con" line holds, in order (the dialog positions, the calculation's tail "s k hf set hf0", the
// extras), and the four data lines of its ".lke" record, each the names of the values it writes
// in order ("0" a value written as 0). The calculation writes its values by these names, the
// converter walks the table from ".con" to ".lke" and the detail records read their fields by
// them, so a field is named and placed here alone.
//
// What follows the named values where a record carries it (an older record has none of it) is
// read by the converter after them: the web welds' own leg; the bearing ribs of 7 to 9; the
// column's web under 7 to 10 and 17; a splice's row depth; a base 25's anchor count; a base 22 or
// 23's plate width.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/connresults.h"

namespace vek::jointrecord {

struct RecordTable {
  std::vector<std::string_view> positions;  // the dialog positions (a base's begin "node bt")
  std::vector<std::string_view> extras;     // after the tail
  std::array<std::vector<std::string_view>, 4> lines;  // ".lke" data lines 1 to 4
};

// The calculation's tail between a record's positions and its extras.
inline constexpr std::array<std::string_view, 5> kTail = {"s", "k", "hf", "set", "hf0"};

// The table of a type code (1 to 10, 13, 17, 20 to 25); none for a type without a detail.
const RecordTable* TableOf(int code);

// The names of a type's ".con" values in order: positions, tail, extras (empty without a table).
std::vector<std::string_view> ValueNames(int code);
// Where a name stands among them; none where the type has no such value.
std::optional<std::size_t> ValueIndex(int code, std::string_view name);

// Where a name stands in a type's ".lke" record: data line 1 to 4 and value 1, 2, ... on it; none
// where no line writes it.
struct LkePlace {
  int line = 0, index = 0;
};
std::optional<LkePlace> LkePlaceOf(int code, std::string_view name);

// The value of a record of the first kind by its name (a base's type by JointTypeCode); throws
// std::out_of_range where its type has no such value or the record is shorter.
const std::string& ValueOf(const TConjunction& r, std::string_view name);

// A record's values written by name: the positions, or the extras, of a type each given once by
// its name, laid out in the table's order. Throws std::logic_error for a type without a table, a
// name the list does not have, one given twice or one not given.
using Named = std::vector<std::pair<std::string_view, std::string>>;
std::vector<std::string> Positions(int code, const Named& values);
std::vector<std::string> Extras(int code, const Named& values);

}  // namespace vek::jointrecord
