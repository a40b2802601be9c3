/*
 * Turns the bytes of a text model file into a Model. Lines are read one at a time: a line that
 * starts with a letter and holds no '=' opens a block. Each data line of a known block is split by
 * DataLine into a label and KEY=VALUE items, which the block's handler in Reader takes one by one.
 * Joints, elements, sections and load cases are stored as read, while restraints, springs and load
 * records keep raw labels in pending lists. After END, Resolve turns every label and name into an
 * index and checks lengths and materials; any error throws InputError carrying the line it
 * concerns.
 */
#include "platform/sapsolver/sapreader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/realformat.h"
#include "common/sectioninertia.h"

namespace sapsolver {
namespace {

// ASCII letters only: every other byte, including the bytes of multibyte characters, passes
// unchanged.
char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpperChar(c);
  return r;
}

// True when s is `upper` (upper case) in any letter case.
bool EqualsNoCase(std::string_view s, std::string_view upper) {
  // Only s is folded, so `upper` must already be upper case; a lower-case `upper` never matches.
  if (s.size() != upper.size()) return false;
  for (std::size_t k = 0; k < s.size(); ++k)
    if (UpperChar(s[k]) != upper[k]) return false;
  return true;
}

// Only blank and tab separate words; any other byte, such as a form feed, stays part of a word.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The words of s in upper case, joined by one blank.
std::string UpperWords(std::string_view s) {
  // Example: "  frame   section " gives "FRAME SECTION", so block headers and TYPE= values match
  // however they are spaced.
  std::string r;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) {
      if (!r.empty()) r += ' ';
      for (std::size_t k = start; k < i; ++k) r += UpperChar(s[k]);
    }
  }
  return r;
}

std::string Quoted(std::string_view s) {
  std::string q(1, '"');
  q.append(s);
  q += '"';
  return q;
}

// A key of 1 to 8 characters (no NUL) in upper case packed into a number; 0 for another.
std::uint64_t PackKey(std::string_view k) {
  // Example: "Ux" packs 'U' into the second byte and 'X' into the lowest. NUL is excluded and at
  // most 8 bytes fit, so two different keys never share a number and equal numbers mean the keys
  // are equal in any case. Longer keys give 0 and are compared by text instead.
  if (k.empty() || k.size() > 8) return 0;
  std::uint64_t v = 0;
  for (char c : k) {
    if (c == '\0') return 0;
    v = v << 8 | static_cast<unsigned char>(UpperChar(c));
  }
  return v;
}

// One KEY=VALUE of a data line; all views point into the line text or into LineScratch::joined.
struct Item {
  std::string_view key;    // as written
  std::string_view value;  // its words joined by one blank
  std::uint64_t packed = 0;  // PackKey(key)
  // Set when a block handler takes the item; CheckAllUsed rejects the line if any item is still
  // false.
  bool used = false;
};

// Powers of ten that doubles hold exactly.
constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A decimal [+-]digits[.digits][(e|E)[+-]digits] of at most 15 significant digits whose power
// of ten a double holds exactly: one correctly rounded product or quotient of two exact
// numbers, the value std::from_chars gives. Anything else: nullopt (left to vek::ParseReal).
std::optional<double> SimpleDecimal(std::string_view t) {
  // Example: "-1.25E2" gives m=125, 3 digits, fraction 2 and exponent 2, so e10=0 and the result
  // is -125. "0.005" gives m=5, fraction 3 and e10=-3, so the result is 5/1000.
  std::size_t i = 0;
  const std::size_t n = t.size();
  bool negative = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  std::uint64_t m = 0;
  int digits = 0, fraction = 0;
  bool any = false;
  // Leading zeros add nothing to m and are not counted, so "0.0001" has one significant digit;
  // zeros after the first nonzero digit are counted.
  for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i, any = true)
    if (m != 0 || t[i] != '0') m = m * 10 + static_cast<unsigned>(t[i] - '0'), ++digits;
  if (i < n && t[i] == '.') {
    for (++i; i < n && t[i] >= '0' && t[i] <= '9'; ++i, any = true) {
      ++fraction;
      if (m != 0 || t[i] != '0') m = m * 10 + static_cast<unsigned>(t[i] - '0'), ++digits;
    }
  }
  // An empty mantissa (as in "", "." or "-") goes to the slower parser. So do more than 15 digits,
  // where m could reach 10^15 and stop being exact.
  if (!any || digits > 15) return std::nullopt;
  int exponent = 0;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) minus = t[i++] == '-';
    // An 'e' with no digits after it, as in "1e" or "1e+", is left to the slower parser.
    if (i == n) return std::nullopt;
    for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i) {
      exponent = exponent * 10 + (t[i] - '0');
      // Keeps the int from overflowing on long exponents; any exponent this large is outside the
      // exact range anyway.
      if (exponent > 1000) return std::nullopt;
    }
    if (minus) exponent = -exponent;
  }
  // Anything left over, such as a second '.' or a letter, means the text is not a simple decimal.
  if (i != n) return std::nullopt;
  const int e10 = exponent - fraction;
  // Beyond 10^22 the powers of ten are not exact doubles, and the result could be rounded twice.
  if (e10 > 22 || e10 < -22) return std::nullopt;
  const auto v = static_cast<double>(m);  // exact: below 10^15
  const double r = e10 >= 0 ? v * kPow10[static_cast<std::size_t>(e10)]
                            : v / kPow10[static_cast<std::size_t>(-e10)];
  return negative ? -r : r;
}

// The parts of a comma-separated list, blanks trimmed: none for an empty text. Fails on an
// empty part. `parts` is reused.
template <typename FailFn>
void SplitList(std::string_view text, std::vector<std::string_view>& parts, FailFn fail) {
  // Example: " 1, 2 ,3" gives "1", "2" and "3", while "1,,2" and "1," fail because one part trims
  // to nothing.
  parts.clear();
  if (Trim(text).empty()) return;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    const std::string_view part =
        Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                : comma - start));
    if (part.empty()) fail("empty item in list " + Quoted(text));
    parts.push_back(part);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

// Space a data line is split into, kept from line to line so that no line allocates.
struct LineScratch {
  std::vector<Item> items;
  std::string joined;  // values whose words were not one blank apart
  std::vector<std::string_view> parts;
};

// One data line split into its label and KEY=VALUE items, without copying the text.
class DataLine {
 public:
  // Words are split at blanks. A word with '=' starts an item, a bare word after an item extends
  // that item's value, and a bare word before any item is the label, of which there may be only
  // one. Example: "12 X=1 NAME=A B" gives label 12, X="1" and NAME="A B".
  DataLine(int number, std::string_view text, LineScratch& scratch)
      : number_(number), items_(scratch.items), joined_(scratch.joined), parts_(scratch.parts) {
    items_.clear();
    joined_.clear();
    // Joined values never outgrow the line: the views into `joined_` stay valid.
    joined_.reserve(text.size() + 1);
    bool afterItem = false;
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && IsBlank(text[i])) ++i;
      const std::size_t start = i;
      while (i < text.size() && !IsBlank(text[i])) ++i;
      if (i == start) break;
      const std::string_view w = text.substr(start, i - start);
      const auto eq = w.find('=');
      if (eq != std::string_view::npos) {
        Item it;
        it.key = w.substr(0, eq);
        it.value = w.substr(eq + 1);
        it.packed = PackKey(it.key);
        // A word such as "=5" has an empty key and fails.
        if (it.key.empty()) Fail("malformed item " + Quoted(w));
        // Keys are compared case-insensitively, through the packed number when there is one, so
        // "x=1 X=2" fails.
        for (const Item& other : items_)
          if (it.packed ? other.packed == it.packed : SameKey(other.key, it.key))
            Fail("key " + Upper(it.key) + "= is given twice");
        items_.push_back(it);
        afterItem = true;
      } else if (afterItem) {
        std::string_view& v = items_.back().value;
        const char* end = v.data() + v.size();
        // Three cases keep the value one contiguous view. A value already in joined_ is its last
        // part and grows in place. A value whose next word follows after exactly one blank in the
        // line is widened over the line text. Otherwise the value and the word are copied to the
        // end of joined_ with one blank between them.
        if (InJoined(v)) {  // the last value copied: it ends the copies
          joined_ += ' ';
          joined_ += w;
          v = std::string_view(v.data(), v.size() + 1 + w.size());
        } else if (w.data() == end + 1 && *end == ' ') {
          v = std::string_view(v.data(), v.size() + 1 + w.size());
        } else {
          const std::size_t at = joined_.size();
          joined_ += v;
          joined_ += ' ';
          joined_ += w;
          v = std::string_view(joined_).substr(at);
        }
      } else if (!hasLabel_) {
        hasLabel_ = true;
        label_ = w;
      } else {
        Fail("unexpected word " + Quoted(w));
      }
    }
  }

  int Number() const { return number_; }
  // Every check of a line throws through here, so each error carries the line number.
  [[noreturn]] void Fail(const std::string& what) const { throw InputError(number_, what); }

  // Has does not mark the item as taken: a key that is only tested with Has is still reported by
  // CheckAllUsed unless it is later read.
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // The value of an item (key in upper case), marked as taken; null when absent.
  const std::string_view* Get(std::string_view key) {
    Item* it = Find(key);
    if (!it) return nullptr;
    it->used = true;
    return &it->value;
  }
  // A missing key throws, naming the key as the caller spelled it.
  std::string_view Require(std::string_view key) {
    const std::string_view* v = Get(key);
    if (!v) Fail(std::string(key) + "= is missing");
    return *v;
  }
  // Every item must have been taken by the block.
  void CheckAllUsed() const {
    for (const Item& it : items_)
      if (!it.used) Fail("unknown key " + Upper(it.key));
  }
  // For blocks whose lines carry no label.
  void NoLabel() const {
    if (hasLabel_) Fail("unexpected word " + Quoted(label_));
  }
  std::int64_t Label() const {
    if (!hasLabel_) Fail("the label (number) is missing");
    return ParseLabel(label_, "label");
  }

  // The fast path covers plain decimals, and every other form goes to vek::ParseReal. A value
  // joined from several words holds a blank and is rejected, so "X=1 2" fails.
  double Real(std::string_view key, std::string_view text) const {
    if (const auto fast = SimpleDecimal(text)) return *fast;
    const auto v = vek::ParseReal(text);
    if (!v || text.find_first_of(" \t") != std::string_view::npos)
      Fail("malformed number " + Quoted(text) + " for " + std::string(key) + "=");
    return *v;
  }
  // The key is marked as taken only when it is present; an absent key gives the fallback without
  // error.
  double RealOr(std::string_view key, double fallback) {
    const std::string_view* v = Get(key);
    return v ? Real(key, *v) : fallback;
  }
  // At most 10 digits and no sign, so the value fits an int64 before the range check. "0" and
  // "2147483648" fail that check, while "007" reads as 7.
  std::int64_t ParseLabel(std::string_view text, std::string_view what) const {
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      Fail("malformed number " + Quoted(text) + " for " + std::string(what));
    std::int64_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    if (v < 1 || v > 2147483647)
      Fail("number " + std::string(text) + " out of range 1 to 2147483647");
    return v;
  }
  // The parts of a list value; valid until the next list of this line.
  const std::vector<std::string_view>& List(std::string_view text) const {
    // Shares parts_ with every other List and Reals call on this line, so callers copy what they
    // need before the next call.
    SplitList(text, parts_, [this](const std::string& what) { Fail(what); });
    return parts_;
  }
  // Between minCount and maxCount (at most 7) reals of a list into `out`; returns the count.
  std::size_t Reals(std::string_view key, std::string_view text, std::size_t minCount,
                    std::size_t maxCount, std::array<double, 7>& out) const {
    // All parts are parsed before the count is checked, so a malformed number is reported ahead of
    // a wrong count; past the seventh, parts are checked but not stored. Example: minCount 6,
    // maxCount 7 and 8 parts fail with "needs 6 to 7 values".
    const auto& parts = List(text);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const double v = Real(key, parts[k]);
      if (k < out.size()) out[k] = v;
    }
    if (parts.size() < minCount || parts.size() > maxCount) {
      const std::string count = minCount == maxCount
                                    ? std::to_string(minCount)
                                    : std::to_string(minCount) + " to " + std::to_string(maxCount);
      Fail(std::string(key) + "= needs " + count + " values");
    }
    return parts.size();
  }

 private:
  // Folds both sides, for comparing two keys as written when they are too long to pack.
  static bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (UpperChar(a[k]) != UpperChar(b[k])) return false;
    return true;
  }
  // True when v points into joined_, which means the value was copied there.
  bool InJoined(std::string_view v) const {
    return !joined_.empty() && v.data() >= joined_.data() && v.data() < joined_.data() + joined_.size();
  }
  // (`key` in upper case.)
  Item* Find(std::string_view key) {
    // Reuses the lookup of the const overload.
    return const_cast<Item*>(static_cast<const DataLine*>(this)->Find(key));
  }
  const Item* Find(std::string_view key) const {
    // A key packs to a nonzero number only when it has 1 to 8 characters; longer keys fall back to
    // comparing letters.
    const std::uint64_t packed = PackKey(key);
    for (const Item& it : items_)
      if (packed ? it.packed == packed : EqualsNoCase(it.key, key)) return &it;
    return nullptr;
  }

  int number_;
  bool hasLabel_ = false;
  std::string_view label_;
  // References into the Reader's LineScratch: a DataLine owns none of this storage.
  std::vector<Item>& items_;
  std::string& joined_;
  std::vector<std::string_view>& parts_;
};

// Index 0..5 of a DOF name: UX..RZ, or U1..R3 for the same global DOFs.
std::optional<int> DofIndex(std::string_view name) {
  // A name matches either table at the same position, so a local name and a global name can give
  // the same index.
  for (int k = 0; k < 6; ++k)
    if (EqualsNoCase(name, kDofNames[k]) || EqualsNoCase(name, kLocalNames[k])) return k;
  return std::nullopt;
}

// Local names only, as used for end releases.
std::optional<int> LocalIndex(std::string_view name) {
  for (int k = 0; k < 6; ++k)
    if (EqualsNoCase(name, kLocalNames[k])) return k;
  return std::nullopt;
}

// The lines of a text (LF or CR LF), one after the other.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : bytes_(bytes) {}
  // The view points into bytes_; nothing is copied.
  bool Next(std::string_view& line) {
    if (at_ >= bytes_.size()) return false;
    const char* begin = bytes_.data() + at_;
    const void* nl = std::memchr(begin, '\n', bytes_.size() - at_);
    const std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - begin)
                               : bytes_.size() - at_;
    line = std::string_view(begin, len);
    // Steps past the newline. For a last line without one, at_ goes one past the end, which the
    // next call treats as done, so a file that ends in a newline yields no extra empty line.
    at_ += len + 1;
    // Drops one CR before the LF, so CR LF files and LF files read alike.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// kNone means before any header, and kUnknown a header not in kBlocks, whose lines are skipped.
enum class Block { kNone, kSystem, kJoint, kRestraint, kSpring, kPattern, kMaterial, kSection,
                   kFrame, kLoad, kOutput, kUnknown };

struct BlockName {
  const char* name;
  Block block;
};
// Compared with the header's words upper-cased and single-spaced; "FRAME SECTION" and "FRAME" are
// distinct headers.
constexpr std::array<BlockName, 10> kBlocks = {{
    {"SYSTEM", Block::kSystem},
    {"JOINT", Block::kJoint},
    {"RESTRAINT", Block::kRestraint},
    {"SPRING", Block::kSpring},
    {"PATTERN", Block::kPattern},
    {"MATERIAL", Block::kMaterial},
    {"FRAME SECTION", Block::kSection},
    {"FRAME", Block::kFrame},
    {"LOAD", Block::kLoad},
    {"OUTPUT", Block::kOutput},
}};

// Set by a TYPE= line in the LOAD block; it applies to the records after it until the next TYPE=
// or NAME=.
enum class LoadType { kNone, kForce, kDisplacement, kConcentrated, kDistributed, kGravity };

// The line is kept so that an undefined joint found in Resolve is reported where it was named.
struct PendingRestraint {
  std::int64_t joint;
  std::array<bool, 6> dof;
  int line;
};
struct PendingSpring {
  std::int64_t joint;
  Vec6 k;
  int line;
};
// The line of each value is kept so that a bad E, U or W is reported on the line that gave it.
struct PendingMaterial {
  Material m;
  bool hasE = false, hasU = false;
  int eLine = 0, uLine = 0, wLine = 0;
};
// A load record before its joint or element label is resolved.
struct PendingLoad {
  int caseIndex;
  LoadType type;
  std::int64_t target;
  // Position of the record in its case's list for its type; the joint or element index is filled
  // in by Resolve.
  int recordIndex;
};

// Labels (1 and up) to indexes: a table by label while the labels stay within a few times their
// count (the usual numbering), a hash map for the others.
class LabelIndex {
 public:
  // Example: 100 joints give a limit of 1424. Labels below it go into the table, and a label such
  // as 5000 goes into the hash map.
  void Reserve(std::size_t count) { limit_ = 4 * count + 1024; }
  // False when the label has an index already (which is kept).
  bool Add(std::int64_t label, int index) {
    // Labels outside the table range go to the map, where emplace keeps an existing index.
    if (label < 0 || static_cast<std::uint64_t>(label) >= limit_)
      return sparse_.emplace(label, index).second;
    const auto at = static_cast<std::size_t>(label);
    if (at >= dense_.size())
      dense_.resize(std::min<std::size_t>(limit_, std::max(at + 1, 2 * dense_.size())), -1);
    // A label already in the table is refused and its first index is kept.
    if (dense_[at] >= 0) return false;
    dense_[at] = index;
    return true;
  }
  // -1 when the label has none.
  int Find(std::int64_t label) const {
    // A label in the table range is never stored in the map, so only one of the two is searched.
    if (label >= 0 && static_cast<std::uint64_t>(label) < limit_) {
      const auto at = static_cast<std::size_t>(label);
      return at < dense_.size() ? dense_[at] : -1;
    }
    const auto it = sparse_.find(label);
    return it == sparse_.end() ? -1 : it->second;
  }

 private:
  std::uint64_t limit_ = 1024;
  std::vector<int> dense_;
  std::unordered_map<std::int64_t, int> sparse_;
};

class Reader {
 public:
  // Reserve scans the text once to size the containers. Then each line is skipped (empty, or
  // starting with ';' after blanks), opens a block, or is a data line passed to the current
  // block's handler. Nothing after END is read.
  Model Read(std::string_view bytes) {
    Reserve(bytes);
    Block current = Block::kNone;
    std::set<Block> seen;
    bool ended = false;
    int systemLine = 0;
    int number = 0;
    Lines lines(bytes);
    std::string_view raw;
    while (lines.Next(raw)) {
      ++number;
      const std::string_view text = Trim(raw);
      if (text.empty() || text.front() == ';') continue;
      // Tests the untrimmed line: a header must start in the first column, so an indented word is
      // read as a data line.
      const bool letterFirst = IsLetter(raw.front());
      if (letterFirst && raw.find('=') == std::string_view::npos) {
        const std::string name = UpperWords(text);
        if (name == "END") {
          ended = true;
          endLine_ = number;
          break;
        }
        // Ends the previous block first, so a material or a NONPR section left open fails before
        // the next block starts.
        FinishBlock(current);
        current = Block::kUnknown;
        for (const BlockName& b : kBlocks)
          if (name == b.name) current = b.block;
        if (current == Block::kUnknown) {
          model_.notes.push_back("NOTE line " + std::to_string(number) + ": block " +
                                 Quoted(name) + " is not used and was skipped");
        } else {
          // Unknown blocks are never recorded in seen, so they may repeat; each known block may
          // appear only once.
          if (!seen.insert(current).second)
            throw InputError(number, "block " + name + " appears twice");
          if (current == Block::kSystem) systemLine = number;
        }
        continue;
      }
      if (current == Block::kNone) throw InputError(number, "data line before the first block");
      // Lines of skipped blocks are not split at all, so nothing in them is checked.
      if (current == Block::kUnknown || current == Block::kPattern || current == Block::kOutput)
        continue;
      DataLine line(number, raw, scratch_);
      switch (current) {
        case Block::kSystem: SystemLine(line); break;
        case Block::kJoint: JointLine(line); break;
        case Block::kRestraint: RestraintLine(line); break;
        case Block::kSpring: SpringLine(line); break;
        case Block::kMaterial: MaterialLine(line); break;
        case Block::kSection: SectionLine(line); break;
        case Block::kFrame: FrameLine(line); break;
        case Block::kLoad: LoadLine(line); break;
        default: break;
      }
      // Runs after the handler, so any key the handler did not take fails as unknown.
      line.CheckAllUsed();
    }
    const int lastLine = std::max(1, number);
    if (!ended) throw InputError(lastLine, "END is missing: the file ends early");
    FinishBlock(current);
    // Missing blocks are reported at the END line.
    if (!seen.count(Block::kSystem)) throw InputError(endLine_, "block SYSTEM is missing");
    if (!seen.count(Block::kJoint)) throw InputError(endLine_, "block JOINT is missing");
    if (!hasDof_) throw InputError(systemLine, "DOF= is missing in SYSTEM");
    if (model_.lengthUnit.empty()) throw InputError(systemLine, "LENGTH= is missing in SYSTEM");
    if (model_.forceUnit.empty()) throw InputError(systemLine, "FORCE= is missing in SYSTEM");
    // Runs only after every block is read, so restraints, springs, elements and loads may name
    // joints, elements and sections that are defined further down.
    Resolve();
    return std::move(model_);
  }

 private:
  // Room for the joints, elements, sections and load records from the lengths of their blocks.
  void Reserve(std::string_view bytes) {
    // Counts every non-empty line after a JOINT, FRAME, FRAME SECTION or LOAD header, comment
    // lines included. The counts only size containers, and no result depends on them.
    std::size_t joints = 0, frames = 0, sections = 0, loads = 0;
    std::size_t* count = nullptr;
    Lines lines(bytes);
    std::string_view raw;
    while (lines.Next(raw)) {
      if (raw.empty()) continue;
      if (IsLetter(raw.front()) && raw.find('=') == std::string_view::npos) {
        const std::string_view name = Trim(raw);
        count = EqualsNoCase(name, "JOINT")           ? &joints
                : EqualsNoCase(name, "FRAME")         ? &frames
                : EqualsNoCase(name, "FRAME SECTION") ? &sections
                : EqualsNoCase(name, "LOAD")          ? &loads
                                                      : nullptr;
      } else if (count) {
        ++*count;
      }
    }
    model_.joints.reserve(joints);
    jointIndex_.Reserve(joints);
    model_.frames.reserve(frames);
    frameIndex_.Reserve(frames);
    model_.sections.reserve(sections);
    sectionIndex_.reserve(sections);
    pending_.reserve(loads);
  }

  // ---- SYSTEM ----
  void SystemLine(DataLine& l) {
    // SYSTEM may span several lines. systemKeys_ covers them all, so DOF= given on two lines fails
    // just as a repeated key on one line does.
    l.NoLabel();
    auto once = [&](std::string_view key) {
      if (l.Has(key) && !systemKeys_.insert(std::string(key)).second)
        l.Fail(std::string(key) + "= is given twice");
    };
    for (const char* k : {"DOF", "LENGTH", "FORCE", "PAGE"}) once(k);
    // Each named DOF is switched on in model_.active; a DOF that is already on stays on.
    if (const std::string_view* v = l.Get("DOF")) {
      const auto names = l.List(*v);
      if (names.empty()) l.Fail("DOF= names no degree of freedom");
      for (const std::string_view n : names) {
        const auto k = DofIndex(n);
        if (!k) l.Fail("unknown degree of freedom " + Quoted(n));
        model_.active[*k] = true;
      }
      hasDof_ = true;
    }
    if (const std::string_view* v = l.Get("LENGTH")) {
      const std::string u = Upper(*v);
      // The stored unit is upper case, so "kn" is kept as "KN".
      if (u != "M" && u != "CM" && u != "MM") l.Fail("unknown length unit " + Quoted(*v));
      model_.lengthUnit = u;
    }
    if (const std::string_view* v = l.Get("FORCE")) {
      const std::string u = Upper(*v);
      if (u != "TON" && u != "KN" && u != "KGF" && u != "N")
        l.Fail("unknown force unit " + Quoted(*v));
      model_.forceUnit = u;
    }
    // PAGE= is taken so that CheckAllUsed accepts it.
    l.Get("PAGE");
  }

  // ---- JOINT ----
  void JointLine(DataLine& l) {
    // X, Y and Z are all required. The index is the joint's position in model_.joints, fixed
    // before the push.
    Joint j;
    j.label = l.Label();
    j.line = l.Number();
    j.x[0] = l.Real("X", l.Require("X"));
    j.x[1] = l.Real("Y", l.Require("Y"));
    j.x[2] = l.Real("Z", l.Require("Z"));
    if (!jointIndex_.Add(j.label, static_cast<int>(model_.joints.size())))
      l.Fail("joint " + std::to_string(j.label) + " is defined twice");
    model_.joints.push_back(j);
  }

  // ---- RESTRAINT, SPRING ----
  void RestraintLine(DataLine& l) {
    // DOF= is optional. A line without it sets no DOF but still requires its joint to exist when
    // Resolve runs.
    l.NoLabel();
    PendingRestraint r{l.ParseLabel(l.Require("ADD"), "ADD="), {}, l.Number()};
    if (const std::string_view* v = l.Get("DOF")) {
      for (const std::string_view n : l.List(*v)) {
        const auto k = DofIndex(n);
        if (!k) l.Fail("unknown degree of freedom " + Quoted(n));
        r.dof[*k] = true;
      }
    }
    restraints_.push_back(r);
  }

  // Both the local and the global name of each DOF are read and summed, so "U1=100 UX=50" gives
  // 150 for the first DOF. Several lines for one joint also add up in Resolve.
  void SpringLine(DataLine& l) {
    l.NoLabel();
    PendingSpring s{l.ParseLabel(l.Require("ADD"), "ADD="), {}, l.Number()};
    for (int k = 0; k < 6; ++k) {
      for (const char* key : {kLocalNames[k], kDofNames[k]}) {
        if (const std::string_view* v = l.Get(key)) {
          const double x = l.Real(key, *v);
          if (x < 0) l.Fail(std::string("spring ") + key + "= must not be negative");
          s.k[k] += x;
        }
      }
    }
    springs_.push_back(s);
  }

  // ---- MATERIAL ----
  void MaterialLine(DataLine& l) {
    // A material is a NAME= line plus the lines after it, up to the next NAME= or the end of the
    // block. FinishMaterial checks and stores the previous material when a new NAME= arrives.
    l.NoLabel();
    if (const std::string_view* name = l.Get("NAME")) {
      FinishMaterial();
      material_ = PendingMaterial{};
      material_->m.name = *name;
      material_->m.line = l.Number();
      if (name->empty()) l.Fail("NAME= is empty");
    }
    if (!material_) l.Fail("a material line before the first NAME=");
    PendingMaterial& p = *material_;
    // IDES is taken; M, T, A and FY are parsed so that a malformed number still fails.
    l.Get("IDES");
    for (const char* key : {"M", "T", "A", "FY"})
      if (const std::string_view* v = l.Get(key)) l.Real(key, *v);
    if (const std::string_view* v = l.Get("W")) {
      p.m.w = l.Real("W", *v);
      p.wLine = l.Number();
    }
    // A later line may give E again; the last value and its line are the ones kept.
    if (const std::string_view* v = l.Get("E")) {
      p.m.e = l.Real("E", *v);
      p.hasE = true;
      p.eLine = l.Number();
    }
    if (const std::string_view* v = l.Get("U")) {
      p.m.u = l.Real("U", *v);
      p.hasU = true;
      p.uLine = l.Number();
    }
  }

  // Example: U=0.5 and U=-1 both fail, because the range is open at both ends; E=0 fails too.
  void FinishMaterial() {
    if (!material_) return;
    PendingMaterial& p = *material_;
    const std::string what = "material " + Quoted(p.m.name);
    if (!p.hasE) throw InputError(p.m.line, what + ": E= is missing");
    if (!p.hasU) throw InputError(p.m.line, what + ": U= is missing");
    if (!(p.m.e > 0)) throw InputError(p.eLine, what + ": E must be positive");
    if (!(p.m.u > -1 && p.m.u < 0.5))
      throw InputError(p.uLine, what + ": U must lie between -1 and 0.5");
    if (p.m.w < 0) throw InputError(p.wLine, what + ": W must not be negative");
    // A name given twice keeps its first position in model_.materials but takes the later values,
    // and a NOTE is logged.
    bool replaced = false;
    for (Material& m : model_.materials) {
      if (m.name == p.m.name) {
        model_.notes.push_back("NOTE line " + std::to_string(p.m.line) + ": " + what +
                               " is defined again; the later definition holds");
        m = p.m;
        replaced = true;
      }
    }
    if (!replaced) model_.materials.push_back(p.m);
    // Reset so that neither FinishBlock nor the next NAME= stores this material again.
    material_.reset();
  }

  // ---- FRAME SECTION ----
  void SectionLine(DataLine& l) {
    // A NAME= line defines a section. A TYPE=NONPR section must be followed directly by a line
    // without NAME= that gives SEC= with the start and end section names, plus optional EIVAR= and
    // VL=. pendingNonpr_ holds the NONPR section's index until that line comes.
    l.NoLabel();
    if (!l.Has("NAME")) {
      if (!l.Has("SEC")) l.Fail("NAME= is missing");
      if (!pendingNonpr_) l.Fail("SEC= line without a NONPR section before it");
      Section& s = model_.sections[static_cast<std::size_t>(*pendingNonpr_)];
      // Cleared here, so a second SEC= line fails.
      pendingNonpr_.reset();
      const auto& names = l.List(l.Require("SEC"));
      if (names.size() != 2) l.Fail("SEC= needs two section names");
      s.startName = std::string(names[0]);
      s.endName = std::string(names[1]);
      s.secLine = l.Number();
      if (const std::string_view* v = l.Get("EIVAR")) {
        const auto& parts = l.List(*v);
        if (parts.size() != 2) l.Fail("EIVAR= needs two values");
        for (int k = 0; k < 2; ++k) {
          const std::string_view p = parts[static_cast<std::size_t>(k)];
          // Only the texts "1", "2" and "3" pass; the digit is stored as an int.
          if (p != "1" && p != "2" && p != "3") l.Fail("EIVAR must be 1, 2 or 3, not " + Quoted(p));
          s.eiVariation[static_cast<std::size_t>(k)] = p[0] - '0';
        }
      }
      if (const std::string_view* v = l.Get("VL")) {
        s.varLength = l.Real("VL", *v);
        if (!(s.varLength > 0)) l.Fail("VL must be positive");
      }
      return;
    }
    // A new NAME= while a NONPR section still waits for its SEC= line reports the NONPR section's
    // own line.
    if (pendingNonpr_) {
      throw InputError(model_.sections[static_cast<std::size_t>(*pendingNonpr_)].line,
                       "NONPR section " +
                           Quoted(model_.sections[static_cast<std::size_t>(*pendingNonpr_)].name) +
                           " has no SEC= line after it");
    }
    Section s;
    s.name = std::string(l.Require("NAME"));
    s.line = l.Number();
    if (s.name.empty()) l.Fail("NAME= is empty");
    // Registered before the type check, so a name clash is caught for NONPR sections too; the
    // index is the section's position once pushed.
    if (!sectionIndex_.emplace(s.name, static_cast<int>(model_.sections.size())).second)
      l.Fail("section " + Quoted(s.name) + " is defined twice");
    if (const std::string_view* type = l.Get("TYPE")) {
      if (!EqualsNoCase(*type, "NONPR")) l.Fail("unknown section type TYPE=" + std::string(*type));
      s.nonprismatic = true;
      pendingNonpr_ = static_cast<int>(model_.sections.size());
      model_.sections.push_back(s);
      return;
    }
    const std::string_view sh = l.Require("SH");
    if (!EqualsNoCase(sh, "I")) l.Fail("unknown section shape SH=" + std::string(sh));
    s.material = std::string(l.Require("MAT"));
    std::array<double, 7> t{};
    // Example: T=0.5,0.2,0.01,0.008,0.2,0.01 gives d=0.5, b=0.2, tf=0.01, tw=0.008, bb=0.2 and
    // tfb=0.01. A seventh value is accepted.
    l.Reals("T", l.Require("T"), 6, 7, t);
    s.d = t[0];
    s.b = t[1];
    s.tf = t[2];
    s.tw = t[3];
    s.bb = t[4];
    s.tfb = t[5];
    for (int k = 0; k < 6; ++k)
      if (!(t[static_cast<std::size_t>(k)] > 0)) l.Fail("the six values of T= must be positive");
    // With the example, tf + tfb = 0.02 is below 0.5, which leaves a web height of 0.48 in
    // WeldedIProperties.
    if (!(s.tf + s.tfb < s.d))
      l.Fail("the flanges (tf + tfb) are not thinner than the depth d");
    // I= gives I33 and I22, which take the place of the computed values in WeldedIProperties.
    if (const std::string_view* v = l.Get("I")) {
      std::array<double, 7> iv{};
      l.Reals("I", *v, 2, 2, iv);
      if (!(iv[0] > 0)) l.Fail("I33 of I= must be positive");
      if (iv[1] < 0) l.Fail("I22 of I= must not be negative");
      s.hasI = true;
      s.i33 = iv[0];
      s.i22 = iv[1];
    }
    model_.sections.push_back(s);
  }

  // ---- FRAME ----
  void FrameLine(DataLine& l) {
    // J= names the two end joints and SEC= names the section; both become indexes only in Resolve.
    Frame f;
    f.label = l.Label();
    f.line = l.Number();
    const auto& ends = l.List(l.Require("J"));
    if (ends.size() != 2) l.Fail("J= needs two joint numbers");
    f.jointI = l.ParseLabel(ends[0], "J=");
    f.jointJ = l.ParseLabel(ends[1], "J=");
    f.section = std::string(l.Require("SEC"));
    if (const std::string_view* v = l.Get("NSEG")) {
      // At most three digits, so the value fits before the 1 to 100 check; "0" and "101" fail that
      // check.
      bool digits = !v->empty() && v->size() <= 3 &&
                    std::all_of(v->begin(), v->end(), [](char c) { return c >= '0' && c <= '9'; });
      int n = 0;
      if (digits) std::from_chars(v->data(), v->data() + v->size(), n);
      if (!digits) l.Fail("malformed number " + Quoted(*v) + " for NSEG=");
      if (n < 1 || n > 100) l.Fail("NSEG must lie between 1 and 100");
      f.nseg = n;
    }
    f.angle = l.RealOr("ANG", 0);
    for (int end = 0; end < 2; ++end) {
      // IREL= and JREL= accept only local names (U1..R3).
      if (const std::string_view* v = l.Get(end == 0 ? "IREL" : "JREL")) {
        for (const std::string_view n : l.List(*v)) {
          const auto k = LocalIndex(n);
          if (!k) l.Fail("unknown release " + Quoted(n));
          (end == 0 ? f.releaseI : f.releaseJ)[static_cast<std::size_t>(*k)] = true;
        }
      }
    }
    if (!frameIndex_.Add(f.label, static_cast<int>(model_.frames.size())))
      l.Fail("element " + std::to_string(f.label) + " is defined twice");
    model_.frames.push_back(f);
  }

  // ---- LOAD ----
  void LoadLine(DataLine& l) {
    // There are three kinds of line. NAME= opens a case, TYPE= sets the kind of the records that
    // follow, and any other line is a record whose ADD= names a joint or an element. Records go to
    // the last case, and a PendingLoad remembers each one for Resolve.
    l.NoLabel();
    if (l.Has("NAME")) {
      LoadCase c;
      c.name = std::string(l.Require("NAME"));
      c.line = l.Number();
      if (c.name.empty() || c.name.size() > 16 ||
          !std::all_of(c.name.begin(), c.name.end(), [](char ch) {
            return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                   (ch >= '0' && ch <= '9') || ch == '_';
          }))
        l.Fail("load case name " + Quoted(c.name) + " must be 1 to 16 letters, digits or _");
      const std::string up = Upper(c.name);
      if (up.find("PAGE") != std::string::npos || up.find("SAP2000") != std::string::npos)
        l.Fail("load case name " + Quoted(c.name) + " must not contain PAGE or SAP2000");
      for (const LoadCase& other : model_.cases)
        if (other.name == c.name) l.Fail("load case " + Quoted(c.name) + " is defined twice");
      c.selfWeight = l.RealOr("SW", 0);
      if (const std::string_view* v = l.Get("CSYS")) {
        // Only a CSYS that reads as 0 passes, so "0.0" is accepted.
        if (l.Real("CSYS", *v) != 0)
          l.Fail("CSYS=" + std::string(*v) + " is not supported (only CSYS=0)");
      }
      model_.cases.push_back(c);
      // Cleared so that each case needs its own TYPE= line before its records.
      loadType_ = LoadType::kNone;
      return;
    }
    if (model_.cases.empty()) l.Fail("a load line before the first NAME=");
    LoadCase& c = model_.cases.back();
    const int caseIndex = static_cast<int>(model_.cases.size()) - 1;
    if (const std::string_view* type = l.Get("TYPE")) {
      // DataLine has joined the value's words, so "Restraint Displacement" with any blanks between
      // reads as RESTRAINT DISPLACEMENT.
      const std::string t = UpperWords(*type);
      if (t == "FORCE") loadType_ = LoadType::kForce;
      else if (t == "RESTRAINT DISPLACEMENT") loadType_ = LoadType::kDisplacement;
      else if (t == "CONCENTRATED SPAN") loadType_ = LoadType::kConcentrated;
      else if (t == "DISTRIBUTED SPAN") loadType_ = LoadType::kDistributed;
      else if (t == "GRAVITY") loadType_ = LoadType::kGravity;
      else l.Fail("unknown load type TYPE=" + std::string(*type));
      if (loadType_ == LoadType::kGravity) {
        if (const std::string_view* elem = l.Get("ELEM"))
          if (Upper(*elem) != "FRAME") l.Fail("unknown element kind ELEM=" + std::string(*elem));
      }
      if (l.Has("ADD")) l.Fail("ADD= on a TYPE= line");
      return;
    }
    const std::int64_t target = l.ParseLabel(l.Require("ADD"), "ADD=");
    switch (loadType_) {
      // Fail does not return, so this case never falls through into the next.
      case LoadType::kNone: l.Fail("a load record without a TYPE= line before it");
      case LoadType::kForce:
      case LoadType::kDisplacement: {
        JointRecord r;
        r.line = l.Number();
        for (int k = 0; k < 6; ++k) r.values[static_cast<std::size_t>(k)] = l.RealOr(kDofNames[k], 0);
        // Forces and restraint displacements share the JointRecord layout and differ only in the
        // list they go to.
        auto& list = loadType_ == LoadType::kForce ? c.forces : c.displacements;
        pending_.push_back({caseIndex, loadType_, target, static_cast<int>(list.size())});
        list.push_back(r);
        break;
      }
      case LoadType::kConcentrated: {
        ConcentratedRecord r;
        r.line = l.Number();
        std::array<double, 7> rd{};
        l.Reals("RD", l.Require("RD"), 1, 1, rd);
        r.rd = Position(l, rd[0]);
        // A record with neither kind of key is local, because r.local is true unless a global key
        // appears.
        bool anyLocal = false, anyGlobal = false;
        for (int k = 0; k < 6; ++k) {
          anyLocal = anyLocal || l.Has(kLocalNames[k]);
          anyGlobal = anyGlobal || l.Has(kDofNames[k]);
        }
        if (anyLocal && anyGlobal) l.Fail("local (U1..R3) and global (UX..RZ) values together");
        r.local = !anyGlobal;
        for (int k = 0; k < 6; ++k)
          r.values[static_cast<std::size_t>(k)] =
              l.RealOr(r.local ? kLocalNames[k] : kDofNames[k], 0);
        pending_.push_back({caseIndex, loadType_, target, static_cast<int>(c.concentrated.size())});
        c.concentrated.push_back(r);
        break;
      }
      case LoadType::kDistributed: {
        std::array<double, 7> rd{};
        l.Reals("RD", l.Require("RD"), 2, 2, rd);
        const double r1 = Position(l, rd[0]), r2 = Position(l, rd[1]);
        // Only translations are accepted, and each direction given becomes its own record.
        // Example: RD=0.8,0.2 with U2=1,3 stores r1=0.2, r2=0.8, v1=3 and v2=1, so each value
        // stays at its position.
        static constexpr std::array<const char*, 6> kDirs = {"U1", "U2", "U3", "UX", "UY", "UZ"};
        for (int dir = 0; dir < 6; ++dir) {
          const std::string_view* v = l.Get(kDirs[static_cast<std::size_t>(dir)]);
          if (!v) continue;
          std::array<double, 7> vals{};
          // Parsed before the zero-length test, so a bad value fails even when no record is
          // stored.
          l.Reals(kDirs[static_cast<std::size_t>(dir)], *v, 2, 2, vals);
          if (r1 == r2) continue;  // no length: no load
          DistributedRecord r;
          r.line = l.Number();
          r.direction = dir;
          if (r1 < r2) {
            r.r1 = r1, r.r2 = r2, r.v1 = vals[0], r.v2 = vals[1];
          } else {
            r.r1 = r2, r.r2 = r1, r.v1 = vals[1], r.v2 = vals[0];
          }
          pending_.push_back(
              {caseIndex, loadType_, target, static_cast<int>(c.distributed.size())});
          c.distributed.push_back(r);
        }
        break;
      }
      case LoadType::kGravity: {
        GravityRecord r;
        r.line = l.Number();
        // The three factors come from UX=, UY= and UZ=, each 0 when absent.
        for (int k = 0; k < 3; ++k) r.factors[static_cast<std::size_t>(k)] = l.RealOr(kDofNames[k], 0);
        pending_.push_back({caseIndex, loadType_, target, static_cast<int>(c.gravity.size())});
        c.gravity.push_back(r);
        break;
      }
    }
  }

  // The 1e-9 tolerance absorbs rounding in the input. Example: 1.0000000005 passes and becomes 1,
  // while 1.001 fails.
  static double Position(const DataLine& l, double r) {
    if (r < -1e-9 || r > 1 + 1e-9) l.Fail("RD must lie between 0 and 1");
    return std::clamp(r, 0.0, 1.0);
  }

  // Called when a new header starts and after END, so the checks for an open material or NONPR
  // section run once per block.
  void FinishBlock(Block b) {
    if (b == Block::kMaterial) FinishMaterial();
    if (b == Block::kSection && pendingNonpr_) {
      const Section& s = model_.sections[static_cast<std::size_t>(*pendingNonpr_)];
      throw InputError(s.line, "NONPR section " + Quoted(s.name) + " has no SEC= line after it");
    }
  }

  int JointOf(std::int64_t label, int line) const {
    const int index = jointIndex_.Find(label);
    if (index < 0) throw InputError(line, "joint " + std::to_string(label) + " is not defined");
    return index;
  }
  int FrameOf(std::int64_t label, int line) const {
    const int index = frameIndex_.Find(label);
    if (index < 0) throw InputError(line, "element " + std::to_string(label) + " is not defined");
    return index;
  }
  int SectionOf(const std::string& name, int line) const {
    const auto it = sectionIndex_.find(name);
    if (it == sectionIndex_.end())
      throw InputError(line, "section " + Quoted(name) + " is not defined");
    return it->second;
  }

  // Restraints on one joint are combined by OR, and springs on one joint are summed. Every label
  // is checked to exist.
  void Resolve() {
    const std::size_t nj = model_.joints.size();
    model_.restrained.assign(nj, {});
    model_.springs.assign(nj, {});
    for (const PendingRestraint& r : restraints_) {
      const int j = JointOf(r.joint, r.line);
      for (int k = 0; k < 6; ++k)
        if (r.dof[static_cast<std::size_t>(k)])
          model_.restrained[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = true;
    }
    for (const PendingSpring& s : springs_) {
      const int j = JointOf(s.joint, s.line);
      for (int k = 0; k < 6; ++k)
        model_.springs[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] +=
            s.k[static_cast<std::size_t>(k)];
    }
    // Names are unique in model_.materials because FinishMaterial replaces repeated ones.
    std::map<std::string, int> materialIndex;
    for (std::size_t k = 0; k < model_.materials.size(); ++k)
      materialIndex[model_.materials[k].name] = static_cast<int>(k);
    // Prismatic sections come first: a NONPR section takes its material from its two end sections,
    // which must already be resolved.
    for (Section& s : model_.sections) {
      if (s.nonprismatic) continue;
      const auto it = materialIndex.find(s.material);
      if (it == materialIndex.end())
        throw InputError(s.line, "material " + Quoted(s.material) + " is not defined");
      s.materialIndex = it->second;
    }
    for (Section& s : model_.sections) {
      if (!s.nonprismatic) continue;
      s.startIndex = SectionOf(s.startName, s.secLine);
      s.endIndex = SectionOf(s.endName, s.secLine);
      const Section& a = model_.sections[static_cast<std::size_t>(s.startIndex)];
      const Section& b = model_.sections[static_cast<std::size_t>(s.endIndex)];
      if (a.nonprismatic || b.nonprismatic)
        throw InputError(s.secLine, "SEC= of a NONPR section must name two welded I sections");
      if (a.materialIndex != b.materialIndex)
        throw InputError(s.secLine, "the two sections of NONPR section " + Quoted(s.name) +
                                        " are of different materials");
      s.materialIndex = a.materialIndex;
    }
    // Element lengths are checked against the extent of the model.
    double extent = 0;
    // extent is the largest coordinate range over the three axes. Example: joints spanning x from
    // 0 to 10 give an extent of 10, so an element shorter than 1e-8 fails below.
    if (nj > 0) {
      for (int k = 0; k < 3; ++k) {
        double lo = model_.joints[0].x[static_cast<std::size_t>(k)], hi = lo;
        for (const Joint& j : model_.joints) {
          lo = std::min(lo, j.x[static_cast<std::size_t>(k)]);
          hi = std::max(hi, j.x[static_cast<std::size_t>(k)]);
        }
        extent = std::max(extent, hi - lo);
      }
    }
    for (Frame& f : model_.frames) {
      f.i = JointOf(f.jointI, f.line);
      f.j = JointOf(f.jointJ, f.line);
      f.sectionIndex = SectionOf(f.section, f.line);
      const Joint& a = model_.joints[static_cast<std::size_t>(f.i)];
      const Joint& b = model_.joints[static_cast<std::size_t>(f.j)];
      const double length = std::hypot(b.x[0] - a.x[0], b.x[1] - a.x[1], b.x[2] - a.x[2]);
      if (!(length > 1e-9 * extent) || length == 0)
        throw InputError(f.line, "element " + std::to_string(f.label) + " has zero length");
    }
    // Each pending record points back through its case and position; the line for any error comes
    // from the record itself.
    for (const PendingLoad& p : pending_) {
      LoadCase& c = model_.cases[static_cast<std::size_t>(p.caseIndex)];
      const auto at = static_cast<std::size_t>(p.recordIndex);
      switch (p.type) {
        case LoadType::kForce: c.forces[at].joint = JointOf(p.target, c.forces[at].line); break;
        case LoadType::kDisplacement:
          c.displacements[at].joint = JointOf(p.target, c.displacements[at].line);
          break;
        case LoadType::kConcentrated:
          c.concentrated[at].element = FrameOf(p.target, c.concentrated[at].line);
          break;
        case LoadType::kDistributed:
          c.distributed[at].element = FrameOf(p.target, c.distributed[at].line);
          break;
        case LoadType::kGravity:
          c.gravity[at].element = FrameOf(p.target, c.gravity[at].line);
          break;
        case LoadType::kNone: break;
      }
    }
  }

  Model model_;
  int endLine_ = 0;
  bool hasDof_ = false;
  // Keys seen across all SYSTEM lines, for the once-per-block check.
  std::set<std::string> systemKeys_;
  LabelIndex jointIndex_, frameIndex_;
  std::unordered_map<std::string, int> sectionIndex_;
  LineScratch scratch_;
  std::vector<PendingRestraint> restraints_;
  std::vector<PendingSpring> springs_;
  // The material still being read; empty outside one.
  std::optional<PendingMaterial> material_;
  std::optional<int> pendingNonpr_;
  LoadType loadType_ = LoadType::kNone;
  // One entry per load record, in reading order, for Resolve.
  std::vector<PendingLoad> pending_;
};

}  // namespace

// A fresh Reader for each call, so no state carries over between files.
Model ReadS2k(std::string_view bytes) { return Reader().Read(bytes); }

// hw is the web height between the flanges. A sums the areas of the three plates, I22 sums each
// plate's thickness times its width cubed over 12, and J sums width times thickness cubed over 3
// per plate. As2 is the depth times the web thickness, and As3 is five sixths of the flange area.
// Example: d=0.5, b=bb=0.2, tf=tfb=0.01 and tw=0.008 give hw=0.48 and
// A=0.002+0.002+0.00384=0.00784.
SectionProperties WeldedIProperties(const Section& s) {
  SectionProperties p;
  const double hw = s.d - s.tf - s.tfb;
  p.a = s.b * s.tf + s.bb * s.tfb + s.tw * hw;
  p.i33 = vek::ComputeISectionInertia(s.tw, s.d, s.b, s.bb, s.tf, s.tfb);
  p.i22 = (s.tf * s.b * s.b * s.b + s.tfb * s.bb * s.bb * s.bb + hw * s.tw * s.tw * s.tw) / 12;
  p.j = (s.b * s.tf * s.tf * s.tf + s.bb * s.tfb * s.tfb * s.tfb + hw * s.tw * s.tw * s.tw) / 3;
  p.as2 = s.d * s.tw;
  p.as3 = 5.0 / 6.0 * (s.b * s.tf + s.bb * s.tfb);
  // A section given I= keeps its stated I33 and I22, while A, J and the shear areas stay computed.
  if (s.hasI) {
    p.i33 = s.i33;
    p.i22 = s.i22;
  }
  return p;
}

}  // namespace sapsolver
