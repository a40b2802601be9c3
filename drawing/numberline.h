// The number-line parser: turns one text line of the drawing input files into numbers.
//
// A number line holds blank-separated reals ('.' as the decimal point, an optional sign and
// exponent), repeats 'k*v' (k copies of v) and at most one counted group 'n( ... )' whose values
// are taken once ('(1 2)' reads as '1(1 2)'). Comma lists, the word "TC" (all) and key=value lists
// have routines of their own. Format errors are shown in the message box and the line then gives
// no values; a token that must be a number and is not throws DrawingConversionError.
#pragma once
#include <array>
#include <string_view>
#include <vector>

namespace vek::dwg {

// A number line keeps at most this many values.
inline constexpr int kNumberValueCount = 40;

// The values of one number line, numbered from 1; values the line does not give are 0.
struct NumberValues {
  std::array<double, kNumberValueCount> values{};
  int count = 0;  // how many the line gave
  // Value k (1-based); 0 for k outside 1 to 40.
  double operator[](int k) const {
    return k >= 1 && k <= kNumberValueCount ? values[static_cast<std::size_t>(k - 1)] : 0.0;
  }
};

// TAB, blank, "(", ")", "*", "+", "-", ".", the digits and the exponent letters "E", "e".
bool IsNumberLineChar(char c);
// "+", "-", ".", the digits and "E", "e".
bool IsNumberChar(char c);
// Every character passes IsNumberChar (true for an empty text).
bool IsNumberToken(std::string_view s);

// Reads a number line. A character that no number line holds shows "Có ký tự lạ ở dòng : " and
// the line; a bracket without its partner shows "Thiếu ( hoặc ) tại vị trí dòng : " and the
// line; either way the line gives no values. A line of more than 40 values keeps the first 40 and
// shows "Có quá 40 số ở dòng : " and the line once.
NumberValues ParseNumberLine(std::string_view line);

// The comma-separated items of S (trimmed), each read leniently: an item that is not a number
// reads as 0. An empty S gives one value 0.
std::vector<double> ParseCommaList(std::string_view s);

// The node list at the head of a line: the first blank-separated token (the whole trimmed line
// when it has no blank). "TC" gives ListCount 0 (all, no values); otherwise ListCount is the
// number of its comma-separated items and values are those items (ParseCommaList).
struct ListHead {
  int ListCount = 0;
  std::vector<double> values;
};
ListHead ParseListHead(std::string_view line);

// The values of the key=value pairs of a line, in order, each read leniently; keys are not
// looked at. A value runs from its "=" to the next blank or the end of the line.
std::vector<double> ParseKeyValueList(std::string_view line);

// Rounding of the readers: to the nearest integer, an exact half to the even neighbour. The
// value must fit a 32-bit integer (DrawingConversionError otherwise; `what` names the field).
int RoundToInt(double v, std::string_view what);
// The same after adding 0.0001 (so that 2.5 gives 3 and 149.99995 gives 150).
int RoundUpToInt(double v, std::string_view what);

}  // namespace vek::dwg
