/*
 * Reads the drawing input's lines into reals. ParseNumberLine checks the characters and brackets,
 * then strips a group's count and brackets. It splits the rest on blanks and passes each number or
 * k*v repeat to a Collector, which caps the line at kNumberValueCount values. Tokens that must be
 * numbers go through the strict readers, which throw; the comma and key=value lists read an item
 * that is not a number as 0.
 */
#include "drawing/numberline.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "common/realformat.h"
#include "drawing/errors.h"
#include "drawing/message.h"

namespace vek::dwg {
namespace {

// Any byte up to the blank counts, so TAB and other control characters are trimmed as well. UTF-8
// letter bytes lie above 0x7F and never match.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimAll(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

// Throws DrawingConversionError naming both the token and the whole line.
double StrictReal(std::string_view token, std::string_view line) {
  const std::optional<double> v = ParseReal(token);
  if (!v)
    throw DrawingConversionError("'" + std::string(token) + "' is not a number in the line '" +
                                 std::string(line) + "'");
  return *v;
}

std::int64_t StrictInteger(std::string_view token, std::string_view line) {
  const std::optional<std::int64_t> v = ParseInt(token);
  if (!v)
    throw DrawingConversionError("'" + std::string(token) + "' is not an integer in the line '" +
                                 std::string(line) + "'");
  return *v;
}

// An item that ParseReal rejects reads as 0 instead of throwing.
double LenientReal(std::string_view item) { return ParseReal(item).value_or(0.0); }

// Collects the values of one line up to the limit; the first value past it is reported once.
class Collector {
 public:
  // Keeps only a view of the line for its message, so the caller's string must outlive the
  // collector.
  explicit Collector(std::string_view line) : line_(line) {}
  // False once the line has more values than a line keeps.
  bool Add(double v) {
    // Past the cap the value is dropped and the message is shown once. The false return tells the
    // caller to stop reading the line.
    if (out_.count == kNumberValueCount) {
      if (!reported_) ShowExitMessage("Có quá 40 số ở dòng : " + std::string(line_));
      reported_ = true;
      return false;
    }
    out_.values[static_cast<std::size_t>(out_.count++)] = v;
    return true;
  }
  NumberValues Result() const { return out_; }

 private:
  std::string_view line_;
  NumberValues out_;
  bool reported_ = false;
};

}  // namespace

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

bool IsNumberLineChar(char c) {
  return IsNumberChar(c) || c == '\t' || c == ' ' || c == '(' || c == ')' || c == '*';
}

bool IsNumberToken(std::string_view s) {
  for (char c : s)
    if (!IsNumberChar(c)) return false;
  return true;
}

NumberValues ParseNumberLine(std::string_view input) {
  std::string line(input);
  // A count of 1 is put before a leading bracket, so the group handling below always finds a count
  // before '('.
  if (!line.empty() && line.front() == '(') line.insert(line.begin(), '1');
  for (char c : line) {
    if (!IsNumberLineChar(c)) {
      // This check runs before any splitting, so one stray character leaves the line with no
      // values at all.
      ShowExitMessage("Có ký tự lạ ở dòng : " + line);
      return {};
    }
  }
  std::string_view rest = TrimAll(line);
  const auto open = rest.find('(');
  const auto close = rest.find(')');
  // Only one of the two brackets being present is an error. With both present, the text after the
  // first '(' is taken as the group.
  if ((open == std::string_view::npos) != (close == std::string_view::npos)) {
    ShowExitMessage("Thiếu ( hoặc ) tại vị trí dòng : " + line);
    return {};
  }
  if (open != std::string_view::npos) {
    // The group count must be an integer; the group's values are taken once. A group with
    // nothing before it counts once.
    const std::string_view count = TrimAll(rest.substr(0, open));
    // StrictInteger throws for a count such as '2.5'; otherwise its value is discarded.
    if (!count.empty()) StrictInteger(count, line);
    rest = rest.substr(open + 1);
    if (!rest.empty()) rest.remove_suffix(1);  // the closing bracket
    rest = TrimAll(rest);
  }

  Collector values(line);
  std::size_t pos = 0;
  // Tokens are split on blanks only. A TAB inside a token makes it fail IsNumberToken, so that
  // token is skipped unless it holds a '*'.
  while (pos < rest.size()) {
    while (pos < rest.size() && rest[pos] == ' ') ++pos;
    if (pos >= rest.size()) break;
    std::size_t end = rest.find(' ', pos);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view token = rest.substr(pos, end - pos);
    pos = end;
    if (IsNumberToken(token)) {
      // A token made only of number characters that ParseReal still does not accept throws here.
      if (!values.Add(StrictReal(token, line))) break;
      continue;
    }
    const auto star = token.find('*');
    // A token without '*' that is not a number is ignored, with no message.
    if (star == std::string_view::npos) continue;  // not a number: passed over
    // '3*2.5' adds 2.5 three times. The part before '*' must be an integer and the part after it a
    // number, or the call throws; a count of 0 or below adds nothing.
    const std::int64_t k = StrictInteger(token.substr(0, star), line);
    if (k <= 0) continue;
    const double v = StrictReal(token.substr(star + 1), line);
    bool room = true;
    // Stops at the first refused copy, so '50*1' keeps 40 values and the rest of the line is not
    // read.
    for (std::int64_t i = 0; i < k && room; ++i) room = values.Add(v);
    if (!room) break;
  }
  return values.Result();
}

std::vector<double> ParseCommaList(std::string_view s) {
  s = TrimAll(s);
  std::vector<double> out;
  for (;;) {
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) break;
    // n commas give n + 1 values: '1,2,' gives three, the last read from the empty text.
    out.push_back(LenientReal(s.substr(0, comma)));
    s = s.substr(comma + 1);
  }
  out.push_back(LenientReal(s));
  return out;
}

ListHead ParseListHead(std::string_view line) {
  line = TrimAll(line);
  // Without a blank, find returns npos and substr then takes the whole line.
  std::string_view token = line.substr(0, line.find(' '));
  token = TrimAll(token);
  ListHead head;
  if (token == "TC") return head;
  head.values = ParseCommaList(token);
  head.ListCount = static_cast<int>(head.values.size());
  return head;
}

std::vector<double> ParseKeyValueList(std::string_view line) {
  line = TrimAll(line);
  std::vector<double> out;
  for (;;) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) break;
    // A value runs from '=' to the next blank, and the search for the next '=' resumes after that
    // blank: 'A=1 B=2' gives 1 and 2.
    const auto blank = line.find(' ', eq + 1);
    const auto end = blank == std::string_view::npos ? line.size() : blank;
    out.push_back(LenientReal(line.substr(eq + 1, end - eq - 1)));
    if (blank == std::string_view::npos) break;
    line = line.substr(blank + 1);
  }
  return out;
}

int RoundToInt(double v, std::string_view what) {
  // The check also fails for NaN, because every comparison with NaN is false.
  const double r = std::nearbyint(v);
  if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
    throw DrawingConversionError(std::string(what) + ": " + FormatRealTrimmed(v) +
                                 " is out of range");
  return static_cast<int>(r);
}

// Values within 0.0001 below a half now round up too: 2.49995 gives 3.
int RoundUpToInt(double v, std::string_view what) { return RoundToInt(v + 0.0001, what); }

}  // namespace vek::dwg
