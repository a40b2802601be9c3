// The line toolkit of the design-check library's keyword text files (".S2K", ".OUT", ".tat", the
// model file's sections, the steel tables): splitting a line into the head or list buffer, the
// line searches from the top of a file, the comment and keyword tests and right-aligned cells.
// Blank trimming, ASCII upper-casing, the key rule, key values, lists, the keyword test of a
// line start and fixed-point numbers are the foundation's (common/thuvien.h, FormatFixed).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/textfile.h"
#include "designcheck/slots.h"

namespace vek::dc {

inline constexpr int kSplitBufferSize = 50;

// Filled by SplitHead and SplitList; valid until the next split.
extern Slots<std::string, kSplitBufferSize> HeadBuf;
extern Slots<std::string, kSplitBufferSize> ListBuf;

// Empties both buffers.
void ClearSplitBuffers();

// Splits line at sep into exactly n head slots (at most 50): slots 1..n are emptied; n - 1 times
// the rest is trimmed and the text before the next sep goes trimmed into the next slot; the
// trimmed rest goes into slot n. When a sep is missing early, that slot and the later ones stay
// empty (one word split at blanks into two slots gives two empty slots).
void SplitHead(std::string_view line, char sep, int n);

// The same split into fields[1..n] (fields[0] unused), views into line, without copies.
void SplitHeadViews(std::string_view line, char sep, int n, std::string_view* fields);

// Whether the line, upper-cased (ASCII letters), contains key, a text without small letters;
// compared in place, without the upper-cased copy.
bool ContainsUpper(std::string_view line, std::string_view key);

// Splits line at sep into the list buffer: every item trimmed, empty items skipped, at most 50.
// Returns the item count.
std::uint8_t SplitList(std::string_view line, char sep);

// Rewinds f and reads lines, each trimmed and upper-cased, until one contains key (found) or the
// file ends. The next read gives the line after the one found.
bool FindLineContaining(std::string_view key, TextFile& f);
// The same, returning the matching line (trimmed, upper-cased) in line.
bool FindLineContainingKeep(std::string_view key, TextFile& f, std::string& line);
// The same, but the trimmed, upper-cased line must equal key.
bool FindLineEqual(std::string_view key, TextFile& f);

// True when the line, upper-cased, begins with one of the solver file's block words or contains
// one of the design input's and the model file's section words.
bool IsKeywordLine(std::string_view line);
// The same test of a line already upper-cased, without the copy: each word is looked for only
// where its first letter stands.
bool IsKeywordUpperLine(std::string_view upper);

// text right-aligned in width characters (blanks on the left); a longer text is kept whole.
std::string PadLeft(std::string_view text, std::size_t width);
// The same appended to out.
void AppendPadLeft(std::string& out, std::string_view text, std::size_t width);

// FormatFixed(0, x) written at `to` (room for kWholeNumberChars characters) when |x| < 1e15, and
// its length; 0 for any other x (NaN and the infinities among them), which FormatFixed writes.
inline constexpr std::size_t kWholeNumberChars = 24;
std::size_t FormatWholeNumber(double x, char* to);

}  // namespace vek::dc
