#include "designcheck/toolkit.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "common/globalstate.h"
#include "common/tcvn3.h"
#include "common/thuvien.h"

namespace vek::dc {

Slots<std::string, kSplitBufferSize> HeadBuf;
Slots<std::string, kSplitBufferSize> ListBuf;

namespace {
[[maybe_unused]] const bool kSplitBuffersReset = RegisterStateReset(&ClearSplitBuffers);
}  // namespace

namespace {

constexpr std::string_view kBlockPrefixes[] = {"SYSTEM",   "JOINTS",        "RESTRAINT",
                                               "PATTERN",  "MATERIAL",      "FRAME SECTION",
                                               "FRAME",    "LOAD",          "COMBO",
                                               "OUTPUT",   "END"};
constexpr std::string_view kSectionWords[] = {
    "HE THONG", "DONVI",     "NUT",      "PHAN TU", "VAT LIEU", "TIET DIEN",  "LIEN KET",
    "DK BIEN",  "TAI TRONG", "TO HOP",   "THIET KE", "TKDAM",   "TKCOT",      "KIEM TRA",
    "KTDAM",    "KTCOT",     "CHIADOAN", "CHIANHO", "KET CAU",  "NUT GOC",    "CHUYENVICP",
    "KIEULK",   "SL HAN",    "SL BULONG", "SL BLONGNEO", "KETQUA", "KET THUC"};

char UpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool HasSmallLetter(std::string_view s) {
  for (char c : s)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

bool FindLine(std::string_view key, TextFile& f, std::string* kept, bool equal) {
  f.Reset();
  // Lines that plainly do not hold the key are passed over without their upper-cased copy; an
  // ASCII key is looked for in the file's bytes (the code page keeps ASCII as it is and turns no
  // other byte into ASCII), before their conversion.
  const bool quick = !equal && !HasSmallLetter(key);
  const bool inBytes = quick && AllAscii(key);
  while (!f.Eof()) {
    std::string raw;
    if (inBytes) {
      const std::string_view bytes = f.ReadLineBytes();
      if (!ContainsUpper(bytes, key)) continue;
      raw = Tcvn3ToUtf8(bytes);
    } else {
      raw = f.ReadLine();
      if (quick && !ContainsUpper(raw, key)) continue;
    }
    std::string line = UpperAscii(TrimView(raw));
    if (equal ? line == key : line.find(key) != std::string::npos) {
      if (kept) *kept = std::move(line);
      return true;
    }
  }
  return false;
}

}  // namespace

bool ContainsUpper(std::string_view line, std::string_view key) {
  if (key.empty()) return true;
  // The candidates are the places of the key's first letter in either case, found by the
  // library's search rather than letter by letter.
  const char first = key.front();
  const char other = first >= 'A' && first <= 'Z' ? static_cast<char>(first - 'A' + 'a') : first;
  constexpr auto npos = std::string_view::npos;
  std::size_t a = line.find(first);
  std::size_t b = other == first ? a : line.find(other);
  for (;;) {
    const std::size_t i = std::min(a, b);
    if (i == npos || i + key.size() > line.size()) return false;
    std::size_t k = 1;
    while (k < key.size() && UpperOf(line[i + k]) == key[k]) ++k;
    if (k == key.size()) return true;
    if (a == i) a = line.find(first, i + 1);
    b = other == first ? a : b == i ? line.find(other, i + 1) : b;
  }
}

void ClearSplitBuffers() {
  for (auto& s : HeadBuf) s.clear();
  for (auto& s : ListBuf) s.clear();
}

namespace {

// TrimView in place: the blanks at both ends cut off.
std::string_view Blankless(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

}  // namespace

void SplitHeadViews(std::string_view line, char sep, int n, std::string_view* fields) {
  for (int i = 1; i <= n; ++i) fields[i] = {};
  std::string_view rest = line;
  for (int i = 1; i <= n - 1; ++i) {
    rest = Blankless(rest);
    const auto p = rest.find(sep);
    if (p == std::string_view::npos) return;
    fields[i] = Blankless(rest.substr(0, p));
    rest = rest.substr(p + 1);
  }
  fields[n] = Blankless(rest);
}

void SplitHead(std::string_view line, char sep, int n) {
  if (n > kSplitBufferSize) n = kSplitBufferSize;
  if (n < 1) return;
  std::string_view fields[kSplitBufferSize + 1];
  SplitHeadViews(line, sep, n, fields);
  for (int i = 1; i <= n; ++i) HeadBuf[i].assign(fields[i]);
}

std::uint8_t SplitList(std::string_view line, char sep) {
  std::uint8_t count = 0;
  std::string_view rest = TrimView(line);
  while (!rest.empty() && count < kSplitBufferSize) {
    const auto p = rest.find(sep);
    const std::string_view item = TrimView(p == std::string_view::npos ? rest : rest.substr(0, p));
    if (!item.empty()) ListBuf[++count].assign(item);
    rest = p == std::string_view::npos ? std::string_view() : TrimView(rest.substr(p + 1));
  }
  return count;
}

bool FindLineContaining(std::string_view key, TextFile& f) {
  return FindLine(key, f, nullptr, false);
}

bool FindLineContainingKeep(std::string_view key, TextFile& f, std::string& line) {
  return FindLine(key, f, &line, false);
}

bool FindLineEqual(std::string_view key, TextFile& f) { return FindLine(key, f, nullptr, true); }

bool IsKeywordLine(std::string_view line) {
  const std::string up = UpperAscii(line);
  for (auto p : kBlockPrefixes)
    if (up.size() >= p.size() && up.compare(0, p.size(), p) == 0) return true;
  for (auto w : kSectionWords)
    if (up.find(w) != std::string::npos) return true;
  return false;
}

bool IsKeywordUpperLine(std::string_view upper) {
  if (upper.empty()) return false;
  // (A data line begins with a digit: no block word is compared.)
  for (auto p : kBlockPrefixes)
    if (p.front() == upper.front() && upper.starts_with(p)) return true;
  // The section words by their first letter, and how far a window of their first three letters
  // may move on from the byte at its end (every word has three letters at least): most bytes of
  // a data line (digits, '=', '.') stand in no word's first three, and the window moves by three.
  constexpr std::size_t kWindow = 3;
  struct ByFirst {
    std::array<std::uint8_t, 256> begin{}, end{}, shift{};
    std::array<std::string_view, std::size(kSectionWords)> words{};
    ByFirst() {
      std::size_t n = 0;
      for (int c = 0; c < 256; ++c) {
        begin[c] = static_cast<std::uint8_t>(n);
        for (auto w : kSectionWords)
          if (static_cast<unsigned char>(w.front()) == c) words[n++] = w;
        end[c] = static_cast<std::uint8_t>(n);
      }
      shift.fill(kWindow);
      for (auto w : kSectionWords)
        for (std::size_t j = 0; j < kWindow; ++j) {
          auto& s = shift[static_cast<unsigned char>(w[j])];
          s = std::min<std::uint8_t>(s, static_cast<std::uint8_t>(kWindow - 1 - j));
        }
    }
  };
  static const ByFirst table;
  const std::size_t n = upper.size();
  for (std::size_t last = kWindow - 1; last < n;) {
    const std::uint8_t s = table.shift[static_cast<unsigned char>(upper[last])];
    if (s > 0) {
      last += s;
      continue;
    }
    // A word may begin where the window does.
    const std::size_t i = last - (kWindow - 1);
    const auto c = static_cast<unsigned char>(upper[i]);
    for (std::size_t k = table.begin[c]; k < table.end[c]; ++k) {
      const std::string_view w = table.words[k];
      if (w.size() <= n - i && upper.compare(i, w.size(), w) == 0) return true;
    }
    ++last;
  }
  return false;
}

std::string PadLeft(std::string_view text, std::size_t width) {
  const std::size_t len = Utf8Length(text);
  const std::size_t pad = len < width ? width - len : 0;
  std::string r(pad + text.size(), ' ');
  if (!text.empty()) std::memcpy(r.data() + pad, text.data(), text.size());
  return r;
}

std::size_t FormatWholeNumber(double x, char* to) {
  if (!(std::fabs(x) < 1e15)) return 0;
  // The nearest whole number, halves to even (exact: x and the result are doubles), without the
  // sign of a zero.
  const auto n = static_cast<long long>(std::nearbyint(x));
  return static_cast<std::size_t>(std::to_chars(to, to + kWholeNumberChars, n).ptr - to);
}

void AppendPadLeft(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t len = Utf8Length(text);
  if (len < width) out.append(width - len, ' ');
  out += text;
}

}  // namespace vek::dc
