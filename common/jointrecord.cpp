/*
 * Holds, for each joint type drawn by a detail, a written table of its record's value names and of
 * the fields on its four lines, and parses each table once into a RecordTable. A record's values
 * run as the positions, then kTail, then the extras, then the closing groups in order; ValueIndex,
 * ValueOf and LkePlaceOf find a name's place in that run or on the lines. Positions, Extras and
 * Closing lay out values given by name in a table's order, throwing logic_error where a name is
 * unknown, given twice or missing. A malformed written table throws logic_error the first time any
 * lookup reaches Tables.
 */
#include "common/jointrecord.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace vek::jointrecord {
namespace {

// A table as written below: its names in blank-separated lists, the closing groups apart by ",".
struct Written {
  // Blank-separated value names that open the record's values, ahead of the shared kTail names.
  const char* positions;
  // Names that follow kTail in the record's values (ValueNames).
  const char* extras;
  // Closing groups apart by ","; each name must be new to the type's positions, extras, kTail and
  // the closing names before it.
  const char* closing;
  // Fields of the four lines, each "name" or "name=value", with at most one "|" where the closing
  // fields start; an empty string leaves that line without fields.
  const char* lines[4];
};

// The closing values of a member (its web welds' leg), of one with bearing ribs and the column's
// web (7 to 9), with the column's web (10, 17).
const char* const kWebLeg = "hw";
// Three closing groups (the web's leg, the ribs' four, the column's web); Closing takes each whole
// and lets groups be left off only from the end.
const char* const kRibsAndWeb = "hw, tr br lr hr, twC";
const char* const kColumnWeb = "hw, twC";

// Line lists shared by types laid out alike (1 and 2; 3 to 6; 8 and 9); a token with "=" gives its
// field a value name other than its own.
const char* const kLine12 = "tw1 u1.2=0 tf1 bf1 u1.5=0 u1.6=0 tf2 u1.8=0";
const char* const kLine12b = "b L bS=bf1 hp u2.5=0 tfS=tf1 t aTL aTR aBL aBR";
const char* const kKnee1 = "tw_V hw_V tf_V bf_V u1.5=0 u1.6=0 tf_S u1.8=0";
const char* const kKnee2 = "b L bS=bf_V h u2.5=0 u2.6=0 t ts bst aR aS aC";
const char* const kKneeExtras = "tw_V hw_V tf_V bf_V tf_S b ts bst aR aS aC H1";
const char* const kCleat1 = "u1.1=0 hL tL u1.4=0 tw_B u1.6=0 tf_B bf_B twU hU tU bU";
const char* const kCleat2 =
    "wF bS=bf_B h u2.4=0 u2.5=0 ts bst aT aB aF=0 aUL=0 aUR aLL=0 aLR";
const char* const kCleatExtras = "hL tL tw_B tf_B bf_B twU hU tU bU wF bst Lp aT aB aUR aLR bp";
const char* const kTwoPlates = "n1 d1 e1 g1 h1 n2 d2 e2 g2 h2 t1 b1 cL1 t2 b2 cL2 ts";
const char* const kTwoPlates3 = "n1 d1 dh1 g1 e1 n2 d2 dh2 g2 e2 | twC";
const char* const kBracket = "tp tb tr te ts tw r d hb p e bb";
const char* const kBracket1 = "tw hL tL twL twU hU tU bU=B";
const char* const kBase = "node bt h tf tw bf L t d Bf P";
const char* const kBase1 = "h tf tw B L t d Bf P dha";

// Names the converter computes from the values as edited, written on the lines beside the
// values: the holes of the bolts and anchors (dh, dh1, dh2, dha), the plates' lengths (L of 1 to
// 7 and 13, L1, L2), a bracket's thickest web and stiffener (tw, ts of 21), an angle's leg and
// thickness (a, ta from "ang"), a base 22 or 23's plate (B: the column's flange where the record
// does not close with a wider one) and the flange's width closing its line 2 beside a wider
// plate (bC).
const std::map<int, Written>& WrittenTables() {
  // Keyed by type code; Parsed checks each entry, so a closing name repeated, an empty or "0"
  // field name, or a field repeated across a type's lines throws there, naming the code.
  static const std::map<int, Written> tables = {
      {1, {"b hp L t angle cL", "tw1 tf1 bf1 tf2 aTL aTR aBL aBR", kWebLeg,
           {kLine12, kLine12b, "", ""}}},
      {2, {"n d e g b hp L t angle cL", "tw1 tf1 bf1 tf2 aTL aTR aBL aBR", "hw, hR",
           {kLine12, kLine12b, "n d dh g e | hR", ""}}},
      {3, {"n d e g t H1 b h cL ts", "tw_V hw_V tf_V bf_V tf_S bst aR aS aC", kWebLeg,
           {kKnee1, kKnee2, "n d dh g e H1", ""}}},
      {4, {"ang h ea t cL", kKneeExtras, kWebLeg, {kKnee1, kKnee2, "", "a ta ea H1"}}},
      {5, {"n d eb g ang h ea t cL", kKneeExtras, kWebLeg,
           {kKnee1, kKnee2, "n d dh g eb ea", "a ta H1"}}},
      {6, {"h H1 t cL", "tw_V hw_V tf_V bf_V tf_S b ts bst aR aS aC", kWebLeg,
           {kKnee1, kKnee2, "H1", ""}}},
      {7, {"n d e g hp angle t b cL ts", "hL tL tw_B tf_B bf_B hU tU bst aT aB aUR aLR",
           kRibsAndWeb,
           {"u1.1=0 hL tL u1.4=0 tw_B u1.6=0 tf_B bf_B u1.9=0 hU tU u1.12=0",
            "b L bS=bf_B hp u2.5=0 u2.6=0 t ts bst aT aB aF=0 aUL=0 aUR aLL=0 aLR",
            "n d dh g e | tr br lr hr twC", ""}}},
      {8, {"ang h e tp ts", kCleatExtras, kRibsAndWeb,
           {kCleat1, kCleat2, "", "a ta e tp Lp bp | tr br lr hr twC"}}},
      {9, {"n d eb gb ang h e tp ts", kCleatExtras, kRibsAndWeb,
           {kCleat1, kCleat2, "n d dh gb eb e tp", "a ta Lp bp | tr br lr hr twC"}}},
      {10, {kTwoPlates, "dC tC tw1 tf1 bf1 tw2 tf2 bf2 bst a1T a2T a1B a2B aLL aLR", kColumnWeb,
            {"u1.1=0 dC tC u1.4=0 tw1 u1.6=0 tf1 bf1 tw2 u1.10=0 tf2 bf2",
             "b1 L1 bS1=bf1 h1 u2.5=0 u2.6=0 t1 b2 L2 bS2=bf2 h2 u2.12=0 u2.13=0 t2 ts bst a1T "
             "a2T a1B a2B aLL aLR aFL=0 aFR=0",
             kTwoPlates3, ""}}},
      {13, {"n d e g hp angle t cL b dU ts",
            "tw_Lo hw_Lo tf_Lo bf_Lo tf_U1 tf_U2 a1 aBL a3 aBR bst", kWebLeg,
            {"tw_Lo hw_Lo tf_Lo bf_Lo u1.5=0 dU tf_U1 u1.8=0 u1.9=0 u1.10=0 tf_U2 u1.12=0",
             "b L bS=bf_Lo hp u2.5=0 u2.6=0 t ts bst a1 aBL a3 u2.13=0 aBR aP=aBR",
             "n d dh g e", ""}}},
      {17, {kTwoPlates, "tCB dC tC tw1 tf1 bf1 tw2 tf2 bf2 bst a1T a2T a1B a2B aLL aLR aUL aUR",
            kColumnWeb,
            {"u1.1=0 u1.2=0 tCB u1.4=0 tw1 u1.6=0 tf1 bf1 tw2 u1.10=0 tf2 bf2 u1.13=0 dC tC "
             "u1.16=0",
             "b1 L1 bS1=bf1 h1 u2.5=0 u2.6=0 t1 b2 L2 bS2=bf2 h2 u2.12=0 u2.13=0 t2 ts bst a1T "
             "a2T a1B a2B aUL aUR aFL=0 aFR=0 aLL aLR",
             kTwoPlates3, ""}}},
      {20, {kBracket, "hL tL twU hU tU B aUL aUR aS1 aS2 twL bL", kWebLeg,
            {kBracket1, "tp tb tr te gr=tw ts r d hb p e bb bL B",
             "aUL aUR aLL=0 aLR=0 aS1 aS2", ""}}},
      {21, {"tp tb tr te ts5 tw5 r d hb p e bb B tp2 tb2 tr2 te2 ts18 tw18 r2 d2 hb2 p2 e2 bb2",
            "hL tL twU hU tU aUL aUR aS twL bL", kWebLeg,
            {kBracket1, "tp tb tr te bL ts r d hb p e bb B",
             "tp2 tb2 tr2 te2 twP=tw u3.6=0 r2 d2 hb2 p2 e2 bb2",
             "aUL aUR aLL=0 aLR=0 u4.5=0 aS"}}},
      {22, {kBase, "c aL aR", "B", {kBase1, "aL aR c | bC", "", ""}}},
      {23, {kBase, "c aL aR", "B", {kBase1, "aL aR c | bC", "", ""}}},
      {24, {"node bt h tf tw bf L t d Bf P hs B", "ts g a aL aR", "",
            {"h tf tw bf L t d Bf P hs B dha ts g", "aL aR a", "", ""}}},
      {25, {"node bt h tf tw bf L t d Bf P HT B hg", "tc ge ec hc tt oc gf c aL aR", "nA",
            {"h tf tw bf L t d Bf P HT B hg dha", "tc ge ec hc tt oc gf", "aL aR c | nA", ""}}},
  };
  return tables;
}

// Splits at spaces only, skipping runs of them, so "a  b " gives {a, b}; a comma stays part of a
// name, so Groups cuts at commas first. The views point into `list`.
std::vector<std::string_view> Names(std::string_view list) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && list[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < list.size() && list[i] != ' ') ++i;
    if (i > start) out.push_back(list.substr(start, i - start));
  }
  return out;
}

// The groups of a closing list: blank-separated names, the groups apart by ",".
std::vector<std::vector<std::string_view>> Groups(std::string_view list) {
  std::vector<std::vector<std::string_view>> out;
  while (!list.empty()) {
    // Each comma ends a group and an empty group is dropped, so "hw, twC" gives {{hw}, {twC}} and
    // a trailing comma adds nothing.
    const std::size_t comma = list.find(',');
    std::vector<std::string_view> group = Names(list.substr(0, comma));
    if (!group.empty()) out.push_back(std::move(group));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return out;
}

RecordTable Parsed(int code, const Written& w) {
  const auto fail = [code](std::string_view what) {
    return std::logic_error("record table of type " + std::to_string(code) + ": " +
                            std::string(what));
  };
  RecordTable t;
  t.positions = Names(w.positions);
  t.extras = Names(w.extras);
  t.closing = Groups(w.closing);
  // Gathers every value name so that the closing names below are each checked against all of them
  // and against one another.
  std::set<std::string_view> values(t.positions.begin(), t.positions.end());
  values.insert(t.extras.begin(), t.extras.end());
  values.insert(kTail.begin(), kTail.end());
  for (const auto& group : t.closing)
    for (const std::string_view name : group)
      if (!values.insert(name).second) throw fail("value '" + std::string(name) + "' twice");
  std::set<std::string_view> fields;
  for (std::size_t i = 0; i < 4; ++i) {
    std::vector<LkeField>& line = t.lines[i];
    t.closingFrom[i] = std::string_view::npos;
    for (const std::string_view token : Names(w.lines[i])) {
      // "|" takes no field place: closingFrom is the count of fields before it, e.g. 5 for "n d dh
      // g e | hR".
      if (token == "|") {
        t.closingFrom[i] = line.size();
        continue;
      }
      // "bS=bf1" gives field bS taking value bf1, "u1.2=0" field u1.2 taking 0; a plain token is
      // its own value.
      const std::size_t eq = token.find('=');
      const LkeField f = eq == std::string_view::npos
                             ? LkeField{token, token}
                             : LkeField{token.substr(0, eq), token.substr(eq + 1)};
      // Rejects tokens such as "=x" and "x=", and a field named "0".
      if (f.name.empty() || f.value.empty() || f.name == "0")
        throw fail("field '" + std::string(token) + "'");
      // `fields` spans all four lines, so a field name may stand in only one place of a type's
      // lines.
      if (!fields.insert(f.name).second) throw fail("field '" + std::string(f.name) + "' twice");
      line.push_back(f);
    }
    // A line without "|" has no closing fields: closingFrom is its end (0 for an empty line).
    if (t.closingFrom[i] == std::string_view::npos) t.closingFrom[i] = line.size();
  }
  return t;
}

const std::map<int, RecordTable>& Tables() {
  // Built on the first call; if Parsed throws, the static stays uninitialised by the language's
  // rules and the next call parses again.
  static const std::map<int, RecordTable> tables = [] {
    std::map<int, RecordTable> out;
    for (const auto& [code, w] : WrittenTables()) out.emplace(code, Parsed(code, w));
    return out;
  }();
  return tables;
}

}  // namespace

// nullptr for a code with no written table, such as the types PositionCount lists itself.
const RecordTable* TableOf(int code) {
  const auto found = Tables().find(code);
  return found == Tables().end() ? nullptr : &found->second;
}

// Counts from 1, as LkePlace does; a field missing from kLkeHead throws out_of_range rather than
// giving a place.
int LkeHeadPlace(std::string_view field) {
  const auto at = std::find(kLkeHead.begin(), kLkeHead.end(), field);
  if (at == kLkeHead.end())
    throw std::out_of_range("the head line has no field '" + std::string(field) + "'");
  return static_cast<int>(at - kLkeHead.begin()) + 1;
}

// A tabled type counts its positions; the listed types without a table give their fixed count, and
// any other code 0.
std::size_t PositionCount(int code) {
  if (const RecordTable* t = TableOf(code)) return t->positions.size();
  // The types drawn by no detail: their dialogs' positions.
  static const std::map<int, std::size_t> kWithoutDetail = {{11, 7}, {12, 15}, {14, 10}, {15, 6},
                                                            {16, 5}, {18, 7},  {19, 15}};
  const auto found = kWithoutDetail.find(code);
  return found == kWithoutDetail.end() ? 0 : found->second;
}

// Positions, then the shared kTail, then the extras: the record's values before the closing ones;
// empty for a code with no table.
std::vector<std::string_view> ValueNames(int code) {
  const RecordTable* t = TableOf(code);
  if (!t) return {};
  std::vector<std::string_view> names = t->positions;
  names.insert(names.end(), kTail.begin(), kTail.end());
  names.insert(names.end(), t->extras.begin(), t->extras.end());
  return names;
}

// Flattened in group order, the order Closing lays them out in.
std::vector<std::string_view> ClosingNames(int code) {
  std::vector<std::string_view> names;
  if (const RecordTable* t = TableOf(code))
    for (const auto& group : t->closing) names.insert(names.end(), group.begin(), group.end());
  return names;
}

// Searches the whole run, closing names last, so type 2's closing hw has the index right after its
// last extra, aBR.
std::optional<std::size_t> ValueIndex(int code, std::string_view name) {
  std::vector<std::string_view> names = ValueNames(code);
  const std::vector<std::string_view> closing = ClosingNames(code);
  names.insert(names.end(), closing.begin(), closing.end());
  const auto at = std::find(names.begin(), names.end(), name);
  if (at == names.end()) return std::nullopt;
  return static_cast<std::size_t>(at - names.begin());
}

// Line and field both count from 1; a "|" takes no place, so fields after it count on from those
// before.
std::optional<LkePlace> LkePlaceOf(int code, std::string_view field) {
  const RecordTable* t = TableOf(code);
  if (!t) return std::nullopt;
  for (std::size_t line = 0; line < t->lines.size(); ++line) {
    const std::vector<LkeField>& fields = t->lines[line];
    const auto at = std::find_if(fields.begin(), fields.end(),
                                 [&](const LkeField& f) { return f.name == field; });
    if (at != fields.end())
      return LkePlace{static_cast<int>(line + 1), static_cast<int>(at - fields.begin()) + 1};
  }
  return std::nullopt;
}

// The type comes from the record itself; an unknown name throws out_of_range naming the type, and
// a known one is read at its index in r.Values.
const std::string& ValueOf(const TConjunction& r, std::string_view name) {
  const int code = JointTypeCode(r);
  const std::optional<std::size_t> i = ValueIndex(code, name);
  if (!i)
    throw std::out_of_range("type " + std::to_string(code) + " has no value '" +
                            std::string(name) + "'");
  return r.Values.at(*i);
}

namespace {

std::logic_error Failed(int code, std::string_view name, const char* what) {
  return std::logic_error("type " + std::to_string(code) + ": '" + std::string(name) + "' " +
                          what);
}

const RecordTable& TableFor(int code) {
  const RecordTable* table = TableOf(code);
  if (!table) throw std::logic_error("no record table of type " + std::to_string(code));
  return *table;
}

// The values given by name in the places of `names` (none where not given).
std::vector<const std::string*> Placed(int code, const std::vector<std::string_view>& names,
                                       const Named& values) {
  // The slots point into `values`, so the result is only usable while `values` lives.
  std::vector<const std::string*> at(names.size(), nullptr);
  for (const auto& [name, value] : values) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) throw Failed(code, name, "is not in the list");
    const std::string*& slot = at[static_cast<std::size_t>(found - names.begin())];
    if (slot) throw Failed(code, name, "given twice");
    slot = &value;
  }
  return at;
}

std::vector<std::string> Laid(int code, const std::vector<std::string_view>& names,
                              const Named& values) {
  // Every name in `names` must be given; the values come out in the list's order whatever order
  // `values` holds them in.
  const std::vector<const std::string*> at = Placed(code, names, values);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!at[i]) throw Failed(code, names[i], "not given");
    out.push_back(*at[i]);
  }
  return out;
}

}  // namespace

std::vector<std::string> Positions(int code, const Named& values) {
  return Laid(code, TableFor(code).positions, values);
}

std::vector<std::string> Extras(int code, const Named& values) {
  return Laid(code, TableFor(code).extras, values);
}

// Groups are all or nothing and may be left off only from the end: for type 7's "hw, tr br lr hr,
// twC", giving hw and the four rib values returns five strings, giving twC without the ribs
// throws, and giving tr alone throws as given in part.
std::vector<std::string> Closing(int code, const Named& values) {
  const RecordTable& table = TableFor(code);
  const std::vector<std::string_view> names = ClosingNames(code);
  const std::vector<const std::string*> at = Placed(code, names, values);
  std::vector<std::string> out;
  std::size_t i = 0;
  bool ended = false;  // a group before was not given
  for (const auto& group : table.closing) {
    std::size_t given = 0;
    for (std::size_t j = 0; j < group.size(); ++j) given += at[i + j] ? 1 : 0;
    if (given > 0 && (ended || given < group.size()))
      throw Failed(code, group.front(),
                   ended ? "given without the closing values before it" : "given in part");
    // Once a group is missing, every later group must be missing too.
    ended = ended || given == 0;
    for (std::size_t j = 0; j < group.size(); ++j, ++i)
      if (at[i]) out.push_back(*at[i]);
  }
  return out;
}

}  // namespace vek::jointrecord
