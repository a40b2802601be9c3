#include "platform/sapsolver/sapoutput.h"

#include "platform/sapsolver/parallel.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace sapsolver {
namespace {

constexpr const char* kEol = "\r\n";
// A station line: LOC and six forces in 16 characters each, CR LF.
constexpr std::size_t kStationLine = 7 * 16 + 2;

void Line(std::string& out, std::string_view text = {}) {
  out += text;
  out += kEol;
}

void AppendRight(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

// Powers of ten that doubles hold exactly.
constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Writes x right-aligned in 16 characters at p as std::to_chars does with 7 decimals in
// scientific form (upper-case exponent); returns the end.
char* PutReal16Exact(char* p, double x) {
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 7);
  const auto len = static_cast<std::size_t>(res.ptr - buf);
  const std::size_t pad = len < 16 ? 16 - len : 0;
  std::memset(p, ' ', pad);
  for (std::size_t k = 0; k < len; ++k) p[pad + k] = buf[k] == 'e' ? 'E' : buf[k];
  return p + pad + len;
}

// "00" to "99".
constexpr std::array<char, 200> kPairs = [] {
  std::array<char, 200> t{};
  for (int k = 0; k < 100; ++k) {
    t[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    t[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return t;
}();

// Writes x right-aligned in 16 characters at p (8 significant digits, upper-case exponent),
// -0 as 0; returns the end. The eight digits come from one correctly rounded product or
// quotient by an exact power of ten; where that could round otherwise than the exact value
// (within 2e-8 of a half, or beyond the exact powers) std::to_chars gives them.
char* PutReal16(char* p, double x) {
  if (x == 0) {  // 0 and -0
    std::memcpy(p, "   0.0000000E+00", 16);
    return p + 16;
  }
  const double a = std::fabs(x);
  // 10^e <= a, about: from the binary exponent.
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const int binary = static_cast<int>(bits >> 52) - 1023;
  if (binary < -960 || binary > 960) return PutReal16Exact(p, x);
  int e = (binary * 78913) >> 18;  // floor(binary * log10(2))
  double v = 0;
  for (int tries = 0;; ++tries) {
    const int s = 7 - e;
    if (s > 22 || s < -22 || tries > 2) return PutReal16Exact(p, x);
    v = s >= 0 ? a * kPow10[static_cast<std::size_t>(s)] : a / kPow10[static_cast<std::size_t>(-s)];
    if (v < 1e7) --e;
    else if (v >= 1e8) ++e;
    else break;
  }
  auto n = static_cast<std::uint32_t>(v);  // v < 1e8: the integer part
  const double fraction = v - n;
  if (fraction > 0.5 - 2e-8 && fraction < 0.5 + 2e-8) return PutReal16Exact(p, x);
  if (fraction > 0.5 && ++n == 100000000) {
    n = 10000000;
    ++e;
  }
  std::memcpy(p, "                ", 16);
  const int ae = e < 0 ? -e : e;
  char* q = p + 16 - (13 + (x < 0) + (ae >= 100));
  if (x < 0) *q++ = '-';
  const std::uint32_t hi = n / 10000, lo = n % 10000;
  const char* d0 = &kPairs[2 * (hi / 100)];
  q[0] = d0[0];
  q[1] = '.';
  q[2] = d0[1];
  std::memcpy(q + 3, &kPairs[2 * (hi % 100)], 2);
  std::memcpy(q + 5, &kPairs[2 * (lo / 100)], 2);
  std::memcpy(q + 7, &kPairs[2 * (lo % 100)], 2);
  q[9] = 'E';
  q[10] = e < 0 ? '-' : '+';
  q += 11;
  if (ae >= 100) *q++ = static_cast<char>('0' + ae / 100);
  std::memcpy(q, &kPairs[static_cast<std::size_t>(2 * (ae % 100))], 2);
  return p + 16;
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

namespace {

// The largest translation, rotation, force and moment of a case.
struct Largest {
  double translation = 0, rotation = 0, force = 0, moment = 0;
};

// What the pieces of the ".OUT" are made from: the headings built once, and the scales.
class OutWriter {
 public:
  OutWriter(const Model& model, const Results& results)
      : model_(model), results_(results), nc_(model.cases.size()) {
    largest_.resize(nc_);
    for (std::size_t c = 0; c < nc_; ++c) {
      const CaseResult& r = results.cases[c];
      Largest& m = largest_[c];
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
    for (const LoadCase& c : model.cases) {
      jointHeadings_.push_back(std::string(kEol) + " LOAD CASE " + c.name + kEol);
      std::string head = " LOAD CASE " + c.name;
      if (head.size() < 16) head.append(16 - head.size(), ' ');
      for (const char* n : {"P", "V2", "V3", "T", "M2", "M3"}) AppendRight(head, n, 16);
      stationHeadings_.push_back(kEol + head + kEol);
    }
    dispHeading_ = ColumnHeading("   JOINT", {"U1", "U2", "U3", "R1", "R2", "R3"});
    reacHeading_ = ColumnHeading("   JOINT", {"F1", "F2", "F3", "M1", "M2", "M3"});
    // Elements in pieces of about a megabyte.
    std::size_t stations = 0;
    for (const Frame& f : model.frames) stations += static_cast<std::size_t>(f.nseg) + 1;
    const std::size_t perElement =
        model.frames.empty() ? 1 : 64 + nc_ * (130 + 114 * stations / model.frames.size());
    elementsPerPiece_ = std::max<std::size_t>(1, (std::size_t{1} << 20) / perElement);
    elementPieces_ = (model.frames.size() + elementsPerPiece_ - 1) / elementsPerPiece_;
    bytes_ = perElement * model.frames.size() + nc_ * 106 * model.joints.size();
  }

  // Worth threads: a few megabytes of text.
  bool Large() const { return bytes_ >= (std::size_t{4} << 20); }

  // Banner and title, a piece per case of displacements, the title of the element forces and
  // the pieces of elements, a piece per case of reactions (the title with the first).
  std::size_t Pieces() const { return 1 + nc_ + 1 + elementPieces_ + std::max<std::size_t>(nc_, 1); }

  void Make(std::size_t k, std::string& out) const {
    if (k == 0) return Banner(out);
    if (k <= nc_) return Displacements(k - 1, out);
    k -= nc_ + 1;
    if (k == 0) {
      Line(out);
      Line(out, " F R A M E   E L E M E N T   F O R C E S");
      return;
    }
    if (k <= elementPieces_) {
      const std::size_t first = (k - 1) * elementsPerPiece_;
      const std::size_t last = std::min(model_.frames.size(), first + elementsPerPiece_);
      return Elements(first, last, out);
    }
    Reactions(k - elementPieces_ - 1, out);
  }

 private:
  void Banner(std::string& out) const {
    Line(out);
    Line(out, " dllSapUtility   LINEAR STATIC ANALYSIS OF FRAMES");
    Line(out, " UNITS: LENGTH=" + model_.lengthUnit + " FORCE=" + model_.forceUnit);
    std::string dofs = " ACTIVE DEGREES OF FREEDOM:";
    for (std::size_t d = 0; d < 6; ++d)
      if (model_.active[d]) dofs += std::string(" ") + kDofNames[d];
    Line(out, dofs);
    Line(out, " SIGNS: AXIAL FORCE P POSITIVE IN COMPRESSION");
    Line(out);
    Line(out, " J O I N T   D I S P L A C E M E N T S");
  }

  void Displacements(std::size_t c, std::string& out) const {
    const std::size_t nj = model_.joints.size();
    out.reserve(jointHeadings_[c].size() + dispHeading_.size() + 8 + nj * 106);
    out += jointHeadings_[c];
    Line(out);
    Line(out, dispHeading_);
    Line(out);
    DataLine data;
    const Largest& m = largest_[c];
    for (std::size_t j = 0; j < nj; ++j) {
      data.Joint(model_.joints[j].label);
      const Vec6& u = results_.cases[c].displacements[j];
      for (std::size_t k = 0; k < 6; ++k) data.Real(Clean(u[k], k < 3 ? m.translation : m.rotation));
      data.AppendTo(out);
    }
  }

  void Elements(std::size_t first, std::size_t last, std::string& out) const {
    std::vector<Station> stations;
    for (std::size_t e = first; e < last; ++e) {
      Line(out);
      out += " ELEM ";
      char label[24];
      out.append(label, static_cast<std::size_t>(
                            std::to_chars(label, label + sizeof label, model_.frames[e].label).ptr - label));
      out += " ================== LENGTH = ";
      char length[48];
      char* end = PutReal16(length, results_.lengths[e]);
      const char* begin = length;
      while (*begin == ' ') ++begin;
      out.append(begin, static_cast<std::size_t>(end - begin));
      out += kEol;
      // The cases of the element, written in place: headings and lines of 7 fields.
      const std::size_t count = static_cast<std::size_t>(model_.frames[e].nseg) + 1;
      std::size_t size = out.size();
      for (std::size_t c = 0; c < nc_; ++c) size += stationHeadings_[c].size() + count * kStationLine;
      std::size_t at = out.size();
      out.resize(size);
      stations.resize(count);
      for (std::size_t c = 0; c < nc_; ++c) {
        const std::string& heading = stationHeadings_[c];
        std::memcpy(out.data() + at, heading.data(), heading.size());
        at += heading.size();
        results_.cases[c].StationsInto(e, stations.data());
        const Largest& m = largest_[c];
        char* p = out.data() + at;
        for (const Station& st : stations) {
          p = PutReal16(p, st.x);
          for (std::size_t k = 0; k < 3; ++k) p = PutReal16(p, Clean(st.forces[k], m.force));
          for (std::size_t k = 3; k < 6; ++k) p = PutReal16(p, Clean(st.forces[k], m.moment));
          *p++ = '\r';
          *p++ = '\n';
        }
        at += count * kStationLine;
      }
    }
  }

  // The reactions page: the reader of the first case skips six lines after the title.
  void Reactions(std::size_t c, std::string& out) const {
    if (c == 0) {
      Line(out);
      Line(out, " R E S T R A I N T   F O R C E S   ( R E A C T I O N S )");
      if (nc_ == 0) return;
    }
    out += jointHeadings_[c];
    Line(out);
    Line(out, reacHeading_);
    Line(out);
    if (c == 0) Line(out);
    DataLine data;
    const Largest& m = largest_[c];
    for (std::size_t s = 0; s < results_.supports.size(); ++s) {
      data.Joint(model_.joints[static_cast<std::size_t>(results_.supports[s])].label);
      const Vec6& f = results_.cases[c].reactions[s];
      for (std::size_t k = 0; k < 6; ++k) data.Real(Clean(f[k], k < 3 ? m.force : m.moment));
      data.AppendTo(out);
    }
  }

  const Model& model_;
  const Results& results_;
  std::size_t nc_;
  std::vector<Largest> largest_;
  std::vector<std::string> jointHeadings_, stationHeadings_;  // with the lines around them
  std::string dispHeading_, reacHeading_;
  std::size_t elementsPerPiece_ = 1, elementPieces_ = 0;
  std::size_t bytes_ = 0;  // about
};

}  // namespace

void WriteOut(const Model& model, const Results& results, const OutSink& sink) {
  const OutWriter writer(model, results);
  OrderedPieces(
      writer.Pieces(), [&](std::size_t k, std::string& out) { writer.Make(k, out); },
      [&](std::string_view piece) { sink(piece); }, writer.Large());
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
