// The list dialogs of the model's named definitions (materials, design types, check types) and the
// commit of their working copies.
//
// A list dialog edits only the working copy of its table (MaterialsWork, DesignDefsWork,
// CheckDefsWork), which its Run function fills from the table before the dialog and commits on OK:
// the table takes the working copy, every bar that names an entry by its previous name takes the
// entry's new name, and the previous names become the names. The assigning command then gives the
// entry chosen in the list to every selected bar and deselects it. Cancel commits nothing.
//
// Each entry remembers in OldName the name it had when the model was read or the list was last
// committed. Renames are applied from one snapshot (previous name -> new name), each bar at most
// once, so names swapped within one opening swap the bar groups too. An entry is in use while a
// bar names it by its previous name; an entry in use cannot be deleted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/ui/untranslation.h"
#include "common/ui/vekdialog.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vek {

enum class ListCommand : std::uint8_t {
  Define,  // define the entries
  Assign,  // define the entries and give the chosen one to the selected bars
};

struct ListCommitResult {
  bool Changed = false;  // the table differs from what it was before the dialog
  bool Renamed = false;  // an entry's name differs from its previous name
  int Assigned = 0;      // bars given the chosen entry
};

// Commits a working copy into its table as the OK of a list dialog does; field is the bars' name
// field of the table (Material, DesignDef, CheckDef) and chosenRow the list's row (-1 none).
// Modified is set when defining, and when assigning as soon as the table or a bar changed.
template <class Table>
ListCommitResult CommitDefinitionList(Table& table, const Table& work,
                                      std::string TGraphLine::*field, ListCommand command,
                                      int chosenRow) {
  TModel& m = Model();
  ListCommitResult r;
  r.Changed = !(table == work);
  table = work;
  std::map<std::string, std::string> renames;
  for (auto& e : table) {
    if (e.Name == e.OldName) continue;
    renames.emplace(e.OldName, e.Name);  // two entries of one previous name: the first counts
    e.OldName = e.Name;
    r.Renamed = true;
  }
  if (!renames.empty())
    for (TGraphLine& b : m.Bars)
      if (const auto it = renames.find(b.*field); it != renames.end()) b.*field = it->second;
  if (command == ListCommand::Assign && chosenRow >= 0 &&
      static_cast<std::size_t>(chosenRow) < table.size()) {
    const std::string name = table[static_cast<std::size_t>(chosenRow)].Name;
    for (TGraphLine& b : m.Bars) {
      if (b.Selected == 0) continue;
      b.*field = name;
      b.Selected = 0;
      ++r.Assigned;
    }
  }
  if (command == ListCommand::Define || r.Changed || r.Assigned > 0) ModelChanged();
  return r;
}

class TDefinitionListForm;
// The row chosen in a list form's list (-1 none).
int ListRow(const TDefinitionListForm& form);

// True when a bar names previousName in field.
bool AnyBarNames(std::string TGraphLine::*field, const std::string& previousName);

// The frame of the three list dialogs: the label, the list of the working copy's names and the
// buttons add, edit, delete, OK, Cancel and help. Each dialog says which working copy it lists
// and which parameter dialog adds and edits an entry.
class TDefinitionListForm : public VekDialog {
  Q_OBJECT

 public:
  QLabel* Label1 = nullptr;
  QListWidget* ListBox = nullptr;
  QPushButton* BtnThem = nullptr;
  QPushButton* BtnXem = nullptr;
  QPushButton* BtnXoa = nullptr;
  QPushButton* SpeedButton1 = nullptr;  // OK
  QPushButton* SpeedButton2 = nullptr;  // Cancel
  QPushButton* BtnHelp = nullptr;

  // Read by the parameter dialog: 1 while it adds an entry, 0 while it edits entry EditIndex
  // (counted from 1).
  std::uint8_t Adding = 0;
  std::uint16_t EditIndex = 0;

  // Refills the list, selects the first entry and updates the buttons (done when first shown).
  void FormActivate();
  // The delete button follows the in-use test of the selected entry.
  void ListBoxClick();
  // Refills the list with the working copy's names; add is refused while the copy is full.
  void Capnhatds();
  void BtnThemClick();
  void BtnXemClick();
  void BtnXoaClick();

 protected:
  TDefinitionListForm(QWidget* parent, const char* objectName, const QString& caption,
                      const QString& label, int helpTopic);
  void showEvent(QShowEvent* e) override;

  // The working copy the form lists and the bars' name field of its table (an entry is in use
  // while a bar names it by its previous name): the constructor of each list says which.
  template <class Table>
  void ListWorkingCopy(Table& work, std::string TGraphLine::*field) {
    names_ = [&work] {
      std::vector<std::string> names;
      for (const auto& e : work) names.push_back(e.Name);
      return names;
    };
    full_ = [&work] { return work.full(); };
    inUse_ = [&work, field](std::size_t row) { return AnyBarNames(field, work[row].OldName); };
    remove_ = [&work](std::size_t row) { work.erase(row); };
  }
  // Shows the parameter dialog modally with Adding and EditIndex as set.
  virtual void RunParameterDialog() = 0;

 private:
  bool activated_ = false;
  std::function<std::vector<std::string>()> names_;
  std::function<bool()> full_;
  std::function<bool(std::size_t row)> inUse_;
  std::function<void(std::size_t row)> remove_;
};

// The Run function of a list form: copies the table into its working copy, shows the list
// (titled with text assignCaption when assigning) and commits it on OK (entries renamed on the
// bars' field; when assigning, the chosen entry given to the selected bars). True on OK.
template <class Form, class Table>
bool RunDefinitionList(QWidget* parent, ListCommand command, Table& table, Table& work,
                       std::string TGraphLine::*field, int assignCaption) {
  work = table;
  Form dialog(parent);
  if (command == ListCommand::Assign) dialog.setWindowTitle(TextQ(assignCaption));
  if (dialog.exec() != QDialog::Accepted) return false;
  CommitDefinitionList(table, work, field, command, ListRow(dialog));
  return true;
}

}  // namespace vek
