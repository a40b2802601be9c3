#include "common/jointrecord.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace vek::jointrecord {
namespace {

// A table as written below: its names in blank-separated lists.
struct Written {
  const char* positions;
  const char* extras;
  const char* lines[4];
};

const char* const kLine12 = "tw1 0 tf1 bf1 0 0 tf2 0";
const char* const kLine12b = "b L bf1 hp 0 tf1 t aTL aTR aBL aBR";
const char* const kKnee1 = "tw_V hw_V tf_V bf_V 0 0 tf_S 0";
const char* const kKnee2 = "b L bf_V h 0 0 t ts bst aR aS aC";
const char* const kKneeExtras = "tw_V hw_V tf_V bf_V tf_S b ts bst aR aS aC H1";
const char* const kCleat1 = "0 hL tL 0 tw_B 0 tf_B bf_B twU hU tU bU";
const char* const kCleat2 = "wF bf_B h 0 0 ts bst aT aB 0 0 aUR 0 aLR";
const char* const kCleatExtras = "hL tL tw_B tf_B bf_B twU hU tU bU wF bst Lp aT aB aUR aLR bp";
const char* const kTwoPlates = "n1 d1 e1 g1 h1 n2 d2 e2 g2 h2 t1 b1 cL1 t2 b2 cL2 ts";
const char* const kTwoPlates3 = "n1 d1 dh1 g1 e1 n2 d2 dh2 g2 e2";
const char* const kBracket = "tp tb tr te ts tw r d hb p e bb";
const char* const kBase = "node bt h tf tw bf L t d Bf P";

// Names the converter computes from the values as edited, written on the lines beside the
// values: the holes of the bolts and anchors (dh, dh1, dh2, dha), the plates' lengths (L of 1 to
// 7 and 13, L1, L2), a bracket's thickest web and stiffener (tw, ts of 21), an angle's leg and
// thickness (a, ta from "ang"), a base 22 or 23's plate (B).
const std::map<int, Written>& WrittenTables() {
  static const std::map<int, Written> tables = {
      {1, {"b hp L t angle cL", "tw1 tf1 bf1 tf2 aTL aTR aBL aBR", {kLine12, kLine12b, "", ""}}},
      {2, {"n d e g b hp L t angle cL", "tw1 tf1 bf1 tf2 aTL aTR aBL aBR",
           {kLine12, kLine12b, "n d dh g e", ""}}},
      {3, {"n d e g t H1 b h cL ts", "tw_V hw_V tf_V bf_V tf_S bst aR aS aC",
           {kKnee1, kKnee2, "n d dh g e H1", ""}}},
      {4, {"ang h ea t cL", kKneeExtras, {kKnee1, kKnee2, "", "a ta ea H1"}}},
      {5, {"n d eb g ang h ea t cL", kKneeExtras,
           {kKnee1, kKnee2, "n d dh g eb ea", "a ta H1"}}},
      {6, {"h H1 t cL", "tw_V hw_V tf_V bf_V tf_S b ts bst aR aS aC", {kKnee1, kKnee2, "H1", ""}}},
      {7, {"n d e g hp angle t b cL ts", "hL tL tw_B tf_B bf_B hU tU bst aT aB aUR aLR",
           {"0 hL tL 0 tw_B 0 tf_B bf_B 0 hU tU 0", "b L bf_B hp 0 0 t ts bst aT aB 0 0 aUR 0 aLR",
            "n d dh g e", ""}}},
      {8, {"ang h e tp ts", kCleatExtras, {kCleat1, kCleat2, "", "a ta e tp Lp bp"}}},
      {9, {"n d eb gb ang h e tp ts", kCleatExtras,
           {kCleat1, kCleat2, "n d dh gb eb e tp", "a ta Lp bp"}}},
      {10, {kTwoPlates, "dC tC tw1 tf1 bf1 tw2 tf2 bf2 bst a1T a2T a1B a2B aLL aLR",
            {"0 dC tC 0 tw1 0 tf1 bf1 tw2 0 tf2 bf2",
             "b1 L1 bf1 h1 0 0 t1 b2 L2 bf2 h2 0 0 t2 ts bst a1T a2T a1B a2B aLL aLR 0 0",
             kTwoPlates3, ""}}},
      {13, {"n d e g hp angle t cL b dU ts",
            "tw_Lo hw_Lo tf_Lo bf_Lo tf_U1 tf_U2 a1 aBL a3 aBR bst",
            {"tw_Lo hw_Lo tf_Lo bf_Lo 0 dU tf_U1 0 0 0 tf_U2 0",
             "b L bf_Lo hp 0 0 t ts bst a1 aBL a3 0 aBR aBR", "n d dh g e", ""}}},
      {17, {kTwoPlates, "tCB dC tC tw1 tf1 bf1 tw2 tf2 bf2 bst a1T a2T a1B a2B aLL aLR aUL aUR",
            {"0 0 tCB 0 tw1 0 tf1 bf1 tw2 0 tf2 bf2 0 dC tC 0",
             "b1 L1 bf1 h1 0 0 t1 b2 L2 bf2 h2 0 0 t2 ts bst a1T a2T a1B a2B aUL aUR 0 0 aLL aLR",
             kTwoPlates3, ""}}},
      {20, {kBracket, "hL tL twU hU tU B aUL aUR aS1 aS2 twL bL",
            {"tw hL tL twL twU hU tU B", "tp tb tr te tw ts r d hb p e bb bL B",
             "aUL aUR 0 0 aS1 aS2", ""}}},
      {21, {"tp tb tr te ts5 tw5 r d hb p e bb B tp2 tb2 tr2 te2 ts18 tw18 r2 d2 hb2 p2 e2 bb2",
            "hL tL twU hU tU aUL aUR aS twL bL",
            {"tw hL tL twL twU hU tU B", "tp tb tr te bL ts r d hb p e bb B",
             "tp2 tb2 tr2 te2 tw 0 r2 d2 hb2 p2 e2 bb2", "aUL aUR 0 0 0 aS"}}},
      {22, {kBase, "c aL aR", {"h tf tw B L t d Bf P dha", "aL aR c", "", ""}}},
      {23, {kBase, "c aL aR", {"h tf tw B L t d Bf P dha", "aL aR c", "", ""}}},
      {24, {"node bt h tf tw bf L t d Bf P hs B", "ts g a aL aR",
            {"h tf tw bf L t d Bf P hs B dha ts g", "aL aR a", "", ""}}},
      {25, {"node bt h tf tw bf L t d Bf P HT B hg", "tc ge ec hc tt oc gf c aL aR",
            {"h tf tw bf L t d Bf P HT B hg dha", "tc ge ec hc tt oc gf", "aL aR c", ""}}},
  };
  return tables;
}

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

const std::map<int, RecordTable>& Tables() {
  static const std::map<int, RecordTable> tables = [] {
    std::map<int, RecordTable> out;
    for (const auto& [code, w] : WrittenTables()) {
      RecordTable& t = out[code];
      t.positions = Names(w.positions);
      t.extras = Names(w.extras);
      for (std::size_t i = 0; i < 4; ++i) t.lines[i] = Names(w.lines[i]);
    }
    return out;
  }();
  return tables;
}

}  // namespace

const RecordTable* TableOf(int code) {
  const auto found = Tables().find(code);
  return found == Tables().end() ? nullptr : &found->second;
}

std::vector<std::string_view> ValueNames(int code) {
  const RecordTable* t = TableOf(code);
  if (!t) return {};
  std::vector<std::string_view> names = t->positions;
  names.insert(names.end(), kTail.begin(), kTail.end());
  names.insert(names.end(), t->extras.begin(), t->extras.end());
  return names;
}

std::optional<std::size_t> ValueIndex(int code, std::string_view name) {
  const std::vector<std::string_view> names = ValueNames(code);
  const auto at = std::find(names.begin(), names.end(), name);
  if (at == names.end()) return std::nullopt;
  return static_cast<std::size_t>(at - names.begin());
}

std::optional<LkePlace> LkePlaceOf(int code, std::string_view name) {
  const RecordTable* t = TableOf(code);
  if (!t || name == "0") return std::nullopt;
  for (std::size_t line = 0; line < t->lines.size(); ++line) {
    const std::vector<std::string_view>& names = t->lines[line];
    const auto at = std::find(names.begin(), names.end(), name);
    if (at != names.end())
      return LkePlace{static_cast<int>(line + 1), static_cast<int>(at - names.begin()) + 1};
  }
  return std::nullopt;
}

const std::string& ValueOf(const TConjunction& r, std::string_view name) {
  const int code = JointTypeCode(r);
  const std::optional<std::size_t> i = ValueIndex(code, name);
  if (!i)
    throw std::out_of_range("type " + std::to_string(code) + " has no value '" +
                            std::string(name) + "'");
  return r.Values.at(*i);
}

namespace {

std::vector<std::string> Laid(int code, const std::vector<std::string_view> RecordTable::*list,
                              const Named& values) {
  const RecordTable* table = TableOf(code);
  if (!table) throw std::logic_error("no record table of type " + std::to_string(code));
  const std::vector<std::string_view>& names = table->*list;
  const auto fail = [&](std::string_view name, const char* what) {
    return std::logic_error("type " + std::to_string(code) + ": '" + std::string(name) + "' " +
                            what);
  };
  std::vector<const std::string*> at(names.size(), nullptr);
  for (const auto& [name, value] : values) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) throw fail(name, "is not in the list");
    const std::string*& slot = at[static_cast<std::size_t>(found - names.begin())];
    if (slot) throw fail(name, "given twice");
    slot = &value;
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!at[i]) throw fail(names[i], "not given");
    out.push_back(*at[i]);
  }
  return out;
}

}  // namespace

std::vector<std::string> Positions(int code, const Named& values) {
  return Laid(code, &RecordTable::positions, values);
}

std::vector<std::string> Extras(int code, const Named& values) {
  return Laid(code, &RecordTable::extras, values);
}

}  // namespace vek::jointrecord
