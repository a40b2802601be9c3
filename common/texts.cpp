/*
 * Keeps the current language's texts in one list sorted by id, so GetText finds an entry by binary
 * search through FindTextIndex. LoadLanguageTable fills the list from a built-in table that
 * ParseTextTable reads from the generated data, and the registered state reset empties it. Marks
 * %1 to %9 in a looked-up pattern take arguments, and TaggedPart writes a reference {#id|args}
 * into a string that ExpandTaggedParts later turns into words.
 */
#include "common/texts.h"

#include <algorithm>
#include <stdexcept>

#include "common/globalstate.h"
#include "common/idtext.h"
#include "common/realformat.h"

namespace vek {

// Generated at build time from common/texts/*/.
extern const char* const kEnglishTextData;
extern const char* const kVietnameseTextData;

namespace {
// Constructed at its first use, whatever the order of static initialisation.
std::vector<TextEntry>& TextList() {
  static std::vector<TextEntry> list;
  return list;
}

// The program starts without a language table.
void ResetLanguageTable() { TextList().clear(); }
[[maybe_unused]] const bool kLanguageTableReset = RegisterStateReset(&ResetLanguageTable);
}  // namespace

// Lines are cut at LF with a trailing CR dropped; blank and '#' lines are skipped but still
// counted, so an error names the file's own line. The id before the first tab must be positive and
// the text after it quoted; the quotes are dropped, two alone giving an empty text.
std::vector<TextEntry> ParseTextTable(std::string_view data) {
  std::vector<TextEntry> out;
  std::size_t pos = 0;
  int lineNo = 0;
  while (pos < data.size()) {
    auto eol = data.find('\n', pos);
    if (eol == std::string_view::npos) eol = data.size();
    std::string_view line = data.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const auto tab = line.find('\t');
    const auto id = tab == std::string_view::npos ? std::nullopt : ParseInt(line.substr(0, tab));
    std::string_view text = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    if (!id || *id <= 0 || text.size() < 2 || text.front() != '"' || text.back() != '"')
      throw std::runtime_error("text table: malformed entry at line " + std::to_string(lineNo) +
                               ": " + std::string(line));
    out.push_back({static_cast<std::int32_t>(*id), std::string(text.substr(1, text.size() - 2))});
  }
  return out;
}

std::vector<TextEntry> BuiltInTable(std::uint8_t table) {
  if (table == kTableEnglish) return ParseTextTable(kEnglishTextData);
  if (table == kTableVietnamese) return ParseTextTable(kVietnameseTextData);
  return {};
}

// The scan stops at the first greater id, so equal ids keep the order they were added in: adding 3
// to ids 1, 3, 5 puts it between the old 3 and the 5.
void AddText(std::int32_t id, const std::string& text) {
  auto& list = TextList();
  if (list.empty() || id >= list.back().id) {
    list.push_back({id, text});
    return;
  }
  auto it = list.begin();
  while (it != list.end() && it->id <= id) ++it;
  list.insert(it, {id, text});
}

// lo and hi are inclusive, and a range outside the list gives -1. Ids 2, 4, 7 searched for 7 from
// 0 to 2: mid 1 holds 4, lo becomes 2, lo equals hi and position 2 matches.
int FindTextIndex(int lo, int hi, std::int32_t id) {
  const auto& list = TextList();
  const int count = static_cast<int>(list.size());
  for (;;) {
    if (hi == lo) return (lo >= 0 && lo < count && list[lo].id == id) ? lo : -1;
    if (hi < lo) return -1;
    const int mid = (lo + hi) / 2;
    if (mid < 0 || mid >= count) return -1;
    if (list[mid].id > id) {
      hi = mid - 1;
    } else if (list[mid].id == id) {
      return mid;
    } else {
      lo = mid + 1;
    }
  }
}

// Going through AddText keeps the list sorted even where the table file is not.
void LoadLanguageTable(std::uint8_t table) {
  TextList().clear();
  for (auto& e : BuiltInTable(table)) AddText(e.id, e.text);
}

// Every code but English, unknown ones included, gives the Vietnamese table.
std::uint8_t TableOfLanguage(std::uint8_t languageCode) {
  return languageCode == kLanguageEnglish ? kTableEnglish : kTableVietnamese;
}

std::string GetText(std::int32_t id) {
  const auto& list = TextList();
  if (list.empty()) return {};
  const int i = FindTextIndex(0, static_cast<int>(list.size()) - 1, id);
  return i < 0 ? std::string() : list[i].text;
}

// An empty text also gives otherwise, as GetText cannot tell it from a missing one.
std::string TextOr(std::int32_t id, std::string_view otherwise) {
  std::string text = GetText(id);
  return text.empty() ? std::string(otherwise) : text;
}

// A tag is '#', one to eight digits and a colon; anything else is expanded as it stands. The body
// is expected to start with the id's Vietnamese text: with Vietnamese text ABC, the body ABC x
// shows as the current table's text followed by x. A body that does not start so shows only the
// current text; an id the current table lacks shows the expanded body.
std::string ShownTaggedText(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (text.size() < 3 || text[0] != '#' || colon == std::string_view::npos || colon < 2 ||
      colon > 9)
    return ExpandTaggedParts(text);
  std::int32_t id = 0;
  for (std::size_t i = 1; i < colon; ++i) {
    if (text[i] < '0' || text[i] > '9') return ExpandTaggedParts(text);
    id = id * 10 + (text[i] - '0');
  }
  const std::string_view body = text.substr(colon + 1);
  const std::string shown = GetText(id);
  if (shown.empty()) return ExpandTaggedParts(body);
  for (const TextEntry& e : BuiltInTable(kTableVietnamese)) {
    if (e.id != id) continue;
    if (!e.text.empty() && body.substr(0, e.text.size()) == e.text)
      return shown + ExpandTaggedParts(body.substr(e.text.size()));
    break;
  }
  return shown;
}

namespace {

// pattern with its marks %1, %2, ... replaced by args in turn.
std::string Substituted(std::string_view pattern, const std::string_view* args, std::size_t count) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto k = static_cast<std::size_t>(next - '1');
    // Only one digit is read, so %10 is mark 1 then 0; a mark past the arguments stays, and an
    // inserted argument is not scanned again: %1 of %2 with the one argument 3 gives 3 of %2.
    if (pattern[i] == '%' && next >= '1' && next <= '9' && k < count) {
      text.append(args[k]);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace

std::string FormatText(std::int32_t id, std::initializer_list<std::string_view> args) {
  return Substituted(GetText(id), args.begin(), args.size());
}

std::string FormatTextArgs(std::int32_t id, std::span<const std::string_view> args) {
  return Substituted(GetText(id), args.data(), args.size());
}

std::string FormatTextOf(const IdText& t, std::initializer_list<std::string_view> args) {
  return Substituted(TextOf(t), args.begin(), args.size());
}

// Bars and braces in an argument become '?', so the expansion splits fields at bars and ends the
// part at the first '}': id 7 with the argument a|b gives {#7|a?b}.
std::string TaggedPart(std::int32_t id, std::initializer_list<std::string_view> args) {
  std::string part = "{#";
  part += std::to_string(id);
  for (const std::string_view a : args) {
    part += '|';
    for (const char c : a) part += c == '|' || c == '{' || c == '}' ? '?' : c;
  }
  return part + '}';
}

namespace {

// The text with every tagged part said by `said` (the pattern of an id, "" where it has none).
template <class Said>
std::string ExpandTaggedPartsBy(std::string_view text, Said said) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find("{#", at);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) break;
    out.append(text.substr(at, open - at));
    const std::string_view inner = text.substr(open + 2, close - open - 2);
    std::vector<std::string_view> fields;
    for (std::size_t from = 0;;) {
      const std::size_t bar = inner.find('|', from);
      fields.push_back(inner.substr(from, bar == std::string_view::npos ? bar : bar - from));
      if (bar == std::string_view::npos) break;
      from = bar + 1;
    }
    std::int32_t id = 0;
    // Up to nine digits, so the id cannot overflow int32_t.
    bool number = !fields[0].empty() && fields[0].size() <= 9;
    for (const char c : fields[0]) {
      number = number && c >= '0' && c <= '9';
      if (number) id = id * 10 + (c - '0');
    }
    const std::string pattern = number ? said(id) : std::string();
    // A part whose id has no text, or that holds another '{', is copied as written; otherwise the
    // later fields fill the pattern's marks, so {#5|x} with the pattern Node %1 gives Node x.
    if (pattern.empty() || inner.find('{') != std::string_view::npos)
      out.append(text.substr(open, close + 1 - open));
    else
      out += Substituted(pattern, fields.data() + 1, fields.size() - 1);
    at = close + 1;
  }
  out.append(text.substr(std::min(at, text.size())));
  return out;
}

// The Vietnamese text of an id, from the built-in table.
std::string VietnameseText(std::int32_t id) {
  for (const TextEntry& e : BuiltInTable(kTableVietnamese))
    if (e.id == id) return e.text;
  return {};
}

}  // namespace

std::string ExpandTaggedParts(std::string_view text) {
  return ExpandTaggedPartsBy(text, [](std::int32_t id) {
    // Before a table is loaded, the Vietnamese text (as TextOr gives it).
    return TextList().empty() ? VietnameseText(id) : GetText(id);
  });
}

std::string ExpandTaggedPartsInVietnamese(std::string_view text) {
  return ExpandTaggedPartsBy(text, VietnameseText);
}

std::size_t TextCount() { return TextList().size(); }

}  // namespace vek
