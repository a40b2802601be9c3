#include "common/connresults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "common/companion.h"
#include "common/platform/files.h"
#include "common/handover.h"
#include "common/idtext.h"
#include "common/jointfailure.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/texts.h"

namespace vek {
namespace {

std::int32_t ToInt(const std::string& field) {
  const auto v = ParseInt(field);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
      *v > std::numeric_limits<std::int32_t>::max())
    throw std::invalid_argument("'" + field + "' is not a valid integer value");
  return static_cast<std::int32_t>(*v);
}

const std::string& Field(const TString& s, std::size_t index) {
  if (index >= s.Parts.size()) throw std::out_of_range("list index out of bounds");
  return s.Parts[index];
}

std::string Right(std::int64_t v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(v));
  return buf;
}

// A number that follows another item on its line: right-aligned, and with a blank before it
// when it fills its field, so that the reader, which splits at blanks, finds it apart.
std::string Following(std::int64_t v, int width) {
  const std::string text = Right(v, width);
  return text.front() == ' ' ? text : " " + text;
}

std::string ValueLine(const TConjunction& r) {
  std::string line;
  for (const std::string& v : r.Values) line += " " + v;
  return line;
}

std::string FileOf(const TReadDataConjunction& self) { return CompanionOfBase(self.BasePath, ".con"); }

}  // namespace

void SplitFields(TString& self, std::string_view line, char sep) {
  self.Parts.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == sep) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != sep) ++i;
    if (i > start) self.Parts.emplace_back(line.substr(start, i - start));
  }
}

void LoadConnectionResults(TReadDataConjunction& self, const std::string& basePath) {
  self.BasePath = basePath;
  std::error_code ec;
  self.Present = std::filesystem::exists(FileOf(self), ec);
  if (self.Present) ReadConnectionResults(self);
}

void ReadConnectionResults(TReadDataConjunction& self) {
  self.Records.clear();
  TextFile f;
  if (!f.Open(FileOf(self))) throw TextFileError("cannot open " + FileOf(self));
  TString s;
  self.Title = f.ReadLine();
  SplitFields(s, f.ReadLine(), ' ');
  self.BaseCount = ToInt(Field(s, 2));
  self.BaseCount2 = ToInt(Field(s, 3));
  for (std::int32_t i = 0; i < self.BaseCount; ++i) {
    SplitFields(s, f.ReadLine(), ' ');
    TConjunction r;
    r.Node = ToInt(Field(s, 0));
    r.TypeCode = ToInt(Field(s, 1));
    r.Values = s.Parts;
    self.Records.push_back(std::move(r));
  }
  for (std::int32_t i = 0; i < self.BaseCount2; ++i) {
    SplitFields(s, f.ReadLine(), ' ');
    TConjunction r;
    r.Node = ToInt(Field(s, 0));
    r.Kind = 1;
    r.InBasePart = true;
    r.Values = s.Parts;
    self.Records.push_back(std::move(r));
  }
  f.ReadLine();
  SplitFields(s, f.ReadLine(), ' ');
  self.ConnectionCount = ToInt(Field(s, 2));
  self.ConnectionCount2 = ToInt(Field(s, 3));
  for (std::int32_t i = 0; i < self.ConnectionCount; ++i) {
    SplitFields(s, f.ReadLine(), ' ');
    TConjunction r;
    r.Node = ToInt(Field(s, 0));
    r.TypeCode = ToInt(Field(s, 1));
    r.Group = 1;
    r.Text = f.ReadLine();
    SplitFields(s, f.ReadLine(), ' ');
    r.Values = s.Parts;
    self.Records.push_back(std::move(r));
  }
  for (std::int32_t i = 0; i < self.ConnectionCount2; ++i) {
    SplitFields(s, f.ReadLine(), ' ');
    TConjunction r;
    r.Node = ToInt(Field(s, 0));
    r.Kind = 1;
    r.Values = s.Parts;
    self.Records.push_back(std::move(r));
  }
}

std::string ConnectionResultsBytes(const TReadDataConjunction& self) {
  TextFileWriter w;
  w.Line(self.Title);
  w.Line("CHAN COT " + Right(self.BaseCount, 3) + Following(self.BaseCount2, 3));
  for (const TConjunction& r : self.Records)
    if ((r.Kind == 0 && r.Group == 0) || (r.Kind == 1 && r.InBasePart)) w.Line(ValueLine(r));
  w.Line();
  w.Line("LIEN KET " + Right(self.ConnectionCount, 3) + Following(self.ConnectionCount2, 3));
  for (const TConjunction& r : self.Records) {
    if (r.Kind == 0 && r.Group == 1) {
      w.Line(Right(r.Node, 4) + Following(r.TypeCode, 3));
      w.Line(r.Text);
      w.Line("      " + ValueLine(r));
    } else if (r.Kind == 1 && !r.InBasePart) {
      w.Line(ValueLine(r));
    }
  }
  return w.Bytes();
}

void SaveConnectionResults(const TReadDataConjunction& self) {
  if (!self.Present) return;
  const std::string err = WriteFileAtomically(FileOf(self), ConnectionResultsBytes(self));
  if (!err.empty()) throw TextFileError(err);
}

std::string HandedOverBase(std::string_view ext) {
  const std::string handOver = HandOverFile();
  std::string model;
  if (!ReadHandOver(handOver, model)) throw TextFileError("cannot read " + handOver);
  if (!NamesAModel(model)) throw TextFileError(FormatText(kTextNamesNoModel, {handOver, model}));
  const std::string base = BaseNameOf(model);
  const std::string old = CompanionOfBase(base, ext);
  const std::string reason = RemoveFile(old);
  if (!reason.empty()) throw TextFileError("cannot remove " + old + ": " + reason);
  return base;
}

JointFailure BracketEccentricityFailure(double eccentricityMm, double leastMm) {
  const double leastM = std::ceil(leastMm - 1e-9) / 1000;
  return {JointPart::None, JointCause::BracketEccentricity,
          {FormatFixed(3, eccentricityMm / 1000), FormatFixed(3, leastM)}};
}

std::string BracketEccentricityReason(double eccentricityMm, double leastMm) {
  return BracketEccentricityFailure(eccentricityMm, leastMm).Text();
}

bool ReadBracketEccentricityReason(const std::string& reason, std::string& eccentricity,
                                   std::string& least) {
  const std::string_view r = reason;
  if (!r.starts_with(kBracketEccentricityHead) || !r.ends_with(kBracketEccentricityTail))
    return false;
  const std::string_view inner =
      r.substr(kBracketEccentricityHead.size(),
               r.size() - kBracketEccentricityHead.size() - kBracketEccentricityTail.size());
  const std::size_t middle = inner.find(kBracketEccentricityMiddle);
  if (middle == std::string_view::npos) return false;
  eccentricity = std::string(inner.substr(0, middle));
  least = std::string(inner.substr(middle + kBracketEccentricityMiddle.size()));
  return !eccentricity.empty() && !least.empty();
}

namespace {
// The texts of the reasons, and the plain reasons as the calculation and the drawing give them.
constexpr std::int32_t kTextNotComputed = 18662;
constexpr std::int32_t kTextUnreadableValue = 18670;
constexpr std::string_view kNotComputed = "KHONG TINH";
constexpr std::string_view kUnreadableTail = "' KHONG DOC DUOC";
struct PlainReason {
  std::string_view reason;
  std::int32_t text;
};
// The drawing's own; the calculation's are causes of a JointFailure.
constexpr PlainReason kPlainReasons[] = {{"KHONG CO CHI TIET", 18668}, {"THIEU GIA TRI", 18669}};
}  // namespace

namespace {

// "{#id|v1|v2}" of a word and its values, or nothing when the text is not that word with its
// count of values.
std::optional<std::string> WordPart(std::string_view text, std::span<const JointWord> words) {
  std::optional<std::string> best;
  std::size_t bestLength = 0;
  for (const JointWord& w : words) {
    if (!text.starts_with(w.word) || w.word.size() <= bestLength) continue;
    std::string_view rest = text.substr(w.word.size());
    if (!rest.empty() && rest.front() != ' ') continue;
    std::vector<std::string_view> values;
    while (!rest.empty()) {
      rest.remove_prefix(1);
      const std::size_t blank = rest.find(' ');
      values.push_back(rest.substr(0, blank));
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank);
    }
    if (static_cast<int>(values.size()) != w.values) continue;
    std::string part = TaggedPart(w.text);
    part.pop_back();
    for (const std::string_view v : values) {
      part += '|';
      for (const char c : v) part += c == '|' || c == '{' || c == '}' ? '?' : c;
    }
    best = part + '}';
    bestLength = w.word.size();
  }
  return best;
}

}  // namespace

std::string TaggedJointReason(std::string_view reason) {
  if (reason == kNotComputed) return TaggedPart(kTextNotComputed);
  if (reason.starts_with(kNotComputed) && reason.substr(kNotComputed.size()).starts_with(": "))
    return TaggedPart(kTextNotComputed) + ": " +
           TaggedJointReason(reason.substr(kNotComputed.size() + 2));
  std::string eccentricity, least;
  if (ReadBracketEccentricityReason(std::string(reason), eccentricity, least))
    return TaggedPart(WordOf(JointCause::BracketEccentricity).text, {eccentricity, least});
  for (const PlainReason& r : kPlainReasons)
    if (reason == r.reason) return TaggedPart(r.text);
  if (reason.size() > kUnreadableTail.size() + 1 && reason.front() == '\'' &&
      reason.ends_with(kUnreadableTail))
    return TaggedPart(kTextUnreadableValue,
                      {reason.substr(1, reason.size() - 1 - kUnreadableTail.size())});
  if (const std::size_t colon = reason.find(": "); colon != std::string_view::npos) {
    const auto part = WordPart(reason.substr(0, colon), JointPartWords());
    const auto limit = WordPart(reason.substr(colon + 2), JointCauseWords());
    if (part && limit) return *part + ": " + *limit;
  }
  if (const auto limit = WordPart(reason, JointCauseWords())) return *limit;
  return std::string(reason);
}

std::string BaseReasonToken(std::string_view reason) {
  std::string token(reason);
  std::replace(token.begin(), token.end(), ' ', '_');
  return token;
}

std::string GoverningOfText(std::string_view text) {
  constexpr std::string_view kAfter = ") - ";
  const std::size_t at = text.find(kAfter);
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at + kAfter.size()));
}

std::string GoverningOfBaseValues(const std::vector<std::string>& values) {
  if (values.empty()) return {};
  std::string last = values.back();
  if (std::none_of(last.begin(), last.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return {};
  std::replace(last.begin(), last.end(), '_', ' ');
  return last;
}

}  // namespace vek
