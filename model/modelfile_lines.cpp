// The whole-file check of the model file reader: every line of the file is taken by a section
// reader, is blank or is a comment; the item lines of the sections that are written as keys hold
// only keys of their section, each once.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "model/modelfile_items.h"

namespace vek {

namespace {

// The keys the item lines of a section may hold (as the writers write them).
struct SectionKeys {
  std::string_view section;
  std::vector<std::string_view> keys;
  bool wordsAllowed;  // words without "=" may follow the first one (names, lists, values)
};

const std::vector<std::string_view> kDefinitionKeys = {
    "KIEU", "GM",  "HSTD", "PY",  "PX",   "KTD",   "FIXH",  "FIXB", "FIXD", "TLBH", "TLDCH",
    "TLDBH", "MUY", "AGY", "LDG", "R",    "RC",    "FY",    "E",    "BTD",  "H1TD", "H2TD",
    "DBUNG", "DCANH"};

const std::vector<SectionKeys>& KeyTable() {
  static const std::vector<SectionKeys> table = {
      {"HETHONG", {"DONVI", "BAITOAN", "PHANTICH", "NGAM", "LAP"}, false},
      {"DNVATLIEU", {"E", "R", "RC", "RCHAY", "TLR", "HSPX", "ALP"}, false},
      // The design and the check definitions share their keys.
      {"TKTHEP", kDefinitionKeys, false},
      {"KTTHEP", kDefinitionKeys, false},
      {"TKTHANH", {"TK"}, false},
      {"KTTHANH", {"KT"}, false},
      {"VLTHANH", {"VL"}, false},
      {"TDTHANH", {"TD"}, false},
      {"MCTHANH", {"MATCAT"}, false},
      {"TDTIETDIEN", {"NTD"}, false},
      {"LKTHANH", {"LKC"}, false},
      {"GPLKTHANH", {"DAU", "CUOI"}, false},
      {"DBTHANH", {"DB"}, false},
      {"ICOTCT", {"ICCT", "KCCCT"}, false},
      {"DPTHANH", {"BETA", "DP"}, false},
      {"LTTHANH", {"DAU", "CUOI"}, false},
      {"DKBIEN", {"BIENC", "K"}, false},
      {"DNTAIGIO", {"VAL", "DDH", "CSN", "N"}, false},
      {"THTAI",
       {"TL", "F1", "F2", "F3", "M1", "M2", "M3", "FX", "FY", "FZ", "MX", "MY", "MZ", "QD", "QT",
        "Q1", "Q2", "Q3", "QX", "QY", "QZ", "F", "CV", "G1", "G2", "G3", "GX", "GY", "GZ",
        "DMAX1", "DMAX2", "T1X", "T1-X", "T2X", "T2-X"},
       false},
      {"TOHOPTAI", {"KTH", "HSTH", "DCT"}, true},
      {"CHUYENVICP", {"DX", "DY"}, false},
      {"KETQUA", {"PHANTICH", "LANCHAY"}, false},
      {"KIEULK", {"LKCOT", "RNBT", "LKDAM"}, false},
      {"SL HAN", {"PPHAN", "HHAN", "RK", "RN", "RC", "RGH", "RGT", "DKLV", "BH", "BB"}, false},
      {"SL BULONG", {"LOAI", "RK", "RC", "REM", "DKLV", "HSMS", "HSTC"}, false},
      {"SL BLONGNEO", {"RK", "DKLV"}, false},
  };
  return table;
}

const SectionKeys* KeysOf(std::string_view section) {
  for (const SectionKeys& k : KeyTable())
    if (k.section == section) return &k;
  return nullptr;
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlankOrTab(line[i])) ++i;
    const std::size_t b = i;
    while (i < line.size() && !IsBlankOrTab(line[i])) ++i;
    if (i > b) words.push_back(line.substr(b, i - b));
  }
  return words;
}

std::string_view TrimmedLine(std::string_view line) {
  const auto b = line.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = line.find_last_not_of(" \t\r");
  return line.substr(b, e - b + 1);
}

bool IsComment(std::string_view trimmed) { return trimmed.substr(0, 2) == "//"; }

// The line of index as the file holds it (its letter case kept), trimmed.
std::string OriginalLine(const ModelReadState& s, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index && pos != std::string::npos; ++i) {
    pos = s.Original.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  if (pos == std::string::npos || pos > s.Original.size()) return {};
  const auto end = s.Original.find('\n', pos);
  const std::string_view raw = std::string_view(s.Original).substr(
      pos, end == std::string::npos ? std::string::npos : end - pos);
  return Tcvn3ToUtf8(TrimmedLine(raw));
}

[[noreturn]] void Refuse(ModelReadState& s, std::size_t index, std::string text) {
  s.LineNo = static_cast<std::uint32_t>(index + 1);
  throw ModelReadError(std::move(text));
}

// A line of one word of letters and digits that begins with a letter: what a section's line
// looks like.
bool LooksLikeSectionLine(std::string_view trimmed) {
  const auto words = Words(trimmed);
  if (words.size() != 1) return false;
  const std::string_view w = words[0];
  if (w.empty() || w[0] < 'A' || w[0] > 'Z') return false;
  return std::all_of(w.begin(), w.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

void CheckKeys(ModelReadState& s, std::size_t index, const SectionKeys& keys) {
  const std::string_view line = TrimmedLine(s.File.Line(index));
  const std::vector<std::string_view> words = Words(line);
  // A key as the file writes it (its letter case kept): the working copy is upper-cased only.
  const auto asWritten = [&](std::string_view key) {
    const std::string original = OriginalLine(s, index);
    const auto at = static_cast<std::size_t>(key.data() - line.data());
    return at + key.size() <= original.size() ? original.substr(at, key.size()) : std::string(key);
  };
  std::vector<std::string_view> seen;
  bool valueFollows = false;  // the word before was a key written with its value after a blank
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
    const auto eq = w.find('=');
    if (eq == std::string_view::npos) {
      // A key may stand alone (a load whose values are all 0).
      const bool bareKey = std::find(keys.keys.begin(), keys.keys.end(), w) != keys.keys.end();
      if (i > 0 && !valueFollows && !keys.wordsAllowed && !bareKey)
        Refuse(s, index,
               FormatText(kMsgLineNotTaken, {keys.section, OriginalLine(s, index)}));
      valueFollows = false;
      continue;
    }
    valueFollows = eq + 1 == w.size();
    const std::string_view key = w.substr(0, eq);
    // A combination entry ("1=TT") is numbered, not keyed.
    if (key.empty() || (key[0] >= '0' && key[0] <= '9')) continue;
    if (std::find(keys.keys.begin(), keys.keys.end(), key) == keys.keys.end())
      Refuse(s, index, FormatText(kMsgUnknownKey, {keys.section, asWritten(key)}));
    if (std::find(seen.begin(), seen.end(), key) != seen.end())
      Refuse(s, index, FormatText(kMsgKeyTwice, {asWritten(key)}));
    seen.push_back(key);
  }
}

}  // namespace

void ModelReadState::EnterSection(std::string_view keyword, std::size_t index) {
  std::string name(keyword);
  // The case blocks are one section to the checks.
  if (name.starts_with("THTAI ")) name = "THTAI";
  const auto it = std::find(Sections.begin(), Sections.end(), name);
  Section = static_cast<std::uint16_t>(it - Sections.begin());
  if (it == Sections.end()) Sections.push_back(std::move(name));
  Take(index, Taken::Header);
}

void ModelReadState::Take(std::size_t index, Taken how) {
  if (index >= LineTaken.size()) return;
  LineTaken[index] = how;
  LineSection[index] = Section;
}

void CheckEveryLineTaken(ModelReadState& s) {
  const ModelWorkingCopy& f = s.File;
  std::uint16_t section = 0;  // the section of the last line taken above
  for (std::size_t i = 0; i < f.LineCount() && i < s.LineTaken.size(); ++i) {
    const std::string_view t = TrimmedLine(f.Line(i));
    const ModelReadState::Taken how = s.LineTaken[i];
    if (how != ModelReadState::Taken::No) {
      section = s.LineSection[i];
      // A section's line misspelt ("KLEULK") reads on as an item of the section above it; only
      // the case blocks and the combination section have items of a word alone.
      if (how == ModelReadState::Taken::Item && LooksLikeSectionLine(t) &&
          s.Sections[section] != "THTAI" && s.Sections[section] != "TOHOPTAI" &&
          !IsSectionKeywordLine(t))
        Refuse(s, i, FormatText(kMsgUnknownSection, {Words(OriginalLine(s, i))[0]}));
      if (how == ModelReadState::Taken::Item)
        if (const SectionKeys* keys = KeysOf(s.Sections[section])) CheckKeys(s, i, *keys);
      continue;
    }
    if (t.empty() || IsComment(t) || t == "KETTHUC") continue;
    if (t.starts_with("THTAI") && t.size() > 5 && IsBlankOrTab(t[5])) {
      const auto words = Words(t);
      const auto n = words.size() > 1 ? ParseInt(words[1]) : std::nullopt;
      if (n && *n > s.Model.LoadCaseCount && std::to_string(*n) == words[1])
        Refuse(s, i,
               FormatText(kMsgCaseBeyondCount,
                          {"THTAI " + std::to_string(*n), std::to_string(s.Model.LoadCaseCount)}));
    }
    if (LooksLikeSectionLine(t) && !IsSectionKeywordLine(t))
      Refuse(s, i, FormatText(kMsgUnknownSection, {Words(OriginalLine(s, i))[0]}));
    const std::string& name = s.Sections[section];
    Refuse(s, i, FormatText(kMsgLineNotTaken, {name.empty() ? "HETHONG" : name, OriginalLine(s, i)}));
  }
}

std::size_t CommentsNotKept(const ModelReadState& s) {
  const ModelWorkingCopy& f = s.File;
  static const std::string kFileNameLine = UpperAscii("// Tên tệp:");
  std::size_t count = f.TrailingComments();
  for (std::size_t i = 0; i < f.LineCount(); ++i) {
    const std::string_view t = TrimmedLine(f.Line(i));
    if (i < s.LineTaken.size() && s.LineTaken[i] == ModelReadState::Taken::Comment) {
      ++count;
      continue;
    }
    if (!IsComment(t)) continue;
    // The title (the first line) and the file name line are written anew.
    if (i == 0 || (i == 1 && IsComment(TrimmedLine(f.Line(0))) && t.starts_with(kFileNameLine)))
      continue;
    ++count;
  }
  return count;
}

std::size_t OlderSubBlockLines(const ModelReadState& s) {
  return static_cast<std::size_t>(
      std::count(s.LineTaken.begin(), s.LineTaken.end(), ModelReadState::Taken::Skipped));
}

}  // namespace vek
