// Load cases: opening and removing a case slot in a model, and the working session of the
// load-case dialog.
//
// Loads are kept by case number inside the bar and node records, so a case that moves takes
// with it, in every bar and node, its bar loads, its nodal loads with their crane mark and its
// prescribed displacements, and in the model its name and crane bar, its combination data
// (LoadCaseDefs) and every reference to its number: the members of the load groups, the entries
// of the user combinations, the long-term case and the members of the SRSS groups. A slot that is
// opened, or left empty at the end by a removal, holds nothing.
//
// The dialog edits a session, not the model: appends, inserts, changes of kind and removals are
// recorded and reach the model only when the session is committed, so that a dialog that is
// cancelled leaves the model exactly as it was.
#pragma once
#include <string>
#include <vector>

#include "model/globalmodel.h"

namespace vek {

// Opens an empty case before case n (1..LoadCaseCount + 1; LoadCaseCount + 1 appends): cases
// n..LoadCaseCount and everything that belongs to them move up one number, slot n holds no
// name, crane bar, combination data or load, and LoadCaseCount grows by one. References to the
// moved cases follow them; CombinationCaseCount grows when n lies within it, and CurrentLoadCase
// follows its case. ModelLimitError when the model already has 50 cases or n is out of range.
void OpenLoadCaseSlot(TModel& m, int n);

// Removes case n (1..LoadCaseCount): the later cases and everything that belongs to them move
// down one number, the freed last slot holds nothing, and LoadCaseCount shrinks by one. The
// members and entries that name case n leave their groups and combinations (the groups and
// combinations stay, even when empty), a long-term case n becomes 0, and references to later
// cases follow them; CombinationCaseCount shrinks when n lies within it, and CurrentLoadCase
// follows its case (a removed current case gives the case that takes its number, or the new
// last one). ModelLimitError when n is out of range.
void RemoveLoadCase(TModel& m, int n);

// The working copy of the load-case dialog.
class LoadCaseSession {
 public:
  // A session over the cases of m (its names and crane bars).
  explicit LoadCaseSession(const TModel& m);

  int Count() const { return static_cast<int>(entries_.size()); }
  // Entry n counted from 1.
  const TLoadCase& Entry(int n) const { return entries_.at(static_cast<std::size_t>(n - 1)); }
  const std::vector<TLoadCase>& Entries() const { return entries_; }

  // A new case named after kind (1..13) before entry n (1..Count() + 1), with crane bar 0.
  // ModelLimitError when the list holds 50 cases or n is out of range.
  void Insert(int n, int kind);
  // Entry n (1..Count()) takes the name of kind; its crane bar stays.
  void ChangeKind(int n, int kind);
  // Removes entry n (1..Count()).
  void Remove(int n);

  // True when something was appended, inserted, changed or removed.
  bool Changed() const { return changed_; }

  // Makes the session the model's case table: the recorded inserts and removals are carried out
  // on m in order (OpenLoadCaseSlot, RemoveLoadCase), then every case takes its entry's name and
  // crane bar and its combination data the kind of its name and the crane bar. The default
  // combination factors are set only for a case whose kind differs from the kind its data
  // had (a new case has none), so factors the user set stay. CurrentLoadCase := current, kept
  // within 0..LoadCaseCount; Modified := 1 when a case or its combination data changed (not for
  // another current case alone).
  void Commit(TModel& m, int current) const;

 private:
  struct Step {
    bool insert = false;
    int n = 0;
  };
  std::vector<TLoadCase> entries_;
  std::vector<Step> steps_;
  bool changed_ = false;
};

// One line of the load-case list: the number, then, with a crane bar, three blanks, the name,
// " CT" and the crane bar, else four blanks and the name.
std::string LoadCaseListLine(int n, const TLoadCase& c);

// The text of the main window's current-case label: text 13409 and CurrentLoadCase.
std::string LoadCaseLabelText();

}  // namespace vek
