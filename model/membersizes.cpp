// The member size file ".tdt": reading, rounding and rewriting.
#include "model/membersizes.h"

#include <cmath>
#include <limits>
#include <optional>

#include "common/globalstate.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/wholetext.h"

namespace vek {

namespace {

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > b) words.push_back(line.substr(b, i - b));
  }
  return words;
}

// One line of the file: the numbers it begins with (the tag and what follows are skipped).
struct SizeLine {
  std::uint32_t lineNo = 0;
  std::vector<std::string_view> numbers;
};

[[noreturn]] void Fail(std::uint32_t lineNo, const std::string& what) {
  throw TextFileError("member size file" +
                      (lineNo ? ", line " + std::to_string(lineNo) : std::string()) + ": " + what);
}

// A size: a number above 0.
double Real(const SizeLine& l, std::size_t i) {
  const auto v = ParseReal(l.numbers[i]);
  if (!v) Fail(l.lineNo, "\"" + std::string(l.numbers[i]) + "\" is not a number");
  if (!(*v > 0)) Fail(l.lineNo, "the size " + std::string(l.numbers[i]) + " is not above 0");
  return *v;
}

// A value without decimals, right-aligned in 5 columns (wider when needed).
std::string Field5(double v) {
  std::string t = FormatFixed(0, v);
  if (t.size() < 5) t.insert(0, 5 - t.size(), ' ');
  return t;
}

}  // namespace

std::vector<TMemberSizeRec>& MemberSizeRecs() {
  static std::vector<TMemberSizeRec> recs;
  return recs;
}

namespace {
void ResetMemberSizeRecs() { MemberSizeRecs().clear(); }
[[maybe_unused]] const bool kMemberSizeRecsReset = RegisterStateReset(&ResetMemberSizeRecs);
}  // namespace

std::vector<TMemberSizeRec> ParseMemberSizes(std::string_view text) {
  if (const auto fault = WholeTextFileFault(text)) Fail(fault->line, fault->what);
  // The non-empty lines with their leading numbers.
  std::vector<SizeLine> lines;
  std::uint32_t lineNo = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto words = Words(line);
    if (words.empty()) continue;
    SizeLine l;
    l.lineNo = lineNo;
    for (std::string_view w : words) {
      if (!ParseReal(w)) break;
      l.numbers.push_back(w);
    }
    lines.push_back(std::move(l));
  }

  // A member's first line carries its number and four sizes; a second line, when the member has
  // more than one design position, carries four sizes alone.
  std::vector<TMemberSizeRec> recs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SizeLine& first = lines[i];
    if (first.numbers.size() < 5)
      Fail(first.lineNo, "a member number and four sizes are expected");
    const auto number = ParseInt(first.numbers[0]);
    if (!number || *number < 1 || *number > std::numeric_limits<std::int32_t>::max())
      Fail(first.lineNo, std::string(1, '"').append(first.numbers[0]) + "\" is not a member number");
    TMemberSizeRec r;
    r.Number = static_cast<std::int32_t>(*number);
    r.h1 = Real(first, 1);
    r.b1 = Real(first, 2);
    r.tw1 = Real(first, 3);
    r.tf1 = Real(first, 4);
    if (i + 1 < lines.size() && lines[i + 1].numbers.size() == 4) {
      const SizeLine& second = lines[++i];
      r.h2 = Real(second, 0);
      r.b2 = Real(second, 1);
      r.tw2 = Real(second, 2);
      r.tf2 = Real(second, 3);
    } else if (i + 1 < lines.size() && lines[i + 1].numbers.size() < 4) {
      Fail(lines[i + 1].lineNo, "four sizes are expected");
    } else {
      // One design position: it is both the first and the last.
      r.h2 = r.h1;
      r.b2 = r.b1;
      r.tw2 = r.tw1;
      r.tf2 = r.tf1;
    }
    recs.push_back(r);
  }
  return recs;
}

double RoundSectionSizeMm(double mm) {
  // Whole millimetres first, as the design-check library writes them (without decimals), so that
  // noise in a value read back (390.0000001, 285.000003) does not move it; then up to the next
  // multiple of 10 (a whole multiple stays), so that the member built is never shallower or
  // narrower than the one checked. whole / 10 is exact for whole millimetres.
  const double whole = std::nearbyint(mm);
  return std::ceil(whole / 10.0) * 10.0;
}

void RoundMemberSizes(TMemberSizeRec& rec) {
  rec.h1 = RoundSectionSizeMm(rec.h1);
  rec.b1 = RoundSectionSizeMm(rec.b1);
  rec.h2 = RoundSectionSizeMm(rec.h2);
  rec.b2 = RoundSectionSizeMm(rec.b2);
}

std::string MemberSizeFileText(const std::vector<TMemberSizeRec>& recs) {
  std::string out;
  for (const TMemberSizeRec& r : recs) {
    out += std::to_string(r.Number);
    for (double v : {r.h1, r.b1, r.tw1, r.tf1}) out += ' ' + Field5(v);
    out += " TH\r\n";
    out += "  " + Field5(r.h2);
    for (double v : {r.b2, r.tw2, r.tf2}) out += ' ' + Field5(v);
    out += " TH\r\n";
  }
  return out;
}

void NormalizeSectionSizeFile(const std::string& fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes))
    throw TextFileError("cannot read the member size file " + fileName);
  std::vector<TMemberSizeRec> recs;
  try {
    recs = ParseMemberSizes(bytes);
  } catch (const TextFileError& e) {
    throw TextFileError(fileName + ": " + e.what());
  }
  for (TMemberSizeRec& r : recs) RoundMemberSizes(r);
  const std::string why = WriteFileAtomically(fileName, MemberSizeFileText(recs));
  if (!why.empty()) throw TextFileError("cannot write the member size file " + fileName + ": " + why);
  MemberSizeRecs() = std::move(recs);
}

}  // namespace vek
