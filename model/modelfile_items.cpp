// The helpers that the section readers and writers of the model file share.
#include "model/modelfile_items.h"

#include <algorithm>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "model/globalmodel.h"

namespace vek {

namespace {

std::string_view TrimLine(std::string_view s, bool controls) {
  auto drop = [controls](char c) {
    return c == ' ' || (controls && static_cast<unsigned char>(c) < 32);
  };
  std::size_t b = 0, e = s.size();
  while (b < e && drop(s[b])) ++b;
  while (e > b && drop(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The working copy.

namespace {

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The first word (up to a blank or a tab) of a line trimmed of blanks and control characters, as
// IsSectionLine trims it; "" when the trimmed line does not begin with a letter.
std::string_view KeywordWord(std::string_view line) {
  std::size_t b = 0, e = line.size();
  while (b < e && IsControlOrBlank(line[b])) ++b;
  while (e > b && IsControlOrBlank(line[e - 1])) --e;
  if (b == e || !IsAsciiLetter(line[b])) return {};
  std::size_t w = b;
  while (w < e && line[w] != ' ' && line[w] != '\t') ++w;
  return line.substr(b, w - b);
}

}  // namespace

void ModelWorkingCopy::OpenFromBytes(std::string_view bytes, std::string name) {
  text_ = Tcvn3ToUtf8(bytes);
  name_ = std::move(name);
  next_ = 0;
  trailing_ = 0;
  lines_.clear();
  candidates_.clear();
  lines_.reserve(static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
  std::size_t pos = 0;
  while (pos < text_.size()) {
    auto eol = text_.find('\n', pos);
    const bool last = eol == std::string::npos;
    if (last) eol = text_.size();
    std::size_t length = eol - pos;
    if (length > 0 && text_[pos + length - 1] == '\r') --length;
    // A comment at the end of an item line is no part of its items.
    const std::string_view line(text_.data() + pos, length);
    const auto first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line.substr(first, 2) != "//") {
      for (std::size_t c = line.find("//", first); c != std::string_view::npos;
           c = line.find("//", c + 1)) {
        if (line[c - 1] != ' ' && line[c - 1] != '\t') continue;
        while (c > 0 && (line[c - 1] == ' ' || line[c - 1] == '\t')) --c;
        length = c;
        ++trailing_;
        break;
      }
    }
    lines_.push_back({pos, length});
    pos = last ? eol : eol + 1;
  }
  firstLong_ = lines_.size();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (firstLong_ == lines_.size() && IsLong(i)) firstLong_ = i;
    const std::string_view word = KeywordWord(Line(i));
    if (!word.empty()) candidates_[UpperAscii(word)].push_back(static_cast<std::uint32_t>(i));
  }
}

bool ModelWorkingCopy::IsLong(std::size_t index) const {
  // A line of the file counts its bytes, one character each.
  return lines_[index].length > kMaxLineLength && Utf8Length(Line(index)) > kMaxLineLength;
}

void ModelWorkingCopy::ThrowLong(std::size_t index) const {
  throw TextFileError("line " + std::to_string(index + 1) + " of " + name_ + " is longer than " +
                      std::to_string(kMaxLineLength) + " characters");
}

std::string_view ModelWorkingCopy::ReadLine() {
  if (Eof()) throw TextFileError("read past the end of " + name_);
  const std::size_t index = next_++;
  if (IsLong(index)) ThrowLong(index);
  return Line(index);
}

std::optional<std::size_t> ModelWorkingCopy::FindSectionLine(std::string_view keyword,
                                                              std::size_t from) const {
  // A line that opens the section keyword has the keyword's first word as its own (the keyword
  // alone, or followed by a blank or a tab): only the lines indexed under that word can.
  const bool indexed = !keyword.empty() && IsAsciiLetter(keyword[0]) &&
                     std::none_of(keyword.begin(), keyword.end(), [](char c) {
                       return c != ' ' && IsControlOrBlank(c);
                     });
  if (!indexed) {
    for (std::size_t i = from; i < lines_.size(); ++i)
      if (IsSectionLine(keyword, Line(i))) return i;
    return std::nullopt;
  }
  const auto it = candidates_.find(std::string(keyword.substr(0, keyword.find(' '))));
  if (it == candidates_.end()) return std::nullopt;
  for (std::uint32_t i : it->second)
    if (i >= from && IsSectionLine(keyword, Line(i))) return i;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Reading helpers.

namespace {

std::string FailureText(const ModelReadState& s, std::string text, bool withLine,
                        std::string_view detail) {
  // A message before any line was read (the search of an empty copy) still names line 1.
  const std::string line = std::to_string(std::max<std::uint32_t>(s.LineNo, 1));
  if (withLine) {
    // The number stands apart from the text, also after a text that ends without a blank.
    if (!text.empty() && text.back() != ' ') text += ' ';
    text += line;
  }
  if (!detail.empty()) text.append(" (").append(detail).append(")");
  return withLine ? FormatText(kMsgInFile, {text, s.Path})
                  : FormatText(kMsgAtLineOfFile, {text, line, s.Path});
}

// A message about the whole file (a section it lacks): it names the file alone.
bool SaysWholeFile(int textId) { return textId == kMsgNoSystem || textId == kMsgNoNodes; }

}  // namespace

std::string ReadFailureText(const ModelReadState& s, int textId, bool withLine,
                            std::string_view detail) {
  if (SaysWholeFile(textId)) return FormatText(kMsgInFile, {GetText(textId), s.Path});
  return FailureText(s, GetText(textId), withLine, detail);
}

namespace {

// A tab where a blank belongs runs two values of a line together: its message says so.
std::string TabNote(const ModelReadState& s, bool withLine) {
  return withLine && s.Line.find('\t') != std::string::npos ? GetText(kMsgLineHoldsTab)
                                                              : std::string();
}

}  // namespace

std::string ReadFailureText(const ModelReadState& s, const ModelReadError& e) {
  if (e.Text.empty()) return ReadFailureText(s, e.TextId, e.WithLine, TabNote(s, e.WithLine));
  return e.WithLine ? FailureText(s, e.Text, true, {}) : e.Text;
}

void FailRead(ModelReadState& s, bool& ok, int textId, bool withLine) {
  ShowMessageBox(ReadFailureText(s, textId, withLine, TabNote(s, withLine)));
  ok = false;
}

bool FindModelSection(ModelReadState& s, std::string_view keyword) {
  ModelWorkingCopy& f = s.File;
  s.Found = false;
  s.LineNo = 0;
  f.Reset();
  const std::size_t count = f.LineCount();
  if (count == 0) return false;
  const std::optional<std::size_t> found = f.FindSectionLine(keyword);
  // As if the search read every line from the top to the keyword line (to the end without one):
  // a line too long to read stops it there.
  const std::size_t last = found ? *found : count - 1;
  if (f.FirstLongLine() <= last) {
    const std::size_t j = f.FirstLongLine();
    s.LineNo = static_cast<std::uint32_t>(j);
    if (j > 0) s.Line.assign(TrimLine(f.Line(j - 1), false));
    f.Seek(j);
    f.ReadLine();  // throws
  }
  if (found) {
    if (const auto again = f.FindSectionLine(keyword, *found + 1)) {
      s.LineNo = static_cast<std::uint32_t>(*again + 1);
      throw ModelReadError(FormatText(kMsgSectionTwice,
                                      {s.Path, std::string(TrimLine(f.Line(*found), true)),
                                       std::to_string(*found + 1), std::to_string(*again + 1)}),
                           false);
    }
  }
  s.Found = found.has_value();
  if (found) s.EnterSection(keyword, *found);
  s.LineNo = static_cast<std::uint32_t>(last + 1);
  s.Line.assign(TrimLine(f.Line(last), false));
  f.Seek(last + 1);
  return s.Found;
}

bool NextItemLine(ModelReadState& s, bool trimControls) {
  while (!s.File.Eof()) {
    const std::string_view raw = s.File.ReadLine();
    ++s.LineNo;
    const std::string_view line = TrimLine(raw, trimControls);
    if (line.empty() || line.substr(0, 2) == "//") continue;
    s.Line.assign(line);
    if (IsSectionKeywordLine(line)) return false;
    s.Take(s.LineNo - 1);
    return true;
  }
  return false;
}

bool NextSettingsLine(ModelReadState& s, std::string_view section, int& lines,
                      bool trimControls) {
  if (!NextItemLine(s, trimControls)) return false;
  if (++lines > 1) {
    // A word alone is rather a section's line misspelt ("KLEULK"): left untaken, for the
    // whole-file check to name it.
    if (s.Line.find_first_of("= \t") == std::string::npos) {
      s.Take(s.LineNo - 1, ModelReadState::Taken::No);
      return false;
    }
    throw ModelReadError(FormatText(kMsgSecondSettingsLine, {std::string(section)}));
  }
  return true;
}

std::string FirstWord(std::string_view line) {
  const std::string_view t = TrimLine(line, false);
  const auto blank = t.find(' ');
  return std::string(blank == std::string_view::npos ? t : t.substr(0, blank));
}

double RealItem(std::string_view text) {
  const auto v = ParseReal(text);
  if (!v) throw ModelReadError(kMsgNotANumber);
  return *v;
}

std::int64_t IntItem(std::string_view text) {
  const auto v = ParseInt(text);
  if (!v) throw ModelReadError(kMsgNotANumber);
  return *v;
}

std::uint8_t ByteItem(std::string_view text) {
  const std::int64_t v = IntItem(text);
  if (v < 0 || v > 255) throw ModelReadError(kMsgOutOfRange);
  return static_cast<std::uint8_t>(v);
}

std::uint16_t NumberItem(std::string_view text) {
  const std::int64_t v = IntItem(text);
  if (v < 0 || v > 65535) throw ModelReadError(kMsgOutOfRange);
  return static_cast<std::uint16_t>(v);
}

void CheckItemRange(std::string_view key, double value, double low, double high) {
  if (value >= low && value <= high) return;
  throw ModelReadError(FormatText(kMsgValueRange, {key, FormatRealTrimmed(value),
                                                   FormatRealTrimmed(low),
                                                   FormatRealTrimmed(high)}));
}

void CheckItemRange(const FieldRange& range, double value, std::string_view key) {
  if (InFieldRange(value, range)) return;
  const std::string_view name = key.empty() ? std::string_view(range.key) : key;
  if (range.aboveMin && range.min == 0 && !(value > 0))
    throw ModelReadError(FormatText(kMsgAboveZero, {name, FormatRealTrimmed(value)}));
  // Any other value: the bounds it lies outside ("0 to below 0.5" when the upper one is not
  // taken).
  const std::string high = FieldBoundText(range.max);
  throw ModelReadError(FormatText(
      kMsgValueRange, {name, FormatRealTrimmed(value), FieldBoundText(range.min),
                       range.belowMax ? FormatText(kMsgBelowBound, {high}) : high}));
}

FieldRange ModelUnitsRange(const ModelReadState& s, const FieldRange& range) {
  return InUnits(range, s.Model.ForceUnitFactor, s.Model.LengthUnitFactor);
}

void OneValueEach::Give(const ModelReadState& s, std::size_t index, std::uint32_t number,
                        const std::string& value) {
  std::uint32_t& first = lines_[index];
  if (first == 0) {
    first = s.LineNo;
    values_[index] = value;
    return;
  }
  if (values_[index] == value) return;
  const std::string item =
      FormatText(nodes_ ? kMsgNodeItem : kMsgBarItem, {std::to_string(number), key_});
  throw ModelReadError(
      FormatText(kMsgInFile, {FormatText(kMsgGivenTwoValues, {item, std::to_string(first),
                                                              std::to_string(s.LineNo)}),
                              s.Path}),
      false);
}

void DefineNameOnce(const ModelReadState& s, std::unordered_map<std::string, std::uint32_t>& lines,
                    const std::string& name, int whatText) {
  const auto [at, added] = lines.emplace(name, s.LineNo);
  if (added) return;
  throw ModelReadError(
      FormatText(kMsgInFile,
                 {FormatText(kMsgDefinedTwice, {FormatText(whatText, {name}),
                                                std::to_string(at->second),
                                                std::to_string(s.LineNo)}),
                  s.Path}),
      false);
}

std::size_t NodeIndexItem(const ModelReadState& s, std::string_view text) {
  const auto i = s.NodeNumbers.Find(NumberItem(text));
  if (!i) throw ModelReadError(kMsgNoSuchNode);
  return *i;
}

std::size_t BarIndexItem(const ModelReadState& s, std::string_view text) {
  const auto i = s.BarNumbers.Find(NumberItem(text));
  if (!i) throw ModelReadError(kMsgNoSuchBar);
  return *i;
}

std::string FirstCharacters(std::string_view text, std::size_t n) {
  std::size_t count = 0, i = 0;
  for (; i < text.size(); ++i) {
    // A byte that begins a character (not a UTF-8 continuation byte).
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
  }
  return std::string(text.substr(0, i));
}

std::vector<std::string> SplitList(std::string_view text, char sep) {
  std::vector<std::string> items;
  std::string_view rest = TrimLine(text, false);
  while (!rest.empty()) {
    const auto p = rest.find(sep);
    items.emplace_back(TrimLine(p == std::string_view::npos ? rest : rest.substr(0, p), false));
    rest = p == std::string_view::npos ? std::string_view() : TrimLine(rest.substr(p + 1), false);
  }
  return items;
}

namespace {

template <class Lookup>
std::vector<std::size_t> IndexList(std::string_view list, std::size_t all, Lookup lookup) {
  std::vector<std::size_t> out;
  if (TrimLine(list, false) == "TC") {
    out.reserve(all);
    for (std::size_t i = 0; i < all; ++i) out.push_back(i);
    return out;
  }
  for (const std::string& item : SplitList(list, ',')) out.push_back(lookup(item));
  return out;
}

}  // namespace

std::vector<std::size_t> NodeListItem(const ModelReadState& s, std::string_view list) {
  return IndexList(list, s.NodeNumbers.Count(),
                   [&s](std::string_view t) { return NodeIndexItem(s, t); });
}

std::vector<std::size_t> BarListItem(const ModelReadState& s, std::string_view list) {
  return IndexList(list, s.BarNumbers.Count(),
                   [&s](std::string_view t) { return BarIndexItem(s, t); });
}

// ---------------------------------------------------------------------------------------------
// Nodes and bars by number.

void NumberIndex::Clear() {
  first_.clear();
  count_ = 0;
}

bool NumberIndex::Append(std::uint16_t number) {
  if (first_.empty()) first_.assign(static_cast<std::size_t>(kMaxNumber) + 1, -1);
  const std::size_t index = count_++;
  std::int32_t& first = first_[number];
  if (first >= 0) return false;
  first = static_cast<std::int32_t>(index);
  return true;
}

std::optional<std::size_t> NumberIndex::Find(std::int64_t number) const {
  if (number < 0 || number > kMaxNumber || first_.empty()) return std::nullopt;
  const std::int32_t i = first_[static_cast<std::size_t>(number)];
  if (i < 0) return std::nullopt;
  return static_cast<std::size_t>(i);
}

void ListTargets(std::string_view list, const NumberIndex& index, std::vector<std::size_t>& out) {
  out.clear();
  std::size_t b = 0, e = list.size();
  while (b < e && list[b] == ' ') ++b;
  while (e > b && list[e - 1] == ' ') --e;
  list = list.substr(b, e - b);
  if (list == "TC") {
    out.reserve(index.Count());
    for (std::size_t i = 0; i < index.Count(); ++i) out.push_back(i);
    return;
  }
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string_view item = comma == std::string_view::npos ? list : list.substr(0, comma);
    const auto number = ParseInt(item);
    if (!number) throw ModelReadError(kMsgNotANumber);
    const auto i = index.Find(*number);
    if (!i) throw ModelReadError(index.MissingMessage());
    out.push_back(*i);
    if (comma == std::string_view::npos) break;
    list = list.substr(comma + 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Writing helpers.

std::string RealText(double x) { return FormatRealTrimmed(x); }

std::vector<std::string> WrapList(std::string_view list, std::size_t width) {
  std::vector<std::string> pieces;
  if (width == 0 || list.size() < width) {
    pieces.emplace_back(list);
    return pieces;
  }
  std::string_view rest = list;
  do {
    const auto comma = rest.substr(0, width).rfind(',');
    if (comma == std::string_view::npos || comma == 0) {
      // No comma to cut at: cut at the width so that the cut always advances.
      pieces.emplace_back(rest.substr(0, width));
      rest = rest.substr(width);
    } else {
      pieces.emplace_back(rest.substr(0, comma));
      rest = rest.substr(comma + 1);
    }
  } while (rest.size() > width);
  if (!rest.empty() || pieces.empty()) pieces.emplace_back(rest);
  return pieces;
}

void WriteListLines(ModelWriteState& w, std::string_view list, std::string_view prefix,
                    std::string_view suffix) {
  for (const std::string& piece : WrapList(list)) {
    std::string line(prefix);
    line += piece;
    line += suffix;
    w.Line(line);
  }
}

void AppendToList(std::string& list, std::uint32_t number) {
  if (!list.empty()) list += ',';
  list += std::to_string(number);
}

}  // namespace vek
