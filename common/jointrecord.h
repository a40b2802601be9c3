// The fields of each connection type's record, one table per type: the names of the values its
// ".con" line holds, in order (the dialog positions, the calculation's tail "s k hf set hf0", the
// extras, then the closing values a record may carry), and the four data lines of its ".lke"
// record, each a list of fields named once in the type. The calculation writes its values by
// these names, the converter walks the table from ".con" to ".lke" and the drawing's detail
// records read their fields by them, so a field is named and placed here alone.
//
// A ".lke" field is written in the table as its name, the name of the value it is written with
// where that differs ("bS=bf1": the section's width, written with the member's flange width bf1),
// or "=0" for a value written as 0 ("aF=0"). The fields of a line after a "|" close it: each is
// written only where the record has its value, the line stopping at the first it lacks (a reader
// takes 0 for a value its line does not give).
//
// The closing values follow the extras of a ".con" record in groups, each carried whole or not at
// all and never without those before it (an older record carries none): the web welds' own leg
// "hw" of a member (the flange welds' leg where it has none of its own, written as the head of
// its ".lke" record, not on a data line); the bearing ribs "tr br lr hr" of 7 to 9 (zeros where
// the step takes none) and the column's web "twC" under the stiffeners of 7 to 10 and 17; a
// splice's row depth "hR"; a base 22 or 23's plate width "B" (where it is wider than the
// column's flange); a base 25's anchor count "nA" (other than four). A base's closing values read
// as numbers: what follows them is the reason a failing base gives.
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

// A field of a ".lke" data line: its name and the name of the value written there ("0": a 0).
struct LkeField {
  std::string_view name, value;
};

struct RecordTable {
  std::vector<std::string_view> positions;  // the dialog positions (a base's begin "node bt")
  std::vector<std::string_view> extras;     // after the tail
  std::vector<std::vector<std::string_view>> closing;  // the closing groups, after the extras
  std::array<std::vector<LkeField>, 4> lines;          // ".lke" data lines 1 to 4
  // Where each line's closing fields begin (the line's size where it has none).
  std::array<std::size_t, 4> closingFrom{};
};

// The head line of each connection's ".lke" record, before its data lines: the node, the type
// code, the detail mark, the weld leg of its flanges, its status and k x 1000, then the web welds'
// own leg, written only where the record has one (the line's closing field).
inline constexpr std::array<std::string_view, 7> kLkeHead = {"node",   "code",  "mark", "hf",
                                                             "status", "k1000", "hfWeb"};
// Where a field stands on the head line, 1, 2, ...; throws std::out_of_range for a name it lacks.
int LkeHeadPlace(std::string_view field);

// The calculation's tail between a record's positions and its extras.
inline constexpr std::array<std::string_view, 5> kTail = {"s", "k", "hf", "set", "hf0"};

// The table of a type code (1 to 10, 13, 17, 20 to 25); none for a type without a detail.
const RecordTable* TableOf(int code);

// The count of a type's dialog positions (a base's with its "node bt"): its table's, or that of a
// type without a detail (none computed but 16); 0 for a code of no type.
std::size_t PositionCount(int code);

// The names of a type's ".con" values that every record of it has, in order: positions, tail,
// extras (empty without a table).
std::vector<std::string_view> ValueNames(int code);
// The names of its closing values in order (the groups one after another).
std::vector<std::string_view> ClosingNames(int code);
// Where a name stands among the named and then the closing values; none where the type has no
// such value.
std::optional<std::size_t> ValueIndex(int code, std::string_view name);

// Where a field stands in a type's ".lke" record: data line 1 to 4 and value 1, 2, ... on it;
// none where no line has it.
struct LkePlace {
  int line = 0, index = 0;
};
std::optional<LkePlace> LkePlaceOf(int code, std::string_view field);

// The value of a record of the first kind by its name (a base's type by JointTypeCode); throws
// std::out_of_range where its type has no such value or the record does not carry it.
const std::string& ValueOf(const TConjunction& r, std::string_view name);

// A record's values written by name: the positions, the extras or the closing values of a type
// each given once by its name, laid out in the table's order. Throws std::logic_error for a type
// without a table, a name the list does not have, one given twice or one not given; of the
// closing values, the groups given must be whole and lead (none given: none written).
using Named = std::vector<std::pair<std::string_view, std::string>>;
std::vector<std::string> Positions(int code, const Named& values);
std::vector<std::string> Extras(int code, const Named& values);
std::vector<std::string> Closing(int code, const Named& values);

}  // namespace vek::jointrecord
