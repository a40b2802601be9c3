#include "loads/loadcases.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/texts.h"
#include "model/kindsandgrades.h"
#include "model/modelchange.h"
#include "model/modelerrors.h"
#include "model/modelfile.h"

namespace vek {

namespace {

// Moves the values of cases from..last of a per-case array up one number and empties slot from.
// An array that was never written holds nothing to move.
template <class T>
void ShiftUp(CaseArray<T>& a, int from, int last) {
  if (a.Unallocated()) return;
  for (int k = last; k >= from; --k) a[k + 1] = a[k];
  a[from] = T{};
}

// Moves the values of cases from + 1..last down one number and empties slot last.
template <class T>
void ShiftDown(CaseArray<T>& a, int from, int last) {
  if (a.Unallocated()) return;
  for (int k = from; k < last; ++k) a[k] = a[k + 1];
  a[last] = T{};
}

// The new number of a reference to case c (within 1..count); nothing for a removed case.
using Renumber = std::optional<int> (*)(int c, int n);

std::optional<int> AfterInsert(int c, int n) { return c >= n ? c + 1 : c; }
std::optional<int> AfterRemove(int c, int n) {
  if (c == n) return std::nullopt;
  return c > n ? c - 1 : c;
}

// Gives every reference to a case of 1..count its new number; members and entries of a removed
// case leave their list. References outside 1..count name no case and are left alone.
template <class List>
void RenumberMembers(List& list, int count, int n, Renumber renumber) {
  for (std::size_t i = list.size(); i-- > 0;) {
    const int c = list[i].CaseNumber;
    if (c < 1 || c > count) continue;
    const auto to = renumber(c, n);
    if (to)
      list[i].CaseNumber = static_cast<std::uint8_t>(*to);
    else
      list.erase(i);
  }
}

void RenumberReferences(TModel& m, int count, int n, Renumber renumber) {
  for (int code = kGroupLongTerm; code <= kGroupSpecial; ++code)
    RenumberMembers(m.LoadGroups.Group(code), count, n, renumber);
  for (Knhomtai& combination : m.UserCombinations)
    RenumberMembers(combination.Entries, count, n, renumber);
  for (TSrssGroup& group : m.SrssWindGroups) RenumberMembers(group.Members, count, n, renumber);
  for (TSrssGroup& group : m.SrssQuakeGroups) RenumberMembers(group.Members, count, n, renumber);
  if (m.LongTermCaseNumber >= 1 && m.LongTermCaseNumber <= count)
    m.LongTermCaseNumber = renumber(m.LongTermCaseNumber, n).value_or(0);
}

}  // namespace

void OpenLoadCaseSlot(TModel& m, int n) {
  const int count = m.LoadCaseCount;
  if (count >= kMaxLoadCases)
    throw ModelLimitError("load cases: at most " + std::to_string(kMaxLoadCases));
  if (n < 1 || n > count + 1)
    throw ModelLimitError("load cases: no place " + std::to_string(n) + " among " +
                          std::to_string(count));
  ShiftUp(m.LoadCases, n, count);
  ShiftUp(m.LoadCaseDefs, n, count);
  ShiftUp(m.LoadKindByName, n, count);
  for (TGraphLine& bar : m.Bars) ShiftUp(bar.Loads, n, count);
  for (TGraphPoint& node : m.Nodes) {
    ShiftUp(node.NodeLoads, n, count);
    ShiftUp(node.NodeDisplacements, n, count);
  }
  m.LoadCaseCount = count + 1;
  RenumberReferences(m, count, n, &AfterInsert);
  // The combinations follow the new case: one inserted among the cases they take moves them on,
  // and one appended to cases they all take is taken too (as the crane's transfer does), so that
  // the combination table and the run have it without the table being opened again.
  const bool takenAll = count > 0 && m.CombinationCaseCount == count;
  if ((n <= m.CombinationCaseCount || takenAll) && m.CombinationCaseCount < kMaxLoadCases)
    ++m.CombinationCaseCount;
  if (m.CurrentLoadCase >= n && m.CurrentLoadCase <= count) ++m.CurrentLoadCase;
}

void RemoveLoadCase(TModel& m, int n) {
  const int count = m.LoadCaseCount;
  if (n < 1 || n > count)
    throw ModelLimitError("load cases: there is no case " + std::to_string(n) + " among " +
                          std::to_string(count));
  ShiftDown(m.LoadCases, n, count);
  ShiftDown(m.LoadCaseDefs, n, count);
  ShiftDown(m.LoadKindByName, n, count);
  for (TGraphLine& bar : m.Bars) ShiftDown(bar.Loads, n, count);
  for (TGraphPoint& node : m.Nodes) {
    ShiftDown(node.NodeLoads, n, count);
    ShiftDown(node.NodeDisplacements, n, count);
  }
  m.LoadCaseCount = count - 1;
  RenumberReferences(m, count, n, &AfterRemove);
  if (n <= m.CombinationCaseCount) --m.CombinationCaseCount;
  if (m.CurrentLoadCase > n && m.CurrentLoadCase <= count) --m.CurrentLoadCase;
  m.CurrentLoadCase = std::clamp(m.CurrentLoadCase, 0, m.LoadCaseCount);
}

// ---- Session ----------------------------------------------------------------------------------

LoadCaseSession::LoadCaseSession(const TModel& m) {
  const int count = std::clamp(m.LoadCaseCount, 0, kMaxLoadCases);
  for (int c = 1; c <= count; ++c) entries_.push_back(m.LoadCases[c]);
}

void LoadCaseSession::Insert(int n, int kind) {
  if (Count() >= kMaxLoadCases)
    throw ModelLimitError("load cases: at most " + std::to_string(kMaxLoadCases));
  if (n < 1 || n > Count() + 1)
    throw ModelLimitError("load cases: no place " + std::to_string(n));
  TLoadCase c;
  c.Name = LoadKindName(kind).substr(0, kMaxLoadCaseNameLength);
  entries_.insert(entries_.begin() + (n - 1), c);
  steps_.push_back(Step{true, n});
  changed_ = true;
}

void LoadCaseSession::ChangeKind(int n, int kind) {
  if (n < 1 || n > Count()) throw ModelLimitError("load cases: there is no case " + std::to_string(n));
  entries_[static_cast<std::size_t>(n - 1)].Name =
      LoadKindName(kind).substr(0, kMaxLoadCaseNameLength);
  changed_ = true;
}

void LoadCaseSession::Remove(int n) {
  if (n < 1 || n > Count()) throw ModelLimitError("load cases: there is no case " + std::to_string(n));
  entries_.erase(entries_.begin() + (n - 1));
  steps_.push_back(Step{false, n});
  changed_ = true;
}

void LoadCaseSession::Commit(TModel& m, int current) const {
  for (const Step& s : steps_) {
    if (s.insert)
      OpenLoadCaseSlot(m, s.n);
    else
      RemoveLoadCase(m, s.n);
  }
  bool edited = changed_;
  m.LoadCaseCount = Count();
  for (int j = 1; j <= Count(); ++j) {
    const TLoadCase& entry = Entry(j);
    m.LoadCases[j] = entry;
    TLoadCaseDef& def = m.LoadCaseDefs[j];
    const TLoadCaseKind kind = LoadKindFromName(entry.Name);
    if (def.Kind != kind) {
      def.Kind = kind;
      SetDefaultCombinationFactors(def);
      edited = true;
    }
    if (def.CraneBar != entry.CraneBar) edited = true;
    def.CraneBar = entry.CraneBar;
  }
  m.CurrentLoadCase = std::clamp(current, 0, m.LoadCaseCount);
  // The current case is how the model is shown, not what it is.
  ModelChanged(m, edited ? ModelChange::Edit : ModelChange::View);
}

std::string LoadCaseListLine(int n, const TLoadCase& c) {
  // The number left in a column of its own, so that every name (a crane's as well) starts under
  // the others in the list's fixed-pitch font, whether the number has one digit or two.
  std::string line = std::to_string(n);
  line.resize(std::max<std::size_t>(line.size() + 1, 5), ' ');
  line += c.Name;
  if (c.CraneBar != 0) line += " CT" + std::to_string(c.CraneBar);
  return line;
}

std::string LoadCaseLabelText() {
  const TModel& m = Model();
  return LoadCaseLabel(m, m.CurrentLoadCase);
}

}  // namespace vek
