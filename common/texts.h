// The two text tables of the program (1 English, 2 Vietnamese) and the look-up of a text by id.
// The tables live as UTF-8 data in common/texts/en/*.txt and common/texts/vi/*.txt: one entry a
// line, the id, a tab and the text in double quotes (the quotes keep trailing blanks visible);
// lines beginning with '#' are comments. They are built into the program.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

inline constexpr std::uint8_t kLanguageVietnamese = 1;
inline constexpr std::uint8_t kLanguageEnglish = 2;
inline constexpr std::uint8_t kTableEnglish = 1;
inline constexpr std::uint8_t kTableVietnamese = 2;

struct TextEntry {
  std::int32_t id;
  std::string text;  // UTF-8
};

// The text of an id in the current table, or "" when the table has none (never fails).
std::string GetText(std::int32_t id);

// The text of an id with its marks %1, %2, ... replaced by the arguments in turn (a mark without
// an argument stays; what an argument holds is never taken for a mark).
std::string FormatText(std::int32_t id, std::initializer_list<std::string_view> args);
// The same with the arguments in a list.
std::string FormatTextArgs(std::int32_t id, std::span<const std::string_view> args);

// Clears the current list and fills it with table 1 (English) or 2 (Vietnamese); any other
// number leaves it empty.
void LoadLanguageTable(std::uint8_t table);

// The table of a language code: code 1 (Vietnamese) uses table 2, code 2 (English) table 1.
std::uint8_t TableOfLanguage(std::uint8_t languageCode);

// Inserts one entry at its place in ascending id order (after entries with the same id).
void AddText(std::int32_t id, const std::string& text);

// Binary search of the current list between positions lo and hi; -1 when absent.
int FindTextIndex(int lo, int hi, std::int32_t id);

// The number of entries now loaded.
std::size_t TextCount();

// Every entry of a built-in table in file order (1 English, 2 Vietnamese), for tests and tools.
std::vector<TextEntry> BuiltInTable(std::uint8_t table);

// Parses the table text format; throws std::runtime_error naming the line of a malformed entry.
std::vector<TextEntry> ParseTextTable(std::string_view data);

}  // namespace vek
