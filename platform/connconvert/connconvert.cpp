#include "platform/connconvert/connconvert.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "common/boltweld.h"
#include "common/connresults.h"
#include "common/idtext.h"
#include "common/jointrecord.h"
#include "common/realformat.h"
#include "common/textfile.h"

namespace vek::connconvert {
namespace {

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// Why a record is left out of the drawing, as a tagged part the host says in the user's language
// (TaggedPart).
struct Skip {
  std::string reason;
};
// The drawing's own reasons: no detail for the type, values missing, a value that does not read
// (%1 the value).
constexpr std::int32_t kTextNoDetail = 18668;
constexpr std::int32_t kTextValuesMissing = 18669;
constexpr std::int32_t kTextUnreadableValue = 18670;
Skip Unreadable(const std::string& value) {
  return Skip{TaggedPart(kTextUnreadableValue, {value})};
}

}  // namespace

std::optional<long long> ReadValue(const std::string& text) {
  const std::string t = Trim(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  std::string digits;
  bool mark = false, any = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits += t[i];
      any = true;
    } else if ((t[i] == '.' || t[i] == ',') && !mark) {
      digits += '.';
      mark = true;
    } else {
      return std::nullopt;
    }
  }
  if (!any || digits.size() > 30) return std::nullopt;
  // Read as the files are written, whatever the user's locale.
  const std::optional<double> read = ParseReal(digits);
  if (!read || *read > 1e15) return std::nullopt;
  const double v = *read;
  const double r = std::nearbyint(negative ? -v : v);
  return static_cast<long long>(r);
}

std::optional<AngleSize> ReadAngle(const std::string& text) {
  std::string t = Trim(text);
  if (!t.empty() && (t[0] == 'L' || t[0] == 'l')) t.erase(0, 1);
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= t.size(); ++i)
    if (i == t.size() || t[i] == 'x' || t[i] == 'X') {
      parts.push_back(t.substr(start, i - start));
      start = i + 1;
    }
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
  for (const std::string& p : parts)
    if (p.empty() || p.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  if (parts.size() == 3 && parts[0] != parts[1]) return std::nullopt;
  const auto a = ReadValue(parts[0]), th = ReadValue(parts.back());
  if (!a || !th) return std::nullopt;
  return AngleSize{*a, *th};
}

namespace {

// A record as the drawing reads it: its node and code, the lines of its sizes, its welds' legs,
// the calculation's status and k.
struct Written {
  int node, code;
  std::vector<std::string> lines;
  long long hf, hf0;
  long long status = 0, k1000 = 0;  // the calculation's status and k in thousandths
  long long hfWeb = 0;              // the web welds' own leg (0: hf for flanges and web)
};

// The values of an older record completed with the zeros (or sizes) of the values it came
// without.
std::vector<std::string> CompletedValues(int code, const std::vector<std::string>& names,
                                         std::vector<std::string> values) {
  // The stiffener width closing a type-13 record came later: a file without it draws the
  // stiffeners without their row.
  if (code == 13 && values.size() + 1 == names.size()) values.push_back("0");
  // So did the lower column's web and flange width closing a bracket's record: without them
  // the bracket's stiffeners and plan take the bracket's web and width.
  if ((code == 20 || code == 21) && values.size() + 2 == names.size())
    values.insert(values.end(), {"0", "0"});
  // And the flange plates' width closing a cleat record: without it they are as wide as long.
  if ((code == 8 || code == 9) && values.size() + 1 == names.size())
    values.push_back(values[static_cast<std::size_t>(
        std::find(names.begin(), names.end(), "Lp") - names.begin())]);
  return values;
}

long long ValueAt(const std::vector<std::string>& values, std::size_t i) {
  const auto x = ReadValue(values[i]);
  if (!x) throw Unreadable(values[i]);
  return *x;
}

// The closing values a record carries after its named values (common/jointrecord.h), whole
// groups in order: a member's must read, a base's are read as far as they read as numbers (its
// reason follows them).
std::map<std::string, long long> ClosingValues(int code, std::size_t named,
                                               const std::vector<std::string>& values) {
  std::map<std::string, long long> v;
  std::size_t i = named;
  for (const std::vector<std::string_view>& group : jointrecord::TableOf(code)->closing) {
    if (values.size() < i + group.size()) break;
    std::vector<long long> read;
    for (std::size_t j = 0; j < group.size(); ++j) {
      const auto x = ReadValue(values[i + j]);
      if (!x && code < 22) throw Unreadable(values[i + j]);
      if (!x) break;
      read.push_back(*x);
    }
    if (read.size() < group.size()) break;
    for (std::size_t j = 0; j < group.size(); ++j) v[std::string(group[j])] = read[j];
    i += group.size();
  }
  // A base with traverses has four anchors or eight (two rows at each end).
  if (const auto n = v.find("nA"); n != v.end() && n->second != 4 && n->second != 8)
    throw Unreadable(values[named]);
  return v;
}

// The named and the closing values (an angle "LaxT" gives its a and ta), with what follows from
// the inputs as edited: the holes of the bolts and anchors, the plates' lengths, a bracket's
// thickest web and stiffener, a base's plate.
std::map<std::string, long long> NamedValues(int code, const std::vector<std::string>& names,
                                             const std::vector<std::string>& values,
                                             const std::map<std::string, long long>& closing) {
  std::map<std::string, long long> v = closing;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "k") continue;
    if (names[i] == "ang") {
      const auto a = ReadAngle(values[i]);
      if (!a) throw Unreadable(values[i]);
      v["a"] = a->a;
      v["ta"] = a->t;
      continue;
    }
    v[names[i]] = ValueAt(values, i);
  }
  if (v.count("d")) v["dh"] = BoltHole(v["d"]);
  if (v.count("d1")) v["dh1"] = BoltHole(v["d1"]);
  if (v.count("d2")) v["dh2"] = BoltHole(v["d2"]);
  if (code >= 22) v["dha"] = AnchorHole(v["d"]);
  if (code <= 7 || code == 13) {
    const long long depth = v.count("hp") ? v["hp"] : v["h"];
    if (v.count("cL")) v["L"] = depth + 2 * v["cL"];
  }
  if (code == 10 || code == 17) {
    v["L1"] = v["h1"] + 2 * v["cL1"];
    v["L2"] = v["h2"] + 2 * v["cL2"];
  }
  if (code == 21) {
    v["tw"] = std::max(v["tw5"], v["tw18"]);
    v["ts"] = std::max(v["ts5"], v["ts18"]);
  }
  // The plate of a base 22 or 23: the column's flange wide, or as wide as its record closes
  // with, its line 2 then closing with the flange's width.
  if (code == 22 || code == 23) {
    if (closing.count("B"))
      v["bC"] = v["bf"];
    else
      v["B"] = v["bf"];
  }
  // Four anchors, what a base 25 without a count has, are not written.
  if (closing.count("nA") && closing.at("nA") == 4) v.erase("nA");
  return v;
}

// One member connection or base as the drawing reads it; throws Skip for one it leaves out.
Written WrittenRecord(const TConjunction& r, int code) {
  // The type's field table (common/jointrecord.h): the names of its values, its data lines.
  const jointrecord::RecordTable* table = jointrecord::TableOf(code);
  if (!table) throw Skip{TaggedPart(kTextNoDetail)};
  std::vector<std::string> names;
  for (const std::string_view name : jointrecord::ValueNames(code)) names.emplace_back(name);
  const std::vector<std::string> values = CompletedValues(code, names, r.Values);
  // A record the calculation refused carries no sizes: it is left out for the reason the
  // calculation gave (a member connection's text line), before any size is missed.
  const std::size_t tail = table->positions.size();
  if (values.size() > tail && ReadValue(values[tail]) == 2)
    throw Skip{TaggedRefusal(r.Group == 1 ? std::string_view(r.Text) : std::string_view())};
  if (values.size() < names.size()) throw Skip{TaggedPart(kTextValuesMissing)};
  const std::map<std::string, long long> closing = ClosingValues(code, names.size(), values);
  const long long status = ValueAt(values, tail);
  const std::map<std::string, long long> v = NamedValues(code, names, values, closing);
  const auto hw = v.find("hw");
  Written w{r.Node, code, {}, v.at("hf"), v.at("hf0"), status, 0,
            hw != v.end() && hw->second != v.at("hf") ? hw->second : 0};
  if (const auto k = ParseReal(Trim(r.Values[tail + 1])); k && std::isfinite(*k))
    w.k1000 = std::llround(std::clamp(*k, 0.0, 1e6) * 1000);
  for (std::size_t i = 0; i < table->lines.size(); ++i) {
    const std::vector<jointrecord::LkeField>& line = table->lines[i];
    std::string text;
    for (std::size_t j = 0; j < line.size(); ++j) {
      const std::string_view value = line[j].value;
      const auto x = v.find(std::string(value));
      // A closing field the record has no value for ends its line.
      if (j >= table->closingFrom[i] && x == v.end()) break;
      if (!text.empty()) text += ' ';
      text += value == "0" ? "0" : std::to_string(v.at(std::string(value)));
    }
    w.lines.push_back(text);
  }
  return w;
}

// The file: its head with the weld legs of the first record and the largest, the count, then
// each record.
std::string LkeText(const std::vector<Written>& out) {
  long long w2 = 0;
  for (const Written& w : out) w2 = std::max({w2, w.hf, w.hfWeb});
  const long long w1 = out.empty() ? 0 : out.front().hf0;
  TextFileWriter file;
  file.Line("VEK - SO LIEU VE LIEN KET");
  file.Line(std::to_string(w1) + " " + std::to_string(w2) + " 0 0 0 0 0 0");
  file.Line("SO LIEN KET");
  file.Line(std::to_string(out.size()));
  long long mark = 0;
  for (const Written& w : out) {
    // The head (jointrecord::kLkeHead): the connection's own weld leg (of the flanges), its status
    // and k x 1000, so that each detail labels its own weld and flags a joint that did not pass;
    // the web welds' leg closing it where it differs.
    const std::map<std::string_view, long long> head = {
        {"node", w.node}, {"code", w.code},       {"mark", ++mark},   {"hf", w.hf},
        {"status", w.status}, {"k1000", w.k1000}, {"hfWeb", w.hfWeb}};
    std::string text;
    for (const std::string_view field : jointrecord::kLkeHead) {
      const long long value = head.at(field);
      if (field == "hfWeb" && value <= 0) break;
      if (!text.empty()) text += ' ';
      text += std::to_string(value);
    }
    file.Line(text);
    for (const std::string& line : w.lines) file.Line(line);
  }
  return file.Bytes();
}

}  // namespace

std::string LkeBytes(const TReadDataConjunction& results, std::vector<std::string>& leftOut) {
  std::vector<Written> out;
  for (const TConjunction& r : results.Records) {
    if (r.Kind != 0) continue;
    const int code = JointTypeCode(r);
    try {
      out.push_back(WrittenRecord(r, code));
    } catch (const Skip& s) {
      leftOut.push_back(std::to_string(r.Node) + " (" + std::to_string(code) + ": " + s.reason +
                        ")");
    }
  }
  return LkeText(out);
}

}  // namespace vek::connconvert
