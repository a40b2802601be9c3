#include "frameinvariants.h"

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>

#include "common/jointrecord.h"
#include "tests/support/sheetcheck.h"

namespace vek::framegen {

namespace fs = std::filesystem;

const std::vector<std::string>& InvariantNames() {
  static const std::vector<std::string> names = {
      "exit-status", "case-lines", "sections", "displacements", "ratios",  "more-passes",
      "mirror",      "column-steps", "joints", "anchors",       "flange-bolts", "stiffeners",
      "chord-stiffeners", "stiffener-bolts", "texts", "rerun"};
  return names;
}

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream o;
  o << in.rdbuf();
  return o.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The run log's words (it is written in the language of the run; Vietnamese by default).
const char* kAccepted = "K\xe1\xba\xbft c\xe1\xba\xa5u tho\xe1\xba\xa3 m\xc3\xa3n";  // "Kết cấu thoả mãn"
const char* kPaired = "c\xe1\xba\xb7p ph\xe1\xba\xa7n t\xe1\xbb\xad \xc4\x91\xe1\xbb\x91i x\xe1\xbb\xa9ng";  // "cặp phần tử đối xứng"

// A bar's two ends in ".tdt": depth, width, web, flange (mm).
struct Section {
  int h = 0, b = 0, tw = 0, tf = 0;
  bool operator==(const Section&) const = default;
  double Area() const { return 2.0 * b * tf + (h - 2.0 * tf) * tw; }  // mm2
};
using Sections = std::map<int, std::pair<Section, Section>>;

Sections ReadTdt(const fs::path& p) {
  Sections out;
  int bar = 0;
  bool first = true;
  for (const std::string& l : Lines(ReadAll(p))) {
    std::istringstream in(l);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    Section s;
    if (t.size() == 6 && l[0] != ' ') {
      bar = std::atoi(t[0].c_str());
      s = {std::atoi(t[1].c_str()), std::atoi(t[2].c_str()), std::atoi(t[3].c_str()),
           std::atoi(t[4].c_str())};
      out[bar].first = s;
      first = true;
    } else if (t.size() == 5 && bar) {
      s = {std::atoi(t[0].c_str()), std::atoi(t[1].c_str()), std::atoi(t[2].c_str()),
           std::atoi(t[3].c_str())};
      out[bar].second = s;
      first = false;
    }
  }
  (void)first;
  return out;
}

// The steel of a design (t): each bar's mean area over its length, 7.85 t/m3.
double Steel(const Sections& s, const Layout& layout) {
  double t = 0;
  for (const auto& [bar, ends] : s)
    if (bar >= 1 && bar <= static_cast<int>(layout.barLength.size()))
      t += (ends.first.Area() + ends.second.Area()) / 2 * 1e-6 * layout.barLength[bar - 1] * 7.85;
  return t;
}

// The combination lists of a result file ("1,2,4." at a line's end).
std::set<int> CasesInCombinations(const std::string& text) {
  std::set<int> out;
  static const std::regex list(R"((^|\s)(\d+(,\d+)*)\.\s*$)");
  for (const std::string& l : Lines(text)) {
    std::smatch m;
    if (!std::regex_search(l, m, list)) continue;
    std::istringstream in(m[2].str());
    for (std::string v; std::getline(in, v, ',');) out.insert(std::atoi(v.c_str()));
  }
  return out;
}

// The largest |Dx| and |Dy| of ".thc" (cm).
std::pair<double, double> LargestDisplacements(const std::string& thc) {
  double scale = 100, dx = 0, dy = 0;
  int row = 0;  // 1: the Dx rows of a node, 2: Dy, 0: others
  for (const std::string& l : Lines(thc)) {
    std::istringstream in(l);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    if (t.size() >= 3 && t[0] == "nut" && t[1] == "TH") scale = t[2] == "cm" ? 1 : t[2] == "mm" ? 0.1 : 100;
    if (t.empty()) continue;
    std::size_t at = 0;
    if (t[0] == "Dx") row = 1, at = 1;
    else if (t[0] == "Dy") row = 2, at = 1;
    else if (t[0] == "Rz" || l[0] != ' ') row = 0;
    if (row == 0 || t.size() < at + 2) continue;
    dx = std::max(dx, std::abs(std::atof(t[at].c_str())) * scale);
    dy = std::max(dy, std::abs(std::atof(t[at + 1].c_str())) * scale);
  }
  return {dx, dy};
}


// ---- The sections analysed: the last ".S2K" ----

// An I section of ".S2K" (mm): depth, flange width, flange and web thickness.
struct ISection {
  double h = 0, b = 0, tf = 0, tw = 0;
};
struct S2kElement {
  int i = 0, j = 0;
  std::string section;
};
struct S2k {
  std::map<std::string, ISection> sections;
  std::map<std::string, std::pair<std::string, std::string>> tapered;  // its end sections
  std::map<int, S2kElement> elements;
};

// The value of "KEY=" in a line, up to the next blank ("" when the line has none).
std::string KeyValue(const std::string& line, const std::string& key) {
  const auto at = line.find(key);
  if (at == std::string::npos) return {};
  const auto from = at + key.size();
  return line.substr(from, line.find_first_of(" \t", from) - from);
}

S2k ReadS2k(const fs::path& p) {
  S2k out;
  double toMm = 1000;
  std::string part, lastTapered;
  for (const std::string& l : Lines(ReadAll(p))) {
    if (!l.empty() && l[0] != ' ' && l[0] != ';') {
      part = l;
      while (!part.empty() && part.back() == ' ') part.pop_back();
      continue;
    }
    if (part == "SYSTEM") {
      std::string unit = KeyValue(l, "LENGTH=");
      for (char& ch : unit) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (!unit.empty()) toMm = unit == "CM" ? 10 : unit == "MM" ? 1 : 1000;
    } else if (part == "FRAME SECTION") {
      const std::string name = KeyValue(l, "NAME=");
      if (!name.empty() && KeyValue(l, "TYPE=") == "NONPR") {
        lastTapered = name;
      } else if (!name.empty()) {
        std::vector<double> t;
        std::istringstream in(KeyValue(l, " T="));
        for (std::string v; std::getline(in, v, ',');) t.push_back(std::atof(v.c_str()) * toMm);
        if (t.size() >= 4) out.sections[name] = {t[0], t[1], t[2], t[3]};
      } else if (!lastTapered.empty() && !KeyValue(l, "SEC=").empty()) {
        const std::string ends = KeyValue(l, "SEC=");
        const auto comma = ends.find(',');
        out.tapered[lastTapered] = {ends.substr(0, comma), ends.substr(comma + 1)};
        lastTapered.clear();
      }
    } else if (part == "FRAME") {
      std::istringstream in(l);
      int n = 0;
      if (!(in >> n)) continue;
      const std::string j = KeyValue(l, "J=");
      const auto comma = j.find(',');
      if (comma == std::string::npos) continue;
      out.elements[n] = {std::atoi(j.substr(0, comma).c_str()),
                         std::atoi(j.substr(comma + 1).c_str()), KeyValue(l, "SEC=")};
    }
  }
  return out;
}

// A member size as the connection step writes it to ".tdt": whole millimetres, then up to the
// next 10 mm (docs/limits.md).
int RoundedUp10(double mm) {
  const double whole = std::round(mm);
  return static_cast<int>(std::ceil(whole / 10 - 1e-9) * 10);
}

// The analysed size is the designed one: the design's sizes are whole millimetres, and the
// pass's preparation derives a tapered element's end from the member's profile, which can stand
// half a millimetre from them (600.5 analysed where 600 was designed).
bool SameSize(double analysed, int designed) {
  return RoundedUp10(analysed) == designed || RoundedUp10(analysed - 0.51) == designed ||
         RoundedUp10(analysed + 0.51) == designed;
}

// ---- The joints' file ".con" ----

// A record: its node, type and values (a base's from its node on); the verdict line of a joint.
struct JointRecord {
  int node = 0, type = 0;
  std::string verdict;
  std::vector<std::string> values;
  bool Passes() const;
  // The value of a name of the type's record (common/jointrecord.h); NaN where it has none.
  double Value(std::string_view name) const {
    const auto at = jointrecord::ValueIndex(type, name);
    if (!at || *at >= values.size()) return std::nan("");
    return std::atof(values[*at].c_str());
  }
};

bool JointRecord::Passes() const {
  if (type >= 22 && type <= 25) {  // "s k": status 0 and k at most 1
    const double status = Value("s"), k = Value("k");
    return status == 0 && k <= 1.0005;
  }
  return verdict.rfind("DAT k=", 0) == 0 || verdict.rfind("DAT ", 0) == 0;
}

std::vector<JointRecord> ReadCon(const fs::path& p) {
  std::vector<JointRecord> out;
  const std::vector<std::string> lines = Lines(ReadAll(p));
  auto words = [](const std::string& l) {
    std::istringstream in(l);
    std::vector<std::string> w;
    for (std::string v; in >> v;) w.push_back(v);
    return w;
  };
  static const std::regex head(R"(^\s+(\d+)\s+(\d+)\s*$)");
  int part = 0;  // 1 bases, 2 joints
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("CHAN COT", 0) == 0) { part = 1; continue; }
    if (l.rfind("LIEN KET", 0) == 0) { part = 2; continue; }
    std::smatch m;
    if (part == 1) {
      const auto w = words(l);
      if (w.size() < 12) continue;
      JointRecord r;
      r.node = std::atoi(w[0].c_str());
      r.type = 21 + std::atoi(w[1].c_str());
      r.values = w;
      out.push_back(r);
    } else if (part == 2 && std::regex_match(l, m, head) && i + 2 < lines.size()) {
      JointRecord r;
      r.node = std::atoi(m[1].str().c_str());
      r.type = std::atoi(m[2].str().c_str());
      r.verdict = lines[i + 1];
      r.values = words(lines[i + 2]);
      out.push_back(r);
      i += 2;
    }
  }
  return out;
}

// Half the larger of an anchor's nut across corners (ISO 4032, e min) and its washer's outside
// diameter (ISO 7091, d2), as docs/connections.md gives them (mm); beyond the table the washer's
// 1.8 d.
double AnchorSeat(double d) {
  static const std::map<int, std::pair<double, double>> kNutWasher = {
      {16, {26.75, 30}}, {20, {32.95, 37}}, {22, {35.03, 39}}, {24, {39.55, 44}},
      {27, {45.2, 50}},  {30, {50.85, 56}}, {36, {60.79, 66}}, {42, {71.3, 78}},
      {48, {82.6, 92}},  {56, {93.56, 105}}, {64, {104.86, 115}}};
  const auto it = kNutWasher.find(static_cast<int>(std::lround(d)));
  if (it != kNutWasher.end()) return std::max(it->second.first, it->second.second) / 2;
  return 0.9 * d;
}

// A bolt's hole: its diameter and 2 mm up to M24, 3 mm above.
double BoltHole(double d) { return d + (d <= 24 ? 2 : 3); }

// The room a bolt's head or nut and washer needs from the axis to the toe of a weld beside it:
// the seat's radius and the bolt's play in its hole, as docs/connections.md (section 10) tables
// them (mm); beyond the table, 0.9 d (less than any of the table's).
double BoltSeatRoom(double d) {
  static const std::map<int, double> kRoom = {{16, 16},   {18, 18},   {20, 19.65}, {22, 20.78},
                                              {24, 23.6}, {27, 26.93}, {30, 29.5}, {36, 34.72},
                                              {42, 40.5}, {48, 47.5}, {56, 54},   {64, 59}};
  const auto it = kRoom.find(static_cast<int>(std::lround(d)));
  return it != kRoom.end() ? it->second : 0.9 * d;
}

// A rectangle in a plane (mm): [x0, x1] by [y0, y1].
struct Box {
  double x0, x1, y0, y1;
};

// The distance from a point to a rectangle (0 inside it).
double Distance(double x, double y, const Box& b) {
  const double dx = std::max({b.x0 - x, 0.0, x - b.x1});
  const double dy = std::max({b.y0 - y, 0.0, y - b.y1});
  return std::hypot(dx, dy);
}

std::string Mm(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.1f", v);
  return t;
}
// The invariants a run's joints' file (".con") alone shows: anchors, stiffener-bolts and the
// plates of "joints".
std::vector<Breach> JointRecordBreaches(const std::vector<JointRecord>& joints,
                                        const std::set<std::string>& checked) {
  std::vector<Breach> breaches;
  auto on = [&checked](const char* n) { return checked.count(n) > 0; };
  auto breachAll = [&breaches](const char* n, const std::string& head,
                               const std::vector<std::string>& found) {
    for (std::size_t k = 0; k < found.size() && k < 3; ++k) breaches.push_back({n, head + found[k]});
    if (found.size() > 3) breaches.push_back({n, std::to_string(found.size()) + " in all"});
  };
  if (on("anchors")) {
    // A passing base 22 or 23: each anchor keeps from the toes of the column's welds to the plate
    // the seat of its nut and washer (docs/connections.md, sections 13 and 17): across, c/2 from
    // the web's axis; along, a base 23's at L/6 from the middle, a base 22's on the middle.
    std::vector<std::string> found;
    for (const JointRecord& jr : joints) {
      if ((jr.type != 22 && jr.type != 23) || !jr.Passes()) continue;
      const double h = jr.Value("h"), tf = jr.Value("tf"), tw = jr.Value("tw"), L = jr.Value("L"),
                   d = jr.Value("d"), hf = jr.Value("hf"), c = jr.Value("c");
      const double seat = AnchorSeat(d);
      const std::string base = "base " + std::to_string(jr.type) + " at node " +
                               std::to_string(jr.node) + " passes with M" + Mm(d) + " anchors ";
      const double web = c / 2 - tw / 2 - hf;
      if (web < seat - 0.05)
        found.push_back(base + Mm(web) + " mm from the toe of the web's weld (c " + Mm(c) +
                        ", tw " + Mm(tw) + ", hf " + Mm(hf) + "); the nut and washer need " +
                        Mm(seat));
      if (jr.type == 23) {
        const double x = L / 6;
        const double flange = x < h / 2 - tf ? h / 2 - tf - x - hf : x > h / 2 ? x - h / 2 - hf : -1;
        if (flange < seat - 0.05)
          found.push_back(base + Mm(flange) + " mm from the toe of the flange's weld (h " + Mm(h) +
                          ", tf " + Mm(tf) + ", L/6 " + Mm(x) + ", hf " + Mm(hf) +
                          "); the nut and washer need " + Mm(seat));
      }
    }
    // A passing base 24: its four anchors in the plate's corners, each in the middle of its
    // square a wide (L/2 - a/2 along from the middle, B/2 - a/2 across), keep the seat of their
    // nuts and washers from the toes of the welds (leg hf) of the parts standing on the plate
    // beside them: the column's flange (its faces), the gusset in the web's plane (ts thick,
    // from the flange to the plate's end) and the middle stiffeners; and from the plate's edges
    // (docs/connections.md, sections 2 and 5).
    for (const JointRecord& jr : joints) {
      if (jr.type != 24 || !jr.Passes()) continue;
      const double h = jr.Value("h"), tf = jr.Value("tf"), tw = jr.Value("tw"),
                   bf = jr.Value("bf"), L = jr.Value("L"), B = jr.Value("B"), d = jr.Value("d"),
                   hf = jr.Value("hf"), ts = jr.Value("ts"), a = jr.Value("a");
      if (std::isnan(a) || std::isnan(ts) || std::isnan(B)) continue;
      const double seat = AnchorSeat(d);
      const double x = L / 2 - a / 2, y = B / 2 - a / 2;
      const std::pair<const char*, Box> parts[] = {
          {"the column's flange", {h / 2 - tf - hf, h / 2 + hf, -bf / 2, bf / 2}},
          {"the gusset", {h / 2, L / 2, -ts / 2 - hf, ts / 2 + hf}},
          {"the middle stiffener", {-ts / 2 - hf, ts / 2 + hf, tw / 2, B / 2}},
          {"the column's web", {-h / 2 + tf, h / 2 - tf, -tw / 2 - hf, tw / 2 + hf}}};
      const std::string base = "base 24 at node " + std::to_string(jr.node) + " passes with M" +
                               Mm(d) + " anchors (h " + Mm(h) + ", bf " + Mm(bf) + ", L " + Mm(L) +
                               ", B " + Mm(B) + ", a " + Mm(a) + ", ts " + Mm(ts) + ", hf " + Mm(hf) +
                               ") ";
      for (const auto& [what, box] : parts) {
        const double room = Distance(x, y, box);
        if (room < seat - 0.05)
          found.push_back(base + Mm(room) + " mm from the toe of " + what +
                          "'s weld; the nut and washer need " + Mm(seat));
      }
      if (a / 2 < seat - 0.05)
        found.push_back(base + Mm(a / 2) + " mm from the plate's edges; the nut and washer need " +
                        Mm(seat));
    }
    // A passing base 25: its anchors stand on the chairs at the traverses' ends (tc along, the
    // traverses' outer faces bf + 2 tt apart across), c apart across, one row in the chair's
    // middle or two rows pr = ceil5(2.5 dh) apart in the middles of the chair's halves beside
    // them (docs/connections.md, section 6). Each nut and washer seats on its chair: within its
    // edges and clear of the next anchor's.
    for (const JointRecord& jr : joints) {
      if (jr.type != 25 || !jr.Passes()) continue;
      const double bf = jr.Value("bf"), d = jr.Value("d"), tc = jr.Value("tc"),
                   tt = jr.Value("tt"), c = jr.Value("c");
      if (std::isnan(c) || std::isnan(tc) || std::isnan(tt)) continue;
      const double count = std::isnan(jr.Value("nA")) ? 4 : jr.Value("nA");
      const double seat = AnchorSeat(d);
      const double hole = d + 6;  // an anchor's hole
      const double pr = count == 8 ? std::ceil(2.5 * hole / 5 - 1e-9) * 5 : 0;
      const std::string base = "base 25 at node " + std::to_string(jr.node) + " passes with " +
                               Mm(count) + " M" + Mm(d) + " anchors (bf " + Mm(bf) + ", tt " +
                               Mm(tt) + ", c " + Mm(c) + ", tc " + Mm(tc) + ") ";
      const double along = (tc - pr) / 2, across = bf / 2 + tt - c / 2;
      if (along < seat - 0.05)
        found.push_back(base + Mm(along) + " mm from the chair's edge along it; the nut and "
                        "washer need " + Mm(seat));
      if (across < seat - 0.05)
        found.push_back(base + Mm(across) + " mm from the chair's end across; the nut and washer "
                        "need " + Mm(seat));
      if (c < 2 * seat - 0.05 || (count == 8 && pr < 2 * seat - 0.05))
        found.push_back(base + "anchors " + Mm(count == 8 ? std::min(c, pr) : c) +
                        " mm apart on a chair; their nuts and washers need " + Mm(2 * seat));
    }
    breachAll("anchors", "", found);
  }
  if (on("stiffener-bolts")) {
    // A passing joint whose bolts stand beside stiffeners: each bolt's head or nut and washer keeps
    // the seat's room (section 10: the seat's radius and the bolt's play in its hole) from the toes
    // of the stiffeners' welds on the face the bolt passes (docs/connections.md, sections 1 and 10
    // to 12). The welds: the record's web leg hw (hf where it has none), not below the least leg
    // for the thicker of the web and the stiffener, not above 1.2 times the thinner (section 1).
    //   7, 10, 17 (beams on a column's flange): the column's stiffeners cross it between its
    // flanges at the beams' flanges, ts thick, flush with each flange's outer face (one pair at the
    // beams' tops, level; one at each bottom, one stiffener covering both where the two would
    // stand less than 45 mm clear), bst wide from the column's web (twC). Each beam's rows stand e
    // below its top and p = floor((hp - 2e)/(n - 1)) apart, g/2 either side of the web's axis.
    //   9 (a beam on cleats): the same pairs at the beam's flanges, h deep, ts thick, bst wide from
    // the lower column's web; one row of n bolts in each cleat, from eb below the beam's top
    // p = floor((h - 2 eb)/(n - 1)) apart, gb/2 either side of its web's axis.
    //   3 (a knee on two plates): the sloped member's stiffener pair stands on its plate at the
    // column's inner face, perpendicular to its top flange (aR), so its foot is ts / cos(aR) along
    // the plate, from that face inwards, bst wide from the sloped member's web (its web is not in
    // the record: taken as nothing, which lets a bolt beyond the stiffener's tip pass). Its rows
    // stand e from the column's outer face, p = floor((h - 2e)/(n - 1)) apart, the last nearest the
    // stiffener; welded to the column's web (tw_V) and the plate as above.
    std::vector<std::string> found;
    auto leastLeg = [](double t) {
      return t <= 10 ? 5.0 : t <= 16 ? 6.0 : t <= 22 ? 7.0 : t <= 32 ? 8.0 : t <= 40 ? 9.0 : 10.0;
    };
    for (const JointRecord& jr : joints) {
      const int type = jr.type;
      if ((type != 3 && type != 7 && type != 9 && type != 10 && type != 17) || !jr.Passes())
        continue;
      const double ts = jr.Value("ts"), bst = jr.Value("bst");
      const double web = type == 3 ? jr.Value("tw_V") : jr.Value("twC");
      double leg = std::isnan(jr.Value("hw")) ? jr.Value("hf") : jr.Value("hw");
      if (std::isnan(ts) || std::isnan(bst) || std::isnan(web) || std::isnan(leg) || ts <= 0 ||
          bst <= 0 || web <= 0)
        continue;
      leg = std::min(std::max(leg, leastLeg(std::max(web, ts))),
                     std::floor(1.2 * std::min(web, ts) + 1e-9));
      struct Rows {
        double n, d, e, g, hp;
      };
      std::vector<Rows> beams;
      const auto rows = [&jr](const char* e, const char* g, const char* depth) {
        return Rows{jr.Value("n"), jr.Value("d"), jr.Value(e), jr.Value(g), jr.Value(depth)};
      };
      if (type == 7)
        beams.push_back(rows("e", "g", "hp"));
      else if (type == 9)
        beams.push_back(rows("eb", "gb", "h"));
      else if (type == 3)
        beams.push_back(rows("e", "g", "h"));
      else
        for (const char* k : {"1", "2"})
          beams.push_back({jr.Value(std::string("n") + k), jr.Value(std::string("d") + k),
                           jr.Value(std::string("e") + k), jr.Value(std::string("g") + k),
                           jr.Value(std::string("h") + k)});
      // The stiffeners' feet on the face the bolts pass: from, to (down from the top) and across
      // from the web's axis.
      struct Foot {
        double top, bottom, x0, x1;
      };
      std::vector<Foot> feet;
      if (type == 3) {
        const double aR = jr.Value("aR");
        if (std::isnan(aR)) continue;
        const double h = beams.front().hp;
        feet.push_back({h - ts / std::cos(aR * std::acos(-1.0) / 180), h, 0, bst});
      } else {
        const double x0 = web / 2, x1 = web / 2 + bst;
        feet.push_back({0, ts, x0, x1});
        const double lo = std::min(beams.front().hp, beams.back().hp),
                     hi = std::max(beams.front().hp, beams.back().hp);
        if (hi - lo < 0.5) feet.push_back({hi - ts, hi, x0, x1});
        else if (hi - ts - lo < 44.5) feet.push_back({lo - ts, hi, x0, x1});
        else feet.push_back({lo - ts, lo, x0, x1}), feet.push_back({hi - ts, hi, x0, x1});
      }
      const std::string joint = "type " + std::to_string(type) + " at node " +
                                std::to_string(jr.node) + " passes with ";
      for (std::size_t k = 0; k < beams.size(); ++k) {
        const Rows& b = beams[k];
        if (std::isnan(b.n) || b.n < 1 || std::isnan(b.d) || std::isnan(b.e) || std::isnan(b.g) ||
            std::isnan(b.hp))
          continue;
        const double p = b.n > 1 ? std::floor((b.hp - 2 * b.e) / (b.n - 1) + 1e-9) : 0;
        const double room = BoltSeatRoom(b.d);
        for (int i = 0; i < static_cast<int>(b.n); ++i) {
          const double y = b.e + i * p;
          for (const Foot& f : feet) {
            const double clear = Distance(b.g / 2, y, {f.x0, f.x1, f.top - leg, f.bottom + leg});
            if (clear < room - 0.05) {
              const std::string whose =
                  beams.size() < 2 ? "its " : k ? "its right beam's " : "its left beam's ";
              const std::string from =
                  type == 3 ? " from the column's outer face (e " : " below the top (e ";
              found.push_back(joint + whose + "M" + Mm(b.d) + " bolt " + Mm(y) + from + Mm(b.e) +
                              ", p " + Mm(p) + ", g " + Mm(b.g) + ") " + Mm(clear) +
                              " mm from the toe of the stiffener from " + Mm(f.top) + " to " +
                              Mm(f.bottom) + " (ts " + Mm(ts) + ", bst " + Mm(bst) + ", weld " +
                              Mm(leg) + "); its seat needs " + Mm(room));
              break;
            }
          }
        }
      }
    }
    // A passing post under a member that runs over it (13): the stiffener pairs in the member's
    // web stand on its bottom flange over the post's faces, ts thick from the ends of the zone the
    // post takes on the plates (hp), moved along the plates by (tf + 2t) tan(aBR - a3) where the
    // post leans from the plates' normal (tf the flange over the plates, tf_U1 or tf_U2), bst wide
    // from the web, welded at the web leg (hw, else hf; at most 1.2 ts). The rows stand e from the
    // zone's ends and p = floor((hp - 2e)/(n - 1)) apart, g/2 either side of the web's axis
    // (within the stiffener's outstand: the web's own thickness is not in the record), their nuts
    // or heads inside the member on the flange: each keeps the seat's room from the stiffeners'
    // toes there (docs/connections.md, sections 10 and 12).
    for (const JointRecord& jr : joints) {
      if (jr.type != 13 || !jr.Passes()) continue;
      const double ts = jr.Value("ts"), bst = jr.Value("bst"), hp = jr.Value("hp"),
                   t = jr.Value("t"), n = jr.Value("n"), d = jr.Value("d"), e = jr.Value("e"),
                   g = jr.Value("g");
      double leg = std::isnan(jr.Value("hw")) ? jr.Value("hf") : jr.Value("hw");
      if (std::isnan(ts) || std::isnan(bst) || ts <= 0 || bst <= 0 || std::isnan(n) || n < 1) continue;
      leg = std::min(leg, std::floor(1.2 * ts + 1e-9));
      const double lean = std::tan((jr.Value("aBR") - jr.Value("a3")) * std::numbers::pi / 180);
      const double p = n > 1 ? std::floor((hp - 2 * e) / (n - 1) + 1e-9) : 0;
      const double room = BoltSeatRoom(d);
      for (int i = 0; i < static_cast<int>(n); ++i) {
        const double y = e + i * p;
        double clear = 0;
        for (const double tf : {jr.Value("tf_U1"), jr.Value("tf_U2")}) {
          const double shift = (tf + 2 * t) * lean;
          clear = std::max(clear, std::min(Distance(g / 2, y, {0, bst, shift - leg, shift + ts + leg}),
                                           Distance(g / 2, y, {0, bst, hp - ts + shift - leg,
                                                               hp + shift + leg})));
        }
        if (clear < room - 0.05) {
          found.push_back("type 13 at node " + std::to_string(jr.node) + " passes with its M" +
                          Mm(d) + " bolt " + Mm(y) + " from the zone's end (e " + Mm(e) + ", p " +
                          Mm(p) + ", g " + Mm(g) + ", hp " + Mm(hp) + ") " + Mm(clear) +
                          " mm from the toe of a stiffener (ts " + Mm(ts) + ", bst " + Mm(bst) +
                          ", weld " + Mm(leg) + "); its seat needs " + Mm(room));
          break;
        }
      }
    }
    breachAll("stiffener-bolts", "", found);
  }
  if (on("joints")) {
    // Every plate a passing joint or base is built of at least 4 mm: its plates, stiffeners,
    // ribs, gussets, traverses and chairs as its record gives them (0 where it has none).
    static const char* kPlates[] = {"t",  "t1", "t2",  "ts",  "tp",  "tb",  "tr",   "te",
                                    "tp2", "tb2", "tr2", "te2", "ts5", "ts18", "tCB", "tt", "hc"};
    std::vector<std::string> thin;
    for (const JointRecord& jr : joints) {
      if (!jr.Passes()) continue;
      for (const char* n : kPlates) {
        const double t = jr.Value(n);
        if (!std::isnan(t) && t > 0 && t < 4)
          thin.push_back("type " + std::to_string(jr.type) + " at node " + std::to_string(jr.node) +
                         " passes with " + n + " " + Mm(t) + " mm");
      }
    }
    breachAll("joints", "a passing joint's plate under 4 mm: ", thin);
  }
  return breaches;
}
}  // namespace

RunFiles RunModel(const std::string& bin, const std::string& dir, const std::string& name,
                  int passes) {
  RunFiles r;
  const std::string cmd = "cd '" + dir + "' && QT_QPA_PLATFORM=offscreen timeout 900 '" + bin +
                          "/VEK2005' --run '" + name + ".vef' " + std::to_string(passes) +
                          " > out.txt 2> err.txt";
  const int status = std::system(cmd.c_str());
  r.exit = status == -1 || !WIFEXITED(status) ? -1 : WEXITSTATUS(status);
  r.out = ReadAll(fs::path(dir) / "out.txt");
  r.err = ReadAll(fs::path(dir) / "err.txt");
  return r;
}

std::vector<Breach> CheckJointsFile(const std::string& con, const std::set<std::string>& checked) {
  return JointRecordBreaches(ReadCon(con), checked);
}

std::vector<Breach> RunAndCheck(const Shape& shape, const std::string& bin,
                                const std::string& dir, const std::set<std::string>& checked,
                                std::string* log) {
  std::vector<Breach> breaches;
  auto on = [&checked](const char* n) { return checked.count(n) > 0; };
  auto breach = [&breaches](const char* n, const std::string& what) {
    breaches.push_back({n, what});
  };
  Layout layout;
  const std::string name = "f" + std::to_string(shape.seed);
  const fs::path first = fs::path(dir) / "first";
  fs::create_directories(first);
  {
    std::ofstream f(first / (name + ".vef"), std::ios::binary);
    f << ModelFile(shape, &layout);
  }
  const RunFiles r = RunModel(bin, first.string(), name, shape.passes);
  const bool accepted = Has(r.out, kAccepted);
  auto file = [&](const fs::path& d, const char* ext) { return d / (name + ext); };
  std::ostringstream said;
  said << "exit " << r.exit << (accepted ? ", accepted" : ", not accepted");

  if (on("exit-status")) {
    const std::string prefix = (first / (name + ".vef")).string() + ": ";
    std::vector<std::string> errs = Lines(r.err);
    errs.erase(std::remove(errs.begin(), errs.end(), std::string()), errs.end());
    if (r.exit < 0 || r.exit > 5) breach("exit-status", "exit status " + std::to_string(r.exit));
    if (r.exit == 0 && (!accepted || !errs.empty()))
      breach("exit-status", "exit 0 but " + std::string(accepted ? "standard error: " + r.err
                                                                  : "no acceptance line"));
    if (r.exit != 0 && errs.empty()) breach("exit-status", "exit status " + std::to_string(r.exit) + " and nothing on standard error");
    if (r.exit == 1 && !Has(r.err, "members not accepted") && !Has(r.err, "run refused") &&
        !Has(r.err, "analysis failed"))
      breach("exit-status", "exit 1 without its reason on standard error");
    if (r.exit == 1 && accepted && !Has(r.err, "members not accepted"))
      breach("exit-status", "exit 1 after an accepted design: " + r.err);
    if (r.exit == 3) {
      // Each joint listed: "<node> (type <t>, not satisfied k=<k>: <need>)" or "(type <t>,
      // not computed: <why>)".
      const std::string head = "Connections not satisfied or not computed at joints: ";
      const auto at = r.err.find(head);
      if (at == std::string::npos && !Has(r.err, "joints not computed")) {
        breach("exit-status", "exit 3 without the failing joints on standard error");
      } else if (at != std::string::npos) {
        const std::string list = r.err.substr(at + head.size(), r.err.find('\n', at) - at - head.size());
        static const std::regex item(R"((\d+) \(type (\d+), (not satisfied(?: k=[0-9.]+)?|not computed)(: [^()]*(\([^()]*\)[^()]*)*)?\))");
        int items = 0;
        for (auto it = std::sregex_iterator(list.begin(), list.end(), item);
             it != std::sregex_iterator(); ++it) {
          ++items;
          if ((*it)[4].length() < 4) breach("exit-status", "joint " + (*it)[1].str() + " named without its need");
        }
        static const std::regex count(R"((\d+) joints fail or were not computed)");
        std::smatch m;
        if (items == 0) breach("exit-status", "exit 3: no joint read in \"" + list + "\"");
        else if (std::regex_search(r.err, m, count) && std::atoi(m[1].str().c_str()) != items)
          breach("exit-status", "exit 3 counts " + m[1].str() + " joints and names " + std::to_string(items));
      }
    }
    for (const std::string& l : errs)
      if (l.rfind(prefix, 0) != 0) breach("exit-status", "a line on standard error without its model: " + l);
  }

  // The load cases a frame's model leaves to the program to combine: one without its
  // combination line, the braking cases of a crane without its wheel loads.
  std::set<int> suspect(layout.brakingWithoutWheels.begin(), layout.brakingWithoutWheels.end());
  if (shape.caseWithoutLine) suspect.insert(shape.caseWithoutLine);
  if (on("case-lines") && !suspect.empty()) {
    const bool refused = Has(r.err, "run refused");
    std::set<int> used;
    for (const char* ext : {".th", ".thc", ".thp"}) {
      const auto s = CasesInCombinations(ReadAll(file(first, ext)));
      used.insert(s.begin(), s.end());
    }
    std::string list;
    for (int c : suspect) list += (list.empty() ? "" : ",") + std::to_string(c);
    if (refused) {
      static const std::regex named(R"([Ll]oad cases? (\d+))");
      bool found = false;
      for (auto it = std::sregex_iterator(r.err.begin(), r.err.end(), named);
           it != std::sregex_iterator(); ++it)
        found = found || suspect.count(std::atoi((*it)[1].str().c_str()));
      if (!found) breach("case-lines", "run refused without naming load case " + list + ": " + r.err);
    } else if (fs::exists(file(first, ".th"))) {
      if (shape.caseWithoutLine) {
        // The kind and factors a case takes by its name are those its line would give: the
        // frame with the line runs to the same combinations (".th"). A case that governs nowhere
        // is in none of the file's lists either way.
        Shape lined = shape;
        lined.combos = Combos::ByKind;
        lined.caseWithoutLine = 0;
        const fs::path twin = fs::path(dir) / "lined";
        fs::create_directories(twin);
        {
          std::ofstream f(twin / (name + ".vef"), std::ios::binary);
          f << ModelFile(lined);
        }
        RunModel(bin, twin.string(), name, shape.passes);
        std::string th = ReadAll(file(first, ".th"));
        const std::string from = first.string(), to = twin.string();
        for (auto at = th.find(from); at != std::string::npos; at = th.find(from, at + to.size()))
          th.replace(at, from.size(), to);
        if (th != ReadAll(file(twin, ".th")))
          breach("case-lines",
                 "load case " + std::to_string(shape.caseWithoutLine) + " (no combination line)" +
                     (used.count(shape.caseWithoutLine) ? " is combined otherwise than its line would"
                                                        : " is in no combination of the design") +
                     ": the frame with its line runs to another \".th\", and the run was not refused");
      }
      const auto& braking = layout.brakingWithoutWheels;
      if (!braking.empty() && std::none_of(braking.begin(), braking.end(),
                                           [&used](int c) { return used.count(c) > 0; })) {
        std::string b;
        for (int c : braking) b += (b.empty() ? "" : ",") + std::to_string(c);
        breach("case-lines", "the braking cases " + b +
                                 " of a crane without DMAX and DMIN are in no combination of the "
                                 "design, and the run was not refused");
      }
    }
  }

  const Sections sections = ReadTdt(file(first, ".tdt"));
  if (accepted && on("displacements")) {
    const auto [dx, dy] = LargestDisplacements(ReadAll(file(first, ".thc")));
    const double DX = std::round(shape.eaves * 100 / 150 * 10) / 10;
    const double DY = std::round(*std::max_element(shape.spans.begin(), shape.spans.end()) * 100 / 200 * 10) / 10;
    char t[160];
    if (dx > DX + 0.005) {
      std::snprintf(t, sizeof t, "accepted with a horizontal displacement of %.2f cm > DX = %.2f cm", dx, DX);
      breach("displacements", t);
    }
    if (dy > DY + 0.005) {
      std::snprintf(t, sizeof t, "accepted with a vertical displacement of %.2f cm > DY = %.2f cm", dy, DY);
      breach("displacements", t);
    }
  }
  if (accepted && on("ratios")) {
    for (const char* ext : {".ktc", ".ktd"}) {
      const std::string text = ReadAll(file(first, ext));
      if (Has(text, " KoD")) breach("ratios", std::string("accepted with a member failing a check in ") + name + ext);
    }
  }
  if (on("mirror")) {
    if (!shape.Mirrors() && Has(r.out, kPaired))
      for (const std::string& l : Lines(r.out))
        if (Has(l, kPaired)) breach("mirror", "a frame that does not mirror was paired:" + l);
    if (shape.Mirrors() && accepted)
      for (const auto& [bar, ends] : sections) {
        const int m = layout.mirrorBar[bar - 1];
        if (m < 0 || !sections.count(m + 1)) continue;
        const auto& o = sections.at(m + 1);
        if (!(ends.first == o.first && ends.second == o.second) &&
            !(ends.first == o.second && ends.second == o.first))
          breach("mirror", "bars " + std::to_string(bar) + " and " + std::to_string(m + 1) +
                               " of a mirrored frame end with other sections");
      }
  }
  // A lower column whose design type fixes its depth keeps it under a deeper upper one, and the
  // run log says so ("+ Cột 1 (500 mm) thấp hơn cột 2 (510 mm) ...: kiểu thiết kế giữ cố định
  // chiều cao", docs/connections.md, section 16): the frame's fixed depths are the lower columns'.
  // So does one the run's last pass meets, which that pass no longer changes ("...: lần lặp
  // cuối"): the upper column grew past it in the pass before.
  auto keptByItsType = [&](int lower) {
    const std::string head = " + C\xe1\xbb\x99t " + std::to_string(lower) + " (";
    for (const std::string& l : Lines(r.out))
      if (l.rfind(head, 0) == 0 &&
          ((shape.fixedSizes &&
            Has(l, "gi\xe1\xbb\xaf c\xe1\xbb\x91 \xc4\x91\xe1\xbb\x8bnh chi\xe1\xbb\x81u cao")) ||
           Has(l, ": l\xe1\xba\xa7n l\xe1\xba\xb7p cu\xe1\xbb\x91i")))
        return true;
    return false;
  };
  if (accepted && on("column-steps"))
    for (const auto& [lower, upper] : layout.steps)
      if (sections.count(lower) && sections.count(upper) &&
          sections.at(lower).second.h < sections.at(upper).first.h && !keptByItsType(lower))
        breach("column-steps", "column bar " + std::to_string(upper) + " (" +
                                   std::to_string(sections.at(upper).first.h) +
                                   " mm deep) stands on bar " + std::to_string(lower) + " (" +
                                   std::to_string(sections.at(lower).second.h) + " mm)");

  // Many breaches of one kind in a frame: the first few, and how many in all.
  auto breachAll = [&breach](const char* n, const std::string& head, const std::vector<std::string>& found) {
    for (std::size_t k = 0; k < found.size() && k < 3; ++k) breach(n, head + found[k]);
    if (found.size() > 3) breach(n, std::to_string(found.size()) + " in all");
  };

  if (accepted && on("sections")) {
    // Each bar's elements in ".S2K", from its first node (the element of its own number) through
    // the joints the division adds, to its last; its ends' sections as ".tdt" holds them.
    const S2k s2k = ReadS2k(file(first, ".S2K"));
    std::multimap<int, int> startingAt;  // a joint -> the elements that start there
    for (const auto& [n, e] : s2k.elements) startingAt.emplace(e.i, n);
    std::vector<std::string> found;
    for (const auto& [bar, ends] : sections) {
      if (bar < 1 || bar > static_cast<int>(layout.barKind.size()) || layout.barKind[bar - 1] == 2)
        continue;
      const auto [from, to] = layout.barNodes[bar - 1];
      const auto e = s2k.elements.find(bar);
      if (e == s2k.elements.end() || e->second.i != from) {
        found.push_back("bar " + std::to_string(bar) + ": no element of \".S2K\" starts at its node " +
                        std::to_string(from));
        continue;
      }
      std::vector<const S2kElement*> chain = {&e->second};
      while (chain.back()->j != to && chain.back()->j > layout.nodes && chain.size() < 100) {
        const auto [a, z] = startingAt.equal_range(chain.back()->j);
        if (a == z || std::next(a) != z) break;
        chain.push_back(&s2k.elements.at(a->second));
      }
      if (chain.back()->j != to) {
        found.push_back("bar " + std::to_string(bar) + ": its elements in \".S2K\" do not reach node " +
                        std::to_string(to));
        continue;
      }
      auto endOf = [&s2k](const S2kElement& el, bool last) -> const ISection* {
        std::string section = el.section;
        if (const auto t = s2k.tapered.find(section); t != s2k.tapered.end())
          section = last ? t->second.second : t->second.first;
        const auto sec = s2k.sections.find(section);
        return sec == s2k.sections.end() ? nullptr : &sec->second;
      };
      const ISection* analysed[2] = {endOf(*chain.front(), false), endOf(*chain.back(), true)};
      const Section* designed[2] = {&ends.first, &ends.second};
      for (int k = 0; k < 2; ++k) {
        const ISection* a = analysed[k];
        const Section& d = *designed[k];
        if (!a || !SameSize(a->h, d.h) || !SameSize(a->b, d.b) ||
            std::abs(a->tw - d.tw) > 0.6 || std::abs(a->tf - d.tf) > 0.6)
          found.push_back(
              "bar " + std::to_string(bar) + (k ? " at its end" : " at its start") + ": analysed " +
              (a ? Mm(a->h) + "x" + Mm(a->b) + "x" + Mm(a->tw) + "x" + Mm(a->tf) : std::string("?")) +
              ", accepted (\".tdt\") " + std::to_string(d.h) + "x" + std::to_string(d.b) + "x" +
              std::to_string(d.tw) + "x" + std::to_string(d.tf));
      }
    }
    breachAll("sections", "the sections analysed are not those accepted: ", found);
  }

  const std::vector<JointRecord> joints = ReadCon(file(first, ".con"));
  for (const Breach& b : JointRecordBreaches(joints, checked)) breaches.push_back(b);
  if (on("flange-bolts")) {
    // A passing beam on a column's flange (7, 10, 17): its bolts' holes 1.5 hole diameters from
    // the flange's edges, g + 3 dh <= the column's flange (docs/connections.md, section 18), the
    // column the one whose top end stands at the joint, as ".tdt" gives it.
    std::vector<std::string> found;
    for (const JointRecord& jr : joints) {
      if ((jr.type != 7 && jr.type != 10 && jr.type != 17) || !jr.Passes()) continue;
      int column = 0;
      for (std::size_t k = 0; k < layout.barNodes.size(); ++k)
        if (layout.barKind[k] == 0 && layout.barNodes[k].second == jr.node) column = static_cast<int>(k) + 1;
      if (!column || !sections.count(column)) continue;
      const double flange = sections.at(column).second.b;
      std::vector<std::pair<double, double>> groups;  // diameter, gauge
      if (jr.type == 7) groups = {{jr.Value("d"), jr.Value("g")}};
      else groups = {{jr.Value("d1"), jr.Value("g1")}, {jr.Value("d2"), jr.Value("g2")}};
      for (const auto& [d, g] : groups) {
        const double need = g + 3 * BoltHole(d);
        if (need > flange + 0.5)
          found.push_back("type " + std::to_string(jr.type) + " at node " + std::to_string(jr.node) +
                          " passes with M" + Mm(d) + " at gauge " + Mm(g) + " on column " +
                          std::to_string(column) + "'s flange " + Mm(flange) +
                          " mm wide; its holes need " + Mm(need));
      }
    }
    breachAll("flange-bolts", "", found);
  }
  if (on("stiffeners") && fs::exists(file(first, ".dxf"))) {
    // A passing joint of a beam on a column (7, 10) puts a pair of stiffeners across the column
    // at each of the beam's flanges, between the column's flanges: the sheet calls each out
    // "-ts x bst x length", the length the clear height h - 2 tf of the column whose top end
    // stands at the joint (".tdt"), within 2 mm. The detail of a joint: its mark in ".lke" (the
    // head line of each record: node, type, mark, ...; four data lines follow it).
    std::map<int, std::string> markOf;  // node -> detail mark
    {
      const std::vector<std::string> lke = Lines(ReadAll(file(first, ".lke")));
      std::size_t i = 0;
      while (i < lke.size() && lke[i] != "SO LIEN KET") ++i;
      for (i += 2; i + 4 < lke.size() + 1 && i < lke.size(); i += 5) {
        std::istringstream in(lke[i]);
        int node = 0, code = 0;
        std::string mark;
        if (in >> node >> code >> mark) markOf[node] = mark;
      }
    }
    const testsupport::Sheet sheet = testsupport::ReadSheet(ReadAll(file(first, ".dxf")));
    const auto cells = testsupport::DetailCells(sheet);
    const auto callouts = testsupport::DetailCallouts(sheet, cells);
    static const std::regex plate(R"(^-(\d+)x(\d+)x(\d+)$)");
    std::vector<std::string> found;
    for (const JointRecord& jr : joints) {
      if ((jr.type != 7 && jr.type != 10) || !jr.Passes() || !markOf.count(jr.node)) continue;
      int column = 0;
      for (std::size_t k = 0; k < layout.barNodes.size(); ++k)
        if (layout.barKind[k] == 0 && layout.barNodes[k].second == jr.node) column = static_cast<int>(k) + 1;
      if (!column || !sections.count(column)) continue;
      const Section& c = sections.at(column).second;
      const int clear = c.h - 2 * c.tf;
      const double ts = jr.Value("ts"), bst = jr.Value("bst");
      for (const testsupport::Callout& co : callouts) {
        std::smatch m;
        if (co.cell != markOf.at(jr.node) || !std::regex_match(co.text, m, plate)) continue;
        if (std::atof(m[1].str().c_str()) != ts || std::atof(m[2].str().c_str()) != bst) continue;
        const double length = std::atof(m[3].str().c_str());
        if (std::abs(length - clear) > 2)
          found.push_back("type " + std::to_string(jr.type) + " at node " + std::to_string(jr.node) +
                          " (detail " + co.cell + "): stiffener \"" + co.text + "\" where column " +
                          std::to_string(column) + " (" + std::to_string(c.h) + " deep, flanges " +
                          std::to_string(c.tf) + ") is " + std::to_string(clear) +
                          " mm high between its flanges");
      }
    }
    breachAll("stiffeners", "", found);
  }
  if (on("chord-stiffeners") && fs::exists(file(first, ".dxf"))) {
    // A passing under-chord joint (13) puts a pair of stiffeners into the member over the plates
    // on each side of the node, upright over the post's flanges (h/2 - tf/2 from its axis), each
    // as high as the member is between its flanges where it stands, measured plumb: the member's
    // depth there less that side's top flange and the bottom flange that runs over the plates
    // (the larger of the two sides' by area, the thicker where equal, else the right side's), over
    // the cosine of the rafter's slope. The member runs through at the deeper side's depth at the
    // node: a side the frame's pieces (".khu") give shallower there tapers from that depth to its
    // own at the piece's far end (docs/joint-depths.md, section 7). Each pair called out
    // "-ts x bst x height" in whole millimetres, one callout for both where they round alike
    // (docs/connections.md, section 12), within 2 mm.
    std::map<int, std::string> markOf;  // node -> detail mark
    {
      const std::vector<std::string> lke = Lines(ReadAll(file(first, ".lke")));
      std::size_t i = 0;
      while (i < lke.size() && lke[i] != "SO LIEN KET") ++i;
      for (i += 2; i < lke.size(); i += 5) {
        std::istringstream in(lke[i]);
        int node = 0, code = 0;
        std::string mark;
        if (in >> node >> code >> mark) markOf[node] = mark;
      }
    }
    // The frame's pieces: each a straight run between two points (the model's units) and its
    // depths at them.
    struct Piece {
      double h1, h2, x1, y1, x2, y2;
    };
    std::vector<Piece> pieces;
    {
      const std::vector<std::string> khu = Lines(ReadAll(file(first, ".khu")));
      for (std::size_t i = 0; i + 2 < khu.size(); ++i) {
        if (khu[i].rfind("Nhip", 0) != 0) continue;
        std::istringstream th(khu[i + 1]), at(khu[i + 2]);
        std::string word;
        Piece pc{};
        if (th >> word >> pc.h1 >> pc.h2 && at >> pc.x1 >> pc.y1 >> pc.x2 >> pc.y2) pieces.push_back(pc);
      }
    }
    const double unit = shape.kNcm ? 10 : 1000;  // mm of the model's length unit
    const testsupport::Sheet sheet = testsupport::ReadSheet(ReadAll(file(first, ".dxf")));
    const auto callouts = testsupport::DetailCallouts(sheet, testsupport::DetailCells(sheet));
    static const std::regex plate(R"(^-(\d+)x(\d+)x(\d+)$)");
    std::vector<std::string> found;
    for (const JointRecord& jr : joints) {
      if (jr.type != 13 || !jr.Passes() || !markOf.count(jr.node)) continue;
      int post = 0;
      std::vector<int> sides;  // the rafters at the node
      for (std::size_t k = 0; k < layout.barNodes.size(); ++k) {
        const auto [i, j] = layout.barNodes[k];
        if (layout.barKind[k] == 0 && j == jr.node) post = static_cast<int>(k) + 1;
        if (layout.barKind[k] == 1 && (i == jr.node || j == jr.node)) sides.push_back(static_cast<int>(k) + 1);
      }
      if (!post || sides.size() != 2 || !sections.count(post)) continue;
      const Section& lower = sections.at(post).second;
      const double x = lower.h / 2.0 - lower.tf / 2.0;  // mm from the node
      const auto [nx, ny] = layout.nodeAt[static_cast<std::size_t>(jr.node) - 1];
      // The depth (mm) of the piece through the node towards a side at a run across (mm) from
      // the node, its end at the node `atNode` deep where that is given; NaN where no piece runs
      // there. The pieces' points are single precision: half a millimetre finds them.
      auto depthAt = [&](double side, double run, double atNode) {
        const double X = nx * 1000 / unit, Y = ny * 1000 / unit, q = X + side * run / unit;
        const double tol = 0.5 / unit;
        for (const Piece& pc : pieces) {
          const double lo = std::min(pc.x1, pc.x2), hi = std::max(pc.x1, pc.x2);
          if (hi - lo < 1e-9 || X < lo - tol || X > hi + tol) continue;
          if (side > 0 ? hi < X + tol : lo > X - tol) continue;  // the piece's other side
          const double yAt = pc.y1 + (pc.y2 - pc.y1) * (X - pc.x1) / (pc.x2 - pc.x1);
          if (std::abs(yAt - Y) > 0.01 * 1000 / unit) continue;
          double h1 = pc.h1, h2 = pc.h2;
          if (atNode > 0 && std::abs(pc.x1 - X) < tol) h1 = atNode / unit;
          if (atNode > 0 && std::abs(pc.x2 - X) < tol) h2 = atNode / unit;
          return (h1 + (h2 - h1) * (q - pc.x1) / (pc.x2 - pc.x1)) * unit;
        }
        return std::nan("");
      };
      double atNode = 0;
      for (double side : {-1.0, 1.0}) atNode = std::max(atNode, depthAt(side, 0, 0));
      // The bottom flange over the plates: the larger of the two sides' at the node.
      double over = 0, overArea = -1;
      for (int bar : sides) {
        if (!sections.count(bar)) continue;
        const auto [i, j] = layout.barNodes[static_cast<std::size_t>(bar) - 1];
        const Section& at = i == jr.node ? sections.at(bar).first : sections.at(bar).second;
        const bool right = layout.nodeAt[static_cast<std::size_t>(i == jr.node ? j : i) - 1].first > nx;
        const double area = static_cast<double>(at.b) * at.tf;
        if (area > overArea + 0.5 || (std::abs(area - overArea) <= 0.5 && (at.tf > over || (at.tf == over && right))))
          over = at.tf, overArea = area;
      }
      std::vector<double> heights;
      std::string bySide;
      for (int bar : sides) {
        const auto [i, j] = layout.barNodes[static_cast<std::size_t>(bar) - 1];
        const auto [ox, oy] = layout.nodeAt[static_cast<std::size_t>(i == jr.node ? j : i) - 1];
        const double side = ox < nx ? -1 : 1;
        const double cosine = std::abs(ox - nx) / std::hypot(ox - nx, oy - ny);
        const double here = depthAt(side, x, atNode), there = depthAt(side, 0, 0);
        if (!sections.count(bar) || std::isnan(here) || std::isnan(there) || !(atNode > 0)) continue;
        const int tf = (i == jr.node ? sections.at(bar).first : sections.at(bar).second).tf;
        const double h = (here - tf - over) / cosine;
        heights.push_back(h);
        bySide += (bySide.empty() ? "" : ", ") + std::string("bar ") + std::to_string(bar) + " " +
                  Mm(there) + " deep at the node, " + Mm(here) + " at the pair, flanges " +
                  std::to_string(tf) + " and " + Mm(over) + " over the plates, slope's cosine " +
                  std::to_string(cosine).substr(0, 6) +
                  ": " + Mm(h);
      }
      if (heights.size() != 2) continue;
      const double ts = jr.Value("ts"), bst = jr.Value("bst");
      std::vector<double> listed;
      std::vector<std::string> texts;
      for (const testsupport::Callout& co : callouts) {
        std::smatch m;
        if (co.cell != markOf.at(jr.node) || !std::regex_match(co.text, m, plate)) continue;
        if (std::atof(m[1].str().c_str()) != ts || std::atof(m[2].str().c_str()) != bst) continue;
        listed.push_back(std::atof(m[3].str().c_str()));
        texts.push_back(co.text);
      }
      auto near = [](double v, const std::vector<double>& of) {
        return std::any_of(of.begin(), of.end(), [v](double w) { return std::abs(v - w) <= 2; });
      };
      const std::string joint = "type 13 at node " + std::to_string(jr.node) + " (detail " +
                                markOf.at(jr.node) + ", post " + std::to_string(post) + " " +
                                std::to_string(lower.h) + " deep, pairs " + Mm(x) +
                                " from the node; " + bySide + "): ";
      if (listed.empty()) {
        found.push_back(joint + "no stiffener \"-" + Mm(ts) + "x" + Mm(bst) + "x...\" called out");
        continue;
      }
      for (std::size_t k = 0; k < listed.size(); ++k)
        if (!near(listed[k], heights))
          found.push_back(joint + "stiffener \"" + texts[k] + "\" as high as neither side's clear height");
      for (double h : heights)
        if (!near(h, listed)) found.push_back(joint + "no stiffener called out " + Mm(h) + " high");
    }
    breachAll("chord-stiffeners", "", found);
  }
  if (on("texts") && fs::exists(file(first, ".dxf"))) {
    // The sheet read back as a fabricator reads it (tests/support/sheetcheck.h): no text on
    // another, none on a part's outline or a dimension's line, no mark crossed by a dimension.
    const testsupport::Sheet sheet = testsupport::ReadSheet(ReadAll(file(first, ".dxf")));
    if (!sheet.error.empty()) {
      breach("texts", "the sheet does not read: " + sheet.error);
    } else {
      breachAll("texts", "text on text: ", testsupport::OverlappingTexts(sheet));
      breachAll("texts", "text on a line: ", testsupport::TextsOnLines(sheet));
      breachAll("texts", "dimension through a bubble: ",
                testsupport::DimensionsThroughBubbles(sheet));
    }
  }

  if (on("joints")) {
    // The joint records of ".con": "DAT k=0.990 2x4 M24 t=28 hf=8 (Qmin)" for a joint that
    // passes, "KHONG DAT k=... - <what it needs>" for one that does not.
    static const std::regex passing(R"(^DAT k=([0-9.]+).* t=(\d+) hf=(\d+)(/(\d+))?)");
    int failing = 0;
    for (const std::string& l : Lines(ReadAll(file(first, ".con")))) {
      std::smatch m;
      if (l.rfind("KHONG DAT", 0) == 0) {
        ++failing;
        if (l.find(" - ") == std::string::npos)
          breach("joints", "a joint that fails without what it needs: " + l);
      } else if (std::regex_search(l, m, passing)) {
        if (std::atof(m[1].str().c_str()) > 1.0005) breach("joints", "a passing joint above 1.000: " + l);
        if (std::atoi(m[2].str().c_str()) < 4) breach("joints", "a passing joint's plate under 4 mm: " + l);
        if (std::atoi(m[3].str().c_str()) < 4 || (m[5].matched && std::atoi(m[5].str().c_str()) < 4))
          breach("joints", "a passing joint's weld under 4 mm: " + l);
      }
    }
    if (r.exit == 0 && failing) breach("joints", "exit 0 with joints that fail in the joints' file");
  }
  if (accepted && on("more-passes") && shape.passes < 20) {
    const fs::path more = fs::path(dir) / "more";
    fs::create_directories(more);
    fs::copy_file(first / (name + ".vef"), more / (name + ".vef"));
    const RunFiles r20 = RunModel(bin, more.string(), name, 20);
    if (!Has(r20.out, kAccepted)) {
      breach("more-passes", "accepted with " + std::to_string(shape.passes) +
                                " passes, not with 20: " + r20.err.substr(0, 300));
    } else {
      const double a = Steel(sections, layout), b = Steel(ReadTdt(file(more, ".tdt")), layout);
      char t[160];
      std::snprintf(t, sizeof t, "steel %.3f t with 20 passes, %.3f t with %d", b, a, shape.passes);
      if (b > a * 1.03) breach("more-passes", t);
    }
  }
  if (on("rerun") && (r.exit == 0 || r.exit == 1 || r.exit == 3) && !Has(r.err, "run refused")) {
    // A frame with a case without its combination line is saved with a line the user did not
    // give until the run refuses it: what its rerun finds belongs to that fault.
    const char* rerunName = shape.caseWithoutLine ? "case-lines" : "rerun";
    const fs::path again = fs::path(dir) / "again";
    fs::create_directories(again);
    fs::copy_file(first / (name + ".vef"), again / (name + ".vef"));
    const RunFiles r2 = RunModel(bin, again.string(), name, shape.passes);
    if (r2.exit != r.exit)
      breach(rerunName, "the saved model runs to exit " + std::to_string(r2.exit) + ", the first run " +
                          std::to_string(r.exit));
    if (ReadTdt(file(again, ".tdt")) != sections)
      breach(rerunName, "the saved model runs to other sections (.tdt)");
    // The files name the model's own path: the first run's folder stands for the second's.
    auto moved = [&](std::string text) {
      const std::string from = first.string(), to = again.string();
      for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
      return text;
    };
    if (ReadAll(file(again, ".vef")) != moved(ReadAll(file(first, ".vef"))))
      breach(rerunName, "the saved model, run again, is saved otherwise");
    for (const char* ext : {".th", ".con"})
      if (ReadAll(file(again, ext)) != moved(ReadAll(file(first, ext))))
        breach(rerunName, std::string("the saved model runs to another ") + ext);
  }
  if (log) {
    said << ", " << breaches.size() << " breach(es)";
    *log = said.str();
  }
  return breaches;
}

Shape Shrink(const Shape& shape, const std::string& invariant, const std::string& bin,
             const std::string& dir, const std::function<void(const std::string&)>& say,
             std::string* vef) {
  Shape now = shape;
  int tried = 0;
  const std::set<std::string> only = {invariant};
  const std::string name = "f" + std::to_string(shape.seed);
  if (vef) *vef = (fs::path(dir) / "first" / (name + ".vef")).string();
  for (bool smaller = true; smaller;) {
    smaller = false;
    for (const auto& [what, next] : Smaller(now)) {
      const fs::path at = fs::path(dir) / ("shrink" + std::to_string(++tried));
      fs::remove_all(at);
      fs::create_directories(at);
      const std::vector<Breach> found = RunAndCheck(next, bin, at.string(), only);
      if (found.empty()) {
        fs::remove_all(at);
        continue;
      }
      now = next;
      if (vef) *vef = (at / "first" / (name + ".vef")).string();
      say(what + ": still breaks " + invariant + " (" + found.front().what.substr(0, 160) + ")");
      smaller = true;
      break;
    }
  }
  return now;
}

}  // namespace vek::framegen
