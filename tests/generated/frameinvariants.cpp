#include "frameinvariants.h"

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace vek::framegen {

namespace fs = std::filesystem;

const std::vector<std::string>& InvariantNames() {
  static const std::vector<std::string> names = {"exit-status", "case-lines",  "displacements",
                                                 "ratios",      "more-passes", "mirror",
                                                 "column-steps", "joints",
                                                 "rerun"};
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

  if (on("case-lines") && shape.caseWithoutLine) {
    const int c = shape.caseWithoutLine;
    const bool refused = Has(r.err, "run refused");
    std::set<int> used;
    for (const char* ext : {".th", ".thc", ".thp"}) {
      const auto s = CasesInCombinations(ReadAll(file(first, ext)));
      used.insert(s.begin(), s.end());
    }
    if (refused) {
      static const std::regex number(R"(\d+)");
      const std::string text = r.err;
      bool named = false;
      for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
           it != std::sregex_iterator(); ++it)
        named = named || std::atoi(it->str().c_str()) == c;
      if (!named) breach("case-lines", "run refused without naming load case " + std::to_string(c));
    } else if (fs::exists(file(first, ".th")) && !used.count(c)) {
      breach("case-lines", "load case " + std::to_string(c) +
                               " (no combination line) is in no combination of the design, and "
                               "the run was not refused");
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
  if (accepted && on("column-steps"))
    for (const auto& [lower, upper] : layout.steps)
      if (sections.count(lower) && sections.count(upper) &&
          sections.at(lower).second.h < sections.at(upper).first.h)
        breach("column-steps", "column bar " + std::to_string(upper) + " (" +
                                   std::to_string(sections.at(upper).first.h) +
                                   " mm deep) stands on bar " + std::to_string(lower) + " (" +
                                   std::to_string(sections.at(lower).second.h) + " mm)");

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

}  // namespace vek::framegen
