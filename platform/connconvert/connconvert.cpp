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

// What some records carry after their named values (an older record has none of it).
struct RecordTail {
  std::optional<long long> webLeg, columnWeb, rowDepth;
  std::vector<long long> ribs;
  long long anchors = 4;
  std::optional<long long> plateWidth;
};

RecordTail TailOf(int code, std::size_t named, const std::vector<std::string>& values) {
  RecordTail t;
  // A member whose web welds have a leg of their own closes its record with it; an older
  // record has one leg for both.
  if (code < 22 && values.size() > named) t.webLeg = ValueAt(values, named);
  // A stepped column's joint whose upper flanges stand on bearing ribs closes its record,
  // after the web leg, with the ribs' t b l h_r; the drawing reads them closing line 3 (type
  // 7) or 4 (types 8, 9).
  const bool stepped = code == 7 || code == 8 || code == 9;
  if (stepped && values.size() >= named + 5)
    for (std::size_t i = named + 1; i < named + 5; ++i) t.ribs.push_back(ValueAt(values, i));
  // The web of the column that the stiffeners of 7 to 10 and 17 are welded to closes their
  // record (that of 7 to 9 after its ribs, zeros where it has none); the drawing reads it
  // after the ribs of a 7 (closing line 3) and of an 8 or 9 (line 4), and after the bolts of a
  // 10 or 17 (line 3).
  const std::size_t webAt = named + (stepped ? 5 : 1);
  if ((stepped || code == 10 || code == 17) && values.size() > webAt)
    t.columnWeb = ValueAt(values, webAt);
  // A splice (type 2) where the design steps closes its record, after the web leg, with the
  // depth its bolt rows are set on (the shallower member's); the drawing reads it closing
  // line 3. A record of one depth has none.
  if (code == 2 && values.size() >= named + 2) t.rowDepth = ValueAt(values, named + 1);
  // A base 22 or 23 whose plate is wider than the column's flange (its anchors' holes need it)
  // closes its record with the plate's width; a record whose reason follows has none.
  if ((code == 22 || code == 23) && values.size() > named)
    if (const auto width = ReadValue(values[named])) t.plateWidth = *width;
  // A base with traverses on other than four anchors (eight: two rows at each end) closes its
  // record with their count; a record whose reason follows has four.
  if (code == 25 && values.size() > named) {
    const std::string& count = values[named];
    if (const auto n = ReadValue(count)) {
      if (*n != 4 && *n != 8) throw Unreadable(count);
      t.anchors = *n;
    }
  }
  return t;
}

// The named values (an angle "LaxT" gives its a and ta), with what follows from the inputs as
// edited: the holes of the bolts and anchors, the plates' lengths, a bracket's thickest web
// and stiffener.
std::map<std::string, long long> NamedValues(int code, const std::vector<std::string>& names,
                                             const std::vector<std::string>& values) {
  std::map<std::string, long long> v;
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
  const RecordTail more = TailOf(code, names.size(), values);
  const long long status = ValueAt(values, tail);
  std::map<std::string, long long> v = NamedValues(code, names, values);
  // The plate of a base 22 or 23: the column's flange wide, or as wide as its record closes with.
  if (code == 22 || code == 23) v["B"] = more.plateWidth.value_or(v["bf"]);
  Written w{r.Node, code, {}, v["hf"], v["hf0"], status, 0,
            more.webLeg && *more.webLeg != v["hf"] ? *more.webLeg : 0};
  if (const auto k = ParseReal(Trim(r.Values[tail + 1])); k && std::isfinite(*k))
    w.k1000 = std::llround(std::clamp(*k, 0.0, 1e6) * 1000);
  for (const std::vector<std::string_view>& line : table->lines) {
    std::string text;
    for (const std::string_view name : line) {
      if (!text.empty()) text += ' ';
      text += name == "0" ? "0" : std::to_string(v.at(std::string(name)));
    }
    w.lines.push_back(text);
  }
  if (more.anchors != 4) w.lines[2] += " " + std::to_string(more.anchors);
  for (const long long x : more.ribs) w.lines[code == 7 ? 2 : 3] += " " + std::to_string(x);
  if (more.columnWeb)
    w.lines[code == 8 || code == 9 ? 3 : 2] += " " + std::to_string(*more.columnWeb);
  if (more.rowDepth) w.lines[2] += " " + std::to_string(*more.rowDepth);
  // A base's plate wider than the column's flange: line 1 gives the plate, line 2 closes with
  // the flange's width.
  if (more.plateWidth) w.lines[1] += " " + std::to_string(v["bf"]);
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
  int mark = 0;
  for (const Written& w : out) {
    // The head: node, code, mark, then the connection's own weld leg (of the flanges), its status
    // and k x 1000, so that each detail labels its own weld and flags a joint that did not pass;
    // then the web welds' leg where it differs.
    file.Line(std::to_string(w.node) + " " + std::to_string(w.code) + " " + std::to_string(++mark) +
              " " + std::to_string(w.hf) + " " + std::to_string(w.status) + " " +
              std::to_string(w.k1000) + (w.hfWeb > 0 ? " " + std::to_string(w.hfWeb) : ""));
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
