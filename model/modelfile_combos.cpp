// The combination section of the model file, TOHOPTAI, in its three modes ("KTH=1", "KTH=2",
// "KTH=3"): factors by load-case kind, load groups, and user combinations.
//
// In this section a line whose first non-blank character is "C" is a comment, and an empty line
// ends a block. The design-check library reads the same section at the start of a run.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "common/realformat.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "model/globalmodel.h"
#include "model/loadfilemessages.h"
#include "model/modelfile_sections.h"

namespace vek {

namespace {

constexpr int kFactorWidth = 30;
constexpr int kCaseWidth = 4;
constexpr int kCaseItemWidth = 6;
constexpr int kEntryWidth = 8;
constexpr int kGroupNameWidth = 6;

// The group codes in the order their blocks are written and read.
constexpr int kGroupOrder[] = {kGroupLongTerm, kGroupIndependent, kGroupExclusive,
                               kGroupSimultaneous, kGroupSpecial};

// Text right-aligned in a field of width characters; a longer text is kept whole.
std::string RightAligned(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

// A field that follows another on its line: right-aligned, and with at least one blank before it
// so that the reader, which splits at blanks, always finds it apart.
std::string FollowingField(std::string_view text, std::size_t width) {
  return text.size() >= width ? std::string(1, ' ').append(text) : RightAligned(text, width);
}

std::string Factor(double x) { return FormatFixed(kCombinationFactorDecimals, x); }

std::string FactorsText(double a, double b, double c, double d) {
  return "HSTH=" + Factor(a) + "," + Factor(b) + "," + Factor(c) + "," + Factor(d);
}

bool IsCommentLine(std::string_view trimmed) { return !trimmed.empty() && trimmed[0] == 'C'; }

// The next line of the section into s.Line, trimmed: comment lines skipped. False at the end of
// the file, at an empty line and at a line that begins another section.
bool NextBlockLine(ModelReadState& s) {
  while (!s.File.Eof()) {
    s.Line = Trimmed(s.File.ReadLine());
    ++s.LineNo;
    if (s.Line.empty() || IsSectionKeywordLine(s.Line)) return false;
    if (!IsCommentLine(s.Line)) {
      s.Take(s.LineNo - 1);
      return true;
    }
    s.Take(s.LineNo - 1, ModelReadState::Taken::Comment);
  }
  return false;
}

// A factor the file keeps with kCombinationFactorDecimals decimals: one with more is refused
// (kMsgFactorDecimals with key=text), as the dialogs refuse it, since the save would round it
// unseen (1.005 saved as 1.00).
void CheckFactorDecimals(std::string_view key, std::string_view text, double v) {
  const double scale = std::pow(10.0, kCombinationFactorDecimals);
  const double kept = std::round(v * scale) / scale;
  if (std::fabs(kept - v) > 1e-9 * std::max(1.0, std::fabs(v)))
    throw ModelReadError(FormatText(kMsgFactorDecimals,
                                    {key, text, std::to_string(kCombinationFactorDecimals)}));
}

// The four factors of a value "a,b,c,d"; ModelReadError(kMsgBadCombination) for one that does
// not read, kMsgValueRange for one outside ranges::kCombinationFactor (an entry of a user
// combination carries its sign to mark an SRSS entry there), kMsgFactorDecimals for one the file
// cannot keep.
void ReadFactors(std::string_view value, double& a, double& b, double& c, double& d) {
  const std::string all(value);
  SplitIntoFieldsN(value, ',', 4);
  double* out[] = {&a, &b, &c, &d};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto v = ParseReal(FieldBuf[i + 1]);
    if (!v) throw ModelReadError(kMsgBadCombination);
    CheckItemRange(ranges::kCombinationFactor, *v);
    CheckFactorDecimals("HSTH", all, *v);
    *out[i] = *v;
  }
}

void ReadByKind(ModelReadState& s) {
  TModel& m = s.Model;
  // The line of each case's entry: a second entry would replace the first without a word.
  std::array<std::uint32_t, kMaxLoadCases + 1> entryLine{};
  while (NextBlockLine(s)) {
    SplitIntoFieldsN(s.Line, ' ', 3);
    const std::string caseItem = FieldBuf[1];
    const std::string factorItem = FieldBuf[2];
    const std::string rest = FieldBuf[3];
    SplitIntoFieldsN(rest, '=', 2);
    const std::string craneText = FieldBuf[2];
    SplitIntoFieldsN(caseItem, '=', 2);
    const auto n = ParseInt(FieldBuf[1]);
    if (!n) throw ModelReadError(kMsgBadCombination);  // not an entry
    // A case beyond the count of TAITRONG has no factors in the model: the save would drop it.
    if (*n < 1 || *n > kMaxLoadCases || *n > m.CombinationCaseCount)
      throw ModelReadError(kMsgBadCombination);
    std::uint32_t& first = entryLine[static_cast<std::size_t>(*n)];
    if (first != 0)
      throw ModelReadError(
          FormatText(kMsgInFile, {FormatText(kMsgCombinationTwice,
                                             {std::to_string(*n), std::to_string(first),
                                              std::to_string(s.LineNo)}),
                                  s.Path}),
          false);
    first = s.LineNo;
    const std::string keyword = FieldBuf[2];
    TLoadCaseDef def;
    for (int k = 1; k <= kLoadCaseKindCount; ++k)
      if (CombinationKindKeyword(k) == keyword) def.Kind = static_cast<TLoadCaseKind>(k);
    // A keyword the program never writes is an error: as kind 0 the case would quietly take the
    // kind of its name.
    if (def.Kind == 0) throw ModelReadError(kMsgBadCombination);
    ReadFactors(GetKeyValue("HSTH=", factorItem), def.BasicMain, def.BasicAdditional,
                def.SpecialMain, def.SpecialAdditional);
    if (IsCraneCaseKind(def.Kind) && !craneText.empty()) {
      const auto bar = ParseInt(craneText);
      if (!bar || *bar < 0 || *bar > kMaxNumber) throw ModelReadError(kMsgBadCombination);
      def.CraneBar = static_cast<std::uint16_t>(*bar);
    }
    m.LoadCaseDefs[static_cast<int>(*n)] = def;
    m.LoadKindByName[static_cast<int>(*n)] = 0;
  }
}

// Positions the reading at the line of the section (from the TOHOPTAI line on) that is exactly
// name; false when the section holds no such line.
bool FindInSection(ModelReadState& s, std::string_view name) {
  if (!FindModelSection(s, "TOHOPTAI")) return false;
  while (!s.File.Eof()) {
    s.Line = Trimmed(s.File.ReadLine());
    ++s.LineNo;
    if (IsSectionKeywordLine(s.Line)) return false;
    if (s.Line == name) {
      s.Take(s.LineNo - 1);
      return true;
    }
  }
  return false;
}

void ReadLoadGroups(ModelReadState& s) {
  TModel& m = s.Model;
  for (int code : kGroupOrder) {
    if (!FindInSection(s, LoadGroupKeyword(code))) continue;
    TLoadGroup& group = m.LoadGroups.Group(code);
    group.clear();
    while (NextBlockLine(s)) {
      SplitIntoFieldsN(s.Line, ' ', 2);
      const auto n = ParseInt(FieldBuf[1]);
      // A member line names a load case of the model. Any other line is refused in a model file;
      // the import of an older release's file (which tracks no lines) leaves it out.
      if (!n || *n < 1 || *n > m.CombinationCaseCount) {
        if (s.LineTaken.empty()) continue;
        throw ModelReadError(kMsgBadCombination);
      }
      TGroupMember member;
      member.CaseNumber = static_cast<std::uint8_t>(*n);
      ReadFactors(GetKeyValue("HSTH=", FieldBuf[2]), member.BasicMain, member.BasicAdditional,
                  member.SpecialMain, member.SpecialAdditional);
      if (group.full()) throw ModelReadError(kMsgBadCombination);
      group.push_back(member);
    }
  }
  if (FindInSection(s, "QHNT")) {
    auto& sets = m.LoadGroups.NeverTogether;
    sets.clear();
    while (NextBlockLine(s)) {
      std::uint16_t count = 0;
      SplitIntoFields(s.Line, ' ', count);
      TNeverTogetherSet set;
      if (count > kMaxGroupsPerSet || sets.full()) throw ModelReadError(kMsgBadCombination);
      for (std::uint16_t i = 1; i <= count; ++i) {
        const int code = LoadGroupCodeFromKeyword(FieldBuf[i]);
        if (code == 0) throw ModelReadError(kMsgBadCombination);
        set.Groups.push_back(static_cast<std::uint8_t>(code));
      }
      sets.push_back(set);
    }
  }
  // The file has no place for the switch of the special combination: it is on when the special
  // live loads have members or a member of groups 1..4 carries a special factor.
  TLoadGroupTable& table = m.LoadGroups;
  bool special = !table.Special.empty();
  for (int code = kGroupLongTerm; code <= kGroupSimultaneous; ++code)
    for (const TGroupMember& member : table.Group(code))
      special = special || member.SpecialMain != 0 || member.SpecialAdditional != 0;
  table.SpecialCombination = special ? 1 : 0;
}

void ReadUserCombinations(ModelReadState& s) {
  TModel& m = s.Model;
  // The long-term case line.
  while (true) {
    if (s.File.Eof()) return;
    s.Line = Trimmed(s.File.ReadLine());
    ++s.LineNo;
    if (!s.Line.empty() && !IsCommentLine(s.Line)) break;
    if (!s.Line.empty()) s.Take(s.LineNo - 1, ModelReadState::Taken::Comment);
  }
  s.Take(s.LineNo - 1);
  SplitIntoFieldsN(s.Line, '=', 2);
  const auto longTerm = ParseInt(FieldBuf[1]);
  if (!longTerm || *longTerm < 0 || *longTerm > kMaxLoadCases)
    throw ModelReadError(kMsgBadCombination);
  m.LongTermCaseNumber = static_cast<int>(*longTerm);

  m.UserCombinations.clear();
  while (NextBlockLine(s)) {
    if (m.UserCombinations.full()) throw ModelReadError(kMsgBadCombination);
    Knhomtai combination;
    std::uint16_t count = 0;
    SplitIntoFields(s.Line, ' ', count);
    for (std::uint16_t i = 2; i <= count; ++i) {
      const std::string& item = FieldBuf[i];
      const auto comma = item.find(',');
      if (comma == std::string::npos) throw ModelReadError(kMsgBadCombination);
      const auto n = ParseInt(item.substr(0, comma));
      const auto factor = ParseReal(item.substr(comma + 1));
      if (!n || *n < 1 || *n > m.LoadCaseCount || !factor || combination.Entries.full())
        throw ModelReadError(kMsgBadCombination);
      const double f = *factor;
      CheckItemRange(ranges::kCombinationFactor, f, std::to_string(*n));
      CheckFactorDecimals(std::to_string(*n), item.substr(comma + 1), f);
      TCombinationEntry entry;
      entry.CaseNumber = static_cast<std::uint8_t>(*n);
      // A negative factor (its sign written) marks an SRSS entry.
      if (std::signbit(f)) {
        entry.Factor = -f;
        entry.Srss = 1;
      } else {
        entry.Factor = f;
        entry.AlgebraicSum = 1;
      }
      combination.Entries.push_back(entry);
    }
    m.UserCombinations.push_back(std::move(combination));
  }
}

}  // namespace

void ReadCombinationSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  if (!FindModelSection(s, "TOHOPTAI")) return;
  m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);
  // The mode line: the first line that is not a comment.
  std::string line;
  while (!s.File.Eof()) {
    line = Trimmed(s.File.ReadLine());
    ++s.LineNo;
    if (!IsCommentLine(line)) break;
    s.Take(s.LineNo - 1, ModelReadState::Taken::Comment);
  }
  s.Line = line;
  const auto mode = ParseInt(GetKeyValue("KTH=", line));
  if (!mode) return;
  s.Take(s.LineNo - 1);
  // A mode no reader below takes would leave its lines unread.
  if (*mode < 0 || *mode > kCombinationUser) throw ModelReadError(kMsgBadCombination);
  m.CombinationMode = static_cast<TCombinationMode>(*mode);
  if (m.CombinationMode == kCombinationByKind) ReadByKind(s);
  if (m.CombinationMode == kCombinationLoadGroups) ReadLoadGroups(s);
  if (m.CombinationMode == kCombinationUser) ReadUserCombinations(s);
}

// ---------------------------------------------------------------------------------------------
// Writing.

namespace {

void WriteByKind(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.CombinationCaseCount == 0) return;
  w.Line("TOHOPTAI");
  w.Line("KTH=1");
  const int count = std::min<int>(m.CombinationCaseCount, kMaxLoadCases);
  for (int n = 1; n <= count; ++n) {
    const TLoadCaseDef& def = m.LoadCaseDefs[n];
    if (def.Kind < 1 || def.Kind > kLoadCaseKindCount) continue;
    std::string keyword(CombinationKindKeyword(def.Kind));
    if (def.Kind == kCaseDead) keyword += ' ';
    std::string line = RightAligned(std::to_string(n) + "=", kCaseItemWidth) + keyword;
    const std::string factors =
        FactorsText(def.BasicMain, def.BasicAdditional, def.SpecialMain, def.SpecialAdditional);
    line += keyword.back() == ' ' ? RightAligned(factors, kFactorWidth)
                                  : FollowingField(factors, kFactorWidth);
    if (IsCraneCaseKind(def.Kind)) line += "  DCT=" + std::to_string(def.CraneBar);
    w.Line(line);
  }
}

void WriteLoadGroups(ModelWriteState& w) {
  const TLoadGroupTable& table = w.Model.LoadGroups;
  bool any = !table.NeverTogether.empty();
  for (int code : kGroupOrder) any = any || !table.Group(code).empty();
  if (!any) return;
  w.Line("TOHOPTAI");
  w.Line("KTH=2");
  for (int code : kGroupOrder) {
    const TLoadGroup& group = table.Group(code);
    if (group.empty()) continue;
    w.Line("  " + std::string(LoadGroupKeyword(code)));
    for (const TGroupMember& member : group)
      w.Line(RightAligned(std::to_string(member.CaseNumber), kCaseWidth) +
             FollowingField(FactorsText(member.BasicMain, member.BasicAdditional,
                                        member.SpecialMain, member.SpecialAdditional),
                            kFactorWidth));
    w.Line();
  }
  if (!table.NeverTogether.empty()) {
    w.Line("  QHNT");
    for (const TNeverTogetherSet& set : table.NeverTogether) {
      std::string line = " ";
      for (std::uint8_t code : set.Groups)
        line += FollowingField(LoadGroupKeyword(code), kGroupNameWidth);
      w.Line(line);
    }
    w.Line();
  }
}

void WriteUserCombinations(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.UserCombinations.empty()) return;
  w.Line("TOHOPTAI");
  w.Line("KTH=3");
  w.Line(RightAligned(std::to_string(m.LongTermCaseNumber), kCaseWidth) + "=TT");
  int k = 0;
  for (const Knhomtai& combination : m.UserCombinations) {
    std::string line = RightAligned(std::to_string(++k), kCaseWidth);
    for (const TCombinationEntry& entry : combination.Entries) {
      std::string factor;
      if (entry.Srss) {
        factor = '-';
        factor += Factor(std::fabs(entry.Factor));
      } else if (entry.AlgebraicSum) {
        // A negative factor would read back as an SRSS entry: such an entry has no form in the
        // file and is left out (the combination dialog does not accept it).
        if (entry.Factor < 0) continue;
        factor = Factor(entry.Factor);
      } else {
        continue;
      }
      line += FollowingField(std::to_string(entry.CaseNumber) + "," + factor, kEntryWidth);
    }
    w.Line(line);
  }
  w.Line();
}

}  // namespace

void WriteCombinationSection(ModelWriteState& w) {
  w.Line();
  switch (w.Model.CombinationMode) {
    case kCombinationByKind: WriteByKind(w); break;
    case kCombinationLoadGroups: WriteLoadGroups(w); break;
    case kCombinationUser: WriteUserCombinations(w); break;
    default: break;
  }
}

}  // namespace vek
