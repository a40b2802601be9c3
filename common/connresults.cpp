/*
 * Reads and writes the connection results companion file (".con") and reads back the failure texts
 * of joint checks. The file holds a title, a base-part header whose fields 2 and 3 count two lists
 * of records, a blank line, then a connection header with two more counts and lists. All four
 * lists go into one vector of TConjunction. Kind, Group and InBasePart tell which list a record
 * came from, and the writer sorts records back by those flags. BasePath must be set before any
 * read or save, because FileOf builds the file name from it.
 */
#include "common/connresults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
#include "common/units.h"

namespace vek {
namespace {

// ParseInt gives a wider value; a field that does not parse, or lies outside the int32 range,
// throws and ends the whole read.
std::int32_t ToInt(const std::string& field) {
  const auto v = ParseInt(field);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
      *v > std::numeric_limits<std::int32_t>::max())
    throw std::invalid_argument("'" + field + "' is not a valid integer value");
  return static_cast<std::int32_t>(*v);
}

// A line with too few fields throws, e.g. a header holding only three fields has no index 3.
const std::string& Field(const TString& s, std::size_t index) {
  if (index >= s.Parts.size()) throw std::out_of_range("list index out of bounds");
  return s.Parts[index];
}

// The value is right-aligned in `width` but never cut: Right(1234, 3) is "1234".
std::string Right(std::int64_t v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(v));
  return buf;
}

// A number that follows another item on its line: right-aligned, and with a blank before it
// when it fills its field, so that the reader, which splits at blanks, finds it apart.
std::string Following(std::int64_t v, int width) {
  const std::string text = Right(v, width);
  // Following(5, 3) is "  5", while Following(123, 3) is " 123".
  return text.front() == ' ' ? text : " " + text;
}

// Each value is led by one blank. Since SplitFields drops empty fields, reading the line back
// gives the same Values.
std::string ValueLine(const TConjunction& r) {
  std::string line;
  for (const std::string& v : r.Values) line += " " + v;
  return line;
}

std::string FileOf(const TReadDataConjunction& self) { return CompanionOfBase(self.BasePath, ".con"); }

}  // namespace

// A base-part record (Group 0) has its type code shifted by 21, e.g. TypeCode 2 gives 23;
// connection codes pass unchanged.
int JointTypeCode(const TConjunction& r) {
  return r.Group == 0 ? r.TypeCode + 21 : r.TypeCode;
}

// A run of separators counts as one, and leading or trailing ones make no empty field: "  12  3 "
// gives {"12", "3"}, and an empty line gives no parts.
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

// When the file is absent, Records and the counts keep what they held, and SaveConnectionResults
// will write nothing.
void LoadConnectionResults(TReadDataConjunction& self, const std::string& basePath) {
  self.BasePath = basePath;
  self.Present = NameStands(FileOf(self));
  if (self.Present) ReadConnectionResults(self);
}

void ReadConnectionResults(TReadDataConjunction& self) {
  self.Records.clear();
  TextFile f;
  if (!f.Open(FileOf(self))) throw TextFileError("cannot open " + FileOf(self));
  TString s;
  self.Title = f.ReadLine();
  SplitFields(s, f.ReadLine(), ' ');
  // Fields 0 and 1 are the header's two words, as the writer puts them.
  self.BaseCount = ToInt(Field(s, 2));
  self.BaseCount2 = ToInt(Field(s, 3));
  for (std::int32_t i = 0; i < self.BaseCount; ++i) {
    SplitFields(s, f.ReadLine(), ' ');
    TConjunction r;
    r.Node = ToInt(Field(s, 0));
    r.TypeCode = ToInt(Field(s, 1));
    // Values keeps every field, the node and type code included.
    r.Values = s.Parts;
    self.Records.push_back(std::move(r));
  }
  for (std::int32_t i = 0; i < self.BaseCount2; ++i) {
    SplitFields(s, f.ReadLine(), ' ');
    TConjunction r;
    r.Node = ToInt(Field(s, 0));
    // These records carry no type code, only the node.
    r.Kind = 1;
    r.InBasePart = true;
    r.Values = s.Parts;
    self.Records.push_back(std::move(r));
  }
  // Skips the blank line written between the two parts.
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
    // A connection spans three lines: node and type, a free text line, then its values; Values
    // holds only the third line.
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

// Records are written by their flags, not by the counts. The counts must therefore agree with the
// records, or the file will not read back the same.
std::string ConnectionResultsBytes(const TReadDataConjunction& self) {
  TextFileWriter w;
  w.Line(self.Title);
  // With counts 5 and 12 this gives "CHAN COT   5 12", putting the counts at fields 2 and 3 as the
  // reader expects.
  w.Line("CHAN COT " + Right(self.BaseCount, 3) + Following(self.BaseCount2, 3));
  for (const TConjunction& r : self.Records)
    if ((r.Kind == 0 && r.Group == 0) || (r.Kind == 1 && r.InBasePart)) w.Line(ValueLine(r));
  w.Line();
  w.Line("LIEN KET " + Right(self.ConnectionCount, 3) + Following(self.ConnectionCount2, 3));
  for (const TConjunction& r : self.Records) {
    if (r.Kind == 0 && r.Group == 1) {
      w.Line(Right(r.Node, 4) + Following(r.TypeCode, 3));
      w.Line(r.Text);
      // The leading blanks are dropped when the line is split on reading.
      w.Line("      " + ValueLine(r));
    } else if (r.Kind == 1 && !r.InBasePart) {
      w.Line(ValueLine(r));
    }
  }
  return w.Bytes();
}

void SaveConnectionResults(const TReadDataConjunction& self) {
  if (!self.Present) return;
  // A non-empty returned text means the write failed.
  const std::string err = WriteFileAtomically(FileOf(self), ConnectionResultsBytes(self));
  if (!err.empty()) throw TextFileError(err);
}

// Reads the model path from the hand-over file and refuses a path that names no model. It then
// removes the model's old companion with `ext`, so no earlier result can be read as new, and
// returns the base name. Each failure throws; an empty reason from RemoveFile counts as removed.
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
  // The least value is rounded up to a whole millimetre before conversion: 12.3 gives 0.013. The
  // 1e-9 keeps a value a hair above a whole millimetre from rounding up.
  const double leastM = std::ceil(leastMm - 1e-9) / units::kMillimetresPerMetre;
  return {JointPart::None, JointCause::BracketEccentricity,
          {FormatFixed(3, eccentricityMm / units::kMillimetresPerMetre), FormatFixed(3, leastM)}};
}

std::string BracketEccentricityReason(double eccentricityMm, double leastMm) {
  return BracketEccentricityFailure(eccentricityMm, leastMm).Text();
}

// Undoes BracketEccentricityReason: it strips the head and tail and splits at the first middle
// text. An empty piece returns false, yet the outputs are still written.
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

// The word of `words` that `text` is, followed by its count of values (each after one blank),
// the longest where several begin it; none when there is no such word.
const JointWord* WordWithValues(std::string_view text, std::span<const JointWord> words,
                                std::vector<std::string>& values) {
  const JointWord* best = nullptr;
  for (const JointWord& w : words) {
    // Only a word longer than the best found so far is tried, so the longest matching word wins.
    if (!text.starts_with(w.word) || (best && w.word.size() <= best->word.size())) continue;
    std::string_view rest = text.substr(w.word.size());
    // The word must end at a blank or at the end of the text, so it never matches the start of a
    // longer token.
    if (!rest.empty() && rest.front() != ' ') continue;
    std::vector<std::string> read;
    while (!rest.empty()) {
      // Each value follows exactly one blank; two blanks in a row make an empty value.
      rest.remove_prefix(1);
      const std::size_t blank = rest.find(' ');
      read.emplace_back(rest.substr(0, blank));
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank);
    }
    // A word is taken only when its exact count of values follows it.
    if (static_cast<int>(read.size()) != w.values) continue;
    best = &w;
    values = std::move(read);
  }
  return best;
}

}  // namespace

std::optional<JointFailure> ReadJointFailure(std::string_view text) {
  std::string eccentricity, least;
  // The bracket eccentricity form is tried first, since it does not follow the word grammar below.
  if (ReadBracketEccentricityReason(std::string(text), eccentricity, least))
    return JointFailure(JointPart::None, JointCause::BracketEccentricity, {eccentricity, least});
  const std::span<const JointWord> parts = JointPartWords(), causes = JointCauseWords();
  JointPart part = JointPart::None;
  std::string_view said = text;
  // An optional "part: " prefix names the part; part words take no values.
  if (const std::size_t colon = text.find(": "); colon != std::string_view::npos) {
    std::vector<std::string> none;
    const JointWord* word = WordWithValues(text.substr(0, colon), parts, none);
    if (!word) return std::nullopt;
    // The enum value is the word's index plus one, with None before the first word, so the table
    // order must follow the enum.
    part = static_cast<JointPart>(word - parts.data() + 1);
    said = text.substr(colon + 2);
  }
  std::vector<std::string> values;
  const JointWord* word = WordWithValues(said, causes, values);
  if (!word) return std::nullopt;
  return JointFailure(part, static_cast<JointCause>(word - causes.data() + 1), std::move(values));
}

std::vector<JointFailure> ReadJointFailures(std::string_view text) {
  std::vector<JointFailure> read;
  while (!text.empty()) {
    const std::size_t at = text.find(kFailureSeparator);
    // A piece that does not read is dropped without notice.
    if (const std::optional<JointFailure> why = ReadJointFailure(text.substr(0, at))) read.push_back(*why);
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + kFailureSeparator.size());
  }
  return read;
}

// TaggedRefusal reads this form back by its head.
std::string RefusedRecordText(const JointFailure& why) {
  return std::string(kRefusedHead) + why.Text();
}

std::string TaggedRefusal(std::string_view text) {
  constexpr std::int32_t kTextNotComputed = 18662;
  std::string said = TaggedPart(kTextNotComputed);
  // Text without the refused head gives only the tagged "not computed" text.
  if (!text.starts_with(kRefusedHead)) return said;
  const std::string_view rest = text.substr(kRefusedHead.size());
  const std::optional<JointFailure> why = ReadJointFailure(rest);
  // When the rest does not read as a failure, it is shown as it stands.
  return said + ": " + (why ? why->Tagged() : std::string(rest));
}

std::string BaseReasonToken(std::string_view reason) {
  std::string token(reason);
  // Blanks become underscores so the reason stays one field on a line split at blanks;
  // GoverningOfBaseValues turns them back.
  std::replace(token.begin(), token.end(), ' ', '_');
  return token;
}

std::string GoverningOfText(std::string_view text) {
  constexpr std::string_view kAfter = ") - ";
  const std::size_t at = text.find(kAfter);
  // Returns what follows the first ") - ", or an empty string when there is none.
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at + kAfter.size()));
}

std::string GoverningOfBaseValues(const std::vector<std::string>& values) {
  if (values.empty()) return {};
  std::string last = values.back();
  // A last value with no capital A to Z, e.g. a plain number, is not taken as a reason.
  if (std::none_of(last.begin(), last.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return {};
  // Any underscore that was already in the reason becomes a blank too.
  std::replace(last.begin(), last.end(), '_', ' ');
  return last;
}

}  // namespace vek
