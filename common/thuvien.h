// The shared routines of the keyword text-file readers: blank trimming, ASCII upper-casing, the
// section search from the top of a file, the split of a line into the shared field buffer and the
// key readers.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"

namespace vek {

inline constexpr int kFieldBufSize = 200;

// The one field buffer, indexed 1 to 200 (element 0 is unused). A split writes fields into it and
// the caller reads them right after the split. Fields a split does not write keep their contents.
extern std::array<std::string, kFieldBufSize + 1> FieldBuf;

// Removes leading and trailing blanks (only the character 32; tabs are kept).
void TrimBlanks(std::string& s);
std::string Trimmed(std::string_view s);
std::string_view TrimView(std::string_view s);

// Replaces a-z by A-Z and keeps every other byte.
void UpperCaseAscii(std::string& s);
std::string UpperAscii(std::string_view s);

// True when keyword stands at the start of line once line is trimmed and upper-cased.
bool StartsWithKeyword(std::string_view keyword, std::string_view line);

// True when line, trimmed and upper-cased, is one of the model file's section keywords or begins
// with one of its section prefixes (TAITRONG, THTAI, TKBETONG, TKTHEP, TCTHIETKE).
bool IsSectionKeyword(std::string_view line);

// True when line, trimmed of blanks and control characters and upper-cased, is the line that
// opens the section keyword: a section keyword (IsSectionKeyword's list) alone; any other
// keyword (a section prefix such as TAITRONG, or a sub-section such as "THTAI 2" or DNTAICT)
// alone or followed by a blank and the values of its line. A line that merely begins with the
// letters of a keyword (an item named VLTHANHX, a load case line "THTAI 12" for "THTAI 1") is
// none.
bool IsSectionLine(std::string_view keyword, std::string_view line);

// True when line opens a section of the model file by IsSectionLine: one of the section
// keywords alone, or one of the section prefixes alone or followed by a blank.
bool IsSectionKeywordLine(std::string_view line);

// Rewinds f and reads until a line, trimmed and upper-cased, begins with keyword. On success
// lineNo is the number of that line and the next read gives the line after it; otherwise found is
// false and lineNo is the number of lines of the file.
void FindSection(std::string_view keyword, bool& found, std::uint32_t& lineNo, TextFile& f);

// As FindSection; line receives each line as read (case kept), so on success the section's line.
void FindSectionKeepLine(std::string_view keyword, bool& found, std::string& line, TextFile& f,
                         std::uint32_t& lineNo);

// Splits line at sep into FieldBuf[1..count]: an empty field between two separators is kept, a
// trailing separator adds none, and with the blank as separator a run of blanks is one separator.
// More than 200 fields throw TextFileError.
void SplitIntoFields(std::string_view line, char sep, std::uint16_t& count);

// Splits line into exactly n fields (1 to 200, else TextFileError): FieldBuf[1..n] is cleared and
// the last field takes the whole rest of the line.
void SplitIntoFieldsN(std::string_view line, char sep, int n);

// The key rule of the keyword files. A key that begins with a letter or a digit ("R=", "TLR=")
// is found only at the start of a word: at the start of the line or after a blank (or a tab or
// another control character), so "R=" is never found inside "TLR=" nor "T=" inside "HSTD=".
// Any other key ("=", " X") is found at its first occurrence. Keys are compared case-sensitively. FindKey gives the key's position, npos
// when the line has no such key (an empty key is never found).
std::size_t FindKey(std::string_view line, std::string_view key);
bool HasKey(std::string_view line, std::string_view key);

// The value of key in line by the key rule: the word after the key (blanks after it are
// skipped). A value written empty reads as empty: when the next word is itself a key ("KTD="
// directly followed by " FIXH=0") the value is "". nullopt when the line has no such key.
std::optional<std::string> FindKeyValue(std::string_view line, std::string_view key);
// The same with "" for a missing key.
std::string KeyValue(std::string_view line, std::string_view key);
// The value of FindKeyValue as a view into line.
std::optional<std::string_view> FindKeyView(std::string_view line, std::string_view key);
// The same with "" for a missing key.
std::string_view KeyView(std::string_view line, std::string_view key);
// The same, in the argument order of the section readers.
std::string GetKeyValue(std::string_view key, std::string_view line);

// The items of a list separated by sep, each trimmed of blanks, empty items left out.
std::vector<std::string> ListItems(std::string_view text, char sep);

// Name without its extension when its last four characters equal ext (with the point, compared
// upper-cased). An empty name shows "Tên tệp tin không hợp lệ!" and gives "".
std::string StripExtension(std::string_view name, std::string_view ext);

}  // namespace vek
