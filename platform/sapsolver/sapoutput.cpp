#include "platform/sapsolver/sapoutput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace sapsolver {
namespace {

constexpr const char* kEol = "\r\n";

void Line(std::string& out, std::string_view text = {}) {
  out += text;
  out += kEol;
}

void AppendRight(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

// Writes x right-aligned in 16 characters at p (8 significant digits, upper-case exponent);
// returns the end.
char* PutReal16(char* p, double x) {
  if (x == 0) x = 0;  // no negative zero
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 7);
  const auto len = static_cast<std::size_t>(res.ptr - buf);
  const std::size_t pad = len < 16 ? 16 - len : 0;
  std::memset(p, ' ', pad);
  for (std::size_t k = 0; k < len; ++k) p[pad + k] = buf[k] == 'e' ? 'E' : buf[k];
  return p + pad + len;
}

char* PutInt8(char* p, std::int64_t v) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  const auto len = static_cast<std::size_t>(res.ptr - buf);
  const std::size_t pad = len < 8 ? 8 - len : 0;
  std::memset(p, ' ', pad);
  std::memcpy(p + pad, buf, len);
  return p + pad + len;
}

// One data line: an optional joint number and six or seven reals, then CR LF.
class DataLine {
 public:
  void Joint(std::int64_t v) { p_ = PutInt8(p_, v); }
  void Real(double x) { p_ = PutReal16(p_, x); }
  void AppendTo(std::string& out) {
    *p_++ = '\r';
    *p_++ = '\n';
    out.append(buf_, static_cast<std::size_t>(p_ - buf_));
    p_ = buf_;
  }

 private:
  char buf_[8 * 40 + 64];
  char* p_ = buf_;
};

// Values within a case at most 1e-12 of the largest of their kind are written as 0.
double Clean(double v, double largest) { return std::fabs(v) <= 1e-12 * largest ? 0.0 : v; }

void Heading(std::string& out, const std::string& name) { Line(out, " LOAD CASE " + name); }

std::string ColumnHeading(const char* first, const std::array<const char*, 6>& names) {
  std::string s;
  s += first;
  for (const char* n : names) AppendRight(s, n, 16);
  return s;
}

}  // namespace

void AppendReal16(std::string& out, double x) {
  char buf[48];
  out.append(buf, static_cast<std::size_t>(PutReal16(buf, x) - buf));
}

std::string FormatReal(double x) {
  std::string s;
  AppendReal16(s, x);
  return s.substr(s.find_first_not_of(' '));
}

std::string FormatOut(const Model& model, const Results& results) {
  std::string all;
  WriteOut(model, results, [&](std::string_view piece) { all += piece; });
  return all;
}

void WriteOut(const Model& model, const Results& results, const OutSink& sink) {
  // A buffer that is handed on whenever it holds about a megabyte.
  constexpr std::size_t kPiece = 1 << 20;
  std::string out;
  out.reserve(kPiece + 4096);
  auto flush = [&](bool force) {
    if (out.size() >= kPiece || (force && !out.empty())) {
      sink(out);
      out.clear();
    }
  };
  const std::size_t nj = model.joints.size(), ne = model.frames.size(), nc = model.cases.size();

  Line(out);
  Line(out, " dllSapUtility   LINEAR STATIC ANALYSIS OF FRAMES");
  Line(out, " UNITS: LENGTH=" + model.lengthUnit + " FORCE=" + model.forceUnit);
  std::string dofs = " ACTIVE DEGREES OF FREEDOM:";
  for (std::size_t d = 0; d < 6; ++d)
    if (model.active[d]) dofs += std::string(" ") + kDofNames[d];
  Line(out, dofs);
  Line(out, " SIGNS: AXIAL FORCE P POSITIVE IN COMPRESSION");

  // The largest translation, rotation, force and moment of each case.
  struct Largest {
    double translation = 0, rotation = 0, force = 0, moment = 0;
  };
  std::vector<Largest> largest(nc);
  for (std::size_t c = 0; c < nc; ++c) {
    const CaseResult& r = results.cases[c];
    Largest& m = largest[c];
    for (const Vec6& u : r.displacements)
      for (std::size_t k = 0; k < 3; ++k) {
        m.translation = std::max(m.translation, std::fabs(u[k]));
        m.rotation = std::max(m.rotation, std::fabs(u[k + 3]));
      }
    m.force = r.largestStationForce;
    m.moment = r.largestStationMoment;
    for (const Vec6& f : r.reactions)
      for (std::size_t k = 0; k < 3; ++k) {
        m.force = std::max(m.force, std::fabs(f[k]));
        m.moment = std::max(m.moment, std::fabs(f[k + 3]));
      }
  }

  DataLine data;
  std::vector<Station> stations;
  // Joint displacements.
  Line(out);
  Line(out, " J O I N T   D I S P L A C E M E N T S");
  const std::string dispHeading =
      ColumnHeading("   JOINT", {"U1", "U2", "U3", "R1", "R2", "R3"});
  for (std::size_t c = 0; c < nc; ++c) {
    Line(out);
    Heading(out, model.cases[c].name);
    Line(out);
    Line(out, dispHeading);
    Line(out);
    for (std::size_t j = 0; j < nj; ++j) {
      data.Joint(model.joints[j].label);
      const Vec6& u = results.cases[c].displacements[j];
      for (std::size_t k = 0; k < 6; ++k)
        data.Real(Clean(u[k], k < 3 ? largest[c].translation : largest[c].rotation));
      data.AppendTo(out);
      flush(false);
    }
  }

  // Frame element forces.
  Line(out);
  Line(out, " F R A M E   E L E M E N T   F O R C E S");
  for (std::size_t e = 0; e < ne; ++e) {
    Line(out);
    Line(out, " ELEM " + std::to_string(model.frames[e].label) +
                  " ================== LENGTH = " + FormatReal(results.lengths[e]));
    for (std::size_t c = 0; c < nc; ++c) {
      Line(out);
      std::string head = " LOAD CASE " + model.cases[c].name;
      if (head.size() < 16) head.append(16 - head.size(), ' ');
      for (const char* n : {"P", "V2", "V3", "T", "M2", "M3"}) AppendRight(head, n, 16);
      Line(out, head);
      const CaseResult& r = results.cases[c];
      stations.resize(r.StationCount(e));
      r.StationsInto(e, stations.data());
      for (const Station& s : stations) {
        data.Real(s.x);
        for (std::size_t k = 0; k < 6; ++k)
          data.Real(Clean(s.forces[k], k < 3 ? largest[c].force : largest[c].moment));
        data.AppendTo(out);
      }
      flush(false);
    }
  }

  // Reactions: the reader of the first case skips six lines after the title.
  Line(out);
  Line(out, " R E S T R A I N T   F O R C E S   ( R E A C T I O N S )");
  const std::string reacHeading =
      ColumnHeading("   JOINT", {"F1", "F2", "F3", "M1", "M2", "M3"});
  for (std::size_t c = 0; c < nc; ++c) {
    Line(out);
    Heading(out, model.cases[c].name);
    Line(out);
    Line(out, reacHeading);
    Line(out);
    if (c == 0) Line(out);
    for (std::size_t s = 0; s < results.supports.size(); ++s) {
      data.Joint(model.joints[static_cast<std::size_t>(results.supports[s])].label);
      const Vec6& f = results.cases[c].reactions[s];
      for (std::size_t k = 0; k < 6; ++k)
        data.Real(Clean(f[k], k < 3 ? largest[c].force : largest[c].moment));
      data.AppendTo(out);
      flush(false);
    }
  }
  flush(true);
}

std::vector<std::string> SummaryLines(const Model& model, const Results& results) {
  std::vector<std::string> lines;
  lines.push_back("JOINTS: " + std::to_string(model.joints.size()) +
                  "  ELEMENTS: " + std::to_string(model.frames.size()) +
                  "  SECTIONS: " + std::to_string(model.sections.size()) +
                  "  LOAD CASES: " + std::to_string(model.cases.size()));
  lines.push_back("EQUATIONS: FREE " + std::to_string(results.freeEquations) + "  RESTRAINED " +
                  std::to_string(results.restrainedEquations) + "  HELD " +
                  std::to_string(results.heldEquations));
  for (const std::string& n : model.notes) lines.push_back(n);
  for (const std::string& n : results.notes) lines.push_back(n);
  static constexpr std::array<const char*, 6> kComponents = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
  for (std::size_t c = 0; c < model.cases.size(); ++c) {
    const Equilibrium& eq = results.cases[c].equilibrium;
    std::string line = "CHECK " + model.cases[c].name + ":";
    bool warn = false;
    for (int k = 0; k < 6; ++k) {
      if (!model.active[static_cast<std::size_t>(k)]) continue;
      const auto i = static_cast<std::size_t>(k);
      const double rel = eq.Relative(k);
      char relText[32];
      const auto res = std::to_chars(relText, relText + sizeof relText - 1, rel,
                                     std::chars_format::scientific, 1);
      *res.ptr = '\0';
      for (char* p = relText; p != res.ptr; ++p)
        if (*p == 'e') *p = 'E';
      line += std::string(" ") + kComponents[i] + " applied " + FormatReal(eq.applied[i]) +
              " reactions " + FormatReal(eq.reactions[i]) + " residual " + relText + ";";
      warn = warn || rel > 1e-9;
    }
    if (warn) line += " WARNING: not in equilibrium";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace sapsolver
