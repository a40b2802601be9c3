/*
 * Line-level helpers for the keyword text files: blank trimming and ASCII upper-casing, tests of
 * whether a line opens a section against fixed keyword and prefix lists, a section search that
 * rewinds a TextFile, splits of a line into the shared FieldBuf, and readers of KEY=value pairs.
 * The splits overwrite FieldBuf in place and a registered state reset empties it, so a caller
 * reads one split's fields before the next split.
 */
#include "common/thuvien.h"

#include <algorithm>
#include <cctype>

#include "common/globalstate.h"
#include "common/messagesink.h"

namespace vek {

std::array<std::string, kFieldBufSize + 1> FieldBuf;

namespace {

void ResetFieldBuffer() { FieldBuf = {}; }
[[maybe_unused]] const bool kFieldBufferReset = RegisterStateReset(&ResetFieldBuffer);

// Matched against the whole trimmed line; an inner blank, as in LK THANH, survives because only
// the ends are trimmed.
constexpr std::string_view kSectionKeywords[] = {
    "HETHONG",  "HELUOI",     "LUOIX",    "LUOIY",      "LUOIZ",     "NUT",       "PTTHANH",
    "PTTAM",    "DNVATLIEU",  "DNTIETDIEN", "DNTDTAM",  "DNCAUKIEN", "TDTHANH",   "TDTAM",
    "VLTHANH",  "VLTAM",      "MCTHANH",  "TDTIETDIEN", "GPLKTHANH", "DPTHANH",   "DBTHANH",
    "LKTHANH",  "LTTHANH",    "DKBIEN",   "KHOILUONG",  "TOHOPTAI",  "LK THANH",  "LK COT",
    "SL HAN",   "SL BULONG",  "SL BLONGNEO", "DNTHIETKE", "DNKIEMTRA", "KIEULK",  "TKTHANH",
    "KTTHANH",  "KETQUA",     "DIEMCOKET", "ICOTCT",    "CHUYENVICP", "TRUCKT",    "KETTHUC"};
// Matched at the start of a line, so they also cover numbered or extended keywords such as THTAI
// 2.
constexpr std::string_view kSectionPrefixes[] = {"TAITRONG", "THTAI", "TKBETONG", "TKTHEP",
                                                 "TCTHIETKE"};

void StoreField(std::uint16_t index, std::string_view text) {
  if (index < 1 || index > kFieldBufSize)
    throw TextFileError("a line holds more than " + std::to_string(kFieldBufSize) + " items");
  FieldBuf[index] = std::string(text);
}

}  // namespace

std::string_view TrimView(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

void TrimBlanks(std::string& s) { s = std::string(TrimView(s)); }

std::string Trimmed(std::string_view s) { return std::string(TrimView(s)); }

void UpperCaseAscii(std::string& s) {
  // Without a branch, so that the loop runs many bytes at a time.
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes below 'a' wrap to 159 or more, so only a to z fall under 26 and lose 32; bytes above
    // 127, such as TCVN3 or UTF-8 letters, are kept.
    c = static_cast<char>(u - (static_cast<unsigned char>(u - 'a') < 26 ? 'a' - 'A' : 0));
  }
}

std::string UpperAscii(std::string_view s) {
  std::string r(s);
  UpperCaseAscii(r);
  return r;
}

namespace {

// The tests below compare a line's bytes upper-cased with the ASCII rule to a keyword in place,
// without making the upper-cased copy: they run on every line of the files read.
char UpperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// UpperAscii(text) == word.
bool EqualsUpper(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (UpperByte(text[i]) != word[i]) return false;
  return true;
}

// UpperAscii(text) begins with word.
bool StartsUpper(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && EqualsUpper(text.substr(0, word.size()), word);
}

}  // namespace

bool StartsWithKeyword(std::string_view keyword, std::string_view line) {
  // The keyword must be upper case, since only the line is upper-cased; anything may follow it, so
  // NUT also matches NUTX.
  return StartsUpper(TrimView(line), keyword);
}

bool IsSectionKeyword(std::string_view line) {
  // Only blanks are trimmed, so a tab or control byte at either end keeps a line from matching; a
  // prefix matches whatever follows it, digits included.
  const std::string up = UpperAscii(TrimView(line));
  for (auto k : kSectionKeywords)
    if (up == k) return true;
  for (auto p : kSectionPrefixes)
    if (up.size() >= p.size() && up.compare(0, p.size(), p) == 0) return true;
  return false;
}

namespace {

std::string_view TrimBlanksAndControls(std::string_view s) {
  // Every byte up to 32, tab and CR included, is dropped; bytes above 127 stay because the test is
  // on the unsigned value.
  auto drop = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && drop(s.front())) s.remove_prefix(1);
  while (!s.empty() && drop(s.back())) s.remove_suffix(1);
  return s;
}

bool IsPlainKeyword(std::string_view keyword) {
  for (auto k : kSectionKeywords)
    if (keyword == k) return true;
  return false;
}

}  // namespace

namespace {

// IsSectionLine of a line trimmed already.
bool OpensSection(std::string_view keyword, std::string_view trimmed) {
  // A keyword of the plain list must stand alone; any other also opens a line when a blank or tab
  // follows it. For the keyword THTAI 1, THTAI 1 0.5 opens, while THTAI 12 does not since 2
  // follows.
  if (EqualsUpper(trimmed, keyword)) return true;
  return !IsPlainKeyword(keyword) && trimmed.size() > keyword.size() &&
         StartsUpper(trimmed, keyword) &&
         (trimmed[keyword.size()] == ' ' || trimmed[keyword.size()] == '\t');
}

}  // namespace

bool IsSectionLine(std::string_view keyword, std::string_view line) {
  return OpensSection(keyword, TrimBlanksAndControls(line));
}

bool IsSectionKeywordLine(std::string_view line) {
  const std::string_view t = TrimBlanksAndControls(line);
  // Every keyword and prefix begins with a letter: most item lines are told at their first byte.
  const char first = t.empty() ? '\0' : UpperByte(t.front());
  if (first < 'A' || first > 'Z') return false;
  for (auto k : kSectionKeywords)
    if (EqualsUpper(t, k)) return true;
  for (auto p : kSectionPrefixes)
    if (OpensSection(p, t)) return true;
  return false;
}

void FindSectionKeepLine(std::string_view keyword, bool& found, std::string& line, TextFile& f,
                         std::uint32_t& lineNo) {
  // The search always starts from the first line, so a section before the current position is
  // found too; lineNo counts the lines read.
  f.Reset();
  found = false;
  lineNo = 0;
  while (!f.Eof() && !found) {
    line = f.ReadLine();
    ++lineNo;
    if (StartsWithKeyword(keyword, line)) found = true;
  }
}

void FindSection(std::string_view keyword, bool& found, std::uint32_t& lineNo, TextFile& f) {
  std::string line;
  FindSectionKeepLine(keyword, found, line, f, lineNo);
}

void SplitIntoFields(std::string_view line, char sep, std::uint16_t& count) {
  count = 0;
  // The line and each rest after a separator are trimmed of blanks, which merges runs of blank
  // separators and drops a trailing one: with a comma, a,,b gives a, an empty field and b.
  std::string_view rest = TrimView(line);
  while (!rest.empty()) {
    const auto p = rest.find(sep);
    std::string_view field = p == std::string_view::npos ? rest : rest.substr(0, p);
    if (count >= kFieldBufSize)
      throw TextFileError("a line holds more than " + std::to_string(kFieldBufSize) + " items");
    StoreField(++count, TrimView(field));
    rest = p == std::string_view::npos ? std::string_view() : TrimView(rest.substr(p + 1));
  }
}

void SplitIntoFieldsN(std::string_view line, char sep, int n) {
  if (n < 1 || n > kFieldBufSize)
    throw TextFileError("a line cannot be split into " + std::to_string(n) + " items");
  // Cleared first, so fields a short line leaves unset read as empty.
  for (int i = 1; i <= n; ++i) FieldBuf[i].clear();
  std::string_view rest = line;
  // At most n - 1 fields are cut; the last takes the rest, separators and all: a b c d split at
  // blanks into 3 gives a, b and c d.
  for (int i = 1; i <= n - 1; ++i) {
    rest = TrimView(rest);
    const auto p = rest.find(sep);
    if (p == std::string_view::npos) {
      FieldBuf[n - 1] = std::string(TrimView(rest));
      return;
    }
    FieldBuf[i] = std::string(TrimView(rest.substr(0, p)));
    rest = rest.substr(p + 1);
  }
  FieldBuf[n] = std::string(TrimView(rest));
}

std::size_t FindKey(std::string_view line, std::string_view key) {
  if (key.empty()) return std::string_view::npos;
  const unsigned char first = static_cast<unsigned char>(key.front());
  const bool word = std::isalnum(first) != 0;
  // A word key preceded by a byte above blank is passed over and the search goes on after it: in
  // TLR=5 R=2 the key R= is seen at 2 after L, then taken at 6 after the blank.
  for (std::size_t p = line.find(key); p != std::string_view::npos; p = line.find(key, p + 1))
    if (!word || p == 0 || static_cast<unsigned char>(line[p - 1]) <= ' ') return p;
  return std::string_view::npos;
}

bool HasKey(std::string_view line, std::string_view key) {
  return FindKey(line, key) != std::string_view::npos;
}

std::optional<std::string_view> FindKeyView(std::string_view line, std::string_view key) {
  const std::size_t p = FindKey(line, key);
  if (p == std::string_view::npos) return std::nullopt;
  std::string_view rest = line.substr(p + key.size());
  std::size_t b = 0;
  while (b < rest.size() && rest[b] == ' ') ++b;
  rest = rest.substr(b);
  // Only a blank ends the value, so a tab stays in it; with no blank after the key a word holding
  // '=' is kept: A=B=C with key A= gives B=C, while KTD= FIXH=0 with key KTD= gives empty.
  const auto blank = rest.find(' ');
  const std::string_view word = blank == std::string_view::npos ? rest : rest.substr(0, blank);
  // A value written empty: the word after the blanks is the next key.
  if (b > 0 && word.find('=') != std::string_view::npos) return std::string_view();
  return word;
}

std::string_view KeyView(std::string_view line, std::string_view key) {
  return FindKeyView(line, key).value_or(std::string_view());
}

std::optional<std::string> FindKeyValue(std::string_view line, std::string_view key) {
  const auto value = FindKeyView(line, key);
  if (!value) return std::nullopt;
  return std::string(*value);
}

std::string KeyValue(std::string_view line, std::string_view key) {
  return FindKeyValue(line, key).value_or(std::string());
}

std::string GetKeyValue(std::string_view key, std::string_view line) {
  return KeyValue(line, key);
}

std::vector<std::string> ListItems(std::string_view text, char sep) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // The <= lets the piece after the last separator be read; empty pieces, as in a,,b, and an empty
  // text give no item.
  while (start <= text.size()) {
    std::size_t p = text.find(sep, start);
    if (p == std::string_view::npos) p = text.size();
    std::string item = Trimmed(text.substr(start, p - start));
    if (!item.empty()) items.push_back(std::move(item));
    start = p + 1;
  }
  return items;
}

// Works on exactly the last four characters, so only an ext of four characters, point included,
// can match; a name shorter than four is returned unchanged.
std::string StripExtension(std::string_view name, std::string_view ext) {
  if (name.size() < 4) {
    if (name.empty()) ShowMessageBox("Tên tệp tin không hợp lệ!");
    return std::string(name);
  }
  if (UpperAscii(name.substr(name.size() - 4)) == UpperAscii(ext))
    return std::string(name.substr(0, name.size() - 4));
  return std::string(name);
}

}  // namespace vek
